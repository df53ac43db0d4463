#include "reports/ContestoStampa.h"

#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "platform/Impaginatore.h"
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

QString EtàDefunto(const QString &anni, const QString &mesi)
{
    const int a = int(ValoreCurrency(anni).toDouble()), m = int(ValoreCurrency(mesi).toDouble());
    if (a <= 0 && m <= 0)
        return QString();
    QString t = QStringLiteral(" (età alla data del sinistro: ") + anni + QStringLiteral(" anni");
    if (m > 0)
        t += QStringLiteral(" e ") + mesi + QStringLiteral(" mesi");
    return t + QLatin1Char(')');
}

void InizioDocumentoPratica(Impaginatore &vp, const ContestoStampa &c, const QString &margineSinistro,
                            const QString &margineDestro, const QString &xTitolo)
{
    vp.iniziaDocumento();
    vp.impostaMargini(margineSinistro, margineDestro, "2cm", "2cm");
    vp.impostaCarattere(QStringLiteral("Arial"), 10);
    vp.impostaGrassetto(false);
    vp.impostaCorsivo(false);
    vp.impostaSottolineato(false);
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.impostaXCorrente(xTitolo);
    vp.impostaYCorrente("1.2cm");
    vp.scriviParagrafo(c.strTitoloApplicazione);
}

void PiePaginaEFinePratica(Impaginatore &vp, const ContestoStampa &c)
{
    vp.impostaCaratterePiePagina(QStringLiteral("Arial"), 10);
    vp.impostaDistanzaPiePagina("1.2cm");
    vp.impostaMargineSinistro("2cm");
    vp.impostaPiePagina(c.strNomeUtente + QStringLiteral(" - ") + c.strSocietàUtente, QString(),
                        QStringLiteral("Pagina ") + Impaginatore::SegnapostoPagina + QStringLiteral(" di ")
                            + Impaginatore::SegnapostoPagine);
    vp.fineDocumento();
}
