#include "support/JetDiProva.h"
#include "platform/PacchettoZip.h"

#include <QtTest>

QByteArray JetDiProva(const QString &nome)
{
    static const PartiPacchetto parti =
        LeggiPacchetto(QStringLiteral(NERILO_SOURCE_DIR "/tests/platform/jet/archivi.zip")).value_or(PartiPacchetto());
    return parti.value(nome);
}

QStringList JetDanneggiati()
{
    return {QStringLiteral("catalogo-guasto.mdb"), QStringLiteral("righe-guaste.mdb"), QStringLiteral("ciclo-memoria.mdb"),
            QStringLiteral("ciclo-tempo.mdb"), QStringLiteral("troncato.mdb")};
}

void DatiJetDanneggiati()
{
    QTest::addColumn<QString>("nome");
    for (const QString &n : JetDanneggiati())
        QTest::newRow(qPrintable(n)) << n;
}
