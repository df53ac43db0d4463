#pragma once
// Test helper: the Jet files of tests/platform/jet/archivi.zip (its README
// says what each is): a sound one whose table is called "Pratiche", and its
// copies that make libmdb crash or loop.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The content of one of them, by name ("sano.mdb", "righe-guaste.mdb"...);
// empty when the collection lacks it.
QByteArray JetDiProva(const QString &nome);

// The damaged ones: a crash in the catalogue, a crash while reading the
// rows, a loop that allocates, a loop that does not, a file cut short.
QStringList JetDanneggiati();

// The rows of a test's data function: one per damaged file, named after it,
// its name in the column "nome".
void DatiJetDanneggiati();
