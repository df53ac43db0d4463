#include "platform/MessaggiJet.h"
#include "core/Money.h"
#include "platform/ProtocolloJet.h"

#include <QDate>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

using namespace ProtocolloJet;

// A message's content cut short, or a count or a length beyond its bound.
struct Incompleto
{
    QString perché;
};

class Cursore
{
public:
    Cursore(const char *p, qsizetype n) : m_p(p), m_fine(p + n) {}
    bool finito() const { return m_p == m_fine; }
    qsizetype restanti() const { return m_fine - m_p; }

    quint8 u8()
    {
        serve(1);
        return static_cast<quint8>(*m_p++);
    }
    quint32 u32() { return prendi<quint32>(); }
    qint32 i32() { return prendi<qint32>(); }
    qint64 i64() { return prendi<qint64>(); }
    float f32() { return prendi<float>(); }
    double f64() { return prendi<double>(); }
    // A Testo of at most massimo bytes: its bytes, valid as long as the message.
    std::pair<const char *, quint32> testo(quint32 massimo)
    {
        const quint32 n = u32();
        if (n > massimo)
            throw Incompleto{QStringLiteral("un testo di %1 byte (al più %2)").arg(n).arg(massimo)};
        serve(n);
        const char *p = m_p;
        m_p += n;
        return {p, n};
    }
    QString nome()
    {
        const auto [p, n] = testo(MassimoNome);
        return QString::fromUtf8(p, n);
    }

private:
    void serve(qsizetype n)
    {
        if (m_fine - m_p < n)
            throw Incompleto{QStringLiteral("messaggio troncato")};
    }
    template <typename T>
    T prendi()
    {
        serve(sizeof(T));
        const T v = qFromLittleEndian<T>(m_p);
        m_p += sizeof(T);
        return v;
    }

    const char *m_p;
    const char *m_fine;
};

// The largest content of each kind of message; 0 for a kind that is none.
std::uint32_t massimoDi(std::uint8_t tipo)
{
    switch (tipo) {
    case Catalogo:
        return MassimoCatalogo;
    case Tabella:
        return MassimoTabella;
    case Righe:
        return MassimoRighe;
    case Fine:
        return 8;
    case Errore:
        return 1;
    default:
        return 0;
    }
}

// The fewest bytes a value of the type takes in a row.
int byteMinimi(std::uint8_t tipo)
{
    return tipo == Nessuno ? 0 : tipo == Testo ? 4 : 1;
}

} // namespace

DecodificaJet::DecodificaJet(std::size_t tabelle) : m_attese(tabelle) {}

void DecodificaJet::aggiungi(const char *dati, qsizetype n)
{
    if (m_fase == Fase::Rifiutata)
        throw RispostaJetErrata{QStringLiteral("risposta già rifiutata")};
    try {
        if (n > 0 && m_fase == Fase::Finita)
            throw Incompleto{QStringLiteral("%1 byte dopo l'ultimo messaggio").arg(n)};
        m_buf.append(dati, n);
        qsizetype inizio = 0;
        while (m_buf.size() - inizio >= Intestazione) {
            const auto tipo = static_cast<std::uint8_t>(m_buf.at(inizio));
            const quint32 lunghezza = qFromLittleEndian<quint32>(m_buf.constData() + inizio + 1);
            // Judged on its header, before its content is waited for.
            const std::uint32_t massimo = massimoDi(tipo);
            if (massimo == 0)
                throw Incompleto{QStringLiteral("un messaggio di tipo %1").arg(tipo)};
            if (lunghezza > massimo)
                throw Incompleto{QStringLiteral("un messaggio '%1' di %2 byte (al più %3)")
                                     .arg(QChar(tipo))
                                     .arg(lunghezza)
                                     .arg(massimo)};
            if (m_buf.size() - inizio - Intestazione < qsizetype(lunghezza))
                break;
            messaggio(tipo, m_buf.constData() + inizio + Intestazione, lunghezza);
            inizio += Intestazione + qsizetype(lunghezza);
            if (m_fase == Fase::Finita && inizio < m_buf.size())
                throw Incompleto{QStringLiteral("%1 byte dopo l'ultimo messaggio").arg(m_buf.size() - inizio)};
        }
        m_buf.remove(0, inizio);
    } catch (const Incompleto &e) {
        m_fase = Fase::Rifiutata;
        m_buf.clear();
        throw RispostaJetErrata{e.perché};
    } catch (const RifiutoJet &) {
        m_fase = Fase::Rifiutata;
        m_buf.clear();
        throw;
    }
}

void DecodificaJet::termina()
{
    if (m_fase == Fase::Finita)
        return;
    const bool aMetà = !m_buf.isEmpty();
    m_fase = Fase::Rifiutata;
    m_buf.clear();
    throw RispostaJetErrata{!aMetà ? QStringLiteral("risposta incompleta")
                                                : QStringLiteral("risposta troncata a metà di un messaggio")};
}

void DecodificaJet::messaggio(std::uint8_t tipo, const char *p, std::uint32_t n)
{
    Cursore c(p, n);
    if (tipo == Errore)
        throw RifiutoJet{n > 0 ? c.u8() : 0};
    const auto inattesa = [&] { return Incompleto{QStringLiteral("un messaggio '%1' fuori posto").arg(QChar(tipo))}; };
    switch (m_fase) {
    case Fase::Catalogo: {
        if (tipo != Catalogo)
            throw inattesa();
        m_versione = c.u8();
        if (m_versione != 3 && m_versione != 4)
            throw Incompleto{QStringLiteral("la versione Jet %1").arg(m_versione)};
        while (!c.finito()) {
            if (std::uint32_t(m_catalogo.size()) >= MassimoTabelle)
                throw Incompleto{QStringLiteral("più di %1 tabelle").arg(MassimoTabelle)};
            m_catalogo << c.nome();
        }
        m_fase = m_attese > 0 ? Fase::Tabella : Fase::Finita;
        return;
    }
    case Fase::Tabella: {
        if (tipo != Tabella)
            throw inattesa();
        TabellaSorgente t;
        t.nome = c.nome();
        const quint32 campi = c.u32();
        // A field takes its type byte and its name's length at least.
        if (campi > MassimoCampi || qsizetype(campi) * 5 > c.restanti())
            throw Incompleto{QStringLiteral("%1 campi annunciati in %2 byte (al più %3)")
                                 .arg(campi)
                                 .arg(c.restanti())
                                 .arg(MassimoCampi)};
        m_tipi.assign(campi, Nessuno);
        for (std::uint8_t &tipoCampo : m_tipi) {
            tipoCampo = c.u8();
            if (tipoCampo > ProtocolloJet::Testo)
                throw Incompleto{QStringLiteral("il tipo di campo %1").arg(tipoCampo)};
            t.campi << c.nome();
        }
        if (!c.finito())
            throw Incompleto{QStringLiteral("byte in più nella definizione della tabella")};
        m_tabelle.push_back(std::move(t));
        m_fase = Fase::Righe;
        return;
    }
    case Fase::Righe: {
        if (tipo == Righe) {
            righe(p, n);
            return;
        }
        if (tipo != Fine)
            throw inattesa();
        const qint64 contate = c.i64();
        if (!c.finito() || contate != qint64(m_tabelle.back().righe.size()))
            throw Incompleto{QStringLiteral("%1 righe annunciate alla fine, %2 ricevute").arg(contate).arg(m_tabelle.back().righe.size())};
        m_fase = m_tabelle.size() < m_attese ? Fase::Tabella : Fase::Finita;
        return;
    }
    case Fase::Finita:
    case Fase::Rifiutata:
        throw inattesa();
    }
}

void DecodificaJet::righe(const char *p, std::uint32_t n)
{
    Cursore c(p, n);
    const quint32 quante = c.u32();
    int minimi = 0;
    for (const std::uint8_t t : m_tipi)
        minimi += byteMinimi(t);
    // Checked before a row is made: the rows the bytes can hold (a fixed
    // bound for rows of no byte), and the values of the whole run (a row of
    // no value counts one).
    if (minimi > 0 && quante > std::uint64_t(c.restanti()) / std::uint64_t(minimi))
        throw Incompleto{QStringLiteral("%1 righe annunciate in %2 byte").arg(quante).arg(c.restanti())};
    if (minimi == 0 && quante > MassimoRigheSenzaValori - m_tabelle.back().righe.size())
        throw Incompleto{QStringLiteral("%1 righe senza valori annunciate (al più %2)").arg(quante).arg(MassimoRigheSenzaValori)};
    const std::uint64_t valori = std::uint64_t(quante) * std::max<std::uint64_t>(m_tipi.size(), 1);
    if (valori > MassimoValori - m_valori)
        throw Incompleto{QStringLiteral("più di %1 valori").arg(MassimoValori)};
    m_valori += valori;

    std::vector<QVariantList> &righe = m_tabelle.back().righe;
    const qsizetype campi = static_cast<qsizetype>(m_tipi.size());
    for (quint32 r = 0; r < quante; ++r) {
        QVariantList riga;
        riga.reserve(campi);
        for (const std::uint8_t t : m_tipi) {
            switch (t) {
            case SiNo:
                riga << QVariant(c.u8() != 0);
                break;
            case Intero:
                riga << (c.u8() ? QVariant::fromValue<qint64>(c.i32()) : QVariant());
                break;
            case Valuta:
                riga << (c.u8() ? QVariant::fromValue(Money::fromRaw(c.i64())) : QVariant());
                break;
            case Singolo:
                riga << (c.u8() ? QVariant(static_cast<double>(c.f32())) : QVariant());
                break;
            case Doppio:
                riga << (c.u8() ? QVariant(c.f64()) : QVariant());
                break;
            case Data: {
                if (!c.u8()) {
                    riga << QVariant();
                    break;
                }
                // A day count that is no date (not a number, beyond any
                // calendar) comes as the number it is: no date field takes
                // it, so the writing refuses it naming its case, where a
                // date of no value would have been stored as none.
                const double giorni = c.f64();
                const QDateTime d = DataJet(giorni);
                riga << (d.isValid() ? QVariant(d) : QVariant(giorni));
                break;
            }
            case ProtocolloJet::Testo: {
                // An empty text may be stored as Null or as empty: both
                // read as no value.
                const auto [testo, l] = c.testo(MassimoTesto);
                m_byteTesti += l;
                if (m_byteTesti > MassimoByteTesti)
                    throw Incompleto{QStringLiteral("più di %1 byte di testo").arg(MassimoByteTesti)};
                riga << (l > 0 ? QVariant(QString::fromUtf8(testo, l)) : QVariant());
                break;
            }
            default:
                riga << QVariant();   // pictures and other binary fields are not read
                break;
            }
        }
        righe.push_back(std::move(riga));
    }
    if (!c.finito())
        throw Incompleto{QStringLiteral("byte in più dopo le righe")};
}

QDateTime DataJet(double giorni)
{
    // Jet's dates run from the year 100 to 9999: a count a thousand times
    // beyond is no date of any file.
    if (!std::isfinite(giorni) || std::fabs(giorni) > 1.0e9)
        return QDateTime();
    const double intero = std::trunc(giorni);
    qint64 secondi = std::llround(std::fabs(giorni - intero) * 86400.0);
    qint64 giorno = static_cast<qint64>(intero);
    if (secondi >= 86400) {
        secondi -= 86400;
        giorno += giorni < 0 ? -1 : 1;
    }
    const QDate d = QDate(1899, 12, 30).addDays(giorno);
    return QDateTime(d, QTime(0, 0).addSecs(static_cast<int>(secondi)));
}
