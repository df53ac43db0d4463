// Biological damage and the case's dates: the invalidity points and the
// permanent amounts, the user's point value with its 20% check, the
// personalised increase, the temporary amounts, the aestimatio of the summary
// amounts, and the three dates of the case.

#include "calc/CalcoloVizar.h"

#include "calc/Aestimatio.h"
#include "calc/FonteRivalutazioneArchivio.h"
#include "calc/FormuleBiologico.h"
#include "calc/FormuleMorte.h"
#include "calc/ImportiControllati.h"
#include "calc/LookupTabellePunti.h"
#include "calc/PassiProcedura.h"
#include "calc/ScritturaCampi.h"
#include "calc/VerificheTabella.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "tables/LookupTribunali.h"
#include "ui/Calendario.h"
#include "ui/CampoData.h"
#include "ui/Messaggi.h"
#include "core/NumeroDigitato.h"
#include "ui/CampoNumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

const QString strZero = QStringLiteral("0,00");

// Keys and focus of the fields of these pages, by callbacks.
class FiltroCampi : public QObject
{
public:
    using Gestore = std::function<bool(QEvent *)>;
    explicit FiltroCampi(QObject *padre) : QObject(padre) {}
    void aggiungi(QWidget *w, QEvent::Type tipo, Gestore g)
    {
        w->installEventFilter(this);
        m_gestori[w].append({tipo, std::move(g)});
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const auto it = m_gestori.constFind(o);
        if (it == m_gestori.cend())
            return false;
        for (const auto &[tipo, gestore] : *it)
            if (tipo == e->type() && gestore(e))
                return true;
        return false;
    }

private:
    QHash<QObject *, QList<std::pair<QEvent::Type, Gestore>>> m_gestori;
};

bool validazioneDaFuoco(QEvent *e)
{
    // A button's key (its mnemonic) takes the focus too: the field is left.
    const auto motivo = static_cast<QFocusEvent *>(e)->reason();
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
           || motivo == Qt::OtherFocusReason || motivo == Qt::ShortcutFocusReason;
}

bool tastoCancella(QEvent *e)
{
    auto *k = static_cast<QKeyEvent *>(e);
    return k->key() == Qt::Key_Delete && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// ------------------------------------------------------------- connections

void CalcoloVizar::CollegaGestoriBiologico()
{
    // The design's starting percentages of the absolute and the first
    // partial period.
    txtPercentualeITA->setText(QStringLiteral("100"));
    txtPercentualeITP[0]->setText(QStringLiteral("50"));
    auto campoCambiato = [this](QLineEdit *c, auto gestore) {
        connect(c, &QLineEdit::textChanged, this, gestore);
    };
    campoCambiato(txtPuntiInvalidità, [this] { txtPuntiInvalidità_Change(); });
    for (int i = 0; i < 2; ++i) {
        campoCambiato(txtValorePuntoE[i], [this, i] { txtValorePuntoE_Change(i); });
        campoCambiato(txtValorePuntoInterpolato[i], [this, i] { txtValorePuntoInterpolato_Change(i); });
        campoCambiato(txtIPVizar[i], [this, i] { txtIPVizar_Change(i); });
        campoCambiato(txtTotaleVizarBiologico[i], [this, i] { txtTotaleVizarBiologico_Change(i); });
        campoCambiato(txtIP[i], [this, i] { txtIP_Change(i); });
        campoCambiato(txtIPModificata[i], [this, i] { txtIPModificata_Change(i); });
        campoCambiato(txtIPSofferenza[i], [this, i] { txtIPSofferenza_Change(i); });
        campoCambiato(txtMod_ValorePuntoInterpolato[i], [this, i] { txtMod_ValorePuntoInterpolato_Change(i); });
        campoCambiato(txtITA[i], [this, i] { txtITA_Change(i); });
        campoCambiato(txtITP[i], [this, i] { txtITP_Change(i); });
        campoCambiato(txtIT[i], [this, i] { txtIT_Change(i); });
        campoCambiato(txtMod_ValoreGiornalieroITA[i], [this, i] { txtMod_ValoreGiornalieroITA_Change(i); });
        campoCambiato(txtValoreGiornalieroITA[i], [this, i] { txtValoreGiornalieroITA_Change(i); });
    }
    campoCambiato(txtAumentoDiminuzione, [this] { txtAumentoDiminuzione_Change(); });
    campoCambiato(txtGiorniITA, [this] { txtGiorniITA_Change(); });
    campoCambiato(txtPercentualeITA, [this] { txtPercentualeITA_Change(); });
    for (int i = 0; i < 4; ++i) {
        campoCambiato(txtGiorniITP[i], [this, i] { txtGiorniITP_Change(i); });
        campoCambiato(txtPercentualeITP[i], [this, i] { txtPercentualeITP_Change(i); });
        campoCambiato(txtParzialeITPE[i], [this, i] { txtParzialeITPE_Change(i); });
    }
    for (CampoData *d : {txtDataSinistro, txtDataLiquidazione})
        connect(d, &QLineEdit::textChanged, this, [this] { SeguiDateNelleDidascalie(); });
    for (auto it = cmdCalendario.cbegin(); it != cmdCalendario.cend(); ++it) {
        const int i = it.key();
        connect(it.value(), &QToolButton::clicked, this, [this, i] { cmdCalendario_Click(i); });
    }

    // The entry currency of the two user values: the window's focus watch
    // sets it from these properties.
    auto valuta = [](QVector<QLineEdit *> &coppia, QString *stato) {
        coppia[0]->setProperty("nerilo_valuta", QStringLiteral("Euro"));
        coppia[1]->setProperty("nerilo_valuta", QStringLiteral("Lire"));
        for (QLineEdit *c : coppia)
            c->setProperty("nerilo_coppia", QVariant::fromValue<void *>(stato));
    };
    valuta(txtMod_ValorePuntoInterpolato, &strValutaValorePunto);
    valuta(txtMod_ValoreGiornalieroITA, &strValutaValoreGiornaliero);
    MostraFrecce(0, 1, 1, arrOrigineValore[0]);
    MostraFrecce(2, 3, 3, arrOrigineValore[1]);

    // Points: one decimal, at most 100 (the micro-permanent limit of 9 is
    // checked on leaving the field and by the spin).
    CampoNumero::Applica(txtPuntiInvalidità, CampoNumero::RegoleDi(CampoNumero::Genere::Punti));
    txtPercentualeITA->setReadOnly(true);

    auto *filtro = new FiltroCampi(this);
    // Leaving a control runs a check once the focus has moved, and a refusal
    // brings the focus back to the field checked (unless the check sent it
    // elsewhere on purpose). A command that stores or computes runs a check
    // still pending, and the check of the control that has the focus, before
    // it goes on (VerificaCampiInUscita).
    auto convalidaDa = [this, filtro](QWidget *lasciato, QWidget *campo, std::function<bool()> verifica) {
        m_convalide.insert(lasciato, {campo, verifica});
        filtro->aggiungi(lasciato, QEvent::FocusOut, [this, campo, verifica](QEvent *e) {
            if (m_bRiportaFuoco || !validazioneDaFuoco(e) || !visibile())
                return false;
            const int numero = ++m_numeroConvalida;
            m_convalideInSospeso.push_back({numero, campo, verifica});
            QTimer::singleShot(0, this, [this, numero] {
                for (auto it = m_convalideInSospeso.begin(); it != m_convalideInSospeso.end(); ++it)
                    if (it->numero == numero) {
                        const ConvalidaInSospeso c = *it;
                        m_convalideInSospeso.erase(it);
                        EseguiConvalida(c.campo, c.verifica);
                        return;
                    }
            });
            return false;
        });
    };
    auto convalida = [&convalidaDa](QWidget *campo, std::function<bool()> verifica) { convalidaDa(campo, campo, verifica); };
    convalida(txtPuntiInvalidità, [this] { return txtPuntiInvalidità_Validate(); });
    for (int i = 0; i < 2; ++i)
        convalida(txtMod_ValorePuntoInterpolato[i], [this, i] { return txtMod_ValorePuntoInterpolato_Validate(i); });
    convalida(txtDataDiNascita, [this] { return txtDataDiNascita_Validate(); });
    convalida(txtDataSinistro, [this] { return txtDataSinistro_Validate(); });
    convalida(txtDataLiquidazione, [this] { return txtDataLiquidazione_Validate(); });
    // An accident date refused by the Law 57/2001 check sends the user to
    // the table list; leaving the list checks the date again, so that no
    // date stays in the case unchecked.
    convalidaDa(cboTabella, txtDataSinistro, [this] { return !m_bDataSinistroInSospeso || txtDataSinistro_Validate(); });
    for (CampoData *d : {txtDataDiNascita, txtDataSinistro, txtDataLiquidazione})
        filtro->aggiungi(d, QEvent::FocusIn, [this, d](QEvent *) {
            m_testoDataAllIngresso.insert(d, d->Testo());
            if (d == txtDataSinistro)
                strDataSinistroPrecedente = d->Testo();
            return false;
        });

    // Keys of the points: Delete writes "0,00", the arrows step by half a
    // point, and nothing is typed while no age is entered.
    filtro->aggiungi(txtPuntiInvalidità, QEvent::KeyPress, [this](QEvent *e) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            txtPuntiInvalidità_Spin(k->key() == Qt::Key_Up ? 3 : 4);
            return true;
        }
        if (tastoCancella(e)) {
            txtPuntiInvalidità->setText(strZero);
            return true;
        }
        const bool carattere = !k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace
                                                        || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
        if (carattere && !EtàInserita()) {
            MessaggioAvviso(QStringLiteral("Non è stata ancora inserita l'età del danneggiato"));
            txtEtà->setFocus();
            return true;
        }
        return false;
    });
    filtro->aggiungi(txtPuntiInvalidità, QEvent::Wheel, [this](QEvent *e) {
        txtPuntiInvalidità_Spin(static_cast<QWheelEvent *>(e)->angleDelta().y() > 0 ? 3 : 4);
        return true;
    });
    filtro->aggiungi(txtAumentoDiminuzione, QEvent::KeyPress, [this](QEvent *e) {
        if (!tastoCancella(e))
            return false;
        txtAumentoDiminuzione->setText(strZero);
        return true;
    });
    filtro->aggiungi(txtAumentoDiminuzione, QEvent::FocusOut, [this](QEvent *) {
        if (txtAumentoDiminuzione->text() != strZero && ValoreCampo(txtAumentoDiminuzione).isZero())
            txtAumentoDiminuzione->setText(strZero);
        return false;
    });
    // Day counts and the partial percentages: Delete writes "0". What else
    // is typed is the number field's to judge: a key dropped here would turn
    // "4,5" into 45.
    auto cancellaAZero = [filtro](QLineEdit *c) {
        filtro->aggiungi(c, QEvent::KeyPress, [c](QEvent *e) {
            if (!tastoCancella(e))
                return false;
            c->setText(QStringLiteral("0"));
            return true;
        });
    };
    cancellaAZero(txtGiorniITA);
    for (int i = 0; i < 4; ++i) {
        cancellaAZero(txtGiorniITP[i]);
        cancellaAZero(txtPercentualeITP[i]);
    }
    filtro->aggiungi(txtPercentualeITP[3], QEvent::KeyPress, [this](QEvent *e) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return false;
        txtPuntiInvalidità->setFocus(Qt::TabFocusReason);
        return true;
    });
}

bool CalcoloVizar::EseguiConvalida(const QPointer<QWidget> &campo, const std::function<bool()> &verifica)
{
    if (!campo || !visibile())
        return true;
    m_bFuocoAltrove = false;
    const bool accettato = verifica();
    if (!std::exchange(m_bFuocoAltrove, false) && !accettato)
        RiportaFuoco(campo);
    // What was refused, as it stood: a command that follows at once (a
    // button's key clicks a moment after the field is left) stops on it
    // without telling it twice.
    auto *t = qobject_cast<QLineEdit *>(campo.data());
    m_ultimoRifiuto = {accettato ? nullptr : campo.data(), t ? t->text() : QString()};
    return accettato;
}

bool CalcoloVizar::VerificaCampiInUscita()
{
    // The checks of the controls already left, in the order they were left:
    // the first refusal stops, and the others are not run on a value the
    // user is sent back to correct.
    while (!m_convalideInSospeso.empty()) {
        const ConvalidaInSospeso c = m_convalideInSospeso.front();
        m_convalideInSospeso.erase(m_convalideInSospeso.begin());
        if (!EseguiConvalida(c.campo, c.verifica)) {
            m_convalideInSospeso.clear();
            return false;
        }
    }
    // The control that has the focus is checked as if it were left (the
    // window's own focus child: while a question is on top the window is not
    // active, and its control keeps the focus it will get back): a number
    // typed there first ("1.5" is none).
    QWidget *fuoco = focusWidget();
    if (!CampoNumero::ConvalidaAllUscita(qobject_cast<QLineEdit *>(fuoco)))
        return false;
    const auto it = fuoco ? m_convalide.constFind(fuoco) : m_convalide.cend();
    if (it == m_convalide.cend())
        return true;
    if (m_ultimoRifiuto.campo && m_ultimoRifiuto.campo == it->campo) {
        auto *t = qobject_cast<QLineEdit *>(it->campo.data());
        if (t && t->text() == m_ultimoRifiuto.testo)
            return false;
    }
    return EseguiConvalida(it->campo, it->verifica);
}

void CalcoloVizar::RiportaFuoco(QWidget *campo)
{
    // The field that got the focus in between is not checked on the way back.
    m_bRiportaFuoco = true;
    campo->setFocus(Qt::OtherFocusReason);
    m_bRiportaFuoco = false;
    if (auto *t = qobject_cast<QLineEdit *>(campo))
        t->selectAll();
}

// ------------------------------------------------------------ shared reads

bool CalcoloVizar::EtàInserita() const
{
    try {
        return ValoreInteger(txtEtà->text()) != 0 || ValoreInteger(txtMesi->text()) != 0;
    } catch (const ErroreProgramma &) {
        return false;
    }
}

CalcoloVizar::DatiPermanente CalcoloVizar::LeggiDatiPermanente(const QString &strTabella) const
{
    DatiPermanente d;
    d.strTabella = strTabella;
    d.strPunti = txtPuntiInvalidità->text();
    d.punti = ValoreCurrency(d.strPunti);
    d.quota = ValoreCurrency(txtResponsabilitaDanneggiante->text());
    const double anni = ValoreCurrency(txtEtà->text()).toDouble();
    d.colonna = QString::number(ColonnaEtà(int(std::min(anni, 1000.0)), intColonnaScelta));
    return d;
}

double CalcoloVizar::ImportoTabellaPermanente(const DatiPermanente &d, const QString &variante) const
{
    Database &db = dbArchivio();
    if (variante.isEmpty())
        return Valore(ValoreDaTabella(db, d.strTabella, d.colonna, d.strPunti));
    if (variante == QLatin1String("_bis"))
        return Valore(ValoreDaTabellaBis(db, d.strTabella, d.colonna, d.strPunti));
    if (variante == QLatin1String("_min"))
        return Valore(ValoreDaTabellaMin(db, d.strTabella, d.colonna, d.strPunti));
    return Valore(ValoreDaTabellaMax(db, d.strTabella, d.colonna, d.strPunti));
}

void CalcoloVizar::MostraSuddivisioneBis()
{
    for (QWidget *w : {static_cast<QWidget *>(lblDBio[31]), static_cast<QWidget *>(lblDBio[32]),
                       static_cast<QWidget *>(lblDBio[33]), static_cast<QWidget *>(txtIPVizar[0]),
                       static_cast<QWidget *>(txtIPVizar[1]), static_cast<QWidget *>(txtIPSofferenza[0]),
                       static_cast<QWidget *>(txtIPSofferenza[1])})
        w->setVisible(bTabellaBis);
}

// The point value at the age: the table amount over the points.
void CalcoloVizar::ScriviValorePuntoInterpolato(const DatiPermanente &d)
{
    ScriviImporto(txtValorePuntoInterpolato[0], ValorePuntoDaTabella(ImportoTabellaPermanente(d), d.punti));
}

// The permanent amount on the value in use, with the split of the "_bis"
// tables when the table's value is in use.
void CalcoloVizar::ScriviImportiPermanenti(const DatiPermanente &d)
{
    if (arrOrigineValore[0] != QLatin1String("C")) {
        ScriviImporto(txtIP[0], ImportoIPUtente(ValoreCampo(txtMod_ValorePuntoInterpolato[0]), d.punti, d.quota));
        ScriviImporto(txtIPVizar[0], Money());
        ScriviImporto(txtIPSofferenza[0], Money());
        return;
    }
    ScriviImporto(txtIP[0], ImportoIPTabella(ImportoTabellaPermanente(d), d.quota));
    if (bTabellaBis) {
        ScriviImporto(txtIPVizar[0], ImportoIPVizar(ImportoTabellaPermanente(d, QStringLiteral("_bis")), d.quota));
        ScriviImporto(txtIPSofferenza[0], ValoreCampo(txtIP[0]) - ValoreCampo(txtIPVizar[0]));
    }
}

void CalcoloVizar::ScriviRangeValorePunto(const DatiPermanente &d)
{
    const bool conRange = Valore(RecuperaMinMax(dbArchivio(), d.strTabella));
    if (conRange) {
        const Money minimo = ValorePuntoRange(ImportoTabellaPermanente(d, QStringLiteral("_min")), d.punti);
        const Money massimo = ValorePuntoRange(ImportoTabellaPermanente(d, QStringLiteral("_max")), d.punti);
        const QString euro = Funzioni().strSimboloEuro;
        lblMinMax[0]->setText(QStringLiteral("Valore punto minimo:"));
        lblMinMax[1]->setText(TestoEuroRange(minimo, euro));
        lblMinMax[2]->setText(TestoLireRange(EuroInLireDelMostrato(minimo)));
        lblMinMax[3]->setText(QStringLiteral("Valore punto massimo:"));
        lblMinMax[4]->setText(TestoEuroRange(massimo, euro));
        lblMinMax[5]->setText(TestoLireRange(EuroInLireDelMostrato(massimo)));
        lblMinMax[6]->setText(QStringLiteral("Valore punto medio:"));
        lblMinMax[7]->setText(TestoEuroRange(ValoreCampo(txtValorePuntoInterpolato[0]), euro));
        lblMinMax[8]->setText(TestoLireRange(ValoreCampo(txtValorePuntoInterpolato[1])));
    }
    for (QLabel *l : std::as_const(lblMinMax))
        l->setVisible(conRange);
}

void CalcoloVizar::AggiornaDidascaliaSuperato20(const DatiPermanente &d)
{
    if (lblSuperato20PerCento->isHidden())
        return;
    lblSuperato20PerCento->setText(
        DidascaliaSuperato20(TettoVentiPerCento(ImportoTabellaPermanente(d), d.quota), Funzioni().strSimboloEuro));
}

void CalcoloVizar::AzzeraImportiPermanenti()
{
    for (QLineEdit *t : {txtValorePuntoInterpolato[0], txtIP[0], txtIPVizar[0], txtIPSofferenza[0]})
        ScriviImporto(t, Money());
    lblSuperato20PerCento->hide();
    shpSuperato20PerCento->hide();
    for (QLabel *l : std::as_const(lblMinMax))
        l->hide();
}

void CalcoloVizar::AggiornaTestoAumentoPersonalizzato()
{
    const QString t = Valore(TestoAumentoPersonalizzato(dbArchivio(), TabellaScelta(), txtPuntiInvalidità->text()));
    lblDBio[30]->setText(t);
    lblDBio[30]->setVisible(!t.isEmpty());
}

// ------------------------------------------------------------------ points

void CalcoloVizar::txtPuntiInvalidità_Change()
{
    PassiProcedura passo(QStringLiteral("txtPuntiInvalidità_Change"));
    Modificata();                                                                             // 1
    if (txtPuntiInvalidità->text() == QLatin1String(",")) {                                   // 2
        txtPuntiInvalidità->setText(QString());
        return;
    }
    passo(3, [&] { impostaTestoControllo(QStringLiteral("txtDMPuntiInvalidità"), txtPuntiInvalidità->text()); });
    AggiornaPermanentePerPunti(passo);
}

// Steps 4 to 7 of the points: what the points, the age and the table give.
bool CalcoloVizar::TabellaSenzaValori(PassiProcedura &passo, int riga, const QString &tabella)
{
    // A table without values prices nothing: said once while the table is
    // in use (not again at every key typed in the points), the amounts at 0.
    bool vuota = false;
    passo(riga, [&] { vuota = Valore(TabellaPuntiVuota(dbArchivio(), tabella)); });
    if (!vuota)
        return false;
    ScriviImporto(txtValorePuntoE[0], Money());
    AzzeraImportiPermanenti();
    if (std::exchange(m_strTabellaSenzaValoriDetta, tabella) != tabella)
        MessaggioAvviso(QStringLiteral("La tabella \"%1\" non contiene alcun valore: gli importi del danno "
                                       "permanente non possono essere calcolati").arg(tabella));
    return true;
}

bool CalcoloVizar::PuntiOltreLaTabella() const
{
    return TabellaMicropermanente(TabellaScelta()) && ValoreCurrency(txtPuntiInvalidità->text()) > Money::fromInteger(9);
}

void CalcoloVizar::AggiornaPermanentePerPunti(PassiProcedura &passo)
{
    const QString tabella = TabellaScelta();
    const Money punti = ValoreCurrency(txtPuntiInvalidità->text());
    if (!punti.isZero() && !tabella.isEmpty() && TabellaSenzaValori(passo, 4, tabella))
        return;
    // Beyond the micro-permanent table's 9 points nothing is priced: leaving
    // the field says why (the Law 57/2001 check).
    const bool conPunti = !punti.isZero() && !tabella.isEmpty() && !PuntiOltreLaTabella();
    const bool letto = passo(4, [&] {
        if (conPunti)
            ScriviImporto(txtValorePuntoE[0], DaDoubleControllato(Valore(PuntoRivalutatoDaTabella(dbArchivio(), tabella,
                                                                                     txtPuntiInvalidità->text()))));
        else
            ScriviImporto(txtValorePuntoE[0], Money());
    });
    passo(5, [&] { AggiornaTestoAumentoPersonalizzato(); });
    // A point table that failed once (a missing row) is not read again here:
    // one report, no amount left from the previous points.
    ScriviPermanenti(passo, tabella, conPunti && letto && EtàInserita(), {6, 6, 6, 6, 7});      // 6, 7
}

// The point value at the age, the permanent amounts, the range of point
// values and the 20% caption; without points or age the amounts at 0. The
// steps report under the lines given.
void CalcoloVizar::ScriviPermanenti(PassiProcedura &passo, const QString &tabella, bool bCalcola,
                                    const std::array<int, 5> &righe)
{
    if (!bCalcola) {
        passo(righe[4], [&] { AzzeraImportiPermanenti(); });
        return;
    }
    const DatiPermanente d = LeggiDatiPermanente(tabella);
    passo(righe[0], [&] { ScriviValorePuntoInterpolato(d); });
    passo(righe[1], [&] { ScriviImportiPermanenti(d); });
    passo(righe[2], [&] { ScriviRangeValorePunto(d); });
    passo(righe[3], [&] { AggiornaDidascaliaSuperato20(d); });
}

void CalcoloVizar::txtPuntiInvalidità_Spin(int direzione)
{
    if (!EtàInserita()) {
        MessaggioAvviso(QStringLiteral("Non è stata ancora inserita l'età del danneggiato"));
        txtEtà->setFocus();
        return;
    }
    const Money punti = ValoreCurrency(txtPuntiInvalidità->text());
    const int limite = TabellaMicropermanente(cboTabella->currentText()) ? 9 : 100;
    if (const auto nuovo = PuntiSpin(punti, direzione == 3, limite))
        txtPuntiInvalidità->setText(FormattaNumeroItaliano(nuovo->toDouble(), 1, false));
    if (QLabel *l = lblDM.value(33))
        l->setText(TestoPuntiMorale(ValoreCurrency(txtPuntiInvalidità->text())));
}

// The Law 57/2001 check of the accident, the table and the points: its text
// shown; on a blocking case the points cleared, no table chosen and the focus
// on the table list. True when it blocked.
bool CalcoloVizar::VerificaLegge57()
{
    const EsitoLegge57 e = VerificaPuntiLegge57(DataDaTesto(txtDataSinistro->Testo()), cboTabella->currentText(),
                                                txtPuntiInvalidità->text(), bAvvisoLegge57);
    const bool blocca = CodiceLegge57Bloccante(e.intCodice);
    if (!e.strTesto.isEmpty())
        MessaggioAvviso(blocca ? TestoPuntiETabellaTolti(e.strTesto, txtPuntiInvalidità->text(), cboTabella->currentText())
                               : e.strTesto);
    if (!blocca)
        return false;
    txtPuntiInvalidità->setText(QString());
    cboTabella->setCurrentIndex(-1);
    m_bRiportaFuoco = true;
    cboTabella->setFocus(Qt::OtherFocusReason);
    m_bRiportaFuoco = false;
    m_bFuocoAltrove = true;
    return true;
}

bool CalcoloVizar::txtPuntiInvalidità_Validate()
{
    try {
        // Without an accident date only the micro-permanent table's limit
        // of 9 points is checked.
        const bool conData = txtDataSinistro->Testo() != strDataVuota;
        if (!visibile() || ValoreCurrency(txtPuntiInvalidità->text()).isZero() || cboTabella->currentIndex() < 0
            || (!conData && !TabellaMicropermanente(cboTabella->currentText())))
            return true;
        // A blocking case is a refusal: a command that stores or computes
        // stops on it (the check has sent the focus to the table list).
        return !VerificaLegge57();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("txtPuntiInvalidità_Validate"), 0);
        return true;
    }
}

void CalcoloVizar::txtValorePuntoE_Change(int Index)
{
    if (Index != 0)
        return;
    ScriviLire(txtValorePuntoE[1], txtValorePuntoE[0]);
    CalcolaCoefficienteRiduzione();
}

void CalcoloVizar::txtValorePuntoInterpolato_Change(int Index)
{
    if (Index != 0)
        return;
    ScriviLire(txtValorePuntoInterpolato[1], txtValorePuntoInterpolato[0]);
    CalcolaCoefficienteRiduzione();
}

void CalcoloVizar::txtIPVizar_Change(int Index)
{
    if (Index == 0)
        ScriviLire(txtIPVizar[1], txtIPVizar[0]);
}

void CalcoloVizar::CalcolaCoefficienteRiduzione()
{
    txtCoefficienteRiduzione->setText(CoefficienteRiduzione(ValoreCampo(txtValorePuntoE[0]), ValoreCampo(txtValorePuntoInterpolato[0])));
}

void CalcoloVizar::txtTotaleVizarBiologico_Change(int Index)
{
    if (Index != 0)
        return;
    ScriviLire(txtTotaleVizarBiologico[1], txtTotaleVizarBiologico[0]);
    RinfrescaMoraleProporzionale();
}

void CalcoloVizar::RinfrescaMoraleProporzionale()
{
    // The proportional moral share belongs to the moral section.
    EseguiGestore(QStringLiteral("AggiornaMoraleProporzionale"));
}

void CalcoloVizar::ScriviTotaleBiologico()
{
    ScriviImporto(txtTotaleVizarBiologico[0], ValoreCampo(txtIPModificata[0]) + ValoreCampo(txtITA[0]) + ValoreCampo(txtITP[0]));
}

void CalcoloVizar::txtIP_Change(int Index)
{
    if (Index != 0)
        return;
    PassiProcedura passo(QStringLiteral("txtIP_Change"));
    passo(2, [&] { ScriviLire(txtIP[1], txtIP[0]); });
    passo(3, [&] { ScriviImporto(txtIPModificata[0], ImportoIPModificata(ValoreCampo(txtIP[0]), ValoreCampo(txtAumentoDiminuzione))); });
    passo(4, [&] { ScriviTotaleBiologico(); });
    passo(5, [&] { RinfrescaMoraleProporzionale(); });
    passo(6, [&] { AbilitaAumentoPersonalizzato(!ValoreCampo(txtIP[0]).isZero()); });
}

void CalcoloVizar::AbilitaAumentoPersonalizzato(bool abilitato)
{
    for (QWidget *w : {static_cast<QWidget *>(lblDBio[22]), static_cast<QWidget *>(lblDBio[23]),
                       static_cast<QWidget *>(lblDBio[24]), static_cast<QWidget *>(lblDBio[25]),
                       static_cast<QWidget *>(txtAumentoDiminuzione), static_cast<QWidget *>(txtIPModificata[0]),
                       static_cast<QWidget *>(txtIPModificata[1])})
        w->setEnabled(abilitato);
}

void CalcoloVizar::txtIPModificata_Change(int Index)
{
    if (Index != 0)
        return;
    PassiProcedura passo(QStringLiteral("txtIPModificata_Change"));
    passo(2, [&] { ScriviLire(txtIPModificata[1], txtIPModificata[0]); });
    passo(3, [&] { ScriviTotaleBiologico(); });
    passo(4, [&] { RinfrescaMoraleProporzionale(); });
    passo(5, [&] { ScriviImporto(bVizarDaMorte ? txtRiepilogoCongiunto[0] : txtRiepilogoDBPerm[0], ValoreCampo(txtIPModificata[0])); });
}

void CalcoloVizar::txtIPSofferenza_Change(int Index)
{
    if (Index == 0)
        ScriviLire(txtIPSofferenza[1], txtIPSofferenza[0]);
}

void CalcoloVizar::txtAumentoDiminuzione_Change()
{
    PassiProcedura passo(QStringLiteral("txtAumentoDiminuzione_Change"));
    Modificata();                                                                             // 1
    passo(2, [&] { ScriviImporto(txtIPModificata[0], ImportoIPModificata(ValoreCampo(txtIP[0]), ValoreCampo(txtAumentoDiminuzione))); });
    if (txtAumentoDiminuzione->text().trimmed().isEmpty()) {                                  // 3
        txtAumentoDiminuzione->setText(strZero);
        return;
    }
    if (!TabellaMicropermanente(cboTabella->currentText()))                                   // 4
        return;
    passo(5, [&] {
        const bool supera = SuperaVentiPerCento(ValoreCampo(txtIPModificata[0]), ValoreCampo(txtIP[0]));
        if (supera && lblSuperato20PerCento->isHidden()) {                                    // 6
            const DatiPermanente d = LeggiDatiPermanente(TabellaScelta());
            const Money tetto = TettoVentiPerCento(ImportoTabellaPermanente(d), d.quota);
            const double valorePunto = ValoreCampo(txtValorePuntoInterpolato[0]).toDouble() * 1.2;
            MessaggioAvviso(MessaggioSuperato20(valorePunto, tetto, Funzioni().strSimboloEuro));
            lblSuperato20PerCento->setText(DidascaliaSuperato20(tetto, Funzioni().strSimboloEuro));
        }
        lblSuperato20PerCento->setVisible(supera);                                           // 7, 8
        shpSuperato20PerCento->setVisible(supera);
    });
}

// -------------------------------------------------------- user point value

void CalcoloVizar::txtMod_ValorePuntoInterpolato_Change(int Index)
{
    Modificata();                                                                             // 1
    if (!SpecchiaCoppia(txtMod_ValorePuntoInterpolato, Index, strValutaValorePunto))             // 2
        return;
    PassiProcedura passo(QStringLiteral("txtMod_ValorePuntoInterpolato_Change"));
    arrOrigineValore[0] = OrigineValore(ValoreCampo(txtValorePuntoInterpolato[0]), ValoreCampo(txtMod_ValorePuntoInterpolato[0]));  // 3
    MostraFrecce(0, 1, 1, arrOrigineValore[0]);                                               // 4
    const QString tabella = TabellaScelta();
    if (!ValoreCurrency(txtPuntiInvalidità->text()).isZero() && EtàInserita() && !tabella.isEmpty()
        && !PuntiOltreLaTabella()) {                                                          // 5
        const DatiPermanente d = LeggiDatiPermanente(tabella);
        passo(5, [&] { ScriviImportiPermanenti(d); });
        passo(5, [&] { AggiornaDidascaliaSuperato20(d); });
    } else {
        passo(6, [&] {
            for (QLineEdit *t : {txtValorePuntoInterpolato[0], txtIP[0], txtIPVizar[0], txtIPSofferenza[0]})
                ScriviImporto(t, Money());
            lblSuperato20PerCento->hide();
            shpSuperato20PerCento->hide();
        });
    }
}

void CalcoloVizar::MostraFrecce(int frecciaTabella, int frecciaUtente, int annulla, const QString &origine)
{
    const bool utente = origine == QLatin1String("U");
    if (QLabel *f = imgFreccia.value(frecciaTabella))
        f->setVisible(!utente);
    if (QLabel *f = imgFreccia.value(frecciaUtente))
        f->setVisible(utente);
    if (QWidget *a = imgAnnulla.value(annulla))
        a->setVisible(utente);
}

bool CalcoloVizar::txtMod_ValorePuntoInterpolato_Validate(int)
{
    try {
        if (!TabellaMicropermanente(cboTabella->currentText()))                              // 1
            return true;
        const bool oltre = ValoreUtenteOltreVentiPerCento(ValoreCampo(txtMod_ValorePuntoInterpolato[0]),
                                                          ValoreCampo(txtValorePuntoInterpolato[0]));   // 2
        bool rifiuta = false;
        if (oltre) {                                                                          // 3
            if (lblSuperato20PerCento->isHidden()) {
                const DatiPermanente d = LeggiDatiPermanente(TabellaScelta());
                const Money tetto = TettoVentiPerCento(ImportoTabellaPermanente(d), d.quota);
                const double valorePunto = ValoreCampo(txtValorePuntoInterpolato[0]).toDouble() * 1.2;
                MessaggioAvviso(MessaggioSuperato20(valorePunto, tetto, Funzioni().strSimboloEuro));
                lblSuperato20PerCento->setText(DidascaliaSuperato20(tetto, Funzioni().strSimboloEuro));
                rifiuta = true;
            }
            shpSuperato20PerCento->show();
            lblSuperato20PerCento->show();
            AbilitaAumentoPersonalizzato(false);
        } else {                                                                              // 4
            shpSuperato20PerCento->hide();
            lblSuperato20PerCento->hide();
            AbilitaAumentoPersonalizzato(!ValoreCampo(txtIP[0]).isZero());
        }
        return !rifiuta;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("txtMod_ValorePuntoInterpolato_Validate"), 0);
        return true;
    }
}

// -------------------------------------------------------------- temporary

Money CalcoloVizar::ValoreGiornalieroInUso() const
{
    return arrOrigineValore[1] != QLatin1String("C") ? ValoreCampo(txtMod_ValoreGiornalieroITA[0])
                                                     : ValoreCampo(txtValoreGiornalieroITA[0]);
}

bool CalcoloVizar::ValoreGiornalieroMancante() const
{
    return cboTabella->currentIndex() >= 0 && ValoreCampo(txtValoreGiornalieroITA[0]).isZero()
           && ValoreCampo(txtMod_ValoreGiornalieroITA[0]).isZero();
}

void CalcoloVizar::AggiornaAvvisoGiornaliero()
{
    lblValoreGiornalieroMancante->setVisible(ValoreGiornalieroMancante());
}

void CalcoloVizar::AvvisoValoriMancantiPrimaDelCalcolo()
{
    QStringList righe;
    QString stato = cboTabella->currentText();
    const Money punti = ValoreCurrency(txtPuntiInvalidità->text());
    if (!lblTabellaSenzaValori->isHidden() && punti > Money()) {
        righe << strTabellaSenzaValori + QStringLiteral(".\rI %1 punti di invalidità permanente sono valutati 0,00.")
                                             .arg(FormattaNumeroItaliano(punti.toDouble(), punti.raw() % Money::Scala == 0 ? 0 : 1, false));
        stato += QStringLiteral("|P") + punti.formatItalian(1);
    }
    const std::int32_t giorni = GiorniInvaliditàTemporanea();
    if (cboTabella->currentIndex() < 0 && !bVizarDaMorte) {
        // Without a table only the user's own values price anything.
        QStringList voci;
        if (punti > Money() && ValoreCampo(txtMod_ValorePuntoInterpolato[0]).isZero()) {
            voci << QStringLiteral("i %1 punti di invalidità permanente")
                        .arg(FormattaNumeroItaliano(punti.toDouble(), punti.raw() % Money::Scala == 0 ? 0 : 1, false));
            stato += QStringLiteral("|P") + punti.formatItalian(1);
        }
        if (giorni > 0 && ValoreCampo(txtMod_ValoreGiornalieroITA[0]).isZero()) {
            voci << QStringLiteral("i %1 giorni di invalidità temporanea").arg(giorni);
            stato += QStringLiteral("|T") + QString::number(giorni);
        }
        if (!voci.isEmpty())
            righe << QStringLiteral("Non è stata scelta la tabella da utilizzare e non è indicato un valore dell'utente: ")
                         + voci.join(QStringLiteral(" e ")) + QStringLiteral(" sono valutati 0,00.");
    }
    if (ValoreGiornalieroMancante() && giorni > 0) {
        righe << strValoreGiornalieroMancante + QStringLiteral(".\rI %1 giorni di invalidità temporanea sono valutati 0,00.")
                                                    .arg(giorni);
        stato += QStringLiteral("|T") + QString::number(giorni);
    }
    const Money degenza = ValoreCampo(txtGiorniDegenza);
    if (DegenzaSenzaValore() && degenza > Money()) {
        righe << strDegenzaSenzaValore + QStringLiteral(".\rI %1 giorni di degenza ospedaliera sono valutati 0,00.")
                                             .arg(degenza.formatItalian(0));
        stato += QStringLiteral("|D") + degenza.formatItalian(0);
    }
    const Money interventi = ValoreCampo(txtNumeroInterventi);
    if (InterventoSenzaValore() && interventi > Money()) {
        righe << strInterventoSenzaValore
                     + (interventi == Money::fromInteger(1)
                            ? QStringLiteral(".\rL'intervento chirurgico è valutato 0,00.")
                            : QStringLiteral(".\rI %1 interventi chirurgici sono valutati 0,00.").arg(interventi.formatItalian(0)));
        stato += QStringLiteral("|I") + interventi.formatItalian(0);
    }
    if (righe.isEmpty()) {
        m_strAvvisoValoriMancantiDetto.clear();
        return;
    }
    if (std::exchange(m_strAvvisoValoriMancantiDetto, stato) == stato)
        return;
    MessaggioAvviso(righe.join(QStringLiteral("\r\r")));
}

void CalcoloVizar::ScriviITA()
{
    ScriviImporto(txtITA[0], ImportoITA(ValoreCampo(txtGiorniITA), ValoreGiornalieroInUso(), ValoreCampo(txtPercentualeITA),
                                 ValoreCampo(txtResponsabilitaDanneggiante)));
    AggiornaAvvisoGiornaliero();
}

void CalcoloVizar::svuotaZero(QLineEdit *campo)
{
    // Only a number that is 0: a number still being typed ("1." on the way
    // to "1.200") reads 0 too, and stays.
    const NumeroDigitato n(campo->text());
    if (n.numero() && n.valore() && n.valore()->isZero())
        campo->setText(QString());
}

void CalcoloVizar::txtGiorniITA_Change()
{
    PassiProcedura passo(QStringLiteral("txtGiorniITA_Change"));
    Modificata();                                                                             // 1
    svuotaZero(txtGiorniITA);                                                                 // 2
    RicalcolaTemporaneaAssoluta(passo, true);                                                 // 3-5
}

// The absolute period's amount, its days on the moral and income pages, and
// the caption of the permanent damage at the end of the period.
void CalcoloVizar::RicalcolaTemporaneaAssoluta(PassiProcedura &passo, bool bNonCalcolareSeDevaluta)
{
    passo(3, [&] { ScriviITA(); });
    passo(4, [&] {
        impostaTestoControllo(QStringLiteral("txtDMGiorniIT(0)"), txtGiorniITA->text());
        impostaTestoControllo(QStringLiteral("txtDPGiorniIT(0)"), txtGiorniITA->text());
    });
    if (txtDataSinistro->Testo() != strDataVuota && cboTabella->currentIndex() >= 0)
        passo(5, [&] { ScriviDidascaliaFineTemporanea(bNonCalcolareSeDevaluta); });
}

void CalcoloVizar::txtGiorniITP_Change(int)
{
    Modificata();
    CalcolaInvaliditàTemporaneaParziale();
}

void CalcoloVizar::CalcolaInvaliditàTemporaneaParziale()
{
    PassiProcedura passo(QStringLiteral("CalcolaInvaliditàTemporaneaParziale"));
    for (int i = 0; i < 4; ++i) {
        svuotaZero(txtGiorniITP[i]);                                                          // 1
        svuotaZero(txtPercentualeITP[i]);
        passo(2, [&] {
            ScriviImporto(txtParzialeITPE[i], ImportoITP(ValoreCampo(txtGiorniITP[i]), ValoreGiornalieroInUso(),
                                                  ValoreCampo(txtPercentualeITP[i]), ValoreCampo(txtResponsabilitaDanneggiante)));
        });
        passo(3, [&] {
            const QString riga = QStringLiteral("(%1)").arg(i + 1);
            impostaTestoControllo(QStringLiteral("txtDMGiorniIT") + riga, txtGiorniITP[i]->text());
            impostaTestoControllo(QStringLiteral("txtDPGiorniIT") + riga, txtGiorniITP[i]->text());
            impostaTestoControllo(QStringLiteral("txtDMPercentualeIT") + riga, txtPercentualeITP[i]->text());
            impostaTestoControllo(QStringLiteral("txtDPPercentualeIT") + riga, txtPercentualeITP[i]->text());
        });
    }
    // Step 4 of each row, once: the caption follows the last row written.
    if (txtDataSinistro->Testo() != strDataVuota && cboTabella->currentIndex() >= 0)
        passo(4, [&] { ScriviDidascaliaFineTemporanea(false); });
}

void CalcoloVizar::ScriviRiepilogoTemporaneo()
{
    ScriviImporto(bVizarDaMorte ? txtRiepilogoCongiunto[4] : txtRiepilogoDBTemp[0], ValoreCampo(txtITA[0]) + ValoreCampo(txtITP[0]));
}

void CalcoloVizar::txtITA_Change(int Index)
{
    if (Index != 0)
        return;
    PassiProcedura passo(QStringLiteral("txtITA_Change"));
    passo(1, [&] { ScriviLire(txtITA[1], txtITA[0]); });
    passo(2, [&] { ScriviTotaleBiologico(); });
    passo(3, [&] { RinfrescaMoraleProporzionale(); });
    passo(4, [&] { ScriviRiepilogoTemporaneo(); });
    passo(5, [&] { ScriviImporto(txtIT[0], ValoreCampo(txtITA[0]) + ValoreCampo(txtITP[0])); });
}

void CalcoloVizar::txtITP_Change(int Index)
{
    if (Index != 0)
        return;
    PassiProcedura passo(QStringLiteral("txtITP_Change"));
    passo(1, [&] { ScriviLire(txtITP[1], txtITP[0]); });
    passo(2, [&] { ScriviTotaleBiologico(); });
    passo(4, [&] { ScriviRiepilogoTemporaneo(); });
    passo(5, [&] { ScriviImporto(txtIT[0], ValoreCampo(txtITA[0]) + ValoreCampo(txtITP[0])); });
}

void CalcoloVizar::txtIT_Change(int Index)
{
    if (Index == 0)
        ScriviLire(txtIT[1], txtIT[0]);
}

void CalcoloVizar::txtMod_ValoreGiornalieroITA_Change(int Index)
{
    Modificata();                                                                             // 1
    if (!SpecchiaCoppia(txtMod_ValoreGiornalieroITA, Index, strValutaValoreGiornaliero))         // 2
        return;
    PassiProcedura passo(QStringLiteral("txtMod_ValoreGiornalieroITA_Change"));
    arrOrigineValore[1] = OrigineValore(ValoreCampo(txtValoreGiornalieroITA[0]), ValoreCampo(txtMod_ValoreGiornalieroITA[0]));  // 3
    passo(4, [&] { ScriviITA(); });
    MostraFrecce(2, 3, 3, arrOrigineValore[1]);                                               // 5
    CalcolaInvaliditàTemporaneaParziale();                                                    // 6
}

void CalcoloVizar::txtValoreGiornalieroITA_Change(int Index)
{
    PassiProcedura passo(QStringLiteral("txtValoreGiornalieroITA_Change"));
    if (Index == 0)
        passo(1, [&] { ScriviLire(txtValoreGiornalieroITA[1], txtValoreGiornalieroITA[0]); });
    passo(2, [&] { ScriviITA(); });
    if (Index == 0)
        CalcolaInvaliditàTemporaneaParziale();
}

void CalcoloVizar::txtPercentualeITA_Change()
{
    PassiProcedura passo(QStringLiteral("txtPercentualeITA_Change"));
    svuotaZero(txtGiorniITA);                                                                 // 1
    RicalcolaTemporaneaAssoluta(passo, false);                                                // 2-4
}

void CalcoloVizar::txtPercentualeITP_Change(int)
{
    Modificata();
    CalcolaInvaliditàTemporaneaParziale();
}

void CalcoloVizar::txtParzialeITPE_Change(int Index)
{
    ScriviLire(txtParzialeITPL[Index], txtParzialeITPE[Index]);
    Money somma;
    for (QLineEdit *r : std::as_const(txtParzialeITPE))
        somma += ValoreCampo(r);
    ScriviImporto(txtITP[0], somma);
}

// The permanent damage moved to the end of the temporary disability, and
// its caption. bNonCalcolareSeDevaluta: the absolute days pass "Non
// calcolare" when the end comes before the table date.
void CalcoloVizar::ScriviDidascaliaFineTemporanea(bool bNonCalcolareSeDevaluta)
{
    const QDate t = Valore(DecorrenzaTabella(dbArchivio(), cboTabella->currentText()));
    const QDate fine = DataFineInvaliditàTemporanea();
    const bool senza = fine < t && bNonCalcolareSeDevaluta && chkNonCalcolareAestimatio->isChecked();
    const double p = bVizarDaMorte ? RivalutaCongiuntoAllaFineTemporanea(ValoreCampo(txtRiepilogoCongiunto[0]), senza)
                                   : RivalutaAllaFineTemporanea(ValoreCampo(txtRiepilogoDBPerm[0]), senza);
    impostaTestoControllo(bVizarDaMorte ? QStringLiteral("lblRiep(23)") : QStringLiteral("lblRiep(8)"),
                          DidascaliaFineTemporanea(fine, t, p));
}

// The amounts moved to the accident date and the accident-date heads.
void CalcoloVizar::ScriviDidascalieDataSinistro()
{
    DidascalieSpostatiAllaDataSinistro(Valore(DecorrenzaTabella(dbArchivio(), cboTabella->currentText())));
    ScriviTesteDataSinistro();
}

// Each caption under amounts moved to the accident date gives the move of
// its own amounts: the injury's temporary and moral damage (one coefficient
// moves both, the caption gives it when either is there), the death's moral
// damage, the relative's temporary damage.
void CalcoloVizar::DidascalieSpostatiAllaDataSinistro(const QDate &dataTabella)
{
    const QString a = txtDataSinistro->Testo();
    double lesioni = 0, morte = 0, congiunto = 0;
    if (!bVizarDaMorte) {
        const Money temporaneo = ValoreCampo(txtRiepilogoDBTemp[0]);
        lesioni = temporaneo > Money() ? RivalutaAllaDataSinistro(temporaneo, 0, false)
                                       : RivalutaAllaDataSinistro(ValoreCampo(txtRiepilogoDM[0]), 1, false);
    } else {
        morte = RivalutaMorteAllaDataSinistro(ValoreCampo(txtRiepilogoMorte[0]), false);
        congiunto = RivalutaCongiuntoAllaDataSinistro(ValoreCampo(txtRiepilogoCongiunto[4]), false);
    }
    impostaTestoControllo(QStringLiteral("lblRiep(9)"), DidascaliaDataSinistro(a, dataTabella, lesioni, true));
    impostaTestoControllo(QStringLiteral("lblRiep(11)"), DidascaliaDataSinistro(a, dataTabella, morte, false));
    impostaTestoControllo(QStringLiteral("lblRiep(28)"), DidascaliaDataSinistro(a, dataTabella, congiunto, false));
}

void CalcoloVizar::ScriviTesteDataSinistro()
{
    const QString a = txtDataSinistro->Testo();
    impostaTestoControllo(QStringLiteral("lblRiep(15)"), QStringLiteral("alla data del sinistro (") + a + QLatin1Char(')'));
    impostaTestoControllo(QStringLiteral("lblRiep(10)"), QStringLiteral("alla data del sinistro (") + a + QLatin1Char(')'));
    impostaTestoControllo(QStringLiteral("lblRiep(16)"),
                          QStringLiteral("Importi valutati alla data del sinistro (") + a + QLatin1Char(')'));
}

// Every caption that names the accident date, or the end of the temporary
// disability counted from it, shows the date the field holds, whoever wrote
// it (the load, the calendar, a refused date put back, code): the heads
// anew, the moved amounts' captions with the date in their brackets (their
// sign and percentage are the revaluation's, rewritten when it runs). A
// date still being typed changes nothing.
// Every caption that names the accident date (or the end of the temporary
// disability counted from it) or the settlement date shows the date its
// field holds, whoever wrote it: the load, the calendar, a refused date put
// back, code. The heads are written anew; the other captions get the date in
// place of the one they named (their sign and percentage are the
// revaluation's, rewritten when it runs). A date being typed changes nothing.
void CalcoloVizar::SeguiDateNelleDidascalie()
{
    auto segui = [](std::initializer_list<QLabel *> didascalie, const QString &data) {
        for (QLabel *l : didascalie)
            if (l)
                l->setText(DidascaliaConData(l->text(), data));
    };
    const QString sinistro = txtDataSinistro->Testo();
    if (DataDaTesto(sinistro).isValid()) {
        ScriviTesteDataSinistro();
        segui({lblRiep.value(9), lblRiep.value(11), lblRiep.value(28), lblRivalutazione.value(2)}, sinistro);
        if (const QDate fine = DataFineInvaliditàTemporanea(); fine.isValid())
            segui({lblRiep.value(8), lblRiep.value(23)}, fine.toString(QStringLiteral("dd-MM-yyyy")));
    }
    const QString liquidazione = txtDataLiquidazione->Testo();
    if (DataDaTesto(liquidazione).isValid())
        segui({lblRivalutazione.value(8), lblRivalutazione.value(11)}, liquidazione);
}

// -------------------------------------------------------------- aestimatio

std::int32_t CalcoloVizar::GiorniInvaliditàTemporanea() const
{
    return ::GiorniInvaliditàTemporanea(ValoreCampo(txtGiorniITA), {ValoreCampo(txtGiorniITP[0]), ValoreCampo(txtGiorniITP[1]),
                                                                ValoreCampo(txtGiorniITP[2]), ValoreCampo(txtGiorniITP[3])});
}

QDate CalcoloVizar::DataFineInvaliditàTemporanea() const
{
    const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
    if (!sinistro.isValid())
        return QDate();
    return ::DataFineInvaliditàTemporanea(sinistro, GiorniInvaliditàTemporanea());
}

std::optional<QDate> CalcoloVizar::DecorrenzaTabellaInUso() const
{
    if (cboTabella->currentIndex() < 0)
        return std::nullopt;
    const auto d = DecorrenzaTabella(dbArchivio(), cboTabella->currentText());
    if (!d)
        return std::nullopt;
    return *d;
}

double CalcoloVizar::Rivaluta(Money curImporto, const QDate &dataTarget, bool bSenzaCoefficiente, QLineEdit *risultato)
{
    m_rivalutazioniMancate.remove(risultato);
    if (curImporto <= Money()) {
        ScriviImporto(risultato, Money());
        return 0;
    }
    // A move that cannot be made empties the amount, and its caption names
    // no move nor a percentage of an earlier one; the run is refused while
    // the amount stays unmoved (RivalutazioniComplete).
    auto fallita = [this, risultato](int numero, const QString &messaggio) {
        risultato->clear();
        DidascaliaSenzaRivalutazione(risultato);
        m_rivalutazioniMancate.insert(risultato, messaggio);
        return ImportoNonValutabile(numero, messaggio);
    };
    Database &db = dbArchivio();
    const auto tabella = DecorrenzaTabella(db, cboTabella->currentText());
    if (!tabella)
        throw fallita(0, tabella.messaggio());
    if (!dataTarget.isValid())
        throw fallita(13, QStringLiteral("La data del sinistro non è una data"));
    FonteRivalutazioneArchivio fonte(db);
    const auto e = Aestimatio(fonte, curImporto, *tabella, dataTarget, bSenzaCoefficiente);
    if (!e)
        throw fallita(0, e.messaggio());
    ScriviImporto(risultato, e->curImporto);
    return e->dblPercentuale;
}

void CalcoloVizar::DidascaliaSenzaRivalutazione(const QLineEdit *risultato)
{
    // The caption under each moved amount, as the page shows it before any move.
    const std::pair<const QLineEdit *, int> didascalie[] = {
        {txtDevalutazioneFineTemporanea[0], 8}, {txtDevalutazioneDataSinistroE[0], 9}, {txtDevalutazioneDataSinistroE[1], 9},
        {txtRiepilogoMorte[2], 11},           {txtRiepilogoCongiunto[2], 23},        {txtRiepilogoCongiunto[6], 28}};
    for (const auto &[campo, indice] : didascalie)
        if (campo == risultato)
            lblRiep[indice]->setText(DidascaliaRiepilogo(indice));
}

double CalcoloVizar::RivalutaAllaDataSinistro(Money curImporto, int intIndice, bool bSenzaCoefficiente)
{
    return Rivaluta(curImporto, DataDaTesto(txtDataSinistro->Testo()), bSenzaCoefficiente,
                    txtDevalutazioneDataSinistroE[intIndice]);
}

double CalcoloVizar::RivalutaAllaFineTemporanea(Money curImporto, bool bSenzaCoefficiente)
{
    return Rivaluta(curImporto, DataFineInvaliditàTemporanea(), bSenzaCoefficiente, txtDevalutazioneFineTemporanea[0]);
}

double CalcoloVizar::RivalutaMorteAllaDataSinistro(Money curImporto, bool bSenzaCoefficiente)
{
    return Rivaluta(curImporto, DataDaTesto(txtDataSinistro->Testo()), bSenzaCoefficiente, txtRiepilogoMorte[2]);
}

double CalcoloVizar::RivalutaCongiuntoAllaFineTemporanea(Money curImporto, bool bSenzaCoefficiente)
{
    return Rivaluta(curImporto, DataFineInvaliditàTemporanea(), bSenzaCoefficiente, txtRiepilogoCongiunto[2]);
}

double CalcoloVizar::RivalutaCongiuntoAllaDataSinistro(Money curImporto, bool bSenzaCoefficiente)
{
    return Rivaluta(curImporto, DataDaTesto(txtDataSinistro->Testo()), bSenzaCoefficiente, txtRiepilogoCongiunto[6]);
}

void CalcoloVizar::impostaTestoControllo(const QString &nome, const QString &testo)
{
    QWidget *w = controllo(nome);
    if (auto *c = qobject_cast<CampoImporto *>(w))
        c->impostaTesto(testo);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(testo);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(testo);
}

// ------------------------------------------------------------------ dates

namespace {

const QColor coloreEtàCalcolata(255, 255, 255);
const QColor coloreEtàLimitata(255, 192, 192);

void colora(QLineEdit *campo, const QColor &colore)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, colore);
    campo->setPalette(p);
}

const QString strDataNonValida = QStringLiteral("La data indicata (%1) non è valida\r") + strFormaData;
const QString strSinistroObbligatorio = QStringLiteral("La data del sinistro è obbligatoria");
const QString strSinistroFuturo = QStringLiteral("La data del sinistro non può essere posteriore alla data odierna");
const QString strSinistroPrimaDellaNascita = QStringLiteral("La data del sinistro non può essere antecedente alla data di nascita");
const QString strNascitaDopoIlSinistro = QStringLiteral("La data di nascita non può essere successiva alla data del sinistro");
const QString strSinistroDopoMovimenti = QStringLiteral("Non è possibile cambiare la data del sinistro\r"
                                                        "perché la nuova data sarebbe in conflitto con\r"
                                                        "una o più date di versamento di acconti o spese");
const QString strLiquidazionePrimaDelSinistro =
    QStringLiteral("La data della liquidazione non può essere antecedente alla data del sinistro");
const QString strLiquidazionePrimaDeiMovimenti = QStringLiteral("Non è possibile cambiare la data della liquidazione\r"
                                                                "perché la nuova data sarebbe anteriore ad una o più\r"
                                                                "date di versamento di acconti o spese");

} // namespace

QWidget *CalcoloVizar::ValoreRifiutato(QString &messaggio) const
{
    // Each check is the one its field runs when it is left, with its message;
    // none changes anything. A text that is no date is the save's own check
    // (CampoNonRegistrabile, run first); a case without its accident date
    // may be saved, and is not computed (the run asks for the date).
    const QString nascita = txtDataDiNascita->Testo(), sinistro = txtDataSinistro->Testo(),
                  liquidazione = txtDataLiquidazione->Testo();
    const QDate dNascita = DataDaTesto(nascita), dSinistro = DataDaTesto(sinistro), dLiquidazione = DataDaTesto(liquidazione);
    if (!dSinistro.isValid())
        return nullptr;
    if (!VerificaDateMovimenti(sinistro)) {
        messaggio = strSinistroDopoMovimenti;
        return txtDataSinistro;
    }
    if (!ValoreCurrency(txtPuntiInvalidità->text()).isZero() && cboTabella->currentIndex() >= 0) {
        bool avvisoDetto = true;   // the hints are not repeated here
        const EsitoLegge57 e = VerificaPuntiLegge57(dSinistro, cboTabella->currentText(), txtPuntiInvalidità->text(), avvisoDetto);
        if (CodiceLegge57Bloccante(e.intCodice)) {
            messaggio = e.strTesto;
            return txtPuntiInvalidità;
        }
    }
    if (dSinistro > DataOggi()) {
        messaggio = strSinistroFuturo;
        return txtDataSinistro;
    }
    if (dNascita.isValid() && dSinistro < dNascita) {
        messaggio = strSinistroPrimaDellaNascita;
        return txtDataSinistro;
    }
    if (dLiquidazione.isValid()) {
        if (dLiquidazione < dSinistro) {
            messaggio = strLiquidazionePrimaDelSinistro;
            return txtDataLiquidazione;
        }
        if (!VerificaDateMovimentiLiquidazione(liquidazione)) {
            messaggio = strLiquidazionePrimaDeiMovimenti;
            return txtDataLiquidazione;
        }
    }
    return nullptr;
}

// Shared steps of the three dates: the empty mask (accepted for the birth and
// liquidation dates), and a text that is no date: refused with a message and
// the text the field had when it got the focus written back, so that nothing
// typed disappears in silence. Answers true when the handler goes on.
bool CalcoloVizar::DataDigitataValida(CampoData *campo, bool &bRifiuta)
{
    bRifiuta = false;
    const QString testo = campo->Testo();
    if (testo == strDataVuota)
        return false;
    if (DataValida(testo))
        return true;
    MessaggioAvviso(strDataNonValida.arg(testo));
    const QString prima = m_testoDataAllIngresso.value(campo, strDataVuota);
    campo->ImpostaTesto(DataValida(prima) ? prima : QString());
    bRifiuta = true;
    return false;
}

// The age from the two dates, completed years and months; the age fields'
// handlers leave the birth date alone meanwhile.
void CalcoloVizar::EtàDaDate()
{
    const QString e = EtaInAnniEMesi(txtDataDiNascita->Testo(), txtDataSinistro->Testo());
    bBloccaCalcoloNascita = true;
    txtMesi->setText(EstraiElemento(e, QLatin1Char(';'), 2));
    txtEtà->setText(EstraiElemento(e, QLatin1Char(';'), 1));
    if (ValoreCurrency(txtEtà->text()).isZero() && txtMesi->text() == QLatin1String("0"))
        txtMesi->setText(QStringLiteral("1"));
    bBloccaCalcoloNascita = false;
}

// The age at the two dates, cut at 100 years: the cut is painted light red
// and leaves the birth date as entered.
void CalcoloVizar::EtàDaDateLimitata()
{
    const QDate nascita = DataDaTesto(txtDataDiNascita->Testo());
    const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
    if (sinistro.year() - nascita.year() <= 100) {
        EtàDaDate();
        colora(txtEtà, coloreEtàCalcolata);
        colora(txtMesi, coloreEtàCalcolata);
    } else {
        bBloccaCalcoloNascita = true;
        txtMesi->setText(QStringLiteral("0"));
        txtEtà->setText(QStringLiteral("100"));
        bBloccaCalcoloNascita = false;
        colora(txtEtà, coloreEtàLimitata);
        colora(txtMesi, coloreEtàLimitata);
    }
    // What the age gives (the permanent amounts, the survival coefficients).
    AggiornaImportiPerEtà();
}

bool CalcoloVizar::txtDataDiNascita_Validate()
{
    try {
        bool rifiuta = false;
        if (!DataDigitataValida(txtDataDiNascita, rifiuta))
            return !rifiuta;
        txtDataDiNascita->ImpostaTesto(NormalizzaDataDiNascita(txtDataDiNascita->Testo()));          // 2
        bool accettata = true;
        if (txtDataSinistro->Testo() != strDataVuota) {                                           // 3
            if (DataDaTesto(txtDataSinistro->Testo()) < DataDaTesto(txtDataDiNascita->Testo())) {
                MessaggioAvviso(strNascitaDopoIlSinistro);
                accettata = false;
            } else {
                EtàDaDateLimitata();
                return true;
            }
        }
        AggiornaImportiPerEtà();                                                                   // 4
        return accettata;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("txtDataDiNascita_Validate"), 0);
        return true;
    }
}

bool CalcoloVizar::txtDataSinistro_Validate()
{
    m_bDataSinistroInSospeso = false;
    try {
        if (txtDataSinistro->Testo() == strDataVuota) {                                           // 1
            MessaggioAvviso(strSinistroObbligatorio);
            return false;
        }
        bool rifiuta = false;
        if (!DataDigitataValida(txtDataSinistro, rifiuta))                                        // 2
            return false;
        // Put in normal form first, then checked against the movements.
        txtDataSinistro->ImpostaTesto(NormalizzaData(txtDataSinistro->Testo()));                  // 4
        const QString data = txtDataSinistro->Testo();
        if (!VerificaDateMovimenti(data)) {                                                       // 3
            MessaggioAvviso(strSinistroDopoMovimenti);
            txtDataSinistro->ImpostaTesto(strDataSinistroPrecedente);
            return false;
        }
        if (visibile() && cboTabella->currentIndex() >= 0) {                                      // 5
            // A table whose validity cannot be read is reported; the date's
            // own checks and the refresh still run.
            PassiProcedura passo(QStringLiteral("txtDataSinistro_Validate"));
            const QString tabella = cboTabella->currentText();
            passo(5, [&] {
                const ValiditàTabella v = Valore(VerificaValiditàTabella(dbArchivio(), DataSinistro(), tabella));
                if (!v.bValida && TabellaDiLegge(tabella))
                    MessaggioAvviso(TestoFuoriValidità(v));
            });
            // Refused on the blocking codes, the focus on the table list.
            if (!ValoreCurrency(txtPuntiInvalidità->text()).isZero() && VerificaLegge57()) {
                m_bDataSinistroInSospeso = true;
                return false;
            }
        }
        if (DataSinistro() > DataOggi()) {                                                        // 6
            MessaggioAvviso(strSinistroFuturo);
            return false;
        }
        if (txtDataDiNascita->Testo() != strDataVuota) {                                          // 7
            if (DataSinistro() < DataDaTesto(txtDataDiNascita->Testo())) {
                MessaggioAvviso(strSinistroPrimaDellaNascita);
                return false;
            }
            EtàDaDateLimitata();
        }
        AggiornaDopoDataSinistro();                                                               // 8
        return true;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("txtDataSinistro_Validate"), 0);
        return true;
    }
}

bool CalcoloVizar::txtDataLiquidazione_Validate()
{
    try {
        bool rifiuta = false;
        if (!DataDigitataValida(txtDataLiquidazione, rifiuta))
            return !rifiuta;
        // Kept in normal form, as the accident date is.
        txtDataLiquidazione->ImpostaTesto(NormalizzaData(txtDataLiquidazione->Testo()));
        // Nothing is owed before the accident, and an advance or an expense
        // after the liquidation would be dropped from the run or counted
        // whole: the date is refused as the grids refuse such a movement.
        const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
        if (sinistro.isValid() && DataDaTesto(txtDataLiquidazione->Testo()) < sinistro) {
            MessaggioAvviso(strLiquidazionePrimaDelSinistro);
            return false;
        }
        if (!VerificaDateMovimentiLiquidazione(txtDataLiquidazione->Testo())) {
            MessaggioAvviso(strLiquidazionePrimaDeiMovimenti);
            const QString prima = m_testoDataAllIngresso.value(txtDataLiquidazione, strDataVuota);
            txtDataLiquidazione->ImpostaTesto(DataValida(prima) ? prima : QString());
            return false;
        }
        lblRivalutazione[11]->setText(QStringLiteral("maturati al ") + txtDataLiquidazione->Testo());
        lblRivalutazione[8]->setText(QStringLiteral("Importo totale (A + B - C) dovuto al ") + txtDataLiquidazione->Testo()
                                     + QStringLiteral(" (c.d. \"taxatio\"):"));
        return true;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("txtDataLiquidazione_Validate"), 0);
        return true;
    }
}

void CalcoloVizar::cmdCalendario_Click(int Index)
{
    CampoData *campo = Index == 0 ? txtDataDiNascita : Index == 1 ? txtDataSinistro : Index == 4 ? txtDataLiquidazione : nullptr;
    if (!campo)
        return;
    {
        Calendario calendario(this);
        calendario.txt = campo;
        calendario.bOrdineInverso = true;
        calendario.exec();
    }
    campo->setFocus(Qt::OtherFocusReason);
}

// The refresh after a new accident date: the presumed income, the captions of
// the summary and of the revaluation page, the moved amounts, the pension
// options and the revaluation options.
void CalcoloVizar::AggiornaDopoDataSinistro()
{
    PassiProcedura passo(QStringLiteral("txtDataSinistro_Validate"));
    Database &db = dbArchivio();
    const QString data = txtDataSinistro->Testo();
    const bool presunto = optTipoRedditoGenerica.size() > 1 && optTipoRedditoGenerica[1]->isChecked();
    if (presunto)                                                                                 // 1
        passo(1, [&] {
            const PensioneInVigore p = Valore(TriploPensioneSociale(db, DataSinistro(), false));
            const Money euro = p.bEuro ? p.curImporto : LireInEuro(p.curImporto);
            const Money lire = p.bEuro ? EuroInLire(p.curImporto) : p.curImporto;
            ScriviImporto(txtTriploPensione[0], euro);
            ScriviImporto(txtTriploPensione[1], lire);
        });
    const bool conTabella = cboTabella->currentIndex() >= 0;
    if (conTabella) {
        passo(2, [&] { ScriviDidascaliaFineTemporanea(false); });                          // 2
        passo(3, [&] { DidascalieSpostatiAllaDataSinistro(Valore(DecorrenzaTabella(db, cboTabella->currentText()))); });   // 3
    }
    passo(4, [&] { ScriviTesteDataSinistro(); });                                                 // 4
    if (!cboTabella->currentText().isEmpty()) {                                                   // 5
        if (!bVizarDaMorte) {
            passo(5, [&] { RivalutaAllaFineTemporanea(ValoreCampo(txtRiepilogoDBPerm[0]), false); });
            passo(5, [&] { RivalutaAllaDataSinistro(ValoreCampo(txtRiepilogoDBTemp[0]), 0, false); });
            passo(5, [&] { RivalutaAllaDataSinistro(ValoreCampo(txtRiepilogoDM[0]), 1, false); });
        } else {
            passo(5, [&] { RivalutaMorteAllaDataSinistro(ValoreCampo(txtRiepilogoMorte[0]), false); });
            passo(5, [&] { RivalutaCongiuntoAllaFineTemporanea(ValoreCampo(txtRiepilogoCongiunto[0]), false); });
            passo(5, [&] { RivalutaCongiuntoAllaDataSinistro(ValoreCampo(txtRiepilogoCongiunto[4]), false); });
        }
    }
    passo(6, [&] {                                                                                // 6
        lblRivalutazione[2]->setText(QStringLiteral("A) Danno liquidato al ") + data
                                     + (chkNonCalcolareAestimatio->isChecked()
                                            ? QStringLiteral(" (senza applicare la c.d. \"aestimatio\"):")
                                            : QStringLiteral(" (c.d. \"aestimatio\"):")));
        lblRivalutazione[11]->setText(QStringLiteral("maturati al ")                              // 7
                                      + (txtDataLiquidazione->Testo() == strDataVuota ? QStringLiteral("??-??-????")
                                                                                      : txtDataLiquidazione->Testo()));
    });
    if (presunto)                                                                                 // 8
        passo(8, [&] {
            const int i = opzioneScelta(optTriploPensione);
            if (i < optTriploPensione.size()) {
                optTriploPensione[i]->setChecked(true);
                EseguiGestore(QStringLiteral("optTriploPensione_Click"), i);
            }
        });
    passo(9, [&] {                                                                                // 9
        bool maggiorata = false;
        if (presunto) {
            const auto m = TriploPensioneSociale(db, DataSinistro(), true);
            maggiorata = m.ok() && m->curImporto > Money();
        }
        optTriploPensione[1]->setEnabled(maggiorata);
        if (!maggiorata) {
            optTriploPensione[0]->setChecked(true);
            EseguiGestore(QStringLiteral("optTriploPensione_Click"), 0);
        }
    });
    passo(10, [&] {                                                                               // 10
        if (!chkNonCalcolareAestimatio->isChecked() || conTabella)
            AbilitaOpzioniRivalutazione(cboTabella->currentText());
    });
    if (bVizarDaMorte) {                                                                          // 11
        passo(11, [&] { emit txtRiepilogoMorte[0]->textChanged(txtRiepilogoMorte[0]->text()); });
        passo(11, [&] { emit txtRiepilogoCongiunto[0]->textChanged(txtRiepilogoCongiunto[0]->text()); });
        passo(11, [&] { emit txtRiepilogoCongiunto[4]->textChanged(txtRiepilogoCongiunto[4]->text()); });
    }
}
