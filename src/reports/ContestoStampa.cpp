#include "reports/ContestoStampa.h"

#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"

ContestoStampa ContestoCorrente()
{
    ContestoStampa c;
    c.strSimboloEuro = Funzioni().strSimboloEuro.isEmpty() ? QStringLiteral("€") : Funzioni().strSimboloEuro;
    c.strTitoloApplicazione = strTitoloApplicazione();
    const InfoUtente u = LeggiInfoUtente();
    c.strNomeUtente = u.strNome;
    c.strSocietàUtente = u.strSocietà;
    return c;
}

QString TestoImporto(const ContestoStampa &c, Money importo) { return c.strSimboloEuro + QStringLiteral(". ") + Cifra(importo); }

QString Cifra(Money importo) { return importo.formatItalian(2); }

QString NumeroSemplice(Money valore)
{
    QString t = valore.toDecimalText();
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
