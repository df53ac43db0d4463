#include "core/NumeroDigitato.h"

namespace {

bool spazio(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.unicode() == 0x00A0 || c.unicode() == 0x202F;
}

} // namespace

NumeroDigitato::NumeroDigitato(const QString &testo)
{
    QString t;
    t.reserve(testo.size());
    for (QChar c : testo)
        if (!spazio(c))
            t.append(c);
    if (t.startsWith(QChar(0x20AC)))
        t.remove(0, 1);
    else if (t.endsWith(QChar(0x20AC)))
        t.chop(1);
    if (t.isEmpty())
        return;
    int i = 0;
    if (t.at(0) == QLatin1Char('-')) {
        m_negativo = true;
        ++i;
    }
    QString intero, frazione;
    int gruppo = 0;          // digits of the group being typed
    bool virgola = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        Forma errore = Forma::Numero;
        if (c.isDigit() && c.unicode() < 128) {
            (virgola ? frazione : intero).append(c);
            // A group of thousands has three digits, no more.
            if (!virgola && ++gruppo > 3 && m_migliaia)
                errore = Forma::Punto;
        } else if (c == QLatin1Char('.')) {
            // Only between thousands: never after the comma, at the start,
            // twice in a row, after four digits, after a short group or
            // after a first group with a leading zero ("0.500" is no 500).
            if (virgola || gruppo == 0 || (m_migliaia ? gruppo != 3 : gruppo > 3 || intero.startsWith(QLatin1Char('0'))))
                errore = Forma::Punto;
            m_migliaia = true;
            gruppo = 0;
        } else if (c == QLatin1Char(',') && !virgola) {
            if (m_migliaia && gruppo != 3)
                errore = Forma::Punto;
            virgola = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !(intero + frazione).isEmpty()) {
            errore = Forma::Esponente;
        } else {
            errore = Forma::Altro;
        }
        if (errore != Forma::Numero) {
            m_forma = errore;
            return;
        }
    }
    m_decimali = virgola ? int(frazione.size()) : -1;
    if (intero.isEmpty() && frazione.isEmpty()) {
        m_forma = Forma::Iniziato;
        return;
    }
    if (m_migliaia && gruppo < 3) {
        m_forma = Forma::Gruppo;
        return;
    }
    m_forma = Forma::Numero;
    const QString decimale = (intero.isEmpty() ? QStringLiteral("0") : intero)
                             + (frazione.isEmpty() ? QString() : QLatin1Char('.') + frazione);
    m_valore = Money::fromDecimalText(decimale);
    if (m_valore && m_negativo)
        m_valore = -*m_valore;
}

QString NumeroDigitato::TestoFormaErrata(const QString &testo)
{
    QString t = testo.trimmed();
    if (t.size() > 24)
        t = t.left(24) + QStringLiteral("…");
    return QStringLiteral("Il valore indicato (%1) non è un numero: si scrivono le cifre, la virgola prima dei "
                          "decimali (1,5) e il punto soltanto tra le migliaia (1.200,50)")
        .arg(t);
}
