#include "platform/SourceArchive.h"
#include "platform/Database.h"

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
    if (c < 0 || riga >= righe.size() || c >= righe[riga].size())
        return QVariant();
    return righe[riga].at(c);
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
    // Opened without waiting (a pipe would wait for a writer) and judged by
    // what was opened.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FormatoFile::Mancante;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FormatoFile::NonRegolare;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FormatoFile::Mancante;
    }
    const QByteArray testa = f.read(32);
    if (testa.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FormatoFile::SQLiteInChiaro;
    const QByteArray firma = testa.mid(4, 15);
    if (firma == "Standard Jet DB" || firma == "Standard ACE DB")
        return FormatoFile::Jet;
    return FormatoFile::Cifrato;
}
