#pragma once
// The form-resizing control: remembers the design geometry of a window's
// controls and moves and sizes them in proportion when the window is resized.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>

class QWidget;

class ReSize : public QObject
{
    Q_OBJECT
public:
    // The window's current size and its controls' geometry are the design.
    explicit ReSize(QWidget *finestra);
    // Controls left alone (the header boxes).
    void Escludi(QWidget *controllo) { m_esclusi.insert(controllo); }
    void Registra(QWidget *controllo);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void adatta();
    QWidget *m_finestra;
    QSize m_progetto;
    QHash<QWidget *, QRect> m_geometrie;
    QSet<QWidget *> m_esclusi;
};
