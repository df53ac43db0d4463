#include "platform/Impostazioni.h"
#include "platform/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>

#include <algorithm>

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

} // namespace

bool ImpostaSeDiverso(QSettings &s, const QString &chiave, const QString &valore)
{
    if (s.contains(chiave) && s.value(chiave).toString() == valore)
        return false;
    s.setValue(chiave, valore);
    return true;
}

QString LeggiImpostazione(const QString &sezione, const QString &chiave, const QString &predefinito)
{
    QSettings s(percorsoTenuto(), QSettings::IniFormat);
    return s.value(chiaveCompleta(sezione, chiave), predefinito).toString();
}

void ScriviImpostazione(const QString &sezione, const QString &chiave, const QString &valore)
{
    const QString percorso = percorsoTenuto();
    {
        QSettings s(percorso, QSettings::IniFormat);
        // The start writes back values that seldom change: an unchanged value
        // does not rewrite the file.
        if (ImpostaSeDiverso(s, chiaveCompleta(sezione, chiave), valore))
            s.sync();
    }
    // Also when it was left as it is: it holds the archive key, and may have
    // been copied in readable by all.
    proteggiFile(percorso);
}

void EliminaImpostazione(const QString &sezione, const QString &chiave)
{
    const QString percorso = percorsoTenuto();
    QSettings s(percorso, QSettings::IniFormat);
    s.remove(chiaveCompleta(sezione, chiave));
    s.sync();
    proteggiFile(percorso);
}

QStringList LeggiElencoImpostazione(const QString &sezione, const QString &chiave)
{
    QSettings s(percorsoTenuto(), QSettings::IniFormat);
    return s.value(chiaveCompleta(sezione, chiave)).toStringList();
}

void ScriviElencoImpostazione(const QString &sezione, const QString &chiave, const QStringList &valori)
{
    const QString percorso = percorsoTenuto();
    {
        QSettings s(percorso, QSettings::IniFormat);
        const QString k = chiaveCompleta(sezione, chiave);
        // As a single value: an unchanged list does not rewrite the file.
        if (valori.isEmpty() ? s.contains(k) : s.value(k).toStringList() != valori) {
            if (valori.isEmpty())
                s.remove(k);
            else
                s.setValue(k, valori);
            s.sync();
        }
    }
    proteggiFile(percorso);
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

void ScriviInfoUtente(const QString &nome, const QString &società)
{
    ScriviImpostazione(Impostazioni::Utente, Impostazioni::Nome, CodificaStringa(nome));
    ScriviImpostazione(Impostazioni::Utente, Impostazioni::Società, CodificaStringa(società));
}

QString TestoUtente(const InfoUtente &info)
{
    return info.strNome + QStringLiteral(" - ") + info.strSocietà;
}

namespace {

const QString PrefissoImpronta = QStringLiteral("pbkdf2");

QByteArray deriva(const QString &password, const QByteArray &sale, int iterazioni)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), sale, iterazioni, 32);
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

void ScriviPasswordPratiche(const QString &password)
{
    ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Password, CalcolaImprontaPassword(password));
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

void ScriviPercorsoDati(const QString &percorso)
{
    ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, percorso);
}

QString LeggiPasswordArchivio(const QString &predefinita)
{
    const QString p = LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::PasswordArchivio);
    return p.isEmpty() ? predefinita : p;
}

void ScriviPasswordArchivio(const QString &password)
{
    ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::PasswordArchivio, password);
}
