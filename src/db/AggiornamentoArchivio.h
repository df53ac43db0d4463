#pragma once
// The schema upgrade run at every start: each step probes for the table,
// field or index a later version introduced and creates what is missing,
// with the reference rows the seed routines give. The whole run is one
// transaction holding the archive's write lock: a failure leaves the archive
// as it was and the next start runs it again.

#include "core/Money.h"
#include "db/SchemaArchivio.h"

#include <QString>

#include <functional>
#include <vector>

class Database;

// Adds the field when the table lacks it (names compared as the probes
// do); an existing field of that name is left as it is, whatever its type.
void AggiungiCampo(Database &db, const QString &tabella, const DefinizioneCampo &campo);

// The whole upgrade on db (or on dbArchivio). Throws DatabaseError naming
// the step that failed; nothing of the run stays in the archive then.
void AggiornaStrutturaArchivio(Database &db);
void AggiornaStrutturaArchivio();

// Called after each step with its number (1-23), inside the transaction;
// tests throw from it to prove that a failure rolls everything back.
void ImpostaGancioAggiornamento(std::function<void(int passo)> gancio);

// The seed routines. Each creates its table when missing and inserts its
// rows when they are missing, so they serve the upgrade of an older archive
// and the making of a new one alike.
void CreaTabellaVizarMoraleDaMorte_a_punti(Database &db);
void CreaTabellaAumentoPersonalizzato(Database &db);
void CreaTabellaMacropermanenteMaschi2011(Database &db);
void CreaTabellaMacropermanenteFemmine2011(Database &db);
// The expense categories of the material-damage grid, written only into an
// empty table, so that an archive made without them gets them at its next
// start and one that holds them is not written.
void RiempiCategorieSpese(Database &db);
// Writes the death-damage method (and, for "punti", the point value) of
// every listed court table present in ElencoTribunali. soloSenzaMetodo
// leaves rows that already hold a method alone (a new archive whose data
// files state one).
void ImpostaTipoVizarDaMorte(Database &db, bool soloSenzaMetodo = false);

struct VoceMetodoVizarDaMorte
{
    QString chiave;
    QString metodo;
    Money valore;
};
// The built-in list of methods (482 entries), from the program's resources.
const std::vector<VoceMetodoVizarDaMorte> &ElencoMetodiVizarDaMorte();

// Step 17's rule, also applied to a new archive: CriteriPerFasce is True
// exactly for the rows whose table in use is Rome 2011, 2012 or 2013. Rows
// already right are not written.
void ImpostaCriteriPerFasce(Database &db);
