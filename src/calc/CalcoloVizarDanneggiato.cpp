// The injured party's frame: age and months with the column note, the birth
// date derived from them, the point-table pricing of the permanent damage
// and the survival coefficient; the liability share; the two name fields.

#include "calc/CalcoloVizar.h"

#include "db/Archivio.h"
#include "core/Date.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "calc/LookupTabellePunti.h"
#include "calc/FormuleBiologico.h"
#include "calc/ImportiControllati.h"
#include "calc/PassiProcedura.h"
#include "calc/ScritturaCampi.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Recomputes the injured party's figures whenever an input field changes, with the fields
// themselves holding the state: each handler reads text, derives values and writes other fields.
// Years and months share one path, from the column note to the birth date and then to the amounts
// that depend on age. A change of fault first writes the share owed, then runs numbered steps
// through PassiProcedura that read that share or call helpers to rewrite the amounts. The two name
// handlers write straight into the current case. Every handler calls Modificata, even when the
// input later proves unusable.
void CalcoloVizar::txtEtà_Change() { ProceduraEtà(); }
void CalcoloVizar::txtMesi_Change() { ProceduraEtà(); }

// Years and months are parsed together, so one unreadable field stops everything after Modificata:
// note, birth date and amounts stay as they were.
void CalcoloVizar::ProceduraEtà()
{
    Modificata();                                                                    // 1
    int a = 0, m = 0;
    try {
        a = ValoreInteger(txtEtà->text());
        m = ValoreInteger(txtMesi->text());
    } catch (const ErroreProgramma &) {
        return;   // not a number yet: nothing to derive
    }
    const auto nota = NotaColonnaEtà(a, m, intColonnaScelta);                         // 2
    if (nota)
        lblDanneggiato[12]->setText(*nota);
    // With no note the label is only hidden; its old text stays in it, so visibility is what tells
    // whether the note applies.
    lblDanneggiato[12]->setVisible(nota.has_value());
    // The flag holds back more than the birth date: the return also skips AggiornaImportiPerEtà,
    // so amounts and coefficients keep their previous values until something else runs it.
    if (bBloccaCalcoloNascita)                                                       // 3
        return;
    // Without an accident date there is no day to count back from, so the birth date is left
    // alone, but the amounts below are still updated.
    if (txtDataSinistro->Testo() != strDataVuota) {                                  // 4
        const QString nascita = DataNascitaDaEtà(txtDataSinistro->Testo(), txtEtà->text(), txtMesi->text(),
                                                 txtDataDiNascita->Testo());
        // Writing only a different date avoids resetting the field to the text it already shows.
        if (nascita != txtDataDiNascita->Testo())
            txtDataDiNascita->ImpostaTesto(nascita);
    }
    AggiornaImportiPerEtà();
}

// Steps 5 and 6 of the age: the permanent amounts and the survival
// coefficients at the age the fields hold.
void CalcoloVizar::AggiornaImportiPerEtà()
{
    // The age is read again from the fields rather than passed in, so this method can run without
    // ProceduraEtà. Unreadable text ends it silently, before any amount is touched.
    int a = 0, m = 0;
    try {
        a = ValoreInteger(txtEtà->text());
        m = ValoreInteger(txtMesi->text());
    } catch (const ErroreProgramma &) {
        return;
    }
    try {
        // Obtained inside the try so that a database error raised here is reported by the handler
        // below, like one from the lookups.
        Database &db = dbArchivio();
        {                                                                              // 5
            // The point values and the permanent amounts, as the points do.
            PassiProcedura passo(QStringLiteral("txtEtà_Change"));
            AggiornaPermanentePerPunti(passo);
        }
        auto coefficiente = [&](QComboBox *tavola, QLineEdit *campo) {                 // 6
            // Age 0 with 0 months counts as no age and clears the coefficient, while 0 years and 5
            // months is looked up. An index below zero means no table is selected and clears it
            // too.
            if ((a != 0 || m != 0) && tavola->currentIndex() >= 0) {
                const auto c = CoefficienteSopravvivenza(db, tavola->currentText(), a, m);
                // A failed lookup becomes an exception to reach the common error report; the field
                // then keeps its earlier coefficient.
                if (!c.ok())
                    throw ErroreProgramma(0, c.messaggio());
                campo->setText(FormattaNumeroItaliano(*c, 4, false));
            } else {
                campo->clear();
            }
        };
        // Only one coefficient field is handled per run. In a death case the income coefficient is
        // filled for option 1 and emptied for the others, and txtCoefficienteSopravvivenza is not
        // touched.
        if (!bVizarDaMorte)
            coefficiente(cboTavolaSopravvivenza, txtCoefficienteSopravvivenza);
        else if (optDPTipoPerditaReddito[1]->isChecked())
            coefficiente(cboTavolaSopravvivenzaReddito, txtCoefficienteSopravvivenzaReddito);
        else
            txtCoefficienteSopravvivenzaReddito->clear();
    } catch (const DatabaseError &e) {
        MostraErroreProcedura(e.messaggio(), QStringLiteral("CalcoloVizar"), QStringLiteral("txtEtà_Change"), 0);
    } catch (const ErroreProgramma &e) {
        MostraErroreProcedura(e.descrizione(), QStringLiteral("CalcoloVizar"), QStringLiteral("txtEtà_Change"), 0);
    }
}

// The contributory fault: the share owed, then every amount scaled by it, in
// one pass and in a fixed order, then the sixteen captions.
void CalcoloVizar::txtConcorsoDanneggiato_Change()
{
    PassiProcedura passo(QStringLiteral("txtConcorsoDanneggiato_Change"));
    Modificata();                                                                             // 1
    const Money colpa = ValoreCurrency(txtConcorsoDanneggiato->text());
    // The share is what remains of 100: a fault of 30 gives 70. It must be written before the
    // steps run, because l is read back from this field.
    txtResponsabilitaDanneggiante->setText((Money::fromInteger(100) - colpa).formatItalian(0));   // 2
    if (txtConcorsoDanneggiato->text().trimmed().isEmpty()) {                                 // 3
        txtConcorsoDanneggiato->setText(QStringLiteral("0"));
        // The zero written under the user's typing is selected, so the next
        // key replaces it ("15", not "015").
        if (txtConcorsoDanneggiato->hasFocus())
            txtConcorsoDanneggiato->selectAll();
    }
    const Money l = ValoreCurrency(txtResponsabilitaDanneggiante->text());
    auto importo = [](const QLineEdit *c) { return ValoreCampo(c); };
    auto scrivi = [](QLineEdit *c, Money m) { ScriviImporto(c, m); };
    // With no interpolated point value above zero, the permanent amounts and their caption are
    // left as they are.
    if (importo(txtValorePuntoInterpolato[0]) > Money()) {                                   // 4
        // Read once, so the amounts and the caption work from the same data.
        const DatiPermanente d = LeggiDatiPermanente(TabellaScelta());
        passo(4, [&] { ScriviImportiPermanenti(d); });
        passo(4, [&] { AggiornaDidascaliaSuperato20(d); });
    }
    passo(5, [&] {                                                                            // 5
        // The daily value in use decides, the table's or the user's.
        const bool conValore = arrOrigineValore[1] == QLatin1String("C") ? !CampoVuoto(txtValoreGiornalieroITA[0])
                                                                         : !CampoVuoto(txtMod_ValoreGiornalieroITA[0]);
        // A blank daily value or blank days empties the amount instead of showing a computed zero.
        if (conValore && !txtGiorniITA->text().trimmed().isEmpty())
            ScriviITA();
        else
            txtITA[0]->clear();
    });
    for (int i = 0; i < txtGiorniITP.size(); ++i)                                             // 6
        passo(6, [&] {
            // Each row is its own step under number 6, and a row without days is cleared, not
            // priced.
            if (txtGiorniITP[i]->text().trimmed().isEmpty())
                txtParzialeITPE[i]->clear();
            else
                scrivi(txtParzialeITPE[i], ImportoITP(importo(txtGiorniITP[i]), ValoreGiornalieroInUso(),
                                                      importo(txtPercentualeITP[i]), l));
        });
    // Unlike steps 5 and 6, this step and the next have no blank test: they always write a result.
    // The origin code "C" again picks between the two value fields.
    passo(7, [&] {                                                                            // 7
        const Money valore = arrOrigineValore[2] == QLatin1String("C") ? importo(txtValoreGiornalieroDegenza[0])
                                                                       : importo(txtMod_Degenza[0]);
        scrivi(txtTotaleDegenza[0], ImportoUnitarioAQuota(importo(txtGiorniDegenza), valore, l));
    });
    passo(8, [&] {                                                                            // 8
        const Money valore = arrOrigineValore[3] == QLatin1String("C") ? importo(txtValoreIntervento[0])
                                                                       : importo(txtMod_Interventi[0]);
        scrivi(txtTotaleInterventi[0], ImportoUnitarioAQuota(importo(txtNumeroInterventi), valore, l));
    });
    if (optApplicaDPIT[0]->isChecked())                                                       // 9
        for (int i = 0; i < txtDPParzialeITE.size(); ++i)
            passo(9, [&] { scrivi(txtDPParzialeITE[i], PerditaRedditoTemporanea(i)); });
    passo(10, [&] {                                                                           // 10
        scrivi(txtForfait[0], ImportoUnitarioAQuota(importo(txtValoreLiberoPerPunto[0]), importo(txtDMPuntiInvalidità), l));
    });
    // The source is a separate field that this step leaves unscaled, so changing the fault from 30
    // to 20 starts again from the full figure instead of compounding.
    passo(11, [&] { scrivi(txtTotaleVizarMoraleDaMorte[0], ImportoAQuota(importo(txtTotaleConclusivo[0]), l)); });   // 11
    passo(12, [&] { scrivi(txtDMTotaleIT[0], VizarMoraleInvaliditàTemporanea()); });          // 12
    passo(13, [&] { scrivi(txtDPSpecifica[0], PerditaRedditoPermanente()); });               // 13
    // The totals at the new share, by the handlers that write them as the
    // amounts are typed.
    passo(14, [&] { txtDMCategoria_Change(0); });                                            // 14
    passo(15, [&] { TotaleAltriDanniAQuota(); });                                             // 15
    if (bVizarDaMorte)                                                                        // 16
        passo(16, [&] {
            const int tipo = opzioneScelta(optDPTipoPerditaReddito);
            // The source depends on the chosen kind of income loss. Any other choice gives null,
            // as does value() for an index out of range, and the total is then left unchanged.
            QLineEdit *fonte = tipo == 0 ? txtDPRedditoCongiunto.value(2)
                               : tipo == 1 ? txtDPRedditoCongiunto.value(4)
                               : tipo == 2 ? txtForfaitReddito.value(0) : nullptr;
            if (fonte)
                scrivi(txtTotaleVizarPatrimoniale[0], ImportoAQuota(importo(fonte), l));
        });
    ScriviDidascalieQuota();                                                                  // 17
}

// For case type 2 the two names swap places: this field fills strDefunto and txtDefunto fills
// strDanneggiato. Both handlers must keep opposite conditions, or the two fields would overwrite
// the same name.
void CalcoloVizar::txtDanneggiato_Change()
{
    Modificata();
    (intTipoPratica == 2 ? PraticaCorrente().strDefunto : PraticaCorrente().strDanneggiato) = txtDanneggiato->text();
}

// Mirror of the handler above: type 2 writes strDanneggiato, other types strDefunto.
void CalcoloVizar::txtDefunto_Change()
{
    Modificata();
    (intTipoPratica == 2 ? PraticaCorrente().strDanneggiato : PraticaCorrente().strDefunto) = txtDefunto->text();
}
