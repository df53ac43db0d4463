/*
 * Brings an archive's structure up to the layout described in the schema catalogue, in numbered
 * steps that run inside one transaction, so an error in any step leaves the archive as it was. The
 * steps look for a table, field or row before they change it, so the run can be repeated on an
 * archive that is already up to date. Field and table definitions come from the catalogue, the
 * rows put into new tables from constants here and from resource files. The order of the steps
 * counts: later ones insert into columns and rename or drop tables that earlier ones prepared. A
 * hook can follow the progress step by step.
 */
#include "db/AggiornamentoArchivio.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "platform/Database.h"

#include <QFile>
#include <QTextStream>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside a namespace.
// It must run before the first ":/archivio/" path is opened.
static void inizializzaRisorseArchivio()
{
    // The resources of a static library are linked only when referenced.
    Q_INIT_RESOURCE(archivio);
}

namespace {

// Called with the step number after each step, still inside the transaction: an exception it
// throws undoes the whole update. Empty until ImpostaGancioAggiornamento sets it.
std::function<void(int)> g_gancio;

const QString Pratiche = QStringLiteral("Pratiche");
const QString ElencoTribunali = QStringLiteral("ElencoTribunali");
const QString DettaglioTribunali = QStringLiteral("DettaglioTribunali");
const QString Preferenze = QStringLiteral("Preferenze");
// Keys as the court tables store them; the table of points that belongs to a key has "DB_" put in
// front.
const QString Nazionale2006 = QStringLiteral("Tabella_Unica_Nazionale_2006");
const QString MacroNazionale2006 = QStringLiteral("MACROpermanente_-_Tabella_Unica_Nazionale_2006");
// The text step 13 looks for; the shorter one below replaces it.
const QString TestoMilanoLungo = QStringLiteral("Si applica la tabella di Milano 2009 (proposta Oss.Civ. in corso di approvazione)");
const QString TestoMilano = QStringLiteral("Si applica la tabella di Milano 2009");
const QString Milano2009 = QStringLiteral("Tribunale_Milano_2009");
const QString Roma2007Ufficiale = QStringLiteral("Tribunale_Roma_2007_(ufficiale)");

// The reference points into the list TabelleSchema() returns, so nothing is copied. An unknown
// name throws instead of giving null, which lets callers use the result at once and makes a
// misspelt name undo the update.
const DefinizioneTabella &tabellaCatalogo(const QString &nome)
{
    for (const DefinizioneTabella &t : TabelleSchema())
        if (t.nome == nome)
            return t;
    throw DatabaseError(QStringLiteral("Tabella %1 assente dal catalogo.").arg(nome));
}

// Fails in the same way on an unknown table or an unknown field, so a field is added only with a
// definition from the catalogue.
const DefinizioneCampo &campoCatalogo(const QString &tabella, const QString &campo)
{
    if (const DefinizioneCampo *c = tabellaCatalogo(tabella).campo(campo))
        return *c;
    throw DatabaseError(QStringLiteral("Campo %1.%2 assente dal catalogo.").arg(tabella, campo));
}

// A step that adds several fields probes only the first.
void aggiungiGruppo(Database &db, const QString &tabella, const QStringList &campi)
{
    // The first field answers for the whole group, so campi must not be empty, and a field added
    // later to an existing group would not reach archives that already hold the first one. Such a
    // field needs a step of its own.
    if (db.EsisteCampo(tabella, campi.first()))
        return;
    for (const QString &c : campi)
        AggiungiCampo(db, tabella, campoCatalogo(tabella, c));
}

// The table comes first because its indexes refer to it. Callers check beforehand that the table
// is missing.
void creaTabella(Database &db, const DefinizioneTabella &t)
{
    db.executeScript(t.ddl());
    for (const QString &i : t.ddlIndici())
        db.executeScript(i);
}

// Sets up one key in three places: its points table, its row of values and its row in the list of
// courts. Each is tested by itself, so whatever is already there keeps its content and only the
// missing part is added. The two inserts name columns that steps 9, 14, 15 and 17 add, so this
// cannot run before them on an archive that lacks those fields.
void creaTabellaMacro(Database &db, const QString &chiave)
{
    const QString tabella = QStringLiteral("DB_") + chiave;
    if (!db.EsisteTabella(tabella))
        creaTabella(db, LayoutTabellaPunti(tabella));
    if (ContaRecord(db, DettaglioTribunali, QStringLiteral("\"Tabella\" = ?"), {chiave}) == 0)
        db.execute(QStringLiteral(
                       "INSERT INTO \"DettaglioTribunali\" (\"Tabella\", \"DataDecorrenza\", \"DataDecorrenzaFine\", "
                       "\"TemporaneaAssoluta\", \"Permanente\", \"TemporaneaParziale\", \"DegenzaOspedaliera\", "
                       "\"InterventoChirurgico\", \"PuntoRivalutato\", \"MetodoCalcoloVizarMorale\", \"TestoTabellaUtilizzata\", "
                       "\"TemporaneaAssolutaMin\", \"TemporaneaAssolutaMax\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   chiave, QDate(2011, 9, 1), nullptr, Money(), Money(), Money(), Money(), Money(), Money(), QString(""),
                   QStringLiteral("Tabella approvata con D.M.\?\?-\?\?-\?\?\?\?"), Money(), Money());
    // The key serves both as the court's name and as the name of the table it uses. The row is
    // shown (Mostra) but not flagged as belonging to InElencoTribunali.
    if (ContaRecord(db, ElencoTribunali, QStringLiteral("\"Tribunale\" = ?"), {chiave}) == 0)
        db.execute(QStringLiteral(
                       "INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\", \"MinMax\", "
                       "\"InElencoTribunali\", \"TipoVizarDaMorte\", \"Ufficio\", \"ValorePuntoVizarMorte\", \"Sede\", "
                       "\"CriterioVizarDaMorte\", \"DocumentazioneTabelle\", \"CriteriPerFasce\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   chiave, chiave, true, false, false, QString(""), QString(""), nullptr, QString(""), QString(""), false, false);
}

// One row to insert into VizarMoraleDaMorte_a_punti.
struct RigaPuntiMorte
{
    // The same names as the first five Pratiche fields that step 7 adds; a change here must keep
    // the two in agreement.
    const char *classe;
    const char *categoria;
    // Not a whole number in every row: the last age band counts 0.5.
    double punti;
};

constexpr RigaPuntiMorte RighePuntiMorte[] = {
    {"RapportoVittimaSopravvissuto", "Perdita del figlio", 20},
    {"RapportoVittimaSopravvissuto", "Perdita del genitore", 18},
    {"RapportoVittimaSopravvissuto", "Perdita del coniuge o del convivente 'more uxorio'", 18},
    {"RapportoVittimaSopravvissuto", "Perdita del fratello germano", 7},
    {"RapportoVittimaSopravvissuto", "Perdita del fratello unilaterale", 6},
    {"RapportoVittimaSopravvissuto", "Perdita dell'avo", 6},
    {"RapportoVittimaSopravvissuto", "Perdita del nipote 'ex filio' (figlio del proprio figlio)", 5},
    {"RapportoVittimaSopravvissuto", "Perdita del nipote 'ex fratre' (figlio del fratello)", 2},
    {"RapportoVittimaSopravvissuto", "Perdita del cugino", 2},
    {"EtaVittima", "anni 0-20", 4},
    {"EtaVittima", "anni 21-40", 3},
    {"EtaVittima", "anni 41-60", 2},
    {"EtaVittima", "anni 61-80", 1},
    {"EtaVittima", "oltre 80 anni", 0.5},
    {"EtaCongiunto", "anni 0-20", 4},
    {"EtaCongiunto", "anni 21-40", 3},
    {"EtaCongiunto", "anni 41-60", 2},
    {"EtaCongiunto", "anni 61-80", 1},
    {"EtaCongiunto", "oltre 80 anni", 0.5},
    {"RapportoConvivenza", "Vittima e congiunto convivevano", 2},
    {"RapportoConvivenza", "Vittima e congiunto non convivevano", 0},
    {"ComposizioneFamiglia", "Presenza di altri congiunti conviventi", 0},
    {"ComposizioneFamiglia", "Assenza di altri congiunti conviventi", 2},
};

// Does nothing without a hook. Called once a step's work is done, so a step that fails is not
// reported.
void passo(int n)
{
    if (g_gancio)
        g_gancio(n);
}

} // namespace

// Replaces the hook set before; an empty function turns the calls off.
void ImpostaGancioAggiornamento(std::function<void(int)> gancio)
{
    g_gancio = std::move(gancio);
}

// Does nothing when the field exists, so steps may call it without testing first. Table names
// cannot be bound as parameters, hence the checked and quoted name in the SQL text. Rows already
// stored get the column's default, or NULL when it has none.
void AggiungiCampo(Database &db, const QString &tabella, const DefinizioneCampo &campo)
{
    if (db.EsisteCampo(tabella, campo.nome))
        return;
    // ADD COLUMN appends: the ordinal position, the Format and the decimal
    // places stay in the catalogue.
    db.executeScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuotaIdentificatore(db.TabellaVerificata(tabella)), campo.ddl()));
}

// Reads the list from the resources at the first call and keeps it for the life of the program. If
// reading throws, the static stays uninitialised and the next call tries again.
const std::vector<VoceMetodoVizarDaMorte> &ElencoMetodiVizarDaMorte()
{
    static const std::vector<VoceMetodoVizarDaMorte> elenco = [] {
        inizializzaRisorseArchivio();
        std::vector<VoceMetodoVizarDaMorte> voci;
        QFile f(QStringLiteral(":/archivio/MetodiVizarDaMorte.txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            throw DatabaseError(QStringLiteral("Elenco dei metodi del danno da morte mancante dalle risorse del programma."));
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            // Blank lines and lines starting with "#" carry no entry.
            const QString riga = in.readLine().trimmed();
            if (riga.isEmpty() || riga.startsWith(QLatin1Char('#')))
                continue;
            // A line is key;method;value. value() gives an empty string for a missing part, so a
            // short line such as "A;B" is accepted and gets the value 0.
            const QStringList parti = riga.split(QLatin1Char(';'));
            VoceMetodoVizarDaMorte v;
            v.chiave = parti.value(0);
            v.metodo = parti.value(1);
            // A value that is not a number counts as 0.
            v.valore = Money::fromItalian(parti.value(2)).value_or(Money());
            voci.push_back(v);
        }
        return voci;
    }();
    return elenco;
}

// Makes the table if needed and fills it only while it is empty.
void RiempiCategorieSpese(Database &db)
{
    const DefinizioneTabella &t = tabellaCatalogo(QStringLiteral("CategorieSpese"));
    if (!db.EsisteTabella(t.nome))
        creaTabella(db, t);
    // A single row is enough to leave the list alone, so the built-in rows are never mixed into
    // one already in use. A list emptied completely is filled again at the next run.
    if (ContaRecord(db, t.nome) > 0)
        return;
    // The rows the shipped archive is made from, built into the program.
    inizializzaRisorseArchivio();
    QStringList caricate;
    CaricaFileCsv(db, QStringLiteral(":/archivio/CategorieSpese.csv"), caricate);
}

// Makes the table if needed and adds the rows of RighePuntiMorte under the
// Tribunale_Roma_2007_(ufficiale) key, unless that key already has at least one row.
void CreaTabellaVizarMoraleDaMorte_a_punti(Database &db)
{
    const DefinizioneTabella &t = tabellaCatalogo(QStringLiteral("VizarMoraleDaMorte_a_punti"));
    if (!db.EsisteTabella(t.nome))
        creaTabella(db, t);
    if (ContaRecord(db, t.nome, QStringLiteral("\"Tabella\" = ?"), {Roma2007Ufficiale}) > 0)
        return;
    // Prepared once and run for each row.
    Statement s = db.prepare(QStringLiteral("INSERT INTO \"VizarMoraleDaMorte_a_punti\" "
                                            "(\"Tabella\", \"ClassiPuntiMorte\", \"CategoriaPuntiMorte\", \"PunteggioPuntiMorte\") "
                                            "VALUES (?, ?, ?, ?)"));
    for (const RigaPuntiMorte &r : RighePuntiMorte) {
        // SQLite refuses new values on a statement that has run and was not reset.
        s.reset();
        // Parameters count from 1. The points narrow to float without loss, since whole numbers
        // this small and 0.5 are exact in it.
        s.bind(1, Roma2007Ufficiale)
            .bind(2, QString::fromUtf8(r.classe))
            .bind(3, QString::fromUtf8(r.categoria))
            .bindSingle(4, static_cast<float>(r.punti));
        s.execute();
    }
}

// The table is wide: one row per court, with a column for each percentage from 1 to 100. Only the
// row of Tribunale_Milano_2009 is written, and only when it is missing.
void CreaTabellaAumentoPersonalizzato(Database &db)
{
    const DefinizioneTabella t = LayoutAumentoPersonalizzato();
    if (!db.EsisteTabella(t.nome))
        creaTabella(db, t);
    if (ContaRecord(db, t.nome, QStringLiteral("\"Tribunale\" = ?"), {Milano2009}) > 0)
        return;
    // The column names are plain numbers and must be quoted, or SQL would read them as numeric
    // values. Names and placeholders grow together, 101 of each.
    QStringList colonne{QuotaIdentificatore(QStringLiteral("Tribunale"))};
    QStringList segnaposto{QStringLiteral("?")};
    for (int p = 1; p <= 100; ++p) {
        colonne << QuotaIdentificatore(QString::number(p));
        segnaposto << QStringLiteral("?");
    }
    Statement s = db.prepare(QStringLiteral("INSERT INTO \"AumentoPersonalizzato\" (%1) VALUES (%2)")
                                 .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
    s.bind(1, Milano2009);
    for (int p = 1; p <= 100; ++p) {
        // 50 up to 9 points, then one less for each point, then 25 from 35 on. The pieces meet
        // without a jump: 10 gives 59 - 10 = 49, 34 gives 59 - 34 = 25.
        const int limite = p <= 9 ? 50 : p <= 34 ? 59 - p : 25;
        // Parameter 1 is the court, so percentage p sits at p + 1 and the last one at 101.
        s.bind(p + 1, Money::fromInteger(limite));
    }
    s.execute();
}

void CreaTabellaMacropermanenteMaschi2011(Database &db)
{
    creaTabellaMacro(db, TabellaMacroMaschi2011);
}

void CreaTabellaMacropermanenteFemmine2011(Database &db)
{
    creaTabellaMacro(db, TabellaMacroFemmine2011);
}

// Gives courts the method, and where there is one the point value, from the built-in list. With
// soloSenzaMetodo only rows whose method is NULL are considered; without it a method already
// stored is overwritten.
void ImpostaTipoVizarDaMorte(Database &db, bool soloSenzaMetodo)
{
    const QString condizione = soloSenzaMetodo ? QStringLiteral(" AND \"TipoVizarDaMorte\" IS NULL") : QString();
    // The seek on the index finds the first row of the key.
    Statement trova = db.prepare(QStringLiteral("SELECT rowid FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?%1 ORDER BY rowid LIMIT 1")
                                     .arg(condizione));
    // Two statements, because an entry without a value must leave ValorePuntoVizarMorte untouched
    // instead of setting it to zero.
    Statement metodo = db.prepare(QStringLiteral("UPDATE \"ElencoTribunali\" SET \"TipoVizarDaMorte\" = ? WHERE rowid = ?"));
    Statement metodoEValore = db.prepare(
        QStringLiteral("UPDATE \"ElencoTribunali\" SET \"TipoVizarDaMorte\" = ?, \"ValorePuntoVizarMorte\" = ? WHERE rowid = ?"));
    for (const VoceMetodoVizarDaMorte &v : ElencoMetodiVizarDaMorte()) {
        trova.reset();
        trova.bind(1, v.chiave);
        // A court in the list that the archive does not have is passed over, not an error.
        if (!trova.step())
            continue;
        // A rowid is never NULL, so the optional always holds a value here. The updates go by
        // rowid and so touch this one row even when the key occurs more than once.
        const std::int64_t riga = *trova.int64(0);
        if (v.valore.isZero()) {
            metodo.reset();
            metodo.bindAll(v.metodo, riga);
            metodo.execute();
        } else {
            metodoEValore.reset();
            metodoEValore.bindAll(v.metodo, v.valore, riga);
            metodoEValore.execute();
        }
    }
}

// Sets the flag to 1 on rows using one of three Rome tables and to 0 on the others. A row with no
// table also gets 0, since NULL IN (...) is not true and falls to ELSE.
void ImpostaCriteriPerFasce(Database &db)
{
    const QString regola = QStringLiteral("(CASE WHEN \"TabellaUtilizzata\" IN (?, ?, ?) THEN 1 ELSE 0 END)");
    const QString r1 = QStringLiteral("Tribunale_Roma_2011"), r2 = QStringLiteral("Tribunale_Roma_2012"),
                  r3 = QStringLiteral("Tribunale_Roma_2013");
    // The rule appears twice in the text, so its three names are bound twice. IS NOT, unlike <>,
    // also matches the NULL of a column just added. A row using Tribunale_Roma_2012 goes from NULL
    // to 1 at the first run; at the second, 1 IS NOT 1 is false and nothing is written.
    db.execute(QStringLiteral("UPDATE \"ElencoTribunali\" SET \"CriteriPerFasce\" = %1 WHERE \"CriteriPerFasce\" IS NOT %1").arg(regola),
               r1, r2, r3, r1, r2, r3);
}

// Runs the steps in order and commits once at the end. A new step goes after the last one, with
// its own number set before its work.
void AggiornaStrutturaArchivio(Database &db)
{
    // Declared outside the try so that the handlers can name the step; it is still 0 when the
    // transaction itself cannot begin.
    int n = 0;
    try {
        // Lives inside the try, so it is destroyed, and the changes rolled back, before a handler
        // runs. SQLite undoes CREATE, ALTER and DROP along with the row changes.
        Transaction tx(db);

        n = 1;
        aggiungiGruppo(db, Pratiche, {QStringLiteral("CFDanneggiato")});
        passo(n);

        n = 2;
        aggiungiGruppo(db, Pratiche,
                       {QStringLiteral("Attività"), QStringLiteral("DocumentazioneReddito"), QStringLiteral("Lesioni"),
                        QStringLiteral("AttestazioneMedica"), QStringLiteral("AssicurazionePrevidenziale"),
                        QStringLiteral("StatoDiFamiglia")});
        passo(n);

        n = 3;
        // The table takes its new name first, then the rows that refer to it by key follow in both
        // court tables.
        if (db.EsisteTabella(QStringLiteral("DB_") + Nazionale2006)) {
            db.executeScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                 .arg(QuotaIdentificatore(db.TabellaVerificata(QStringLiteral("DB_") + Nazionale2006)),
                                      QuotaIdentificatore(QStringLiteral("DB_") + MacroNazionale2006)));
            // Without the fail flag: rows that cannot change are skipped.
            db.execute(QStringLiteral("UPDATE OR IGNORE \"ElencoTribunali\" SET \"Tribunale\" = ?, \"TabellaUtilizzata\" = ? WHERE \"Tribunale\" = ?"),
                       MacroNazionale2006, MacroNazionale2006, Nazionale2006);
            db.execute(QStringLiteral("UPDATE OR IGNORE \"DettaglioTribunali\" SET \"Tabella\" = ? WHERE \"Tabella\" = ?"),
                       MacroNazionale2006, Nazionale2006);
        }
        passo(n);

        n = 4;
        // Removes the table together with its rows in both court tables. An archive that still had
        // the old name passes through both steps in one run: renamed in step 3, dropped here.
        if (db.EsisteTabella(QStringLiteral("DB_") + MacroNazionale2006)) {
            db.executeScript(QStringLiteral("DROP TABLE %1")
                                 .arg(QuotaIdentificatore(db.TabellaVerificata(QStringLiteral("DB_") + MacroNazionale2006))));
            db.execute(QStringLiteral("DELETE FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), MacroNazionale2006);
            db.execute(QStringLiteral("DELETE FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"), MacroNazionale2006);
        }
        passo(n);

        for (const QString &campo : {QStringLiteral("AvvisoAggiornamentoOnLine"), QStringLiteral("MostraNovitaAllAvvio")}) {
            // One loop serves two steps, so the number follows from the field.
            n = campo == QStringLiteral("AvvisoAggiornamentoOnLine") ? 5 : 6;
            // The value true is written only when the field is new, so a choice the user makes
            // later survives the following runs.
            if (!db.EsisteCampo(Preferenze, campo)) {
                AggiungiCampo(db, Preferenze, campoCatalogo(Preferenze, campo));
                // The row is written when there is one; an archive without
                // it fails at its first preference read, not here.
                if (ContaRecord(db, Preferenze) > 0)
                    ScriviPreferenza(db, campo, true);
            }
            passo(n);
        }

        n = 7;
        aggiungiGruppo(db, Pratiche,
                       {QStringLiteral("RapportoVittimaSopravvissuto"), QStringLiteral("EtaVittima"), QStringLiteral("EtaCongiunto"),
                        QStringLiteral("RapportoConvivenza"), QStringLiteral("ComposizioneFamiglia"), QStringLiteral("User_EuroPerPunto"),
                        QStringLiteral("User_MisuraRisarcimento"), QStringLiteral("PercentualeAumentoDiminuzioneMortePunti")});
        passo(n);

        n = 8;
        // The function would also add missing rows to an existing table; this test limits it to
        // archives without the table, so rows removed later stay removed.
        if (!db.EsisteTabella(QStringLiteral("VizarMoraleDaMorte_a_punti")))
            CreaTabellaVizarMoraleDaMorte_a_punti(db);
        passo(n);

        n = 9;
        // One field answers for both. Methods are assigned only in the run that adds it, which
        // keeps later changes to them.
        if (!db.EsisteCampo(ElencoTribunali, QStringLiteral("TipoVizarDaMorte"))) {
            AggiungiCampo(db, ElencoTribunali, campoCatalogo(ElencoTribunali, QStringLiteral("TipoVizarDaMorte")));
            AggiungiCampo(db, ElencoTribunali, campoCatalogo(ElencoTribunali, QStringLiteral("ValorePuntoVizarMorte")));
            // The index must stand before ImpostaTipoVizarDaMorte, which looks up each court by
            // this field. The catalogue's statements are filtered by the quoted index name, so no
            // other index of the table is created here.
            if (!db.EsisteIndice(ElencoTribunali, QStringLiteral("Tribunale")))
                for (const QString &sql : tabellaCatalogo(ElencoTribunali).ddlIndici())
                    if (sql.contains(QStringLiteral("\"ElencoTribunali__Tribunale\"")))
                        db.executeScript(sql);
            ImpostaTipoVizarDaMorte(db);
        }
        passo(n);

        n = 10;
        // Each field is a group of its own and is probed separately, so an archive holding only
        // some of them gets the rest.
        for (const QString &campo : {QStringLiteral("GiorniITP4"), QStringLiteral("PercentualeITP4"), QStringLiteral("User_GiorniIT4"),
                                     QStringLiteral("User_PercentualeIT4")})
            aggiungiGruppo(db, Pratiche, {campo});
        passo(n);

        n = 11;
        // Three groups, each probed by its description: i = 3 gives DescrizioneUtente3,
        // ImportoUtenteE3 and ImportoUtenteL3.
        for (int i = 3; i <= 5; ++i)
            aggiungiGruppo(db, Pratiche,
                           {QStringLiteral("DescrizioneUtente%1").arg(i), QStringLiteral("ImportoUtenteE%1").arg(i),
                            QStringLiteral("ImportoUtenteL%1").arg(i)});
        passo(n);

        n = 12;
        if (!db.EsisteTabella(QStringLiteral("AumentoPersonalizzato")))
            CreaTabellaAumentoPersonalizzato(db);
        passo(n);

        n = 13;
        // IS NOT lets a row without a text take the new one too, and leaves a row that already has
        // it unwritten.
        if (ContaRecord(db, DettaglioTribunali, QStringLiteral("\"TestoTabellaUtilizzata\" = ?"), {TestoMilanoLungo}) > 0)
            db.execute(QStringLiteral("UPDATE \"DettaglioTribunali\" SET \"TestoTabellaUtilizzata\" = ? WHERE \"Tabella\" = ? "
                                      "AND \"TestoTabellaUtilizzata\" IS NOT ?"),
                       TestoMilano, Milano2009, TestoMilano);
        passo(n);

        n = 14;
        // Existing rows are set to 0 once, when the column appears, so that they do not stay NULL;
        // values changed later are kept.
        if (!db.EsisteCampo(ElencoTribunali, QStringLiteral("DocumentazioneTabelle"))) {
            AggiungiCampo(db, ElencoTribunali, campoCatalogo(ElencoTribunali, QStringLiteral("DocumentazioneTabelle")));
            db.execute(QStringLiteral("UPDATE \"ElencoTribunali\" SET \"DocumentazioneTabelle\" = 0"));
        }
        passo(n);

        n = 15;
        // The minimum stands for the maximum as well; both start at zero in every row.
        if (!db.EsisteCampo(DettaglioTribunali, QStringLiteral("TemporaneaAssolutaMin"))) {
            AggiungiCampo(db, DettaglioTribunali, campoCatalogo(DettaglioTribunali, QStringLiteral("TemporaneaAssolutaMin")));
            AggiungiCampo(db, DettaglioTribunali, campoCatalogo(DettaglioTribunali, QStringLiteral("TemporaneaAssolutaMax")));
            db.execute(QStringLiteral("UPDATE \"DettaglioTribunali\" SET \"TemporaneaAssolutaMin\" = ?, \"TemporaneaAssolutaMax\" = ?"),
                       Money(), Money());
        }
        passo(n);

        n = 16;
        aggiungiGruppo(db, Pratiche, {QStringLiteral("ProporzionalePercentuale")});
        passo(n);

        // Re-created at every start in the original; here added once, and
        // its values made right at every start with the same result.
        n = 17;
        // Needs no test here, as AggiungiCampo makes its own. The field must exist before the
        // values are set.
        AggiungiCampo(db, ElencoTribunali, campoCatalogo(ElencoTribunali, QStringLiteral("CriteriPerFasce")));
        ImpostaCriteriPerFasce(db);
        passo(n);

        n = 18;
        aggiungiGruppo(db, Pratiche,
                       {QStringLiteral("MisuraAumentoRoma"), QStringLiteral("NumeratoreAumentoRoma"),
                        QStringLiteral("DenominatoreAumentoRoma"), QStringLiteral("PercAumentoRoma"),
                        QStringLiteral("MisuraDiminuzioneRoma"), QStringLiteral("NumeratoreDiminuzioneRoma"),
                        QStringLiteral("DenominatoreDiminuzioneRoma"), QStringLiteral("PercDiminuzioneRoma")});
        passo(n);

        n = 19;
        // Each table is tested by itself, so an archive with only one of them gets the other.
        if (!db.EsisteTabella(QStringLiteral("DB_") + TabellaMacroMaschi2011))
            CreaTabellaMacropermanenteMaschi2011(db);
        if (!db.EsisteTabella(QStringLiteral("DB_") + TabellaMacroFemmine2011))
            CreaTabellaMacropermanenteFemmine2011(db);
        passo(n);

        // The backup register, which the backup made on demand.
        n = 20;
        if (!db.EsisteTabella(QStringLiteral("Salvataggi")))
            creaTabella(db, tabellaCatalogo(QStringLiteral("Salvataggi")));
        passo(n);

        // An archive made before the expense categories were shipped offers
        // an empty list, and every expense is filed under the default one.
        n = 21;
        RiempiCategorieSpese(db);
        passo(n);

        // The case save counter; an older program ignores it, and a case
        // it saves is told by its UltimaModifica.
        n = 22;
        if (!db.EsisteTabella(QStringLiteral("ModifichePratiche")))
            creaTabella(db, tabellaCatalogo(QStringLiteral("ModifichePratiche")));
        passo(n);

        // The highest key given in each table whose keys are never given
        // twice, from the keys stored now (again at each start, for those an
        // earlier version added); and the digest of what a case save left.
        n = 23;
        if (!db.EsisteTabella(QStringLiteral("ChiaviAssegnate")))
            creaTabella(db, tabellaCatalogo(QStringLiteral("ChiaviAssegnate")));
        // ChiaviAssegnate has to exist by now, since the loop writes to it. If the highest stored
        // key is 12, the record rises to 12, and the next key is 13 even after row 12 is deleted.
        for (const ChiaveRegistrata &k : ChiaviRegistrate())
            if (db.EsisteTabella(k.tabella))
                RicordaChiaviAssegnate(db, k.tabella, k.campo);
        // Adds the field to a ModifichePratiche table that was made without it.
        AggiungiCampo(db, QStringLiteral("ModifichePratiche"), campoCatalogo(QStringLiteral("ModifichePratiche"), QStringLiteral("Impronta")));
        passo(n);

        // Nothing is kept before this point; the hook has already been called for every step by
        // then.
        tx.commit();
    } catch (const DatabaseError &e) {
        // The SQLite code and the cause are passed on, so a caller can still tell an archive held
        // by another program from other failures. The message goes in last, so a "%1" within it is
        // not replaced.
        throw DatabaseError(QStringLiteral("Aggiornamento della struttura dell'archivio non riuscito al passo %1; "
                                           "l'archivio è rimasto com'era. %2")
                                .arg(n)
                                .arg(e.messaggio()),
                            e.codiceSqlite(), e.causa());
    } catch (const std::exception &e) {
        // Takes errors that do not come from the database, such as one thrown by the hook; these
        // have no SQLite code to pass on.
        throw DatabaseError(QStringLiteral("Aggiornamento della struttura dell'archivio non riuscito al passo %1; "
                                           "l'archivio è rimasto com'era. %2")
                                .arg(n)
                                .arg(QString::fromLocal8Bit(e.what())));
    }
}

// The same update on the program's open archive.
void AggiornaStrutturaArchivio()
{
    AggiornaStrutturaArchivio(dbArchivio());
}
