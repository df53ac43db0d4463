#include "ui/ValidatoreIntervallo.h"

#include "core/Errori.h"
#include "core/Valori.h"
#include "ui/Messaggi.h"

#include <QRegularExpression>
#include <QTimer>

ValidatoreIntervallo::ValidatoreIntervallo(Money minimo, Money massimo, int decimali, QObject *padre)
    : QValidator(padre), m_minimo(minimo), m_massimo(massimo), m_decimali(decimali)
{
}

bool ValidatoreIntervallo::oltre(const QString &testo) const
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    if (const auto m = Money::fromItalian(t))
        return *m < m_minimo || *m > m_massimo;
    if (const auto d = LeggiDoubleItaliano(t))
        return *d < m_minimo.toDouble() || *d > m_massimo.toDouble();
    // A number no reader holds is beyond every range; anything else is no number.
    try {
        ValoreDouble(t);
    } catch (const ErroreOverflow &) {
        return true;
    } catch (const ErroreProgramma &) {
    }
    return false;
}

QValidator::State ValidatoreIntervallo::validate(QString &testo, int &) const
{
    if (oltre(testo)) {
        annuncia(testo);
        return Invalid;
    }
    if (m_decimali >= 0) {
        // The number's own form, typed from its first character on.
        static const QRegularExpression forma(QStringLiteral("^\\s*(-?)[0-9.]*(,([0-9]*))?\\s*$"));
        const QRegularExpressionMatch m = forma.match(testo);
        if (!m.hasMatch() || (!m.captured(1).isEmpty() && m_minimo >= Money()))
            return Invalid;
        if (m.hasCaptured(2) && (m_decimali == 0 || m.capturedLength(3) > m_decimali))
            return Invalid;
    }
    return Acceptable;
}

QString ValidatoreIntervallo::TestoFuoriIntervallo(const QString &testo) const
{
    // Whole bounds without decimals.
    auto limite = [](Money m) { return m.formatItalian(m.raw() % Money::Scala == 0 ? 0 : 2); };
    // A pasted run of digits is shown by its start.
    const QString mostrato = testo.trimmed().size() > 24 ? testo.trimmed().left(24) + QStringLiteral("…") : testo.trimmed();
    return QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso (da %2 a %3)")
        .arg(mostrato, limite(m_minimo), limite(m_massimo));
}

void ValidatoreIntervallo::annuncia(const QString &testo) const
{
    // Once the key has been handled, and once for the keys refused meanwhile.
    if (m_annuncioInAttesa)
        return;
    m_annuncioInAttesa = true;
    const QString messaggio = TestoFuoriIntervallo(testo);
    QTimer::singleShot(0, const_cast<ValidatoreIntervallo *>(this), [this, messaggio] {
        m_annuncioInAttesa = false;
        MessaggioAvviso(messaggio);
    });
}
