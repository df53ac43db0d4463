#pragma once
#include <QString>

// The name under which every per-user setting is stored.
inline const QString strNomeApplicazione = QStringLiteral("Nerilo Roved ediv ivarovu");

// The name with " v" and the version as major.minor.revision: the caption of
// message boxes and printed headers.
inline QString strTitoloApplicazione()
{
    return strNomeApplicazione + QStringLiteral(" v") + QStringLiteral(NERILO_VERSION);
}
