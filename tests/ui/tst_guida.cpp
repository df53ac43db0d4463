#include <QtTest>
#include "ui/Guida.h"

class TestGuida : public QObject
{
    Q_OBJECT
private slots:
    void topicsOpenTheirPages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("contiene");
        QTest::newRow("calculation window") << 761 << "pratica.html" << "Calcola";
        QTest::newRow("case list") << 6530 << "archivio.html" << "elenco";
        QTest::newRow("unknown id gives index") << 99999 << "indice.html" << "Argomenti";
    }
    void topicsOpenTheirPages()
    {
        QFETCH(int, id);
        QFETCH(QString, pagina);
        QFETCH(QString, contiene);
        MostraArgomentoGuida("main", id);
        FinestraGuida *g = FinestraGuida::istanza();
        QVERIFY(g->isVisible());
        QCOMPARE(g->paginaCorrente(), pagina);
        QVERIFY2(g->toPlainText().contains(contiene), qPrintable(g->toPlainText().left(200)));
    }

    void contentsOpenIndexAndLinksWork()
    {
        ApriGuida();
        FinestraGuida *g = FinestraGuida::istanza();
        QCOMPARE(g->paginaCorrente(), QString("indice.html"));
        g->setSource(QUrl("qrc:/guida/tabelle.html"));
        QVERIFY(g->toPlainText().contains("Importa tabella da file di testo"));
    }

    void modernPlatform()
    {
        QVERIFY(objInfoSistema().IsWin2K());
        QVERIFY(objInfoSistema().Platform() != "Windows 95");
    }
};

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
