#include "backup/ApriCopia.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "db/SorgentiArchivio.h"
#include "db/VerificaCopia.h"
#include "backup/FusioneArchivio.h"
#include "core/Errori.h"
#include "platform/CopiaPrivata.h"
#include "platform/SorgenteJet.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"
#include "ui/Messaggi.h"
#include "ui/PasswordArchivio.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <utility>

QString CartellaBackupUtente()
{
    const QString c = QDir(CartellaDatiUtente()).filePath(QStringLiteral("Backup"));
    CreaPercorso(c, PermessiCartellaPersonale);
    return c;
}

QString PercorsoCopiaDiSicurezzaRipristino()
{
    return QDir(CartellaBackupUtente()).filePath(QStringLiteral("NeriloVizar prima del ripristino.db"));
}

int RimuoviResiduiCartellaBackupUtente()
{
    // Looked into where it is; the start makes it later, with the other working folders.
    const QString c = QDir(CartellaDatiUtente()).filePath(QStringLiteral("Backup"));
    return QFileInfo(c).isDir() ? RimuoviProvvisoriAbbandonati(c) : 0;
}

bool AltriUtentiCollegati(const QString &operazione)
{
    if (PercorsoDatiArchivio().isEmpty() || ContaUtentiCollegati(PercorsoDatiArchivio()) < 2)
        return false;
    MessaggioAvviso(QStringLiteral("Questa operazione può essere effettuata quando nessun\r"
                                   "utente è collegato al database (tranne, ovviamente,\r"
                                   "l'utente che effettua %1)")
                        .arg(operazione));
    return true;
}

bool ChiediRiprovaRipristino(const ErroreFusione &e)
{
    QApplication::beep();
    // The case and the table of the row, so that the user knows which one
    // of the copy cannot be restored.
    QString dove;
    if (!e.pratica.isEmpty())
        dove = QStringLiteral("\r\rPratica n. ") + e.pratica + (e.tabella.isEmpty() ? QString() : QStringLiteral(", tabella ") + e.tabella);
    return MessaggioConPulsanti(QStringLiteral("Si è verificato il seguente errore durante\ril ripristino delle pratiche:\r\"")
                                    + e.descrizione + QLatin1Char('"') + dove,
                                QStringLiteral("Errore #%1").arg(e.numero), IconaNessuna, false, 0, false,
                                {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
        == 0;
}

void UnisciCopiaAllArchivio(SourceArchive &copia, const QDateTime &dataCopia, const std::function<void()> &riapplicaPreferenze)
{
    const QString nonEseguito = QStringLiteral("Il ripristino non è stato eseguito");
    // Asked again at the merge itself: another user may have started since
    // the command was chosen (a password asked, media changed).
    if (AltriUtentiCollegati(QStringLiteral("il ripristino")))
        return;
    OpzioniFusione o;
    o.dataCopia = dataCopia;
    o.copiaDiSicurezza = PercorsoCopiaDiSicurezzaRipristino();
    o.chiaveCopiaDiSicurezza = PasswordArchivio();
    o.riprova = &ChiediRiprovaRipristino;
    EsitoFusione esito;
    try {
        esito = FondiArchivio(dbArchivio(), copia, o);
    } catch (const std::exception &e) {
        MessaggioAvviso(nonEseguito + QStringLiteral(":\r") + DescrizioneErrore(e));
        return;
    }
    if (!esito.completata) {
        MessaggioAvviso(nonEseguito);
        return;
    }
    if (riapplicaPreferenze)
        riapplicaPreferenze();
    QString testo = esito.scartate.empty() ? QStringLiteral("Il ripristino è stato eseguito con successo")
                                           : QStringLiteral("Il ripristino è stato eseguito, ma alcune righe della copia non sono state ripristinate.");
    if (!esito.rinumerate.empty())
        testo += QStringLiteral("\r\rLa copia conteneva più pratiche con lo stesso numero, anno e progressivo: "
                                "le seguenti sono state ripristinate con il primo progressivo libero del loro numero e anno:\r")
            + TestoPraticheRinumerate(esito.rinumerate);
    if (!esito.scartate.empty()) {
        testo += QStringLiteral("\r\rNon sono state ripristinate le righe seguenti della copia, che non si possono attribuire "
                                "con certezza a una sua pratica:\r")
            + TestoRigheScartate(esito.scartate, esito.scartateInTutto);
        MessaggioAvviso(testo);
        return;
    }
    MessaggioInformativo(testo);
}

namespace {

DatabaseError copiaDanneggiata(const QString &file)
{
    return DatabaseError(QStringLiteral("La copia %1 è danneggiata o incompleta: non può essere letta.").arg(file), 0,
                         DatabaseError::Causa::Danneggiato);
}

DatabaseError nonUnaCopia(const QString &file)
{
    return DatabaseError(QStringLiteral("Il file %1 non è una copia dell'archivio delle pratiche.").arg(file), 0,
                         DatabaseError::Causa::Danneggiato);
}

// An encrypted copy as the check read it: the private copy of its bytes,
// opened under the original's name, removed with the source.
struct TieneCopiaPrivata
{
    std::unique_ptr<CopiaPrivata> copia;
};

class SorgenteCopiaPrivata : private TieneCopiaPrivata, public SorgenteCifrata
{
public:
    SorgenteCopiaPrivata(std::unique_ptr<CopiaPrivata> c, const QString &chiave)
        : TieneCopiaPrivata{std::move(c)}, SorgenteCifrata(copia->percorso(), chiave)
    {
    }
    QString percorso() const override { return copia->origine(); }
};

// Opened, then read whole before the merge takes anything from it: every
// page sound (a copy cut short or damaged in its middle fails here, not
// half-way through the merge) and the case table there. An encrypted copy
// is read into a private copy, which the checking process reads through
// (db/VerificaCopia.h) before this program's engine parses it: the engine
// opens that copy alone, so a file rewritten after the check never reaches
// it. A Jet file is checked by reading the case tables, which the merge and
// the import then take as read.
std::unique_ptr<SourceArchive> apriVerificata(const QString &file, const QString &chiave)
{
    std::unique_ptr<CopiaPrivata> privata;
    if (RiconosciFormato(file) == FormatoFile::Cifrato)
        privata = VerificaCopiaPrivata(file, chiave, FileVerificato::Copia);
    std::unique_ptr<SourceArchive> s;
    try {
        if (privata)
            s = std::make_unique<SorgenteCopiaPrivata>(std::move(privata), chiave);
        else
            s = ApriSorgenteArchivio(file, chiave);
        if (auto *jet = dynamic_cast<SorgenteJet *>(s.get()))
            jet->CaricaTabelle({QStringLiteral("Pratiche"), QStringLiteral("Acconti"), QStringLiteral("SpeseDanniMateriali"),
                                QStringLiteral("Preferenze")});
    } catch (const DatabaseError &e) {
        // The Jet reader's words say it of the Windows edition's file.
        if (e.causa() == DatabaseError::Causa::Danneggiato && RiconosciFormato(file) == FormatoFile::Jet)
            throw;
        // A read error (a medium taken out) keeps its own words: retrying may mend it.
        if (e.causa() == DatabaseError::Causa::Danneggiato || e.causa() == DatabaseError::Causa::TabellaSconosciuta)
            throw copiaDanneggiata(file);
        throw;
    }
    for (const QString &t : s->Tabelle())
        if (NomiUguali(t, QStringLiteral("Pratiche")))
            return s;
    throw nonUnaCopia(file);
}

} // namespace

std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre)
{
    // The archive reached as a "copy" (a register row or a search naming it,
    // a link to it) is no copy; and reading it through a descriptor of its
    // own would drop this program's locks on it.
    if (ArchivioAperto()) {
        struct stat copia {}, archivio {};
        if (::stat(QFile::encodeName(file).constData(), &copia) == 0
            && ::stat(QFile::encodeName(dbArchivio().percorso()).constData(), &archivio) == 0 && copia.st_dev == archivio.st_dev
            && copia.st_ino == archivio.st_ino)
            throw nonUnaCopia(file);
    }
    switch (RiconosciFormato(file)) {
    case FormatoFile::SQLiteInChiaro:
        throw nonUnaCopia(file);
    default:
        break;
    }
    for (const QString &k : ChiaviArchivio(chiave)) {
        try {
            return apriVerificata(file, k);
        } catch (const DatabaseError &e) {
            if (e.causa() != DatabaseError::Causa::ChiaveErrata)
                throw;
        }
    }
    const std::optional<QString> password = ChiediPasswordArchivio(file, padre);
    if (!password || password->isEmpty())
        return nullptr;
    try {
        return apriVerificata(file, *password);
    } catch (const DatabaseError &e) {
        if (e.causa() != DatabaseError::Causa::ChiaveErrata)
            throw;
        throw DatabaseError(QStringLiteral("La password indicata non apre la copia %1.").arg(file), e.codiceSqlite(),
                            DatabaseError::Causa::ChiaveErrata);
    }
}
