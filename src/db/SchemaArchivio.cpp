// Generated from the archive layout document; edit both together.
#include "db/SchemaArchivio.h"

#include "platform/Database.h"

#include <QLocale>
#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

// The fixed tables, field by field, in the documented order.
std::vector<DefinizioneTabella> tabelleFisse()
{
    // A field with passo 0 belongs to the previous layout; one with a nonzero passo is dropped
    // when CreaSchemaArchivio is asked for that layout. The order of the entries is the column
    // order of the CREATE TABLE text, so moving one changes new archives. C++ wants the designated
    // members in the order in which the struct declares them. A predefinito is SQL text, not a
    // plain value.
    std::vector<DefinizioneTabella> t;
    // Eight of the twelve fields form the previous layout: ddl(true) leaves out TipoVizarDaMorte
    // and ValorePuntoVizarMorte (9), DocumentazioneTabelle (14) and CriteriPerFasce (17), and
    // ddlIndici(true) leaves out the index. The index is not unique, so the schema does not stop
    // two rows for one Tribunale. Address the columns by name: later fields stand among the old
    // ones here, while ALTER TABLE ADD COLUMN puts a new column last.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("ElencoTribunali"),
        .campi = {
            {.nome = QStringLiteral("Tribunale"), .tipo = TipoCampo::Testo, .dimensione = 100, .nocase = true},
            {.nome = QStringLiteral("TabellaUtilizzata"), .tipo = TipoCampo::Testo, .dimensione = 100, .nocase = true},
            {.nome = QStringLiteral("Mostra"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MinMax"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("InElencoTribunali"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("TipoVizarDaMorte"), .tipo = TipoCampo::Testo, .dimensione = 10, .passo = 9, .posizioneOrdinale = 6},
            {.nome = QStringLiteral("Ufficio"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("ValorePuntoVizarMorte"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 9, .posizioneOrdinale = 6},
            {.nome = QStringLiteral("Sede"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("CriterioVizarDaMorte"), .tipo = TipoCampo::Memo},
            {.nome = QStringLiteral("DocumentazioneTabelle"), .tipo = TipoCampo::Booleano, .formato = QStringLiteral("True/False"), .predefinito = QStringLiteral("0"), .passo = 14},
            {.nome = QStringLiteral("CriteriPerFasce"), .tipo = TipoCampo::Booleano, .formato = QStringLiteral("True/False"), .predefinito = QStringLiteral("0"), .passo = 17},
        },
        .indici = {
            {.nome = QStringLiteral("Tribunale"), .campi = {QStringLiteral("Tribunale")}, .unico = false, .passo = 9},
        },
    });
    // The unique index allows one row for each Tabella, whatever its DataDecorrenza. As the column
    // is NOCASE, two names that differ just in the case of ASCII letters clash as well. SQLite
    // counts Nulls as different from each other, so rows without a Tabella escape the check. The
    // two fields of passo 15 are missing from the previous layout, which has eleven of the
    // thirteen.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("DettaglioTribunali"),
        .campi = {
            {.nome = QStringLiteral("Tabella"), .tipo = TipoCampo::Testo, .dimensione = 100, .nocase = true},
            {.nome = QStringLiteral("DataDecorrenza"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("DataDecorrenzaFine"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("TemporaneaAssoluta"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("Permanente"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("TemporaneaParziale"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("DegenzaOspedaliera"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("InterventoChirurgico"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("PuntoRivalutato"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("MetodoCalcoloVizarMorale"), .tipo = TipoCampo::Memo},
            {.nome = QStringLiteral("TestoTabellaUtilizzata"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("TemporaneaAssolutaMin"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 15},
            {.nome = QStringLiteral("TemporaneaAssolutaMax"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 15},
        },
        .indici = {
            {.nome = QStringLiteral("Tabella"), .campi = {QStringLiteral("Tabella")}, .unico = true},
        },
    });
    // The index starts with Tabella, so it serves a search by Tabella as well as one by both
    // columns. It is not unique: the same Superstite may occur twice in a table. The amounts
    // default to 0 only when an insert leaves them out; a Null given for them is stored as Null.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("VizarMoraleDaMorte"),
        .campi = {
            {.nome = QStringLiteral("Tabella"), .tipo = TipoCampo::Testo, .dimensione = 100, .nocase = true},
            {.nome = QStringLiteral("Superstite"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("Ordine"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("ImportoMinimo"), .tipo = TipoCampo::Valuta, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("ImportoMassimo"), .tipo = TipoCampo::Valuta, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("ImportoUnico"), .tipo = TipoCampo::Valuta, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("CriterioVizarDaMorte"), .tipo = TipoCampo::Memo},
        },
        .indici = {
            {.nome = QStringLiteral("Superstite"), .campi = {QStringLiteral("Tabella"), QStringLiteral("Superstite")}, .unico = false},
        },
    });
    // The passo is on the table and not on its fields, so CreaSchemaArchivio skips the table whole
    // for the previous layout, while ddl(true) by itself would still write all its columns.
    // CategoriaPuntiMorte has no nocase, so SQL compares it with regard to case, unlike Tabella
    // and ClassiPuntiMorte. TabelleSchema finds this table by name to place AumentoPersonalizzato
    // after it.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("VizarMoraleDaMorte_a_punti"),
        .campi = {
            {.nome = QStringLiteral("Tabella"), .tipo = TipoCampo::Testo, .dimensione = 100, .nocase = true},
            {.nome = QStringLiteral("ClassiPuntiMorte"), .tipo = TipoCampo::Testo, .dimensione = 100, .nocase = true},
            {.nome = QStringLiteral("CategoriaPuntiMorte"), .tipo = TipoCampo::Testo, .dimensione = 100},
            {.nome = QStringLiteral("PunteggioPuntiMorte"), .tipo = TipoCampo::Singolo, .decimali = 2, .predefinito = QStringLiteral("0")},
        },
        .indici = {
            {.nome = QStringLiteral("Tabella"), .campi = {QStringLiteral("Tabella")}, .unico = false},
        },
        .passo = 8,
    });
    // An INTEGER PRIMARY KEY is SQLite's own row id, so an insert that leaves IDPensioneSociale
    // out gets a key from the engine. Nothing in the schema ties DecorrenzaDal to DecorrenzaAl or
    // stops two periods from overlapping, and either date may be Null, so code that picks a row by
    // date has to allow for that.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("PensioneSociale"),
        .campi = {
            {.nome = QStringLiteral("IDPensioneSociale"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("DecorrenzaDal"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("DecorrenzaAl"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("PensioneSocialeAnnua"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("PensioneSocialeMaggiorataAnnua"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("Euro"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Modificabile"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
        },
        .indici = {
        },
    });
    // The unique index allows one row for each day. Dates are stored as text of fixed width, year
    // first, so their text order is also their order in time and the index can serve a search for
    // the last row up to a day. Tasso is a Singolo, so it is rounded to float precision before it
    // is stored.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("TassoLegale"),
        .campi = {
            {.nome = QStringLiteral("Data"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("Tasso"), .tipo = TipoCampo::Singolo},
            {.nome = QStringLiteral("Causale"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("TassoAuto"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Modificabile"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
        },
        .indici = {
            {.nome = QStringLiteral("Data"), .campi = {QStringLiteral("Data")}, .unico = true},
        },
    });
    // One row for each year, with a column for each month. An insert that leaves a month out
    // stores 0, so a month nobody has entered reads as 0. A CSV file that names the month but
    // leaves the field empty binds a Null, to which the default does not apply, so readers have to
    // expect both.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("IndiciCostoVita"),
        .campi = {
            {.nome = QStringLiteral("Anno"), .tipo = TipoCampo::Intero, .chiavePrimaria = true},
            {.nome = QStringLiteral("GEN"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("FEB"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MAR"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("APR"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MAG"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("GIU"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("LUG"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("AGO"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("SET"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("OTT"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("NOV"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("DIC"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
        },
        .indici = {
        },
    });
    // Column for column the layout of IndiciCostoVita, so a query on one works on the other with
    // the table name changed. SQLite ignores case in names for ASCII letters alone, so SQL text
    // has to spell the accented letter as it stands here.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("IndiciCollettivitàNazionale"),
        .campi = {
            {.nome = QStringLiteral("Anno"), .tipo = TipoCampo::Intero, .chiavePrimaria = true},
            {.nome = QStringLiteral("GEN"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("FEB"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MAR"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("APR"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MAG"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("GIU"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("LUG"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("AGO"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("SET"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("OTT"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("NOV"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("DIC"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
        },
        .indici = {
        },
    });
    // The third table with these thirteen columns; a column added to one of the three has to be
    // added to the others if the same query is to serve them all.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("IndiciScalaMobile"),
        .campi = {
            {.nome = QStringLiteral("Anno"), .tipo = TipoCampo::Intero, .chiavePrimaria = true},
            {.nome = QStringLiteral("GEN"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("FEB"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MAR"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("APR"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MAG"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("GIU"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("LUG"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("AGO"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("SET"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("OTT"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("NOV"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("DIC"), .tipo = TipoCampo::Singolo, .predefinito = QStringLiteral("0")},
        },
        .indici = {
        },
    });
    // No key and no index: the schema accepts the same row twice, and a search reads the whole
    // table. Coefficiente is a Doppio and keeps full double precision, where a Singolo would keep
    // about seven digits.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("CoefficientiDiCorrezione"),
        .campi = {
            {.nome = QStringLiteral("DataInizioMin"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("DataInizioMax"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("DataFineMin"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("DataFineMax"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("Indice"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("Coefficiente"), .tipo = TipoCampo::Doppio},
        },
        .indici = {
        },
    });
    // SpeseDanniMateriali keeps a CategoriaSpesa text of its own and ddl writes no REFERENCES
    // clause, so renaming or deleting a category here leaves the expenses as they were. Without a
    // key the same category can be entered twice.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("CategorieSpese"),
        .campi = {
            {.nome = QStringLiteral("CategoriaSpesa"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("Ordine"), .tipo = TipoCampo::Intero},
        },
        .indici = {
        },
    });
    // The unique index covers its three fields together: number 12, year 2024, progressive 0 can
    // stand beside 12, 2024, 1, but a second 12, 2024, 0 is refused. SQLite treats Nulls as
    // different, so a case with a Null in one of the three escapes the check. IDPratica is the key
    // that SpeseDanniMateriali, Acconti and ModifichePratiche repeat. The percentages of type Byte
    // are held to 0 to 255 by ValorePerCampo, not to 100.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("Pratiche"),
        .campi = {
            {.nome = QStringLiteral("IDPratica"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("NumeroPratica"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("AnnoPratica"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("ProgressivoPratica"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("UltimaModifica"), .tipo = TipoCampo::Data, .conOra = true},
            {.nome = QStringLiteral("Danneggiato"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("CFDanneggiato"), .tipo = TipoCampo::Testo, .dimensione = 16, .passo = 1, .posizioneOrdinale = 7},
            {.nome = QStringLiteral("Defunto"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("Controparte"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("Causale"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("VizarDaMorte"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("DataDiNascita"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("Età"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("Mesi"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("DataSinistro"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("TabellaDaUtilizzare"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("Sesso"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("ConcorsoDiColpa"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("DataLiquidazione"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("PuntiInvalidità"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("GiorniITA"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("PercentualeITA"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("GiorniITP1"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("PercentualeITP1"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("GiorniITP2"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("PercentualeITP2"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("GiorniITP3"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("PercentualeITP3"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("ApplicaVizarMorale"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("TipoLiquidazione"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("ValoreLiberoPerPuntoE"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("ValoreLiberoPerPuntoL"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("Forfait2E"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("ValoreGiornalieroDME"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("PercentualeSuQualeInvalidità"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("MisuraPercentuale"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("Numeratore"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("Denominatore"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("ProporzionalePercentuale"), .tipo = TipoCampo::Doppio, .decimali = 2, .predefinito = QStringLiteral("0"), .passo = 16},
            {.nome = QStringLiteral("GiorniDegenza"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("InterventiChirurgici"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("BaseCalcoloVizarPatrimoniale"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("TriploPensione"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("RedditoE"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("RedditoL"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("TavolaDaUtilizzare"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("Scarto"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("InvaliditàSpecifica"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("ApplicaInabilitàPermanente"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("ApplicaInabilitàTemporanea"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("DescrizioneUtente1"), .tipo = TipoCampo::Testo, .dimensione = 255},
            {.nome = QStringLiteral("ImportoUtenteE1"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("ImportoUtenteL1"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("DescrizioneUtente2"), .tipo = TipoCampo::Testo, .dimensione = 255},
            {.nome = QStringLiteral("ImportoUtenteE2"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("ImportoUtenteL2"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("ApplicaRivalutazione"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("IndiceISTAT"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("ApplicaInteressi"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("TassoDaApplicare"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("TassoLibero"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("SuQualeCapitale"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("FrequenzaRivalutazione"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("User_TemporaneaAssoluta"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("User_TemporaneaParziale"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("User_DegenzaOspedaliera"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("User_InterventoChirurgico"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("Appunti"), .tipo = TipoCampo::Memo},
            {.nome = QStringLiteral("User_GiorniIT0"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("User_PercentualeIT0"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("User_GiorniIT1"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("User_PercentualeIT1"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("User_GiorniIT2"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("User_PercentualeIT2"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("User_GiorniIT3"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("User_PercentualeIT3"), .tipo = TipoCampo::Byte},
            {.nome = QStringLiteral("User_Permanente"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("PercentualeAumentoDiminuzione"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("NonCalcolareAestimatio"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("CategoriaDanneggiato"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("User_VizarDaMorte"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("PercentualeAumentoDiminuzioneMorte"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("QuotaReddito"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("NumReddito"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("DenReddito"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("TipoPerditaReddito"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("PerditaAnni"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("PerditaMesi"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("TassoAnnuo"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("TavolaSopravvivenzaReddito"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("ForfaitReddito"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("User_CategoriaDanneggiato"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("AnniDefunto"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("MesiDefunto"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("QuotaReddito2"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("NumReddito2"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("DenReddito2"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("User_VizarMoraleSuBiologico"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("QuotaReddito3"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("NumReddito3"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("DenReddito3"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("TipoPratica"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("ColonnaScelta"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("Attività"), .tipo = TipoCampo::Memo, .passo = 2},
            {.nome = QStringLiteral("DocumentazioneReddito"), .tipo = TipoCampo::Memo, .passo = 2},
            {.nome = QStringLiteral("Lesioni"), .tipo = TipoCampo::Memo, .passo = 2},
            {.nome = QStringLiteral("AttestazioneMedica"), .tipo = TipoCampo::Memo, .passo = 2},
            {.nome = QStringLiteral("AssicurazionePrevidenziale"), .tipo = TipoCampo::Memo, .passo = 2},
            {.nome = QStringLiteral("StatoDiFamiglia"), .tipo = TipoCampo::Memo, .passo = 2},
            {.nome = QStringLiteral("RapportoVittimaSopravvissuto"), .tipo = TipoCampo::Testo, .dimensione = 100, .passo = 7},
            {.nome = QStringLiteral("EtaVittima"), .tipo = TipoCampo::Testo, .dimensione = 100, .passo = 7},
            {.nome = QStringLiteral("EtaCongiunto"), .tipo = TipoCampo::Testo, .dimensione = 100, .passo = 7},
            {.nome = QStringLiteral("RapportoConvivenza"), .tipo = TipoCampo::Testo, .dimensione = 100, .passo = 7},
            {.nome = QStringLiteral("ComposizioneFamiglia"), .tipo = TipoCampo::Testo, .dimensione = 100, .passo = 7},
            {.nome = QStringLiteral("User_EuroPerPunto"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Percent"), .predefinito = QStringLiteral("0"), .passo = 7},
            {.nome = QStringLiteral("User_MisuraRisarcimento"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Percent"), .predefinito = QStringLiteral("0"), .passo = 7},
            {.nome = QStringLiteral("PercentualeAumentoDiminuzioneMortePunti"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Percent"), .predefinito = QStringLiteral("0"), .passo = 7},
            {.nome = QStringLiteral("GiorniITP4"), .tipo = TipoCampo::Lungo, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 10},
            {.nome = QStringLiteral("PercentualeITP4"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 10},
            {.nome = QStringLiteral("User_GiorniIT4"), .tipo = TipoCampo::Lungo, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 10},
            {.nome = QStringLiteral("User_PercentualeIT4"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 10},
            {.nome = QStringLiteral("DescrizioneUtente3"), .tipo = TipoCampo::Testo, .dimensione = 255, .passo = 11},
            {.nome = QStringLiteral("ImportoUtenteE3"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 11},
            {.nome = QStringLiteral("ImportoUtenteL3"), .tipo = TipoCampo::Valuta, .decimali = 0, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 11},
            {.nome = QStringLiteral("DescrizioneUtente4"), .tipo = TipoCampo::Testo, .dimensione = 255, .passo = 11},
            {.nome = QStringLiteral("ImportoUtenteE4"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 11},
            {.nome = QStringLiteral("ImportoUtenteL4"), .tipo = TipoCampo::Valuta, .decimali = 0, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 11},
            {.nome = QStringLiteral("DescrizioneUtente5"), .tipo = TipoCampo::Testo, .dimensione = 255, .passo = 11},
            {.nome = QStringLiteral("ImportoUtenteE5"), .tipo = TipoCampo::Valuta, .decimali = 2, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 11},
            {.nome = QStringLiteral("ImportoUtenteL5"), .tipo = TipoCampo::Valuta, .decimali = 0, .formato = QStringLiteral("Currency"), .predefinito = QStringLiteral("0"), .passo = 11},
            {.nome = QStringLiteral("MisuraAumentoRoma"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("NumeratoreAumentoRoma"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("DenominatoreAumentoRoma"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("PercAumentoRoma"), .tipo = TipoCampo::Doppio, .decimali = 2, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("MisuraDiminuzioneRoma"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("NumeratoreDiminuzioneRoma"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("DenominatoreDiminuzioneRoma"), .tipo = TipoCampo::Byte, .decimali = 0, .predefinito = QStringLiteral("0"), .passo = 18},
            {.nome = QStringLiteral("PercDiminuzioneRoma"), .tipo = TipoCampo::Doppio, .decimali = 2, .predefinito = QStringLiteral("0"), .passo = 18},
        },
        .indici = {
            {.nome = QStringLiteral("Pratica"), .campi = {QStringLiteral("NumeroPratica"), QStringLiteral("AnnoPratica"), QStringLiteral("ProgressivoPratica")}, .unico = true},
        },
    });
    // Many expenses may share an IDPratica, hence an index that is not unique. There is no foreign
    // key, so deleting a case leaves its expenses behind unless code deletes them as well.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("SpeseDanniMateriali"),
        .campi = {
            {.nome = QStringLiteral("IDSpesa"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("IDPratica"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("ImportoSpesaE"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("DataSpesa"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("CategoriaSpesa"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("DescrizioneSpesa"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("Euro"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
        },
        .indici = {
            {.nome = QStringLiteral("IDPratica"), .campi = {QStringLiteral("IDPratica")}, .unico = false},
        },
    });
    // The index has the same short name as the one of SpeseDanniMateriali. nomeIndice turns them
    // into Acconti__IDPratica and SpeseDanniMateriali__IDPratica; without that the second CREATE
    // INDEX would fail, since index names are shared by the whole SQLite database.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("Acconti"),
        .campi = {
            {.nome = QStringLiteral("IDAcconto"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("IDPratica"), .tipo = TipoCampo::Lungo},
            {.nome = QStringLiteral("Data"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("Tasso"), .tipo = TipoCampo::Singolo},
            {.nome = QStringLiteral("AnticipoL"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("AnticipoE"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("Causale"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("Euro"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("ImputazioneACapitale"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
        },
        .indici = {
            {.nome = QStringLiteral("IDPratica"), .campi = {QStringLiteral("IDPratica")}, .unico = false},
        },
    });
    // The table has no key, so nothing in the schema keeps it at one row. The two fields of passo
    // 5 and 6 are absent from the previous layout, which has ten of the twelve;
    // InserisciRigaPreferenze allows for that. A field added here needs a starting value there
    // too, or the first row gets just its default.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("Preferenze"),
        .campi = {
            {.nome = QStringLiteral("TribunalePreferito"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("SimboloEuro"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("AllineaPulsantiInAlto"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MostraCopyright"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("MemorizzaFinestre"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("UtilizzaWord"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("FTP"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Risoluzione"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("MostraPulsantiAiuto"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("UnitàBackup"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("AvvisoAggiornamentoOnLine"), .tipo = TipoCampo::Booleano, .formato = QStringLiteral("True/False"), .predefinito = QStringLiteral("0"), .passo = 5},
            {.nome = QStringLiteral("MostraNovitaAllAvvio"), .tipo = TipoCampo::Booleano, .formato = QStringLiteral("True/False"), .predefinito = QStringLiteral("0"), .passo = 6},
        },
        .indici = {
        },
    });
    // The passo of this table is not set here: TabelleSchema gives it 20 once the list is built,
    // and would overwrite a value written in this place. The default of Percorso carries its own
    // single quotes because ddl adds none. The version parts are Byte, so none of them can go
    // above 255.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("Salvataggi"),
        .campi = {
            {.nome = QStringLiteral("IDBackup"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("Data"), .tipo = TipoCampo::Data, .conOra = true},
            {.nome = QStringLiteral("Percorso"), .tipo = TipoCampo::Testo, .dimensione = 255, .predefinito = QStringLiteral("''")},
            {.nome = QStringLiteral("Pratiche"), .tipo = TipoCampo::Lungo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Versione_Major"), .tipo = TipoCampo::Byte, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Versione_Minor"), .tipo = TipoCampo::Byte, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Versione_Revision"), .tipo = TipoCampo::Byte, .predefinito = QStringLiteral("0")},
        },
        .indici = {
        },
    });
    // Beside each case's UltimaModifica: how many times this program saved
    // it and who did, so that a save can tell a change made since the case
    // was read. A case without a row was never saved by it (counter 0).
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("ModifichePratiche"),
        .campi = {
            {.nome = QStringLiteral("IDPratica"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("Contatore"), .tipo = TipoCampo::Lungo, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Utente"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("Computer"), .tipo = TipoCampo::Testo},
            {.nome = QStringLiteral("UltimaModifica"), .tipo = TipoCampo::Data, .conOra = true},
            // The digest of the row and its expenses and advances as that
            // save left them: a later change by a program that keeps no
            // counter is told even within the same second.
            {.nome = QStringLiteral("Impronta"), .tipo = TipoCampo::Testo, .passo = 23},
        },
        .indici = {
        },
        .passo = 22,
    });
    // The highest key ever given in each table whose rows windows write
    // back under their key (ChiaviRegistrate): a deleted row's key is never
    // given again. Older programs ignore the table.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("ChiaviAssegnate"),
        .campi = {
            {.nome = QStringLiteral("Tabella"), .tipo = TipoCampo::Testo, .nocase = true, .chiavePrimaria = true},
            {.nome = QStringLiteral("UltimaChiave"), .tipo = TipoCampo::Lungo, .predefinito = QStringLiteral("0")},
        },
        .indici = {
        },
        .passo = 23,
    });
    // The one table with temporanea set. ddl writes CREATE TEMP TABLE, CreaSchemaArchivio passes
    // it over and CreaTabellaScal makes it on the connection that needs it, since SQLite shows a
    // TEMP table to its own connection alone and drops it when that closes.
    t.push_back(DefinizioneTabella{
        .nome = QStringLiteral("Scal"),
        .campi = {
            {.nome = QStringLiteral("ID"), .tipo = TipoCampo::Lungo, .chiavePrimaria = true},
            {.nome = QStringLiteral("Data"), .tipo = TipoCampo::Data},
            {.nome = QStringLiteral("AnticipoE"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("AnticipoL"), .tipo = TipoCampo::Valuta},
            {.nome = QStringLiteral("Causale"), .tipo = TipoCampo::Testo, .nocase = true},
            {.nome = QStringLiteral("TassoAuto"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Euro"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("ImputazioneACapitale"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("PrimoMovimento"), .tipo = TipoCampo::Booleano, .predefinito = QStringLiteral("0")},
            {.nome = QStringLiteral("Tasso"), .tipo = TipoCampo::Singolo},
            {.nome = QStringLiteral("TipoMovimento"), .tipo = TipoCampo::Intero},
            {.nome = QStringLiteral("IDMovimento"), .tipo = TipoCampo::Lungo},
        },
        .indici = {
        },
        .temporanea = true,
    });
    return t;
}


// A column whose name is its number, for the layouts with columns 1 to 100. Only a Valuta column
// gets decimals and a format, as in AumentoPersonalizzato; the Doppio columns of the point tables
// get neither. A name made of digits is valid SQL only in quotes, which DefinizioneCampo::ddl
// adds.
DefinizioneCampo colonnaNumerata(int n, TipoCampo tipo)
{
    DefinizioneCampo c;
    c.nome = QString::number(n);
    c.tipo = tipo;
    if (tipo == TipoCampo::Valuta) {
        c.decimali = 2;
        c.formato = QStringLiteral("Percent");
    }
    return c;
}

// Puts the table's name in front, so that equal index names in different tables do not clash:
// Tabella of DettaglioTribunali becomes DettaglioTribunali__Tabella. Changing the pattern would
// give new archives other index names than the existing ones have.
QString nomeIndice(const QString &tabella, const QString &indice)
{
    return tabella + QStringLiteral("__") + indice;
}

} // namespace

// Writes the constraints in a fixed order: NOT NULL, COLLATE NOCASE, PRIMARY KEY, DEFAULT.
// clausola in FormeSchema.cpp reads them in that order and refuses another, so the two must change
// together. The key of ChiaviAssegnate gives "Tabella" TEXT NOT NULL COLLATE NOCASE PRIMARY KEY.
// dimensione, decimali and formato do not reach the SQL: the engine enforces no length, which is
// why ValorePerCampo does.
QString DefinizioneCampo::ddl() const
{
    QString sql = QuotaIdentificatore(nome);
    switch (tipo) {
    case TipoCampo::Singolo:
    case TipoCampo::Doppio:
    case TipoCampo::Float:
        sql += QStringLiteral(" REAL");
        break;
    case TipoCampo::Data:
    case TipoCampo::Testo:
    case TipoCampo::Memo:
        sql += QStringLiteral(" TEXT");
        break;
    // Booleano, Byte, Intero, Lungo and Valuta. An amount is stored as the raw integer of Money
    // and not as a decimal number, so ValoreDaCampo reads it with fromRaw. A TipoCampo added later
    // would land here too and become INTEGER without notice.
    default:
        sql += QStringLiteral(" INTEGER");
    }
    // SQLite accepts Null in a primary key that is not an INTEGER one unless NOT NULL is written,
    // so a text key such as Tribunale in AumentoPersonalizzato needs it spelled out.
    if (chiavePrimaria)
        sql += QStringLiteral(" NOT NULL");
    if (nocase)
        sql += QStringLiteral(" COLLATE NOCASE");
    if (chiavePrimaria)
        sql += QStringLiteral(" PRIMARY KEY");
    // Copied without quoting or escaping, so predefinito must already be a valid SQL literal. For
    // a Valuta it is the raw stored integer; the 0 used in the tables is the same in both
    // readings.
    if (!predefinito.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + predefinito;
    return sql;
}

// Returns a pointer into campi, good only while this DefinizioneTabella lives and its vector is
// not changed, so do not keep one taken from a temporary result of DefinizioneDi. An unknown name
// gives a null pointer, which callers must test, as CaricaFileCsv does.
const DefinizioneCampo *DefinizioneTabella::campo(const QString &n) const
{
    for (const DefinizioneCampo &c : campi)
        if (NomiUguali(c.nome, n))
            return &c;
    return nullptr;
}

// With senzaCampiAggiunti the text has just the fields of passo 0: ten columns instead of twelve
// for Preferenze. The flag looks at fields alone; whether the table itself belongs to the previous
// layout is for the caller to check. There is no IF NOT EXISTS, so running the text on an archive
// that has the table fails.
QString DefinizioneTabella::ddl(bool senzaCampiAggiunti) const
{
    QStringList colonne;
    for (const DefinizioneCampo &c : campi)
        if (!senzaCampiAggiunti || c.passo == 0)
            colonne << QStringLiteral("  ") + c.ddl();
    return QStringLiteral("CREATE %1TABLE %2 (\n%3\n)")
        .arg(temporanea ? QStringLiteral("TEMP ") : QString(), QuotaIdentificatore(nome), colonne.join(QStringLiteral(",\n")));
}

// One statement for each index, to be run after the table has been made; a table without indexes
// gives an empty list. When fields are left out of the table, the same flag must be passed here.
// An index of passo 0 may name only fields of passo 0, or its statement would refer to a column
// the previous layout lacks.
QStringList DefinizioneTabella::ddlIndici(bool senzaIndiciAggiunti) const
{
    QStringList sql;
    for (const DefinizioneIndice &i : indici) {
        if (senzaIndiciAggiunti && i.passo != 0)
            continue;
        QStringList colonne;
        for (const QString &c : i.campi)
            colonne << QuotaIdentificatore(c);
        sql << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), QuotaIdentificatore(nomeIndice(nome, i.nome)),
                        QuotaIdentificatore(nome), colonne.join(QStringLiteral(", ")));
    }
    return sql;
}

// The layout of a DB_ table and, without the key, of TabellaTribunaleVuota: Invalidità,
// PuntoRivalutato and the columns 1 to 100, 102 in all. With conChiave a value of Invalidità can
// occur once; without it repeated values and Nulls are accepted. nome is taken as given, without a
// check of its prefix.
DefinizioneTabella LayoutTabellaPunti(const QString &nome, bool conChiave)
{
    DefinizioneTabella t;
    t.nome = nome;
    DefinizioneCampo invalidita;
    invalidita.nome = QStringLiteral("Invalidità");
    invalidita.tipo = TipoCampo::Byte;
    invalidita.chiavePrimaria = conChiave;
    t.campi.push_back(invalidita);
    DefinizioneCampo punto;
    punto.nome = QStringLiteral("PuntoRivalutato");
    punto.tipo = TipoCampo::Doppio;
    t.campi.push_back(punto);
    for (int n = 1; n <= 100; ++n)
        t.campi.push_back(colonnaNumerata(n, TipoCampo::Doppio));
    return t;
}

// The layout of a DP_ table, with one Coefficiente for each Età. As an INTEGER PRIMARY KEY, Età is
// also the row id, and a second row for the same age is refused.
DefinizioneTabella LayoutTabellaSopravvivenza(const QString &nome)
{
    DefinizioneTabella t;
    t.nome = nome;
    DefinizioneCampo eta;
    eta.nome = QStringLiteral("Età");
    eta.tipo = TipoCampo::Intero;
    eta.chiavePrimaria = true;
    t.campi.push_back(eta);
    DefinizioneCampo coefficiente;
    coefficiente.nome = QStringLiteral("Coefficiente");
    coefficiente.tipo = TipoCampo::Doppio;
    t.campi.push_back(coefficiente);
    return t;
}

// One row for each Tribunale, with 100 amounts. The text key ignores the case of ASCII letters, so
// two spellings of one Tribunale that differ just in that cannot both be stored. With passo 12 on
// the table, the previous layout does without it.
DefinizioneTabella LayoutAumentoPersonalizzato()
{
    DefinizioneTabella t;
    t.nome = QStringLiteral("AumentoPersonalizzato");
    t.passo = 12;
    DefinizioneCampo tribunale;
    tribunale.nome = QStringLiteral("Tribunale");
    tribunale.tipo = TipoCampo::Testo;
    tribunale.dimensione = 100;
    tribunale.nocase = true;
    tribunale.chiavePrimaria = true;
    t.campi.push_back(tribunale);
    for (int n = 1; n <= 100; ++n)
        t.campi.push_back(colonnaNumerata(n, TipoCampo::Valuta));
    return t;
}

// Built on the first call and then kept, so the reference, and pointers to the tables in it, stay
// valid to the end of the program. C++ runs the initializer once even when threads meet there.
// CreaSchemaArchivio creates the tables in this order.
const std::vector<DefinizioneTabella> &TabelleSchema()
{
    static const std::vector<DefinizioneTabella> tabelle = [] {
        std::vector<DefinizioneTabella> t = tabelleFisse();
        // The place just after the named table, or the end when the name is not found: renaming a
        // table moves what follows it to the end without an error. It is asked again for each
        // insertion because inserting may move the vector's storage, and older iterators are then
        // invalid.
        auto dopo = [&t](const QString &nome) {
            for (auto it = t.begin(); it != t.end(); ++it)
                if (it->nome == nome)
                    return it + 1;
            return t.end();
        };
        // Has the columns of the DB_ tables but not their prefix, so DefinizioneDi knows it only
        // because it is in this list.
        t.insert(dopo(QStringLiteral("DettaglioTribunali")), LayoutTabellaPunti(QStringLiteral("TabellaTribunaleVuota"), false));
        t.insert(dopo(QStringLiteral("VizarMoraleDaMorte_a_punti")), LayoutAumentoPersonalizzato());
        for (DefinizioneTabella &d : t)
            if (d.nome == QStringLiteral("Salvataggi"))
                d.passo = 20; // made by the backup register when missing; the upgrade makes it here
        return t;
    }();
    return tabelle;
}

// The fixed tables are tried first, and the result is a copy that the caller may keep. For a DB_
// or DP_ name the layout is made on the spot, whether or not the archive has such a table, so a
// result does not prove that it exists; CaricaFileCsv relies on this to create a missing one. The
// prefix test regards case: a name starting with db_ gets no layout.
std::optional<DefinizioneTabella> DefinizioneDi(const QString &nomeTabella)
{
    for (const DefinizioneTabella &t : TabelleSchema())
        if (NomiUguali(t.nome, nomeTabella))
            return t;
    // Families are told by their exact prefix, as the menus list them.
    if (nomeTabella.startsWith(QStringLiteral("DB_")))
        return LayoutTabellaPunti(nomeTabella);
    if (nomeTabella.startsWith(QStringLiteral("DP_")))
        return LayoutTabellaSopravvivenza(nomeTabella);
    return std::nullopt;
}

// Makes the temporary tables on this connection if they are not there yet. A second call changes
// nothing, so rows already in Scal stay.
void CreaTabellaScal(Database &db)
{
    for (const DefinizioneTabella &t : TabelleSchema())
        if (t.temporanea && !db.EsisteTabella(t.nome)) {
            db.executeScript(t.ddl());
            for (const QString &i : t.ddlIndici())
                db.executeScript(i);
        }
}

// Inserts without looking for an existing row, so calling it twice leaves two rows. Preferenze
// must already exist. QVariant() stands for a field that starts as Null.
void InserisciRigaPreferenze(Database &db)
{
    // The design's starting values; an archive of an older layout lacks the
    // last two fields, which the upgrade adds and sets.
    const std::vector<std::pair<QString, QVariant>> valori = {
        {QStringLiteral("TribunalePreferito"), QVariant()},
        {QStringLiteral("SimboloEuro"), QStringLiteral("€")},
        {QStringLiteral("AllineaPulsantiInAlto"), true},
        {QStringLiteral("MostraCopyright"), true},
        {QStringLiteral("MemorizzaFinestre"), false},
        {QStringLiteral("UtilizzaWord"), true},
        {QStringLiteral("FTP"), false},
        {QStringLiteral("Risoluzione"), QVariant()},
        {QStringLiteral("MostraPulsantiAiuto"), true},
        {QStringLiteral("UnitàBackup"), QVariant()},
        {QStringLiteral("AvvisoAggiornamentoOnLine"), true},
        {QStringLiteral("MostraNovitaAllAvvio"), true},
    };
    // Asks the archive for its real columns, so one function serves both layouts: twelve
    // placeholders on the full table, ten on the previous one. contains compares exactly, so a
    // column spelled otherwise than in valori would be left out and get its default.
    const QStringList presenti = db.Campi(QStringLiteral("Preferenze"));
    QStringList colonne, segnaposto;
    QVariantList legati;
    for (const auto &[campo, valore] : valori) {
        if (!presenti.contains(campo))
            continue;
        colonne << QuotaIdentificatore(campo);
        segnaposto << QStringLiteral("?");
        legati << valore;
    }
    Statement s = db.prepare(QStringLiteral("INSERT INTO \"Preferenze\" (%1) VALUES (%2)")
                                 .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
    // Parameters count from 1 and the list from 0. colonne, segnaposto and legati have grown
    // together in the loop above, so place i means the same field in all three.
    for (int i = 0; i < legati.size(); ++i)
        s.bind(i + 1, legati[i]);
    s.execute();
}

// Creates each permanent table with its indexes and then the row of Preferenze. It is meant for an
// empty archive, as the statements fail on a table that already exists. It opens no transaction of
// its own; CreaArchivioNuovo calls it inside one.
void CreaSchemaArchivio(Database &db, OpzioniSchema opzioni)
{
    const bool vecchio = opzioni.layoutPrecedente;
    for (const DefinizioneTabella &t : TabelleSchema()) {
        // A table with a passo of its own, such as VizarMoraleDaMorte_a_punti (8) or Salvataggi
        // (20), is skipped whole for the previous layout, while one with passo 0 is made without
        // its later fields.
        if (t.temporanea || (vecchio && t.passo != 0))
            continue;
        db.executeScript(t.ddl(vecchio));
        for (const QString &i : t.ddlIndici(vecchio))
            db.executeScript(i);
    }
    // Has to come after the loop, since it fits the row to the columns Preferenze has just been
    // given.
    InserisciRigaPreferenze(db);
}

// ------------------------------------------------------------ conversions

QVariant ValorePerCampo(const DefinizioneCampo &campo, const QVariant &valore)
{
    // Turns a value of the program into the one to bind for this field, checked against its type;
    // ValoreDaCampo is the way back. Null gives Null for all types, so whether a field may be
    // empty is not checked here. A value that does not fit throws DatabaseError with the field's
    // name, and a number out of range is not clamped.
    if (!valore.isValid() || valore.isNull())
        return QVariant();
    // Always throws; the result type QVariant is there so that it can stand in a return statement,
    // here and in the lambda below.
    auto fuori = [&]() -> QVariant {
        throw DatabaseError(QStringLiteral("Valore non ammesso per il campo %1: %2").arg(campo.nome, valore.toString()));
    };
    // Whole numbers from a real, a Money or anything toLongLong can read, within the bounds given.
    // The real 3.0 gives 3, while 2.5 is refused and not cut to 2; NaN is refused as well, since
    // it differs from its own trunc. For a Byte, 255 passes and 256 does not.
    auto intero = [&](qint64 minimo, qint64 massimo) -> QVariant {
        bool ok = false;
        qint64 v = 0;
        if (valore.metaType().id() == QMetaType::Double || valore.metaType().id() == QMetaType::Float) {
            const double d = valore.toDouble();
            if (d != std::trunc(d))
                return fuori();
            v = static_cast<qint64>(d);
            ok = true;
        } else if (valore.metaType().id() == QMetaType::fromType<Money>().id()) {
            // A Money counts in units of one Scala-th, so an even 12 has the raw value 12 times
            // Scala and gives 12. An amount with a fraction leaves a remainder and is refused.
            const Money m = valore.value<Money>();
            if (m.raw() % Money::Scala != 0)
                return fuori();
            v = m.raw() / Money::Scala;
            ok = true;
        } else {
            v = valore.toLongLong(&ok);
        }
        if (!ok || v < minimo || v > massimo)
            return fuori();
        return QVariant::fromValue<qint64>(v);
    };
    switch (campo.tipo) {
    case TipoCampo::Booleano:
        // Text is handled apart because QVariant::toBool takes a stray word as true, and it would
        // be stored as 1. Here only 0, 1 and -1 pass, after trimming. Other types go through
        // toBool below and are stored as 0 or 1, so the number 2 becomes 1.
        if (valore.metaType().id() == QMetaType::QString) {
            const QString t = valore.toString().trimmed();
            if (t == QLatin1String("0"))
                return QVariant::fromValue<qint64>(0);
            if (t == QLatin1String("1") || t == QLatin1String("-1"))
                return QVariant::fromValue<qint64>(1);
            return fuori();
        }
        return QVariant::fromValue<qint64>(valore.toBool() ? 1 : 0);
    case TipoCampo::Byte:
        return intero(0, 255);
    case TipoCampo::Intero:
        return intero(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case TipoCampo::Lungo:
        return intero(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case TipoCampo::Valuta:
        // The type of the variant decides how the amount is read, so the order matters: text and
        // reals must be caught before the integer case at the end, which would lose or refuse
        // their decimals.
        if (valore.metaType().id() == QMetaType::fromType<Money>().id())
            return valore;
        if (valore.metaType().id() == QMetaType::QString) {
            if (auto m = Money::fromDecimalText(valore.toString()))
                return QVariant::fromValue(*m);
            return fuori();
        }
        if (valore.metaType().id() == QMetaType::Double || valore.metaType().id() == QMetaType::Float)
            return QVariant::fromValue(Money::fromDouble(valore.toDouble()));
        {
            bool ok = false;
            // An integer means whole currency units here: 5 is an amount of 5, through
            // fromInteger. The column itself holds raw units, so a number taken straight from the
            // archive must pass through ValoreDaCampo first; given to this function it would come
            // out Scala times too large.
            const qint64 n = valore.toLongLong(&ok);
            if (!ok)
                return fuori();
            return QVariant::fromValue(Money::fromInteger(n));
        }
    case TipoCampo::Singolo: {
        bool ok = false;
        const double d = valore.toDouble(&ok);
        if (!ok)
            return fuori();
        // Rounds to float and widens again, so the archive holds exactly what a Singolo can: 0.1
        // becomes 0.10000000149011612. ValoreDaCampo narrows it to the same float, so a value read
        // and written again does not drift.
        return QVariant(static_cast<double>(static_cast<float>(d)));
    }
    case TipoCampo::Doppio:
    case TipoCampo::Float: {
        bool ok = false;
        const double d = valore.toDouble(&ok);
        if (!ok)
            return fuori();
        return QVariant(d);
    }
    case TipoCampo::Data:
        if (valore.metaType().id() == QMetaType::QDate) {
            // In Qt 6 QVariant::isNull does not look inside a QDate, so an empty date gets past
            // the test at the top; it becomes Null here.
            if (!valore.toDate().isValid())
                return QVariant();
            return campo.conOra ? QVariant(QDateTime(valore.toDate(), QTime(0, 0))) : valore;
        }
        // A field without conOra loses the time without an error: 2024-03-01 10:30:00 is stored as
        // 2024-03-01.
        if (valore.metaType().id() == QMetaType::QDateTime)
            return campo.conOra ? valore : QVariant(valore.toDateTime().date());
        {
            const QString t = valore.toString().trimmed();
            if (campo.conOra) {
                QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                // Second try with the day alone, taken as midnight: 2024-03-01 gives 2024-03-01
                // 00:00:00. If that does not parse either, the QDateTime made from an invalid
                // QDate is invalid too and the test below refuses it.
                if (!dt.isValid())
                    dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                if (!dt.isValid())
                    return fuori();
                return dt;
            }
            const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid())
                return fuori();
            return d;
        }
    case TipoCampo::Testo:
    case TipoCampo::Memo: {
        // The check of a copy refuses a longer text (SorgentiArchivio): it
        // is never written, so that nothing stored locks the archive.
        const QString t = valore.toString();
        // size counts UTF-16 units, and a text of exactly massimo passes: CFDanneggiato takes 16
        // and refuses 17. A number given for a text field has been turned into text above and is
        // measured in that form.
        if (const int massimo = LunghezzaMassimaTesto(&campo); t.size() > massimo)
            throw DatabaseError(TestoTroppoLungo(campo.nome, t.size(), massimo));
        return t;
    }
    }
    return valore;
}

// Reads yyyy-MM-dd, with or without a space and HH:mm:ss, by position; without a time the result
// is midnight. 2024-02-29 13:05:09 gives that day and time, 2023-02-29 gives nothing because the
// day does not exist. A T in place of the space or a month of one digit is refused. The result
// holds values and no view, so the bytes behind t may go away after the call.
std::optional<std::pair<QDate, QTime>> LeggiDataMemorizzata(QByteArrayView t)
{
    // Read digit by digit: every date of every copy passes here.
    auto cifre = [&t](qsizetype da, qsizetype n) {
        int v = 0;
        for (qsizetype i = da; i < da + n; ++i) {
            const char c = t.at(i);
            // The digits cannot produce -1, and QDate::isValid and QTime::isValid both refuse it,
            // so one bad character is enough to reject the date without a test after each call. At
            // most four digits are read, so v cannot overflow.
            if (c < '0' || c > '9')
                return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    // The length comes first, and the || stops there on a mismatch, so at(4) and at(7) are not
    // reached on a text too short for them; at(10) is read only at length 19.
    if (!(t.size() == 10 || (t.size() == 19 && t.at(10) == ' ')) || t.at(4) != '-' || t.at(7) != '-')
        return std::nullopt;
    const int anno = cifre(0, 4), mese = cifre(5, 2), giorno = cifre(8, 2);
    // Catches the year 0000 as well as the -1 of a bad digit.
    if (anno <= 0 || !QDate::isValid(anno, mese, giorno))
        return std::nullopt;
    if (t.size() == 10)
        return std::pair{QDate(anno, mese, giorno), QTime(0, 0)};
    // Reached only with 19 characters, so the positions up to 18 exist. The colons at 13 and 16
    // are tested here because the short form does not have them.
    const int h = cifre(11, 2), m = cifre(14, 2), sec = cifre(17, 2);
    if (t.at(13) != ':' || t.at(16) != ':' || !QTime::isValid(h, m, sec))
        return std::nullopt;
    return std::pair{QDate(anno, mese, giorno), QTime(h, m, sec)};
}

// Words the error for a text over its limit. The numbers are grouped the Italian way: 40000 and
// 32767 read 40.000 and 32.767. arg with three texts fills the places in one pass, so a % in the
// field's name is not taken for a place.
QString TestoTroppoLungo(const QString &campo, qint64 caratteri, int massimo)
{
    const QLocale it(QLocale::Italian);
    return QStringLiteral("Testo di %1 caratteri nel campo %2, che ne ammette al massimo %3")
        .arg(it.toString(caratteri), campo, it.toString(massimo));
}

// Turns what the engine returned into a bool, qint64, Money, real, QDate, QDateTime or QString,
// according to the field. SQLite does not hold a column to its declared type, so the type of the
// value itself is tested each time. Null gives an invalid QVariant for all types.
QVariant ValoreDaCampo(const DefinizioneCampo &campo, const QVariant &memorizzato)
{
    if (!memorizzato.isValid() || memorizzato.isNull())
        return QVariant();
    // A value this program never stores in the column (a file changed by
    // hand or by another program): refused, never guessed at, since read
    // as the column's type it would become 0, empty or Null in silence.
    const int tipo = memorizzato.metaType().id();
    // These three flags cover the types accepted below. A variant of another type, a 32-bit int
    // included, sets none of them and is refused, so a value that does not come from a query has
    // to be a qint64 first.
    const bool intero = tipo == QMetaType::LongLong;
    const bool reale = tipo == QMetaType::Double;
    const bool testo = tipo == QMetaType::QString;
    // Always throws, like fuori in ValorePerCampo. Binary data is shown by its size alone, and
    // text with its NULs made visible and cut to 80 characters, to keep the message readable.
    auto rifiuta = [&](const QString &cosa) -> QVariant {
        const QString valore = tipo == QMetaType::QByteArray
            ? QStringLiteral("dato binario di %1 byte").arg(memorizzato.toByteArray().size())
            : QStringLiteral("\"%1\"").arg(memorizzato.toString().replace(QChar(0), QStringLiteral("\\0")).left(80));
        throw DatabaseError(QStringLiteral("%1 nel campo %2: %3").arg(cosa, campo.nome, valore));
    };
    // The field's range is the writing's to check (ValorePerCampo), which
    // names the case being written.
    auto numeroIntero = [&]() -> QVariant {
        if (intero)
            return QVariant::fromValue<qint64>(memorizzato.toLongLong());
        const double d = memorizzato.toDouble();
        // A whole real is accepted: 42.0 reads as 42, while 42.5, NaN and infinity are refused.
        // The limit lies just below 2 to the 53rd, about 9.007e15, up to which a double can hold
        // each whole number, and it keeps the cast below in range. Text has reale false and is
        // refused even when it looks like a number.
        if (!reale || !std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
            return rifiuta(QStringLiteral("Numero non valido"));
        return QVariant::fromValue<qint64>(static_cast<qint64>(d));
    };
    switch (campo.tipo) {
    case TipoCampo::Booleano:
        // Accepts a whole real such as 1.0 beside an integer. Any number but 0 then reads as true,
        // so a -1 written by another program does too, though ValorePerCampo writes just 0 and 1.
        if (!intero && !(reale && memorizzato.toDouble() == std::trunc(memorizzato.toDouble())))
            return rifiuta(QStringLiteral("Valore sì/no non valido"));
        return memorizzato.toLongLong() != 0;
    case TipoCampo::Byte:
    case TipoCampo::Intero:
    case TipoCampo::Lungo:
        return numeroIntero();
    case TipoCampo::Valuta:
        // Stricter than the other numbers: even the real 12.0 is refused, since the column holds
        // raw units as integers and nothing else.
        if (!intero)
            throw DatabaseError(QStringLiteral("Importo non valido nel campo %1: %2").arg(campo.nome, memorizzato.toString()));
        return QVariant::fromValue(Money::fromRaw(memorizzato.toLongLong()));
    case TipoCampo::Singolo:
    case TipoCampo::Doppio:
    case TipoCampo::Float: {
        // An integer will do for a real field, so a stored 3 reads as 3.0; text and binary data
        // are refused.
        if (!intero && !reale)
            return rifiuta(QStringLiteral("Numero non valido"));
        const double d = memorizzato.toDouble();
        if (!std::isfinite(d))
            return rifiuta(QStringLiteral("Numero non valido"));
        // A Singolo comes back as a float variant, so it prints as 0.1 and not as
        // 0.10000000149011612. ValorePerCampo tests for the type Float beside Double and takes it
        // back.
        return campo.tipo == TipoCampo::Singolo ? QVariant(static_cast<float>(d)) : QVariant(d);
    }
    case TipoCampo::Data: {
        // Stored as "yyyy-MM-dd", or with the time after it: a day of the
        // calendar, never "2023-02-29" or "0000-00-00".
        if (!testo)
            return rifiuta(QStringLiteral("Data non valida"));
        // toLatin1 writes one byte for each UTF-16 unit, with a ? for what Latin-1 lacks, so the
        // positions hold and a foreign character fails the test for digits or separators. The
        // temporary bytes live until the call has returned, which is as long as the view needs
        // them.
        const std::optional<std::pair<QDate, QTime>> dt = LeggiDataMemorizzata(memorizzato.toString().toLatin1());
        if (!dt)
            return rifiuta(QStringLiteral("Data non valida"));
        const auto &[d, ora] = *dt;
        // A day alone in a conOra field comes back as midnight, and a time stored in a field
        // without conOra is dropped without an error.
        if (campo.conOra)
            return QDateTime(d, ora);
        return d;
    }
    case TipoCampo::Testo:
    case TipoCampo::Memo:
        // A NUL would cut the text wherever it is shown or printed.
        if (!testo && !intero && !reale)
            return rifiuta(QStringLiteral("Testo non valido"));
        if (testo && memorizzato.toString().contains(QChar(0)))
            return rifiuta(QStringLiteral("Testo non valido"));
        // A number found in a text column is given back as its text; only binary data and text
        // with a NUL are refused above.
        return memorizzato.toString();
    }
    return memorizzato;
}

// The limit in UTF-16 units, as ValorePerCampo measures: dimensione for a Testo that has one, such
// as 100 for Tribunale in ElencoTribunali, and 32767 for one without, such as Ufficio. Any other
// type gets the Memo limit, and so does a null pointer, which makes the function usable for a
// column the schema does not know.
int LunghezzaMassimaTesto(const DefinizioneCampo *campo)
{
    if (campo && campo->tipo == TipoCampo::Testo)
        return campo->dimensione > 0 ? campo->dimensione : 32767;
    return CaratteriMassimiMemo;
}
