#include "ui/Controlli.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

class TestControlli : public QObject
{
    Q_OBJECT
private slots:
    void cercaInElenco_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("esatto");
        QTest::addColumn<int>("atteso");
        QTest::newRow("prefisso") << "Tribunale di M" << false << 1;
        QTest::newRow("maiuscole ignorate") << "tribunale di m" << false << 1;
        QTest::newRow("maiuscole esatte") << "tribunale di m" << true << -1;
        QTest::newRow("esatto") << "Tribunale di R" << true << 2;
        QTest::newRow("vuoto: il primo") << "" << true << 0;
        QTest::newRow("nessuno") << "Corte" << false << -1;
        QTest::newRow("piu lungo della voce") << "Tabella nazionale 2001 e oltre" << false << -1;
        QTest::newRow("accento") << "TABELLA NAZIONALE" << false << 0;
    }
    void cercaInElenco()
    {
        QFETCH(QString, testo);
        QFETCH(bool, esatto);
        QFETCH(int, atteso);
        const QStringList voci = {"Tabella nazionale 2001", "Tribunale di Milano", "Tribunale di Roma"};
        QComboBox combo;
        combo.addItems(voci);
        QListWidget lista;
        lista.addItems(voci);
        QCOMPARE(CercaInElenco(&combo, testo, esatto), atteso);
        QCOMPARE(CercaInElenco(&lista, testo, esatto), atteso);
    }
    void cercaInElencoVuoto()
    {
        QComboBox combo;
        QCOMPARE(CercaInElenco(&combo, "", false), -1);
    }

    void indiceOpzioneScelta()
    {
        QWidget w;
        QList<QAbstractButton *> opzioni;
        QButtonGroup gruppo;
        for (int i = 0; i < 3; ++i) {
            auto *b = new QRadioButton(&w);
            b->setAutoExclusive(false);
            opzioni << b;
            gruppo.addButton(b, i);
        }
        gruppo.setExclusive(false);
        QCOMPARE(IndiceOpzioneScelta(opzioni), 3);
        QCOMPARE(IndiceOpzioneScelta(&gruppo), 3);
        opzioni[2]->setChecked(true);
        opzioni[1]->setChecked(true);
        QCOMPARE(IndiceOpzioneScelta(opzioni), 1);
        QCOMPARE(IndiceOpzioneScelta(&gruppo), 1);
    }

    void celleDiGriglia()
    {
        QTableWidget g(3, 7);
        g.setObjectName("grdDanniMateriali");
        QVERIFY(RigaGrigliaVuota(&g, 1));
        QCOMPARE(CellaGriglia(&g, 1, 1), QString());
        QVERIFY(CellaGriglia(&g, 1, 4, "10-05-2020"));
        QCOMPARE(CellaGriglia(&g, 1, 4), QString("10-05-2020"));
        QCOMPARE(g.item(0, 3)->text(), QString("10-05-2020")); // rows and columns from 1
        QVERIFY(!RigaGrigliaVuota(&g, 1));
        QVERIFY(!RigaGrigliaVuotaDaColonna2(&g, 1));
        CellaGriglia(&g, 2, 1, "solo la prima");
        CellaGriglia(&g, 2, 6, "oltre la quinta");
        QVERIFY(!RigaGrigliaVuota(&g, 2));
        QVERIFY(RigaGrigliaVuotaDaColonna2(&g, 2));

        // The advances grid does not look at column 4.
        QTableWidget acconti(2, 7);
        acconti.setObjectName("grdAcconti");
        CellaGriglia(&acconti, 1, 4, "L");
        QVERIFY(RigaGrigliaVuota(&acconti, 1));
        QVERIFY(RigaGrigliaVuotaDaColonna2(&acconti, 1));
        CellaGriglia(&acconti, 1, 5, "100,00");
        QVERIFY(!RigaGrigliaVuota(&acconti, 1));
    }

    void selezionaTestoEPuntatore()
    {
        QLineEdit e("1.234,56");
        e.setCursorPosition(2);
        SelezionaTesto(&e);
        QCOMPARE(e.selectedText(), QString("1.234,56"));
        QComboBox c;
        c.setEditable(true);
        c.setEditText("Roma");
        SelezionaTesto(&c);
        QCOMPARE(c.lineEdit()->selectedText(), QString("Roma"));

        {
            PuntatoreAttesa attesa;
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
        PuntatoreClessidra();
        PuntatoreClessidra();
        PuntatoreNormale();
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestControlli)
#include "tst_controlli.moc"
