// The social pension table and its period editor: the conversion chain,
// the save rule, the date checks, the grid and its printout, the record
// locks taken, refused and released.

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "core/Funzioni.h"
#include "tables/StampeTabelle.h"
#include "support/ArchivioVisteTabelle.h"
#include "support/RisposteMessaggi.h"
#include "support/TastiNumero.h"
#include "core/NumeroDigitato.h"
#include "tables/CatenaPensioneSociale.h"
#include "tables/DatiTabelle.h"
#include "tables/PensioneSociale.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using C = CatenaPensioneSociale;

namespace {
// The parsed result is dereferenced straight away, so the literal has to be a well-formed Italian
// amount: "." between thousands and "," before the decimals, as in "3.356,9698".
Money m(const char *italiano)
{
    return *Money::fromItalian(QString::fromUtf8(italiano));
}
// A record lock is a file in the archive's folder whose name starts with the table's name, so this
// listing tells which locks on the social pension table exist at the moment of the call. An empty
// list means none is held.
QStringList blocchi(const QString &cartella)
{
    return QDir(cartella).entryList({QStringLiteral("PensioneSociale.*")}, QDir::Files);
}
// The editor loaded, shown and the active window, as leaving its boxes needs.
bool mostra(ModificaPensioneSociale &e)
{
    // Loading comes before showing: if it fails, the window is never shown and the QVERIFY around
    // the call stops the test.
    if (!e.Form_Load())
        return false;
    e.show();
    // Focus events reach the boxes only while their window is active. Without the activation and
    // the wait, setFocus would not make the previous box lose the focus, and whatever the editor
    // does on leaving a box (completing a date, rewriting an amount) would not run.
    QApplication::setActiveWindow(&e);
    return QTest::qWaitForWindowActive(&e);
}
// The period of 2005 typed into the editor's dates.
void periodo2005(ModificaPensioneSociale &e)
{
    // Digits only, as a user types them: the separators are not part of the input. The order
    // matters too, since moving to the second date is what leaves the first one.
    const std::pair<QLineEdit *, const char *> date[] = {{e.txtDataDal, "01012005"}, {e.txtDataAl, "31122005"}};
    for (const auto &[data, cifre] : date) {
        data->setFocus();
        QTest::keyClicks(data, cifre);
    }
}
// The period of 2005 typed, then a click into the monthly euro amount.
QLineEdit *mensileDel2005(ModificaPensioneSociale &e)
{
    // The focus is still in the end date when periodo2005 returns. The mouse click below moves it
    // as a user would, so the date box is left before any amount is typed, and the returned field
    // is ready for DigitaTasti.
    periodo2005(e);
    QLineEdit *campo = e.campo[C::PensioneMensileE];
    QTest::mouseClick(campo, Qt::LeftButton);
    return campo;
}
} // namespace

// Tests of the chain alone build a bare CatenaPensioneSociale; those of the windows build an
// ArchivioVisteTabelle with three periods, keys 1 to 3, so the first period stored gets key 4.
// Where messages matter, a RisposteMessaggi records them and supplies queued answers. A slot whose
// name ends in _data feeds its rows to the slot of the same name, which runs once for each row.
class TestPensioneSociale : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;   // the settings, gone with the test

private slots:
    void initTestCase()
    {
        // Both redirections come before any window is built, so that settings are read and written
        // in temporary places and not in those of the user running the tests.
        QStandardPaths::setTestModeEnabled(true);
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        // Word is reported as not in use, since grigliaEStampa reads the printout from the
        // program's own preview.
        ServiziTabelle().utilizzaWord = [] { return false; };
    }

    void catena_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QStringList>("attesi");   // the six fields of the social pension group
        // The year has 13 monthly payments and the last pair is three times the year: 100 x 13 =
        // 1.300 and 1.300 x 3 = 3.900 in euro. At 1936,27 lire to the euro, 100 becomes 193.627
        // lire, which x 13 gives 2.517.151.
        QTest::newRow("euro mensile") << int(C::PensioneMensileE) << "100,00"
                                      << QStringList{"100,0000", "193.627,0000", "1.300,0000", "2.517.151,0000", "3.900,0000", "7.551.453,0000"};
        // Typed in lire, the multiplications happen in lire and each euro value is converted from
        // its own lire twin: 6.500.000 / 1936,27 = 3.356,9698. Multiplying the rounded monthly
        // euro instead, 258,2284 x 13, would give 3.356,9692, so this row tells the two ways
        // apart.
        QTest::newRow("lire mensile") << int(C::PensioneMensileL) << "500.000"
                                      << QStringList{"258,2284", "500.000,0000", "3.356,9698", "6.500.000,0000", "10.070,9095", "19.500.000,0000"};
    }
    void catena()
    {
        QFETCH(int, campo);
        QFETCH(QString, valore);
        QFETCH(QStringList, attesi);
        C c;
        // Entering the field comes first because it settles which currency governs the group;
        // Cambia then spreads the value from there.
        c.EntraFocus(C::Campo(campo));
        c.Cambia(C::Campo(campo), *Money::fromItalian(valore));
        QStringList valori;
        // The loop relies on the enum order: the six fields of the group are contiguous, from the
        // monthly euro amount to the triple in lire. Four decimals are compared so that rounding
        // differences hidden on screen still show.
        for (int i = C::PensioneMensileE; i <= C::TriploPensioneL; ++i)
            valori << c.valore(C::Campo(i)).formatItalian(4);
        QCOMPARE(valori, attesi);
        // The increased pension is another group: untouched.
        for (int i = C::MaggiorazioneMensileE; i < C::NumeroCampi; ++i)
            QCOMPARE(c.valore(C::Campo(i)), Money());
    }

    // The currency of the field last entered governs its group. Moving from euro to lire hands
    // over the lead, and the euro values are then recomputed from the lire ones: the 100 typed
    // first gives way to 258,2284.
    void laValutaDigitataGovernaIlGruppo()
    {
        C c;
        c.EntraFocus(C::PensioneMensileE);
        c.Cambia(C::PensioneMensileE, m("100"));
        c.EntraFocus(C::PensioneMensileL);
        c.Cambia(C::PensioneMensileL, m("500.000"));
        QCOMPARE(c.strValutaPensione, QStringLiteral("Lire"));
        QCOMPARE(c.valore(C::PensioneMensileE), m("258,2284"));
        QCOMPARE(c.valore(C::PensioneE), m("3.356,9698"));
        // Typing in euro again while lire governs changes nothing else.
        c.Cambia(C::PensioneMensileE, m("1"));
        QCOMPARE(c.valore(C::PensioneMensileL), m("500.000"));
    }

    // A stored period keeps only yearly amounts, so loading works backwards to the month: 4.500,50
    // / 13 = 346,1923, shown as 346,19. The yearly value must stay as loaded: rebuilding it from
    // the rounded month would give 346,19 x 13 = 4.500,47, and opening a period would alter it.
    void periodoCaricatoRestaUguale()
    {
        C c;
        c.Carica(m("4.500,50"), m("6.000"), true);
        QCOMPARE(c.valore(C::PensioneMensileE).formatItalian(2), QStringLiteral("346,19"));
        QCOMPARE(c.valore(C::PensioneE), m("4.500,50"));
        QCOMPARE(c.valore(C::TriploPensioneE), m("13.501,50"));
        QCOMPARE(c.valore(C::PensioneL), EuroInLire(m("4.500,50")));
        QCOMPARE(c.valore(C::MaggiorazioneE), m("6.000"));
    }

    // The start date decides the currency of the stored amount, whatever currency was typed. The
    // same 100 euro a month is stored as 2.517.151 lire for a period starting in July 2001 and as
    // 1.300 euro for one starting on the first day of 2002.
    void regolaDiRegistrazione_data()
    {
        QTest::addColumn<QDate>("dal");
        QTest::addColumn<bool>("euro");
        QTest::addColumn<QString>("annua");
        QTest::newRow("lira") << QDate(2001, 7, 1) << false << "2.517.151";
        QTest::newRow("euro") << QDate(2002, 1, 1) << true << "1.300";
    }
    void regolaDiRegistrazione()
    {
        QFETCH(QDate, dal);
        QFETCH(bool, euro);
        QFETCH(QString, annua);
        ArchivioVisteTabelle a;
        C c;
        c.EntraFocus(C::PensioneMensileE);
        c.Cambia(C::PensioneMensileE, m("100"));
        // A key of -1 asks for a new period; the key given to it is returned, and the row is read
        // back through it rather than taken from the chain.
        const auto id = SalvaPeriodoPensione(a.db(), -1, dal, dal.addYears(1), c);
        QCOMPARE(id, 4);
        const auto r = LeggiPeriodoPensione(a.db(), id);
        QVERIFY(r);
        QCOMPARE(r->Euro, euro);
        // A period stored by the user can be edited later, unlike the first row of the table,
        // which righeDistribuiteNonSiToccano finds refused.
        QVERIFY(r->Modificabile);
        QCOMPARE(r->PensioneSocialeAnnua, *Money::fromItalian(annua));
    }

    // The last period deleted: a new one gets a key of its own, so that a
    // window still holding the deleted period never writes onto it.
    void cancellatoNonRidaLaChiave()
    {
        ArchivioVisteTabelle a;
        C c;
        c.EntraFocus(C::PensioneMensileE);
        c.Cambia(C::PensioneMensileE, m("100"));
        // Key 3 is the highest in use, the case where taking the highest remaining key plus one
        // would hand out 3 again. The new period must get 4.
        CancellaPeriodoPensione(a.db(), 3);
        QVERIFY(!LeggiPeriodoPensione(a.db(), 3));
        QCOMPARE(SalvaPeriodoPensione(a.db(), -1, QDate(2030, 1, 1), QDate(2030, 12, 31), c), 4);
    }

    void dateVerificate_data()
    {
        QTest::addColumn<QString>("dal");
        QTest::addColumn<QString>("al");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("manca inizio") << "" << "31-12-2031" << "E' necessario indicare la data di inizio del periodo";
        // 31 February has the right shape but is no calendar date, so the check has to go beyond
        // the form of the text. The "\r" is part of the message and splits it in two lines.
        QTest::newRow("fine non valida") << "01-01-2031" << "31-02-2031" << "La data di fine del periodo non è valida\rLa data va indicata come gg-mm-aaaa (per esempio 15-03-2024)";
        QTest::newRow("invertito") << "01-01-2031" << "31-12-2030" << "La data di fine del periodo precede la data di inizio";
    }
    void dateVerificate()
    {
        QFETCH(QString, dal);
        QFETCH(QString, al);
        QFETCH(QString, messaggio);
        // Locals are destroyed in reverse order, so the archive declared first outlives the
        // message recorder and the editor that use it. Keep this order in the tests with windows.
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        ModificaPensioneSociale e;
        QVERIFY(e.Form_Load());
        // setText puts the dates in as they are, without passing through focus changes, so the
        // wrong text is still there when Registra checks it. A real amount is typed as well,
        // leaving the dates as the reason for the refusal.
        e.txtDataDal->setText(dal);
        e.txtDataAl->setText(al);
        QTest::keyClicks(e.campo[C::PensioneMensileE], "100");
        e.cmdMenu[0]->click();
        QCOMPARE(r.ultimoTesto(), messaggio);
        QVERIFY(!e.bRegistrato);
        // The message alone does not prove the refusal: the three periods of the fixture must
        // still be the only ones.
        QCOMPARE(LeggiPensioneSociale(a.db()).size(), std::size_t(3));
    }

    void editorRegistraDalleCaselle()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        ModificaPensioneSociale e;
        QVERIFY(mostra(e));
        e.txtDataDal->setFocus();
        // Six digits, with the year as two: "010105" becomes 01-01-2005 once the box is left.
        QTest::keyClicks(e.txtDataDal, "010105");
        e.txtDataAl->setFocus();   // leaving the box writes the century
        QCOMPARE(e.txtDataDal->text(), QStringLiteral("01-01-2005"));
        QTest::keyClicks(e.txtDataAl, "31122005");
        e.campo[C::PensioneMensileL]->setFocus();
        QTest::keyClicks(e.campo[C::PensioneMensileL], "500000");
        // The boxes show rounded values, euro with two decimals and lire with none, while the
        // chain keeps four: 258,23 on screen stands for 258,2284. That is why the checks further
        // down compare the chain and the stored row with 3.356,9698.
        QCOMPARE(e.campo[C::PensioneMensileE]->text(), QStringLiteral("258,23"));
        QCOMPARE(e.campo[C::TriploPensioneL]->text(), QStringLiteral("19.500.000"));
        // Computed fields take no typing.
        QTest::keyClicks(e.campo[C::PensioneE], "9");
        QCOMPARE(e.catena.valore(C::PensioneE), m("3.356,9698"));
        e.cmdMenu[0]->click();
        QVERIFY(e.bRegistrato);
        const auto righe = LeggiPensioneSociale(a.db());
        // The new row is looked up by its key, not by its place: a period of 2005 need not be the
        // last one in the list.
        const auto nuova = std::find_if(righe.begin(), righe.end(), [](const auto &x) { return x.IDPensioneSociale == 4; });
        QVERIFY(nuova != righe.end());
        // The amount was typed in lire but the period starts after the change to the euro, so the
        // yearly value is stored in euro.
        QVERIFY(nuova->Euro);
        QCOMPARE(nuova->PensioneSocialeAnnua, m("3.356,9698"));
        // 2005 overlaps no period of the fixture: no warning.
        QVERIFY(r.messaggi().isEmpty());
    }

    // The amounts read what is typed by the rule of every number field: a
    // "." only between thousands, the keypad's decimal key the comma, a
    // third euro decimal refused; Registra by its key with a short group
    // of thousands in the field refuses it and stores nothing.
    void importiDigitati_data()
    {
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("messaggio");   // empty when taken
        QTest::addColumn<QString>("tenuto");      // the monthly euro amount held
        // The same digits differ by where the "." falls: "1.200" is a full group of thousands and
        // is taken, while "1200." is refused at the point itself.
        QTest::newRow("1.200") << "1.200" << "" << "1.200,00";
        // The "|" stands for the decimal key of the keypad, which has to give a comma whatever
        // character the keyboard layout assigns to it.
        QTest::newRow("tastierino") << "258|23" << "" << "258,23";
        QTest::newRow("1 200") << "1 200" << "" << "1.200,00";
        // The expected message quotes the text up to the refused key, not the whole entry, because
        // the refusal comes while typing: "1200." here and "1,2e" in the next row. The field then
        // falls back to the value held before, 0,00.
        QTest::newRow("1200.50") << "1200.50" << NumeroDigitato::TestoFormaErrata("1200.") << "0,00";
        QTest::newRow("1,2e3") << "1,2e3" << NumeroDigitato::TestoFormaErrata("1,2e") << "0,00";
        QTest::newRow("12,345") << "12,345"
                                << "Il valore indicato (12,345) non è ammesso: il campo accetta numeri da 0 a 9.999.999.999 "
                                   "con al più 2 decimali"
                                << "0,00";
        // "1.5" cannot be refused while typing, since it may still grow into 1.500. Its message
        // comes when Registra reads the field.
        QTest::newRow("1.5 e Registra") << "1.5" << NumeroDigitato::TestoFormaErrata("1.5") << "0,00";
    }
    void importiDigitati()
    {
        QFETCH(QString, tasti);
        QFETCH(QString, messaggio);
        QFETCH(QString, tenuto);
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        ModificaPensioneSociale e;
        QVERIFY(mostra(e));
        // A period of 2005, then the monthly euro amount.
        QLineEdit *campo = mensileDel2005(e);
        // DigitaTasti gives back the message raised during the typing, or an empty string when the
        // keys were all taken.
        QString detto = DigitaTasti(campo, tasti, r);
        // Registra as by its key: the focus stays in the field.
        const int prima = int(LeggiPensioneSociale(a.db()).size());
        // click() fires the button without moving the focus, so the editor itself has to read the
        // amount still being typed; a mouse click would first leave the field.
        e.cmdMenu[0]->click();
        QCoreApplication::processEvents();
        // No message while typing leaves two outcomes: Registra refuses the field, as for "1.5",
        // or the period is stored and the text stays empty, which is what the accepted rows
        // expect.
        if (detto.isEmpty())
            detto = r.ultimoTesto();
        QCOMPARE(detto, messaggio);
        QCOMPARE(e.catena.valore(C::PensioneMensileE).formatItalian(2), tenuto);
        QCOMPARE(campo->text(), tenuto);
        // The count is compared just for this row, where nothing may be stored.
        if (tasti == QLatin1String("1.5"))
            QCOMPARE(int(LeggiPensioneSociale(a.db()).size()), prima);
    }

    // A switch to another window mid-entry leaves "1.2" as typed, and the
    // typing goes on to 1.200 when the user comes back; a click on Registra
    // with "1.2" in the box refuses it with a message, shows the value held
    // before and stores nothing.
    void cambioFinestraERegistraColMouse()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        ModificaPensioneSociale e;
        QVERIFY(mostra(e));
        QLineEdit *campo = mensileDel2005(e);
        // An empty result means that "1.2" raised no message: as long as the typing goes on, an
        // unfinished group is let through.
        QCOMPARE(DigitaTasti(campo, QStringLiteral("1.2"), r), QString());
        QString altrove;
        // The text is taken by the callback while the other window is in front, because a check
        // made after the return could not tell an untouched text from one rewritten and put back.
        QVERIFY(CambiaFinestraETorna(&e, [&] { altrove = campo->text(); }));
        QCOMPARE(altrove, QStringLiteral("1.2"));
        QVERIFY(campo->hasFocus());
        // "1.2" followed by "00" reads 1.200, one thousand two hundred. The box keeps the typed
        // form until it is left; Tab then adds the two decimals.
        QCOMPARE(DigitaTasti(campo, QStringLiteral("00"), r), QString());
        QCOMPARE(campo->text(), QStringLiteral("1.200"));
        QCOMPARE(e.catena.valore(C::PensioneMensileE), m("1.200"));
        QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(campo->text(), QStringLiteral("1.200,00"));

        QTest::mouseClick(campo, Qt::LeftButton);
        QCOMPARE(DigitaTasti(campo, QStringLiteral("2.5"), r), QString());
        const int prima = int(LeggiPensioneSociale(a.db()).size());
        // A real mouse click, unlike click(), takes the focus from the field before the button
        // acts, so leaving the field and Registra could both complain. The count of messages below
        // must be exactly one.
        QTest::mouseClick(e.cmdMenu[0], Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(r.ultimoTesto(), NumeroDigitato::TestoFormaErrata(QStringLiteral("2.5")));
        QCOMPARE(r.messaggi().size(), 1);
        // The refused "2.5" is replaced by the last good amount, so the box and the chain agree
        // again and the second click has something valid to store.
        QCOMPARE(campo->text(), QStringLiteral("1.200,00"));
        QCOMPARE(int(LeggiPensioneSociale(a.db()).size()), prima);
        QVERIFY(e.isVisible());
        // The next click stores what the box shows.
        QTest::mouseClick(e.cmdMenu[0], Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(int(LeggiPensioneSociale(a.db()).size()), prima + 1);
        // The stored amount is the yearly one: 1.200 x 13 = 15.600.
        for (const RigaPensioneSociale &riga : LeggiPensioneSociale(a.db()))
            if (riga.DecorrenzaDal == QDate(2005, 1, 1))
                QCOMPARE(riga.PensioneSocialeAnnua, m("15.600"));
    }

    // Closed by Chiudi or its close box after an amount and a period were
    // typed, the editor asks: "Non uscire" keeps it open with what was
    // typed, "Sì, senza registrare" closes storing nothing, "Sì, ma prima
    // registra" stores the period and closes. Closed untouched, it asks
    // nothing.
    void chiusoDopoLaDigitazione_data()
    {
        QTest::addColumn<bool>("pulsante");   // Chiudi, else the close box
        // The answer is the position of the button in the question: 0 stores and closes, 1 closes
        // without storing, 2 stays. With -1 no question may appear.
        QTest::addColumn<int>("risposta");    // -1: nothing typed
        QTest::addColumn<bool>("chiuso");
        QTest::addColumn<int>("registrati");
        // Both ways of closing run through the same four cases, so a check placed only behind the
        // button would fail the rows of the close box.
        for (bool pulsante : {true, false}) {
            const char *come = pulsante ? "Chiudi" : "chiusura";
            QTest::addRow("%s, non uscire", come) << pulsante << 2 << false << 0;
            QTest::addRow("%s, senza registrare", come) << pulsante << 1 << true << 0;
            QTest::addRow("%s, prima registra", come) << pulsante << 0 << true << 1;
            QTest::addRow("%s, nulla digitato", come) << pulsante << -1 << true << 0;
        }
    }
    void chiusoDopoLaDigitazione()
    {
        QFETCH(bool, pulsante);
        QFETCH(int, risposta);
        QFETCH(bool, chiuso);
        QFETCH(int, registrati);
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        ModificaPensioneSociale e;
        QVERIFY(mostra(e));
        if (risposta >= 0) {
            QCOMPARE(DigitaTasti(mensileDel2005(e), QStringLiteral("123,45"), r), QString());
            // The answer is queued before closing, since the question is put and answered inside
            // the click or the close() call. The typed 123,45 is a complete amount, so leaving the
            // field adds no message and the count stays at one.
            r.accoda(risposta);
        }
        const int prima = int(LeggiPensioneSociale(a.db()).size());
        if (pulsante)
            QTest::mouseClick(e.cmdMenu[1], Qt::LeftButton);
        else
            e.close();
        QCoreApplication::processEvents();
        QCOMPARE(r.messaggi().size(), risposta >= 0 ? 1 : 0);
        if (risposta >= 0)
            QCOMPARE(r.messaggi().first().pulsanti,
                     (QStringList{"Sì, ma prima registra", "Sì, senza registrare", "Non uscire"}));
        QCOMPARE(e.isVisible(), !chiuso);
        QCOMPARE(int(LeggiPensioneSociale(a.db()).size()), prima + registrati);
        // Staying open is not enough: the amount typed must still be in the chain.
        if (!chiuso)
            QCOMPARE(e.catena.valore(C::PensioneMensileE), m("123,45"));
    }

    // Registra by its key with the focus in a twin that holds what the
    // chain wrote there (lire beyond the range typed in euro) stores the
    // period as a click on Registra does, never stopping without a word.
    void registraDalGemello()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        ModificaPensioneSociale e;
        QVERIFY(mostra(e));
        periodo2005(e);
        QLineEdit *euro = e.campo[C::PensioneMensileE];
        QLineEdit *lire = e.campo[C::PensioneMensileL];
        QTest::mouseClick(euro, Qt::LeftButton);
        QCOMPARE(DigitaTasti(euro, QStringLiteral("1.000.000.000"), r), QString());
        QCOMPARE(lire->text(), QStringLiteral("1.936.270.000.000"));
        QTest::mouseClick(lire, Qt::LeftButton);
        QVERIFY(lire->hasFocus());
        const int prima = int(LeggiPensioneSociale(a.db()).size());
        // The focus is in the lire box, so Registra reads that one. Its content was computed and
        // not typed, and judging it by the limit for typed amounts would block a valid period.
        e.cmdMenu[0]->click();
        QCoreApplication::processEvents();
        QVERIFY2(r.messaggi().isEmpty(), qPrintable(r.ultimoTesto()));
        QCOMPARE(int(LeggiPensioneSociale(a.db()).size()), prima + 1);
    }

    void grigliaEStampa()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        QCOMPARE(w.modello->rowCount(), 3);
        // The first row also checks the sums in lire: 12.000 x 13 = 156.000, and 156.000 x 3 =
        // 468.000. Column 0 holds the key, which the window needs but the user does not see.
        QCOMPARE(w.modello->righe().at(0),
                 (QStringList{"1", "01-01-1969", "31-12-1969", "L. 12.000", "L. 0", "L. 156.000", "L. 0", "L. 468.000", "L. 0", "N", "N"}));
        QCOMPARE(w.modello->testo(2, 5), QStringLiteral("€. 4.500,50"));
        QCOMPARE(w.modello->testo(2, 3), QStringLiteral("€. 346,19"));
        QVERIFY(w.grdPensione->isColumnHidden(0) && w.grdPensione->isColumnHidden(9) && w.grdPensione->isColumnHidden(10));
        // The colour marks the row that bloccoPresoERilasciato can open for editing; the first
        // row, refused by righeDistribuiteNonSiToccano, has no background of its own.
        QCOMPARE(w.modello->data(w.modello->index(2, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x80));
        QVERIFY(!w.modello->data(w.modello->index(0, 1), Qt::BackgroundRole).isValid());

        int pagine = 0;
        QString testo, titolo;
        // The preview is handed to this function instead of being shown, so the test does not wait
        // on a window. The preview belongs to the caller, so what is needed is copied out before
        // the function returns.
        ImpostaMostraAnteprimaTabelle([&](AnteprimaStampa &p) {
            p.Form_Load();
            pagine = p.vp.numeroPagine();
            testo = p.vp.testoPagina(1);
            titolo = p.windowTitle();
        });
        w.cmdMenu[3]->click();
        // The function captures local variables by reference, so it is removed before they go out
        // of scope; a later print would otherwise write into dead variables.
        ImpostaMostraAnteprimaTabelle({});
        QCOMPARE(titolo, QStringLiteral("Stampa della tabella della pensione sociale"));
        QCOMPARE(pagine, 1);
        QVERIFY(testo.contains(QStringLiteral("TABELLA DELLA PENSIONE SOCIALE")));
        QVERIFY(testo.contains(QStringLiteral("Dal\tAl\tPensione mensile\tPensione maggiorata mensile")));
        QVERIFY(testo.contains(QStringLiteral("01-01-1969\t31-12-1969\tL. 12.000")));
        QVERIFY(testo.contains(QStringLiteral("€. 13.501,50")));
        QVERIFY(testo.contains(QStringLiteral("Pagina 1 di 1")));
    }

    // Every heading reads whole in its column at the window's opening size,
    // wrapped within the header's height where the column is narrow.
    void titoliInteri()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        // Column widths and header height are measured on the shown window, because the layout is
        // settled only then.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QHeaderView *h = w.grdPensione->horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        for (int c = 0; c < w.modello->columnCount(); ++c) {
            if (w.grdPensione->isColumnHidden(c))
                continue;
            const QString titolo = w.modello->colonne().at(c);
            // The style keeps a margin on both sides of the heading, so the room for text is the
            // column's width less twice that margin.
            const int spazio = h->sectionSize(c) - 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            // Wrapping breaks between words only, so each word has to fit by itself; one word too
            // wide would be cut even if the height were enough.
            for (const QString &parola : titolo.split(QLatin1Char(' ')))
                QVERIFY2(fm.horizontalAdvance(parola) <= spazio, qPrintable(titolo));
            // The height of 1000 is just ample room: the rectangle that comes back is the space
            // the wrapped heading takes at this width, to be compared with the header's height.
            const QRect serve = fm.boundingRect(QRect(0, 0, spazio, 1000), Qt::AlignCenter | Qt::TextWordWrap, titolo);
            QVERIFY2(serve.height() <= h->height(), qPrintable(QStringLiteral("%1: %2 > %3").arg(titolo).arg(serve.height()).arg(h->height())));
        }
    }

    void righeDistribuiteNonSiToccano()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        bool mostrato = false;
        // The hook replaces the opening of the editor. It lets the test see whether the editor was
        // reached and keeps a window from waiting for input.
        w.mostraEditor = [&](ModificaPensioneSociale &) { mostrato = true; };
        w.grdPensione->selectRow(0);
        w.cmdMenu[1]->click();
        QCOMPARE(r.ultimoTesto(), QStringLiteral("Non è possibile modificare questa riga"));
        w.cmdMenu[2]->click();
        QCOMPARE(r.ultimoTesto(), QStringLiteral("Non è possibile cancellare questa riga"));
        QVERIFY(!mostrato);
        // With no row selected there is no record to judge, so the message asks for a selection
        // instead of refusing the row.
        w.grdPensione->clearSelection();
        w.cmdMenu[1]->click();
        QCOMPARE(r.ultimoTesto(), QStringLiteral("E' necessario selezionare una riga"));
    }

    void bloccoPresoERilasciato()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        QStringList durante;
        w.mostraEditor = [&](ModificaPensioneSociale &e) {
            // The locks are listed from inside the hook, the only moment when the editor counts as
            // open: the lock has to exist here and be gone once the click returns.
            durante = blocchi(a.cartella());
            QCOMPARE(e.lngIDPensioneSociale, 3);
            QCOMPARE(e.campo[C::PensioneE]->text(), QStringLiteral("4.500,50"));
        };
        w.grdPensione->selectRow(2);
        w.cmdMenu[1]->click();
        // The expected file name is built by the program's own function from the record the window
        // should have locked: key 3 of the third row, the current user, and operation 1 for
        // editing.
        BloccoRecord mio;
        mio.Tabella = QStringLiteral("PensioneSociale");
        mio.ID = 3;
        mio.Utente = NomeUtenteWindows();
        mio.Operazione = 1;
        QCOMPARE(durante, QStringList{NomeFileBlocco(mio)});
        QVERIFY(blocchi(a.cartella()).isEmpty());
        QVERIFY(r.messaggi().isEmpty());
    }

    void bloccoDiUnAltroUtente()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        BloccoRecord altro;
        altro.Tabella = QStringLiteral("PensioneSociale");
        altro.ID = 3;
        altro.Utente = QStringLiteral("ROSSI");
        altro.Operazione = 2;
        // The other user's lock is in place before the window tries to take its own. Operation 2
        // is a deletion, which is what the message has to say even though the refused request was
        // an edit.
        QVERIFY(CreaBloccoRecord(a.cartella(), altro));
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        bool mostrato = false;
        w.mostraEditor = [&](ModificaPensioneSociale &) { mostrato = true; };
        w.grdPensione->selectRow(2);
        w.cmdMenu[1]->click();
        QVERIFY(!mostrato);
        QCOMPARE(r.ultimoTesto(), QStringLiteral("L'utente ROSSI sta bloccando il record\rper un'operazione di cancellazione"));
        // The other user's lock stays.
        QCOMPARE(blocchi(a.cartella()).size(), 1);
    }

    void bloccoRilasciatoSeLaCancellazioneFallisce()
    {
        ArchivioVisteTabelle a;
        // The trigger makes SQLite abort any deletion from the table, so the failure comes from
        // the database after the lock has been taken and the user has confirmed.
        a.db().executeScript(QStringLiteral("CREATE TRIGGER \"NoCancella\" BEFORE DELETE ON \"PensioneSociale\" "
                                            "BEGIN SELECT RAISE(ABORT, 'cancellazione rifiutata'); END;"));
        RisposteMessaggi r;
        r.accoda(0);   // Sì
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        w.grdPensione->selectRow(2);
        w.cmdMenu[2]->click();
        QVERIFY(blocchi(a.cartella()).isEmpty());
        // The first message is the request for confirmation, so the error is looked for in the
        // last one. Grid and table must both still have three rows.
        QCOMPARE(r.messaggi().last().tipo, TipoMessaggio::Errore);
        QCOMPARE(w.modello->rowCount(), 3);
        QCOMPARE(LeggiPensioneSociale(a.db()).size(), std::size_t(3));
    }

    void cancellazioneConfermata()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi r;
        // The queued 0 is the "Sì" of the confirmation; it has to be there before the click, which
        // asks and deletes in one go.
        r.accoda(0);
        PensioneSociale w;
        QVERIFY(w.Form_Load());
        w.grdPensione->selectRow(2);
        w.cmdMenu[2]->click();
        QCOMPARE(r.messaggi().first().testo, QStringLiteral("Si conferma la cancellazione della riga selezionata?"));
        // Grid and table are counted separately, as a deletion could reach the archive without the
        // grid being loaded again.
        QCOMPARE(w.modello->rowCount(), 2);
        QCOMPARE(LeggiPensioneSociale(a.db()).size(), std::size_t(2));
        QVERIFY(blocchi(a.cartella()).isEmpty());
    }
};

QTEST_MAIN(TestPensioneSociale)
#include "tst_pensionesociale.moc"
