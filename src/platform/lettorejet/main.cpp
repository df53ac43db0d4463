// nerilo-lettore-jet: reads a Jet file with libmdb and writes what it holds
// on its standard output (platform/ProtocolloJet.h). It runs apart from the
// program because libmdb trusts the file: a wrong byte makes it read outside
// its buffers or loop for ever. Its limits turn both into its own end, which
// the program reports as a damaged file: processor time as given by the
// program; address space, a little while the catalogue and a table's
// definition are read, and while its rows are read what its fields need.
//
// Numbers, amounts and dates go as their stored bytes; texts as libmdb
// decodes them (UTF-8, from the file's code page).

#include "platform/AvvioAusiliario.h"
#include "platform/ProtocolloJet.h"
#include "platform/ScriviTutto.h"

// Debian's mdbtools.h includes glib.h inside its extern "C" block: glib's
// C++ parts must be seen first.
#include <glib.h>
#include <mdbtools.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ProtocolloJet;

// Memos are read whole up to this size (libmdb cuts at its bind size). It is
// set only while rows are fetched: libmdb allocates that much for every text
// it converts, the properties of the catalogue included.
constexpr std::size_t DimensioneLegame = MassimoTesto;
// Address space while no row is being read: the program, its libraries and
// a large catalogue take a tenth of it. A loop that allocates ends here at once.
constexpr rlim_t MemoriaApertura = rlim_t(128) << 20;
// While rows are read: that, and for each field its bind buffer, libmdb's
// own copy of the value and room for the value in the row being sent (a
// buffer that grows by doubling). A Jet table has at most 255 fields.
constexpr rlim_t MemoriaPerCampo = 3 * DimensioneLegame;
constexpr rlim_t MemoriaMassima = MemoriaApertura + 256 * MemoriaPerCampo;

void limitaMemoria(rlim_t byte)
{
    const rlimit r{byte, MemoriaMassima};
    setrlimit(RLIMIT_AS, &r);
}

// The messages, built in one buffer and written when a message is complete
// and the buffer is full enough, or at the end.
class Uscita
{
public:
    explicit Uscita(int canale) : m_canale(canale) {}
    void inizia(Messaggio m)
    {
        m_inizio = m_buf.size();
        m_buf.push_back(static_cast<char>(m));
        m_buf.append(4, '\0');
    }
    void chiudi()
    {
        const auto n = static_cast<std::uint32_t>(m_buf.size() - m_inizio - Intestazione);
        for (int i = 0; i < 4; ++i)
            m_buf[m_inizio + 1 + i] = static_cast<char>((n >> (8 * i)) & 0xff);
    }
    // Four bytes to be filled in later (a count known at the message's end).
    std::size_t segnaposto()
    {
        m_buf.append(4, '\0');
        return m_buf.size() - 4;
    }
    void riempi(std::size_t posizione, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_buf[posizione + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    }
    void byte(std::uint8_t v) { m_buf.push_back(static_cast<char>(v)); }
    void grezzo(const void *p, std::size_t n) { m_buf.append(static_cast<const char *>(p), n); }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void testo(const char *p, std::size_t n)
    {
        u32(static_cast<std::uint32_t>(n));
        grezzo(p, n);
    }
    void testo(const char *p) { testo(p, std::strlen(p)); }
    std::size_t dimensioneMessaggio() const { return m_buf.size() - m_inizio; }

    void invia()
    {
        ScriviTutto(m_canale, m_buf.data(), m_buf.size());
        m_buf.clear();
        m_inizio = 0;
    }

    [[noreturn]] void errore(ErroreJet e)
    {
        inizia(Errore);
        byte(e);
        chiudi();
        invia();
        std::_Exit(0);
    }

private:
    int m_canale;
    std::string m_buf;
    std::size_t m_inizio = 0;
};

Tipo tipoDi(int colType)
{
    switch (colType) {
    case MDB_BOOL:
        return SiNo;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return Intero;
    case MDB_MONEY:
        return Valuta;
    case MDB_FLOAT:
        return Singolo;
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return Doppio;
    case MDB_DATETIME:
        return Data;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return Testo;
    default:
        return Nessuno;
    }
}

bool tabellaDiSistema(const MdbCatalogEntry *e)
{
    return (static_cast<unsigned>(e->flags) & 0x80000002u) != 0 || std::strncmp(e->object_name, "MSys", 4) == 0;
}

template <typename T>
T grezzo(const MdbHandle *mdb, const MdbColumn *c)
{
    T v{};
    std::memcpy(&v, mdb->pg_buf + c->cur_value_start, sizeof(T));
    return v;
}

void presente(Uscita &u, const void *p, std::size_t n)
{
    u.byte(1);
    u.grezzo(p, n);
}

void leggiTabella(MdbHandle *mdb, MdbCatalogEntry *voce, Uscita &u)
{
    limitaMemoria(MemoriaApertura);
    // The table's properties are converted with the bind size of the moment.
    mdb_set_bind_size(mdb, MDB_BIND_SIZE);
    MdbTableDef *t = mdb_read_table(voce);
    if (!t || !mdb_read_columns(t))
        u.errore(TabellaIlleggibile);
    const unsigned n = t->num_cols;
    std::vector<MdbColumn *> colonne(n);
    std::vector<Tipo> tipi(n);
    u.inizia(Tabella);
    u.testo(voce->object_name);
    u.u32(n);
    for (unsigned i = 0; i < n; ++i) {
        colonne[i] = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        tipi[i] = tipoDi(colonne[i]->col_type);
        u.byte(tipi[i]);
        u.testo(colonne[i]->name);
    }
    u.chiudi();

    // Texts, memos, yes/no and decimal fields come through libmdb's text
    // form, each into a buffer as large as the bind size, since libmdb
    // fills each up to it.
    limitaMemoria(MemoriaApertura + rlim_t(std::min(n, 255u) + 1) * MemoriaPerCampo);
    mdb_set_bind_size(mdb, DimensioneLegame);
    std::vector<std::unique_ptr<char[]>> legami(n);
    std::vector<int> lunghezze(n, 0);
    for (unsigned i = 0; i < n; ++i) {
        const int c = colonne[i]->col_type;
        if (c == MDB_TEXT || c == MDB_MEMO || c == MDB_BOOL || c == MDB_NUMERIC || c == MDB_REPID) {
            legami[i].reset(new char[DimensioneLegame]);
            legami[i][0] = '\0';
            mdb_bind_column(t, static_cast<int>(i) + 1, legami[i].get(), &lunghezze[i]);
        }
    }
    mdb_rewind_table(t);
    std::uint64_t righe = 0;
    u.inizia(Righe);
    std::size_t conteggio = u.segnaposto();
    std::uint32_t nelBlocco = 0;
    while (mdb_fetch_row(t)) {
        // A data page counting more rows than the definition does would
        // give rows of Null (libmdb reads whatever the page holds there):
        // the file is damaged, and told so before any such row is sent.
        if (++righe > t->num_rows)
            u.errore(RigheInPiù);
        ++nelBlocco;
        for (unsigned i = 0; i < n; ++i) {
            const MdbColumn *col = colonne[i];
            const bool vuoto = col->cur_value_len == 0;
            switch (col->col_type) {
            case MDB_BOOL:
                u.byte(lunghezze[i] > 0 && legami[i][0] == '1');
                break;
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT: {
                if (vuoto) {
                    u.byte(0);
                    break;
                }
                std::int32_t v = col->col_type == MDB_BYTE ? grezzo<std::uint8_t>(mdb, col)
                               : col->col_type == MDB_INT  ? GINT16_FROM_LE(grezzo<gint16>(mdb, col))
                                                           : GINT32_FROM_LE(grezzo<gint32>(mdb, col));
                v = GINT32_TO_LE(v);
                presente(u, &v, 4);
                break;
            }
            case MDB_MONEY:
            case MDB_DOUBLE:
            case MDB_DATETIME:
            case MDB_FLOAT:
                // The stored bytes, little-endian as the file has them.
                if (vuoto)
                    u.byte(0);
                else
                    presente(u, mdb->pg_buf + col->cur_value_start, col->col_type == MDB_FLOAT ? 4 : 8);
                break;
            case MDB_NUMERIC: {
                // Jet's decimal comes as text, in the C locale of this process.
                char *fine = nullptr;
                const double v = lunghezze[i] > 0 ? std::strtod(legami[i].get(), &fine) : 0.0;
                while (fine && *fine == ' ')
                    ++fine;
                if (lunghezze[i] > 0 && fine != legami[i].get() && *fine == '\0')
                    presente(u, &v, 8);
                else
                    u.byte(0);
                break;
            }
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID:
                u.testo(legami[i].get(), lunghezze[i] > 0 ? static_cast<std::size_t>(lunghezze[i]) : 0);
                break;
            default:
                break;
            }
        }
        if (u.dimensioneMessaggio() >= Blocco) {
            u.riempi(conteggio, nelBlocco);
            u.chiudi();
            u.invia();
            u.inizia(Righe);
            conteggio = u.segnaposto();
            nelBlocco = 0;
        }
    }
    u.riempi(conteggio, nelBlocco);
    u.chiudi();
    // Rows the definition counts but the pages do not hold: the file was
    // cut short (libmdb takes a page past the end for the end of the table).
    if (righe < t->num_rows)
        u.errore(RigheMancanti);
    u.inizia(Fine);
    u.u64(righe);
    u.chiudi();
    u.invia();
    mdb_free_tabledef(t);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    // libmdb prints some of its complaints on the standard output: they go
    // nowhere, the messages through the descriptor returned.
    const int canale = AvviaAusiliario(std::strtoul(argv[1], nullptr, 10));
    if (canale < 0)
        return 2;
    limitaMemoria(MemoriaApertura);
    Uscita u(canale);
    MdbHandle *mdb = mdb_open(argv[2], MDB_NOFLAGS);
    if (!mdb)
        u.errore(NonSiApre);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        u.errore(CatalogoIlleggibile);
    // The tables are read from these entries, with no second reading of the
    // catalogue (which reading a table by its name would do).
    std::vector<MdbCatalogEntry *> voci;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && !tabellaDiSistema(e))
            voci.push_back(e);
    }
    u.inizia(Catalogo);
    u.byte(mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4);
    for (const MdbCatalogEntry *e : voci)
        u.testo(e->object_name);
    u.chiudi();
    u.invia();

    for (int a = 3; a < argc; ++a) {
        char *fine = nullptr;
        const unsigned long k = std::strtoul(argv[a], &fine, 10);
        if (fine == argv[a] || *fine != '\0' || k >= voci.size())
            u.errore(NumeroTabellaErrato);
        leggiTabella(mdb, voci[k], u);
    }
    mdb_close(mdb);
    return 0;
}
