/*
 * Looks up tables, fields and values by name in an archive source, and tells a file's format from
 * its first bytes. The lookups are linear scans through NomiUguali over what the concrete source
 * returns, so the first match wins. The format test reads only the head of the file and opens no
 * database.
 */
#include "platform/SourceArchive.h"
#include "platform/Database.h"
#include "platform/FileEsterno.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int TabellaSorgente::colonna(const QString &campo) const
{
    for (int i = 0; i < campi.size(); ++i)
        if (NomiUguali(campi.at(i), campo))
            return i;
    return -1;
}

QVariant TabellaSorgente::valore(std::size_t riga, const QString &campo) const
{
    const int c = colonna(campo);
    // A row shorter than the field list gives a null value for its missing fields instead of a
    // read past its end.
    if (c < 0 || riga >= righe.size() || c >= righe[riga].size())
        return QVariant();
    return righe[riga].at(c);
}

void SourceArchive::PercorriTabella(const QString &tabella, const QString &ordinaPer, TabellaSorgente &t,
                                    const std::function<bool(QVariantList &&)> &riga)
{
    t = LeggiTabella(tabella, ordinaPer);
    std::vector<QVariantList> righe;
    // The rows leave t before the walk: riga can still use t.campi and t.colonna, but t.valore
    // finds no rows and gives null.
    righe.swap(t.righe);
    for (QVariantList &r : righe)
        if (!riga(std::move(r)))
            return;
}

bool SourceArchive::EsisteTabella(const QString &tabella)
{
    for (const QString &t : Tabelle())
        if (NomiUguali(t, tabella))
            return true;
    return false;
}

bool SourceArchive::EsisteCampo(const QString &tabella, const QString &campo)
{
    for (const QString &c : Campi(tabella))
        if (NomiUguali(c, campo))
            return true;
    return false;
}

FormatoFile RiconosciFormato(const QString &percorso)
{
    QByteArray testa;
    try {
        testa = FileEsterno(percorso, FileEsterno::SenzaLimite).Leggi(32);
    } catch (const ErroreFileEsterno &e) {
        if (e.motivo() == ErroreFileEsterno::Motivo::Mancante || e.motivo() == ErroreFileEsterno::Motivo::Illeggibile)
            return FormatoFile::Mancante;
        // A pipe or a device is never handed to an engine that would wait
        // on it or read it without end.
        throw DatabaseError(e.descrizione(), 0, DatabaseError::Causa::Generica);
    }
    if (testa.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FormatoFile::SQLiteInChiaro;
    const QByteArray firma = testa.mid(4, 15);
    if (firma == "Standard Jet DB" || firma == "Standard ACE DB")
        return FormatoFile::Jet;
    // Encrypted content has no signature to match, so this is whatever remains, not a proof of
    // encryption.
    return FormatoFile::Cifrato;
}
