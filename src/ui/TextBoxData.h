#pragma once
// Turns a plain text box into a date box: digits only, completion of what was
// typed to "dd-mm-yyyy" when the box is left, the date keys, and F2 for the
// calendar. One instance serves one box for as long as its owner keeps it.

#include <QObject>
#include <QPointer>

class QLineEdit;

class TextBoxData : public QObject
{
    Q_OBJECT
public:
    explicit TextBoxData(QLineEdit *txt, QObject *parent = nullptr);

    // The box served.
    const QPointer<QLineEdit> txt;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void Tasto(int tasto, Qt::KeyboardModifiers modificatori);
    void Convalida();
};
