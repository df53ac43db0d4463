#pragma once
// Where the program writes what belongs to the user rather than to the
// archive: the settings store, Finestre.ini, Error.log, the instance lock.
// The program's own folder is read-only on Linux, so nothing goes beside it.
//
// NERILO_CONFIG_DIR, when set, names one folder that takes all of these files
// (tests point it at a temporary folder). Under the test runner (NERILO_TEST
// set) and without it, a private folder under the temporary folder is used, so
// no test can ever read or write the real user's settings.

#include <QString>

// Folder of the settings store and of Finestre.ini (created on demand).
QString CartellaConfigurazione();
// Folder of Error.log (created on demand).
QString CartellaDatiUtente();
// Folder of the single-instance lock (created on demand).
QString CartellaRuntime();
