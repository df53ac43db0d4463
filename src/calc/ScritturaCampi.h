#pragma once
// Small helpers of the calculation window's handlers: reading a field as an
// amount, writing an amount or its lire twin the way the fields show them,
// and an event filter that runs a function (focus and key handlers of single
// controls).

#include "calc/FormuleCalcoloVizar.h"
#include "core/Money.h"
#include "core/Valori.h"
#include "ui/CampoImporto.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QObject>
#include <QRadioButton>
#include <QVector>

#include <functional>
#include <initializer_list>

// An amount field holds its value (ui/CampoImporto.h): reads and writes go
// through it, so no figure is cut to the decimals the field shows. Any other
// field is read from its text.
inline Money ValoreCampo(const QLineEdit *campo)
{
    if (auto *c = qobject_cast<const CampoImporto *>(campo))
        return c->valore();
    return ValoreCurrency(campo->text());
}

// The amount as the field shows it: its value rounded to the decimals it
// shows (half away from zero, as the format does). Totals of the summary and
// the ledger's starting amounts add the items as the user reads them, so that
// a total is the sum of its lines and the ledger holds the damages row A
// states.
inline Money ImportoMostrato(const QLineEdit *campo)
{
    if (auto *c = qobject_cast<const CampoImporto *>(campo))
        return c->valore().roundedHalfAwayFromZero(c->decimali());
    return ValoreCurrency(campo->text());
}

// Empty: nothing typed or written (an amount field holding no value).
inline bool CampoVuoto(const QLineEdit *campo)
{
    if (auto *c = qobject_cast<const CampoImporto *>(campo))
        return c->vuoto();
    return campo->text().trimmed().isEmpty();
}

inline void ScriviImporto(QLineEdit *campo, Money importo)
{
    if (auto *c = qobject_cast<CampoImporto *>(campo))
        c->impostaValore(importo);
    else
        campo->setText(TestoImporto(importo));
}

inline void ScriviLireIntere(QLineEdit *campo, Money lire)
{
    if (auto *c = qobject_cast<CampoImporto *>(campo))
        c->impostaValore(lire);
    else
        campo->setText(lire.formatItalian(0));
}

// The lire twin of a euro amount: the amount as its euro field shows it, to
// the cent, converted to whole lire (half to even). The same euro figure has
// the same lire on every page, in the summary and in the reports.
inline void ScriviLire(QLineEdit *campo, Money euro)
{
    ScriviLireIntere(campo, EuroInLireDelMostrato(euro));
}

// An amount field emptied: it holds no value and shows nothing.
inline void SvuotaImporto(QLineEdit *campo)
{
    if (auto *c = qobject_cast<CampoImporto *>(campo))
        c->svuota();
    else
        campo->clear();
}

// The lire twin of a euro field: an empty euro element (a period with no
// days) gives an empty twin, never a "0" beside it; both count 0.
inline void ScriviLire(QLineEdit *lire, const QLineEdit *euro)
{
    if (CampoVuoto(euro))
        SvuotaImporto(lire);
    else
        ScriviLire(lire, ValoreCampo(euro));
}

// The lire of a pair the user types in either currency: the conversion of
// the euro held, so that lire typed, held in euro to four decimals, come back
// as they were typed when the case is reopened.
inline void ScriviLireDellaCoppia(QLineEdit *lire, const QLineEdit *euro)
{
    if (CampoVuoto(euro))
        SvuotaImporto(lire);
    else
        ScriviLireIntere(lire, EuroInLire(ValoreCampo(euro)));
}

// The euro twin of a lire field, the same way.
inline void ScriviEuroDaLire(QLineEdit *euro, const QLineEdit *lire)
{
    if (CampoVuoto(lire))
        SvuotaImporto(euro);
    else
        ScriviImporto(euro, LireInEuro(ValoreCampo(lire)));
}

// A text result ("0", "1.234,56", empty) written only when it changes the
// field's value: the same amount written again (a "0" over "0,00") runs no
// handler, as a numeric field stays silent when its value stays.
inline void ScriviTestoImporto(QLineEdit *campo, const QString &testo)
{
    if (auto *c = qobject_cast<CampoImporto *>(campo)) {
        c->impostaTesto(testo);
        return;
    }
    const QString attuale = campo->text();
    if (attuale.trimmed().isEmpty() == testo.trimmed().isEmpty() && ValoreCurrency(attuale) == ValoreCurrency(testo))
        return;
    campo->setText(testo);
}

// One field's value into another, whole (an empty field gives an empty one).
inline void CopiaImporto(QLineEdit *destinazione, const QLineEdit *origine)
{
    auto *d = qobject_cast<CampoImporto *>(destinazione);
    if (!d) {
        destinazione->setText(origine->text());
        return;
    }
    if (CampoVuoto(origine))
        d->svuota();
    else
        d->impostaValore(ValoreCampo(origine));
}

inline void Abilita(std::initializer_list<QWidget *> controlli, bool stato)
{
    for (QWidget *w : controlli)
        w->setEnabled(stato);
}

inline void Abilita(const QVector<QLineEdit *> &coppia, bool stato)
{
    for (QLineEdit *t : coppia)
        t->setEnabled(stato);
}

// A write from code into the euro element of a user pair: the lire follow,
// whatever element the user typed into last.
inline void ScriviEuroUtente(const QVector<QLineEdit *> &coppia, QString &valuta, const QString &testo)
{
    valuta = QStringLiteral("Euro");
    if (auto *c = qobject_cast<CampoImporto *>(coppia[0]))
        c->impostaTesto(testo);
    else
        coppia[0]->setText(testo);
}

// Runs a function on the events of the object it watches; the function
// answers true to stop the event.
class FiltroEventi : public QObject
{
public:
    FiltroEventi(QObject *osservato, std::function<bool(QEvent *)> fn) : QObject(osservato), m_fn(std::move(fn))
    {
        osservato->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override { return m_fn(evento); }

private:
    std::function<bool(QEvent *)> m_fn;
};

// The whole text selected when the field gets the focus (once the click
// that gave it has placed the cursor).
inline void SelezionaAlFuoco(QLineEdit *campo)
{
    new FiltroEventi(campo, [campo](QEvent *e) {
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
        return false;
    });
}

// Delete writes "0" into the field (a day count then shows empty).
inline void CancellaScriveZero(QLineEdit *campo)
{
    new FiltroEventi(campo, [campo](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Delete || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        campo->setText(QStringLiteral("0"));
        return true;
    });
}

// Enter on the control moves on to the next field (the window's own step).
inline void InvioAvanti(QWidget *controllo, std::function<void()> avanti)
{
    new FiltroEventi(controllo, [avanti = std::move(avanti)](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        avanti();
        return true;
    });
}

// Leaving the field with Tab (or Shift+Tab) takes the focus to the chosen
// option of a group.
inline void TabVersoOpzione(QLineEdit *campo, const QVector<QRadioButton *> &opzioni)
{
    new FiltroEventi(campo, [&opzioni](QEvent *e) {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason)
            return false;
        for (QRadioButton *o : opzioni)
            if (o->isChecked()) {
                QMetaObject::invokeMethod(o, [o] { o->setFocus(); }, Qt::QueuedConnection);
                break;
            }
        return false;
    });
}

// A computed field: Ctrl (alone) + C puts its whole value on the clipboard,
// whatever part of it is selected.
inline void CopiaValoreConCtrlC(QLineEdit *campo)
{
    new FiltroEventi(campo, [campo](QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_C
            || (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier)
            return false;
        QGuiApplication::clipboard()->setText(campo->text());
        return true;
    });
}
