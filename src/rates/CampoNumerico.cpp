#include "rates/CampoNumerico.h"

#include "ui/Controlli.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

class ValidatoreNumerico : public QValidator
{
public:
    explicit ValidatoreNumerico(const CampoNumerico *campo) : QValidator(const_cast<CampoNumerico *>(campo)), m_campo(campo) {}
    State validate(QString &testo, int &) const override
    {
        return m_campo->testoAmmesso(testo) ? Acceptable : Invalid;
    }

private:
    const CampoNumerico *m_campo;
};

} // namespace

CampoNumerico::CampoNumerico(int decimali, Money massimo, bool raggruppa, QWidget *parent)
    : QLineEdit(parent), m_decimali(decimali), m_massimo(massimo), m_raggruppa(raggruppa)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ValidatoreNumerico(this));
    // What is typed after a click replaces the value shown ("0,00" included).
    SelezionaTestoAlFuoco(this);
}

bool CampoNumerico::testoAmmesso(const QString &testo) const
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return true;
    int virgole = 0, decimaliScritti = 0;
    for (QChar c : t) {
        if (c == QLatin1Char(',')) {
            ++virgole;
            continue;
        }
        if (c == QLatin1Char('.')) {
            if (virgole)
                return false;
            continue;
        }
        if (!c.isDigit())
            return false;
        if (virgole)
            ++decimaliScritti;
    }
    if (virgole > 1 || (virgole && m_decimali == 0) || decimaliScritti > m_decimali)
        return false;
    QString semplice = t;
    semplice.remove(QLatin1Char('.'));
    if (semplice == QLatin1String(","))
        return true;
    const auto v = Money::fromItalian(semplice);
    return v && *v >= Money() && *v <= m_massimo;
}

Money CampoNumerico::valore() const
{
    QString t = text().trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty() || t == QLatin1String(","))
        return {};
    return Money::fromItalian(t).value_or(Money());
}

void CampoNumerico::impostaValore(Money valore)
{
    QString t = valore.formatItalian(m_decimali);
    if (!m_raggruppa)
        t.remove(QLatin1Char('.'));
    setText(t);
}

void CampoNumerico::focusOutEvent(QFocusEvent *e)
{
    if (formattaAllUscita && !vuoto() && !isReadOnly()) {
        const QString formattato = [this] {
            QString t = valore().formatItalian(m_decimali);
            if (!m_raggruppa)
                t.remove(QLatin1Char('.'));
            return t;
        }();
        if (formattato != text())
            setText(formattato);
    }
    QLineEdit::focusOutEvent(e);
}

void CampoNumerico::keyPressEvent(QKeyEvent *e)
{
    // Read-only: editing keys and characters go nowhere; the rest (Tab,
    // arrows, Enter for the window) behaves as usual.
    if (isReadOnly() && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || !e->text().isEmpty())
        && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape
        && e->key() != Qt::Key_Tab) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
