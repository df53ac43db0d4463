/*
 * Builds a .docx from a template in one session shared through objWord, saves it in the documents
 * folder and hands it to the desktop. ScriviDocumentoDaModello runs the whole job, from the
 * availability check to saving and opening, and turns failures into messages. The one-line editing
 * functions act on the open document through attivo(), which throws when there is none, so
 * WordNuovoDocumento must come before them. Templates are looked for in the user's folder first,
 * then among the program's resources. The desktop check, the opening and the documents folder can
 * each be replaced by a setter.
 */
#include "ui/Word.h"
#include "core/Errori.h"
#include "platform/ApplicazioniDesktop.h"
#include "platform/Database.h"
#include "platform/Percorsi.h"
#include "ui/Segnalazioni.h"
#include "platform/Impostazioni.h"
#include "core/Funzioni.h"
#include "core/Applicazione.h"
#include "db/AccessoArchivio.h"

#include "ui/Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Outside any namespace, as Qt's resource initialiser must be.
static void caricaRisorseModelli() { Q_INIT_RESOURCE(Modelli); }

namespace {
// Holds the replacement for the desktop check; while it is empty, WordInstallato uses
// verificaPredefinita. A static inside a function is built at its first use, so a setter may be
// called at any point of start-up.
VerificaApplicazioneDocumenti &verifica()
{
    static VerificaApplicazioneDocumenti v;
    return v;
}
ApritoreDocumenti &apri()
{
    static ApritoreDocumenti a;
    return a;
}
// Empty means that no folder was set, and CartellaDocumenti then works out its own.
QString &cartellaImpostata()
{
    static QString c;
    return c;
}

const QString TipoDocx = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");

InfoWord verificaPredefinita()
{
    // The desktop's application for .docx: a word processor merely on the
    // PATH, which the desktop would not start for a document, does not count.
    const QString applicazione = ApplicazionePredefinita(TipoDocx);
    return {!applicazione.isEmpty(), applicazione};
}

// False does not undo the save: WordMostraDocumento keeps the file and tells the user where it is,
// which is also what a test run gets without an opener of its own.
bool apriPredefinito(const QString &percorso)
{
    // A test run never launches a desktop application.
    if (qEnvironmentVariableIsSet("NERILO_TEST"))
        return false;
    return ApriConApplicazioneDesktop(percorso);
}

// Both levels are tested because WordChiudiDocumento drops the document and keeps the session. The
// reference lasts until the document is closed or replaced, so it must not be kept across those
// calls.
DocumentoDocx &attivo()
{
    if (!objWord || !objWord->documento)
        throw ErroreDocumento(ErroreDocumento::NessunDocumento, QStringLiteral("Nessun documento aperto"));
    return *objWord->documento;
}

// Drops the folders and one template or document extension, in any case: "modelli/Lettera.DOT"
// gives "Lettera", while "Lettera.txt" stays whole.
QString nomeBase(const QString &nomeModello)
{
    QString n = QFileInfo(nomeModello).fileName();
    for (const char *est : {".dotx", ".dot", ".docx"})
        if (n.endsWith(QLatin1String(est), Qt::CaseInsensitive)) {
            n.chop(qsizetype(qstrlen(est)));
            // Without this stop a second extension could go too: "Lettera.docx.dotx" must give
            // "Lettera.docx", not "Lettera".
            break;
        }
    return n;
}
} // namespace

// More than a query: when an application is found it also creates the documents folder, and a
// folder that cannot be made counts as no application, since nothing could be saved for it to
// open.
InfoWord WordInstallato()
{
    InfoWord info = verifica() ? verifica()() : verificaPredefinita();
    if (info.bInstallato && !CreaPercorso(CartellaDocumenti(), PermessiCartellaPersonale))
        info.bInstallato = false;
    if (!info.bInstallato)
        info.strVersione.clear();
    return info;
}

// Failure comes as an ErroreDocumento. The folder is made before objWord is replaced, so a failure
// leaves the earlier session as it was; success drops that session with its document.
bool AvviaWord()
{
    const QString cartella = CartellaDocumenti();
    if (!CreaPercorso(cartella, PermessiCartellaPersonale))
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile creare la cartella dei documenti \"%1\"").arg(cartella));
    objWord = std::make_unique<SessioneWord>();
    return true;
}

void WordNuovoDocumento(const QString &percorsoModello)
{
    if (!objWord)
        objWord = std::make_unique<SessioneWord>();
    // The new document is built in full before the assignment, so if the template cannot be read
    // and DaModello throws, the document already open stays.
    objWord->documento = std::make_unique<DocumentoDocx>(DocumentoDocx::DaModello(percorsoModello));
}

// The session is kept, so WordNuovoDocumento can follow directly; until then the editing functions
// throw.
void WordChiudiDocumento(bool)
{
    // Nothing has been written yet: closing drops the document.
    if (objWord)
        objWord->documento.reset();
}

void ChiudiWord(bool chiediSalvataggio)
{
    WordChiudiDocumento(chiediSalvataggio);
    objWord.reset();
}

// Saves the open document under its template's name and the current time, then tries to open the
// file. The document stays open in the session afterwards. The time is written with dots because a
// colon is not allowed in file names on every platform.
EsitoDocumento WordMostraDocumento()
{
    DocumentoDocx &d = attivo();
    const QString cartella = CartellaDocumenti();
    CreaPercorso(cartella, PermessiCartellaPersonale);
    const QString base = cartella + QLatin1Char('/') + d.nomeModello() + QLatin1Char(' ')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(".docx");
    EsitoDocumento esito;
    // From here on the path that salvaNuovo returns is used, not the one asked for, so that the
    // opener and the message name the file really written.
    esito.percorso = d.salvaNuovo(base);
    esito.aperto = apri() ? apri()(esito.percorso) : apriPredefinito(esito.percorso);
    if (!esito.aperto)
        MessaggioAvviso(QStringLiteral("Il documento è stato salvato in") + QLatin1Char('\r') + esito.percorso + QLatin1Char('\r')
                        + QStringLiteral("ma nessun programma ha potuto aprirlo."));
    return esito;
}

// From here to WordIncolla each function passes its arguments to the open document and throws
// NessunDocumento when there is none. They work at a current position, so the order of calls
// decides where text and formatting land.
void WordVaiASegnalibro(const QString &nome) { attivo().vaiASegnalibro(nome); }
void WordScrivi(const QString &testo) { attivo().scrivi(testo); }
void WordNuovoParagrafo() { attivo().nuovoParagrafo(); }
void WordNuovaRiga() { attivo().nuovaRiga(); }
void WordInterruzionePagina() { attivo().interruzionePagina(); }
void WordInserisciGlossario(const QString &nome) { attivo().inserisciGlossario(nome); }
void WordSostituisci(const QString &cerca, const QString &sostituto) { attivo().sostituisci(cerca, sostituto); }
void WordCarattere(const QString &nome, float punti) { attivo().carattere(nome, punti); }
void WordGrassetto(bool valore) { attivo().grassetto(valore); }
void WordCorsivo(bool valore) { attivo().corsivo(valore); }
void WordSottolineato(bool valore) { attivo().sottolineato(valore); }
void WordBarrato(bool valore) { attivo().barrato(valore); }
void WordCancellaTabulazioni() { attivo().cancellaTabulazioni(); }
void WordAggiungiTabulazione(float posizioneCm, qint16 allineamento) { attivo().aggiungiTabulazione(posizioneCm, allineamento); }
void WordRientroSinistro(float cm) { attivo().rientroSinistro(cm); }
void WordAllineamento(AllineamentoParagrafo allineamento) { attivo().allineamento(allineamento); }
void WordSpaziatura(float primaPunti, float dopoPunti) { attivo().spaziatura(primaPunti, dopoPunti); }
void WordBordoInferioreDoppio() { attivo().bordoInferioreDoppio(); }
void WordIntestazione(bool entra) { attivo().intestazione(entra); }
void WordPiePagina(bool entra) { attivo().piePagina(entra); }
void WordVistaLayout() { attivo(); }   // documents have no views: only the check that one is open
void WordSpostaAvanti(int n) { attivo().spostaCaratteri(n); }
// The same move as WordSpostaAvanti with the sign turned: 3 here is passed on as -3.
void WordSpostaIndietro(int n) { attivo().spostaCaratteri(-n); }
void WordCancellaCaratteri(int n) { attivo().cancellaCaratteri(n); }
void WordCancellaSelezione() { attivo().cancellaSelezione(); }
void WordCellaADestra(int n) { attivo().cellaADestra(n); }
void WordSelezionaTabella() { attivo().selezionaTabella(); }
void WordInserisciTabella(const TabellaDocumento &tabella) { attivo().inserisciTabella(tabella); }
void WordParagrafoGiu(int n, bool estendi) { attivo().paragrafoGiu(n, estendi); }
void WordParagrafoSu(int n, bool estendi) { attivo().paragrafoSu(n, estendi); }
void WordRigaGiu(int n) { attivo().rigaGiu(n); }
void WordRigaSu(int n) { attivo().rigaSu(n); }
void WordInizioRiga(bool estendi) { attivo().inizioRiga(estendi); }
void WordSelezionaRiga(bool conFineRiga) { attivo().selezionaRiga(conFineRiga); }
void WordInizioDocumento() { attivo().inizioDocumento(); }
void WordFineDocumento() { attivo().fineDocumento(); }
void WordTaglia() { attivo().taglia(); }
void WordIncolla() { attivo().incolla(); }

// Entering and leaving the header go in pairs: without the second call the text that follows would
// still be meant for the header.
void WordSoloIntestazione(const QString &titolo)
{
    WordIntestazione(true);
    WordScrivi(titolo);
    WordIntestazione(false);
}

// The footer reads "nome - indirizzo". The last argument is written as given, whatever it holds:
// ScriviDocumentoDaModello passes the company there.
void WordIntestazioneEPiePagina(const QString &titolo, const QString &nome, const QString &indirizzo)
{
    WordSoloIntestazione(titolo);
    WordPiePagina(true);
    WordScrivi(nome);
    WordScrivi(QStringLiteral(" - "));
    WordScrivi(indirizzo);
    WordPiePagina(false);
}

// Here corpo runs once, with the document open and its header written, and adds the content
// through the functions above. Exceptions derived from std::exception end here as a message, so
// the caller is not told of the failure. An empty intestazioneErrore chooses the general wording
// of TestoErroreStampa, a filled one that of TestoErroreProspetto.
void ScriviDocumentoDaModello(const QString &modello, bool piePaginaUtente, const std::function<void()> &corpo,
                              const QString &intestazioneErrore)
{
    // Tested before AvviaWord, so that a computer without an application keeps the current session
    // untouched.
    if (!WordInstallato().bInstallato) {
        AvvisaWordNonDisponibile();
        return;
    }
    try {
        if (!AvviaWord())
            return;
        WordNuovoDocumento(PercorsoModello(Funzioni().strPercorsoModelli, modello));
        if (piePaginaUtente) {
            const InfoUtente u = LeggiInfoUtente();
            WordIntestazioneEPiePagina(strTitoloApplicazione(), u.strNome, u.strSocietà);
        } else {
            WordSoloIntestazione(strTitoloApplicazione());
        }
        corpo();
        WordMostraDocumento();
    } catch (const ErroreDocumento &e) {
        // The half-made document is dropped: no file is left.
        WordChiudiDocumento(false);
        MessaggioErrore(intestazioneErrore.isEmpty() ? TestoErroreStampa(e) : TestoErroreProspetto(intestazioneErrore, e));
    } catch (const std::exception &e) {
        WordChiudiDocumento(false);
        // Any other failure (the archive, a value) in the same wording, with its number.
        if (!intestazioneErrore.isEmpty()) {
            // An ErroreProgramma brings its own number; other exceptions are shown as number 0.
            // Wrapping them in an ErroreDocumento lets the same text function serve both handlers.
            const auto *p = dynamic_cast<const ErroreProgramma *>(&e);
            MessaggioErrore(TestoErroreProspetto(intestazioneErrore, ErroreDocumento(p ? p->numero() : 0, DescrizioneErrore(e))));
        } else {
            // Without a heading the number comes from NumeroErrore, and a database error gives its
            // own message in place of the general description.
            const auto *d = dynamic_cast<const DatabaseError *>(&e);
            MessaggioErrore(TestoErroreStampa(ErroreDocumento(NumeroErrore(e), d ? d->messaggio() : DescrizioneErrore(e))));
        }
    }
}

QString TestoWordNonDisponibile()
{
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("In questo computer non risulta installato o non è disponibile") + cr
           + QStringLiteral("un programma per i documenti Word; utilizzare la combinazione di") + cr
           + QStringLiteral("tasti CTRL+S per impostare le preferenze di stampa su") + cr
           + QStringLiteral("\"Utilizza modello interno\".");
}

void AvvisaWordNonDisponibile() { MessaggioAvviso(TestoWordNonDisponibile()); }

// The full stop is added here, so the description should come without one: heading "Elenco",
// number 5 and "File assente" give "Elenco", then "Errore n. 5 - File assente.", an empty line and
// the closing sentence.
QString TestoErroreProspetto(const QString &intestazione, const ErroreDocumento &errore)
{
    const QChar cr = QLatin1Char('\r');
    return intestazione + cr + QStringLiteral("Errore n. ") + QString::number(errore.numero()) + QStringLiteral(" - ")
           + errore.descrizione() + QLatin1Char('.') + cr + cr + QStringLiteral("La stampa verrà annullata.");
}

// Unlike TestoErroreProspetto, adds no full stop after the description.
QString TestoErroreStampa(const ErroreDocumento &errore)
{
    return QStringLiteral("La stampa sarà annullata a causa del seguente errore:") + QLatin1Char('\r') + QStringLiteral("Errore #")
           + QString::number(errore.numero()) + QStringLiteral(" - ") + errore.descrizione();
}

// An empty function brings the default check back; the same holds for the opener below, and an
// empty string does it for the folder.
void ImpostaVerificaApplicazioneDocumenti(VerificaApplicazioneDocumenti v) { verifica() = std::move(v); }
void ImpostaApriDocumento(ApritoreDocumenti a) { apri() = std::move(a); }
void ImpostaCartellaDocumenti(const QString &cartella) { cartellaImpostata() = cartella; }

// The path is returned whether or not the folder exists: AvviaWord, WordInstallato and
// WordMostraDocumento create it. Callers add the "/" before a file name themselves.
QString CartellaDocumenti()
{
    if (!cartellaImpostata().isEmpty())
        return cartellaImpostata();
    // Beside the other working folders, so NERILO_CONFIG_DIR (and the test
    // runner's private folder) take the documents too.
    return CartellaDatiUtente() + QStringLiteral("/Documenti");
}

QStringList ModelliForniti()
{
    // The resources must be registered before ":/modelli" is read, or the folder could look empty;
    // repeating the call does no harm.
    caricaRisorseModelli();
    QStringList nomi = QDir(QStringLiteral(":/modelli")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // This folder holds the parts shared by the templates and is no template itself.
    nomi.removeAll(QStringLiteral("comune"));
    return nomi;
}

// Lays the template's own parts over the shared ones. Gives an empty set for a name not supplied,
// and takes the name with or without its extension.
PartiPacchetto PartiModelloFornito(const QString &nomeModello)
{
    caricaRisorseModelli();
    const QString base = nomeBase(nomeModello);
    const QString cartella = QStringLiteral(":/modelli/") + base;
    // An empty name has to be stopped here: the path would be ":/modelli/" itself, which is a
    // folder and would pass the last test.
    if (base.isEmpty() || base == QLatin1String("comune") || !QFileInfo(cartella).isDir())
        return {};
    PartiPacchetto parti = PartiDaCartella(QStringLiteral(":/modelli/comune"));
    const PartiPacchetto proprie = PartiDaCartella(cartella);
    // Inserting under a name already present replaces the shared part, so the template's own
    // version wins; this is why the shared parts are loaded first.
    for (auto it = proprie.cbegin(); it != proprie.cend(); ++it)
        parti.insert(it.key(), it.value());
    return parti;
}

// The user's folder comes first, so a template changed there wins over the supplied one. Whatever
// extension is asked for, ".dotx" is looked for: "Lettera.dot" finds "Lettera.dotx". When neither
// source serves, the path in the user's folder is returned although no file may be there, so a
// result is no proof that the template exists.
QString PercorsoModello(const QString &cartellaModelli, const QString &nomeModello)
{
    const QString base = nomeBase(nomeModello);
    const QString nellaCartella = QDir(cartellaModelli).filePath(base + QStringLiteral(".dotx"));
    if (QFileInfo(nellaCartella).isFile())
        return nellaCartella;
    const PartiPacchetto parti = PartiModelloFornito(base);
    if (parti.isEmpty())
        return nellaCartella;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Modelli");
    const QString copia = cache + QLatin1Char('/') + base + QStringLiteral(".dotx");
    // Rewritten at each use, so that it always matches this program's version.
    if (!CreaPercorso(cache, PermessiCartellaPersonale) || !ScriviPacchetto(parti, copia))
        return nellaCartella;
    return copia;
}

// Returns how many templates were written, 0 also when the folder cannot be made. One that fails
// is passed over and the others still go ahead.
int InstallaModelliMancanti(const QString &cartellaModelli)
{
    if (!CreaPercorso(cartellaModelli, PermessiCartellaDati))
        return 0;
    int scritti = 0;
    for (const QString &nome : ModelliForniti()) {
        const QString destinazione = QDir(cartellaModelli).filePath(nome + QStringLiteral(".dotx"));
        // Spares building a package for a name already taken; the write below guards against a
        // file that appears after this test.
        if (QFileInfo::exists(destinazione))
            continue;
        // The name is taken only if still free: a user's template is never replaced.
        const QString scritto = ScriviPacchettoNuovo(PartiModelloFornito(nome), destinazione);
        // A different path means the name was taken in the meantime and the package went under
        // another one: that extra copy is removed. An empty path means nothing was written.
        if (scritto == destinazione) {
            QFile::setPermissions(destinazione, PermessiFileDati);
            ++scritti;
        }
        else if (!scritto.isEmpty())
            QFile::remove(scritto);
    }
    return scritti;
}

// A missing preference, zero or text that is no whole number gives false; any other number gives
// true, -1 as well as 1. A preference that cannot be read also counts as false, so callers need no
// handler.
bool UtilizzaWord()
{
    try {
        const QVariant v = LeggiPreferenza(QStringLiteral("UtilizzaWord"));
        return !v.isNull() && v.toLongLong() != 0;
    } catch (...) {
        return false;
    }
}
