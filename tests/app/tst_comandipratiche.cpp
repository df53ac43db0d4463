/*
 * Drives the case-opening commands of the main window, the password gate in front of some of them
 * and the password dialog through real widgets on a temporary archive. Each test queues actions in
 * ModaliArchivio, triggers a menu command, and lets each queued action answer one modal window
 * while the command is still running; then it compares the windows opened, the messages and the
 * stored state. The calculation window itself is replaced by a recorder that fills a list. The
 * current case and the verified-password flag are global to the program, so they are put back
 * before each test, and the queue must be filled before the trigger.
 */
#include <QtTest>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "db/Archivio.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "app/MDIMain.h"
#include "app/ComandiPratiche.h"
#include "cases/DatiPratica.h"
#include "cases/ModelloPratiche.h"
#include "cases/Pratiche.h"
#include "cases/SceltaVizar.h"
#include "cases/SelezionaPratica.h"
#include "cases/frmLogin.h"
#include "cases/msgChiediPassword.h"
#include "support/ArchivioDiProva.h"
#include "support/ModaliArchivio.h"
#include "support/PraticheDiProva.h"
#include "support/RisposteMessaggi.h"

using AzioneModale = std::function<void(QDialog *)>;
// The catena table stores QList<Azione> in a test column, which needs a metatype for the element.
// Azione inside the class is the same std::function type as this alias; the alias exists out here
// because the macro must stand at namespace scope and cannot take a private nested name.
Q_DECLARE_METATYPE(AzioneModale)

// The six opening commands as chains of real windows on a temporary
// archive, and the password that guards them.
class TestComandiPratiche : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioDiProva> archivio;
    // Settings directory of the current test. It must outlive the test body, since QTemporaryDir
    // deletes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> config;
    std::unique_ptr<MDIMain> m;
    // One request to open the calculation window, as received by the recorder installed in init():
    // the kind, the death flag and the help-button flag.
    struct Apertura { int tipo; bool morte; bool aiuto; };
    QList<Apertura> aperture;

    using Azione = std::function<void(QDialog *)>;
    // An answer that backs out of whichever window is on top, so the same action fits any step of
    // a chain. The dialogs use different codes for it: 4 in the case list, 1 in the header and the
    // login, -1 in the kind choice. A window of another class is left as it is.
    static Azione annulla()
    {
        return [](QDialog *d) {
            if (auto *p = qobject_cast<SelezionaPratica *>(d))
                p->cmdAnnulla_Click();
            else if (auto *l = qobject_cast<Pratiche *>(d))
                l->cmdMenu_Nuovo_Click(4);
            else if (auto *h = qobject_cast<DatiPratica *>(d))
                h->cmdMenu_Nuovo_Click(1);
            else if (auto *s = qobject_cast<SceltaVizar *>(d))
                s->scegli(-1);
            else if (auto *f = qobject_cast<frmLogin *>(d))
                f->cmdMenu_Click(1);
        };
    }
    // Accepts the number prompt or the case header with whatever they hold. On a number prompt
    // nobody typed into, this means an empty number and year, hence the unfiltered list.
    static Azione conferma()
    {
        return [](QDialog *d) {
            if (auto *p = qobject_cast<SelezionaPratica *>(d))
                p->cmdConferma_Click();
            else if (auto *h = qobject_cast<DatiPratica *>(d))
                h->cmdMenu_Nuovo_Click(0);
        };
    }
    // Fills the number prompt and confirms it. The strings are captured by value because the
    // action runs later, inside the trigger, when the arguments are gone. The static_cast requires
    // that this action be queued exactly at the step where SelezionaPratica opens.
    static Azione numero(const QString &n, const QString &a)
    {
        return [n, a](QDialog *d) {
            auto *p = static_cast<SelezionaPratica *>(d);
            p->txtNumeroPratica->setText(n);
            p->txtAnnoPratica->setText(a);
            p->cmdConferma_Click();
        };
    }
    // Answers the case list with a command: 0 starts a new case and 1 edits the selected one. The
    // row is selected only if the model has it, so with an empty list the command is still sent,
    // but without a selection.
    static Azione elenco(int comando, int riga = 0)
    {
        return [comando, riga](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            if (l->modello().Rows() > riga)
                l->selezionaRiga(riga);
            l->cmdMenu_Nuovo_Click(comando);
        };
    }
    // Picks kind t in the kind choice. The values used in the table are 1 and 2; -1 is the cancel
    // code and belongs to annulla().
    static Azione tipo(int t)
    {
        return [t](QDialog *d) { static_cast<SceltaVizar *>(d)->scegli(t); };
    }

private slots:
    // QtTest runs this before every test function and before every data row, so each row starts
    // with an empty settings directory, two known cases and no verified password.
    void init()
    {
        config = std::make_unique<QTemporaryDir>();
        // Set before the main window is built and before any test writes a setting, so that the
        // passwords stored by one row are not found by the next.
        qputenv("NERILO_CONFIG_DIR", config->path().toUtf8());
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        archivio = std::make_unique<ArchivioDiProva>(o);
        // Case 5/2024 keeps the default kind and case 6/2024 is of kind 2. The filtering tests
        // rely on this difference: an unfiltered list for kind 0 shows the first and leaves out
        // the second.
        InserisciPratica(archivio->db(), {.id = 1, .numero = 5, .anno = 2024});
        InserisciPratica(archivio->db(), {.id = 2, .numero = 6, .anno = 2024, .tipo = 2, .danneggiato = "Gli eredi", .defunto = "Bruni"});
        m = std::make_unique<MDIMain>();
        // Answers 1 for the help-button preference and 0 for any other, whatever the settings
        // hold. That is why catena() can require aiuto to be true for each recorded opening.
        m->leggiPreferenza = [](const QString &c) { return QVariant(c == QLatin1String("MostraPulsantiAiuto") ? 1 : 0); };
        CollegaComandiPratiche(*m);
        aperture.clear();
        // Takes the place of the real calculation window. The lambda captures this, so cleanup()
        // replaces it with an empty function.
        ImpostaAperturaCalcoloVizar([this](int t, bool morte, bool aiuto) { aperture << Apertura{t, morte, aiuto}; });
        Funzioni().bPasswordVerificata = false;
        PraticaCorrente() = IntestazionePratica{};
    }

    // The window goes before the archive, because its commands work on that database and must not
    // outlive it.
    void cleanup()
    {
        m.reset();
        archivio.reset();
        ImpostaAperturaCalcoloVizar({});
    }

    // Each command through to the calculation window, and "Annulla" at each
    // of its steps, which opens nothing further and writes nothing.
    void catena_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QList<Azione>>("azioni");
        QTest::addColumn<QStringList>("finestre");
        QTest::addColumn<int>("tipo");   // -1: the calculation window does not open
        QTest::addColumn<bool>("morte");

        // The three base menu names; the death variants are built by adding "_Morte".
        const QString nuova = "itmVizarNuovaPratica", modifica = "itmVizarModificaPratica", seleziona = "itmVizarSelezionaPratica";
        QTest::newRow("nuova") << nuova << QList<Azione>{conferma()} << QStringList{"DatiPratica"} << 0 << false;
        QTest::newRow("nuova annulla") << nuova << QList<Azione>{annulla()} << QStringList{"DatiPratica"} << -1 << false;
        // A full edit chain: 5/2024 typed in the prompt, command 1 in the list, header confirmed.
        // The calculation window then opens once, with kind 0 and the death flag off.
        QTest::newRow("modifica") << modifica << QList<Azione>{numero("5", "2024"), elenco(1), conferma()}
                                  << QStringList{"SelezionaPratica", "Pratiche", "DatiPratica"} << 0 << false;
        QTest::newRow("modifica annulla numero") << modifica << QList<Azione>{annulla()} << QStringList{"SelezionaPratica"} << -1 << false;
        // conferma() leaves number and year empty here, so the list opens unfiltered and is then
        // closed; the header must not appear.
        QTest::newRow("modifica annulla elenco") << modifica << QList<Azione>{conferma(), annulla()}
                                                 << QStringList{"SelezionaPratica", "Pratiche"} << -1 << false;
        QTest::newRow("modifica annulla intestazione") << modifica << QList<Azione>{numero("5", "2024"), elenco(1), annulla()}
                                                       << QStringList{"SelezionaPratica", "Pratiche", "DatiPratica"} << -1 << false;
        QTest::newRow("seleziona nuova") << seleziona << QList<Azione>{elenco(0), conferma()}
                                         << QStringList{"Pratiche", "DatiPratica"} << 0 << false;
        QTest::newRow("seleziona annulla") << seleziona << QList<Azione>{annulla()} << QStringList{"Pratiche"} << -1 << false;
        // The death variant asks for the kind before the header. Choosing 1 must reach the
        // recorder as kind 1 with the death flag on.
        QTest::newRow("morte nuova") << nuova + "_Morte" << QList<Azione>{tipo(1), conferma()}
                                     << QStringList{"SceltaVizar", "DatiPratica"} << 1 << true;
        QTest::newRow("morte nuova annulla tipo") << nuova + "_Morte" << QList<Azione>{annulla()} << QStringList{"SceltaVizar"} << -1 << false;
        QTest::newRow("morte nuova annulla intestazione") << nuova + "_Morte" << QList<Azione>{tipo(2), annulla()}
                                                          << QStringList{"SceltaVizar", "DatiPratica"} << -1 << false;
        // A case chosen for editing keeps its own kind: no kind question.
        QTest::newRow("morte modifica") << modifica + "_Morte" << QList<Azione>{numero("6", "2024"), elenco(1), conferma()}
                                        << QStringList{"SelezionaPratica", "Pratiche", "DatiPratica"} << 2 << false;
        // Starting a new case from the list puts the kind question between the list and the
        // header, so the order of the three window names matters as well as their presence.
        QTest::newRow("morte seleziona nuova") << seleziona + "_Morte" << QList<Azione>{elenco(0), tipo(1), conferma()}
                                               << QStringList{"Pratiche", "SceltaVizar", "DatiPratica"} << 1 << true;
        QTest::newRow("morte seleziona annulla tipo") << seleziona + "_Morte" << QList<Azione>{elenco(0), annulla()}
                                                      << QStringList{"Pratiche", "SceltaVizar"} << -1 << false;
        QTest::newRow("morte seleziona annulla") << seleziona + "_Morte" << QList<Azione>{annulla()} << QStringList{"Pratiche"} << -1 << false;
    }
    void catena()
    {
        QFETCH(QString, voce);
        QFETCH(QList<Azione>, azioni);
        QFETCH(QStringList, finestre);
        QFETCH(int, tipo);
        QFETCH(bool, morte);
        // Both helpers must exist before the trigger, so that message boxes and modal windows
        // opened by the command find an answer instead of waiting for a user.
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        for (const Azione &a : azioni)
            modali.accoda(a);
        QVERIFY(m->voce(voce)->isEnabled());
        // trigger() runs the whole chain of nested modal windows and returns when the last has
        // closed, so the checks below see the final state.
        m->voce(voce)->trigger();
        QCOMPARE(modali.aperte(), finestre);
        QCOMPARE(modali.inattese(), 0);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        // A negative kind in the table means a cancelled chain: nothing may be recorded. Otherwise
        // exactly one opening is expected, so a command that opened the window twice would fail
        // too.
        if (tipo < 0) {
            QVERIFY(aperture.isEmpty());
        } else {
            QCOMPARE(aperture.size(), 1);
            QCOMPARE(aperture.first().tipo, tipo);
            QCOMPARE(aperture.first().morte, morte);
            QVERIFY(aperture.first().aiuto);
        }
        // The header collects; only the copy of a duplicate writes, and none ran here.
        QCOMPARE(Conta(archivio->db(), "Pratiche"), qint64(2));
    }

    // A typed number shows only that case; a number and year left empty show all.
    void modificaConNumero()
    {
        ModaliArchivio modali;
        int righe = -1;
        modali.accoda(numero("6", "2024"));
        // Reads the row count while the list is still open, then builds the cancel action and runs
        // it at once on the same window. Capturing righe by reference is sound because the action
        // runs within the trigger below.
        modali.accoda([&](QDialog *d) { righe = static_cast<Pratiche *>(d)->modello().Rows(); annulla()(d); });
        m->voce("itmVizarModificaPratica_Morte")->trigger();
        QCOMPARE(righe, 1);
        modali.accoda(conferma());
        modali.accoda([&](QDialog *d) { righe = static_cast<Pratiche *>(d)->modello().Rows(); annulla()(d); });
        m->voce("itmVizarModificaPratica")->trigger();
        QCOMPARE(righe, 1);   // kind 0 only
    }

    // The password gate: asked once per run; cancelled, it stops before the reset.
    void cancelloPassword()
    {
        RisposteMessaggi risposte;
        // Protection is switched on directly in the settings, and the password is stored in
        // capitals because the login field turns typed letters into capitals.
        ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::ProteggiConPassword, "1");
        ScriviPasswordPratiche("SEGRETA");
        // A marker in the global current case. If it survives, the command stopped at the password
        // before clearing the case; the new-case command further down does clear it.
        PraticaCorrente().strAppunti = "da tenere";
        ModaliArchivio modali;
        modali.accoda(annulla());
        m->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.aperte(), QStringList{"frmLogin"});
        QCOMPARE(PraticaCorrente().strAppunti, QString("da tenere"));
        // The new-case commands never ask.
        modali.accoda(annulla());
        m->voce("itmVizarNuovaPratica")->trigger();
        QCOMPARE(modali.aperte().last(), QString("DatiPratica"));
        QVERIFY(PraticaCorrente().strAppunti.isEmpty());
        // Typing "segreta" gives "SEGRETA" in the field, which matches the stored password. With a
        // password already stored, the single field txtPrimaPassword is enough.
        modali.accoda([](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            QTest::keyClicks(f->txtPrimaPassword, "segreta");
            f->cmdMenu_Click(0);
        });
        modali.accoda(annulla());
        m->voce("itmVizarSelezionaPratica")->trigger();
        // mid(2) skips the two windows already opened above, frmLogin and DatiPratica, and leaves
        // those of this trigger.
        QCOMPARE(modali.aperte().mid(2), (QStringList{"frmLogin", "Pratiche"}));
        QVERIFY(Funzioni().bPasswordVerificata);
        // Second request in the same run: one queued answer suffices, because the verified flag
        // lets the command go straight to the list.
        modali.accoda(annulla());
        m->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.aperte().last(), QString("Pratiche"));
        QCOMPARE(modali.inattese(), 0);
    }

    // The dialog: mode × input → message, answer and stored password.
    void dialogoPassword_data()
    {
        QTest::addColumn<QString>("memorizzata");   // stored value ("" none; "digest:X" the digest of X)
        QTest::addColumn<bool>("modifica");
        QTest::addColumn<QStringList>("digitate");  // the fields of the mode, in order
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<int>("esito");             // 1 true, 0 false, -1 still open
        QTest::addColumn<QString>("valida");        // a password the stored value verifies afterwards

        QTest::newRow("prima") << "" << false << QStringList{"abc", "abc"} << "" << 1 << "ABC";
        QTest::newRow("prima vuota") << "" << false << QStringList{"", ""} << "Il campo \"Password\" non può essere vuoto" << -1 << "";
        QTest::newRow("prima senza conferma") << "" << false << QStringList{"abc", ""}
                                              << "Il campo \"Conferma password\" non può essere vuoto" << -1 << "";
        QTest::newRow("prima diverse") << "" << false << QStringList{"abc", "abd"}
                                       << "I campi \"Password\" e \"Conferma password\" sono diversi" << -1 << "";
        QTest::newRow("controllo giusta") << "digest:ABC" << false << QStringList{"abc"} << "" << 1 << "ABC";
        QTest::newRow("controllo errata") << "digest:ABC" << false << QStringList{"abd"} << "La password non è corretta" << 0 << "ABC";
        // An old reversible value is no digest: it never matches.
        QTest::newRow("non digest") << "ABC" << false << QStringList{"abc"} << "La password non è corretta" << 0 << "";
        QTest::newRow("modifica") << "digest:ABC" << true << QStringList{"abc", "nuova", "nuova"}
                                  << "La password è stata modificata con successo" << 1 << "NUOVA";
        // A wrong current password in change mode leaves the dialog open (-1), while a wrong one
        // in plain checking closes it with false (0). In both cases the old password stays valid.
        QTest::newRow("modifica attuale errata") << "digest:ABC" << true << QStringList{"xyz", "nuova", "nuova"}
                                                 << "La password non è corretta" << -1 << "ABC";
        QTest::newRow("modifica diverse") << "digest:ABC" << true << QStringList{"abc", "nuova", "nuovo"}
                                          << "I campi \"Nuova password\" e \"Conferma password\" sono diversi" << -1 << "ABC";
        QTest::newRow("modifica senza nuova") << "digest:ABC" << true << QStringList{"abc", "", ""}
                                              << "Il campo \"Nuova password\" non può essere vuoto" << -1 << "ABC";
    }
    void dialogoPassword()
    {
        QFETCH(QString, memorizzata);
        QFETCH(bool, modifica);
        QFETCH(QStringList, digitate);
        QFETCH(QString, messaggio);
        QFETCH(int, esito);
        QFETCH(QString, valida);
        using namespace Impostazioni;
        // The prefix has seven characters, so mid(7) turns "digest:ABC" into "ABC", which is
        // stored as a digest. A value without the prefix is written raw, and an empty one leaves
        // the setting absent.
        if (memorizzata.startsWith("digest:"))
            ScriviPasswordPratiche(memorizzata.mid(7));
        else if (!memorizzata.isEmpty())
            ScriviImpostazione(Preferenze, Password, memorizzata);
        RisposteMessaggi risposte;
        bool ok = false;
        bool chiusa = false;
        // The dialog gives its answer through the pointer to ok. It is never executed here: the
        // test calls its handlers directly, and the finished signal tells whether it closed.
        frmLogin f(&ok);
        connect(&f, &QDialog::finished, this, [&]() { chiusa = true; });
        f.Form_Load();
        // Any stored value, even one that is no digest, counts as an existing password: the dialog
        // then asks for it instead of a first one, and button 2, which switches to change mode, is
        // enabled.
        QCOMPARE(f.primaPassword(), memorizzata.isEmpty());
        QCOMPARE(f.cmdMenu[2]->isEnabled(), !memorizzata.isEmpty());
        if (modifica)
            f.cmdMenu_Click(2);
        // Fields in the order in which digitate lists them. A row that only checks a password has
        // one entry, so the loop stops before the confirmation field.
        QList<QLineEdit *> campi = modifica ? QList<QLineEdit *>{f.txtPassword, f.txtNuovaPassword, f.txtConfermaPassword}
                                            : QList<QLineEdit *>{f.txtPrimaPassword, f.txtConfermaPrimaPassword};
        for (int i = 0; i < digitate.size(); ++i)
            QTest::keyClicks(campi[i], digitate[i]);
        f.cmdMenu_Click(0);
        // An empty expected text also proves something: no message was shown.
        QCOMPARE(risposte.ultimoTesto(), messaggio);
        QCOMPARE(chiusa, esito >= 0);
        // ok has a meaning only once the dialog has closed, so it is not compared while it is
        // still open.
        if (esito >= 0)
            QCOMPARE(ok, esito == 1);
        // Success in any mode marks the password as verified, including setting a first one or
        // changing it.
        QCOMPARE(Funzioni().bPasswordVerificata, esito == 1);
        // Rows with no valid password check that "ABC" is refused: after a rejected first entry
        // nothing was stored, and a raw "ABC" in the settings does not verify itself.
        if (!valida.isEmpty())
            QVERIFY(VerificaPasswordPratiche(valida));
        else
            QVERIFY(!VerificaPasswordPratiche("ABC"));
        Funzioni().bPasswordVerificata = false;
    }

    void frmLoginCampi()
    {
        bool ok = false;
        frmLogin f(&ok);
        f.Form_Load();
        // Twelve letters typed, ten kept, in capitals: the field cuts at its maximum length.
        QTest::keyClicks(f.txtPrimaPassword, "abcdefghijkl");
        QCOMPARE(f.txtPrimaPassword->text(), QString("ABCDEFGHIJ"));
        // A pasted password (paste goes through insert) is in capitals too,
        // or a typed one would never match it.
        f.txtConfermaPrimaPassword->insert("abc");
        QCOMPARE(f.txtConfermaPrimaPassword->text(), QString("ABC"));
        QCOMPARE(f.txtPrimaPassword->echoMode(), QLineEdit::Password);
    }

    // The protection command: on through the question and a first password,
    // off again after the password; "SI" then "Annulla" leaves it off.
    void ciclo_protezione()
    {
        using namespace Impostazioni;
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        QAction *voce = m->voce("itmPrefPassword");
        QVERIFY(voce->isVisible());
        QVERIFY(!voce->isChecked());

        // First round: yes to the question, then cancel at the password. The check mark must end
        // up off even though trigger() flips a checkable action before its handler runs, and both
        // settings must read "0".
        modali.accoda([](QDialog *d) { static_cast<msgChiediPassword *>(d)->cmdMenu_Click(0); });
        modali.accoda(annulla());
        voce->trigger();
        QVERIFY(!voce->isChecked());
        QCOMPARE(LeggiImpostazione(Preferenze, ProteggiConPassword), QString("0"));
        QCOMPARE(LeggiImpostazione(Preferenze, ChiediPassword), QString("0"));

        modali.accoda([](QDialog *d) { static_cast<msgChiediPassword *>(d)->cmdMenu_Click(0); });
        modali.accoda([](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            // Exactly ten characters, so the field limit cuts nothing and the password stored is
            // "RISERVATA1".
            QTest::keyClicks(f->txtPrimaPassword, "Riservata1");
            QTest::keyClicks(f->txtConfermaPrimaPassword, "Riservata1");
            f->cmdMenu_Click(0);
        });
        voce->trigger();
        QVERIFY(voce->isChecked());
        QCOMPARE(LeggiImpostazione(Preferenze, ProteggiConPassword), QString("1"));
        QCOMPARE(LeggiImpostazione(Preferenze, ChiediPassword), QString("1"));
        QVERIFY(VerificaPasswordPratiche("RISERVATA1"));
        // The settings file holds the digest only: no plain, scrambled or base64 form.
        QFile file(PercorsoImpostazioni());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contenuto = file.readAll();
        // Looks for the password in the raw bytes of the file, as stored, as typed and as
        // CodificaStringa would write it, so a leak under any key is caught.
        for (const QString &forma : {QString("RISERVATA1"), QString("Riservata1"), CodificaStringa("RISERVATA1")})
            QVERIFY(!contenuto.contains(forma.toUtf8()));
        QVERIFY(!contenuto.contains(QByteArray("RISERVATA1").toBase64()));
        QVERIFY(LeggiImpostazione(Preferenze, Password).startsWith("pbkdf2$"));

        // Off: the password first, then every key goes.
        Funzioni().bPasswordVerificata = true;
        // The verified flag was just set to true, yet the password window must still open:
        // switching protection off asks again. Setting it also gives weight to the last check,
        // which requires the flag to be cleared.
        modali.accoda([](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            QCOMPARE(f->windowTitle(), QString("Richiesta password"));
            QTest::keyClicks(f->txtPrimaPassword, "riservata1");
            f->cmdMenu_Click(0);
        });
        voce->trigger();
        QVERIFY(!voce->isChecked());
        QVERIFY(LeggiImpostazione(Preferenze, Password).isEmpty());
        QVERIFY(LeggiImpostazione(Preferenze, ProteggiConPassword).isEmpty());
        QVERIFY(LeggiImpostazione(Preferenze, ChiediPassword).isEmpty());
        QVERIFY(!Funzioni().bPasswordVerificata);
        QCOMPARE(modali.inattese(), 0);
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestComandiPratiche)
#include "tst_comandipratiche.moc"
