// Build tool: makes the shipped archive from the schema and the data files.
//   crea_archivio <output.db> <key> <dates.ini or -> <data folder>...
// The archive is written under a temporary name and renamed at the end, so
// a failed build leaves no archive behind; an up-to-date archive is kept.

#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

static QDateTime piuRecente(const QStringList &file)
{
    QDateTime t;
    for (const QString &f : file) {
        const QDateTime m = QFileInfo(f).lastModified();
        if (!t.isValid() || m > t)
            t = m;
    }
    return t;
}

// An archive of an earlier build may be under another key, or another form
// of it: it is made again.
bool apreConLaChiave(const QString &archivio, const QString &chiave)
{
    try {
        Database::Opzioni o;
        o.apertura = Database::Apertura::SolaLettura;
        Database db(archivio, chiave, o);
        return db.formaChiave() == (ChiaveGrezzaPossibile(chiave) ? FormaChiave::Grezza : FormaChiave::Derivata);
    } catch (const DatabaseError &) {
        return false;
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "uso: crea_archivio <archivio.db> <password> <date.ini|-> [cartella dati]...\n");
        return 2;
    }
    const QString uscita = a[1];
    const QString chiave = a[2];
    const QString date = a[3] == QLatin1String("-") ? QString() : a[3];
    const QStringList cartelle = a.mid(4);
    const QString uscitaDate = QFileInfo(uscita).dir().filePath(NomeFileDateAggiornamento);

    QStringList ingressi{app.applicationFilePath()};
    if (!date.isEmpty() && QFileInfo::exists(date))
        ingressi << date;
    for (const QString &c : cartelle)
        for (const QString &f : QDir(c).entryList({QStringLiteral("*.csv")}, QDir::Files))
            ingressi << QDir(c).filePath(f);
    if (QFileInfo::exists(uscita) && QFileInfo(uscita).lastModified() >= piuRecente(ingressi)
        && (date.isEmpty() || QFileInfo::exists(uscitaDate)) && apreConLaChiave(uscita, chiave))
        return 0;

    const QString tmp = uscita + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        {
            Database::Opzioni o;
            o.apertura = Database::Apertura::Creazione;
            Database db(tmp, chiave, o);
            CreaArchivioNuovo(db, cartelle);
            db.executeScript(QStringLiteral("VACUUM"));
        }
        QFile::remove(uscita);
        if (!QFile::rename(tmp, uscita))
            throw DatabaseError(QStringLiteral("impossibile scrivere %1").arg(uscita));
        QFile::remove(uscitaDate);
        if (!date.isEmpty() && QFileInfo::exists(date) && !QFile::copy(date, uscitaDate))
            throw DatabaseError(QStringLiteral("impossibile scrivere %1").arg(uscitaDate));
    } catch (const DatabaseError &e) {
        QFile::remove(tmp);
        std::fprintf(stderr, "crea_archivio: %s\n", e.messaggio().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
