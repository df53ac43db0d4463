/*
 * Turns a list entry or radio button into the name of a database table and hands that name to a
 * viewer. LeggiVociScelta reads the entries from the archive, cmdOK_Click passes the chosen text
 * to one of the Destinazione functions, and the result waits in scelta until the dialog has
 * closed. ApriVisualizzatore then calls the hook set for that kind of table. The entry texts link
 * the two ends, so the code that builds them and the code that takes them apart must agree on
 * prefixes and endings. Esegui drives the cycle and reuses one dialog for its rounds.
 */
#include "rates/SceltaTassiDaVisualizzare.h"

#include "db/Archivio.h"
#include "ui/Controlli.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "platform/Database.h"
#include "rates/FinestreIndici.h"
#include "rates/TassiIndici.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

// One instance for the whole program, created at the first call and returned by reference so that
// hooks are set in place. A hook nobody has set is an empty std::function, and calling that would
// throw; hence the tests in ApriVisualizzatore.
VisualizzatoriScelta &Visualizzatori()
{
    static VisualizzatoriScelta v;
    return v;
}

// Order and wording both matter. The position of a text is also its row in the list and its index
// in accessorieDisponibili, and DestinazioneAccessoria derives the table name from the text
// itself.
const QStringList &VociTabelleAccessorie()
{
    static const QStringList voci = {QStringLiteral("R.D. 9 ottobre 1922, n. 1403 (maschi femm.) tasso 4,5%"),
                                     QStringLiteral("ISTAT 1981 CSM quad. 41/1990 (maschi) tasso 5%"),
                                     QStringLiteral("ISTAT 1981 CSM quad. 41/1990 (femmine) tasso 5%"),
                                     QStringLiteral("Pensione sociale")};
    return voci;
}

// Reverses what LeggiVociScelta did to the key: "decorrenza 01-01-2010" gives
// "Micropermanente_L*_57/2001_(01-01-2010)", with the parentheses put back.
DestinazioneScelta DestinazioneMicropermanente(int indice, const QString &voce)
{
    DestinazioneScelta d;
    d.visualizzatore = DestinazioneScelta::Visualizzatore::Micropermanente;
    QString data = voce;
    data.remove(QStringLiteral("decorrenza "));
    // The entry names its table by its date: the list holds only the archive's
    // tables, and the undated table of the law itself, when present, reads
    // "decorrenza 04-04-2001" wherever it stands.
    Q_UNUSED(indice);
    // The whole chain of + belongs to the second branch, so the undated table gets neither date
    // nor closing parenthesis.
    d.strTabella = data == QLatin1String("04-04-2001") ? QStringLiteral("Micropermanente_L*_57/2001")
                                                       : QStringLiteral("Micropermanente_L*_57/2001_(") + data + QStringLiteral(")");
    return d;
}

// A T.I.N. entry becomes a table name directly, without a lookup. Any other entry first loses its
// media, min or max ending, because the lookups know the court and not its variants.
DestinazioneScelta DestinazioneTribunale(Database &db, const QString &voce)
{
    DestinazioneScelta d;
    d.visualizzatore = DestinazioneScelta::Visualizzatore::Tribunali;
    if (voce.contains(QLatin1String("T.I.N."))) {
        d.strNomeTribunale = voce;
        d.strTabella = QStringLiteral("DB_") + ChiaveDaNome(voce);
        return d;
    }
    QString nome = voce;
    QString variante;
    // The cut takes the ending and the space before it: six characters for " media", four for "
    // min" and " max". The average has no suffix in the table name, so variante stays empty, while
    // "Tribunale di X min" gives the name "Tribunale di X" and "_min".
    if (voce.endsWith(QLatin1String("media"))) {
        nome = voce.left(voce.size() - 6);
    } else if (voce.endsWith(QLatin1String("min"))) {
        nome = voce.left(voce.size() - 4);
        variante = QStringLiteral("_min");
    } else if (voce.endsWith(QLatin1String("max"))) {
        nome = voce.left(voce.size() - 4);
        variante = QStringLiteral("_max");
    }
    // The first lookup takes the key, the second the readable name. Both must succeed; if both
    // fail, the message about the table is the one shown.
    const auto sede = RecuperaSedeTribunale(db, ChiaveDaNome(nome));
    const auto tabella = RecuperaTabellaUtilizzata(db, nome);
    if (!sede.ok() || !tabella.ok()) {
        d.visualizzatore = DestinazioneScelta::Visualizzatore::Nessuno;
        d.strErrore = !tabella.ok() ? tabella.messaggio() : sede.messaggio();
        return d;
    }
    // The table comes from the lookup and not from the entry, so the variant suffix is added to
    // whatever table the court is found to use.
    d.strNomeTribunale = sede.valore();
    d.strTabella = QStringLiteral("DB_") + tabella.valore() + variante;
    return d;
}

// The social pension leaves strTabella empty because its hook takes no argument; LeggiVociScelta
// has to name that table itself for the same reason.
DestinazioneScelta DestinazioneAccessoria(const QString &voce)
{
    DestinazioneScelta d;
    if (voce == QLatin1String("Pensione sociale")) {
        d.visualizzatore = DestinazioneScelta::Visualizzatore::PensioneSociale;
        return d;
    }
    d.visualizzatore = DestinazioneScelta::Visualizzatore::Sopravvivenza;
    d.strTabella = QStringLiteral("DP_") + ChiaveDaNome(voce);
    return d;
}

// Database exceptions are not caught here. The constructor catches them, and since the result is
// returned whole, it never sees half-filled lists.
VociScelta LeggiVociScelta(Database &db)
{
    VociScelta v;
    // A row whose Mostra is Null is left out too, since the comparison does not hold for it. The
    // sort by key sets the order of both lists.
    Statement s = db.prepare(
        QStringLiteral("SELECT Tribunale, MinMax FROM ElencoTribunali WHERE Mostra <> 0 ORDER BY Tribunale"));
    while (s.step()) {
        const QString chiave = s.text(0);
        // QString::contains compares literally: the asterisks are characters of the key, not
        // wildcards.
        if (chiave.contains(QLatin1String("T*I*N*")) || chiave.contains(QLatin1String("Tribunale"))) {
            const QString nome = NomeDaChiave(chiave);
            // One row with MinMax set yields three entries. Their endings, with the leading space,
            // are what DestinazioneTribunale cuts off again.
            if (s.boolean(1))
                v.tribunali << nome + QStringLiteral(" media") << nome + QStringLiteral(" min") << nome + QStringLiteral(" max");
            else
                v.tribunali << nome;
        }
        if (chiave.startsWith(QLatin1String("Micropermanente"))) {
            // "Micropermanente_L*_57/2001" splits into three parts and is the undated table. With
            // "_(01-01-2010)" added there are four, and the part at index 3 holds the date in
            // parentheses.
            const QStringList parti = chiave.split(QLatin1Char('_'));
            if (parti.size() == 3) {
                v.micropermanente << QStringLiteral("decorrenza 04-04-2001");
            } else {
                QString data = parti.value(3);
                data.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
                v.micropermanente << QStringLiteral("decorrenza ") + data;
            }
        }
    }
    // One flag for each fixed entry, in the same order, so that the constructor can match flags to
    // rows by index.
    for (const QString &voce : VociTabelleAccessorie()) {
        const DestinazioneScelta d = DestinazioneAccessoria(voce);
        v.accessorieDisponibili << db.EsisteTabella(d.visualizzatore == DestinazioneScelta::Visualizzatore::PensioneSociale
                                                        ? QStringLiteral("PensioneSociale")
                                                        : d.strTabella);
    }
    return v;
}

SceltaTassiDaVisualizzare::SceltaTassiDaVisualizzare(int frame, QWidget *parent) : QDialog(parent), intFrame(frame)
{
    setObjectName(QStringLiteral("SceltaTassiDaVisualizzare"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto *v = new QVBoxLayout(this);
    auto *pila = new QStackedLayout;
    const QStringList titoli = {QStringLiteral(" Indice da visualizzare "), QStringLiteral(" Tasso da visualizzare "),
                                QStringLiteral(" Tabelle Micropermanente "), QStringLiteral(" Tabelle Tribunali "),
                                QStringLiteral(" Tabelle accessorie ")};
    // The pages are added in index order, so the page number in the stack equals the frame number.
    // The titles, the captions below and the Frame array must keep the same five positions.
    for (int i = 0; i < 5; ++i) {
        Frame[i] = new QGroupBox(titoli[i], this);
        Frame[i]->setObjectName(QStringLiteral("Frame_%1").arg(i));
        // A layout built on a widget installs itself there. The two helpers below reach it through
        // f->layout(), so it has to exist before they run.
        new QVBoxLayout(Frame[i]);
        pila->addWidget(Frame[i]);
    }
    // The id of each button is its position in testi. The first one starts checked, so the group
    // has a choice from the outset; testi must not be empty, or button(0) would be null.
    auto opzioni = [this](QGroupBox *f, const QStringList &testi, const QString &nome) {
        auto *gruppo = new QButtonGroup(this);
        gruppo->setObjectName(nome);
        for (int i = 0; i < testi.size(); ++i) {
            auto *o = new QRadioButton(testi[i], f);
            o->setObjectName(QStringLiteral("%1_%2").arg(nome).arg(i));
            gruppo->addButton(o, i);
            f->layout()->addWidget(o);
        }
        gruppo->button(0)->setChecked(true);
        return gruppo;
    };
    // cmdOK_Click depends on this order: position 1 means NIC, anything else FOI.
    optIndice = opzioni(Frame[0], {QStringLiteral("c.d. c&osto della vita (famiglie operai ed impiegati: FOI)"),
                                   QStringLiteral("Pre&zzi al consumo - (Intera Collettività Nazionale: NIC)")},
                        QStringLiteral("optIndice"));
    optTasso = opzioni(Frame[1], {QStringLiteral("Tasso di interesse legale (art. 1284 c.c.)"),
                                  QStringLiteral("Tasso ufficiale di riferimento (Banca d'Italia - B. Europea)"),
                                  QStringLiteral("Tasso prime-rate interbancario (fonte A.B.I.)"),
                                  QStringLiteral("Tasso di differimento o mora previdenziale"),
                                  QStringLiteral("Tasso di opere pubbliche (mora nei pagamenti)")},
                       QStringLiteral("optTasso"));
    lbl = new QLabel(Frame[1]);
    lbl->setObjectName(QStringLiteral("lbl"));
    Frame[1]->layout()->addWidget(lbl);
    auto lista = [](QGroupBox *f, const QString &nome) {
        auto *l = new QListWidget(f);
        l->setObjectName(nome);
        f->layout()->addWidget(l);
        return l;
    };
    lstMicropermanente = lista(Frame[2], QStringLiteral("lstMicropermanente"));
    lstTribunali = lista(Frame[3], QStringLiteral("lstTribunali"));
    lstTabelleAccessorie = lista(Frame[4], QStringLiteral("lstTabelleAccessorie"));
    v->addLayout(pila, 1);
    auto *h = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    h->addStretch();
    h->addWidget(cmdOK);
    h->addWidget(cmdAnnulla);
    v->addLayout(h);
    connect(cmdOK, &QPushButton::clicked, this, &SceltaTassiDaVisualizzare::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda drops the clicked item, because cmdOK_Click reads the current row of the list
    // itself.
    connect(lstTribunali, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });

    // Filled before the archive is read: the loop over the flags needs the rows in place, and the
    // fixed entries stay listed even if the reading fails.
    lstTabelleAccessorie->addItems(VociTabelleAccessorie());
    // A failed reading does not stop the dialog; it opens after the message, with the court and
    // micro-permanent lists empty.
    try {
        const VociScelta voci = LeggiVociScelta(dbArchivio());
        lstTribunali->addItems(voci.tribunali);
        lstMicropermanente->addItems(voci.micropermanente);
        // A fixed entry whose table the archive does not hold is shown, not offered.
        for (int i = 0; i < voci.accessorieDisponibili.size(); ++i)
            if (!voci.accessorieDisponibili[i])
                lstTabelleAccessorie->item(i)->setFlags(Qt::NoItemFlags);
    } catch (const std::exception &e) {
        MessaggioErrore(QStringLiteral("Impossibile leggere l'elenco delle tabelle:\n") + QString::fromUtf8(e.what()));
    }

    const QStringList didascalie = {QStringLiteral("Visualizzazione indici ISTAT"),
                                    QStringLiteral("Visualizzazione tasso di interesse legale"),
                                    QStringLiteral("Visualizzazione tabelle della Micropermanente"),
                                    QStringLiteral("Visualizzazione tabelle dei Tribunali"),
                                    QStringLiteral("Visualizzazione tabelle accessorie")};
    // A frame number out of range goes to the nearest end: 7 becomes 4, -1 becomes 0. This must
    // precede the two uses below, which index by it.
    intFrame = std::clamp(intFrame, 0, 4);
    pila->setCurrentIndex(intFrame);
    setWindowTitle(didascalie[intFrame]);
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(6000, 4000));
}

// Builds scelta for the frame shown. Each early return leaves the dialog open for another try;
// only the end of the method accepts.
void SceltaTassiDaVisualizzare::cmdOK_Click()
{
    // A list can have a current item that is not selected, so both are tested. Disabled accessory
    // entries cannot be selected and therefore count as no choice.
    const auto corrente = [](QListWidget *l) { return l->currentItem() && l->currentItem()->isSelected() ? l->currentRow() : -1; };
    // The dialog is used again after each viewer, so the previous round's choice must not survive
    // into this one.
    scelta = {};
    switch (intFrame) {
    case 0:
        scelta.visualizzatore = DestinazioneScelta::Visualizzatore::Indici;
        scelta.strTabella = NomeTabellaIndici(IndiceOpzioneScelta(optIndice) == 1 ? TipoIndice::NIC : TipoIndice::FOI);
        break;
    case 1:
        break;
    case 2: {
        const int r = corrente(lstMicropermanente);
        if (r < 0) {
            // The names need an entry, as the other lists do.
            MessaggioAvviso(QStringLiteral("Non è stata selezionata alcuna tabella della Micropermanente"));
            lstMicropermanente->setFocus();
            return;
        }
        scelta = DestinazioneMicropermanente(r, lstMicropermanente->item(r)->text());
        break;
    }
    case 3: {
        const int r = corrente(lstTribunali);
        if (r < 0) {
            MessaggioAvviso(QStringLiteral("Non è stato selezionato alcun Tribunale"));
            lstTribunali->setFocus();
            return;
        }
        scelta = DestinazioneTribunale(dbArchivio(), lstTribunali->item(r)->text());
        // With a lookup error the destination is Nessuno; staying in the dialog lets the user pick
        // another court.
        if (!scelta.strErrore.isEmpty()) {
            MessaggioAvviso(scelta.strErrore);
            return;
        }
        break;
    }
    default: {
        const int r = corrente(lstTabelleAccessorie);
        if (r < 0) {
            MessaggioAvviso(QStringLiteral("Non è stata selezionata alcuna tabella accessoria"));
            lstTabelleAccessorie->setFocus();
            return;
        }
        scelta = DestinazioneAccessoria(lstTabelleAccessorie->item(r)->text());
        break;
    }
    }
    accept();
}

// Runs after exec has returned, on the choice left in scelta. Only the index has a viewer of its
// own to fall back on; for the other kinds an unset hook means that nothing opens.
void SceltaTassiDaVisualizzare::ApriVisualizzatore()
{
    const VisualizzatoriScelta &v = Visualizzatori();
    using V = DestinazioneScelta::Visualizzatore;
    switch (scelta.visualizzatore) {
    case V::Indici:
        if (v.indici) {
            v.indici(scelta.strTabella);
        } else {
            // Allocated on the heap because WA_DeleteOnClose makes the window delete itself when
            // closed; w must not be used after that.
            auto *w = new VisualizzaIndici(scelta.strTabella, true);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->eseguiModale();
        }
        break;
    case V::Micropermanente:
        if (v.micropermanente)
            v.micropermanente(scelta.strTabella);
        break;
    case V::Tribunali:
        if (v.tribunali)
            v.tribunali(scelta.strNomeTribunale, scelta.strTabella);
        break;
    case V::Sopravvivenza:
        if (v.sopravvivenza)
            v.sopravvivenza(scelta.strTabella);
        break;
    case V::PensioneSociale:
        if (v.pensioneSociale)
            v.pensioneSociale();
        break;
    case V::Nessuno:
        break;
    }
}

// OK and cancel both pass through here. The position is saved only when the user leaves the
// chooser, and before the base call, which hides the window.
void SceltaTassiDaVisualizzare::done(int r)
{
    if (r != QDialog::Accepted)
        SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

// The dialog is built once, so the lists are read once and the selection is still there when the
// chooser returns. Any result other than Accepted ends the loop.
void SceltaTassiDaVisualizzare::Esegui(int intFrame, QWidget *parent)
{
    SceltaTassiDaVisualizzare w(intFrame, parent);
    while (w.exec() == QDialog::Accepted)
        w.ApriVisualizzatore();
}
