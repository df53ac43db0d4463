#include <QtTest>
#include <QProcess>

// The archive is opened only through SQLCipher: a plain libsqlite3 or Qt's SQL
// module in the same program could open it without its encryption layer.
// libmdb, which a damaged Jet file makes crash or loop, runs only in the Jet
// reading process, never in the program's.
class TestLibrerie : public QObject
{
    Q_OBJECT
private slots:
    void onlySqlcipherIsLinked()
    {
        QProcess ldd;
        ldd.start("ldd", {QStringLiteral(NERILO_BUILD_DIR) + "/nerilo"});
        QVERIFY(ldd.waitForFinished(20000));
        const QString librerie = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(librerie.contains("libsqlcipher"), qPrintable(librerie));
        QVERIFY2(!librerie.contains("libsqlite3"), qPrintable(librerie));
        QVERIFY2(!librerie.contains("libQt6Sql"), qPrintable(librerie));
        QVERIFY2(!librerie.contains("libmdb"), qPrintable(librerie));
    }
};

QTEST_APPLESS_MAIN(TestLibrerie)
#include "tst_librerie.moc"
