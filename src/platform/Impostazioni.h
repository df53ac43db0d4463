#pragma once
// The per-user settings store: values by section and key under the
// application name, in an INI file in the user's configuration folder
// (Percorsi.h: NERILO_CONFIG_DIR moves it, tests always do). Also the user's
// name and address in the program's reversible scrambling, and the password
// that guards the cases, kept only as a salted one-way digest.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QSettings;

namespace Impostazioni {
// Sections and keys used by the program.
inline const QString Preferenze = QStringLiteral("Preferenze");
inline const QString Database = QStringLiteral("Database");               // the data folder
inline const QString Modelli = QStringLiteral("Modelli");                 // the templates folder
inline const QString Password = QStringLiteral("Password");               // digest of the case password
inline const QString ProteggiConPassword = QStringLiteral("ProteggiConPassword"); // "1" / "0"
inline const QString ChiediPassword = QStringLiteral("Chiedi password");  // "1" / "0"
inline const QString PasswordArchivio = QStringLiteral("PasswordArchivio"); // the archive key
inline const QString Utente = QStringLiteral("Utente");
inline const QString Nome = QStringLiteral("Nome");                       // scrambled
inline const QString Società = QStringLiteral("Società");                 // scrambled
inline const QString Aggiornamento = QStringLiteral("Aggiornamento");
inline const QString Indici = QStringLiteral("Indici");
inline const QString Tribunali = QStringLiteral("Tribunali");
inline const QString Programma = QStringLiteral("Programma");
inline const QString Installazione = QStringLiteral("Installazione");
inline const QString ImportazioneDati = QStringLiteral("Importazione dati");
} // namespace Impostazioni

// Full path of the settings file.
QString PercorsoImpostazioni();

// Where a write of the settings (or of Finestre.ini) that did not reach its
// file is told: a text saying what was not kept, in which file and why. The
// program shows it to the user; unset, nothing is told (the tests set it).
using SegnalazioneImpostazioni = std::function<void(const QString &testo)>;
void ImpostaSegnalazioneImpostazioni(SegnalazioneImpostazioni segnala);

// Every INI file of the settings folder (this one, Finestre.ini, the file
// dialogs' one) is read through a private working copy: a QSettings is
// opened on CopiaDiLavoroImpostazioni(file), never on the file, so that Qt
// never rewrites a settings file itself (it renames a copy cut short by a
// full disk over the old file). The copy is made anew whenever the file has
// changed on disk. A file that is no regular file (a link, a FIFO, a
// device), is too large or is no UTF-8 text is read as empty, never waited
// on, never written; the first reading tells why.
QString CopiaDiLavoroImpostazioni(const QString &file);
// Why the file, present, cannot be read (as above), or empty.
QString MotivoImpostazioniIlleggibili(const QString &file);

// An absent key, or one of another type than text, reads as the default.
// Writing creates the key; deleting removes it. The file is readable by its
// owner only. A write or a deletion returns whether the file holds the
// change: the new file is written beside the old one, read back, and only
// then put in its place (ScriviFileVerificato); one that did not reach it is
// told with what was not kept, the old file stays whole, and the change is
// undone in memory too, so that what is read is what the file holds.
QString LeggiImpostazione(const QString &sezione, const QString &chiave, const QString &predefinito = QString());
bool ScriviImpostazione(const QString &sezione, const QString &chiave, const QString &valore, QString *causa = nullptr);
bool EliminaImpostazione(const QString &sezione, const QString &chiave);
// A list of texts kept under one key (each text whole, whatever it holds);
// an absent key reads as the empty list, an empty list removes the key. A
// list is read up to its first massimo texts, each of at most
// MassimoCaratteriElemento characters (longer ones are left out): a file
// edited by hand or by another program does not hold up the start.
inline constexpr qsizetype MassimoCaratteriElemento = 4096;
QStringList LeggiElencoImpostazione(const QString &sezione, const QString &chiave, qsizetype massimo);
bool ScriviElencoImpostazione(const QString &sezione, const QString &chiave, const QStringList &valori);
// At the start: what a program of this user killed while it rewrote the
// settings or the key left (its new copy beside the file, an earlier
// version's lock file, its folder of working copies) goes, under the lock
// the writers take, so that no rewrite under way is touched. Returns how
// many went.
int RimuoviResiduiImpostazioni();
// The keys (in the open group of s, a QSettings on a working copy) given
// their values, those that differ only, and the file written as a setting's
// write is. True when the file holds them all (also when nothing had to
// change).
bool ScriviSeDiversi(QSettings &s, const QList<std::pair<QString, QString>> &valori, const QString &cosa);

// The reversible scrambling of the user's name and address (not a secret:
// it only keeps them from being read at a glance). Printable ASCII, one
// length-prefixed group per character, a fresh random factor for each, so two
// scramblings of one text differ. Neither function ever fails; a text that is
// not a scrambling decodes to meaningless text.
QString CodificaStringa(const QString &testo);
QString DecodificaStringa(const QString &codificato);

struct InfoUtente
{
    QString strNome;
    QString strSocietà;
};
// Utente/Nome and Utente/Società decoded; empty when none is stored.
InfoUtente LeggiInfoUtente();
// Stores both as typed, scrambled.
bool ScriviInfoUtente(const QString &nome, const QString &società);
// The user line of the printouts: name, " - ", address.
QString TestoUtente(const InfoUtente &info);

// The password that guards the opening of cases: PBKDF2-HMAC-SHA256 with a
// random 16-byte salt, stored as "pbkdf2$<iterations>$<salt>$<digest>"
// (base64). The password itself is never stored.
inline constexpr int IterazioniPassword = 120000;
QString CalcolaImprontaPassword(const QString &password, int iterazioni = IterazioniPassword);
// True only when the stored text is a digest of this form made from this
// password; any other stored text never matches.
bool VerificaImprontaPassword(const QString &password, const QString &impronta);
// Preferenze/Password: writes the digest of the password / checks against it.
bool ScriviPasswordPratiche(const QString &password);
bool VerificaPasswordPratiche(const QString &password);

// The data folder (Preferenze/Database), by default ~/NeriloDati/NeriloVizarDati.
QString PercorsoDatiPredefinito();
QString LeggiPercorsoDati();
bool ScriviPercorsoDati(const QString &percorso);

// The archive key, in a file of its own in the settings folder, which no
// other setting's write touches: written once at the first installation (or
// when the user gives the key of another installation's archive), every
// write read back from the file that has the name. An earlier version's key
// in the settings (Preferenze/PasswordArchivio) is moved there at its first
// reading; its line goes once the new file holds it.
QString PercorsoChiaveArchivio();
struct ChiaveArchivioLetta
{
    bool esiste = false; // a key is kept (in its file, or still in the settings)
    QString chiave;      // empty when none is kept or it cannot be read
    QString causa;       // why a key that is there cannot be read: the file and what is wrong
};
ChiaveArchivioLetta LeggiChiaveArchivio();
// The key read, or predefinita (the archive layer's: the shipped archive's
// key) when none is kept or it cannot be read.
QString LeggiPasswordArchivio(const QString &predefinita);
// Keeps the key, in place of any other: true only when the file holds it,
// else causa says why.
bool ScriviPasswordArchivio(const QString &password, QString *causa = nullptr);
// Keeps the key of a new archive only when none is kept yet; returns the key
// kept (this one, or the one another program kept first), or nothing with
// the cause.
std::optional<QString> RegistraChiaveNuovoArchivio(const QString &chiave, QString *causa);
