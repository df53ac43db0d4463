#include "platform/Impostazioni.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"
#include "platform/ProtezioneMemoria.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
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

void proteggiFile(const QString &percorso)
{
    QFile::setPermissions(percorso, PermessiFilePersonale);
}

// The settings file is read once and kept while the program runs: every
// QSettings on the same file shares that copy, and only checks that the file
// has not changed since (its size and time), instead of reading it all again
// for each value. A file of many keys made each value cost the whole file.
QString percorsoTenuto()
{
    static QMutex guardia;
    static QString tenuto;
    static QSettings *copia = nullptr; // never deleted: it must outlive every other QSettings
    const QString percorso = PercorsoImpostazioni();
    QMutexLocker blocco(&guardia);
    if (!copia || tenuto != percorso) {
        delete copia;
        copia = new QSettings(percorso, QSettings::IniFormat);
        tenuto = percorso;
    }
    return percorso;
}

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

} // namespace

void ImpostaSegnalazioneImpostazioni(SegnalazioneImpostazioni segnala)
{
    segnalazione() = std::move(segnala);
    giàSegnalate().clear();
}

QString ImpostazioniNonScrivibili(const QString &file, qint64 dimensione)
{
    const QFileInfo info(file);
    const QByteArray cartella = QFile::encodeName(info.absolutePath());
    const auto causa = [](int codice) { return TestoErroreSistema(codice); };
    if (::access(cartella.constData(), F_OK) != 0)
        return QStringLiteral("la cartella %1 non esiste").arg(info.absolutePath());
    // Rewriting the file writes a new copy in the folder and renames it.
    if (::access(cartella.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("la cartella %1 non è scrivibile (%2)").arg(info.absolutePath(), causa(errno));
    if (info.exists() && ::access(QFile::encodeName(file).constData(), W_OK) != 0)
        return QStringLiteral("il file è in sola lettura (%1)").arg(causa(errno));
    // The room: as many bytes as the new copy, written beside it and removed;
    // named as the rewrite's own copies, which the next start removes should
    // this program be killed meanwhile (RimuoviResiduiImpostazioni).
    const QByteArray prova = QFile::encodeName(file) + '.' + QByteArray::number(::getpid(), 36).rightJustified(6, '0');
    const int fd = ::open(prova.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return causa(errno);
    int errore = 0;
    const QByteArray blocco(64 * 1024, '\0');
    const qint64 totale = std::max<qint64>(dimensione, 1);
    for (qint64 scritti = 0; errore == 0 && scritti < totale;) {
        const ssize_t n = ::write(fd, blocco.constData(), static_cast<size_t>(std::min<qint64>(blocco.size(), totale - scritti)));
        if (n < 0 && errno != EINTR)
            errore = errno;
        else if (n > 0)
            scritti += n;
    }
    ::close(fd);
    ::unlink(prova.constData());
    return errore != 0 ? causa(errore) : QString();
}

namespace {

void segnala(const QString &file, const QString &cosa, const QString &perché)
{
    const QString chiave = file + QLatin1Char('\n') + perché;
    if (giàSegnalate().contains(chiave))
        return;
    giàSegnalate().insert(chiave);
    if (segnalazione())
        segnalazione()(QStringLiteral("Non è stato possibile registrare %1 nel file delle impostazioni\r%2:\r%3.\r"
                                      "La modifica vale solo fino alla chiusura del programma.")
                           .arg(cosa, file, perché));
}

// Whether the file on disk holds what the program has in memory of it: read
// anew through a link of its own (another name, so not the copy Qt keeps),
// in the user's private folder. Qt reports as written a file that a
// file-size limit cut short. Without a place for the link, not checked.
bool comeInMemoria(const QString &file)
{
    static int numero = 0;
    const QString link = QDir(CartellaRuntime()).filePath(QStringLiteral(".verifica-impostazioni.%1.%2")
                                                               .arg(QCoreApplication::applicationPid())
                                                               .arg(++numero));
    if (!QFile::link(QFileInfo(file).absoluteFilePath(), link))
        return true;
    bool uguali;
    {
        QSettings memoria(file, QSettings::IniFormat);
        QSettings disco(link, QSettings::IniFormat);
        QStringList chiavi = memoria.allKeys();
        uguali = chiavi.size() == disco.allKeys().size() && disco.status() == QSettings::NoError;
        for (qsizetype i = 0; uguali && i < chiavi.size(); ++i) {
            const QVariant a = memoria.value(chiavi.at(i));
            const QVariant b = disco.value(chiavi.at(i));
            uguali = a.typeId() == b.typeId() ? a == b
                : (a.typeId() == QMetaType::QStringList || b.typeId() == QMetaType::QStringList ? a.toStringList() == b.toStringList()
                                                                                                : a.toString() == b.toString());
        }
    }
    QFile::remove(link);
    return uguali;
}

} // namespace

bool ImpostazioniScrivibili(const QString &file, qint64 crescita, const QString &cosa, QString *causa)
{
    const QString perché = ImpostazioniNonScrivibili(file, QFileInfo(file).size() + crescita);
    if (perché.isEmpty())
        return true;
    if (causa)
        *causa = perché;
    segnala(file, cosa, perché);
    return false;
}

bool RegistraImpostazioni(QSettings &s, const QString &cosa, QString *causa)
{
    s.sync();
    const QString file = s.fileName();
    if (s.status() == QSettings::NoError && comeInMemoria(file)) {
        // Written: a failure of this file is told again should it recur.
        QSet<QString> &dette = giàSegnalate();
        for (auto i = dette.begin(); i != dette.end();)
            i = i->startsWith(file + QLatin1Char('\n')) ? dette.erase(i) : std::next(i);
        return true;
    }
    QString perché = ImpostazioniNonScrivibili(file, QFileInfo(file).size() + 4096);
    if (perché.isEmpty())
        perché = QStringLiteral("causa non determinata; il disco potrebbe essere pieno o non più collegato");
    if (causa)
        *causa = perché;
    segnala(file, cosa, perché);
    return false;
}

bool ScriviSeDiversi(QSettings &s, const QList<std::pair<QString, QString>> &valori, const QString &cosa)
{
    qint64 crescita = 64;
    QList<std::pair<QString, QString>> diversi;
    for (const auto &[chiave, valore] : valori)
        if (!s.contains(chiave) || s.value(chiave).toString() != valore) {
            diversi.append({chiave, valore});
            crescita += 6 * (chiave.size() + valore.size() + s.group().size() + 4);
        }
    if (diversi.isEmpty())
        return true;
    if (!ImpostazioniScrivibili(s.fileName(), crescita, cosa))
        return false;
    for (const auto &[chiave, valore] : std::as_const(diversi))
        s.setValue(chiave, valore);
    return RegistraImpostazioni(s, cosa);
}

QString LeggiImpostazione(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    QSettings s(percorsoTenuto(), QSettings::IniFormat);
    // A value of another type (a list, one of the file's "@" forms: a file
    // edited by hand) reads as the default.
    const QVariant v = s.value(chiaveCompleta(sezione, chiave));
    return v.typeId() == QMetaType::QString ? v.toString() : predefinito;
}

namespace {

// Writes one change (valore, or the key's removal when absent) unless the
// file holds it already; one that does not reach the file is undone in
// memory (the key as it was), so that a later write does not carry it.
bool scriviUno(const QString &sezione, const QString &chiave, const std::optional<QVariant> &valore, QString *causa)
{
    const QString percorso = percorsoTenuto();
    bool ok = true;
    {
        QSettings s(percorso, QSettings::IniFormat);
        const QString k = chiaveCompleta(sezione, chiave);
        const std::optional<QVariant> prima = s.contains(k) ? std::optional<QVariant>(s.value(k)) : std::nullopt;
        // The start writes back values that seldom change: an unchanged value
        // does not rewrite the file.
        const bool uguale = prima && valore
            && (valore->typeId() == QMetaType::QStringList ? prima->toStringList() == valore->toStringList()
                                                           : prima->toString() == valore->toString());
        if (valore ? !uguale : prima.has_value()) {
            // The room is tried first: Qt writes a file cut short by a
            // file-size limit or a nearly full disk as if it were whole.
            qsizetype lunghezza = sezione.size() + chiave.size();
            if (valore)
                for (const QString &t : valore->typeId() == QMetaType::QStringList ? valore->toStringList() : QStringList{valore->toString()})
                    lunghezza += t.size() + 2;
            if (!ImpostazioniScrivibili(percorso, 6 * static_cast<qint64>(lunghezza) + 64, descrizioneChiave(sezione, chiave), causa))
                return false;
            if (valore)
                s.setValue(k, *valore);
            else
                s.remove(k);
            ok = RegistraImpostazioni(s, descrizioneChiave(sezione, chiave), causa);
            if (!ok) {
                if (prima)
                    s.setValue(k, *prima);
                else
                    s.remove(k);
            }
        }
    }
    // Also when it was left as it is: it holds the archive key, and may have
    // been copied in readable by all.
    proteggiFile(percorso);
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
    QSettings s(percorsoTenuto(), QSettings::IniFormat);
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
    const QString percorso = PercorsoImpostazioni();
    const QFileInfo file(percorso);
    const QDir cartella = file.dir();
    if (!cartella.exists())
        return 0;
    // The lock the settings' writers take around each rewrite: a lock file
    // whose process is gone is stale and taken over; one of a running
    // program is left, and so is everything else.
    QLockFile blocco(percorso + QStringLiteral(".lock"));
    blocco.setStaleLockTime(0);
    const bool cera = QFileInfo::exists(blocco.fileName());
    if (!blocco.tryLock(0))
        return 0;
    int rimossi = cera ? 1 : 0;
    // The rewrite's temporary copies: the file's name and six letters or digits.
    const QString prefisso = file.fileName() + QLatin1Char('.');
    for (const QString &nome : cartella.entryList({prefisso + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString resto = nome.mid(prefisso.size());
        if (!std::all_of(resto.cbegin(), resto.cend(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; }))
            continue;
        if (QFile::remove(cartella.filePath(nome)))
            ++rimossi;
    }
    blocco.unlock();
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

QString LeggiPasswordArchivio(const QString &predefinita)
{
    const QString p = LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::PasswordArchivio);
    return p.isEmpty() ? predefinita : p;
}

bool ScriviPasswordArchivio(const QString &password, QString *causa)
{
    QString perché;
    if (!ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::PasswordArchivio, password, &perché)) {
        if (causa)
            *causa = perché;
        return false;
    }
    const QString percorso = PercorsoImpostazioni();
    // The new name of the rewritten file is on disk before anything relies on it.
    SincronizzaCartella(QFileInfo(percorso).absolutePath());
    const bool semplice = !password.isEmpty()
        && std::all_of(password.cbegin(), password.cend(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
    if (!semplice)
        return true;
    // Read back from the file itself: its [Preferenze] section holds the line.
    QFile f(percorso);
    bool trovata = false;
    if (f.open(QIODevice::ReadOnly)) {
        bool sezione = false;
        const QByteArray riga = Impostazioni::PasswordArchivio.toLatin1() + '=' + password.toLatin1();
        while (!f.atEnd() && !trovata) {
            const QByteArray l = f.readLine(64 * 1024).trimmed();
            if (l.startsWith('['))
                sezione = l == '[' + Impostazioni::Preferenze.toLatin1() + ']';
            else if (sezione && l == riga)
                trovata = true;
        }
    }
    if (!trovata && causa)
        *causa = QStringLiteral("la chiave scritta non si ritrova nel file %1").arg(percorso);
    return trovata;
}
