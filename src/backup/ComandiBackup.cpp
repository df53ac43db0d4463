#include "backup/ComandiBackup.h"
#include "backup/ApriCopia.h"
#include "backup/Backup.h"
#include "backup/FusioneArchivio.h"
#include "backup/frmRestore.h"
#include "core/Applicazione.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Messaggi.h"

#include <QApplication>

namespace {

const QString NonEseguito = QStringLiteral("Il salvataggio non è stato eseguito correttamente\ra causa del seguente errore:\r");

} // namespace

void itmGesSalvataggioArchivio_Click(QWidget *padre)
{
    Q_UNUSED(padre);
    if (AltriUtentiCollegati(QStringLiteral("il salvataggio")))
        return;
    try {
        // The copy is taken from the open archive through the engine's own
        // connection, so the program's connection stays open throughout.
        Backup b;
        b.setTable(QStringLiteral("Salvataggi"));
        b.dbPassword(PasswordArchivio());
        b.setDB(dbArchivio().percorso());
        b.sourceFile(dbArchivio().percorso());
        for (;;) {
            b.selectBaseFolder();
            if (!b.baseFolder().isEmpty())
                break;
            // "No" below asks for the folder again: while the program ends
            // nobody can answer, and the loop would never end.
            if (TerminazioneInCorso())
                return;
            const int r = MessaggioConPulsanti(QStringLiteral("Non è stata indicata la cartella nella quale salvare i dati.\r"
                                                              "Si vuole annullare la procedura?"),
                                               strTitoloApplicazione(), IconaDomanda, true, 0, false,
                                               {QStringLiteral(" Si "), QStringLiteral("  No  ")});
            if (r == 0)
                return;
        }
        // A drive without room is refused before anything is written.
        if (!b.ok()) {
            MessaggioAvviso(NonEseguito + b.errorMessage());
            return;
        }
        b.backupFolder(NomeCartellaCopie);
        b.backupFile(NomeFileArchivio);
        b.versione(VersioneProgramma());
        b.backupTables(QStringLiteral("Acconti|Pratiche|Preferenze|SpeseDanniMateriali"));
        b.execBackup();
        if (b.ok())
            MessaggioInformativo(QStringLiteral("Il salvataggio è stato eseguito con successo.\r\r"
                                                "Data: %1\rCartella: %2\rNumero di pratiche: %3\r\r"
                                                "Per un futuro agevole ripristino di tali dati nel programma\r"
                                                "è stata memorizzata la cartella di salvataggio")
                                     // One pass: a "%1" in a folder's name is no place marker.
                                     .arg(b.Data().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), b.percorso(),
                                          QString::number(b.Pratiche())));
        else
            MessaggioAvviso(NonEseguito + b.errorMessage());
    } catch (const std::exception &e) {
        QApplication::beep();
        MessaggioAvviso(NonEseguito + QStringLiteral("Errore #%1 - %2").arg(NumeroErrore(e)).arg(DescrizioneErrore(e)));
    }
}

void itmRipNuovo_Click(QWidget *padre, const std::function<void()> &riapplicaPreferenze)
{
    if (AltriUtentiCollegati(QStringLiteral("il ripristino")))
        return;
    frmRestore finestra(padre);
    finestra.riapplicaPreferenze = riapplicaPreferenze;
    finestra.exec();
}
