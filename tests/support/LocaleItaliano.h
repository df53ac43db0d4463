#pragma once
// The C library's locale of an Italian desktop (it_IT.UTF-8) for the life of
// the object: LC_ALL set as a user's session sets it, the previous locale put
// back at the end. A system without the installed locale gets one compiled
// from the system's locale sources into a temporary folder (LOCPATH); only a
// system without those sources, or without localedef, has no Italian locale.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class LocaleItaliano
{
public:
    LocaleItaliano();
    ~LocaleItaliano();
    LocaleItaliano(const LocaleItaliano &) = delete;
    LocaleItaliano &operator=(const LocaleItaliano &) = delete;

    bool attivo() const { return m_attivo; }
    // Why the locale could not be set (empty when it is).
    QString motivo() const { return m_motivo; }

private:
    bool m_attivo = false;
    QString m_motivo;
    QByteArray m_prima;
    QByteArray m_locpathPrima;
    bool m_locpathImpostato = false;
    std::unique_ptr<QTemporaryDir> m_cartella;
};
