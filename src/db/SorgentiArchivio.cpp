#include "db/SorgentiArchivio.h"
#include "db/SchemaArchivio.h"
#include "platform/SorgenteJet.h"

#include <QFileInfo>
#include <QLocale>

SorgenteCifrata::SorgenteCifrata(const QString &percorso, const QString &chiave)
{
    Database::Opzioni o;
    o.apertura = Database::Apertura::SolaLettura;
    m_db = std::make_unique<Database>(percorso, chiave, o);
}

QStringList SorgenteCifrata::Tabelle()
{
    return m_db->Tabelle();
}

QStringList SorgenteCifrata::Campi(const QString &tabella)
{
    if (!m_db->EsisteTabella(tabella))
        return {};
    return m_db->Campi(tabella);
}

TabellaSorgente SorgenteCifrata::LeggiTabella(const QString &tabella, const QString &ordinaPer)
{
    return LeggiTabellaTipizzata(*m_db, tabella, ordinaPer, true);
}

namespace {

// A case as the messages name it, "12/2020-1 (Rossi Mario)", from the values
// as they are stored (one of them may be the value refused).
QString etichettaGrezza(const QVariant &numero, const QVariant &anno, const QVariant &progressivo, const QVariant &danneggiato)
{
    auto parte = [](const QVariant &v) { return v.isNull() ? QStringLiteral("?") : v.toString().left(20); };
    QString e = QStringLiteral("%1/%2-%3").arg(parte(numero), parte(anno), parte(progressivo));
    // A name that is itself the value refused is shown as the message shows it.
    const QString nome = danneggiato.metaType().id() == QMetaType::QString
        ? danneggiato.toString().replace(QChar(0), QStringLiteral("\\0")).trimmed().left(80)
        : QString();
    if (!nome.isEmpty())
        e += QStringLiteral(" (%1)").arg(nome);
    return e;
}

QVariant valoreDi(const TabellaSorgente &t, const Statement &s, const QString &campo)
{
    const int c = t.colonna(campo);
    return c < 0 ? QVariant() : s.value(c);
}

// Where the row the statement stands on lies: its case (a row of Pratiche,
// or a row naming one by IDPratica), else its table and its key or place.
QString rigaDellaCopia(Database &db, const TabellaSorgente &t, const Statement &s)
{
    if (NomiUguali(t.nome, QStringLiteral("Pratiche")))
        return QStringLiteral("Pratica n. ")
            + etichettaGrezza(valoreDi(t, s, QStringLiteral("NumeroPratica")), valoreDi(t, s, QStringLiteral("AnnoPratica")),
                              valoreDi(t, s, QStringLiteral("ProgressivoPratica")), valoreDi(t, s, QStringLiteral("Danneggiato")));
    const QVariant id = valoreDi(t, s, QStringLiteral("IDPratica"));
    if (!id.isNull() && db.EsisteTabella(QStringLiteral("Pratiche"))) {
        Statement p = db.prepare(QStringLiteral("SELECT \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", \"Danneggiato\" "
                                                "FROM \"Pratiche\" WHERE \"IDPratica\" = ?"));
        p.bind(1, id);
        if (p.step())
            return QStringLiteral("Pratica n. %1, tabella %2")
                .arg(etichettaGrezza(p.value(0), p.value(1), p.value(2), p.value(3)), t.nome);
    }
    const QVariant chiave = t.campi.isEmpty() ? QVariant() : s.value(0);
    return QStringLiteral("Tabella %1, riga con %2 %3").arg(t.nome, t.campi.value(0), chiave.toString().left(20));
}

} // namespace

void PercorriTabellaTipizzata(Database &db, TabellaSorgente &t, const QString &tabella, const QString &ordinaPer, bool lunghezze,
                              const std::function<void(QVariantList &&)> &riga)
{
    t.nome = db.TabellaVerificata(tabella);
    t.campi = db.Campi(t.nome);
    QString sql = QStringLiteral("SELECT * FROM %1").arg(QuotaIdentificatore(t.nome));
    if (!ordinaPer.isEmpty())
        for (const QString &c : std::as_const(t.campi))
            if (NomiUguali(c, ordinaPer)) {
                sql += QStringLiteral(" ORDER BY %1").arg(QuotaIdentificatore(c));
                break;
            }
    // Each field read as the catalogue types it; a field the catalogue does
    // not know comes as it is stored.
    const std::optional<DefinizioneTabella> definizione = DefinizioneDi(t.nome);
    std::vector<std::optional<DefinizioneCampo>> tipi;
    std::vector<int> massimi;
    for (const QString &c : std::as_const(t.campi)) {
        const DefinizioneCampo *d = definizione ? definizione->campo(c) : nullptr;
        tipi.push_back(d ? std::optional<DefinizioneCampo>(*d) : std::nullopt);
        massimi.push_back(LunghezzaMassimaTesto(d));
    }
    Statement s = db.prepare(sql);
    const int n = static_cast<int>(t.campi.size());
    while (s.step()) {
        QVariantList valori;
        valori.reserve(n);
        for (int i = 0; i < n; ++i) {
            try {
                // A UTF-8 character takes at most three bytes for each
                // character the fields count: a value longer than the
                // longest memo could be is not even read.
                const std::int64_t byte = lunghezze ? s.byteValore(i) : 0;
                const QString nome = tipi[i] ? tipi[i]->nome : t.campi.at(i);
                if (byte > 3 * std::int64_t(CaratteriMassimiMemo))
                    throw DatabaseError(QStringLiteral("Valore di %1 byte nel campo %2, che ammette al massimo %3 caratteri")
                                            .arg(QLocale(QLocale::Italian).toString(qlonglong(byte)), nome,
                                                 QLocale(QLocale::Italian).toString(massimi[i])));
                const QVariant v = s.value(i);
                if (lunghezze && v.metaType().id() == QMetaType::QString && v.toString().size() > massimi[i])
                    throw DatabaseError(QStringLiteral("Testo di %1 caratteri nel campo %2, che ne ammette al massimo %3")
                                            .arg(QLocale(QLocale::Italian).toString(qlonglong(v.toString().size())), nome,
                                                 QLocale(QLocale::Italian).toString(massimi[i])));
                valori << (tipi[i] ? ValoreDaCampo(*tipi[i], v) : v);
            } catch (const DatabaseError &e) {
                // A value no copy of ours holds: the row is named, its case
                // first, so that the user can tell what the copy lacks.
                throw DatabaseError(QStringLiteral("%1: %2").arg(rigaDellaCopia(db, t, s), e.messaggio()), e.codiceSqlite(),
                                    e.causa(), e.testoArchivio());
            }
        }
        riga(std::move(valori));
    }
}

TabellaSorgente LeggiTabellaTipizzata(Database &db, const QString &tabella, const QString &ordinaPer, bool lunghezze)
{
    TabellaSorgente t;
    PercorriTabellaTipizzata(db, t, tabella, ordinaPer, lunghezze, [&t](QVariantList &&r) { t.righe.push_back(std::move(r)); });
    return t;
}

std::int64_t SorgenteCifrata::ContaRighe(const QString &tabella)
{
    const QString t = m_db->TabellaVerificata(tabella);
    return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QuotaIdentificatore(t))).value_or(0).toLongLong();
}

std::unique_ptr<SourceArchive> ApriSorgenteArchivio(const QString &percorso, const QString &chiave)
{
    switch (RiconosciFormato(percorso)) {
    case FormatoFile::Mancante:
        throw DatabaseError(QStringLiteral("Il file %1 non esiste o non si può leggere.").arg(percorso), 0,
                            DatabaseError::Causa::FileMancante);
    case FormatoFile::SQLiteInChiaro:
        throw DatabaseError(QStringLiteral("Il file %1 non è una copia dell'archivio delle pratiche.").arg(percorso), 0,
                            DatabaseError::Causa::Danneggiato);
    case FormatoFile::NonRegolare:
        throw DatabaseError(QStringLiteral("Il file %1 non è un file ordinario ma un dispositivo, una coda o una cartella.").arg(percorso),
                            0, DatabaseError::Causa::Danneggiato);
    case FormatoFile::Jet:
        return std::make_unique<SorgenteJet>(percorso);
    case FormatoFile::Cifrato:
        break;
    }
    return std::make_unique<SorgenteCifrata>(percorso, chiave);
}
