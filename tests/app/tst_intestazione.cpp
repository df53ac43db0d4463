// The header band of the information window: the picture when it reads,
// the drawn dark red band when the file is missing, the bare box on the
// window's colour when the file is there but cannot be read (and that, told).
#include "app/Intestazione.h"
#include "support/FileDiProva.h"

#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QtTest>

class TestIntestazione : public QObject
{
    Q_OBJECT

private slots:
    void intestazione_data()
    {
        QTest::addColumn<QByteArray>("contenuto");   // empty: no file
        QTest::addColumn<QString>("atteso");          // "immagine", "banda" or "finestra"
        QTest::newRow("missing") << QByteArray() << "banda";
        QTest::newRow("damaged") << QByteArray("\xFF\xD8\xFF\xE0 non una immagine") << "finestra";
        QTest::newRow("readable") << QByteArray("png") << "immagine";
    }
    void intestazione()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, atteso);
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("Intestazione1024Rossa.jpg"));
        if (contenuto == "png") {
            QImage verde(40, 10, QImage::Format_RGB32);
            verde.fill(Qt::green);
            QVERIFY(verde.save(file, "PNG"));
        } else if (!contenuto.isEmpty()) {
            QVERIFY(ScriviFile(file, contenuto));
        }
        BandaIntestazione b;
        QPalette finestra = b.palette();
        finestra.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
        b.setPalette(finestra);
        const QString errore = b.Prepara(1440, cartella.path());
        QCOMPARE(b.larghezzaScelta(), 1024);
        // Only a picture that is there and cannot be read is an error to report.
        if (atteso == QLatin1String("finestra"))
            QVERIFY2(errore.contains(QLatin1String("Intestazione1024Rossa.jpg")), qPrintable(errore));
        else
            QCOMPARE(errore, QString());
        QCOMPARE(b.haImmagine(), atteso == QLatin1String("immagine"));
        QImage disegno(b.size(), QImage::Format_RGB32);
        disegno.fill(Qt::black);
        b.render(&disegno);
        const QColor angolo = disegno.pixelColor(2, 2);
        const QColor colore = atteso == QLatin1String("immagine") ? QColor(Qt::green)
                              : atteso == QLatin1String("banda")  ? QColor(0x80, 0x00, 0x00)
                                                                  : QColor(0xEC, 0xE9, 0xD8);
        QCOMPARE(angolo, colore);
    }
};

QTEST_MAIN(TestIntestazione)
#include "tst_intestazione.moc"
