// The operative part of the judgment: point 1 built from its pieces, the
// amount in words from the amount, the preview's lines in its PDF, its save
// as RTF with the overwrite question, and the Word-format document with its
// twelve bookmarks filled; no judgment on a total due of 0 or less; the
// failure of a template missing a bookmark.
#include "core/Funzioni.h"
#include "platform/DocumentoDocx.h"
#include "platform/Impaginatore.h"
#include "platform/PacchettoZip.h"
#include "reports/CollegamentiStampe.h"
#include "reports/StampaDispositivo.h"
#include "support/DocumentiDiProva.h"
#include "support/RisposteMessaggi.h"
#include "support/ValoriDiProva.h"
#include "ui/Word.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {

const QString Punto1 = QStringLiteral(
    "1) dichiara Alfa responsabile del sinistro verificatosi in data 15-06-2010 nella misura del 70% e lo condanna, in solido "
    "con la sua Compagnia Assicuratrice ____________________ a risarcire a Beta i danni da questo subiti liquidandoli "
    "nell'importo complessivo di Euro 12.345,67 (dodicimila trecentoquarantacinque virgola sessantasette) comprensivo della "
    "rivalutazione monetaria secondo gli indici ISTAT e degli interessi compensativi sulle somme via via rivalutate fino alla "
    "data del 31-12-2020, oltre gli interessi nella misura legale sulla somma complessiva da tale data fino al saldo;");

// Whitespace folded, so that lines wrapped by a converter compare with the source.
QString piatto(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed(); }

QString esegui(const QString &programma, const QStringList &argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList LineeAttese()
{
    const TestiDispositivo t = PuntiDispositivo(ValoriLesioniCompleti());
    return {"Tribunale/Giudice di pace", "di _________________________", "Repubblica Italiana", "In nome del popolo italiano",
            "Il Giudice", "applicato l'art. __________", "ha emesso la presente", "SENTENZA", "leggendone in udienza il seguente",
            "DISPOSITIVO:", t.strPunto1, t.strPunto2, t.strPunto3,
            "4) dichiara la presente sentenza provvisoriamente esecutiva per legge.", "_______________, __________", "Il Giudice"};
}

} // namespace

class TestDispositivo : public QObject
{
    Q_OBJECT
    std::unique_ptr<DocumentiDiProva> m_doc;

private slots:
    void init() { m_doc = std::make_unique<DocumentiDiProva>(); }
    void cleanup() { m_doc.reset(); }

    void punti()
    {
        const TestiDispositivo t = PuntiDispositivo(ValoriLesioniCompleti());
        QCOMPARE(t.strPunto1, Punto1);
        QCOMPARE(t.strPunto2, QStringLiteral("2) condanna Alfa in solido con la sua Compagnia Assicuratrice a pagare a Beta le spese "
                                             "del giudizio nella misura del 70% che liquida complessivamente in Euro __________ di "
                                             "cui __________ per spese, Euro __________ per diritti ed Euro __________ per onorari "
                                             "oltre I.V.A., se dovuta, e C.P.A.;"));
        QCOMPARE(t.strPunto3, QStringLiteral("3) pone definitivamente a carico di Alfa le spese del consulente tecnico d'ufficio "
                                             "nella misura liquidata e lo condanna a rimborsare alla parte Beta gli importi da "
                                             "questa anticipati;"));
        // The heirs and an empty date as the field shows them.
        ValoriCalcoloVizar v = ValoriTipo2();
        v.testi.insert(QStringLiteral("txtDataSinistro"), QStringLiteral("  -  -    "));
        const TestiDispositivo e = PuntiDispositivo(v);
        QVERIFY(e.strPunto1.startsWith(QStringLiteral("1) dichiara Alfa responsabile del sinistro verificatosi in data   -  -     nella")));
        QVERIFY(e.strPunto1.contains(QStringLiteral("a risarcire a Gli eredi i danni")));
        QVERIFY(e.strPunto3.contains(QStringLiteral("alla parte Gli eredi gli importi")));
    }

    void importoInLettere_data()
    {
        QTest::addColumn<QString>("totale");
        QTest::addColumn<QString>("frase");
        QTest::newRow("cents") << "12.345,67" << "12.345,67 (dodicimila trecentoquarantacinque virgola sessantasette)";
        QTest::newRow("zero cents") << "1.000,00" << "1.000,00 (mille virgola zero)";
        QTest::newRow("few cents") << "2,05" << "2,05 (due virgola zero cinque)";
        QTest::newRow("zero") << "0,00" << "0,00 (zero virgola zero)";
        QTest::newRow("negative") << "-390,13" << "-390,13 (meno trecentonovanta virgola tredici)";
        QTest::newRow("negative, few cents") << "-1.000,05" << "-1.000,05 (meno mille virgola zero cinque)";
        QTest::newRow("not a figure") << "" << " (** Valore non calcolabile ** virgola ** Valore non calcolabile **)";
    }
    void importoInLettere()
    {
        QFETCH(QString, totale);
        QFETCH(QString, frase);
        QCOMPARE(FraseImportoInLettere(totale), frase);
    }

    // A total due of 0 or less orders no payment: neither the preview nor the
    // document is made, and the user is told why.
    void nessunImportoDovuto_data()
    {
        QTest::addColumn<QString>("danno");
        QTest::addColumn<QString>("acconti");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("acconti oltre il danno")
            << "1.000,00" << "1.390,13"
            << "Gli acconti versati (€ 1.390,13) superano il danno rivalutato con gli interessi (€ 1.000,00): non risulta alcun "
               "importo dovuto.";
        QTest::newRow("acconti pari al danno")
            << "1.000,00" << "1.000,00"
            << "Gli acconti versati (€ 1.000,00) eguagliano il danno rivalutato con gli interessi (€ 1.000,00): non risulta alcun "
               "importo dovuto.";
        QTest::newRow("nessun danno") << "0,00" << "0,00"
                                      << "Il danno rivalutato con gli interessi è di € 0,00: non risulta alcun importo dovuto.";
    }
    void nessunImportoDovuto()
    {
        QFETCH(QString, danno);
        QFETCH(QString, acconti);
        QFETCH(QString, motivo);
        RisposteMessaggi risposte;
        ValoriCalcoloVizar v = ValoriLesioniCompleti();
        ImpostaAccontiEDanno(v, danno, acconti);
        // A preview shown in spite of the refusal is closed and noted, not left to block the test.
        bool mostrata = false;
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                mostrata = true;
                w->close();
            }
        });
        guardia.start(50);
        StampaDispositivoModelloInterno(v, nullptr);
        StampaDispositivoWord(v);
        QVERIFY(!mostrata);
        QCOMPARE(risposte.messaggi().size(), 2);
        for (const MessaggioRegistrato &m : risposte.messaggi()) {
            QCOMPARE(m.testo, motivo);
            QCOMPARE(m.tipo, TipoMessaggio::Avviso);
        }
        QVERIFY(!QDir(m_doc->documenti()).exists() || QDir(m_doc->documenti()).entryList({QStringLiteral("*.docx")}).isEmpty());
    }

    // The preview's document written as PDF holds the 19 lines; its footer
    // reads "Pagina 1 di 1".
    void anteprimaInPdf()
    {
        const ContestoStampa c = ContestoDiProva();
        Impaginatore vp;
        CreaProspettoDispositivo(vp, ValoriLesioniCompleti(), c);
        QCOMPARE(vp.numeroPagine(), 1);
        const QString pdf = QDir(m_doc->cartella()).filePath(QStringLiteral("dispositivo.pdf"));
        QVERIFY(vp.esportaPdf(pdf));
        const QString testo = piatto(esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
        QVERIFY2(!testo.isEmpty(), "pdftotext");
        for (const QString &riga : LineeAttese())
            QVERIFY2(testo.contains(piatto(riga)), qPrintable(riga));
        QVERIFY(testo.contains(QStringLiteral("Nerilo Roved ediv ivarovu v6.1.0")));
        QVERIFY(testo.contains(QStringLiteral("Avv. Rossi - Studio Rossi")));
        QVERIFY(testo.contains(QStringLiteral("Pagina 1 di 1")));
        // Formats: the centred heading lines bold at 10 points, the points at 8.
        for (const ElementoPagina &e : vp.pagine()[0].elementi) {
            const QString t = e.testoSorgente();
            if (t == QLatin1String("SENTENZA"))
                QVERIFY(e.carattere.grassetto && e.carattere.punti == 8 && e.allineamento == Allineamento::Centro);
            if (t == QLatin1String("Repubblica Italiana"))
                QVERIFY(e.carattere.grassetto && e.carattere.punti == 10 && e.allineamento == Allineamento::Centro);
            if (t.startsWith(QStringLiteral("1) dichiara")))
                QVERIFY(!e.carattere.grassetto && e.carattere.punti == 8 && e.allineamento == Allineamento::Sinistra);
        }
    }

    // The window: caption, save prefix with the time stamp, the overwrite
    // question (No reopens the dialog), the RTF text.
    void anteprimaESalvataggio()
    {
        RisposteMessaggi risposte;
        StampaDispositivo w(ValoriLesioniCompleti());
        QCOMPARE(w.windowTitle(), QStringLiteral("Stampa del dispositivo della sentenza"));
        QStringList suggeriti;
        const QString file = QDir(m_doc->cartella()).filePath(QStringLiteral("sentenza"));
        int volte = 0;
        w.scegliFile = [&](QWidget *, const QString &suggerito, const QString &) {
            suggeriti << suggerito;
            return ++volte <= 2 ? file : QString();
        };
        w.adesso = [] { return QDateTime(QDate(2026, 12, 26), QTime(9, 5)); };
        w.Form_Load();
        QCOMPARE(w.lblPagina->text(), QStringLiteral("Pagina 1 di 1"));
        QCOMPARE(w.cboZoom->currentText(), QStringLiteral("Larghezza pagina"));
        w.cmdSalva_Click();
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".rtf")));
        // The user is told where the file went.
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il prospetto è stato salvato nel file\r\"") + file + QStringLiteral(".rtf\""));
        risposte.svuota();
        // Second save: the file exists; No (button 1) opens the dialog again, which is cancelled.
        risposte.accoda(1);
        w.cmdSalva_Click();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il file\r\"") + file + QStringLiteral(".rtf\" già esiste.\rLo sovrascrivo?"));
        QCOMPARE(suggeriti, (QStringList{"Dispositivo 261220260905", "Dispositivo 261220260905", "Dispositivo 261220260905"}));
        QCOMPARE(volte, 3);
        const QString rtf = piatto(esegui(QStringLiteral("unrtf"), {QStringLiteral("--text"), file + QStringLiteral(".rtf")}));
        for (const QString &riga : LineeAttese())
            QVERIFY2(rtf.contains(piatto(riga)), qPrintable(riga));
        // Esc does nothing.
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        w.cmdChiudi_Click();
    }

    void documento()
    {
        RisposteMessaggi risposte;
        ValoriCalcoloVizar v = ValoriLesioniCompleti();
        v.strEtichettaPratica = QStringLiteral("125/2010-2");
        StampaDispositivoWord(v);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        const QStringList scritti = QDir(m_doc->documenti()).entryList({QStringLiteral("*.docx")});
        QCOMPARE(scritti.size(), 1);
        const DocumentoDocx d = DocumentoDocx::DaModello(m_doc->documenti() + QLatin1Char('/') + scritti.first());
        const QString corpo = d.testoCorpo();
        QVERIFY(corpo.contains(QStringLiteral("Pratica n. 125/2010-2")));
        const TestiDispositivo t = PuntiDispositivo(v);
        for (const QString &punto : {t.strPunto1, t.strPunto2, t.strPunto3})
            QVERIFY2(corpo.contains(punto), qPrintable(punto));
        QVERIFY(d.testoIntestazione().contains(QStringLiteral("Nerilo Roved ediv ivarovu v")));
    }

    void modelloSenzaSegnalibro()
    {
        RisposteMessaggi risposte;
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Dispositivo sentenza"));
        QByteArray &xml = parti[QStringLiteral("word/document.xml")];
        xml.replace("w:name=\"danneggiato3\"", "w:name=\"altro\"");
        QVERIFY(ScriviPacchetto(parti, m_doc->modelli() + QStringLiteral("/Dispositivo sentenza.dotx")));
        StampaDispositivoWord(ValoriLesioniCompleti());
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        const QString testo = risposte.ultimoTesto();
        QVERIFY2(testo.startsWith(QStringLiteral("Si è verificato il seguente errore durante la stampa del dispositivo della sentenza:\r"
                                                 "Errore n. 5101 - ")),
                 qPrintable(testo));
        QVERIFY(testo.endsWith(QStringLiteral(".\r\rLa stampa verrà annullata.")));
        QVERIFY(QDir(m_doc->documenti()).entryList({QStringLiteral("*.docx")}).isEmpty());
    }

    void senzaProgrammaPerIDocumenti()
    {
        RisposteMessaggi risposte;
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{}; });
        StampaDispositivoWord(ValoriLesioniCompleti());
        QCOMPARE(risposte.ultimoTesto(), TestoWordNonDisponibile());
        QVERIFY(!QDir(m_doc->documenti()).exists()
                || QDir(m_doc->documenti()).entryList({QStringLiteral("*.docx")}).isEmpty());
    }
};

QTEST_MAIN(TestDispositivo)
#include "tst_dispositivo.moc"
