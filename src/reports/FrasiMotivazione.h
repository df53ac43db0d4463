#pragma once
// Internal to the explanatory texts: the reading of the window's values as
// the texts write them, and the passages the injury and the death text
// share word for word.

#include "reports/ContestoStampa.h"
#include "reports/TestoMotivazione.h"
#include "calc/ValoriCalcoloVizar.h"

#include <QDate>
#include <QString>

inline const QString ACapo = QStringLiteral("\r\n");
inline const QString Tab = QStringLiteral("\t");

class ScritturaTesto
{
public:
    ScritturaTesto(const ValoriCalcoloVizar &v, const ContestoStampa &c) : v(v), c(c) {}

    const ValoriCalcoloVizar &v;
    const ContestoStampa &c;
    QString t;   // the text so far

    ScritturaTesto &operator<<(const QString &pezzo)
    {
        t += pezzo;
        return *this;
    }
    ScritturaTesto &operator<<(QLatin1Char carattere)
    {
        t += carattere;
        return *this;
    }
    ScritturaTesto &operator<<(QLatin1String pezzo)
    {
        t += pezzo;
        return *this;
    }

    static QString el(const QString &base, int i) { return base + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }
    // The field as the window shows it.
    QString campo(const QString &nome) const { return v.testo(nome); }
    QString campo(const QString &base, int i) const { return campo(el(base, i)); }
    Money importo(const QString &nome) const { return v.importo(nome); }
    Money importo(const QString &base, int i) const { return importo(el(base, i)); }
    bool positivo(const QString &nome) const { return importo(nome) > Money(); }
    bool positivo(const QString &base, int i) const { return positivo(el(base, i)); }
    bool nonZero(const QString &nome) const { return !importo(nome).isZero(); }
    bool nonZero(const QString &base, int i) const { return nonZero(el(base, i)); }
    // The chosen index of an option array (one past the last when none).
    int opzione(const QString &nome) const { return v.opzione(nome); }
    bool scelta(const QString &nome, int i) const { return v.opzione(nome) == i; }
    // "€. 1.234,56".
    QString euro(Money m) const { return TestoImporto(c, m); }
    QString euro(const QString &base, int i) const { return euro(importo(base, i)); }
    // Euro of element i and lire of element i + 1, the closing bracket left
    // to the caller: "€. 1.000,00 (pari a L. 1.936.270" or "... (L. 1.936.270".
    QString coppiaPari(const QString &base, int i = 0) const;
    QString coppiaL(const QString &base, int i = 0) const;
    // The field read as a number: with no grouping ("##0.00", "##0.000").
    QString formato(const QString &nome, int decimali) const;
    // The field as a plain number (no grouping, only needed decimals).
    QString semplice(const QString &nome) const { return NumeroSemplice(importo(nome)); }
    // A whole-number field, 0 when empty or not a number.
    int intero(const QString &nome) const;
    // Appends "." unless the text already ends with one.
    void chiudiPunto();
};

// "5 maggio 2009".
QString DataEstesa(const QDate &d);
// "dd-mm-yyyy", empty for no date.
QString DataBreve(const QDate &d);

// The disclaimer of the heading, one line.
QString AvvertenzaTesto();
// The sentence on the table basis of the permanent damage, after its line
// break: Law 57/2001 for a micro-permanent table, else the court's criteria.
QString CriterioTabellareBiologico(const QString &tabella);
// The words of the move of the table amounts: the accident before the table
// date devalues.
struct DirezioneAestimatio
{
    QString strPosizione;    // "precedente" / "successivo"
    QString strOperazione;   // "devalutazione" / "rivalutazione"
    QString strParticipio;   // "devalutata" / "rivalutata"
};
DirezioneAestimatio Direzione(const QDate &dataSinistro, const QDate &dataTabella);
// The summary's opening sentence, up to "sono quindi i seguenti:".
QString IntroduzioneRiepilogo();
// "Tale danno è stato calcolato utilizzando le tabelle ... (<table date>)."
QString FraseTabelleBiologico(const QString &tabella, const QDate &dataTabella);
// The three paragraphs on the end of the temporary disability, each after
// its line break.
QString ParagrafiFineTemporanea(const DirezioneAestimatio &d, const QString &strDataSinistro, int giorni, const QDate &fine);
// "La percentuale di <op> ... è pari a " up to the amount.
QString FrasePercentualeAestimatio(const DirezioneAestimatio &d, double percentuale, const QDate &fine);
// The opening of the temporary damage brought to the accident date.
inline const QString strTemporaneoCalcolato =
    QStringLiteral("Il danno biologico da invalidità temporanea è stato calcolato (vedi sopra) nella misura di ");
inline const QString strTemporaneoAllaDataSinistro =
    QStringLiteral("Tale importo va riportato in valori monetari alla data di verificazione del fatto dannoso e, "
                   "conseguentemente, la liquidazione va determinata in base ai medesimi criteri di cui sopra, "
                   "nella misura di ");
inline const QString strPatrimonialiLiquidati =
    QStringLiteral("I danni patrimoniali (capacità lavorativa) sono stati liquidati in ");
inline const QString strRedditoAllaDataSinistro =
    QStringLiteral("tale liquidazione è stata determinata con riferimento al redditi percepito dal danneggiato con riferimento "
                   "alla data del sinistro e, di conseguenza, i valori monetari liquidati vanno presi direttamente nel loro "
                   "importo come sopra determinato (senza necessità di procedere a rivalutazioni o devalutazioni).");
inline const QString strMaterialiDeterminati =
    QStringLiteral("I danni materiali (esborsi) sono stati determinati complessivamente in ");
inline const QString strDateEsborsi =
    QStringLiteral("le date di liquidazione sono quelle in cui sono avvenuti gli esborsi (ovvero, in via di accettabile "
                   "approssimazione, quella del fatto dannoso); per tali danni sono queste le date di decorrenza ai fini "
                   "della rivalutazione monetaria e degli interessi.");
// The material damages' opening, from "DANNI MATERIALI." to "dell'evento lesivo):".
QString IntroduzioneDanniMateriali();

// The advances: the list and how they are set against the damage, each
// part after its line break; intestazione is the words that open the
// passage of the Supreme Court.
void ScriviAcconti(ScritturaTesto &s, const QString &intestazione);
// Revaluation, the line break that follows in every case, interest.
void ScriviRivalutazioneEInteressi(ScritturaTesto &s);
// The seven lines of the result panel and the split of the total; the
// death text puts two TABs after every label but the first, the injury
// text one and a TAB at the end of the lines.
void ScriviSommeDovute(ScritturaTesto &s, bool bMorte);

// A refusal: the warning and the field to focus.
EsitoTestoMotivazione RifiutoTesto(const QString &avviso, const QString &campo = QString());
// What the summary needs when the amounts are brought to the date of the
// wrong: the table date, the accident date, the end of the temporary
// disability with its days, and the permanent damage moved there.
struct DatiAestimatio
{
    QDate dataTabella, dataSinistro, fine;
    int giorni = 0;
    EsitoAestimatio spostato;
};
// The checks before a text is built, in their order: one of the six summary
// amounts not 0, the injured party, the deceased (death text); then, when the
// amounts are brought to the date of the wrong, a court table with its date
// and an accident date, and the permanent damage (the field named) moved to
// the end of the temporary disability. A refusal names what is missing.
EsitoTestoMotivazione VerificheTesto(const ScritturaTesto &s, const QStringList &importiRiepilogo, bool bDefunto,
                                     const QString &campoPermanente, FontiTestoMotivazione &fonti, DatiAestimatio &a);
