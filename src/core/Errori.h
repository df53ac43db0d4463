#pragma once
// Errors of the program: the types the helpers raise and the wording of a
// guarded procedure's error. Showing them to the user is ui/Segnalazioni.h.

#include <QString>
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
