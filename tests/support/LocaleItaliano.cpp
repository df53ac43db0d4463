#include "support/LocaleItaliano.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>

namespace {
const char *const Nome = "it_IT.UTF-8";
}

LocaleItaliano::LocaleItaliano()
{
    m_prima = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, Nome)) {
        m_attivo = true;
        return;
    }
    // Not installed: compiled from the system's sources, as locale-gen does,
    // into a folder of this test.
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    const bool sorgenti = QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/it_IT"));
    if (localedef.isEmpty() || !sorgenti) {
        m_motivo = localedef.isEmpty() ? QStringLiteral("localedef non disponibile e locale it_IT.UTF-8 non installato")
                                       : QStringLiteral("sorgenti della locale it_IT assenti (/usr/share/i18n/locales/it_IT)");
        return;
    }
    m_cartella = std::make_unique<QTemporaryDir>();
    QProcess p;
    p.start(localedef, {QStringLiteral("-i"), QStringLiteral("it_IT"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                        m_cartella->filePath(QString::fromLatin1(Nome))});
    p.waitForFinished(120000);
    if (const char *v = std::getenv("LOCPATH"))
        m_locpathPrima = v;
    ::setenv("LOCPATH", m_cartella->path().toLocal8Bit().constData(), 1);
    m_locpathImpostato = true;
    if (std::setlocale(LC_ALL, Nome)) {
        m_attivo = true;
        return;
    }
    m_motivo = QStringLiteral("la locale it_IT.UTF-8 non si imposta (localedef: %1)")
                   .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
}

LocaleItaliano::~LocaleItaliano()
{
    std::setlocale(LC_ALL, m_prima.constData());
    if (m_locpathImpostato) {
        if (m_locpathPrima.isEmpty())
            ::unsetenv("LOCPATH");
        else
            ::setenv("LOCPATH", m_locpathPrima.constData(), 1);
    }
}
