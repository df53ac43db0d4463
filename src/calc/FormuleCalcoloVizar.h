#pragma once
// The rules of the calculation window's own life cycle as plain functions:
// caption and case label, the age column and its note, the birth date derived
// from the age, the override markers, the amounts that expenses and advances
// carry into the ledger and the archive, the result-panel captions, the
// save's refusal check, the help topics, the key table, the placement and the
// grid column widths. The window calls them; the tests run them headless.

#include "core/Money.h"
#include "calc/TabellaScal.h"

#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// An amount as an euro field shows it: "#,##0.00", with the third and
// fourth decimal only when the amount has them, so no stored figure is lost.
QString TestoImporto(Money importo);

// "<title> -- Pratica n. 12/2005", with "-3" when the progressive is above 1.
QString EtichettaPratica(const QString &numero, const QString &anno, int progressivo);
QString TitoloCalcoloVizar(const QString &titolo, const QString &numero, const QString &anno, int progressivo);

// Age column of a point table: the age (rule 0) or the age + 1 (rule 1),
// never above 100, never below 1.
int ColonnaEtà(int anni, int regola);
// The note under the age: empty optional when it is to be hidden.
std::optional<QString> NotaColonnaEtà(int anni, int mesi, int regola);

// The birth date derived from the age at the accident date: the accident
// date moved back by years × 12 + months calendar months (the day clamped to
// the month's end). An existing birth date keeps its day, clamped too, so
// the result is always a real date. Without an accident date (the empty mask)
// the birth date comes back unchanged.
QString DataNascitaDaEtà(const QString &dataSinistro, const QString &anni, const QString &mesi,
                         const QString &dataNascita);

// "C" when the user value is 0 or equals the table value, else "U".
QString OrigineValore(Money curCalcolato, Money curUtente);

// a × b in the money type: the exact product brought back to four decimals,
// half to even.
Money ProdottoImporti(Money a, Money b);
// a / b in the money type, half to even; 0 when b is 0.
Money QuozienteImporti(Money a, Money b);
// The permanent damage on the user's point value: u × p × s / 100, every
// product in the money type.
Money ImportoIPUtente(Money valorePunto, Money punti, Money quota);

struct ImportiValute
{
    Money curE;
    Money curL;
};
// Ledger row of an expense read from the archive: the amount scaled by the
// share s (a percentage); the converted side rounded as its display rounds
// (whole lire, euro cents), halves away from zero.
ImportiValute ImportiScalSpesaCaricata(Money importo, bool bEuro, Money quota);
// Ledger row of an expense written from the grid when its page is left:
// m × s / 100 in the money type, the other side through EuroInLire/LireInEuro.
ImportiValute ImportiScalSpesaGriglia(Money importo, bool bEuro, Money quota);
// Ledger row of an advance written from the grid: whole lire half to even,
// or euro to two decimals half to even.
ImportiValute ImportiScalAccontoGriglia(Money importo, bool bEuro);
// Stored advance: the other currency to four decimals.
ImportiValute ImportiAccontoArchivio(Money importo, bool bEuro);

// The four expense categories, in the order of their total fields.
const std::array<QString, 4> &CategorieTotaliSpese();
// Index in that order (exact comparison), -1 for any other text.
int IndiceCategoriaSpesa(const QString &categoria);
// A category total from its euro and lire sums: euro + lire in euro,
// lire + euro in lire.
ImportiValute TotaleCategoria(Money sommaE, Money sommaL);

// The three result-panel captions that follow the dates (empty accident
// date: the empty mask).
struct DidascalieDate
{
    QString lblRivalutazione2;
    QString lblRivalutazione11;
    QString lblRivalutazione8;
};
DidascalieDate DidascalieRisultato(const QString &dataSinistro, const QString &dataLiquidazione,
                                   bool bNonCalcolareAestimatio);
// "(+12,35)" of a part over A; empty when the part is 0 or less, or A is 0.
QString DidascaliaPercentuale(Money parte, Money totaleA);

// The save's check on the moral percentage: the field to focus when the save
// must refuse ("txtNumeratore" or "txtPerc"), empty when it may go on.
QString CampoRifiutoRegistrazione(bool bMoraleApplicato, bool bInProporzione, int intMisura,
                                  bool bNumeratoreVuoto, bool bDenominatoreVuoto, double dblPercentuale);
QString TestoRifiutoRegistrazione();

// Help topics of a help picture (in the order they open; picture 49 shows
// the survival-table help and opens none) and of a page's help button.
QList<int> ArgomentiGuidaImmagine(int indice, bool bVizarDaMorte, bool bMorte2Visibile, bool bMorte3Visibile);
int ArgomentoGuidaScheda(int indice, bool bVizarDaMorte);
inline constexpr int ArgomentoGuidaFinestra = 761;

enum class AzioneTastoCalcolo {
    Nessuna, Guida, Calcolatrice, Convertitore, BloccoNote,
    TabelleMicro, TabelleTribunali, TabelleAccessorie, IndiciISTAT, TassoLegale, PreferenzeStampa
};
struct TastoCalcolo
{
    AzioneTastoCalcolo azione = AzioneTastoCalcolo::Nessuna;
    bool bPassa = true;   // false: the key is swallowed
};
// The key table of the window (Qt key and modifiers).
TastoCalcolo AzioneTasto(int tasto, Qt::KeyboardModifiers modificatori);

// Placement without a remembered one: 99% by 95% of the screen, centred;
// when the work area is not the whole screen, at the top edge, or 450 twips
// down with the taskbar at the top, or as centred with it on the left.
QRect PosizioneCalcoloVizar(const QRect &schermo, const QRect &areaLavoro, double dpi);

// Widths of the six shown columns of a grid of width w.
std::array<double, 6> LarghezzeColonneGriglia(bool bAcconti, double w);

// The rate carry of the ledger table, in date order (rows of one date by
// key): a program-made row with a rate other than 0 (or none) keeps it;
// every other row takes the rate of the row before it, -1 for the first.
void RiportaTassi(std::vector<TabellaScal::RigaTasso> &righe);
