// The copy check and the restore after it, on copies changed page by page
// as somebody holding the key can change them: a sound copy's pages are
// decrypted, the input's changes written into them, the pages encrypted
// again (SQLCipher 3's page format: AES-256-CBC, HMAC-SHA1 over page and
// number), and the file goes through the restore's own path: the private
// copy checked in the checking process, then merged into an archive.
//
// An input is a list of changes, each: page (1 byte, modulo the pages), offset
// in the page (2 bytes, little-endian, modulo the page's data), length
// (1 byte) and that many bytes.
//
// Besides a crash it stops on a broken promise: a copy the check accepts
// whose merge is reported complete, with no row left out, must leave in the
// archive exactly the cases, advances and expenses the copy holds as its
// checked reading gives them.

#include "backup/FusioneArchivio.h"
#include "db/SorgentiArchivio.h"
#include "db/VerificaCopia.h"
#include "platform/CopiaDatabase.h"
#include "platform/Database.h"
#include "support/ArchivioDiProva.h"
#include "support/PraticheDiProva.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int Pagina = 1024;      // SQLCipher 3's page
constexpr int Riserva = 48;       // its IV (16) and HMAC (20), to a whole block
constexpr int Sale = 16;          // the first page begins with the salt
const QString Chiave = QStringLiteral("3a5f0c29d18e4b7a96c2f01e8d7b3a45c6e9f12a0b4d8c7e5f3a2b1c0d9e8f7a");

QByteArray g_chiave;      // the raw key's bytes
QByteArray g_chiaveHmac;  // derived from it and the salt
QByteArray g_sale;
QByteArray g_chiare;      // the sound copy's pages, decrypted
QTemporaryDir *g_cartella = nullptr;
QString g_archivio;       // an archive of no cases, the merge's target

QByteArray aes(bool cifra, const QByteArray &iv, const char *dati, int n)
{
    QByteArray fuori(n + 32, '\0');
    EVP_CIPHER_CTX *c = EVP_CIPHER_CTX_new();
    int a = 0, b = 0;
    EVP_CipherInit_ex(c, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(g_chiave.constData()),
                      reinterpret_cast<const unsigned char *>(iv.constData()), cifra ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(c, 0);
    EVP_CipherUpdate(c, reinterpret_cast<unsigned char *>(fuori.data()), &a, reinterpret_cast<const unsigned char *>(dati), n);
    EVP_CipherFinal_ex(c, reinterpret_cast<unsigned char *>(fuori.data()) + a, &b);
    EVP_CIPHER_CTX_free(c);
    fuori.truncate(a + b);
    return fuori;
}

QByteArray hmac(const QByteArray &dati, std::uint32_t pagina)
{
    unsigned char fuori[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The page number as the engine adds it: its four bytes, little-endian.
    const QByteArray tutto = dati + QByteArray(reinterpret_cast<const char *>(&pagina), sizeof pagina);
    HMAC(EVP_sha1(), g_chiaveHmac.constData(), static_cast<int>(g_chiaveHmac.size()),
         reinterpret_cast<const unsigned char *>(tutto.constData()), static_cast<std::size_t>(tutto.size()), fuori, &n);
    return QByteArray(reinterpret_cast<const char *>(fuori), static_cast<qsizetype>(n));
}

QByteArray decifra(const QByteArray &file)
{
    QByteArray chiare;
    for (qsizetype p = 0; p + Pagina <= file.size(); p += Pagina) {
        const int inizio = p == 0 ? Sale : 0;
        const QByteArray iv = file.mid(p + Pagina - Riserva, 16);
        QByteArray pagina(Pagina, '\0');
        if (p == 0)
            std::memcpy(pagina.data(), "SQLite format 3", 16);
        const QByteArray d = aes(false, iv, file.constData() + p + inizio, Pagina - inizio - Riserva);
        std::memcpy(pagina.data() + inizio, d.constData(), static_cast<std::size_t>(d.size()));
        chiare += pagina;
    }
    return chiare;
}

QByteArray cifra(const QByteArray &chiare)
{
    QByteArray file;
    for (qsizetype p = 0; p + Pagina <= chiare.size(); p += Pagina) {
        const int inizio = p == 0 ? Sale : 0;
        QByteArray iv(Riserva, '\0');
        RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), Riserva);
        const QByteArray cifrata = aes(true, iv.left(16), chiare.constData() + p + inizio, Pagina - inizio - Riserva);
        QByteArray pagina = (p == 0 ? g_sale : QByteArray()) + cifrata + iv.left(16);
        pagina += hmac(pagina.mid(inizio), static_cast<std::uint32_t>(p / Pagina + 1));
        pagina += iv.mid(16 + 20);
        file += pagina;
    }
    return file;
}

[[noreturn]] void promessaMancata(const char *che)
{
    std::fprintf(stderr, "broken promise: %s\n", che);
    std::abort();
}

// Every row of the case tables, each field but the keys the merge gives anew.
QByteArray contenuto(Database &db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *t : {"Pratiche", "Acconti", "SpeseDanniMateriali"}) {
        const TabellaSorgente tab = LeggiTabellaTipizzata(db, QString::fromLatin1(t));
        QStringList righe;
        for (const QVariantList &r : tab.righe) {
            QStringList campi;
            for (int c = 0; c < tab.campi.size(); ++c) {
                const QString nome = tab.campi.at(c);
                if (nome.startsWith(QLatin1String("ID")) || nome == QLatin1String("UltimaModifica"))
                    continue;
                campi << nome + QLatin1Char('=') + r.at(c).toString() + QLatin1Char(':') + QString::fromLatin1(r.at(c).typeName());
            }
            righe << campi.join(QLatin1Char('|'));
        }
        righe.sort();
        h.addData(QByteArray(t));
        h.addData(righe.join(QLatin1Char('\n')).toUtf8());
    }
    return h.result();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int n = 1;
    static char nome[] = "fuzz_verifica_copia";
    static char *v[] = {nome, nullptr};
    static QCoreApplication app(n, v);
    qputenv("NERILO_TEST", "1");
    g_cartella = new QTemporaryDir;
    g_chiave = QByteArray::fromHex(Chiave.toLatin1());
    {
        ArchivioDiProva vuoto;
        vuoto.chiudi();
        g_archivio = g_cartella->filePath(QStringLiteral("archivio.db"));
        QFile::copy(vuoto.percorso(), g_archivio);
    }
    // The sound copy: two cases, an advance and an expense each.
    const QString sana = g_cartella->filePath(QStringLiteral("sana.db"));
    {
        ArchivioDiProva a;
        for (int i = 1; i <= 2; ++i) {
            PraticaDiProva p;
            p.id = i;
            p.numero = i;
            InserisciPratica(a.db(), p);
            InserisciAcconto(a.db(), i, i, 5000 * i, QStringLiteral("Acconto"));
            InserisciSpesa(a.db(), i, i, 700 * i, QStringLiteral("Visita"));
        }
        a.chiudi();
        Database origine(a.percorso(), ArchivioDiProva::chiave());
        QFile vuota(sana);
        if (!vuota.open(QIODevice::WriteOnly))
            promessaMancata("cannot write the sound copy");
        vuota.close();
        CopiaDatabaseSottoChiave(origine, sana, Chiave);
    }
    QFile f(sana);
    if (!f.open(QIODevice::ReadOnly))
        promessaMancata("the sound copy cannot be read");
    const QByteArray file = f.readAll();
    g_sale = file.left(Sale);
    g_chiaveHmac = QByteArray(32, '\0');
    QByteArray saleHmac = g_sale;
    for (char &c : saleHmac)
        c = static_cast<char>(c ^ 0x3a);
    PKCS5_PBKDF2_HMAC_SHA1(g_chiave.constData(), static_cast<int>(g_chiave.size()),
                           reinterpret_cast<const unsigned char *>(saleHmac.constData()), static_cast<int>(saleHmac.size()), 2, 32,
                           reinterpret_cast<unsigned char *>(g_chiaveHmac.data()));
    g_chiare = decifra(file);
    // The pages encrypted again unchanged are a copy the engine reads.
    const QString prova = g_cartella->filePath(QStringLiteral("prova.db"));
    QFile p(prova);
    if (!p.open(QIODevice::WriteOnly) || p.write(cifra(g_chiare)) != file.size())
        promessaMancata("cannot write a copy");
    p.close();
    Database::Opzioni o;
    o.apertura = Database::Apertura::SolaLettura;
    Database d(prova, Chiave, o);
    if (d.scalar(QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()).toString() != QLatin1String("ok"))
        promessaMancata("the page encryption of this target is not the engine's");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t n)
{
    QByteArray chiare = g_chiare;
    const int pagine = static_cast<int>(chiare.size() / Pagina);
    for (std::size_t i = 0; i + 4 <= n;) {
        const int pagina = dati[i] % pagine;
        const int inizio = pagina == 0 ? Sale : 0;
        const int spazio = Pagina - inizio - Riserva;
        const int posizione = (dati[i + 1] | (dati[i + 2] << 8)) % spazio;
        std::size_t lunghezza = dati[i + 3];
        i += 4;
        lunghezza = std::min({lunghezza, n - i, static_cast<std::size_t>(spazio - posizione)});
        std::memcpy(chiare.data() + pagina * Pagina + inizio + posizione, dati + i, lunghezza);
        i += lunghezza;
    }
    const QString copia = g_cartella->filePath(QStringLiteral("copia.db"));
    {
        QFile f(copia);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(cifra(chiare)) < 0)
            promessaMancata("cannot write the copy");
    }
    std::unique_ptr<CopiaPrivata> privata;
    try {
        privata = VerificaCopiaPrivata(copia, Chiave, FileVerificato::Copia);
    } catch (const DatabaseError &) {
        return 0;   // refused: what the check is for
    }
    if (!privata)
        promessaMancata("a copy accepted without its private copy");
    const QString archivio = g_cartella->filePath(QStringLiteral("destinazione.db"));
    QFile::remove(archivio);
    QFile::copy(g_archivio, archivio);
    try {
        SorgenteCifrata sorgente(privata->percorso(), Chiave);
        Database destinazione(archivio, ArchivioDiProva::chiave());
        const EsitoFusione esito = FondiArchivio(destinazione, sorgente, {});
        if (esito.completata && esito.scartate.empty() && esito.rinumerate.empty()
            && contenuto(destinazione) != contenuto(sorgente.db()))
            promessaMancata("a copy restored as complete with other data than it holds");
    } catch (const std::exception &) {
        // Reported to the user as the restore's failure.
    }
    return 0;
}
