#include "ui/TextBoxData.h"

#include "core/Date.h"
#include "ui/Calendario.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <memory>

TextBoxData::TextBoxData(QLineEdit *box, QObject *parent) : QObject(parent ? parent : box), txt(box)
{
    if (txt)
        txt->installEventFilter(this);
}

bool TextBoxData::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto != txt)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        QTimer::singleShot(0, txt, [box = txt] {
            if (box && box->hasFocus())
                box->selectAll();
        });
        break;
    case QEvent::KeyPress: {
        auto *tasto = static_cast<QKeyEvent *>(evento);
        const QString testo = tasto->text();
        // Keys that type nothing (arrows, Delete, Tab, Esc) keep their meaning.
        if (testo.isEmpty() || tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab
            || tasto->key() == Qt::Key_Delete || tasto->key() == Qt::Key_Escape)
            break;
        const QChar c = testo.at(0);
        const bool ammesso = testo.size() == 1
            && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || tasto->key() == Qt::Key_Backspace);
        if (!ammesso)
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto *tasto = static_cast<QKeyEvent *>(evento);
        if (!tasto->isAutoRepeat())
            Tasto(tasto->key(), tasto->modifiers());
        break;
    }
    case QEvent::FocusOut:
        Convalida();
        break;
    default:
        break;
    }
    return false;
}

void TextBoxData::Tasto(int tasto, Qt::KeyboardModifiers modificatori)
{
    const bool soloCtrl = (modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        == Qt::ControlModifier;
    if (soloCtrl && tasto == Qt::Key_D)
        txt->setText(TestoDaData(DataOggi()));
    if (tasto == Qt::Key_F2) {
        auto calendario = std::make_unique<Calendario>(txt->window());
        calendario->txt = txt;
        calendario->exec();
    }
    if (txt->text().isEmpty())
        return;
    const QDate nuova = SpostaDataConTasto(DataDaTesto(txt->text()), tasto, modificatori);
    if (nuova.isValid())
        txt->setText(TestoDaData(nuova));
}

void TextBoxData::Convalida()
{
    if (txt->text().isEmpty())
        return;
    const QString completa = CompletaDataDigitata(txt->text());
    txt->setText(completa);
    if (completa.isEmpty()) {
        // Refused: the box keeps the focus until something sensible is typed.
        QTimer::singleShot(0, txt, [box = txt] {
            if (box)
                box->setFocus();
        });
    }
}
