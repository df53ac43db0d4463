#pragma once
// What the windows of the domains need of the main window: a panel of its
// status bar and its frame for the modeless windows. The main window (app/)
// implements it; the windows below it never name the main window itself.

#include <QString>
#include <functional>

class QLabel;
class QMdiSubWindow;
class QWidget;

class FinestraPrincipale
{
public:
    // The main window of the session, or none (tests, start-up).
    static FinestraPrincipale *istanza();

    virtual QLabel *pannelloStato(const QString &chiave) const = 0;
    // Opens a frame window (one instance per name) inside the main window.
    virtual QMdiSubWindow *ApriNelRiquadro(const QString &nome, const std::function<QWidget *()> &crea) = 0;

protected:
    FinestraPrincipale();
    virtual ~FinestraPrincipale();
    FinestraPrincipale(const FinestraPrincipale &) = delete;
    FinestraPrincipale &operator=(const FinestraPrincipale &) = delete;
};
