#pragma once
// The system's request to end the program (SIGTERM, as a shutdown or a kill
// sends it; SIGHUP and SIGINT alike), brought into the event loop: the signal handler only writes a
// byte into a pipe, whose notifier emits richiesta() in the loop, where the
// program closes as it does on the user's command. One object at a time; its
// destruction gives the signals back their default action.

#include <QObject>

class QSocketNotifier;

class SegnaleTermine : public QObject
{
    Q_OBJECT
public:
    explicit SegnaleTermine(QObject *parent = nullptr);
    ~SegnaleTermine() override;
    SegnaleTermine(const SegnaleTermine &) = delete;
    SegnaleTermine &operator=(const SegnaleTermine &) = delete;

    // False when the pipe could not be made (the signal then keeps its
    // default action).
    bool attivo() const { return m_notifica != nullptr; }

signals:
    void richiesta();

private:
    void leggi();
    int m_fd[2] = {-1, -1};
    QSocketNotifier *m_notifica = nullptr;
};
