/*
 * Two dialogs: one imports the cases, advances, preferences and expenses of an earlier edition's
 * archive into the current one, the other asks whether to do so now, never or later. Importa()
 * checks the typed path, opens the old archive read only, counts its cases, then hands it to
 * ImportaDatiPrecedenti, whose progress callback drives the four table rows. The outcome is either
 * a full rollback, shown by marking the rows red, or a committed import, after which the old
 * archive and its exported reports are copied aside. While m_inCorso is true, reject() and done()
 * refuse to close the window. The flag Funzioni().bImportazioneAperta is up from exec() until
 * done() or the destructor.
 */
#include "backup/ImportaDati.h"
#include "backup/ApriCopia.h"
#include "backup/ImportaPrecedente.h"
#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "core/Twip.h"
#include "db/Archivio.h"
#include "backup/FileSplitter.h"
#include "platform/FileECartelle.h"
#include "platform/FileEsterno.h"
#include "platform/Impostazioni.h"
#include "platform/Percorsi.h"
#include "ui/Controlli.h"
#include "ui/Guida.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "ui/ReSize.h"
#include "ui/Segnalazioni.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

using Twip::px;

namespace {

// Marks a table that was not imported: its name, its percentage and nothing else take this colour.
const QColor RossoScuro(0xC0, 0x00, 0x00);

// The tick and the stop sign of the table rows, drawn.
QPixmap segno(bool ok)
{
    // A new pixmap holds undefined pixels, so it is cleared to transparent before anything is
    // painted. The circle is inset by half a pixel (0.5 to 15.5) so that its smoothed edge is not
    // cut off at the 16-pixel border.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(ok ? QColor(0x00, 0xA0, 0x00) : QColor(0xD0, 0x00, 0x00));
    g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two signs differ in shape as well as colour: a three-point tick on green, a horizontal
    // bar on red.
    if (ok)
        g.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    else
        g.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    return p;
}

// Changes only the text colour: the label's own palette is copied, altered and set back, so its
// other colours stay. Setting the colour without naming a group covers the active, inactive and
// disabled states alike.
void colora(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The largest report a user exports: a printout of a few hundred pages.
constexpr qint64 ByteMassimiProspetto = qint64(256) << 20;

} // namespace

// Only builds the path; the folder itself is created by copiaPrecedente() when there is something
// to put in it.
QString ImportaDati::CartellaCopiaPrecedente()
{
    return QDir(CartellaDatiUtente()).filePath(QStringLiteral("Nerilo Roved ediv ivarovu Backup 2005"));
}

ImportaDati::ImportaDati(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ImportaDati"));
    setWindowTitle(QStringLiteral("Importazione dei dati da una versione precedente"));
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    // Sizes and positions are written in the units px() converts to pixels. The same 8280 by 5790
    // is passed unconverted to ApplicaPosizioneFinestra at the end, so the two pairs must be
    // changed together.
    resize(px(8280), px(5790));
    // Without tracking, mouseMoveEvent would arrive only with a button held down, and the status
    // bar would not be cleared by a plain move.
    setMouseTracking(true);

    Label1 = new QLabel(QStringLiteral("Percorso della versione precedente:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(750), px(255), px(2805), px(210));
    txtPercorsoPrecedente = new QLineEdit(this);
    txtPercorsoPrecedente->setObjectName(QStringLiteral("txtPercorsoPrecedente"));
    txtPercorsoPrecedente->setGeometry(px(3465), px(210), px(3615), px(315));
    // The field's focus and Enter key are handled in eventFilter() below.
    txtPercorsoPrecedente->installEventFilter(this);

    FrameWin = new QFrame(this);
    FrameWin->setObjectName(QStringLiteral("FrameWin"));
    FrameWin->setFrameStyle(QFrame::Box | QFrame::Sunken);
    FrameWin->setGeometry(px(390), px(1020), px(7500), px(2115));
    auto *titolo = new QLabel(QStringLiteral(" Tabelle da importare "), FrameWin);
    titolo->move(px(120), px(60));
    // The order is a contract: position i is the table index that the progress callback receives
    // in a.tabella and that esito.importata is read with. Reordering the names alone would put
    // progress beside the wrong table.
    const QStringList nomi{QStringLiteral("Pratiche"), QStringLiteral("Acconti"), QStringLiteral("Preferenze"), QStringLiteral("Spese Danni Materiali")};
    // Rows are 390 units apart: the bar of row 3 starts at 420 + 390 * 3 = 1590 and ends at 1860,
    // inside the frame's 2115. A fifth row would start at 1980 and run past it.
    for (int i = 0; i < 4; ++i) {
        imgSpunta[i] = new QLabel(FrameWin);
        imgSpunta[i]->setObjectName(QStringLiteral("imgSpunta_%1").arg(i));
        imgSpunta[i]->setGeometry(px(165), px(420 + 390 * i), px(240), px(240));
        imgSpunta[i]->setPixmap(segno(true));
        imgSpunta[i]->hide();
        Label[i] = new QLabel(nomi.at(i), FrameWin);
        Label[i]->setObjectName(QStringLiteral("Label_%1").arg(i));
        Label[i]->setGeometry(px(510), px(435 + 390 * i), px(1900), px(240));
        ProgressBar[i] = new QProgressBar(FrameWin);
        ProgressBar[i]->setObjectName(QStringLiteral("ProgressBar_%1").arg(i));
        ProgressBar[i]->setGeometry(px(2445), px(420 + 390 * i), px(4200), px(270));
        // 4200 is the full scale of every bar here, of the progress dialog and of
        // marcaNonImportata(); a.barra is passed to both kinds of bar without rescaling, so the
        // ranges have to stay equal.
        ProgressBar[i]->setRange(0, 4200);
        ProgressBar[i]->setValue(0);
        // The percentage is shown by the label beside the bar instead, which can be coloured and
        // hidden by itself.
        ProgressBar[i]->setTextVisible(false);
        lblPercentuale[i] = new QLabel(QStringLiteral("100%"), FrameWin);
        lblPercentuale[i]->setObjectName(QStringLiteral("lblPercentuale_%1").arg(i));
        lblPercentuale[i]->setGeometry(px(6795), px(450 + 390 * i), px(630), px(210));
        lblPercentuale[i]->hide();
    }

    auto *riquadro = new QFrame(this);
    riquadro->setObjectName(QStringLiteral("Picture1"));
    riquadro->setGeometry(px(885), px(3360), px(2775), px(1170));
    // A child widget does not paint its own palette background unless this is set; the yellow
    // chosen below would not appear.
    riquadro->setAutoFillBackground(true);
    QPalette sfondo = riquadro->palette();
    sfondo.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    riquadro->setPalette(sfondo);
    Label2 = new QLabel(QStringLiteral("ATTENZIONE: Durante l'importazione dei dati, le pratiche della versione precedente sovrascriveranno "
                                       "le pratiche con lo stesso numero, se già presenti."),
                        riquadro);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(px(60), px(60), px(2655), px(1050));

    cmdImporta = new QPushButton(QStringLiteral("Imp&orta"), this);
    cmdImporta->setObjectName(QStringLiteral("cmdMenu_0"));
    cmdImporta->setGeometry(px(4305), px(3540), px(1455), px(825));
    cmdChiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdMenu_1"));
    cmdChiudi->setGeometry(px(5940), px(3540), px(1455), px(825));
    for (QPushButton *b : {cmdImporta, cmdChiudi}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them; an import
        // must be started on purpose.
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("QPushButton:hover{background:#E0E0E0;}"));
    }
    // Qt does not support exceptions that leave a slot, so whatever Importa() lets through is
    // shown here.
    connect(cmdImporta, &QPushButton::clicked, this, [this]() {
        try {
            Importa();
        } catch (const std::exception &e) {
            MostraErroreProcedura(e, QStringLiteral("ImportaDati"), QStringLiteral("cmdMenu_Click"), 0);
        }
    });
    connect(cmdChiudi, &QPushButton::clicked, this, &ImportaDati::reject);

    // The counters of the end; the notice on uninstalling the Windows
    // edition stays out, since nothing here uninstalls it.
    frmPratiche = new QFrame(this);
    frmPratiche->setObjectName(QStringLiteral("frmPratiche"));
    frmPratiche->setGeometry(px(105), px(4575), px(8070), px(855));
    QFont contatori(QStringLiteral("Times New Roman"));
    contatori.setPointSize(12);
    contatori.setBold(true);
    // Captures by reference, which holds because it is called only within this constructor. The
    // frame that carries both counters stays hidden until an import has been committed.
    auto contatore = [&](const QString &nome, int x, int larghezza) {
        auto *l = new QLabel(frmPratiche);
        l->setObjectName(nome);
        l->setFont(contatori);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(px(x), px(105), px(larghezza), px(345));
        l->setStyleSheet(QStringLiteral("background:#80FF80; border-right:%1px solid #808080; border-bottom:%2px solid #808080;")
                             .arg(px(75))
                             .arg(px(90)));
        return l;
    };
    lblPraticheInserite = contatore(QStringLiteral("lblPraticheInserite"), 975, 2910);
    lblPraticheModificate = contatore(QStringLiteral("lblPraticheModificate"), 4110, 3075);
    frmPratiche->hide();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // QDialog has no place of its own for a status bar, so it is laid by hand along the bottom
    // edge; this relies on the resize() above having run.
    StatusBar->setGeometry(0, height() - px(300), width(), px(300));

    // The rows inside the frames follow the window as the frames do.
    auto *resize1 = new ReSize(this);
    // Runs after the rows and counters are built, because children() lists only what exists by
    // then, and only direct children. The cast skips children that are not widgets.
    for (QFrame *cornice : {FrameWin, riquadro, frmPratiche})
        for (QObject *o : cornice->children())
            if (auto *w = qobject_cast<QWidget *>(o))
                resize1->Registra(w);
    // Centred exactly, without the upward offset of the other windows.
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(8280, 5790));
}

// Covers a window destroyed without passing through done(), which would otherwise leave the flag
// up.
ImportaDati::~ImportaDati()
{
    Funzioni().bImportazioneAperta = false;
}

// The flag goes up before the modal loop starts and done() takes it down. The field is refilled
// from strPercorsoPrecedente at each opening, so text typed in an earlier one is replaced.
int ImportaDati::exec()
{
    Funzioni().bImportazioneAperta = true;
    txtPercorsoPrecedente->setText(strPercorsoPrecedente);
    return QDialog::exec();
}

// Shows a row as failed: the bar is filled to its end but the percentage reads 0% in red, with the
// stop sign in place of the tick. Importa() undoes the colours and the sign at its next start.
void ImportaDati::marcaNonImportata(int riga)
{
    ProgressBar[riga]->setValue(4200);
    lblPercentuale[riga]->setText(QStringLiteral("0%"));
    colora(lblPercentuale[riga], RossoScuro);
    // The percentage of row 0 is not made visible here; it is seen only if the progress callback
    // had already shown it.
    if (riga > 0)
        lblPercentuale[riga]->show();
    colora(Label[riga], RossoScuro);
    imgSpunta[riga]->setPixmap(segno(false));
    imgSpunta[riga]->show();
}

void ImportaDati::Importa()
{
    QString p = txtPercorsoPrecedente->text();
    if (p.isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario specificare il percorso\rdella versione precedente"));
        txtPercorsoPrecedente->setFocus();
        return;
    }
    p = p.trimmed();
    // Blanks go first, so that a separator before them is found: "/dati/vecchia/ " becomes
    // "/dati/vecchia". Only one separator is removed, and the cleaned path is written back for the
    // user to see.
    if (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    txtPercorsoPrecedente->setText(p);
    // The file name is matched without regard to case, since a folder brought over from Windows
    // may spell it differently on a case-sensitive file system. An empty result means that the
    // folder does not hold it.
    const QString archivioPrecedente = CercaFileIgnorandoMaiuscole(p, QStringLiteral("NeriloVizar.mdb"));
    if (archivioPrecedente.isEmpty()) {
        MessaggioAvviso(QStringLiteral("Il percorso \"%1\" non fa\rriferimento ad una versione precedente").arg(p));
        txtPercorsoPrecedente->setFocus();
        return;
    }

    // Read only, whatever it is: the Windows edition's Jet file, or a copy
    // of an archive of ours.
    std::unique_ptr<SourceArchive> precedente;
    try {
        precedente = ApriCopia(archivioPrecedente, PasswordArchivio(), this);
    } catch (const std::exception &e) {
        MessaggioAvviso(QStringLiteral("Impossibile leggere l'archivio della versione precedente:\r") + DescrizioneErrore(e));
        return;
    }
    // No archive and no exception: the import ends without a further message from here.
    if (!precedente)
        return;
    // Counted before any lock, safety copy or change to the window, so an unreadable table or an
    // empty archive ends the import with our own archive untouched.
    std::int64_t pratiche = 0;
    try {
        pratiche = precedente->ContaRighe(QStringLiteral("Pratiche"));
    } catch (const std::exception &e) {
        MessaggioAvviso(QStringLiteral("Impossibile leggere l'archivio della versione precedente:\r") + DescrizioneErrore(e));
        return;
    }
    // An archive without cases counts as dealt with: the import date is recorded just as after a
    // successful import, while a failed one does not record it.
    if (pratiche == 0) {
        MessaggioAvviso(QStringLiteral("Non ci sono pratiche da importare"));
        for (int i = 0; i < 4; ++i)
            marcaNonImportata(i);
        ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        return;
    }

    // The import writes the whole archive under one lock: refused while
    // another user is connected, as the restores are.
    if (AltriUtentiCollegati(QStringLiteral("l'importazione")))
        return;

    // Nothing of the window answers until the import has ended.
    m_inCorso = true;
    cmdImporta->setEnabled(false);
    cmdChiudi->setEnabled(false);
    // Clears what an earlier attempt left. The tick has to be put back while hidden, because
    // marcaNonImportata() swapped in the stop sign, and the callback only shows the label without
    // choosing its picture.
    for (int i = 0; i < 4; ++i) {
        ProgressBar[i]->setValue(0);
        imgSpunta[i]->hide();
        imgSpunta[i]->setPixmap(segno(true));
        colora(Label[i], palette().color(QPalette::WindowText));
        colora(lblPercentuale[i], palette().color(QPalette::WindowText));
        lblPercentuale[i]->hide();
    }
    QProgressDialog avanzamento(QStringLiteral("Importazione dei dati in corso..."), QString(), 0, 4200, this);
    avanzamento.setObjectName(QStringLiteral("AvanzamentoImportazione"));
    avanzamento.setWindowTitle(strTitoloApplicazione());
    avanzamento.setWindowModality(Qt::WindowModal);
    // There is no cancel button, since the import offers no way to stop halfway.
    avanzamento.setCancelButton(nullptr);
    avanzamento.setMinimumDuration(0);
    // With these two left on, the dialog would reset and hide itself as soon as a value reached
    // 4200, even with further tables to come.
    avanzamento.setAutoClose(false);
    avanzamento.setAutoReset(false);
    avanzamento.show();

    OpzioniImportazione o;
    o.copiaDiSicurezza = QDir(CartellaBackupUtente()).filePath(QStringLiteral("NeriloVizar.mdk"));
    o.chiaveCopiaDiSicurezza = PasswordArchivio();
    // No table has reported yet; -1 keeps the first report from ticking a row before it.
    int ultima = -1;
    o.avanzamento = [&](const AvanzamentoImportazione &a) {
        // A change of table means that the one before has ended: when reports pass from 0 to 1,
        // row 0 gets its tick and row 1 its percentage. The last table has no successor, so its
        // tick comes from the loop after the import.
        if (a.tabella != ultima) {
            if (ultima >= 0)
                imgSpunta[ultima]->show();
            ultima = a.tabella;
            lblPercentuale[a.tabella]->show();
        }
        ProgressBar[a.tabella]->setValue(a.barra);
        lblPercentuale[a.tabella]->setText(QStringLiteral("%1%").arg(a.percentuale));
        StatusBar->showMessage(a.stato);
        avanzamento.setLabelText(a.stato);
        avanzamento.setValue(a.barra);
        // The import runs on the window's own thread, so repainting depends on this call. It also
        // lets a close request through, which is why reject() and done() test m_inCorso.
        QCoreApplication::processEvents();
    };
    const EsitoImportazione esito = ImportaDatiPrecedenti(dbArchivio(), *precedente, o);
    // The old archive is released before copiaPrecedente() copies its file.
    precedente.reset();
    avanzamento.close();
    // Must come down before the user can press the close button again, or reject() would ignore
    // it. The import button is enabled again only on the failure path; after a committed import it
    // stays disabled.
    m_inCorso = false;
    cmdChiudi->setEnabled(true);

    if (!esito.completata) {
        StatusBar->showMessage(QStringLiteral("* * * E R R O R E * * *"));
        QApplication::beep();
        MessaggioConPulsanti(QStringLiteral("Si è verificato il seguente errore durante\r"
                                            "l'importazione dei dati dalla tabella \"%1\":\r\"%2\"\r\rLe eventuali modifiche verranno annullate")
                                 .arg(NomeTabellaImportazione(esito.tabellaFallita), esito.descrizione),
                             QStringLiteral("Errore #%1").arg(esito.numeroErrore), IconaErrore, false, 0, false, {QStringLiteral("OK")});
        // The whole import was rolled back: no table holds anything of it.
        for (int i = 0; i < 4; ++i)
            marcaNonImportata(i);
        lblPraticheInserite->setText(QStringLiteral("Pratiche importate: 0"));
        lblPraticheModificate->setText(QStringLiteral("Pratiche modificate: 0"));
        cmdImporta->setEnabled(true);
        return;
    }

    // A committed import can still report single tables as not imported; those rows turn red while
    // the others keep their tick. This also ticks the last table, which the callback left out.
    for (int i = 0; i < 4; ++i) {
        if (esito.importata[static_cast<std::size_t>(i)])
            imgSpunta[i]->show();
        else
            marcaNonImportata(i);
    }
    StatusBar->showMessage(QStringLiteral("Procedura terminata"));
    lblPraticheInserite->setText(QStringLiteral("Pratiche importate: %1").arg(esito.praticheInserite));
    lblPraticheModificate->setText(QStringLiteral("Pratiche modificate: %1").arg(esito.praticheModificate));
    frmPratiche->show();
    ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    // The preferences are among the imported tables, so the caller may supply a function that
    // applies them to the running program; unset, it is skipped.
    if (riapplicaPreferenze)
        riapplicaPreferenze();
    if (!esito.rinumerate.empty())
        MessaggioInformativo(QStringLiteral("La versione precedente conteneva più pratiche con lo stesso numero, anno e progressivo: "
                                            "le seguenti sono state importate con il primo progressivo libero del loro numero e anno:\r")
                             + TestoPraticheRinumerate(esito.rinumerate));
    // The user's name and firm of the Windows edition lived in its registry,
    // which is not here: nothing is copied, and nothing is blanked.
    try {
        // Comes after the commit on purpose: a copy that fails, wholly or for some reports, leads
        // to a warning only and takes nothing back from the imported cases.
        const QStringList tralasciati = copiaPrecedente(p);
        if (!tralasciati.isEmpty())
            MessaggioAvviso(QStringLiteral("Le pratiche sono state importate, ma questi prospetti della versione precedente non sono stati copiati:\r")
                            + tralasciati.join(QLatin1Char('\r')));
    } catch (const std::exception &e) {
        MessaggioAvviso(QStringLiteral("Le pratiche sono state importate, ma la copia della versione precedente non è stata salvata:\r")
                        + DescrizioneErrore(e));
    }
}

// Keeps the old archive and its exported reports in the user's data folder. Returns the reports
// that were left out, empty when all were copied or there were none; a folder that cannot be
// created throws instead, and Importa() turns that into a warning.
QStringList ImportaDati::copiaPrecedente(const QString &cartella)
{
    const QString f = CartellaCopiaPrecedente();
    if (!CreaPercorso(f, PermessiCartellaPersonale))
        throw ErroreProgramma(75, QStringLiteral("Impossibile creare la cartella %1.").arg(f));
    // Read as files from outside: a pipe, a device or a link out of the
    // folder is never read, a copy gets this program's own modes.
    CopiaFileEsterno(CercaFileIgnorandoMaiuscole(cartella, QStringLiteral("NeriloVizar.mdb")),
                     QDir(f).filePath(QStringLiteral("NeriloVizar.mdb")), ByteMassimiCopiaArchivio, PermessiFilePersonale);
    const QString prospetti = QDir(cartella).filePath(QStringLiteral("Prospetti/Esportati"));
    // A version that never exported a report has no such folder, which is no error; the archive
    // has already been copied at this point.
    if (!QFileInfo(prospetti).isDir())
        return {};
    const QString copiaProspetti = QDir(f).filePath(QStringLiteral("Prospetti/Esportati"));
    if (!CreaPercorso(copiaProspetti, PermessiCartellaPersonale))
        throw ErroreProgramma(75, QStringLiteral("Impossibile creare la cartella %1.").arg(copiaProspetti));
    return CopiaCartellaEsterna(prospetti, copiaProspetti, ByteMassimiProspetto, PermessiFilePersonale);
}

// Escape goes through reject(), so it is ignored while an import runs.
void ImportaDati::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        MostraArgomentoGuida(QStringLiteral("Main"), 1);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ImportaDati::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == txtPercorsoPrecedente) {
        // The selection waits for the next turn of the event loop: a mouse click gives focus first
        // and then places the cursor, which would undo a selection made at once. With the field as
        // context, the call is dropped if the field is destroyed meanwhile.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtPercorsoPrecedente, [t = txtPercorsoPrecedente]() { t->selectAll(); });
        if (e->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent *>(e)->key();
            // Enter moves on to the next control like Tab, and returning true keeps the key from
            // the field and the dialog.
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, e);
}

void ImportaDati::mouseMoveEvent(QMouseEvent *e)
{
    StatusBar->clearMessage();
    QDialog::mouseMoveEvent(e);
}

// Escape, the close button and the title bar's close box all arrive here.
void ImportaDati::reject()
{
    if (m_inCorso)
        return;
    QDialog::reject();
}

// QDialog ends both accept() and reject() through done(), so the test is repeated for calls that
// do not pass through reject(). Position and flag are settled before the base class hides the
// window and ends exec().
void ImportaDati::done(int r)
{
    if (m_inCorso)
        return;
    SalvaPosizioneFinestra(this);
    Funzioni().bImportazioneAperta = false;
    QDialog::done(r);
}

// ----------------------------------------------------------- msgImportaDati

msgImportaDati::msgImportaDati(int *intAzione, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint), m_intAzione(intAzione)
{
    setObjectName(QStringLiteral("msgImportaDati"));
    setWindowTitle(strTitoloApplicazione());
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    setFixedSize(px(5910), px(1920));
    auto *icona = new QLabel(this);
    icona->setObjectName(QStringLiteral("imgIcona_2"));
    icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icona->setGeometry(px(240), px(240), px(480), px(480));
    auto *testo = new QLabel(QStringLiteral("Si vogliono importare i dati da Nerilo Roved ediv ivarovu 2005?"), this);
    testo->setObjectName(QStringLiteral("Label1"));
    testo->setGeometry(px(930), px(360), px(4875), px(300));
    const QStringList didascalie{QStringLiteral("&Si"), QStringLiteral("&No"), QStringLiteral("&Più tardi")};
    // The outer margins match: the last button ends at 3900 + 1245 = 5145, which leaves 765 of the
    // 5910 units, as much as on the left.
    const int sinistra[] = {765, 2332, 3900};
    for (int i = 0; i < 3; ++i) {
        cmdMenu[i] = new QPushButton(didascalie.at(i), this);
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        cmdMenu[i]->setGeometry(px(sinistra[i]), px(1095), px(1245), px(405));
        cmdMenu[i]->setAutoDefault(false);
        // The answer is the button's index, written to the caller's variable: 0 for yes, 1 for no,
        // 2 for later. The variable must outlive the dialog; a null pointer is allowed and drops
        // the answer. The index is captured by value, since the loop variable is gone when a click
        // comes.
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i]() {
            if (m_intAzione)
                *m_intAzione = i;
            accept();
        });
    }
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(5910, 1920));
}

void msgImportaDati::keyPressEvent(QKeyEvent *e)
{
    // Escape counts as "later": it clicks that button so that 2 is written. The base class would
    // reject the dialog and leave the caller's variable as it was.
    if (e->key() == Qt::Key_Escape) {
        cmdMenu[2]->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Reached whichever button closes the dialog, so the position is saved for each answer.
void msgImportaDati::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
