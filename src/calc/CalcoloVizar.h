#pragma once
// The calculation window of one case. One class whose controls and state the
// sections of the window share; each section keeps its handlers in its own
// source file (CalcoloVizar*.cpp). Controls carry the names of the design as
// object names, an element of an array as "name(i)". Every change handler is
// connected to the control's change signal, so a value written by code runs
// the same handler as the user's typing: loading a case replays them in order.
// The caller sets the public variables and calls exec() on a fresh instance.

#include "core/Money.h"
#include "calc/FormuleCalcoloVizar.h"
#include "calc/MovimentoContabile.h"
#include "calc/ValoriCalcoloVizar.h"
#include "ui/GrigliaMovimenti.h"
#include "db/AccessoArchivio.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Attendere;
class PassiProcedura;
struct LayoutMorte;
struct EsitoRegistro;
struct VersionePratica;
class CampoData;
class ExToolTip;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class QFrame;

// The windows and programs the calculation window opens that belong to other
// sections; the start-up wires them, tests replace them. An empty function
// does nothing, but for the age-column choice and the heirs' sheet, windows
// of this floor that open themselves then.
struct CollegamentiCalcoloVizar
{
    std::function<void(QString &appunti)> scriviAppunti;          // case notes, modal
    std::function<void(int &intColonnaScelta)> sceltaColonna;     // age-column rule, modal
    std::function<void(const QString &strSommaDaRipartire)> foglioDiCalcolo;  // heirs' sheet, modal
    std::function<void(int intFrame)> sceltaTassiDaVisualizzare;  // table chooser, modal
    std::function<void()> visTassiModale;                         // legal-rate viewer
    std::function<bool()> prefStampe;                             // print preferences; true when confirmed
    std::function<void()> conversioneValuta;                      // lire/euro converter, modal
    std::function<void()> helpTabelleSopravvivenza;               // survival-table help
    std::function<void()> calcolatrice;                           // the desktop's calculator
    std::function<void()> bloccoNote;                             // the program's text window
    std::function<void(int idArgomento)> mostraArgomentoGuida;    // help topic in "main"

    // The reports and the explanatory text (reports/). The commands run the
    // calculation first and hand over the window's values with the report
    // inputs filled (CalcoloVizar::ValoriStampa) and the movements of that
    // run; none of them reads the window.
    using Stampa = std::function<void(const ValoriCalcoloVizar &v)>;
    using StampaConMovimenti = std::function<void(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti)>;
    Stampa stampaSinteticaModelloInterno;                 // synthetic report, preview, modal
    Stampa stampaSinteticaWord;                           // synthetic report, document
    Stampa stampaDispositivoModelloInterno;               // operative part of the judgment, preview
    Stampa stampaDispositivoWord;                         // operative part of the judgment, document
    // The analytic report's section chooser, modal: writes the eleven flags,
    // "" when no report is to be made.
    std::function<void(const ValoriCalcoloVizar &v, QString &strSezioniDaStampare)> sceltaSezioniAnalitica;
    StampaConMovimenti stampaAnaliticaModelloInterno;     // analytic report, preview (v.strSezioniDaStampare set)
    StampaConMovimenti stampaAnaliticaWord;               // analytic report, document
    // The explanatory text to the clipboard; answers the design name of the
    // field to give the focus to after its warning ("" when none).
    std::function<QString(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti)> creaTestoMotivazione;
};
CollegamentiCalcoloVizar &CollegamentiCalcolo();

// The notice beside the daily value of a table that gives none.
inline const QString strValoreGiornalieroMancante = QStringLiteral(
    "La tabella non indica il valore giornaliero dell'invalidità temporanea: indicarlo nel valore modificabile dall'utente");
// The notice under the points of a table that holds no values (the test
// tables of 2011).
inline const QString strTabellaSenzaValori = QStringLiteral(
    "La tabella scelta non contiene alcun valore: con essa il danno permanente non può essere calcolato");
// The notices beside the hospital-day and operation values of a table that
// gives none.
inline const QString strDegenzaSenzaValore = QStringLiteral(
    "La tabella non indica il valore giornaliero della degenza ospedaliera: indicarlo nel valore dell'utente");
inline const QString strInterventoSenzaValore = QStringLiteral(
    "La tabella non indica il valore dell'intervento chirurgico: indicarlo nel valore dell'utente");
// The notice on the death page of a table without death categories.
inline const QString strMorteSenzaImporti = QStringLiteral(
    "La tabella scelta non contiene importi per il danno da morte: indicare l'importo a scelta dell'utente");

// How the load writes a stored value into its control.
enum class ScritturaCaricamento
{
    Memorizzato,       // as stored (a Null gives an empty text)
    Importo,           // as money: empty, Null or not a number gives 0
    Conteggio,         // a day count, a number or a period's percentage: 0 shows empty
    Percentuale,       // "##0.00"
    Data,              // "dd-mm-yyyy", written only when not Null
    Indice,            // the element of an option array
    Flag,              // element 0 ("Sì") when True, element 1 ("No") when False or Null
    Spunta,            // a check box, ticked when True
    SeNonVuoto,        // as stored, only when neither Null nor empty
    SeMaggioreDiZero,  // as stored, only when above 0
    SeNonZero,         // as stored, only when not 0 read as money
    ElencoTabella,     // a court table key: the list entry beginning with its shown name, any case
    Elenco,            // the list entry beginning with the stored text, any case; nothing when empty
    ElencoEsatto,      // the same, exact case
    Sostituto,         // a user override, read by its own lookup once the row is in
    Propria,           // the row's own writer
};
// Which cases a row of the load belongs to.
enum class BloccoCaricamento { Tutti, Morte, MortePunti };

// One write of the load of a saved case: the stored field, the control it
// goes into, how, and the click handler the load runs itself after the
// selection (empty when the write's own change or click handler is all).
struct PassoCaricamento
{
    int intPasso = 0;                            // the step of the load order
    BloccoCaricamento blocco = BloccoCaricamento::Tutti;
    QString strCampo;                            // field of Pratiche; empty: none
    QString strControllo;                        // the control's design name ("txtIP(0)", "optTasso")
    ScritturaCaricamento modo = ScritturaCaricamento::Memorizzato;
    QString strGestore;                          // replayed click handler, by name ("optTasso_Click")
    std::function<void(const QVariant &)> scrivi;   // ScritturaCaricamento::Propria
};

class CalcoloVizar : public QDialog
{
    Q_OBJECT
public:
    explicit CalcoloVizar(QWidget *parent = nullptr);
    ~CalcoloVizar() override;

    // Public variables, set by the caller before exec().
    int intTipoPratica = 0;          // 0 injury, 1 death of a relative, 2 injury passed to the heirs
    bool bVizarDaMorte = false;      // kind 1
    bool bMostraHelp = true;
    int intColonnaScelta = 1;        // age column: 0 = age, 1 = age + 1
    QString strSezioniDaStampare;    // answer of the analytic-report chooser

    // Shared state of the window, written by its handlers.
    bool bPraticaModificata = false;
    std::array<QString, 9> arrOrigineValore;   // 0-7 used: "C" table value, "U" user value
    bool bBloccaCalcoloNascita = false;
    bool bTabellaBis = false;
    bool bAvvisoLegge57 = false;
    QVariant arrPosizioniMorte[5][11];
    bool bApplicaRivalutazione = false;
    Money curTotaleDanniSinistroE;
    Money curTotaleDanniSinistroL;
    int intSchedaCorrente = 0;
    // Currency of the element that last got the focus, per money pair.
    QString strValutaValoreLibero;
    QString strValutaReddito;
    std::unique_ptr<ExToolTip> objToolTip;
    // False when the opening failed: the caller shows nothing.
    bool bAperta = false;

    // The opening: everything before the window is shown. A failure is
    // reported and leaves bAperta false.
    void Form_Load();
    int exec() override;

    // The plain values of the window for reports and texts.
    ValoriCalcoloVizar Valori() const;

    // Click handlers by design name ("optApplicaVizarMorale_Click"), run by
    // the load and the opening where they replay them. CollegaClick connects
    // the handler to its control (an option array's selection, a check box,
    // a list's selection, a button) and registers it; the connection calls
    // it through the register, so registering anew replaces what runs.
    void CollegaClick(const QString &controllo, const QString &gestore, std::function<void(int)> fn);
    void RegistraGestore(const QString &gestore, std::function<void(int)> fn);
    std::function<void(int)> Gestore(const QString &gestore) const { return m_gestori.value(gestore); }
    // Runs a registered handler; false when none is registered by that name.
    bool EseguiGestore(const QString &gestore, int indice = 0);
    // Selects an element of an option array (or ticks a check box, index 1
    // for ticked) and runs the handler: the selection runs it when it
    // changes, and this call runs it when the element was already selected,
    // so it runs once either way. An index outside the array selects nothing.
    void ScegliERiprendi(const QString &controllo, int indice, const QString &gestore);
    // The load of a saved case, row by row, in its order.
    std::vector<PassoCaricamento> PassiCaricamento();

    // Commands and tabs.
    void cmdPulsante_Click(int Index);
    void cmdPulsante_Nuovo_Click(int Index);
    void cmdRipartizione_Click();
    void cmdTab_Click(int Index);
    void PreparaScheda();
    int IndiceScheda(const QString &didascalia) const;
    void MostraScheda(const QString &didascalia);
    // Sum of the damages at the accident date and the ledger run; false
    // when the ledger refused (its warning has been shown).
    bool Calcola();
    // The save: Registrata, or NonRegistrata (refused, failed, cancelled:
    // the case stays modified), or Ricaricare when another program saved the
    // case since it was read and the user keeps that version.
    enum class EsitoSalvataggio { Registrata, NonRegistrata, Ricaricare };
    EsitoSalvataggio RegistraPratica();
    // The user chose the version another program saved: the window closes,
    // and its opener opens the case again (ApriCalcoloVizar).
    bool bRicaricaPratica = false;
    // The opening tells that another program holds the case open (not
    // again when the case is opened anew after a reload).
    bool bAvvisaAperturaAltrove = true;

    // Help.
    void pctHelp_Click(int Index);
    void cmdHelpScheda_Click(int Index);
    void ApriArgomento(int idArgomento);

    // Age, months and share.
    void txtEtà_Change();
    void txtMesi_Change();
    void txtConcorsoDanneggiato_Change();
    void txtDanneggiato_Change();
    void txtDefunto_Change();

    // ---------------------------------------------------------- sections
    // Each section keeps its handlers, its state and its helpers in its own
    // file and connects them in its Collega... procedure, which
    // CollegaGestori() calls. Declarations go under the section's own heading.

    // Court table applied to the case (CalcoloVizarTabella.cpp).
    void CollegaGestoriTabella();
    // The application of the chosen table, step by step; a failing step is
    // reported under doTabellaTribunaliClick with its line and the next runs.
    void cboTabella_Click();
    // Type-ahead of the court list; true when the key was taken.
    bool cboTabella_KeyPress(int carattere);
    void lblVediPDF_Click();
    void lblVediPDF_MouseMove();
    void txtDanneggiato_MouseMove();
    void imgAnnulla_Click(int Index);
    void RiempiComboVizarMoraleDaMorte_a_punti(const QString &strTabella);
    // The entry selected in the court list ("" when none).
    QString TabellaScelta() const;
    QString strTabellaPrecedente;    // the last table applied in full
    bool bToolTipMostrato = false;

    // Biological damage and the case's dates (CalcoloVizarBiologico.cpp).
    void CollegaGestoriBiologico();
    void txtPuntiInvalidità_Change();
    void txtPuntiInvalidità_Spin(int direzione);   // 3 up, 4 down
    bool txtPuntiInvalidità_Validate();            // false: the focus stays
    void txtValorePuntoE_Change(int Index);
    void txtValorePuntoInterpolato_Change(int Index);
    void txtIPVizar_Change(int Index);
    void txtTotaleVizarBiologico_Change(int Index);
    void CalcolaCoefficienteRiduzione();
    void txtIP_Change(int Index);
    void txtIPModificata_Change(int Index);
    void txtIPSofferenza_Change(int Index);
    void txtAumentoDiminuzione_Change();
    void txtMod_ValorePuntoInterpolato_Change(int Index);
    bool txtMod_ValorePuntoInterpolato_Validate(int Index);
    void txtGiorniITA_Change();
    void txtGiorniITP_Change(int Index);
    void CalcolaInvaliditàTemporaneaParziale();
    void txtITA_Change(int Index);
    void txtITP_Change(int Index);
    void txtIT_Change(int Index);
    void txtMod_ValoreGiornalieroITA_Change(int Index);
    void txtValoreGiornalieroITA_Change(int Index);
    void txtPercentualeITA_Change();
    void txtPercentualeITP_Change(int Index);
    void txtParzialeITPE_Change(int Index);
    bool txtDataDiNascita_Validate();
    bool txtDataSinistro_Validate();
    bool txtDataLiquidazione_Validate();
    void cmdCalendario_Click(int Index);
    // What a new accident date changes besides the field handlers.
    void AggiornaDopoDataSinistro();
    // The aestimatio: each writes its summary field and returns the
    // percentage of the move; an amount of 0 or less writes 0. A missing table
    // date or index raises ErroreProgramma (the caller reports it) after
    // emptying the field.
    double RivalutaAllaDataSinistro(Money curImporto, int intIndice, bool bSenzaCoefficiente);
    double RivalutaAllaFineTemporanea(Money curImporto, bool bSenzaCoefficiente);
    double RivalutaMorteAllaDataSinistro(Money curImporto, bool bSenzaCoefficiente);
    double RivalutaCongiuntoAllaFineTemporanea(Money curImporto, bool bSenzaCoefficiente);
    double RivalutaCongiuntoAllaDataSinistro(Money curImporto, bool bSenzaCoefficiente);
    std::int32_t GiorniInvaliditàTemporanea() const;
    // Invalid without an accident date.
    QDate DataFineInvaliditàTemporanea() const;
    // The table date of the selected table; empty without a table or date.
    std::optional<QDate> DecorrenzaTabellaInUso() const;
    // Entry currencies of the two user values of these pages.
    QString strValutaValorePunto, strValutaValoreGiornaliero;
    QString strDataSinistroPrecedente;

    // Moral damage (CalcoloVizarMorale.cpp).
    void CollegaGestoriMorale();
    // Switch, liquidation kind, basis and measure.
    void optApplicaVizarMorale_Click(int Index);
    void optTipoLiquidazione_Click(int Index);
    void optSuInvalidità_Click(int Index);
    void optMisuraPercentuale_Click(int Index);
    // The share of the biological damage for the chosen basis and measure.
    Money VizarMoraleInPercentuale() const;
    // The refresh run by every change of the biological amounts (registered
    // as the handler "AggiornaMoraleProporzionale").
    void RinnovaQuotaProporzionale();
    void txtNumeratore_Change();
    void txtDenominatore_Change();
    void txtPerc_Change();
    void txtPercentuale_Change(int Index);
    // The other items and the total.
    void txtValoreLiberoPerPunto_Change(int Index);
    void txtDMPuntiInvalidità_Change();
    void txtForfait_Change(int Index);
    void txtForfait2_Change(int Index);
    void txtValoreGiornalieroDM_Change(int Index);
    void txtDMGiorniIT_Change(int Index);
    void txtDMPercentualeIT_Change(int Index);
    void txtDMValoreGiornalieroITE_Change(int Index);
    void txtDMTotaleIT_Change(int Index);
    // Writes the five temporary rows and returns their total.
    Money VizarMoraleInvaliditàTemporanea();
    void txtGiorniDegenza_Change();
    void txtNumeroInterventi_Change();
    void txtValoreGiornalieroDegenza_Change(int Index);
    void txtValoreIntervento_Change(int Index);
    void txtMod_Degenza_Change(int Index);
    void txtMod_Interventi_Change(int Index);
    void txtTotaleDegenza_Change(int Index);
    void txtTotaleInterventi_Change(int Index);
    void txtTotaleVizarMorale_Change(int Index);
    void ScriviTotaleVizarMorale();
    // Sub-tabs and the criteria picture.
    void SftTabs2_Click();
    void cmdCriteri_Click();
    void cmdChiudiCriteri_Click(int Index);
    // Focus currencies of the moral pairs ("Euro", "Lire", empty before the first focus).
    QString strValutaForfait2, strValutaValoreGiornalieroDM, strValutaMod_Degenza, strValutaMod_Interventi;

    // Death damages and loss of income (CalcoloVizarMorte.cpp).
    void CollegaGestoriMorte();
    // Award by the court's tables and the final measure.
    void cboCategoriaDanneggiati_Click();
    // The free description shown exactly while the list and its free-text
    // entry are; the notice of a table without death categories while no
    // award has been entered.
    void SeguiCategoriaLibera();
    void txtCategoriaDanneggiato_Change();
    void txtImportoMinimo_Change(int Index);
    void txtImportoMassimo_Change(int Index);
    void txtImportoMedio_Change(int Index);
    void txtImportoUnico_Change(int Index);
    void txtMod_ImportoUtente_Change(int Index);
    void txtAumentoDiminuzioneMorte_Change();
    void txtTotaleConclusivo_Change(int Index);
    void txtTotaleVizarMoraleDaMorte_Change(int Index);
    // Award by points.
    void cboVizarMorte_a_punti_Click(int Index);
    void txtVizarMorte_a_punti_Change(int Index);
    void txtEuroPerPunto_Change(int Index);
    void txtMod_EuroPerPunto_Change(int Index);
    void txtMisuraRisarcimento_Change(int Index);
    Money CalcolaAumentoRoma() const;
    Money CalcolaDiminuzioneRoma() const;
    void optAumentoRoma_Click(int Index);
    void optDiminuzioneRoma_Click(int Index);
    void FrazioneRoma_Change(bool bAumento, QLineEdit *campo);
    void txtPercAumentoRoma_Change();
    void txtPercDiminuzioneRoma_Change();
    void txtAumentoRoma_Change(int Index);
    void txtDiminuzioneRoma_Change(int Index);
    void txtRisarcimentoRoma_Change(int Index);
    void txtMod_MisuraRisarcimento_Change(int Index);
    // The deceased's theoretical damage and the relative's share.
    void txtAnniDefunto_Change();
    void txtMesiDefunto_Change();
    void txtVizarMorale100_Change(int Index);
    QString VizarMoraleBase(int k) const;
    QString QuotaVizarMorale(int k, Money importo) const;
    void optQuotaReddito2_Click(int Index);
    void FrazioneReddito2_Change(QLineEdit *campo);
    void txtVizarMoraleSuBiologico_Change(int Index);
    void txtMod_VizarMoraleSuBiologico_Change(int Index);
    // Marker 5 and the share from the base it names; bFrecce false leaves the arrows.
    void SceltaBaseMorale(bool bFrecce);
    void optQuotaReddito3_Click(int Index);
    void FrazioneReddito3_Change(QLineEdit *campo);
    void txtVizarMoraleAlSopravvissuto_Change(int Index);
    // The relative's loss of income.
    QString QuotaReddito(int k) const;
    void optQuotaReddito_Click(int Index);
    void FrazioneReddito_Change();
    void txtDPRedditoCongiunto_Change(int Index);
    void optDPTipoPerditaReddito_Click(int Index);
    void PeriodoReddito_Change();
    void cboTavolaSopravvivenzaReddito_Click();
    void txtCoefficienteSopravvivenzaReddito_Change();
    Money PerditaRedditoCongiunto() const;
    void txtForfaitReddito_Change(int Index);
    // Income basis, temporary and permanent loss of earnings.
    Money RedditoBase() const;
    void optTipoRedditoGenerica_Click(int Index);
    void lblTipoRedditoGenerica_Click(int Index);
    void optTriploPensione_Click(int Index);
    void txtRedditoEffettivo_Change(int Index);
    void txtTriploPensione_Change(int Index);
    void optApplicaDPIT_Click(int Index);
    void txtDPGiorniIT_Change(int Index);
    void txtDPPercentualeIT_Change(int Index);
    Money PerditaRedditoTemporanea(int riga) const;
    void txtDPParzialeITE_Change(int Index);
    void txtDPTemporanea_Change(int Index);
    Money PerditaRedditoPermanente() const;
    void optApplicaDPIP_Click(int Index);
    void cboTavolaSopravvivenza_Click();
    void IncapacitàSpecifica_Change(QLineEdit *campo);
    void txtCoefficienteSopravvivenza_Change();
    void txtDPSpecifica_Change(int Index);
    void txtTotaleVizarPatrimoniale_Change(int Index);
    // Focus currencies of the death and income pairs.
    QString strValutaMod_ImportoUtente, strValutaMod_EuroPerPunto, strValutaMod_MisuraRisarcimento;
    QString strValutaMod_VizarMoraleSuBiologico;


    // Material damages and advances grids (CalcoloVizarGriglie.cpp).
    void CollegaGestoriGriglie();
    // Leaving a grid's page, its rows into the ledger table, the totals.
    void EliminaRigheIncompleteAcconti();
    void EliminaRigheIncompleteDanniMateriali();
    void RegistraAccontiInScal();
    void RegistraDanniMaterialiInScal();
    void TotaliDanniMateriali();
    Money TotaleAcconti() const;
    // txtTotaleAcconti(0) = TotaleAcconti.
    void AggiornaTotaleAcconti();
    void RiportaTassiInScal();
    // True when no expense and no advance is dated before the date (the
    // check of a new accident date).
    bool VerificaDateMovimenti(const QString &strData) const;
    // True when no expense and no advance is dated after the date (the
    // check of a new liquidation date).
    bool VerificaDateMovimentiLiquidazione(const QString &strData) const;
    // The amount cell of a row in its currency's format: set by a date, by
    // the currency list or by the load.
    enum class OrigineFormato { Data, Elenco, Caricamento };
    void FormatoImportoDanniMateriali(int riga, bool bLire, OrigineFormato origine);
    void FormatoImportoAcconti(int riga, bool bLire);
    // The grids' events.
    void grdDanniMateriali_PastLastCell(bool avanti);
    void grdDanniMateriali_ButtonClick(int Col, int Row);
    void grdDanniMateriali_CellClick(int Col, int Row);
    void grdDanniMateriali_ListSelect(int Col, int Row);
    void grdDanniMateriali_EditTextChange(int Col, int Row);
    void grdDanniMateriali_InputError(int Col, int Row, int tipo);
    void grdDanniMateriali_EditModeChange(int Col, int Row, int Mode, bool ChangeMade);
    void grdDanniMateriali_KeyDown(int KeyCode);
    void grdDanniMateriali_KeyUp(int KeyCode);
    void grdDanniMateriali_CellExit(int Col, int Row, int NewCol, int NewRow);
    void grdDanniMateriali_Validate(bool &Cancel, QWidget *verso);
    void grdAcconti_PastLastCell(bool avanti);
    void grdAcconti_ButtonClick(int Col, int Row);
    void grdAcconti_CellClick(int Col, int Row);
    void grdAcconti_ListSelect(int Col, int Row);
    void grdAcconti_EditTextChange(int Col, int Row);
    void grdAcconti_InputError(int Col, int Row, int tipo);
    void grdAcconti_EditModeChange(int Col, int Row, int Mode, bool ChangeMade);
    void grdAcconti_KeyDown(int KeyCode);
    void grdAcconti_KeyUp(int KeyCode);
    void grdAcconti_Validate(bool &Cancel, QWidget *verso);
    // The cell last made active by a click or an arrow key (row 0: none yet).
    int lngColonnaCorrenteDanniMateriali = 0, lngRigaCorrenteDanniMateriali = 0;
    int lngColonnaCorrenteAcconti = 0, lngRigaCorrenteAcconti = 0;


    // Summary, revaluation and interest options, other damages (CalcoloVizarRiepilogo.cpp).
    void CollegaGestoriRiepilogo();
    // Revaluation and interest options, the imputation of the advances.
    void optApplicaRivalutazione_Click(int Index);
    void optApplicaInteressi_Click(int Index);
    void optSuQualeCapitale_Click(int Index);
    void optTasso_Click(int Index);
    void optImputazione_Click(int Index);
    // "Non calcolare": the aestimatio off.
    void chkNonCalcolareAestimatio_Click();
    // The summary: one change handler per array, by the element changed.
    void txtRiepilogoDBPerm_Change(int Index);
    void txtRiepilogoDBTemp_Change(int Index);
    void txtRiepilogoDM_Change(int Index);
    void txtRIepilogoDP_Change(int Index);
    void txtRiepilogoAltriDanni_Change(int Index);
    void txtRiepilogoDMat_Change(int Index);
    void txtRiepilogoDMat2_Change(int Index);
    void txtRiepilogoAcconti_Change(int Index);
    void txtRiepilogoAcconti2_Change(int Index);
    void txtDevalutazioneDataSinistroE_Change(int Index);
    void txtDevalutazioneDataSinistroL_Change(int Index);
    void txtDevalutazioneFineTemporanea_Change(int Index);
    void txtRiepilogoMorte_Change(int Index);
    void txtRiepilogoCongiunto_Change(int Index);
    // The two totals of the summary recomputed for the case kind: the base
    // total in both currencies, its lire always from its euro; the
    // "aestimatio" total in euro (element 0) or in lire (1).
    void TotaleBase();
    void TotaleAestimatio(int Index);
    // tipo 0: to the end of the temporary disability; 1: temporary or moral
    // damage to the accident date; 2: a death item to the accident date.
    void PassoRivalutazione(const std::function<double()> &routine, QLabel *didascalia, int tipo, Money importoVoce);
    // The base total as numbers; its two boxes show them as "€ ..." and "L ...".
    Money curTotaleLiquidazioneDanniE, curTotaleLiquidazioneDanniL;
    // The amount fields of the material damages, other damages and advances.
    void txtDMCategoria_Change(int Index);
    void txtAltriDanniDescrizione_Change(int Index);
    void txtAltriDanniImportoE_Change(int Index);
    void txtAltriDanniImportoL_Change(int Index);
    void SommeAltriDanni();
    // The other damages' total at the injured party's share, and its lire.
    void TotaleAltriDanniAQuota();
    std::array<QString, 5> arrValutaAltriDanni;


    // Report commands and the movement detail (CalcoloVizarStampe.cpp).
    // What each completed ledger run keeps for the movement detail and the
    // reports; Calcola() empties it at the start of a run and records it at
    // the end of a completed one (RegistraUltimoCalcolo).
    struct UltimoCalcolo
    {
        bool bCompletato = false;            // the last run completed
        bool bRivalutazioneSuCapitale = false;
        int intSuQualeCapitale = 0;          // kept from the last run with interest
        int intMetodo = 0;
        bool bIndiceCorretto = true;
        QString strMeseIndiceFine, strAnnoIndiceFine, strIndIstatFine;
    };
    UltimoCalcolo ultimoCalcolo;
    void AzzeraUltimoCalcolo();
    void RegistraUltimoCalcolo(const EsitoRegistro &esito);
    // The window's values with the report inputs filled.
    ValoriCalcoloVizar ValoriStampa() const;
    // The commands: button 10 (the movement detail), 15, 16 and 19 (the
    // reports), 4 (the explanatory text). Each runs "Calcola" first and
    // stops after its warning when the run does not complete.
    void MostraDettaglioMovimenti();
    void StampaSintetica();
    void StampaAnalitica();
    void StampaDispositivo();
    void CreaTestoMotivazione();


    // Controls by design name ("txtIP(0)").
    QWidget *controllo(const QString &nome) const { return m_controlli.value(nome); }
    QLineEdit *campo(const QString &nome) const;

    // ---------------------------------------------------------- controls
    // Party frame.
    QGroupBox *frmDanneggiato = nullptr;
    QLabel *pctVizarDaLesioni = nullptr, *pctVizarDaMorte = nullptr, *pctVizarDaLesioniTrasmesso = nullptr;
    QVector<QLabel *> lblDanneggiato;        // 0-15
    QLineEdit *txtDanneggiato = nullptr, *txtDefunto = nullptr;
    CampoData *txtDataDiNascita = nullptr, *txtDataSinistro = nullptr, *txtDataLiquidazione = nullptr;
    QLineEdit *txtEtà = nullptr, *txtMesi = nullptr;
    QLineEdit *txtConcorsoDanneggiato = nullptr, *txtResponsabilitaDanneggiante = nullptr;
    QComboBox *cboTabella = nullptr;
    QLabel *lblVediPDF = nullptr;
    QHash<int, QToolButton *> cmdCalendario;   // 0 birth, 1 accident, 4 liquidation

    // Tabs and commands.
    QVector<QPushButton *> cmdTab;            // 0-9
    QStackedWidget *stkSchede = nullptr;
    QVector<QWidget *> pctTab;                // 0-9
    QVector<QPushButton *> cmdHelpScheda;     // 0-9
    QVector<QPushButton *> pctHelp;           // 0-49
    QHash<int, QPushButton *> cmdPulsante;    // 4, 9, 10, 15, 16, 19
    QVector<QPushButton *> cmdPulsante_Nuovo; // 0-3
    QPushButton *cmdRipartizione = nullptr;

    // Page 0: biological damage.
    QGroupBox *frmInvaliditàPermanente = nullptr, *frmInabilitàTemporanea = nullptr;
    QLineEdit *txtPuntiInvalidità = nullptr, *txtAumentoDiminuzione = nullptr;
    QVector<QLineEdit *> txtIP, txtIPVizar, txtIPSofferenza, txtIPModificata;
    QVector<QLineEdit *> txtValorePuntoInterpolato, txtMod_ValorePuntoInterpolato;
    QLineEdit *txtGiorniITA = nullptr, *txtPercentualeITA = nullptr;
    QVector<QLineEdit *> txtValoreGiornalieroITA, txtMod_ValoreGiornalieroITA, txtITA;
    QVector<QLineEdit *> txtGiorniITP, txtPercentualeITP;   // 0-3
    QLineEdit *txtGiorniDegenza = nullptr, *txtNumeroInterventi = nullptr;
    QVector<QLineEdit *> txtValoreGiornalieroDegenza, txtValoreIntervento, txtMod_Degenza, txtMod_Interventi;
    QVector<QLineEdit *> txtTotaleDegenza, txtTotaleInterventi;
    QLabel *lblDegenzaSenzaValore = nullptr, *lblInterventoSenzaValore = nullptr;
    QHash<int, QLabel *> lblDBio;
    QVector<QLineEdit *> txtValorePuntoE, txtTotaleVizarBiologico, txtITP, txtIT;
    QVector<QLineEdit *> txtParzialeITPE, txtParzialeITPL;   // 0-3
    QLineEdit *txtCoefficienteRiduzione = nullptr;
    QVector<QLabel *> lblMinMax;              // 0-8
    QLabel *lblSuperato20PerCento = nullptr;
    QLabel *lblValoreGiornalieroMancante = nullptr;
    QLabel *lblTabellaSenzaValori = nullptr;
    QWidget *shpSuperato20PerCento = nullptr;

    // Page 1: non-pecuniary damage.
    QVector<QRadioButton *> optApplicaVizarMorale, optTipoLiquidazione, optSuInvalidità, optMisuraPercentuale;
    QGroupBox *frmPercentuale = nullptr, *frmForfait = nullptr, *frmMisuraPercentuale = nullptr;
    QHash<int, QGroupBox *> frmVizarMorale;
    QLineEdit *txtNumeratore = nullptr, *txtDenominatore = nullptr, *txtPerc = nullptr;
    QVector<QLineEdit *> txtPercentuale, txtValoreLiberoPerPunto, txtForfait, txtForfait2, txtValoreGiornalieroDM;
    QHash<int, QLabel *> lblDM;
    QLineEdit *txtDMPuntiInvalidità = nullptr;
    QVector<QLineEdit *> txtDMGiorniIT, txtDMPercentualeIT, txtDMValoreGiornalieroITE, txtDMValoreGiornalieroITL;  // 0-4
    QVector<QLineEdit *> txtDMTotaleIT, txtTotaleVizarMorale;
    QPlainTextEdit *txtMetodoCalcoloVizarMorale = nullptr;
    QGroupBox *Frame26 = nullptr;
    QTabWidget *SftTabs2 = nullptr;
    QPushButton *cmdCriteri = nullptr;
    QLabel *Picture3 = nullptr;                     // the criteria picture over Frame26
    QPushButton *cmdChiudiCriteri = nullptr;        // "cmdChiudiCriteri(4)"
    // Arrows at the value in use and undo images of the user values, by
    // design index (every page's: 0-3 biological, 4-9 moral, 18-29 death).
    QHash<int, QLabel *> imgFreccia, imgAnnulla;

    // Page 2: death of a relative.
    QComboBox *cboCategoriaDanneggiati = nullptr;
    QLineEdit *txtCategoriaDanneggiato = nullptr, *txtAumentoDiminuzioneMorte = nullptr;
    QLabel *lblMorteSenzaImporti = nullptr;
    QVector<QLineEdit *> txtMod_ImportoUtente, txtImportoMedio, txtImportoUnico;
    QLineEdit *txtAnniDefunto = nullptr, *txtMesiDefunto = nullptr;
    QVector<QRadioButton *> optQuotaReddito2, optQuotaReddito3;
    QLineEdit *txtNumReddito2 = nullptr, *txtDenReddito2 = nullptr, *txtNumReddito3 = nullptr, *txtDenReddito3 = nullptr;
    QVector<QLineEdit *> txtVizarMoraleSuBiologico, txtMod_VizarMoraleSuBiologico;
    QVector<QComboBox *> cboVizarMorte_a_punti;     // 0-4
    QVector<QLineEdit *> txtVizarMorte_a_punti;     // 0-4, 5 the total
    QVector<QLineEdit *> txtEuroPerPunto, txtMod_EuroPerPunto, txtMisuraRisarcimento, txtMod_MisuraRisarcimento;
    QVector<QRadioButton *> optAumentoRoma, optDiminuzioneRoma;   // 0-4
    QLineEdit *txtNumeratoreAumentoRoma = nullptr, *txtDenominatoreAumentoRoma = nullptr, *txtPercAumentoRoma = nullptr;
    QLineEdit *txtNumeratoreDiminuzioneRoma = nullptr, *txtDenominatoreDiminuzioneRoma = nullptr,
              *txtPercDiminuzioneRoma = nullptr;
    QVector<QGroupBox *> frmMorte;                  // 0-10
    QHash<int, QLabel *> lblMorte;
    QVector<QPlainTextEdit *> txtCriterioMorte;     // 0 the court's, 1 the category's
    QVector<QLineEdit *> txtImportoMinimo, txtImportoMassimo, txtTotaleConclusivo, txtTotaleVizarMoraleDaMorte;
    QVector<QLineEdit *> txtVizarMorale100, txtVizarMoraleAlSopravvissuto;
    QVector<QLineEdit *> txtRisarcimentoRoma, txtAumentoRoma, txtDiminuzioneRoma;
    QVector<QLabel *> pctSequenza;                  // 0-3

    // Page 3: loss of income.
    QVector<QRadioButton *> optTipoRedditoGenerica, optTriploPensione, optApplicaDPIP, optApplicaDPIT;
    QVector<QRadioButton *> optDPTipoPerditaReddito, optQuotaReddito;
    QVector<QLineEdit *> txtRedditoEffettivo, txtDPGiorniIT, txtDPPercentualeIT, txtForfaitReddito;
    QComboBox *cboTavolaSopravvivenza = nullptr, *cboTavolaSopravvivenzaReddito = nullptr;
    QLineEdit *txtScarto = nullptr, *txtInvaliditàSpecifica = nullptr, *txtCoefficienteSopravvivenza = nullptr;
    QLineEdit *txtPerditaAnni = nullptr, *txtPerditaMesi = nullptr, *txtTassoAnnuo = nullptr;
    QLineEdit *txtCoefficienteSopravvivenzaReddito = nullptr, *txtNumReddito = nullptr, *txtDenReddito = nullptr;
    QGroupBox *frmIncapacitàSpecifica = nullptr, *frmDPInabilitàTemporanea = nullptr;
    QVector<QGroupBox *> Frame15;                   // 0-3
    QHash<int, QLabel *> lblDPat;
    QVector<QLabel *> lblTipoRedditoGenerica;
    QVector<QLineEdit *> txtTriploPensione, txtDPParzialeITE, txtDPParzialeITL, txtDPTemporanea;  // rows 0-4
    QVector<QLineEdit *> txtDPSpecifica, txtTotaleVizarPatrimoniale, txtDPRedditoCongiunto;      // 0-5 the last

    // Page 4: material damages.
    GrigliaMovimenti *grdDanniMateriali = nullptr;
    QVector<QGroupBox *> frmDanniMateriali;
    QVector<QLineEdit *> txtDMSpeseMediche, txtDMDanniACose, txtDMAltreSpese, txtDMSpeseLegali;
    QVector<QLineEdit *> txtSommaDM, txtTotaleDanniMateriali;
    QHash<int, QLabel *> lblDMat;
    QStringList arrCategorieSpese;

    // Page 5: other damages.
    QGroupBox *frmAltriDanni = nullptr;
    QVector<QLineEdit *> txtAltriDanniDescrizione, txtAltriDanniImportoE, txtAltriDanniImportoL, txtSommaAltriDanni;
    QVector<QLineEdit *> txtTotaleAltriDanni;
    QHash<int, QLabel *> lblAltriDanni;

    // Page 6: advances.
    GrigliaMovimenti *grdAcconti = nullptr;
    QVector<QRadioButton *> optImputazione;
    QVector<QLineEdit *> txtTotaleAcconti;
    QVector<QGroupBox *> frmAcconti;
    QHash<int, QLabel *> lblAcconti;          // 0-2, 7

    // Page 7: summary.
    QCheckBox *chkNonCalcolareAestimatio = nullptr;
    QVector<QLineEdit *> txtRiepilogoDBTemp, txtRiepilogoDM, txtRIepilogoDP, txtRiepilogoAltriDanni;
    QVector<QLineEdit *> txtDevalutazioneDataSinistroE, txtRiepilogoMorte, txtRiepilogoCongiunto;
    QVector<QLineEdit *> txtRiepilogoDMat, txtRiepilogoAcconti;
    QVector<QLineEdit *> txtRiepilogoDBPerm, txtDevalutazioneFineTemporanea, txtDevalutazioneDataSinistroL;
    QVector<QLineEdit *> txtRiepilogoDMat2, txtRiepilogoAcconti2;
    QVector<QLineEdit *> txtTotaleLiquidazioneDanni, txtTotaleLiquidazioneAestimatio;
    QHash<int, QGroupBox *> frmRiep;          // 0-5
    QHash<int, QLabel *> lblRiep;             // 0-29
    QLabel *Label1 = nullptr, *Label2 = nullptr, *lblNonCalcolareAestimatio = nullptr;

    // Page 8: revaluation and interest.
    QVector<QRadioButton *> optApplicaRivalutazione, optIndiceISTAT, optApplicaInteressi, optTasso;
    QVector<QRadioButton *> optSuQualeCapitale, optFrequenzaRivalutazione;
    QLineEdit *txtTassoLibero = nullptr;
    QVector<QLineEdit *> txtImportoE, txtImporto;   // 0-6
    QVector<QLabel *> lblRivalutazione;             // 0-14
    QFrame *shpMessaggio = nullptr;                 // the stale-index notice and its frame
    QLabel *lblMessaggio = nullptr;
    QGroupBox *Frame11 = nullptr, *Frame13 = nullptr;

    // Page 9: printing.
    QVector<QRadioButton *> optStampe;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void reject() override;

private:
    // Building the controls (CalcoloVizarControlli.cpp).
    void CostruisciControlli();
    void CollegaGestori();
    template <class T> T *registra(T *w, const QString &nome);
    QLineEdit *nuovoCampo(QWidget *padre, const QString &nome, bool calcolato = false);
    QVector<QLineEdit *> nuoviCampi(QWidget *padre, const QString &nome, int n, bool calcolato = false);
    QVector<QRadioButton *> nuoveOpzioni(QWidget *padre, const QString &nome, const QStringList &didascalie);
    QLabel *nuovaEtichetta(QWidget *padre, const QString &nome, const QString &testo = QString());
    QGroupBox *nuovaCornice(QWidget *padre, const QString &nome, const QString &titolo);
    GrigliaMovimenti *nuovaGriglia(QWidget *padre, const QString &nome);
    // Lays every page out by its table of frames and rows (the last step of
    // CostruisciControlli), and gives the fields their widths and rules.
    void DisponiControlli();
    void ImpostaRegoleCampi();
    // The Tab order of the frames' controls by their rows and columns, the
    // frames one after the other.
    void OrdinaTabulazione(const QList<QWidget *> &cornici);
    // An integer field limited to a range: typing that would leave it is
    // refused, a value written by code outside it is put back.
    void LimitaIntero(QLineEdit *campo, int minimo, int massimo);
    // The other number fields refuse, where typed, a number beyond their range.
    void LimitaImmissioni();
    // The caption a user reads beside or above a field (its frame's title
    // added), for the messages that name it.
    QString DidascaliaCampo(const QWidget *campo) const;
    // The first input the save cannot store as it stands (a date that is
    // not a date, an amount that is not a number, a value out of its
    // range), with the reason; nullptr when every one can be stored.
    QWidget *CampoNonRegistrabile(QString &motivo) const;
    // What every way that stores or computes runs first: the checks of the
    // controls being left, then every value of the case by its field's check
    // and by what the archive can keep. The first refusal is shown with its
    // field's message, its page shown and the focus on it: false.
    enum class Procedura { Registrazione, Calcolo };
    bool VerificaValori(Procedura procedura);
    // The page of the field shown, and the focus on the field.
    void MostraCampo(QWidget *campo);
    // A saved case holding a value its field refuses is told so at the
    // opening, in place of what the load could not compute from it (those
    // failures told otherwise, each once).
    void SegnalaValoreRifiutatoAllApertura(const std::vector<struct SegnalazioneCalcolo> &segnalazioniDelCaricamento);
    // The table a saved case names when the archive lacks it (its key, as
    // stored): named at the opening, kept by a save that chose no other
    // table, and the reason Calcola refuses. Empty once a table is chosen.
    QString m_strTabellaMancante;
    void SegnalaTabellaMancanteAllApertura();
    // False, with the message naming the table and the focus on the table
    // list, while the case's own table is missing and no other is chosen.
    bool TabellaDellaPraticaPresente();
    // The header confirmed for this opening differs from the stored row:
    // the case opens modified, so that the change is saved or asked about.
    bool m_bIntestazioneCambiata = false;

    // The opening's steps (CalcoloVizar.cpp) and the case (CalcoloVizarPratica.cpp).
    void ImpostaCornicePerTipo();
    void ImpostaSchedePerMorte();
    void ImpostaAiuti();
    void RiempiElenchi();
    void ImpostaNuovaPratica();
    bool CaricaPratica();
    void CaricaSpeseEAcconti();
    void ScriviDidascalieRisultato();
    void ScriviDidascalieQuota();
    void Posiziona();
    bool ChiediChiusura();
    void EseguiTasto(const TastoCalcolo &tasto);
    // The complete rows of the two grids; the caption of the page whose
    // grid holds a row neither empty nor complete, empty when none does.
    QString RigheGriglie(std::vector<SpesaPratica> &spese, std::vector<AccontoPratica> &acconti) const;

    // The court table (CalcoloVizarTabella.cpp).
    void AbilitaOpzioniRivalutazione(const QString &strTabella);
    QDate DataSinistro() const;   // raises when the field holds no date
    void ApplicaPuntoTabella(PassiProcedura &passo, const QString &strTabella);
    void ApplicaValoriGiornalieri(PassiProcedura &passo, const QString &strTabella);
    void DomandaValoriUtente();
    void ApplicaCriterioMorte(PassiProcedura &passo, const QString &strTabella);
    void TogliValoriTabella(PassiProcedura &passo);
    void DisponiFrameMorte(const LayoutMorte &l);
    void ScriviVizarMorale100();
    void MostraSuggerimento(QWidget *proprietario, const QString &testo);
    void ConfermaValoriUtenteDegenzaInterventi();
    void AnnullaValoriUtenteDegenzaInterventi();
    void AzzeraImportoUtenteMorte();
    void AnnullaValoreUtenteMorale(int Index);

    // Biological damage and dates (CalcoloVizarBiologico.cpp).
    struct DatiPermanente
    {
        QString strTabella;
        QString strPunti;
        Money punti;
        Money quota;
        QString colonna;
    };
    DatiPermanente LeggiDatiPermanente(const QString &strTabella) const;
    double ImportoTabellaPermanente(const DatiPermanente &d, const QString &variante = QString()) const;
    bool EtàInserita() const;
    // Points above 9 on a micro-permanent table: no row of the table holds them.
    bool PuntiOltreLaTabella() const;
    void AggiornaPermanentePerPunti(PassiProcedura &passo);
    void ScriviPermanenti(PassiProcedura &passo, const QString &tabella, bool bCalcola, const std::array<int, 5> &righe);
    void RicalcolaTemporaneaAssoluta(PassiProcedura &passo, bool bNonCalcolareSeDevaluta);
    bool TabellaSenzaValori(PassiProcedura &passo, int riga, const QString &tabella);
    void MostraSuddivisioneBis();
    void ScriviValorePuntoInterpolato(const DatiPermanente &d);
    void ScriviImportiPermanenti(const DatiPermanente &d);
    void ScriviRangeValorePunto(const DatiPermanente &d);
    void AggiornaDidascaliaSuperato20(const DatiPermanente &d);
    void AzzeraImportiPermanenti();
    void AggiornaTestoAumentoPersonalizzato();
    void RinfrescaMoraleProporzionale();
    void ScriviTotaleBiologico();
    void AbilitaAumentoPersonalizzato(bool abilitato);
    void MostraFrecce(int frecciaTabella, int frecciaUtente, int annulla, const QString &origine);
    Money ValoreGiornalieroInUso() const;
    // A table chosen that gives no daily value for the temporary disability,
    // and none typed by the user.
    bool ValoreGiornalieroMancante() const;
    void AggiornaAvvisoGiornaliero();
    // The notice of a chosen table without values, by the table in use.
    void AggiornaAvvisoTabellaSenzaValori();
    // The moral damage in use with a table that gives no hospital-day (or
    // operation) value, and none typed by the user.
    bool DegenzaSenzaValore() const;
    bool InterventoSenzaValore() const;
    void AggiornaAvvisiDegenzaInterventi();
    // Before a run: the days of temporary disability, the hospital days and
    // the operations priced 0 for want of a value of the table are said in
    // one warning, once for that table and those counts.
    void AvvisoValoriMancantiPrimaDelCalcolo();
    QString m_strAvvisoValoriMancantiDetto;
    void ScriviITA();
    void svuotaZero(QLineEdit *campo);
    void ScriviRiepilogoTemporaneo();
    void ScriviDidascaliaFineTemporanea(bool bNonCalcolareSeDevaluta);
    void ScriviDidascalieDataSinistro();
    void DidascalieSpostatiAllaDataSinistro(const QDate &dataTabella);
    void ScriviTesteDataSinistro();
    void SeguiDateNelleDidascalie();
    double Rivaluta(Money curImporto, const QDate &dataTarget, bool bSenzaCoefficiente, QLineEdit *risultato);
    void DidascaliaSenzaRivalutazione(const QLineEdit *risultato);
    // The caption of lblRiep(indice) as the summary page is built.
    static QString DidascaliaRiepilogo(int indice);
    void impostaTestoControllo(const QString &nome, const QString &testo);
    void RiportaFuoco(QWidget *campo);
    bool VerificaLegge57();
    bool DataDigitataValida(CampoData *campo, bool &bRifiuta);
    void EtàDaDate();
    void EtàDaDateLimitata();
    bool m_bRiportaFuoco = false;
    // The check a control runs when it is left, by the control (the table
    // list checks the accident date): the field sent back to on a refusal
    // and the check.
    struct Convalida
    {
        QPointer<QWidget> campo;
        std::function<bool()> verifica;
    };
    QHash<QWidget *, Convalida> m_convalide;
    // The checks of controls left whose turn in the event loop has not come.
    struct ConvalidaInSospeso
    {
        int numero = 0;
        QPointer<QWidget> campo;
        std::function<bool()> verifica;
    };
    std::vector<ConvalidaInSospeso> m_convalideInSospeso;
    // The field whose check refused last, and its text then.
    struct Rifiuto
    {
        QPointer<QWidget> campo;
        QString testo;
    };
    Rifiuto m_ultimoRifiuto;
    int m_numeroConvalida = 0;
    // Runs a check; a refusal sends the focus back to its field (unless the
    // check sent it elsewhere). False when refused.
    bool EseguiConvalida(const QPointer<QWidget> &campo, const std::function<bool()> &verifica);
    // The checks pending, then the check of the control that has the focus,
    // as leaving it runs it: false at the first refusal (its message shown).
    bool VerificaCampiInUscita();
    // The first value of the case that the check of its own field refuses,
    // with that check's message; nullptr when none is. Changes nothing.
    QWidget *ValoreRifiutato(QString &messaggio) const;
    // A refusal that gave the focus to another control on purpose.
    bool m_bFuocoAltrove = false;
    // The accident date refused by the Law 57/2001 check, to be checked
    // again when the table list is left.
    bool m_bDataSinistroInSospeso = false;
    // The table without values whose notice has been shown since it was chosen.
    QString m_strTabellaSenzaValoriDetta;
    QHash<QWidget *, QString> m_testoDataAllIngresso;

    // Age procedure (CalcoloVizarDanneggiato.cpp).
    void ProceduraEtà();
    void AggiornaImportiPerEtà();

    // Helpers for the handlers.
    // A user pair's change: false when it must stop (the element changed is
    // the twin of the one being typed into); otherwise the other element is
    // written, without the write echoing back.
    bool SpecchiaCoppia(const QVector<QLineEdit *> &coppia, int Index, QString &valuta);
    // Runs a handler's body; an error is reported under the handler's name
    // and the window stays usable.
    void Protetto(const char *procedura, const std::function<void()> &corpo);
    // A field read as an amount; a field the window does not have reads 0.
    Money Importo(const QString &nome) const;
    void Modificata()
    {
        if (m_senzaModifiche == 0)
            bPraticaModificata = true;
    }
    // While one lives, the handlers that run do not mark the case modified.
    struct SenzaModifiche
    {
        explicit SenzaModifiche(CalcoloVizar &w) : m_w(w) { ++m_w.m_senzaModifiche; }
        ~SenzaModifiche() { --m_w.m_senzaModifiche; }
        CalcoloVizar &m_w;
    };
    int m_senzaModifiche = 0;
    void selezionaOpzione(const QVector<QRadioButton *> &opzioni, int indice);
    int opzioneScelta(const QVector<QRadioButton *> &opzioni) const;
    bool visibile() const { return isVisible(); }
    void AggiornaOrigine(int indice, QLineEdit *tabella, QLineEdit *utente);

    void ScriviPasso(const PassoCaricamento &passo, const QVariant &valore);
    // The result panel emptied, its captions as before any run.
    void AzzeraRisultato();
    std::array<QString, 15> m_didascalieRisultato;
    // The moved amounts of the summary whose move failed, with the reason:
    // a run would leave them out of the total, so none is made.
    QHash<const QLineEdit *, QString> m_rivalutazioniMancate;
    bool RivalutazioniComplete();
    QButtonGroup *gruppo(const QString &nome) const { return m_gruppi.value(nome); }

    QHash<QString, QWidget *> m_controlli;
    QList<QObject *> m_inizioAzione;   // the inputs whose changes are actions
    QHash<QString, QButtonGroup *> m_gruppi;
    QHash<QString, std::function<void(int)>> m_gestori;
    QSet<QString> m_clickCollegati;
    QHash<QString, QVariant> m_rigaInCaricamento;   // the row while the load writes it
    QHash<const QLineEdit *, std::pair<int, int>> m_intervalli;   // the ranges of LimitaIntero
    bool m_chiusuraConfermata = false;
    // The claim, seen by the other programs, that this window holds the case.
    std::unique_ptr<PraticaAperta> m_praticaAperta;
    void AvvisaPraticaApertaAltrove();
    QString TestoPraticaModificataAltrove(const VersionePratica &memorizzata) const;
    // "15/2009", "15/2009-2": the case as the messages name it.
    QString NumeroPraticaAperta() const;
    void ChiudiPerRicaricare();
    bool m_primaAttivazione = true;
    const QEvent *m_tastoInCorso = nullptr;
    QPointer<QWidget> m_destinatarioTasto;
    QPointer<Attendere> m_attendere;
};

// Opens the calculation window on PraticaCorrente, modally; returns the
// dialog's result (or QDialog::Rejected when the opening failed). A window
// closed to take another program's version is opened again on the case.
int ApriCalcoloVizar(int intTipoPratica, bool bVizarDaMorte, bool bMostraHelp, QWidget *parent = nullptr);
// PraticaCorrente made ready to be opened anew: the stored header read again
// and the version left to the next read.
void PreparaRiaperturaPratica();
