// Moral damage: the switch, the liquidation kinds, the proportional share,
// the temporary rows, hospital days, operations, the forfait, the sub-tabs
// and the criteria picture. Every write runs the written field's own
// handler, so the order of the steps below is the order of the cascade.

#include "calc/CalcoloVizar.h"

#include "calc/FormuleMorale.h"
#include "calc/ImportiControllati.h"
#include "calc/PassiProcedura.h"
#include "calc/ScritturaCampi.h"
#include "core/Funzioni.h"
#include "db/Archivio.h"
#include "tables/LookupTribunali.h"
#include "ui/Segnalazioni.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {



} // namespace

// ------------------------------------------------------------- helpers

void CalcoloVizar::Protetto(const char *procedura, const std::function<void()> &corpo)
{
    // Read as UTF-8 because several handler names contain accented letters, such as
    // optSuInvalidità_Click. The name only labels the reported error.
    const QString nome = QString::fromUtf8(procedura);
    try {
        // An exception ends the body where it is thrown: fields already written keep their new
        // values and the later steps do not run. A handler started by one of those writes has its
        // own Protetto, so its error is reported there and the outer body goes on. An exception
        // outside the three types below passes on to the caller.
        corpo();
    } catch (const DatabaseError &e) {
        SegnalaErroreCalcolo(e.messaggio(), QStringLiteral("CalcoloVizar"), nome, 0);
    } catch (const ErroreProgramma &e) {
        SegnalaErroreCalcolo(e.descrizione(), QStringLiteral("CalcoloVizar"), nome, 0);
    } catch (const std::exception &e) {
        SegnalaErroreCalcolo(e, QStringLiteral("CalcoloVizar"), nome, 0);
    }
}

bool CalcoloVizar::SpecchiaCoppia(const QVector<QLineEdit *> &coppia, int Index, QString &valuta)
{
    // Index 0 is the euro field and 1 the lire field; valuta names the side that leads. A change
    // on the other side is just the echo of a conversion, so the caller is told to stop. An empty
    // valuta lets either side lead.
    if (Index == 1 && valuta == QLatin1String("Euro"))
        return false;
    if (Index == 0 && valuta == QLatin1String("Lire"))
        return false;
    // The twin's own run must stop at once, also while no element has had
    // the focus yet (a case being loaded): a loaded euro amount is never
    // converted back from its whole lire.
    const QString prima = valuta;
    valuta = Index == 0 ? QStringLiteral("Euro") : QStringLiteral("Lire");
    // This write fires the twin's textChanged before it returns. With Index 0, valuta is now
    // "Euro", so the nested run arrives with Index 1, meets the first test above and returns
    // false. Setting valuta after the write would let the two fields convert each other back and
    // forth.
    if (Index == 0)
        ScriviLireDellaCoppia(coppia[1], coppia[0]);
    else
        ScriviEuroDaLire(coppia[0], coppia[1]);
    // The currency set by the focus is put back, so a write made by the program does not change
    // which side leads. True tells the caller that both fields now agree and that it may calculate
    // from the euro one.
    valuta = prima;
    return true;
}

Money CalcoloVizar::Importo(const QString &nome) const
{
    // A name that matches no field gives a default Money instead of an error, so a misspelt name
    // shows up as a wrong amount and not as a message.
    const QLineEdit *t = campo(nome);
    return t ? ValoreCampo(t) : Money();
}

// --------------------------------------------------------- connections

void CalcoloVizar::CollegaGestoriMorale()
{
    CollegaClick(QStringLiteral("optApplicaVizarMorale"), QStringLiteral("optApplicaVizarMorale_Click"),
                 [this](int i) { optApplicaVizarMorale_Click(i); });
    CollegaClick(QStringLiteral("optTipoLiquidazione"), QStringLiteral("optTipoLiquidazione_Click"),
                 [this](int i) { optTipoLiquidazione_Click(i); });
    CollegaClick(QStringLiteral("optSuInvalidità"), QStringLiteral("optSuInvalidità_Click"),
                 [this](int i) { optSuInvalidità_Click(i); });
    CollegaClick(QStringLiteral("optMisuraPercentuale"), QStringLiteral("optMisuraPercentuale_Click"),
                 [this](int i) { optMisuraPercentuale_Click(i); });
    // Registered by name so that code which changes the amounts under the share can ask for a
    // renewal without a click. The int argument is ignored.
    RegistraGestore(QStringLiteral("AggiornaMoraleProporzionale"), [this](int) { RinnovaQuotaProporzionale(); });

    // textChanged is emitted for setText and clear as well as for typing, which is what drives the
    // cascade. It is not emitted when the text stays the same, so rewriting an equal amount starts
    // nothing further.
    auto cambio = [this](QLineEdit *t, std::function<void()> fn) { connect(t, &QLineEdit::textChanged, this, std::move(fn)); };
    // Binds one handler to a whole array and passes it the element's position. For the currency
    // pairs that is 0 for euro and 1 for lire; for the temporary rows it is the row, 0 to 4.
    auto coppia = [this, &cambio](const QVector<QLineEdit *> &c, void (CalcoloVizar::*gestore)(int)) {
        for (int i = 0; i < c.size(); ++i)
            cambio(c[i], [this, gestore, i] { (this->*gestore)(i); });
    };
    cambio(txtNumeratore, [this] { txtNumeratore_Change(); });
    cambio(txtDenominatore, [this] { txtDenominatore_Change(); });
    cambio(txtPerc, [this] { txtPerc_Change(); });
    coppia(txtPercentuale, &CalcoloVizar::txtPercentuale_Change);
    coppia(txtValoreLiberoPerPunto, &CalcoloVizar::txtValoreLiberoPerPunto_Change);
    cambio(txtDMPuntiInvalidità, [this] { txtDMPuntiInvalidità_Change(); });
    coppia(txtForfait, &CalcoloVizar::txtForfait_Change);
    coppia(txtForfait2, &CalcoloVizar::txtForfait2_Change);
    coppia(txtValoreGiornalieroDM, &CalcoloVizar::txtValoreGiornalieroDM_Change);
    coppia(txtDMGiorniIT, &CalcoloVizar::txtDMGiorniIT_Change);
    coppia(txtDMPercentualeIT, &CalcoloVizar::txtDMPercentualeIT_Change);
    coppia(txtDMValoreGiornalieroITE, &CalcoloVizar::txtDMValoreGiornalieroITE_Change);
    coppia(txtDMTotaleIT, &CalcoloVizar::txtDMTotaleIT_Change);
    cambio(txtGiorniDegenza, [this] { txtGiorniDegenza_Change(); });
    cambio(txtNumeroInterventi, [this] { txtNumeroInterventi_Change(); });
    coppia(txtValoreGiornalieroDegenza, &CalcoloVizar::txtValoreGiornalieroDegenza_Change);
    coppia(txtValoreIntervento, &CalcoloVizar::txtValoreIntervento_Change);
    coppia(txtMod_Degenza, &CalcoloVizar::txtMod_Degenza_Change);
    coppia(txtMod_Interventi, &CalcoloVizar::txtMod_Interventi_Change);
    coppia(txtTotaleDegenza, &CalcoloVizar::txtTotaleDegenza_Change);
    coppia(txtTotaleInterventi, &CalcoloVizar::txtTotaleInterventi_Change);
    coppia(txtTotaleVizarMorale, &CalcoloVizar::txtTotaleVizarMorale_Change);
    // The notices of a table without a hospital-day or an operation value
    // follow the values, the table and the switch.
    for (QLineEdit *t : {txtValoreGiornalieroDegenza[0], txtMod_Degenza[0], txtValoreIntervento[0], txtMod_Interventi[0]})
        cambio(t, [this] { AggiornaAvvisiDegenzaInterventi(); });
    // The notices depend on a table being selected, and a new table with the same values would
    // change no text, so the combo box needs its own connection.
    connect(cboTabella, &QComboBox::currentIndexChanged, this, [this] { AggiornaAvvisiDegenzaInterventi(); });
    connect(SftTabs2, &QTabWidget::currentChanged, this, [this] { SftTabs2_Click(); });
    connect(cmdCriteri, &QPushButton::clicked, this, [this] { cmdCriteri_Click(); });
    connect(cmdChiudiCriteri, &QPushButton::clicked, this, [this] { cmdChiudiCriteri_Click(4); });

    // Focus currencies: the window's focus handling writes the element's
    // currency into the pair's text. The period amounts set the daily
    // value's currency too.
    auto valuta = [](QLineEdit *t, QString *v, const char *nome) {
        t->setProperty("nerilo_valuta", QString::fromLatin1(nome));
        // The property holds the address of the member string, not a copy, so that a write made on
        // focus is seen by SpecchiaCoppia. Whoever reads it must cast the void pointer back to
        // QString.
        t->setProperty("nerilo_coppia", QVariant::fromValue<void *>(v));
    };
    // These five pairs accept typing in either currency, and the strings are the same ones their
    // handlers give to SpecchiaCoppia. The other pairs have no string because their lire are
    // derived from the euro in one direction.
    const std::pair<QVector<QLineEdit *> *, QString *> coppie[] = {
        {&txtForfait2, &strValutaForfait2},           {&txtValoreLiberoPerPunto, &strValutaValoreLibero},
        {&txtValoreGiornalieroDM, &strValutaValoreGiornalieroDM}, {&txtMod_Degenza, &strValutaMod_Degenza},
        {&txtMod_Interventi, &strValutaMod_Interventi}};
    for (const auto &[c, v] : coppie) {
        valuta((*c)[0], v, "Euro");
        valuta((*c)[1], v, "Lire");
    }
    for (int r = 0; r < 5; ++r) {
        valuta(txtDMValoreGiornalieroITE[r], &strValutaValoreGiornalieroDM, "Euro");
        valuta(txtDMValoreGiornalieroITL[r], &strValutaValoreGiornalieroDM, "Lire");
    }

    for (QLineEdit *t : {txtNumeratore, txtDenominatore, txtGiorniDegenza, txtNumeroInterventi, txtDMPuntiInvalidità})
        SelezionaAlFuoco(t);
    // The read-only state is tested once, here, so the fields must exist and have their final
    // state before this method runs.
    for (QLineEdit *t : pctTab[1]->findChildren<QLineEdit *>())
        if (t->isReadOnly())
            CopiaValoreConCtrlC(t);

    // Enter on an option moves on; Tab out of the number of operations and
    // of the lire daily value goes back to the switch at the top of the page.
    for (const QVector<QRadioButton *> *opzioni : {&optApplicaVizarMorale, &optTipoLiquidazione, &optSuInvalidità,
                                                   &optMisuraPercentuale})
        for (QRadioButton *o : *opzioni)
            InvioAvanti(o, [this] { focusNextChild(); });
    for (QLineEdit *t : {txtNumeroInterventi, txtValoreGiornalieroDM[1]})
        TabVersoOpzione(t, optApplicaVizarMorale);
    // The criteria picture lies over the optional items.
    new FiltroEventi(Frame26, [this](QEvent *e) {
        // Show is handled beside Resize because the frame may get its size before it is first
        // seen. The button sits 8 pixels from the top and right edges: with a picture 400 wide and
        // a button 80 wide, x is 400 - 80 - 8 = 312. Raising a hidden picture does not show it.
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            Picture3->setGeometry(Frame26->rect());
            cmdChiudiCriteri->move(Picture3->width() - cmdChiudiCriteri->sizeHint().width() - 8, 8);
            Picture3->raise();
        }
        return false;
    });
}

// ------------------------------------------------- switch and kind

void CalcoloVizar::optApplicaVizarMorale_Click(int Index)
{
    Protetto("optApplicaVizarMorale_Click", [&] {
        Modificata();                                                                         // 1
        // Index 0 switches on and any other index switches off. Where a step number below has two
        // parts, the left one counts the steps of switching off and the right one those of
        // switching on.
        const bool on = Index == 0;
        if (on) {
            const QString tribunale = cboTabella->currentText();                              // 2
            if (!tribunale.isEmpty()) {
                const auto tabella = RecuperaTabellaUtilizzata(dbArchivio(), tribunale);
                static const QStringList roma{QStringLiteral("Tribunale_Roma_2011"), QStringLiteral("Tribunale_Roma_2012"),
                                              QStringLiteral("Tribunale_Roma_2013")};
                // A court without its row is reported; the switch goes on.
                if (!tabella.ok())
                    MostraErroreProcedura(tabella.messaggio(), QStringLiteral("CalcoloVizar"),
                                          QStringLiteral("optApplicaVizarMorale_Click"), 0);
                else if (roma.contains(*tabella, Qt::CaseSensitive)) {
                    Picture3->setGeometry(Frame26->rect());
                    Picture3->show();
                    Picture3->raise();
                }
            }
            if (!txtMetodoCalcoloVizarMorale->toPlainText().isEmpty())                          // 3
                txtMetodoCalcoloVizarMorale->show();
        } else {
            txtMetodoCalcoloVizarMorale->hide();                                              // 2
        }
        for (QRadioButton *o : std::as_const(optTipoLiquidazione))                            // 3 / 4
            o->setEnabled(on);
        if (on) {
            // The handler is called directly because it works from its argument and not from the
            // checked button. It closes and zeroes the per-point and forfait groups, opens the
            // proportional one and writes the share; the button is then brought into line with it.
            optTipoLiquidazione_Click(0);                                                     // 5
            selezionaOpzione(optTipoLiquidazione, 0);
        }
        Abilita({frmPercentuale, optSuInvalidità[0], optSuInvalidità[1]}, on);                 // 4 / 6
        // Option 1, permanent plus temporary, is the starting basis in both directions of the
        // switch. VizarMoraleInPercentuale reads the basis from these buttons.
        selezionaOpzione(optSuInvalidità, 1);
        if (!on) {
            optSuInvalidità[0]->setText(QStringLiteral("Su invalidità permanente (solo)"));
            optSuInvalidità[1]->setText(QStringLiteral("Su invalidità permanente + temporanea"));
        }
        // The two labels show the amounts the share can be based on: 43 the modified permanent
        // disability, 44 the biological total. They are rewritten together with the share so that
        // the figures shown agree with it.
        if (on && optApplicaVizarMorale[0]->isChecked() && optTipoLiquidazione[0]->isChecked()) {   // 7
            const QString euro = Funzioni().strSimboloEuro + QStringLiteral(". ");
            lblDM[43]->setText(QLatin1Char('(') + euro + ValoreCampo(txtIPModificata[0]).formatItalian(2) + QLatin1Char(')'));
            lblDM[44]->setText(QLatin1Char('(') + euro + Importo(QStringLiteral("txtTotaleVizarBiologico(0)")).formatItalian(2)
                               + QLatin1Char(')'));
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
        }
        for (int i : {43, 44, 23, 24, 28, 29, 32, 33})                                        // 5 / 8
            lblDM[i]->setEnabled(on);
        Abilita({frmMisuraPercentuale, optMisuraPercentuale[0]}, on);                          // 6 / 9
        selezionaOpzione(optMisuraPercentuale, 0);
        for (int i = 1; i <= 5; ++i)
            optMisuraPercentuale[i]->setEnabled(on);
        // Clearing a filled field runs its handler. The one of txtPerc recalculates the share
        // whenever kind 0 is checked, without looking at the switch, so these lines can still
        // write an amount into txtPercentuale.
        txtNumeratore->clear();                                                               // 7 / 10
        txtDenominatore->clear();
        txtPerc->clear();
        lblDM[5]->setEnabled(on);                                                             // 8 / 11
        // Must follow the three clears above, which may have refilled the share while kind 0 is
        // still checked. The zero then reaches the lire and the total through the field's handler.
        // When switching on, the calculated share is left in place.
        if (!on)
            ScriviImporto(txtPercentuale[0], Money());
        Abilita(txtPercentuale, on);
        // Per point and forfait: off with the switch, and left off by the
        // switch-on (the kind handler opens them).
        Abilita({frmForfait, lblDM[4], txtValoreLiberoPerPunto[0]}, false);                   // 9 / 12
        // The zero goes through the pair's handler, which recalculates txtForfait and then the
        // total, so an amount per point from before the switch-off does not stay in the sum.
        if (!on)
            ScriviEuroUtente(txtValoreLiberoPerPunto, strValutaValoreLibero, QStringLiteral("0,00"));
        Abilita({txtValoreLiberoPerPunto[1], lblDM[19], txtDMPuntiInvalidità, lblDM[6], txtForfait[0], txtForfait[1]}, false);
        Abilita({frmVizarMorale[3], lblDM[3], lblDM[45], txtForfait2[0]}, false);              // 10 / 12
        if (!on)
            ScriviEuroUtente(txtForfait2, strValutaForfait2, QStringLiteral("0,00"));
        txtForfait2[1]->setEnabled(false);
        // Hospital stay.                                                                      // 11 / 13
        Abilita({lblDM[7], lblDM[9], lblDM[8], lblDM[10], lblDM[20], lblDM[40], lblDM[11]}, on);
        // Emptying the days makes their handler recalculate the hospital total. The table value
        // and the user's own value are not erased, so they are there again after the next
        // switch-on; the operations below follow the same rule.
        if (!on)
            txtGiorniDegenza->clear();
        txtGiorniDegenza->setEnabled(on);
        for (const QVector<QLineEdit *> *c : {&txtValoreGiornalieroDegenza, &txtMod_Degenza, &txtTotaleDegenza})
            Abilita(*c, on);
        // Operations.                                                                         // 12 / 13
        Abilita({lblDM[12], lblDM[14], lblDM[13], lblDM[15], lblDM[41], lblDM[42], lblDM[16]}, on);
        if (!on)
            txtNumeroInterventi->clear();
        txtNumeroInterventi->setEnabled(on);
        for (const QVector<QLineEdit *> *c : {&txtValoreIntervento, &txtMod_Interventi, &txtTotaleInterventi})
            Abilita(*c, on);
        // Temporary rows.                                                                     // 13 / 13
        Abilita({lblDM[21], lblDM[22], lblDM[25], txtValoreGiornalieroDM[0]}, on);
        // Zeroing the daily value recalculates the five rows and their total. The days and
        // percentages typed in the rows are kept.
        if (!on)
            ScriviEuroUtente(txtValoreGiornalieroDM, strValutaValoreGiornalieroDM, QStringLiteral("0,00"));
        txtValoreGiornalieroDM[1]->setEnabled(on);
        Abilita({lblDM[26], lblDM[27], lblDM[30], lblDM[31], lblDM[34], lblDM[35], lblDM[2], lblDM[1], lblDM[38]}, on);
        for (int r = 0; r < 5; ++r)
            Abilita({txtDMGiorniIT[r], txtDMPercentualeIT[r], txtDMValoreGiornalieroITE[r], txtDMValoreGiornalieroITL[r]}, on);
        Abilita(txtDMTotaleIT, on);
        // Enabling or disabling a field emits no textChanged, yet the notices depend on it. They
        // are therefore refreshed by hand, after the fields have reached their final state.
        AggiornaAvvisiDegenzaInterventi();
    });
}

void CalcoloVizar::optTipoLiquidazione_Click(int Index)
{
    Protetto("optTipoLiquidazione_Click", [&] {
        // While the switch is off the groups must stay closed, so a kind selected in that state
        // changes nothing.
        if (optApplicaVizarMorale[1]->isChecked())                                            // 1
            return;
        Modificata();                                                                         // 2
        if (Index < 0 || Index > 2)
            return;
        // The per-point group off and its value zeroed (kinds 0 and 2).
        auto puntoSpento = [this] {
            // Besides closing the group, the zero runs txtValoreLiberoPerPunto_Change, which
            // rewrites txtForfait and the total. Disabling alone would leave the old amount in the
            // sum.
            Abilita({frmForfait, txtValoreLiberoPerPunto[0]}, false);
            ScriviEuroUtente(txtValoreLiberoPerPunto, strValutaValoreLibero, QStringLiteral("0,00"));
            Abilita({txtValoreLiberoPerPunto[1], txtForfait[0], txtForfait[1], lblDM[4], lblDM[6], lblDM[19]}, false);
        };
        // The forfait group off and zeroed (kinds 0 and 1).
        auto forfaitSpento = [this] {
            Abilita({frmVizarMorale[3], lblDM[3], lblDM[45], txtForfait2[0]}, false);
            // txtForfait2 goes straight into the total, so it has to be zeroed and not merely
            // disabled when another kind takes over.
            ScriviEuroUtente(txtForfait2, strValutaForfait2, QStringLiteral("0,00"));
            txtForfait2[1]->setEnabled(false);
        };
        // The proportional group off, reset and emptied (kinds 1 and 2).
        auto proporzioneSpenta = [this] {
            Abilita({frmPercentuale, optSuInvalidità[0], optSuInvalidità[1]}, false);
            selezionaOpzione(optSuInvalidità, 1);
            Abilita({frmMisuraPercentuale, optMisuraPercentuale[0]}, false);
            selezionaOpzione(optMisuraPercentuale, 0);
            for (int i = 1; i <= 5; ++i)
                optMisuraPercentuale[i]->setEnabled(false);
            txtNumeratore->clear();
            txtDenominatore->clear();
            txtPerc->clear();
            for (int i : {5, 43, 44, 23, 24, 28, 29, 32, 33})
                lblDM[i]->setEnabled(false);
            txtPercentuale[0]->setEnabled(false);
            // The share is emptied after the fraction and the percentage, because clearing txtPerc
            // recalculates it if kind 0 is still checked. The handler of this field then refreshes
            // the lire and the total.
            txtPercentuale[0]->clear();
            txtPercentuale[1]->setEnabled(false);
        };
        if (Index == 0) {
            puntoSpento();                                                                    // 3.1
            Abilita({frmPercentuale, optSuInvalidità[0], optSuInvalidità[1], frmMisuraPercentuale}, true);   // 3.2
            for (QRadioButton *o : std::as_const(optMisuraPercentuale))
                o->setEnabled(true);
            for (int i : {5, 43, 44, 23, 24, 28, 29, 32, 33})
                lblDM[i]->setEnabled(true);
            Abilita(txtPercentuale, true);
            // Written after the basis and measure controls are open and before the forfait is
            // zeroed. Since each changed amount refreshes the total, it may briefly be worked out
            // with both the share and the old forfait; the last write settles it.
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());                     // 3.3
            forfaitSpento();                                                                  // 3.4
        } else if (Index == 1) {
            // Opening the per-point group writes no amount. The total changes through the two
            // groups closed below, and later when a value per point is typed.
            Abilita({frmForfait, txtValoreLiberoPerPunto[0], txtValoreLiberoPerPunto[1], txtForfait[0], txtForfait[1],
                     lblDM[4], lblDM[6], lblDM[19]}, true);                                   // 4.1
            proporzioneSpenta();                                                              // 4.2 - 4.5
            forfaitSpento();                                                                  // 4.6
        } else {
            puntoSpento();                                                                    // 5
            proporzioneSpenta();
            // Both currencies are opened, since the forfait can be typed in either. It is not
            // given a value here, so what it held when the other groups were closed stays.
            Abilita({frmVizarMorale[3], lblDM[3], lblDM[45], txtForfait2[0], txtForfait2[1]}, true);
        }
    });
}

// ------------------------------------------------ proportional share

Money CalcoloVizar::VizarMoraleInPercentuale() const
{
    // Collects the current state of the page and leaves the arithmetic to the free function. No
    // field is written, so the callers decide where the result goes and what cascade follows.
    DatiProporzione d;
    d.curIPModificata = ValoreCampo(txtIPModificata[0]);
    d.curTotaleBiologico = Importo(QStringLiteral("txtTotaleVizarBiologico(0)"));
    // The basis comes from the button and not from a click index, so a caller must have the right
    // option checked before it asks for the share.
    d.intBase = optSuInvalidità[0]->isChecked() ? SuInvaliditàPermanente : SuPermanenteETemporanea;
    // The position of the checked option is the measure itself, on the same scale as AFrazione and
    // APercentuale in optMisuraPercentuale_Click. Reordering the buttons would change the meaning
    // of each choice.
    d.intMisura = opzioneScelta(optMisuraPercentuale);
    d.curNumeratore = ValoreCampo(txtNumeratore);
    d.curDenominatore = ValoreCampo(txtDenominatore);
    d.dblPercentuale = ValoreDouble(txtPerc->text());
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the free function.
    return ::VizarMoraleInPercentuale(d);
}

void CalcoloVizar::RinnovaQuotaProporzionale()
{
    Protetto("AggiornaMoraleProporzionale", [&] {
        // A share exists only with the switch on and kind 0 chosen. In the other cases it is
        // emptied and closed, so a new basis amount cannot bring a proportional share back into
        // the total.
        if (optApplicaVizarMorale[0]->isChecked() && optTipoLiquidazione[0]->isChecked()) {
            const QString euro = Funzioni().strSimboloEuro + QStringLiteral(". ");
            lblDM[43]->setText(QLatin1Char('(') + euro + ValoreCampo(txtIPModificata[0]).formatItalian(2) + QLatin1Char(')'));
            lblDM[44]->setText(QLatin1Char('(') + euro + Importo(QStringLiteral("txtTotaleVizarBiologico(0)")).formatItalian(2)
                               + QLatin1Char(')'));
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
        } else {
            txtPercentuale[0]->clear();
            Abilita(txtPercentuale, false);
        }
    });
}

void CalcoloVizar::optSuInvalidità_Click(int)
{
    Protetto("optSuInvalidità_Click", [&] {
        // The switch and the kind handler also select these options from code, so a selection made
        // while the switch is off must not write a share.
        if (optApplicaVizarMorale[1]->isChecked())
            return;
        Modificata();
        if (optTipoLiquidazione[0]->isChecked()) {
            // The clicked index is not used: VizarMoraleInPercentuale looks at the checked button,
            // which must already have changed when this runs.
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
        } else {
            txtPercentuale[0]->clear();
            Abilita(txtPercentuale, false);
        }
    });
}

void CalcoloVizar::optMisuraPercentuale_Click(int Index)
{
    Protetto("optMisuraPercentuale_Click", [&] {
        if (optApplicaVizarMorale[1]->isChecked())                                            // 1
            return;
        Modificata();                                                                         // 2
        if (Index == AFrazione) {                                                             // 3
            Abilita({txtPerc, lblDM[24]}, false);
            // Under kind 0 this clear makes txtPerc_Change write a share if the field was filled,
            // so the explicit zero has to come later.
            txtPerc->clear();
            Abilita({txtNumeratore, lblDM[39], txtDenominatore}, true);
            // The share stays at zero until the numerator and the denominator are both usable;
            // their handlers then write it.
            ScriviImporto(txtPercentuale[0], Money());
            // Focus is moved only on a visible page, so that a selection made from code while the
            // page is hidden does not shift it.
            if (visibile())
                txtNumeratore->setFocus();
        } else if (Index == APercentuale) {                                                   // 4
            Abilita({txtNumeratore, lblDM[39], txtDenominatore}, false);
            txtNumeratore->clear();
            txtDenominatore->clear();
            txtPerc->setEnabled(true);
            txtPerc->setText(QStringLiteral("0,00"));
            lblDM[24]->setEnabled(true);
            // Changing txtPerc to 0,00 already runs its handler, but not if the field held that
            // text before. The explicit zero makes the result the same in both cases.
            ScriviImporto(txtPercentuale[0], Money());
            if (visibile())
                txtPerc->setFocus();
        } else {                                                                              // 5
            Abilita({txtNumeratore, lblDM[39], txtDenominatore}, false);
            txtNumeratore->clear();
            txtDenominatore->clear();
            Abilita({txtPerc, lblDM[24]}, false);
            txtPerc->clear();
            // The remaining measures need no typed figure, so the share is calculated at once.
            // This cannot be left to the clear of txtPerc, which emits nothing when the field is
            // already empty.
            if (optTipoLiquidazione[0]->isChecked()) {
                ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
            } else {
                txtPercentuale[0]->clear();
                Abilita(txtPercentuale, false);
            }
        }
    });
}

// The numerator and the denominator: twins.
void CalcoloVizar::txtNumeratore_Change()
{
    Protetto("txtNumeratore_Change", [&] {
        Modificata();
        // A typed zero is removed at once. With "0" in the field, clear runs this handler again;
        // the nested run finds an empty text, skips the clear and ends, so the recursion is one
        // level deep.
        if (ValoreCampo(txtNumeratore).isZero() && !txtNumeratore->text().isEmpty())
            txtNumeratore->clear();
        // Until FrazioneCompleta accepts the two values the share keeps its last amount. The
        // denominator's handler makes the same test, so the two can be typed in either order.
        if (FrazioneCompleta(ValoreCampo(txtNumeratore), ValoreCampo(txtDenominatore)))
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
    });
}

void CalcoloVizar::txtDenominatore_Change()
{
    Protetto("txtDenominatore_Change", [&] {
        Modificata();
        if (ValoreCampo(txtDenominatore).isZero() && !txtDenominatore->text().isEmpty())
            txtDenominatore->clear();
        if (FrazioneCompleta(ValoreCampo(txtNumeratore), ValoreCampo(txtDenominatore)))
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
    });
}

void CalcoloVizar::txtPerc_Change()
{
    Protetto("txtPerc_Change", [&] {
        Modificata();
        // The kind is tested because closing the proportional group also clears this field: under
        // kinds 1 and 2 that clear must not put a share back.
        if (optTipoLiquidazione[0]->isChecked())
            ScriviImporto(txtPercentuale[0], VizarMoraleInPercentuale());
    });
}

void CalcoloVizar::txtPercentuale_Change(int Index)
{
    Protetto("txtPercentuale_Change", [&] {
        // The lire are an output here. Writing them below runs this handler again with Index 1,
        // which stops at this test, so the total is calculated once per change of the euro.
        if (Index != 0)
            return;
        ScriviLire(txtPercentuale[1], txtPercentuale[0]);
        ScriviTotaleVizarMorale();
    });
}

// ----------------------------------------- per point, forfait, total

void CalcoloVizar::txtValoreLiberoPerPunto_Change(int Index)
{
    Protetto("txtValoreLiberoPerPunto_Change", [&] {
        Modificata();
        // False means this is the echo of the twin's conversion. The outer run then does the
        // calculation, once, with both fields up to date.
        if (!SpecchiaCoppia(txtValoreLiberoPerPunto, Index, strValutaValoreLibero))
            return;
        // The euro field can be read even when lire were typed, because SpecchiaCoppia has just
        // filled it. Writing txtForfait[0] carries the result on to its lire and to the total.
        ScriviImporto(txtForfait[0], ImportoUnitarioAQuota(ValoreCampo(txtValoreLiberoPerPunto[0]), ValoreCampo(txtDMPuntiInvalidità),
                                                           ValoreCampo(txtResponsabilitaDanneggiante)));
    });
}

void CalcoloVizar::txtDMPuntiInvalidità_Change()
{
    Protetto("txtDMPuntiInvalidità_Change", [&] {
        // Same calculation as for the value per point, so a change in the points or in the value
        // leaves txtForfait equally up to date.
        ScriviImporto(txtForfait[0], ImportoUnitarioAQuota(ValoreCampo(txtValoreLiberoPerPunto[0]), ValoreCampo(txtDMPuntiInvalidità),
                                                           ValoreCampo(txtResponsabilitaDanneggiante)));
    });
}

void CalcoloVizar::txtForfait_Change(int Index)
{
    Protetto("txtForfait_Change", [&] {
        if (Index != 0)
            return;
        ScriviLire(txtForfait[1], txtForfait[0]);
        ScriviTotaleVizarMorale();
    });
}

void CalcoloVizar::txtForfait2_Change(int Index)
{
    Protetto("txtForfait2_Change", [&] {
        Modificata();
        if (!SpecchiaCoppia(txtForfait2, Index, strValutaForfait2))
            return;
        // The forfait enters the total as typed: the liability share, which the per-point, daily
        // and unit amounts take into account, is not passed to any calculation here.
        ScriviTotaleVizarMorale();
    });
}

void CalcoloVizar::ScriviTotaleVizarMorale()
{
    // The six parts are read from the euro fields and not from arguments, so a handler must have
    // written its own field before it calls this. Groups that are closed take part too, which is
    // why they are zeroed or emptied.
    ScriviImporto(txtTotaleVizarMorale[0],
                  TotaleVizarMorale(ValoreCampo(txtForfait2[0]), ValoreCampo(txtForfait[0]), ValoreCampo(txtPercentuale[0]),
                                    ValoreCampo(txtTotaleDegenza[0]), ValoreCampo(txtTotaleInterventi[0]),
                                    ValoreCampo(txtDMTotaleIT[0])));
}

void CalcoloVizar::txtTotaleVizarMorale_Change(int Index)
{
    Protetto("txtTotaleVizarMorale_Change", [&] {
        if (Index != 0)
            return;
        ScriviLire(txtTotaleVizarMorale[1], txtTotaleVizarMorale[0]);
        // Passes the total on to the summary field, the last step of the cascade on this page. The
        // lire run stops above, so the summary is written from the euro amount only.
        ScriviImporto(txtRiepilogoDM[0], ValoreCampo(txtTotaleVizarMorale[0]));
    });
}

// --------------------------------------------------- temporary rows

Money CalcoloVizar::VizarMoraleInvaliditàTemporanea()
{
    std::array<Money, 5> giorni{}, percentuali{};
    for (int r = 0; r < 5; ++r) {
        giorni[std::size_t(r)] = ValoreCampo(txtDMGiorniIT[r]);
        percentuali[std::size_t(r)] = ValoreCampo(txtDMPercentualeIT[r]);
    }
    // The :: selects the free function, which has the same name as this member. The five rows are
    // calculated together, so a change in one row rewrites them all.
    const RigheVizarMoraleTemporaneo righe = ::VizarMoraleInvaliditàTemporanea(
        giorni, percentuali, ValoreCampo(txtValoreGiornalieroDM[0]), ValoreCampo(txtResponsabilitaDanneggiante));
    // Writing a row runs its handler, which updates only the lire beside it and does not come back
    // here, so there is no loop. The total is returned, not written: each caller puts it into
    // txtDMTotaleIT[0].
    for (int r = 0; r < 5; ++r)
        ScriviImporto(txtDMValoreGiornalieroITE[r], righe.righe[std::size_t(r)]);
    return righe.totale;
}

void CalcoloVizar::txtValoreGiornalieroDM_Change(int Index)
{
    Protetto("txtValoreGiornalieroDM_Change", [&] {
        Modificata();
        if (!SpecchiaCoppia(txtValoreGiornalieroDM, Index, strValutaValoreGiornalieroDM))
            return;
        // The call on the right writes the five rows first, and only then is the total stored;
        // that store refreshes the moral damage total.
        ScriviImporto(txtDMTotaleIT[0], VizarMoraleInvaliditàTemporanea());
    });
}

void CalcoloVizar::txtDMGiorniIT_Change(int)
{
    Protetto("txtDMGiorniIT_Change", [&] { ScriviImporto(txtDMTotaleIT[0], VizarMoraleInvaliditàTemporanea()); });
}

void CalcoloVizar::txtDMPercentualeIT_Change(int)
{
    Protetto("txtDMPercentualeIT_Change", [&] { ScriviImporto(txtDMTotaleIT[0], VizarMoraleInvaliditàTemporanea()); });
}

// The lire beside each period amount follow it (the reports print them).
void CalcoloVizar::txtDMValoreGiornalieroITE_Change(int Index)
{
    // Index is the row here, not the currency: the euro and the lire of the periods are two arrays
    // of five fields side by side.
    Protetto("txtDMValoreGiornalieroITE_Change",
             [&] { ScriviLire(txtDMValoreGiornalieroITL[Index], txtDMValoreGiornalieroITE[Index]); });
}

void CalcoloVizar::txtDMTotaleIT_Change(int Index)
{
    Protetto("txtDMTotaleIT_Change", [&] {
        if (Index != 0)
            return;
        ScriviLire(txtDMTotaleIT[1], txtDMTotaleIT[0]);
        ScriviTotaleVizarMorale();
    });
}

// ----------------------------------------- hospital and operations

namespace {

// What tells the hospital days from the operations, so that scriviVoce can serve both. The
// pointers refer to the window's own fields and are not owned. The values are given by position
// where it is used, so the order of the members must not change.
struct VoceUnitaria
{
    QLineEdit *numero;
    QVector<QLineEdit *> *tabella, *utente, *totale;
    // Positions in the window's arrays: marcatore in arrOrigineValore, the two frecce in
    // imgFreccia, annulla in imgAnnulla. The hospital days use 2, 4, 5, 5 and the operations 3, 6,
    // 7, 7.
    int marcatore, frecciaTabella, frecciaUtente, annulla;
};

} // namespace

// The amount of a unit item with the marker in force; the arrows by it.
static void scriviVoce(CalcoloVizar &w, const VoceUnitaria &v, bool bRivalutaMarcatore, bool bFrecce)
{
    // The source of the value is decided again only when the table's or the user's value has
    // changed. Typing a number of days or operations keeps the marker as it is.
    if (bRivalutaMarcatore)
        w.arrOrigineValore[std::size_t(v.marcatore)] = OrigineValore(ValoreCampo((*v.tabella)[0]), ValoreCampo((*v.utente)[0]));
    // "C" selects the table's value; any other marker, an empty one included, selects the user's.
    // For the hospital days, "C" in position 2 takes txtValoreGiornalieroDegenza[0], shows arrow 4
    // and hides arrow 5 and the cancel image 5.
    const bool utente = w.arrOrigineValore[std::size_t(v.marcatore)] != QLatin1String("C");
    const Money valore = ValoreCampo(utente ? (*v.utente)[0] : (*v.tabella)[0]);
    ScriviImporto((*v.totale)[0], ImportoUnitarioAQuota(ValoreCampo(v.numero), valore, ValoreCampo(w.txtResponsabilitaDanneggiante)));
    if (!bFrecce)
        return;
    // One of the two arrows is visible at a time, pointing out the value in use. The cancel image
    // goes with the user's value, since there is nothing to cancel while the table's applies.
    w.imgFreccia[v.frecciaTabella]->setVisible(!utente);
    w.imgFreccia[v.frecciaUtente]->setVisible(utente);
    w.imgAnnulla[v.annulla]->setVisible(utente);
}

bool CalcoloVizar::DegenzaSenzaValore() const
{
    // The notice needs the days field enabled, a table selected and neither a table value nor a
    // user value. Typing a value of one's own is therefore enough to remove it.
    return txtGiorniDegenza->isEnabled() && cboTabella->currentIndex() >= 0 && ValoreCampo(txtValoreGiornalieroDegenza[0]).isZero()
           && ValoreCampo(txtMod_Degenza[0]).isZero();
}

bool CalcoloVizar::InterventoSenzaValore() const
{
    return txtNumeroInterventi->isEnabled() && cboTabella->currentIndex() >= 0 && ValoreCampo(txtValoreIntervento[0]).isZero()
           && ValoreCampo(txtMod_Interventi[0]).isZero();
}

void CalcoloVizar::AggiornaAvvisiDegenzaInterventi()
{
    lblDegenzaSenzaValore->setVisible(DegenzaSenzaValore());
    lblInterventoSenzaValore->setVisible(InterventoSenzaValore());
}

void CalcoloVizar::txtGiorniDegenza_Change()
{
    Protetto("txtGiorniDegenza_Change", [&] {
        Modificata();
        // A zero is replaced by an empty field, as for the numerator. The nested run has already
        // written the amount; the call below repeats it with the same result.
        if (ValoreCampo(txtGiorniDegenza).isZero() && !txtGiorniDegenza->text().isEmpty())
            txtGiorniDegenza->clear();
        scriviVoce(*this, {txtGiorniDegenza, &txtValoreGiornalieroDegenza, &txtMod_Degenza, &txtTotaleDegenza, 2, 4, 5, 5}, false,
                   false);
    });
}

void CalcoloVizar::txtNumeroInterventi_Change()
{
    Protetto("txtNumeroInterventi_Change", [&] {
        Modificata();
        if (ValoreCampo(txtNumeroInterventi).isZero() && !txtNumeroInterventi->text().isEmpty())
            txtNumeroInterventi->clear();
        scriviVoce(*this, {txtNumeroInterventi, &txtValoreIntervento, &txtMod_Interventi, &txtTotaleInterventi, 3, 6, 7, 7}, false,
                   false);
    });
}

void CalcoloVizar::txtValoreGiornalieroDegenza_Change(int Index)
{
    Protetto("txtValoreGiornalieroDegenza_Change", [&] {
        const VoceUnitaria v{txtGiorniDegenza, &txtValoreGiornalieroDegenza, &txtMod_Degenza, &txtTotaleDegenza, 2, 4, 5, 5};
        if (Index == 1) {
            // A change in the lire only recalculates the amount with the current marker, because
            // the marker is chosen by comparing the euro values.
            scriviVoce(*this, v, false, false);
            return;
        }
        // This write triggers the Index 1 run above while the marker is still the old one. The
        // call that follows decides the marker again and rewrites the amount, so it must stay
        // last.
        ScriviLire(txtValoreGiornalieroDegenza[1], txtValoreGiornalieroDegenza[0]);
        scriviVoce(*this, v, true, true);
    });
}

void CalcoloVizar::txtValoreIntervento_Change(int Index)
{
    Protetto("txtValoreIntervento_Change", [&] {
        const VoceUnitaria v{txtNumeroInterventi, &txtValoreIntervento, &txtMod_Interventi, &txtTotaleInterventi, 3, 6, 7, 7};
        if (Index == 1) {
            scriviVoce(*this, v, false, false);
            return;
        }
        // Same order as for the hospital day: lire first, then the marker, the amount and the
        // arrows.
        ScriviLire(txtValoreIntervento[1], txtValoreIntervento[0]);
        scriviVoce(*this, v, true, true);
    });
}

void CalcoloVizar::txtMod_Degenza_Change(int Index)
{
    Protetto("txtMod_Degenza_Change", [&] {
        Modificata();
        if (!SpecchiaCoppia(txtMod_Degenza, Index, strValutaMod_Degenza))
            return;
        // A user value can change which source applies, so the marker and the arrows are renewed
        // along with the amount. The echo run on the twin field stops above and does not repeat
        // this.
        scriviVoce(*this, {txtGiorniDegenza, &txtValoreGiornalieroDegenza, &txtMod_Degenza, &txtTotaleDegenza, 2, 4, 5, 5}, true,
                   true);
    });
}

void CalcoloVizar::txtMod_Interventi_Change(int Index)
{
    Protetto("txtMod_Interventi_Change", [&] {
        Modificata();
        if (!SpecchiaCoppia(txtMod_Interventi, Index, strValutaMod_Interventi))
            return;
        scriviVoce(*this, {txtNumeroInterventi, &txtValoreIntervento, &txtMod_Interventi, &txtTotaleInterventi, 3, 6, 7, 7}, true,
                   true);
    });
}

void CalcoloVizar::txtTotaleDegenza_Change(int Index)
{
    Protetto("txtTotaleDegenza_Change", [&] {
        if (Index != 0)
            return;
        ScriviLire(txtTotaleDegenza[1], txtTotaleDegenza[0]);
        // Comes after the lire, whose own run stops at the index test. The hospital amount reaches
        // the moral total only through this field.
        ScriviTotaleVizarMorale();
    });
}

void CalcoloVizar::txtTotaleInterventi_Change(int Index)
{
    Protetto("txtTotaleInterventi_Change", [&] {
        if (Index != 0)
            return;
        ScriviLire(txtTotaleInterventi[1], txtTotaleInterventi[0]);
        ScriviTotaleVizarMorale();
    });
}

// ------------------------------------- sub-tabs and criteria picture

void CalcoloVizar::SftTabs2_Click()
{
    Protetto("SftTabs2_Click", [&] {
        const int scheda = SftTabs2->currentIndex();                                          // 1
        if (scheda == 0) {                                                                    // 2
            if (txtGiorniDegenza->isEnabled() && visibile())
                txtGiorniDegenza->setFocus();
        } else if (scheda == 1) {                                                             // 3
            // Repeats for the temporary rows what switching off does, so that opening this tab
            // with the switch off finds them closed and the daily value at zero.
            if (optApplicaVizarMorale[1]->isChecked()) {
                Abilita({lblDM[21], lblDM[22], lblDM[25], txtValoreGiornalieroDM[0]}, false);
                ScriviEuroUtente(txtValoreGiornalieroDM, strValutaValoreGiornalieroDM, QStringLiteral("0,00"));
                txtValoreGiornalieroDM[1]->setEnabled(false);
                Abilita({lblDM[26], lblDM[27], lblDM[30], lblDM[31], lblDM[34], lblDM[35], lblDM[2], lblDM[1], lblDM[38]}, false);
                for (int r = 0; r < 5; ++r)
                    Abilita({txtDMGiorniIT[r], txtDMPercentualeIT[r], txtDMValoreGiornalieroITE[r], txtDMValoreGiornalieroITL[r]},
                            false);
                Abilita(txtDMTotaleIT, false);
            }
            // Tested after the block above, which may just have disabled the field; a disabled
            // field cannot take the focus.
            if (txtValoreGiornalieroDM[0]->isEnabled() && visibile())
                txtValoreGiornalieroDM[0]->setFocus();
        }
    });
}

void CalcoloVizar::cmdCriteri_Click()
{
    // Placed before it is shown so that it covers the frame at its present size, and raised
    // because the optional items under it would otherwise be drawn on top.
    Picture3->setGeometry(Frame26->rect());
    Picture3->show();
    Picture3->raise();
}

void CalcoloVizar::cmdChiudiCriteri_Click(int)
{
    // Only hides the picture, so the values entered beneath it are untouched and cmdCriteri can
    // show it again. The argument is not used.
    Picture3->hide();
}
