// The calculation window's own life cycle: the opening, the tabs and their
// leave work, the commands, the keys, the help and the closing question.

#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "cases/ArchivioPratiche.h"

#include "db/AccessoArchivio.h"
#include "core/Applicazione.h"
#include "db/Archivio.h"
#include "ui/Controlli.h"
#include "core/Date.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "ui/Guida.h"
#include "ui/FinestraPrincipale.h"
#include "ui/DomandaChiusura.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "core/Valori.h"
#include "calc/FoglioDiCalcolo.h"
#include "calc/FonteRivalutazioneArchivio.h"
#include "calc/PassiProcedura.h"
#include "calc/SceltaColonna.h"
#include "calc/RegistroMovimenti.h"
#include "calc/RisultatoLiquidazione.h"
#include "calc/TabellaScal.h"
#include "tables/ChiaviTabelle.h"
#include "ui/BloccoNote.h"
#include "ui/CampoData.h"
#include "ui/ExToolTip.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/msgform.h"
#include "ui/Word.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>

// The one set of hooks the window calls to reach other parts of the program, made at the first
// call and shared by reference from then on. A hook may be left empty, so callers test it first:
// without one, the calculator, the notes, the column choice, the help topics and the share-out
// sheet fall back on the code here, while other commands do nothing.
CollegamentiCalcoloVizar &CollegamentiCalcolo()
{
    static CollegamentiCalcoloVizar collegamenti;
    return collegamenti;
}

namespace {

const QString strTastiStato = QStringLiteral(
    "F1=Help | F2=Calc. | F3=Euro/Lire | F4=Notes | F5=Microperm. | F6=Trib. | F7=Tab.access. | F8=ISTAT | F9=T.legale");

const QString strDomandaChiusura =
    QStringLiteral("Si conferma la chiusura della finestra per il calcolo del danno biologico?");

// Null when there is no main window. Form_Load writes the key legend here and both ways of closing
// clear it, testing the pointer first.
QLabel *pannelloTasti()
{
    FinestraPrincipale *m = FinestraPrincipale::istanza();
    return m ? m->pannelloStato(QStringLiteral("Tasti")) : nullptr;
}

// The desktop's calculator, when one is found; a warning otherwise.
void avviaCalcolatrice()
{
    // The first name that is both found and started ends the search. One that is found but fails
    // to start does not stop it: the next name is tried, and the warning comes after the last.
    for (const char *nome : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"}) {
        const QString percorso = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!percorso.isEmpty() && QProcess::startDetached(percorso, {}))
            return;
    }
    MessaggioAvviso(QStringLiteral("Non trovo una calcolatrice da avviare"));
}

// The program's own text window in place of the system's text editor.
void apriBloccoNote(QWidget *proprietario)
{
    auto *testo = new BloccoNote(proprietario);
    // show() returns at once and no pointer is kept, so the window has to free itself when the
    // user closes it. Without this it would stay in memory until its owner goes.
    testo->setAttribute(Qt::WA_DeleteOnClose);
    testo->show();
}

} // namespace

// Builds the controls, notes the captions of the result panel and connects the handlers, but reads
// nothing from the archive. That is left to Form_Load, which needs intTipoPratica, bVizarDaMorte
// and bMostraHelp already set by the caller.
CalcoloVizar::CalcoloVizar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalcoloVizar"));
    // ApriCalcoloVizar keeps this window on the stack and reads bRicaricaPratica after exec has
    // returned, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    for (QString &m : arrOrigineValore)
        m = QStringLiteral("C");
    CostruisciControlli();
    // The captions are noted while they still read as built. A run writes percentages and other
    // texts over some of them, and AzzeraRisultato puts 7, 10, 13 and 14 back from this copy.
    for (int i = 0; i < lblRivalutazione.size(); ++i)
        m_didascalieRisultato[std::size_t(i)] = lblRivalutazione[i]->text();
    CollegaGestori();
    // Installed on the application because a key event goes to the control with the focus, not to
    // the window. The price is that eventFilter sees the events of other windows too and has to
    // turn them away itself.
    qApp->installEventFilter(this);
}

CalcoloVizar::~CalcoloVizar()
{
    // Taken off first, while the members that eventFilter reads are still whole.
    qApp->removeEventFilter(this);
    // An action a failure cut short ends with the window.
    ProfonditàAzioneCalcolo() = 0;
    SegnalazioniDetteNellAzione().clear();
    delete m_attendere;
    // The hourglass of the opening ends at the first activation, or here.
    if (m_primaAttivazione && bAperta)
        PuntatoreNormale();
}

// Null both when no control has that name and when the control is not a line edit, so a mistyped
// name shows up as a null pointer at the caller.
QLineEdit *CalcoloVizar::campo(const QString &nome) const
{
    return qobject_cast<QLineEdit *>(m_controlli.value(nome));
}

// An index outside the group, such as -1 for no choice, leaves the selection as it is. Selecting
// the button that is already checked emits no signal, so code that needs the handler in that case
// has to call it.
void CalcoloVizar::selezionaOpzione(const QVector<QRadioButton *> &opzioni, int indice)
{
    if (indice >= 0 && indice < opzioni.size())
        opzioni[indice]->setChecked(true);
}

// Callers take a result equal to the group's size or above as no choice: they either compare it
// with size() before using it as an index or cap it with std::min.
int CalcoloVizar::opzioneScelta(const QVector<QRadioButton *> &opzioni) const
{
    QList<QAbstractButton *> b;
    for (QRadioButton *o : opzioni)
        b << o;
    return IndiceOpzioneScelta(b);
}

// Works out again where the value in slot indice comes from, by comparing the amounts of the two
// fields. The slots start as "C", set in the constructor and again in Form_Load before the case is
// read.
void CalcoloVizar::AggiornaOrigine(int indice, QLineEdit *tabella, QLineEdit *utente)
{
    arrOrigineValore[std::size_t(indice)] = OrigineValore(ValoreCampo(tabella), ValoreCampo(utente));
}

// Qt runs the slots of a signal in the order they were connected, and this method relies on it:
// first the mark that the case changed, then the handlers of the window and its sections, last the
// end of the action. A new handler belongs before the final loop.
void CalcoloVizar::CollegaGestori()
{
    // Every input marks the case modified, whoever writes it.
    for (QWidget *w : std::as_const(m_controlli)) {
        // Fields that are read-only at this moment are left out, so results the program writes
        // into them do not count as a change. The test is made once, here: making a field
        // read-only later does not undo its connection.
        if (auto *t = qobject_cast<QLineEdit *>(w); t && !t->isReadOnly())
            connect(t, &QLineEdit::textChanged, this, [this] { Modificata(); });
    }
    for (QButtonGroup *g : findChildren<QButtonGroup *>()) {
        // The print choice is not stored with the case, so changing it must not lead to a question
        // about saving.
        if (g->objectName() == QLatin1String("optStampe"))
            continue;
        // Moving the choice from button 0 to button 1 emits the signal twice, for 0 with false and
        // for 1 with true. Reacting to true counts the move once.
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool scelto) { if (scelto) Modificata(); });
    }
    // This signal also comes when the program sets the index, not just when the user picks an
    // entry. Form_Load therefore sets bPraticaModificata anew once the case is in.
    for (QComboBox *c : {cboCategoriaDanneggiati, cboTabella, cboTavolaSopravvivenza, cboTavolaSopravvivenzaReddito})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Modificata(); });

    // The handlers of this section.
    connect(txtEtà, &QLineEdit::textChanged, this, [this] { txtEtà_Change(); });
    connect(txtMesi, &QLineEdit::textChanged, this, [this] { txtMesi_Change(); });
    connect(txtConcorsoDanneggiato, &QLineEdit::textChanged, this, [this] { txtConcorsoDanneggiato_Change(); });
    connect(txtDanneggiato, &QLineEdit::textChanged, this, [this] { txtDanneggiato_Change(); });
    connect(txtDefunto, &QLineEdit::textChanged, this, [this] { txtDefunto_Change(); });
    // A name longer than its field shows from its start, whole in the tip,
    // while the user is not typing in it.
    for (QLineEdit *nome : {txtDanneggiato, txtDefunto}) {
        connect(nome, &QLineEdit::textChanged, nome, [nome](const QString &testo) {
            nome->setToolTip(testo);
            if (!nome->hasFocus())
                nome->setCursorPosition(0);
        });
        connect(nome, &QLineEdit::editingFinished, nome, [nome] { nome->setCursorPosition(0); });
    }
    // The result panel's captions follow the dates; figures of a run made
    // on other dates are not left under them.
    for (CampoData *d : {txtDataSinistro, txtDataLiquidazione})
        connect(d, &QLineEdit::textChanged, this, [this] {
            // The two captions are joined before and after the rewrite, and the figures are
            // cleared if the text differs, so retyping the same date keeps them. Caption 11 stays
            // out of the comparison because Calcola writes its own text there, which can differ
            // without any change of date.
            const QString prima = lblRivalutazione[2]->text() + lblRivalutazione[8]->text();
            ScriviDidascalieRisultato();
            if (lblRivalutazione[2]->text() + lblRivalutazione[8]->text() != prima)
                AzzeraRisultato();
        });

    // Each override marker is set by the handlers of its own fields.

    // Commands.
    for (int i = 0; i < cmdTab.size(); ++i)
        connect(cmdTab[i], &QPushButton::clicked, this, [this, i] { cmdTab_Click(i); });
    // The key is the command number that cmdPulsante_Click switches on, so it is read from the map
    // and captured by value: the iterator is gone by the time the button is pressed.
    for (auto it = cmdPulsante.cbegin(); it != cmdPulsante.cend(); ++it) {
        const int i = it.key();
        // Their keys reach the window's key preview through the application's
        // filter: a filter of their own too ran each key's command twice.
        connect(it.value(), &QPushButton::clicked, this, [this, i] { cmdPulsante_Click(i); });
    }
    for (int i = 0; i < cmdPulsante_Nuovo.size(); ++i)
        connect(cmdPulsante_Nuovo[i], &QPushButton::clicked, this, [this, i] { cmdPulsante_Nuovo_Click(i); });
    connect(cmdRipartizione, &QPushButton::clicked, this, [this] { cmdRipartizione_Click(); });
    for (int i = 0; i < pctHelp.size(); ++i)
        connect(pctHelp[i], &QPushButton::clicked, this, [this, i] { pctHelp_Click(i); });
    for (int i = 0; i < cmdHelpScheda.size(); ++i)
        connect(cmdHelpScheda[i], &QPushButton::clicked, this, [this, i] { cmdHelpScheda_Click(i); });

    // The sections' own handlers.
    CollegaGestoriTabella();
    CollegaGestoriBiologico();
    CollegaGestoriMorale();
    CollegaGestoriMorte();
    CollegaGestoriGriglie();
    CollegaGestoriRiepilogo();

    // A change's action ends after the last of its handlers (it began
    // before the first, connected when the control was made).
    for (QObject *o : std::as_const(m_inizioAzione)) {
        // Just the controls whose action was begun get an end, so that the two stay paired. A
        // handler connected to the same signal after this loop would run when the action is
        // already over.
        if (auto *t = qobject_cast<QLineEdit *>(o))
            connect(t, &QLineEdit::textChanged, this, [] { FineAzioneCalcolo(); });
        else if (auto *c = qobject_cast<QComboBox *>(o))
            connect(c, &QComboBox::currentIndexChanged, this, [] { FineAzioneCalcolo(); });
    }
    // The texts the building wrote began actions that nothing ended.
    ProfonditàAzioneCalcolo() = 0;
    SegnalazioniDetteNellAzione().clear();
}

// ------------------------------------------------------------------ opening

void CalcoloVizar::Form_Load()
{
    // Stays false until the last step. An early return or an exception therefore leaves it false,
    // and exec then answers Rejected without showing a half-filled window.
    bAperta = false;
    try {
        PuntatoreAttesa attesa;
        setWindowIcon(QApplication::windowIcon());                                           // 1
        m_attendere = new Attendere(nullptr);                                                // 2
        m_attendere->MostraSubito();
        // The tops of the death frames are not measured here: the table starts at zero and
        // changeEvent fills the entries in use when the window becomes active.
        for (int r = 0; r <= 3; ++r)                                                         // 3
            for (int c = 0; c <= 9; ++c)
                arrPosizioniMorte[r][c] = 0;
        ImpostaCornicePerTipo();                                                             // 4
        intColonnaScelta = 1;                                                                // 5
        for (QTableWidget *g : {grdAcconti, grdDanniMateriali}) {                            // 6
            g->setColumnHidden(6, true);
            g->horizontalHeader()->setStretchLastSection(false);
        }
        const IntestazionePratica &pratica = PraticaCorrente();
        // A duplicate counts as stored as well, because its values are read from the row it
        // copies. It differs further down: it is not claimed as open and no version is fixed for
        // it, since its save does not go back to that row.
        const bool salvata = pratica.lngIDPratica != -1;
        Database &db = dbArchivio();
        int progressivo = 1;
        if (salvata) {
            // No result means the row is gone, which is told apart from a row that exists. A new
            // case skips the query and keeps progressive 1 in the title.
            const auto riga = db.scalar(QStringLiteral("SELECT \"ProgressivoPratica\" FROM \"Pratiche\" WHERE \"IDPratica\" = ?1"),
                                        std::int64_t(pratica.lngIDPratica));
            if (!riga) {
                // Deleted by another user since it was chosen.
                MessaggioAvviso(strPraticaMancante);
                delete m_attendere;
                return;
            }
            progressivo = int(riga->toLongLong());
            if (!pratica.bDuplica) {
                // Claimed before it is read: a program that looks from now
                // on sees it open here; the version before the row, so that
                // a save made while the row is read is told at this one's.
                m_praticaAperta = std::make_unique<PraticaAperta>(pratica.lngIDPratica);
                if (!FissaVersioneLetta(db, pratica.lngIDPratica, PraticaCorrente())) {
                    // Deleted since its header was read, its key perhaps
                    // given to another case: that one is not opened under
                    // this one's title.
                    m_praticaAperta.reset();
                    // The claim is already given up at this point, so other programs do not see
                    // the case as open here while the message waits for an answer.
                    MessaggioAvviso(strPraticaMancante);
                    delete m_attendere;
                    return;
                }
            }
        }
        setWindowTitle(TitoloCalcoloVizar(strTitoloApplicazione(), pratica.strNumeroPratica, pratica.strAnnoPratica,
                                          progressivo));                                     // 7
        // This hourglass is meant to outlast the method. The first activation in changeEvent ends
        // it, or the destructor when the opened window never became active, or the catch blocks
        // below when the opening fails.
        PuntatoreClessidra();                                                                // 8
        RiempiElenchi();                                                                     // 9-11
        // Set back after RiempiElenchi, which has just applied the empty table choice through
        // cboTabella_Click, and before the values of the case come in.
        for (int i = 0; i < 8; ++i)                                                          // 12
            arrOrigineValore[std::size_t(i)] = QStringLiteral("C");
        // Today's date goes in before the case is read. ImpostaNuovaPratica does not touch the
        // field, so a new case keeps it.
        txtDataLiquidazione->ImpostaTesto(TestoDaData(DataOggi()));                          // 13
        // The work table has to exist and be empty before the legal rates go in, or rows left by
        // an earlier window would be mixed with them. The movements in memory are emptied at the
        // same point.
        TabellaScal::Crea(db);                                                               // 14
        TabellaScal(db).Svuota();
        arrMovimenti.Svuota();
        {
            FonteRivalutazioneArchivio fonte(db);
            // An empty answer means the rates are in. Any text says what is missing and is thrown,
            // so the handler below shows it and the window does not open.
            const QString mancante = RegistroMovimenti::CaricaTassiLegaliInScal(db, fonte);
            if (!mancante.isEmpty())
                throw ErroreProgramma(0, mancante);
        }
        // 15: no court table yet, so the death-point lists stay empty.
        std::vector<SegnalazioneCalcolo> segnalazioniDelCaricamento;
        if (!salvata)                                                                        // 16
            ImpostaNuovaPratica();
        else {
            // What the load's handlers cannot compute is told once the whole
            // case is in (SegnalaValoreRifiutatoAllApertura).
            const RaccoltaSegnalazioniCalcolo raccolta(segnalazioniDelCaricamento);
            // A load that answers false has ended the opening: bAperta is still false and exec
            // will refuse. Expenses and advances are read after the row, once it is known to be
            // there.
            if (!CaricaPratica()) {
                delete m_attendere;
                return;
            }
            CaricaSpeseEAcconti();
        }
        // The print choice is not kept by the case: the internal preview
        // until the document reports exist.
        selezionaOpzione(optStampe, 1);
        // The captions are built from the two dates, so this waits until the new case or the load
        // has filled them.
        ScriviDidascalieRisultato();                                                         // 17
        optImputazione[0]->setText(QStringLiteral("Imputazione del pagamento ad Interessi\n(art. 1194 cod. civ.)"));  // 18
        optImputazione[1]->setText(
            QStringLiteral("Imputazione del pagamento al Capitale\n(regola giurisprudenziale nei crediti di valore)"));
        // With a permanent disability amount of zero there is nothing to raise or lower, so the
        // fields for changing it and their labels are switched off. Any other amount switches them
        // on.
        const bool conIP = !ValoreCampo(txtIP[0]).isZero();                        // 19
        for (QWidget *w : {static_cast<QWidget *>(lblDBio[22]), static_cast<QWidget *>(lblDBio[23]),
                           static_cast<QWidget *>(lblDBio[24]), static_cast<QWidget *>(lblDBio[25]),
                           static_cast<QWidget *>(txtAumentoDiminuzione), static_cast<QWidget *>(txtIPModificata[0]),
                           static_cast<QWidget *>(txtIPModificata[1])})
            w->setEnabled(conIP);
        // Has to follow the load, because the captions quote the share in
        // txtResponsabilitaDanneggiante as it stands now.
        ScriviDidascalieQuota();                                                             // 20
        txtPuntiInvalidità->setEnabled(cboTabella->currentIndex() >= 0);                     // 21
        RiportaTassiInScal();                                                                // 22
        lblRiep[12]->setText(QStringLiteral("Importi calcolati:\r\nliquidazione \"base\" del danno"));  // 23
        lblRiep[13]->setText(QStringLiteral("Liquidazione rapportata alla data dell'illecito (c.d. \"aestimatio\")"));
        bAvvisoLegge57 = false;                                                              // 24
        cmdPulsante[10]->setText(QStringLiteral("Dettaglio\nmovimenti"));                    // 25
        cmdPulsante[4]->setText(QStringLiteral("Crea testo-motivazione negli appunti (clipboard)\n"
                                               "per poi \"incollarla\" in qualsiasi testo (CTRL-V)"));
        ImpostaAiuti();                                                                      // 26
        lblDanneggiato[14]->setVisible(intTipoPratica != 0);                                 // 27
        txtDefunto->setVisible(intTipoPratica != 0);
        lblDanneggiato[15]->setVisible(intTipoPratica == 1);
        ImpostaSchedePerMorte();                                                             // 28
        // In a death case tab 1 is hidden and tab 2 comes first in the row, hence 2 as the opening
        // page; otherwise it is 0. The window is not on screen yet, and cmdTab_Click stops after
        // choosing the page while visibile() is false, so neither the warning about the date nor
        // the page's focus work comes into play.
        cmdTab_Click(bVizarDaMorte ? 2 : 0);                                                 // 29
        m_attendere->hide();                                                                 // 30
        delete m_attendere;
        if (QLabel *p = pannelloTasti())                                                     // 31
            p->setText(strTastiStato);
        QFont carattere = font();                                                            // 32-33
        carattere.setPointSizeF(8.25);
        grdAcconti->setFont(carattere);
        grdDanniMateriali->setFont(carattere);
        // Filling the fields ran the change handlers and marked the case modified. The mark is
        // overwritten here, after the fields are written, and survives only if the header had
        // changed. A step that writes to an input and is added below this line would make closing
        // ask about a change the user did not make.
        bPraticaModificata = m_bIntestazioneCambiata;                                        // 34
        objToolTip = std::make_unique<ExToolTip>(this);                                      // 35
        Posiziona();                                                                         // 36
        // The messages kept back during the load are shown once the window has its place and its
        // contents.
        if (salvata) {
            SegnalaTabellaMancanteAllApertura();
            SegnalaValoreRifiutatoAllApertura(segnalazioniDelCaricamento);
        }
        // There is a claim only for a stored case opened for editing, so new cases and duplicates
        // skip the warning. A reopening skips it too, because the user was told at the first one.
        if (m_praticaAperta && bAvvisaAperturaAltrove)
            AvvisaPraticaApertaAltrove();
        bAperta = true;
    } catch (const DatabaseError &e) {
        delete m_attendere;
        // With bAperta false the window is not shown and the destructor leaves the pointer alone,
        // so without this line the hourglass would remain after the error.
        PuntatoreNormale();
        MostraErroreProcedura(e.messaggio(), QStringLiteral("CalcoloVizar"), QStringLiteral("Form_Load"), 0);
    } catch (const ErroreProgramma &e) {
        delete m_attendere;
        PuntatoreNormale();
        MostraErroreProcedura(e.descrizione(), QStringLiteral("CalcoloVizar"), QStringLiteral("Form_Load"), 0);
    } catch (const std::exception &e) {
        delete m_attendere;
        PuntatoreNormale();
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("Form_Load"), 0);
    }
}

// Three types share one frame. Type 0 hides the notes 13 and 5; type 1 shows
// "(congiunto/convivente)" and speaks of the date of death; type 2 shows "(defunto)" and adds the
// share-out button. ImpostaSchedePerMorte works on the frame title again later, starting from the
// one set here.
void CalcoloVizar::ImpostaCornicePerTipo()
{
    const int k = intTipoPratica;
    if (k != 1)
        frmDanneggiato->setTitle(QStringLiteral("         Danneggiato "));
    pctVizarDaLesioni->setVisible(k == 0);
    pctVizarDaMorte->setVisible(k == 1);
    pctVizarDaLesioniTrasmesso->setVisible(k == 2);
    cmdRipartizione->setVisible(k == 2);
    const QString dettaglio = k == 1 ? QStringLiteral("(congiunto/convivente)") : QStringLiteral("(defunto)");
    for (int i : {13, 5}) {
        lblDanneggiato[i]->setVisible(k != 0);
        if (k != 0)
            lblDanneggiato[i]->setText(dettaglio);
    }
    if (k == 2)
        lblDanneggiato[14]->setText(QStringLiteral("Beneficiari"));
    lblDanneggiato[3]->setText(k == 1 ? QStringLiteral("Data della morte") : QStringLiteral("Data del sinistro"));
    lblDanneggiato[2]->setText(k == 1 ? QStringLiteral("Età alla data della morte") : QStringLiteral("Età alla data del sinistro"));
}

void CalcoloVizar::RiempiElenchi()
{
    Database &db = dbArchivio();
    // Both survival lists are filled from the table names themselves. The prefix is cut,
    // underscores become spaces and asterisks become full stops: "DP_R*D*_1403" is listed as "R.D.
    // 1403". A new table with the prefix appears without any change to the code.
    for (const QString &tabella : db.Tabelle()) {
        if (!tabella.startsWith(QLatin1String("DP_")))
            continue;
        QString nome = tabella.mid(3);
        nome.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('*'), QLatin1Char('.'));
        cboTavolaSopravvivenza->addItem(nome);
        cboTavolaSopravvivenzaReddito->addItem(nome);
    }
    // A row whose "Mostra" is Null is left out as well, because in SQL comparing Null with 0 does
    // not yield true.
    Statement st = db.prepare(QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Mostra\" <> 0 "
                                             "ORDER BY \"Sede\", \"Ufficio\", \"Tribunale\""));
    // Filling the list selects its first entry: that is no choice of a table.
    const QSignalBlocker bloccoTabelle(cboTabella);
    while (st.step()) {
        QString nome = st.text(0);
        nome.replace(QLatin1Char('*'), QLatin1Char('.')).replace(QLatin1Char('_'), QLatin1Char(' '));
        cboTabella->addItem(nome);
    }
    // The same list serves as the choices of column 4 in the grid of material damages, in the
    // order the archive gives. It is cleared first so that filling it again does not double the
    // entries.
    Statement cat = db.prepare(QStringLiteral("SELECT \"CategoriaSpesa\" FROM \"CategorieSpese\" ORDER BY \"Ordine\""));
    arrCategorieSpese.clear();
    while (cat.step())
        arrCategorieSpese << cat.text(0);
    grdDanniMateriali->ImpostaVoci(4, arrCategorieSpese);
    // A combo box selects the first entry added to an empty list, and -1 takes that back. The
    // survival lists signal the change as usual; cboTabella is still blocked here, since the
    // blocker lasts to the end of the method.
    for (QComboBox *c : {cboTabella, cboTavolaSopravvivenza, cboTavolaSopravvivenzaReddito})
        c->setCurrentIndex(-1);
    // With the list blocked the empty choice is applied here.
    cboTabella_Click();
}

void CalcoloVizar::ImpostaNuovaPratica()
{
    ScegliERiprendi(QStringLiteral("optApplicaVizarMorale"), 1, QStringLiteral("optApplicaVizarMorale_Click"));
    ScegliERiprendi(QStringLiteral("optTipoLiquidazione"), 0, QStringLiteral("optTipoLiquidazione_Click"));
    ScegliERiprendi(QStringLiteral("optApplicaDPIP"), 1, QStringLiteral("optApplicaDPIP_Click"));
    ScegliERiprendi(QStringLiteral("optApplicaDPIT"), 1, QStringLiteral("optApplicaDPIT_Click"));
    // The handler first, then the selection.
    EseguiGestore(QStringLiteral("optTipoRedditoGenerica_Click"), 0);
    selezionaOpzione(optTipoRedditoGenerica, 0);
    const QString rd = QStringLiteral("R.D. 9 ottobre 1922, n. 1403 (maschi femm.) tasso 4,5%");
    // Both survival lists start on the same table. An index of -1 would leave a list without a
    // choice.
    cboTavolaSopravvivenza->setCurrentIndex(CercaInElenco(cboTavolaSopravvivenza, rd, false));
    cboTavolaSopravvivenzaReddito->setCurrentIndex(CercaInElenco(cboTavolaSopravvivenzaReddito, rd, false));
    // A copy rather than a reference: setting the first name runs its change handlers, and the
    // second name must still be read from the header as it was before them.
    const IntestazionePratica p = PraticaCorrente();
    // In type 2 the injured person is the deceased, so the names cross over: strDefunto goes into
    // txtDanneggiato and strDanneggiato into txtDefunto. In types 0 and 1 each goes to the field
    // of its own name.
    txtDanneggiato->setText(intTipoPratica == 2 ? p.strDefunto : p.strDanneggiato);
    txtDefunto->setText(intTipoPratica == 2 ? p.strDanneggiato : p.strDefunto);
    // With no preference stored, or an empty one, the table stays unchosen. The list is no longer
    // blocked, so choosing the preferred court runs its handlers as a choice by the user would.
    const QVariant preferito = LeggiPreferenza(QStringLiteral("TribunalePreferito"));
    if (!preferito.isNull() && !preferito.toString().isEmpty())
        cboTabella->setCurrentIndex(CercaInElenco(cboTabella, preferito.toString(), false));
    ScegliERiprendi(QStringLiteral("optDPTipoPerditaReddito"), 0, QStringLiteral("optDPTipoPerditaReddito_Click"));
    // Starting values of the options no default names, so that a new case
    // saves real indexes.
    selezionaOpzione(optApplicaRivalutazione, 0);
    selezionaOpzione(optIndiceISTAT, 0);
    selezionaOpzione(optApplicaInteressi, 0);
    selezionaOpzione(optTasso, 0);
    selezionaOpzione(optSuQualeCapitale, 0);
    selezionaOpzione(optFrequenzaRivalutazione, 0);
}

void CalcoloVizar::ScriviDidascalieRisultato()
{
    // The date fields run this at each change of their text, so it also meets dates that are half
    // typed. It writes captions alone; clearing figures that no longer fit is left to the handler
    // that called it.
    const DidascalieDate d = DidascalieRisultato(txtDataSinistro->Testo(), txtDataLiquidazione->Testo(),
                                                 chkNonCalcolareAestimatio->isChecked());
    lblRivalutazione[2]->setText(d.lblRivalutazione2);
    lblRivalutazione[11]->setText(d.lblRivalutazione11);
    lblRivalutazione[8]->setText(d.lblRivalutazione8);
}

void CalcoloVizar::ScriviDidascalieQuota()
{
    // The share is added as text to the opening part of each caption: with "70" in the field,
    // "Totale (" becomes "Totale (70%)". The whole caption is rebuilt each time, so an earlier
    // percentage does not remain in it.
    const QString s = txtResponsabilitaDanneggiante->text();
    const std::pair<QLabel *, const char *> etichette[] = {
        {lblDBio[2], "Invalidità permanente (I.P.) ("}, {lblDBio[5], "Invalidità temporanea assoluta (I.T.A.) ("},
        {lblDBio[15], "Invalidità temporanea parziale (I.T.P.) ("}, {lblDBio[16], "TOTALE DANNO BIOLOGICO ("},
        {lblDM[5], "Danno morale su biologico ("}, {lblDM[6], "Danno morale a punto ("}, {lblDM[11], "Totale ("},
        {lblDM[16], "Totale ("}, {lblDM[17], "TOTALE DANNO \"PERSONALIZZATO\" ("}, {lblDM[38], "Totale ("},
        {lblDPat[6], "DANNO PATRIMONIALE ("}, {lblDPat[16], "DANNO PATRIMONIALE ("},
        {lblDPat[15], "TOTALE DANNO PATRIMONIALE ("}, {lblDMat[10], "LIQUIDAZIONE DANNI MATERIALI ("},
        {lblAltriDanni[11], "TOTALE ALTRI DANNI ("}, {lblMorte[9], "TOTALE DANNO MORALE DA MORTE ("}};
    // The captions are plain char literals with accented letters in UTF-8. Reading them as Latin-1
    // would break each of those letters in two.
    for (const auto &[etichetta, testo] : etichette)
        etichetta->setText(QString::fromUtf8(testo) + s + QStringLiteral("%)"));
}

void CalcoloVizar::ImpostaAiuti()
{
    // With the help on, the titles and buttons stay as they were built, so the rest of the method
    // concerns just the window without help.
    if (bMostraHelp)
        return;
    for (QPushButton *b : std::as_const(pctHelp))
        b->hide();
    for (QPushButton *b : std::as_const(cmdHelpScheda))
        b->hide();
    // The title is trimmed before the new margin is added, so the old margin goes and a second run
    // gives the same text.
    for (QGroupBox *g : {frmInvaliditàPermanente, frmInabilitàTemporanea, frmMisuraPercentuale, frmIncapacitàSpecifica,
                         frmDPInabilitàTemporanea, frmDanniMateriali[0], frmAltriDanni, frmAcconti[0], frmAcconti[1],
                         Frame11, Frame13})
        g->setTitle(QLatin1Char(' ') + g->title().trimmed() + QLatin1Char(' '));
    // These three titles keep a margin of eight spaces even without the help buttons.
    for (QGroupBox *g : {frmPercentuale, frmForfait, frmVizarMorale[3]})
        g->setTitle(QString(8, QLatin1Char(' ')) + g->title().trimmed() + QLatin1Char(' '));
}

void CalcoloVizar::ImpostaSchedePerMorte()
{
    const bool m = bVizarDaMorte;
    // Tabs 1 and 2 exclude each other: a death case shows 2, the others show 1. Their indexes do
    // not move, so the pages of stkSchede still match.
    cmdTab[1]->setVisible(!m);
    cmdTab[2]->setVisible(m);
    if (m) {
        // Captions also serve as keys: IndiceScheda searches by them and PreparaScheda chooses its
        // work by them. After this change tab 0 no longer matches "Danno biologico", so the focus
        // step for that caption does not run in a death case. Changing a caption here means
        // checking those comparisons.
        cmdTab[0]->setText(QStringLiteral("Danno biologico del congiunto"));
        cmdTab[2]->setText(QStringLiteral("Danno non patrimoniale"));
    }
    frmRiep[0]->setVisible(!m);
    frmRiep[5]->setVisible(m);
    Frame15[1]->setVisible(m);
    Frame15[3]->setVisible(m);
    for (QRadioButton *o : std::as_const(optDPTipoPerditaReddito))
        o->setVisible(m);
    frmIncapacitàSpecifica->setVisible(!m);
    frmDPInabilitàTemporanea->setVisible(!m);
    lblDPat[25]->setText(m ? QStringLiteral("Reddito annuale del defunto") : QStringLiteral("Reddito annuale del danneggiato"));
    frmDanneggiato->setTitle(m ? QStringLiteral("         Danneggiato (congiunto/convivente del defunto) ")
                               : QString(9, QLatin1Char(' ')) + frmDanneggiato->title().trimmed() + QLatin1Char(' '));
    lblDanneggiato[6]->setText(m ? QStringLiteral("Concorso di colpa del defunto (%)")
                                 : QStringLiteral("Concorso di colpa del danneggiato (%)"));
    Frame15[0]->setTitle(m ? QStringLiteral("          Reddito del defunto ") : QStringLiteral("          Reddito del danneggiato "));

    // Order of the row and of the keyboard.
    const QVector<int> ordine = m ? QVector<int>{2, 3, 0, 4, 5, 6, 7, 8, 9, 1} : QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The row is looked up by its object name, which has to match the one given when it was built,
    // or findChild returns null. The buttons are then all taken out and put back following ordine,
    // so that list must hold every tab index once: one left out would stay outside the row.
    auto *riga = findChild<QHBoxLayout *>(QStringLiteral("rigaSchede"));
    for (QPushButton *b : std::as_const(cmdTab))
        riga->removeWidget(b);
    for (int i : ordine)
        riga->addWidget(cmdTab[i]);
    // In a death case tab 1 is hidden and placed last, and it must not take the focus either.
    cmdTab[1]->setFocusPolicy(m ? Qt::NoFocus : Qt::StrongFocus);
    // The keyboard order is chained in pairs along the same list: for a death case 2 to 3, 3 to 0,
    // 0 to 4 and so on. Mouse and keyboard thus meet the tabs in the same order.
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(cmdTab[ordine[i - 1]], cmdTab[ordine[i]]);
}

void CalcoloVizar::Posiziona()
{
    auto propria = [](QWidget *w) {
        // The window may have no screen of its own yet, in which case the primary one is used.
        // With no screen at all the geometry is left alone.
        QScreen *schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!schermo)
            return;
        w->setGeometry(PosizioneCalcoloVizar(schermo->geometry(), schermo->availableGeometry(), schermo->logicalDotsPerInch()));
    };
    ApplicaPosizioneFinestra(this, VarianteFinestra::C, QSize(), true, propria);
}

int CalcoloVizar::exec()
{
    // Guards against an opening that failed or stopped early, which has already told the user why.
    // The caller gets the same answer as for a closed dialog.
    if (!bAperta)
        return QDialog::Rejected;
    return QDialog::exec();
}

void CalcoloVizar::changeEvent(QEvent *e)
{
    // The event comes both when the window gains and when it loses activation; isActiveWindow
    // keeps the first case. The tops are read here, not in Form_Load, because the frames have
    // their places once the window is on screen.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Activation: the death frames' tops, then the normal pointer.
        arrPosizioniMorte[2][5] = frmMorte[5]->y();
        arrPosizioniMorte[2][7] = frmMorte[7]->y();
        arrPosizioniMorte[2][1] = frmMorte[1]->y();
        arrPosizioniMorte[0][1] = frmMorte[0]->y();
        arrPosizioniMorte[1][1] = frmMorte[0]->y();
        arrPosizioniMorte[3][1] = frmMorte[1]->y();
        // The pointer is put back once, to match the single hourglass of the opening. Later
        // activations must not touch a pointer that other code has set.
        if (m_primaAttivazione) {
            m_primaAttivazione = false;
            PuntatoreNormale();
        }
    }
    QDialog::changeEvent(e);
}

void CalcoloVizar::resizeEvent(QResizeEvent *e)
{
    // The grids' columns follow their grid's own size (CalcoloVizarControlli.cpp).
    QDialog::resizeEvent(e);
}

// -------------------------------------------------------------------- tabs

int CalcoloVizar::IndiceScheda(const QString &didascalia) const
{
    // The caption has to match exactly, so the answer depends on the names ImpostaSchedePerMorte
    // has given. -1 means that no tab carries it.
    for (int i = 0; i < cmdTab.size(); ++i)
        if (cmdTab[i]->text() == didascalia)
            return i;
    return -1;
}

void CalcoloVizar::MostraScheda(const QString &didascalia)
{
    // A caption that is not found leads to tab 0. In a death case "Danno biologico" is such a
    // caption, and tab 0 is the page of the relative's biological damage.
    const int i = IndiceScheda(didascalia);
    cmdTab_Click(i < 0 ? 0 : i);
}

// The page is switched first, then the page being left is tidied, then the new one is prepared.
// The index of the button is also the index of its page in the stack.
void CalcoloVizar::cmdTab_Click(int Index)
{
    for (int i = 0; i < cmdTab.size(); ++i)
        cmdTab[i]->setChecked(i == Index);
    stkSchede->setCurrentIndex(Index);
    if (!visibile())
        return;
    // Without the date the new page is shown but nothing is worked out. intSchedaCorrente keeps
    // its old value, so the tidying of the page just left is not lost: it runs at the next click
    // made with a date.
    if (txtDataSinistro->Testo() == strDataVuota) {
        MessaggioAvviso(QStringLiteral("La data del sinistro è obbligatoria"));
        txtDataSinistro->setFocus();
        return;
    }
    // What leaving and showing a page does is the program's own tidying
    // and replay, not a change by the user: it leaves the case unmodified
    // (an edit still pending in a grid cell was committed, and counted, when
    // the cell lost the focus to the tab button).
    const SenzaModifiche senzaModifiche(*this);
    const AzioneCalcolo azione;
    try {
        // intSchedaCorrente still means the page being left. Incomplete rows are removed before
        // the rest is recorded, so they do not reach the work table, and the totals of the
        // material damages are taken last, from the rows that remain.
        if (intSchedaCorrente == IndiceScheda(QStringLiteral("Acconti"))) {
            EliminaRigheIncompleteAcconti();
            RegistraAccontiInScal();
        }
        if (intSchedaCorrente == IndiceScheda(QStringLiteral("Danni materiali"))) {
            EliminaRigheIncompleteDanniMateriali();
            RegistraDanniMaterialiInScal();
            TotaliDanniMateriali();
        }
    } catch (const std::exception &e) {
        // A failure while leaving is shown but does not hold the user on the page: the change of
        // tab goes on below.
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("cmdTab_Click"), 0);
    }
    intSchedaCorrente = Index;
    PreparaScheda();
}

void CalcoloVizar::PreparaScheda()
{
    if (!visibile())
        return;
    // Reads the current tab's caption, so cmdTab_Click has to set intSchedaCorrente before calling
    // this.
    const QString didascalia = cmdTab[intSchedaCorrente]->text();
    auto fuocoScelto = [this](const QVector<QRadioButton *> &opzioni) {
        const int i = opzioneScelta(opzioni);
        if (i < opzioni.size())
            opzioni[i]->setFocus();
    };
    if (didascalia == QLatin1String("Danno biologico")) {
        (txtPuntiInvalidità->isEnabled() ? txtPuntiInvalidità : txtGiorniITA)->setFocus();
    } else if (didascalia == QLatin1String("Danno patrimoniale")) {
        fuocoScelto(optTipoRedditoGenerica);
    } else if (didascalia == QLatin1String("Danni materiali")) {
        grdDanniMateriali->setFocus();
    } else if (didascalia == QLatin1String("Altri danni")) {
        txtAltriDanniDescrizione[0]->setFocus();
    } else if (didascalia == QLatin1String("Acconti")) {
        try {
            RiportaTassiInScal();
        } catch (const std::exception &e) {
            MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("PreparaScheda"), 0);
        }
        // The imputation in force is the one shown selected; selecting it
        // runs its handler, or the replay does when it was selected already.
        auto imputazione = [this](int i) {
            const bool giàScelta = optImputazione[i]->isChecked();
            optImputazione[i]->setChecked(true);
            if (giàScelta)
                optImputazione_Click(i);
        };
        // One empty row means no advances yet, so the imputation comes from the option selected,
        // or option 1 when none is. Otherwise the first row decides: "ad Interessi" in column 4
        // selects option 0, any other text selects 1. Rows are counted from 1 in these helpers.
        if (grdAcconti->rowCount() == 1 && RigaGrigliaVuota(grdAcconti, 1)) {
            const int i = std::min<int>(opzioneScelta(optImputazione), 1);
            optImputazione[i]->setFocus();
            imputazione(i);
        } else {
            const int i = CellaGriglia(grdAcconti, 1, 4) == QLatin1String("ad Interessi") ? 0 : 1;
            imputazione(i);
            optImputazione[i]->setFocus();
        }
        // Showing the advances rewrites every row's imputation from the
        // option in force: the case counts as changed, and closing asks.
        bPraticaModificata = true;
    } else if (didascalia == QLatin1String("Rivalutazione ed Interessi")) {
        // How often to revalue can be chosen just with the first kind of capital; the buttons are
        // switched off for the others but keep their selection.
        const bool viaVia = opzioneScelta(optSuQualeCapitale) == 0;
        for (QRadioButton *o : std::as_const(optFrequenzaRivalutazione))
            o->setEnabled(viaVia);
        const int r = opzioneScelta(optApplicaRivalutazione);
        if (r < optApplicaRivalutazione.size() && optApplicaRivalutazione[r]->isEnabled())
            optApplicaRivalutazione[r]->setFocus();
        else
            fuocoScelto(optApplicaInteressi);
        // Calcola reads this flag and not the button, so it has to be brought up to date before
        // the command below. Showing this page runs the calculation at once; the print page
        // refreshes the flag without a run.
        bApplicaRivalutazione = optApplicaRivalutazione[0]->isChecked();
        cmdPulsante_Click(9);
    } else if (didascalia == QLatin1String("Stampe")) {
        bApplicaRivalutazione = optApplicaRivalutazione[0]->isChecked();
    }
}

// ---------------------------------------------------------------- commands

void CalcoloVizar::AzzeraRisultato()
{
    // The seven result rows are emptied in both currencies. Captions 2, 8 and 11 are not touched
    // here, because they follow the dates and ScriviDidascalieRisultato looks after them.
    for (int i = 0; i < 7; ++i) {
        txtImportoE[i]->clear();
        txtImporto[i]->clear();
    }
    for (int i : {7, 10, 13, 14})
        lblRivalutazione[i]->setText(m_didascalieRisultato[std::size_t(i)]);
    shpMessaggio->hide();
}

bool CalcoloVizar::RivalutazioniComplete()
{
    // When the user has asked for no "aestimatio", the run adds the items as they stand and needs
    // none of the moved amounts.
    if (chkNonCalcolareAestimatio->isChecked())
        return true;
    // Each item of the summary the run adds and the amount it is moved into.
    using Voce = std::pair<QLineEdit *, QLineEdit *>;
    // Each pair holds the item the user sees and the field with its moved amount. The second is
    // also the key under which m_rivalutazioniMancate keeps the reason for a failure, so the pairs
    // have to follow the fields that Calcola adds up.
    const std::vector<Voce> voci =
        bVizarDaMorte ? std::vector<Voce>{{txtRiepilogoMorte[0], txtRiepilogoMorte[2]},
                                          {txtRiepilogoCongiunto[0], txtRiepilogoCongiunto[2]},
                                          {txtRiepilogoCongiunto[4], txtRiepilogoCongiunto[6]}}
                      : std::vector<Voce>{{txtRiepilogoDBPerm[0], txtDevalutazioneFineTemporanea[0]},
                                          {txtRiepilogoDBTemp[0], txtDevalutazioneDataSinistroE[0]},
                                          {txtRiepilogoDM[0], txtDevalutazioneDataSinistroE[1]}};
    // Without a table there is no table date to move an item from: the
    // user's own values are priced, but not moved, and so not in the total.
    const bool senzaTabella = cboTabella->currentIndex() < 0;
    QStringList mancanti;
    for (const auto &[voce, rivalutata] : voci) {
        // Items of zero or less are passed over: they have no amount that could be missing from
        // the total.
        if (ValoreCampo(voce) <= Money())
            continue;
        // A recorded reason comes before the general one about the missing table, so an item is
        // listed once, with the more precise text.
        const auto motivo = m_rivalutazioniMancate.constFind(rivalutata);
        if (motivo != m_rivalutazioniMancate.cend())
            mancanti << QStringLiteral("- %1: %2").arg(DidascaliaCampo(voce), *motivo);
        else if (senzaTabella)
            mancanti << QStringLiteral("- %1: non è stata scelta la tabella da utilizzare").arg(DidascaliaCampo(voce));
    }
    if (mancanti.isEmpty())
        return true;
    // The whole run is refused, not just the item concerned, because a total without it would look
    // complete. The wording follows the number of items in the list below it.
    MessaggioAvviso(QStringLiteral("Il calcolo non è stato eseguito: %1 non può essere portato alla data di valutazione "
                                   "del danno (c.d. \"aestimatio\") e non può essere compreso nel totale.\r\r")
                        .arg(mancanti.size() == 1 ? QStringLiteral("l'importo di questa voce") : QStringLiteral("l'importo di queste voci"))
                    + mancanti.join(QLatin1Char('\r')));
    return false;
}

bool CalcoloVizar::Calcola()
{
    // A run that does not complete leaves no movements of an earlier one,
    // and no figure of it under the new captions.
    AzzeraUltimoCalcolo();
    AzzeraRisultato();
    // The values are checked before the table, and the second check is skipped when the first
    // fails. The old figures are already cleared at this point, so a refused run leaves the panel
    // empty.
    if (!VerificaValori(Procedura::Calcolo) || !TabellaDellaPraticaPresente())
        return false;
    // This one informs and does not stop: its outcome is not tested.
    AvvisoValoriMancantiPrimaDelCalcolo();
    if (!RivalutazioniComplete())
        return false;
    // The items as the summary shows them, as its totals add them: the
    // ledger's capital is then the damage row A states, to the cent.
    auto e0 = [](const QVector<QLineEdit *> &v, int i) { return ImportoMostrato(v[i]); };
    const bool nonCalcolare = chkNonCalcolareAestimatio->isChecked();
    // The permanent biological damage is left out of this sum because it enters the ledger on its
    // own, later date. With temporary 1,000, moral 500, patrimonial 2,000 and other 100 the
    // capital here is 3,600, and a permanent damage of 10,000 travels apart in
    // curBiologicoFineTemporaneaE. Adding it here would count it twice.
    if (!bVizarDaMorte)
        curTotaleDanniSinistroE = nonCalcolare ? e0(txtRiepilogoDBTemp, 0) + e0(txtRiepilogoDM, 0) + e0(txtRIepilogoDP, 0)
                                                     + e0(txtRiepilogoAltriDanni, 0)
                                               : e0(txtDevalutazioneDataSinistroE, 0) + e0(txtDevalutazioneDataSinistroE, 1)
                                                     + e0(txtDevalutazioneDataSinistroE, 2) + e0(txtDevalutazioneDataSinistroE, 3);
    else
        curTotaleDanniSinistroE = nonCalcolare ? e0(txtRiepilogoCongiunto, 4) + e0(txtRiepilogoMorte, 0) + e0(txtRIepilogoDP, 0)
                                                     + e0(txtRiepilogoAltriDanni, 0)
                                               : e0(txtRiepilogoCongiunto, 6) + e0(txtRiepilogoMorte, 2)
                                                     + e0(txtDevalutazioneDataSinistroE, 2) + e0(txtDevalutazioneDataSinistroE, 3);
    // The lire are converted once from the total in euro, not added up item by item, so the
    // roundings of the single items do not pile up.
    curTotaleDanniSinistroL = EuroInLire(curTotaleDanniSinistroE);

    DatiRegistro dati;
    dati.dDataSinistro = DataDaTesto(txtDataSinistro->Testo());
    dati.dDataLiquidazione = DataDaTesto(txtDataLiquidazione->Testo());
    dati.curTotaleDanniSinistroE = curTotaleDanniSinistroE;
    dati.curTotaleDanniSinistroL = curTotaleDanniSinistroL;
    // The permanent biological damage of the same column, a movement of its
    // own at the end of the temporary disability.
    {
        const QVector<QLineEdit *> &b = bVizarDaMorte ? txtRiepilogoCongiunto
                                        : nonCalcolare ? txtRiepilogoDBPerm
                                                       : txtDevalutazioneFineTemporanea;
        // In these fields the euro amount stands at i and the lire at i + 1. A death case with the
        // "aestimatio" takes the moved pair 2 and 3; the other cases take 0 and 1 of the array
        // chosen above.
        const int i = bVizarDaMorte && !nonCalcolare ? 2 : 0;
        dati.dDataFineInvaliditàTemporanea = DataFineInvaliditàTemporanea();
        dati.curBiologicoFineTemporaneaE = e0(b, i);
        dati.curBiologicoFineTemporaneaL = e0(b, i + 1);
    }
    dati.bApplicaRivalutazione = bApplicaRivalutazione;
    // std::min caps the result for a group with nothing selected, which lies past the last option:
    // an answer of 2 from optIndiceISTAT becomes 1.
    dati.intIndiceISTAT = std::min<int>(opzioneScelta(optIndiceISTAT), 1);
    dati.bApplicaInteressi = optApplicaInteressi[0]->isChecked();
    dati.intSuQualeCapitale = std::min<int>(opzioneScelta(optSuQualeCapitale), 2);
    dati.intFrequenzaRivalutazione = std::min<int>(opzioneScelta(optFrequenzaRivalutazione), 2);
    // With neither rate selected the legal one applies, since just option 1 turns it off. Interest
    // works the other way round: it is applied only if option 0 is selected.
    dati.bTassoLegale = !optTasso[1]->isChecked();
    dati.curTassoLibero = ValoreCurrency(txtTassoLibero->text());

    EsitoRegistro esito;
    {
        // The wait pointer is tied to this inner block, so it has ended before a message below
        // asks for the user's attention.
        PuntatoreAttesa attesa;
        Database &db = dbArchivio();
        FonteRivalutazioneArchivio fonte(db);
        esito = RegistroMovimenti::CalcolaRivalutazioneEInteressi(db, fonte, dati);
    }
    // The ledger gives its reason in words and names the field to correct, which receives the
    // focus. Nothing has been stored or shown yet, so the cleared state from the start of the
    // method stands.
    if (!esito.bEseguito) {
        MessaggioAvviso(esito.strMessaggio);
        if (esito.campoDaCorreggere == CampoRegistro::DataSinistro)
            txtDataSinistro->setFocus();
        else if (esito.campoDaCorreggere == CampoRegistro::DataLiquidazione)
            txtDataLiquidazione->setFocus();
        return false;
    }
    // The movements and the record of the run are kept only now that it has succeeded. The
    // movement detail and the share-out sheet rely on them.
    arrMovimenti = esito.arrMovimenti;
    RegistraUltimoCalcolo(esito);
    DatiRisultatoLiquidazione risultato;
    risultato.bNonCalcolareAestimatio = nonCalcolare;
    // Row A: the summary's total of the column in use.
    risultato.curTotaleLiquidazioneAestimatioE = e0(txtTotaleLiquidazioneAestimatio, 0);
    risultato.curTotaleLiquidazioneAestimatioL = e0(txtTotaleLiquidazioneAestimatio, 1);
    risultato.curTotaleLiquidazioneDanniE = curTotaleLiquidazioneDanniE;
    risultato.curTotaleLiquidazioneDanniL = curTotaleLiquidazioneDanniL;
    risultato.strDataLiquidazione = txtDataLiquidazione->Testo();
    // The amounts are prepared as texts in one call and merely copied to the panel, so the way
    // they are rounded or laid out is not decided here.
    const FigureRisultatoLiquidazione figure = MostraRisultatoLiquidazione(esito, risultato);
    for (int i = 0; i < 7; ++i) {
        txtImportoE[i]->setText(figure.txtImportoE[i]);
        txtImporto[i]->setText(figure.txtImporto[i]);
    }
    lblRivalutazione[7]->setText(figure.lblRivalutazione7);
    lblRivalutazione[10]->setText(figure.lblRivalutazione10);
    lblRivalutazione[11]->setText(figure.lblRivalutazione11);
    // The stale-index notice, with its frame.
    lblMessaggio->setText(esito.strAvvisoIndici);
    shpMessaggio->setVisible(esito.bMostraAvvisoIndici);
    return true;
}

void CalcoloVizar::cmdPulsante_Click(int Index)
{
    // Made before the try block, so the action is still open while an error is being shown.
    const AzioneCalcolo azione;
    try {
        switch (Index) {
        case 9:
            // The percentages belong to a run that completed. They compare rows 2 and 3 with row 0
            // as displayed, so they agree with the figures the user can read.
            if (Calcola()) {
                const Money a = ValoreCurrency(txtImportoE[0]->text());
                lblRivalutazione[13]->setText(DidascaliaPercentuale(ValoreCurrency(txtImportoE[2]->text()), a));
                lblRivalutazione[14]->setText(DidascaliaPercentuale(ValoreCurrency(txtImportoE[3]->text()), a));
            }
            break;
        // Movement detail, explanatory text and reports (CalcoloVizarStampe.cpp).
        case 4:
            CreaTestoMotivazione();
            break;
        case 10:
            MostraDettaglioMovimenti();
            break;
        case 15:
            StampaSintetica();
            break;
        case 16:
            StampaAnalitica();
            break;
        case 19:
            StampaDispositivo();
            break;
        // A button number without a command is ignored.
        default:
            break;
        }
    } catch (const std::exception &e) {
        // Exceptions end here because this runs as a Qt slot, and Qt does not support letting them
        // pass through its event loop.
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("cmdPulsante_Click"), 0);
    }
}

void CalcoloVizar::cmdRipartizione_Click()
{
    if (bVizarDaMorte)
        return;
    // The calculation is run afresh, so the amount to share fits the present inputs even if the
    // panel shows an earlier run. A failure has already been told to the user by then.
    cmdPulsante_Click(9);
    // After a run that did not complete, no sheet.
    if (!ultimoCalcolo.bCompletato)
        return;
    // Nothing owed, nothing to share: refused as the judgment is.
    if (const QString motivo = MotivoNessunImportoDovuto(ValoreCampo(txtImportoE[1]), ValoreCampo(txtImportoE[5]),
                                                        ValoreCampo(txtImportoE[6]));
        !motivo.isEmpty()) {
        MessaggioAvviso(motivo);
        return;
    }
    // When the hook is set it takes the place of the sheet built here and receives the same
    // amount.
    if (CollegamentiCalcolo().foglioDiCalcolo) {
        CollegamentiCalcolo().foglioDiCalcolo(txtImportoE[6]->text());
        return;
    }
    FoglioDiCalcolo foglio(this);
    // The amount and the help flag go in before Form_Load, so that the sheet has them when it
    // fills itself.
    foglio.strSommaDaRipartire = txtImportoE[6]->text();
    foglio.bMostraAiuto = bMostraHelp;
    foglio.Form_Load();
    foglio.exec();
}

void CalcoloVizar::cmdPulsante_Nuovo_Click(int Index)
{
    switch (Index) {
    case 0: {
        // The notes are compared before and after, because opening them and leaving them as they
        // were is no change to save.
        const QString prima = PraticaCorrente().strAppunti;
        if (CollegamentiCalcolo().scriviAppunti)
            CollegamentiCalcolo().scriviAppunti(PraticaCorrente().strAppunti);
        if (PraticaCorrente().strAppunti != prima)
            Modificata();
        break;
    }
    case 1:
        // Saving can end with the choice to take the version stored by another program. The window
        // then has to close and open again, since its fields still show the old one.
        if (RegistraPratica() == EsitoSalvataggio::Ricaricare)
            ChiudiPerRicaricare();
        break;
    case 2:
        close();
        break;
    case 3: {
        // Kept to tell a new choice from a confirmed or cancelled one. When the column does
        // differ, txtEtà_Change runs as if the age had been typed, so that what depends on the
        // column is worked out again.
        const int prima = intColonnaScelta;
        if (CollegamentiCalcolo().sceltaColonna)
            CollegamentiCalcolo().sceltaColonna(intColonnaScelta);
        else
            SceltaColonna::Esegui(intColonnaScelta, this);
        const int a = ValoreInteger(txtEtà->text()), m = ValoreInteger(txtMesi->text());
        // No value means that the age and column need no remark, and the label is hidden instead
        // of keeping an earlier text.
        const auto nota = NotaColonnaEtà(a, m, intColonnaScelta);
        if (nota)
            lblDanneggiato[12]->setText(*nota);
        lblDanneggiato[12]->setVisible(nota.has_value());
        if (intColonnaScelta != prima)
            txtEtà_Change();
        break;
    }
    default:
        break;
    }
}

// -------------------------------------------------------------- help, keys

void CalcoloVizar::ApriArgomento(int idArgomento)
{
    if (CollegamentiCalcolo().mostraArgomentoGuida)
        CollegamentiCalcolo().mostraArgomentoGuida(idArgomento);
    else
        MostraArgomentoGuida(QStringLiteral("main"), idArgomento);
}

void CalcoloVizar::pctHelp_Click(int Index)
{
    // Picture 49 opens the help on the survival tables through its own hook and has no numbered
    // topic here. Without the hook nothing opens.
    if (Index == 49) {
        if (CollegamentiCalcolo().helpTabelleSopravvivenza)
            CollegamentiCalcolo().helpTabelleSopravvivenza();
        return;
    }
    // One picture can open several topics, depending on the kind of case and the death frames
    // shown. isHidden is used because isVisible would also be false for a frame whose page is
    // merely not in front.
    for (int id : ArgomentiGuidaImmagine(Index, bVizarDaMorte, !frmMorte[2]->isHidden(), !frmMorte[3]->isHidden()))
        ApriArgomento(id);
}

void CalcoloVizar::cmdHelpScheda_Click(int Index)
{
    // Topic 0 stands for no help on this tab, and then nothing opens.
    if (const int id = ArgomentoGuidaScheda(Index, bVizarDaMorte))
        ApriArgomento(id);
}

void CalcoloVizar::EseguiTasto(const TastoCalcolo &tasto)
{
    const CollegamentiCalcoloVizar &c = CollegamentiCalcolo();
    // The keys for the rate tables differ just by the number of the frame to show. The test of the
    // hook is made once here, so without it these keys have no effect.
    auto tabelle = [&c](int frame) { if (c.sceltaTassiDaVisualizzare) c.sceltaTassiDaVisualizzare(frame); };
    switch (tasto.azione) {
    case AzioneTastoCalcolo::Guida: ApriArgomento(ArgomentoGuidaFinestra); break;
    case AzioneTastoCalcolo::Calcolatrice: c.calcolatrice ? c.calcolatrice() : avviaCalcolatrice(); break;
    case AzioneTastoCalcolo::Convertitore: if (c.conversioneValuta) c.conversioneValuta(); break;
    case AzioneTastoCalcolo::BloccoNote: c.bloccoNote ? c.bloccoNote() : apriBloccoNote(this); break;
    case AzioneTastoCalcolo::TabelleMicro: tabelle(2); break;
    case AzioneTastoCalcolo::TabelleTribunali: tabelle(3); break;
    case AzioneTastoCalcolo::TabelleAccessorie: tabelle(4); break;
    case AzioneTastoCalcolo::IndiciISTAT: tabelle(0); break;
    case AzioneTastoCalcolo::TassoLegale: if (c.visTassiModale) c.visTassiModale(); break;
    case AzioneTastoCalcolo::PreferenzeStampa:
        // The choice confirmed there is this window's too: the warning of a
        // missing document program sends the user there for the internal model.
        if (c.prefStampe && c.prefStampe())
            selezionaOpzione(optStampe, UtilizzaWord() ? 0 : 1);
        break;
    case AzioneTastoCalcolo::Nessuna: break;
    }
}

// Returning true takes the event away from its control, false lets it go on. Events of the whole
// application pass through, so the order of the tests matters: the cheap and general ones come
// first, and what acts on a key follows the check that it belongs to this window.
bool CalcoloVizar::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Fields that exist as a euro and lire pair carry two properties: their own currency and a
        // pointer to the string that remembers which of the pair last had the focus. The two have
        // to be set together, and the string must live as long as the field, because the pointer
        // is used as it is.
        const QVariant valuta = oggetto->property("nerilo_valuta");
        if (valuta.isValid())
            *static_cast<QString *>(oggetto->property("nerilo_coppia").value<void *>()) = valuta.toString();
        return false;
    }
    if (evento->type() == QEvent::Leave || evento->type() == QEvent::Enter)
        return false;
    // The user acts again: a refusal already told is told again.
    if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::MouseButtonPress) && oggetto->isWidgetType()
        && static_cast<QWidget *>(oggetto)->window() == this)
        m_ultimoRifiuto = {};
    if (evento->type() != QEvent::KeyPress || !oggetto->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(oggetto);
    if (w->window() != this)
        return false;
    // Key preview: the window sees each key once, at the widget that has the
    // focus (or at a widget of the window when the focus is elsewhere). The
    // same key passed up to the parents is not seen again, also when a window
    // its command opened took the focus away meanwhile.
    if (m_tastoInCorso == evento && m_destinatarioTasto && w != m_destinatarioTasto && w->isAncestorOf(m_destinatarioTasto))
        return false;
    // If the focus is inside this window, a key seen at any other widget is left alone. If it is
    // elsewhere, the widget that received the key stands in for it.
    QWidget *fuoco = QApplication::focusWidget();
    if (fuoco && fuoco->window() == this && w != fuoco)
        return false;
    m_tastoInCorso = evento;
    m_destinatarioTasto = w;
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_Escape) {
        // Esc in a grid cell being edited cancels that edit only.
        if (GrigliaMovimenti::EditorDiCella(w))
            return false;
        // Esc takes the same path as the close button, including the question about unsaved
        // changes. The key ends here, so the dialog does not act on it a second time.
        close();
        return true;
    }
    // bPassa marks the keys that run their command and still go on to the control; the others stop
    // here.
    const TastoCalcolo tasto = AzioneTasto(k->key(), k->modifiers());
    if (tasto.azione != AzioneTastoCalcolo::Nessuna) {
        EseguiTasto(tasto);
        if (!tasto.bPassa)
            return true;
    }
    // The field accepts no typing, yet its value may be copied. Ctrl+C has to be done by hand
    // because the last line of the block swallows the other keys, leaving Tab and Backtab so that
    // the user can move on. Ctrl+Shift+C does not count as a copy.
    if (w == txtResponsabilitaDanneggiante) {
        if (k->key() == Qt::Key_C && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                                         == Qt::ControlModifier) {
            QGuiApplication::clipboard()->setText(txtResponsabilitaDanneggiante->text());
            return true;
        }
        // Computed: nothing typed, no Backspace, no Delete.
        return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
    }
    const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (invio) {
        // The editor of a grid cell is a child of the table's viewport, so the table is two
        // parents up. Enter in such an editor is left to the grid; in other line edits and on the
        // tabs it moves to the next control like Tab.
        const bool cellaGriglia = qobject_cast<QTableWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (!cellaGriglia && (qobject_cast<QLineEdit *>(w) || cmdTab.contains(qobject_cast<QPushButton *>(w))
                              || w == txtEtà || w == txtMesi)) {
            focusNextChild();
            return true;
        }
    }
    if (k->key() == Qt::Key_Tab && cmdPulsante.value(9) == w) {
        // Leaving Calcola with Tab goes to the chosen revaluation option.
        const int i = opzioneScelta(optApplicaRivalutazione);
        // With no option chosen the key goes on, and Tab follows the normal order.
        if (i < optApplicaRivalutazione.size()) {
            optApplicaRivalutazione[i]->setFocus();
            return true;
        }
    }
    return false;
}

void CalcoloVizar::keyPressEvent(QKeyEvent *e)
{
    // Esc and the shortcuts were taken by the key preview; Enter must not
    // press a default button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ----------------------------------------------------------------- closing

bool CalcoloVizar::ChiediChiusura()
{
    // The last argument is the save to run if the user asks for it, and its answer says whether
    // the window may close. A save that failed or was given up leaves bPraticaModificata true, so
    // the window stays open with its data.
    return ChiusuraConsentita(bPraticaModificata, strDomandaChiusura, [this] {
        // Leaving with the version another program saved: nothing of this
        // window's is written, and nothing is left to reload.
        if (RegistraPratica() == EsitoSalvataggio::Ricaricare) {
            bPraticaModificata = false;
            return true;
        }
        return !bPraticaModificata;
    });
}

void CalcoloVizar::closeEvent(QCloseEvent *e)
{
    // QDialog::closeEvent calls reject() for a visible dialog, so one closing passes through both
    // methods. The flag set by whichever comes first keeps the question, the key legend and the
    // saved position to a single time.
    if (!m_chiusuraConfermata) {
        if (!ChiediChiusura()) {
            e->ignore();
            return;
        }
        m_chiusuraConfermata = true;
        if (QLabel *p = pannelloTasti())
            p->clear();
        // Saved before the base class hides the window, while its geometry is still the one the
        // user left.
        SalvaPosizioneFinestra(this);
    }
    QDialog::closeEvent(e);
}

void CalcoloVizar::reject()
{
    // Reached directly when something rejects the dialog without a close event. It therefore needs
    // the same steps as closeEvent, and a refusal simply leaves the dialog running.
    if (!m_chiusuraConfermata) {
        if (!ChiediChiusura())
            return;
        m_chiusuraConfermata = true;
        if (QLabel *p = pannelloTasti())
            p->clear();
        SalvaPosizioneFinestra(this);
    }
    QDialog::reject();
}

int ApriCalcoloVizar(int intTipoPratica, bool bVizarDaMorte, bool bMostraHelp, QWidget *parent)
{
    bool riaperta = false;
    // Each pass builds a new window, so nothing of the old one carries over after a reload. The
    // old window is destroyed at the end of the pass, which also gives up its claim on the case
    // before the next one makes its own. A failed opening leaves bRicaricaPratica false and ends
    // the loop.
    for (;;) {
        CalcoloVizar finestra(parent);
        // These settings have to be in place before Form_Load, which shapes the frame, the tabs
        // and the help by them.
        finestra.intTipoPratica = intTipoPratica;
        finestra.bVizarDaMorte = bVizarDaMorte;
        finestra.bMostraHelp = bMostraHelp;
        finestra.bAvvisaAperturaAltrove = !riaperta;
        finestra.Form_Load();
        const int risultato = finestra.exec();
        if (!finestra.bRicaricaPratica)
            return risultato;
        riaperta = true;
        PreparaRiaperturaPratica();
    }
}

void PreparaRiaperturaPratica()
{
    IntestazionePratica &p = PraticaCorrente();
    // The marks of the version read before are forgotten, so that the next opening compares with
    // what is stored now. With the old ones left in place the reloaded case would still be
    // measured against the version just given up.
    p.lngContatoreLetto = -1;
    p.strUltimaModificaLetta.clear();
    p.strImprontaLetta.clear();
    p.strPraticaLetta.clear();
    try {
        RileggiIntestazionePratica(dbArchivio(), p);
    } catch (const DatabaseError &) {
        // Deleted meanwhile: the opening says the case is gone.
    }
}

void CalcoloVizar::ChiudiPerRicaricare()
{
    // The flag tells ApriCalcoloVizar to open the case again, and clearing the modified mark lets
    // close() go through without offering to save what is being given up. Both must come before
    // close(). When the reload choice is made while closing, ChiediChiusura does not set the flag,
    // so the window closes for good.
    bRicaricaPratica = true;
    bPraticaModificata = false;
    close();
}

void CalcoloVizar::AvvisaPraticaApertaAltrove()
{
    const IntestazionePratica &p = PraticaCorrente();
    // An empty list means that nobody else has the case open, and nothing is said. Otherwise this
    // is a notice and no lock: both programs can go on working, and the conflict is settled when
    // the second one saves.
    const std::vector<ProgrammaConPratica> altri = ProgrammiConPraticaAperta(p.lngIDPratica);
    if (altri.empty())
        return;
    QStringList chi;
    for (const ProgrammaConPratica &a : altri)
        chi << TestoProgrammaConPratica(a);
    MessaggioAvviso(QStringLiteral("La pratica %1 è aperta anche in un altro programma (%2).\r\r"
                                   "Se la registrano entrambi, chi registra per secondo sarà avvisato e sceglierà "
                                   "quale versione tenere.")
                        .arg(NumeroPraticaAperta(), chi.join(QStringLiteral("; "))));
}

QString CalcoloVizar::NumeroPraticaAperta() const
{
    const IntestazionePratica &p = PraticaCorrente();
    // Two gaps lead to the same progressive 1: IFNULL covers a row with no value in the column,
    // and the test below covers a row that is not found. The number is read from the archive at
    // each call, not kept by the window.
    const auto progressivo = dbArchivio().scalar(
        QStringLiteral("SELECT IFNULL(\"ProgressivoPratica\", 1) FROM \"Pratiche\" WHERE \"IDPratica\" = ?1"), std::int64_t(p.lngIDPratica));
    return TestoNumeroPratica(p.strNumeroPratica.toLongLong(), p.strAnnoPratica.toLongLong(),
                              progressivo ? progressivo->toLongLong() : 1);
}
