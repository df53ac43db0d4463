#include "ui/ValidatoreIntervallo.h"

#include "core/Errori.h"
#include "core/Valori.h"
#include "ui/CampoImporto.h"
#include "ui/Controlli.h"
#include "ui/Messaggi.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// The number's own form, typed from its first character on.
const QRegularExpression &formaNumero()
{
    static const QRegularExpression forma(QStringLiteral("^\\s*(-?)[0-9.]*(,([0-9]*))?\\s*$"));
    return forma;
}

} // namespace

ValidatoreIntervallo::ValidatoreIntervallo(Money minimo, Money massimo, int decimali, QObject *padre, bool selezionaAlFuoco)
    : QValidator(padre), m_minimo(minimo), m_massimo(massimo), m_decimali(decimali)
{
    auto *c = qobject_cast<QLineEdit *>(padre);
    if (!c)
        return;
    if (selezionaAlFuoco)
        SelezionaTestoAlFuoco(c);
    c->installEventFilter(this);
    ricordaValore(c);
    // A value written from code while the user types elsewhere is the one a
    // refusal puts back (the field's own reading of it already done).
    connect(c, &QLineEdit::textChanged, this, [this, c] {
        if (c->window()->focusWidget() != c)
            ricordaValore(c);
    });
}

QLineEdit *ValidatoreIntervallo::campo() const
{
    auto *c = qobject_cast<QLineEdit *>(parent());
    return c && c->validator() == this ? c : nullptr;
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

bool ValidatoreIntervallo::segnaposto(const QString &testo)
{
    const QString t = testo.trimmed();
    static const QRegularExpression zero(QStringLiteral("^0[0.]*(,0*)?$"));
    return zero.match(t).hasMatch();
}

bool ValidatoreIntervallo::senzaMigliaia() const
{
    return std::max(m_massimo, -m_minimo) < Money::fromInteger(1000);
}

int ValidatoreIntervallo::decimaliScritti(const QString &testo)
{
    const QRegularExpressionMatch m = formaNumero().match(testo);
    return m.hasMatch() && m.hasCaptured(2) ? int(m.capturedLength(3)) : -1;
}

QValidator::State ValidatoreIntervallo::validate(QString &testo, int &) const
{
    if (oltre(testo)) {
        annuncia(TestoFuoriIntervallo(testo));
        return Invalid;
    }
    if (m_decimali >= 0) {
        const QRegularExpressionMatch m = formaNumero().match(testo);
        if (!m.hasMatch() || (!m.captured(1).isEmpty() && m_minimo >= Money()))
            return Invalid;
        if (m.hasCaptured(2) && (m_decimali == 0 || m.capturedLength(3) > m_decimali))
            return Invalid;
        // No thousands below a thousand: "1.5" is never 15.
        if (senzaMigliaia() && testo.contains(QLatin1Char('.')))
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

QString ValidatoreIntervallo::TestoTroppiDecimali(const QString &testo) const
{
    auto limite = [](Money m) { return m.formatItalian(m.raw() % Money::Scala == 0 ? 0 : 2); };
    const QString t = testo.trimmed();
    if (m_decimali == 0)
        return QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri interi da %2 a %3")
            .arg(t, limite(m_minimo), limite(m_massimo));
    return QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri da %2 a %3 con al più %4 decimali")
        .arg(t, limite(m_minimo), limite(m_massimo))
        .arg(m_decimali);
}

void ValidatoreIntervallo::ricordaValore(const QLineEdit *c)
{
    m_precedente.testo = c->text();
    if (const auto *importo = qobject_cast<const CampoImporto *>(c)) {
        m_precedente.vuoto = importo->vuoto();
        m_precedente.numerico = importo->numerico();
        m_precedente.importo = importo->valore();
    }
}

bool ValidatoreIntervallo::eventFilter(QObject *oggetto, QEvent *evento)
{
    QLineEdit *c = campo();
    if (!c || oggetto != c)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // The user begins typing into the field; coming back from another
        // window (a message among them) goes on with the same typing.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            ricordaValore(c);
            m_sospeso.clear();
        }
        return false;
    }
    case QEvent::KeyPress:
        return tasto(c, static_cast<QKeyEvent *>(evento));
    default:
        return false;
    }
}

bool ValidatoreIntervallo::tasto(QLineEdit *c, QKeyEvent *k)
{
    if (c->isReadOnly())
        return false;
    const bool sospeso = !m_sospeso.isEmpty() && c->text() == m_testoSospeso && c->cursorPosition() == m_cursoreSospeso
                         && !c->hasSelectedText();
    QString t = k->text();
    const bool carattere = !t.isEmpty() && t.at(0).isPrint()
                           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!carattere) {
        if (k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt || k->key() == Qt::Key_Meta)
            return false;
        m_sospeso.clear();
        // Backspace takes back the comma not shown.
        return sospeso && k->key() == Qt::Key_Backspace;
    }
    m_sospeso.clear();
    // Where the range holds no thousands, a "." can only be the decimal comma.
    if (t == QLatin1String(".") && m_decimali >= 0 && senzaMigliaia())
        t = QStringLiteral(",");

    // The text the key makes, as the user typed it.
    QString candidato;
    int cursore;
    if (sospeso) {
        candidato = m_testoSospeso;
        candidato.insert(m_cursoreSospeso, QLatin1Char(','));
        cursore = m_cursoreSospeso + 1;
    } else {
        // A zero the user has not typed into is a placeholder: the first
        // key of the number replaces it, wherever the cursor stands.
        if (!c->hasSelectedText() && c->text() == m_precedente.testo && segnaposto(c->text())
            && (t.at(0).isDigit() || t == QLatin1String(",") || t == QLatin1String("-")))
            c->selectAll();
        candidato = c->text();
        cursore = c->cursorPosition();
        if (c->hasSelectedText()) {
            cursore = c->selectionStart();
            candidato.remove(cursore, c->selectedText().size());
        }
    }
    candidato.insert(cursore, t);

    QString prova = candidato;
    int posizione = cursore + int(t.size());
    m_silenzioso = true;
    const State stato = validate(prova, posizione);
    m_silenzioso = false;
    if (stato != Invalid) {
        if (t == k->text())
            return false;   // the field takes the key as it is
        c->insert(t);
        return true;
    }
    if (oltre(candidato)) {
        rifiuta(c, TestoFuoriIntervallo(candidato));
        return true;
    }
    const int decimali = decimaliScritti(candidato);
    if (m_decimali >= 0 && decimali >= 0 && (m_decimali == 0 || decimali > m_decimali)) {
        if (decimali == 0 && !c->hasSelectedText()) {
            // The comma alone: what follows tells whether a decimal was meant.
            m_sospeso = candidato;
            m_testoSospeso = c->text();
            m_cursoreSospeso = c->cursorPosition();
            return true;
        }
        if (decimali > 0) {
            rifiuta(c, TestoTroppiDecimali(candidato));
            return true;
        }
    }
    // Any other character is no part of the number: refused as it is typed.
    return false;
}

void ValidatoreIntervallo::rifiuta(QLineEdit *c, const QString &messaggio)
{
    // The value held before the typing, whole; selected, so that the next
    // key starts it anew.
    if (auto *importo = qobject_cast<CampoImporto *>(c)) {
        if (m_precedente.vuoto)
            importo->svuota();
        else if (m_precedente.numerico)
            importo->impostaValore(m_precedente.importo);
        else
            importo->impostaTesto(m_precedente.testo);
    } else if (c->text() != m_precedente.testo) {
        // As the user's own edit, so that whoever follows the typing (the
        // cell of a grid) follows it too.
        c->selectAll();
        c->insert(m_precedente.testo);
        if (c->text() != m_precedente.testo)
            c->setText(m_precedente.testo);
    }
    c->selectAll();
    annuncia(messaggio);
}

void ValidatoreIntervallo::annuncia(const QString &messaggio) const
{
    // Once the key has been handled, and once for the keys refused meanwhile.
    if (m_silenzioso || m_annuncioInAttesa)
        return;
    m_annuncioInAttesa = true;
    QTimer::singleShot(0, const_cast<ValidatoreIntervallo *>(this), [this, messaggio] {
        m_annuncioInAttesa = false;
        MessaggioAvviso(messaggio);
    });
}
