/*
 * Keeps two parallel groups of amounts, the pension and its increased form, consistent across
 * monthly, yearly and triple yearly values in euro and lire, and stores them by period. A change
 * enters through Cambia, which saves and announces it, then regola passes it to the other currency
 * and to the next step. A guard string per group names the currency that drives, so converted
 * values do not flow back. The free functions check a period, look for overlaps and save it.
 */
#include "tables/CatenaPensioneSociale.h"

#include "db/AccessoArchivio.h"
#include "core/Date.h"
#include "tables/DatiTabelle.h"
#include "platform/Database.h"

// Only the monthly fields change the guard; focus on a yearly or triple field leaves the driving
// currency as it was.
void CatenaPensioneSociale::EntraFocus(Campo c)
{
    const QString valuta = InEuro(c) ? QStringLiteral("Euro") : QStringLiteral("Lire");
    if (c == PensioneMensileE || c == PensioneMensileL)
        strValutaPensione = valuta;
    else if (c == MaggiorazioneMensileE || c == MaggiorazioneMensileL)
        strValutaMaggiorazione = valuta;
}

void CatenaPensioneSociale::Cambia(Campo c, Money v)
{
    // An unchanged value stops here, which ends most back-and-forth conversions before the depth
    // limit matters.
    if (m_valori[c] == v)
        return;
    // The value is stored before the callback runs, so a listener reads the new one, but the
    // dependent fields are not updated yet.
    m_valori[c] = v;
    if (cambiato)
        cambiato(c);
    // A chain is at most six fields long; the bound only stops a loop that
    // conversions back and forth could start while both guards are empty.
    if (m_profondità > 12)
        return;
    ++m_profondità;
    regola(c, v);
    --m_profondità;
}

void CatenaPensioneSociale::regola(Campo c, Money v)
{
    const QString &guardia = GruppoPensione(c) ? strValutaPensione : strValutaMaggiorazione;
    const bool euro = InEuro(c);
    // A field in the non-driving currency stops here. With guard "Euro", a monthly 100 euro sets
    // its lire twin, then 1300 a year and 3900 triple, each with its own lire twin.
    if (guardia == (euro ? QStringLiteral("Lire") : QStringLiteral("Euro")))
        return;
    const int base = GruppoPensione(c) ? PensioneMensileE : MaggiorazioneMensileE;
    const int locale = c - base;
    // The field numbering carries the logic: euro and lire are neighbours, so flipping the lowest
    // bit changes currency, and adding 2 moves from month to year to triple.
    const Campo altraValuta = static_cast<Campo>(c ^ 1);
    Cambia(altraValuta, euro ? EuroInLire(v) : LireInEuro(v));
    if (locale < 4) {
        const Campo successivo = static_cast<Campo>(c + 2);
        Cambia(successivo, v * (locale < 2 ? 13 : 3));
    }
}

void CatenaPensioneSociale::Convalida(Campo c)
{
    if (c != PensioneL && c != MaggiorazioneL)
        return;
    const QString &guardia = c == PensioneL ? strValutaPensione : strValutaMaggiorazione;
    // Refreshes the euro twin just before the lire field, unless euro is driving.
    if (guardia != QStringLiteral("Euro"))
        Cambia(static_cast<Campo>(c - 1), LireInEuro(m_valori[c]));
}

void CatenaPensioneSociale::Carica(Money annua, Money maggiorataAnnua, bool euro)
{
    // The guards are set first, so that loading runs in one currency only.
    strValutaPensione = strValutaMaggiorazione = euro ? QStringLiteral("Euro") : QStringLiteral("Lire");
    const int o = euro ? 0 : 1;
    // The monthly value must come first, because it sets the year to thirteen times itself. If
    // 1000 gave 76.92 a month, the year would become 999.96 until the stored figure is written
    // back below.
    Cambia(static_cast<Campo>(PensioneMensileE + o), Tredicesimo(annua));
    Cambia(static_cast<Campo>(MaggiorazioneMensileE + o), Tredicesimo(maggiorataAnnua));
    Cambia(static_cast<Campo>(PensioneE + o), annua);
    Cambia(static_cast<Campo>(MaggiorazioneE + o), maggiorataAnnua);
    Cambia(static_cast<Campo>(TriploPensioneE + o), annua * 3);
    Cambia(static_cast<Campo>(TriploMaggiorazioneE + o), maggiorataAnnua * 3);
}

std::optional<QString> VerificaPeriodoPensione(const QString &dal, const QString &al)
{
    // Dashes are removed first, so a date mask holding only dashes counts as empty.
    if (QString(dal).remove(QLatin1Char('-')).trimmed().isEmpty())
        return QStringLiteral("E' necessario indicare la data di inizio del periodo");
    if (!DataValida(dal))
        return QStringLiteral("La data di inizio del periodo non è valida\r") + strFormaData;
    if (QString(al).remove(QLatin1Char('-')).trimmed().isEmpty())
        return QStringLiteral("E' necessario indicare la data di fine del periodo");
    if (!DataValida(al))
        return QStringLiteral("La data di fine del periodo non è valida\r") + strFormaData;
    // Both texts are known to be valid dates by now. Equal dates pass, so a one-day period is
    // accepted.
    if (DataDaTesto(al) < DataDaTesto(dal))
        return QStringLiteral("La data di fine del periodo precede la data di inizio");
    return std::nullopt;
}

bool PeriodoSovrapposto(Database &db, const QDate &dal, const QDate &al, std::int32_t escluso)
{
    // Both ends are inclusive: a period ending on 31 December overlaps one starting that day, but
    // not one starting on 1 January. The row being edited is excluded by its id.
    const auto n = db.scalar(QStringLiteral("SELECT Count(*) FROM \"PensioneSociale\" WHERE \"IDPensioneSociale\" <> ? "
                                            "AND \"DecorrenzaDal\" <= ? AND \"DecorrenzaAl\" >= ?;"),
                             static_cast<qint64>(escluso), al, dal);
    return n && n->toLongLong() > 0;
}

std::int32_t SalvaPeriodoPensione(Database &db, std::int32_t id, const QDate &dal, const QDate &al,
                                  const CatenaPensioneSociale &c)
{
    using C = CatenaPensioneSociale;
    // The start date alone picks the currency: 31 December 2001 saves lire, the next day euro.
    const bool euro = dal >= QDate(2002, 1, 1);
    const Money annua = c.valore(euro ? C::PensioneE : C::PensioneL);
    const Money maggiorata = c.valore(euro ? C::MaggiorazioneE : C::MaggiorazioneL);
    Transaction t(db);
    if (id < 0) {
        // A negative id asks for a new row; its number is taken inside the same transaction as the
        // insert.
        id = ProssimoID(db, QStringLiteral("PensioneSociale"), QStringLiteral("IDPensioneSociale"));
        db.execute(QStringLiteral("INSERT INTO \"PensioneSociale\" (\"IDPensioneSociale\", \"DecorrenzaDal\", \"DecorrenzaAl\", "
                                  "\"PensioneSocialeAnnua\", \"PensioneSocialeMaggiorataAnnua\", \"Euro\", \"Modificabile\") "
                                  "VALUES (?, ?, ?, ?, ?, ?, 1);"),
                   static_cast<qint64>(id), dal, al, annua, maggiorata, euro);
    } else {
        const int n = db.execute(QStringLiteral("UPDATE \"PensioneSociale\" SET \"DecorrenzaDal\" = ?, \"DecorrenzaAl\" = ?, "
                                                "\"PensioneSocialeAnnua\" = ?, \"PensioneSocialeMaggiorataAnnua\" = ?, "
                                                "\"Euro\" = ?, \"Modificabile\" = 1 WHERE \"IDPensioneSociale\" = ?;"),
                                 dal, al, annua, maggiorata, euro, static_cast<qint64>(id));
        // No row updated means the period has gone, and the exception leaves before the commit.
        if (n == 0)
            throw DatabaseError(QStringLiteral("Il periodo da modificare non è più presente nella tabella."));
    }
    t.commit();
    return id;
}
