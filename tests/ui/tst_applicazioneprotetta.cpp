// The program's application object: an error raised inside an event handler
// is shown in the guarded procedures' wording, recorded in Error.log, and the
// program goes on, the window usable.
#include "ui/ApplicazioneProtetta.h"

#include "core/Errori.h"
#include "platform/Database.h"
#include "ui/Segnalazioni.h"
#include "support/MainProtetto.h"
#include "support/RisposteMessaggi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// A field that raises its error on the first key, then takes keys as usual.
class CampoGuasto : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::function<void()> guasto;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (auto g = std::exchange(guasto, nullptr))
            g();
        QLineEdit::keyPressEvent(e);
    }
};

} // namespace

using Guasto = std::function<void()>;
Q_DECLARE_METATYPE(Guasto)

class TestApplicazioneProtetta : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cartella;

private slots:
    void initTestCase() { qputenv("NERILO_CONFIG_DIR", m_cartella.path().toUtf8()); }

    void erroreInUnGestore_data()
    {
        QTest::addColumn<QString>("dove");   // key, click or timer
        QTest::addColumn<Guasto>("guasto");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("evento");
        QTest::newRow("tasto") << "tasto" << Guasto([] { throw ErroreOverflow(); })
                               << "Overflow\r\nin Lesvara.Prova.txtCampo_KeyPress at line 0" << "Lesvara.Prova.txtCampo_KeyPress";
        QTest::newRow("clic") << "clic" << Guasto([] { throw std::runtime_error("guasto del pulsante"); })
                              << "guasto del pulsante\r\nin Lesvara.Prova.cmdProva_Click at line 0" << "Lesvara.Prova.cmdProva_Click";
        QTest::newRow("elemento di una serie") << "serie" << Guasto([] { throw ErroreTipoNonCorrispondente(); })
                                               << "Tipo non corrispondente\r\nin Lesvara.Prova.txtRiga_KeyPress at line 0"
                                               << "Lesvara.Prova.txtRiga_KeyPress";
        QTest::newRow("archivio") << "attesa" << Guasto([] { throw DatabaseError(QStringLiteral("database is locked")); })
                                  << "database is locked\r\nin Lesvara.Prova.Form_MetaCall at line 0" << "Lesvara.Prova.Form_MetaCall";
    }
    void erroreInUnGestore()
    {
        QFETCH(QString, dove);
        QFETCH(Guasto, guasto);
        QFETCH(QString, testo);
        QFETCH(QString, evento);
        QFile::remove(PercorsoErrorLog());
        RisposteMessaggi risposte;
        QWidget finestra;
        finestra.setObjectName(QStringLiteral("Prova"));
        auto *l = new QVBoxLayout(&finestra);
        auto *campo = new CampoGuasto(&finestra);
        campo->setObjectName(dove == QLatin1String("serie") ? QStringLiteral("txtRiga(2)") : QStringLiteral("txtCampo"));
        auto *pulsante = new QPushButton(QStringLiteral("Prova"), &finestra);
        pulsante->setObjectName(QStringLiteral("cmdProva"));
        l->addWidget(campo);
        l->addWidget(pulsante);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));

        if (dove == QLatin1String("clic")) {
            bool primo = true;
            connect(pulsante, &QPushButton::clicked, [&] {
                if (std::exchange(primo, false))
                    guasto();
            });
            QTest::mouseClick(pulsante, Qt::LeftButton);
        } else if (dove == QLatin1String("attesa")) {
            QTimer::singleShot(0, &finestra, guasto);
            QTest::qWait(20);
        } else {
            campo->guasto = guasto;
            QTest::keyClick(campo, Qt::Key_A);
        }
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Semplice);
        QCOMPARE(risposte.ultimoTesto(), testo);
        QFile log(PercorsoErrorLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList righe = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(righe.value(1), QStringLiteral("Descrizione: ") + testo.section(QStringLiteral("\r\n"), 0, 0));
        QCOMPARE(righe.value(2), QStringLiteral("Evento:      ") + evento);
        QCOMPARE(righe.value(3), QStringLiteral("Riga:        0"));

        // The program goes on: the window takes keys and clicks as before.
        risposte.svuota();
        QTest::keyClicks(campo, QStringLiteral("12"));
        QVERIFY(campo->text().endsWith(QStringLiteral("12")));
        QTest::mouseClick(pulsante, Qt::LeftButton);
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // An error raised again while its box is open is recorded, not shown
    // again: no box opens over another without end.
    void erroreDuranteLaSegnalazione()
    {
        QFile::remove(PercorsoErrorLog());
        QWidget finestra;
        finestra.setObjectName(QStringLiteral("Prova"));
        int mostrati = 0;
        ImpostaRisponditore([&](TipoMessaggio, const QString &, const QString &, const QStringList &) {
            ++mostrati;
            // While the first box is up, another handler fails.
            QTimer::singleShot(0, &finestra, [] { throw ErroreOverflow(); });
            QTest::qWait(20);
            return 0;
        });
        QTimer::singleShot(0, &finestra, [] { throw ErroreOverflow(); });
        QTest::qWait(50);
        ImpostaRisponditore({});
        QCOMPARE(mostrati, 1);
        QFile log(PercorsoErrorLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).count(QStringLiteral("Descrizione: Overflow")), 2);
    }
};

QTEST_MAIN_PROTETTO(TestApplicazioneProtetta)

#include "tst_applicazioneprotetta.moc"
