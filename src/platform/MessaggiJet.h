#pragma once
// The decoding of what the Jet reading process writes (platform/ProtocolloJet.h),
// apart from the process: bytes in, the catalogue and the tables out. The
// process may be wrong (a damaged file that libmdb misreads, a reader not
// ours), so every count and length it announces is checked against the bytes
// its message holds and against the protocol's bounds before anything is
// allocated for it, and the output is never held beyond one message.

#include "platform/SourceArchive.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The output breaks the protocol; perché says how, for the log.
struct RispostaJetErrata
{
    QString perché;
};

// The process's Errore message: libmdb refused the file (ProtocolloJet::ErroreJet).
struct RifiutoJet
{
    int codice = 0;
};

class DecodificaJet
{
public:
    // tabelle: how many tables were asked for, after the catalogue.
    explicit DecodificaJet(std::size_t tabelle);

    // Takes the next bytes of the output and decodes every message they
    // complete. Throws RispostaJetErrata or RifiutoJet; after a throw the
    // output is refused and nothing more is taken.
    void aggiungi(const char *dati, qsizetype n);
    // The whole output has come: throws RispostaJetErrata when it stops
    // short of the last message.
    void termina();

    // Every message expected has come.
    bool completa() const { return m_fase == Fase::Finita; }

    int versione() const { return m_versione; }
    // The user tables in the catalogue's order.
    const QStringList &catalogo() const { return m_catalogo; }
    // The tables read, in the order asked.
    std::vector<TabellaSorgente> &tabelle() { return m_tabelle; }

private:
    enum class Fase { Catalogo, Tabella, Righe, Finita, Rifiutata };
    void messaggio(std::uint8_t tipo, const char *p, std::uint32_t n);
    void righe(const char *p, std::uint32_t n);

    std::size_t m_attese;
    Fase m_fase = Fase::Catalogo;
    QByteArray m_buf;   // the message being received
    int m_versione = 0;
    QStringList m_catalogo;
    std::vector<TabellaSorgente> m_tabelle;
    std::vector<std::uint8_t> m_tipi;   // the fields of the table being read
    std::uint64_t m_valori = 0;
    std::uint64_t m_byteTesti = 0;
};

// A Jet date (days from 30-12-1899, the fraction the time of day even for
// days before it) as a date and time, to the second; invalid for a count
// that is no date. A field holding such a count is read as the number.
QDateTime DataJet(double giorni);
