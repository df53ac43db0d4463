#pragma once
// The program's side of its helper processes (the Jet reader, the copy
// check): where they are, and a secret handed to one on its standard input
// without a copy left in this process. Their own side is AvvioAusiliario.h.

#include <QByteArray>
#include <QString>

#include <functional>

// A helper: in <prefix>/libexec/nerilo beside the program's <prefix>/bin,
// else (the build folder) beside the program. cartellaProgramma: the
// program's folder, by default the running one's.
QString PercorsoProcessoAusiliario(const QString &nome, const QString &cartellaProgramma = QString());

// A pipe already holding segreto, its write end closed, its bytes wiped here:
// the read end is given to the helper as its standard input by the modifier
// (QProcess::setChildProcessModifier) and closed here by the destructor.
// QProcess's own write would keep the secret in its buffers. A secret
// longer than a pipe holds unread is refused (valido() false).
class SegretoInIngresso
{
public:
    explicit SegretoInIngresso(QByteArray &&segreto);
    ~SegretoInIngresso();
    SegretoInIngresso(const SegretoInIngresso &) = delete;
    SegretoInIngresso &operator=(const SegretoInIngresso &) = delete;

    bool valido() const { return m_lettura >= 0; }
    std::function<void()> modificatore() const;

private:
    int m_lettura = -1;
};
