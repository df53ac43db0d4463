/*
 * Lists the registered copies of the archive in a grid and lets the user search a folder for more,
 * drop a row, or merge a copy into the archive. The buttons arrive at cmdMenu_Click, which also
 * catches what the actions throw. A search walks the folder in a worker thread while a local event
 * loop keeps the window alive, then registers the new copies in "Salvataggi" and reloads the grid.
 * Deletion and restore work from the grid's cells: the hidden column 0 gives the record's key,
 * column 2 the path. The search flags tie reject() to the running search, so that closing waits
 * for the worker to end.
 */
#include "backup/frmRestore.h"
#include "backup/ApriCopia.h"
#include "backup/FusioneArchivio.h"
#include "core/Applicazione.h"
#include "core/Twip.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "ui/ReSize.h"
#include "ui/Segnalazioni.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <thread>

using Twip::px;

namespace {

// The copies a search looks for: ours, and those of the Windows edition.
QStringList modelliCopie()
{
    return {NomeCartellaCopie + QStringLiteral("/NeriloVizar*.db"), NomeCartellaCopie + QStringLiteral("/NeriloVizar*.mdb")};
}

QString testoData(const QDateTime &d)
{
    // A row without a valid date shows a blank cell.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// The copy a register row names: its file, or, for a row that names a
// folder (the Windows edition's), the copy kept in that folder.
QString fileDellaRiga(const QString &percorso)
{
    // A path that does not exist is no folder either, so it comes back unchanged; callers must
    // still check that the file is there.
    if (QFileInfo(percorso).isDir())
        return QDir(percorso).filePath(QStringLiteral("NeriloVizar.mdb"));
    return percorso;
}

} // namespace

QString frmRestore::PercorsoCopiaDiSicurezza()
{
    return PercorsoCopiaDiSicurezzaRipristino();
}

frmRestore::frmRestore(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Ripristino dell'archivio delle pratiche"));
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    resize(px(10080), px(6090));

    Label1 = new QLabel(QStringLiteral("Di seguito sono elencate le cartelle nelle quali sono stati precedentemente effettuati i salvataggi:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(195), px(285), px(7620), px(210));

    grdSalvataggi = new QTableWidget(0, 5, this);
    grdSalvataggi->setObjectName(QStringLiteral("grdSalvataggi"));
    grdSalvataggi->setGeometry(px(195), px(540), px(9690), px(3900));
    grdSalvataggi->setHorizontalHeaderLabels({QStringLiteral("IDBackup"), QStringLiteral("Data"), QStringLiteral("Percorso"),
                                              QStringLiteral("Pratiche"), QStringLiteral("Versione")});
    grdSalvataggi->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Hidden but needed: EliminaSalvataggio reads the key of the record to delete from this
    // column.
    grdSalvataggi->setColumnHidden(0, true);
    grdSalvataggi->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time: the deletion and the restore act on the current row.
    grdSalvataggi->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSalvataggi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSalvataggi->verticalHeader()->hide();

    QFont grassetto(QStringLiteral("Arial"));
    grassetto.setPointSizeF(9.75);
    grassetto.setBold(true);
    lblAttendere = new QLabel(QStringLiteral("Attendere, prego... - E' in corso la ricerca di archivi precedentemente salvati"), this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setFont(grassetto);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->setGeometry(px(555), px(4515), px(8985), px(240));
    lblAttendere2 = new QLabel(QStringLiteral("L'operazione potrebbe richiedere molto tempo. Cliccare sul pulsante Chiudi per interrompere"), this);
    lblAttendere2->setObjectName(QStringLiteral("lblAttendere2"));
    lblAttendere2->setAlignment(Qt::AlignCenter);
    lblAttendere2->setGeometry(px(780), px(4755), px(8535), px(210));
    lblAttendere->hide();
    lblAttendere2->hide();
    // This label spans 4470 to 4995 twips and so overlaps the two waiting labels above, which
    // start at 4515 and 4755. CercaSalvataggi therefore hides it while they are shown.
    lblSalvataggiInterrotti = new QLabel(UltimoRiordinoSalvataggi().testo(), this);
    lblSalvataggiInterrotti->setObjectName(QStringLiteral("lblSalvataggiInterrotti"));
    lblSalvataggiInterrotti->setWordWrap(true);
    lblSalvataggiInterrotti->setGeometry(px(195), px(4470), px(9690), px(525));
    lblSalvataggiInterrotti->setVisible(!lblSalvataggiInterrotti->text().isEmpty());
    // A longer account (several copies, folders of long names) takes the
    // room it needs from the list above it, up to half of it, rather than
    // being cut.
    if (const int manca = lblSalvataggiInterrotti->heightForWidth(lblSalvataggiInterrotti->width()) - lblSalvataggiInterrotti->height();
        manca > 0) {
        // With a list 260 pixels high, 40 missing pixels are taken in full, while 200 are cut to
        // 130. The label's top edge then rises by the same amount and its bottom stays put, clear
        // of the buttons.
        const int presa = std::min(manca, grdSalvataggi->height() / 2);
        grdSalvataggi->resize(grdSalvataggi->width(), grdSalvataggi->height() - presa);
        lblSalvataggiInterrotti->setGeometry(lblSalvataggiInterrotti->geometry().adjusted(0, -presa, 0, 0));
    }

    // The index names the button and selects its case in cmdMenu_Click, so the two must be changed
    // together.
    auto pulsante = [this](int indice, const QString &testo, int x, int w) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(QStringLiteral("cmdMenu_%1").arg(indice));
        b->setGeometry(px(x), px(5025), px(w), px(915));
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("QPushButton:hover{background:#E0E0E0;}"));
        connect(b, &QPushButton::clicked, this, [this, indice]() { cmdMenu_Click(indice); });
        return b;
    };
    cmdRicerca = pulsante(3, QStringLiteral("Ricerca c&opia backup"), 360, 2145);
    cmdRipristina = pulsante(0, QStringLiteral("&Ripristina"), 2880, 1455);
    cmdCancella = pulsante(4, QStringLiteral("C&ancella"), 6465, 1455);
    cmdCancella->setToolTip(QStringLiteral(" Eliminare le righe del prospetto "));
    cmdChiudi = pulsante(1, QStringLiteral("C&hiudi"), 8265, 1455);

    new ReSize(this);

    // A register that cannot be read is reported here and the window still opens; the state of the
    // label and buttons is set afterwards from the rows actually loaded.
    try {
        CaricaSalvataggi();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("frmRestore"), QStringLiteral("Form_Load"), 0);
    }
    Label1->setVisible(grdSalvataggi->rowCount() > 0);
    abilitaPerRighe();
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(10080, 6090));
}

frmRestore::~frmRestore() = default;

// Gives a Backup object the register's table, the password and the path of the open archive. It
// must come before the object is asked for rows, as CaricaSalvataggi does.
void frmRestore::impostaBackup(Backup &b)
{
    b.setTable(QStringLiteral("Salvataggi"));
    b.dbPassword(PasswordArchivio());
    b.setDB(dbArchivio().percorso());
}

// Restore and deletion need a row to act on, so this is called again whenever the number of rows
// may have changed.
void frmRestore::abilitaPerRighe()
{
    const bool righe = grdSalvataggi->rowCount() > 0;
    cmdRipristina->setEnabled(righe);
    cmdCancella->setEnabled(righe);
}

// The common entry of the buttons and the barrier for their exceptions: Qt does not support
// exceptions that leave a slot and cross its event loop.
void frmRestore::cmdMenu_Click(int indice)
{
    try {
        switch (indice) {
        case 0:
            RipristinaArchivio();
            break;
        case 1:
            reject();
            break;
        case 3:
            CercaSalvataggi();
            break;
        case 4:
            EliminaSalvataggio();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("frmRestore"), QStringLiteral("cmdMenu_Click"), 0);
    }
}

// Reloads the grid from the register. An error or an empty result returns before the grid is
// touched, so the rows already shown remain.
void frmRestore::CaricaSalvataggi()
{
    Backup b;
    impostaBackup(b);
    b.collatingOrder(QStringLiteral("DESC"));
    const std::vector<RigaSalvataggio> righe = b.getBackups();
    if (!b.ok()) {
        MessaggioAvviso(QStringLiteral("Si è verificato il seguente errore:\r") + b.errorMessage());
        return;
    }
    if (!b.found())
        return;
    // Cleared first because a search loads the register again in the same window, and the old rows
    // would otherwise appear twice.
    grdSalvataggi->setRowCount(0);
    for (const RigaSalvataggio &r : righe) {
        const int n = grdSalvataggi->rowCount();
        grdSalvataggi->insertRow(n);
        // The count of "Pratiche" may be absent from a record; the cell is then blank, which keeps
        // it distinct from a count of 0.
        const QStringList celle{QString::number(r.IDBackup), testoData(r.Data), r.Percorso,
                                r.Pratiche ? QString::number(*r.Pratiche) : QString(), r.versione()};
        for (int c = 0; c < celle.size(); ++c) {
            auto *item = new QTableWidgetItem(celle.at(c));
            item->setTextAlignment(c == 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            grdSalvataggi->setItem(n, c, item);
        }
    }
}

// Tells whether a copy is already in the register, first by the exact path, then by comparing the
// files that the paths really lead to. If /media/a is a link to /mnt/b, a copy registered under
// one is recognised under the other.
bool frmRestore::SalvataggioRegistrato(const QString &percorso)
{
    if (ContaRecord(dbArchivio(), QStringLiteral("Salvataggi"), QStringLiteral("\"Percorso\" = ?"), {percorso}) > 0)
        return true;
    // The same file reached by another path (a link to its folder).
    const QString stesso = QFileInfo(percorso).canonicalFilePath();
    // Qt gives an empty canonical path for a file that does not exist. Without this exit, such a
    // file would match any registered row whose own copy is gone.
    if (stesso.isEmpty())
        return false;
    Statement s = dbArchivio().prepare(QStringLiteral("SELECT \"Percorso\" FROM \"Salvataggi\""));
    // Rows may name a folder, so each is first turned into its file; comparing the folder itself
    // would never match.
    while (s.step())
        if (QFileInfo(fileDellaRiga(s.text(0))).canonicalFilePath() == stesso)
            return true;
    return false;
}

// Asks for a folder, searches it and registers what it finds. It asks again after a search without
// results, and ends when a search succeeds, the user gives up, or the window is closed meanwhile.
void frmRestore::CercaSalvataggi()
{
    Backup b;
    impostaBackup(b);
    for (;;) {
        b.selectBaseFolder();
        if (b.baseFolder().isEmpty()) {
            // "No" below asks for the folder again: while the program ends
            // nobody can answer, and the loop would never end.
            if (TerminazioneInCorso())
                return;
            const int r = MessaggioConPulsanti(QStringLiteral("Non è stata indicata la cartella nella quale cercare i dati salvati.\r"
                                                              "Si vuole annullare la procedura?"),
                                               strTitoloApplicazione(), IconaDomanda, true, 0, false,
                                               {QStringLiteral(" Si "), QStringLiteral("  No  ")});
            // Button 0 is " Si ", which abandons the search; the other answer returns to the
            // choice of the folder.
            if (r == 0)
                return;
            continue;
        }
        const QString cartella = b.baseFolder();

        lblAttendere->show();
        lblAttendere2->show();
        lblSalvataggiInterrotti->hide();
        // "C&hiudi" is left enabled, being the way to interrupt the walk. The others must not
        // start a second action while the local event loop is handling clicks.
        for (QPushButton *p : {cmdRicerca, cmdRipristina, cmdCancella})
            p->setEnabled(false);
        repaint();

        // The walk runs apart, so the window stays live and "C&hiudi" can stop it.
        QStringList trovati;
        QList<CartellaIllegibile> illeggibili;
        // The flags are set before the thread starts: a stop left over from an earlier search
        // would end this one at once, and reject() must see m_inRicerca as soon as clicks are
        // handled.
        m_annullaRicerca = false;
        m_chiudiDopoRicerca = false;
        m_inRicerca = true;
        {
            QEventLoop attesa;
            std::thread lavoro([&] {
                trovati = CercaFileInCartelle(cartella, modelliCopie(), &m_annullaRicerca, SorgentiUnitaCorrenti(), &illeggibili);
                // The quit is posted to the loop's own thread. A walk that ends before exec()
                // begins is therefore not lost: the request waits in the queue and ends the loop
                // once it runs.
                QMetaObject::invokeMethod(&attesa, [&attesa] { attesa.quit(); }, Qt::QueuedConnection);
            });
            attesa.exec();
            // The worker writes to trovati and illeggibili by reference, so they are read only
            // after the join; it also has to end before the loop object it refers to is destroyed.
            lavoro.join();
        }
        m_inRicerca = false;
        // The user closed the window during the walk: what was found so far is dropped without
        // being registered, and the close that reject() put off happens now.
        if (m_chiudiDopoRicerca) {
            QDialog::reject();
            return;
        }

        lblAttendere->hide();
        lblAttendere2->hide();
        lblSalvataggiInterrotti->setVisible(!lblSalvataggiInterrotti->text().isEmpty());
        // Enabled regardless of the rows for the moment; abilitaPerRighe, called on both ways out
        // below, corrects the two that need a row.
        cmdRicerca->setEnabled(true);
        cmdRipristina->setEnabled(true);
        cmdCancella->setEnabled(true);
        repaint();

        // A folder the walk could not read may hold a copy: each is told.
        for (const CartellaIllegibile &c : illeggibili)
            MessaggioSemplice(c.testo());
        if (trovati.isEmpty()) {
            abilitaPerRighe();
            MessaggioInformativo(QStringLiteral("Non sono stati trovati archivi precedentemente salvati\rnella cartella indicata (")
                                 + cartella + QLatin1Char(')'));
            continue;
        }
        // Registration comes before the reload, which reads the register and so picks up the new
        // rows.
        registraCopie(trovati);
        CaricaSalvataggi();
        Label1->setVisible(true);
        abilitaPerRighe();
        return;
    }
}

// Works in two passes: it first opens each copy not yet registered and collects its data, then
// inserts the collected rows in one transaction. The archive's transaction is thus not held while
// files on slow media are being opened.
void frmRestore::registraCopie(const QStringList &file)
{
    struct Nuova
    {
        QString file;
        QDateTime data;
        qint64 pratiche = 0;
    };
    std::vector<Nuova> nuove;
    QStringList illeggibili;
    for (const QString &f : file) {
        if (SalvataggioRegistrato(f))
            continue;
        // A copy that cannot be read is not registered; the search goes on.
        try {
            const std::unique_ptr<SourceArchive> copia = ApriCopia(f, PasswordArchivio(), this);
            // A null result is treated like an exception: the file goes into the list shown at the
            // end and the loop moves on.
            if (!copia) {
                illeggibili << f;
                continue;
            }
            QDateTime data = QFileInfo(f).lastModified();
            // Rebuilds the time without milliseconds: 10:15:30.482 is stored as 10:15:30.
            data.setTime(QTime(data.time().hour(), data.time().minute(), data.time().second()));
            nuove.push_back({f, data, copia->ContaRighe(QStringLiteral("Pratiche"))});
        } catch (const std::exception &) {
            illeggibili << f;
        }
    }
    if (!nuove.empty()) {
        Database &db = dbArchivio();
        Transaction t(db);
        // The next ID is asked for inside the loop, after the preceding insert, so that two copies
        // registered together do not get the same one.
        for (const Nuova &n : nuove)
            db.execute(QStringLiteral("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\", \"Versione_Major\", "
                                      "\"Versione_Minor\", \"Versione_Revision\") VALUES (?, ?, ?, ?, 0, 0, 0)"),
                       static_cast<qint64>(ProssimoID(db, QStringLiteral("Salvataggi"), QStringLiteral("IDBackup"))), n.data, n.file,
                       n.pratiche);
        t.commit();
    }
    // Shown after the commit, so the unreadable copies do not hold back the registration of the
    // others.
    if (!illeggibili.isEmpty())
        MessaggioAvviso(QStringLiteral("Le copie seguenti non si possono leggere e non sono state registrate:\r") + illeggibili.join(QLatin1Char('\r')));
}

// Removes the selected row from the register and the grid; the copy's file stays on disk, as the
// question tells the user.
void frmRestore::EliminaSalvataggio()
{
    if (grdSalvataggi->rowCount() == 0)
        return;
    const int riga = grdSalvataggi->currentRow();
    // The grid may keep a current row with nothing selected, and that row must not be deleted
    // unseen.
    if (riga < 0 || grdSalvataggi->selectionModel()->selectedRows().isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare un salvataggio"));
        grdSalvataggi->setFocus();
        return;
    }
    if (!MessaggioSiNo(QStringLiteral("Si conferma l'eliminazione del salvataggio selezionato?\r\r"
                                      "(Verrà eliminata solo la riga di questa tabella. Per\r"
                                      "eliminare fisicamente i file relativi a questo salvataggio\r"
                                      "procedere manualmente)"),
                       PredefinitoSiNo::No))
        return;
    // The record goes first and the grid row after it: if the statement throws, the grid still
    // shows the record that remains.
    dbArchivio().execute(QStringLiteral("DELETE FROM \"Salvataggi\" WHERE \"IDBackup\" = ?"),
                         grdSalvataggi->item(riga, 0)->text().toLongLong());
    grdSalvataggi->removeRow(riga);
    cmdRicerca->setEnabled(true);
    abilitaPerRighe();
}

// Restores the selected copy after a chain of checks: rows present, no other users, a row
// selected, a file found. Each failed check leaves before the copy is opened, and the merge starts
// only with an open copy in hand.
void frmRestore::RipristinaArchivio()
{
    if (grdSalvataggi->rowCount() == 0)
        return;
    // At each click, not only when the window opened: another user may
    // have started meanwhile.
    if (AltriUtentiCollegati(QStringLiteral("il ripristino")))
        return;
    const int riga = grdSalvataggi->currentRow();
    if (riga < 0 || grdSalvataggi->selectionModel()->selectedRows().isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare un backup"));
        grdSalvataggi->setFocus();
        return;
    }
    const QString percorso = grdSalvataggi->item(riga, 2)->text();
    const QString file = fileDellaRiga(percorso);
    // A medium that is not inserted usually ends here, as its file is not found. The retry further
    // down concerns files that exist but fail to open.
    if (percorso.isEmpty() || !QFileInfo(file).isFile()) {
        MessaggioAvviso(QStringLiteral("Il percorso ") + percorso + QStringLiteral("\rnon contiene alcun file di salvataggio"));
        grdSalvataggi->setFocus();
        return;
    }

    const auto chiediRiprova = &ChiediRiprovaRipristino;
    const QString nonEseguito = QStringLiteral("Il ripristino non è stato eseguito");

    // The copy is opened first; a damaged one may be retried (a medium put
    // back), a password that does not open it is refused at once.
    std::unique_ptr<SourceArchive> copia;
    // The loop is left with an open copy, or the method returns: on a null result, on a wrong key
    // or damaged file, or when the user declines to retry. Only other database errors lead to the
    // retry question; exceptions of other types go up to cmdMenu_Click.
    for (;;) {
        try {
            copia = ApriCopia(file, PasswordArchivio(), this);
            if (!copia) {
                MessaggioAvviso(nonEseguito);
                return;
            }
            break;
        } catch (const DatabaseError &e) {
            // A wrong password, a damaged copy or another file: retrying cannot mend it.
            if (e.causa() == DatabaseError::Causa::ChiaveErrata || e.causa() == DatabaseError::Causa::Danneggiato) {
                MessaggioAvviso(nonEseguito + QStringLiteral(":\r") + e.messaggio());
                return;
            }
            if (!chiediRiprova({NumeroErrore(e), e.messaggio(), QStringLiteral("RipristinaArchivio"), {}, {}})) {
                MessaggioAvviso(nonEseguito);
                return;
            }
        }
    }

    // The date passed is the file's present modification time, not the "Data" shown in the grid.
    // The copy is passed by reference and stays owned here until the merge returns.
    UnisciCopiaAllArchivio(*copia, QFileInfo(file).lastModified(), riapplicaPreferenze);
}

// Shares the grid's width among the visible columns by fixed proportions. At 1000 pixels they get
// 185, 589 and 82, fractions dropped, and the last takes the remaining 144 less px(600), never
// below zero. Qt holds back the resize event of a hidden window until it is shown, so the early
// resize() in the constructor does not get here before the grid and Label1 exist.
void frmRestore::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int l = grdSalvataggi->width();
    const int c1 = static_cast<int>(l * 0.1857585);
    const int c2 = static_cast<int>(l * 0.5898053);
    const int c3 = static_cast<int>(l * 0.0820263);
    grdSalvataggi->setColumnWidth(1, c1);
    grdSalvataggi->setColumnWidth(2, c2);
    grdSalvataggi->setColumnWidth(3, c3);
    grdSalvataggi->setColumnWidth(4, std::max(0, l - c1 - c2 - c3 - px(600)));
    QFont f = grdSalvataggi->font();
    // The grid and its header follow the current size of Label1's font, so the text keeps in step
    // if that font is changed.
    f.setPointSizeF(Label1->font().pointSizeF());
    grdSalvataggi->setFont(f);
    grdSalvataggi->horizontalHeader()->setFont(f);
}

// The "C&hiudi" button, Esc and the close box all come here. During a search it only raises the
// two flags, since the worker still uses variables of CercaSalvataggi; that method closes the
// window after the join.
void frmRestore::reject()
{
    // During a search the walk is stopped first; the window closes when it has.
    if (m_inRicerca) {
        m_annullaRicerca = true;
        m_chiudiDopoRicerca = true;
        return;
    }
    QDialog::reject();
}

// Accepting and rejecting both pass through here, so the position is saved however the dialog
// ends, and before QDialog hides it.
void frmRestore::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
