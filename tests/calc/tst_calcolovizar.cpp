// The calculation window on a copy of the shipped archive: a case saved,
// reopened and saved again keeps its three tables; the tab leave work; the
// accident-date warning; the closing question; the keys; a failed save.
#include "db/AccessoArchivio.h"
#include "ui/Controlli.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "calc/LookupTabellePunti.h"
#include "calc/MovimentoContabile.h"
#include "calc/TabellaScal.h"
#include "db/SchemaArchivio.h"
#include "support/ArchivioCalcolo.h"
#include "support/PraticaCalcoloDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<CalcoloVizar> apri(int tipo, bool morte)
{
    auto w = std::make_unique<CalcoloVizar>();
    w->intTipoPratica = tipo;
    w->bVizarDaMorte = morte;
    w->bMostraHelp = true;
    w->Form_Load();
    return w;
}

// Rows of the case's three tables, keys and the save time left out.
QStringList righe(Database &db, qint32 id)
{
    QStringList out;
    auto leggi = [&](const QString &sql, const QStringList &esclusi) {
        Statement st = db.prepare(sql);
        st.bind(1, std::int64_t(id));
        while (st.step()) {
            QStringList campi;
            for (int c = 0; c < st.columnCount(); ++c)
                if (!esclusi.contains(st.columnName(c)))
                    campi << st.columnName(c) + QLatin1Char('=') + (st.isNull(c) ? QStringLiteral("NULL") : st.value(c).toString());
            out << campi.join(QLatin1Char('|'));
        }
    };
    leggi(QStringLiteral("SELECT * FROM Pratiche WHERE IDPratica = ?1"), {QStringLiteral("UltimaModifica")});
    leggi(QStringLiteral("SELECT * FROM SpeseDanniMateriali WHERE IDPratica = ?1 ORDER BY IDSpesa"), {QStringLiteral("IDSpesa")});
    leggi(QStringLiteral("SELECT * FROM Acconti WHERE IDPratica = ?1 ORDER BY IDAcconto"), {QStringLiteral("IDAcconto")});
    return out;
}

// Inputs of the window: texts of the fields one can type into, lists and
// options. Numbers are compared as numbers (an empty field and 0 are one).
QHash<QString, QString> ingressi(const CalcoloVizar &w)
{
    const ValoriCalcoloVizar v = w.Valori();
    QHash<QString, QString> out;
    for (auto it = v.testi.cbegin(); it != v.testi.cend(); ++it) {
        auto *t = qobject_cast<QLineEdit *>(w.controllo(it.key()));
        auto *c = qobject_cast<QComboBox *>(w.controllo(it.key()));
        if ((t && !t->isReadOnly()) || c) {
            QString testo = it.value();
            if (const auto n = LeggiDoubleItaliano(testo); n || testo.trimmed().isEmpty())
                testo = QString::number(n.value_or(0.0), 'f', 4);
            out.insert(it.key(), testo);
        }
    }
    for (auto it = v.opzioni.cbegin(); it != v.opzioni.cend(); ++it)
        out.insert(it.key(), QString::number(it.value()));
    out.insert(QStringLiteral("#spese"), QString::number(v.spese.size()));
    out.insert(QStringLiteral("#acconti"), QString::number(v.acconti.size()));
    return out;
}

} // namespace

class TestCalcoloVizar : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        m_archivio = std::make_unique<ArchivioCalcolo>();
        AggiungiTribunalePunti(m_archivio->db());
        m_archivio->db().execute(QStringLiteral("INSERT INTO DettaglioTribunali (Tabella, DataDecorrenza, TemporaneaAssoluta, "
                                                "DegenzaOspedaliera, InterventoChirurgico) VALUES (?1, '2019-01-01', 0, 0, 0)"),
                                 strTribunalePunti);
        CollegamentiCalcolo() = {};
        m_chiamate.clear();
        auto annota = [this](const QString &s) { m_chiamate << s; };
        CollegamentiCalcolo().sceltaTassiDaVisualizzare = [annota](int f) { annota(QStringLiteral("tabelle %1").arg(f)); };
        CollegamentiCalcolo().visTassiModale = [annota] { annota(QStringLiteral("tasso legale")); };
        CollegamentiCalcolo().prefStampe = [annota] {
            annota(QStringLiteral("stampe"));
            return false;
        };
        CollegamentiCalcolo().conversioneValuta = [annota] { annota(QStringLiteral("convertitore")); };
        CollegamentiCalcolo().calcolatrice = [annota] { annota(QStringLiteral("calcolatrice")); };
        CollegamentiCalcolo().bloccoNote = [annota] { annota(QStringLiteral("blocco note")); };
        CollegamentiCalcolo().mostraArgomentoGuida = [annota](int id) { annota(QStringLiteral("guida %1").arg(id)); };
    }
    void cleanup()
    {
        CollegamentiCalcolo() = {};
        m_archivio.reset();
        ImpostaDataOggi(QDate());
    }

    void ripresaEDoppiaRegistrazione_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("morte");
        QTest::addColumn<bool>("punti");
        QTest::newRow("lesioni") << 0 << false << false;
        QTest::newRow("jure proprio") << 1 << true << false;
        QTest::newRow("jure hereditatis") << 2 << false << false;
        QTest::newRow("morte a punti") << 1 << true << true;
    }
    void ripresaEDoppiaRegistrazione()
    {
        QFETCH(int, tipo);
        QFETCH(bool, morte);
        QFETCH(bool, punti);
        RisposteMessaggi risposte;
        nuovaPratica(morte);
        auto w = apri(tipo, morte);
        QVERIFY(w->bAperta);
        compila(*w, tipo, punti);
        w->RegistraPratica();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(!w->bPraticaModificata);
        const qint32 id = PraticaCorrente().lngIDPratica;
        QVERIFY(id > 0);
        const QStringList prima = righe(m_archivio->db(), id);
        QCOMPARE(prima.size(), 5);   // the case, two expenses, two advances
        const auto valoriPrima = ingressi(*w);
        w.reset();

        auto r = apri(tipo, morte);
        QVERIFY(r->bAperta);
        QVERIFY(!r->bPraticaModificata);
        const auto valoriDopo = ingressi(*r);
        // Options the case does not keep: the print choice, the imputation
        // (taken from the advances when their page is shown) and, outside a
        // death case, the relative's income-loss method.
        QStringList nonConservati{QStringLiteral("optStampe"), QStringLiteral("optImputazione")};
        if (!morte)
            nonConservati << QStringLiteral("optDPTipoPerditaReddito");
        for (auto it = valoriPrima.cbegin(); it != valoriPrima.cend(); ++it)
            if (!nonConservati.contains(it.key()))
                QVERIFY2(valoriDopo.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + valoriDopo.value(it.key())));
        QCOMPARE(PraticaCorrente().strAppunti, QStringLiteral("Appunti\r\nsu due righe"));
        QCOMPARE(PraticaCorrente().strDanneggiato, QStringLiteral("Rossi Mario"));
        QCOMPARE(PraticaCorrente().strDefunto, QStringLiteral("Bianchi Luigi"));
        QCOMPARE(r->txtDanneggiato->text(), tipo == 2 ? QStringLiteral("Bianchi Luigi") : QStringLiteral("Rossi Mario"));
        QCOMPARE(r->txtResponsabilitaDanneggiante->text(), QStringLiteral("80"));
        QCOMPARE(r->txtDataDiNascita->Testo(), QStringLiteral("15-03-1980"));
        // Stored amounts come back exactly, and the totals of the grids follow.
        QCOMPARE(ValoreCampo(r->txtTotaleAcconti[0]), Money::fromItalian(QStringLiteral("250,50")).value()
                                                           + LireInEuro(Money::fromInteger(1000000)));
        QCOMPARE(r->txtTotaleAcconti[0]->text(), QStringLiteral("766,96"));
        QCOMPARE(r->txtDMSpeseMediche[0]->text(), QStringLiteral("100,00"));
        QCOMPARE(ValoreCampo(r->txtDMDanniACose[0]), Money::fromItalian(QStringLiteral("516,4569")).value());
        QCOMPARE(r->txtDMDanniACose[0]->text(), QStringLiteral("516,46"));
        r->RegistraPratica();
        QVERIFY(!r->bPraticaModificata);
        QCOMPARE(PraticaCorrente().lngIDPratica, id);
        QCOMPARE(righe(m_archivio->db(), id), prima);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 1);
    }

    void passiDelCaricamento()
    {
        // Every row of the load names a field of the case record and a
        // control of the window, in the load's order.
        RisposteMessaggi risposte;
        nuovaPratica(true);
        CalcoloVizar w;
        const DefinizioneTabella pratiche = *DefinizioneDi(QStringLiteral("Pratiche"));
        int passo = 0;
        const auto passi = w.PassiCaricamento();
        QVERIFY(passi.size() > 100);
        for (const PassoCaricamento &p : passi) {
            const QString riga = QString::number(p.intPasso) + QLatin1Char(' ') + p.strCampo + QLatin1Char(' ') + p.strControllo;
            QVERIFY2(p.intPasso >= passo, qPrintable(riga));
            passo = p.intPasso;
            QVERIFY2(p.strCampo.isEmpty() || pratiche.campo(p.strCampo), qPrintable(riga));
            QVERIFY2(p.strControllo.isEmpty() || w.controllo(p.strControllo), qPrintable(riga));
            QVERIFY2((p.modo == ScritturaCaricamento::Propria) == bool(p.scrivi), qPrintable(riga));
            if (p.modo == ScritturaCaricamento::Indice || p.modo == ScritturaCaricamento::Flag)
                QVERIFY2(w.findChild<QButtonGroup *>(p.strControllo), qPrintable(riga));
        }
        QCOMPARE(passi.back().intPasso, 71);
    }

    void gestoreRipresoDopoLaScelta_data()
    {
        QTest::addColumn<int>("prima");   // the element selected before the load, -1 none
        QTest::newRow("nessuna") << -1;
        QTest::newRow("la stessa") << 1;
        QTest::newRow("un'altra") << 0;
    }
    void gestoreRipresoDopoLaScelta()
    {
        // A handler the load replays runs once for its row, also when the
        // element it selects was selected already.
        QFETCH(int, prima);
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->optApplicaVizarMorale[1]->setChecked(true);
        w->RegistraPratica();
        QVERIFY(PraticaCorrente().lngIDPratica > 0);
        w.reset();

        CalcoloVizar r;
        r.intTipoPratica = 0;
        QList<int> morale, aestimatio;
        for (const auto &[controllo, gestore, chiamate] :
             {std::tuple{QStringLiteral("optApplicaVizarMorale"), QStringLiteral("optApplicaVizarMorale_Click"), &morale},
              std::tuple{QStringLiteral("chkNonCalcolareAestimatio"), QStringLiteral("chkNonCalcolareAestimatio_Click"), &aestimatio}}) {
            const auto proprio = r.Gestore(gestore);
            r.CollegaClick(controllo, gestore, [chiamate, proprio](int i) {
                *chiamate << i;
                if (proprio)
                    proprio(i);
            });
        }
        if (prima >= 0)
            r.optApplicaVizarMorale[prima]->setChecked(true);
        r.chkNonCalcolareAestimatio->setChecked(prima == 1 ? false : true);
        morale.clear();
        aestimatio.clear();
        r.Form_Load();
        QVERIFY(r.bAperta);
        QCOMPARE(morale, QList<int>{1});
        QCOMPARE(aestimatio, QList<int>{0});
        QVERIFY(r.optApplicaVizarMorale[1]->isChecked());
        QVERIFY(!r.chkNonCalcolareAestimatio->isChecked());
    }

    void speseCaricateNelRegistro()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        compila(*w, 0, false);
        w->RegistraPratica();
        w.reset();
        auto r = apri(0, false);
        // The share (80) is applied in the ledger only; the converted side
        // rounds as it is shown.
        std::vector<RigaTabellaScal> spese;
        for (const RigaTabellaScal &s : TabellaScal(m_archivio->db()).Righe())
            if (s.intTipoMovimento && *s.intTipoMovimento == 0)
                spese.push_back(s);
        QCOMPARE(spese.size(), std::size_t(2));
        QCOMPARE(*spese[0].curAnticipoE, Money::fromInteger(80));
        QCOMPARE(*spese[0].curAnticipoL, Money::fromInteger(154902));
        QCOMPARE(*spese[1].curAnticipoE, Money::fromItalian(QStringLiteral("413,17")).value());
        QCOMPARE(CellaGriglia(r->grdDanniMateriali, 1, 7), QString::number(spese[0].lngID));
        QVERIFY(spese[0].sngTasso.has_value());   // every row carries a rate
    }

    void layoutPerTipo()
    {
        RisposteMessaggi risposte;
        nuovaPratica(true);
        auto w = apri(1, true);
        QCOMPARE(w->stkSchede->currentIndex(), 2);
        QVERIFY(w->cmdTab[1]->isHidden());
        QCOMPARE(w->cmdTab[2]->text(), QStringLiteral("Danno non patrimoniale"));
        QCOMPARE(w->lblDanneggiato[3]->text(), QStringLiteral("Data della morte"));
        QCOMPARE(w->frmDanneggiato->title(), QStringLiteral("         Danneggiato (congiunto/convivente del defunto) "));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(" -- Pratica n. 12/2020")));
        QCOMPARE(w->lblRivalutazione[2]->text(), QStringLiteral("A) Danno liquidato al ??-??-???? (c.d. \"aestimatio\"):"));
        nuovaPratica(false);
        auto k2 = apri(2, false);
        QVERIFY(!k2->cmdRipartizione->isHidden());
        QCOMPARE(k2->lblDanneggiato[14]->text(), QStringLiteral("Beneficiari"));
        QCOMPARE(k2->txtDanneggiato->text(), QStringLiteral("Bianchi Luigi"));
        QCOMPARE(k2->stkSchede->currentIndex(), 0);
        QVERIFY(!k2->txtPuntiInvalidità->isEnabled());
        QVERIFY(!k2->bPraticaModificata);
    }

    void lasciareLeSchede()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->show();
        QTest::mouseClick(w->cmdTab[4], Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("La data del sinistro è obbligatoria"));
        QCOMPARE(w->stkSchede->currentIndex(), 4);
        QCOMPARE(w->intSchedaCorrente, 0);

        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        QTest::mouseClick(w->cmdTab[4], Qt::LeftButton);
        QCOMPARE(w->intSchedaCorrente, 4);
        riga(w->grdDanniMateriali, 1, {"", "Euro", "100,00", "Spese mediche", "Visita"});
        riga(w->grdDanniMateriali, 2, {"", "Euro", "", "Spese mediche", ""});
        QTest::mouseClick(w->cmdTab[6], Qt::LeftButton);
        QCOMPARE(w->grdDanniMateriali->rowCount(), 1);
        QCOMPARE(CellaGriglia(w->grdDanniMateriali, 1, 1), QStringLiteral("15-06-2020"));
        QCOMPARE(w->txtDMSpeseMediche[0]->text(), QStringLiteral("100,00"));
        QCOMPARE(w->txtDMSpeseMediche[1]->text(), QStringLiteral("193.627"));
        const qint32 chiaveSpesa = CellaGriglia(w->grdDanniMateriali, 1, 7).toInt();
        QVERIFY(chiaveSpesa > 0);

        // Showing the advances rewrites the imputation of every row: the
        // case counts as modified.
        w->bPraticaModificata = false;
        QTest::mouseClick(w->cmdTab[6], Qt::LeftButton);
        QVERIFY(w->bPraticaModificata);
        QVERIFY(w->optImputazione[1]->isChecked());
        riga(w->grdAcconti, 1, {"05-08-2021", "Lire", "-1.000.000", "", "Acconto"});
        riga(w->grdAcconti, 2, {"06-08-2021", "", "", "", "Incompleto"});
        w->optImputazione[0]->setChecked(true);
        QTest::mouseClick(w->cmdTab[7], Qt::LeftButton);
        QCOMPARE(w->grdAcconti->rowCount(), 1);
        const qint32 chiave = CellaGriglia(w->grdAcconti, 1, 7).toInt();
        bool trovato = false;
        for (const RigaTabellaScal &s : TabellaScal(m_archivio->db()).Righe()) {
            if (s.lngID == chiave) {
                trovato = true;
                QCOMPARE(*s.curAnticipoL, Money::fromInteger(-1000000));
                QCOMPARE(*s.curAnticipoE, Money::fromItalian(QStringLiteral("-516,46")).value());
                QVERIFY(!s.bImputazioneACapitale);
                QCOMPARE(*s.intTipoMovimento, 1);
            }
            if (s.lngID == chiaveSpesa)
                QCOMPARE(*s.curAnticipoL, Money::fromInteger(193627));
        }
        QVERIFY(trovato);
        QCOMPARE(w->intSchedaCorrente, 7);
    }

    void calcolaSenzaDataLiquidazione()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->show();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        // A table with its start of validity: the report asks for nothing else first.
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
        w->txtDataLiquidazione->ImpostaTesto(QString());
        risposte.svuota();
        w->cmdPulsante_Click(15);
        // One warning, then the command stops.
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY(risposte.ultimoTesto().endsWith(QStringLiteral("deve essere indicata la data di liquidazione")));
        w->txtDataLiquidazione->ImpostaTesto(QStringLiteral("01-02-2024"));
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(!arrMovimenti.Vuoto());
    }

    void domandaDiChiusura_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("chiusa");
        QTest::addColumn<int>("pratiche");
        QTest::newRow("registra") << 0 << true << 1;
        QTest::newRow("senza registrare") << 1 << true << 0;
        QTest::newRow("non uscire") << 2 << false << 0;
    }
    void domandaDiChiusura()
    {
        QFETCH(int, risposta);
        QFETCH(bool, chiusa);
        QFETCH(int, pratiche);
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->show();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w->txtDanneggiato->setFocus();
        risposte.accoda(risposta);
        QTest::keyClick(w->txtDanneggiato, Qt::Key_Escape);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().last().testo,
                 QStringLiteral("Si conferma la chiusura della finestra per il calcolo del danno biologico?"));
        QCOMPARE(risposte.messaggi().last().pulsanti,
                 (QStringList{"Sì, ma prima registra", "Sì, senza registrare", "Non uscire"}));
        QCOMPARE(!w->isVisible(), chiusa);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), pratiche);
    }

    // What the header window confirmed reaches the archive only through the
    // save: a header other than the stored one, or a duplicate not yet
    // stored, opens the case modified, and closing asks; the header as
    // stored asks nothing.
    void intestazioneConfermata_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("modificata");
        QTest::newRow("intestazione come registrata") << QString() << false;
        QTest::newRow("controparte") << QStringLiteral("controparte") << true;
        QTest::newRow("codice fiscale") << QStringLiteral("codice fiscale") << true;
        QTest::newRow("informazioni aggiuntive") << QStringLiteral("lesioni") << true;
        QTest::newRow("duplicato con lo stesso numero") << QStringLiteral("duplicato") << true;
    }
    void intestazioneConfermata()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, modificata);
        RisposteMessaggi risposte;
        nuovaPratica(false);
        {
            auto w = apri(0, false);
            compila(*w, 0, false);
            w->RegistraPratica();
            QVERIFY2(!w->bPraticaModificata, qPrintable(risposte.ultimoTesto()));
        }
        IntestazionePratica &p = PraticaCorrente();
        if (cambio == QLatin1String("controparte"))
            p.strControparte = QStringLiteral("Assicurazioni Beta");
        else if (cambio == QLatin1String("codice fiscale"))
            p.strCFDanneggiato = QStringLiteral("RSSMRA80A01H501U");
        else if (cambio == QLatin1String("lesioni"))
            p.strLesioni = QStringLiteral("Frattura del polso");
        else if (cambio == QLatin1String("duplicato"))
            p.bDuplica = true;
        risposte.svuota();
        auto w = apri(0, false);
        w->show();
        QCOMPARE(w->bPraticaModificata, modificata);
        risposte.accoda(0);   // "Sì, ma prima registra"
        QTest::mouseClick(w->cmdPulsante_Nuovo[2], Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(risposte.messaggi().size(), modificata ? 1 : 0);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), cambio == QLatin1String("duplicato") ? 2 : 1);
        if (cambio == QLatin1String("controparte"))
            QCOMPARE(ContaRecord(QStringLiteral("Pratiche"), QStringLiteral("\"Controparte\" = 'Assicurazioni Beta'")), 1);
        else if (cambio == QLatin1String("lesioni"))
            QCOMPARE(ContaRecord(QStringLiteral("Pratiche"), QStringLiteral("\"Lesioni\" = 'Frattura del polso'")), 1);
    }

    void chiusuraSenzaModifiche()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->show();
        w->cmdPulsante_Nuovo[2]->click();
        QVERIFY(!w->isVisible());
        QVERIFY(risposte.messaggi().isEmpty());
    }

    void tasti()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->show();
        w->txtDanneggiato->setFocus();
        auto premi = [&](int tasto, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w->txtDanneggiato, Qt::Key(tasto), m); };
        premi(Qt::Key_F1);
        premi(Qt::Key_F2, Qt::ShiftModifier);
        premi(Qt::Key_F3);
        premi(Qt::Key_F4);
        premi(Qt::Key_F5);
        premi(Qt::Key_F5, Qt::ShiftModifier);
        premi(Qt::Key_F6);
        premi(Qt::Key_F7);
        premi(Qt::Key_F8);
        premi(Qt::Key_F9);
        premi(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_chiamate, (QStringList{"guida 761", "calcolatrice", "convertitore", "blocco note", "tabelle 2", "tabelle 3",
                                          "tabelle 4", "tabelle 0", "tasso legale", "stampe"}));
        // From a command button, where a click leaves the focus: once each.
        m_chiamate.clear();
        QTest::mouseClick(w->cmdTab[9], Qt::LeftButton);
        QPushButton *comando = w->cmdPulsante[15];
        comando->setFocus();
        QTest::keyClick(comando, Qt::Key_F2, Qt::ShiftModifier);
        QTest::keyClick(comando, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_chiamate, (QStringList{"calcolatrice", "stampe"}));
        // The share is computed: typing changes nothing, Ctrl+C copies it.
        w->txtResponsabilitaDanneggiante->setFocus();
        QTest::keyClick(w->txtResponsabilitaDanneggiante, Qt::Key_Backspace);
        QTest::keyClicks(w->txtResponsabilitaDanneggiante, QStringLiteral("5"));
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("100"));
        QTest::keyClick(w->txtResponsabilitaDanneggiante, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100"));
        // Help of a page, death topic where there is one.
        m_chiamate.clear();
        w->cmdHelpScheda_Click(0);
        w->pctHelp_Click(34);
        QCOMPARE(m_chiamate, (QStringList{"guida 6535", "guida 6605", "guida 6606"}));
        QVERIFY(w->isVisible());
    }

    void rifiutoDellaPercentuale()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->optApplicaVizarMorale[0]->setChecked(true);
        w->optTipoLiquidazione[0]->setChecked(true);
        w->optMisuraPercentuale[4]->setChecked(true);
        w->txtNumeratore->setText(QStringLiteral("1"));
        w->RegistraPratica();
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("E' stato scelto di applicare il danno morale")));
        QCOMPARE(w->stkSchede->currentIndex(), 1);
        QVERIFY(w->bPraticaModificata);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
    }

    void rigaIncompletaNonRegistrata()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        riga(w->grdAcconti, 1, {"", "Euro", "-100,00", "al Capitale", "Senza data"});
        // Cells written by code are no typing: the case is marked as typing would.
        w->bPraticaModificata = true;
        w->RegistraPratica();
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Le colonne \"Data\", \"Valuta\" e \"Importo\" non possono essere vuote"));
        QCOMPARE(w->stkSchede->currentIndex(), 6);
        QVERIFY(w->bPraticaModificata);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
    }

    void registrazioneFallita()
    {
        RisposteMessaggi risposte;
        m_archivio->db().executeScript(QStringLiteral(
            "CREATE TRIGGER guasto BEFORE INSERT ON Acconti BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"));
        nuovaPratica(false);
        auto w = apri(0, false);
        compila(*w, 2, false);
        w->RegistraPratica();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(int(risposte.messaggi().last().tipo), int(TipoMessaggio::Errore));
        QVERIFY(risposte.ultimoTesto().contains(QStringLiteral("disco pieno")));
        QVERIFY(w->bPraticaModificata);
        QCOMPARE(PraticaCorrente().lngIDPratica, -1);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
        QCOMPARE(ContaRecord(QStringLiteral("SpeseDanniMateriali")), 0);
    }

    void praticaPrecedenteAggiornamento()
    {
        // A row with only the header and Null in every other field (as the
        // upgrade leaves older cases) opens with the designed defaults.
        RisposteMessaggi risposte;
        nuovaPratica(true);
        const IntestazionePratica &p = PraticaCorrente();
        m_archivio->db().execute(QStringLiteral("INSERT INTO Pratiche (IDPratica, NumeroPratica, AnnoPratica, ProgressivoPratica, "
                                                "TipoPratica, VizarDaMorte, Danneggiato, Defunto, Controparte, Causale) "
                                                "VALUES (41, 3, 1999, 1, 1, 1, ?1, ?2, ?3, ?4)"),
                                 p.strDanneggiato, p.strDefunto, p.strControparte, p.strCausale);
        PraticaCorrente().lngIDPratica = 41;
        auto w = apri(1, true);
        QVERIFY(w->bAperta);
        QVERIFY(!w->bPraticaModificata);
        QCOMPARE(w->txtDataLiquidazione->Testo(), QStringLiteral("01-02-2024"));
        QCOMPARE(w->txtDataSinistro->Testo(), QStringLiteral("  -  -    "));
        QCOMPARE(w->txtDPPercentualeIT[0]->text(), QStringLiteral("100"));
        QCOMPARE(w->txtDPPercentualeIT[1]->text(), QStringLiteral("50"));
        QCOMPARE(w->cboTavolaSopravvivenza->currentIndex(), -1);
        QCOMPARE(w->grdAcconti->rowCount(), 1);
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("100"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    void valoreFuoriIntervallo()
    {
        // A percentage the archive's byte field cannot hold stops the save
        // before anything is written.
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->txtPercentualeITP[3]->setText(QStringLiteral("300"));
        w->RegistraPratica();
        QVERIFY(risposte.ultimoTesto().contains(QStringLiteral("PercentualeITP4")));
        QVERIFY(w->bPraticaModificata);
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
    }

    void notaEtaENascita()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("31-05-2020"));
        w->txtMesi->setText(QStringLiteral("3"));
        w->txtEtà->setText(QStringLiteral("0"));
        QCOMPARE(w->txtDataDiNascita->Testo(), QStringLiteral("29-02-2020"));
        QCOMPARE(w->lblDanneggiato[12]->text(), QStringLiteral("N.B.: utilizzata colonna 1 per 1 anno NON compiuto"));
        w->txtEtà->setText(QStringLiteral("45"));
        QCOMPARE(w->lblDanneggiato[12]->text(), QStringLiteral("N.B.: utilizzata colonna 46 per 45 anni compiuti"));
        QVERIFY(risposte.messaggi().isEmpty());

        // With a court table, points and an age, the table prices the
        // permanent damage at the age column, times the share.
        const QString tabella = QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)");
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, tabella, false));
        w->txtPuntiInvalidità->setText(QStringLiteral("5"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("50"));
        w->cboTavolaSopravvivenza->setCurrentIndex(0);
        w->txtEtà->setText(QStringLiteral("44"));
        const auto t = ValoreDaTabellaPunti(m_archivio->db(), tabella, QString(), QStringLiteral("45"), Money::fromInteger(5));
        QVERIFY(t.ok());
        QVERIFY(*t > 0);
        QCOMPARE(ValoreCampo(w->txtIP[0]), Money::fromDouble(50.0 * *t / 100.0));
        QCOMPARE(ValoreCampo(w->txtValorePuntoInterpolato[0]), Money::fromDouble(*t / 5.0));
        QVERIFY(!w->txtCoefficienteSopravvivenza->text().isEmpty());
        // A birth date typed keeps its day; the month and year follow the age.
        w->txtDataDiNascita->ImpostaTesto(QStringLiteral("31-01-1975"));
        w->txtMesi->setText(QStringLiteral("0"));
        QCOMPARE(w->txtDataDiNascita->Testo(), QStringLiteral("31-05-1976"));
        w->txtMesi->setText(QStringLiteral("1"));
        QCOMPARE(w->txtDataDiNascita->Testo(), QStringLiteral("30-04-1976"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    void duplicatoEPraticaScomparsa()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = apri(0, false);
        compila(*w, 2, false);
        w->RegistraPratica();
        const qint32 origine = PraticaCorrente().lngIDPratica;
        PraticaCorrente().bDuplica = true;
        w->RegistraPratica();
        QVERIFY(PraticaCorrente().lngIDPratica != origine);
        QVERIFY(!PraticaCorrente().bDuplica);
        QCOMPARE(RecuperaProgressivoPratica(PraticaCorrente().lngIDPratica), 2);
        QCOMPARE(ContaRecord(QStringLiteral("Acconti")), 4);
        w.reset();
        auto d = apri(0, false);
        QVERIFY(d->windowTitle().endsWith(QStringLiteral("12/2020-2")));
        d.reset();

        // A case deleted by another user since it was chosen does not open.
        m_archivio->db().execute(QStringLiteral("DELETE FROM Pratiche WHERE IDPratica = ?1"), std::int64_t(origine));
        PraticaCorrente().lngIDPratica = origine;
        risposte.svuota();
        auto x = apri(0, false);
        QVERIFY(!x->bAperta);
        QCOMPARE(risposte.ultimoTesto(), strPraticaMancante);
        QCOMPARE(x->exec(), int(QDialog::Rejected));
    }

private:
    std::unique_ptr<ArchivioCalcolo> m_archivio;
    QStringList m_chiamate;
};

QTEST_MAIN(TestCalcoloVizar)
#include "tst_calcolovizar.moc"
