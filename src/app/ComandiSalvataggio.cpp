#include "app/ComandiSalvataggio.h"
#include "app/DatiUtente.h"
#include "app/MDIMain.h"
#include "backup/ComandiBackup.h"
#include "backup/EsportaXML.h"
#include "backup/ImportaDati.h"
#include "backup/RipristinoVecchio.h"
#include "backup/UnitaRemovibili.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "platform/Percorsi.h"
#include "ui/Messaggi.h"
#include "ui/Segnalazioni.h"

#include <QAction>

namespace {

template <typename F>
void protetto(const QString &procedura, F &&comando)
{
    try {
        comando();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("MDIMain"), procedura, 0);
    }
}

} // namespace

void RiapplicaPreferenze(MDIMain &w)
{
    StatoFunzioni &f = Funzioni();
    f.strSimboloEuro = LeggiPreferenza(QStringLiteral("SimboloEuro")).toString();
    f.bMemorizzaFinestre = LeggiPreferenza(QStringLiteral("MemorizzaFinestre")).toInt() != 0;
    w.AllineaPulsanti();
    for (const auto &[voce, campo] : {std::pair{"itmPrefAiuto", "MostraPulsantiAiuto"},
                                      std::pair{"itmPrefAggiornamentoOnLine", "AvvisoAggiornamentoOnLine"},
                                      std::pair{"itmPrefMostraNovita", "MostraNovitaAllAvvio"}})
        if (QAction *a = w.voce(QString::fromLatin1(voce)))
            a->setChecked(LeggiPreferenza(QString::fromLatin1(campo)).toInt() != 0);
}

void CollegaComandiSalvataggio(MDIMain &w)
{
    const auto riapplica = [&w]() { RiapplicaPreferenze(w); };
    for (const char *voce : {"itmGesSalvataggioArchivio", "itmGesSalvataggioArchivio2"})
        w.CollegaComando(QString::fromLatin1(voce), [&w]() { itmGesSalvataggioArchivio_Click(&w); });
    for (const char *voce : {"itmRipNuovo", "itmRipNuovo2"})
        w.CollegaComando(QString::fromLatin1(voce), [&w, riapplica]() { itmRipNuovo_Click(&w, riapplica); });
    for (const char *voce : {"itmRipVecchio", "itmRipVecchio2"})
        w.CollegaComando(QString::fromLatin1(voce), [&w, riapplica]() { itmRipVecchio_Click(&w, riapplica); });

    // The question first; "&Si" opens the import window.
    w.CollegaComando(QStringLiteral("itmImportaDati"), [&w, riapplica]() {
        protetto(QStringLiteral("itmImportaDati_Click"), [&] {
            {
                msgImportaDati domanda(&w.intAzione, &w);
                w.intAzione = -1;
                domanda.exec();
            }
            if (w.intAzione != 0)
                return;
            ImportaDati finestra(&w);
            finestra.riapplicaPreferenze = riapplica;
            finestra.exec();
        });
    });
    w.CollegaComando(QStringLiteral("itmPrefBackup"), [&w]() {
        protetto(QStringLiteral("itmPrefBackup_Click"), [&] {
            Pref_Backup finestra(&w);
            finestra.exec();
        });
    });
    w.CollegaComando(QStringLiteral("itmEsportaXML"), [&w]() {
        protetto(QStringLiteral("itmEsportaXML_Click"), [&] {
            w.strCrmId.clear();
            {
                ChiediCRMID codice(&w.strCrmId, &w);
                codice.exec();
            }
            if (w.strCrmId.isEmpty())
                return;
            // The code names the file: nothing but letters, digits, ".", "-"
            // and "_" reaches its name, so that it stays in its folder.
            QString nome = w.strCrmId;
            for (QChar &c : nome)
                if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('.'))
                    c = QLatin1Char('_');
            const QString file = EsportaDatabaseXML(dbArchivio(), nome, CartellaDatiUtente());
            MessaggioSemplice(QStringLiteral("Il database è stato esportato nel file ") + file);
        });
    });
}
