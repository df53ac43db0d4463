#pragma once
// The main function of a widget test that runs under the program's own
// application object, so that an error reaching the event loop is reported
// and the test goes on, as the program does (QTEST_MAIN would end it).
#include "ui/ApplicazioneProtetta.h"

#include <QtTest>

#define QTEST_MAIN_PROTETTO(Classe)                                                                                    \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        ApplicazioneProtetta app(argc, argv);                                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        Classe t;                                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&t, argc, argv);                                                                           \
    }
