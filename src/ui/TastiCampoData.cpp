#include "ui/TastiCampoData.h"

#include "core/Date.h"
#include "ui/Calendario.h"

#include <QLineEdit>
#include <memory>

QString TestoCampoData(const QLineEdit *campo)
{
    return campo->inputMask().isEmpty() ? campo->text() : campo->displayText();
}

void TastiCampoData(QLineEdit *campo, int tasto, Qt::KeyboardModifiers modificatori)
{
    if (!campo)
        return;
    try {
        const bool soloCtrl = (modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            == Qt::ControlModifier;
        // Ctrl with the key read as the letter d; code 100 of the keypad's 4 reads so too.
        if (soloCtrl && (tasto == Qt::Key_D || (tasto == Qt::Key_4 && (modificatori & Qt::KeypadModifier))))
            campo->setText(TestoDaData(DataOggi()));
        if (soloCtrl && tasto == Qt::Key_F2) {
            // A fresh calendar at every opening.
            auto calendario = std::make_unique<Calendario>(campo->window());
            calendario->txt = campo;
            calendario->exec();
        }
        const QString testo = TestoCampoData(campo);
        if (testo.trimmed().isEmpty() || testo == strDataVuota)
            return;
        const QDate data = DataDaTesto(testo);
        if (!data.isValid())
            return;
        const QDate nuova = SpostaDataConTasto(data, tasto, modificatori);
        if (nuova.isValid())
            campo->setText(TestoDaData(nuova));
    } catch (...) {
        // The field stays as it was.
    }
}
