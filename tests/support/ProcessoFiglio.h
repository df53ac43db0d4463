#pragma once
// Test helper: the current test function and data row run again in a child
// process (this test program started anew), for a case whose fault would end
// the process (an abort, a stack overflow, memory without end). The parent
// sees how the child ended; the child runs the case and checks it:
//
//     void caso()
//     {
//         NEL_PROCESSO_FIGLIO();
//         ... the case, run in the child ...
//     }

#include <QString>

#include <QtTest>

// True in the child.
bool NelProcessoFiglio();

struct EsitoFiglio
{
    bool terminato = false;   // it ended by itself within the time
    bool caduto = false;      // it ended on a signal (abort, stack overflow)
    int codice = -1;          // its exit code: the failed checks
    QString uscita;           // what it wrote
    bool riuscito() const { return terminato && !caduto && codice == 0; }
};
// Runs the current function and row in a child and waits for its end.
EsitoFiglio EseguiNelFiglio(int secondi = 120);

// In the child: the address space limited to what it takes now plus the
// megabytes given, so that memory without end ends in a refused allocation.
bool LimitaMemoria(qint64 megabyte);

#define NEL_PROCESSO_FIGLIO()                                                                                          \
    do {                                                                                                               \
        if (!NelProcessoFiglio()) {                                                                                    \
            const EsitoFiglio esitoFiglio = EseguiNelFiglio();                                                         \
            QVERIFY2(esitoFiglio.riuscito(), qPrintable(esitoFiglio.uscita));                                          \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
