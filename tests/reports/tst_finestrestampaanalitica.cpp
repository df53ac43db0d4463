// The windows of the analytic report driven as a user drives them: the
// section chooser, the preview (pages, save as RTF) and the report opened
// from the calculation window on a copy of the shipped archive.
#include "calc/CalcoloVizar.h"
#include "core/Date.h"
#include "reports/StampaAnalitica.h"
#include "reports/StampaAnaliticaVizarBiologico.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/ValoriCalcoloDiProva.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "core/Valori.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace CasiDiProva;

namespace {

// A window with nothing computed and a case without notes or texts.
ValoriCalcoloVizar vuoti(bool morte = false)
{
    ValoriCalcoloVizar v;
    v.bVizarDaMorte = morte;
    return v;
}

DatiStampaAnalitica dati(const QString &sezioni, int movimenti)
{
    DatiStampaAnalitica d;
    d.valori = Lesioni();
    d.valori.pratica = Pratica(false);
    d.valori.strSezioniDaStampare = sezioni;
    d.movimenti = Movimenti(movimenti);
    d.contesto.strTitoloApplicazione = QStringLiteral("Nerilo Roved ediv ivarovu v6.1.0");
    return d;
}

void clic(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

} // namespace

class TestFinestreStampaAnalitica : public QObject
{
    Q_OBJECT

private slots:
    // Each box is enabled by its own total (the summary by the base total the
    // window shows after the euro sign), the notes by the case's notes, the
    // additional information by any of its six texts.
    void abilitazioni_data()
    {
        QTest::addColumn<bool>("morte");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QList<int>>("abilitate");
        QTest::newRow("nulla") << false << "" << "" << QList<int>{};
        QTest::newRow("biologico") << false << "txtTotaleVizarBiologico(0)" << "1,00" << QList<int>{0};
        QTest::newRow("morale") << false << "txtTotaleVizarMorale(0)" << "0,01" << QList<int>{1};
        QTest::newRow("morale, caso di morte") << true << "txtTotaleVizarMorale(0)" << "10,00" << QList<int>{};
        QTest::newRow("morale da morte") << true << "txtTotaleVizarMoraleDaMorte(0)" << "10,00" << QList<int>{1};
        QTest::newRow("morale da morte, lesioni") << false << "txtTotaleVizarMoraleDaMorte(0)" << "10,00" << QList<int>{};
        QTest::newRow("patrimoniale") << false << "txtTotaleVizarPatrimoniale(0)" << "5,00" << QList<int>{2};
        QTest::newRow("materiali") << false << "txtTotaleDanniMateriali(0)" << "5,00" << QList<int>{3};
        QTest::newRow("altri") << false << "txtTotaleAltriDanni(0)" << "5,00" << QList<int>{4};
        QTest::newRow("acconti") << false << "txtTotaleAcconti(0)" << "5,00" << QList<int>{5};
        QTest::newRow("riepilogo") << false << "txtTotaleLiquidazioneDanni(0)" << "€ 1.234,56" << QList<int>{6};
        QTest::newRow("riepilogo a zero") << false << "txtTotaleLiquidazioneDanni(0)" << "€ 0,00" << QList<int>{};
        QTest::newRow("dovuto") << false << "txtImportoE(6)" << "100,00" << QList<int>{7, 8};
        QTest::newRow("dovuto negativo") << false << "txtImportoE(6)" << "-100,00" << QList<int>{};
        QTest::newRow("danno rivalutato") << false << "txtImportoE(1)" << "100,00" << QList<int>{7, 8};
        QTest::newRow("appunti") << false << "appunti" << "una nota" << QList<int>{9};
        QTest::newRow("stato di famiglia") << false << "famiglia" << "coniugato" << QList<int>{10};
    }
    void abilitazioni()
    {
        QFETCH(bool, morte);
        QFETCH(QString, campo);
        QFETCH(QString, valore);
        QFETCH(QList<int>, abilitate);
        ValoriCalcoloVizar v = vuoti(morte);
        if (campo == QLatin1String("appunti"))
            v.pratica.strAppunti = valore;
        else if (campo == QLatin1String("famiglia"))
            v.pratica.strStatoDiFamiglia = valore;
        else if (!campo.isEmpty())
            testo(v, campo, valore);
        const auto a = SezioniAbilitate(v, morte);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(a[std::size_t(i)], abilitate.contains(i));
    }

    // Only the biological damage computed: only its box, ticked; Start
    // answers "1" and ten "0".
    void soloBiologico()
    {
        RisposteMessaggi risposte;
        ValoriCalcoloVizar v = vuoti();
        testo(v, QStringLiteral("txtTotaleVizarBiologico(0)"), QStringLiteral("3.200,00"));
        StampaAnalitica f(v);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Stampa analitica della pratica"));
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(f.chkSezione[i]->isEnabled(), i == 0);
            QCOMPARE(f.chkSezione[i]->isChecked(), i == 0);
        }
        QCOMPARE(f.chkSezione[1]->text(), QStringLiteral("Danno morale"));
        clic(f.cmdMenu[0]);
        QCOMPARE(f.strSezioniDaStampare, QStringLiteral("10000000000"));
        QVERIFY(!f.isVisible());
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // A death case: the moral box reads "Danno morale da morte".
    void didascaliaMorte()
    {
        ValoriCalcoloVizar v = vuoti(true);
        testo(v, QStringLiteral("txtTotaleVizarMoraleDaMorte(0)"), QStringLiteral("10,00"));
        StampaAnalitica f(v);
        f.show();
        QCOMPARE(f.chkSezione[1]->text(), QStringLiteral("Danno morale da morte"));
        QVERIFY(f.chkSezione[1]->isEnabled());
        QVERIFY(f.chkSezione[1]->isChecked());
    }

    // Nothing enabled: the first warning and no report.
    void nessunaSezioneAbilitata()
    {
        RisposteMessaggi risposte;
        StampaAnalitica f(vuoti());
        f.show();
        clic(f.cmdMenu[0]);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Avviso);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Nessuna sezione è abilitata, quindi non è\rpossibile avviare la stampa"));
        QCOMPARE(f.strSezioniDaStampare, QString());
        QVERIFY(!f.isVisible());
    }

    // Every enabled box unticked: the second warning, the window stays open
    // with the focus on the enabled box of the highest index; ticking only
    // the additional information then answers ten "0" and "1".
    void nessunaSezioneSpuntata()
    {
        RisposteMessaggi risposte;
        ValoriCalcoloVizar v = vuoti();
        testo(v, QStringLiteral("txtTotaleVizarBiologico(0)"), QStringLiteral("1,00"));
        testo(v, QStringLiteral("txtImportoE(6)"), QStringLiteral("1,00"));
        v.pratica.strLesioni = QStringLiteral("frattura");
        StampaAnalitica f(v);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        for (QCheckBox *c : f.chkSezione)
            if (c->isChecked())
                QTest::keyClick(c, Qt::Key_Space);
        clic(f.cmdMenu[0]);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Bisogna selezionare almeno una sezione,\raltrimenti la stampa non verrà effettuata"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), static_cast<QWidget *>(f.chkSezione[10]));
        QTest::keyClick(f.chkSezione[10], Qt::Key_Space);
        clic(f.cmdMenu[0]);
        QCOMPARE(f.strSezioniDaStampare, QStringLiteral("00000000001"));
    }

    // Cancel and the close box answer "".
    void annulla_data()
    {
        QTest::addColumn<bool>("chiusura");
        QTest::newRow("annulla") << false;
        QTest::newRow("chiusura") << true;
    }
    void annulla()
    {
        QFETCH(bool, chiusura);
        ValoriCalcoloVizar v = vuoti();
        testo(v, QStringLiteral("txtTotaleVizarBiologico(0)"), QStringLiteral("1,00"));
        StampaAnalitica f(v);
        f.strSezioniDaStampare = QStringLiteral("10000000000");
        f.show();
        if (chiusura)
            f.close();
        else
            clic(f.cmdMenu[1]);
        QCOMPARE(f.strSezioniDaStampare, QString());
        QVERIFY(!f.isVisible());
    }

    // The preview: its caption, the page label and buttons; Esc does nothing.
    void anteprimaPagine()
    {
        StampaAnaliticaVizarBiologico f(dati(QStringLiteral("11111111111"), 7));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Stampa analitica del danno biologico"));
        const int n = f.vp.numeroPagine();
        QVERIFY(n >= 5);
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina 1 di %1").arg(n));
        QCOMPARE(f.cboZoom->currentText(), QStringLiteral("Larghezza pagina"));
        clic(f.cmdPrecedente);
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina 1 di %1").arg(n));
        clic(f.cmdSuccessivo);
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina 2 di %1").arg(n));
        clic(f.cmdUltimo);
        clic(f.cmdSuccessivo);
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina %1 di %1").arg(n));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        clic(f.cmdChiudi);
        QVERIFY(!f.isVisible());
    }

    // A one-page report: "Pagina 1 di 1".
    void anteprimaUnaPagina()
    {
        StampaAnaliticaVizarBiologico f(dati(QStringLiteral("00000000001"), 0));
        f.show();
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina 1 di 1"));
        clic(f.cmdSuccessivo);
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina 1 di 1"));
    }

    // Save as RTF: the proposed name, the file written with ".rtf", the
    // overwrite question on the same name (No asks the name again), a
    // cancelled dialog writes nothing; the page shown stays.
    void salvaRtf()
    {
        RisposteMessaggi risposte;
        QTemporaryDir cartella;
        StampaAnaliticaVizarBiologico f(dati(QStringLiteral("11111111111"), 4));
        f.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7)); };
        QStringList suggeriti;
        QStringList risposteDialogo;
        f.scegliFile = [&](QWidget *, const QString &suggerito, const QString &) {
            suggeriti << suggerito;
            return risposteDialogo.isEmpty() ? QString() : risposteDialogo.takeFirst();
        };
        f.show();
        clic(f.cmdSuccessivo);
        const QString nome = cartella.filePath(QStringLiteral("analitica"));
        risposteDialogo = {nome};
        clic(f.cmdSalva);
        QCOMPARE(suggeriti, QStringList{QStringLiteral("VizarBiologico_050320260907")});
        QVERIFY(QFileInfo::exists(nome + QStringLiteral(".rtf")));
        QVERIFY(!QFileInfo::exists(nome + QStringLiteral(".rtf.rtf")));
        QFile rtf(nome + QStringLiteral(".rtf"));
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const QByteArray contenuto = rtf.readAll();
        QVERIFY(contenuto.contains("RIEPILOGO"));
        QVERIFY(contenuto.contains("DETTAGLIO DEI MOVIMENTI"));
        QCOMPARE(f.intPaginaCorrente, 2);
        // The user is told where the file went.
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il prospetto è stato salvato nel file\r\"") + nome + QStringLiteral(".rtf\""));
        risposte.svuota();

        // Same name again: No, then the dialog cancelled.
        risposteDialogo = {nome};
        risposte.accoda(1);
        clic(f.cmdSalva);
        QCOMPARE(suggeriti.size(), 3);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(),
                 QStringLiteral("Il file\r\"") + nome + QStringLiteral(".rtf\" già esiste.\rLo sovrascrivo?"));
        QCOMPARE(f.lblPagina->text(), QStringLiteral("Pagina 2 di %1").arg(f.vp.numeroPagine()));
    }

    // From the calculation window: the command runs the calculation, the
    // chooser offers the sections the window has figures for, and the
    // preview prints the window's values.
    void dallaFinestraDiCalcolo()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        ArchivioCalcolo archivio;
        RisposteMessaggi risposte;
        CollegamentiCalcoloVizar &c = CollegamentiCalcolo();
        c = {};
        c.sceltaSezioniAnalitica = [](const ValoriCalcoloVizar &v, QString &s) { s = ScegliSezioniStampaAnalitica(v); };
        c.stampaAnaliticaModelloInterno = [](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) {
            StampaAnaliticaModelloInterno(v, m);
        };
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("125");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2010");
        PraticaCorrente().strAppunti = QStringLiteral("Nota | con barra");
        CalcoloVizar w;
        w.Form_Load();
        w.txtDanneggiato->setText(QStringLiteral("Beta"));
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w.txtDataLiquidazione->ImpostaTesto(QStringLiteral("31-12-2022"));
        w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
        w.optStampe[1]->setChecked(true);
        w.show();

        QStringList abilitate;
        QString pagina;
        QString titolo;
        QTimer::singleShot(0, [&] {
            auto *scelta = qobject_cast<StampaAnalitica *>(QApplication::activeModalWidget());
            QVERIFY(scelta);
            for (QCheckBox *b : scelta->chkSezione)
                if (b->isEnabled())
                    abilitate << b->objectName();
            if (!scelta->chkSezione[9]->isChecked())
                QTest::keyClick(scelta->chkSezione[9], Qt::Key_Space);
            QTimer::singleShot(0, [&] {
                auto *anteprima = qobject_cast<StampaAnaliticaVizarBiologico *>(QApplication::activeModalWidget());
                QVERIFY(anteprima);
                titolo = anteprima->windowTitle();
                pagina = anteprima->vp.testoDocumento();
                clic(anteprima->cmdChiudi);
            });
            clic(scelta->cmdMenu[0]);
        });
        w.cmdPulsante_Click(16);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(abilitate.contains(QStringLiteral("chkSezione(9)")));
        QCOMPARE(titolo, QStringLiteral("Stampa analitica del danno biologico"));
        QVERIFY(pagina.contains(QStringLiteral("Stampa analitica della pratica n. 125/2010")));
        QVERIFY(pagina.contains(QStringLiteral("Micropermanente L. 57/2001 (01-04-2020) (decorrenza: 01-04-2020)")));
        QVERIFY(pagina.contains(QStringLiteral("APPUNTI SULLA PRATICA\r\n \r\nNota | con barra\r\n")));
        c = {};
        ImpostaDataOggi(QDate());
    }

    // Advances above the damage, the report reached through its chooser as
    // the user reaches it: the revaluation section is offered and ticked,
    // and the report prints the total due with the line that nothing is
    // owed, as the synthetic report does.
    void accontiOltreIlDanno()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        CollegamentiCalcoloVizar &c = CollegamentiCalcolo();
        c.sceltaSezioniAnalitica = [](const ValoriCalcoloVizar &v, QString &s) { s = ScegliSezioniStampaAnalitica(v); };
        c.stampaAnaliticaModelloInterno = [](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) {
            StampaAnaliticaModelloInterno(v, m);
        };
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2020"), QStringLiteral("31-12-2022"));
        Digita(w->txtEtà, QStringLiteral("35"));
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), true));
        Digita(w->txtPuntiInvalidità, QStringLiteral("3"));
        MostraPagina(*w, QStringLiteral("Acconti"));
        ScriviRiga(w->grdAcconti, 1, {"01-06-2021", "", "50000", "", "Acconto"});
        MostraPagina(*w, QStringLiteral("Stampe"));
        w->optStampe[1]->setChecked(true);
        risposte.svuota();

        bool rivalutazione = false, spuntata = false;
        QString pagina;
        QTimer::singleShot(0, [&] {
            auto *scelta = qobject_cast<StampaAnalitica *>(QApplication::activeModalWidget());
            QVERIFY(scelta);
            rivalutazione = scelta->chkSezione[7]->isEnabled();
            spuntata = scelta->chkSezione[7]->isChecked();
            QTimer::singleShot(0, [&] {
                auto *anteprima = qobject_cast<StampaAnaliticaVizarBiologico *>(QApplication::activeModalWidget());
                QVERIFY(anteprima);
                pagina = anteprima->vp.testoDocumento();
                clic(anteprima->cmdChiudi);
            });
            clic(scelta->cmdMenu[0]);
        });
        QTest::mouseClick(w->cmdPulsante[16], Qt::LeftButton);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(ValoreCurrency(w->txtImportoE[6]->text()) < Money());
        QVERIFY(rivalutazione && spuntata);
        QVERIFY2(pagina.contains(QStringLiteral("Gli acconti versati superano di ")) &&
                     pagina.contains(QStringLiteral("il danno rivalutato con gli interessi: non risulta alcun importo dovuto.")),
                 qPrintable(pagina.right(1500)));
        w->bPraticaModificata = false;
        c = {};
    }
};

QTEST_MAIN(TestFinestreStampaAnalitica)
#include "tst_finestrestampaanalitica.moc"
