#include "cases/CampiArchivio.h"

#include "ui/Controlli.h"
#include "core/Valori.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace {
// A pasted or inserted text follows the field's rules too (the key filter
// sees typed characters alone): refused when it holds a character outside the
// accepted set, without spaces where a space is refused, its letters in
// capitals where typed letters become capitals.
class ValidatoreCampo : public QValidator
{
public:
    ValidatoreCampo(ComportamentoCampo c, QObject *padre) : QValidator(padre), m_c(std::move(c)) {}
    State validate(QString &testo, int &posizione) const override
    {
        QString risultato;
        risultato.reserve(testo.size());
        int nuovaPosizione = posizione;
        for (qsizetype i = 0; i < testo.size(); ++i) {
            const QChar c = testo.at(i);
            if (m_c.bRifiutaSpazio && c == QLatin1Char(' ')) {
                // Dropped rather than refused, so that a stored text holding
                // a space can still be edited.
                if (i < posizione)
                    --nuovaPosizione;
                continue;
            }
            if (!m_c.strAmmessi.isEmpty() && !m_c.strAmmessi.contains(c, Qt::CaseInsensitive))
                return Invalid;
            risultato += m_c.bMaiuscole ? QChar(static_cast<char16_t>(CarattereMaiuscolo(c.unicode()))) : c;
        }
        testo = risultato;
        posizione = nuovaPosizione;
        return Acceptable;
    }

private:
    ComportamentoCampo m_c;
};

class FiltroCampo : public QObject
{
public:
    FiltroCampo(QLineEdit *campo, ComportamentoCampo c) : QObject(campo), m_campo(campo), m_c(std::move(c)) {}

    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj != m_campo)
            return false;
        if (e->type() == QEvent::FocusIn) {
            // After the focus event, so that a mouse click does not undo it.
            QPointer<QLineEdit> campo = m_campo;
            QTimer::singleShot(0, campo, [campo]() {
                if (campo && campo->hasFocus())
                    SelezionaTesto(campo);
            });
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The next control of the tab chain, as Tab would reach it.
            for (QWidget *w = m_campo->nextInFocusChain(); w && w != m_campo; w = w->nextInFocusChain()) {
                if (w->window() == m_campo->window() && w->isEnabled() && w->isVisibleTo(m_campo->window())
                    && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        }
        const QString t = k->text();
        if (t.size() != 1 || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const int codice = t.at(0).unicode();
        if (m_c.bRifiutaSpazio && codice == ' ') {
            QApplication::beep();
            return true;
        }
        if (!m_c.strAmmessi.isEmpty() && !CarattereAmmesso(codice, m_c.strAmmessi))
            return true;
        if (m_c.bMaiuscole) {
            const int maiuscolo = CarattereMaiuscolo(codice);
            if (maiuscolo != codice) {
                m_campo->insert(QString(QChar(maiuscolo)));
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit *m_campo;
    ComportamentoCampo m_c;
};
} // namespace

void ImpostaCampo(QLineEdit *campo, const ComportamentoCampo &comportamento)
{
    campo->installEventFilter(new FiltroCampo(campo, comportamento));
    if (!comportamento.strAmmessi.isEmpty() || comportamento.bMaiuscole || comportamento.bRifiutaSpazio)
        campo->setValidator(new ValidatoreCampo(comportamento, campo));
}

void AggiungiPulsantiComando(QWidget *finestra, QBoxLayout *riga, std::initializer_list<const char *> testi,
                             QPushButton **pulsanti, const std::function<void(int)> &clic)
{
    int i = 0;
    for (const char *testo : testi) {
        auto *p = new QPushButton(QString::fromUtf8(testo), finestra);
        p->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        p->setAutoDefault(false);
        QObject::connect(p, &QPushButton::clicked, finestra, [clic, i]() { clic(i); });
        riga->addWidget(p);
        pulsanti[i++] = p;
    }
}
