#include "ui/AnteprimaStampa.h"
#include "platform/Percorsi.h"
#include "ui/PosizioneFinestre.h"
#include "ui/SalvaFile.h"
#include "platform/ScrittoreRtf.h"
#include "core/Applicazione.h"
#include "ui/Messaggi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QScrollBar>
#include <QGraphicsView>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// Design size of the window in twips, scaled to the screen as 12000 × 9000.
constexpr int LarghezzaProgetto = 11880;
constexpr int AltezzaProgetto = 7995;

const QStringList VociZoom = {QStringLiteral("Pagina intera"), QStringLiteral("Larghezza pagina"),
                              QStringLiteral("Pagine affiancate"), QStringLiteral("Miniature"),
                              QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                              QStringLiteral("50%"), QStringLiteral("25%")};

// The 16 × 16 black glyphs of the page buttons: triangles, with a bar for
// the first and the last page.
QIcon iconaPagina(bool indietro, bool barra)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath triangolo;
    if (indietro) {
        triangolo.moveTo(12, 3);
        triangolo.lineTo(12, 13);
        triangolo.lineTo(5, 8);
    } else {
        triangolo.moveTo(4, 3);
        triangolo.lineTo(4, 13);
        triangolo.lineTo(11, 8);
    }
    triangolo.closeSubpath();
    p.drawPath(triangolo);
    if (barra)
        p.drawRect(indietro ? QRectF(2, 3, 2, 10) : QRectF(12, 3, 2, 10));
    return QIcon(pm);
}

// The command buttons show the desktop theme's icon of what they do; where
// the theme has none, a drawing of the same object: a printer, two sheets,
// a diskette, a cross.
enum class Oggetto { Stampante, Copia, Dischetto, Chiusura };

QIcon disegnoComando(Oggetto oggetto)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen tratto(QColor(0x30, 0x30, 0x30), 1.5);
    p.setPen(tratto);
    switch (oggetto) {
    case Oggetto::Stampante:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 3.5, 13, 9));            // the sheet going in
        p.setBrush(QColor(0x9A, 0x9A, 0x9A));
        p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);   // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 19.5, 15, 9));           // the printed sheet
        p.drawLine(QPointF(11, 23), QPointF(21, 23));
        p.drawLine(QPointF(11, 26), QPointF(18, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3C, 0xB0, 0x3C));
        p.drawEllipse(QPointF(24.5, 15.5), 1.5, 1.5);   // the power light
        break;
    case Oggetto::Copia:
        for (const QPointF &o : {QPointF(4.5, 3.5), QPointF(12.5, 10.5)}) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(o, QSizeF(15, 18)));
            for (int r = 0; r < 3; ++r)
                p.drawLine(o + QPointF(3, 5 + 4 * r), o + QPointF(12, 5 + 4 * r));
        }
        break;
    case Oggetto::Dischetto:
        p.setBrush(QColor(0x35, 0x5E, 0xA8));
        p.drawRoundedRect(QRectF(4.5, 4.5, 23, 23), 2, 2);
        p.setBrush(QColor(0xC8, 0xC8, 0xC8));
        p.drawRect(QRectF(10.5, 4.5, 11, 8));           // the shutter
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 16.5, 15, 11));          // the label
        p.drawLine(QPointF(11, 20), QPointF(21, 20));
        p.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
        break;
    case Oggetto::Chiusura:
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    }
    return QIcon(pm);
}

QIcon iconaComando(const QString &nomeTema, Oggetto oggetto)
{
    return QIcon::fromTheme(nomeTema, disegnoComando(oggetto));
}

QPageLayout layoutPagina(bool orizzontale)
{
    return QPageLayout(QPageSize(QPageSize::A4), orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}


bool stampaStandard(Impaginatore &vp, QWidget *finestra, QString *errore)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(layoutPagina(vp.orizzontale()));
    printer.setFromTo(1, vp.numeroPagine());
    QPrintDialog dialogo(&printer, finestra);
    if (dialogo.exec() != QDialog::Accepted)
        return true;
    QPainter p;
    if (!p.begin(&printer)) {
        if (errore)
            *errore = QStringLiteral("la stampante \"%1\" non accetta il documento").arg(printer.printerName());
        return false;
    }
    vp.disegnaDocumento(p, printer, printer.fromPage(), printer.toPage());
    p.end();
    if (printer.printerState() == QPrinter::Error) {
        if (errore)
            *errore = QStringLiteral("errore della stampante \"%1\"").arg(printer.printerName());
        return false;
    }
    return true;
}

} // namespace

QString CartellaProspettiEsportati()
{
    // The user's own folder of the program (the tests' temporary one under them).
    const QString cartella = QDir(CartellaDatiUtente()).filePath(QStringLiteral("Prospetti/Esportati"));
    CreaPercorso(cartella, PermessiCartellaPersonale);
    return cartella;
}

void ScriviTestiPaginaTabelle(Impaginatore &vp, const TestiPaginaTabelle &testi)
{
    const int pagine = vp.numeroPagine();
    const double rigaPiede = vp.orizzontale() ? Twips(QStringLiteral("20.00cm")) : Twips(QStringLiteral("28.45cm"));
    for (int i = 1; i <= pagine; ++i) {
        vp.iniziaSovrapposizione(i);
        vp.impostaCarattere(QStringLiteral("Arial"), 10);
        vp.impostaAllineamento(Allineamento::Sinistra);
        vp.impostaGrassetto(true);
        vp.impostaXCorrente(vp.margineSinistro());
        vp.impostaYCorrente("0.75cm");
        vp.scriviTesto(strTitoloApplicazione());
        if (testi.aggiuntivi)
            testi.aggiuntivi(vp, i, pagine);
        vp.impostaGrassetto(false);
        if (testi.rigaUtente) {
            vp.impostaXCorrente(vp.margineSinistro());
            vp.impostaYCorrente(rigaPiede);
            vp.scriviTesto(testi.strNome + QStringLiteral(" - ") + testi.strSocietà);
        }
        const QString numero = QStringLiteral("Pagina %1 di %2").arg(i).arg(pagine);
        const int x = static_cast<int>(testi.fineNumeroMm) - MillimetriInteri(vp.larghezzaTesto(numero));
        vp.impostaXCorrente(QStringLiteral("%1mm").arg(x));
        vp.impostaYCorrente(rigaPiede);
        vp.scriviTesto(numero);
        vp.fineSovrapposizione();
    }
}

AnteprimaStampa::AnteprimaStampa(const OpzioniAnteprima &opzioni, Costruttore creaProspetto, QWidget *parent)
    : QDialog(parent), m_opzioni(opzioni), m_creaProspetto(std::move(creaProspetto))
{
    setObjectName(opzioni.strNomeFinestra.isEmpty() ? QStringLiteral("AnteprimaStampa") : opzioni.strNomeFinestra);
    setWindowTitle(opzioni.strTitolo);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    setStyleSheet(QStringLiteral("QPushButton:hover { background-color: #E0E0E0; }"));

    // The program's own save dialog: the name comes back without ".rtf", which the save adds once.
    scegliFile = [](QWidget *chiamante, const QString &suggerito, const QString &cartella) {
        return SalvaFile::Chiedi(chiamante, suggerito, cartella);
    };
    leggiPosizione = [](QWidget *finestra) {
        return ApplicaPosizioneFinestra(finestra, VarianteFinestra::C, QSize(), true, [](QWidget *) {});
    };
    salvaPosizione = [](QWidget *finestra) { SalvaPosizioneFinestra(finestra); };
    stampa = stampaStandard;
    adesso = [] { return QDateTime::currentDateTime(); };

    m_printerAnteprima = new QPrinter(QPrinter::HighResolution);
    m_printerAnteprima->setFullPage(true);
    m_printerAnteprima->setPageLayout(layoutPagina(false));

    auto pulsantePagina = [this](const char *nome, bool indietro, bool barra) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(iconaPagina(indietro, barra));
        b->setFixedSize(22, 22);
        return b;
    };
    cmdPrimo = pulsantePagina("cmdPrimo", true, true);
    cmdPrecedente = pulsantePagina("cmdPrecedente", true, false);
    cmdSuccessivo = pulsantePagina("cmdSuccessivo", false, false);
    cmdUltimo = pulsantePagina("cmdUltimo", false, true);
    lblPagina = new QLabel(QStringLiteral("Pagina ? di ?"), this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setAlignment(Qt::AlignCenter);
    lblPagina->setFrameShape(QFrame::Box);
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->addItems(VociZoom);
    cboZoom->setCurrentIndex(-1);
    Label1 = new QLabel(QStringLiteral("&Zoom:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(cboZoom);

    auto comando = [this](const char *nome, const QString &testo, const QIcon &icona) {
        auto *b = new QPushButton(icona, testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(107, 55);
        return b;
    };
    cmdStampa = comando("cmdStampa", QStringLiteral("&Stampa"), iconaComando(QStringLiteral("document-print"), Oggetto::Stampante));
    cmdCopia = comando("cmdCopia", QStringLiteral("C&opia negli appunti"), iconaComando(QStringLiteral("edit-copy"), Oggetto::Copia));
    if (opzioni.bSalva)
        cmdSalva = comando("cmdSalva", QStringLiteral("S&alva su file"),
                           iconaComando(QStringLiteral("document-save-as"), Oggetto::Dischetto));
    cmdChiudi = comando("cmdChiudi", QStringLiteral("C&hiudi"), iconaComando(QStringLiteral("window-close"), Oggetto::Chiusura));

    vpVista = new QPrintPreviewWidget(m_printerAnteprima, this);
    vpVista->setObjectName(QStringLiteral("vp"));
    connect(vpVista, &QPrintPreviewWidget::paintRequested, this, &AnteprimaStampa::disegnaAnteprima);

    auto *pagine = new QGridLayout;
    pagine->setSpacing(2);
    pagine->addWidget(cmdPrimo, 0, 0);
    pagine->addWidget(cmdPrecedente, 0, 1);
    pagine->addWidget(cmdSuccessivo, 0, 2);
    pagine->addWidget(cmdUltimo, 0, 3);
    pagine->addWidget(lblPagina, 1, 0, 1, 4);
    auto *zoom = new QVBoxLayout;
    zoom->addWidget(Label1);
    zoom->addWidget(cboZoom);
    auto *alto = new QHBoxLayout;
    alto->addLayout(pagine);
    alto->addSpacing(30);
    alto->addLayout(zoom);
    alto->addStretch(1);
    for (QPushButton *b : {cmdStampa, cmdCopia, cmdSalva, cmdChiudi})
        if (b)
            alto->addWidget(b);
    auto *tutto = new QVBoxLayout(this);
    tutto->setContentsMargins(4, 4, 4, 0);
    tutto->addLayout(alto);
    tutto->addWidget(vpVista, 1);

    // The view shows the pages one under the other: a page reached with the
    // wheel or the scroll bar is the page shown, in the label and for the
    // buttons, as one reached with the buttons.
    connect(vpVista, &QPrintPreviewWidget::previewChanged, this, [this]() {
        const int pagina = vpVista->currentPage();
        if (pagina < 1 || pagina > vp.numeroPagine() || pagina == intPaginaCorrente)
            return;
        intPaginaCorrente = pagina;
        lblPagina->setText(QStringLiteral("Pagina %1 di %2").arg(intPaginaCorrente).arg(vp.numeroPagine()));
    });
    connect(cboZoom, &QComboBox::activated, this, &AnteprimaStampa::cboZoom_Click);
    connect(cmdPrimo, &QToolButton::clicked, this, &AnteprimaStampa::cmdPrimo_Click);
    connect(cmdPrecedente, &QToolButton::clicked, this, &AnteprimaStampa::cmdPrecedente_Click);
    connect(cmdSuccessivo, &QToolButton::clicked, this, &AnteprimaStampa::cmdSuccessivo_Click);
    connect(cmdUltimo, &QToolButton::clicked, this, &AnteprimaStampa::cmdUltimo_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &AnteprimaStampa::cmdStampa_Click);
    connect(cmdCopia, &QPushButton::clicked, this, &AnteprimaStampa::cmdCopia_Click);
    if (cmdSalva)
        connect(cmdSalva, &QPushButton::clicked, this, &AnteprimaStampa::cmdSalva_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &AnteprimaStampa::cmdChiudi_Click);
}

AnteprimaStampa::~AnteprimaStampa()
{
    delete vpVista;   // before the printer it paints on
    vpVista = nullptr;
    delete m_printerAnteprima;
}

void AnteprimaStampa::Form_Load()
{
    if (m_caricata)
        return;
    m_caricata = true;
    costruisci(true);
    posiziona();
}

void AnteprimaStampa::showEvent(QShowEvent *e)
{
    Form_Load();
    QDialog::showEvent(e);
    // The view lays its pages out once shown: the first view starts at the top of the page shown.
    QTimer::singleShot(0, this, [this]() { mostraPagina(); });
}

void AnteprimaStampa::costruisci(bool aPagina1)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    try {
        vp.svuota();
        if (m_creaProspetto)
            m_creaProspetto(vp);
        if (vp.documentoAperto())
            vp.fineDocumento();
        if (!vp.documentoFinito()) {
            vp.iniziaDocumento();
            vp.fineDocumento();
        }
        if (m_opzioni.testiPagina)
            ScriviTestiPaginaTabelle(vp, *m_opzioni.testiPagina);
    } catch (const std::exception &e) {
        // What was laid out stays on show, as a finished document.
        errore = QString::fromUtf8(e.what());
        if (vp.documentoAperto())
            vp.fineDocumento();
    }
    QGuiApplication::restoreOverrideCursor();
    if (!errore.isEmpty())
        MessaggioErrore(QStringLiteral("Impossibile preparare il prospetto:\r") + errore);

    m_printerAnteprima->setPageLayout(layoutPagina(vp.orizzontale()));
    vpVista->updatePreview();
    if (aPagina1) {
        cboZoom->setCurrentIndex(1);
        cboZoom_Click(1);
        intPaginaCorrente = 1;
    }
    intPaginaCorrente = std::clamp(intPaginaCorrente, 1, std::max(1, vp.numeroPagine()));
    mostraPagina();
}

void AnteprimaStampa::disegnaAnteprima(QPrinter *printer)
{
    QPainter p;
    if (!p.begin(printer))
        return;
    vp.disegnaDocumento(p, *printer);
    p.end();
}

void AnteprimaStampa::mostraPagina()
{
    lblPagina->setText(QStringLiteral("Pagina %1 di %2").arg(intPaginaCorrente).arg(vp.numeroPagine()));
    vpVista->setCurrentPage(intPaginaCorrente);
    // The view centres the page it shows: page 1 is read from its top.
    if (intPaginaCorrente == 1)
        if (auto *vista = vpVista->findChild<QGraphicsView *>())
            vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->minimum());
}

void AnteprimaStampa::posiziona()
{
    if (leggiPosizione && leggiPosizione(this))
        return;
    QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect g = schermo->geometry();
    const int larghezza = LarghezzaProgetto * g.width() / 12000;
    const int altezza = AltezzaProgetto * g.height() / 9000;
    resize(larghezza, altezza);
    move(g.x() + (g.width() - larghezza) / 2, g.y() + (g.height() - altezza) / 2);
}

void AnteprimaStampa::cboZoom_Click(int voce)
{
    switch (voce) {
    case 0:
        vpVista->setViewMode(QPrintPreviewWidget::SinglePageView);
        vpVista->fitInView();
        break;
    case 1:
        vpVista->setViewMode(QPrintPreviewWidget::SinglePageView);
        vpVista->fitToWidth();
        break;
    case 2:
        vpVista->setViewMode(QPrintPreviewWidget::FacingPagesView);
        vpVista->fitInView();
        break;
    case 3:
        vpVista->setViewMode(QPrintPreviewWidget::AllPagesView);
        break;
    case 4: case 5: case 6: case 7: case 8: {
        static const int percentuali[] = {150, 100, 75, 50, 25};
        vpVista->setViewMode(QPrintPreviewWidget::SinglePageView);
        vpVista->setZoomMode(QPrintPreviewWidget::CustomZoom);
        vpVista->setZoomFactor(percentuali[voce - 4] / 100.0);
        break;
    }
    default:
        return;
    }
    vpVista->setCurrentPage(intPaginaCorrente);
}

void AnteprimaStampa::cmdPrimo_Click()
{
    intPaginaCorrente = 1;
    mostraPagina();
}

void AnteprimaStampa::cmdPrecedente_Click()
{
    if (intPaginaCorrente > 1)
        --intPaginaCorrente;
    mostraPagina();
}

void AnteprimaStampa::cmdSuccessivo_Click()
{
    if (intPaginaCorrente < vp.numeroPagine())
        ++intPaginaCorrente;
    mostraPagina();
}

void AnteprimaStampa::cmdUltimo_Click()
{
    intPaginaCorrente = std::max(1, vp.numeroPagine());
    mostraPagina();
}

void AnteprimaStampa::cmdStampa_Click()
{
    if (!stampa)
        return;
    QString errore;
    if (!stampa(vp, this, &errore))
        MessaggioErrore(QStringLiteral("Stampa non riuscita:\r") + errore);
}

void AnteprimaStampa::cmdCopia_Click()
{
    QClipboard *appunti = QGuiApplication::clipboard();
    appunti->clear();
    appunti->setText(vp.testoDocumento());
}

void AnteprimaStampa::cmdSalva_Click()
{
    if (!m_opzioni.bSalva)
        return;
    for (;;) {
        strNomeFile.clear();
        const QString suggerito = m_opzioni.strPrefissoFile + adesso().toString(QStringLiteral("ddMMyyyyhhmm"));
        if (scegliFile)
            strNomeFile = scegliFile(this, suggerito, CartellaProspettiEsportati());
        if (strNomeFile.isEmpty()) {
            if (m_opzioni.bRicostruisciSeAnnullato)
                costruisci(m_opzioni.bRicostruzioneAPagina1);
            return;
        }
        // A name typed with its extension gets it once.
        if (!strNomeFile.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
            strNomeFile += QStringLiteral(".rtf");
        if (!QFileInfo::exists(strNomeFile))
            break;
        if (MessaggioSiNo(QStringLiteral("Il file\r\"") + strNomeFile + QStringLiteral("\" già esiste.\rLo sovrascrivo?"),
                          PredefinitoSiNo::No))
            break;
    }
    // The file holds the document as rebuilt now, page texts included.
    costruisci(m_opzioni.bRicostruzioneAPagina1);
    QString errore;
    if (!EsportaRtf(vp, strNomeFile, &errore))
        MessaggioErrore(QStringLiteral("Impossibile salvare il file\r\"") + strNomeFile + QStringLiteral("\":\r") +
                        errore);
    else
        MessaggioInformativo(QStringLiteral("Il prospetto è stato salvato nel file\r\"") + strNomeFile + QLatin1Char('"'), false);
}

void AnteprimaStampa::cmdChiudi_Click() { accept(); }

void AnteprimaStampa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (m_opzioni.bEscChiude)
            cmdChiudi_Click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void AnteprimaStampa::done(int risultato)
{
    if (!m_chiusa) {
        m_chiusa = true;
        if (salvaPosizione)
            salvaPosizione(this);
    }
    QDialog::done(risultato);
}
