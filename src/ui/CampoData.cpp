#include "ui/CampoData.h"

#include "ui/TastiCampoData.h"

#include <QKeyEvent>
#include <QTimer>

CampoData::CampoData(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99-99-9999"));
}

QString CampoData::Testo() const { return TestoCampoData(this); }

void CampoData::ImpostaTesto(const QString &testo) { setText(testo); }

void CampoData::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void CampoData::keyReleaseEvent(QKeyEvent *evento)
{
    QLineEdit::keyReleaseEvent(evento);
    if (!evento->isAutoRepeat())
        TastiCampoData(this, evento->key(), evento->modifiers());
}
