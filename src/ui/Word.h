#pragma once
// The Word operations of the reports, carried out on Word-format documents of
// our own (see DocumentoDocx): each report starts a session, makes a document
// from a template of the templates folder, fills it at the cursor and, when
// it is finished, saves it as a new file in the documents folder and opens it
// with the desktop's application for documents. Every editing routine acts
// on the active document of `objWord` and raises ErroreDocumento when it
// cannot (no document, a missing bookmark or entry...); the callers show it
// through their failure message.

#include "platform/DocumentoDocx.h"

#include <QString>
#include <functional>
#include <memory>

// Whether documents can be made and shown: `bInstallato` is True when the
// desktop associates an application with Word-format documents (a word
// processor merely on PATH does not count); `strVersione` names its entry.
struct InfoWord
{
    bool bInstallato = false;
    QString strVersione;
};

// The report in progress: its document, made by WordNuovoDocumento.
struct SessioneWord
{
    std::unique_ptr<DocumentoDocx> documento;
};
// Replaced by every AvviaWord; an earlier report's document, once shown,
// stays with the desktop application.
inline std::unique_ptr<SessioneWord> objWord;

InfoWord WordInstallato();

// The preference UtilizzaWord of the archive, read at each call: whether the
// table printouts and the case list make a Word-format document rather than
// the internal preview. False when it cannot be read.
bool UtilizzaWord();
// Starts a new session into objWord; raises when the documents folder cannot
// be made, so that the report shows its failure message.
bool AvviaWord();
void WordNuovoDocumento(const QString &percorsoModello);
// Drops the active document unsaved (errors, such as no document, ignored).
void WordChiudiDocumento(bool chiediSalvataggio = false);
void ChiudiWord(bool chiediSalvataggio = false);

// The finished document: saved as a new file in the documents folder (never
// replacing one) and opened with the desktop's application, the opener's
// answer awaited. When no application takes it the user is told where it
// was saved.
struct EsitoDocumento
{
    QString percorso;
    bool aperto = false;
};
EsitoDocumento WordMostraDocumento();

// Editing routines, one Word operation each.
void WordVaiASegnalibro(const QString &nome);
void WordScrivi(const QString &testo);
void WordNuovoParagrafo();
void WordNuovaRiga();
void WordInterruzionePagina();
void WordInserisciGlossario(const QString &nome);
void WordSostituisci(const QString &cerca, const QString &sostituto);
void WordCarattere(const QString &nome, float punti);
void WordGrassetto(bool valore);
void WordCorsivo(bool valore);
void WordSottolineato(bool valore);
void WordBarrato(bool valore);
void WordCancellaTabulazioni();
void WordAggiungiTabulazione(float posizioneCm, qint16 allineamento);   // 0 left, 2 right
void WordRientroSinistro(float cm);
void WordAllineamento(AllineamentoParagrafo allineamento);
void WordSpaziatura(float primaPunti, float dopoPunti);
void WordBordoInferioreDoppio();
void WordIntestazione(bool entra);
void WordPiePagina(bool entra);
void WordVistaLayout();
void WordSpostaAvanti(int n);
void WordSpostaIndietro(int n);
void WordCancellaCaratteri(int n);
void WordCancellaSelezione();
void WordCellaADestra(int n);
void WordSelezionaTabella();
void WordInserisciTabella(const TabellaDocumento &tabella);
void WordParagrafoGiu(int n, bool estendi = false);
void WordParagrafoSu(int n, bool estendi = false);
void WordRigaGiu(int n);
void WordRigaSu(int n);
void WordInizioRiga(bool estendi);
void WordSelezionaRiga(bool conFineRiga = false);
void WordInizioDocumento();
void WordFineDocumento();
void WordTaglia();
void WordIncolla();

// The page header (the title) and footer (the user's name, " - ", the user's
// address) of the reports, typed as the report sequence does; the cursor
// goes back to the body.
void WordIntestazioneEPiePagina(const QString &titolo, const QString &nome, const QString &indirizzo);
void WordSoloIntestazione(const QString &titolo);

// The frame of a printout written as a document: the document application's
// availability, the template, the application's title in the header (and,
// with piePaginaUtente, "name - address" in the footer), the body, then the
// finished document shown. A failure is reported and ends the printout.
// With intestazioneErrore (the case reports) a failure is told in the
// reports' wording under that heading (TestoErroreProspetto).
void ScriviDocumentoDaModello(const QString &modello, bool piePaginaUtente, const std::function<void()> &corpo,
                              const QString &intestazioneErrore = QString());

// Texts of the Word reports.
QString TestoWordNonDisponibile();
void AvvisaWordNonDisponibile();   // the warning, with a beep
// The reports' failure text: heading, "Errore n. <n> - <text>.", "La stampa verrà annullata.".
QString TestoErroreProspetto(const QString &intestazione, const ErroreDocumento &errore);
// The printouts' failure text: "La stampa sarà annullata a causa del seguente errore:", "Errore #<n> - <text>".
QString TestoErroreStampa(const ErroreDocumento &errore);

// Hooks for tests and for the settings: how availability is judged, how a
// finished document is opened, where documents are written.
using VerificaApplicazioneDocumenti = std::function<InfoWord()>;
void ImpostaVerificaApplicazioneDocumenti(VerificaApplicazioneDocumenti verifica);   // empty: the default
using ApritoreDocumenti = std::function<bool(const QString &percorso)>;
void ImpostaApriDocumento(ApritoreDocumenti apri);                                       // empty: the default
void ImpostaCartellaDocumenti(const QString &cartella);                              // empty: the default
QString CartellaDocumenti();

// Templates. A name such as "Pratica.dot" gives "Pratica.dotx" in the
// templates folder when the user keeps one there, else the shipped copy
// (written on demand into the cache folder); a name that is neither gives the
// path in the templates folder, which WordNuovoDocumento reports missing.
QString PercorsoModello(const QString &cartellaModelli, const QString &nomeModello);
QStringList ModelliForniti();
// Writes the shipped templates missing from the folder; never replaces one.
int InstallaModelliMancanti(const QString &cartellaModelli);
// The package of a shipped template (empty when there is none of that name).
PartiPacchetto PartiModelloFornito(const QString &nomeModello);
