#pragma once
// Test helper of the case-archive tests: answers the modal windows of a
// chain as they open, one queued action per window, so that a chain of
// exec() calls runs headless. A window that opens with no action left is
// closed and counted as unexpected.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class ModaliArchivio : public QObject
{
public:
    ModaliArchivio();
    // The action receives the window that opened (a QDialog).
    void accoda(std::function<void(QDialog *)> azione) { m_azioni << std::move(azione); }
    // Object names of the windows met, in order.
    const QStringList &aperte() const { return m_aperte; }
    int inattese() const { return m_inattese; }
    int rimaste() const { return static_cast<int>(m_azioni.size()); }
    // Leaves the windows alone for a while (another closer takes them).
    void sospendi() { m_timer.stop(); }
    void riprendi() { m_timer.start(); }

    // A child of the window by object name.
    template <typename T>
    static T *figlio(QDialog *d, const QString &nome) { return d->findChild<T *>(nome); }

private:
    void controlla();
    QTimer m_timer;
    QList<std::function<void(QDialog *)>> m_azioni;
    QList<QPointer<QDialog>> m_gestite;
    QStringList m_aperte;
    int m_inattese = 0;
};
