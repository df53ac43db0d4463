#pragma once
// The explanatory texts for the clipboard: the reasoned calculation of an
// injury case (kinds 0 and 2) and of a death case (kind 1), built from the
// calculation window's values as plain text (CR LF line breaks, TAB columns),
// then handed over: the clipboard, the question, the program's text window.
// The builders are pure functions of the values, the report context and the
// lookups below; they write nothing back.

#include "calc/Aestimatio.h"
#include "calc/MovimentoContabile.h"
#include "calc/ValoriCalcoloVizar.h"
#include "core/EsitoRicerca.h"
#include "reports/ContestoStampa.h"
#include "tables/LookupTribunali.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class Database;
class FonteRivalutazione;
class QWidget;

// What the texts look up besides the window's values.
class FontiTestoMotivazione
{
public:
    virtual ~FontiTestoMotivazione() = default;
    // The court table's own description of its non-pecuniary criterion
    // (MetodoCalcoloVizarMorale of the detail row of its table in use);
    // empty when the table has none or no such row.
    virtual QString MetodoCalcoloVizarMorale(const QString &tabellaMostrata) = 0;
    // An amount moved from the table date to the target date with the
    // cost-of-living index, the correction coefficient applied.
    virtual EsitoRicerca<EsitoAestimatio> RivalutaFOI(Money importo, const QDate &dataTabella, const QDate &dataTarget) = 0;
    // The key of the table in use of a court table; empty when none.
    virtual QString TabellaUtilizzata(const QString &nomeOChiave) = 0;
    // The death award of a table in use, of the survivor category or of the
    // table's first category (bTrovato false when there is no row).
    virtual DatiVizarDaMorte DatiVizarMorte(const QString &chiave, const std::optional<QString> &superstite) = 0;
    // The court's general death criterion of a key; empty when none.
    virtual QString CriterioGeneraleMorte(const QString &chiave) = 0;
};

// The sources over the archive.
std::unique_ptr<FontiTestoMotivazione> FontiTestoArchivio(Database &db);

struct EsitoTestoMotivazione
{
    QString strTesto;     // the text; empty when refused
    QString strAvviso;    // the warning to show when refused
    QString strCampo;     // the design name of the field to focus ("" for none)
    bool ok() const { return strAvviso.isEmpty(); }
};

// The texts. A refusal (nothing to explain, no injured party, no deceased,
// and, when the amounts are brought to the date of the wrong, no court
// table, no table date, no accident date, or an index that cannot be read)
// gives the warning and no text.
EsitoTestoMotivazione CreaTestoMotivazioneLesioni(const ValoriCalcoloVizar &v, const ContestoStampa &c,
                                                  FontiTestoMotivazione &fonti);
EsitoTestoMotivazione CreaTestoMotivazioneMorte(const ValoriCalcoloVizar &v, const ContestoStampa &c,
                                                FontiTestoMotivazione &fonti);

// The command: the text of the case's kind on the clipboard, the question,
// and on "Sì" the program's text window opened at the start of the text. A
// refusal shows its warning and leaves the clipboard as it was. Answers the
// design name of the field the calculation window focuses, "" for none.
QString ConsegnaTestoMotivazione(const ValoriCalcoloVizar &v, QWidget *finestra = nullptr);
