#include "platform/PacchettoZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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

// Writes the zip to `destinazione` (a fresh temporary name); the parts named
// in `intere` are stored as they are, the others deflated.
bool scriviZip(const PartiPacchetto &parti, const QString &destinazione, QString *errore, const QSet<QString> &intere)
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
        zip_int64_t indice = -1;
        if (!src || (indice = zip_file_add(z, nome.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)) < 0
            || (intere.contains(nome) && zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_STORE, 0) < 0)) {
            if (src && indice < 0)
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

using L = LimitiPacchetto;

QString mega(qint64 byte) { return QString::number(byte >> 20); }

// An entry's name as a message shows it: a name may be 64 KB long.
QString nomeBreve(const QString &nome) { return nome.size() > 120 ? nome.left(120) + QStringLiteral("…") : nome; }

// A name no package may have: unpacked, it would name a file outside the
// package's folder; or it could stand for another part.
bool nomeAmmesso(const QString &nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))
        || (nome.size() >= 2 && nome[0].isLetter() && nome[1] == QLatin1Char(':')))
        return false;
    const QStringList elementi = nome.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < elementi.size(); ++i)
        if (elementi[i] == QLatin1String(".") || elementi[i] == QLatin1String("..")
            || (elementi[i].isEmpty() && i + 1 < elementi.size()))
            return false;
    return true;
}

// Little-endian field of a zip record.
quint64 campo(const QByteArray &b, qsizetype da, int byte)
{
    quint64 v = 0;
    for (int i = byte - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[da + i]);
    return v;
}

// The file's size and what the end records of the zip declare, judged before
// libzip reads the central directory whole (a few hundred thousand entries
// take it seconds and hundreds of megabytes): every end record in the file's
// tail whose directory would fit before it (libzip takes no other), so that
// none the library may choose declares more. Empty when it passes.
QString controllaFile(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};   // libzip says why
    if (f.size() > L::File)
        return QStringLiteral("il file supera %1 MB").arg(mega(L::File));
    const qint64 coda = std::min<qint64>(f.size(), 65535 + 22);
    if (!f.seek(f.size() - coda))
        return {};
    const QByteArray b = f.read(coda);
    for (qsizetype i = b.lastIndexOf("PK\5\6"); i >= 0; i = i > 0 ? b.lastIndexOf("PK\5\6", i - 1) : -1) {
        if (i + 22 > b.size())
            continue;
        quint64 posizione = quint64(f.size() - coda + i);
        quint64 voci = std::max(campo(b, i + 8, 2), campo(b, i + 10, 2));
        quint64 indice = campo(b, i + 12, 4);
        quint64 inizio = campo(b, i + 16, 4);
        // A zip64 end record, named by the locator just before.
        if (i >= 20 && b.mid(i - 20, 4) == "PK\6\7") {
            const quint64 pos = campo(b, i - 20 + 8, 8);
            if (pos + 56 <= quint64(f.size()) && f.seek(qint64(pos))) {
                const QByteArray z = f.read(56);
                if (z.size() == 56 && z.startsWith("PK\6\6")) {
                    voci = std::max({voci, campo(z, 24, 8), campo(z, 32, 8)});
                    indice = std::max(indice, campo(z, 40, 8));
                    inizio = campo(z, 48, 8);
                    posizione = pos;
                }
            }
        }
        if (indice > posizione || inizio > posizione - indice)
            continue;
        if (voci > quint64(L::Voci))
            return QStringLiteral("il pacchetto ha %1 voci, più delle %2 ammesse").arg(voci).arg(L::Voci);
        if (indice > quint64(L::Indice))
            return QStringLiteral("l'indice del pacchetto supera %1 MB").arg(mega(L::Indice));
    }
    return {};
}

// The cause for refusing an entry of `estratta` bytes inflated from
// `compressa`, after `prima` bytes of the entries before it; empty when it
// passes. *perRapporto tells a part that packs too tight from one too large.
QString oltreLimitiVoce(const QString &nome, qint64 estratta, qint64 compressa, qint64 prima, bool *perRapporto = nullptr)
{
    if (perRapporto)
        *perRapporto = false;
    if (estratta > L::Parte)
        return QStringLiteral("la parte %1 supera %2 MB una volta estratta").arg(nomeBreve(nome), mega(L::Parte));
    if (estratta > L::Totale - prima)
        return QStringLiteral("le parti superano insieme %1 MB una volta estratte").arg(mega(L::Totale));
    if (estratta > std::max(L::SogliaRapporto, std::min(compressa, L::Parte) * L::Rapporto)) {
        if (perRapporto)
            *perRapporto = true;
        return QStringLiteral("la parte %1 si espande più di %2 volte la sua dimensione compressa").arg(nomeBreve(nome)).arg(L::Rapporto);
    }
    return {};
}

// What LeggiPacchetto would say of a zip of ours, from the sizes it declares
// (true, since we wrote them); the parts refused only for packing too tight
// go to *troppoCompresse, when given.
QString verificaScritto(const QString &percorso, QSet<QString> *troppoCompresse)
{
    const QString causa = controllaFile(percorso);
    if (!causa.isEmpty())
        return causa;
    int codice = 0;
    zip_t *z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &codice);
    if (!z)
        return QStringLiteral("il file scritto non si apre");
    QString esito;
    qint64 totale = 0;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n > L::Voci)
        esito = QStringLiteral("il pacchetto ha %1 voci, più delle %2 ammesse").arg(n).arg(L::Voci);
    for (zip_int64_t i = 0; i < n && esito.isEmpty(); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0)
            continue;
        const QString nome = QString::fromUtf8(st.name);
        bool perRapporto = false;
        const QString oltre = oltreLimitiVoce(nome, qint64(st.size), qint64(st.comp_size), totale, &perRapporto);
        if (perRapporto && troppoCompresse)
            troppoCompresse->insert(nome);
        else
            esito = oltre;
        totale += qint64(st.size);
    }
    zip_discard(z);
    return esito;
}

// Writes the zip to `destinazione` within the limits the reader applies:
// refused before it is written when a part or the whole is too large, and a
// part that deflates tighter than the reader accepts written again stored.
bool scriviEntroILimiti(const PartiPacchetto &parti, const QString &destinazione, QString *errore)
{
    const QString premessa = QStringLiteral("il documento non si potrebbe rileggere: ");
    qint64 totale = 0;
    QString oltre = parti.size() > L::Voci ? QStringLiteral("il pacchetto ha %1 voci, più delle %2 ammesse").arg(parti.size()).arg(L::Voci)
                                           : QString();
    for (auto it = parti.cbegin(); it != parti.cend() && oltre.isEmpty(); ++it) {
        oltre = oltreLimitiVoce(it.key(), it.value().size(), L::Parte, totale);
        totale += it.value().size();
    }
    QSet<QString> intere;
    for (int passo = 0; passo < 2 && oltre.isEmpty(); ++passo) {
        if (!scriviZip(parti, destinazione, errore, intere))
            return false;
        QSet<QString> troppoCompresse;
        oltre = verificaScritto(destinazione, passo == 0 ? &troppoCompresse : nullptr);
        if (oltre.isEmpty() && troppoCompresse.isEmpty())
            return true;
        intere = troppoCompresse;
    }
    QFile::remove(destinazione);
    imposta(errore, premessa + oltre);
    return false;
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

std::optional<PartiPacchetto> LeggiPacchetto(const QString &percorso, QString *errore, bool *nonValido)
{
    if (nonValido)
        *nonValido = false;
    auto rifiuta = [&](zip_t *z, const QString &testo) -> std::optional<PartiPacchetto> {
        imposta(errore, testo);
        if (nonValido)
            *nonValido = true;
        if (z)
            zip_discard(z);
        return std::nullopt;
    };
    const QString causaFile = controllaFile(percorso);
    if (!causaFile.isEmpty())
        return rifiuta(nullptr, causaFile);
    int codice = 0;
    zip_t *z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &codice);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, codice);
        imposta(errore, QString::fromLocal8Bit(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return std::nullopt;
    }
    PartiPacchetto parti;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n > L::Voci)
        return rifiuta(z, QStringLiteral("il pacchetto ha %1 voci, più delle %2 ammesse").arg(n).arg(L::Voci));
    qint64 totale = 0;
    QSet<QString> nomi;   // in lower case: the parts of a package are named regardless of case
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString nome = QString::fromUtf8(st.name);
        if (!nomeAmmesso(nome))
            return rifiuta(z, QStringLiteral("la voce \"%1\" ha un nome che nessun pacchetto può avere").arg(nomeBreve(nome)));
        const QString chiave = nome.endsWith(QLatin1Char('/')) ? nome.chopped(1).toLower() : nome.toLower();
        if (nomi.contains(chiave))
            return rifiuta(z, QStringLiteral("la voce \"%1\" compare due volte").arg(nomeBreve(nome)));
        nomi << chiave;
        if (nome.endsWith(QLatin1Char('/')))
            continue;
        // The sizes the zip declares refuse at once what is plainly too much;
        // those counted while inflating hold whatever it declares.
        const qint64 compressa = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(L::Parte))) : 0;
        if (st.valid & ZIP_STAT_SIZE) {
            const QString oltre = oltreLimitiVoce(nome, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(L::Totale) + 1)),
                                                  (st.valid & ZIP_STAT_COMP_SIZE) ? compressa : L::Parte, totale);
            if (!oltre.isEmpty())
                return rifiuta(z, oltre);
        }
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
            const QString oltre = oltreLimitiVoce(nome, dati.size() + letti, compressa, totale);
            if (!oltre.isEmpty()) {
                zip_fclose(f);
                return rifiuta(z, oltre);
            }
            dati.append(buf, qsizetype(letti));
        }
        const bool ok = letti == 0;
        zip_fclose(f);
        if (!ok) {
            imposta(errore, QStringLiteral("lettura di %1 non riuscita").arg(nomeBreve(nome)));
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
    if (!scriviEntroILimiti(parti, tmp, errore))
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
    if (!scriviEntroILimiti(parti, tmp, errore))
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
