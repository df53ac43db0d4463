#include "app/ComandiSalvataggio.h"
#include "app/MDIMain.h"
#include "backup/ComandiBackup.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"

#include <QAction>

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
    for (const char *voce : {"itmGesSalvataggioArchivio", "itmGesSalvataggioArchivio2"})
        w.CollegaComando(QString::fromLatin1(voce), [&w]() { itmGesSalvataggioArchivio_Click(&w); });
    for (const char *voce : {"itmRipNuovo", "itmRipNuovo2"})
        w.CollegaComando(QString::fromLatin1(voce), [&w]() { itmRipNuovo_Click(&w, [&w]() { RiapplicaPreferenze(w); }); });
}
