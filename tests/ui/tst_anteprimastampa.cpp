#include <QtTest>
#include "ui/SalvaFile.h"
#include "ui/AlberoCartelle.h"
#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QWheelEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "core/Applicazione.h"
#include "ui/AnteprimaStampa.h"
#include "support/FileDiProva.h"
#include "support/RisposteMessaggi.h"

namespace {

// A rate table of the given rows, as the table printouts lay it out.
AnteprimaStampa::Costruttore tabella(int righe, int *costruzioni)
{
    return [righe, costruzioni](Impaginatore &vp) {
        ++*costruzioni;
        vp.iniziaDocumento();
        vp.impostaCarattere(QStringLiteral("Arial"), 12);
        vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
        vp.impostaYCorrente("25mm");
        vp.impostaAllineamento(Allineamento::Centro);
        vp.scriviParagrafo(QStringLiteral("TASSO DI INTERESSE LEGALE"));
        vp.impostaAllineamento(Allineamento::Sinistra);
        vp.impostaDimensione(10);
        vp.impostaRigatura(3);
        vp.iniziaTabella();
        for (int r = 1; r <= righe; ++r)
            vp.aggiungiRiga(QStringLiteral("^30mm|^20mm|^10mm|^100mm"), {"Data", "Tasso", "", "Causale"},
                            {QStringLiteral("01-01-%1").arg(1900 + r), QStringLiteral("2,500"), QString(),
                             QStringLiteral("Causale %1").arg(r)});
        vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
        vp.fineTabella();
        vp.fineDocumento();
    };
}

OpzioniAnteprima opzioniTassi()
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa Tasso di Interesse Legale");
    o.strPrefissoFile = QStringLiteral("Tassi_");
    TestiPaginaTabelle t;
    t.fineNumeroMm = 190;
    o.testiPagina = t;
    return o;
}

struct Finestra
{
    int costruzioni = 0;
    int stampe = 0;
    QStringList suggeriti, cartelle;
    QStringList risposteFile;   // answers of the save dialog, in order
    std::unique_ptr<AnteprimaStampa> w;

    Finestra(const OpzioniAnteprima &o, int righe)
    {
        w = std::make_unique<AnteprimaStampa>(o, tabella(righe, &costruzioni));
        w->adesso = [] { return QDateTime(QDate(2026, 12, 20), QTime(14, 5)); };
        w->stampa = [this](Impaginatore &, QWidget *, QString *) {
            ++stampe;
            return true;
        };
        w->scegliFile = [this](QWidget *, const QString &suggerito, const QString &cartella) {
            suggeriti << suggerito;
            cartelle << cartella;
            return risposteFile.isEmpty() ? QString() : risposteFile.takeFirst();
        };
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    QString etichetta() const { return w->lblPagina->text(); }
};

} // namespace

class TestAnteprimaStampa : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dati;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dati.isValid());
        qputenv("XDG_DATA_HOME", m_dati.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dati.path().toUtf8());
        qputenv("NERILO_CONFIG_DIR", m_dati.path().toUtf8());
    }

    void paginaUnica()
    {
        Finestra f(opzioniTassi(), 3);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 1 di 1"));
        f.w->lblPagina->setText(QString());
        QTest::mouseClick(f.w->cmdSuccessivo, Qt::LeftButton);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 1 di 1"));
        QTest::mouseClick(f.w->cmdUltimo, Qt::LeftButton);
        QTest::mouseClick(f.w->cmdPrecedente, Qt::LeftButton);
        QCOMPARE(f.w->intPaginaCorrente, 1);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 1 di 1"));
    }

    void navigazioneEZoom()
    {
        Finestra f(opzioniTassi(), 150);
        const int n = f.w->vp.numeroPagine();
        QVERIFY(n >= 3);
        QCOMPARE(f.w->vpVista->pageCount(), n);
        QCOMPARE(f.w->cboZoom->currentText(), QStringLiteral("Larghezza pagina"));
        QCOMPARE(f.w->vpVista->zoomMode(), QPrintPreviewWidget::FitToWidth);

        QTest::mouseClick(f.w->cmdUltimo, Qt::LeftButton);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina %1 di %1").arg(n));
        QCOMPARE(f.w->vpVista->currentPage(), n);
        QTest::mouseClick(f.w->cmdSuccessivo, Qt::LeftButton);
        QCOMPARE(f.w->intPaginaCorrente, n);
        QTest::mouseClick(f.w->cmdPrecedente, Qt::LeftButton);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina %1 di %2").arg(n - 1).arg(n));
        QTest::mouseClick(f.w->cmdPrimo, Qt::LeftButton);
        QCOMPARE(f.w->vpVista->currentPage(), 1);

        emit f.w->cboZoom->activated(3);   // Miniature
        QCOMPARE(f.w->vpVista->viewMode(), QPrintPreviewWidget::AllPagesView);
        emit f.w->cboZoom->activated(6);   // 75%, back from thumbnails
        QCOMPARE(f.w->vpVista->viewMode(), QPrintPreviewWidget::SinglePageView);
        QCOMPARE(f.w->vpVista->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(f.w->vpVista->zoomFactor(), 0.75);
        emit f.w->cboZoom->activated(2);
        QCOMPARE(f.w->vpVista->viewMode(), QPrintPreviewWidget::FacingPagesView);
        emit f.w->cboZoom->activated(0);
        QCOMPARE(f.w->vpVista->zoomMode(), QPrintPreviewWidget::FitInView);
    }

    // A page reached with the mouse wheel is the page the label names and
    // the buttons move from: "next" then shows the page after it, from its
    // top, never the middle of the page already on show.
    void paginaRaggiuntaConLaRotella()
    {
        Finestra f(opzioniTassi(), 150);
        const int n = f.w->vp.numeroPagine();
        QVERIFY(n >= 3);
        auto *vista = f.w->vpVista->findChild<QGraphicsView *>();
        QVERIFY(vista);
        QWidget *area = vista->viewport();
        const QPointF centro(area->width() / 2.0, area->height() / 2.0);
        for (int i = 0; i < 500 && f.w->vpVista->currentPage() < 2; ++i) {
            QWheelEvent rotella(centro, area->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area, &rotella);
        }
        QCOMPARE(f.w->vpVista->currentPage(), 2);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 2 di %1").arg(n));
        QTest::mouseClick(f.w->cmdSuccessivo, Qt::LeftButton);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 3 di %1").arg(n));
        QCOMPARE(f.w->vpVista->currentPage(), 3);
        QTest::mouseClick(f.w->cmdPrecedente, Qt::LeftButton);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 2 di %1").arg(n));
        QCOMPARE(f.w->vpVista->currentPage(), 2);
    }

    void testiDiPagina()
    {
        OpzioniAnteprima o = opzioniTassi();
        o.testiPagina->rigaUtente = true;
        o.testiPagina->fineNumeroMm = 180;
        Finestra f(o, 150);
        const int n = f.w->vp.numeroPagine();
        for (int p = 1; p <= n; ++p) {
            const QString testo = f.w->vp.testoPagina(p);
            QVERIFY(testo.contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(n)));
            QVERIFY(testo.contains(QStringLiteral("\r\n - \r\n")));   // empty user and company
            QVERIFY(testo.startsWith(strTitoloApplicazione()));
        }
        // "Pagina 1 di n" ends 180 mm from the left edge.
        const auto &el = f.w->vp.pagine().first().elementi;
        const auto numero = std::find_if(el.begin(), el.end(), [](const ElementoPagina &e) {
            return e.righe.value(0).startsWith(QStringLiteral("Pagina 1 di"));
        });
        QVERIFY(numero != el.end());
        QVERIFY(std::abs(numero->rett.left() + Twips(QStringLiteral("%1mm").arg(MillimetriInteri(numero->rett.width()))) -
                         Twips("180mm")) < 0.01);
        QVERIFY(std::abs(numero->rett.top() - Twips("28.45cm")) < 0.01);
    }

    void stampaECopia()
    {
        RisposteMessaggi risposte;
        Finestra f(opzioniTassi(), 150);
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        // Access keys click their button after its press animation.
        QTest::keyClick(f.w.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(f.stampe, 1);
        QTest::mouseClick(f.w->cmdStampa, Qt::LeftButton);
        QCOMPARE(f.stampe, 2);

        f.w->stampa = [](Impaginatore &, QWidget *, QString *errore) {
            *errore = QStringLiteral("stampante assente");
            return false;
        };
        QTest::mouseClick(f.w->cmdStampa, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        QVERIFY(risposte.ultimoTesto().contains(QStringLiteral("stampante assente")));
        QVERIFY(f.w->isVisible());

        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        QTest::keyClick(f.w.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != QStringLiteral("prima"));
        const QString appunti = QGuiApplication::clipboard()->text();
        QVERIFY(appunti.contains(QStringLiteral("01-01-1901\t2,500\t\tCausale 1\r\n")));
        QVERIFY(appunti.contains(QStringLiteral("Causale 150")));
        QVERIFY(appunti.contains(QStringLiteral("Pagina 2 di %1").arg(f.w->vp.numeroPagine())));
    }

    void esc_data()
    {
        QTest::addColumn<bool>("escChiude");
        QTest::addColumn<QString>("controllo");
        QTest::newRow("table printouts, from the zoom list") << true << "cboZoom";
        QTest::newRow("table printouts, from the page") << true << "vp";
        QTest::newRow("table printouts, from a button") << true << "cmdStampa";
        QTest::newRow("case reports: Esc does nothing") << false << "cboZoom";
        QTest::newRow("case reports, from the page") << false << "vp";
    }
    void esc()
    {
        QFETCH(bool, escChiude);
        QFETCH(QString, controllo);
        OpzioniAnteprima o = opzioniTassi();
        o.bEscChiude = escChiude;
        Finestra f(o, 5);
        int salvate = 0;
        f.w->salvaPosizione = [&](QWidget *) { ++salvate; };
        auto *w = f.w->findChild<QWidget *>(controllo);
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(f.w->isVisible(), !escChiude);
        QCOMPARE(salvate, escChiude ? 1 : 0);
        QTest::mouseClick(f.w->cmdChiudi, Qt::LeftButton);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(salvate, 1);
    }

    void salva()
    {
        RisposteMessaggi risposte;
        QTemporaryDir dir;
        Finestra f(opzioniTassi(), 150);
        const int n = f.w->vp.numeroPagine();
        const QString nome = dir.filePath(QStringLiteral("Tassi"));
        QCOMPARE(f.costruzioni, 1);

        QTest::mouseClick(f.w->cmdUltimo, Qt::LeftButton);
        f.risposteFile << nome;
        QTest::mouseClick(f.w->cmdSalva, Qt::LeftButton);
        QCOMPARE(f.suggeriti, QStringList{QStringLiteral("Tassi_201220261405")});
        QCOMPARE(f.cartelle.first(), CartellaProspettiEsportati());
        QVERIFY(f.cartelle.first().startsWith(m_dati.path()));
        QVERIFY(f.cartelle.first().endsWith(QStringLiteral("Prospetti/Esportati")));
        QVERIFY(QFileInfo(f.cartelle.first()).isDir());
        QCOMPARE(f.w->strNomeFile, nome + QStringLiteral(".rtf"));
        QCOMPARE(f.costruzioni, 2);
        QCOMPARE(f.etichetta(), QStringLiteral("Pagina 1 di %1").arg(n));
        // The user is told where the file went.
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il prospetto è stato salvato nel file\r\"") + nome + QStringLiteral(".rtf\""));
        QCOMPARE(risposte.messaggi().last().tipo, TipoMessaggio::Informativo);
        risposte.svuota();
        // The file holds the pages with their page texts.
        QByteArray rtf = LeggiFile(nome + QStringLiteral(".rtf"));
        QCOMPARE(rtf.count("\\pagebb"), n - 1);
        QVERIFY(rtf.contains(QStringLiteral("Pagina %1 di %1").arg(n).toLatin1()));
        QVERIFY(rtf.contains("Causale 150"));

        // Existing file: No opens the dialog again, where cancelling ends.
        QFile::resize(nome + QStringLiteral(".rtf"), 10);
        f.risposteFile << nome;
        risposte.accoda(1);
        QTest::mouseClick(f.w->cmdSalva, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(),
                 QStringLiteral("Il file\r\"%1.rtf\" già esiste.\rLo sovrascrivo?").arg(nome));
        QCOMPARE(risposte.messaggi().first().predefinito, 1); // No is the default
        QCOMPARE(f.suggeriti.size(), 3);
        QCOMPARE(f.w->strNomeFile, QString());
        QCOMPARE(QFileInfo(nome + QStringLiteral(".rtf")).size(), 10);
        QCOMPARE(f.costruzioni, 3);   // a cancelled save builds again here

        // Yes replaces it.
        f.risposteFile << nome;
        risposte.accoda(0);
        QTest::mouseClick(f.w->cmdSalva, Qt::LeftButton);
        QCOMPARE(LeggiFile(nome + QStringLiteral(".rtf")), rtf);

        // A file that cannot be written is reported; the window stays.
        risposte.svuota();
        const QString impossibile = dir.filePath(QStringLiteral("manca/Tassi"));
        f.risposteFile << impossibile;
        QTest::mouseClick(f.w->cmdSalva, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        QVERIFY(risposte.ultimoTesto().contains(impossibile + QStringLiteral(".rtf")));
        QVERIFY(f.w->isVisible());
    }

    // Through the program's own save window: one ".rtf", in the folder
    // chosen; a full path pasted into the name box ("/" cannot be typed
    // there) is used as that path, not joined to the folder shown.
    void salvaConLaFinestraDiSalvataggio_data()
    {
        QTest::addColumn<QString>("nome");   // "@" stands for a folder other than the one shown
        QTest::addColumn<QString>("file");
        QTest::newRow("nome nella cartella mostrata") << "Tassi prova" << "Tassi prova.rtf";
        QTest::newRow("percorso completo con l'estensione") << "@/perizia.rtf" << "@/perizia.rtf";
        QTest::newRow("percorso completo senza estensione") << "@/perizia" << "@/perizia.rtf";
    }
    void salvaConLaFinestraDiSalvataggio()
    {
        QFETCH(QString, nome);
        QFETCH(QString, file);
        RisposteMessaggi risposte;
        QTemporaryDir dir, altra;
        nome.replace(QLatin1Char('@'), altra.path());
        const QString atteso = file.startsWith(QLatin1Char('@')) ? file.replace(QLatin1Char('@'), altra.path()) : dir.filePath(file);
        int costruzioni = 0;
        AnteprimaStampa w(opzioniTassi(), tabella(3, &costruzioni));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTimer::singleShot(0, &w, [&]() {
            auto *salva = qobject_cast<SalvaFile *>(QApplication::activeModalWidget());
            QVERIFY(salva);
            QVERIFY(salva->Dir1->Apri(dir.path()));
            QApplication::clipboard()->setText(nome);
            salva->txtFile->selectAll();
            salva->txtFile->paste();
            QTest::mouseClick(salva->cmdConferma, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdSalva, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il prospetto è stato salvato nel file\r\"") + atteso + QLatin1Char('"'));
        QCOMPARE(w.strNomeFile, atteso);
        const QFileInfo scritto(atteso);
        QCOMPARE(scritto.dir().entryList(QDir::Files), QStringList{scritto.fileName()});
        if (scritto.dir() != QDir(dir.path()))
            QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The command buttons show the desktop theme's icons of what they do,
    // and where the theme has none a drawing of their own.
    void iconeDeiPulsanti_data()
    {
        QTest::addColumn<bool>("tema");
        QTest::newRow("tema con le icone") << true;
        QTest::newRow("tema senza icone") << false;
    }
    void iconeDeiPulsanti()
    {
        QFETCH(bool, tema);
        QTemporaryDir temi;
        const QStringList nomi = {"document-print", "edit-copy", "document-save-as", "window-close"};
        QDir(temi.path()).mkpath(QStringLiteral("prova/32x32/actions"));
        QVERIFY(ScriviFile(temi.filePath(QStringLiteral("prova/index.theme")),
                           "[Icon Theme]\nName=prova\nDirectories=32x32/actions\n\n[32x32/actions]\nSize=32\nType=Fixed\n"));
        if (tema)
            for (const QString &n : nomi) {
                QPixmap pm(32, 32);
                pm.fill(Qt::darkGreen);
                QVERIFY(pm.save(temi.filePath(QStringLiteral("prova/32x32/actions/%1.png").arg(n))));
            }
        const QStringList percorsi = QIcon::themeSearchPaths();
        const QString nomeTema = QIcon::themeName();
        const auto ripristino = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(percorsi);
            QIcon::setThemeName(nomeTema);
        });
        QIcon::setThemeSearchPaths({temi.path()});
        QIcon::setThemeName(QStringLiteral("prova"));
        int costruzioni = 0;
        AnteprimaStampa w(opzioniTassi(), tabella(1, &costruzioni));
        const QList<QPushButton *> pulsanti = {w.cmdStampa, w.cmdCopia, w.cmdSalva, w.cmdChiudi};
        for (int i = 0; i < pulsanti.size(); ++i) {
            const QIcon icona = pulsanti[i]->icon();
            QVERIFY2(!icona.isNull() && !icona.pixmap(32, 32).isNull(), qPrintable(nomi[i]));
            QCOMPARE(icona.name(), tema ? nomi[i] : QString());
        }
    }

    void salvaDeiProspettiDellaPratica()
    {
        // The case reports: a cancelled save does nothing, a save keeps the
        // page shown.
        RisposteMessaggi risposte;
        OpzioniAnteprima o;
        o.strTitolo = QStringLiteral("Stampa sintetica del danno biologico");
        o.strPrefissoFile = QStringLiteral("VizarBiologico ");
        o.bEscChiude = false;
        o.bRicostruisciSeAnnullato = false;
        o.bRicostruzioneAPagina1 = false;
        QTemporaryDir dir;
        Finestra f(o, 150);
        QVERIFY(f.w->findChild<QPushButton *>(QStringLiteral("cmdSalva")));
        QTest::mouseClick(f.w->cmdSalva, Qt::LeftButton);
        QCOMPARE(f.suggeriti, QStringList{QStringLiteral("VizarBiologico 201220261405")});
        QCOMPARE(f.costruzioni, 1);
        QTest::mouseClick(f.w->cmdSuccessivo, Qt::LeftButton);
        f.risposteFile << dir.filePath(QStringLiteral("x"));
        QTest::mouseClick(f.w->cmdSalva, Qt::LeftButton);
        QCOMPARE(f.costruzioni, 2);
        QCOMPARE(f.w->intPaginaCorrente, 2);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("x.rtf"))));
    }

    void senzaSalvataggio()
    {
        OpzioniAnteprima o = opzioniTassi();
        o.bSalva = false;
        Finestra f(o, 5);
        QVERIFY(!f.w->cmdSalva);
        QVERIFY(!f.w->findChild<QPushButton *>(QStringLiteral("cmdSalva")));
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        QTest::keyClick(f.w.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(!f.w->isVisible());
    }
};

QTEST_MAIN(TestAnteprimaStampa)
#include "tst_anteprimastampa.moc"
