#pragma once
// Test helper: encrypted archive files that the checking process of the
// copies must refuse (db/VerificaCopia.h), each a file of ArchivioDiProva's
// key holding one case (PraticaDiProva's defaults, with an advance), with
// one thing changed; some are refused only under lowered limits.
#include "db/VerificaCopia.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct CopiaOstile
{
    QString nome;     // the row's name, and the change made
    QString motivo;   // the refusal after "non può essere letta: "; empty for a check that dies
    // Refused as the data folder's archive too; false for what only a copy
    // must not hold (a table or an index the catalogue does not know, an
    // index that does not match its rows, which the archive's quick check
    // at the opening leaves to the engine).
    bool anArchivio = true;
};

QList<CopiaOstile> CopieOstili();

// The file's bytes.
QByteArray FileOstile(const QString &nome);

// The words a copy of that kind is refused with, "%1" standing for its file.
QString RifiutoDellaCopia(const CopiaOstile &c);

// While it lives, the limits under which the named kind is refused (the
// program's own for most).
class LimitiDiProva
{
public:
    explicit LimitiDiProva(const QString &nome);
    ~LimitiDiProva() { LimitiVerificaFile() = m_prima; }

private:
    LimitiVerifica m_prima;
};
