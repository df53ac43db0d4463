#include "platform/PacchettoZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
const QString NomeTipi = QStringLiteral("[Content_Types].xml");

void imposta(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
}

// Writes the zip to `destinazione` (a fresh temporary name).
bool scriviZip(const PartiPacchetto &parti, const QString &destinazione, QString *errore)
{
    int codice = 0;
    const QByteArray nomeFile = QFile::encodeName(destinazione);
    zip_t *z = zip_open(nomeFile.constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, codice);
        imposta(errore, QString::fromLocal8Bit(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return false;
    }
    QStringList ordine = parti.keys();
    if (ordine.removeOne(NomeTipi))
        ordine.prepend(NomeTipi);
    for (const QString &nome : ordine) {
        const QByteArray &dati = parti[nome];
        // libzip reads the buffer at zip_close: the map outlives it.
        zip_source_t *src = zip_source_buffer(z, dati.constData(), zip_uint64_t(dati.size()), 0);
        if (!src || zip_file_add(z, nome.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            imposta(errore, QString::fromLocal8Bit(zip_strerror(z)));
            zip_discard(z);
            QFile::remove(destinazione);
            return false;
        }
    }
    if (zip_close(z) < 0) {
        imposta(errore, QString::fromLocal8Bit(zip_strerror(z)));
        zip_discard(z);
        QFile::remove(destinazione);
        return false;
    }
    return true;
}

QString nomeTemporaneo(const QString &percorso)
{
    const QFileInfo fi(percorso);
    for (int i = 0; i < 1000; ++i) {
        const QString t = fi.absolutePath() + QStringLiteral("/.%1.%2.%3.tmp")
                              .arg(fi.fileName()).arg(::getpid()).arg(i);
        if (!QFileInfo::exists(t))
            return t;
    }
    return {};
}
} // namespace

std::optional<PartiPacchetto> LeggiPacchetto(const QString &percorso, QString *errore, bool *oltreILimiti)
{
    using L = LimitiPacchetto;
    if (oltreILimiti)
        *oltreILimiti = false;
    int codice = 0;
    zip_t *z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &codice);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, codice);
        imposta(errore, QString::fromLocal8Bit(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return std::nullopt;
    }
    auto oltre = [&](const QString &testo) -> std::optional<PartiPacchetto> {
        imposta(errore, testo);
        if (oltreILimiti)
            *oltreILimiti = true;
        zip_discard(z);
        return std::nullopt;
    };
    const auto mega = [](qint64 byte) { return QString::number(byte >> 20); };
    PartiPacchetto parti;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n > L::Voci)
        return oltre(QStringLiteral("il pacchetto ha %1 voci, più delle %2 ammesse").arg(n).arg(L::Voci));
    qint64 totale = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString nome = QString::fromUtf8(st.name);
        if (nome.endsWith(QLatin1Char('/')))
            continue;
        // The sizes the zip declares refuse at once what is plainly too much;
        // those counted while inflating hold whatever it declares.
        const QString troppo = QStringLiteral("la parte %1 supera %2 MB una volta estratta").arg(nome, mega(L::Parte));
        const QString troppoTotale = QStringLiteral("le parti superano insieme %1 MB una volta estratte").arg(mega(L::Totale));
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(L::Parte))
            return oltre(troppo);
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > L::Totale - totale)
            return oltre(troppoTotale);
        const qint64 compressa = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(L::Parte))) : 0;
        const qint64 massimoPerRapporto = std::max(L::SogliaRapporto, compressa * L::Rapporto);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) {
            imposta(errore, QString::fromLocal8Bit(zip_strerror(z)));
            zip_discard(z);
            return std::nullopt;
        }
        QByteArray dati;
        char buf[16384];
        zip_int64_t letti;
        while ((letti = zip_fread(f, buf, sizeof buf)) > 0) {
            const qint64 dopo = dati.size() + letti;
            QString superato;
            if (dopo > L::Parte)
                superato = troppo;
            else if (totale + dopo > L::Totale)
                superato = troppoTotale;
            else if (dopo > massimoPerRapporto)
                superato = QStringLiteral("la parte %1 si espande più di %2 volte la sua dimensione compressa")
                               .arg(nome).arg(L::Rapporto);
            if (!superato.isEmpty()) {
                zip_fclose(f);
                return oltre(superato);
            }
            dati.append(buf, qsizetype(letti));
        }
        const bool ok = letti == 0;
        zip_fclose(f);
        if (!ok) {
            imposta(errore, QStringLiteral("lettura di %1 non riuscita").arg(nome));
            zip_discard(z);
            return std::nullopt;
        }
        totale += dati.size();
        parti.insert(nome, dati);
    }
    zip_discard(z);
    return parti;
}

bool ScriviPacchetto(const PartiPacchetto &parti, const QString &percorso, QString *errore)
{
    const QString tmp = nomeTemporaneo(percorso);
    if (tmp.isEmpty()) {
        imposta(errore, QStringLiteral("nessun nome temporaneo disponibile"));
        return false;
    }
    if (!scriviZip(parti, tmp, errore))
        return false;
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(percorso).constData()) != 0) {
        imposta(errore, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(tmp);
        return false;
    }
    return true;
}

QString ScriviPacchettoNuovo(const PartiPacchetto &parti, const QString &percorsoBase, QString *errore)
{
    const QString tmp = nomeTemporaneo(percorsoBase);
    if (tmp.isEmpty()) {
        imposta(errore, QStringLiteral("nessun nome temporaneo disponibile"));
        return {};
    }
    if (!scriviZip(parti, tmp, errore))
        return {};
    const QFileInfo fi(percorsoBase);
    const QString base = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName();
    const QString estensione = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    for (int i = 1; i < 10000; ++i) {
        const QString nome = i == 1 ? base + estensione : QStringLiteral("%1 (%2)%3").arg(base).arg(i).arg(estensione);
        // link() fails when the name exists: no file is ever replaced, even
        // by another program choosing the same name at the same moment.
        if (::link(QFile::encodeName(tmp).constData(), QFile::encodeName(nome).constData()) == 0) {
            QFile::remove(tmp);
            return nome;
        }
        if (errno != EEXIST) {
            imposta(errore, QString::fromLocal8Bit(std::strerror(errno)));
            QFile::remove(tmp);
            return {};
        }
    }
    imposta(errore, QStringLiteral("nessun nome libero per %1").arg(percorsoBase));
    QFile::remove(tmp);
    return {};
}

PartiPacchetto PartiDaCartella(const QString &cartella)
{
    PartiPacchetto parti;
    const QDir radice(cartella);
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QString nome = radice.relativeFilePath(percorso);
        if (nome == QLatin1String("Content_Types.xml"))
            nome = NomeTipi;
        QFile f(percorso);
        if (f.open(QIODevice::ReadOnly))
            parti.insert(nome, f.readAll());
    }
    return parti;
}
