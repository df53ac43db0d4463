#include "support/ArchivioCalcolo.h"

#include "db/Archivio.h"

#include <QFile>

ArchivioCalcolo::ArchivioCalcolo()
{
    if (!m_dir.isValid())
        throw DatabaseError(QStringLiteral("cartella temporanea non disponibile"));
    const QString origine = QStringLiteral(NERILO_BUILD_DIR) + QStringLiteral("/") + NomeFileArchivio;
    if (!QFile::copy(origine, PercorsoArchivio(m_dir.path())))
        throw DatabaseError(QStringLiteral("archivio distribuito non trovato: ") + origine);
    QFile::setPermissions(PercorsoArchivio(m_dir.path()), QFile::ReadOwner | QFile::WriteOwner);
    ApriArchivio(m_dir.path(), strPasswordArchivioPredefinita);
}

ArchivioCalcolo::~ArchivioCalcolo()
{
    ChiudiArchivio();
}

Database &ArchivioCalcolo::db()
{
    return dbArchivio();
}
