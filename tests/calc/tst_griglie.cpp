// The expense and advance grids of the calculation window, typed into as a
// user types, on a copy of the shipped archive: the rows that reach the
// ledger table when the page is left, the amounts kept as typed, the date
// checks and their messages, the row reactions (append, delete, arrows,
// clicks), the advance total and sign, and the aestimatio switch.
#include "calc/CalcoloVizar.h"
#include "calc/TabellaScal.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/NumeroDigitato.h"
#include "core/Valori.h"
#include "db/AccessoArchivio.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

const QString M1 = QStringLiteral("Le colonne \"Data\", \"Valuta\", \"Importo\" e \"Categoria della spesa\" non possono essere vuote");
const QString M2 = QStringLiteral("Le colonne \"Data\", \"Valuta\", \"Importo\" e \"Categoria di spesa\" non possono essere vuote");
const QString MA = QStringLiteral("Le colonne \"Data\", \"Valuta\" e \"Importo\" non possono essere vuote");

// The user rows of the ledger table, by kind (0 expenses, 1 advances).
std::vector<RigaTabellaScal> righeUtente(Database &db, int tipo)
{
    std::vector<RigaTabellaScal> out;
    for (const RigaTabellaScal &r : TabellaScal(db).Righe())
        if (r.intTipoMovimento && *r.intTipoMovimento == tipo)
            out.push_back(r);
    return out;
}

QStringList celle(const QTableWidget *g, int riga)
{
    QStringList out;
    for (int c = 1; c <= 5; ++c)
        out << CellaGriglia(g, riga, c);
    return out;
}

} // namespace

class TestGriglie : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProvaFinestraCalcolo> m_prova;

    std::unique_ptr<CalcoloVizar> apri(const QString &sinistro = QStringLiteral("15-06-2000"),
                                       const QString &liquidazione = QStringLiteral("01-02-2024"))
    {
        return ApriNuovaPraticaConDate(sinistro, liquidazione);
    }

private slots:
    void init() { m_prova = std::make_unique<ProvaFinestraCalcolo>(); }
    void cleanup() { m_prova.reset(); }

    // Liability 70: the ledger holds the share, the grid and the archive
    // the amount as typed; leaving the page writes exactly the typed rows.
    void speseNelRegistro()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->txtConcorsoDanneggiato->setText(QStringLiteral("30"));
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = w->grdDanniMateriali;
        ScriviRiga(g, 1, {"01-03-2021", "", "1000", "", "Visita \"urgente\""});
        QCOMPARE(celle(g, 1), (QStringList{"01-03-2021", "Euro", "1.000,00", "Danni a cose", "Visita 'urgente'"}));
        QCOMPARE(g->ColonnaAttiva(), 6);
        // Enter on the button cell ends the row: a new row, the cursor on its date.
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->RigaAttiva(), 2);
        QCOMPARE(g->ColonnaAttiva(), 1);
        // A lire expense of 1.936.270, its currency from its date.
        ScriviRiga(g, 2, {"31-12-2001", "", "1936270", "", "Cure"});
        QCOMPARE(CellaGriglia(g, 2, 2), QStringLiteral("Lire"));
        QCOMPARE(CellaGriglia(g, 2, 3), QStringLiteral("1.936.270"));
        QCOMPARE(w->txtDMDanniACose[0]->text(), QStringLiteral("2.000,00"));
        QCOMPARE(w->txtDMDanniACose[1]->text(), QStringLiteral("3.872.540"));
        QVERIFY(risposte.messaggi().isEmpty());

        MostraPagina(*w, QStringLiteral("Riepilogo"));
        const auto spese = righeUtente(m_prova->db(), 0);
        QCOMPARE(spese.size(), std::size_t(2));
        QCOMPARE(*spese[0].curAnticipoE, Money::fromInteger(700));
        QCOMPARE(*spese[0].curAnticipoL, Money::fromInteger(1355389));
        QVERIFY(spese[0].bEuro);
        QCOMPARE(spese[0].strCausale, QStringLiteral("Danni a cose: Visita 'urgente'"));
        QCOMPARE(spese[0].dData, QDate(2021, 3, 1));
        QCOMPARE(*spese[1].curAnticipoL, Money::fromInteger(1355389));
        QVERIFY(!spese[1].bEuro);
        QCOMPARE(CellaGriglia(g, 1, 7), QString::number(spese[0].lngID));
        QCOMPARE(CellaGriglia(g, 1, 3), QStringLiteral("1.000,00"));

        w->RegistraPratica();
        QCOMPARE(risposte.ultimoTesto(), QString());
        Statement st = m_prova->db().prepare(QStringLiteral("SELECT ImportoSpesaE, Euro FROM SpeseDanniMateriali ORDER BY DataSpesa DESC"));
        QVERIFY(st.step());
        QCOMPARE(Money::fromRaw(st.value(0).toLongLong()), Money::fromInteger(1000));
        w.reset();
        // Reopened: the amount cells show their currency's symbol.
        auto r = RiapriPratica();
        QCOMPARE(CellaGriglia(r->grdDanniMateriali, 1, 3), QStringLiteral("1.936.270"));
        QCOMPARE(r->grdDanniMateriali->Formato(1, 3).strSimbolo, QStringLiteral("L"));
        QCOMPARE(r->grdDanniMateriali->Formato(2, 3).strSimbolo, QStringLiteral("€"));
    }

    void dateFuoriIntervallo_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("valuta");
        QTest::addColumn<QString>("cella");   // what an accepted date becomes
        const QString spesa = QStringLiteral("La data della spesa non può essere\r");
        const QString acconto = QStringLiteral("La data dell'acconto non può essere\r");
        const QString forma = QStringLiteral("\" non è una data valida\rLa data va indicata come gg-mm-aaaa (per esempio 15-03-2024)");
        QTest::newRow("spesa prima del sinistro") << "Danni materiali" << "14-06-2000" << spesa + "anteriore alla data del sinistro" << "" << "";
        QTest::newRow("spesa dopo la liquidazione") << "Danni materiali" << "02-02-2024" << spesa + "posteriore alla data della liquidazione" << "" << "";
        QTest::newRow("spesa il giorno del sinistro") << "Danni materiali" << "15-06-2000" << "" << "Lire" << "15-06-2000";
        QTest::newRow("spesa il giorno della liquidazione") << "Danni materiali" << "01-02-2024" << "" << "Euro" << "01-02-2024";
        QTest::newRow("spesa non data") << "Danni materiali" << "31-02-2021" << "La data \"31-02-2021" + forma << "" << "";
        QTest::newRow("spesa con le barre") << "Danni materiali" << "1/3/2021" << "" << "Euro" << "01-03-2021";
        // Digits alone, as the masked date fields take them.
        QTest::newRow("spesa in cifre") << "Danni materiali" << "15032021" << "" << "Euro" << "15-03-2021";
        QTest::newRow("spesa in sei cifre") << "Danni materiali" << "311201" << "" << "Lire" << "31-12-2001";
        QTest::newRow("spesa in cinque cifre") << "Danni materiali" << "15032" << "La data \"15032" + forma << "" << "";
        QTest::newRow("acconto prima del sinistro") << "Acconti" << "14-06-2000" << acconto + "anteriore alla data del sinistro" << "" << "";
        QTest::newRow("acconto dopo la liquidazione") << "Acconti" << "02-02-2024" << acconto + "posteriore alla data della liquidazione" << "" << "";
        QTest::newRow("acconto 31-12-2001") << "Acconti" << "31-12-2001" << "" << "Lire" << "31-12-2001";
        QTest::newRow("acconto 01-01-2002") << "Acconti" << "01-01-2002" << "" << "Euro" << "01-01-2002";
        QTest::newRow("acconto in cifre") << "Acconti" << "15032023" << "" << "Euro" << "15-03-2023";
        QTest::newRow("acconto non data") << "Acconti" << "32132021" << "La data \"32-13-2021" + forma << "" << "";
    }
    void dateFuoriIntervallo()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, data);
        QFETCH(QString, messaggio);
        QFETCH(QString, valuta);
        QFETCH(QString, cella);
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, pagina);
        GrigliaMovimenti *g = pagina == QLatin1String("Acconti") ? w->grdAcconti : w->grdDanniMateriali;
        risposte.svuota();
        ScriviCella(g, 1, 1, data, Qt::Key_Tab);
        if (messaggio.isEmpty()) {
            QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
            QCOMPARE(CellaGriglia(g, 1, 1), cella);
            QCOMPARE(CellaGriglia(g, 1, 2), valuta);
            QCOMPARE(g->Formato(1, 3).strSimbolo, valuta == QLatin1String("Lire") ? QStringLiteral("L") : QStringLiteral("€"));
            QCOMPARE(g->ColonnaAttiva(), 2);
        } else {
            QCOMPARE(risposte.messaggi().size(), 1);
            QCOMPARE(risposte.ultimoTesto(), messaggio);
            // Emptied, active again and in editing, Enter doing nothing.
            QCOMPARE(CellaGriglia(g, 1, 1), QString());
            QCOMPARE(g->ColonnaAttiva(), 1);
            QVERIFY(g->InModifica());
            QCOMPARE(g->Invio(), GrigliaMovimenti::AzioneInvio::Nessuna);
        }
    }

    // Leaving an empty date: the accident date with an accident date, M3
    // without one.
    void dataVuotaDellaSpesa()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = w->grdDanniMateriali;
        g->ImpostaCellaAttiva(1, 1);
        QTest::keyClick(g, Qt::Key_F2);
        QVERIFY(g->InModifica());
        QTest::keyClick(EditorAperto(g), Qt::Key_Tab);
        QCOMPARE(CellaGriglia(g, 1, 1), QStringLiteral("15-06-2000"));
        QCOMPARE(CellaGriglia(g, 1, 2), QString());
        w->txtDataSinistro->ImpostaTesto(QString());
        CellaGriglia(g, 1, 1, QString());
        g->ImpostaCellaAttiva(1, 1);
        QTest::keyClick(g, Qt::Key_F2);
        QTest::keyClick(EditorAperto(g), Qt::Key_Tab);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("La data è opzionale solo nel caso in cui sia\rstata inserita la data del sinistro"));
        QCOMPARE(CellaGriglia(g, 1, 1), QString());
    }

    // Enter past an incomplete row, backwards before the first cell, Up
    // from an empty last row, Delete, the list's currency, the button.
    void reazioniDelleSpese()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = w->grdDanniMateriali;
        ScriviRiga(g, 1, {"01-03-2021", "", ""});
        QCOMPARE(g->ColonnaAttiva(), 4);
        QCOMPARE(CellaGriglia(g, 1, 4), QStringLiteral("Danni a cose"));
        g->ImpostaCellaAttiva(1, 6);
        QTest::keyClick(g, Qt::Key_Tab);
        QCOMPARE(risposte.ultimoTesto(), M1);
        QCOMPARE(g->rowCount(), 1);
        g->ImpostaCellaAttiva(1, 1);
        risposte.svuota();
        QTest::keyClick(g, Qt::Key_Backtab);
        QVERIFY(risposte.messaggi().isEmpty());
        QCOMPARE(g->rowCount(), 1);

        ScriviCella(g, 1, 3, QStringLiteral("250,5"));
        QCOMPARE(CellaGriglia(g, 1, 3), QStringLiteral("250,50"));
        // Picking the lire changes the format, never the figure.
        g->ImpostaCellaAttiva(1, 2);
        QTest::keyClicks(g, QStringLiteral("L"));
        QTest::keyClick(EditorAperto(g), Qt::Key_Tab);
        QCOMPARE(CellaGriglia(g, 1, 2), QStringLiteral("Lire"));
        QCOMPARE(CellaGriglia(g, 1, 3), QStringLiteral("250,50"));
        QCOMPARE(g->Formato(1, 3).strSimbolo, QStringLiteral("L"));
        QCOMPARE(w->txtDMDanniACose[1]->text(), QStringLiteral("251"));

        // A second row, then Up from it while empty removes it.
        g->ImpostaCellaAttiva(1, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->rowCount(), 2);
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->RigaAttiva(), 1);

        // Delete empties the active cell and the totals follow.
        g->ImpostaCellaAttiva(1, 3);
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(CellaGriglia(g, 1, 3), QString());
        QCOMPARE(w->txtDMDanniACose[0]->text(), QStringLiteral("0,00"));

        // The button on the only row: No keeps it, Yes empties it, key included.
        ScriviCella(g, 1, 3, QStringLiteral("100"));
        MostraPagina(*w, QStringLiteral("Acconti"));
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        const QString chiave = CellaGriglia(g, 1, 7);
        QVERIFY(!chiave.isEmpty());
        risposte.svuota();
        emit g->ButtonClick(6, 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Si conferma l'eliminazione della spesa selezionata?"));
        QCOMPARE(CellaGriglia(g, 1, 3), QStringLiteral("100"));
        risposte.accoda(0);
        emit g->ButtonClick(6, 1);
        QCOMPARE(celle(g, 1), (QStringList{"", "", "", "", ""}));
        QCOMPARE(CellaGriglia(g, 1, 7), QString());
        QVERIFY(righeUtente(m_prova->db(), 0).empty());
        QCOMPARE(w->txtDMDanniACose[0]->text(), QStringLiteral("0,00"));
    }

    // Leaving the grid for another control of its page with an incomplete
    // row keeps the focus in the grid.
    void uscitaDallaGriglia()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = w->grdDanniMateriali;
        ScriviRiga(g, 1, {"01-03-2021"});
        g->setFocus();
        w->txtSommaDM[0]->setFocus();
        QCOMPARE(risposte.ultimoTesto(), M2);
        QVERIFY(g->hasFocus());
        QCOMPARE(g->ColonnaAttiva(), 1);
        // A click on another row with the row above half typed: M1 and back.
        ScriviCella(g, 1, 3, QStringLiteral("10"));
        g->ImpostaCellaAttiva(1, 6);
        QTest::keyClick(g, Qt::Key_Return);
        ScriviCella(g, 2, 1, QStringLiteral("02-03-2021"));
        QTest::keyClick(g, Qt::Key_Down);   // remembered: row 2
        g->insertRow(2);
        risposte.svuota();
        const QRect cella = g->visualRect(g->model()->index(0, 4));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
        QCOMPARE(risposte.ultimoTesto(), M1);
        QCOMPARE(g->RigaAttiva(), 2);
    }

    // An amount pasted or typed beyond the cell's range is refused where it
    // is typed, the range told (an exponent told as no number), the cell
    // keeping what it had; within the range it is taken.
    void importoOltreIlLimite_data()
    {
        QTest::addColumn<bool>("acconto");
        QTest::addColumn<QString>("incollato");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("cella");
        const QString spesa = QStringLiteral("(da 0 a 999.999.999,99)");
        const auto fuori = [](const QString &v, const QString &intervallo) {
            return QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso %2").arg(v, intervallo);
        };
        QTest::newRow("sedici cifre") << false << "1000000000000000" << fuori("1000000000000000", spesa) << "5,00";
        QTest::newRow("esponente") << false << "1e400" << NumeroDigitato::TestoFormaErrata("1e400") << "5,00";
        QTest::newRow("appena oltre") << false << "1.000.000.000" << fuori("1.000.000.000", spesa) << "5,00";
        QTest::newRow("il massimo") << false << "999.999.999,99" << QString() << "999.999.999,99";
        // An advance in euro takes what every euro field takes: its lire
        // twin stays within the money type.
        const QString acconto = QStringLiteral("(da -99.999.999.999 a 99.999.999.999)");
        QTest::newRow("acconto") << true << "10000000000000000" << fuori("10000000000000000", acconto) << "-5,00";
        QTest::newRow("acconto oltre il massimo in euro") << true << "100.000.000.000" << fuori("100.000.000.000", acconto) << "-5,00";
        QTest::newRow("acconto al massimo in euro") << true << "99.999.999.999" << QString() << "-99.999.999.999,00";
    }
    void importoOltreIlLimite()
    {
        QFETCH(bool, acconto);
        QFETCH(QString, incollato);
        QFETCH(QString, messaggio);
        QFETCH(QString, cella);
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, acconto ? QStringLiteral("Acconti") : QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = acconto ? w->grdAcconti : w->grdDanniMateriali;
        ScriviRiga(g, 1, {"01-03-2021", ""});
        ScriviCella(g, 1, 3, QStringLiteral("5"), 0);
        auto *e = qobject_cast<QLineEdit *>(EditorAperto(g));
        QVERIFY(e);
        e->selectAll();
        e->insert(incollato);
        QCoreApplication::processEvents();
        if (messaggio.isEmpty()) {
            QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        } else {
            QCOMPARE(e->text(), QStringLiteral("5"));
            QCOMPARE(risposte.messaggi().size(), 1);
            QCOMPARE(risposte.ultimoTesto(), messaggio);
        }
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(CellaGriglia(g, 1, 3), cella);
    }

    // "1 200" typed into an advance is 1.200: the space ignored, never a
    // cell holding the "1" before it; stored as -1.200,00 and reopened so.
    void spaziNellAcconto()
    {
        RisposteMessaggi risposte;
        {
            auto w = apri();
            MostraPagina(*w, QStringLiteral("Acconti"));
            GrigliaMovimenti *g = w->grdAcconti;
            ScriviRiga(g, 1, {"01-03-2021", "", "1 200", "", "Acconto"});
            QCOMPARE(CellaGriglia(g, 1, 3), QStringLiteral("-1.200,00"));
            QCOMPARE(w->txtTotaleAcconti[0]->text(), QStringLiteral("1.200,00"));
            w->RegistraPratica();
            QVERIFY(!w->bPraticaModificata);
            Statement st = m_prova->db().prepare(QStringLiteral("SELECT AnticipoE FROM Acconti"));
            QVERIFY(st.step());
            QCOMPARE(Money::fromRaw(st.value(0).toLongLong()), Money::fromInteger(-1200));
        }
        auto r = RiapriPratica();
        QCOMPARE(CellaGriglia(r->grdAcconti, 1, 3), QStringLiteral("-1.200,00"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    // Four expenses of 0,005 would each show 0,01 and add to 0,02: a third
    // decimal is refused where it is typed, each cell keeps what it held,
    // and the total is the sum of the cells shown.
    void terzoDecimaleNelleSpese()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = w->grdDanniMateriali;
        for (int r = 1; r <= 4; ++r) {
            if (r > 1) {
                g->ImpostaCellaAttiva(r - 1, 6);
                QTest::keyClick(g, Qt::Key_Return);
            }
            ScriviRiga(g, r, {"01-03-2021", "", "0,01", "", "Spesa"});
            g->ImpostaCellaAttiva(r, 3);
            g->setFocus();
            risposte.svuota();
            ScriviCella(g, r, 3, QStringLiteral("0,005"));
            QCoreApplication::processEvents();
            QCOMPARE(risposte.messaggi().size(), 1);
            QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("Il valore indicato (0,005) non è ammesso")),
                     qPrintable(risposte.ultimoTesto()));
            QCOMPARE(CellaGriglia(g, r, 3), QStringLiteral("0,01"));
        }
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(w->txtDMDanniACose[0]->text(), QStringLiteral("0,04"));
        MostraPagina(*w, QStringLiteral("Riepilogo"));
        Money somma;
        for (const RigaTabellaScal &riga : righeUtente(m_prova->db(), 0))
            somma += *riga.curAnticipoE;
        QCOMPARE(somma, Money::fromItalian(QStringLiteral("0,04")).value());
    }

    // Euro -100,00 and Lire -193.627 total 200,00; typed without sign, kept
    // negative; each currency written to the ledger as the rule says.
    void acconti()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, QStringLiteral("Acconti"));
        GrigliaMovimenti *g = w->grdAcconti;
        QCOMPARE(CellaGriglia(g, 1, 4), QStringLiteral("al Capitale"));
        ScriviRiga(g, 1, {"01-03-2021", "", "100", "", "Primo \"acconto\""});
        QCOMPARE(celle(g, 1), (QStringList{"01-03-2021", "Euro", "-100,00", "al Capitale", "Primo 'acconto'"}));
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(CellaGriglia(g, 2, 4), QStringLiteral("al Capitale"));
        ScriviRiga(g, 2, {"31-12-2001", "", "193627"});
        QCOMPARE(CellaGriglia(g, 2, 3), QStringLiteral("-193.627"));
        QCOMPARE(w->txtTotaleAcconti[0]->text(), QStringLiteral("200,00"));
        QCOMPARE(w->txtTotaleAcconti[1]->text(), QStringLiteral("387.254"));
        // Editing shows the magnitude; leaving without typing keeps the sign.
        g->ImpostaCellaAttiva(1, 3);
        QTest::keyClick(g, Qt::Key_F2);
        auto *e = qobject_cast<QLineEdit *>(EditorAperto(g));
        QVERIFY(e);
        QCOMPARE(e->text(), QStringLiteral("100,00"));
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(CellaGriglia(g, 1, 3), QStringLiteral("-100,00"));
        // Delete beeps on the imputation, empties the amount elsewhere.
        g->ImpostaCellaAttiva(2, 4);
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(CellaGriglia(g, 2, 4), QStringLiteral("al Capitale"));
        g->ImpostaCellaAttiva(2, 3);
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(w->txtTotaleAcconti[0]->text(), QStringLiteral("100,00"));
        ScriviCella(g, 2, 3, QStringLiteral("1000000"));
        // Enter past an incomplete row appends nothing.
        ScriviCella(g, 2, 5, QString(), 0);
        CellaGriglia(g, 2, 2, QString());
        g->ImpostaCellaAttiva(2, 6);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(risposte.ultimoTesto(), MA);
        QCOMPARE(g->rowCount(), 2);
        CellaGriglia(g, 2, 2, QStringLiteral("Lire"));
        ScriviCella(g, 1, 3, QStringLiteral("150"));

        // The imputation to interest rewrites every row; leaving the page
        // writes the two payments.
        w->optImputazione[0]->setChecked(true);
        QCOMPARE(CellaGriglia(g, 2, 4), QStringLiteral("ad Interessi"));
        MostraPagina(*w, QStringLiteral("Riepilogo"));
        const auto acconti = righeUtente(m_prova->db(), 1);
        QCOMPARE(acconti.size(), std::size_t(2));
        QCOMPARE(*acconti[0].curAnticipoE, Money::fromInteger(-150));
        QCOMPARE(*acconti[0].curAnticipoL, Money::fromInteger(-290440));
        QCOMPARE(*acconti[1].curAnticipoL, Money::fromInteger(-1000000));
        QCOMPARE(*acconti[1].curAnticipoE, Money::fromItalian(QStringLiteral("-516,46")).value());
        QVERIFY(!acconti[0].bImputazioneACapitale);
        QCOMPARE(acconti[0].strCausale, QStringLiteral("Primo 'acconto'"));

        // "Canc" on a row of two removes it with its ledger row.
        MostraPagina(*w, QStringLiteral("Acconti"));
        risposte.accoda(0);
        emit g->ButtonClick(6, 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Si conferma l'eliminazione dell'acconto selezionato?"));
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(righeUtente(m_prova->db(), 1).size(), std::size_t(1));
        // On the only row: emptied, the imputation kept, no key.
        risposte.accoda(0);
        emit g->ButtonClick(6, 1);
        QCOMPARE(celle(g, 1), (QStringList{"", "", "", "ad Interessi", ""}));
        QCOMPARE(CellaGriglia(g, 1, 7), QString());
        QVERIFY(righeUtente(m_prova->db(), 1).empty());
        QCOMPARE(w->txtTotaleAcconti[0]->text(), QStringLiteral("0,00"));
    }

    // Esc in a cell being edited cancels that edit only: the cell keeps
    // what it held, the window stays open and asks nothing; Esc out of the
    // cells is the window's again.
    void escNellaCella_data()
    {
        QTest::addColumn<bool>("acconto");
        QTest::addColumn<int>("colonna");
        QTest::addColumn<QString>("digitato");
        QTest::newRow("descrizione") << false << 5 << "abc";
        QTest::newRow("importo") << false << 3 << "999";
        QTest::newRow("valuta") << false << 2 << "L";
        QTest::newRow("causale dell'acconto") << true << 5 << "abc";
        QTest::newRow("importo dell'acconto") << true << 3 << "7";
    }
    void escNellaCella()
    {
        QFETCH(bool, acconto);
        QFETCH(int, colonna);
        QFETCH(QString, digitato);
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, acconto ? QStringLiteral("Acconti") : QStringLiteral("Danni materiali"));
        GrigliaMovimenti *g = acconto ? w->grdAcconti : w->grdDanniMateriali;
        ScriviRiga(g, 1, {"01-03-2021", "", "100", "", "Visita"});
        const QStringList prima = celle(g, 1);
        risposte.svuota();
        ScriviCella(g, 1, colonna, digitato, 0);
        QWidget *editor = EditorAperto(g);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(w->isVisible());
        QVERIFY(!g->InModifica());
        QCOMPARE(celle(g, 1), prima);
        // Out of the editor (gone by the next key, as the event loop has
        // deleted it) Esc asks to close the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        risposte.accoda(2);
        QTest::keyClick(g, Qt::Key_Escape);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Si conferma la chiusura della finestra per il calcolo del danno biologico?"));
        QVERIFY(w->isVisible());
    }

    // Typing the currency's initial and Tab moves on to the amount, in both grids.
    void tabDopoLaValuta()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        for (const QString &pagina : {QStringLiteral("Acconti"), QStringLiteral("Danni materiali")}) {
            MostraPagina(*w, pagina);
            GrigliaMovimenti *g = pagina == QStringLiteral("Acconti") ? w->grdAcconti : w->grdDanniMateriali;
            ScriviCella(g, 1, 1, QStringLiteral("01-03-2021"), Qt::Key_Tab);
            const int valuta = g->ColonnaAttiva();
            ScriviCella(g, 1, valuta, QStringLiteral("L"), Qt::Key_Tab);
            QVERIFY2(g->ColonnaAttiva() == valuta + 1, qPrintable(pagina));
            QCOMPARE(CellaGriglia(g, 1, valuta), QStringLiteral("Lire"));
        }
    }

    // The accident date cannot move past an expense or an advance.
    void verificaDateMovimenti()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        CellaGriglia(w->grdDanniMateriali, 1, 1, QStringLiteral("01-03-2021"));
        CellaGriglia(w->grdDanniMateriali, 1, 3, QStringLiteral("10,00"));
        QVERIFY(w->VerificaDateMovimenti(QStringLiteral("01-03-2021")));
        QVERIFY(!w->VerificaDateMovimenti(QStringLiteral("02-03-2021")));
        CellaGriglia(w->grdDanniMateriali, 1, 1, QString());
        CellaGriglia(w->grdAcconti, 1, 1, QStringLiteral("05-05-2022"));
        CellaGriglia(w->grdAcconti, 1, 4, QStringLiteral("al Capitale"));
        // The expense row holds only an amount (no date): no conflict; the
        // advance row holds only a date and its imputation, so it is empty.
        QVERIFY(w->VerificaDateMovimenti(QStringLiteral("02-03-2021")));
        CellaGriglia(w->grdAcconti, 1, 1, QString());
        QVERIFY(w->VerificaDateMovimenti(QStringLiteral("06-05-2022")));
        CellaGriglia(w->grdAcconti, 1, 1, QStringLiteral("05-05-2022"));
        CellaGriglia(w->grdAcconti, 1, 5, QStringLiteral("Acconto"));
        QVERIFY(!w->VerificaDateMovimenti(QStringLiteral("06-05-2022")));
    }

    // "Non calcolare": the second column struck through, revaluation "No";
    // cleared, the strike goes and the options are free again.
    void nonCalcolareAestimatio()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        QVERIFY(w->optApplicaRivalutazione[0]->isChecked());
        QTest::mouseClick(w->chkNonCalcolareAestimatio, Qt::LeftButton);
        QVERIFY(w->chkNonCalcolareAestimatio->isChecked());
        const QList<QLineEdit *> barrati{w->txtDevalutazioneFineTemporanea[0], w->txtDevalutazioneFineTemporanea[1],
                                         w->txtDevalutazioneDataSinistroE[2], w->txtDevalutazioneDataSinistroL[3],
                                         w->txtRiepilogoMorte[2], w->txtRiepilogoCongiunto[7], w->txtRiepilogoDMat2[1],
                                         w->txtTotaleLiquidazioneAestimatio[0], w->txtRiepilogoAcconti2[0]};
        for (QLineEdit *t : barrati)
            QVERIFY2(t->font().strikeOut(), qPrintable(t->objectName()));
        QVERIFY(!w->txtRiepilogoDBPerm[0]->font().strikeOut());
        QVERIFY(!w->txtRiepilogoMorte[0]->font().strikeOut());
        QVERIFY(w->optApplicaRivalutazione[1]->isChecked());
        QVERIFY(!w->bApplicaRivalutazione);
        QVERIFY(w->optSuQualeCapitale[2]->isChecked());
        QCOMPARE(w->lblRivalutazione[2]->text(),
                 QStringLiteral("A) Danno liquidato al 15-06-2000 (senza applicare la c.d. \"aestimatio\"):"));
        QVERIFY(w->bPraticaModificata);

        QTest::mouseClick(w->chkNonCalcolareAestimatio, Qt::LeftButton);
        for (QLineEdit *t : barrati)
            QVERIFY(!t->font().strikeOut());
        QCOMPARE(w->lblRivalutazione[2]->text(), QStringLiteral("A) Danno liquidato al 15-06-2000 (c.d. \"aestimatio\"):"));
        QVERIFY(w->optApplicaRivalutazione[1]->isChecked());   // not restored to "Sì"
        QVERIFY(w->optApplicaRivalutazione[0]->isEnabled());
        QVERIFY(!w->optIndiceISTAT[0]->isEnabled());

        // With a court table: revaluation can come back only for an accident
        // after the table's start of validity.
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
        QTest::mouseClick(w->chkNonCalcolareAestimatio, Qt::LeftButton);
        QVERIFY(!w->optApplicaRivalutazione[0]->isEnabled());
        QVERIFY(!w->optIndiceISTAT[1]->isEnabled());
        QTest::mouseClick(w->chkNonCalcolareAestimatio, Qt::LeftButton);
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2021"));
        QTest::mouseClick(w->chkNonCalcolareAestimatio, Qt::LeftButton);
        QVERIFY(w->optApplicaRivalutazione[0]->isEnabled());
        QVERIFY(w->optApplicaRivalutazione[1]->isChecked());
    }
};

QTEST_MAIN(TestGriglie)
#include "tst_griglie.moc"
