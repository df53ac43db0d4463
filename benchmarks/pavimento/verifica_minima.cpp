// The floor of the check of a copy: the least a process can do to read an
// encrypted file through, started as the checking process is (the key on
// its standard input, to its end). A bare SQLCipher connection, read-only,
// keyed with the 64 hexadecimal digits as a raw key (a passphrase
// otherwise), and the engine's own check named by argv[1] ("integrity_check"
// or "quick_check") of the file argv[2]; its first line goes to the
// standard output.
#include <cstdio>
#include <cstring>
#include <string>
#include <sqlite3.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    std::string chiave;
    char buf[4096];
    for (ssize_t n; (n = read(STDIN_FILENO, buf, sizeof buf)) > 0;)
        chiave.append(buf, static_cast<std::size_t>(n));
    if (chiave.size() == 64 && chiave.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
        chiave = "x'" + chiave + "'";
    sqlite3 *db = nullptr;
    sqlite3_stmt *s = nullptr;
    const std::string sql = std::string("PRAGMA ") + argv[1];
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_key(db, chiave.data(), static_cast<int>(chiave.size())) != SQLITE_OK
        || sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK || sqlite3_step(s) != SQLITE_ROW) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    std::printf("%s\n", reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return 0;
}
