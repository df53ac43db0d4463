#include "support/FinestraCalcolo.h"

#include "calc/ScritturaCampi.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "ui/CampoData.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
std::unique_ptr<CalcoloVizar> apri(int tipo, bool morte)
{
    auto w = std::make_unique<CalcoloVizar>();
    w->intTipoPratica = tipo;
    w->bVizarDaMorte = morte;
    w->Form_Load();
    if (w->bAperta)
        (void)MostraAttiva(w.get());
    return w;
}
} // namespace

bool MostraAttiva(QWidget *finestra)
{
    finestra->show();
    QApplication::setActiveWindow(finestra);
    return QTest::qWaitForWindowActive(finestra);
}

std::unique_ptr<CalcoloVizar> ApriNuovaPratica(int tipo, bool morte, const QString &numero, const QString &anno)
{
    AzzeraDatiPratica();
    IntestazionePratica &p = PraticaCorrente();
    p.strNumeroPratica = numero;
    p.strAnnoPratica = anno;
    p.bVizarDaMorte = morte;
    p.strDanneggiato = QStringLiteral("Rossi Mario");
    p.strDefunto = QStringLiteral("Bianchi Luigi");
    p.strControparte = QStringLiteral("Assicurazioni Alfa");
    p.strCausale = QStringLiteral("Sinistro stradale");
    auto w = apri(tipo, morte);
    // The user reaches "Calcola", the reports and the sheet only through the
    // pages "Rivalutazione ed Interessi" and "Stampe", which take the
    // revaluation from its option: a test that runs them directly finds the
    // window as the user's run finds it.
    w->bApplicaRivalutazione = w->optApplicaRivalutazione[0]->isChecked();
    return w;
}

ProvaFinestraCalcolo::ProvaFinestraCalcolo()
{
    ImpostaDataOggi(QDate(2024, 2, 1));
    Funzioni().strSimboloEuro = QStringLiteral("€");
    CollegamentiCalcolo() = {};
}

ProvaFinestraCalcolo::~ProvaFinestraCalcolo()
{
    CollegamentiCalcolo() = {};
    ImpostaDataOggi(QDate());
}

std::unique_ptr<CalcoloVizar> ApriNuovaPraticaConDate(const QString &sinistro, const QString &liquidazione, int tipo, bool morte)
{
    auto w = ApriNuovaPratica(tipo, morte);
    w->txtDataSinistro->ImpostaTesto(sinistro);
    w->txtDataLiquidazione->ImpostaTesto(liquidazione);
    return w;
}

std::unique_ptr<CalcoloVizar> RiapriPratica(int tipo, bool morte) { return apri(tipo, morte); }

void Digita(QLineEdit *campo, const QString &testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, testo);
}

void DigitaData(CampoData *campo, const QString &data)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Home);
    QString cifre = data;
    cifre.remove(QLatin1Char('-'));
    QTest::keyClicks(campo, cifre);
}

void MostraPagina(CalcoloVizar &w, const QString &didascalia)
{
    const int i = w.IndiceScheda(didascalia);
    QTest::mouseClick(w.cmdTab[i], Qt::LeftButton);
}

QWidget *EditorAperto(GrigliaMovimenti *g)
{
    for (QWidget *w : g->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) && w->isVisible())
            return w;
    return nullptr;
}

void ScriviCella(GrigliaMovimenti *g, int riga, int colonna, const QString &testo, int fine)
{
    if (g->RigaAttiva() != riga || g->ColonnaAttiva() != colonna)
        g->ImpostaCellaAttiva(riga, colonna);
    g->setFocus();
    // With an editor already open (a list the grid opened) the key goes to it.
    QWidget *destinatario = EditorAperto(g) ? EditorAperto(g) : g;
    if (!testo.isEmpty()) {
        QTest::keyClicks(g, testo.left(1));
        destinatario = EditorAperto(g);
        if (!destinatario)
            return;
        QTest::keyClicks(destinatario, testo.mid(1));
    }
    if (fine)
        QTest::keyClick(destinatario, Qt::Key(fine));
}

void ScriviRiga(GrigliaMovimenti *g, int riga, const QStringList &celle)
{
    g->ImpostaCellaAttiva(riga, 1);
    for (int c = 0; c < celle.size(); ++c)
        ScriviCella(g, riga, g->ColonnaAttiva(), celle[c]);
}

QString TestoCampo(CalcoloVizar &w, const QString &nome)
{
    if (auto *t = w.campo(nome))
        return t->text();
    if (auto *l = qobject_cast<QLabel *>(w.controllo(nome)))
        return l->text();
    return QStringLiteral("#assente");
}

Money ImportoCampo(CalcoloVizar &w, const QString &nome)
{
    if (auto *t = w.campo(nome))
        return ValoreCampo(t);
    return ValoreCurrency(TestoCampo(w, nome));
}
