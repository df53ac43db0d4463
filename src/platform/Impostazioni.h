#pragma once
// The per-user settings store: values by section and key under the
// application name, in an INI file in the user's configuration folder
// (Percorsi.h: NERILO_CONFIG_DIR moves it, tests always do). Also the user's
// name and address in the program's reversible scrambling, and the password
// that guards the cases, kept only as a salted one-way digest.

#include <QString>
#include <QStringList>

#include <functional>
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

// Writes the pending changes of an open settings file and checks that they
// reached it (QSettings::sync and its status, then the file read back from
// the disk and compared with what is in memory). When they did not, the cause
// is found (ImpostazioniNonScrivibili), told through the segnalazione (once
// for a file and a cause, until a write to it succeeds) with cosa, what the
// user does not find kept ("la posizione delle finestre"), and false is
// returned; causa, when given, gets the cause.
bool RegistraImpostazioni(QSettings &s, const QString &cosa, QString *causa = nullptr);
// Why the file cannot be written now, in the user's words, or empty when it
// can: the folder missing or not writable, the file read-only, the disk
// full, a quota or a file-size limit reached (a probe of dimensione bytes
// written beside it, and removed).
QString ImpostazioniNonScrivibili(const QString &file, qint64 dimensione);
// Called before the changes are made: whether the file can be rewritten
// grown by crescita bytes. Qt writes a file cut short (a file-size limit, a
// nearly full disk) as if it were whole: a change is made only once the
// room is there. When not, it is told as RegistraImpostazioni tells.
bool ImpostazioniScrivibili(const QString &file, qint64 crescita, const QString &cosa, QString *causa = nullptr);

// An absent key, or one of another type than text, reads as the default.
// Writing creates the key; deleting
// removes it. The file is readable by its owner only. A write or a deletion
// returns whether the file holds the change (RegistraImpostazioni): one that
// did not reach it is told and undone in memory too, so that what is read
// is what the file holds.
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
// settings left beside the file (its temporary copy, which holds the archive
// key, and its lock file) goes, under the same lock the writers take, so
// that no rewrite under way is touched. Returns how many files went.
int RimuoviResiduiImpostazioni();
// The keys (in the open group) given their values, those that differ only,
// and the file written: the room tried first (ImpostazioniScrivibili), the
// write checked (RegistraImpostazioni). True when the file holds them all
// (also when nothing had to change).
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

// The archive key (Preferenze/PasswordArchivio); the archive layer passes its
// own default, the key of the shipped archive. The write is read back from
// the file on disk (a key of letters and digits, as the program makes them,
// is looked for there as written) and its folder synced: true only when the
// key is kept, else causa says why.
QString LeggiPasswordArchivio(const QString &predefinita);
bool ScriviPasswordArchivio(const QString &password, QString *causa = nullptr);
