// The floor of the start-up: the least a program can do to show a main
// window over an open archive. A bare Qt main window and a bare SQLCipher
// connection to the archive named by NERILO_PAVIMENTO_ARCHIVIO, keyed with
// the 64 hexadecimal digits of NERILO_PAVIMENTO_CHIAVE as a raw key and
// proved by one read of the catalogue; it says so on its standard output
// when the window is shown, as the program does, and ends.
// Built with PAVIMENTO_CON_MENU, it is a reference rather than a floor: the
// same window with one menu title drawn (the first text of a window loads
// the system's fonts) and linked to the libraries the program's features
// need (network, printing, documents, spreadsheets), what any start of the
// program pays before its own work.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <sqlite3.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray archivio = qgetenv("NERILO_PAVIMENTO_ARCHIVIO");
    const QByteArray chiave = "x'" + qgetenv("NERILO_PAVIMENTO_CHIAVE") + "'";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(archivio.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_key(db, chiave.constData(), static_cast<int>(chiave.size())) != SQLITE_OK
        || sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "the archive did not open: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Nerilo"));
#ifdef PAVIMENTO_CON_MENU
    w.menuBar()->addMenu(QStringLiteral("&File"));
#endif
    w.showMaximized();
    QTimer::singleShot(0, &w, []() {
        std::fprintf(stdout, "finestra principale mostrata\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    const int esito = app.exec();
    sqlite3_close(db);
    return esito;
}
