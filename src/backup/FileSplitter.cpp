/*
 * Checks the folder and its numbering in full before creating anything, then appends the pieces to
 * a provisional file in the destination's own folder and gives it the final name as the last step.
 * A refusal goes through one lambda that fills the error text and returns 0. An ErroreProgramma
 * thrown while writing takes the same way out, after the provisional file is removed.
 */
#include "backup/FileSplitter.h"
#include "platform/ErroriSistema.h"
#include "core/Errori.h"
#include "platform/FileECartelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cstdio>
#include <algorithm>
#include <cerrno>

int UnisciFile(const QString &destinazione, const QString &cartella, bool sovrascrivi, int numeroPezzi, QString *errore)
{
    auto rifiuta = [errore](const QString &testo) {
        if (errore)
            *errore = testo;
        return 0;
    };
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists())
        return rifiuta(QStringLiteral("Impossibile trovare la cartella %1").arg(cartella));
    if (!sovrascrivi && QFileInfo::exists(destinazione))
        return rifiuta(QStringLiteral("\"%1\" già esiste.\rL'operazione verrà annullata").arg(destinazione));

    // The order comes from the numbers, never from the folder listing (by
    // name ".10" would come before ".2").
    QMap<int, QString> pezzi;
    // "BkpNeriloVizar.mdb.2" gives 2. A name without a dot is parsed whole, because lastIndexOf
    // returns -1 and mid starts at 0. Two names with the same number, such as "a.2" and "a.02",
    // are refused.
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const int n = f.mid(f.lastIndexOf(QLatin1Char('.')) + 1).toInt(&ok);
        if (!ok || n < 1 || n > numeroPezzi || pezzi.contains(n))
            return rifiuta(QStringLiteral("La cartella %1 contiene il file %2, che non è un pezzo del salvataggio.").arg(cartella, f));
        pezzi.insert(n, dir.filePath(f));
    }
    if (numeroPezzi < 1 || pezzi.isEmpty())
        return rifiuta(QStringLiteral("La cartella %1 non contiene alcun pezzo del salvataggio.").arg(cartella));
    for (int k = 1; k <= numeroPezzi; ++k)
        if (!pezzi.contains(k))
            return rifiuta(QStringLiteral("Manca il pezzo n. %1 del salvataggio.").arg(k));

    QString provvisorio;
    try {
        const QFileInfo d(destinazione);
        provvisorio = CreaFileProvvisorio(d.absolutePath(), d.fileName());
        QFile uscita(provvisorio);
        errno = 0;
        if (!uscita.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere il file %1: %2.").arg(provvisorio, TestoErroreFile(uscita, errno)));
        // The pieces together are one archive copy.
        for (auto it = pezzi.cbegin(); it != pezzi.cend(); ++it)
            AccodaFile(it.value(), uscita, std::max<qint64>(0, ByteMassimiCopiaArchivio - uscita.size()));
        uscita.close();
        // std::rename replaces an existing destination, so it serves only the overwriting case.
        const bool fatto = sovrascrivi ? std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(destinazione).constData()) == 0
                                       : SpostaSenzaSovrascrivere(provvisorio, destinazione);
        if (!fatto)
            throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere il file %1.").arg(destinazione));
    } catch (const ErroreProgramma &e) {
        if (!provvisorio.isEmpty())
            QFile::remove(provvisorio);
        return rifiuta(e.descrizione());
    }
    return numeroPezzi;
}
