/*
 * Edits one year of monthly index values and shows a whole index table with its correction
 * coefficients. In the editor, kind and year together say where the months belong: carica lists
 * the years of the kind, leggiAnno shows the months of one year and keeps a copy, and
 * registraModifiche writes under the same pair. Changing year or kind, like closing, first
 * compares the fields with that copy and needs the consent of ChiusuraConsentita. The viewer reads
 * its data once, in the constructor, and prints from its two grids.
 */
#include "rates/FinestreIndici.h"
#include "ui/DomandaChiusura.h"

#include "db/Archivio.h"
#include "core/Date.h"
#include "ui/Word.h"
#include "ui/Controlli.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "rates/CampoNumerico.h"
#include "rates/FinestreTassoLegale.h"
#include "rates/GestioneTassi.h"
#include "rates/StampeTassi.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

TipoIndice TipoDaTabella(const QString &strTabella)
{
    return strTabella == NomeTabellaIndici(TipoIndice::NIC) ? TipoIndice::NIC : TipoIndice::FOI;
}

namespace {

QString nomeIndice(TipoIndice tipo)
{
    return tipo == TipoIndice::NIC ? QStringLiteral("Prezzi al consumo") : QStringLiteral("Costo della vita");
}

} // namespace

// --- Entry --------------------------------------------------------------------

AggIndiciISTAT::AggIndiciISTAT(int intIndice, QWidget *parent)
    : FinestraTassi(QStringLiteral("AggIndiciISTAT"), false, parent), m_intIndice(intIndice == 1 ? 1 : 0)
{
    static const char *mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                 "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    auto *lblAnno = new QLabel(QStringLiteral("Anno"), this);
    cboAnno = new QComboBox(this);
    cboAnno->setObjectName(QStringLiteral("cboAnno"));
    QFont grassetto = cboAnno->font();
    grassetto.setBold(true);
    cboAnno->setFont(grassetto);
    g->addWidget(lblAnno, 0, 0);
    g->addWidget(cboAnno, 0, 1);
    invioAvanza(cboAnno);
    for (int i = 0; i < 12; ++i) {
        lblMese[i] = new QLabel(QString::fromLatin1(mesi[i]), this);
        lblMese[i]->setObjectName(QStringLiteral("lblMese_%1").arg(i));
        txtMese[i] = new CampoNumerico(CampoNumero::RegoleDi(CampoNumero::Genere::Indice), this);
        txtMese[i]->setObjectName(QStringLiteral("txtMese_%1").arg(i));
        // Sends the field's FocusOut and Enter through eventFilter below.
        txtMese[i]->installEventFilter(this);
        g->addWidget(lblMese[i], i + 1, 0);
        g->addWidget(txtMese[i], i + 1, 1);
    }
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    cmdMenu[0] = new QPushButton(QStringLiteral("&Registra"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    const QStringList suggerimenti = {QStringLiteral("Memorizza gli indici"), QStringLiteral("Chiude la finestra corrente")};
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        suggerimento(cmdMenu[i], suggerimenti[i]);
        h->addWidget(cmdMenu[i]);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
    }
    v->addLayout(h);
    v->addWidget(creaBarraStato());
    connect(cboAnno, &QComboBox::currentIndexChanged, this, [this](int) { cboAnno_Click(); });

    resize(360, 440);
    carica();
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(5400, 6600));
}

void AggIndiciISTAT::ImpostaIndice(int intIndice)
{
    const int k = intIndice == 1 ? 1 : 0;
    // Choosing the kind already shown must not reload, or the months being typed would be lost.
    if (k == m_intIndice)
        return;
    // Asked while m_intIndice still holds the old kind, because an answer that stores has to write
    // into the table the months were read from.
    if (!cambioConsentito(QStringLiteral("Si conferma il passaggio all'indice %1?").arg(nomeIndice(static_cast<TipoIndice>(k)))))
        return;
    m_intIndice = k;
    carica();
}

bool AggIndiciISTAT::cambioConsentito(const QString &conferma)
{
    // The store action writes under m_intIndice and m_intAnno, so callers change either of them
    // only after this has returned true.
    return ChiusuraConsentita(modificheDaRegistrare(), domandaMesi(conferma), [this] { return registraModifiche(); });
}

QString AggIndiciISTAT::domandaMesi(const QString &conferma) const
{
    // With 2020 shown and 2021 just picked, the text names 2020, the year the typed months belong
    // to.
    return QStringLiteral("Gli indici digitati per l'anno ") + QString::number(m_intAnno)
           + QStringLiteral(" non sono stati registrati.\n") + conferma;
}

void AggIndiciISTAT::carica()
{
    setWindowTitle(QStringLiteral("Aggiornamento indice ISTAT - ") + nomeIndice(static_cast<TipoIndice>(m_intIndice)));
    // Filling the list moves its current index, and each signal would run cboAnno_Click on a
    // half-built list. The year is read once instead, by the explicit call at the end.
    const QSignalBlocker blocco(cboAnno);
    cboAnno->clear();
    // Expected newest first: with 2023, 2022 and 2021 read, first() + 1 puts 2024 at the head of
    // the list. A failed read leaves it empty, and the list then offers just the current year.
    QVector<int> anni;
    try {
        anni = LeggiAnniIndici(dbArchivio(), static_cast<TipoIndice>(m_intIndice));
    } catch (const std::exception &e) {
        MessaggioErrore(QStringLiteral("Impossibile leggere gli indici dall'archivio:\n") + QString::fromUtf8(e.what()));
    }
    // The year after the last one comes first, so that a new year can be
    // entered (in an empty table, the current year).
    cboAnno->addItem(QString::number(anni.isEmpty() ? DataOggi().year() : anni.first() + 1));
    for (int a : anni)
        cboAnno->addItem(QString::number(a));
    // The current year when listed, otherwise the last stored one, which sits at position 1 behind
    // the added year. With 2023 stored last and 2025 today, the list starts 2024, 2023, so 2025 is
    // not found and 2023 is chosen.
    int scelta = cboAnno->findText(QString::number(DataOggi().year()));
    if (scelta < 0)
        scelta = anni.isEmpty() ? 0 : 1;
    cboAnno->setCurrentIndex(scelta);
    leggiAnno();
}

void AggIndiciISTAT::cboAnno_Click()
{
    const int anno = cboAnno->currentText().toInt();
    if (anno != m_intAnno && !cambioConsentito(QStringLiteral("Si conferma il passaggio all'anno %1?").arg(anno))) {
        // The months stay with the year they were typed for.
        const QSignalBlocker blocco(cboAnno);
        // Unblocked, this would call cboAnno_Click again with the old year, which passes without a
        // question, and leggiAnno would overwrite the typed months.
        cboAnno->setCurrentIndex(cboAnno->findText(QString::number(m_intAnno)));
        return;
    }
    leggiAnno();
}

void AggIndiciISTAT::leggiAnno()
{
    const int anno = cboAnno->currentText().toInt();
    // From here on registraModifiche writes under this year, whatever the drop-down says later.
    m_intAnno = anno;
    std::optional<AnnoIndici> riga;
    try {
        riga = LeggiAnnoIndici(dbArchivio(), static_cast<TipoIndice>(m_intIndice), anno);
    } catch (const std::exception &e) {
        MessaggioErrore(QStringLiteral("Impossibile leggere gli indici dall'archivio:\n") + QString::fromUtf8(e.what()));
    }
    const bool modificabile = anno >= PrimoAnnoModificabile;
    for (int m = 0; m < 12; ++m) {
        // A year without a row shows twelve zeros, and so does one whose read failed; a null month
        // inside an existing row shows an empty field.
        const std::optional<float> v = riga ? riga->mesi[m] : std::optional<float>(0.0f);
        // The stored float is rounded back to two decimals: 107.1 held as a float is about
        // 107.0999985 and shows as 107,10.
        if (v)
            txtMese[m]->impostaValore(Money::fromDouble(*v).roundedHalfAwayFromZero(2));
        else
            txtMese[m]->clear();
        txtMese[m]->setReadOnly(!modificabile);
        // Taken back from the field rather than from v, so that rounding or an empty field cannot
        // pass for a typed change later.
        m_mesiLetti[m] = txtMese[m]->valore();
    }
    // The disabled button is also what modificheDaRegistrare looks at, so a read-only year never
    // raises the question.
    cmdMenu[0]->setEnabled(modificabile);
}

bool AggIndiciISTAT::modificheDaRegistrare() const
{
    if (!cmdMenu[0]->isEnabled())
        return false;
    // Values are compared, with no flag for edits: a month changed from 105,1 to 105,2 and back
    // again counts as unchanged.
    for (int m = 0; m < 12; ++m)
        if (txtMese[m]->valore() != m_mesiLetti[m])
            return true;
    return false;
}

QString AggIndiciISTAT::domandaChiusura() const
{
    return domandaMesi(QStringLiteral("Si conferma la chiusura della finestra?"));
}

bool AggIndiciISTAT::eventFilter(QObject *obj, QEvent *e)
{
    // A month left empty becomes zero as the focus leaves it. The event is not consumed, so the
    // field still handles its own loss of focus.
    if (e->type() == QEvent::FocusOut) {
        for (CampoNumerico *c : txtMese)
            if (obj == c && c->vuoto())
                c->impostaValore(Money());
    }
    // Handled ahead of the base filter, which spares widgets with a hint; here Enter moves the
    // focus on from the two buttons as well.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return FinestraTassi::eventFilter(obj, e);
}

void AggIndiciISTAT::cmdMenu_Click(int indice)
{
    // A refused store keeps the window open. After a successful one the renewed copy in
    // m_mesiLetti lets close() go through without asking.
    if (indice == 0 && !registraModifiche())
        return;
    close();
}

// Serves the Registra button and the questions before a change or a closing alike, so it neither
// closes nor reloads; its callers decide what follows.
bool AggIndiciISTAT::registraModifiche()
{
    std::array<float, 12> valori{};
    for (int m = 0; m < 12; ++m)
        valori[m] = static_cast<float>(txtMese[m]->valore().toDouble());
    const EsitoScrittura esito =
        RegistraAnnoIndici(dbArchivio(), static_cast<TipoIndice>(m_intIndice), m_intAnno, valori);
    // On failure m_mesiLetti stays as it was, so the months still count as unstored and the
    // question will come again.
    if (!esito.riuscita()) {
        MessaggioAvviso(esito.strErrore);
        return false;
    }
    for (int m = 0; m < 12; ++m)
        m_mesiLetti[m] = txtMese[m]->valore();
    return true;
}

// --- Viewer -----------------------------------------------------------------------

namespace {

// As stored: the shortest text that reads back the same double.
QString testoCoefficiente(double c)
{
    // At most 15 significant digits without trailing zeros, then a decimal comma: 1.1 gives 1,1.
    return QString::number(c, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString testoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

} // namespace

VisualizzaIndici::VisualizzaIndici(const QString &tabella, bool modale, QWidget *parent)
    : FinestraTassi(modale ? QStringLiteral("VisualizzaIndiciModale") : QStringLiteral("VisualizzaIndici"), modale, parent),
      strTabella(tabella), m_tipo(TipoDaTabella(tabella))
{
    setWindowTitle(QStringLiteral("Visualizzazione indice ISTAT - ") + NomeIndice());
    auto *v = new QVBoxLayout(this);
    grdTassi = new QTableWidget(this);
    grdTassi->setObjectName(QStringLiteral("grdTassi"));
    PreparaGriglia(grdTassi, {QStringLiteral("Anno"), QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                              QStringLiteral("Apr"), QStringLiteral("Mag"), QStringLiteral("Giu"), QStringLiteral("Lug"),
                              QStringLiteral("Ago"), QStringLiteral("Set"), QStringLiteral("Ott"), QStringLiteral("Nov"),
                              QStringLiteral("Dic")});
    grdTassi->installEventFilter(this);
    v->addWidget(grdTassi, 3);
    auto *h = new QHBoxLayout;
    auto *sinistra = new QVBoxLayout;
    auto *titolo = new QLabel(QStringLiteral("Coefficienti correttivi di raccordo"), this);
    titolo->setAlignment(Qt::AlignCenter);
    sinistra->addWidget(titolo);
    // The column groups over the coefficient grid, as wide as their columns.
    auto *gruppi = new QHBoxLayout;
    gruppi->setSpacing(0);
    std::array<QLabel *, 2> gruppo{};
    for (int i = 0; i < 2; ++i) {
        gruppo[i] = new QLabel(i == 0 ? QStringLiteral("Data iniziale compresa tra") : QStringLiteral("Data finale compresa tra"), this);
        gruppo[i]->setObjectName(QStringLiteral("lblGruppo%1").arg(i));
        gruppo[i]->setAlignment(Qt::AlignCenter);
        gruppi->addWidget(gruppo[i]);
    }
    gruppi->addStretch(1);
    sinistra->addLayout(gruppi);
    grdCoeff = new QTableWidget(this);
    grdCoeff->setObjectName(QStringLiteral("grdCoeff"));
    PreparaGriglia(grdCoeff, {QStringLiteral("il"), QStringLiteral("e il"), QStringLiteral("il"), QStringLiteral("e il"),
                              QStringLiteral("Coefficiente")});
    sinistra->addWidget(grdCoeff);
    h->addLayout(sinistra, 1);
    auto *pulsanti = new QVBoxLayout;
    cmdMenu[0] = new QPushButton(QStringLiteral("&Visualizza/stampa"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        cmdMenu[i]->setMinimumHeight(60);
        // Just the hover colour: this window creates no status bar in which suggerimento could
        // show a hint.
        StileCoperturaPulsante(cmdMenu[i]);
        pulsanti->addWidget(cmdMenu[i]);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
    }
    pulsanti->addStretch();
    h->addLayout(pulsanti);
    v->addLayout(h, 2);
    // Months by their share of the grid, "Dic" and "Coefficiente" the rest
    // less the scrollbar's allowance, at every resize.
    LarghezzeColonneSeguonoGriglia(grdTassi, [](double w) {
        // Twelve equal widths, for Anno to Nov, and the remainder for Dic. At w = 9000 the twelve
        // take about 648.2 each, 7778.7 together, and Dic gets 9000 - 7778.7 - 555 = 666.3.
        std::vector<double> l(12, w * 0.07202496);
        l.push_back(w - 12 * (w * 0.07202496) - 555);
        return l;
    });
    // The array of labels is captured by value, since it is local to the constructor while the
    // callback runs at later resizes.
    LarghezzeColonneSeguonoGriglia(grdCoeff, [this, gruppo](double w) {
        // The width w is in twips and the labels want pixels: at w = 9000 and 96 dpi, 3310.1 twips
        // times 96 / 1440 gives 220 pixels after truncation. That is about two of the columns
        // below.
        const int pxGruppo = static_cast<int>(w * 0.36778713 * logicalDpiX() / 1440.0);
        for (QLabel *g : gruppo)
            g->setFixedWidth(pxGruppo);
        std::vector<double> l{w * 0.18393701, w * 0.18393701, w * 0.18393701, w * 0.18159111};
        l.push_back(w - l[0] - l[1] - l[2] - l[3] - 555);
        return l;
    });
    // Both reads share one try: if the index values fail, the coefficients are not read either; if
    // only the coefficients fail, the index rows stay. The window opens in both cases.
    try {
        for (const AnnoIndici &a : LeggiIndici(dbArchivio(), m_tipo)) {
            QStringList celle{QString::number(a.Anno)};
            for (const auto &m : a.mesi)
                celle << (m ? TestoDueDecimali(*m) : QString());
            AggiungiRigaGriglia(grdTassi, celle);
            // Needs an item in each month column, which is why a null month is added above as an
            // empty text.
            for (int c = 1; c < 13; ++c)
                grdTassi->item(grdTassi->rowCount() - 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        MostraUltimaPagina(grdTassi);
        for (const RigaCoefficiente &r : LeggiCoefficienti(dbArchivio(), m_tipo))
            AggiungiRigaGriglia(grdCoeff, {testoData(r.DataInizioMin), testoData(r.DataInizioMax), testoData(r.DataFineMin),
                                           testoData(r.DataFineMax), testoCoefficiente(r.Coefficiente)});
    } catch (const std::exception &e) {
        MessaggioErrore(QStringLiteral("Impossibile leggere gli indici dall'archivio:\n") + QString::fromUtf8(e.what()));
    }

    // Exactly centred when modal, 1000 twips above the centre in the main window.
    ApplicaPosizioneScalata(this, QSize(9300, 7200), modale ? 0 : 1000);
}

QString VisualizzaIndici::NomeIndice() const
{
    return nomeIndice(m_tipo);
}

void VisualizzaIndici::cmdMenu_Click(int indice)
{
    if (indice != 0) {
        close();
        return;
    }
    // One printout is handed the two grids, the other the window itself, so the grids' object
    // names have to stay as the constructor sets them.
    if (UtilizzaWord())
        StampaIndiciWord(NomeIndice(), grdTassi, grdCoeff);
    else
        StampaIndiciISTAT(this, NomeIndice());
}

void VisualizzaIndici::keyPressEvent(QKeyEvent *e)
{
    // The print preferences key stops here; the others, Esc included, go on to the base class.
    if (TastoPreferenzeStampa(e)) {
        MostraPreferenzeStampa(this);
        return;
    }
    FinestraTassi::keyPressEvent(e);
}

