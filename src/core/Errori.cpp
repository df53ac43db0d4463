/*
 * Supplies the wording of error reports: the description of an exception, and that description
 * followed by the place where it arose.
 */
#include "core/Errori.h"

QString DescrizioneErrore(const std::exception &e)
{
    // Other exceptions carry only what(), read as UTF-8.
    if (auto *p = dynamic_cast<const ErroreProgramma *>(&e))
        return p->descrizione();
    return QString::fromUtf8(e.what());
}

QString TestoErroreProcedura(const QString &descrizione, const QString &proprietario,
                             const QString &procedura, int riga)
{
    return descrizione + QStringLiteral("\r\n") + QStringLiteral("in Lesvara.") + proprietario
        + QLatin1Char('.') + procedura + QStringLiteral(" ") + QStringLiteral("at line ") + QString::number(riga);
}
