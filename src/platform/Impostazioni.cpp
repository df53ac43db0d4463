#include "platform/Impostazioni.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"
#include "platform/FileRegolari.h"
#include "platform/Percorsi.h"
#include "platform/ProtezioneMemoria.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString PercorsoImpostazioni()
{
    return CartellaConfigurazione() + QStringLiteral("/Impostazioni.ini");
}

namespace {

QString chiaveCompleta(const QString &sezione, const QString &chiave)
{
    return sezione + QLatin1Char('/') + chiave;
}

// A settings file larger than this was not written by the program (one of
// 200,000 keys, some 20 MB, is still read).
constexpr qint64 MassimoFileImpostazioni = 64 * 1024 * 1024;

SegnalazioneImpostazioni &segnalazione()
{
    static SegnalazioneImpostazioni s;
    return s;
}

// The failures already told, as file and cause: a disk that stays full is
// told once, not at every write.
QSet<QString> &giàSegnalate()
{
    static QSet<QString> s;
    return s;
}

void dìUnaVolta(const QString &file, const QString &perché, const QString &testo)
{
    const QString chiave = file + QLatin1Char('\n') + perché;
    if (giàSegnalate().contains(chiave))
        return;
    giàSegnalate().insert(chiave);
    if (segnalazione())
        segnalazione()(testo);
}

void segnala(const QString &file, const QString &cosa, const QString &perché)
{
    dìUnaVolta(file, perché,
               QStringLiteral("Non è stato possibile registrare %1 nel file delle impostazioni\r%2:\r%3.\r"
                              "Il file è rimasto com'era: la modifica vale solo fino alla chiusura del programma.")
                   .arg(cosa, file, perché));
}

// What the program makes of its own keys, for the user's message.
QString descrizioneChiave(const QString &sezione, const QString &chiave)
{
    if (chiave == Impostazioni::PasswordArchivio)
        return QStringLiteral("la chiave dell'archivio delle pratiche");
    if (chiave == Impostazioni::Password || chiave == Impostazioni::ProteggiConPassword || chiave == Impostazioni::ChiediPassword)
        return QStringLiteral("la protezione delle pratiche con la password");
    if (sezione == Impostazioni::Utente)
        return QStringLiteral("i dati dell'utente");
    if (chiave == Impostazioni::Database)
        return QStringLiteral("la cartella dei dati");
    if (chiave == Impostazioni::Modelli)
        return QStringLiteral("la cartella dei modelli");
    if (sezione == Impostazioni::Aggiornamento)
        return QStringLiteral("le date di aggiornamento dei dati");
    return QStringLiteral("l'impostazione %1 della sezione %2").arg(chiave, sezione);
}

// Qt rewrites an INI file by a new copy renamed over the old one even when
// the copy came short (a full disk, a file-size limit), and takes a lock
// file beside it: it never writes a file of the settings folder itself.
// Each such file is read through a working copy in a private folder of this
// process (a new copy whenever the file has changed, so that what is read
// is what the file holds); a change is made by Qt on the working copy,
// checked, and its bytes written to the file by ScriviFileVerificato.
struct Identità
{
    bool esiste = false;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    off_t dimensione = 0;
    qint64 modificato = 0;
    qint64 cambiato = 0;
    bool operator==(const Identità &) const = default;
};

Identità identitàDi(const QString &file)
{
    struct stat st {};
    Identità i;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return i;
    i.esiste = true;
    i.dispositivo = st.st_dev;
    i.nodo = st.st_ino;
    i.dimensione = st.st_size;
    i.modificato = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    i.cambiato = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return i;
}

struct CopiaDiLavoro
{
    QString copia;     // the working copy Qt reads
    Identità letta;    // the file as it was when copied
    bool valida = false;
    QString causa;     // why the file could not be read: it is read as empty and never written
};

const QString PrefissoCartellaCopie = QStringLiteral("nerilo-impostazioni-");

// The private folder of the working copies: made with mode 0700, removed
// with what it holds when the program ends; one of a process that is gone
// is removed at the next start (RimuoviResiduiImpostazioni).
class CartellaCopie
{
public:
    CartellaCopie()
        : m_cartella(QDir::tempPath() + QLatin1Char('/') + PrefissoCartellaCopie
                     + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"))
    {
    }
    QString percorso() const { return m_cartella.isValid() ? m_cartella.path() : QString(); }

private:
    QTemporaryDir m_cartella;
};

QRecursiveMutex &guardia()
{
    static QRecursiveMutex m;
    return m;
}

QHash<QString, CopiaDiLavoro> &copie()
{
    static QHash<QString, CopiaDiLavoro> c;
    return c;
}

// The file each working copy stands for.
QHash<QString, QString> &fileDelleCopie()
{
    static QHash<QString, QString> f;
    return f;
}

// A new working copy holding dati; empty (with the cause) when none can be made.
QString nuovaCopia(const QString &file, const QByteArray &dati, QString *causa)
{
    static CartellaCopie cartella;
    static int numero = 0;
    if (cartella.percorso().isEmpty()) {
        *causa = QStringLiteral("la cartella temporanea %1 non è scrivibile").arg(QDir::tempPath());
        return QString();
    }
    const QString copia = cartella.percorso() + QStringLiteral("/%1-").arg(++numero) + QFileInfo(file).fileName();
    QFile f(copia);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(dati) != dati.size() || !f.flush()) {
        *causa = QStringLiteral("la copia di lavoro in %1 non può essere scritta: %2").arg(cartella.percorso(), TestoErroreFile(f, errno));
        f.close();
        f.remove();
        return QString();
    }
    f.close();
    fileDelleCopie().insert(copia, file);
    return copia;
}

// Only a working copy goes: never the file itself, which is read in place
// of its copy while none can be made.
void sostituisciCopia(CopiaDiLavoro &c, const QString &nuova)
{
    if (c.copia != nuova && fileDelleCopie().remove(c.copia) > 0)
        QFile::remove(c.copia);
    c.copia = nuova;
}

// Why the bytes of a settings file are no text Qt reads as the program wrote
// it (a file saved in UTF-16 by an editor), or empty.
QString motivoNonTesto(const QByteArray &dati)
{
    if (dati.startsWith("\xFF\xFE") || dati.startsWith("\xFE\xFF") || dati.contains('\0'))
        return QStringLiteral("il file non è un testo in UTF-8 (sembra salvato in UTF-16 o in un'altra codifica a due byte): "
                              "va salvato di nuovo in UTF-8");
    return QString();
}

// The working copy of the file, as it is now on disk.
CopiaDiLavoro &aggiornata(const QString &file)
{
    CopiaDiLavoro &c = copie()[file];
    const Identità ora = identitàDi(file);
    if (c.valida && ora == c.letta)
        return c;
    const LetturaFile l = LeggiFileRegolare(file, MassimoFileImpostazioni);
    c.causa = l.causa.isEmpty() ? motivoNonTesto(l.dati) : QStringLiteral("il file ") + l.causa;
    QString perché;
    const QString nuova = nuovaCopia(file, c.causa.isEmpty() ? l.dati : QByteArray(), &perché);
    if (nuova.isEmpty()) {
        // Read without a copy of its own: Qt reads the file (found regular
        // just now); nothing is written to it until a copy can be made.
        // One that cannot be read either is read as empty, through a name
        // no file has, which stands for it, so that a write to it is refused.
        QString segnaposto;
        if (!c.causa.isEmpty()) {
            segnaposto = QDir::tempPath() + QStringLiteral("/nerilo-illeggibile-%1-").arg(QCoreApplication::applicationPid())
                + QFileInfo(file).fileName();
            fileDelleCopie().insert(segnaposto, file);
        }
        sostituisciCopia(c, c.causa.isEmpty() ? file : segnaposto);
        if (c.causa.isEmpty())
            c.causa = perché;
        c.letta = Identità{};
        c.valida = false;
        return c;
    }
    sostituisciCopia(c, nuova);
    c.letta = ora;
    c.valida = true;
    return c;
}

// The file a QSettings stands for: the one of its working copy, or its own.
QString fileDi(const QSettings &s)
{
    QMutexLocker blocco(&guardia());
    return fileDelleCopie().value(s.fileName(), s.fileName());
}

// What a reading of the settings gives the program: the keys it can read
// and their values. A key written by hand that Qt keeps under a name of its
// own ("a//b", "trail/", ...) reads as nothing, and a rewrite writes it in
// another form: it does not count.
QMap<QString, QVariant> leggibili(QSettings &s)
{
    QMap<QString, QVariant> r;
    for (const QString &k : s.allKeys()) {
        const QVariant v = s.value(k);
        if (v.isValid())
            r.insert(k, v);
    }
    return r;
}

// Whether the copy read anew (riletta) holds every key the program reads
// in memoria, with its value: a copy cut short loses keys or values. It may
// hold more: a key Qt kept under a name the program could not read can be
// written in a form that reads.
bool stessiValori(QSettings &memoria, QSettings &riletta)
{
    // A file written by hand may hold lines Qt cannot read (FormatError):
    // only what it reads counts.
    if (memoria.status() == QSettings::AccessError || riletta.status() == QSettings::AccessError)
        return false;
    const QMap<QString, QVariant> y = leggibili(riletta);
    const QMap<QString, QVariant> x = leggibili(memoria);
    for (auto i = x.cbegin(); i != x.cend(); ++i) {
        const auto j = y.constFind(i.key());
        if (j == y.cend())
            return false;
        const QVariant &p = i.value();
        const QVariant &q = j.value();
        const bool uguali = p.typeId() == q.typeId() ? p == q
            : (p.typeId() == QMetaType::QStringList || q.typeId() == QMetaType::QStringList ? p.toStringList() == q.toStringList()
                                                                                            : p.toString() == q.toString());
        if (!uguali)
            return false;
    }
    return true;
}

// The writers of one settings folder, in this program and in others, one at
// a time: a lock on the folder itself (flock), which takes no room on a full
// disk, as a lock file beside the settings would.
class BloccoCartella
{
public:
    // Waits for the lock; senzaAttesa, takes it only when free (preso()).
    explicit BloccoCartella(const QString &cartella, bool senzaAttesa = false)
        : m_fd(::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        int esito;
        while ((esito = ::flock(m_fd, LOCK_EX | (senzaAttesa ? LOCK_NB : 0))) != 0 && errno == EINTR) {
        }
        m_preso = esito == 0;
    }
    ~BloccoCartella()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BloccoCartella(const BloccoCartella &) = delete;
    BloccoCartella &operator=(const BloccoCartella &) = delete;
    bool preso() const { return m_preso; }

private:
    int m_fd;
    bool m_preso = false;
};

// Why a working copy of about dimensione bytes cannot be written in the
// temporary folder (a probe written there, and removed), or empty.
QString causaCopiaNonScritta(const QString &cartella, qint64 dimensione)
{
    const QByteArray prova = QFile::encodeName(cartella + QStringLiteral("/prova"));
    const int fd = ::open(prova.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return TestoErroreSistema(errno);
    int errore = 0;
    const QByteArray blocco(64 * 1024, '\0');
    for (qint64 scritti = 0; errore == 0 && scritti < dimensione;) {
        const ssize_t n = ::write(fd, blocco.constData(), static_cast<size_t>(std::min<qint64>(blocco.size(), dimensione - scritti)));
        if (n < 0 && errno != EINTR)
            errore = errno;
        else if (n > 0)
            scritti += n;
    }
    ::close(fd);
    ::unlink(prova.constData());
    return errore != 0 ? TestoErroreSistema(errore) : QString();
}

using Modifica = std::pair<QString, std::optional<QVariant>>;

bool stessoValore(const QVariant &prima, const QVariant &valore)
{
    return valore.typeId() == QMetaType::QStringList ? prima.toStringList() == valore.toStringList()
                                                     : prima.toString() == valore.toString();
}

// Makes the changes (a value, or the key's removal) that the file does not
// hold already and writes the file: Qt writes the working copy, the copy is
// read anew and compared, and its bytes replace the file only through
// ScriviFileVerificato. On any failure the file stays as it was, what is
// read stays what the file holds, and the failure is told (unless zitto).
bool scriviModifiche(const QString &file, const QList<Modifica> &modifiche, const QString &cosa, QString *causa, bool zitto = false)
{
    QMutexLocker blocco(&guardia());
    const QString cartella = QFileInfo(file).absolutePath();
    CreaPercorso(cartella, PermessiCartellaPersonale);
    BloccoCartella bloccoCartella(cartella);
    CopiaDiLavoro &c = aggiornata(file);
    auto fallito = [&](const QString &perché) {
        // The next reading copies the file anew: the change is gone from memory too.
        c.valida = false;
        if (causa)
            *causa = perché;
        if (!zitto)
            segnala(file, cosa, perché);
        return false;
    };
    if (!c.causa.isEmpty() && (c.letta.esiste || identitàDi(file).esiste))
        return fallito(c.causa);
    if (!c.valida)
        return fallito(c.causa.isEmpty() ? QStringLiteral("la copia di lavoro non può essere fatta") : c.causa);
    QByteArray dati;
    QString verifica;
    {
        QSettings s(c.copia, QSettings::IniFormat);
        bool cambia = false;
        for (const auto &[chiave, valore] : modifiche) {
            if (valore) {
                if (s.contains(chiave) && stessoValore(s.value(chiave), *valore))
                    continue;
                s.setValue(chiave, *valore);
            } else {
                if (!s.contains(chiave))
                    continue;
                s.remove(chiave);
            }
            cambia = true;
        }
        if (!cambia)
            return true;
        // The cause of a copy Qt did not write whole, found by a probe of
        // its size beside it: a check that could not check says why.
        const QString cartellaCopie = QFileInfo(c.copia).absolutePath();
        const auto copiaNonScritta = [&](qint64 dimensione) {
            qint64 attesi = 64;
            for (const auto &[chiave, valore] : modifiche)
                attesi += 6 * (chiave.size() + (valore ? valore->toStringList().join(QString()).size() : 0) + 4);
            const QString perché = causaCopiaNonScritta(cartellaCopie, std::max<qint64>(dimensione, QFileInfo(file).size()) + attesi);
            return fallito(QStringLiteral("la copia di lavoro in %1 non è stata scritta per intero: %2")
                               .arg(cartellaCopie, perché.isEmpty() ? QStringLiteral("causa non determinata") : perché));
        };
        s.sync();
        if (s.status() == QSettings::AccessError)
            return copiaNonScritta(0);
        const LetturaFile l = LeggiFileRegolare(c.copia, MassimoFileImpostazioni);
        if (!l.causa.isEmpty())
            return fallito(QStringLiteral("la copia di lavoro delle impostazioni non si rilegge: ") + l.causa);
        dati = l.dati;
        // What Qt wrote, read as a new file, holds what it has in memory: a
        // copy Qt cut short is never written to the file.
        QString perché;
        verifica = nuovaCopia(file, dati, &perché);
        if (verifica.isEmpty())
            return fallito(perché);
        QSettings riletta(verifica, QSettings::IniFormat);
        if (!stessiValori(s, riletta)) {
            QFile::remove(verifica);
            fileDelleCopie().remove(verifica);
            return copiaNonScritta(dati.size());
        }
    }
    QString perché;
    if (!ScriviFileVerificato(file, dati, &perché)) {
        QFile::remove(verifica);
        fileDelleCopie().remove(verifica);
        return fallito(perché);
    }
    sostituisciCopia(c, verifica);
    c.letta = identitàDi(file);
    // Written: a failure of this file is told again should it recur.
    QSet<QString> &dette = giàSegnalate();
    for (auto i = dette.begin(); i != dette.end();)
        i = i->startsWith(file + QLatin1Char('\n')) ? dette.erase(i) : std::next(i);
    return true;
}

} // namespace

void ImpostaSegnalazioneImpostazioni(SegnalazioneImpostazioni segnala)
{
    segnalazione() = std::move(segnala);
    giàSegnalate().clear();
}

QString CopiaDiLavoroImpostazioni(const QString &file)
{
    QMutexLocker blocco(&guardia());
    CopiaDiLavoro &c = aggiornata(file);
    if (!c.causa.isEmpty() && c.letta.esiste)
        dìUnaVolta(file, c.causa,
                   QStringLiteral("Il file delle impostazioni\r%1\rnon può essere letto: %2.\r"
                                  "Valgono i valori predefiniti e il file non viene modificato.")
                       .arg(file, c.causa));
    return c.copia;
}

QString MotivoImpostazioniIlleggibili(const QString &file)
{
    QMutexLocker blocco(&guardia());
    CopiaDiLavoro &c = aggiornata(file);
    return identitàDi(file).esiste ? c.causa : QString();
}

bool ScriviSeDiversi(QSettings &s, const QList<std::pair<QString, QString>> &valori, const QString &cosa)
{
    const QString gruppo = s.group();
    QList<Modifica> modifiche;
    for (const auto &[chiave, valore] : valori)
        modifiche.append({gruppo.isEmpty() ? chiave : gruppo + QLatin1Char('/') + chiave, QVariant(valore)});
    const QString file = fileDi(s);
    const bool scritto = scriviModifiche(file, modifiche, cosa, nullptr);
    // A QSettings on the file itself (with no changes of its own) reads
    // what it now holds.
    if (file == s.fileName())
        s.sync();
    return scritto;
}

QString LeggiImpostazione(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    QSettings s(CopiaDiLavoroImpostazioni(PercorsoImpostazioni()), QSettings::IniFormat);
    // A value of another type (a list, one of the file's "@" forms: a file
    // edited by hand) reads as the default.
    const QVariant v = s.value(chiaveCompleta(sezione, chiave));
    return v.typeId() == QMetaType::QString ? v.toString() : predefinito;
}

namespace {

bool scriviUno(const QString &sezione, const QString &chiave, const std::optional<QVariant> &valore, QString *causa, bool zitto = false)
{
    const QString percorso = PercorsoImpostazioni();
    const bool ok = scriviModifiche(percorso, {{chiaveCompleta(sezione, chiave), valore}}, descrizioneChiave(sezione, chiave), causa, zitto);
    // Also when it was left as it is: it may have been copied in readable by
    // all. A file refused is left as it is.
    // Only when it differs: a change of mode is a change of the file, which
    // is then copied anew. One look at the entry, never through a link.
    struct stat st {};
    const QByteArray nome = QFile::encodeName(percorso);
    if (ok && ::lstat(nome.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) != (S_IRUSR | S_IWUSR))
        ::chmod(nome.constData(), S_IRUSR | S_IWUSR);
    return ok;
}

} // namespace

bool ScriviImpostazione(const QString &sezione, const QString &chiave, const QString &valore, QString *causa)
{
    return scriviUno(sezione, chiave, QVariant(valore), causa);
}

bool EliminaImpostazione(const QString &sezione, const QString &chiave)
{
    return scriviUno(sezione, chiave, std::nullopt, nullptr);
}

QStringList LeggiElencoImpostazione(const QString &sezione, const QString &chiave, qsizetype massimo)
{
    QSettings s(CopiaDiLavoroImpostazioni(PercorsoImpostazioni()), QSettings::IniFormat);
    const QVariant v = s.value(chiaveCompleta(sezione, chiave));
    // A single text is a list of one; any other type (a value of the
    // file's own "@" forms) reads as none.
    QStringList tutti;
    if (v.typeId() == QMetaType::QStringList)
        tutti = v.toStringList();
    else if (v.typeId() == QMetaType::QString)
        tutti << v.toString();
    QStringList r;
    for (const QString &t : std::as_const(tutti)) {
        if (r.size() >= massimo)
            break;
        if (t.size() <= MassimoCaratteriElemento)
            r << t;
    }
    return r;
}

bool ScriviElencoImpostazione(const QString &sezione, const QString &chiave, const QStringList &valori)
{
    // As a single value: an unchanged list does not rewrite the file.
    return scriviUno(sezione, chiave, valori.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(valori)), nullptr);
}

int RimuoviResiduiImpostazioni()
{
    int rimossi = 0;
    // The working copies' folders of programs of this user that are gone.
    RimuoviCartelleTemporaneeOrfane(PrefissoCartellaCopie);
    const QString percorso = PercorsoImpostazioni();
    const QFileInfo file(percorso);
    const QDir cartella = file.dir();
    if (!cartella.exists())
        return rimossi;
    QMutexLocker blocco(&guardia());
    // Under the lock the writers take: while one writes, everything is left.
    BloccoCartella bloccoCartella(cartella.absolutePath(), true);
    if (!bloccoCartella.preso())
        return 0;
    // An earlier version's lock file, whose process is gone.
    QLockFile vecchio(percorso + QStringLiteral(".lock"));
    vecchio.setStaleLockTime(0);
    if (QFileInfo::exists(vecchio.fileName()) && vecchio.tryLock(0)) {
        vecchio.unlock();
        ++rimossi;
    }
    // The rewrites' copies of the settings and of the key: the file's name
    // and six letters or digits.
    for (const QString &radice : {file.fileName(), QFileInfo(PercorsoChiaveArchivio()).fileName()}) {
        const QString prefisso = radice + QLatin1Char('.');
        for (const QString &nome : cartella.entryList({prefisso + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
            const QString resto = nome.mid(prefisso.size());
            if (!std::all_of(resto.cbegin(), resto.cend(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; }))
                continue;
            if (QFile::remove(cartella.filePath(nome)))
                ++rimossi;
        }
    }
    return rimossi;
}

// Scrambling. Each character code c gets a random factor r (100..999);
// the number (c XOR mix(r)) * 1000 + r is written in base 62 after one digit
// giving how many base-62 characters follow.
namespace {

const char Cifre62[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

quint32 mescola(quint32 r) { return (r * 40503u + 7919u) & 0xFFFFu; }

int valore62(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return 10 + (u - u'A');
    if (u >= u'a' && u <= u'z')
        return 36 + (u - u'a');
    return 0;
}

} // namespace

QString CodificaStringa(const QString &testo)
{
    if (testo.isEmpty())
        return QString();
    QString r;
    r.reserve(testo.size() * 5);
    for (QChar ch : testo) {
        const quint32 fattore = QRandomGenerator::global()->bounded(100u, 1000u);
        quint32 numero = ((ch.unicode() ^ mescola(fattore)) & 0xFFFFu) * 1000u + fattore;
        char gruppo[8];
        int n = 0;
        do {
            gruppo[n++] = Cifre62[numero % 62u];
            numero /= 62u;
        } while (numero > 0);
        r += QChar(u'0' + n);
        while (n > 0)
            r += QLatin1Char(gruppo[--n]);
    }
    return r;
}

QString DecodificaStringa(const QString &codificato)
{
    QString r;
    qsizetype i = 0;
    while (i < codificato.size()) {
        const char16_t l = codificato.at(i).unicode();
        ++i;
        if (l < u'1' || l > u'9')
            continue; // not a group: meaningless input gives meaningless output
        const int n = l - u'0';
        quint64 numero = 0;
        for (int k = 0; k < n && i < codificato.size(); ++k, ++i)
            numero = numero * 62u + static_cast<quint64>(valore62(codificato.at(i)));
        const quint32 fattore = static_cast<quint32>(numero % 1000u);
        const quint32 codice = static_cast<quint32>((numero / 1000u) & 0xFFFFu) ^ mescola(fattore);
        r += QChar(static_cast<char16_t>(codice & 0xFFFFu));
    }
    return r;
}

InfoUtente LeggiInfoUtente()
{
    InfoUtente info;
    const QString nome = LeggiImpostazione(Impostazioni::Utente, Impostazioni::Nome);
    const QString società = LeggiImpostazione(Impostazioni::Utente, Impostazioni::Società);
    if (!nome.isEmpty())
        info.strNome = DecodificaStringa(nome);
    if (!società.isEmpty())
        info.strSocietà = DecodificaStringa(società);
    return info;
}

bool ScriviInfoUtente(const QString &nome, const QString &società)
{
    const bool n = ScriviImpostazione(Impostazioni::Utente, Impostazioni::Nome, CodificaStringa(nome));
    return ScriviImpostazione(Impostazioni::Utente, Impostazioni::Società, CodificaStringa(società)) && n;
}

QString TestoUtente(const InfoUtente &info)
{
    return info.strNome + QStringLiteral(" - ") + info.strSocietà;
}

namespace {

const QString PrefissoImpronta = QStringLiteral("pbkdf2");

// PBKDF2 with HMAC-SHA256, one block of 32 bytes (RFC 8018), as Qt's network
// library computes it: written here with the core library's HMAC, so that
// the copy check, which links this file, loads no network library.
QByteArray deriva(const QString &password, const QByteArray &sale, int iterazioni)
{
    QByteArray chiave = password.toUtf8();
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, chiave);
    hmac.addData(sale);
    hmac.addData("\0\0\0\1", 4);
    QByteArray u = hmac.result();
    QByteArray t = u;
    for (int i = 1; i < iterazioni; ++i) {
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    CancellaSegreto(chiave);
    return t;
}

bool ugualiATempoCostante(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return d == 0;
}

} // namespace

QString CalcolaImprontaPassword(const QString &password, int iterazioni)
{
    QByteArray sale(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sale.data()), sale.size() / 4);
    const QByteArray chiave = deriva(password, sale, iterazioni);
    return PrefissoImpronta + QLatin1Char('$') + QString::number(iterazioni) + QLatin1Char('$')
        + QString::fromLatin1(sale.toBase64()) + QLatin1Char('$') + QString::fromLatin1(chiave.toBase64());
}

bool VerificaImprontaPassword(const QString &password, const QString &impronta)
{
    const QStringList parti = impronta.split(QLatin1Char('$'));
    if (parti.size() != 4 || parti.at(0) != PrefissoImpronta)
        return false;
    bool ok = false;
    const int iterazioni = parti.at(1).toInt(&ok);
    // A hand-made count out of these bounds is refused rather than run.
    if (!ok || iterazioni < 1000 || iterazioni > 10000000)
        return false;
    const auto sale = QByteArray::fromBase64Encoding(parti.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto atteso = QByteArray::fromBase64Encoding(parti.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sale || !atteso || sale.decoded.isEmpty() || atteso.decoded.size() != 32)
        return false;
    return ugualiATempoCostante(deriva(password, sale.decoded, iterazioni), atteso.decoded);
}

bool ScriviPasswordPratiche(const QString &password)
{
    return ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Password, CalcolaImprontaPassword(password));
}

bool VerificaPasswordPratiche(const QString &password)
{
    return VerificaImprontaPassword(password, LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Password));
}

QString PercorsoDatiPredefinito()
{
    return QDir::homePath() + QStringLiteral("/NeriloDati/NeriloVizarDati");
}

QString LeggiPercorsoDati()
{
    const QString p = LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database);
    return p.isEmpty() ? PercorsoDatiPredefinito() : p;
}

bool ScriviPercorsoDati(const QString &percorso)
{
    return ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, percorso);
}

QString PercorsoChiaveArchivio()
{
    return CartellaConfigurazione() + QStringLiteral("/ChiaveArchivio");
}

namespace {

constexpr qint64 MassimoFileChiave = 4096;

// Why a text cannot be an archive key kept in its file, or empty.
QString motivoChiaveNonValida(const QString &chiave)
{
    if (chiave.isEmpty())
        return QStringLiteral("è vuota");
    if (std::any_of(chiave.cbegin(), chiave.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        return QStringLiteral("contiene caratteri di controllo, che una chiave non ha");
    return QString();
}

// The key file: the key in UTF-8 and a line end.
ChiaveArchivioLetta leggiFileChiave()
{
    const QString percorso = PercorsoChiaveArchivio();
    const LetturaFile l = LeggiFileRegolare(percorso, MassimoFileChiave);
    ChiaveArchivioLetta r;
    r.esiste = l.esiste;
    if (!l.esiste)
        return r;
    if (!l.causa.isEmpty()) {
        r.causa = QStringLiteral("il file della chiave dell'archivio %1 %2").arg(percorso, l.causa);
        return r;
    }
    QByteArray dati = l.dati;
    if (dati.endsWith('\n'))
        dati.chop(1);
    if (dati.endsWith('\r'))
        dati.chop(1);
    const QString chiave = QString::fromUtf8(dati);
    QString perché = chiave.toUtf8() != dati ? QStringLiteral("non è un testo in UTF-8") : motivoChiaveNonValida(chiave);
    if (!perché.isEmpty()) {
        r.causa = QStringLiteral("il file della chiave dell'archivio %1 è danneggiato: la chiave che contiene %2")
                      .arg(percorso, perché.startsWith(QStringLiteral("non ")) ? QStringLiteral("non è leggibile (") + perché + QLatin1Char(')') : perché);
        return r;
    }
    r.chiave = chiave;
    return r;
}

// Writes the key file and reads the key back from the file that now has the
// name, before anything relies on it.
bool scriviFileChiave(const QString &chiave, Sostituzione modo, QString *causa, bool *occupato)
{
    QString perché = motivoChiaveNonValida(chiave);
    if (!perché.isEmpty()) {
        if (causa)
            *causa = QStringLiteral("la chiave ") + perché;
        return false;
    }
    const QString percorso = PercorsoChiaveArchivio();
    CreaPercorso(QFileInfo(percorso).absolutePath(), PermessiCartellaPersonale);
    if (!ScriviFileVerificato(percorso, chiave.toUtf8() + '\n', &perché, modo, occupato)) {
        if (causa)
            *causa = perché;
        return false;
    }
    if (leggiFileChiave().chiave != chiave) {
        if (causa)
            *causa = QStringLiteral("la chiave scritta non si ritrova nel file %1").arg(percorso);
        return false;
    }
    return true;
}

// The key line of an earlier version's settings goes once the key's own
// file holds it; should its removal fail, it only stays where it was.
void rimuoviVecchiaChiave()
{
    scriviUno(Impostazioni::Preferenze, Impostazioni::PasswordArchivio, std::nullopt, nullptr, true);
}

} // namespace

ChiaveArchivioLetta LeggiChiaveArchivio()
{
    const ChiaveArchivioLetta r = leggiFileChiave();
    if (r.esiste)
        return r;
    // An earlier version kept the key among the settings, which every
    // setting's write rewrites: it is moved into its own file.
    QSettings s(CopiaDiLavoroImpostazioni(PercorsoImpostazioni()), QSettings::IniFormat);
    const QString chiave = chiaveCompleta(Impostazioni::Preferenze, Impostazioni::PasswordArchivio);
    if (!s.contains(chiave))
        return r;
    const QVariant v = s.value(chiave);
    const QString vecchia = v.typeId() == QMetaType::QString ? v.toString() : QString();
    const QString perché = v.typeId() == QMetaType::QString ? motivoChiaveNonValida(vecchia) : QStringLiteral("non è un testo");
    ChiaveArchivioLetta migrata;
    migrata.esiste = true;
    if (!perché.isEmpty()) {
        migrata.causa = QStringLiteral("la chiave dell'archivio (%1 della sezione %2 del file %3) è danneggiata: %4")
                            .arg(Impostazioni::PasswordArchivio, Impostazioni::Preferenze, PercorsoImpostazioni(), perché);
        return migrata;
    }
    bool occupato = false;
    QString causa;
    if (scriviFileChiave(vecchia, Sostituzione::SoloSeManca, &causa, &occupato)) {
        rimuoviVecchiaChiave();
        migrata.chiave = vecchia;
        return migrata;
    }
    if (occupato)
        return leggiFileChiave(); // another program of this user moved it first
    // Still where it was: it opens the archive, and the move is tried again.
    dìUnaVolta(PercorsoChiaveArchivio(), causa,
               QStringLiteral("Non è stato possibile registrare la chiave dell'archivio delle pratiche nel suo file\r%1:\r%2.\r"
                              "La chiave resta nel file delle impostazioni\r%3")
                   .arg(PercorsoChiaveArchivio(), causa, PercorsoImpostazioni()));
    migrata.chiave = vecchia;
    return migrata;
}

QString LeggiPasswordArchivio(const QString &predefinita)
{
    const QString p = LeggiChiaveArchivio().chiave;
    return p.isEmpty() ? predefinita : p;
}

bool ScriviPasswordArchivio(const QString &password, QString *causa)
{
    QString perché;
    if (!scriviFileChiave(password, Sostituzione::Sempre, &perché, nullptr)) {
        if (causa)
            *causa = perché;
        return false;
    }
    rimuoviVecchiaChiave();
    return true;
}

std::optional<QString> RegistraChiaveNuovoArchivio(const QString &chiave, QString *causa)
{
    bool occupato = false;
    QString perché;
    if (scriviFileChiave(chiave, Sostituzione::SoloSeManca, &perché, &occupato))
        return chiave;
    if (occupato) {
        // Kept first by another program of this user: that key is the one.
        const ChiaveArchivioLetta esistente = leggiFileChiave();
        if (!esistente.chiave.isEmpty())
            return esistente.chiave;
        perché = esistente.causa;
    }
    if (causa)
        *causa = perché;
    return std::nullopt;
}
