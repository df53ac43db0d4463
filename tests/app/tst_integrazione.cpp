// The whole program as a user meets it: a fresh data folder with the shipped
// archive, the real main window wired and prepared by the start-up, cases
// made and found again through the menus, every menu item run once, and the
// end of the session.
#include <QtTest>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "app/Avvio.h"
#include "app/Chiusura.h"
#include "ui/Controlli.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "app/MDIMain.h"
#include "core/Money.h"
#include "core/Valori.h"
#include "cases/DatiPratica.h"
#include "cases/ModelloPratiche.h"
#include "cases/Pratiche.h"
#include "cases/SceltaVizar.h"
#include "calc/CalcoloVizar.h"
#include "ui/Word.h"
#include "app/ComandiTabelle.h"
#include "support/ModaliArchivio.h"
#include "support/RisposteMessaggi.h"
#include "ui/AnteprimaStampa.h"
#include "support/FinestraCalcolo.h"
#include "ui/CampoData.h"
#include "platform/DocumentoDocx.h"
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRadioButton>

namespace {

// The first row of a grid of the calculation window: date, currency, amount, kind, description.
void primaRiga(QTableWidget *griglia, const QStringList &celle)
{
    for (int c = 0; c < celle.size(); ++c)
        CellaGriglia(griglia, 1, c + 1, celle[c]);
}

// Messages a healthy program never shows: errors, guarded-procedure errors
// and the reported ones ("Errore: ...").
QStringList erroriTra(const QList<MessaggioRegistrato> &messaggi)
{
    QStringList out;
    for (const MessaggioRegistrato &m : messaggi)
        if (m.tipo == TipoMessaggio::Errore || m.tipo == TipoMessaggio::Semplice
            || (m.tipo == TipoMessaggio::Avviso && m.testo.startsWith(QLatin1String("Errore:"))))
            out << m.testo;
    return out;
}

// Closes every modal window as it opens and notes its name; a window that
// refuses the close (a question answered "stay") is ended after a few tries.
class ChiudiModali : public QObject
{
public:
    explicit ChiudiModali(QWidget *lascia = nullptr)
        : m_lascia(lascia)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == m_lascia)
                return;
            if (w != m_ultima) {
                m_ultima = w;
                m_tentativi = 0;
                m_aperte << w->objectName();
            }
            if (++m_tentativi > 20) {
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->QDialog::done(QDialog::Rejected);
                else
                    w->hide();
                return;
            }
            w->close();
        });
        m_timer.start();
    }
    const QStringList &nomi() const { return m_aperte; }
    void svuota() { m_aperte.clear(); }

private:
    QTimer m_timer;
    QPointer<QWidget> m_ultima;
    QPointer<QWidget> m_lascia;
    int m_tentativi = 0;
    QStringList m_aperte;
};

} // namespace

// Actions of ModaliArchivio that end their window when a check inside them
// failed, so that a failure is reported instead of a hang.
class Modali : public ModaliArchivio
{
public:
    void accoda(std::function<void(QDialog *)> azione)
    {
        ModaliArchivio::accoda([azione](QDialog *d) {
            QPointer<QDialog> p(d);
            azione(d);
            if (p && p->isVisible() && QTest::currentTestFailed())
                p->QDialog::done(QDialog::Rejected);
        });
    }
};

class TestIntegrazione : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_dati;
    QTemporaryDir m_documenti;
    std::unique_ptr<MDIMain> m_w;
    QStringList m_indirizzi;   // addresses and documents the program asked the desktop to open

    // Visible windows other than the main one (menus and tooltips aside).
    QStringList finestreLibere() const
    {
        QStringList out;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t != m_w.get() && t->isVisible() && !qobject_cast<QMenu *>(t) && !t->inherits("QTipLabel"))
                out << QString::fromLatin1(t->metaObject()->className()) + QLatin1Char(' ') + t->objectName();
        return out;
    }

    static QString numeroPratica(QDialog *d)
    {
        auto *h = static_cast<DatiPratica *>(d);
        return h->txtNumeroPratica->text() + QLatin1Char('/') + h->txtAnnoPratica->text();
    }

private slots:
    void initTestCase()
    {
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        qputenv("NERILO_TEST", "1");
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        // Nothing leaves the test: no browser, no word processor, no file dialog.
        ImpostaApriUrl([this](const QUrl &u) { m_indirizzi << u.toString(); return true; });
        ImpostaApriDocumento([this](const QString &p) { m_indirizzi << p; return true; });
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{false, QString()}; });
        ImpostaCartellaDocumenti(m_documenti.path());
        ImpostaSceltaFileImportazione([](QWidget *) { return QString(); });

        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        m_w = std::make_unique<MDIMain>();
        CollegaMDIMain(*m_w);
        QVERIFY(PreparaMDIMain(*m_w));
        {
            // The news window greets the first activation.
            ChiudiModali chiudi;
            m_w->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
            QTRY_VERIFY(!chiudi.nomi().isEmpty());
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    void cleanupTestCase()
    {
        m_w.reset();
        if (ArchivioAperto())
            ChiudiArchivio();
        ImpostaApriUrl({});
        ImpostaApriDocumento({});
        ImpostaVerificaApplicazioneDocumenti({});
        ImpostaCartellaDocumenti(QString());
        ImpostaSceltaFileImportazione({});
    }

    // A new injury case through the menu, saved, found in the list, reopened
    // unchanged and calculated on the shipped indices and rates.
    void nuovaPraticaLesioni()
    {
        RisposteMessaggi risposte;
        Modali modali;
        QString numero;
        modali.accoda([&](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            Digita(h->txtDanneggiato, "Rossi Mario");
            // Left empty, the number is proposed at the confirmation.
            QVERIFY(h->txtNumeroPratica->text().isEmpty());
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
            numero = numeroPratica(d);
        });
        modali.accoda([&](QDialog *d) {
            auto *c = qobject_cast<CalcoloVizar *>(d);
            QVERIFY(c);
            QCOMPARE(c->txtDanneggiato->text(), QString("Rossi Mario"));
            DigitaData(c->txtDataSinistro, "15-06-2016");
            DigitaData(c->txtDataLiquidazione, "01-02-2024");
            Digita(c->txtConcorsoDanneggiato, "20");
            QTest::mouseClick(c->cmdTab[4], Qt::LeftButton);
            primaRiga(c->grdDanniMateriali, {"03-07-2016", "Euro", "1.000,00", "Spese mediche", "Visita"});
            QTest::mouseClick(c->cmdTab[6], Qt::LeftButton);
            primaRiga(c->grdAcconti, {"05-08-2018", "Euro", "-250,00", "al Capitale", "Primo acconto"});
            QTest::mouseClick(c->cmdPulsante_Nuovo[1], Qt::LeftButton);   // Registra
            QVERIFY(!c->bPraticaModificata);
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);   // close
        });
        m_w->voce("itmVizarNuovaPratica")->trigger();
        QCOMPARE(modali.aperte(), (QStringList{"DatiPratica", "CalcoloVizar"}));
        QCOMPARE(numero, QString("1/%1").arg(QDate::currentDate().year()));
        QCOMPARE(modali.rimaste(), 0);
        QCOMPARE(modali.inattese(), 0);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(ContaRecord("Pratiche"), std::int64_t(1));
        QCOMPARE(ContaRecord("SpeseDanniMateriali"), std::int64_t(1));
        QCOMPARE(ContaRecord("Acconti"), std::int64_t(1));

        // Found again in the list and reopened as it was saved.
        bool inElenco = false;
        QStringList figure;
        modali.accoda([&](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            for (int r = 0; r < l->modello().Rows(); ++r)
                if (l->modello().riga(r).Danneggiato == QLatin1String("Rossi Mario")) {
                    inElenco = true;
                    l->selezionaRiga(r);
                }
            l->cmdMenu_Nuovo_Click(inElenco ? 1 : 4);
        });
        modali.accoda([&](QDialog *d) {
            QCOMPARE(numeroPratica(d), numero);
            static_cast<DatiPratica *>(d)->cmdMenu_Nuovo_Click(0);
        });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            QCOMPARE(c->txtDanneggiato->text(), QString("Rossi Mario"));
            QCOMPARE(c->txtDataSinistro->Testo(), QString("15-06-2016"));
            QCOMPARE(c->txtDataLiquidazione->Testo(), QString("01-02-2024"));
            QCOMPARE(c->txtConcorsoDanneggiato->text(), QString("20"));
            QCOMPARE(c->txtResponsabilitaDanneggiante->text(), QString("80"));
            QCOMPARE(CellaGriglia(c->grdDanniMateriali, 1, 3), QString("1.000,00"));
            QCOMPARE(CellaGriglia(c->grdAcconti, 1, 3), QString("-250,00"));
            QVERIFY(!c->bPraticaModificata);
            QTest::mouseClick(c->cmdTab[7], Qt::LeftButton);
            QTest::mouseClick(c->cmdTab[8], Qt::LeftButton);
            risposte.svuota();
            QTest::mouseClick(c->cmdPulsante[9], Qt::LeftButton);   // Calcola
            for (QLineEdit *e : std::as_const(c->txtImportoE))
                figure << e->text();
            c->bPraticaModificata = false;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarSelezionaPratica")->trigger();
        QVERIFY(inElenco);
        QCOMPARE(modali.aperte().mid(2), (QStringList{"Pratiche", "DatiPratica", "CalcoloVizar"}));
        QCOMPARE(modali.rimaste(), 0);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        // Interest and revaluation run on the shipped rates and FOI indices
        // (the expense enters the ledger at its date), the advance is deducted
        // and the rows add up.
        QCOMPARE(figure.size(), 7);
        const auto v = [&](int i) { return ValoreCurrency(figure[i]); };
        QVERIFY2(v(2) > Money() && v(3) > Money(), qPrintable(figure.join(" | ")));
        // B is I + R rounded once, so it may differ by a cent from the two rounded rows.
        const Money scarto = v(4) - v(2) - v(3);
        QVERIFY(scarto <= Money::fromItalian("0,01").value() && -scarto <= Money::fromItalian("0,01").value());
        QCOMPARE(v(1), v(0) + v(4));
        QCOMPARE(figure[5], QString("-250,00"));
        QCOMPARE(v(6), v(1) + v(5));
    }

    // A header change confirmed in "Modifica pratica" is a change of the
    // case: "Chiudi" asks, "Sì, ma prima registra" stores it; reopened with
    // the header confirmed as it is, the case closes without a question.
    void intestazioneConfermataPoiChiusa()
    {
        RisposteMessaggi risposte;
        Modali modali;
        auto scegliRossi = [](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            for (int r = 0; r < l->modello().Rows(); ++r)
                if (l->modello().riga(r).Danneggiato == QLatin1String("Rossi Mario"))
                    l->selezionaRiga(r);
            l->cmdMenu_Nuovo_Click(1);
        };
        QString prima;
        modali.accoda(scegliRossi);
        modali.accoda([&](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            QCOMPARE(h->windowTitle(), QString("Modifica pratica"));
            prima = h->txtControparte->text();
            Digita(h->txtControparte, "Assicurazioni Beta");
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        bool modificata = false;
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            modificata = c->bPraticaModificata;
            risposte.accoda(0);   // "Sì, ma prima registra"
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        QVERIFY(prima != QLatin1String("Assicurazioni Beta"));
        QVERIFY(modificata);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QString("Si conferma la chiusura della finestra per il calcolo del danno biologico?"));
        QCOMPARE(ContaRecord("Pratiche", "\"Danneggiato\" = 'Rossi Mario' AND \"Controparte\" = 'Assicurazioni Beta'"),
                 std::int64_t(1));

        risposte.svuota();
        modali.accoda(scegliRossi);
        modali.accoda([&](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            QCOMPARE(h->txtControparte->text(), QString("Assicurazioni Beta"));
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            modificata = c->bPraticaModificata;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        QVERIFY(!modificata);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    // The calculation window's keys and commands reach the windows the
    // start-up wired: each opens its window (closed here) and none errs.
    void comandiDellaFinestraDiCalcolo()
    {
        RisposteMessaggi risposte;
        Modali modali;
        modali.accoda([](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            l->selezionaRiga(0);
            l->cmdMenu_Nuovo_Click(1);
        });
        modali.accoda([](QDialog *d) { static_cast<DatiPratica *>(d)->cmdMenu_Nuovo_Click(0); });
        QStringList dopoCalcolo;
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            modali.sospendi();
            ChiudiModali chiudi(c);
            QWidget *f = c->txtDanneggiato;
            f->setFocus();
            for (int tasto : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
                QTest::keyClick(f, Qt::Key(tasto));
            QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(f, Qt::Key_F4);   // the program's text window, modeless
            QTest::mouseClick(c->cmdPulsante_Nuovo[0], Qt::LeftButton);   // the case notes
            QTest::mouseClick(c->cmdTab[8], Qt::LeftButton);
            // The synthetic and analytic reports state the court table's start date.
            c->cboTabella->setCurrentIndex(
                CercaInElenco(c->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
            for (int i : {4, 10, 15, 16, 19})
                c->cmdPulsante_Click(i);
            dopoCalcolo = chiudi.nomi();
            modali.riprendi();
            c->bPraticaModificata = false;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        // Converter, the four table choosers, the legal rate, the print
        // preferences, the notes, the movement detail, the report previews
        // and the analytic report's section chooser: each key and command
        // opens its window once.
        QCOMPARE(modali.inattese(), 0);
        QCOMPARE(dopoCalcolo, (QStringList{"ConversioneModale", "SceltaTassiDaVisualizzare", "SceltaTassiDaVisualizzare",
                                           "SceltaTassiDaVisualizzare", "SceltaTassiDaVisualizzare", "VisTassiModale",
                                           "Pref_Stampe", "ScriviAppunti", "DettaglioMovimenti",
                                           "StampaVizarBiologico", "StampaAnalitica", "StampaDispositivo"}));
        QVERIFY2(erroriTra(risposte.messaggi()).isEmpty(), qPrintable(erroriTra(risposte.messaggi()).join("\n")));
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t != m_w.get() && t->isVisible() && !qobject_cast<QMenu *>(t))
                t->close();
    }

    // A death case of kind 1 saved and found in the death list.
    void nuovaPraticaMorte()
    {
        RisposteMessaggi risposte;
        Modali modali;
        modali.accoda([](QDialog *d) { static_cast<SceltaVizar *>(d)->scegli(1); });
        modali.accoda([](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            Digita(h->txtDanneggiato2, "Verdi Anna");
            Digita(h->txtDefunto, "Verdi Carlo");
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        modali.accoda([](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            QVERIFY(c->bVizarDaMorte);
            DigitaData(c->txtDataSinistro, "10-03-2019");
            DigitaData(c->txtDataLiquidazione, "01-02-2024");
            QTest::mouseClick(c->cmdPulsante_Nuovo[1], Qt::LeftButton);
            QVERIFY(!c->bPraticaModificata);
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarNuovaPratica_Morte")->trigger();
        QCOMPARE(modali.aperte(), (QStringList{"SceltaVizar", "DatiPratica", "CalcoloVizar"}));
        QCOMPARE(modali.rimaste(), 0);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));

        QStringList danneggiati;
        modali.accoda([&](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            for (int r = 0; r < l->modello().Rows(); ++r)
                danneggiati << l->modello().riga(r).Danneggiato + QLatin1Char('/') + l->modello().riga(r).Defunto;
            l->cmdMenu_Nuovo_Click(4);
        });
        m_w->voce("itmVizarSelezionaPratica_Morte")->trigger();
        QCOMPARE(danneggiati, QStringList{"Verdi Anna/Verdi Carlo"});
    }

    // An injury case made through the menus and printed: the synthetic report
    // and the operative part of the judgment in the preview (their PDF), and
    // the synthetic report as a document, each print its total due equal to
    // the result panel's to the cent.
    void stampeDiUnaPraticaFattaDaiMenu()
    {
        RisposteMessaggi risposte;
        Modali modali;
        QString totalePannello, totaleSintetica, fraseDispositivo, totaleDocumento;
        const QString pdf = m_documenti.filePath(QStringLiteral("prospetto.pdf"));
        auto testoPdf = [&](QDialog *d) {
            auto *anteprima = static_cast<AnteprimaStampa *>(d);
            if (!anteprima->vp.esportaPdf(pdf))
                return QString();
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput()).simplified();
        };
        modali.accoda([](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            Digita(h->txtDanneggiato, "Beta");
            Digita(h->txtControparte, "Alfa");
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            // Active, so that each field's leave runs its handler as the user's does.
            QVERIFY(MostraAttiva(c));
            DigitaData(c->txtDataSinistro, "15-06-2020");
            DigitaData(c->txtDataLiquidazione, "31-12-2023");
            Digita(c->txtEtà, "34");
            Digita(c->txtConcorsoDanneggiato, "30");
            c->cboTabella->setCurrentIndex(CercaInElenco(c->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
            Digita(c->txtPuntiInvalidità, "5");
            Digita(c->txtGiorniITA, "10");
            QTest::mouseClick(c->cmdTab[4], Qt::LeftButton);
            primaRiga(c->grdDanniMateriali, {"03-07-2020", "Euro", "1.000,00", "Spese mediche", "Visita"});
            QTest::mouseClick(c->cmdTab[6], Qt::LeftButton);
            primaRiga(c->grdAcconti, {"05-08-2021", "Euro", "-250,00", "al Capitale", "Primo acconto"});
            QTest::mouseClick(c->cmdTab[9], Qt::LeftButton);
            modali.accoda([&](QDialog *p) {
                totaleSintetica = testoPdf(p);
                static_cast<AnteprimaStampa *>(p)->cmdChiudi_Click();
            });
            // The pages' handlers have run, as before any click of the user.
            QTest::qWait(50);
            QTest::mouseClick(c->cmdPulsante[15], Qt::LeftButton);
            totalePannello = c->txtImportoE[6]->text();
            modali.accoda([&](QDialog *p) {
                fraseDispositivo = testoPdf(p);
                static_cast<AnteprimaStampa *>(p)->cmdChiudi_Click();
            });
            QTest::mouseClick(c->cmdPulsante[19], Qt::LeftButton);
            // The same report as a document.
            ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("prova")}; });
            c->optStampe[0]->setChecked(true);
            QTest::mouseClick(c->cmdPulsante[15], Qt::LeftButton);
            ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{false, QString()}; });
            const QStringList scritti = QDir(m_documenti.path()).entryList({QStringLiteral("Pratica*.docx")});
            if (scritti.size() == 1)
                totaleDocumento = DocumentoDocx::DaModello(m_documenti.filePath(scritti.first())).testoCorpo();
            c->bPraticaModificata = false;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarNuovaPratica")->trigger();
        QCOMPARE(modali.aperte(), (QStringList{"DatiPratica", "CalcoloVizar", "StampaVizarBiologico", "StampaDispositivo"}));
        QCOMPARE(modali.rimaste(), 0);
        QVERIFY2(erroriTra(risposte.messaggi()).isEmpty(), qPrintable(erroriTra(risposte.messaggi()).join("\n")));
        QVERIFY(!totalePannello.isEmpty());
        QVERIFY2(totaleSintetica.contains(QStringLiteral("Totale dovuto €. ") + totalePannello), qPrintable(totaleSintetica));
        QVERIFY2(fraseDispositivo.contains(QStringLiteral("nell'importo complessivo di Euro ") + totalePannello + QStringLiteral(" (")),
                 qPrintable(fraseDispositivo));
        QVERIFY2(totaleDocumento.contains(QStringLiteral("Totale dovuto\t€.\t") + totalePannello), qPrintable(totaleDocumento));
    }

    // With no program for documents, a report chosen as a document warns and
    // points to Ctrl+S and the internal model: following that advice in the
    // calculation window makes the next report the internal one.
    void consiglioSenzaProgrammaPerIDocumenti()
    {
        RisposteMessaggi risposte;
        Modali modali;
        bool internaDopoLePreferenze = false;
        modali.accoda([](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            Digita(h->txtDanneggiato, "Gamma");
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            QVERIFY(MostraAttiva(c));
            DigitaData(c->txtDataSinistro, "15-06-2020");
            DigitaData(c->txtDataLiquidazione, "31-12-2023");
            Digita(c->txtEtà, "40");
            c->cboTabella->setCurrentIndex(CercaInElenco(c->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
            Digita(c->txtPuntiInvalidità, "4");
            QTest::mouseClick(c->cmdTab[9], Qt::LeftButton);
            QTest::qWait(50);
            // On the button's circle: the rest of its row takes no click.
            const QPoint cerchio(8, c->optStampe[0]->height() / 2);
            QTest::mouseClick(c->optStampe[0], Qt::LeftButton, {}, cerchio);
            QVERIFY(c->optStampe[0]->isChecked());
            QTest::mouseClick(c->cmdPulsante[15], Qt::LeftButton);
            // The advice: Ctrl+S, "Utilizza modello interno", "Conferma".
            modali.accoda([](QDialog *p) {
                auto *interno = p->findChild<QRadioButton *>(QStringLiteral("optStampe_1"));
                QTest::mouseClick(interno, Qt::LeftButton, {}, QPoint(8, interno->height() / 2));
                QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("cmdMenu_0")), Qt::LeftButton);
            });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            internaDopoLePreferenze = c->optStampe[1]->isChecked();
            modali.accoda([](QDialog *p) { static_cast<AnteprimaStampa *>(p)->cmdChiudi_Click(); });
            QTest::mouseClick(c->cmdPulsante[15], Qt::LeftButton);
            c->bPraticaModificata = false;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarNuovaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        QCOMPARE(modali.aperte(), (QStringList{"DatiPratica", "CalcoloVizar", "Pref_Stampe", "StampaVizarBiologico"}));
        QVERIFY(internaDopoLePreferenze);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Avviso);
        QCOMPARE(risposte.ultimoTesto(), TestoWordNonDisponibile());
        QCOMPARE(LeggiPreferenza(QStringLiteral("UtilizzaWord")).toInt(), 0);
    }

    // A new case typed through the menus gives the same result before it is
    // saved as after it is saved, reopened and calculated again: the ledger
    // of a new case runs with the revaluation its option shows.
    void stesseCifrePrimaEDopoLaRegistrazione()
    {
        RisposteMessaggi risposte;
        Modali modali;
        auto calcola = [](CalcoloVizar *c) {
            QTest::mouseClick(c->cmdTab[8], Qt::LeftButton);
            QTest::mouseClick(c->cmdPulsante[9], Qt::LeftButton);   // Calcola
            QStringList figure;
            for (QLineEdit *e : std::as_const(c->txtImportoE))
                figure << e->text();
            return figure;
        };
        QStringList prima, dopo;
        modali.accoda([](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            Digita(h->txtDanneggiato, "Gamma");
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            QVERIFY(MostraAttiva(c));
            DigitaData(c->txtDataSinistro, "15-06-2015");
            DigitaData(c->txtDataLiquidazione, "31-12-2020");
            Digita(c->txtEtà, "35");
            QTest::mouseClick(c->cmdTab[0], Qt::LeftButton);
            c->cboTabella->setCurrentIndex(CercaInElenco(c->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2015)"), false));
            Digita(c->txtPuntiInvalidità, "5");
            QTest::keyClick(c->txtPuntiInvalidità, Qt::Key_Tab);
            prima = calcola(c);
            QTest::mouseClick(c->cmdPulsante_Nuovo[1], Qt::LeftButton);   // Registra
            QVERIFY(!c->bPraticaModificata);
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarNuovaPratica")->trigger();
        QCOMPARE(modali.aperte(), (QStringList{"DatiPratica", "CalcoloVizar"}));
        modali.accoda([&](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            for (int r = 0; r < l->modello().Rows(); ++r)
                if (l->modello().riga(r).Danneggiato == QLatin1String("Gamma"))
                    l->selezionaRiga(r);
            l->cmdMenu_Nuovo_Click(1);
        });
        modali.accoda([](QDialog *d) { static_cast<DatiPratica *>(d)->cmdMenu_Nuovo_Click(0); });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            QCOMPARE(c->txtDanneggiato->text(), QString("Gamma"));
            dopo = calcola(c);
            c->bPraticaModificata = false;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        QVERIFY2(erroriTra(risposte.messaggi()).isEmpty(), qPrintable(erroriTra(risposte.messaggi()).join("\n")));
        QCOMPARE(prima, dopo);
        // Interest and revaluation both run, from the accident to the liquidation.
        QCOMPARE(prima.size(), 7);
        QVERIFY2(ValoreCurrency(prima[2]) > Money() && ValoreCurrency(prima[3]) > Money(), qPrintable(prima.join(" | ")));
    }

    // Every enabled item of the main window run once, each modal window closed
    // as it opens: no error, no window left open.
    void ogniVoceDelMenu()
    {
        const QStringList esclusi{
            "itmUscita",                                               // the closing: last test
            "itmUtCalcolatrice",                                       // an external program
            "itmInternetAggGlobale",                                   // the network
        };
        QList<QAction *> voci;
        for (QAction *a : m_w->findChildren<QAction *>())
            if (a->objectName().startsWith(QLatin1String("itm")) && !a->menu() && a->isEnabled() && a->isVisible()
                && !esclusi.contains(a->objectName()) && !voci.contains(a))
                voci << a;
        QVERIFY(voci.size() > 40);
        RisposteMessaggi risposte;
        ChiudiModali chiudi;
        QStringList difetti;
        for (QAction *a : std::as_const(voci)) {
            const QString nome = a->objectName();
            risposte.svuota();
            chiudi.svuota();
            // The backup's folder chooser closed unanswered asks whether to
            // give up: " Si " (the last button would ask for the folder again).
            if (nome.startsWith(QLatin1String("itmGesSalvataggioArchivio")))
                risposte.accoda(0);
            try {
                a->trigger();
                if (a->isCheckable())
                    a->trigger();   // a preference toggle goes back as it was
            } catch (const std::exception &e) {
                difetti << nome + ": eccezione " + e.what();
            }
            QCoreApplication::processEvents();
            for (const QString &e : erroriTra(risposte.messaggi()))
                difetti << nome + ": " + e;
            // Frame windows and free windows close by their own steps.
            m_w->areaFinestre()->closeAllSubWindows();
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t != m_w.get() && t->isVisible() && t->isWindow() && !qobject_cast<QMenu *>(t) && !t->inherits("QTipLabel"))
                    t->close();
            QTRY_VERIFY2(m_w->areaFinestre()->subWindowList().isEmpty(), qPrintable(nome));
            QTRY_VERIFY2(finestreLibere().isEmpty(), qPrintable(nome + ": " + finestreLibere().join(", ")));
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(nome));
            QVERIFY2(ArchivioAperto(), qPrintable(nome));
        }
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join("\n")));
    }

    // The end of the session: the closing window when the preference shows
    // it, else the question "Fine della sessione di lavoro"; Yes closes the archive.
    void fineSessione()
    {
        RisposteMessaggi risposte;
        Modali modali;
        modali.accoda([](QDialog *d) { QTest::mouseClick(static_cast<Chiusura *>(d)->cmdRiprendi, Qt::LeftButton); });
        ScriviPreferenza("MostraCopyright", true);
        m_w->voce("itmUscita")->trigger();
        QCOMPARE(modali.aperte(), QStringList{"Chiusura"});
        QVERIFY(m_w->isVisible());
        QVERIFY(ArchivioAperto());

        ScriviPreferenza("MostraCopyright", false);
        risposte.accoda(1);   // No: the session goes on
        m_w->voce("itmUscita")->trigger();
        QVERIFY(m_w->isVisible());
        QVERIFY(ArchivioAperto());
        // Free windows and frame windows open at the end go with the main window.
        m_w->voce("itmTabPensioneSociale")->trigger();
        m_w->voce("itmUtBloccoNote")->trigger();
        m_w->voce("itmVisTassoLegale")->trigger();
        m_w->vociElenco("itmSopravvivenza").first()->trigger();
        QCOMPARE(finestreLibere().size(), 3);
        QCOMPARE(m_w->areaFinestre()->subWindowList().size(), 1);
        risposte.accoda(0);
        m_w->voce("itmUscita")->trigger();
        QTRY_VERIFY2(finestreLibere().isEmpty(), qPrintable(finestreLibere().join(", ")));
        QVERIFY(erroriTra(risposte.messaggi()).isEmpty());
        QVERIFY(!m_w->isVisible());
        QVERIFY(!ArchivioAperto());
        QCOMPARE(risposte.messaggi().size(), 2);
        QCOMPARE(risposte.messaggi().last().testo, QString("Fine della sessione di lavoro"));
        QCOMPARE(risposte.messaggi().last().pulsanti, (QStringList{"Sì", "No"}));
        QCOMPARE(modali.inattese(), 0);
    }
};

QTEST_MAIN(TestIntegrazione)
#include "tst_integrazione.moc"
