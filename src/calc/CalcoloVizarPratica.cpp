// Loading a saved case into the calculation window, its expenses and
// advances into the grids and the ledger table, and the save.

#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Controlli.h"
#include "core/Applicazione.h"
#include "core/Date.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "core/Valori.h"
#include "calc/ArchivioPratica.h"
#include "calc/PassiProcedura.h"
#include "calc/TabellaScal.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {

// A stored value as a field shows it.
QString testoMemorizzato(const QVariant &v)
{
    // A null or invalid variant gives an empty string, which matters to intestazioneCambiata: a
    // column that holds nothing then compares equal to a header text left blank.
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType() == QMetaType::fromType<Money>())
        return TestoImporto(v.value<Money>());
    // A double is written with five decimals and then shortened from the right: 12.5 becomes
    // "12,50000" and ends as "12,5".
    if (v.metaType().id() == QMetaType::Double) {
        QString t = FormattaNumeroItaliano(v.toDouble(), 5, false);
        // The test for a comma ends the loop as soon as the decimals are gone, so zeros of the
        // whole part survive: "30,00000" shrinks to "30," and then to "30", where it stops instead
        // of going on to "3".
        while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
            t.chop(1);
        return t;
    }
    // Booleans need their own branch because QVariant::toString would give "true" or "false",
    // while the rest of the window exchanges "1" and "0", as Valori does for its check boxes.
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

// A stored value into a field: an amount field takes the amount whole.
void scriviMemorizzato(QLineEdit *t, const QVariant &v)
{
    // The cast tells an amount field from a plain line edit. An amount field receives a Money as a
    // value, so decimals that its text would round away are kept and the save can read them back
    // with valore(). Any other stored type goes in through its text. The pointer must not be null,
    // since both branches end up writing to the field.
    auto *c = qobject_cast<CampoImporto *>(t);
    if (!c)
        t->setText(testoMemorizzato(v));
    else if (v.isNull() || !v.isValid())
        c->svuota();
    else if (v.metaType() == QMetaType::fromType<Money>())
        c->impostaValore(v.value<Money>());
    else
        c->impostaTesto(testoMemorizzato(v));
}

// Turns a table's name as listed into the key stored with the case: a space becomes an underscore
// and a dot an asterisk, so "Roma n. 2" gives "Roma_n*_2". The load goes the other way with
// NomeDaChiave before it searches the list. The name is taken by value, so the replacements do not
// touch the caller's string.
QString chiaveTabella(QString nome)
{
    return nome.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('*'));
}

// A grid amount the save can store: a number, its currency's symbol aside.
bool importoLeggibile(QString testo)
{
    // Trimming comes first so that the prefix test sees the lira symbol even after leading blanks:
    // " L 1.000" is read as "1.000". Empty text is refused explicitly, since a row without an
    // amount is incomplete and not worth zero.
    testo = testo.trimmed();
    if (testo.startsWith(QLatin1String("L ")))
        testo = testo.mid(2);
    return !testo.isEmpty() && Money::fromItalian(testo).has_value();
}

// Gives the amount exactly one minus sign whatever its own sign is: 50 and -50 both come out as
// "-50,00" with two decimals. The sign is removed before formatting, otherwise a negative amount
// would carry two.
QString testoNegativo(Money importo, int decimali)
{
    const Money a = importo < Money() ? -importo : importo;
    return QLatin1Char('-') + a.formatItalian(decimali);
}

// What the header window confirmed is stored only by the save: a header
// other than the stored one, or a duplicate not yet stored, is a change.
bool intestazioneCambiata(const IntestazionePratica &p, const QHash<QString, QVariant> &riga)
{
    // Pairs each column with a pointer to the header's text, so nothing is copied for the
    // comparison. The names go through fromUtf8 below because one of them has an accented letter.
    // A header text added to the save needs its pair here too, or a change to it would not mark
    // the case as modified.
    const std::pair<const char *, const QString *> campi[] = {
        {"Danneggiato", &p.strDanneggiato}, {"CFDanneggiato", &p.strCFDanneggiato}, {"Defunto", &p.strDefunto},
        {"Controparte", &p.strControparte}, {"Causale", &p.strCausale}, {"Attività", &p.strAttività},
        {"DocumentazioneReddito", &p.strDocumentazioneReddito}, {"Lesioni", &p.strLesioni},
        {"AttestazioneMedica", &p.strAttestazioneMedica}, {"AssicurazionePrevidenziale", &p.strAssicurazionePrevidenziale},
        {"StatoDiFamiglia", &p.strStatoDiFamiglia}};
    if (p.bDuplica)
        return true;
    // Both sides are compared as text, the stored one through testoMemorizzato. A column missing
    // from the row gives an invalid variant and so an empty text, which equals a blank header
    // field. The first difference is enough to answer.
    for (const auto &[campo, valore] : campi)
        if (testoMemorizzato(riga.value(QString::fromUtf8(campo))) != *valore)
            return true;
    return false;
}

} // namespace

// Looks for the exact amount first and falls back on the control's text. Valori puts an entry in
// importi just for amount fields that are not empty; for the others the text is parsed, so a
// figure a field had rounded for display is not used where the full one is known.
Money ValoriCalcoloVizar::importo(const QString &nome) const
{
    if (const auto i = importi.constFind(nome); i != importi.cend())
        return *i;
    return ValoreCurrency(testi.value(nome));
}

// ------------------------------------------------------ handlers by name

void CalcoloVizar::RegistraGestore(const QString &gestore, std::function<void(int)> fn)
{
    // A second registration under the same name replaces the first. Connections made by
    // CollegaClick look the function up by name when they fire, so they pick up the replacement
    // without being connected again.
    m_gestori.insert(gestore, std::move(fn));
}

bool CalcoloVizar::EseguiGestore(const QString &gestore, int indice)
{
    // The function is copied out of the table before it is called, so a handler that registers
    // another one under its own name does not destroy the function being run. An unknown name
    // yields an empty function and the answer false.
    const auto fn = m_gestori.value(gestore);
    if (!fn)
        return false;
    fn(indice);
    return true;
}

// Registers the handler and connects the control's signal to it by name. The signal depends on the
// kind of control: option groups and check boxes report a change of state, lists a change of
// index, other buttons a click. ScegliERiprendi relies on this, since setting an option from code
// emits the same signal as the user's choice.
void CalcoloVizar::CollegaClick(const QString &nomeControllo, const QString &gestore, std::function<void(int)> fn)
{
    RegistraGestore(gestore, std::move(fn));
    // One connection per control and handler, however often it is registered.
    const QString chiave = nomeControllo + QLatin1Char('|') + gestore;
    // The handler has already been replaced above, so leaving here still puts the new function in
    // use. A second connection would run it twice for each change.
    if (m_clickCollegati.contains(chiave))
        return;
    auto esegui = [this, gestore](int i) { EseguiGestore(gestore, i); };
    if (QButtonGroup *g = gruppo(nomeControllo)) {
        // Changing the choice in a group emits idToggled twice, once for the button that goes off
        // and once for the one that comes on. The test on scelto lets through the second alone, so
        // going from option 0 to option 1 runs the handler once, with 1.
        connect(g, &QButtonGroup::idToggled, this, [esegui](int i, bool scelto) { if (scelto) esegui(i); });
    } else if (auto *c = qobject_cast<QCheckBox *>(controllo(nomeControllo))) {
        // The check box must be tried before the generic button further down: QCheckBox is a
        // QAbstractButton too, and would there be connected to clicked, which setChecked does not
        // emit. A value loaded from the archive would then not run the handler.
        connect(c, &QCheckBox::toggled, this, [esegui] { esegui(0); });
    } else if (auto *l = qobject_cast<QComboBox *>(controllo(nomeControllo))) {
        // The list's new index goes straight to the handler, including -1 when the selection is
        // removed, so a handler connected to a list has to accept -1.
        connect(l, &QComboBox::currentIndexChanged, this, esegui);
    } else if (auto *b = qobject_cast<QAbstractButton *>(controllo(nomeControllo))) {
        connect(b, &QAbstractButton::clicked, this, [esegui] { esegui(0); });
    } else {
        qWarning("CollegaClick: no control named %s", qPrintable(nomeControllo));
        // Leaving before the insertion keeps the pair out of m_clickCollegati, so a later call can
        // still connect the control once it exists.
        return;
    }
    m_clickCollegati.insert(chiave);
}

// Sets an option or check box to a stored value and makes sure its handler has run. When the state
// changes, the signal connected by CollegaClick runs it. When the control already has that state
// Qt emits nothing, so the handler is called here. With option 1 preselected and 1 stored, for
// instance, setChecked is silent and EseguiGestore runs the handler with 1.
void CalcoloVizar::ScegliERiprendi(const QString &nomeControllo, int indice, const QString &gestore)
{
    bool giàScelto = false;
    if (QButtonGroup *g = gruppo(nomeControllo)) {
        QAbstractButton *b = g->button(indice);
        // An index with no button in the group, as an odd stored value can give, leaves the
        // current choice alone and runs no handler.
        if (!b)
            return;
        // The old state has to be read before setChecked, which would make the answer true in
        // every case and run the handler a second time after its signal.
        giàScelto = b->isChecked();
        b->setChecked(true);
    } else if (auto *c = qobject_cast<QCheckBox *>(controllo(nomeControllo))) {
        giàScelto = c->isChecked() == (indice != 0);
        c->setChecked(indice != 0);
    } else {
        return;
    }
    // Steps that name no handler stop here: a choice already in place is then simply left as it
    // is.
    if (giàScelto && !gestore.isEmpty())
        EseguiGestore(gestore, indice);
}

// ------------------------------------------------------------------- load

std::vector<PassoCaricamento> CalcoloVizar::PassiCaricamento()
{
    using S = ScritturaCaricamento;
    using B = BloccoCaricamento;
    // Builds the load as an ordered list that CaricaPratica runs from first to last. The order is
    // part of the logic: handlers fired by one step may clear or recompute fields that later steps
    // fill. The step number is not used for sorting, so moving a line changes the load even if its
    // number stays the same. The lambdas refer to the current case's header, which must outlive
    // the list.
    IntestazionePratica &pratica = PraticaCorrente();
    std::vector<PassoCaricamento> p;
    auto riga = [&p](int passo, B blocco, const QString &campo, const QString &controllo, S modo,
                     const QString &gestore = QString()) {
        // The closing empty braces leave the step without a function of its own; ScriviPasso
        // chooses the way of writing from modo.
        p.push_back({passo, blocco, campo, controllo, modo, gestore, {}});
    };
    // Adds a step that carries its own function, for values that need more than one control, a
    // member or another column. With an empty column name the function receives an invalid
    // variant, which is why the steps without a column ignore their argument.
    auto propria = [&p](int passo, B blocco, const QString &campo, const QString &controllo,
                        std::function<void(const QVariant &)> scrivi) {
        p.push_back({passo, blocco, campo, controllo, S::Propria, QString(), std::move(scrivi)});
    };
    // T steps run for each case, M steps when the case is one of death, P steps when its table is
    // also of the "punti" type. CaricaPratica does the filtering.
    const B T = B::Tutti, M = B::Morte, P = B::MortePunti;
    // Builds the index part of the names of controls in an array: l1.arg(0) is "(0)", so the first
    // row's days are found as "txtGiorniITP(0)".
    const QString l1 = QStringLiteral("(%1)");

    riga(1, T, "ApplicaVizarMorale", "optApplicaVizarMorale", S::Flag, "optApplicaVizarMorale_Click");
    riga(2, T, "TipoLiquidazione", "optTipoLiquidazione", S::Indice, "optTipoLiquidazione_Click");
    propria(3, T, "ColonnaScelta", QString(), [this](const QVariant &v) { intColonnaScelta = int(v.toLongLong()); });
    // For case type 2 the two names trade places on screen: this field shows the deceased and step
    // 10 shows the injured party in the other. The swap stays in the window, because the save
    // takes both names from the header and not from these fields. The two steps must agree on the
    // condition.
    propria(4, T, QString(), "txtDanneggiato", [this, &pratica](const QVariant &) {
        txtDanneggiato->setText(intTipoPratica == 2 ? pratica.strDefunto : pratica.strDanneggiato);
    });
    // The stored birth date holds while the stored months and age go in.
    propria(5, T, "DataDiNascita", "txtDataDiNascita", [this](const QVariant &v) {
        // With no stored birth date neither the field nor the lock is touched.
        if (v.isNull())
            return;
        txtDataDiNascita->ImpostaTesto(TestoDaData(v.toDate()));
        // The lock goes on after the date has been written and is released by step 7 once the age
        // is in. Months and age are therefore written while it is on; a step that reorders these
        // three would let the calculation from the birth date interfere with the stored figures.
        bBloccaCalcoloNascita = true;
    });
    riga(6, T, "Mesi", "txtMesi", S::Memorizzato);
    propria(7, T, "Età", "txtEtà", [this](const QVariant &v) {
        txtEtà->setText(testoMemorizzato(v));
        // Releases the lock of step 5. It does so even when there was no birth date, which is
        // harmless because the lock was then not set by that step.
        bBloccaCalcoloNascita = false;
    });
    riga(8, T, "DataSinistro", "txtDataSinistro", S::Data);
    riga(9, T, "TabellaDaUtilizzare", "cboTabella", S::ElencoTabella);
    propria(10, T, QString(), "txtDefunto", [this, &pratica](const QVariant &) {
        txtDefunto->setText(intTipoPratica == 2 ? pratica.strDanneggiato : pratica.strDefunto);
    });
    riga(11, T, "ConcorsoDiColpa", "txtConcorsoDanneggiato", S::Memorizzato);
    riga(12, T, "DataLiquidazione", "txtDataLiquidazione", S::Data);
    propria(13, T, "PuntiInvalidità", "txtPuntiInvalidità", [this](const QVariant &v) {
        txtPuntiInvalidità->setText(testoMemorizzato(v));
        // The label is filled from the field's text just written, with one decimal and a percent
        // sign, so 12.5 stored reads "12,5%". Setting it here keeps the label in step with the
        // field during the load.
        lblDM[33]->setText(FormattaNumeroItaliano(ValoreCurrency(txtPuntiInvalidità->text()).toDouble(), 1, false)
                           + QLatin1Char('%'));
    });
    riga(14, T, "PercentualeAumentoDiminuzione", "txtAumentoDiminuzione", S::Percentuale);
    riga(15, T, "GiorniITA", "txtGiorniITA", S::Conteggio);
    riga(16, T, "PercentualeITA", "txtPercentualeITA", S::Conteggio);
    for (int i = 0; i < 3; ++i) {
        // Columns count from 1 and controls from 0: GiorniITP1 goes into txtGiorniITP(0),
        // GiorniITP3 into txtGiorniITP(2). The save applies the same shift, so both have to change
        // together.
        riga(17, T, QStringLiteral("GiorniITP%1").arg(i + 1), QStringLiteral("txtGiorniITP") + l1.arg(i), S::Conteggio);
        riga(17, T, QStringLiteral("PercentualeITP%1").arg(i + 1), QStringLiteral("txtPercentualeITP") + l1.arg(i), S::Conteggio);
    }
    riga(18, T, "GiorniITP4", "txtGiorniITP(3)", S::Conteggio);
    riga(18, T, "PercentualeITP4", "txtPercentualeITP(3)", S::Conteggio);
    // Just the euro column is read back, into element 0 of the pair. The save also writes a column
    // for element 1, which no step here loads; the same holds for RedditoE further down.
    riga(19, T, "ValoreLiberoPerPuntoE", "txtValoreLiberoPerPunto(0)", S::Memorizzato);
    riga(20, T, "Forfait2E", "txtForfait2(0)", S::Memorizzato);
    riga(21, T, "ValoreGiornalieroDME", "txtValoreGiornalieroDM(0)", S::Memorizzato);
    riga(22, T, "PercentualeSuQualeInvalidità", "optSuInvalidità", S::Indice, "optSuInvalidità_Click");
    riga(23, T, "MisuraPercentuale", "optMisuraPercentuale", S::Indice, "optMisuraPercentuale_Click");
    // The save stores Null for an empty term of the fraction, and this mode skips it, so a missing
    // value does not overwrite what the field holds. The measure's option, step 23, comes before
    // the values that belong to it.
    riga(24, T, "Numeratore", "txtNumeratore", S::SeNonVuoto);
    riga(24, T, "Denominatore", "txtDenominatore", S::SeNonVuoto);
    riga(24, T, "ProporzionalePercentuale", "txtPerc", S::SeNonVuoto);
    riga(25, T, "GiorniDegenza", "txtGiorniDegenza", S::Conteggio);
    riga(26, T, "InterventiChirurgici", "txtNumeroInterventi", S::Conteggio);
    riga(27, T, "BaseCalcoloVizarPatrimoniale", "optTipoRedditoGenerica", S::Indice, "optTipoRedditoGenerica_Click");
    // No handler is named here, so nothing is replayed when the stored option is already the
    // selected one.
    riga(28, T, "TriploPensione", "optTriploPensione", S::Indice);
    riga(29, T, "RedditoE", "txtRedditoEffettivo(0)", S::Memorizzato);
    // An empty stored table selects nothing (not the list's first table).
    riga(30, T, "TavolaDaUtilizzare", "cboTavolaSopravvivenza", S::Elenco);
    riga(31, T, "Scarto", "txtScarto", S::Memorizzato);
    riga(32, T, "InvaliditàSpecifica", "txtInvaliditàSpecifica", S::Memorizzato);
    riga(33, T, "ApplicaInabilitàPermanente", "optApplicaDPIP", S::Flag, "optApplicaDPIP_Click");
    riga(34, T, "ApplicaInabilitàTemporanea", "optApplicaDPIT", S::Flag, "optApplicaDPIT_Click");
    // Each row's description before its amounts: an empty description
    // zeroes them, and the stored amounts then replace the zeros.
    for (int n = 1; n <= 5; ++n) {
        // The controls are one behind the columns: for n = 1 the suffix is "(0)".
        const QString e = l1.arg(n - 1);
        riga(35, T, QStringLiteral("DescrizioneUtente%1").arg(n), QStringLiteral("txtAltriDanniDescrizione") + e, S::Memorizzato);
        riga(35, T, QStringLiteral("ImportoUtenteE%1").arg(n), QStringLiteral("txtAltriDanniImportoE") + e,
             n <= 2 ? S::Memorizzato : S::Importo);
        riga(35, T, QStringLiteral("ImportoUtenteL%1").arg(n), QStringLiteral("txtAltriDanniImportoL") + e,
             n <= 2 ? S::Memorizzato : S::Importo);
    }
    propria(36, T, "ApplicaRivalutazione", "optApplicaRivalutazione", [this](const QVariant &v) {
        // Stored true selects option 0 and false option 1, as the Flag mode does. The step is
        // written out because the member also has to be set, and after the handler has run, so
        // that the stored value has the last word.
        ScegliERiprendi(QStringLiteral("optApplicaRivalutazione"), v.toBool() ? 0 : 1,
                        QStringLiteral("optApplicaRivalutazione_Click"));
        bApplicaRivalutazione = v.toBool();
    });
    riga(37, T, "IndiceISTAT", "optIndiceISTAT", S::Indice);
    riga(38, T, "ApplicaInteressi", "optApplicaInteressi", S::Flag, "optApplicaInteressi_Click");
    riga(39, T, "TassoDaApplicare", "optTasso", S::Indice);
    riga(40, T, "TassoLibero", "txtTassoLibero", S::Importo);
    // Without revaluation the interest runs on the bare capital, whatever
    // was stored.
    propria(41, T, "SuQualeCapitale", "optSuQualeCapitale", [this](const QVariant &v) {
        // Reads a second column of the same row, which is available because CaricaPratica keeps
        // the row in m_rigaInCaricamento while the steps run. With ApplicaRivalutazione false and
        // 0 stored here, option 2 is chosen and not option 0.
        const bool rivaluta = m_rigaInCaricamento.value(QStringLiteral("ApplicaRivalutazione")).toBool();
        ScegliERiprendi(QStringLiteral("optSuQualeCapitale"), rivaluta ? int(v.toLongLong()) : 2, QString());
    });
    riga(42, T, "FrequenzaRivalutazione", "optFrequenzaRivalutazione", S::Indice);
    // The income-loss rows of temporary incapacity: a stored 0 leaves the
    // days empty and the designed percentages (100, 50, empty).
    for (int i = 0; i < 5; ++i) {
        const QString e = l1.arg(i);
        // The index is captured by value because the function runs after this loop has ended. The
        // control's name is still passed for the step's record, while the writing goes directly
        // through the array.
        propria(43, T, QStringLiteral("User_GiorniIT%1").arg(i), QStringLiteral("txtDPGiorniIT") + e, [this, i](const QVariant &v) {
            txtDPGiorniIT[i]->setText(!ValoreCurrency(v).isZero() ? testoMemorizzato(v) : QString());
        });
        propria(43, T, QStringLiteral("User_PercentualeIT%1").arg(i), QStringLiteral("txtDPPercentualeIT") + e,
                [this, i](const QVariant &v) {
                    txtDPPercentualeIT[i]->setText(!ValoreCurrency(v).isZero()
                                                       ? testoMemorizzato(v)
                                                       : (i == 0 ? QStringLiteral("100") : i == 1 ? QStringLiteral("50") : QString()));
                });
    }
    // The notes have no control in this list: they go into the header, and the save takes them
    // from there.
    propria(44, T, "Appunti", QString(), [&pratica](const QVariant &v) { pratica.strAppunti = testoMemorizzato(v); });
    riga(45, T, "NonCalcolareAestimatio", "chkNonCalcolareAestimatio", S::Spunta, "chkNonCalcolareAestimatio_Click");

    // Death case.
    propria(46, M, "CategoriaDanneggiato", "cboCategoriaDanneggiati", [this](const QVariant &v) {
        if (!v.isNull() && !v.toString().isEmpty()) {
            // The save stores the category's name when a listed entry is chosen and Null for the
            // free-text entry, so a text here stands for a listed entry and is looked up by exact
            // match.
            cboCategoriaDanneggiati->setCurrentIndex(CercaInElenco(cboCategoriaDanneggiati, v.toString(), true));
            return;
        }
        // The free-text entry, the list's last, with the relationship typed.
        cboCategoriaDanneggiati->setCurrentIndex(cboCategoriaDanneggiati->count() - 1);
        const QVariant libera = m_rigaInCaricamento.value(QStringLiteral("User_CategoriaDanneggiato"));
        // The typed relationship sits in a column of its own. If that is empty too, the last entry
        // stays selected and the text field is neither filled nor shown by this step.
        if (!libera.isNull() && !libera.toString().isEmpty()) {
            txtCategoriaDanneggiato->setText(libera.toString());
            txtCategoriaDanneggiato->setVisible(true);
        }
    });
    // Step 63 writes to this same control. For a case valued by points a non-zero value in the
    // points column therefore replaces this one; when that column is zero or missing, this value
    // remains.
    riga(47, M, "PercentualeAumentoDiminuzioneMorte", "txtAumentoDiminuzioneMorte", S::Importo);
    riga(48, M, "NumReddito", "txtNumReddito", S::SeMaggioreDiZero);
    riga(48, M, "DenReddito", "txtDenReddito", S::SeMaggioreDiZero);
    riga(49, M, "QuotaReddito", "optQuotaReddito", S::Indice, "optQuotaReddito_Click");
    riga(50, M, "TipoPerditaReddito", "optDPTipoPerditaReddito", S::Indice, "optDPTipoPerditaReddito_Click");
    riga(51, M, "PerditaAnni", "txtPerditaAnni", S::SeMaggioreDiZero);
    riga(51, M, "PerditaMesi", "txtPerditaMesi", S::SeMaggioreDiZero);
    riga(52, M, "TassoAnnuo", "txtTassoAnnuo", S::Memorizzato);
    riga(53, M, "TavolaSopravvivenzaReddito", "cboTavolaSopravvivenzaReddito", S::Elenco);
    riga(54, M, "ForfaitReddito", "txtForfaitReddito(0)", S::Memorizzato);
    riga(55, M, "AnniDefunto", "txtAnniDefunto", S::SeMaggioreDiZero);
    riga(55, M, "MesiDefunto", "txtMesiDefunto", S::SeMaggioreDiZero);
    riga(56, M, "NumReddito2", "txtNumReddito2", S::SeMaggioreDiZero);
    riga(56, M, "DenReddito2", "txtDenReddito2", S::SeMaggioreDiZero);
    riga(57, M, "QuotaReddito2", "optQuotaReddito2", S::Indice, "optQuotaReddito2_Click");
    riga(58, M, "NumReddito3", "txtNumReddito3", S::SeMaggioreDiZero);
    riga(58, M, "DenReddito3", "txtDenReddito3", S::SeMaggioreDiZero);
    riga(59, M, "QuotaReddito3", "optQuotaReddito3", S::Indice, "optQuotaReddito3_Click");

    // Death by points.
    const char *categorie[5] = {"RapportoVittimaSopravvissuto", "EtaVittima", "EtaCongiunto", "RapportoConvivenza",
                                "ComposizioneFamiglia"};
    // The position in the array is the index of the list control, and the save goes through the
    // same five names in the same order. Changing one order without the other would load each
    // category into the wrong list.
    for (int i = 0; i < 5; ++i)
        riga(60, P, QString::fromUtf8(categorie[i]), QStringLiteral("cboVizarMorte_a_punti") + l1.arg(i), S::ElencoEsatto);
    // A zero or missing value leaves the field as the earlier steps made it, so the stored amount
    // replaces the present one just when there is something to put in.
    riga(61, P, "User_EuroPerPunto", "txtMod_EuroPerPunto(0)", S::SeNonZero);
    riga(62, P, "User_MisuraRisarcimento", "txtMod_MisuraRisarcimento(0)", S::SeNonZero);
    riga(63, P, "PercentualeAumentoDiminuzioneMortePunti", "txtAumentoDiminuzioneMorte", S::SeNonZero);
    // The option before its fields: its handler clears what it does not use.
    for (const auto &[passo, nome] : {std::pair{64, QStringLiteral("AumentoRoma")}, std::pair{65, QStringLiteral("DiminuzioneRoma")}}) {
        // Column and control names are put together from the same root: for "AumentoRoma" the
        // option is read from MisuraAumentoRoma into optAumentoRoma, the numerator from
        // NumeratoreAumentoRoma into txtNumeratoreAumentoRoma. A renamed column or control has to
        // keep this pattern.
        riga(passo, P, QStringLiteral("Misura") + nome, QStringLiteral("opt") + nome, S::Indice);
        riga(passo, P, QStringLiteral("Numeratore") + nome, QStringLiteral("txtNumeratore") + nome, S::SeMaggioreDiZero);
        riga(passo, P, QStringLiteral("Denominatore") + nome, QStringLiteral("txtDenominatore") + nome, S::SeMaggioreDiZero);
        riga(passo, P, QStringLiteral("Perc") + nome, QStringLiteral("txtPerc") + nome, S::SeNonZero);
    }
    // The replayed options above make a new personalised award, which
    // discards the user's: the saved one goes back in after them.
    riga(65, P, "User_MisuraRisarcimento", "txtMod_MisuraRisarcimento(0)", S::SeNonZero);

    // The user overrides, last: the court table's values are in place when
    // their handlers compare the two.
    riga(66, T, "User_Permanente", "txtMod_ValorePuntoInterpolato(0)", S::Sostituto);
    riga(67, T, "User_TemporaneaAssoluta", "txtMod_ValoreGiornalieroITA(0)", S::Sostituto);
    riga(68, T, "User_DegenzaOspedaliera", "txtMod_Degenza(0)", S::Sostituto);
    riga(69, T, "User_InterventoChirurgico", "txtMod_Interventi(0)", S::Sostituto);
    riga(70, T, "User_VizarDaMorte", "txtMod_ImportoUtente(0)", S::Sostituto);
    riga(71, T, "User_VizarMoraleSuBiologico", "txtMod_VizarMoraleSuBiologico(0)", S::Sostituto);
    return p;
}

void CalcoloVizar::ScriviPasso(const PassoCaricamento &passo, const QVariant &v)
{
    using S = ScritturaCaricamento;
    // Empty means Null or a value whose text is empty; a stored zero is not empty in this sense
    // and is written.
    auto vuoto = [](const QVariant &x) { return x.isNull() || x.toString().isEmpty(); };
    // Both lookups are made for each step, whatever its mode, and give null when the control is of
    // another kind. The cases below use the pointer without testing it, so a step's mode must
    // match its control: a text mode needs a line edit, a list mode a combo box.
    QLineEdit *t = campo(passo.strControllo);
    auto *elenco = qobject_cast<QComboBox *>(controllo(passo.strControllo));
    switch (passo.modo) {
    case S::Memorizzato:
    case S::Sostituto:
        scriviMemorizzato(t, v);
        break;
    case S::Importo:
        ScriviImporto(t, ValoreCurrency(v));
        break;
    case S::Conteggio: {
        const QString testo = testoMemorizzato(v);
        // A count of zero is shown as an empty field: 0 clears it, 30 is written as "30". On the
        // way back the save turns the text into a number with ValoreCampo.
        t->setText(ValoreCurrency(testo).isZero() ? QString() : testo);
        break;
    }
    case S::Percentuale:
        t->setText(FormattaNumeroItaliano(ValoreCurrency(v).toDouble(), 2, false));
        break;
    case S::Data:
        // A missing date leaves the field as it is. The cast requires a CampoData, so this mode
        // must not be given to an ordinary text field.
        if (!v.isNull())
            qobject_cast<CampoData *>(t)->ImpostaTesto(TestoDaData(v.toDate()));
        break;
    case S::Indice:
        // A Null column converts to 0 and so selects the first option.
        ScegliERiprendi(passo.strControllo, int(v.toLongLong()), passo.strGestore);
        break;
    case S::Flag:
        // The yes option has index 0 and the no option index 1, so the index is the opposite of
        // the flag. A Null column counts as no.
        ScegliERiprendi(passo.strControllo, v.toBool() ? 0 : 1, passo.strGestore);
        break;
    case S::Spunta:
        // For a check box the number is the state itself, 1 for ticked, the reverse of the options
        // above. Mixing up Flag and Spunta would invert the stored choice.
        ScegliERiprendi(passo.strControllo, v.toBool() ? 1 : 0, passo.strGestore);
        break;
    case S::SeNonVuoto:
        if (!vuoto(v))
            scriviMemorizzato(t, v);
        break;
    case S::SeMaggioreDiZero:
        // Zero, negative and missing values leave the field untouched, so a fraction's empty term
        // is not shown as 0.
        if (!v.isNull() && v.toLongLong() > 0)
            t->setText(v.toString());
        break;
    case S::SeNonZero:
        if (!ValoreCurrency(v).isZero())
            scriviMemorizzato(t, v);
        break;
    case S::ElencoTabella:
        if (!vuoto(v)) {
            // The archive holds the key and the list shows the name, hence the conversion before
            // the search. If nothing matches, the key itself is kept in m_strTabellaMancante: the
            // warnings name the table from it and the save writes it back as it was.
            elenco->setCurrentIndex(CercaInElenco(elenco, NomeDaChiave(v.toString()), false));
            if (elenco->currentIndex() < 0)
                m_strTabellaMancante = v.toString();
        }
        break;
    case S::Elenco:
    case S::ElencoEsatto:
        // An empty column leaves the present selection; the mode decides whether the text must
        // match the entry exactly.
        if (!vuoto(v))
            elenco->setCurrentIndex(CercaInElenco(elenco, v.toString(), passo.modo == S::ElencoEsatto));
        break;
    case S::Propria:
        // The function must be set, since calling an empty one throws. The helper propria in
        // PassiCaricamento is the place that fills it in along with this mode.
        passo.scrivi(v);
        break;
    }
}

// Reads the case's row, works out which blocks apply and runs the steps in order. It returns
// false, after telling the user, if the row is not in the archive; at that point no field has been
// written yet.
bool CalcoloVizar::CaricaPratica()
{
    Database &db = dbArchivio();
    IntestazionePratica &pratica = PraticaCorrente();
    const auto letta = LeggiRigaPratica(db, pratica.lngIDPratica);
    if (!letta) {
        MessaggioAvviso(strPraticaMancante);
        return false;
    }
    // Kept in a member and not in a local variable because some steps need a column other than
    // their own: the capital for interest looks at the revaluation flag, the category at the
    // relationship typed by the user.
    m_rigaInCaricamento = *letta;
    const QHash<QString, QVariant> &r = m_rigaInCaricamento;
    m_bIntestazioneCambiata = intestazioneCambiata(pratica, r);
    bool perPunti = false;
    // The table's type matters just for a death case that names a table. If the type cannot be
    // read, perPunti stays false and the points steps are skipped instead of stopping the load.
    if (const QString tabella = r.value(QStringLiteral("TabellaDaUtilizzare")).toString(); bVizarDaMorte && !tabella.isEmpty()) {
        const auto tipo = RecuperaTipoVizarDaMorte(db, NomeDaChiave(tabella));
        perPunti = tipo.ok() && tipo.valore() == QLatin1String("punti");
    }
    for (const PassoCaricamento &passo : PassiCaricamento()) {
        if ((passo.blocco == BloccoCaricamento::Morte && !bVizarDaMorte)
            || (passo.blocco == BloccoCaricamento::MortePunti && !perPunti))
            continue;
        QVariant valore;
        // The overrides are asked of the archive by case number, one query each. A column that
        // gives no answer becomes an invalid variant, and ScriviPasso then empties the field.
        if (passo.modo == ScritturaCaricamento::Sostituto) {
            const auto letto = RecuperaValoreCampo(db, QStringLiteral("Pratiche"), passo.strCampo, QStringLiteral("IDPratica"),
                                                   QVariant::fromValue<qint64>(pratica.lngIDPratica));
            valore = letto ? *letto : QVariant();
        } else if (!passo.strCampo.isEmpty()) {
            valore = r.value(passo.strCampo);
        }
        ScriviPasso(passo, valore);
    }
    // The row serves the steps alone. Once it is cleared, a step run on its own would find the
    // other columns empty.
    m_rigaInCaricamento.clear();
    return true;
}

// Fills both grids from the archive and enters each expense and advance in the ledger table. The
// header comment of each loop's row is the key returned by Inserisci, kept in column 7. Category
// totals and the total of the advances are set after the rows they sum.
void CalcoloVizar::CaricaSpeseEAcconti()
{
    Database &db = dbArchivio();
    const qint32 id = PraticaCorrente().lngIDPratica;
    // The share is read once, from the field, so that field must already hold its loaded value
    // when this is called: the ledger amounts of the expenses are computed with it.
    const Money quota = ValoreCurrency(txtResponsabilitaDanneggiante->text());
    TabellaScal scal(db);

    const std::vector<SpesaPratica> spese = LeggiSpesePratica(db, id);
    // At least one row is kept, so a case without expenses shows a blank line to type in.
    // RigheGriglie skips blank lines, so this one is not taken for an expense.
    grdDanniMateriali->setRowCount(std::max<int>(1, int(spese.size())));
    // Sums are kept per category and per currency, because euro and lira amounts cannot be added
    // as they stand. TotaleCategoria brings the two together after the loop.
    std::array<Money, 4> sommeE{}, sommeL{};
    int r = 1;
    for (const SpesaPratica &s : spese) {
        // The ledger receives the amounts worked out with the share, while the grid below shows
        // the expense as stored. The two can therefore differ, and the grid's figure is the one
        // RigheGriglie reads for the save.
        const ImportiValute importi = ImportiScalSpesaCaricata(s.curImporto, s.bEuro, quota);
        RigaTabellaScal riga;
        riga.dData = s.dData;
        riga.curAnticipoE = importi.curE;
        riga.curAnticipoL = importi.curL;
        riga.bImputazioneACapitale = true;
        riga.strCausale = s.strCategoria + QStringLiteral(": ") + s.strDescrizione;
        riga.bEuro = s.bEuro;
        // Type 0 marks an expense and type 1, in the second loop, an advance. The movement's
        // number comes from different tables in the two cases, so it identifies a movement
        // together with this type.
        riga.intTipoMovimento = 0;
        riga.lngIDMovimento = s.lngIDSpesa;
        const qint32 chiave = scal.Inserisci(riga);
        FormatoImportoDanniMateriali(r, !s.bEuro, OrigineFormato::Caricamento);
        CellaGriglia(grdDanniMateriali, r, 1, TestoDaData(s.dData));
        CellaGriglia(grdDanniMateriali, r, 2, s.bEuro ? QStringLiteral("Euro") : QStringLiteral("Lire"));
        // Euro amounts show two decimals, lira amounts none.
        CellaGriglia(grdDanniMateriali, r, 3, s.curImporto.formatItalian(s.bEuro ? 2 : 0));
        CellaGriglia(grdDanniMateriali, r, 4, s.strCategoria);
        CellaGriglia(grdDanniMateriali, r, 5, s.strDescrizione);
        CellaGriglia(grdDanniMateriali, r, 6, QString());
        // Keeps the ledger row's key beside the expense, so that the grid line can be traced to
        // its entry in the ledger. Valori copies columns 1 to 5 and leaves this one out.
        CellaGriglia(grdDanniMateriali, r, 7, QString::number(chiave));
        // A category that is not recognised gives a negative index: the expense still appears in
        // the grid and in the ledger but adds to none of the four totals. The amount goes to the
        // sum of its own currency.
        if (const int c = IndiceCategoriaSpesa(s.strCategoria); c >= 0)
            (s.bEuro ? sommeE : sommeL)[std::size_t(c)] += s.curImporto;
        ++r;
    }
    // The position here is the index given by IndiceCategoriaSpesa, so the order of the four
    // fields has to follow that function. In each pair, element 0 takes euros and element 1 lire.
    const std::array<QVector<QLineEdit *> *, 4> totali{&txtDMSpeseMediche, &txtDMDanniACose, &txtDMAltreSpese, &txtDMSpeseLegali};
    for (std::size_t c = 0; c < 4; ++c) {
        const ImportiValute t = TotaleCategoria(sommeE[c], sommeL[c]);
        ScriviImporto((*totali[c])[0], t.curE);
        ScriviImporto((*totali[c])[1], t.curL);
    }

    const std::vector<AccontoPratica> acconti = LeggiAccontiPratica(db, id);
    grdAcconti->setRowCount(std::max<int>(1, int(acconti.size())));
    r = 1;
    for (const AccontoPratica &a : acconti) {
        RigaTabellaScal riga;
        riga.dData = a.dData;
        // An advance is stored with both currencies and enters the ledger as it is; unlike an
        // expense, it is not worked out again with the share.
        riga.curAnticipoE = a.curAnticipoE;
        riga.curAnticipoL = a.curAnticipoL;
        riga.bImputazioneACapitale = a.bImputazioneACapitale;
        riga.sngTasso = a.sngTasso;
        riga.strCausale = a.strCausale;
        riga.bEuro = a.bEuro;
        riga.intTipoMovimento = 1;
        riga.lngIDMovimento = a.lngIDAcconto;
        const qint32 chiave = scal.Inserisci(riga);
        CellaGriglia(grdAcconti, r, 1, TestoDaData(a.dData));
        CellaGriglia(grdAcconti, r, 2, a.bEuro ? QStringLiteral("Euro") : QStringLiteral("Lire"));
        // Advances appear with a minus sign, in the currency they were paid in. The sign is put on
        // by testoNegativo, so the look of the cell does not depend on the sign of the stored
        // amount.
        CellaGriglia(grdAcconti, r, 3, a.bEuro ? testoNegativo(a.curAnticipoE, 2) : testoNegativo(a.curAnticipoL, 0));
        // RigheGriglie recognises this exact wording when it reads the row back: anything other
        // than "al Capitale" is saved as charged to interest.
        CellaGriglia(grdAcconti, r, 4, a.bImputazioneACapitale ? QStringLiteral("al Capitale") : QStringLiteral("ad Interessi"));
        CellaGriglia(grdAcconti, r, 5, a.strCausale);
        CellaGriglia(grdAcconti, r, 7, QString::number(chiave));
        FormatoImportoAcconti(r, !a.bEuro);
        ++r;
    }
    // Comes after the loop because the total has to cover the rows just entered.
    AggiornaTotaleAcconti();
}

namespace {
// "la tabella "X", che ..." of a case's table this archive does not offer. A
// row that is there but not offered is another matter than a table never
// brought into this archive (a copy restored on another computer).
QString tabellaMancante(const QString &chiave)
{
    // The search uses the stored key, while the message shows the name made from it. A count above
    // zero means the table is there but not among those offered, and the user is told so in
    // different words.
    const bool nascosta = ContaRecord(dbArchivio(), QStringLiteral("ElencoTribunali"), QStringLiteral("\"Tribunale\" = ?"),
                                      {chiave}) > 0;
    return QStringLiteral("la tabella \"%1\", che %2")
        .arg(NomeDaChiave(chiave), nascosta ? QStringLiteral("nell'archivio non è tra le tabelle selezionabili")
                                            : QStringLiteral("non è presente nell'archivio"));
}

const QString strImportaTabella = QStringLiteral("menu \"Tabelle\", \"Importa tabella da file di testo...\"");
} // namespace

void CalcoloVizar::SegnalaTabellaMancanteAllApertura()
{
    // An empty key means that the load found the case's table, or that the case names none.
    if (m_strTabellaMancante.isEmpty())
        return;
    MessaggioAvviso(QStringLiteral("La pratica utilizza %1.\r\rFinché la tabella non viene importata (%2) o non se ne "
                                   "sceglie un'altra nella casella \"Tabella da utilizzare\", la pratica non viene "
                                   "calcolata. Registrando la pratica senza scegliere un'altra tabella, il nome della "
                                   "tabella resta nella pratica.")
                        .arg(tabellaMancante(m_strTabellaMancante), strImportaTabella));
}

bool CalcoloVizar::TabellaDellaPraticaPresente()
{
    // The key is not cleared when the user picks another table, so the list's selection is tested
    // as well: once something is selected the calculation may go on, even though
    // m_strTabellaMancante still names the old table.
    if (m_strTabellaMancante.isEmpty() || cboTabella->currentIndex() >= 0)
        return true;
    MessaggioAvviso(QStringLiteral("Il calcolo non è stato eseguito: la pratica utilizza %1.\rImportare la tabella (%2) e "
                                   "riaprire la pratica, oppure scegliere un'altra tabella nella casella \"Tabella da "
                                   "utilizzare\".")
                        .arg(tabellaMancante(m_strTabellaMancante), strImportaTabella));
    MostraCampo(cboTabella);
    return false;
}

// ------------------------------------------------------------------- save

QWidget *CalcoloVizar::CampoNonRegistrabile(QString &motivo) const
{
    // An empty date is accepted and is later stored as Null. A text that is neither empty nor a
    // real date is refused here, since the conversion would otherwise lose what was typed.
    for (CampoData *d : {txtDataDiNascita, txtDataSinistro, txtDataLiquidazione}) {
        if (d->Testo() != strDataVuota && !DataDaTesto(d->Testo()).isValid()) {
            motivo = QStringLiteral("\"%1\" non è una data valida (gg-mm-aaaa)").arg(d->Testo().trimmed());
            return d;
        }
    }
    // Every field one can type a number into: names and descriptions are
    // the only texts of the window.
    static const QRegularExpression testi(QStringLiteral("^txt(Danneggiato|Defunto|AltriDanniDescrizione|CategoriaDanneggiato)"));
    QStringList nomi = m_controlli.keys();
    // Sorting by name makes the first field reported the same each time, whatever order the keys
    // come in.
    std::sort(nomi.begin(), nomi.end());
    for (const QString &nome : std::as_const(nomi)) {
        auto *t = qobject_cast<QLineEdit *>(m_controlli.value(nome));
        // Read-only fields are passed over because the user cannot correct them by typing, and
        // date fields because the loop above has dealt with them.
        if (!t || t->isReadOnly() || qobject_cast<CampoData *>(t) || testi.match(nome).hasMatch())
            continue;
        const QString testo = t->text().trimmed();
        if (testo.isEmpty())
            continue;
        // An empty optional means the text is not a number in Italian notation. It is caught here
        // because code further on that expects an amount has no way to tell the user about it.
        const auto valore = Money::fromItalian(testo);
        if (!valore) {
            motivo = QStringLiteral("\"%1\" non è un numero").arg(testo);
            return t;
        }
        // Both ends of the range are allowed: with 0 and 100, the value 100 passes and 100,01 is
        // refused. A field with no entry in m_intervalli has to be a number but has no limits.
        if (const auto intervallo = m_intervalli.find(t); intervallo != m_intervalli.cend()
            && (*valore < Money::fromInteger(intervallo->first) || *valore > Money::fromInteger(intervallo->second))) {
            motivo = QStringLiteral("%1 è fuori dall'intervallo ammesso (da %2 a %3)")
                         .arg(testo).arg(intervallo->first).arg(intervallo->second);
            return t;
        }
    }
    return nullptr;
}

void CalcoloVizar::MostraCampo(QWidget *campo)
{
    // The pages and the stacked widget share the same index, so the page that contains the field
    // tells which tab to open. A field outside the pages is given the focus without changing tab.
    for (int i = 0; i < pctTab.size(); ++i)
        if (pctTab[i]->isAncestorOf(campo)) {
            if (stkSchede->currentIndex() != i) {
                MostraScheda(cmdTab[i]->text());
                // Before the window is shown the tab command only turns the page.
                if (!visibile())
                    intSchedaCorrente = i;
            }
            break;
        }
    campo->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the user type the right value straight over the refused one.
    if (auto *t = qobject_cast<QLineEdit *>(campo))
        t->selectAll();
}

// Three checks in sequence, stopping at the first that fails: those made on leaving a field, then
// whether each value can be stored, then the values ValoreRifiutato turns down. The later ones may
// count on the earlier. The last two show a message and move to the field; the procedure changes
// just the wording of the second message.
bool CalcoloVizar::VerificaValori(Procedura procedura)
{
    if (!VerificaCampiInUscita())
        return false;
    // A value the archive cannot keep as it is typed is never stored as an
    // empty date or a 0, nor computed as one.
    QString motivo;
    if (QWidget *campo = CampoNonRegistrabile(motivo)) {
        MessaggioAvviso(procedura == Procedura::Registrazione
                            ? QStringLiteral("La pratica non è stata registrata: nel campo \"%1\" %2.\rCorreggere il valore e "
                                             "fare click nuovamente sul pulsante Registra.").arg(DidascaliaCampo(campo), motivo)
                            : QStringLiteral("Il calcolo non è stato eseguito: nel campo \"%1\" %2.\rCorreggere il valore e "
                                             "ripetere il calcolo.").arg(DidascaliaCampo(campo), motivo));
        MostraCampo(campo);
        return false;
    }
    QString messaggio;
    if (QWidget *campo = ValoreRifiutato(messaggio)) {
        MessaggioAvviso(messaggio);
        MostraCampo(campo);
        return false;
    }
    return true;
}

void CalcoloVizar::SegnalaValoreRifiutatoAllApertura(const std::vector<SegnalazioneCalcolo> &segnalazioniDelCaricamento)
{
    QString messaggio, motivo;
    // The same two checks as VerificaValori, in the same order, but with wording for a case just
    // opened.
    QWidget *campo = CampoNonRegistrabile(motivo);
    // The reason is a fragment meant for the middle of a sentence, so its first letter is raised
    // and a full stop added. When it begins with a quotation mark, as in "abc" non è un numero,
    // the capital has no effect.
    if (campo)
        messaggio = motivo.left(1).toUpper() + motivo.mid(1) + QLatin1Char('.');
    else
        campo = ValoreRifiutato(messaggio);
    // The notices gathered during the load are shown when no field is refused. Otherwise they are
    // dropped in favour of the single message about the field, since the calculation they refer to
    // does not stand until that is corrected.
    if (!campo) {
        for (const SegnalazioneCalcolo &s : segnalazioniDelCaricamento)
            MostraSegnalazioneCalcolo(s);
        return;
    }
    // An older save, or a copy restored or imported, can hold what the field
    // now refuses: the case is neither computed nor saved until it is put right.
    MessaggioAvviso(QStringLiteral("La pratica contiene un valore che il campo \"%1\" non accetta:\r\r").arg(DidascaliaCampo(campo))
                    + messaggio
                    + QStringLiteral("\r\rFinché il valore non è corretto la pratica non viene calcolata né registrata."));
    MostraCampo(campo);
}

CalcoloVizar::EsitoSalvataggio CalcoloVizar::RegistraPratica()
{
    // The checks of the fields first, as leaving each runs them: nothing the
    // field refuses is stored, whichever way the save is reached.
    if (!VerificaValori(Procedura::Registrazione))
        return EsitoSalvataggio::NonRegistrata;
    // The answer is the name of the control to complete, or an empty string when the options and
    // their values agree. An unreadable percentage is passed as zero.
    const QString rifiuto = CampoRifiutoRegistrazione(
        optApplicaVizarMorale[0]->isChecked(), optTipoLiquidazione[0]->isChecked(), opzioneScelta(optMisuraPercentuale),
        txtNumeratore->text().trimmed().isEmpty(), txtDenominatore->text().trimmed().isEmpty(),
        LeggiDoubleItaliano(txtPerc->text()).value_or(0.0));
    if (!rifiuto.isEmpty()) {
        MessaggioAvviso(TestoRifiutoRegistrazione());
        MostraScheda(QStringLiteral("Danno non patrimoniale"));
        campo(rifiuto)->setFocus();
        return EsitoSalvataggio::NonRegistrata;
    }

    // The grids' rows: a row neither empty nor complete stops the save.
    std::vector<SpesaPratica> spese;
    std::vector<AccontoPratica> acconti;
    // The returned text does two jobs: it chooses the message and it is the title of the tab to
    // open, so it has to match the tab's caption.
    if (const QString pagina = RigheGriglie(spese, acconti); !pagina.isEmpty()) {
        MessaggioAvviso(pagina == QLatin1String("Acconti")
                            ? QStringLiteral("Le colonne \"Data\", \"Valuta\" e \"Importo\" non possono essere vuote")
                            : QStringLiteral("Le colonne \"Data\", \"Valuta\", \"Importo\" e \"Categoria\" dei danni "
                                             "materiali non possono essere vuote"));
        MostraScheda(pagina);
        return EsitoSalvataggio::NonRegistrata;
    }

    IntestazionePratica &p = PraticaCorrente();
    RichiestaRegistrazione richiesta;
    // A number of -1 marks a case not yet in the archive, and is tested first, so a duplicate that
    // has no number is saved as new. After a successful save the number is set and the duplicate
    // flag cleared, which makes the next save of the same window an update.
    richiesta.modo = p.lngIDPratica == -1 ? ModoRegistrazione::Nuova
                     : p.bDuplica          ? ModoRegistrazione::Duplicato
                                           : ModoRegistrazione::Esistente;
    richiesta.lngIDPratica = p.lngIDPratica;
    richiesta.strNumeroPratica = p.strNumeroPratica;
    richiesta.strAnnoPratica = p.strAnnoPratica;
    richiesta.spese = std::move(spese);
    richiesta.acconti = std::move(acconti);

    auto &c = richiesta.campi;
    // Names written as plain literals are converted from UTF-8 because some columns have accented
    // letters, such as "Età". Names built with a number are already QString and are pushed
    // directly.
    auto metti = [&c](const char *nome, const QVariant &valore) { c.push_back({QString::fromUtf8(nome), valore}); };
    // An amount field gives the value it holds, never its rounded text.
    auto testo = [](QLineEdit *t) {
        if (auto *c = qobject_cast<CampoImporto *>(t); c && !c->vuoto())
            return QVariant::fromValue(c->valore());
        return QVariant(t->text());
    };
    // Blank text becomes Null and not an empty string or zero, which the load recognises and
    // skips. The text is otherwise passed on as typed.
    auto oNull = [](QLineEdit *t) { return t->text().trimmed().isEmpty() ? QVariant() : QVariant(t->text()); };
    auto importo = [](QLineEdit *t) { return QVariant::fromValue(ValoreCampo(t)); };
    auto data = [](CampoData *d) { return d->Testo() == strDataVuota ? QVariant() : QVariant(d->Testo()); };
    auto indice = [this](const QVector<QRadioButton *> &o) { return QVariant(opzioneScelta(o)); };
    // Stores zero when OrigineValore answers "C" for the table's amount and the user's, and the
    // user's amount for any other answer. The user's field is the first argument and the table's
    // the second; swapped, the table's figure would be saved as an override.
    auto sostituto = [](QLineEdit *utente, QLineEdit *tabella) {
        const Money u = ValoreCampo(utente);
        return QVariant::fromValue(OrigineValore(ValoreCampo(tabella), u) == QLatin1String("C") ? Money() : u);
    };
    // No selection is stored as Null, which the load leaves unselected.
    auto scelta = [](QComboBox *cbo) { return cbo->currentIndex() < 0 ? QVariant() : QVariant(cbo->currentText()); };

    metti("NumeroPratica", p.strNumeroPratica);
    metti("AnnoPratica", p.strAnnoPratica);
    metti("VizarDaMorte", p.bVizarDaMorte);
    metti("Danneggiato", p.strDanneggiato);
    metti("CFDanneggiato", p.strCFDanneggiato);
    metti("Defunto", p.strDefunto);
    metti("Controparte", p.strControparte);
    metti("Causale", p.strCausale);
    metti("Attività", p.strAttività);
    metti("DocumentazioneReddito", p.strDocumentazioneReddito);
    metti("Lesioni", p.strLesioni);
    metti("AttestazioneMedica", p.strAttestazioneMedica);
    metti("AssicurazionePrevidenziale", p.strAssicurazionePrevidenziale);
    metti("StatoDiFamiglia", p.strStatoDiFamiglia);
    metti("DataDiNascita", data(txtDataDiNascita));
    metti("Età", importo(txtEtà));
    metti("Mesi", importo(txtMesi));
    metti("DataSinistro", data(txtDataSinistro));
    // The case's own table, missing from this archive, stays named until another is chosen.
    metti("TabellaDaUtilizzare", cboTabella->currentIndex() < 0 ? m_strTabellaMancante : chiaveTabella(cboTabella->currentText()));
    metti("ConcorsoDiColpa", testo(txtConcorsoDanneggiato));
    metti("DataLiquidazione", data(txtDataLiquidazione));
    metti("PuntiInvalidità", importo(txtPuntiInvalidità));
    metti("PercentualeAumentoDiminuzione", importo(txtAumentoDiminuzione));
    metti("GiorniITA", importo(txtGiorniITA));
    metti("PercentualeITA", importo(txtPercentualeITA));
    for (int i = 0; i < 4; ++i) {
        c.push_back({QStringLiteral("GiorniITP%1").arg(i + 1), importo(txtGiorniITP[i])});
        c.push_back({QStringLiteral("PercentualeITP%1").arg(i + 1), importo(txtPercentualeITP[i])});
    }
    // The first option means yes, so its state is the flag itself. The load does the reverse and
    // turns true into index 0.
    metti("ApplicaVizarMorale", optApplicaVizarMorale[0]->isChecked());
    metti("TipoLiquidazione", indice(optTipoLiquidazione));
    metti("ValoreLiberoPerPuntoE", testo(txtValoreLiberoPerPunto[0]));
    metti("ValoreLiberoPerPuntoL", testo(txtValoreLiberoPerPunto[1]));
    metti("PercentualeSuQualeInvalidità", indice(optSuInvalidità));
    metti("MisuraPercentuale", indice(optMisuraPercentuale));
    metti("Numeratore", oNull(txtNumeratore));
    metti("Denominatore", oNull(txtDenominatore));
    const double perc = LeggiDoubleItaliano(txtPerc->text()).value_or(0.0);
    // A percentage of zero, or one that cannot be read, is stored as Null, and the load then
    // leaves the field alone.
    metti("ProporzionalePercentuale", perc != 0.0 ? QVariant(perc) : QVariant());
    metti("Forfait2E", importo(txtForfait2[0]));
    metti("ValoreGiornalieroDME", importo(txtValoreGiornalieroDM[0]));
    metti("GiorniDegenza", importo(txtGiorniDegenza));
    metti("InterventiChirurgici", importo(txtNumeroInterventi));
    metti("BaseCalcoloVizarPatrimoniale", indice(optTipoRedditoGenerica));
    metti("TriploPensione", indice(optTriploPensione));
    metti("RedditoE", testo(txtRedditoEffettivo[0]));
    metti("RedditoL", testo(txtRedditoEffettivo[1]));
    metti("TavolaDaUtilizzare", cboTavolaSopravvivenza->currentIndex() < 0 ? QString() : cboTavolaSopravvivenza->currentText());
    metti("Scarto", importo(txtScarto));
    metti("InvaliditàSpecifica", importo(txtInvaliditàSpecifica));
    metti("ApplicaInabilitàPermanente", optApplicaDPIP[0]->isChecked());
    metti("ApplicaInabilitàTemporanea", optApplicaDPIT[0]->isChecked());
    for (int n = 1; n <= 5; ++n) {
        c.push_back({QStringLiteral("DescrizioneUtente%1").arg(n), testo(txtAltriDanniDescrizione[n - 1])});
        c.push_back({QStringLiteral("ImportoUtenteE%1").arg(n), testo(txtAltriDanniImportoE[n - 1])});
        c.push_back({QStringLiteral("ImportoUtenteL%1").arg(n), testo(txtAltriDanniImportoL[n - 1])});
    }
    metti("ApplicaRivalutazione", optApplicaRivalutazione[0]->isChecked());
    metti("IndiceISTAT", indice(optIndiceISTAT));
    metti("ApplicaInteressi", optApplicaInteressi[0]->isChecked());
    metti("TassoDaApplicare", indice(optTasso));
    metti("TassoLibero", importo(txtTassoLibero));
    metti("SuQualeCapitale", indice(optSuQualeCapitale));
    metti("FrequenzaRivalutazione", indice(optFrequenzaRivalutazione));
    metti("User_TemporaneaAssoluta", sostituto(txtMod_ValoreGiornalieroITA[0], txtValoreGiornalieroITA[0]));
    metti("User_Permanente", sostituto(txtMod_ValorePuntoInterpolato[0], txtValorePuntoInterpolato[0]));
    metti("User_DegenzaOspedaliera", sostituto(txtMod_Degenza[0], txtValoreGiornalieroDegenza[0]));
    metti("User_InterventoChirurgico", sostituto(txtMod_Interventi[0], txtValoreIntervento[0]));
    for (int i = 0; i < 5; ++i) {
        c.push_back({QStringLiteral("User_GiorniIT%1").arg(i), importo(txtDPGiorniIT[i])});
        c.push_back({QStringLiteral("User_PercentualeIT%1").arg(i), importo(txtDPPercentualeIT[i])});
    }
    metti("Appunti", p.strAppunti);
    metti("NonCalcolareAestimatio", chkNonCalcolareAestimatio->isChecked());
    metti("TipoPratica", intTipoPratica);
    metti("ColonnaScelta", intColonnaScelta);

    if (bVizarDaMorte) {
        const int cat = cboCategoriaDanneggiati->currentIndex();
        // Nothing or the free-text entry: Null, so no old category survives.
        metti("CategoriaDanneggiato", cat >= 0 && cat != cboCategoriaDanneggiati->count() - 1
                                          ? QVariant(cboCategoriaDanneggiati->currentText()) : QVariant());
        // Written whichever entry is chosen; the load looks at it just when the category above is
        // Null.
        metti("User_CategoriaDanneggiato", testo(txtCategoriaDanneggiato));
        metti("User_VizarDaMorte", importo(txtMod_ImportoUtente[0]));
        metti("PercentualeAumentoDiminuzioneMorte", importo(txtAumentoDiminuzioneMorte));
        metti("QuotaReddito", indice(optQuotaReddito));
        metti("NumReddito", oNull(txtNumReddito));
        metti("DenReddito", oNull(txtDenReddito));
        metti("TipoPerditaReddito", indice(optDPTipoPerditaReddito));
        metti("PerditaAnni", oNull(txtPerditaAnni));
        metti("PerditaMesi", oNull(txtPerditaMesi));
        metti("TassoAnnuo", importo(txtTassoAnnuo));
        metti("TavolaSopravvivenzaReddito",
              cboTavolaSopravvivenzaReddito->currentIndex() < 0 ? QString() : cboTavolaSopravvivenzaReddito->currentText());
        metti("ForfaitReddito", importo(txtForfaitReddito[0]));
        metti("AnniDefunto", oNull(txtAnniDefunto));
        metti("MesiDefunto", oNull(txtMesiDefunto));
        metti("QuotaReddito2", indice(optQuotaReddito2));
        metti("NumReddito2", oNull(txtNumReddito2));
        metti("DenReddito2", oNull(txtDenReddito2));
        metti("User_VizarMoraleSuBiologico", importo(txtMod_VizarMoraleSuBiologico[0]));
        metti("QuotaReddito3", indice(optQuotaReddito3));
        metti("NumReddito3", oNull(txtNumReddito3));
        metti("DenReddito3", oNull(txtDenReddito3));

        // Unlike the table name saved above, a table missing from this archive counts here as no
        // table. Its type cannot be established, so the points columns are left out of the
        // request.
        const QString tabella = cboTabella->currentIndex() < 0 ? QString() : chiaveTabella(cboTabella->currentText());
        bool perPunti = false;
        if (!tabella.isEmpty()) {
            const auto tipo = RecuperaTipoVizarDaMorte(dbArchivio(), tabella);
            perPunti = tipo.ok() && tipo.valore() == QLatin1String("punti");
        }
        if (perPunti) {
            const char *categorie[5] = {"RapportoVittimaSopravvissuto", "EtaVittima", "EtaCongiunto", "RapportoConvivenza",
                                        "ComposizioneFamiglia"};
            for (int i = 0; i < 5; ++i)
                metti(categorie[i], scelta(cboVizarMorte_a_punti[i]));
            metti("User_EuroPerPunto", importo(txtMod_EuroPerPunto[0]));
            metti("User_MisuraRisarcimento", importo(txtMod_MisuraRisarcimento[0]));
            // The same field as PercentualeAumentoDiminuzioneMorte, stored a second time under the
            // points column, which is the one the load applies last.
            metti("PercentualeAumentoDiminuzioneMortePunti", importo(txtAumentoDiminuzioneMorte));
            metti("MisuraAumentoRoma", indice(optAumentoRoma));
            metti("NumeratoreAumentoRoma", oNull(txtNumeratoreAumentoRoma));
            metti("DenominatoreAumentoRoma", oNull(txtDenominatoreAumentoRoma));
            metti("PercAumentoRoma", importo(txtPercAumentoRoma));
            metti("MisuraDiminuzioneRoma", indice(optDiminuzioneRoma));
            metti("NumeratoreDiminuzioneRoma", oNull(txtNumeratoreDiminuzioneRoma));
            metti("DenominatoreDiminuzioneRoma", oNull(txtDenominatoreDiminuzioneRoma));
            metti("PercDiminuzioneRoma", importo(txtPercDiminuzioneRoma));
        }
    }

    // The version seen on opening goes along just for an update, where the archive can compare it
    // with the one it holds. A new case or a duplicate has no earlier version to compare.
    if (richiesta.modo == ModoRegistrazione::Esistente)
        richiesta.versioneLetta = VersioneLetta(p);
    // The loop goes round again in one case, when the user chooses to keep this version after a
    // conflict. Each other outcome returns.
    for (;;) {
        const EsitoRegistrazione esito = RegistraPraticaInArchivio(dbArchivio(), richiesta);
        if (esito.bModificataAltrove) {
            // Nothing was written. The user keeps one of the two versions,
            // knowing whose the other is; keeping this one is checked again
            // against the version shown, so a third save is told in turn.
            switch (MessaggioConPulsanti(TestoPraticaModificataAltrove(esito.versione), strTitoloApplicazione(), IconaAvviso, true,
                                         2, true, {QStringLiteral("Registra questa versione"),
                                                   QStringLiteral("Ricarica l'altra versione"), QStringLiteral("Annulla")})) {
            case 0:
                // The version just shown to the user becomes the one expected, so the next attempt
                // passes unless the case has been saved yet again in the meantime. The request's
                // fields stay as collected.
                richiesta.versioneLetta = esito.versione;
                continue;
            case 1:
                // Nothing is reloaded here: the answer tells the caller to do it, and the window's
                // state is still unchanged.
                return EsitoSalvataggio::Ricaricare;
            default:
                return EsitoSalvataggio::NonRegistrata;
            }
        }
        if (!esito.bRiuscita) {
            // Nothing was written: the case stays as it was, and modified.
            if (esito.bPraticaGiàInserita)
                MessaggioAvviso(esito.strErrore);
            else
                MessaggioErrore(QStringLiteral("La pratica non è stata registrata:\n") + esito.strErrore);
            return EsitoSalvataggio::NonRegistrata;
        }
        // The comparison has to come before the number is updated two lines below, otherwise a new
        // case or a duplicate would look unchanged. The open-case marker is made again for the new
        // number, and kept when an existing case is simply saved again.
        if (p.lngIDPratica != esito.lngIDPratica || !m_praticaAperta)
            m_praticaAperta = std::make_unique<PraticaAperta>(esito.lngIDPratica);
        p.lngIDPratica = esito.lngIDPratica;
        p.bDuplica = false;
        // The version just written becomes the one read, so the next save from this window is not
        // mistaken for a conflict with its own previous save.
        ImpostaVersioneLetta(p, esito.versione);
        bPraticaModificata = false;
        return EsitoSalvataggio::Registrata;
    }
}

// Explains the three choices offered by RegistraPratica. The captions quoted here are repeated in
// that call's list of buttons, so a change to one has to be made in the other.
QString CalcoloVizar::TestoPraticaModificataAltrove(const VersionePratica &memorizzata) const
{
    return QStringLiteral("La pratica %1 è stata registrata %2, dopo che questa finestra l'ha aperta.\r\r"
                          "\"Registra questa versione\": le modifiche dell'altra registrazione vanno perse.\r"
                          "\"Ricarica l'altra versione\": vanno perse le modifiche fatte in questa finestra.\r"
                          "\"Annulla\": non si registra nulla e si resta nella finestra.")
        .arg(NumeroPraticaAperta(), TestoAutoreVersione(memorizzata));
}

// --------------------------------------------------------------- snapshot

ValoriCalcoloVizar CalcoloVizar::Valori() const
{
    // Copies the window's state into a plain structure: members, control texts, amounts, options
    // and grid rows. It reads and does not alter the window, so what receives the copy can work
    // without the controls.
    ValoriCalcoloVizar v;
    v.intTipoPratica = intTipoPratica;
    v.bVizarDaMorte = bVizarDaMorte;
    v.intColonnaScelta = intColonnaScelta;
    v.bApplicaRivalutazione = bApplicaRivalutazione;
    v.curTotaleDanniSinistroE = curTotaleDanniSinistroE;
    v.curTotaleDanniSinistroL = curTotaleDanniSinistroL;
    v.curTotaleLiquidazioneDanniE = curTotaleLiquidazioneDanniE;
    v.curTotaleLiquidazioneDanniL = curTotaleLiquidazioneDanniL;
    for (int i = 0; i < 8; ++i)
        v.arrOrigineValore[std::size_t(i)] = arrOrigineValore[std::size_t(i)];
    const IntestazionePratica &p = PraticaCorrente();
    // A case not yet stored counts as 1. The same value remains if the archive raises an error, so
    // a failed lookup affects the label alone and does not prevent the snapshot.
    int progressivo = 1;
    if (p.lngIDPratica != -1) {
        try {
            progressivo = RecuperaProgressivoPratica(p.lngIDPratica);
        } catch (const DatabaseError &) {
        }
    }
    v.strEtichettaPratica = EtichettaPratica(p.strNumeroPratica, p.strAnnoPratica, progressivo);
    for (auto it = m_controlli.cbegin(); it != m_controlli.cend(); ++it) {
        QWidget *w = it.value();
        // The order of the tests matters: a date field is a line edit too, and has to be
        // recognised first to be read through Testo.
        if (auto *d = qobject_cast<CampoData *>(w))
            v.testi.insert(it.key(), d->Testo());
        else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            v.testi.insert(it.key(), t->text());
            // The unrounded amount is kept beside the text. An empty amount field gets no entry,
            // which sends ValoriCalcoloVizar::importo back to the text.
            if (auto *c = qobject_cast<CampoImporto *>(t); c && !c->vuoto())
                v.importi.insert(it.key(), c->valore());
        }
        else if (auto *l = qobject_cast<QLabel *>(w))
            v.testi.insert(it.key(), l->text());
        else if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
            v.testi.insert(it.key(), pt->toPlainText());
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            v.testi.insert(it.key(), c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            v.testi.insert(it.key(), cb->currentText());
        // The test is on isHidden and not on isVisible: a control on a tab that is not in front,
        // or in a window not yet shown, is not visible in Qt's sense but has not been hidden
        // itself, and must count as present.
        v.visibili.insert(it.key(), !w->isHidden());
    }
    for (QButtonGroup *g : findChildren<QButtonGroup *>())
        v.opzioni.insert(g->objectName(), IndiceOpzioneScelta(g));
    // The returned page name is ignored: an incomplete row does not stop a snapshot. It is absent
    // from the two vectors but still appears among the raw texts gathered below.
    RigheGriglie(v.spese, v.acconti);
    for (const auto &[griglia, righe] : {std::pair{grdDanniMateriali, &v.righeDanniMateriali},
                                         std::pair{grdAcconti, &v.righeAcconti}}) {
        // Grid rows count from 1 here, and blank rows are included, so the positions match those
        // on screen.
        for (int r = 1; r <= griglia->rowCount(); ++r) {
            QStringList celle;
            for (int c = 1; c <= 5; ++c)
                celle << CellaGriglia(griglia, r, c);
            righe->push_back(celle);
        }
    }
    return v;
}

// Reads the two grids into records, appending to the vectors it is given. The answer is the title
// of the first grid with an incomplete row, or empty. Expenses are read first, so they are the
// ones named when both grids have gaps. Complete rows are appended even then, so a caller that
// stores them must look at the answer first.
QString CalcoloVizar::RigheGriglie(std::vector<SpesaPratica> &spese, std::vector<AccontoPratica> &acconti) const
{
    QString incompleta;
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r) {
        // A wholly blank row is not an error, as the grid keeps one for typing.
        if (RigaGrigliaVuota(grdDanniMateriali, r))
            continue;
        SpesaPratica s;
        s.dData = DataDaTesto(CellaGriglia(grdDanniMateriali, r, 1));
        // Any text other than "Euro" is taken as lire; an empty cell is caught by the test below
        // and does not pass for lire.
        s.bEuro = CellaGriglia(grdDanniMateriali, r, 2) == QLatin1String("Euro");
        s.curImporto = ValoreCurrency(CellaGriglia(grdDanniMateriali, r, 3));
        s.strCategoria = CellaGriglia(grdDanniMateriali, r, 4);
        s.strDescrizione = CellaGriglia(grdDanniMateriali, r, 5);
        // Date, currency, amount and category are required, the description is not. The amount is
        // tested on the cell's text, because the converted value alone would not show whether
        // anything readable was there.
        if (!s.dData.isValid() || CellaGriglia(grdDanniMateriali, r, 2).isEmpty() || !importoLeggibile(CellaGriglia(grdDanniMateriali, r, 3))
            || s.strCategoria.isEmpty()) {
            if (incompleta.isEmpty())
                incompleta = QStringLiteral("Danni materiali");
            continue;
        }
        spese.push_back(s);
    }
    for (int r = 1; r <= grdAcconti->rowCount(); ++r) {
        if (RigaGrigliaVuota(grdAcconti, r))
            continue;
        AccontoPratica a;
        a.dData = DataDaTesto(CellaGriglia(grdAcconti, r, 1));
        a.bEuro = CellaGriglia(grdAcconti, r, 2) == QLatin1String("Euro");
        // The amount shown in one currency is turned into the pair the archive stores, which is
        // the pair the load then puts in the ledger.
        const ImportiValute importi = ImportiAccontoArchivio(ValoreCurrency(CellaGriglia(grdAcconti, r, 3)), a.bEuro);
        a.curAnticipoE = importi.curE;
        a.curAnticipoL = importi.curL;
        a.strCausale = CellaGriglia(grdAcconti, r, 5);
        a.bImputazioneACapitale = CellaGriglia(grdAcconti, r, 4) == QLatin1String("al Capitale");
        // An advance needs a date, a currency and a readable amount. Its description and what it
        // is charged to may be blank, and a blank charge is stored as interest.
        if (!a.dData.isValid() || CellaGriglia(grdAcconti, r, 2).isEmpty() || !importoLeggibile(CellaGriglia(grdAcconti, r, 3))) {
            if (incompleta.isEmpty())
                incompleta = QStringLiteral("Acconti");
            continue;
        }
        acconti.push_back(a);
    }
    return incompleta;
}
