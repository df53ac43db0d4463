#include "tables/TabSopravvivenza.h"

#include "core/Applicazione.h"
#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "tables/StampeTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/FinestreTabelle.h"
#include "tables/StampeWordTabelle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

TabSopravvivenza::TabSopravvivenza(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("TabSopravvivenza"));
    setWindowTitle(QStringLiteral("Tavola di sopravvivenza"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    lblTabella = new QLabel(this);
    lblTabella->setObjectName(QStringLiteral("lblTabella"));
    lblTabella->setWordWrap(true);
    v->addWidget(lblTabella);
    modello = new ModelloTesti({QStringLiteral("Età"), QStringLiteral("Coefficiente")}, this);
    modello->impostaAllineamento(0, Qt::AlignCenter);
    modello->impostaAllineamento(1, Qt::AlignRight);
    grdSopravvivenza = NuovaGriglia(this, QStringLiteral("grdSopravvivenza"), modello);
    v->addWidget(grdSopravvivenza, 1);
    auto *h = new QHBoxLayout;
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    v->addLayout(h);
    ColoreBottoniAlPassaggio(this);
    GestisciCtrlS(this);
}

bool TabSopravvivenza::Form_Load()
{
    try {
        const auto righe = LeggiTabellaSopravvivenza(dbArchivio(), strTabella);
        if (!righe) {
            MessaggioAvviso(righe.messaggio());
            return false;
        }
        QVector<QStringList> r;
        for (const RigaSopravvivenza &x : *righe)
            r << QStringList{QString::number(x.Età), FormattaNumeroItaliano(x.Coefficiente, 4, false)};
        modello->impostaRighe(r);
        QString nome = strTabella.mid(3);
        nome.replace(QLatin1Char('_'), QLatin1Char(' '));
        nome.replace(QLatin1Char('*'), QLatin1Char('.'));
        lblTabella->setText(nome);
        PosizionaFinestraTabella(this, QSize(5580, 7590));
        return true;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabSopravvivenza"), QStringLiteral("Form_Load"), __LINE__);
        return false;
    }
}

void TabSopravvivenza::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int w = grdSopravvivenza->width();
    const int età = static_cast<int>(0.40207337 * w);
    grdSopravvivenza->setColumnWidth(0, età);
    grdSopravvivenza->setColumnWidth(1, std::max(0, w - età - 590 / 15));
}

void TabSopravvivenza::cmdMenu_Click(int indice)
{
    if (indice == 1) {
        close();
        return;
    }
    try {
        if (UtilizzaWordTabelle()) {
            StampaSopravvivenzaWord();
            return;
        }
        QList<QStringList> righe;
        for (const QStringList &r : modello->righe())
            righe << r;
        const QString titolo = windowTitle();
        AnteprimaStampa anteprima(OpzioniStampaSopravvivenza(titolo),
                                  [=](Impaginatore &vp) { CreaProspettoSopravvivenza(vp, titolo, righe); }, this);
        MostraAnteprima(anteprima);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabSopravvivenza"), QStringLiteral("cmdMenu_Click"), __LINE__);
    }
}

void TabSopravvivenza::StampaSopravvivenzaWord()
{
    QList<QStringList> righe;
    for (const QStringList &r : modello->righe())
        righe << r;
    ::StampaSopravvivenzaWord(windowTitle(), righe);
}

void TabSopravvivenza::closeEvent(QCloseEvent *e)
{
    SalvaPosizioneFinestra(this);
    QDialog::closeEvent(e);
}

// --------------------------------------------------------------- help

QString TestoHelpTabelleSopravvivenza()
{
    const QChar nb(0x00A0);
    return strNomeApplicazione + QStringLiteral(" ha integrato le tabelle dei coefficienti per il calcolo della "
                                                "capitalizzazione del danno patrimoniale.\n\n") +
           QStringLiteral("Fino al 2015 la giurisprudenza ha utilizzato i coefficienti per la costituzione delle rendite "
                          "vitalizie immediate allegati al R.D. 9.10.1922 n.%1 1403.\n\n").arg(nb) +
           QStringLiteral("La Corte di Cassazione (Cass. civ., sez. III, 14-10-2015, n. 20615) ha stabilito che il danno "
                          "da perdita permanente della capacità di guadagno non può più essere liquidato con quei "
                          "coefficienti, perché l'allungamento della vita media e la riduzione dei tassi di interesse non "
                          "assicurano più l'integrale ristoro del danno voluto dall'art.%1 1223 c.c.\n\n").arg(nb) +
           QStringLiteral("Secondo la Corte «possono essere utilizzati i coefficienti approvati con provvedimenti normativi "
                          "per la capitalizzazione delle rendite previdenziali o assistenziali, oppure quelli elaborati "
                          "dalla dottrina per la liquidazione del danno aquiliano, come quelli pubblicati dal Consiglio "
                          "Superiore della Magistratura (Quaderni del C.S.M., 1990, n.%1 41, incontro di studio del 30 "
                          "giugno - 1 luglio 1989)».\n\n").arg(nb) +
           QStringLiteral("Il programma consente di scegliere tra la tabella del R.D. 1403/1922 e quelle del Quaderno "
                          "n.%1 41/90 del C.S.M., distinte per maschi e femmine e calcolate al tasso del 5%; il tasso di "
                          "riferimento è una previsione della media dei tassi nell'arco di durata della rendita.\n\n").arg(nb) +
           QStringLiteral("In pratica: a un tasso più alto corrisponde un valore capitalizzato più basso, e viceversa.");
}

HelpTabelleSopravvivenza::HelpTabelleSopravvivenza(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpTabelleSopravvivenza"));
    setWindowTitle(QStringLiteral("Tabelle di sopravvivenza"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("HelpTabelleSopravvivenza { background: #FFFFC0; }"));
    auto *v = new QVBoxLayout(this);
    Label1 = new QLabel(TestoHelpTabelleSopravvivenza(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    v->addWidget(Label1);
    PosizionaFinestraAQuota(this, 0.65, 0.7);
}

void HelpTabelleSopravvivenza::done(int r)
{
    // Esc and the close box alike save the placement.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

frmCriteriPerFasce::frmCriteriPerFasce(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCriteriPerFasce"));
    setWindowTitle(QStringLiteral("Criteri per fasce"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    // The scheme drawn as a table: ten bands of biological damage, the base
    // percentage (15% rising by 5 a band) and its range (half to 1.5 times).
    QString html = QStringLiteral("<table border=1 cellspacing=0 cellpadding=3><tr><th>Fasce di danno biologico</th>"
                                  "<th>Percentuale base di danno morale applicabile alla fascia</th><th>Range applicabile</th></tr>");
    for (int b = 0; b < 10; ++b) {
        const double base = 15 + 5 * b;
        const QString fascia = b == 0 ? QStringLiteral("fino al 10%") : QStringLiteral("dal %1% al %2%").arg(10 * b).arg(10 * b + 10);
        html += QStringLiteral("<tr><td>%1</td><td align=center>%2%</td><td align=center>dal %3% al %4%</td></tr>")
                    .arg(fascia, FormattaNumeroItaliano(base, 0), FormattaNumeroItaliano(base / 2, base / 2 == int(base / 2) ? 0 : 1),
                         FormattaNumeroItaliano(base * 1.5, base * 1.5 == int(base * 1.5) ? 0 : 1));
    }
    img = new QLabel(html + QStringLiteral("</table>"), this);
    img->setObjectName(QStringLiteral("img"));
    v->addWidget(img);
}
