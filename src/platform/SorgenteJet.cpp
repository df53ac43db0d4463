#include "platform/SorgenteJet.h"
#include "core/Money.h"
#include "platform/Database.h"
#include "platform/Percorsi.h"
#include "platform/ProtocolloJet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

using namespace ProtocolloJet;

// Processor time of one run of the reading process, whatever the file's
// size: libmdb reads a hundred megabytes a second and more and a run reads
// only the tables asked for, so this is many times what a sound archive
// needs; a loop ends within it, and the user waits no longer for the refusal.
constexpr int SecondiDiProcessore = 8;
// A process that says nothing for this long is stuck, whatever it does
// (slow media included: libmdb reads a page in far less).
constexpr int SilenzioMassimoMs = 60000;

DatabaseError danneggiato(const QString &percorso, const QString &perché)
{
    return DatabaseError(QStringLiteral("Il file %1 è danneggiato o non è un archivio della versione precedente.").arg(percorso), 0,
                         DatabaseError::Causa::Danneggiato, QStringLiteral("Lettura Jet di %1: %2").arg(percorso, perché));
}

// A message's content cut short or not as the protocol has it.
struct Incompleto
{
};

class Cursore
{
public:
    Cursore(const char *p, qsizetype n) : m_p(p), m_fine(p + n) {}
    bool finito() const { return m_p == m_fine; }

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
    // A Testo: its bytes, valid as long as the message.
    std::pair<const char *, quint32> testo()
    {
        const quint32 n = u32();
        serve(n);
        const char *p = m_p;
        m_p += n;
        return {p, n};
    }
    QString nome()
    {
        const auto [p, n] = testo();
        return QString::fromUtf8(p, n);
    }

private:
    void serve(qsizetype n)
    {
        if (m_fine - m_p < n)
            throw Incompleto{};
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

// One run of the reading process, its messages taken as they come.
class Lettura
{
public:
    Lettura(const QString &file, const std::vector<int> &indici) : m_file(file)
    {
        const QString programma = PercorsoLettoreJet();
        if (!QFileInfo(programma).isExecutable())
            throw DatabaseError(QStringLiteral("Manca il programma che legge i file della versione per Windows (%1): reinstallare il programma.")
                                    .arg(programma));
        QStringList argomenti{QString::number(SecondiDiProcessore), file};
        for (int i : indici)
            argomenti << QString::number(i);
        m_p.setStandardInputFile(QProcess::nullDevice());
        m_p.setStandardErrorFile(QProcess::nullDevice());   // libmdb's complaints
        m_p.start(programma, argomenti, QIODevice::ReadOnly);
        if (!m_p.waitForStarted(SilenzioMassimoMs))
            throw DatabaseError(QStringLiteral("Impossibile avviare il programma che legge i file della versione per Windows (%1): %2")
                                    .arg(programma, m_p.errorString()));
    }

    ~Lettura()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(SilenzioMassimoMs);
        }
    }

    // The next message; its content stays valid until the next call.
    Messaggio prossimo(Cursore &contenuto)
    {
        if (!servono(Intestazione))
            throw guasto();
        const char *testa = m_buf.constData() + m_pos;
        const quint32 n = qFromLittleEndian<quint32>(testa + 1);
        if (!servono(Intestazione + qsizetype(n)))
            throw guasto();
        const auto tipo = static_cast<Messaggio>(static_cast<quint8>(m_buf.at(m_pos)));
        contenuto = Cursore(m_buf.constData() + m_pos + Intestazione, n);
        m_pos += Intestazione + qsizetype(n);
        if (tipo == Errore)
            throw danneggiato(m_file, QStringLiteral("libmdb rifiuta il file (codice %1)").arg(n > 0 ? contenuto.u8() : 0));
        return tipo;
    }

    // The process's own end, after its last message.
    void fine()
    {
        if (!m_p.waitForFinished(SilenzioMassimoMs) || m_p.exitStatus() != QProcess::NormalExit || m_p.exitCode() != 0)
            throw guasto();
    }

    DatabaseError guasto()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(SilenzioMassimoMs);
            return danneggiato(m_file, m_silenzio ? QStringLiteral("nessuna risposta per %1 s").arg(SilenzioMassimoMs / 1000)
                                                  : QStringLiteral("risposta non valida"));
        }
        if (m_p.exitStatus() == QProcess::CrashExit)
            return danneggiato(m_file, QStringLiteral("il lettore si è interrotto (segnale %1)").arg(m_p.exitCode()));
        return danneggiato(m_file, QStringLiteral("il lettore è terminato con il codice %1").arg(m_p.exitCode()));
    }

private:
    // At least n bytes of output past the ones taken.
    bool servono(qsizetype n)
    {
        while (m_buf.size() - m_pos < n) {
            if (m_pos > 0) {
                m_buf.remove(0, m_pos);
                m_pos = 0;
            }
            if (m_p.bytesAvailable() > 0) {
                m_buf += m_p.readAllStandardOutput();
                continue;
            }
            if (m_p.state() == QProcess::NotRunning)
                return false;
            if (!m_p.waitForReadyRead(SilenzioMassimoMs) && m_p.state() != QProcess::NotRunning) {
                m_silenzio = true;
                return false;
            }
        }
        return true;
    }

    QString m_file;
    QProcess m_p;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    bool m_silenzio = false;
};

// A value sorts after Null; numbers, dates and texts each by their order.
bool minore(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const int ta = a.metaType().id();
    if (ta == QMetaType::QString || b.metaType().id() == QMetaType::QString)
        return a.toString() < b.toString();
    if (ta == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    if (ta == QMetaType::fromType<Money>().id())
        return a.value<Money>().raw() < b.value<Money>().raw();
    if (ta == QMetaType::LongLong && b.metaType().id() == QMetaType::LongLong)
        return a.toLongLong() < b.toLongLong();
    return a.toDouble() < b.toDouble();
}

// The rows of a Righe message, one value per field.
void aggiungiRighe(Cursore &c, const std::vector<Tipo> &tipi, std::vector<QVariantList> &righe)
{
    const qsizetype n = static_cast<qsizetype>(tipi.size());
    for (quint32 quante = c.u32(); quante > 0; --quante) {
        QVariantList riga;
        riga.reserve(n);
        for (const Tipo t : tipi) {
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
            case Testo: {
                // An empty text may be stored as Null or as empty: both
                // read as no value.
                const auto [p, l] = c.testo();
                riga << (l > 0 ? QVariant(QString::fromUtf8(p, l)) : QVariant());
                break;
            }
            case Nessuno:
                riga << QVariant();   // pictures and other binary fields are not read
                break;
            }
        }
        righe.push_back(std::move(riga));
    }
    if (!c.finito())
        throw Incompleto{};
}

} // namespace

QString PercorsoLettoreJet(const QString &cartellaProgramma)
{
    const QString cartella = cartellaProgramma.isEmpty() ? QCoreApplication::applicationDirPath() : cartellaProgramma;
    const QString nome = QString::fromLatin1(NomeEseguibile);
    const QString installato =
        QDir::cleanPath(cartella + QStringLiteral("/../libexec/") + NomeCartellaProgramma + QLatin1Char('/') + nome);
    if (QFileInfo(installato).isExecutable())
        return installato;
    return QDir(cartella).filePath(nome);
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

SorgenteJet::SorgenteJet(const QString &percorso) : m_percorso(percorso)
{
    if (RiconosciFormato(percorso) != FormatoFile::Jet)
        throw DatabaseError(QStringLiteral("Il file %1 non è un archivio della versione per Windows.").arg(percorso), 0,
                            DatabaseError::Causa::Danneggiato);
    leggi({});
}

SorgenteJet::~SorgenteJet() = default;

void SorgenteJet::leggi(const std::vector<int> &indici)
{
    Lettura l(m_percorso, indici);
    try {
        Cursore c(nullptr, 0);
        if (l.prossimo(c) != Catalogo)
            throw Incompleto{};
        if (m_tabelle.isEmpty()) {
            m_versione = c.u8();
            QList<QPair<QString, int>> nomi;
            for (int i = 0; !c.finito(); ++i)
                nomi << qMakePair(c.nome(), i);
            std::sort(nomi.begin(), nomi.end(), [](const auto &a, const auto &b) {
                const int r = QString::compare(a.first, b.first, Qt::CaseInsensitive);
                return r != 0 ? r < 0 : a.first < b.first;
            });
            for (const auto &n : std::as_const(nomi)) {
                m_tabelle << n.first;
                m_indici.push_back(n.second);
            }
        }
        for (const int k : indici) {
            if (l.prossimo(c) != Tabella)
                throw Incompleto{};
            TabellaSorgente t;
            t.nome = c.nome();
            // The process read the table asked for: the file has not changed under it.
            if (indice(t.nome) != k)
                throw Incompleto{};
            std::vector<Tipo> tipi(c.u32());
            for (Tipo &tipo : tipi) {
                const quint8 b = c.u8();
                if (b > Testo)
                    throw Incompleto{};
                tipo = static_cast<Tipo>(b);
                t.campi << c.nome();
            }
            for (;;) {
                const Messaggio m = l.prossimo(c);
                if (m == Righe) {
                    aggiungiRighe(c, tipi, t.righe);
                    continue;
                }
                if (m != Fine || c.i64() != static_cast<qint64>(t.righe.size()))
                    throw Incompleto{};
                break;
            }
            m_lette.insert(k, std::move(t));
        }
        l.fine();
    } catch (const Incompleto &) {
        throw l.guasto();
    }
}

int SorgenteJet::indice(const QString &tabella) const
{
    for (int i = 0; i < m_tabelle.size(); ++i)
        if (NomiUguali(m_tabelle.at(i), tabella))
            return m_indici[static_cast<std::size_t>(i)];
    return -1;
}

const TabellaSorgente &SorgenteJet::tabella(const QString &nome)
{
    const int k = indice(nome);
    if (k < 0)
        throw DatabaseError(QStringLiteral("La tabella %1 non esiste nell'archivio della versione per Windows.").arg(nome), 0,
                            DatabaseError::Causa::TabellaSconosciuta);
    if (!m_lette.contains(k))
        leggi({k});
    return m_lette[k];
}

void SorgenteJet::CaricaTabelle(const QStringList &tabelle)
{
    std::vector<int> daLeggere;
    for (const QString &t : tabelle) {
        const int k = indice(t);
        if (k >= 0 && !m_lette.contains(k) && std::find(daLeggere.begin(), daLeggere.end(), k) == daLeggere.end())
            daLeggere.push_back(k);
    }
    if (!daLeggere.empty())
        leggi(daLeggere);
}

QStringList SorgenteJet::Tabelle()
{
    return m_tabelle;
}

QStringList SorgenteJet::Campi(const QString &tabella)
{
    if (indice(tabella) < 0)
        return {};
    return this->tabella(tabella).campi;
}

std::int64_t SorgenteJet::ContaRighe(const QString &tabella)
{
    return static_cast<std::int64_t>(this->tabella(tabella).righe.size());
}

TabellaSorgente SorgenteJet::LeggiTabella(const QString &tabella, const QString &ordinaPer)
{
    TabellaSorgente r = this->tabella(tabella);
    const int chiave = ordinaPer.isEmpty() ? -1 : r.colonna(ordinaPer);
    if (chiave >= 0)
        std::stable_sort(r.righe.begin(), r.righe.end(),
                         [chiave](const QVariantList &a, const QVariantList &b) { return minore(a.at(chiave), b.at(chiave)); });
    return r;
}
