#include "tables/ImportaTabellaTribunale.h"

#include "core/ImportoMassimo.h"
#include "core/Money.h"
#include "core/NumeroDigitato.h"
#include "core/Valori.h"
#include "db/SchemaArchivio.h"
#include "platform/Database.h"
#include "platform/FileEsterno.h"
#include "tables/ChiaviTabelle.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace {

constexpr int ValoriPerRiga = 102;
constexpr int PrimaRigaDettaglio = 3;
constexpr int RigheDettaglio = 10;

// A field of the DettaglioTribunali row that a file may set (any of the
// catalogue but the key Tabella), by its catalogue spelling.
const DefinizioneCampo *campoDettaglio(const QString &nome)
{
    static const auto dettaglio = DefinizioneDi(QStringLiteral("DettaglioTribunali"));
    if (!dettaglio || NomiUguali(nome, QStringLiteral("Tabella")))
        return nullptr;
    return dettaglio->campo(nome);
}

QString nomeValore(int posizione)
{
    if (posizione == 0)
        return QStringLiteral("Invalidità");
    if (posizione == 1)
        return QStringLiteral("PuntoRivalutato");
    return QString::number(posizione - 1);
}

ErroreImportazione errore(CodiceErroreImportazione codice, int riga, const QString &campo, const QString &descrizione)
{
    return ErroreImportazione{codice, riga, campo, descrizione};
}

// The longest line a court-table file can need (a detail text of a few
// pages); a longer one is no line of such a file.
constexpr qint64 LunghezzaMassimaRiga = 1 << 20;
// The largest file: the two keys, the detail and a line for each of the 256
// point values there can be, each of the longest line and its end. A larger
// one is refused on its size, before any of it is read.
constexpr qint64 DimensioneMassimaFile = (2 + RigheDettaglio + 256) * (LunghezzaMassimaRiga + 2);

// Windows-1252 at 0x80-0x9F, where it differs from Latin-1 (0 where unused).
constexpr char16_t Cp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

QString daWindows1252(const QByteArray &dati)
{
    QString t(dati.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < dati.size(); ++i) {
        const auto b = static_cast<unsigned char>(dati.at(i));
        t[i] = QChar(b >= 0x80 && b <= 0x9F && Cp1252[b - 0x80] ? Cp1252[b - 0x80] : char16_t(b));
    }
    return t;
}

// What the first pass over the file finds: whether it is text at all (no
// NUL or other control bytes, not UTF-16), whether it is valid UTF-8 and,
// when it is not, whether Windows-1252 can be what it is; where a carriage
// return stands that ends no line.
struct CodificaFile
{
    bool testo = true;
    bool utf8 = true;
    bool sequenzeUtf8 = false;     // some bytes form UTF-8 characters of two bytes or more
    bool fuoriDa1252 = false;      // a byte that Windows-1252 leaves unused
    int rigaCrIsolato = 0;         // the line of the first CR not followed by LF, 0 for none
    bool troppoGrande = false;     // more bytes than a court-table file can hold
};

CodificaFile esaminaCodifica(QIODevice &file)
{
    CodificaFile c;
    qint64 letti = 0;
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool primo = true;
    int riga = 1;
    bool dopoCr = false;
    int seguito = 0;   // continuation bytes still expected by a UTF-8 lead byte
    while (!file.atEnd()) {
        QByteArray blocco = file.read(1 << 16);
        if (blocco.isEmpty())
            break;
        // A device whose size was not known (or a file that grows) stops
        // here too: no line of it has been judged yet.
        letti += blocco.size();
        if (letti > DimensioneMassimaFile) {
            c.troppoGrande = true;
            return c;
        }
        if (primo && (blocco.startsWith("\xFF\xFE") || blocco.startsWith("\xFE\xFF"))) {
            c.testo = false;
            return c;
        }
        primo = false;
        for (const char ch : blocco) {
            const auto b = static_cast<unsigned char>(ch);
            if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) {
                c.testo = false;
                return c;
            }
            if (dopoCr && b != '\n' && !c.rigaCrIsolato)
                c.rigaCrIsolato = riga;
            dopoCr = b == '\r';
            if (b == '\n')
                ++riga;
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                c.fuoriDa1252 = true;
            if (seguito > 0 && b >= 0x80 && b <= 0xBF) {
                if (--seguito == 0)
                    c.sequenzeUtf8 = true;
                continue;
            }
            seguito = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        }
        if (c.utf8) {
            // The decoder works only when its result is taken.
            const QString decodificato = utf8.decode(blocco);
            c.utf8 = !utf8.hasError();
        }
    }
    if (dopoCr && !c.rigaCrIsolato)
        c.rigaCrIsolato = riga;
    return c;
}

// The file's lines, one at a time (the file is never held whole), decoded
// as UTF-8 when the whole file is valid UTF-8, else as Windows-1252, the
// encoding of the older files; CR LF and LF both end a line.
class LettoreRighe
{
public:
    LettoreRighe(QIODevice &file, bool utf8) : m_file(file), m_utf8(utf8) {}

    // The next line, or nothing at the end; troppoLunga is raised (and
    // nothing returned) for a line longer than any of a court-table file.
    std::optional<QString> prossima(bool &troppoLunga)
    {
        troppoLunga = false;
        if (m_file.atEnd())
            return std::nullopt;
        QByteArray riga = m_file.readLine(LunghezzaMassimaRiga + 2);
        if (riga.isEmpty() && m_file.atEnd())
            return std::nullopt;
        if (!riga.endsWith('\n') && !m_file.atEnd()) {
            troppoLunga = true;
            return std::nullopt;
        }
        if (riga.endsWith('\n'))
            riga.chop(1);
        if (riga.endsWith('\r'))
            riga.chop(1);
        if (m_prima && riga.startsWith("\xEF\xBB\xBF"))
            riga.remove(0, 3);
        m_prima = false;
        return m_utf8 ? QString::fromUtf8(riga) : daWindows1252(riga);
    }

private:
    QIODevice &m_file;
    bool m_utf8;
    bool m_prima = true;
};

// A key may not hold control characters, line or paragraph separators,
// blanks other than the plain space (a no-break space looks like one but
// names another table), nor the marks that reverse the direction of the text
// (U+202E and its kin), which would show another name.
bool chiaveAmmessa(const QString &chiave)
{
    for (const QChar c : chiave) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        case QChar::Separator_Space:
            if (c != QLatin1Char(' '))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// The size of a text field of the archive (0 when it has none).
int dimensioneCampo(const QString &tabella, const QString &campo)
{
    const auto definizione = DefinizioneDi(tabella);
    const DefinizioneCampo *c = definizione ? definizione->campo(campo) : nullptr;
    return c ? c->dimensione : 0;
}

struct Intestazione
{
    QString nome;
    QString valore;
    bool conUguale = true;
};

// A line without "=" counts whole as both its name and its value.
Intestazione intestazione(const QString &riga)
{
    const int uguale = riga.indexOf(QLatin1Char('='));
    if (uguale < 0)
        return Intestazione{riga.trimmed(), riga.trimmed(), false};
    const int secondo = riga.indexOf(QLatin1Char('='), uguale + 1);
    const QString valore = secondo < 0 ? riga.mid(uguale + 1) : riga.mid(uguale + 1, secondo - uguale - 1);
    return Intestazione{riga.left(uguale).trimmed(), valore.trimmed()};
}

std::optional<QDate> dataItaliana(const QString &testo)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{2}|\\d{4})$"));
    const auto m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int anno = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        anno += anno >= 57 ? 1900 : 2000;
    const QDate d(anno, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// The grammar of an Italian number: sign, digits with "." only between
// groups of three, "," and decimals. A "." elsewhere is refused: read as a
// thousands separator it would multiply the value.
bool formaNumeroItaliano(const QString &t)
{
    // The rule of every number field, a "+" before it taken; a euro sign is
    // no part of a table's figure.
    const QString n = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    if (n.startsWith(QLatin1Char('+')) || (n != t && n.startsWith(QLatin1Char('-'))) || n.contains(QChar(0x20AC)))
        return false;
    return NumeroDigitato(n).numero();
}

// A text of the file as a message quotes it: a long one is cut, so that a
// line of a damaged file does not fill the box.
QString troncato(const QString &v)
{
    constexpr int Massimo = 80;
    return v.size() <= Massimo ? v : v.left(Massimo) + QChar(0x2026);
}

QString valoreCitato(const QString &v)
{
    return QStringLiteral("\"") + troncato(v) + QStringLiteral("\"");
}

QString messaggioErrore(const QString &chiave, const ErroreImportazione &e)
{
    QString dove;
    if (e.riga > 0)
        dove = QStringLiteral("riga %1").arg(e.riga);
    if (!e.campo.isEmpty())
        dove += (dove.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("campo \"") + e.campo
            + QStringLiteral("\"");
    const QString descrizione = dove.isEmpty() ? e.descrizione : dove + QStringLiteral(": ") + e.descrizione;
    const QString tabella = chiave.isEmpty() ? QString() : NomeTabellaPunti(chiave);
    return QStringLiteral("Si è verificato il seguente errore durante\nl'importazione della tabella \"") + tabella
        + QStringLiteral("\":\n\n\"#") + QString::number(static_cast<int>(e.codice)) + QStringLiteral(" - ")
        + descrizione + QStringLiteral("\"\n\nLe eventuali modifiche verranno annullate");
}

QString insertTabellaPunti(const QString &nome)
{
    QString campi = QStringLiteral("\"Invalidità\", \"PuntoRivalutato\"");
    QString segnaposti = QStringLiteral("?, ?");
    for (int età = 1; età <= 100; ++età) {
        campi += QStringLiteral(", \"%1\"").arg(età);
        segnaposti += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT INTO ") + QuotaIdentificatore(nome) + QStringLiteral(" (") + campi
        + QStringLiteral(") VALUES (") + segnaposti + QLatin1Char(')');
}

bool esisteTribunale(Database &db, const QString &chiave)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ? LIMIT 1"), chiave)
        .has_value();
}

EsitoImportazione rifiutata(const QString &chiave, const ErroreImportazione &e)
{
    EsitoImportazione esito;
    esito.stato = EsitoImportazione::Stato::Rifiutata;
    esito.chiave = chiave;
    esito.errore = e;
    esito.messaggio = messaggioErrore(chiave, e);
    return esito;
}

} // namespace

std::optional<double> NumeroItaliano(const QString &testo)
{
    // The reader of every Italian number; a power of ten is no figure of a
    // court table.
    const QString t = testo.trimmed();
    if (!formaNumeroItaliano(t))
        return std::nullopt;
    return LeggiDoubleItaliano(t);
}

namespace {

std::variant<FileTabellaTribunale, ErroreImportazione> leggiFile(QIODevice &file, QString &chiaveLetta)
{
    using C = CodiceErroreImportazione;
    FileTabellaTribunale f;
    const QString formato = QStringLiteral("il file non è un file di testo nel formato atteso (testo semplice, righe "
                                           "\"nome=valore\" seguite da righe di valori separati da \";\")");
    const auto byte = [](qint64 n) { return QLocale(QLocale::Italian).toString(n); };
    const auto troppoGrande = [&](const QString &misura) {
        return errore(C::FileIllegibile, 0, QString(),
                      QStringLiteral("il file è troppo grande per una tabella (%1 byte, al più %2)").arg(misura, byte(DimensioneMassimaFile)));
    };
    // Judged on its size first: a huge file is not scanned to be refused.
    if (!file.isSequential() && file.size() > DimensioneMassimaFile)
        return troppoGrande(byte(file.size()));
    const CodificaFile codifica = esaminaCodifica(file);
    if (codifica.troppoGrande)
        return troppoGrande(QStringLiteral("più di ") + byte(DimensioneMassimaFile));
    if (!codifica.testo)
        return errore(C::FileIllegibile, 0, QString(), formato);
    // A file of CR alone would read as one line, its key running on.
    if (codifica.rigaCrIsolato)
        return errore(C::FileIllegibile, codifica.rigaCrIsolato, QString(),
                      QStringLiteral("i fine riga del file non sono riconosciuti: ogni riga deve terminare con CR LF "
                                     "o con LF"));
    // Read as Windows-1252, a UTF-8 file with one stray byte would import
    // its accented letters garbled, its key included.
    if (!codifica.utf8 && (codifica.sequenzeUtf8 || codifica.fuoriDa1252))
        return errore(C::FileIllegibile, 0, QString(),
                      QStringLiteral("la codifica del file non è riconosciuta: non è UTF-8 valido (%1) né testo "
                                     "Windows-1252; salvare il file in UTF-8")
                          .arg(codifica.sequenzeUtf8 ? QStringLiteral("vi sono caratteri UTF-8 insieme a byte di "
                                                                      "un'altra codifica")
                                                     : QStringLiteral("vi sono byte che nessuna delle due usa")));
    if (!file.seek(0))
        return errore(C::FileIllegibile, 0, QString(), QStringLiteral("impossibile rileggere il file"));
    LettoreRighe lettore(file, codifica.utf8);
    int letta = 0;
    bool troppoLunga = false;
    // The next line (numbered n from 1), or the error that ends the reading.
    auto riga = [&](std::optional<QString> &testo) -> std::optional<ErroreImportazione> {
        testo = lettore.prossima(troppoLunga);
        if (testo)
            ++letta;
        else if (troppoLunga)
            return errore(C::FileIllegibile, letta + 1, QString(), QStringLiteral("la riga è troppo lunga: ") + formato);
        return std::nullopt;
    };
    std::optional<QString> linea;

    for (int n = 1; n <= 2; ++n) {
        if (auto e = riga(linea))
            return *e;
        if (!linea)
            return errore(C::RigaIntestazione, n, QString(),
                          QStringLiteral("il file termina prima della riga %1").arg(n));
        const Intestazione i = intestazione(*linea);
        // The label is free: a line without "=" (or with a label no field
        // name could be) is named by the field it fills.
        const QString campoArchivio = n == 1 ? QStringLiteral("Tribunale") : QStringLiteral("TabellaUtilizzata");
        const int massimo = dimensioneCampo(QStringLiteral("ElencoTribunali"), campoArchivio);
        const QString campo = i.conUguale && i.nome.size() <= massimo ? i.nome : campoArchivio;
        if (i.valore.isEmpty())
            return errore(C::RigaIntestazione, n, campo, QStringLiteral("la chiave della tabella è vuota"));
        if (!chiaveAmmessa(i.valore))
            return errore(C::ValoreNonValido, n, campo,
                          QStringLiteral("la chiave della tabella contiene caratteri di controllo, separatori di riga, "
                                         "spazi diversi dallo spazio comune o caratteri che invertono la direzione del "
                                         "testo, non ammessi"));
        const QString chiave = ChiaveDaNome(i.valore);
        if (massimo > 0 && chiave.size() > massimo)
            return errore(C::ValoreNonValido, n, campo,
                          QStringLiteral("la chiave della tabella è lunga %1 caratteri: ne sono ammessi al più %2")
                              .arg(chiave.size())
                              .arg(massimo));
        (n == 1 ? f.Tribunale : f.TabellaUtilizzata) = chiave;
        if (n == 1)
            chiaveLetta = f.Tribunale;
    }
    f.bValoriPropri = f.Tribunale.compare(f.TabellaUtilizzata, Qt::CaseInsensitive) == 0;
    if (!f.bValoriPropri)
        return f;
    f.TabellaUtilizzata = f.Tribunale;

    const int ultimaIntestazione = PrimaRigaDettaglio + RigheDettaglio - 1;
    for (int n = PrimaRigaDettaglio; n <= ultimaIntestazione; ++n) {
        if (auto e = riga(linea))
            return *e;
        if (!linea)
            return errore(C::RigaIntestazione, n, QString(),
                          QStringLiteral("il file termina prima della riga %1: mancano campi del dettaglio")
                              .arg(n));
        const Intestazione i = intestazione(*linea);
        if (i.nome.isEmpty())
            return errore(C::RigaIntestazione, n, QString(),
                          QStringLiteral("la riga non nomina alcun campo del dettaglio della tabella"));
        const DefinizioneCampo *campo = campoDettaglio(i.nome);
        if (!campo)
            return errore(C::CampoSconosciuto, n, troncato(i.nome),
                          QStringLiteral("campo sconosciuto nel dettaglio della tabella"));
        const QString nome = campo->nome;
        if (i.valore.isEmpty()) {
            f.dettaglio.erase(nome);
            continue;
        }
        QVariant valore;
        switch (campo->tipo) {
        case TipoCampo::Data: {
            const auto d = dataItaliana(i.valore);
            if (!d)
                return errore(C::ValoreNonValido, n, nome,
                              QStringLiteral("il valore ") + valoreCitato(i.valore)
                                  + QStringLiteral(" non è una data (gg-mm-aaaa)"));
            valore = QVariant::fromValue(*d);
            break;
        }
        case TipoCampo::Valuta: {
            const auto m = formaNumeroItaliano(i.valore) ? Money::fromItalian(i.valore) : std::nullopt;
            if (!m)
                return errore(C::ValoreNonValido, n, nome,
                              QStringLiteral("il valore ") + valoreCitato(i.valore)
                                  + QStringLiteral(" non è un importo"));
            if (m->raw() < 0)
                return errore(C::ValoreNonValido, n, nome,
                              QStringLiteral("l'importo ") + valoreCitato(i.valore)
                                  + QStringLiteral(" è negativo: un importo della tabella non può esserlo"));
            valore = QVariant::fromValue(*m);
            break;
        }
        case TipoCampo::Testo:
        case TipoCampo::Memo:
            // As long as the archive takes it: a longer text would be
            // refused by the next check of the archive, and the archive with it.
            if (const int massimo = LunghezzaMassimaTesto(campo); i.valore.size() > massimo)
                return errore(C::ValoreNonValido, n, nome,
                              QStringLiteral("il testo ha %1 caratteri, il campo ne ammette al massimo %2")
                                  .arg(QLocale(QLocale::Italian).toString(qlonglong(i.valore.size())),
                                       QLocale(QLocale::Italian).toString(massimo)));
            valore = i.valore;
            break;
        default: {
            const auto v = NumeroItaliano(i.valore);
            if (!v)
                return errore(C::ValoreNonValido, n, nome,
                              QStringLiteral("il valore ") + valoreCitato(i.valore)
                                  + QStringLiteral(" non è un numero"));
            try {
                valore = ValorePerCampo(*campo, *v);
            } catch (const DatabaseError &) {
                return errore(C::ValoreNonValido, n, nome,
                              QStringLiteral("il valore ") + valoreCitato(i.valore)
                                  + QStringLiteral(" non è ammesso per il campo"));
            }
            break;
        }
        }
        f.dettaglio[nome] = FileTabellaTribunale::CampoDettaglio{n, valore};
    }
    const auto inizio = f.dettaglio.find(QStringLiteral("DataDecorrenza"));
    const auto fine = f.dettaglio.find(QStringLiteral("DataDecorrenzaFine"));
    if (inizio != f.dettaglio.end() && fine != f.dettaglio.end()
        && fine->second.valore.toDate() < inizio->second.valore.toDate())
        return errore(C::ValoreNonValido, fine->second.riga, fine->first,
                      QStringLiteral("la fine della validità (%1) precede il suo inizio (%2)")
                          .arg(fine->second.valore.toDate().toString(QStringLiteral("dd-MM-yyyy")),
                               inizio->second.valore.toDate().toString(QStringLiteral("dd-MM-yyyy"))));

    QSet<int> invalidità;
    for (int n = ultimaIntestazione + 1;; ++n) {
        if (auto e = riga(linea))
            return *e;
        if (!linea)
            break;
        const QStringList valori = linea->split(QLatin1Char(';'));
        if (valori.size() != ValoriPerRiga)
            return errore(C::NumeroValori, n, QString(),
                          QStringLiteral("la riga contiene %1 valori invece di %2")
                              .arg(linea->isEmpty() ? 0 : valori.size())
                              .arg(ValoriPerRiga));
        FileTabellaTribunale::RigaPunti r{n, 0, 0, {}};
        const QString punti = valori[0].trimmed();
        bool ok = !punti.isEmpty();
        for (QChar c : punti)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        r.Invalidità = ok && punti.size() <= 3 ? punti.toInt() : -1;
        if (r.Invalidità < 0 || r.Invalidità > 255)
            return errore(C::ValoreNonValido, n, nomeValore(0),
                          QStringLiteral("il valore ") + valoreCitato(valori[0])
                              + QStringLiteral(" non è un numero intero di punti tra 0 e 255"));
        if (invalidità.contains(r.Invalidità))
            return errore(C::InvaliditàRipetuta, n, nomeValore(0),
                          QStringLiteral("i punti %1 compaiono già in una riga precedente").arg(r.Invalidità));
        invalidità.insert(r.Invalidità);
        for (int p = 1; p < ValoriPerRiga; ++p) {
            const auto v = NumeroItaliano(valori[p]);
            if (!v)
                return errore(C::ValoreNonValido, n, nomeValore(p),
                              QStringLiteral("il valore ") + valoreCitato(valori[p])
                                  + QStringLiteral(" non è un numero"));
            // Each is an amount in euro, which the calculation takes as one.
            if (*v < 0)
                return errore(C::ValoreNonValido, n, nomeValore(p),
                              QStringLiteral("l'importo ") + valoreCitato(valori[p])
                                  + QStringLiteral(" è negativo: un importo della tabella non può esserlo"));
            // The calculation prices these as it prices an amount typed
            // into its fields, within the same bound.
            if (!(*v <= double(ImportoMassimoEuro)))
                return errore(C::ValoreNonValido, n, nomeValore(p),
                              QStringLiteral("l'importo ") + valoreCitato(valori[p])
                                  + QStringLiteral(" supera il massimo che il calcolo ammette per un importo (")
                                  + ImportoMassimo.formatItalian(2) + QLatin1Char(')'));
            if (p == 1)
                r.PuntoRivalutato = *v;
            else
                r.età[p - 2] = *v;
        }
        f.punti.push_back(r);
    }
    if (f.punti.empty())
        return errore(C::RigaIntestazione, ultimaIntestazione + 1, QString(),
                      QStringLiteral("il file termina dopo il dettaglio: manca ogni riga di valori della tabella"));
    return f;
}

} // namespace

std::variant<FileTabellaTribunale, ErroreImportazione> LeggiFileTabellaTribunale(QIODevice &file, QString *chiaveLetta)
{
    QString chiave;
    auto r = leggiFile(file, chiave);
    if (chiaveLetta)
        *chiaveLetta = chiave;
    return r;
}

std::variant<FileTabellaTribunale, ErroreImportazione> LeggiFileTabellaTribunale(const QByteArray &contenuto)
{
    QByteArray copia = contenuto;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    return LeggiFileTabellaTribunale(buffer);
}

EsitoImportazione ImportaTabellaTribunale(Database &db, const QString &percorso,
                                          const std::function<bool(const QString &domanda)> &conferma)
{
    using C = CodiceErroreImportazione;
    // A file from outside: a pipe or a device is refused unread; its size
    // is judged by the reading, with its own words.
    std::optional<FileEsterno> esterno;
    try {
        esterno.emplace(percorso, FileEsterno::SenzaLimite);
    } catch (const ErroreFileEsterno &e) {
        return rifiutata(QString(), errore(C::FileIllegibile, 0, QString(), e.descrizione()));
    }
    QFile file;
    if (!file.open(esterno->descrittore(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return rifiutata(QString(), errore(C::FileIllegibile, 0, QString(),
                                           QStringLiteral("impossibile leggere il file ") + percorso + QStringLiteral(": ")
                                               + file.errorString()));
    // Read line by line: a large file is never held whole.
    QString chiaveLetta;
    const auto letto = LeggiFileTabellaTribunale(file, &chiaveLetta);
    file.close();
    if (const auto *e = std::get_if<ErroreImportazione>(&letto))
        // The key is named in the message once it has been read.
        return rifiutata(e->riga == 1 ? QString() : chiaveLetta, *e);
    const FileTabellaTribunale &f = std::get<FileTabellaTribunale>(letto);
    const QString K = f.Tribunale;
    const QString tabellaPunti = NomeTabellaPunti(K);

    try {
        // Every check that reads the archive comes before the first write.
        if (!f.bValoriPropri && !esisteTribunale(db, f.TabellaUtilizzata))
            return rifiutata(K, errore(C::TabellaInesistente, 2, QStringLiteral("TabellaUtilizzata"),
                                       QStringLiteral("la tabella utilizzata \"") + NomeDaChiave(f.TabellaUtilizzata)
                                           + QStringLiteral("\" non esiste nell'archivio")));
        QStringList campi;
        for (const auto &[nome, campo] : f.dettaglio) {
            if (!db.EsisteCampo(QStringLiteral("DettaglioTribunali"), nome))
                return rifiutata(K, errore(C::CampoSconosciuto, campo.riga, nome,
                                           QStringLiteral("campo assente dalla tabella DettaglioTribunali")));
            campi << nome;
        }
        const bool esiste = esisteTribunale(db, K);
        if (esiste) {
            const QString domanda = QStringLiteral("La tabella \"") + NomeDaChiave(K)
                + QStringLiteral("\" già esiste\ne l'importazione sovrascriverà i dati in essa contenuti.\n"
                                 "La si vuole importare comunque?");
            if (!conferma || !conferma(domanda)) {
                EsitoImportazione esito;
                esito.stato = EsitoImportazione::Stato::Annullata;
                esito.chiave = K;
                return esito;
            }
        } else if (f.bValoriPropri && db.EsisteTabella(tabellaPunti)) {
            return rifiutata(K, errore(C::Archivio, 1, QString(),
                                       QStringLiteral("la tabella \"") + tabellaPunti
                                           + QStringLiteral("\" esiste già senza una riga nell'elenco delle tabelle")));
        }

        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), K);
        if (f.bValoriPropri && esiste) {
            db.execute(QStringLiteral("DELETE FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"), K);
            if (db.EsisteTabella(tabellaPunti))
                db.executeScript(QStringLiteral("DROP TABLE ") + QuotaIdentificatore(db.TabellaVerificata(tabellaPunti)));
        }
        // Shown in the lists: with the column's default the table would be listed nowhere.
        db.execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\") "
                                  "VALUES (?, ?, ?)"),
                   K, f.TabellaUtilizzata, true);
        if (f.bValoriPropri) {
            QString elenco = QStringLiteral("\"Tabella\"");
            QString segnaposti = QStringLiteral("?");
            for (const QString &c : campi) {
                elenco += QStringLiteral(", ") + QuotaIdentificatore(c);
                segnaposti += QStringLiteral(", ?");
            }
            Statement dettaglio = db.prepare(QStringLiteral("INSERT INTO \"DettaglioTribunali\" (") + elenco
                                             + QStringLiteral(") VALUES (") + segnaposti + QLatin1Char(')'));
            dettaglio.bind(1, K);
            int i = 1;
            for (const QString &c : campi)
                dettaglio.bind(++i, f.dettaglio.at(c).valore);
            dettaglio.execute();

            const DefinizioneTabella layout = LayoutTabellaPunti(tabellaPunti);
            db.executeScript(layout.ddl());
            for (const QString &indice : layout.ddlIndici())
                db.executeScript(indice);
            Statement riga = db.prepare(insertTabellaPunti(tabellaPunti));
            for (const auto &r : f.punti) {
                riga.reset();
                riga.bind(1, r.Invalidità);
                riga.bind(2, r.PuntoRivalutato);
                for (int età = 0; età < 100; ++età)
                    riga.bind(3 + età, r.età[età]);
                riga.execute();
            }
        }
        t.commit();
    } catch (const DatabaseError &e) {
        return rifiutata(K, errore(C::Archivio, 0, QString(), e.messaggio()));
    }
    EsitoImportazione esito;
    esito.stato = EsitoImportazione::Stato::Importata;
    esito.chiave = K;
    return esito;
}
