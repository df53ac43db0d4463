#include "support/TastiNumero.h"

#include "support/RisposteMessaggi.h"

#include <QApplication>
#include <QtTest>

QString DigitaTasti(const std::function<QWidget *()> &destinatario, const QString &tasti, RisposteMessaggi &risposte)
{
    // What the click or the focus set going (the selection of the text)
    // is done before the user types.
    QCoreApplication::processEvents();
    const qsizetype prima = risposte.messaggi().size();
    for (QChar c : tasti) {
        QWidget *w = destinatario();
        if (!w)
            return QStringLiteral("(nessun campo per i tasti)");
        if (c == QLatin1Char('|'))
            QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
        else if (c == QLatin1Char('#'))
            QTest::keyClick(w, Qt::Key_Comma, Qt::KeypadModifier);
        else
            QTest::keyClicks(w, QString(c));
        QCoreApplication::processEvents();
        if (risposte.messaggi().size() > prima)
            return risposte.ultimoTesto();
    }
    return {};
}

bool CambiaFinestraETorna(QWidget *finestra, const std::function<void()> &inBreve)
{
    QWidget altra;
    altra.show();
    QApplication::setActiveWindow(&altra);
    if (!QTest::qWaitForWindowActive(&altra))
        return false;
    if (inBreve)
        inBreve();
    QApplication::setActiveWindow(finestra);
    return QTest::qWaitForWindowActive(finestra);
}

QString DigitaTasti(QWidget *campo, const QString &tasti, RisposteMessaggi &risposte)
{
    return DigitaTasti([campo] { return campo; }, tasti, risposte);
}
