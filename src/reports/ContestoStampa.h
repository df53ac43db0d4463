#pragma once
// What the case reports take besides the calculation window's values: the
// euro-sign preference, the application title and the user's name and
// company for the footers, and the forms in which the reports write amounts
// and plain numbers.

#include "core/Money.h"
#include "calc/ValoriCalcoloVizar.h"

#include <QString>

class Impaginatore;

struct ContestoStampa
{
    QString strSimboloEuro = QStringLiteral("€");
    QString strTitoloApplicazione;
    QString strNomeUtente;
    QString strSocietàUtente;
};
// The running program's: Funzioni().strSimboloEuro, strTitoloApplicazione(),
// the user's name and company from the settings.
ContestoStampa ContestoCorrente();

// "€. 12.345,60": the sign, ". ", the amount "#,##0.00".
QString TestoImporto(const ContestoStampa &c, Money importo);
// "12.345,60".
QString Cifra(Money importo);
// A field read as a number, written without thousands separator and with a
// decimal comma only when it has decimals ("12", "12,5").
QString NumeroSemplice(Money valore);

// The deceased's age at the accident, " (età alla data del sinistro: 42 anni
// e 3 mesi)", the months only when there are any; empty when both are 0.
QString EtàDefunto(const QString &anni, const QString &mesi);

// The start of a case report's document: a new document with these margins,
// Arial 10 with no style, left alignment, and the application title written
// 1.2 cm from the top at xTitolo.
void InizioDocumentoPratica(Impaginatore &vp, const ContestoStampa &c, const QString &margineSinistro,
                            const QString &margineDestro, const QString &xTitolo);
// The footer of the case reports and the document's end: Arial 10, 1.2 cm
// from the bottom edge, from 2 cm on the left; the user's name " - " company
// on the left, "Pagina n di N" on the right of every page.
void PiePaginaEFinePratica(Impaginatore &vp, const ContestoStampa &c);

// Readers of the values by design name.
struct LettoreValori
{
    const ValoriCalcoloVizar &v;
    const ContestoStampa &c;

    QString testo(const QString &nome) const { return v.testo(nome); }
    QString testo(const QString &nome, int i) const { return v.testo(nome + QStringLiteral("(%1)").arg(i)); }
    Money importo(const QString &nome) const { return v.importo(nome); }
    Money importo(const QString &nome, int i) const { return v.importo(nome + QStringLiteral("(%1)").arg(i)); }
    // The euro amount of a field with its sign: "€. 1.234,50".
    QString euro(const QString &nome, int i) const { return TestoImporto(c, importo(nome, i)); }
    QString euro(const QString &nome) const { return TestoImporto(c, importo(nome)); }
    // Its figure alone: "1.234,50".
    QString cifra(const QString &nome, int i) const { return Cifra(importo(nome, i)); }
    QString cifra(const QString &nome) const { return Cifra(importo(nome)); }
    int opzione(const QString &nome) const { return v.opzione(nome); }
    bool visibile(const QString &nome) const { return v.visibili.value(nome); }
    bool visibile(const QString &nome, int i) const { return visibile(nome + QStringLiteral("(%1)").arg(i)); }
};
