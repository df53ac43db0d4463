#include "ui/CampoImporto.h"

#include "core/NumeroDigitato.h"
#include "ui/CampoNumero.h"

#include <QFocusEvent>

#include <utility>

namespace {

struct Lettura
{
    bool vuoto = true;
    bool numerico = true;
    Money valore;
};

// A text as an amount, by the rule of every number field ("1.234,5678",
// "€ 12,5", "1 200"); "1.5", "1200.50" and "1,2e3" are no amounts.
Lettura leggi(const QString &testo)
{
    Lettura l;
    const NumeroDigitato n(testo);
    if (n.forma() == NumeroDigitato::Forma::Vuoto)
        return l;
    l.vuoto = false;
    // Beyond what an amount holds, or no number: kept as typed, and
    // refused by the save.
    l.numerico = n.valore().has_value();
    l.valore = n.valore().value_or(Money());
    return l;
}

} // namespace

CampoImporto::CampoImporto(int decimali, QWidget *parent) : QLineEdit(parent), m_decimali(decimali)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Connected before anything else: every handler finds the held value
    // already in step with the text.
    connect(this, &QLineEdit::textEdited, this, [this] { m_digitato = true; });
    connect(this, &QLineEdit::textChanged, this, &CampoImporto::testoCambiato);
}

QString CampoImporto::testoFormattato(Money valore) const
{
    return CampoNumero::Testo(valore, m_decimali);
}

void CampoImporto::sincronizza() const
{
    // A text written while the field's signals were blocked.
    if (text() == m_testo)
        return;
    tieni(text());
}

void CampoImporto::tieni(const QString &testo) const
{
    const Lettura l = leggi(testo);
    m_vuoto = l.vuoto;
    m_numerico = l.numerico;
    m_valore = l.valore;
    m_testo = testo;
}

void CampoImporto::scriviTesto(const QString &testo)
{
    // Our own write: testoCambiato finds the value already held.
    m_inScrittura = true;
    setText(testo);
    m_inScrittura = false;
    m_testo = testo;
}

void CampoImporto::testoCambiato(const QString &testo)
{
    if (m_inScrittura) {
        // Our own write: the value is already held.
        m_inScrittura = false;
        m_testo = testo;
        return;
    }
    const bool digitato = std::exchange(m_digitato, false);
    // The signal sent again for the text the value was read from (a
    // handler run anew): the value stays whole.
    if (testo == m_testo && text() == m_testo)
        return;
    tieni(testo);
    if (!digitato && !m_vuoto && m_numerico) {
        const QString f = testoFormattato(m_valore);
        if (f != testo)
            mostra(f);
    }
}

void CampoImporto::mostra(const QString &testo)
{
    const bool bloccati = blockSignals(true);
    setText(testo);
    blockSignals(bloccati);
    m_testo = testo;
}

void CampoImporto::impostaValore(Money valore)
{
    sincronizza();
    const bool cambia = m_vuoto || !m_numerico || valore != m_valore;
    m_vuoto = false;
    m_numerico = true;
    m_valore = valore;
    const QString f = testoFormattato(valore);
    if (!cambia) {
        // The same value: only its form, and never under the user's typing.
        if (f != text() && !(hasFocus() && !isReadOnly()))
            mostra(f);
        return;
    }
    if (f != text()) {
        scriviTesto(f);
    } else {
        emit textChanged(f);
    }
}

void CampoImporto::svuota()
{
    sincronizza();
    if (m_vuoto && text().isEmpty())
        return;
    if (m_vuoto) {
        mostra(QString());
        return;
    }
    m_vuoto = true;
    m_numerico = true;
    m_valore = Money();
    scriviTesto(QString());
}

void CampoImporto::impostaTesto(const QString &testo)
{
    const Lettura l = leggi(testo);
    if (l.vuoto)
        svuota();
    else if (l.numerico)
        impostaValore(l.valore);
    else
        setText(testo);
}

Money CampoImporto::valore() const
{
    sincronizza();
    return m_valore;
}

bool CampoImporto::vuoto() const
{
    sincronizza();
    return m_vuoto;
}

bool CampoImporto::numerico() const
{
    sincronizza();
    return m_numerico;
}

void CampoImporto::focusOutEvent(QFocusEvent *e)
{
    sincronizza();
    // A switch to another window leaves the typing as it stands.
    const bool lasciato = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (lasciato && !isReadOnly()) {
        if (m_vuoto) {
            if (!text().isEmpty())
                mostra(QString());
        } else if (m_numerico) {
            const QString f = testoFormattato(m_valore);
            if (f != text())
                mostra(f);
        }
    }
    QLineEdit::focusOutEvent(e);
}
