#pragma once
// Errors of the program and the two ways they are reported: the plain box of
// a guarded procedure and the start-up report that also goes to Error.log.
// Also the document opener and the "run and wait" helper, which report their
// own failures the same way.

#include <QString>
#include <QUrl>
#include <functional>
#include <stdexcept>

// An error with the number and Italian description the user is shown; the
// helpers raise it where the original raised a run-time error, so that the
// guarded procedures can report it in their usual wording.
class ErroreProgramma : public std::runtime_error
{
public:
    ErroreProgramma(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), m_numero(numero), m_descrizione(descrizione) {}
    int numero() const { return m_numero; }
    const QString &descrizione() const { return m_descrizione; }

private:
    int m_numero;
    QString m_descrizione;
};

// A text that is not a number where a number is required.
class ErroreTipoNonCorrispondente : public ErroreProgramma
{
public:
    ErroreTipoNonCorrispondente() : ErroreProgramma(13, QStringLiteral("Tipo non corrispondente")) {}
};

// A value outside the range of the result type.
class ErroreOverflow : public ErroreProgramma
{
public:
    ErroreOverflow() : ErroreProgramma(6, QStringLiteral("Overflow")) {}
};

// The description of any exception, for the reports below.
QString DescrizioneErrore(const std::exception &e);

// The wording of an unexpected error in a guarded procedure:
// description, CR LF, "in Lesvara.<Owner>.<Procedure> at line <n>".
QString TestoErroreProcedura(const QString &descrizione, const QString &proprietario,
                             const QString &procedura, int riga);
// Shows that text in a plain OK box; the caller then goes on.
void MostraErroreProcedura(const QString &descrizione, const QString &proprietario,
                           const QString &procedura, int riga);
void MostraErroreProcedura(const std::exception &e, const QString &proprietario,
                           const QString &procedura, int riga);

// The start-up error report: a warning box with "Errore: ", "Evento: ",
// "Riga: " lines, then one record appended to Error.log. Logging never fails
// the program: a log that cannot be written is passed over.
void SegnalaErrore(const QString &descrizione, const QString &evento, int riga);
// Full path of Error.log (in the per-user data folder).
QString PercorsoErrorLog();

// Opens a document (a path, or an http(s)/mailto address) with the desktop's
// own application. A missing file shows "Non trovo il file "<path>""; any other
// failure "Non esiste alcuna associazione per il tipo di file specificato".
// Never raises.
void ApriDocumento(const QString &percorso);
// Tests replace the desktop opener so that no program is ever started; an
// empty function restores QDesktopServices::openUrl.
void ImpostaApriUrl(std::function<bool(const QUrl &)> apri);

// Starts a command line and waits for its end in a modal wait that keeps the
// windows painted and that the user can leave (the program then goes on
// running on its own). A program that cannot be found shows
// "Non trovo "<command line>""; any other failure its own description.
// Never raises. The window style of the original is accepted and not used.
void EseguiEAttendi(const QString &rigaDiComando, int stileFinestra = 1);
