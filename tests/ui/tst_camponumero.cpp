// The one number field over every kind of box the program has: each form a
// user types or pastes, after a click into the box holding 7, then Tab out
// of it, is either read as meant or refused with a message naming it, the
// 7 held before kept; a switch to another window mid-entry leaves what is
// typed as it stands, and the typing goes on when the user comes back. All
// of it under an Italian desktop's locale (it_IT), which changes nothing.
#include "ui/CampoNumero.h"

#include "core/ImportoMassimo.h"
#include "support/LocaleItaliano.h"
#include "support/RisposteMessaggi.h"
#include "support/TastiNumero.h"
#include "ui/CampoImporto.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using G = CampoNumero::Genere;

namespace {

struct Tipo
{
    const char *nome;
    G genere;
    int decimali;        // -1: the kind's own
    qint64 massimo;      // 0: the kind's own
    bool importo;        // an amount field (CampoImporto)
};

const Tipo tipi[] = {
    {"intero", G::Intero, 0, 36500, false},
    {"percentuale", G::Percentuale, 0, 0, false},
    {"percentuale con decimali", G::Percentuale, 2, 0, false},
    {"euro", G::Euro, -1, 0, true},
    {"lire", G::Lire, -1, 0, true},
    {"indice", G::Indice, -1, 0, false},
    {"tasso", G::Tasso, -1, 0, false},
    {"punti", G::Punti, -1, 0, false},
};

CampoNumero::Regole regole(const Tipo &t)
{
    CampoNumero::Regole r = CampoNumero::RegoleDi(t.genere);
    if (t.decimali >= 0)
        r.decimali = t.decimali;
    if (t.massimo > 0)
        r.massimo = Money::fromInteger(t.massimo);
    return r;
}

} // namespace

class TestCampoNumero : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocaleItaliano> m_italiano;

private slots:
    void initTestCase()
    {
        m_italiano = std::make_unique<LocaleItaliano>();
        if (!m_italiano->attivo())
            qWarning("%s", qPrintable(m_italiano->motivo()));
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    void cleanupTestCase()
    {
        QLocale::setDefault(QLocale::c());
        m_italiano.reset();
    }

    // The bounds come from one place: a lire box takes the lire of the
    // largest euro an euro box takes.
    void limiti()
    {
        QCOMPARE(CampoNumero::RegoleDi(G::Euro).massimo, ImportoMassimo);
        QCOMPARE(CampoNumero::RegoleDi(G::Lire).massimo, EuroInLire(ImportoMassimo));
        QVERIFY(CampoNumero::RegoleDi(G::Lire).massimo > Money::fromInteger(99'999'999'999'999));
    }

    void digitato_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("tasti");      // '|' the keypad's decimal key, '^' a window switch
        QTest::addColumn<bool>("incollato");
        QTest::addColumn<QString>("letto");      // the value read; empty when refused (7 kept)
        struct Caso { const char *nome, *tasti; bool incollato; const char *letti[8]; };
        // Per kind: intero, percentuale, percentuale con decimali, euro,
        // lire, indice, tasso, punti.
        const Caso casi[] = {
            {"4,5", "4,5", false, {"", "", "4,5", "4,5", "", "4,5", "4,5", "4,5"}},
            {"4.5", "4.5", false, {"", "", "", "", "", "", "", ""}},
            {"tastierino", "4|5", false, {"", "", "4,5", "4,5", "", "4,5", "4,5", "4,5"}},
            {"1 200", "1 200", false, {"1200", "", "", "1200", "1200", "", "", ""}},
            {"1 200 incollato", "1 200", true, {"1200", "", "", "1200", "1200", "", "", ""}},
            {"1.200", "1.200", false, {"1200", "", "", "1200", "1200", "", "", ""}},
            {"0.500", "0.500", false, {"", "", "", "", "", "", "", ""}},
            {"1,2e3", "1,2e3", false, {"", "", "", "", "", "", "", ""}},
            {"terzo decimale", "1,255", false, {"", "", "", "", "", "", "", ""}},
            {"secondo decimale", "1,25", false, {"", "", "1,25", "1,25", "", "1,25", "1,25", ""}},
            {"cambio di finestra", "1^2", false, {"12", "12", "12", "12", "12", "12", "12", "12"}},
            {"cambio di finestra nelle migliaia", "1.2^00", false, {"1200", "", "", "1200", "1200", "", "", ""}},
            {"cambio di finestra dopo la virgola", "1,^5", false, {"", "", "1,5", "1,5", "", "1,5", "1,5", "1,5"}},
        };
        for (const Caso &c : casi)
            for (int t = 0; t < int(std::size(tipi)); ++t)
                QTest::addRow("%s: %s", tipi[t].nome, c.nome) << t << QString::fromUtf8(c.tasti) << c.incollato
                                                            << QString::fromUtf8(c.letti[t]);
    }
    void digitato()
    {
        QFETCH(int, tipo);
        QFETCH(QString, tasti);
        QFETCH(bool, incollato);
        QFETCH(QString, letto);
        const Tipo &t = tipi[tipo];
        RisposteMessaggi risposte;
        QWidget finestra;
        auto *altro = new QLineEdit(&finestra);
        QLineEdit *box = t.importo ? new CampoImporto(t.genere == G::Euro ? 2 : 0, &finestra) : new QLineEdit(&finestra);
        auto *strati = new QVBoxLayout(&finestra);
        strati->addWidget(altro);
        strati->addWidget(box);
        CampoNumero *numero = CampoNumero::Applica(box, regole(t));
        numero->impostaValore(Money::fromInteger(7));
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        altro->setFocus();
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->hasFocus());
        QString messaggio;
        if (incollato) {
            QApplication::clipboard()->setText(tasti);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
        } else {
            for (const QString &pezzo : tasti.split(QLatin1Char('^'))) {
                if (pezzo != tasti.section(QLatin1Char('^'), 0, 0)) {
                    // Another window, then back to this one.
                    const QString prima = box->text();
                    QString altrove;
                    QVERIFY(CambiaFinestraETorna(&finestra, [&] { altrove = box->text(); }));
                    QCOMPARE(altrove, prima);
                    QVERIFY(box->hasFocus());
                }
                messaggio = DigitaTasti(box, pezzo, risposte);
                if (!messaggio.isEmpty())
                    break;
            }
        }
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (messaggio.isEmpty())
            messaggio = risposte.ultimoTesto();
        if (letto.isEmpty()) {
            QVERIFY2(messaggio.startsWith(QStringLiteral("Il valore indicato (")), qPrintable(messaggio));
            QCOMPARE(numero->valore(), Money::fromInteger(7));
            QCOMPARE(box->text(), numero->testo(Money::fromInteger(7)));
        } else {
            QVERIFY2(messaggio.isEmpty(), qPrintable(messaggio));
            QCOMPARE(numero->valore(), *Money::fromItalian(letto));
        }
        QVERIFY(risposte.messaggi().size() <= 1);
    }
};

QTEST_MAIN(TestCampoNumero)
#include "tst_camponumero.moc"
