/*
 * Shows an editable spreadsheet for dividing a sum among heirs, and saves, reopens, exports and
 * prints it. A table model wraps the sheet object, translating the view's zero-based indexes to
 * the sheet's one-based cells. An accepted edit passes through the model to the sheet and signals
 * a change of the whole table, which makes the dialog fit its columns again. Loading a sheet
 * follows a fixed order: replace it, fit the columns, then select A3. The window caption is shared
 * state: it heads the printout and feeds the proposed file name.
 */
#include "calc/FoglioDiCalcolo.h"

#include "calc/RipartizioneEredi.h"
#include "core/Applicazione.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"
#include "platform/Impaginatore.h"
#include "platform/Percorsi.h"
#include "ui/AnteprimaStampa.h"
#include "ui/ApriFile.h"
#include "ui/Guida.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "ui/SalvaFile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

// The sheet as a table model: the shown values, the typed texts for
// editing, the ticks, the fonts and alignments, the notes as tips; locked
// cells are not editable.
class ModelloFoglio : public QAbstractTableModel
{
public:
    explicit ModelloFoglio(QObject *padre) : QAbstractTableModel(padre) {}
    // Writing to this object directly sends no signal to the view. Use setData for one cell or
    // Sostituisci for the whole sheet when the display must follow.
    FoglioElettronico foglio;

    // The reset tells the view that its size and indexes are no longer valid. It also drops the
    // current cell, so callers select one again afterwards.
    void Sostituisci(const FoglioElettronico &f)
    {
        beginResetModel();
        foglio = f;
        endResetModel();
    }
    // A valid parent gets 0 because cells in a table have no children.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : foglio.Righe(); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : foglio.Colonne(); }

    // The sheet counts from 1 and the model from 0: index (2, 0) is cell A3.
    QVariant data(const QModelIndex &i, int ruolo) const override
    {
        const int r = i.row() + 1, c = i.column() + 1;
        const FoglioElettronico::Cella &cella = foglio.CellaA(r, c);
        const bool spunta = cella.tipo == FoglioElettronico::Tipo::Spunta;
        switch (ruolo) {
        // A tick cell gives no text, otherwise its stored "Si" or "No" would appear beside the
        // box.
        case Qt::DisplayRole:
            return spunta ? QVariant() : QVariant(foglio.TestoMostrato(r, c));
        // The editor opens on what was typed, such as a formula, while the display role shows the
        // resulting text.
        case Qt::EditRole:
            return cella.testo;
        case Qt::CheckStateRole:
            if (spunta)
                return cella.testo == QLatin1String("Si") ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ToolTipRole:
            return cella.nota.isEmpty() ? QVariant() : QVariant(cella.nota);
        case Qt::FontRole: {
            QFont f(QStringLiteral("Arial"));
            // A cell size of zero or less means the sheet's general size.
            f.setPointSizeF(cella.punti > 0 ? cella.punti : foglio.Punti());
            f.setBold(cella.grassetto);
            return f;
        }
        case Qt::TextAlignmentRole: {
            using A = FoglioElettronico::Allineamento;
            // The type of the computed value decides, not the typed text, so a formula that yields
            // a number also goes to the right under automatic alignment. An explicit alignment
            // takes precedence.
            const bool numero = foglio.ValoreA(r, c).tipo == FoglioElettronico::Valore::Tipo::Numero;
            const A a = cella.allineamento;
            const Qt::Alignment o = a == A::Centro ? Qt::AlignHCenter
                                    : a == A::Destra || (a == A::Automatico && numero) ? Qt::AlignRight
                                                                                       : Qt::AlignLeft;
            return int(o | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
            // The cells the user fills stand out from the computed ones.
            return cella.bloccata ? QVariant() : QVariant(QColor(0xFF, 0xFF, 0xE8));
        default:
            return {};
        }
    }

    // Locked cells can still be selected. A tick cell can be toggled but not opened in a text
    // editor, so its stored text stays one of the two words data() works with.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        const FoglioElettronico::Cella &cella = foglio.CellaA(i.row() + 1, i.column() + 1);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (cella.bloccata)
            return f;
        if (cella.tipo == FoglioElettronico::Tipo::Spunta)
            return f | Qt::ItemIsUserCheckable;
        return f | Qt::ItemIsEditable;
    }

    // Both kinds of edit end as text: a tick becomes "Si" or "No". Other roles are refused.
    bool setData(const QModelIndex &i, const QVariant &valore, int ruolo) override
    {
        const int r = i.row() + 1, c = i.column() + 1;
        QString testo;
        if (ruolo == Qt::CheckStateRole)
            testo = valore.toInt() == Qt::Checked ? QStringLiteral("Si") : QStringLiteral("No");
        else if (ruolo == Qt::EditRole)
            testo = valore.toString();
        else
            return false;
        // The sheet has the last word on a text; when it refuses, no change is signalled and the
        // view keeps the old value.
        if (!foglio.ImpostaTesto(r, c, testo))
            return false;
        // A change reaches every formula.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return true;
    }

    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return sezione + 1;
        // Asking for the name in row 1 leaves a single row digit to drop: "C1" becomes "C".
        return FoglioElettronico::NomeCella(1, sezione + 1).chopped(1);
    }
};

// Builds the controls around an empty sheet. Form_Load fills it later, so bMostraAiuto and
// strSommaDaRipartire can be set in between.
FoglioDiCalcolo::FoglioDiCalcolo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FoglioDiCalcolo"));
    setWindowTitle(strTitoloFoglio);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QApplication::windowIcon());
    // The notes' tips: Arial 8, black on light green.
    setStyleSheet(QStringLiteral("QToolTip { font-family: Arial; font-size: 8pt; color: black; background-color: #80FF80; }"
                                 "QPushButton:hover { background-color: #E0E0E0; }"));

    m_modello = new ModelloFoglio(this);
    grdExcel = new QTableView(this);
    grdExcel->setObjectName(QStringLiteral("grdExcel"));
    grdExcel->setModel(m_modello);
    // A single click only selects; typing, a double click or the edit key opens the cell.
    grdExcel->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grdExcel->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the dialog handle Delete before the grid does.
    grdExcel->installEventFilter(this);
    grdExcel->verticalHeader()->setDefaultSectionSize(22);

    auto nuovo = [this](const char *nome, const char *testo) {
        auto *b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        b->setFont(f);
        return b;
    };
    cmdApri = nuovo("cmdApri", "&Recupera file");
    cmdSalva = nuovo("cmdSalva", "&Salva su file");
    cmdEsporta = nuovo("cmdEsporta", "&Esporta in Excel");
    cmdStampa = nuovo("cmdStampa", "St&ampa");
    cmdChiudi = nuovo("cmdChiudi", "C&hiudi");
    pctHelp = nuovo("pctHelp", "?");
    pctHelp->setFlat(true);
    pctHelp->setToolTip(QStringLiteral("Guida"));

    auto *l = new QVBoxLayout(this);
    l->addWidget(grdExcel, 1);
    auto *riga = new QHBoxLayout;
    for (QPushButton *b : {cmdApri, cmdSalva, cmdEsporta, cmdStampa, cmdChiudi})
        riga->addWidget(b);
    riga->addStretch();
    riga->addWidget(pctHelp);
    l->addLayout(riga);

    // A text typed longer than its cell shows whole too.
    connect(m_modello, &QAbstractItemModel::dataChanged, this, &FoglioDiCalcolo::AdattaColonne);
    connect(cmdApri, &QPushButton::clicked, this, &FoglioDiCalcolo::cmdApri_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &FoglioDiCalcolo::cmdSalva_Click);
    connect(cmdEsporta, &QPushButton::clicked, this, &FoglioDiCalcolo::cmdEsporta_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &FoglioDiCalcolo::cmdStampa_Click);
    // Closing passes through accept and so through done, where the window position is saved.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(pctHelp, &QPushButton::clicked, this, [] { MostraArgomentoGuida(QStringLiteral("main"), 6601); });

    // The file choosers and the default printer are reached through function members, so they can
    // be replaced without touching the click handlers. An empty name from a chooser means the user
    // cancelled.
    scegliNomeFile = [](QWidget *chiamante, const QString &suggerito, const QString &cartella) {
        return SalvaFile::Chiedi(chiamante, suggerito, cartella);
    };
    scegliFile = [](QWidget *chiamante, const QString &pattern) { return ApriFile::Chiedi(chiamante, pattern); };
    // A null result stands for no default printer, which cmdStampa_Click reports to the user.
    stampantePredefinita = []() -> std::unique_ptr<QPrinter> {
        const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
        if (predefinita.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(predefinita, QPrinter::HighResolution);
    };
    // The saved and exported sheets start in the program's own folder of the user.
    strCartella = CartellaDatiUtente();
}

FoglioDiCalcolo::~FoglioDiCalcolo() = default;

// Gives direct access to the live sheet, not a copy. Changes made through it do not notify the
// view or refit the columns.
FoglioElettronico &FoglioDiCalcolo::Foglio() { return m_modello->foglio; }

void FoglioDiCalcolo::Form_Load()
{
    pctHelp->setVisible(bMostraAiuto);
    // The order matters: the columns are measured on the new contents, and the cell is selected
    // after the reset has cleared the selection.
    m_modello->Sostituisci(ModelloRipartizioneEredi(strSommaDaRipartire));
    AdattaColonne();
    VaiAdA3();
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(11800, 6400));
}

// Follows the style in use, so the width computed in AdattaColonne matches what the delegate
// leaves for the text.
int FoglioDiCalcolo::MargineTestoCella() const
{
    // The inner margin the view's cells leave on either side of their text.
    return grdExcel->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdExcel) + 1;
}

// Widths are worked out in a list first and applied at the end, while spans are set along the way.
// It changes only the view, so running it on dataChanged does not trigger it again.
void FoglioDiCalcolo::AdattaColonne()
{
    const FoglioElettronico &f = m_modello->foglio;
    const QFontMetrics m(QFont(QStringLiteral("Arial"), int(f.Punti())));
    QList<int> larghezze;
    // A sheet width is in characters: 10 characters at an average of 6 pixels give 68 with the 8
    // added. A column without one starts from its current width in the view, so once widened it
    // does not shrink back.
    for (int c = 1; c <= f.Colonne(); ++c)
        larghezze << (f.LarghezzaColonna(c) > 0 ? int(f.LarghezzaColonna(c) * m.averageCharWidth()) + 8 : grdExcel->columnWidth(c - 1));
    // Every text shows whole, as a spreadsheet shows it: one longer than its
    // column runs on over the empty locked cells at its right; where there
    // are none, its column widens.
    auto libera = [&](int r, int c) {
        const FoglioElettronico::Cella &cella = f.CellaA(r, c);
        // Only locked cells may be covered, because a span over an input cell would put it out of
        // the user's reach.
        return cella.bloccata && cella.tipo != FoglioElettronico::Tipo::Spunta && f.TestoMostrato(r, c).isEmpty();
    };
    // Spans from the previous contents must go first, or they would hide cells that have since
    // been filled.
    grdExcel->clearSpans();
    for (int r = 1; r <= f.Righe(); ++r)
        for (int c = 1; c <= f.Colonne(); ++c) {
            const QString testo = f.TestoMostrato(r, c);
            if (testo.isEmpty() || f.CellaA(r, c).tipo == FoglioElettronico::Tipo::Spunta)
                continue;
            // The cell's own font is taken from the model, so bold or larger text is measured as
            // it will be drawn.
            const QFont carattere = m_modello->index(r - 1, c - 1).data(Qt::FontRole).value<QFont>();
            // The text's exact advance, the margins and the grid line, and a pixel to spare.
            const int serve = int(std::ceil(QFontMetricsF(carattere).horizontalAdvance(testo))) + 2 * MargineTestoCella() + 2;
            int disponibile = larghezze[c - 1], fine = c;
            // Adds columns to the right until the text fits: a need of 150 over widths 80, 50 and
            // 40 goes 80, 130, 170 and spans three columns. Being one-based, fine is also the
            // zero-based index of the next column.
            while (disponibile < serve && fine < f.Colonne() && libera(r, fine + 1))
                disponibile += larghezze[fine++];
            // A run that ends too soon gets no span; the text's own column then grows to the full
            // need. Widths only increase during the scan, so spans already set remain wide enough.
            if (disponibile >= serve && fine > c)
                grdExcel->setSpan(r - 1, c - 1, 1, fine - c + 1);
            else if (larghezze[c - 1] < serve)
                larghezze[c - 1] = serve;
        }
    for (int c = 1; c <= f.Colonne(); ++c)
        grdExcel->setColumnWidth(c - 1, larghezze[c - 1]);
}

void FoglioDiCalcolo::VaiAdA3()
{
    // Row 2 and column 0 counted from zero, that is A3.
    grdExcel->setCurrentIndex(m_modello->index(2, 0));
    grdExcel->setFocus();
}

QString FoglioDiCalcolo::NomeProposto() const
{
    const IntestazionePratica &p = PraticaCorrente();
    // Three outcomes are kept apart: 0 when the archive is not asked, the number read from it, or
    // no value when the reading fails.
    std::optional<int> progressivo = 0;
    // The archive is asked only for a case with an identifier and while the caption has no hyphen;
    // otherwise 0 stands.
    if (p.lngIDPratica != -1 && !windowTitle().contains(QLatin1Char('-'))) {
        try {
            progressivo = RecuperaProgressivoPratica(p.lngIDPratica);
        } catch (const std::exception &e) {
            // Not the "-000" of a case never saved: the user is told, and the
            // name goes without the progressive.
            MessaggioErrore(QStringLiteral("Il progressivo della pratica n. ") + p.strNumeroPratica + QLatin1Char('/') + p.strAnnoPratica
                            + QStringLiteral(" non può essere letto dall'archivio:\r") + DescrizioneErrore(e)
                            + QStringLiteral("\rIl nome proposto per il file non lo riporta."));
            progressivo.reset();
        }
    }
    return NomeFileRipartizione(windowTitle(), p.strAnnoPratica, p.strNumeroPratica, progressivo);
}

// Returns the complete name to write, or an empty string if the user cancels. Refusing to
// overwrite goes back to the chooser with the same proposal instead of giving up.
QString FoglioDiCalcolo::ChiediFile(const QString &estensione)
{
    const QString proposto = NomeProposto();
    for (;;) {
        strNomeFile.clear();
        strNomeFile = scegliNomeFile(this, proposto, strCartella);
        if (strNomeFile.isEmpty())
            return QString();
        // A name typed with the extension gets it once.
        const QString file = strNomeFile.endsWith(estensione, Qt::CaseInsensitive) ? strNomeFile : strNomeFile + estensione;
        // The test is on the name with its extension, so typing "conti" for an export is checked
        // against "conti.xlsx", the file that would really be written.
        if (!QFileInfo::exists(file))
            return file;
        if (MessaggioSiNo(QStringLiteral("Il file\r\"") + file + QStringLiteral("\" già esiste.\rLo sovrascrivo?"),
                          PredefinitoSiNo::No))
            return file;
    }
}

// ChiediFile has already settled cancelling and overwriting, so only a failed write is left to
// report here. The caption does not change after saving.
void FoglioDiCalcolo::cmdSalva_Click()
{
    const QString file = ChiediFile(strEstensioneFoglio);
    if (file.isEmpty())
        return;
    QString errore;
    if (!m_modello->foglio.Salva(file, &errore))
        MessaggioErrore(QStringLiteral("Il foglio di calcolo non è stato salvato nel file\r\"") + file + QStringLiteral("\":\r")
                        + errore);
    else
        MessaggioInformativo(QStringLiteral("Il foglio di calcolo è stato salvato nel file\r\"") + file + QLatin1Char('"'), false);
}

void FoglioDiCalcolo::cmdApri_Click()
{
    strFile.clear();
    strFile = scegliFile(this, QStringLiteral("*") + strEstensioneFoglio);
    if (!strFile.isEmpty()) {
        QString file = strFile;
        if (!file.endsWith(strEstensioneFoglio))
            file += strEstensioneFoglio;
        QString errore;
        // The file is read into a separate sheet, which replaces the current one only if the
        // reading succeeds.
        const auto f = FoglioElettronico::Carica(file, &errore);
        if (!f) {
            // The sheet and the caption stay as they were.
            MessaggioErrore(QStringLiteral("Il file\r\"") + file + QStringLiteral("\"\rnon può essere aperto:\r") + errore);
        } else {
            m_modello->Sostituisci(*f);
            AdattaColonne();
            // The new caption also changes the printed heading and the name proposed by the next
            // save.
            setWindowTitle(TitoloFoglioRiaperto(file));
        }
    }
    // Runs after success, failure and cancelling alike, so the focus returns to the grid in each
    // case.
    VaiAdA3();
}

// Shares the name proposal and the overwrite question with saving; only the extension and the
// writer differ.
void FoglioDiCalcolo::cmdEsporta_Click()
{
    const QString file = ChiediFile(QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return;
    QString errore;
    if (!m_modello->foglio.EsportaXlsx(file, strFoglioRipartizione, &errore))
        MessaggioErrore(QStringLiteral("Il foglio di calcolo non è stato esportato nel file\r\"") + file + QStringLiteral("\":\r")
                        + errore);
    else
        MessaggioInformativo(QStringLiteral("Il foglio di calcolo è stato esportato nel file\r\"") + file + QLatin1Char('"'), false);
}

// Lays the sheet out without needing a printer; Stampa draws the result. It reads the live sheet,
// so unsaved edits are printed too.
void FoglioDiCalcolo::ImpaginaFoglio(Impaginatore &pagina) const
{
    const FoglioElettronico &f = m_modello->foglio;
    // Stampa sets landscape on the printer separately, and the two must agree or the column widths
    // would be computed for the wrong page.
    pagina.impostaOrizzontale(true);
    pagina.iniziaDocumento();
    pagina.impostaMargini(QStringLiteral("15mm"), QStringLiteral("15mm"), QStringLiteral("15mm"), QStringLiteral("15mm"));
    pagina.impostaCarattere(QStringLiteral("Arial"), 12);
    pagina.impostaGrassetto(true);
    pagina.scriviParagrafo(windowTitle());
    pagina.impostaGrassetto(false);
    pagina.impostaCarattere(QStringLiteral("Arial"), f.Punti());
    // Columns in proportion to their widths, over the page's width.
    double totale = 0;
    // The minimum of 4 gives a column without a set width some room on paper. The same minimum is
    // used for the shares below, so that they add up to the total.
    for (int c = 1; c <= f.Colonne(); ++c)
        totale += std::max(4.0, f.LarghezzaColonna(c));
    const double utile = pagina.larghezzaPagina() - pagina.margineSinistro() - pagina.margineDestro();
    QStringList formato;
    for (int c = 1; c <= f.Colonne(); ++c) {
        // One number anywhere in a column aligns the whole column to the right, headings included.
        bool numeri = false;
        for (int r = 1; r <= f.Righe(); ++r)
            numeri = numeri || f.ValoreA(r, c).tipo == FoglioElettronico::Valore::Tipo::Numero;
        // With a column of 10 in a total of 40 and a usable width of 12000, a numeric column gets
        // ">3000". Truncation keeps the sum of the widths within the usable width.
        formato << (numeri ? QStringLiteral(">") : QStringLiteral("<"))
                       + QString::number(int(utile * std::max(4.0, f.LarghezzaColonna(c)) / totale));
    }
    QList<QStringList> righe;
    for (int r = 1; r <= f.Righe(); ++r) {
        QStringList celle;
        for (int c = 1; c <= f.Colonne(); ++c)
            celle << f.TestoMostrato(r, c);
        righe << celle;
    }
    pagina.impostaRigatura(7);
    pagina.iniziaTabella();
    pagina.aggiungiRighe(formato.join(QLatin1Char('|')), {}, righe);
    // Bold is set cell by cell once the rows are in the table; the same one-based row and column
    // address the sheet cell and its printed copy.
    for (int r = 1; r <= f.Righe(); ++r)
        for (int c = 1; c <= f.Colonne(); ++c)
            if (f.CellaA(r, c).grassetto)
                pagina.impostaCellaGrassetto(r, c, true);
    pagina.fineTabella();
    pagina.fineDocumento();
}

// Reports its own failure and returns false, so a caller need not show a second message.
bool FoglioDiCalcolo::Stampa(QPrinter &stampante)
{
    Impaginatore pagina;
    ImpaginaFoglio(pagina);
    // Set before the painter begins, so that the first page is already landscape.
    stampante.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&stampante)) {
        // The message names the output file when printing to one, otherwise the printer.
        const QString dove = stampante.outputFileName().isEmpty() ? stampante.printerName() : stampante.outputFileName();
        MessaggioErrore(QStringLiteral("La stampa del foglio di calcolo non è riuscita su \"") + dove
                        + QStringLiteral("\":\rla stampante non può essere aperta"));
        return false;
    }
    pagina.disegnaDocumento(p, stampante);
    // Ends the painting while the printer still exists; cmdStampa_Click destroys it soon after.
    p.end();
    return true;
}

void FoglioDiCalcolo::cmdStampa_Click()
{
    // An unset function and a null printer are treated alike. There is no print dialog: the sheet
    // goes straight to the default printer.
    const std::unique_ptr<QPrinter> stampante = stampantePredefinita ? stampantePredefinita() : nullptr;
    if (!stampante) {
        MessaggioAvviso(QStringLiteral("Non è configurata alcuna stampante predefinita: il foglio di calcolo non è stato stampato."));
        return;
    }
    Stampa(*stampante);
}

// Handles Delete only while the grid itself has the focus. With a cell editor open the key goes to
// the editor and removes characters as usual.
bool FoglioDiCalcolo::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == grdExcel && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Delete) {
            // Validity is tested first because with no current cell there is no row or column to
            // look up. A tick cell beeps like a locked one, since emptying it would leave neither
            // "Si" nor "No". Other cells are cleared through setData, so formulas and columns
            // follow.
            const QModelIndex i = grdExcel->currentIndex();
            // A locked cell only beeps.
            if (!i.isValid() || m_modello->foglio.CellaA(i.row() + 1, i.column() + 1).bloccata
                || m_modello->foglio.CellaA(i.row() + 1, i.column() + 1).tipo == FoglioElettronico::Tipo::Spunta)
                QApplication::beep();
            else
                m_modello->setData(i, QString(), Qt::EditRole);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Opens the same topic as the help button, and works even when bMostraAiuto hides that button.
void FoglioDiCalcolo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        MostraArgomentoGuida(QStringLiteral("Main"), 6601);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accepting and rejecting both end here, so the position is saved however the window is closed,
// before the base class hides it.
void FoglioDiCalcolo::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
