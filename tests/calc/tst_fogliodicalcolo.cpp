// The heirs' distribution sheet in its window, on a copy of the shipped
// archive: the template shares the amount as the shares are typed, with the
// alarm on a shortfall; the names proposed; the overwrite question; save and
// reopen keep every value, formula, lock and note; the workbook export; the
// printout's text and its direct print; the failures named with their file;
// every text whole in its cell; the age-column choice.
#include "calc/CalcoloVizar.h"
#include "calc/FoglioDiCalcolo.h"
#include "calc/RipartizioneEredi.h"
#include "calc/SceltaColonna.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "db/Archivio.h"
#include "platform/Impaginatore.h"
#include "platform/PacchettoZip.h"
#include "platform/Percorsi.h"
#include "reports/ImportoDovuto.h"
#include "support/ProgrammiEsterni.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/LocaleItaliano.h"
#include "support/PraticheDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "core/Valori.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<FoglioDiCalcolo> apri(const QString &somma)
{
    auto f = std::make_unique<FoglioDiCalcolo>();
    f->strSommaDaRipartire = somma;
    f->Form_Load();
    f->show();
    return f;
}

// Types into a cell of the sheet as the user does and confirms with Enter.
void scrivi(FoglioDiCalcolo &f, const QString &cella, const QString &testo)
{
    int r = 0, c = 0;
    QVERIFY(FoglioElettronico::DaNomeCella(cella, r, c));
    QTableView *v = f.grdExcel;
    v->setCurrentIndex(v->model()->index(r - 1, c - 1));
    v->setFocus();
    QTest::keyClicks(v, testo.left(1));
    auto *editor = qobject_cast<QLineEdit *>(f.focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, testo.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an edit ended by Enter from its event loop.
    QCoreApplication::processEvents();
}

void spunta(FoglioDiCalcolo &f, const QString &cella)
{
    int r = 0, c = 0;
    FoglioElettronico::DaNomeCella(cella, r, c);
    f.grdExcel->model()->setData(f.grdExcel->model()->index(r - 1, c - 1), Qt::Checked, Qt::CheckStateRole);
}

QString mostrato(FoglioDiCalcolo &f, const QString &cella)
{
    int r = 0, c = 0;
    FoglioElettronico::DaNomeCella(cella, r, c);
    return f.grdExcel->model()->index(r - 1, c - 1).data().toString();
}

// A printer that writes a PDF file, standing for the system's default one.
std::unique_ptr<QPrinter> stampantePdf(const QString &file)
{
    auto s = std::make_unique<QPrinter>(QPrinter::HighResolution);
    s->setOutputFormat(QPrinter::PdfFormat);
    s->setOutputFileName(file);
    return s;
}

} // namespace

class TestFoglioDiCalcolo : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioCalcolo> m_archivio;

private slots:
    void init()
    {
        m_archivio = std::make_unique<ArchivioCalcolo>();
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("7");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2010");
        CollegamentiCalcolo() = {};
    }
    void cleanup() { m_archivio.reset(); }

    void nomiProposti_data()
    {
        QTest::addColumn<qint32>("id");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("anno");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QString>("errore");
        QTest::addColumn<QString>("causa");
        QTest::addColumn<bool>("occupato");
        QTest::newRow("mai registrata") << -1 << "7" << "2010" << "RipartizioneEredi_2010-000007-000" << QString() << QString()
                                        << false;
        QTest::newRow("registrata") << 5 << "123" << "2009" << "RipartizioneEredi_2009-000123-001" << QString() << QString()
                                    << false;
        // Number and year as typed: a "/" would put the name in another folder.
        QTest::newRow("numero con barra") << -1 << "123/2024" << "2024" << "RipartizioneEredi_2024-123-20-000" << QString()
                                          << QString() << false;
        QTest::newRow("caratteri di controllo") << -1 << "12\n\t3" << "20\u000124" << "RipartizioneEredi_2024-0123-000" << QString()
                                                << QString() << false;
        // Its row gone from the archive: said once, and no "-000" of a case never saved.
        const QString illeggibile = QStringLiteral("Il progressivo della pratica n. 123/2009 non può essere letto dall'archivio:\r");
        QTest::newRow("progressivo illeggibile") << 99 << "123" << "2009" << "RipartizioneEredi_2009-000123" << illeggibile
                                                 << "La pratica non è più nell'archivio" << false;
        // Another program writing the archive: the case is there, the archive busy.
        QTest::newRow("archivio occupato") << 5 << "123" << "2009" << "RipartizioneEredi_2009-000123" << illeggibile
                                           << "L'archivio è in uso da parte di un altro utente." << true;
    }
    void nomiProposti()
    {
        QFETCH(qint32, id);
        QFETCH(QString, numero);
        QFETCH(QString, anno);
        QFETCH(QString, atteso);
        QFETCH(QString, errore);
        QFETCH(QString, causa);
        QFETCH(bool, occupato);
        RisposteMessaggi risposte;
        PraticaDiProva p;
        p.id = 5;
        p.numero = 123;
        p.anno = 2009;
        InserisciPratica(m_archivio->db(), p);
        std::unique_ptr<Database> altroProgramma;
        if (occupato) {
            // The program's connection waits a moment only, not the usual seconds.
            ChiudiArchivio();
            ApriArchivio(m_archivio->cartella(), strPasswordArchivioPredefinita, 50);
            altroProgramma = std::make_unique<Database>(PercorsoArchivio(m_archivio->cartella()), strPasswordArchivioPredefinita);
            altroProgramma->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        PraticaCorrente().lngIDPratica = id;
        PraticaCorrente().strNumeroPratica = numero;
        PraticaCorrente().strAnnoPratica = anno;
        auto f = apri(QStringLiteral("1,00"));
        QStringList proposte, cartelle;
        f->scegliNomeFile = [&](QWidget *, const QString &s, const QString &cartella) {
            proposte << s;
            cartelle << cartella;
            return QString();
        };
        f->cmdSalva->click();
        f->cmdEsporta->click();
        // The export proposes what the save proposes, both in the program's
        // own folder of the user.
        QCOMPARE(proposte, (QStringList{atteso, atteso}));
        QCOMPARE(cartelle, (QStringList{CartellaDatiUtente(), CartellaDatiUtente()}));
        if (errore.isEmpty()) {
            QVERIFY(risposte.messaggi().isEmpty());
        } else {
            QCOMPARE(risposte.messaggi().size(), 2);   // the save's, the export's
            QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
            QVERIFY2(risposte.ultimoTesto().startsWith(errore), qPrintable(risposte.ultimoTesto()));
            QVERIFY2(risposte.ultimoTesto().contains(causa), qPrintable(risposte.ultimoTesto()));
            // The case by its number and year only, never by its key in the archive.
            QVERIFY2(!risposte.ultimoTesto().contains(QString::number(id)), qPrintable(risposte.ultimoTesto()));
        }
    }

    // Every text of the sheet whole in its cell, measured with the cell's own
    // font: a title wider than its column, the note line under the table
    // running on over the empty cells, a category typed longer than its cell.
    void testiInteri_data()
    {
        QTest::addColumn<QString>("cella");
        QTest::addColumn<QString>("scritto");
        QTest::newRow("titolo di D") << "D1" << QString();
        QTest::newRow("riga della nota") << "A13" << QString();
        QTest::newRow("categoria lunga") << "B7" << "Eredi testamentari del fratello premorto del defunto";
    }
    void testiInteri()
    {
        QFETCH(QString, cella);
        QFETCH(QString, scritto);
        RisposteMessaggi risposte;
        auto f = apri(QStringLiteral("90.000,00"));
        f->resize(1343, 546);   // its placement on a 1366 x 768 screen
        if (!scritto.isEmpty())
            scrivi(*f, cella, scritto);
        int r = 0, c = 0;
        QVERIFY(FoglioElettronico::DaNomeCella(cella, r, c));
        const QModelIndex i = f->grdExcel->model()->index(r - 1, c - 1);
        const QString testo = i.data().toString();
        QVERIFY(!testo.isEmpty());
        // The width the view's own delegate asks for to draw the text whole
        // (with the cell's font and the style's margins), against the cell's.
        QStyleOptionViewItem o;
        o.initFrom(f->grdExcel->viewport());
        const int serve = f->grdExcel->itemDelegate()->sizeHint(o, i).width();
        const int spazio = f->grdExcel->visualRect(i).width();
        QVERIFY2(serve <= spazio, qPrintable(QStringLiteral("%1: %2 > %3").arg(testo).arg(serve).arg(spazio)));
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // The template shares the amount: the ticked categories by their
    // fraction, each heir's part, the total and the alarm.
    void ripartizione()
    {
        RisposteMessaggi risposte;
        auto f = apri(QStringLiteral("90.000,00"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Foglio di calcolo"));
        QCOMPARE(f->grdExcel->currentIndex().row(), 2);
        QCOMPARE(f->grdExcel->currentIndex().column(), 0);
        QCOMPARE(mostrato(*f, QStringLiteral("A3")), QStringLiteral("90.000,00"));
        QVERIFY(f->Foglio().CellaA(3, 1).grassetto);
        QCOMPARE(f->Foglio().CellaA(3, 1).punti, 10.0);
        spunta(*f, QStringLiteral("C3"));
        spunta(*f, QStringLiteral("C4"));
        scrivi(*f, QStringLiteral("E3"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("F3"), QStringLiteral("4"));
        scrivi(*f, QStringLiteral("D4"), QStringLiteral("3"));
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("3"));
        scrivi(*f, QStringLiteral("F4"), QStringLiteral("4"));
        QCOMPARE(mostrato(*f, QStringLiteral("G3")), QStringLiteral("22.500,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("G4")), QStringLiteral("67.500,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("H4")), QStringLiteral("22.500,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("G12")), QStringLiteral("90.000,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("F16")), QString());
        // An edited share: the totals follow and the alarm names the shortfall.
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("2"));
        QCOMPARE(mostrato(*f, QStringLiteral("G4")), QStringLiteral("45.000,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("G12")), QStringLiteral("67.500,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("F16")), QStringLiteral("In difetto:"));
        QCOMPARE(mostrato(*f, QStringLiteral("G16")), QStringLiteral("22.500,00"));
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("4"));
        QCOMPARE(mostrato(*f, QStringLiteral("F16")), QStringLiteral("In eccesso:"));
        // Thirds: no alarm for the rounding of the shown cents.
        scrivi(*f, QStringLiteral("E3"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("F3"), QStringLiteral("3"));
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("2"));
        scrivi(*f, QStringLiteral("F4"), QStringLiteral("3"));
        QCOMPARE(mostrato(*f, QStringLiteral("F16")), QString());

        // A locked formula: typing and Delete change nothing.
        const QString prima = f->Foglio().CellaA(3, 7).testo;
        f->grdExcel->setCurrentIndex(f->grdExcel->model()->index(2, 6));
        QTest::keyClick(f->grdExcel, Qt::Key_Delete);
        QTest::keyClicks(f->grdExcel, QStringLiteral("5"));
        QCOMPARE(f->Foglio().CellaA(3, 7).testo, prima);
        // Delete empties a cell the user fills.
        f->grdExcel->setCurrentIndex(f->grdExcel->model()->index(3, 3));
        QTest::keyClick(f->grdExcel, Qt::Key_Delete);
        QCOMPARE(f->Foglio().CellaA(4, 4).testo, QString());
        // The children's share then reaches no heir: the alarm in its place.
        QCOMPARE(mostrato(*f, QStringLiteral("H4")), QStringLiteral("Manca il n. eredi"));

        // The nine notes, as tips.
        for (const char *cella : {"A1", "B1", "C1", "D1", "E1", "G2", "H2", "A13", "F16"}) {
            int r = 0, c = 0;
            FoglioElettronico::DaNomeCella(QString::fromLatin1(cella), r, c);
            QVERIFY2(!f->grdExcel->model()->index(r - 1, c - 1).data(Qt::ToolTipRole).toString().isEmpty(), cella);
        }
        QVERIFY(f->Foglio().CellaA(1, 3).nota.contains(QStringLiteral("per l’utente.\r\nSe la casella")));
        QVERIFY(f->Foglio().CellaA(1, 1).nota.contains(QStringLiteral("\"Danno da morte jure hereditatis\"")));
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // Save, the overwrite question, reopen: the same sheet, the caption,
    // the saved amount, the next proposal.
    void salvaERiapri()
    {
        RisposteMessaggi risposte;
        QTemporaryDir d;
        auto f = apri(QStringLiteral("90.000,00"));
        spunta(*f, QStringLiteral("C4"));
        scrivi(*f, QStringLiteral("D4"), QStringLiteral("2"));
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("F4"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("B7"), QStringLiteral("Eredi \"testamentari\""));
        const QString base = d.filePath(QStringLiteral("RipartizioneEredi_2010-000007-000"));
        int domande = 0;
        f->scegliNomeFile = [&](QWidget *, const QString &, const QString &) {
            ++domande;
            return domande <= 2 ? base : QString();
        };
        f->cmdSalva->click();
        QVERIFY(QFile::exists(base + QStringLiteral(".ss7")));
        QCOMPARE(domande, 1);
        // The user is told where the file went.
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il foglio di calcolo è stato salvato nel file\r\"") + base + QStringLiteral(".ss7\""));
        risposte.svuota();
        // An existing name: the question, No the default; No asks for another name.
        f->cmdSalva->click();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il file\r\"") + base + QStringLiteral(".ss7\" già esiste.\rLo sovrascrivo?"));
        QCOMPARE(risposte.messaggi().last().predefinito, 1);
        QCOMPARE(domande, 3);   // No, then the dialog again, cancelled
        risposte.accoda(0);
        domande = 0;
        f->cmdSalva->click();
        QCOMPARE(domande, 1);
        // A name given with its extension (a full path pasted) gets it once.
        f->scegliNomeFile = [&](QWidget *, const QString &, const QString &) { return d.filePath(QStringLiteral("copia.SS7")); };
        f->cmdSalva->click();
        QCOMPARE(QDir(d.path()).entryList({QStringLiteral("copia*")}), QStringList{QStringLiteral("copia.SS7")});
        const FoglioElettronico salvato = f->Foglio();
        f.reset();

        auto r = apri(QStringLiteral("1,00"));
        r->scegliFile = [&](QWidget *, const QString &pattern) {
            return pattern == QLatin1String("*.ss7") ? base : QString();
        };
        r->cmdApri->click();
        QCOMPARE(r->windowTitle(), QStringLiteral("Foglio di calcolo - RipartizioneEredi_2010-000007-000.ss7"));
        QVERIFY(r->Foglio() == salvato);
        QCOMPARE(mostrato(*r, QStringLiteral("A3")), QStringLiteral("90.000,00"));
        QCOMPARE(mostrato(*r, QStringLiteral("H4")), QStringLiteral("45.000,00"));
        QCOMPARE(r->Foglio().CellaA(7, 2).testo, QStringLiteral("Eredi \"testamentari\""));
        QCOMPARE(r->grdExcel->currentIndex().row(), 2);
        QStringList proposte;
        r->scegliNomeFile = [&proposte](QWidget *, const QString &s, const QString &) {
            proposte << s;
            return QString();
        };
        r->cmdSalva->click();
        r->cmdEsporta->click();
        QCOMPARE(proposte, (QStringList{"RipartizioneEredi_2010-000007-000", "RipartizioneEredi_2010-000007-000"}));
        // A cancelled reopen leaves the caption and the sheet.
        r->scegliFile = [](QWidget *, const QString &) { return QString(); };
        r->grdExcel->setCurrentIndex(r->grdExcel->model()->index(5, 5));
        r->cmdApri->click();
        QCOMPARE(r->windowTitle(), QStringLiteral("Foglio di calcolo - RipartizioneEredi_2010-000007-000.ss7"));
        QCOMPARE(r->grdExcel->currentIndex().row(), 2);
        QCOMPARE(r->grdExcel->currentIndex().column(), 0);
        // A file that is no sheet of ours: named, nothing replaced.
        QFile altro(d.filePath(QStringLiteral("altro.ss7")));
        QVERIFY(altro.open(QIODevice::WriteOnly));
        altro.write("{}");
        altro.close();
        r->scegliFile = [&](QWidget *, const QString &) { return d.filePath(QStringLiteral("altro")); };
        risposte.svuota();
        r->cmdApri->click();
        QVERIFY(risposte.ultimoTesto().contains(d.filePath(QStringLiteral("altro.ss7"))));
        QVERIFY(r->Foglio() == salvato);
    }

    // Hostile sheet files through "Recupera file": one beyond a limit is
    // refused with its cause and the sheet stays as it was; one with values
    // beyond the numbers opens and shows its error values, never 0. A
    // formula typed beyond the nesting shows its error, and the sheet goes on.
    void fileOltreILimiti()
    {
        RisposteMessaggi risposte;
        auto f = apri(QStringLiteral("90.000,00"));
        const QString cartella = QStringLiteral(NERILO_SOURCE_DIR "/tests/platform/fogli/");
        const FoglioElettronico prima = f->Foglio();
        f->scegliFile = [&](QWidget *, const QString &) { return cartella + QStringLiteral("parentesi"); };
        f->cmdApri->click();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il file\r\"") + cartella
                                             + QStringLiteral("parentesi.ss7\"\rnon può essere aperto:\r"
                                                              "la formula supera i 64 livelli di annidamento (cella A1)"));
        QVERIFY(f->Foglio() == prima);
        QCOMPARE(f->windowTitle(), QStringLiteral("Foglio di calcolo"));

        risposte.svuota();
        f->scegliFile = [&](QWidget *, const QString &) { return cartella + QStringLiteral("numeri.ss7"); };
        f->cmdApri->click();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(mostrato(*f, QStringLiteral("B1")), QStringLiteral("#NUM!"));
        QCOMPARE(mostrato(*f, QStringLiteral("C1")), QStringLiteral("#NUM!"));

        scrivi(*f, QStringLiteral("D2"), QLatin1Char('=') + QString(70, QLatin1Char('(')) + QLatin1Char('1') + QString(70, QLatin1Char(')')));
        QCOMPARE(mostrato(*f, QStringLiteral("D2")), QStringLiteral("#LIMITE!"));
        // What the reading would refuse is not written.
        QTemporaryDir d;
        f->scegliNomeFile = [&](QWidget *, const QString &, const QString &) { return d.filePath(QStringLiteral("foglio")); };
        f->cmdSalva->click();
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il foglio di calcolo non è stato salvato nel file\r\"") + d.filePath(QStringLiteral("foglio.ss7"))
                                             + QStringLiteral("\":\ril foglio non potrebbe essere riaperto: la formula supera i 64 "
                                                              "livelli di annidamento (cella D2)"));
        QVERIFY(!QFile::exists(d.filePath(QStringLiteral("foglio.ss7"))));
        risposte.svuota();
        scrivi(*f, QStringLiteral("D2"), QStringLiteral("=B1&\"\""));
        QCOMPARE(mostrato(*f, QStringLiteral("D2")), QStringLiteral("#NUM!"));
        scrivi(*f, QStringLiteral("D2"), QStringLiteral("=1+1"));
        QCOMPARE(mostrato(*f, QStringLiteral("D2")), QStringLiteral("2"));
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // The workbook: one sheet of 28 characters, each formula with its value.
    void esportazione()
    {
        RisposteMessaggi risposte;
        QTemporaryDir d;
        auto f = apri(QStringLiteral("90.000,00"));
        spunta(*f, QStringLiteral("C4"));
        scrivi(*f, QStringLiteral("D4"), QStringLiteral("3"));
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("F4"), QStringLiteral("2"));
        const QString base = d.filePath(QStringLiteral("Ripartizione"));
        f->scegliNomeFile = [&](QWidget *, const QString &, const QString &) { return base; };
        f->cmdEsporta->click();
        const QString file = base + QStringLiteral(".xlsx");
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il foglio di calcolo è stato esportato nel file\r\"") + file + QLatin1Char('"'));
        const auto parti = LeggiPacchetto(file);
        QVERIFY(parti);
        QVERIFY(parti->value(QStringLiteral("xl/workbook.xml")).contains("name=\"Ripartizione somma tra eredi\""));
        const QByteArray foglio = parti->value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(foglio.contains("<f>IF(C4=\"Si\",IF(F4&gt;0,A3*E4/F4,0),0)</f><v>45000</v>"));
        QVERIFY(foglio.contains("<v>15000</v>"));

        if (!LibreOfficePresente(ModuloLibreOffice::Calc))
            QSKIP("LibreOffice Calc is not installed: the workbook's parts were checked, not its opening");
        QString errore;
        bool crash = false;
        const QString convertito = ConvertiConLibreOffice(file, QStringLiteral("csv"), d.path(), &errore, &crash);
        if (crash)
            QSKIP(MotivoCrashLibreOffice(errore).constData());
        QVERIFY2(!convertito.isEmpty(), qPrintable(errore));
        QFile csv(convertito);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(csv.readAll());
        QVERIFY2(testo.contains(QStringLiteral("45")) && testo.contains(QStringLiteral("15")), qPrintable(testo));
    }

    // A failed save, export or print names the file and the cause.
    void fallimenti()
    {
        RisposteMessaggi risposte;
        auto f = apri(QStringLiteral("10,00"));
        const QString base = QStringLiteral("/cartella-che-non-esiste/foglio");
        f->scegliNomeFile = [&](QWidget *, const QString &, const QString &) { return base; };
        f->cmdSalva->click();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(int(risposte.messaggi().last().tipo), int(TipoMessaggio::Errore));
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("Il foglio di calcolo non è stato salvato nel file\r\"") + base
                                                  + QStringLiteral(".ss7\":\r")));
        QVERIFY(risposte.ultimoTesto().size() > 70);
        f->cmdEsporta->click();
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("Il foglio di calcolo non è stato esportato nel file\r\"") + base
                                                  + QStringLiteral(".xlsx\":\r")));
        f->stampantePredefinita = [] { return stampantePdf(QStringLiteral("/cartella-che-non-esiste/foglio.pdf")); };
        f->cmdStampa->click();
        QVERIFY(risposte.ultimoTesto().startsWith(
            QStringLiteral("La stampa del foglio di calcolo non è riuscita su \"/cartella-che-non-esiste/foglio.pdf\"")));
    }

    // The printout: the sheet's shown values, one table.
    void stampa()
    {
        RisposteMessaggi risposte;
        auto f = apri(QStringLiteral("90.000,00"));
        spunta(*f, QStringLiteral("C3"));
        scrivi(*f, QStringLiteral("E3"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("F3"), QStringLiteral("2"));
        Impaginatore pagina;
        f->ImpaginaFoglio(pagina);
        QCOMPARE(pagina.numeroPagine(), 1);
        const QString testo = pagina.testoDocumento();
        QVERIFY(testo.contains(QStringLiteral("Foglio di calcolo")));
        QVERIFY(testo.contains(QStringLiteral("Coniuge\tSi") ) || testo.contains(QStringLiteral("Coniuge\t\t")));
        QVERIFY(testo.contains(QStringLiteral("45.000,00")));
        QVERIFY(testo.contains(QStringLiteral("In difetto:\t45.000,00")));
        // "Stampa" prints at once on the default printer (here a PDF file):
        // no dialog, the sheet's values on the page.
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("foglio.pdf"));
        int richieste = 0;
        f->stampantePredefinita = [&] {
            ++richieste;
            return stampantePdf(pdf);
        };
        f->cmdStampa->click();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(richieste, 1);
        QVERIFY(!QApplication::activeModalWidget());
        const QString stampato = UscitaProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(stampato.contains(QStringLiteral("Coniuge")) && stampato.contains(QStringLiteral("45.000,00")), qPrintable(stampato));

        // No printer configured: said, nothing printed.
        QFile::remove(pdf);
        f->stampantePredefinita = [] { return std::unique_ptr<QPrinter>(); };
        f->cmdStampa->click();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(),
                 QStringLiteral("Non è configurata alcuna stampante predefinita: il foglio di calcolo non è stato stampato."));
        QVERIFY(!QFile::exists(pdf));
    }

    // The age-column choice: the rule in use in bold, the buttons answer,
    // the close box keeps the rule.
    void sceltaColonna()
    {
        int regola = 1;
        {
            SceltaColonna s(&regola);
            QCOMPARE(s.windowTitle(), QStringLiteral("Scelta della colonna tabella/età"));
            QVERIFY(s.cmdEtaColonnaSuccessiva->font().bold());
            QVERIFY(!s.cmdEtaColonna->font().bold());
            QCOMPARE(s.lblIstruzioni->text().count(QLatin1Char('\n')), 13);
            QVERIFY(s.lblIstruzioni->text().contains(QStringLiteral("adulto di 40 anni e 3 mesi = colonna 41")));
            s.show();
            s.reject();
            QCOMPARE(regola, 1);
        }
        {
            SceltaColonna s(&regola);
            s.show();
            s.cmdEtaColonna->click();
            QCOMPARE(regola, 0);
            QVERIFY(!s.isVisible());
        }
        SceltaColonna s(&regola);
        QVERIFY(s.cmdEtaColonna->font().bold());
        s.cmdEtaColonnaSuccessiva->click();
        QCOMPARE(regola, 1);
    }

    // A ticked category with a share but no heir counted: its share reaches
    // nobody, and the per-heir cell says so instead of 0,00.
    void quotaSenzaEredi_data()
    {
        QTest::addColumn<QString>("eredi");
        QTest::addColumn<QString>("perErede");
        QTest::newRow("vuoto") << "" << "Manca il n. eredi";
        QTest::newRow("zero") << "0" << "Manca il n. eredi";
        QTest::newRow("tre") << "3" << "20.000,00";
    }
    void quotaSenzaEredi()
    {
        QFETCH(QString, eredi);
        QFETCH(QString, perErede);
        RisposteMessaggi risposte;
        auto f = apri(QStringLiteral("90.000,00"));
        spunta(*f, QStringLiteral("C4"));
        if (!eredi.isEmpty())
            scrivi(*f, QStringLiteral("D4"), eredi);
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("2"));
        scrivi(*f, QStringLiteral("F4"), QStringLiteral("3"));
        QCOMPARE(mostrato(*f, QStringLiteral("G4")), QStringLiteral("60.000,00"));
        QCOMPARE(mostrato(*f, QStringLiteral("H4")), perErede);
        // A category not ticked shares nothing and asks for nothing.
        QCOMPARE(mostrato(*f, QStringLiteral("H5")), QStringLiteral("0,00"));
    }

    // A case passed to the heirs whose advances exceed the damage: the sheet
    // is refused with the judgment's own words, no negative sum is shared.
    void accontiOltreIlDanno()
    {
        RisposteMessaggi risposte;
        ImpostaDataOggi(QDate(2024, 2, 1));
        QStringList somme;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"), 2);
        CollegamentiCalcolo().foglioDiCalcolo = [&somme](const QString &s) { somme << s; };
        Digita(w->txtEtà, QStringLiteral("35"));
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2023)"), true));
        Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        MostraPagina(*w, QStringLiteral("Acconti"));
        ScriviRiga(w->grdAcconti, 1, {"01-12-2023", "", "50000", "", "Acconto"});
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        QVERIFY2(ValoreCurrency(w->txtImportoE[6]->text()) < Money(), qPrintable(w->txtImportoE[6]->text()));
        risposte.svuota();
        QTest::mouseClick(w->cmdRipartizione, Qt::LeftButton);
        QVERIFY(somme.isEmpty());
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("Gli acconti versati (€ 50.000,00) superano il danno rivalutato")),
                 qPrintable(risposte.ultimoTesto()));
        QCOMPARE(risposte.ultimoTesto(), MotivoNessunImportoDovuto(w->ValoriStampa()));
        w->bPraticaModificata = false;
        ImpostaDataOggi(QDate());
    }

    // From the calculation window: the sheet opens with the total due of a
    // completed run, never after a run that stopped.
    void dallaFinestraDiCalcolo()
    {
        RisposteMessaggi risposte;
        ImpostaDataOggi(QDate(2024, 2, 1));
        QStringList somme;
        auto w = ApriNuovaPratica(2, false);
        CollegamentiCalcolo().foglioDiCalcolo = [&somme](const QString &s) { somme << s; };
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        // Something owed, to be shared.
        w->txtAltriDanniImportoE[0]->setText(QStringLiteral("1.000,00"));
        w->txtDataLiquidazione->ImpostaTesto(QString());
        w->cmdRipartizione->click();
        QVERIFY(somme.isEmpty());
        QCOMPARE(risposte.messaggi().size(), 1);
        w->txtDataLiquidazione->ImpostaTesto(QStringLiteral("01-02-2024"));
        w->cmdRipartizione->click();
        QCOMPARE(somme, QStringList{w->txtImportoE[6]->text()});
        w->bPraticaModificata = false;
        ImpostaDataOggi(QDate());
    }

    // Under an Italian desktop the workbook holds its numbers as every
    // reader reads them: the amount 38.968,11 and its half, with the column
    // widths and the font sizes, all with a decimal point.
    void esportazioneSottoDesktopItaliano()
    {
        LocaleItaliano italiano;
        if (!italiano.attivo())
            QSKIP(qPrintable(italiano.motivo()));
        // The C library now writes numbers as an Italian desktop does.
        char prova[16];
        std::snprintf(prova, sizeof prova, "%.2f", 1.5);
        QCOMPARE(QByteArray(prova), QByteArray("1,50"));

        RisposteMessaggi risposte;
        QTemporaryDir d;
        auto f = apri(QStringLiteral("38.968,11"));
        spunta(*f, QStringLiteral("C4"));
        scrivi(*f, QStringLiteral("D4"), QStringLiteral("3"));
        scrivi(*f, QStringLiteral("E4"), QStringLiteral("1"));
        scrivi(*f, QStringLiteral("F4"), QStringLiteral("2"));
        const QString base = d.filePath(QStringLiteral("Ripartizione"));
        f->scegliNomeFile = [&](QWidget *, const QString &, const QString &) { return base; };
        f->cmdEsporta->click();
        // Only the word of where the file went: no refusal.
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("Il foglio di calcolo è stato esportato nel file")),
                 qPrintable(risposte.ultimoTesto()));
        const auto parti = LeggiPacchetto(base + QStringLiteral(".xlsx"));
        QVERIFY(parti);

        // Every value of a number or formula cell reads as a number.
        QHash<QString, double> numeri;
        QXmlStreamReader foglio(parti->value(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString cella, tipo;
        QStringList larghezze;
        while (!foglio.atEnd()) {
            if (foglio.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (foglio.name() == QLatin1String("col"))
                larghezze << foglio.attributes().value(QStringLiteral("width")).toString();
            if (foglio.name() == QLatin1String("c")) {
                cella = foglio.attributes().value(QStringLiteral("r")).toString();
                tipo = foglio.attributes().value(QStringLiteral("t")).toString();
            } else if (foglio.name() == QLatin1String("v") && (tipo.isEmpty() || tipo == QLatin1String("n"))) {
                const QString testo = foglio.readElementText();
                bool ok = false;
                numeri.insert(cella, testo.toDouble(&ok));
                QVERIFY2(ok, qPrintable(cella + QStringLiteral(": ") + testo));
            }
        }
        QVERIFY2(!foglio.hasError(), qPrintable(foglio.errorString()));
        QCOMPARE(numeri.value(QStringLiteral("A3")), 38968.11);
        QCOMPARE(numeri.value(QStringLiteral("G4")), 19484.055);   // the heir's half
        QVERIFY(!larghezze.isEmpty());
        for (const QString &l : std::as_const(larghezze)) {
            bool ok = false;
            l.toDouble(&ok);
            QVERIFY2(ok, qPrintable(QStringLiteral("larghezza ") + l));
        }
        QXmlStreamReader stili(parti->value(QStringLiteral("xl/styles.xml")));
        while (!stili.atEnd())
            if (stili.readNext() == QXmlStreamReader::StartElement && stili.name() == QLatin1String("sz")) {
                bool ok = false;
                stili.attributes().value(QStringLiteral("val")).toDouble(&ok);
                QVERIFY2(ok, qPrintable(stili.attributes().value(QStringLiteral("val")).toString()));
            }
    }
};

QTEST_MAIN(TestFoglioDiCalcolo)
#include "tst_fogliodicalcolo.moc"
