#include "ui/ValidatoreIntervallo.h"

#include "core/NumeroDigitato.h"
#include "ui/CampoImporto.h"
#include "ui/Controlli.h"
#include "ui/Messaggi.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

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
    const NumeroDigitato n(testo);
    if (!n.numero())
        return false;
    // A number no amount holds is beyond every range.
    const auto m = n.valore();
    return !m || *m < m_minimo || *m > m_massimo;
}

int ValidatoreIntervallo::decimaliAmmessi() const
{
    if (m_decimali >= 0)
        return m_decimali;
    // An amount holds what it shows: cents for euro, whole lire.
    const auto *importo = qobject_cast<const CampoImporto *>(parent());
    return importo ? importo->decimali() : 4;
}

bool ValidatoreIntervallo::formaErrata(const QString &testo) const
{
    const NumeroDigitato n(testo);
    if (n.formaSbagliata() || (n.conMigliaia() && senzaMigliaia()))
        return true;
    // An amount field keeps a text that is no number for the save to judge.
    return m_decimali >= 0 && n.forma() == NumeroDigitato::Forma::Altro;
}

bool ValidatoreIntervallo::troppiDecimali(const QString &testo) const
{
    const int d = NumeroDigitato(testo).decimali();
    return d >= 0 && (decimaliAmmessi() == 0 || d > decimaliAmmessi());
}

QString ValidatoreIntervallo::MotivoRifiuto(const QString &testo) const
{
    const NumeroDigitato n(testo);
    if (formaErrata(testo) || n.forma() == NumeroDigitato::Forma::Gruppo)
        return TestoFormaErrata(testo);
    if (oltre(testo))
        return TestoFuoriIntervallo(testo);
    if (troppiDecimali(testo))
        return TestoTroppiDecimali(testo);
    return {};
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

bool ValidatoreIntervallo::ConvalidaAllUscita(QLineEdit *campo)
{
    auto *v = campo ? dynamic_cast<ValidatoreIntervallo *>(const_cast<QValidator *>(campo->validator())) : nullptr;
    if (!v || campo->isReadOnly() || NumeroDigitato(campo->text()).forma() != NumeroDigitato::Forma::Gruppo)
        return true;
    v->rifiuta(campo, v->TestoFormaErrata(campo->text()));
    return false;
}

QValidator::State ValidatoreIntervallo::validate(QString &testo, int &) const
{
    // A paste is told why it was refused, as a key is.
    auto rifiutato = [this, &testo] {
        const QLineEdit *c = campo();
        if (c && c->hasFocus())
            annuncia(MotivoRifiuto(testo));
        return Invalid;
    };
    if (formaErrata(testo))
        return rifiutato();
    if (oltre(testo)) {
        // A figure the program writes into a field the user is not in (the
        // lire twin of the euro being typed) is not the user's to be told.
        const QLineEdit *c = campo();
        if (!c || c->hasFocus())
            annuncia(TestoFuoriIntervallo(testo));
        return Invalid;
    }
    if (troppiDecimali(testo))
        return rifiutato();
    if (m_decimali >= 0 && NumeroDigitato(testo).negativo() && m_minimo >= Money())
        return Invalid;
    return Acceptable;
}

namespace {
// A bound as the messages give it: a whole one without decimals.
QString limite(Money m)
{
    return m.formatItalian(m.raw() % Money::Scala == 0 ? 0 : 2);
}
} // namespace

QString ValidatoreIntervallo::TestoFuoriIntervallo(const QString &testo) const
{
    // A pasted run of digits is shown by its start.
    const QString mostrato = testo.trimmed().size() > 24 ? testo.trimmed().left(24) + QStringLiteral("…") : testo.trimmed();
    return QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso (da %2 a %3)")
        .arg(mostrato, limite(m_minimo), limite(m_massimo));
}

QString ValidatoreIntervallo::TestoTroppiDecimali(const QString &testo) const
{
    const QString t = testo.trimmed();
    if (decimaliAmmessi() == 0)
        return QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri interi da %2 a %3")
            .arg(t, limite(m_minimo), limite(m_massimo));
    return QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri da %2 a %3 con al più %4 decimali")
        .arg(t, limite(m_minimo), limite(m_massimo))
        .arg(decimaliAmmessi());
}

QString ValidatoreIntervallo::TestoFormaErrata(const QString &testo) const
{
    return decimaliAmmessi() == 0 ? TestoTroppiDecimali(testo) : NumeroDigitato::TestoFormaErrata(testo);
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
            m_rifiutatoAllUscita = false;
        }
        return false;
    }
    case QEvent::FocusOut: {
        // A group of thousands left short ("1.5", "1.20") is no number: the
        // value held before comes back, and the user is told.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            m_rifiutatoAllUscita = !ConvalidaAllUscita(c);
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
    // The keypad's decimal key is the decimal comma, whatever the layout
    // puts on it.
    if ((k->modifiers() & Qt::KeypadModifier) && (k->key() == Qt::Key_Period || k->key() == Qt::Key_Comma))
        t = QStringLiteral(",");
    // A space is no part of a number: ignored, so that "1 200" is 1200.
    if (t.trimmed().isEmpty())
        return true;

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
    if (formaErrata(candidato)) {
        rifiuta(c, TestoFormaErrata(candidato));
        return true;
    }
    if (oltre(candidato)) {
        rifiuta(c, TestoFuoriIntervallo(candidato));
        return true;
    }
    const int decimali = NumeroDigitato(candidato).decimali();
    if (troppiDecimali(candidato)) {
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
    // A "." where the field takes no thousands, or a letter, is told as
    // well; a sign or a comma out of place is refused as it is typed.
    if (!t.at(0).isDigit() && t != QLatin1String("-") && t != QLatin1String(",")) {
        rifiuta(c, TestoFormaErrata(candidato));
        return true;
    }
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
