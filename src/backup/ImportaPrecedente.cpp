#include "backup/ImportaPrecedente.h"
#include "backup/FusioneArchivio.h"
#include "core/Arrotondamento.h"
#include "core/Errori.h"
#include "db/AccessoArchivio.h"
#include "db/SchemaArchivio.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The case fields the previous edition's layout carries, copied by name.
const QStringList &campiPratiche()
{
    static const QStringList campi = {
    QStringLiteral("NumeroPratica"), QStringLiteral("AnnoPratica"), QStringLiteral("ProgressivoPratica"),
    QStringLiteral("Danneggiato"), QStringLiteral("Controparte"), QStringLiteral("Causale"),
    QStringLiteral("DataDiNascita"), QStringLiteral("Età"), QStringLiteral("Mesi"), QStringLiteral("DataSinistro"),
    QStringLiteral("TabellaDaUtilizzare"), QStringLiteral("Sesso"), QStringLiteral("ConcorsoDiColpa"),
    QStringLiteral("DataLiquidazione"), QStringLiteral("PuntiInvalidità"), QStringLiteral("GiorniITA"),
    QStringLiteral("PercentualeITA"), QStringLiteral("GiorniITP1"), QStringLiteral("PercentualeITP1"),
    QStringLiteral("GiorniITP2"), QStringLiteral("PercentualeITP2"), QStringLiteral("GiorniITP3"),
    QStringLiteral("PercentualeITP3"), QStringLiteral("ApplicaVizarMorale"), QStringLiteral("TipoLiquidazione"),
    QStringLiteral("ValoreLiberoPerPuntoE"), QStringLiteral("ValoreLiberoPerPuntoL"), QStringLiteral("Forfait2E"),
    QStringLiteral("ValoreGiornalieroDME"), QStringLiteral("PercentualeSuQualeInvalidità"),
    QStringLiteral("MisuraPercentuale"), QStringLiteral("Numeratore"), QStringLiteral("Denominatore"),
    QStringLiteral("GiorniDegenza"), QStringLiteral("InterventiChirurgici"),
    QStringLiteral("BaseCalcoloVizarPatrimoniale"), QStringLiteral("RedditoE"), QStringLiteral("RedditoL"),
    QStringLiteral("TavolaDaUtilizzare"), QStringLiteral("Scarto"), QStringLiteral("InvaliditàSpecifica"),
    QStringLiteral("ApplicaInabilitàPermanente"), QStringLiteral("ApplicaInabilitàTemporanea"),
    QStringLiteral("DescrizioneUtente1"), QStringLiteral("ImportoUtenteE1"), QStringLiteral("ImportoUtenteL1"),
    QStringLiteral("DescrizioneUtente2"), QStringLiteral("ImportoUtenteE2"), QStringLiteral("ImportoUtenteL2"),
    QStringLiteral("ApplicaRivalutazione"), QStringLiteral("IndiceISTAT"), QStringLiteral("ApplicaInteressi"),
    QStringLiteral("TassoDaApplicare"), QStringLiteral("SuQualeCapitale"), QStringLiteral("FrequenzaRivalutazione"),
    QStringLiteral("User_TemporaneaAssoluta"), QStringLiteral("User_TemporaneaParziale"),
    QStringLiteral("User_DegenzaOspedaliera"), QStringLiteral("User_InterventoChirurgico"),
    QStringLiteral("Appunti"), QStringLiteral("User_GiorniIT0"), QStringLiteral("User_PercentualeIT0"),
    QStringLiteral("User_GiorniIT1"), QStringLiteral("User_PercentualeIT1"), QStringLiteral("User_GiorniIT2"),
    QStringLiteral("User_PercentualeIT2"), QStringLiteral("User_GiorniIT3"), QStringLiteral("User_PercentualeIT3"),
    QStringLiteral("User_Permanente"), QStringLiteral("PercentualeAumentoDiminuzione"),
    QStringLiteral("NonCalcolareAestimatio"), QStringLiteral("Defunto"), QStringLiteral("VizarDaMorte"),
    QStringLiteral("TriploPensione"), QStringLiteral("CategoriaDanneggiato"), QStringLiteral("User_VizarDaMorte"),
    QStringLiteral("PercentualeAumentoDiminuzioneMorte"), QStringLiteral("QuotaReddito"),
    QStringLiteral("NumReddito"), QStringLiteral("DenReddito"), QStringLiteral("TipoPerditaReddito"),
    QStringLiteral("PerditaAnni"), QStringLiteral("PerditaMesi"), QStringLiteral("TavolaSopravvivenzaReddito"),
    QStringLiteral("TassoAnnuo"), QStringLiteral("ForfaitReddito"), QStringLiteral("AnniDefunto"),
    QStringLiteral("MesiDefunto"), QStringLiteral("QuotaReddito2"), QStringLiteral("NumReddito2"),
    QStringLiteral("DenReddito2"), QStringLiteral("User_VizarMoraleSuBiologico"),
    };
    return campi;
}

const QStringList CampiPreferenze = {QStringLiteral("TribunalePreferito"), QStringLiteral("SimboloEuro"),
                                     QStringLiteral("AllineaPulsantiInAlto"), QStringLiteral("MostraCopyright"),
                                     QStringLiteral("MemorizzaFinestre"), QStringLiteral("UtilizzaWord"), QStringLiteral("FTP"),
                                     QStringLiteral("Risoluzione"), QStringLiteral("MostraPulsantiAiuto"), QStringLiteral("UnitàBackup")};

class Importazione
{
public:
    Importazione(Database &archivio, SourceArchive &precedente, const OpzioniImportazione &o)
        : m_db(archivio), m_src(precedente), m_o(o) {}

    EsitoImportazione esegui();

private:
    // The column of a field the source must have: its lack is an error.
    int colonna(const TabellaSorgente &t, const QString &campo) const
    {
        const int c = t.colonna(campo);
        if (c < 0)
            throw ErroreProgramma(3265, QStringLiteral("Elemento non trovato in questo insieme: il campo %1 manca nella tabella %2 della versione precedente.")
                                            .arg(campo, t.nome));
        return c;
    }
    const DefinizioneCampo &definizione(const DefinizioneTabella &t, const QString &campo) const
    {
        const DefinizioneCampo *d = t.campo(campo);
        if (!d)
            throw ErroreProgramma(3265, QStringLiteral("Il campo %1 manca nella tabella %2 dell'archivio.").arg(campo, t.nome));
        return *d;
    }
    void avanza(int tabella, int i, int n)
    {
        if (!m_o.avanzamento)
            return;
        AvanzamentoImportazione a;
        a.tabella = tabella;
        a.riga = i;
        a.righe = n;
        a.barra = static_cast<int>(static_cast<double>(i) * (4200.0 / n));
        a.percentuale = static_cast<int>(Arrotondamento::InteroMezzoPari(static_cast<double>(i) / n * 100.0));
        a.stato = QStringLiteral("Importazione dalla tabella \"%1\" del record %2 di %3").arg(NomeTabellaImportazione(tabella)).arg(i).arg(n);
        m_o.avanzamento(a);
    }
    void guasto(int tabella, int riga) const
    {
        if (m_o.guasto)
            m_o.guasto(tabella, riga);
    }

    void ImportaPratiche();
    void importaFigli(int tabella, const QString &nome, const QString &chiave, const QStringList &campi);
    void ImportaPreferenze();
    void percorri(const QString &nome, const std::function<void(const TabellaSorgente &)> &colonne,
                  const std::function<void(const QVariantList &, int)> &scrivi);

    Database &m_db;
    SourceArchive &m_src;
    const OpzioniImportazione &m_o;
    int m_inserite = 0;
    int m_modificate = 0;
    TabellaSorgente m_pratiche;
    QHash<QString, std::int32_t> m_archivio;   // terna -> IDPratica
    QHash<qint64, std::int32_t> m_chiavi;      // the previous edition's IDPratica -> the archive's
    std::vector<PraticaRinumerata> m_rinumerate;
};

void Importazione::ImportaPratiche()
{
    m_pratiche = m_src.LeggiTabella(QStringLiteral("Pratiche"));
    const DefinizioneTabella def = *DefinizioneDi(QStringLiteral("Pratiche"));
    const int n = static_cast<int>(m_pratiche.righe.size());
    const int cNumero = colonna(m_pratiche, QStringLiteral("NumeroPratica"));
    const int cAnno = colonna(m_pratiche, QStringLiteral("AnnoPratica"));
    const int cProgressivo = colonna(m_pratiche, QStringLiteral("ProgressivoPratica"));
    const int cMorte = colonna(m_pratiche, QStringLiteral("VizarDaMorte"));
    std::vector<int> colonne;
    std::vector<const DefinizioneCampo *> definizioni;
    for (const QString &c : campiPratiche()) {
        colonne.push_back(colonna(m_pratiche, c));
        definizioni.push_back(&definizione(def, c));
    }

    m_archivio.clear();
    m_chiavi.clear();
    m_rinumerate.clear();
    // A case of the previous edition repeating the triple of one imported
    // before it takes the next free progressive of its number and year.
    ProgressiviLiberi progressivi;
    Statement s = m_db.prepare(QStringLiteral("SELECT \"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\" "
                                              "FROM \"Pratiche\" ORDER BY \"IDPratica\""));
    while (s.step()) {
        const QString k = TernaPratica(s.value(1), s.value(2), s.value(3));
        progressivi.usa(s.value(1), s.value(2), s.value(3));
        if (!m_archivio.contains(k))
            m_archivio.insert(k, static_cast<std::int32_t>(s.int64(0).value_or(0)));
    }
    for (const QVariantList &r : m_pratiche.righe)
        progressivi.usa(r.at(cNumero), r.at(cAnno), r.at(cProgressivo));
    const int cId = m_pratiche.colonna(QStringLiteral("IDPratica"));
    const int posizioneProgressivo = static_cast<int>(campiPratiche().indexOf(QStringLiteral("ProgressivoPratica")));

    // Every imported case carries the moment of the import.
    QDateTime adesso = QDateTime::currentDateTime();
    adesso.setTime(QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second()));
    QStringList colonneSql;
    for (const QString &c : campiPratiche())
        colonneSql << QuotaIdentificatore(c);
    for (const char *c : {"UltimaModifica", "QuotaReddito3", "NumReddito3", "DenReddito3", "TipoPratica", "ColonnaScelta"})
        colonneSql << QuotaIdentificatore(QString::fromLatin1(c));
    QStringList segnaposto, assegnazioni;
    for (const QString &c : colonneSql) {
        segnaposto << QStringLiteral("?");
        assegnazioni << c + QStringLiteral(" = ?");
    }
    Statement aggiungi = m_db.prepare(QStringLiteral("INSERT INTO \"Pratiche\" (%1, \"IDPratica\") VALUES (%2, ?)")
                                          .arg(colonneSql.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
    Statement aggiorna = m_db.prepare(QStringLiteral("UPDATE \"Pratiche\" SET %1 WHERE \"IDPratica\" = ?").arg(assegnazioni.join(QStringLiteral(", "))));
    Statement togliAcconti = m_db.prepare(QStringLiteral("DELETE FROM \"Acconti\" WHERE \"IDPratica\" = ?"));
    Statement togliSpese = m_db.prepare(QStringLiteral("DELETE FROM \"SpeseDanniMateriali\" WHERE \"IDPratica\" = ?"));

    for (int i = 1; i <= n; ++i) {
        guasto(RigaPratiche, i);
        const QVariantList &riga = m_pratiche.righe[static_cast<std::size_t>(i - 1)];
        // A case that cannot be written is named in the error.
        try {
            const QString k = TernaPratica(riga.at(cNumero), riga.at(cAnno), riga.at(cProgressivo));
            std::optional<qint64> rinumerata;
            if (std::optional<PraticaRinumerata> r = progressivi.rinumera(riga.at(cNumero), riga.at(cAnno), riga.at(cProgressivo))) {
                r->danneggiato = m_pratiche.valore(static_cast<std::size_t>(i - 1), QStringLiteral("Danneggiato")).toString();
                rinumerata = r->nuovo;
                m_rinumerate.push_back(*r);
            }
            const auto trovata = rinumerata ? m_archivio.constEnd() : m_archivio.constFind(k);
            const bool nuova = trovata == m_archivio.constEnd();
            Statement &st = nuova ? aggiungi : aggiorna;
            st.reset();
            st.clearBindings();
            int p = 1;
            for (std::size_t c = 0; c < colonne.size(); ++c)
                st.bind(p++, ValorePerCampo(*definizioni[c], riga.at(colonne[c])));
            if (rinumerata)
                st.bind(1 + posizioneProgressivo,
                        ValorePerCampo(*definizioni[static_cast<std::size_t>(posizioneProgressivo)], QVariant::fromValue<qint64>(*rinumerata)));
            st.bind(p++, adesso);
            for (int z = 0; z < 3; ++z)
                st.bind(p++, qint64(0));
            st.bind(p++, qint64(riga.at(cMorte).toBool() ? 1 : 0));
            st.bind(p++, qint64(1));
            std::int32_t id;
            if (nuova) {
                id = ProssimoID(m_db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
                if (!rinumerata)
                    m_archivio.insert(k, id);
                ++m_inserite;
            } else {
                id = *trovata;
                ++m_modificate;
                // The previous edition's advances and expenses take the place
                // of the case's, so that no payment is counted twice.
                for (Statement *t : {&togliAcconti, &togliSpese}) {
                    t->reset();
                    t->bind(1, static_cast<qint64>(id));
                    t->execute();
                }
            }
            st.bind(p, static_cast<qint64>(id));
            st.execute();
            // Advances and expenses follow the case they were written for.
            if (cId >= 0 && !riga.at(cId).isNull() && !m_chiavi.contains(riga.at(cId).toLongLong()))
                m_chiavi.insert(riga.at(cId).toLongLong(), id);
        } catch (const std::exception &e) {
            throw ErroreProgramma(NumeroErrore(e), QStringLiteral("Pratica n. %1: %2")
                                                       .arg(EtichettaPratica(m_pratiche, static_cast<std::size_t>(i - 1)), DescrizioneErrore(e)));
        }
        avanza(RigaPratiche, i, n);
    }
}

// The source's rows one by one, none held beyond the one written: colonne
// runs once the table's fields are known, before its first row; scrivi
// takes each row with its number from 1.
void Importazione::percorri(const QString &nome, const std::function<void(const TabellaSorgente &)> &colonne,
                            const std::function<void(const QVariantList &, int)> &scrivi)
{
    TabellaSorgente t;
    int i = 0;
    m_src.PercorriTabella(nome, QString(), t, [&](QVariantList &&riga) {
        if (i == 0)
            colonne(t);
        scrivi(riga, ++i);
        return true;
    });
}

void Importazione::importaFigli(int tabella, const QString &nome, const QString &chiave, const QStringList &campi)
{
    const DefinizioneTabella def = *DefinizioneDi(nome);
    const int n = static_cast<int>(m_src.ContaRighe(nome));
    int cPratica = -1;
    std::vector<int> colonne;
    std::vector<const DefinizioneCampo *> definizioni;
    QStringList colonneSql{QuotaIdentificatore(chiave), QStringLiteral("\"IDPratica\"")};
    QStringList segnaposto{QStringLiteral("?"), QStringLiteral("?")};
    for (const QString &c : campi) {
        definizioni.push_back(&definizione(def, c));
        colonneSql << QuotaIdentificatore(c);
        segnaposto << QStringLiteral("?");
    }
    // The rows find their case by its key: a case table without it is refused.
    static_cast<void>(colonna(m_pratiche, QStringLiteral("IDPratica")));

    Statement s = m_db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QuotaIdentificatore(nome), colonneSql.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
    percorri(
        nome,
        [&](const TabellaSorgente &t) {
            cPratica = colonna(t, QStringLiteral("IDPratica"));
            for (const QString &c : campi)
                colonne.push_back(colonna(t, c));
        },
        [&](const QVariantList &riga, int i) {
            guasto(tabella, i);
            const auto archivio = riga.at(cPratica).isNull() ? m_chiavi.constEnd() : m_chiavi.constFind(riga.at(cPratica).toLongLong());
            if (archivio == m_chiavi.constEnd())
                throw ErroreProgramma(13, QStringLiteral("Tipo non corrispondente: la riga %1 della tabella %2 appartiene alla pratica %3, "
                                                         "che la versione precedente non contiene.")
                                              .arg(i)
                                              .arg(nome, riga.at(cPratica).toString()));
            s.reset();
            s.clearBindings();
            s.bind(1, static_cast<qint64>(ProssimoID(m_db, nome, chiave)));
            s.bind(2, static_cast<qint64>(*archivio));
            int p = 3;
            for (std::size_t c = 0; c < colonne.size(); ++c)
                s.bind(p++, ValorePerCampo(*definizioni[c], riga.at(colonne[c])));
            s.execute();
            avanza(tabella, i, std::max(n, i));
        });
}

void Importazione::ImportaPreferenze()
{
    const DefinizioneTabella def = *DefinizioneDi(QStringLiteral("Preferenze"));
    const int n = static_cast<int>(m_src.ContaRighe(QStringLiteral("Preferenze")));
    std::vector<int> colonne;
    std::vector<const DefinizioneCampo *> definizioni;
    QStringList colonneSql, segnaposto;
    for (const QString &c : CampiPreferenze) {
        definizioni.push_back(&definizione(def, c));
        colonneSql << QuotaIdentificatore(c);
        segnaposto << QStringLiteral("?");
    }
    m_db.execute(QStringLiteral("DELETE FROM \"Preferenze\""));
    Statement s = m_db.prepare(QStringLiteral("INSERT INTO \"Preferenze\" (%1) VALUES (%2)")
                                   .arg(colonneSql.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
    percorri(
        QStringLiteral("Preferenze"),
        [&](const TabellaSorgente &t) {
            for (const QString &c : CampiPreferenze)
                colonne.push_back(colonna(t, c));
        },
        [&](const QVariantList &riga, int i) {
            guasto(RigaPreferenze, i);
            s.reset();
            s.clearBindings();
            for (std::size_t c = 0; c < colonne.size(); ++c)
                s.bind(static_cast<int>(c) + 1, ValorePerCampo(*definizioni[c], riga.at(colonne[c])));
            s.execute();
            avanza(RigaPreferenze, i, std::max(n, i));
        });
}

EsitoImportazione Importazione::esegui()
{
    EsitoImportazione esito;
    int tabella = RigaPratiche;
    try {
        std::array<std::int64_t, 4> righe{};
        righe[RigaPratiche] = m_src.ContaRighe(QStringLiteral("Pratiche"));
        righe[RigaAcconti] = m_src.EsisteTabella(QStringLiteral("Acconti")) ? m_src.ContaRighe(QStringLiteral("Acconti")) : 0;
        righe[RigaPreferenze] = m_src.EsisteTabella(QStringLiteral("Preferenze")) ? m_src.ContaRighe(QStringLiteral("Preferenze")) : 0;
        righe[RigaSpese] = m_src.EsisteTabella(QStringLiteral("SpeseDanniMateriali")) ? m_src.ContaRighe(QStringLiteral("SpeseDanniMateriali")) : 0;

        // One transaction, and the write lock, from the safety copy to the end.
        Transaction tutto(m_db);
        if (!m_o.copiaDiSicurezza.isEmpty())
            CopiaDiSicurezza(m_db, m_o.copiaDiSicurezza, m_o.chiaveCopiaDiSicurezza);
        ImportaPratiche();
        tabella = RigaAcconti;
        if (righe[RigaAcconti] > 0)
            importaFigli(RigaAcconti, QStringLiteral("Acconti"), QStringLiteral("IDAcconto"), CampiCopiaAcconti());
        tabella = RigaPreferenze;
        if (righe[RigaPreferenze] > 0)
            ImportaPreferenze();
        tabella = RigaSpese;
        if (righe[RigaSpese] > 0)
            importaFigli(RigaSpese, QStringLiteral("SpeseDanniMateriali"), QStringLiteral("IDSpesa"), CampiCopiaSpese());
        tutto.commit();
        esito.completata = true;
        esito.praticheInserite = m_inserite;
        esito.praticheModificate = m_modificate;
        esito.rinumerate = m_rinumerate;
        for (int r = 0; r < 4; ++r)
            esito.importata[static_cast<std::size_t>(r)] = righe[static_cast<std::size_t>(r)] > 0;
    } catch (const std::exception &e) {
        esito.completata = false;
        esito.tabellaFallita = tabella;
        esito.numeroErrore = NumeroErrore(e);
        esito.descrizione = DescrizioneErrore(e);
    }
    return esito;
}

} // namespace

QString NomeTabellaImportazione(int riga)
{
    switch (riga) {
    case RigaPratiche:
        return QStringLiteral("Pratiche");
    case RigaAcconti:
        return QStringLiteral("Acconti");
    case RigaPreferenze:
        return QStringLiteral("Preferenze");
    default:
        return QStringLiteral("Spese Danni Materiali");
    }
}

EsitoImportazione ImportaDatiPrecedenti(Database &archivio, SourceArchive &precedente, const OpzioniImportazione &opzioni)
{
    Importazione i(archivio, precedente, opzioni);
    return i.esegui();
}
