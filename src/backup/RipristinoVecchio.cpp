#include "backup/RipristinoVecchio.h"
#include "backup/ApriCopia.h"
#include "backup/FileSplitter.h"
#include "backup/FusioneArchivio.h"
#include "backup/UnitaRemovibili.h"
#include "core/Applicazione.h"
#include "core/Errori.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"
#include "ui/Controlli.h"
#include "ui/Messaggi.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString NonEseguito = QStringLiteral("Il ripristino non è stato eseguito");
const QString NomeCopiaLocale = QStringLiteral("BkpNeriloVizar.mdb");
const QString CartellaPezzi = QStringLiteral("Splitted Files of BkpNeriloVizar.mdb");

// The user gave up at one of the questions.
struct Rinuncia
{
};

bool haBackupInfo(const QString &radice)
{
    return !CercaFileIgnorandoMaiuscole(radice, QStringLiteral("Backup.info")).isEmpty();
}

// A medium taken out and put back may be mounted elsewhere: the root used
// so far when it holds the medium sought, else the first removable medium
// that does (else the root used so far, for the caller to report).
QString cercaSupporto(const QString &radice, const std::function<bool(const QString &)> &cercato)
{
    if (cercato(radice))
        return radice;
    for (const QString &r : ElencoUnitaRemovibili())
        if (cercato(r))
            return r;
    return radice;
}

bool stessoSalvataggio(const InfoBackup &a, const InfoBackup &b)
{
    return a.NumeroSupporti == b.NumeroSupporti && a.PrimaRiga == b.PrimaRiga && a.Versione == b.Versione;
}

// Where medium k of this backup is now: the Retry of a copy reads it
// there, not at a mount point it has left.
QString ritrovaSupporto(const QString &radice, int k, const InfoBackup &primo)
{
    return cercaSupporto(radice, [&](const QString &r) {
        if (!haBackupInfo(r))
            return false;
        const InfoBackup i = LeggiBackupInfo(r);
        return i.NumeroSupporto == k && stessoSalvataggio(i, primo);
    });
}

int chiediOkAnnulla(const QString &testo, int pulsanteConFuoco = 0)
{
    return MessaggioConPulsanti(testo, strTitoloApplicazione(), IconaInformazione, false, pulsanteConFuoco, false,
                                {QStringLiteral("OK"), QStringLiteral("Annulla")});
}

// Waits for medium k: its Backup.info must say k and, past the first, repeat
// the first medium's backup. Returns the root that holds it; throws Rinuncia
// when the user gives up (the warning already shown).
QString attendiSupporto(const QString &unita, int k, const InfoBackup *primo, InfoBackup &info)
{
    for (;;) {
        // A wrong medium asks again: while the program ends nobody can put
        // the right one in, and the loop would never end.
        if (TerminazioneInCorso())
            throw Rinuncia{};
        QString radice = cercaSupporto(unita, haBackupInfo);
        if (!haBackupInfo(radice)) {
            const QString testo = (k == 1 ? QStringLiteral("L'unità") : QStringLiteral("l'unità"))
                + QStringLiteral(" non contiene il file\rcon le pratiche salvate.\rInserire il supporto corretto e riprovare");
            if (MessaggioConPulsanti(testo, strTitoloApplicazione(), IconaDomanda, false, 0, false,
                                     {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
                != 0) {
                MessaggioAvviso(NonEseguito);
                throw Rinuncia{};
            }
            // Retry reads the medium at once, as the user was told.
            radice = cercaSupporto(unita, haBackupInfo);
        }
        info = LeggiBackupInfo(radice);
        // A Backup.info that is no file, or far too large, is said as it is:
        // the user can change the medium or give up.
        if (!info.Errore.isEmpty()) {
            if (MessaggioConPulsanti(info.Errore + QStringLiteral("\rInserire il supporto corretto e riprovare"), strTitoloApplicazione(),
                                     IconaDomanda, false, 0, false, {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
                != 0) {
                MessaggioAvviso(NonEseguito);
                throw Rinuncia{};
            }
            continue;
        }
        // A wrong medium is told with a way out besides the right medium.
        const auto sbagliato = [](const QString &testo) {
            if (MessaggioConPulsanti(testo, strTitoloApplicazione(), IconaAvviso, false, 0, false,
                                     {QStringLiteral("OK"), QStringLiteral("&Annulla")})
                != 0) {
                MessaggioAvviso(NonEseguito);
                throw Rinuncia{};
            }
        };
        if (info.NumeroSupporto != k) {
            sbagliato(QStringLiteral("Questo non è il supporto n. %1\rInserire il supporto corretto e riprovare").arg(k));
            continue;
        }
        // Media of another backup are never mixed in.
        if (primo && !stessoSalvataggio(info, *primo)) {
            sbagliato(QStringLiteral("Il supporto inserito appartiene a un altro salvataggio.\r"
                                     "Inserire il supporto n. %1 del salvataggio da ripristinare e riprovare")
                          .arg(k));
            continue;
        }
        return radice;
    }
}

// A file copied whole into place: written beside it, then given its name.
void copiaFile(const QString &da, const QString &a)
{
    // Something there that is no file is told as it is, by AccodaFile.
    if (da.isEmpty() || (!QFileInfo::exists(da) && !QFileInfo(da).isSymLink()))
        throw ErroreProgramma(53, QStringLiteral("Impossibile trovare il file %1").arg(da));
    const QFileInfo d(a);
    // Written into the owner-only temporary file itself: the copy is never
    // readable by others, not even for a moment.
    const QString provvisorio = CreaFileProvvisorio(d.absolutePath(), d.fileName());
    try {
        QFile uscita(provvisorio);
        errno = 0;
        if (!uscita.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere il file %1: %2.").arg(provvisorio, TestoErroreFile(uscita, errno)));
        AccodaFile(da, uscita, ByteMassimiCopiaArchivio);
    } catch (...) {
        QFile::remove(provvisorio);
        throw;
    }
    if (std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(a).constData()) != 0) {
        QFile::remove(provvisorio);
        throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere il file %1.").arg(a));
    }
}

// Runs a step until it succeeds; Cancel in the error box gives up.
template <typename F>
void conRiprova(const QString &nome, F &&passo)
{
    for (;;) {
        try {
            passo();
            return;
        } catch (const Rinuncia &) {
            throw;
        } catch (const std::exception &e) {
            if (!ChiediRiprovaRipristino({NumeroErrore(e), DescrizioneErrore(e), nome, {}, {}})) {
                MessaggioAvviso(NonEseguito);
                throw Rinuncia{};
            }
        }
    }
}

// Removes a folder of the restore with its files. An empty path is no
// folder (QDir would take it for the current one).
void rimuoviCartella(const QString &cartella)
{
    if (!cartella.isEmpty() && QFileInfo(cartella).isAbsolute())
        QDir(cartella).removeRecursively();
}

// The pieces folder goes on every way out.
struct PezziTemporanei
{
    QString cartella;
    ~PezziTemporanei() { rimuoviCartella(cartella); }
};

} // namespace

void itmRipVecchio_Click(QWidget *padre, const std::function<void()> &riapplicaPreferenze)
{
    // As the other restore: refused while another user is connected (and
    // asked again at the merge, after the media).
    if (AltriUtentiCollegati(QStringLiteral("il ripristino")))
        return;
    // The answer starts empty, so that the chooser's close box never reuses
    // the drive of an earlier run.
    QString strUnità;
    for (;;) {
        UnitaRemovibili scelta(&strUnità, padre);
        scelta.exec();
        if (!strUnità.isEmpty())
            break;
        if (MessaggioConPulsanti(QStringLiteral("E' necessario indicare l'unità contenente\ril salvataggio da ripristinare"),
                                 strTitoloApplicazione(), IconaNessuna, false, 0, false,
                                 {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
            != 0)
            return;
    }

    PezziTemporanei pezzi;
    try {
        if (chiediOkAnnulla(QStringLiteral("Inserire nell'unità %1 il supporto n. 1 contenente\r"
                                           "le pratiche salvate e fare click sul pulsante OK")
                                .arg(strUnità))
            != 0)
            return;
        InfoBackup primo;
        QString radice = attendiSupporto(strUnità, 1, nullptr, primo);
        // The time of the backup: read once from medium 1, for the
        // confirmation and as the time stamp of copy cases without one.
        const QDateTime quando = QFileInfo(CercaFileIgnorandoMaiuscole(radice, QStringLiteral("Backup.info"))).lastModified();
        const bool versioneNuova = EstraiElemento(primo.Versione, QLatin1Char('.'), 1) != QLatin1String("6");
        if (chiediOkAnnulla(QStringLiteral("Il salvataggio sull'unità %1 risulta effettuato\ralle ore %2 del giorno %3")
                                .arg(strUnità, quando.toString(QStringLiteral("HH:mm")), quando.toString(QStringLiteral("dd-MM-yyyy"))),
                            1)
            != 0) {
            MessaggioAvviso(NonEseguito);
            return;
        }

        const QString cartellaLocale = CartellaBackupUtente();
        QString copiaLocale = QDir(cartellaLocale).filePath(NomeCopiaLocale);
        const int supporti = primo.NumeroSupporti;
        // The pieces folder goes once the copy is in place, whether this
        // backup has pieces or an earlier run left it.
        pezzi.cartella = QDir(cartellaLocale).filePath(CartellaPezzi);
        if (supporti == 1) {
            PuntatoreAttesa attesa;
            conRiprova(QStringLiteral("itmRipVecchio_Click"), [&] {
                radice = ritrovaSupporto(radice, 1, primo);
                QString sorgente = CercaFileIgnorandoMaiuscole(radice, QStringLiteral("BkpVizar.mdb"));
                if (sorgente.isEmpty())
                    sorgente = CercaFileIgnorandoMaiuscole(radice, NomeCopiaLocale);
                if (sorgente.isEmpty())
                    throw ErroreProgramma(53, QStringLiteral("Il supporto non contiene l'archivio salvato (%1).").arg(NomeCopiaLocale));
                copiaLocale = QDir(cartellaLocale).filePath(versioneNuova ? NomeCopiaLocale : QFileInfo(sorgente).fileName());
                copiaFile(sorgente, copiaLocale);
            });
        } else {
            // A folder left by an earlier run is emptied and used again.
            rimuoviCartella(pezzi.cartella);
            if (!CreaPercorso(pezzi.cartella, PermessiCartellaPersonale))
                throw ErroreProgramma(75, QStringLiteral("Impossibile creare la cartella %1.").arg(pezzi.cartella));
            {
                PuntatoreAttesa attesa;
                for (int k = 1; k <= supporti; ++k) {
                    const QString nome = NomeCopiaLocale + QLatin1Char('.') + QString::number(k);
                    conRiprova(QStringLiteral("itmRipVecchio_Click"), [&] {
                        radice = ritrovaSupporto(radice, k, primo);
                        copiaFile(CercaFileIgnorandoMaiuscole(radice, nome), QDir(pezzi.cartella).filePath(nome));
                    });
                    if (k < supporti) {
                        PuntatoreNormale();
                        if (chiediOkAnnulla(QStringLiteral("Inserire nell'unità %1 il supporto n. %2 contenente\r"
                                                           "le pratiche salvate e fare click sul pulsante OK")
                                                .arg(strUnità, QString::number(k + 1)))
                            != 0)
                            throw Rinuncia{};
                        InfoBackup info;
                        radice = attendiSupporto(strUnità, k + 1, &primo, info);
                        PuntatoreClessidra();
                    }
                }
            }
            QString errore;
            if (UnisciFile(copiaLocale, pezzi.cartella, true, supporti, &errore) < 1) {
                MessaggioSemplice(errore);
                MessaggioAvviso(NonEseguito);
                return;
            }
        }
        rimuoviCartella(pezzi.cartella);
        pezzi.cartella.clear();

        std::unique_ptr<SourceArchive> copia;
        conRiprova(QStringLiteral("itmRipVecchio_Click"), [&] {
            try {
                copia = ApriCopia(copiaLocale, PasswordArchivio(), padre);
            } catch (const DatabaseError &e) {
                // A damaged copy or another file: retrying cannot mend it.
                if (e.causa() != DatabaseError::Causa::Danneggiato)
                    throw;
                MessaggioAvviso(NonEseguito + QStringLiteral(":\r") + e.messaggio());
                throw Rinuncia{};
            }
            if (!copia) {
                MessaggioAvviso(NonEseguito);
                throw Rinuncia{};
            }
        });
        UnisciCopiaAllArchivio(*copia, quando, riapplicaPreferenze);
    } catch (const Rinuncia &) {
        PuntatoreNormale();
    } catch (const std::exception &e) {
        PuntatoreNormale();
        MessaggioAvviso(NonEseguito + QStringLiteral(":\r") + DescrizioneErrore(e));
    }
}
