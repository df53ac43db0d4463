#pragma once
// Files opened with the desktop's application for their type, and which
// application the desktop has for a type. The desktop's opener (xdg-open,
// else gio open) is run and its answer awaited: starting it says nothing of
// whether a program took the file. An opener that ends with an error opened
// nothing; one still running after the wait has handed the file to the
// application (xdg-open outside a desktop session runs the application in its
// own place). The opener runs in a session of its own, so the application
// stays open whatever happens to this program, and it receives none of this
// program's open files.

#include <QString>

// How long the opener's answer is awaited.
inline constexpr int AttesaApritoreMs = 3000;

// True when a program of the desktop took the file (a path). The windows stay
// painted during the wait; the user's input waits for its end.
bool ApriConApplicazioneDesktop(const QString &percorso, int attesaMs = AttesaApritoreMs);

// The desktop's application for a type of file, as its desktop entry
// ("libreoffice-writer.desktop"), as xdg-mime (else gio) reports it; empty
// when the desktop associates none with the type.
QString ApplicazionePredefinita(const QString &tipoMime);
