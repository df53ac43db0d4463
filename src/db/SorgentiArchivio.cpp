#include "db/SorgentiArchivio.h"
#include "db/SchemaArchivio.h"
#include "platform/SorgenteJet.h"

#include <QFileInfo>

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
    return LeggiTabellaTipizzata(*m_db, tabella, ordinaPer);
}

TabellaSorgente LeggiTabellaTipizzata(Database &db, const QString &tabella, const QString &ordinaPer)
{
    TabellaSorgente t;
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
    for (const QString &c : std::as_const(t.campi)) {
        const DefinizioneCampo *d = definizione ? definizione->campo(c) : nullptr;
        tipi.push_back(d ? std::optional<DefinizioneCampo>(*d) : std::nullopt);
    }
    Statement s = db.prepare(sql);
    const int n = static_cast<int>(t.campi.size());
    while (s.step()) {
        QVariantList riga;
        riga.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QVariant v = s.value(i);
            riga << (tipi[i] ? ValoreDaCampo(*tipi[i], v) : v);
        }
        t.righe.push_back(std::move(riga));
    }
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
    case FormatoFile::Jet:
        return std::make_unique<SorgenteJet>(percorso);
    case FormatoFile::Cifrato:
        break;
    }
    return std::make_unique<SorgenteCifrata>(percorso, chiave);
}
