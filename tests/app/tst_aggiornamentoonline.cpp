#include <QtTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include "app/AggiornamentoOnLine.h"
#include "core/Funzioni.h"
#include "ui/PosizioneFinestre.h"
#include "support/ProcessoFiglio.h"
#include <QScreen>

// A tiny HTTP server on the loopback address: the test page answers 200, the
// dates page redirects to the answer address with the three dates.
class ServerProva : public QObject
{
public:
    QString risposta; // query of the answer address
    ServerProva()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s]() {
                    const QByteArray richiesta = s->readAll();
                    const QByteArray percorso = richiesta.split(' ').value(1);
                    QByteArray r;
                    if (percorso.endsWith("nerilo_datediaggiornamento.asp"))
                        r = "HTTP/1.1 302 Found\r\nLocation: /date/datediaggiornamento.html?" + risposta.toUtf8()
                            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    else
                        r = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                    s->write(r);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 porta() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

// A server whose pages never end: a fast endless body, or one byte at a time.
class ServerSenzaFine : public QObject
{
public:
    explicit ServerSenzaFine(bool lento)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, lento]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, lento]() {
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");
                    auto *t = new QTimer(s);
                    QObject::connect(t, &QTimer::timeout, s, [s, lento]() {
                        if (s->bytesToWrite() < (1 << 20))
                            s->write(lento ? QByteArray("x") : QByteArray(1 << 16, 'x'));
                    });
                    t->start(lento ? 50 : 0);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 porta() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

class TestAggiornamentoOnLine : public QObject
{
    Q_OBJECT
private slots:
    void answerParsing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("installate");
        QTest::addColumn<QList<bool>>("dovuti");
        QTest::newRow("example") << "i=15-02-2024&t=10-01-2024&p=01-12-2023" << QStringList{"15-02-2024", "01-12-2023", ""}
                                 << QList<bool>{false, true, true};
        QTest::newRow("names do not matter") << "x=01-01-2024&y=01-01-2024&z=01-01-2024" << QStringList{"01-01-2024", "02-01-2024", "31-12-2023"}
                                             << QList<bool>{false, false, true};
    }
    void answerParsing()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, installate);
        QFETCH(QList<bool>, dovuti);
        const auto date = DateDalServer("http://h/d/datediaggiornamento.html?" + query);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(DaAggiornare(installate[k], date[k]), dovuti[k]);
    }

    void expectedAnswerPattern()
    {
        ServerAggiornamenti s{"host", "test", "date"};
        QVERIFY(s.RispostaAttesa("http://host/date/datediaggiornamento.html?a=1"));
        QVERIFY(s.RispostaAttesa("http://host/date/datediaggiornamento.html"));
        QVERIFY(!s.RispostaAttesa("http://host/date/DateDiAggiornamento.html?a=1"));
        QVERIFY(!s.RispostaAttesa("http://other/date/datediaggiornamento.html"));
    }

    // The three outcomes against a loopback server.
    void outcomes_data()
    {
        QTest::addColumn<bool>("serverAttivo");
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<QString>("azione");
        QTest::addColumn<int>("esitiMostrati");
        QTest::addColumn<bool>("paginaAperta");
        QTest::newRow("connection refused") << false << "" << "" << 0 << false;
        QTest::newRow("no newer data") << true << "i=01-01-2024&t=01-01-2024&p=01-01-2024" << "Annulla" << 1 << false;
        QTest::newRow("answer lacking a date") << true << "i=01-06-2024&t=01-01-2024" << "Aggiorna" << 0 << false;
        QTest::newRow("unreadable date") << true << "i=01-06-2024&t=xx&p=01-01-2024" << "Aggiorna" << 0 << false;
        QTest::newRow("newer data, update now") << true << "i=01-06-2024&t=01-01-2024&p=01-01-2024" << "Aggiorna" << 1 << true;
    }
    void outcomes()
    {
        QFETCH(bool, serverAttivo);
        QFETCH(QString, risposta);
        QFETCH(QString, azione);
        QFETCH(int, esitiMostrati);
        QFETCH(bool, paginaAperta);

        ServerProva server;
        server.risposta = risposta;
        quint16 porta = server.porta();
        if (!serverAttivo) {
            // A port nobody listens on: take one and release it.
            QTcpServer libero;
            libero.listen(QHostAddress::LocalHost, 0);
            porta = libero.serverPort();
        }
        ControlloAggiornamenti c;
        c.server = {QString("127.0.0.1:%1").arg(porta), "test", "date"};
        c.dateInstallate = []() { return std::array<QString, 3>{"01-01-2024", "01-01-2024", "01-01-2024"}; };
        int mostrati = 0;
        bool indiciDovuti = false;
        c.mostraEsito = [&](bool i, bool, bool) { ++mostrati; indiciDovuti = i; return azione; };
        QUrl aperta;
        c.apriPagina = [&](const QUrl &u) { aperta = u; };
        QSignalSpy fine(&c, &ControlloAggiornamenti::terminato);
        c.Avvia();
        QVERIFY(fine.wait(10000));
        QCOMPARE(mostrati, esitiMostrati);
        QCOMPARE(!aperta.isEmpty(), paginaAperta);
        if (paginaAperta) {
            QVERIFY(indiciDovuti);
            QCOMPARE(aperta.path(), QString("/tolvessa~globale/agg_vizar.html"));
        }
    }

    // A page that never ends, fast or a byte at a time, ends the check as
    // a failed connection does: read only up to its limit, within its time,
    // in a child with a memory limit (held whole it would take gigabytes).
    void paginaSenzaFine_data()
    {
        QTest::addColumn<bool>("lento");
        QTest::newRow("corpo senza fine") << false;
        QTest::newRow("un byte alla volta") << true;
    }
    void paginaSenzaFine()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(bool, lento);
        QVERIFY(LimitaMemoria(256));
        ServerSenzaFine server(lento);
        ControlloAggiornamenti c;
        c.limiti.msMassimi = 2000;
        c.server = {QString("127.0.0.1:%1").arg(server.porta()), "test", "date"};
        int mostrati = 0;
        c.mostraEsito = [&](bool, bool, bool) { ++mostrati; return QString("Annulla"); };
        QSignalSpy fine(&c, &ControlloAggiornamenti::terminato);
        c.Avvia();
        QVERIFY(fine.wait(20000));
        QCOMPARE(mostrati, 0);
    }

    void windowShowsStates()
    {
        msgAggiornamento w;
        w.bTribunaliDaAggiornare = true;
        w.Form_Load();
        QCOMPARE(w.lblAggiornaIndici->text(), QString("AGGIORNATI"));
        QCOMPARE(w.lblAggiornaTribunali->text(), QString("DA AGGIORNARE"));
        QCOMPARE(w.lblAggiornaEseguibile->text(), QString("AGGIORNATO"));
        QTimer::singleShot(0, &w, [&]() { QTest::mouseClick(w.cmdAggiornaInSeguito, Qt::LeftButton); });
        w.exec();
        QCOMPARE(w.strAzione, QString("Annulla"));
    }

    // Scaled to the screen and centred; closed by its close box it saves
    // its placement, where the next opening comes back when the preference
    // asks for it.
    void posizione()
    {
        EliminaPosizioniFinestre();
        Funzioni().bMemorizzaFinestre = true;
        // A window on the screen, as the main window is, tells the frame's size.
        QWidget principale;
        principale.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principale));
        QScreen *schermo = QGuiApplication::primaryScreen();
        const QRect atteso = Geometria::LimitaAlloSchermo(
            Geometria::VarianteB(QSize(7110, 4920), schermo->geometry(), schermo->logicalDotsPerInch()),
            schermo->availableGeometry());
        QRect aperta;
        {
            msgAggiornamento w;
            QTimer::singleShot(0, &w, [&]() {
                aperta = PosizioneEsterna(&w);
                w.close();
            });
            w.exec();
            QCOMPARE(w.strAzione, QString("Annulla"));
        }
        QCOMPARE(aperta, atteso);
        msgAggiornamento altra;
        QCOMPARE(LeggiPosizioneFinestra(&altra, "WindowState"), 0.0f);
        Ini ini;
        ini.IniFile = PercorsoFinestreIni();
        ini.WriteItemValue("msgAggiornamento", "Left", "300");
        ini.WriteItemValue("msgAggiornamento", "Top", "450");
        altra.Form_Load();
        QCOMPARE(PosizioneEsterna(&altra).topLeft(), QPoint(20, 30));
        QCOMPARE(PosizioneEsterna(&altra).size(), atteso.size());
        Funzioni().bMemorizzaFinestre = false;
    }
};

QTEST_MAIN(TestAggiornamentoOnLine)
#include "tst_aggiornamentoonline.moc"
