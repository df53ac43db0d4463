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
#include "calc/PassiProcedura.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void CalcoloVizar::txtEtà_Change() { ProceduraEtà(); }
void CalcoloVizar::txtMesi_Change() { ProceduraEtà(); }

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
    lblDanneggiato[12]->setVisible(nota.has_value());
    if (bBloccaCalcoloNascita)                                                       // 3
        return;
    if (txtDataSinistro->Testo() != strDataVuota) {                                  // 4
        const QString nascita = DataNascitaDaEtà(txtDataSinistro->Testo(), txtEtà->text(), txtMesi->text(),
                                                 txtDataDiNascita->Testo());
        if (nascita != txtDataDiNascita->Testo())
            txtDataDiNascita->ImpostaTesto(nascita);
    }
    AggiornaImportiPerEtà();
}

// Steps 5 and 6 of the age: the permanent amounts and the survival
// coefficients at the age the fields hold.
void CalcoloVizar::AggiornaImportiPerEtà()
{
    int a = 0, m = 0;
    try {
        a = ValoreInteger(txtEtà->text());
        m = ValoreInteger(txtMesi->text());
    } catch (const ErroreProgramma &) {
        return;
    }
    try {
        Database &db = dbArchivio();
        {                                                                              // 5
            // The point values and the permanent amounts, as the points do.
            PassiProcedura passo(QStringLiteral("txtEtà_Change"));
            AggiornaPermanentePerPunti(passo);
        }
        auto coefficiente = [&](QComboBox *tavola, QLineEdit *campo) {                 // 6
            if ((a != 0 || m != 0) && tavola->currentIndex() >= 0) {
                const auto c = CoefficienteSopravvivenza(db, tavola->currentText(), a, m);
                if (!c.ok())
                    throw ErroreProgramma(0, c.messaggio());
                campo->setText(FormattaNumeroItaliano(*c, 4, false));
            } else {
                campo->clear();
            }
        };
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

void CalcoloVizar::txtConcorsoDanneggiato_Change()
{
    Modificata();
    // The share owed; the amounts scaled by it follow with their sections.
    const Money colpa = ValoreCurrency(txtConcorsoDanneggiato->text());
    txtResponsabilitaDanneggiante->setText((Money::fromInteger(100) - colpa).formatItalian(0));
    ScriviDidascalieQuota();
}

void CalcoloVizar::txtDanneggiato_Change()
{
    Modificata();
    (intTipoPratica == 2 ? PraticaCorrente().strDefunto : PraticaCorrente().strDanneggiato) = txtDanneggiato->text();
}

void CalcoloVizar::txtDefunto_Change()
{
    Modificata();
    (intTipoPratica == 2 ? PraticaCorrente().strDanneggiato : PraticaCorrente().strDefunto) = txtDefunto->text();
}
