#include "platform/SorgenteJet.h"
#include "core/Money.h"
#include "platform/Database.h"

// Debian's mdbtools.h includes glib.h inside its extern "C" block: glib's
// C++ parts must be seen first.
#include <glib.h>
#include <mdbtools.h>

#include <QFile>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale.h>

namespace {

// Memos are read whole up to this size (libmdb cuts at its bind size).
constexpr std::size_t DimensioneLegame = 1 << 20;

// libmdb formats through the C library under LC_NUMERIC, which Qt takes from
// the environment: every call into it runs under the C locale.
class LocaleC
{
public:
    LocaleC() : m_c(newlocale(LC_ALL_MASK, "C", nullptr)), m_prima(m_c ? uselocale(m_c) : nullptr) {}
    ~LocaleC()
    {
        if (m_c) {
            uselocale(m_prima);
            freelocale(m_c);
        }
    }

private:
    locale_t m_c;
    locale_t m_prima;
};

bool tabellaDiSistema(const MdbCatalogEntry *e)
{
    return (static_cast<unsigned>(e->flags) & 0x80000002u) != 0 || QByteArray(e->object_name).startsWith("MSys");
}

template <typename T>
T leggiGrezzo(const MdbHandle *mdb, const MdbColumn *c)
{
    T v{};
    std::memcpy(&v, mdb->pg_buf + c->cur_value_start, sizeof(T));
    return v;
}

// A value sorts after Null; numbers, dates and texts each by their order.
bool minore(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const int ta = a.metaType().id();
    if (ta == QMetaType::QString || b.metaType().id() == QMetaType::QString)
        return a.toString() < b.toString();
    if (ta == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    if (ta == QMetaType::fromType<Money>().id())
        return a.value<Money>().raw() < b.value<Money>().raw();
    if (ta == QMetaType::LongLong && b.metaType().id() == QMetaType::LongLong)
        return a.toLongLong() < b.toLongLong();
    return a.toDouble() < b.toDouble();
}

} // namespace

QDateTime DataJet(double giorni)
{
    if (!std::isfinite(giorni))
        return QDateTime();
    const double intero = std::trunc(giorni);
    qint64 secondi = std::llround(std::fabs(giorni - intero) * 86400.0);
    qint64 giorno = static_cast<qint64>(intero);
    if (secondi >= 86400) {
        secondi -= 86400;
        giorno += giorni < 0 ? -1 : 1;
    }
    const QDate d = QDate(1899, 12, 30).addDays(giorno);
    return QDateTime(d, QTime(0, 0).addSecs(static_cast<int>(secondi)));
}

struct SorgenteJet::Stato
{
    MdbHandle *mdb = nullptr;
    QStringList tabelle;
    QList<QByteArray> nomiGrezzi;

    struct Tabella
    {
        MdbTableDef *def = nullptr;
        ~Tabella()
        {
            if (def)
                mdb_free_tabledef(def);
        }
    };

    std::unique_ptr<Tabella> apri(const QString &nome)
    {
        for (int i = 0; i < tabelle.size(); ++i)
            if (NomiUguali(tabelle.at(i), nome)) {
                auto t = std::make_unique<Tabella>();
                t->def = mdb_read_table_by_name(mdb, nomiGrezzi[i].data(), MDB_TABLE);
                if (!t->def || !mdb_read_columns(t->def))
                    break;
                return t;
            }
        throw DatabaseError(QStringLiteral("La tabella %1 non esiste nell'archivio della versione per Windows.").arg(nome), 0,
                            DatabaseError::Causa::TabellaSconosciuta);
    }
};

SorgenteJet::SorgenteJet(const QString &percorso) : m_percorso(percorso), m_stato(std::make_unique<Stato>())
{
    LocaleC c;
    if (RiconosciFormato(percorso) != FormatoFile::Jet)
        throw DatabaseError(QStringLiteral("Il file %1 non è un archivio della versione per Windows.").arg(percorso), 0,
                            DatabaseError::Causa::Danneggiato);
    m_stato->mdb = mdb_open(QFile::encodeName(percorso).constData(), MDB_NOFLAGS);
    if (!m_stato->mdb)
        throw DatabaseError(QStringLiteral("Impossibile aprire l'archivio della versione per Windows %1.").arg(percorso), 0,
                            DatabaseError::Causa::Danneggiato);
    mdb_set_bind_size(m_stato->mdb, DimensioneLegame);
    mdb_set_boolean_fmt_numbers(m_stato->mdb);
    mdb_set_date_fmt(m_stato->mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(m_stato->mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(m_stato->mdb, MDB_TABLE)) {
        mdb_close(m_stato->mdb);
        m_stato->mdb = nullptr;
        throw DatabaseError(QStringLiteral("L'archivio della versione per Windows %1 è danneggiato.").arg(percorso), 0,
                            DatabaseError::Causa::Danneggiato);
    }
    QList<QPair<QString, QByteArray>> nomi;
    for (unsigned i = 0; i < m_stato->mdb->num_catalog; ++i) {
        const auto *e = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(m_stato->mdb->catalog, i));
        if (e->object_type == MDB_TABLE && !tabellaDiSistema(e))
            nomi << qMakePair(QString::fromUtf8(e->object_name), QByteArray(e->object_name));
    }
    std::sort(nomi.begin(), nomi.end(), [](const auto &a, const auto &b) {
        const int c = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    for (const auto &n : nomi) {
        m_stato->tabelle << n.first;
        m_stato->nomiGrezzi << n.second;
    }
}

SorgenteJet::~SorgenteJet()
{
    if (m_stato && m_stato->mdb) {
        LocaleC c;
        mdb_close(m_stato->mdb);
    }
}

int SorgenteJet::versioneJet() const
{
    return m_stato->mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4;
}

QStringList SorgenteJet::Tabelle()
{
    return m_stato->tabelle;
}

QStringList SorgenteJet::Campi(const QString &tabella)
{
    if (!EsisteTabella(tabella))
        return {};
    LocaleC c;
    const auto t = m_stato->apri(tabella);
    QStringList campi;
    for (unsigned i = 0; i < t->def->num_cols; ++i)
        campi << QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(t->def->columns, i))->name);
    return campi;
}

std::int64_t SorgenteJet::ContaRighe(const QString &tabella)
{
    LocaleC c;
    const auto t = m_stato->apri(tabella);
    mdb_rewind_table(t->def);
    std::int64_t n = 0;
    while (mdb_fetch_row(t->def))
        ++n;
    return n;
}

TabellaSorgente SorgenteJet::LeggiTabella(const QString &tabella, const QString &ordinaPer)
{
    LocaleC c;
    const auto t = m_stato->apri(tabella);
    MdbHandle *mdb = m_stato->mdb;
    TabellaSorgente r;
    r.nome = QString::fromUtf8(t->def->name);
    const unsigned n = t->def->num_cols;
    // Texts, memos and yes/no fields come through libmdb's text form; the
    // buffers are as large as the bind size, since libmdb fills each up to
    // it, and left uninitialised so that only what is written is used.
    std::vector<std::unique_ptr<char[]>> legami(n);
    std::vector<int> lunghezze(n, 0);
    std::vector<MdbColumn *> colonne(n);
    for (unsigned i = 0; i < n; ++i) {
        colonne[i] = static_cast<MdbColumn *>(g_ptr_array_index(t->def->columns, i));
        r.campi << QString::fromUtf8(colonne[i]->name);
        switch (colonne[i]->col_type) {
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_BOOL:
        case MDB_NUMERIC:
        case MDB_REPID:
            legami[i].reset(new char[DimensioneLegame]);
            legami[i][0] = '\0';
            mdb_bind_column(t->def, static_cast<int>(i) + 1, legami[i].get(), &lunghezze[i]);
            break;
        default:
            break;
        }
    }
    mdb_rewind_table(t->def);
    while (mdb_fetch_row(t->def)) {
        QVariantList riga;
        riga.reserve(static_cast<qsizetype>(n));
        for (unsigned i = 0; i < n; ++i) {
            const MdbColumn *col = colonne[i];
            const bool vuoto = col->cur_value_len == 0;
            switch (col->col_type) {
            case MDB_BOOL:
                riga << QVariant(lunghezze[i] > 0 && legami[i][0] == '1');
                break;
            case MDB_BYTE:
                riga << (vuoto ? QVariant() : QVariant::fromValue<qint64>(leggiGrezzo<quint8>(mdb, col)));
                break;
            case MDB_INT:
                riga << (vuoto ? QVariant() : QVariant::fromValue<qint64>(GINT16_FROM_LE(leggiGrezzo<gint16>(mdb, col))));
                break;
            case MDB_LONGINT:
                riga << (vuoto ? QVariant() : QVariant::fromValue<qint64>(GINT32_FROM_LE(leggiGrezzo<gint32>(mdb, col))));
                break;
            case MDB_MONEY:
                riga << (vuoto ? QVariant() : QVariant::fromValue(Money::fromRaw(GINT64_FROM_LE(leggiGrezzo<gint64>(mdb, col)))));
                break;
            case MDB_FLOAT:
                riga << (vuoto ? QVariant() : QVariant(static_cast<double>(leggiGrezzo<float>(mdb, col))));
                break;
            case MDB_DOUBLE:
                riga << (vuoto ? QVariant() : QVariant(leggiGrezzo<double>(mdb, col)));
                break;
            case MDB_DATETIME:
                riga << (vuoto ? QVariant() : QVariant(DataJet(leggiGrezzo<double>(mdb, col))));
                break;
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID:
                // An empty text may be stored as Null or as empty: both
                // read as no value.
                riga << (lunghezze[i] > 0 ? QVariant(QString::fromUtf8(legami[i].get(), lunghezze[i])) : QVariant());
                break;
            case MDB_NUMERIC: {
                bool ok = false;
                const double v = QByteArray(legami[i].get(), lunghezze[i]).toDouble(&ok);
                riga << (lunghezze[i] > 0 && ok ? QVariant(v) : QVariant());
                break;
            }
            default:
                riga << QVariant();   // pictures and other binary fields are not read
                break;
            }
        }
        r.righe.push_back(std::move(riga));
    }
    const int chiave = ordinaPer.isEmpty() ? -1 : r.colonna(ordinaPer);
    if (chiave >= 0)
        std::stable_sort(r.righe.begin(), r.righe.end(),
                         [chiave](const QVariantList &a, const QVariantList &b) { return minore(a.at(chiave), b.at(chiave)); });
    return r;
}
