#include <QtTest>
#include <QLabel>
#include <QScreen>
#include <memory>

#include "ui/ExToolTip.h"

namespace {
void muovi(QWidget *w, QPoint globale)
{
    QMouseEvent e(QEvent::MouseMove, w->mapFromGlobal(globale), globale, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void scatti(ExToolTip &tip, int n)
{
    for (int i = 0; i < n; ++i)
        tip.Scatto();
}
// Runs the event loop (not QTest::qWait, which sleeps 10 ms between passes and
// so slows a 1 ms timer) until the condition holds or the time runs out; the
// elapsed milliseconds, or -1 on timeout.
qint64 attendi(const std::function<bool()> &condizione, int limite)
{
    QElapsedTimer orologio;
    orologio.start();
    QEventLoop ciclo;
    QTimer controllo;
    controllo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&controllo, &QTimer::timeout, [&] {
        if (condizione() || orologio.elapsed() > limite)
            ciclo.quit();
    });
    controllo.start(1);
    ciclo.exec();
    return condizione() ? orologio.elapsed() : -1;
}
} // namespace

class TestExToolTip : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_finestra;
    QLabel *m_etichetta = nullptr;
    QRect m_schermo;

private slots:
    void init()
    {
        m_finestra = std::make_unique<QWidget>();
        m_finestra->resize(300, 200);
        m_etichetta = new QLabel("(visualizza PDF)", m_finestra.get());
        m_etichetta->setGeometry(10, 10, 200, 30);
        m_finestra->show();
        m_schermo = QGuiApplication::primaryScreen()->geometry();
    }
    void cleanup() { m_finestra.reset(); }

    // The tip shows after DelayTime + 1 still ticks and goes after KillTime
    // more; going restores the creation values of the properties.
    void mostraENascondeAlTempo()
    {
        ExToolTip tip;
        tip.Font().setFamily("Verdana");
        tip.KillTime(1500);
        tip.ShowToolTip(m_etichetta, "Documentazione tabelle", "riga uno\r\nriga due", 2, 100);
        QVERIFY(tip.Alive());
        const QPoint punto(m_schermo.center());
        muovi(m_etichetta, punto);
        scatti(tip, 1 + 100); // the first tick sees the cursor arrive
        QVERIFY(!tip.FinestraSuggerimento());
        tip.Scatto();
        QVERIFY(tip.FinestraSuggerimento());
        QVERIFY(tip.FinestraSuggerimento()->isVisible());
        scatti(tip, 1500);
        QVERIFY(tip.FinestraSuggerimento());
        tip.Scatto();
        QVERIFY(!tip.FinestraSuggerimento());
        QVERIFY(!tip.Alive());
        QCOMPARE(tip.KillTime(), 500L);
        QCOMPARE(tip.Font(), QFont());

        // The caller's next call clears the old tip and arms nothing; the one after arms again.
        tip.ShowToolTip(m_etichetta, "T", "x", 0, 100);
        QVERIFY(!tip.Alive());
        tip.ShowToolTip(m_etichetta, "T", "x", 0, 100);
        QVERIFY(tip.Alive());
    }

    void unMovimentoAzzeraIlConteggio()
    {
        ExToolTip tip;
        tip.ShowToolTip(m_etichetta, "T", "x", 0, 100);
        muovi(m_etichetta, m_schermo.center());
        scatti(tip, 80);
        muovi(m_etichetta, m_schermo.center() + QPoint(3, 0));
        scatti(tip, 80);
        QVERIFY(!tip.FinestraSuggerimento());
        scatti(tip, 30);
        QVERIFY(tip.FinestraSuggerimento());
    }

    void unClicLoToglie()
    {
        ExToolTip tip;
        tip.ShowToolTip(m_etichetta, "T", "x", 0, 100);
        muovi(m_etichetta, m_schermo.center());
        scatti(tip, 102);
        QVERIFY(tip.FinestraSuggerimento());
        QTest::mouseClick(m_etichetta, Qt::LeftButton);
        QVERIFY(!tip.FinestraSuggerimento());
        QVERIFY(tip.Alive());
    }

    void usciteDalProprietario()
    {
        ExToolTip tip;
        tip.ShowToolTip(m_etichetta, "T", "x", 0, 100);
        muovi(m_etichetta, m_schermo.center());
        scatti(tip, 102);
        QVERIFY(tip.FinestraSuggerimento());
        QEvent uscita(QEvent::Leave);
        QApplication::sendEvent(m_etichetta, &uscita);
        QVERIFY(!tip.FinestraSuggerimento());
        scatti(tip, 200); // not tracking: nothing comes back
        QVERIFY(!tip.FinestraSuggerimento());
    }

    // With the real 1 ms timer and the default times.
    void tempiReali()
    {
        ExToolTip tip;
        tip.ShowToolTip(m_etichetta, "T", "x", 0, 100);
        muovi(m_etichetta, m_schermo.center());
        const qint64 comparsa = attendi([&] { return tip.FinestraSuggerimento() != nullptr; }, 5000);
        QVERIFY(comparsa >= 100); // at most one tick a millisecond
        const qint64 durata = attendi([&] { return tip.FinestraSuggerimento() == nullptr; }, 10000);
        QVERIFY(durata >= 500);
        qDebug() << "shown after" << comparsa << "ms, for" << durata << "ms";
    }

    void posizione_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("dove");
        QTest::newRow("above the cursor") << 100 << 300 << "sopra";
        QTest::newRow("near the top: below") << 100 << 5 << "sotto";
        QTest::newRow("near the right edge") << -5 << 300 << "destra";
    }
    void posizione()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, dove);
        if (x < 0)
            x += m_schermo.width();
        ExToolTip tip;
        tip.ShowToolTip(m_etichetta, "Titolo", "testo", 0, 100);
        const QSize c = tip.DimensioneContenuto();
        muovi(m_etichetta, QPoint(x, y));
        scatti(tip, 102);
        QWidget *f = tip.FinestraSuggerimento();
        QVERIFY(f);
        QCOMPARE(f->size(), c);
        if (dove == "sopra")
            QCOMPARE(f->pos(), QPoint(x + 1, y - c.height()));
        else if (dove == "sotto")
            QCOMPARE(f->pos(), QPoint(x + 1, y + 1));
        else
            QCOMPARE(f->x(), x - c.width());
    }

    void titoloDiSoliSpazi()
    {
        ExToolTip tip;
        tip.ShowToolTip(m_etichetta, "T", "testo", 0, 100);
        const int conTitolo = tip.DimensioneContenuto().height();
        tip.ShowToolTip(m_etichetta, "   ", "testo", 0, 100);
        QCOMPARE(tip.DimensioneContenuto().height(), conTitolo - 13);
    }

    void trasparenzaFuoriScala()
    {
        ExToolTip tip;
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, tip.ShowToolTip(m_etichetta, "T", "x", 0, 256));
    }

    void fumettoConStelo()
    {
        ExToolTip tip;
        tip.ToolTipStyle(1);
        tip.ShowToolTip(m_etichetta, "Titolo", "testo", 0, 100);
        const int W = tip.DimensioneContenuto().width();
        muovi(m_etichetta, QPoint(100, 5)); // below the cursor: stem on top, on the left
        scatti(tip, 102);
        QWidget *f = tip.FinestraSuggerimento();
        QVERIFY(f);
        QCOMPARE(f->height(), tip.DimensioneContenuto().height() + 17);
        const QRegion forma = f->mask();
        QVERIFY(forma.contains(QPoint(18, 0)));
        QVERIFY(!forma.contains(QPoint(19, 0)));
        QVERIFY(!forma.contains(QPoint(17, 0)));
        QVERIFY(forma.contains(QPoint(34, 16)));
        QVERIFY(!forma.contains(QPoint(35, 16)));
        QVERIFY(forma.contains(QPoint(W / 2, 17)));
        QVERIFY(!forma.contains(QPoint(0, 17))); // rounded corner

        ExToolTip sopra;
        sopra.ToolTipStyle(1);
        sopra.ShowToolTip(m_etichetta, "Titolo", "testo", 0, 100);
        muovi(m_etichetta, QPoint(100, 300)); // above the cursor: stem at the bottom
        scatti(sopra, 102);
        QWidget *g = sopra.FinestraSuggerimento();
        QVERIFY(g);
        const int H = g->height();
        QVERIFY(g->mask().contains(QPoint(18, H - 1)));
        QVERIFY(!g->mask().contains(QPoint(W / 2, H - 1)));
        QVERIFY(g->mask().contains(QPoint(W / 2, 0)));
    }
};

QTEST_MAIN(TestExToolTip)
#include "tst_extooltip.moc"
