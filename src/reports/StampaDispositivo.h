#pragma once
// The operative part of the judgment on the case: the counterparty declared
// liable in the share of liability, ordered to pay the total due (in figures
// and in words), the costs and the expert's fees, with blanks for what the
// program does not know; drawn in the print preview or typed into a
// Word-format document from the template "Dispositivo sentenza".

#include "reports/ContestoStampa.h"
#include "ui/AnteprimaStampa.h"

// "12.345,67 (dodicimila trecentoquarantacinque virgola sessantasette)":
// the total as shown, then its whole part and its cents in words, taken
// from the amount itself ("meno …" for a negative one).
QString FraseImportoInLettere(const QString &testoTotale);

struct TestiDispositivo
{
    QString strPunto1, strPunto2, strPunto3;
};
TestiDispositivo PuntiDispositivo(const ValoriCalcoloVizar &v);

// The document: the title, the 19 lines, the footer.
void CreaProspettoDispositivo(Impaginatore &vp, const ValoriCalcoloVizar &v, const ContestoStampa &c);

class StampaDispositivo : public AnteprimaStampa
{
    Q_OBJECT
public:
    explicit StampaDispositivo(const ValoriCalcoloVizar &v, QWidget *parent = nullptr);
    static OpzioniAnteprima Opzioni();

private:
    ValoriCalcoloVizar m_valori;
    ContestoStampa m_contesto;
};

// The two variants run by the calculation window's command; neither is
// made, and the user is told why, for a total due of 0 or less.
void StampaDispositivoModelloInterno(const ValoriCalcoloVizar &v, QWidget *parent);
void StampaDispositivoWord(const ValoriCalcoloVizar &v);
