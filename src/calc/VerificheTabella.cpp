/*
 * Judges whether a table of compensation points fits an accident, and words the Italian notice for
 * each outcome. One path turns the shown table name into a key, reads that table's detail row and
 * compares its dates with the accident. The other sorts the points into a band and crosses it with
 * the accident date and the kind of table, which gives a code from 1 to 12 and sometimes a text.
 * VerificaPuntiLegge57 wraps this second path and adds a refusal for points that no band holds.
 * The caller owns the only state that lasts between checks, the bAvvisoLegge57 flag.
 */
#include "calc/VerificheTabella.h"

#include "calc/LookupTabellePunti.h"
#include "core/Valori.h"
#include "tables/ChiaviTabelle.h"

#include <QStringList>

namespace {

// An invalid date gives an empty string.
QString testoData(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// Joined by a lone CR with none at the end, so a caller can append more text after its own breaks.
QString righe(const QStringList &l) { return l.join(QLatin1Char('\r')); }

// The hint for code 3: 1 to 9 points, an accident before the law and another table chosen.
const QString &testoH()
{
    // Built at the first call and kept, so the reference handed out stays good for later calls.
    static const QString t = righe({QStringLiteral("ATTENZIONE!"),
                                    QStringLiteral("Quando l'invalidità permanente non supera il 9% può essere"),
                                    QStringLiteral("utilizzata la tabella della legge n. 57/2001 (micropermanenti)"),
                                    QStringLiteral("anche per fatti lesivi antecedenti alla sua entrata in vigore"),
                                    QStringLiteral("e diversi da sinistri stradali o nautici. Per utilizzare tali"),
                                    QStringLiteral("criteri richiamare la corrispondente tabella nella casella"),
                                    QStringLiteral("\"Tabella da utilizzare\"")});
    return t;
}

// The notice for code 4: no points yet, an accident before the law and the micro-permanent table.
const QString &testoA()
{
    static const QString t = righe({QStringLiteral("ATTENZIONE!"),
                                    QStringLiteral("La data del fatto lesivo è \"antecedente\" a quella di"),
                                    QStringLiteral("applicazione della Legge n. 57/2001 che è obbligatoriamente"),
                                    QStringLiteral("applicabile per danni derivanti da sinistri stradali o"),
                                    QStringLiteral("nautici avvenuti \"dopo\" il 04-04-2001 e solo nei casi"),
                                    QStringLiteral("di invalidità permanenti non superiori al 9%. E' comunque"),
                                    QStringLiteral("giuridicamente ammissibile utilizzare i criteri di tale"),
                                    QStringLiteral("legge anche per fatti lesivi avvenuti in epoca antecedente"),
                                    QStringLiteral("al 04-04-2001 e/o diversi dai sinistri stradali o nautici")});
    return t;
}

// The refusal for code 5, used when the accident came before the law.
const QString &testoB()
{
    static const QString t = righe({QStringLiteral("ERRORE!"),
                                    QStringLiteral("I criteri della legge n. 57/2001 non si applicano alle"),
                                    QStringLiteral("invalidità permanenti superiori al 9%. Cambiare la tabella"),
                                    QStringLiteral("o ridurre i punti di invalidità")});
    return t;
}

// The warning for code 9. It names the chosen table, so it is built at each call and returned by
// value, unlike its neighbours.
QString testoC(const QString &strTabella)
{
    return righe({QStringLiteral("ATTENZIONE!"),
                  QStringLiteral("Possibilità di errore giuridico. L'utente ha selezionato"),
                  QStringLiteral("la tabella ") + strTabella + QStringLiteral("."),
                  QStringLiteral("Per invalidità fino al 9%, se si tratta di danni derivanti"),
                  QStringLiteral("da sinistri stradali o nautici avvenuti \"dopo\" il 04-04-2001,"),
                  QStringLiteral("è obbligatorio l'utilizzo delle tabelle della L. 5 marzo 2001."),
                  QStringLiteral("E' legale mantenere le tabelle del Tribunale solo se si tratta"),
                  QStringLiteral("di un danno avente origine diversa")});
}

// The refusal for code 11, used from the law's first day on and when the accident date is unknown.
const QString &testoD()
{
    static const QString t = righe({QStringLiteral("ERRORE!"),
                                    QStringLiteral("La tabella delle micropermanenti della L. 5 marzo 2001 n. 57"),
                                    QStringLiteral("è applicabile solo per invalidità fino ad un massimo del 9%."),
                                    QStringLiteral("Cambiare la tabella o ridurre i punti di invalidità")});
    return t;
}

} // namespace

bool TabellaMicropermanente(const QString &strTabella)
{
    return strTabella.contains(QLatin1String("Micropermanente"), Qt::CaseSensitive);
}

bool TabellaDiLegge(const QString &strTabella)
{
    // The second word is matched with its exact case too. A name that holds it still fails when
    // TabellaMacroProvvisoria claims it.
    return TabellaMicropermanente(strTabella)
           || (strTabella.contains(QLatin1String("MACROpermanente")) && !TabellaMacroProvvisoria(strTabella));
}

EsitoRicerca<ValiditàTabella> VerificaValiditàTabella(Database &db, const QDate &dataSinistro, const QString &strTabella)
{
    using E = EsitoRicerca<ValiditàTabella>;
    const auto chiave = TabellaInUso(db, strTabella);
    // A failed search is passed on in this function's result type, so the dates are not compared
    // without a table.
    if (!chiave)
        return E::da(chiave);
    const auto d = RecuperaDettaglioTabella(db, *chiave);
    if (!d)
        return E::da(d);
    // Without a first day there is nothing to compare, so the result is "missing", which differs
    // from a table found but out of its period.
    if (!d->DataDecorrenza)
        return E::mancante(Mancanza::CampoVuoto, QStringLiteral("Per la tabella \"%1\" manca la data di decorrenza.")
                                                     .arg(NomeDaChiave(*chiave)));
    ValiditàTabella v;
    v.strDal = testoData(*d->DataDecorrenza);
    if (d->DataDecorrenzaFine)
        v.strAl = testoData(*d->DataDecorrenzaFine);
    // With a period from 01-01-2009 to 31-12-2010, an accident on 31-12-2010 is inside and one on
    // 01-01-2011 is outside.
    v.bValida = *d->DataDecorrenza <= dataSinistro && (!d->DataDecorrenzaFine || *d->DataDecorrenzaFine >= dataSinistro);
    return E::trovato(v);
}

QString TestoFuoriValidità(const ValiditàTabella &v)
{
    return righe({QStringLiteral("La data del sinistro non è compresa nel"),
                  QStringLiteral("periodo di validità della tabella selezionata"),
                  QStringLiteral("(dal ") + v.strDal
                      + (v.strAl.isEmpty() ? QStringLiteral(" ad oggi") : QStringLiteral(" al ") + v.strAl)
                      + QLatin1Char(')')});
}

EsitoLegge57 VerificaLegge57_2001(const QDate &dataSinistro, const QString &strTabella, const QString &strPunti,
                                  bool &bAvvisoLegge57)
{
    const Money p = ValoreCurrency(strPunti);
    const bool micro = TabellaMicropermanente(strTabella);
    // The comparison is strict: an accident on 04-04-2001 itself already falls under the law. An
    // invalid date would count as before it, which is why VerificaPuntiLegge57 tests the date
    // first.
    const bool prima = dataSinistro < dDataLegge57;
    enum class Fascia { Zero, UnoNove, DieciCento, Altro };
    // Altro stays for what the bands leave out: negative points, 0,5, 9,5 or 100,5.
    Fascia f = Fascia::Altro;
    if (p.isZero())
        f = Fascia::Zero;
    else if (p >= Money::fromInteger(1) && p <= Money::fromInteger(9))
        f = Fascia::UnoNove;
    else if (p >= Money::fromInteger(10) && p <= Money::fromInteger(100))
        f = Fascia::DieciCento;
    EsitoLegge57 e;
    switch (f) {
    case Fascia::Altro:
        return e;
    case Fascia::Zero:
        // Codes run in threes, ordered as zero, 10 to 100, 1 to 9: from 1 for other tables before
        // the law, 4 for micro before, 7 for other tables after, 10 for micro after.
        e.intCodice = prima ? (micro ? 4 : 1) : (micro ? 10 : 7);
        if (e.intCodice == 4)
            e.strTesto = testoA();
        return e;
    case Fascia::DieciCento:
        e.intCodice = prima ? (micro ? 5 : 2) : (micro ? 11 : 8);
        if (e.intCodice == 5)
            e.strTesto = testoB();
        else if (e.intCodice == 11)
            e.strTesto = testoD();
        return e;
    case Fascia::UnoNove:
        e.intCodice = prima ? (micro ? 6 : 3) : (micro ? 12 : 9);
        // Once the flag is up, code 3 is still returned but with an empty text.
        if (e.intCodice == 3 && !bAvvisoLegge57) {
            e.strTesto = testoH();
            bAvvisoLegge57 = true;
        } else if (e.intCodice == 9) {
            e.strTesto = testoC(strTabella);
        }
        return e;
    }
    return e;
}

EsitoLegge57 VerificaPuntiLegge57(const QDate &dataSinistro, const QString &strTabella, const QString &strPunti,
                                  bool &bAvvisoLegge57)
{
    EsitoLegge57 e;
    if (dataSinistro.isValid())
        e = VerificaLegge57_2001(dataSinistro, strTabella, strPunti, bAvvisoLegge57);
    // Only a code 0 on the micro-permanent table goes further. With 9,5 points the bands give 0
    // and the refusal below applies; with 0,5 the result stays 0.
    if (e.intCodice != 0 || !TabellaMicropermanente(strTabella) || !(ValoreCurrency(strPunti) > Money::fromInteger(9)))
        return e;
    const bool prima = dataSinistro.isValid() && dataSinistro < dDataLegge57;
    e.intCodice = prima ? 5 : 11;
    e.strTesto = prima ? testoB() : testoD();
    return e;
}

QString TestoPuntiETabellaTolti(const QString &strTesto, const QString &strPunti, const QString &strTabella)
{
    // The arguments fill only the literal, so a percent sign in strTesto is left as it is. The two
    // CRs leave a blank line between the refusal and what was cleared.
    return strTesto + QStringLiteral("\r\rI punti di invalidità (%1) sono stati cancellati e la tabella \"%2\" non è più "
                                     "selezionata: scegliere la tabella da utilizzare e indicare di nuovo i punti.")
                          .arg(strPunti.trimmed(), strTabella);
}
