// Every number field of the calculation window typed into as the user types:
// a click into the field holding the program's zero, then the keys. What is
// typed replaces the zero and is what the field holds; nothing is refused
// that lies within the field's range. The moral damage's percentage typed
// after its option put the focus there, clicked again, keeps 46,3 and prices
// it. An amount field, a cell of each grid and the fault share read a "."
// only between thousands, refuse an exponent and a third decimal with a
// message naming what was typed, keep the value held before, take the
// keypad's decimal key as the comma and ignore spaces; an amount typed in
// euro is stored, reopened and priced as shown.
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "core/Date.h"
#include "core/Valori.h"
#include "support/FinestraCalcolo.h"
#include "core/NumeroDigitato.h"
#include "support/RisposteMessaggi.h"
#include "support/TastiNumero.h"
#include "ui/CampoData.h"
#include "ui/CampoImporto.h"
#include "ui/Controlli.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/ValidatoreIntervallo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

// A case with its points and temporary days priced, as the user types it.
std::unique_ptr<CalcoloVizar> apriPratica(bool morte)
{
    auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2015"), QStringLiteral("31-12-2020"), 0, morte);
    Digita(w->txtEtà, QStringLiteral("35"));
    w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2015)"), false));
    Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
    Digita(w->txtGiorniITA, QStringLiteral("10"));
    Digita(w->txtGiorniITP[0], QStringLiteral("20"));
    return w;
}

const ValidatoreIntervallo *validatore(const QLineEdit *t)
{
    return dynamic_cast<const ValidatoreIntervallo *>(t->validator());
}

// The fields one types a number into.
bool numerico(const QLineEdit *t)
{
    return !t->objectName().isEmpty() && !t->isReadOnly() && !qobject_cast<const CampoData *>(t) && validatore(t);
}

// What to type into a field: two digits and a decimal where it takes them,
// within its range.
QString daDigitare(const QLineEdit *t)
{
    const ValidatoreIntervallo *v = validatore(t);
    const auto *importo = qobject_cast<const CampoImporto *>(t);
    const bool decimali = importo ? importo->decimali() > 0 : v->decimali() != 0;
    // The points stay within the micro-permanent table the case uses (nine
    // at most), so that the fields priced from them open.
    if (t->objectName() == QStringLiteral("txtPuntiInvalidità"))
        return QStringLiteral("4,5");
    if (v->massimo() >= Money::fromInteger(47))
        return decimali ? QStringLiteral("46,3") : QStringLiteral("46");
    return decimali ? QStringLiteral("4,5") : QStringLiteral("7");
}

} // namespace

class TestCampiNumerici : public QObject
{
    Q_OBJECT

    // Clicks, near its left edge (before a zero shown on the right), each
    // number field shown and enabled not tried yet, and types into it.
    static void digita(CalcoloVizar &w, QWidget *altrove, QSet<QString> &provati, QStringList &difetti)
    {
        for (QLineEdit *t : w.findChildren<QLineEdit *>()) {
            if (!numerico(t) || !t->isVisible() || !t->isEnabled() || provati.contains(t->objectName()))
                continue;
            provati.insert(t->objectName());
            if (auto *importo = qobject_cast<CampoImporto *>(t))
                importo->impostaValore(Money());
            else
                t->setText(QStringLiteral("0"));
            altrove->setFocus();
            const QString testo = daDigitare(t);
            QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(3, t->height() / 2));
            if (!t->hasFocus()) {
                difetti << t->objectName() + QStringLiteral(": nessun fuoco");
                continue;
            }
            QTest::keyClicks(t, testo);
            const auto *importo = qobject_cast<const CampoImporto *>(t);
            const bool tenuto = importo ? importo->valore() == Money::fromItalian(testo) : t->text() == testo;
            if (!tenuto)
                difetti << QStringLiteral("%1: digitato %2, tiene %3").arg(t->objectName(), testo, t->text());
        }
    }
    // Every page, and on it every tab of its inner tabs.
    static void digitaNeiCampi(CalcoloVizar &w, QSet<QString> &provati, QStringList &difetti)
    {
        for (int pagina = 0; pagina < w.cmdTab.size(); ++pagina) {
            if (!w.cmdTab[pagina]->isVisible())
                continue;
            QTest::mouseClick(w.cmdTab[pagina], Qt::LeftButton);
            digita(w, w.cmdTab[pagina], provati, difetti);
            for (QTabWidget *schede : w.pctTab[pagina]->findChildren<QTabWidget *>()) {
                if (!schede->isVisible())
                    continue;
                for (int i = 0; i < schede->count(); ++i) {
                    QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
                    digita(w, w.cmdTab[pagina], provati, difetti);
                }
            }
        }
    }

private slots:
    void ogniCampo()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        QSet<QString> provati;
        QStringList difetti;
        QStringList campi;
        {
            auto w = apriPratica(false);
            for (QLineEdit *t : w->findChildren<QLineEdit *>())
                if (numerico(t))
                    campi << t->objectName();
            // Each state of the options that opens fields of its own.
            const std::vector<std::function<void()>> stati{
                [] {},
                [&] {
                    w->optApplicaVizarMorale[0]->click();
                    w->optMisuraPercentuale[4]->click();
                },
                [&] { w->optMisuraPercentuale[5]->click(); },
                [&] { w->optTipoLiquidazione[1]->click(); },
                [&] { w->optTipoLiquidazione[2]->click(); },
                [&] {
                    w->optApplicaDPIP[0]->click();
                    w->optApplicaDPIT[0]->click();
                },
                [&] { w->optTasso[1]->click(); },
            };
            for (const auto &stato : stati) {
                stato();
                digitaNeiCampi(*w, provati, difetti);
            }
        }
        {
            // A death case shows its frames by the table chosen, all of them
            // while none is.
            auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2015"), QStringLiteral("31-12-2020"), 0, true);
            digitaNeiCampi(*w, provati, difetti);
            for (int i = 0; i < w->cboTabella->count(); ++i) {
                w->cboTabella->setCurrentIndex(i);
                for (int tipo = 0; tipo < w->optDPTipoPerditaReddito.size(); ++tipo) {
                    w->optDPTipoPerditaReddito[tipo]->click();
                    digitaNeiCampi(*w, provati, difetti);
                }
            }
        }
        QCoreApplication::processEvents();
        for (const MessaggioRegistrato &m : risposte.messaggi())
            if (m.testo.startsWith(QStringLiteral("Il valore indicato")))
                difetti << m.testo;
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        // Every number field of the window was reached.
        QStringList mai;
        for (const QString &c : std::as_const(campi))
            if (!provati.contains(c))
                mai << c;
        QVERIFY2(mai.isEmpty(), qPrintable(mai.join(QLatin1Char(' '))));
    }

    // The user's steps: the option "a percentuale" puts the focus into
    // its field, showing 0,00; a click into it places the cursor before the
    // zero; 46,3 typed is 46,3 and the share is priced on it.
    void percentualeMorale()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        auto w = apriPratica(false);
        MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
        w->optApplicaVizarMorale[0]->click();
        // The share of 46,3 % written from code.
        w->optMisuraPercentuale[5]->click();
        w->txtPerc->setText(QStringLiteral("46,3"));
        const Money atteso = ValoreCampo(w->txtPercentuale[0]);
        QVERIFY(!atteso.isZero());
        w->optMisuraPercentuale[0]->click();
        QTest::mouseClick(w->optMisuraPercentuale[5], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->txtPerc);
        QCOMPARE(w->txtPerc->text(), QStringLiteral("0,00"));
        QTest::mouseClick(w->txtPerc, Qt::LeftButton, {}, QPoint(3, w->txtPerc->height() / 2));
        QTest::keyClicks(w->txtPerc, QStringLiteral("46,3"));
        QCoreApplication::processEvents();
        QCOMPARE(w->txtPerc->text(), QStringLiteral("46,3"));
        QCOMPARE(ValoreCampo(w->txtPercentuale[0]), atteso);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    void numeriDigitati_data()
    {
        QTest::addColumn<QString>("dove");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("nominato");   // what the refusal names; empty when taken
        QTest::addColumn<bool>("forma");         // refused as no number (else for its decimals)
        QTest::addColumn<QString>("mostrato");   // what the field or cell shows after it is left
        // An amount field holding 7,50, a cell of the expenses holding 5,00
        // and one of the advances holding -5,00.
        struct Luogo { const char *dove, *prima; };
        for (const Luogo &l : {Luogo{"importo", "7,50"}, Luogo{"spesa", "5,00"}, Luogo{"acconto", "-5,00"}}) {
            const QString dove = QString::fromUtf8(l.dove);
            const QString prima = QString::fromUtf8(l.prima);
            const QString meno = dove == QLatin1String("acconto") ? QStringLiteral("-") : QString();
            auto riga = [&](const char *nome) -> QTestData & { return QTest::newRow(qPrintable(dove + QLatin1Char(' ') + QString::fromUtf8(nome))); };
            riga("1.5") << dove << "1.5" << "1.5" << true << prima;
            riga("104.8") << dove << "104.8" << "104.8" << true << prima;
            riga("1200.50") << dove << "1200.50" << "1200." << true << prima;
            riga("0.500") << dove << "0.500" << "0." << true << prima;
            riga("1.200") << dove << "1.200" << "" << false << meno + "1.200,00";
            riga("1,2e3") << dove << "1,2e3" << "1,2e" << true << prima;
            riga("tastierino punto") << dove << "1|5" << "" << false << meno + "1,50";
            riga("tastierino virgola") << dove << "1#5" << "" << false << meno + "1,50";
            riga("1 200") << dove << "1 200" << "" << false << meno + "1.200,00";
            riga("12,345") << dove << "12,345" << "12,345" << false << prima;
            riga("0,005") << dove << "0,005" << "0,005" << false << prima;
        }
        // The fault share takes whole numbers: "2.5" is neither 25 nor 2,5,
        // and its refusal names the whole numbers it takes.
        QTest::newRow("concorso 2.5") << "concorso" << "2.5" << "2." << false << "30";
        QTest::newRow("concorso 2|") << "concorso" << "2|5" << "2,5" << false << "30";
    }
    void numeriDigitati()
    {
        QFETCH(QString, dove);
        QFETCH(QString, tasti);
        QFETCH(QString, nominato);
        QFETCH(bool, forma);
        QFETCH(QString, mostrato);
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        auto w = apriPratica(false);
        GrigliaMovimenti *g = nullptr;
        QLineEdit *campo = nullptr;
        std::function<QString()> letto;
        if (dove == QLatin1String("importo")) {
            MostraPagina(*w, QStringLiteral("Altri danni"));
            Digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno"));
            campo = w->txtAltriDanniImportoE[0];
            Digita(campo, QStringLiteral("7,50"));
            w->txtAltriDanniDescrizione[0]->setFocus();
            letto = [campo] { return campo->text(); };
        } else if (dove == QLatin1String("concorso")) {
            campo = w->txtConcorsoDanneggiato;
            Digita(campo, QStringLiteral("30"));
            w->txtEtà->setFocus();
            letto = [campo] { return campo->text(); };
        } else {
            const bool acconto = dove == QLatin1String("acconto");
            MostraPagina(*w, acconto ? QStringLiteral("Acconti") : QStringLiteral("Danni materiali"));
            g = acconto ? w->grdAcconti : w->grdDanniMateriali;
            ScriviRiga(g, 1, {"01-03-2016", ""});
            ScriviCella(g, 1, 3, QStringLiteral("5"));
            QCOMPARE(CellaGriglia(g, 1, 3), acconto ? QStringLiteral("-5,00") : QStringLiteral("5,00"));
            g->ImpostaCellaAttiva(1, 3);
            g->setFocus();
            letto = [g] { return CellaGriglia(g, 1, 3); };
        }
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QString messaggio;
        if (campo) {
            QTest::mouseClick(campo, Qt::LeftButton);
            QVERIFY(campo->hasFocus());
            messaggio = DigitaTasti(campo, tasti, risposte);
        } else {
            messaggio = DigitaTasti([g]() -> QWidget * { QWidget *e = EditorAperto(g); return e ? e : g; }, tasti, risposte);
        }
        // What is refused is refused as it is typed, else when it is left.
        QTest::keyClick(campo ? static_cast<QWidget *>(campo) : (EditorAperto(g) ? EditorAperto(g) : g), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (messaggio.isEmpty())
            messaggio = risposte.ultimoTesto();
        if (nominato.isEmpty())
            QVERIFY2(messaggio.isEmpty(), qPrintable(messaggio));
        else if (forma)
            QCOMPARE(messaggio, NumeroDigitato::TestoFormaErrata(nominato));
        else
            QVERIFY2(messaggio.startsWith(QStringLiteral("Il valore indicato (%1) non è ammesso").arg(nominato)), qPrintable(messaggio));
        QVERIFY(risposte.messaggi().size() <= 1);
        QCOMPARE(letto(), mostrato);
        if (dove == QLatin1String("importo")) {
            // The lire twin is that of the amount shown.
            const Money euro = Money::fromItalian(mostrato).value();
            QCOMPARE(ValoreCampo(w->txtAltriDanniImportoE[0]), euro);
            QCOMPARE(w->txtAltriDanniImportoL[0]->text(), EuroInLire(euro).formatItalian(0));
        }
    }

    // The partial periods' days and percentages read a number as every
    // number field does: a decimal, a "." that groups no thousands and the
    // keypad's decimal key are refused with a message and the value before
    // is kept and priced (never 2,5 days as 25, nor 7,5 % as 75); "1.200"
    // and "1 200", typed or pasted, are 1.200.
    void righeParziali_data()
    {
        QTest::addColumn<bool>("giorni");   // else the percentage
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<bool>("incollato");
        QTest::addColumn<int>("tenuto");
        QTest::newRow("4,5 %") << false << 0 << "4,5" << false << 40;
        QTest::newRow("7.5 %") << false << 1 << "7.5" << false << 40;
        QTest::newRow("4 tastierino 5 %") << false << 2 << "4|5" << false << 40;
        QTest::newRow("12.5 %") << false << 3 << "12.5" << false << 40;
        QTest::newRow("2,5 giorni") << true << 0 << "2,5" << false << 30;
        QTest::newRow("1.5 giorni") << true << 1 << "1.5" << false << 30;
        QTest::newRow("12.5 giorni") << true << 2 << "12.5" << false << 30;
        QTest::newRow("1 tastierino 5 giorni") << true << 3 << "1#5" << false << 30;
        QTest::newRow("1.200 giorni") << true << 0 << "1.200" << false << 1200;
        QTest::newRow("1 200 giorni") << true << 1 << "1 200" << false << 1200;
        QTest::newRow("1 200 giorni incollati") << true << 2 << "1 200" << true << 1200;
        QTest::newRow("75 %") << false << 3 << "75" << false << 75;
    }
    void righeParziali()
    {
        QFETCH(bool, giorni);
        QFETCH(int, riga);
        QFETCH(QString, tasti);
        QFETCH(bool, incollato);
        QFETCH(int, tenuto);
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        auto w = apriPratica(false);
        Digita(w->txtGiorniITP[riga], QStringLiteral("30"));
        Digita(w->txtPercentualeITP[riga], QStringLiteral("40"));
        w->txtGiorniITA->setFocus();
        const Money prima = ValoreCampo(w->txtParzialeITPE[riga]);
        QVERIFY(prima > Money());
        QLineEdit *campo = giorni ? w->txtGiorniITP[riga] : w->txtPercentualeITP[riga];
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(campo->hasFocus());
        QString messaggio;
        if (incollato) {
            QApplication::clipboard()->setText(tasti);
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        } else {
            messaggio = DigitaTasti(campo, tasti, risposte);
        }
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (messaggio.isEmpty())
            messaggio = risposte.ultimoTesto();
        const bool rifiutato = tenuto == (giorni ? 30 : 40);
        QCOMPARE(messaggio.startsWith(QStringLiteral("Il valore indicato (")), rifiutato);
        QCOMPARE(ValoreCampo(campo), Money::fromInteger(tenuto));
        const Money giorniTenuti = ValoreCampo(w->txtGiorniITP[riga]);
        const Money percentualeTenuta = ValoreCampo(w->txtPercentualeITP[riga]);
        QCOMPARE(giorniTenuti, Money::fromInteger(giorni ? tenuto : 30));
        QCOMPARE(percentualeTenuta, Money::fromInteger(giorni ? 40 : tenuto));
        // What is priced is what the fields hold.
        if (rifiutato)
            QCOMPARE(ValoreCampo(w->txtParzialeITPE[riga]), prima);
        else
            QVERIFY(ValoreCampo(w->txtParzialeITPE[riga]) != prima);
    }

    // Days of temporary disability whose end lies beyond the published
    // indices (1.200 days from a 2025 accident) are taken, and the user is
    // told why the permanent damage cannot be moved to that end, as a plain
    // message and not as the program's error.
    void giorniOltreGliIndici()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        ImpostaDataOggi(QDate(2026, 1, 15));
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2025"), QStringLiteral("15-01-2026"), 0, false);
        Digita(w->txtEtà, QStringLiteral("35"));
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"), false));
        Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        Digita(w->txtGiorniITP[0], QStringLiteral("10"));
        QCoreApplication::processEvents();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QTest::mouseClick(w->txtGiorniITP[0], Qt::LeftButton);
        w->txtGiorniITP[0]->selectAll();
        QCOMPARE(DigitaTasti(w->txtGiorniITP[0], QStringLiteral("1200"), risposte).isEmpty(), false);
        QCoreApplication::processEvents();
        QCOMPARE(ValoreCampo(w->txtGiorniITP[0]), Money::fromInteger(1200));
        QVERIFY(!risposte.messaggi().isEmpty());
        for (const MessaggioRegistrato &m : risposte.messaggi()) {
            QVERIFY2(m.testo.startsWith(QStringLiteral("Impossibile calcolare la rivalutazione")), qPrintable(m.testo));
            QVERIFY2(!m.testo.contains(QStringLiteral("Lesvara.")), qPrintable(m.testo));
        }
        w->bPraticaModificata = false;
        ImpostaDataOggi(QDate());
    }

    // An amount typed in euro holds what it shows: a third decimal refused,
    // the amount then typed stored, reopened and priced with the lire of
    // the figure shown (12,35 is L 23.913, where 12,345 would be 23.903).
    void importoRegistratoComeMostrato()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        {
            auto w = apriPratica(false);
            MostraPagina(*w, QStringLiteral("Altri danni"));
            Digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno"));
            Digita(w->txtAltriDanniImportoE[0], QStringLiteral("7,50"));
            w->txtAltriDanniDescrizione[0]->setFocus();
            QTest::mouseClick(w->txtAltriDanniImportoE[0], Qt::LeftButton);
            QVERIFY(DigitaTasti(w->txtAltriDanniImportoE[0], QStringLiteral("12,345"), risposte)
                        .startsWith(QStringLiteral("Il valore indicato (12,345) non è ammesso: il campo accetta numeri da 0 a "
                                                   "99.999.999.999 con al più 2 decimali")));
            // The amount held before, and its lire.
            QCOMPARE(ValoreCampo(w->txtAltriDanniImportoE[0]), Money::fromItalian(QStringLiteral("7,50")).value());
            QCOMPARE(w->txtAltriDanniImportoL[0]->text(), QStringLiteral("14.522"));
            Digita(w->txtAltriDanniImportoE[0], QStringLiteral("12,35"));
            QCOMPARE(w->txtAltriDanniImportoL[0]->text(), QStringLiteral("23.913"));
            w->RegistraPratica();
            QVERIFY(!w->bPraticaModificata);
        }
        auto r = RiapriPratica();
        QCOMPARE(ValoreCampo(r->txtAltriDanniImportoE[0]), Money::fromItalian(QStringLiteral("12,35")).value());
        QCOMPARE(ValoreCampo(r->txtAltriDanniImportoL[0]), Money::fromInteger(23913));
        QCOMPARE(r->txtSommaAltriDanni[0]->text(), QStringLiteral("12,35"));
        QCOMPARE(r->txtSommaAltriDanni[1]->text(), QStringLiteral("23.913"));
        QCOMPARE(risposte.messaggi().size(), 1);
    }

    // A pair of amount fields shows one figure: an empty euro element has an
    // empty lire twin, a written one the lire of its value, whatever rewrote
    // it on a reopened case (Calcola, the fault share typed and put back, the
    // user value cleared); what is priced and stored stays the same.
    void gemelliDopoRicalcolo_data()
    {
        QTest::addColumn<QString>("azione");
        QTest::newRow("Calcola") << QStringLiteral("calcola");
        QTest::newRow("concorso di colpa") << QStringLiteral("concorso");
        QTest::newRow("valore utente svuotato") << QStringLiteral("utente");
    }
    void gemelliDopoRicalcolo()
    {
        QFETCH(QString, azione);
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        {
            auto w = apriPratica(false);
            Digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            w->RegistraPratica();
            QVERIFY(!w->bPraticaModificata);
        }
        auto r = RiapriPratica();
        QVERIFY(MostraAttiva(r.get()));
        const Money primo = ValoreCampo(r->txtParzialeITPE[0]);
        const Money totale = ValoreCampo(r->txtITP[0]);
        const Money permanente = ValoreCampo(r->txtIP[0]);
        QVERIFY(primo > Money());
        if (azione == QLatin1String("calcola")) {
            QTest::mouseClick(r->cmdPulsante[9], Qt::LeftButton);
        } else if (azione == QLatin1String("concorso")) {
            Digita(r->txtConcorsoDanneggiato, QStringLiteral("10"));
            Digita(r->txtConcorsoDanneggiato, QStringLiteral("0"));
            r->txtGiorniITA->setFocus();
        } else {
            QTest::mouseClick(r->txtMod_ValorePuntoInterpolato[0], Qt::LeftButton);
            r->txtMod_ValorePuntoInterpolato[0]->selectAll();
            QTest::keyClick(r->txtMod_ValorePuntoInterpolato[0], Qt::Key_Backspace);
            r->txtGiorniITA->setFocus();
        }
        QApplication::processEvents();
        auto coppia = [](const QLineEdit *euro, const QLineEdit *lire) {
            const QString cosa = euro->objectName() + QStringLiteral(": ") + euro->text() + QStringLiteral(" / ") + lire->text();
            QVERIFY2(CampoVuoto(euro) == CampoVuoto(lire), qPrintable(cosa));
            if (!CampoVuoto(euro))
                QVERIFY2(lire->text() == EuroInLire(ValoreCampo(euro)).formatItalian(0), qPrintable(cosa));
        };
        for (int i = 0; i < 4; ++i)
            coppia(r->txtParzialeITPE[i], r->txtParzialeITPL[i]);
        coppia(r->txtMod_ValorePuntoInterpolato[0], r->txtMod_ValorePuntoInterpolato[1]);
        for (int i = 1; i < 4; ++i)
            QVERIFY(ValoreCampo(r->txtParzialeITPE[i]).isZero());
        QCOMPARE(ValoreCampo(r->txtParzialeITPE[0]), primo);
        QCOMPARE(ValoreCampo(r->txtITP[0]), totale);
        QCOMPARE(ValoreCampo(r->txtIP[0]), permanente);
        QCOMPARE(ValoreCampo(r->txtMod_ValorePuntoInterpolato[0]), Money());
        // Stored as before: reopened, the same figures.
        r->RegistraPratica();
        QVERIFY(!r->bPraticaModificata);
        r->close();
        r.reset();
        auto s = RiapriPratica();
        QCOMPARE(ValoreCampo(s->txtParzialeITPE[0]), primo);
        QCOMPARE(ValoreCampo(s->txtITP[0]), totale);
        QCOMPARE(ValoreCampo(s->txtIP[0]), permanente);
        QCOMPARE(ValoreCampo(s->txtMod_ValorePuntoInterpolato[0]), Money());
        QCOMPARE(risposte.messaggi().size(), 0);
    }
};

QTEST_MAIN(TestCampiNumerici)
#include "tst_campinumerici.moc"
