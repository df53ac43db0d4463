#pragma once
// The program's application object: no error raised inside an event handler
// ever reaches the event loop, which would end the program and lose the
// unsaved case. The error is shown in the guarded procedures' wording,
// "<description> in Lesvara.<window>.<handler> at line 0", recorded in
// Error.log, and the program goes on.

#include <QApplication>
#include <QString>

class QEvent;

class ApplicazioneProtetta : public QApplication
{
public:
    ApplicazioneProtetta(int &argc, char **argv);
    bool notify(QObject *destinatario, QEvent *evento) override;

    // The window and the handler an event goes to: the window's name
    // ("CalcoloVizar") and the control's with the event ("txtGiorniITA_KeyPress",
    // "txtGiorniITP_KeyPress" for an element of an array, "Form_Resize" for
    // the window itself).
    static QString FinestraDi(const QObject *destinatario);
    static QString GestoreDi(const QObject *destinatario, const QEvent *evento);

private:
    void segnala(const QString &descrizione, QObject *destinatario, QEvent *evento);
    int m_segnalazioniAperte = 0;
};

// The program's end on the system's request, in order: no question asked
// (each takes its cancel answer), the modal windows closed from the
// innermost, then every window through its own close (the main window's
// closes the archive, which removes the presence file), then the event loops
// left with 0. Usable with any QApplication.
void TerminaInOrdine();
// SIGTERM, SIGHUP and SIGINT run TerminaInOrdine in the event loop of qApp
// (once per program).
void InstallaTerminazioneOrdinata();
