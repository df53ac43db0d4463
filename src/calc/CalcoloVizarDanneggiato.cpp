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
    try {
        Database &db = dbArchivio();
        const Money p = ValoreCurrency(txtPuntiInvalidità->text());                   // 5
        const Money s = ValoreCurrency(txtResponsabilitaDanneggiante->text());
        const QString tabella = cboTabella->currentIndex() >= 0 ? cboTabella->currentText() : QString();
        const QString colonna = QString::number(ColonnaEtà(a, intColonnaScelta));
        if (!p.isZero() && (a != 0 || m != 0) && !tabella.isEmpty()) {
            auto valore = [&](const QString &variante) {
                const auto v = ValoreDaTabellaPunti(db, tabella, variante, colonna, p);
                if (!v.ok())
                    throw ErroreProgramma(0, v.messaggio());
                return *v;
            };
            const double t = valore(QString());
            txtValorePuntoInterpolato[0]->setText(TestoImporto(QuozienteImporti(Money::fromDouble(t), p)));
            if (arrOrigineValore[0] == QLatin1String("U")) {
                const Money u = ValoreCurrency(txtMod_ValorePuntoInterpolato[0]->text());
                txtIP[0]->setText(TestoImporto(ImportoIPUtente(u, p, s)));
                txtIPVizar[0]->setText(QStringLiteral("0,00"));
                txtIPSofferenza[0]->setText(QStringLiteral("0,00"));
            } else {
                txtIP[0]->setText(TestoImporto(Money::fromDouble(s.toDouble() * valore(QString()) / 100.0)));
                if (bTabellaBis) {
                    txtIPVizar[0]->setText(TestoImporto(Money::fromDouble(s.toDouble() * valore(QStringLiteral("_bis")) / 100.0)));
                    txtIPSofferenza[0]->setText(
                        TestoImporto(ValoreCurrency(txtIP[0]->text()) - ValoreCurrency(txtIPVizar[0]->text())));
                }
            }
            const auto minMax = RecuperaMinMax(db, tabella);
            const bool conMinMax = minMax.ok() && *minMax;
            if (conMinMax) {
                const Money minimo = Money::fromDouble(valore(QStringLiteral("_min")) / p.toDouble());
                const Money massimo = Money::fromDouble(valore(QStringLiteral("_max")) / p.toDouble());
                const QString euro = Funzioni().strSimboloEuro + QStringLiteral(". ");
                lblMinMax[0]->setText(QStringLiteral("Valore punto minimo:"));
                lblMinMax[1]->setText(euro + minimo.formatItalian(2));
                lblMinMax[2]->setText(QStringLiteral("(L. ") + EuroInLire(minimo).formatItalian(0) + QLatin1Char(')'));
                lblMinMax[3]->setText(QStringLiteral("Valore punto massimo:"));
                lblMinMax[4]->setText(euro + massimo.formatItalian(2));
                lblMinMax[5]->setText(QStringLiteral("(L. ") + EuroInLire(massimo).formatItalian(0) + QLatin1Char(')'));
                lblMinMax[6]->setText(QStringLiteral("Valore punto medio:"));
                lblMinMax[7]->setText(euro + ValoreCurrency(txtValorePuntoInterpolato[0]->text()).formatItalian(2));
                lblMinMax[8]->setText(QStringLiteral("(L. ") + ValoreCurrency(txtValorePuntoInterpolato[1]->text()).formatItalian(0)
                                      + QLatin1Char(')'));
            }
            for (QLabel *l : std::as_const(lblMinMax))
                l->setVisible(conMinMax);
            if (!lblSuperato20PerCento->isHidden()) {
                const Money tetto = Money::fromDouble(s.toDouble() * t / 100.0 * 1.2);
                lblSuperato20PerCento->setText(
                    QStringLiteral("ATTENZIONE: è stato superato il 20% dell'importo del danno biologico liquidabile (max ")
                    + Funzioni().strSimboloEuro + QStringLiteral(". ") + tetto.formatItalian(2) + QStringLiteral(" (L. ")
                    + EuroInLire(tetto).formatItalian(0) + QStringLiteral("))"));
            }
        } else {
            for (QLineEdit *t : {txtValorePuntoInterpolato[0], txtIP[0], txtIPVizar[0], txtIPSofferenza[0]})
                t->setText(QStringLiteral("0,00"));
            lblSuperato20PerCento->hide();
            shpSuperato20PerCento->hide();
            for (QLabel *l : std::as_const(lblMinMax))
                l->hide();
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
