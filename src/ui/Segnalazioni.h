#pragma once
// How errors reach the user: the plain box of a guarded procedure and the
// start-up report that also goes to Error.log. Also the document opener and
// the "run and wait" helper, which report their own failures the same way.

#include "core/Errori.h"

#include <QString>
#include <QUrl>
#include <functional>

// Shows that text in a plain OK box; the caller then goes on.
void MostraErroreProcedura(const QString &descrizione, const QString &proprietario,
                           const QString &procedura, int riga);
void MostraErroreProcedura(const std::exception &e, const QString &proprietario,
                           const QString &procedura, int riga);

// The start-up error report: a warning box with "Errore: ", "Evento: ",
// "Riga: " lines, then one record appended to Error.log. Logging never fails
// the program: a log that cannot be written is passed over.
void SegnalaErrore(const QString &descrizione, const QString &evento, int riga);
// The same record in Error.log alone, with no box (the engine's own words
// of an archive error, which the user is told in the program's).
void RegistraErrore(const QString &descrizione, const QString &evento, int riga = 0);
// Full path of Error.log (in the per-user data folder).
QString PercorsoErrorLog();

// Opens a document (a path, or an http(s)/mailto address) with the desktop's
// own application. A missing file shows "Non trovo il file "<path>""; any other
// failure "Non esiste alcuna associazione per il tipo di file specificato".
// Never raises.
void ApriDocumento(const QString &percorso);
// Tests replace the desktop opener so that no program is ever started; an
// empty function restores the default: a file through the desktop's opener,
// whose answer is awaited (platform/ApplicazioniDesktop.h), an address
// through QDesktopServices::openUrl.
void ImpostaApriUrl(std::function<bool(const QUrl &)> apri);

// Starts a command line and waits for its end in a modal wait that keeps the
// windows painted and that the user can leave (the program then goes on
// running on its own). A program that cannot be found shows
// "Non trovo "<command line>""; any other failure its own description.
// Never raises. The window style of the original is accepted and not used.
void EseguiEAttendi(const QString &rigaDiComando, int stileFinestra = 1);
