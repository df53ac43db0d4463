#include "platform/SorgenteJet.h"
#include "core/Money.h"
#include "platform/Database.h"
#include "platform/MessaggiJet.h"
#include "platform/ProcessoAusiliario.h"
#include "platform/ProtocolloJet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

using namespace ProtocolloJet;

// Processor time of one run of the reading process, whatever the file's
// size: libmdb reads a hundred megabytes a second and more and a run reads
// only the tables asked for, so this is many times what a sound archive
// needs; a loop ends within it, and the user waits no longer for the refusal.
constexpr int SecondiDiProcessore = 8;
// A process that says nothing for this long is stuck, whatever it does
// (slow media included: libmdb reads a page in far less, and a table's rows
// come a block at a time). It is the wait for the next bytes, never for the
// whole reading, so a long sound reading goes on.
constexpr int SilenzioMassimoMs = 5000;

DatabaseError danneggiato(const QString &percorso, const QString &perché)
{
    return DatabaseError(QStringLiteral("Il file %1 è danneggiato o non è un archivio della versione precedente.").arg(percorso), 0,
                         DatabaseError::Causa::Danneggiato, QStringLiteral("Lettura Jet di %1: %2").arg(percorso, perché));
}

// One run of the reading process, its messages taken as they come.
class Lettura
{
public:
    Lettura(const QString &file, const std::vector<int> &indici, const QString &lettore) : m_file(file)
    {
        const QString programma = lettore.isEmpty() ? PercorsoLettoreJet() : lettore;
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

    // Hands the output to d as it comes, until its last message and the
    // process's own end, with nothing after that message.
    void esegui(DecodificaJet &d)
    {
        try {
            while (!d.completa()) {
                prendi(d);
                if (d.completa())
                    break;
                if (m_p.state() == QProcess::NotRunning) {
                    prendi(d);
                    d.termina();
                    break;
                }
                if (!m_p.waitForReadyRead(SilenzioMassimoMs) && m_p.state() != QProcess::NotRunning) {
                    m_silenzio = true;
                    throw guasto();
                }
            }
            if (!m_p.waitForFinished(SilenzioMassimoMs) || m_p.exitStatus() != QProcess::NormalExit || m_p.exitCode() != 0)
                throw guasto();
            prendi(d);
        } catch (const RifiutoJet &r) {
            throw danneggiato(m_file, QStringLiteral("libmdb rifiuta il file (codice %1)").arg(r.codice));
        } catch (const RispostaJetErrata &e) {
            throw guasto(e.perché);
        }
    }

    DatabaseError guasto(const QString &perché = QString())
    {
        const QString errata = perché.isEmpty() ? QStringLiteral("risposta non valida") : QStringLiteral("risposta non valida: ") + perché;
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(SilenzioMassimoMs);
            return danneggiato(m_file, m_silenzio ? QStringLiteral("nessuna risposta per %1 s").arg(SilenzioMassimoMs / 1000) : errata);
        }
        if (m_p.exitStatus() == QProcess::CrashExit)
            return danneggiato(m_file, QStringLiteral("il lettore si è interrotto (segnale %1)").arg(m_p.exitCode()));
        if (m_p.exitCode() != 0)
            return danneggiato(m_file, QStringLiteral("il lettore è terminato con il codice %1").arg(m_p.exitCode()));
        return danneggiato(m_file, errata);
    }

private:
    // What the process has written so far, a block at a time.
    void prendi(DecodificaJet &d)
    {
        char blocco[1 << 16];
        while (m_p.bytesAvailable() > 0) {
            const qint64 n = m_p.read(blocco, sizeof blocco);
            if (n <= 0)
                break;
            d.aggiungi(blocco, n);
        }
    }

    QString m_file;
    QProcess m_p;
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

} // namespace

QString PercorsoLettoreJet(const QString &cartellaProgramma)
{
    return PercorsoProcessoAusiliario(QString::fromLatin1(NomeEseguibile), cartellaProgramma);
}

SorgenteJet::SorgenteJet(const QString &percorso, const QString &lettore) : m_percorso(percorso), m_lettore(lettore)
{
    if (RiconosciFormato(percorso) != FormatoFile::Jet)
        throw DatabaseError(QStringLiteral("Il file %1 non è un archivio della versione per Windows.").arg(percorso), 0,
                            DatabaseError::Causa::Danneggiato);
    leggi({});
}

SorgenteJet::~SorgenteJet() = default;

void SorgenteJet::leggi(const std::vector<int> &indici)
{
    Lettura l(m_percorso, indici, m_lettore);
    DecodificaJet d(indici.size());
    l.esegui(d);
    if (m_tabelle.isEmpty()) {
        m_versione = d.versione();
        QList<QPair<QString, int>> nomi;
        for (int i = 0; i < d.catalogo().size(); ++i)
            nomi << qMakePair(d.catalogo().at(i), i);
        std::sort(nomi.begin(), nomi.end(), [](const auto &a, const auto &b) {
            const int r = QString::compare(a.first, b.first, Qt::CaseInsensitive);
            return r != 0 ? r < 0 : a.first < b.first;
        });
        for (const auto &n : std::as_const(nomi)) {
            m_tabelle << n.first;
            m_indici.push_back(n.second);
        }
    }
    for (std::size_t i = 0; i < indici.size(); ++i) {
        TabellaSorgente &t = d.tabelle()[i];
        // The process read the table asked for: the file has not changed under it.
        if (indice(t.nome) != indici[i])
            throw l.guasto(QStringLiteral("letta la tabella %1 invece di quella chiesta").arg(t.nome));
        m_lette.insert(indici[i], std::move(t));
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
