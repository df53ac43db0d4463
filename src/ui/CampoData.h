#pragma once
// The masked date field "dd-mm-yyyy" of the windows: digits in a fixed layout,
// read as "  -  -    " when empty, the text selected on focus and the
// date-field keys on key release.

#include <QLineEdit>

class CampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr);

    // The field's text as the mask shows it: "  -  -    " when empty.
    QString Testo() const;
    // Writes a date text; the empty mask or an empty text clears the field.
    void ImpostaTesto(const QString &testo);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
};
