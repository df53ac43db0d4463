// Figures of realistic cases typed into the real window, as a user types them, on a copy of the
// shipped archive, against figures computed apart (decimal arithmetic from the published tables,
// indices and rates): the art. 139 table at the ages where its reduction starts and runs, the
// national table with each kind of moral personalisation, death by tables and by points, the loss of
// income, and "Calcola" over 2015-2024 with an expense and an advance imputed each way.
#include "calc/CalcoloVizar.h"
#include "calc/LookupTabellePunti.h"
#include "calc/MovimentoContabile.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "rates/TassiIndici.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/TribunaliDiProva.h"
#include "ui/CampoData.h"
#include "ui/CampoImporto.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// One expected figure, found by its case and the field it is read from. The tests fill letti under
// the same case and field names, and verifica walks these rows, picks those whose case starts with
// its prefix and looks each one up. A row therefore counts only if some test passes a prefix of
// its case to verifica.
struct Atteso
{
    // The value is compared as text with what decimale gives, so it must be in that form: a point
    // for decimals, no thousands separator and no closing zeros ("963.4", never "963.40"). Rows
    // for a label (names starting with "lbl") hold instead the exact text shown, with its Italian
    // commas and points.
    const char *caso, *campo, *valore;
};

// Computed apart: amounts as decimal texts (four decimals at most, lire whole), labels as shown.
// The summary's totals and the ledger's starting amounts add the items as shown, to the cent.
const Atteso attesi[] = {
    {"139/1/10/0", "txtValorePuntoInterpolato(0)", "963.4"},
    {"139/1/10/0", "txtIP(0)", "770.72"},
    {"139/1/10/0", "txtIPModificata(0)", "886.328"},
    {"139/1/10/0", "txtITA(0)", "449.44"},
    {"139/1/10/0", "txtITP(0)", "1123.6"},
    {"139/1/10/0", "txtTotaleVizarBiologico(0)", "2459.368"},
    {"139/1/10/0", "txtTotaleVizarBiologico(1)", "4762004"},
    {"139/1/10/0", "txtDevalutazioneFineTemporanea(0)", "889.9814"},
    {"139/1/10/0", "txtTotaleLiquidazioneAestimatio(0)", "2463.02"},
    {"139/1/10/0", "txtTotaleLiquidazioneAestimatio(1)", "4769072"},
    {"139/1/10/1", "txtValorePuntoInterpolato(0)", "958.58"},
    {"139/1/10/1", "txtIP(0)", "766.864"},
    {"139/1/10/1", "txtIPModificata(0)", "881.8936"},
    {"139/1/10/1", "txtITA(0)", "449.44"},
    {"139/1/10/1", "txtITP(0)", "1123.6"},
    {"139/1/10/1", "txtTotaleVizarBiologico(0)", "2454.9336"},
    {"139/1/10/1", "txtTotaleVizarBiologico(1)", "4753407"},
    {"139/1/10/1", "txtDevalutazioneFineTemporanea(0)", "885.5288"},
    {"139/1/10/1", "txtTotaleLiquidazioneAestimatio(0)", "2458.57"},
    {"139/1/10/1", "txtTotaleLiquidazioneAestimatio(1)", "4760455"},
    {"139/1/11/0", "txtValorePuntoInterpolato(0)", "958.58"},
    {"139/1/11/0", "txtIP(0)", "766.864"},
    {"139/1/11/0", "txtIPModificata(0)", "881.8936"},
    {"139/1/11/0", "txtITA(0)", "449.44"},
    {"139/1/11/0", "txtITP(0)", "1123.6"},
    {"139/1/11/0", "txtTotaleVizarBiologico(0)", "2454.9336"},
    {"139/1/11/0", "txtTotaleVizarBiologico(1)", "4753407"},
    {"139/1/11/0", "txtDevalutazioneFineTemporanea(0)", "885.5288"},
    {"139/1/11/0", "txtTotaleLiquidazioneAestimatio(0)", "2458.57"},
    {"139/1/11/0", "txtTotaleLiquidazioneAestimatio(1)", "4760455"},
    {"139/1/11/1", "txtValorePuntoInterpolato(0)", "953.77"},
    {"139/1/11/1", "txtIP(0)", "763.016"},
    {"139/1/11/1", "txtIPModificata(0)", "877.4684"},
    {"139/1/11/1", "txtITA(0)", "449.44"},
    {"139/1/11/1", "txtITP(0)", "1123.6"},
    {"139/1/11/1", "txtTotaleVizarBiologico(0)", "2450.5084"},
    {"139/1/11/1", "txtTotaleVizarBiologico(1)", "4744849"},
    {"139/1/11/1", "txtDevalutazioneFineTemporanea(0)", "881.0853"},
    {"139/1/11/1", "txtTotaleLiquidazioneAestimatio(0)", "2454.13"},
    {"139/1/11/1", "txtTotaleLiquidazioneAestimatio(1)", "4751858"},
    {"139/1/40/0", "txtValorePuntoInterpolato(0)", "818.89"},
    {"139/1/40/0", "txtIP(0)", "655.112"},
    {"139/1/40/0", "txtIPModificata(0)", "753.3788"},
    {"139/1/40/0", "txtITA(0)", "449.44"},
    {"139/1/40/0", "txtITP(0)", "1123.6"},
    {"139/1/40/0", "txtTotaleVizarBiologico(0)", "2326.4188"},
    {"139/1/40/0", "txtTotaleVizarBiologico(1)", "4504577"},
    {"139/1/40/0", "txtDevalutazioneFineTemporanea(0)", "756.4842"},
    {"139/1/40/0", "txtTotaleLiquidazioneAestimatio(0)", "2329.52"},
    {"139/1/40/0", "txtTotaleLiquidazioneAestimatio(1)", "4510580"},
    {"139/1/40/1", "txtValorePuntoInterpolato(0)", "814.07"},
    {"139/1/40/1", "txtIP(0)", "651.256"},
    {"139/1/40/1", "txtIPModificata(0)", "748.9444"},
    {"139/1/40/1", "txtITA(0)", "449.44"},
    {"139/1/40/1", "txtITP(0)", "1123.6"},
    {"139/1/40/1", "txtTotaleVizarBiologico(0)", "2321.9844"},
    {"139/1/40/1", "txtTotaleVizarBiologico(1)", "4495980"},
    {"139/1/40/1", "txtDevalutazioneFineTemporanea(0)", "752.0315"},
    {"139/1/40/1", "txtTotaleLiquidazioneAestimatio(0)", "2325.07"},
    {"139/1/40/1", "txtTotaleLiquidazioneAestimatio(1)", "4501963"},
    {"139/1/80/0", "txtValorePuntoInterpolato(0)", "626.21"},
    {"139/1/80/0", "txtIP(0)", "500.968"},
    {"139/1/80/0", "txtIPModificata(0)", "576.1132"},
    {"139/1/80/0", "txtITA(0)", "449.44"},
    {"139/1/80/0", "txtITP(0)", "1123.6"},
    {"139/1/80/0", "txtTotaleVizarBiologico(0)", "2149.1532"},
    {"139/1/80/0", "txtTotaleVizarBiologico(1)", "4161335"},
    {"139/1/80/0", "txtDevalutazioneFineTemporanea(0)", "578.4879"},
    {"139/1/80/0", "txtTotaleLiquidazioneAestimatio(0)", "2151.53"},
    {"139/1/80/0", "txtTotaleLiquidazioneAestimatio(1)", "4165943"},
    {"139/1/80/1", "txtValorePuntoInterpolato(0)", "621.39"},
    {"139/1/80/1", "txtIP(0)", "497.112"},
    {"139/1/80/1", "txtIPModificata(0)", "571.6788"},
    {"139/1/80/1", "txtITA(0)", "449.44"},
    {"139/1/80/1", "txtITP(0)", "1123.6"},
    {"139/1/80/1", "txtTotaleVizarBiologico(0)", "2144.7188"},
    {"139/1/80/1", "txtTotaleVizarBiologico(1)", "4152757"},
    {"139/1/80/1", "txtDevalutazioneFineTemporanea(0)", "574.0353"},
    {"139/1/80/1", "txtTotaleLiquidazioneAestimatio(0)", "2147.08"},
    {"139/1/80/1", "txtTotaleLiquidazioneAestimatio(1)", "4157327"},
    {"139/5/10/0", "txtValorePuntoInterpolato(0)", "1445.1"},
    {"139/5/10/0", "txtIP(0)", "5780.4"},
    {"139/5/10/0", "txtIPModificata(0)", "6647.46"},
    {"139/5/10/0", "txtITA(0)", "449.44"},
    {"139/5/10/0", "txtITP(0)", "1123.6"},
    {"139/5/10/0", "txtTotaleVizarBiologico(0)", "8220.5"},
    {"139/5/10/0", "txtTotaleVizarBiologico(1)", "15917108"},
    {"139/5/10/0", "txtDevalutazioneFineTemporanea(0)", "6674.8608"},
    {"139/5/10/0", "txtTotaleLiquidazioneAestimatio(0)", "8247.9"},
    {"139/5/10/0", "txtTotaleLiquidazioneAestimatio(1)", "15970161"},
    {"139/5/10/1", "txtValorePuntoInterpolato(0)", "1437.874"},
    {"139/5/10/1", "txtIP(0)", "5751.496"},
    {"139/5/10/1", "txtIPModificata(0)", "6614.2204"},
    {"139/5/10/1", "txtITA(0)", "449.44"},
    {"139/5/10/1", "txtITP(0)", "1123.6"},
    {"139/5/10/1", "txtTotaleVizarBiologico(0)", "8187.2604"},
    {"139/5/10/1", "txtTotaleVizarBiologico(1)", "15852746"},
    {"139/5/10/1", "txtDevalutazioneFineTemporanea(0)", "6641.4842"},
    {"139/5/10/1", "txtTotaleLiquidazioneAestimatio(0)", "8214.52"},
    {"139/5/10/1", "txtTotaleLiquidazioneAestimatio(1)", "15905529"},
    {"139/5/11/0", "txtValorePuntoInterpolato(0)", "1437.874"},
    {"139/5/11/0", "txtIP(0)", "5751.496"},
    {"139/5/11/0", "txtIPModificata(0)", "6614.2204"},
    {"139/5/11/0", "txtITA(0)", "449.44"},
    {"139/5/11/0", "txtITP(0)", "1123.6"},
    {"139/5/11/0", "txtTotaleVizarBiologico(0)", "8187.2604"},
    {"139/5/11/0", "txtTotaleVizarBiologico(1)", "15852746"},
    {"139/5/11/0", "txtDevalutazioneFineTemporanea(0)", "6641.4842"},
    {"139/5/11/0", "txtTotaleLiquidazioneAestimatio(0)", "8214.52"},
    {"139/5/11/0", "txtTotaleLiquidazioneAestimatio(1)", "15905529"},
    {"139/5/11/1", "txtValorePuntoInterpolato(0)", "1430.65"},
    {"139/5/11/1", "txtIP(0)", "5722.6"},
    {"139/5/11/1", "txtIPModificata(0)", "6580.99"},
    {"139/5/11/1", "txtITA(0)", "449.44"},
    {"139/5/11/1", "txtITP(0)", "1123.6"},
    {"139/5/11/1", "txtTotaleVizarBiologico(0)", "8154.03"},
    {"139/5/11/1", "txtTotaleVizarBiologico(1)", "15788404"},
    {"139/5/11/1", "txtDevalutazioneFineTemporanea(0)", "6608.1168"},
    {"139/5/11/1", "txtTotaleLiquidazioneAestimatio(0)", "8181.16"},
    {"139/5/11/1", "txtTotaleLiquidazioneAestimatio(1)", "15840935"},
    {"139/5/40/0", "txtValorePuntoInterpolato(0)", "1228.336"},
    {"139/5/40/0", "txtIP(0)", "4913.344"},
    {"139/5/40/0", "txtIPModificata(0)", "5650.3456"},
    {"139/5/40/0", "txtITA(0)", "449.44"},
    {"139/5/40/0", "txtITP(0)", "1123.6"},
    {"139/5/40/0", "txtTotaleVizarBiologico(0)", "7223.3856"},
    {"139/5/40/0", "txtTotaleVizarBiologico(1)", "13986433"},
    {"139/5/40/0", "txtDevalutazioneFineTemporanea(0)", "5673.6363"},
    {"139/5/40/0", "txtTotaleLiquidazioneAestimatio(0)", "7246.68"},
    {"139/5/40/0", "txtTotaleLiquidazioneAestimatio(1)", "14031529"},
    {"139/5/40/1", "txtValorePuntoInterpolato(0)", "1221.11"},
    {"139/5/40/1", "txtIP(0)", "4884.44"},
    {"139/5/40/1", "txtIPModificata(0)", "5617.106"},
    {"139/5/40/1", "txtITA(0)", "449.44"},
    {"139/5/40/1", "txtITP(0)", "1123.6"},
    {"139/5/40/1", "txtTotaleVizarBiologico(0)", "7190.146"},
    {"139/5/40/1", "txtTotaleVizarBiologico(1)", "13922072"},
    {"139/5/40/1", "txtDevalutazioneFineTemporanea(0)", "5640.2597"},
    {"139/5/40/1", "txtTotaleLiquidazioneAestimatio(0)", "7213.3"},
    {"139/5/40/1", "txtTotaleLiquidazioneAestimatio(1)", "13966896"},
    {"139/5/80/0", "txtValorePuntoInterpolato(0)", "939.316"},
    {"139/5/80/0", "txtIP(0)", "3757.264"},
    {"139/5/80/0", "txtIPModificata(0)", "4320.8536"},
    {"139/5/80/0", "txtITA(0)", "449.44"},
    {"139/5/80/0", "txtITP(0)", "1123.6"},
    {"139/5/80/0", "txtTotaleVizarBiologico(0)", "5893.8936"},
    {"139/5/80/0", "txtTotaleVizarBiologico(1)", "11412162"},
    {"139/5/80/0", "txtDevalutazioneFineTemporanea(0)", "4338.6642"},
    {"139/5/80/0", "txtTotaleLiquidazioneAestimatio(0)", "5911.7"},
    {"139/5/80/0", "txtTotaleLiquidazioneAestimatio(1)", "11446647"},
    {"139/5/80/1", "txtValorePuntoInterpolato(0)", "932.09"},
    {"139/5/80/1", "txtIP(0)", "3728.36"},
    {"139/5/80/1", "txtIPModificata(0)", "4287.614"},
    {"139/5/80/1", "txtITA(0)", "449.44"},
    {"139/5/80/1", "txtITP(0)", "1123.6"},
    {"139/5/80/1", "txtTotaleVizarBiologico(0)", "5860.654"},
    {"139/5/80/1", "txtTotaleVizarBiologico(1)", "11347801"},
    {"139/5/80/1", "txtDevalutazioneFineTemporanea(0)", "4305.2875"},
    {"139/5/80/1", "txtTotaleLiquidazioneAestimatio(0)", "5878.33"},
    {"139/5/80/1", "txtTotaleLiquidazioneAestimatio(1)", "11382034"},
    {"139/9/10/0", "txtValorePuntoInterpolato(0)", "2215.82"},
    {"139/9/10/0", "txtIP(0)", "15953.904"},
    {"139/9/10/0", "txtIPModificata(0)", "18346.9896"},
    {"139/9/10/0", "txtITA(0)", "449.44"},
    {"139/9/10/0", "txtITP(0)", "1123.6"},
    {"139/9/10/0", "txtTotaleVizarBiologico(0)", "19920.0296"},
    {"139/9/10/0", "txtTotaleVizarBiologico(1)", "38570556"},
    {"139/9/10/0", "txtDevalutazioneFineTemporanea(0)", "18422.6159"},
    {"139/9/10/0", "txtTotaleLiquidazioneAestimatio(0)", "19995.66"},
    {"139/9/10/0", "txtTotaleLiquidazioneAestimatio(1)", "38716997"},
    {"139/9/10/1", "txtValorePuntoInterpolato(0)", "2204.7411"},
    {"139/9/10/1", "txtIP(0)", "15874.136"},
    {"139/9/10/1", "txtIPModificata(0)", "18255.2564"},
    {"139/9/10/1", "txtITA(0)", "449.44"},
    {"139/9/10/1", "txtITP(0)", "1123.6"},
    {"139/9/10/1", "txtTotaleVizarBiologico(0)", "19828.2964"},
    {"139/9/10/1", "txtTotaleVizarBiologico(1)", "38392942"},
    {"139/9/10/1", "txtDevalutazioneFineTemporanea(0)", "18330.5046"},
    {"139/9/10/1", "txtTotaleLiquidazioneAestimatio(0)", "19903.54"},
    {"139/9/10/1", "txtTotaleLiquidazioneAestimatio(1)", "38538627"},
    {"139/9/11/0", "txtValorePuntoInterpolato(0)", "2204.7411"},
    {"139/9/11/0", "txtIP(0)", "15874.136"},
    {"139/9/11/0", "txtIPModificata(0)", "18255.2564"},
    {"139/9/11/0", "txtITA(0)", "449.44"},
    {"139/9/11/0", "txtITP(0)", "1123.6"},
    {"139/9/11/0", "txtTotaleVizarBiologico(0)", "19828.2964"},
    {"139/9/11/0", "txtTotaleVizarBiologico(1)", "38392942"},
    {"139/9/11/0", "txtDevalutazioneFineTemporanea(0)", "18330.5046"},
    {"139/9/11/0", "txtTotaleLiquidazioneAestimatio(0)", "19903.54"},
    {"139/9/11/0", "txtTotaleLiquidazioneAestimatio(1)", "38538627"},
    {"139/9/11/1", "txtValorePuntoInterpolato(0)", "2193.6622"},
    {"139/9/11/1", "txtIP(0)", "15794.368"},
    {"139/9/11/1", "txtIPModificata(0)", "18163.5232"},
    {"139/9/11/1", "txtITA(0)", "449.44"},
    {"139/9/11/1", "txtITP(0)", "1123.6"},
    {"139/9/11/1", "txtTotaleVizarBiologico(0)", "19736.5632"},
    {"139/9/11/1", "txtTotaleVizarBiologico(1)", "38215309"},
    {"139/9/11/1", "txtDevalutazioneFineTemporanea(0)", "18238.3932"},
    {"139/9/11/1", "txtTotaleLiquidazioneAestimatio(0)", "19811.43"},
    {"139/9/11/1", "txtTotaleLiquidazioneAestimatio(1)", "38360278"},
    {"139/9/40/0", "txtValorePuntoInterpolato(0)", "1883.4467"},
    {"139/9/40/0", "txtIP(0)", "13560.816"},
    {"139/9/40/0", "txtIPModificata(0)", "15594.9384"},
    {"139/9/40/0", "txtITA(0)", "449.44"},
    {"139/9/40/0", "txtITP(0)", "1123.6"},
    {"139/9/40/0", "txtTotaleVizarBiologico(0)", "17167.9784"},
    {"139/9/40/0", "txtTotaleVizarBiologico(1)", "33241845"},
    {"139/9/40/0", "txtDevalutazioneFineTemporanea(0)", "15659.2207"},
    {"139/9/40/0", "txtTotaleLiquidazioneAestimatio(0)", "17232.26"},
    {"139/9/40/0", "txtTotaleLiquidazioneAestimatio(1)", "33366308"},
    {"139/9/40/1", "txtValorePuntoInterpolato(0)", "1872.3678"},
    {"139/9/40/1", "txtIP(0)", "13481.048"},
    {"139/9/40/1", "txtIPModificata(0)", "15503.2052"},
    {"139/9/40/1", "txtITA(0)", "449.44"},
    {"139/9/40/1", "txtITP(0)", "1123.6"},
    {"139/9/40/1", "txtTotaleVizarBiologico(0)", "17076.2452"},
    {"139/9/40/1", "txtTotaleVizarBiologico(1)", "33064231"},
    {"139/9/40/1", "txtDevalutazioneFineTemporanea(0)", "15567.1094"},
    {"139/9/40/1", "txtTotaleLiquidazioneAestimatio(0)", "17140.15"},
    {"139/9/40/1", "txtTotaleLiquidazioneAestimatio(1)", "33187958"},
    {"139/9/80/0", "txtValorePuntoInterpolato(0)", "1440.2833"},
    {"139/9/80/0", "txtIP(0)", "10370.04"},
    {"139/9/80/0", "txtIPModificata(0)", "11925.546"},
    {"139/9/80/0", "txtITA(0)", "449.44"},
    {"139/9/80/0", "txtITP(0)", "1123.6"},
    {"139/9/80/0", "txtTotaleVizarBiologico(0)", "13498.586"},
    {"139/9/80/0", "txtTotaleVizarBiologico(1)", "26136915"},
    {"139/9/80/0", "txtDevalutazioneFineTemporanea(0)", "11974.7031"},
    {"139/9/80/0", "txtTotaleLiquidazioneAestimatio(0)", "13547.74"},
    {"139/9/80/0", "txtTotaleLiquidazioneAestimatio(1)", "26232083"},
    {"139/9/80/1", "txtValorePuntoInterpolato(0)", "1429.2044"},
    {"139/9/80/1", "txtIP(0)", "10290.272"},
    {"139/9/80/1", "txtIPModificata(0)", "11833.8128"},
    {"139/9/80/1", "txtITA(0)", "449.44"},
    {"139/9/80/1", "txtITP(0)", "1123.6"},
    {"139/9/80/1", "txtTotaleVizarBiologico(0)", "13406.8528"},
    {"139/9/80/1", "txtTotaleVizarBiologico(1)", "25959281"},
    {"139/9/80/1", "txtDevalutazioneFineTemporanea(0)", "11882.5918"},
    {"139/9/80/1", "txtTotaleLiquidazioneAestimatio(0)", "13455.63"},
    {"139/9/80/1", "txtTotaleLiquidazioneAestimatio(1)", "26053733"},
    {"tun/10/35/0/prop", "txtValorePuntoE(0)", "2612.4"},
    {"tun/10/35/0/prop", "txtIP(0)", "19538.118"},
    {"tun/10/35/0/prop", "txtTotaleVizarBiologico(0)", "24938.118"},
    {"tun/10/35/0/prop", "txtPercentuale(0)", "5079.9107"},
    {"tun/10/35/0/prop", "txtForfait(0)", "0"},
    {"tun/10/35/0/prop", "txtForfait(1)", "0"},
    {"tun/10/35/0/prop", "txtDMTotaleIT(0)", "2700"},
    {"tun/10/35/0/prop", "txtTotaleDegenza(0)", "1080"},
    {"tun/10/35/0/prop", "txtTotaleInterventi(0)", "1800"},
    {"tun/10/35/0/prop", "txtTotaleVizarMorale(0)", "10659.9107"},
    {"tun/10/35/0/prop", "txtTotaleVizarMorale(1)", "20640464"},
    {"tun/10/35/0/prop", "txtTotaleLiquidazioneAestimatio(0)", "35646.31"},
    {"tun/50/50/0/punto", "txtValorePuntoE(0)", "7070.48"},
    {"tun/50/50/0/punto", "txtIP(0)", "240855.786"},
    {"tun/50/50/0/punto", "txtTotaleVizarBiologico(0)", "246255.786"},
    {"tun/50/50/0/punto", "txtPercentuale(0)", "0"},
    {"tun/50/50/0/punto", "txtForfait(0)", "22500"},
    {"tun/50/50/0/punto", "txtForfait(1)", "43566075"},
    {"tun/50/50/0/punto", "txtDMTotaleIT(0)", "2700"},
    {"tun/50/50/0/punto", "txtTotaleDegenza(0)", "1080"},
    {"tun/50/50/0/punto", "txtTotaleInterventi(0)", "1800"},
    {"tun/50/50/0/punto", "txtTotaleVizarMorale(0)", "28080"},
    {"tun/50/50/0/punto", "txtTotaleVizarMorale(1)", "54370462"},
    {"tun/50/50/0/punto", "txtTotaleLiquidazioneAestimatio(0)", "274930.94"},
    {"tun/90/10/0/forfait", "txtValorePuntoE(0)", "9887.56"},
    {"tun/90/10/0/forfait", "txtIP(0)", "764852.004"},
    {"tun/90/10/0/forfait", "txtTotaleVizarBiologico(0)", "770252.004"},
    {"tun/90/10/0/forfait", "txtPercentuale(0)", "0"},
    {"tun/90/10/0/forfait", "txtForfait(0)", "0"},
    {"tun/90/10/0/forfait", "txtForfait(1)", "0"},
    {"tun/90/10/0/forfait", "txtDMTotaleIT(0)", "2700"},
    {"tun/90/10/0/forfait", "txtTotaleDegenza(0)", "1080"},
    {"tun/90/10/0/forfait", "txtTotaleInterventi(0)", "1800"},
    {"tun/90/10/0/forfait", "txtTotaleVizarMorale(0)", "305580"},
    {"tun/90/10/0/forfait", "txtTotaleVizarMorale(1)", "591685387"},
    {"tun/90/10/0/forfait", "txtTotaleLiquidazioneAestimatio(0)", "1077721.95"},
    {"tun/90/10/1/forfaitL", "txtValorePuntoE(0)", "9887.56"},
    {"tun/90/10/1/forfaitL", "txtIP(0)", "760847.544"},
    {"tun/90/10/1/forfaitL", "txtTotaleVizarBiologico(0)", "766247.544"},
    {"tun/90/10/1/forfaitL", "txtPercentuale(0)", "0"},
    {"tun/90/10/1/forfaitL", "txtForfait(0)", "0"},
    {"tun/90/10/1/forfaitL", "txtForfait(1)", "0"},
    {"tun/90/10/1/forfaitL", "txtDMTotaleIT(0)", "2700"},
    {"tun/90/10/1/forfaitL", "txtTotaleDegenza(0)", "1080"},
    {"tun/90/10/1/forfaitL", "txtTotaleInterventi(0)", "1800"},
    {"tun/90/10/1/forfaitL", "txtTotaleVizarMorale(0)", "263808.4495"},
    {"tun/90/10/1/forfaitL", "txtTotaleVizarMorale(1)", "510804387"},
    {"tun/90/10/1/forfaitL", "txtTotaleLiquidazioneAestimatio(0)", "1031936.05"},
    {"tun/50/50/1/prop", "txtValorePuntoE(0)", "7070.48"},
    {"tun/50/50/1/prop", "txtIP(0)", "239264.928"},
    {"tun/50/50/1/prop", "txtTotaleVizarBiologico(0)", "244664.928"},
    {"tun/50/50/1/prop", "txtPercentuale(0)", "110833.2124"},
    {"tun/50/50/1/prop", "txtForfait(0)", "0"},
    {"tun/50/50/1/prop", "txtForfait(1)", "0"},
    {"tun/50/50/1/prop", "txtDMTotaleIT(0)", "2700"},
    {"tun/50/50/1/prop", "txtTotaleDegenza(0)", "1080"},
    {"tun/50/50/1/prop", "txtTotaleInterventi(0)", "1800"},
    {"tun/50/50/1/prop", "txtTotaleVizarMorale(0)", "116413.2124"},
    {"tun/50/50/1/prop", "txtTotaleVizarMorale(1)", "225407406"},
    {"tun/50/50/1/prop", "txtTotaleLiquidazioneAestimatio(0)", "361669.36"},
    {"morte/tabelle", "txtIP(0)", "31022.832"},
    {"morte/tabelle", "txtTotaleConclusivo(0)", "275000"},
    {"morte/tabelle", "txtTotaleConclusivo(1)", "532474250"},
    {"morte/tabelle", "txtTotaleVizarMoraleDaMorte(0)", "220000"},
    {"morte/tabelle", "txtDPRedditoCongiunto(0)", "10000"},
    {"morte/tabelle", "txtDPRedditoCongiunto(4)", "174465"},
    {"morte/tabelle", "txtDPRedditoCongiunto(5)", "337811346"},
    {"morte/tabelle", "txtCoefficienteSopravvivenzaReddito", "17.4465"},
    {"morte/tabelle", "txtTotaleVizarPatrimoniale(0)", "139572"},
    {"morte/tabelle", "txtRiepilogoMorte(0)", "220000"},
    {"morte/tabelle", "txtRiepilogoMorte(2)", "220543.62"},
    {"morte/tabelle", "txtRiepilogoCongiunto(0)", "31022.832"},
    {"morte/tabelle", "txtRiepilogoCongiunto(2)", "31022.832"},
    {"morte/tabelle", "txtRiepilogoCongiunto(4)", "1600"},
    {"morte/tabelle", "txtRiepilogoCongiunto(6)", "1603.9536"},
    {"morte/tabelle", "txtTotaleLiquidazioneDanni(0)", "392194.83"},
    {"morte/tabelle", "txtTotaleLiquidazioneAestimatio(0)", "392742.4"},
    {"morte/tabelle", "txtTotaleLiquidazioneAestimatio(1)", "760455327"},
    {"morte/periodo", "txtDPRedditoCongiunto(0)", "10000"},
    {"morte/periodo", "txtTotaleVizarPatrimoniale(0)", "71152.664"},
    {"morte/punti", "txtTotaleConclusivo(0)", "247466.6666"},
    {"morte/punti", "txtTotaleVizarMoraleDaMorte(0)", "222719.9999"},
    {"morte/punti", "txtRiepilogoMorte(0)", "222719.9999"},
    {"morte/punti", "txtRiepilogoMorte(2)", "256701.5039"},
    {"morte/punti", "txtRiepilogoCongiunto(0)", "0"},
    {"morte/punti", "txtRiepilogoCongiunto(2)", "0"},
    {"morte/punti", "txtRiepilogoCongiunto(4)", "0"},
    {"morte/punti", "txtRiepilogoCongiunto(6)", "0"},
    {"morte/punti", "txtVizarMorte_a_punti(5)", "29"},
    {"morte/punti", "txtRisarcimentoRoma(0)", "247466.6666"},
    {"morte/punti", "txtTotaleLiquidazioneDanni(0)", "222720"},
    {"morte/punti", "txtTotaleLiquidazioneAestimatio(0)", "256701.5"},
    {"morte/punti", "txtTotaleLiquidazioneAestimatio(1)", "497043413"},
    {"eredi/139", "txtIP(0)", "3469.67"},
    {"eredi/139", "txtTotaleVizarMorale(0)", "1200"},
    {"eredi/139", "txtTotaleVizarBiologico(0)", "5113.67"},
    {"eredi/139", "txtTotaleLiquidazioneDanni(0)", "6313.67"},
    {"eredi/139", "txtTotaleLiquidazioneAestimatio(0)", "6341.68"},
    {"eredi/139", "txtTotaleLiquidazioneAestimatio(1)", "12279205"},
    {"reddito/pensione2019", "txtIP(0)", "8592.2325"},
    {"reddito/pensione2019", "txtTriploPensione(0)", "17861.61"},
    {"reddito/pensione2019", "txtCoefficienteSopravvivenza", "17.3119"},
    {"reddito/pensione2019", "txtDPSpecifica(0)", "16697.794"},
    {"reddito/pensione2019", "txtDPSpecifica(1)", "32331430"},
    {"reddito/pensione2019", "txtDPParzialeITE(0)", "1101.0582"},
    {"reddito/pensione2019", "txtDPTemporanea(0)", "1835.097"},
    {"reddito/pensione2019", "txtTotaleVizarPatrimoniale(0)", "18532.891"},
    {"reddito/pensione2019", "txtTotaleVizarPatrimoniale(1)", "35884679"},
    {"reddito/pensione2019", "txtTotaleLiquidazioneAestimatio(0)", "28988.62"},
    {"reddito/lire", "txtIP(0)", "12364.29"},
    {"reddito/lire", "txtTriploPensione(0)", "24789.9312"},
    {"reddito/lire", "txtCoefficienteSopravvivenza", "17.3119"},
    {"reddito/lire", "txtDPSpecifica(0)", "30899.5783"},
    {"reddito/lire", "txtDPSpecifica(1)", "59829930"},
    {"reddito/lire", "txtDPParzialeITE(0)", "2037.5286"},
    {"reddito/lire", "txtDPTemporanea(0)", "3395.881"},
    {"reddito/lire", "txtTotaleVizarPatrimoniale(0)", "34295.4593"},
    {"reddito/lire", "txtTotaleVizarPatrimoniale(1)", "66405270"},
    {"reddito/lire", "txtTotaleLiquidazioneAestimatio(0)", "50211.44"},
    {"calcola/capitale/0/0", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"calcola/capitale/0/0", "txtImportoE(0)", "14337.43"},
    {"calcola/capitale/0/0", "txtImportoE(1)", "18127.78"},
    {"calcola/capitale/0/0", "txtImportoE(2)", "1382.41"},
    {"calcola/capitale/0/0", "txtImportoE(3)", "2407.94"},
    {"calcola/capitale/0/0", "txtImportoE(4)", "3790.35"},
    {"calcola/capitale/0/0", "txtImportoE(5)", "-3000"},
    {"calcola/capitale/0/0", "txtImportoE(6)", "15127.78"},
    {"calcola/capitale/0/0", "txtImporto(6)", "29291467"},
    {"calcola/capitale/0/0", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"calcola/capitale/0/0", "lblRivalutazione(10)", "Capitale = 11.337,43 -- Rivalutazione = 2.407,94 -- Interessi = 1.382,41"},
    {"calcola/1194/0/0", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"calcola/1194/0/0", "txtImportoE(0)", "14337.43"},
    {"calcola/1194/0/0", "txtImportoE(1)", "18168.39"},
    {"calcola/1194/0/0", "txtImportoE(2)", "1397.76"},
    {"calcola/1194/0/0", "txtImportoE(3)", "2433.2"},
    {"calcola/1194/0/0", "txtImportoE(4)", "3830.96"},
    {"calcola/1194/0/0", "txtImportoE(5)", "-3000"},
    {"calcola/1194/0/0", "txtImportoE(6)", "15168.39"},
    {"calcola/1194/0/0", "txtImporto(6)", "29370099"},
    {"calcola/1194/0/0", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"calcola/1194/0/0", "lblRivalutazione(10)", "Capitale = 11.853,35 -- Rivalutazione = 2.062,46 -- Interessi = 1.252,58"},
    {"calcola/capitale/1/0", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"calcola/capitale/1/0", "txtImportoE(0)", "14337.43"},
    {"calcola/capitale/1/0", "txtImportoE(1)", "18165.6"},
    {"calcola/capitale/1/0", "txtImportoE(2)", "1420.23"},
    {"calcola/capitale/1/0", "txtImportoE(3)", "2407.94"},
    {"calcola/capitale/1/0", "txtImportoE(4)", "3828.17"},
    {"calcola/capitale/1/0", "txtImportoE(5)", "-3000"},
    {"calcola/capitale/1/0", "txtImportoE(6)", "15165.6"},
    {"calcola/capitale/1/0", "txtImporto(6)", "29364696"},
    {"calcola/capitale/1/0", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"calcola/capitale/1/0", "lblRivalutazione(10)", "Capitale = 11.337,43 -- Rivalutazione = 2.407,94 -- Interessi = 1.420,23"},
    {"calcola/1194/2/0", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"calcola/1194/2/0", "txtImportoE(0)", "14337.43"},
    {"calcola/1194/2/0", "txtImportoE(1)", "18001"},
    {"calcola/1194/2/0", "txtImportoE(2)", "1230.68"},
    {"calcola/1194/2/0", "txtImportoE(3)", "2432.89"},
    {"calcola/1194/2/0", "txtImportoE(4)", "3663.57"},
    {"calcola/1194/2/0", "txtImportoE(5)", "-3000"},
    {"calcola/1194/2/0", "txtImportoE(6)", "15001"},
    {"calcola/1194/2/0", "txtImporto(6)", "29045986"},
    {"calcola/1194/2/0", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"calcola/1194/2/0", "lblRivalutazione(10)", "Capitale = 11.851,59 -- Rivalutazione = 2.062,15 -- Interessi = 1.087,26"},
    {"calcola/capitale/0/1", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"calcola/capitale/0/1", "txtImportoE(0)", "14337.43"},
    {"calcola/capitale/0/1", "txtImportoE(1)", "19140.46"},
    {"calcola/capitale/0/1", "txtImportoE(2)", "1449.08"},
    {"calcola/capitale/0/1", "txtImportoE(3)", "3353.95"},
    {"calcola/capitale/0/1", "txtImportoE(4)", "4803.03"},
    {"calcola/capitale/0/1", "txtImportoE(5)", "-3000"},
    {"calcola/capitale/0/1", "txtImportoE(6)", "16140.46"},
    {"calcola/capitale/0/1", "txtImporto(6)", "31252288"},
    {"calcola/capitale/0/1", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"calcola/capitale/0/1", "lblRivalutazione(10)", "Capitale = 11.337,43 -- Rivalutazione = 3.353,95 -- Interessi = 1.449,08"},
    {"calcola/1194/0/2", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"calcola/1194/0/2", "txtImportoE(0)", "14337.43"},
    {"calcola/1194/0/2", "txtImportoE(1)", "18227.9"},
    {"calcola/1194/0/2", "txtImportoE(2)", "1397.99"},
    {"calcola/1194/0/2", "txtImportoE(3)", "2492.48"},
    {"calcola/1194/0/2", "txtImportoE(4)", "3890.47"},
    {"calcola/1194/0/2", "txtImportoE(5)", "-3000"},
    {"calcola/1194/0/2", "txtImportoE(6)", "15227.9"},
    {"calcola/1194/0/2", "txtImporto(6)", "29485326"},
    {"calcola/1194/0/2", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"calcola/1194/0/2", "lblRivalutazione(10)", "Capitale = 11.880,79 -- Rivalutazione = 2.094,46 -- Interessi = 1.252,65"},
    {"oggi/2026", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"oggi/2026", "txtImportoE(0)", "14337.43"},
    {"oggi/2026", "txtImportoE(1)", "19420.34"},
    {"oggi/2026", "txtImportoE(2)", "1928.74"},
    {"oggi/2026", "txtImportoE(3)", "3154.17"},
    {"oggi/2026", "txtImportoE(4)", "5082.91"},
    {"oggi/2026", "txtImportoE(5)", "-3000"},
    {"oggi/2026", "txtImportoE(6)", "16420.34"},
    {"oggi/2026", "txtImporto(6)", "31794212"},
    {"oggi/2026", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"oggi/2026", "lblRivalutazione(10)", "Capitale = 11.337,43 -- Rivalutazione = 3.154,17 -- Interessi = 1.928,74"},
    {"var/colpa-ultima", "txtValorePuntoInterpolato(0)", "1228.336"},
    {"var/colpa-ultima", "txtIP(0)", "4913.344"},
    {"var/colpa-ultima", "txtIPModificata(0)", "5650.3456"},
    {"var/colpa-ultima", "txtITA(0)", "449.44"},
    {"var/colpa-ultima", "txtITP(0)", "1123.6"},
    {"var/colpa-ultima", "txtTotaleVizarBiologico(0)", "7223.3856"},
    {"var/colpa-ultima", "txtTotaleVizarBiologico(1)", "13986433"},
    {"var/colpa-ultima", "txtDevalutazioneFineTemporanea(0)", "5673.6363"},
    {"var/colpa-ultima", "txtTotaleLiquidazioneAestimatio(0)", "7246.68"},
    {"var/colpa-ultima", "txtTotaleLiquidazioneAestimatio(1)", "14031529"},
    {"var/colpa-ultima", "txtTotaleLiquidazioneDanni(0)", "7223.39"},
    {"var/riaperta", "txtValorePuntoInterpolato(0)", "1228.336"},
    {"var/riaperta", "txtIP(0)", "4913.344"},
    {"var/riaperta", "txtIPModificata(0)", "5650.3456"},
    {"var/riaperta", "txtITA(0)", "449.44"},
    {"var/riaperta", "txtITP(0)", "1123.6"},
    {"var/riaperta", "txtTotaleVizarBiologico(0)", "7223.3856"},
    {"var/riaperta", "txtTotaleVizarBiologico(1)", "13986433"},
    {"var/riaperta", "txtDevalutazioneFineTemporanea(0)", "5673.6363"},
    {"var/riaperta", "txtTotaleLiquidazioneAestimatio(0)", "7246.68"},
    {"var/riaperta", "txtTotaleLiquidazioneAestimatio(1)", "14031529"},
    {"var/riaperta", "txtTotaleLiquidazioneDanni(0)", "7223.39"},
    {"var/sinistro-spostato", "txtValorePuntoInterpolato(0)", "1228.336"},
    {"var/sinistro-spostato", "txtIP(0)", "4913.344"},
    {"var/sinistro-spostato", "txtIPModificata(0)", "5650.3456"},
    {"var/sinistro-spostato", "txtITA(0)", "449.44"},
    {"var/sinistro-spostato", "txtITP(0)", "1123.6"},
    {"var/sinistro-spostato", "txtTotaleVizarBiologico(0)", "7223.3856"},
    {"var/sinistro-spostato", "txtTotaleVizarBiologico(1)", "13986433"},
    {"var/sinistro-spostato", "txtDevalutazioneFineTemporanea(0)", "5673.6363"},
    {"var/sinistro-spostato", "txtTotaleLiquidazioneAestimatio(0)", "7246.68"},
    {"var/sinistro-spostato", "txtTotaleLiquidazioneAestimatio(1)", "14031529"},
    {"var/sinistro-spostato", "txtTotaleLiquidazioneDanni(0)", "7223.39"},
    {"var/tun-svalutato", "txtValorePuntoInterpolato(0)", "4091.9503"},
    {"var/tun-svalutato", "txtIP(0)", "122758.51"},
    {"var/tun-svalutato", "txtIPModificata(0)", "122758.51"},
    {"var/tun-svalutato", "txtITA(0)", "3000"},
    {"var/tun-svalutato", "txtITP(0)", "3000"},
    {"var/tun-svalutato", "txtTotaleVizarBiologico(0)", "128758.51"},
    {"var/tun-svalutato", "txtTotaleVizarBiologico(1)", "249311240"},
    {"var/tun-svalutato", "txtDevalutazioneFineTemporanea(0)", "121342.8035"},
    {"var/tun-svalutato", "txtTotaleLiquidazioneAestimatio(0)", "127248.89"},
    {"var/tun-svalutato", "txtTotaleLiquidazioneAestimatio(1)", "246388208"},
    {"var/tun-svalutato", "txtTotaleLiquidazioneDanni(0)", "128758.51"},
    {"var/non-calcolare", "txtDevalutazioneFineTemporanea(0)", "7048.2769"},
    {"var/non-calcolare", "txtTotaleLiquidazioneAestimatio(0)", "14337.43"},
    {"var/non-calcolare", "txtTotaleLiquidazioneAestimatio(1)", "27761136"},
    {"var/non-calcolare", "txtTotaleLiquidazioneDanni(0)", "14327.31"},
    {"var/non-calcolare", "txtImportoE(0)", "14327.31"},
    {"var/non-calcolare", "txtImportoE(1)", "15509.79"},
    {"var/non-calcolare", "txtImportoE(2)", "1182.48"},
    {"var/non-calcolare", "txtImportoE(3)", "0"},
    {"var/non-calcolare", "txtImportoE(4)", "1182.48"},
    {"var/non-calcolare", "txtImportoE(5)", "-3000"},
    {"var/non-calcolare", "txtImportoE(6)", "12509.79"},
    {"var/non-calcolare", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"lire/calcola", "txtTotaleLiquidazioneAestimatio(0)", "10478.35"},
    {"lire/calcola", "txtImportoE(0)", "10478.35"},
    {"lire/calcola", "txtImportoE(1)", "13312.37"},
    {"lire/calcola", "txtImportoE(2)", "1052.15"},
    {"lire/calcola", "txtImportoE(3)", "1781.87"},
    {"lire/calcola", "txtImportoE(4)", "2834.02"},
    {"lire/calcola", "txtImportoE(5)", "-2065.83"},
    {"lire/calcola", "txtImportoE(6)", "11246.54"},
    {"lire/calcola", "txtImporto(6)", "21776338"},
    {"lire/calcola", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"lire/calcola", "lblRivalutazione(10)", "Capitale = 8.412,52 -- Rivalutazione = 1.781,87 -- Interessi = 1.052,15"},
    {"lire/calcola", "txtImporto(5)", "-4000000"},
    {"lire/calcola", "txtRiepilogoDMat(0)", "1084.5595"},
    {"lire/calcola", "txtRiepilogoAltriDanni(0)", "1807.5992"},
    {"lire2000/capitale/0/0", "txtRiepilogoDBPerm(0)", "5988"},
    {"lire2000/capitale/0/0", "txtDevalutazioneFineTemporanea(0)", "5366.7407"},
    {"lire2000/capitale/0/0", "txtDevalutazioneDataSinistroE(0)", "1228.3877"},
    {"lire2000/capitale/0/0", "txtDevalutazioneDataSinistroE(1)", "1641.6129"},
    {"lire2000/capitale/0/0", "txtTotaleLiquidazioneAestimatio(0)", "9786.11"},
    {"lire2000/capitale/0/0", "txtImportoE(0)", "9786.11"},
    {"lire2000/capitale/0/0", "txtImportoE(1)", "18774.79"},
    {"lire2000/capitale/0/0", "txtImportoE(2)", "4453.05"},
    {"lire2000/capitale/0/0", "txtImportoE(3)", "4535.63"},
    {"lire2000/capitale/0/0", "txtImportoE(4)", "8988.68"},
    {"lire2000/capitale/0/0", "txtImportoE(5)", "-2065.83"},
    {"lire2000/capitale/0/0", "txtImportoE(6)", "16708.96"},
    {"lire2000/capitale/0/0", "txtImporto(5)", "-4000000"},
    {"lire2000/capitale/0/0", "txtImporto(6)", "32353058"},
    {"lire2000/capitale/0/0", "txtRiepilogoDMat(0)", "1549.3707"},
    {"lire2000/capitale/0/0", "txtRiepilogoDMat(1)", "2999999"},
    {"lire2000/capitale/0/0", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"lire2000/capitale/0/0", "lblRivalutazione(10)", "Capitale = 7.720,28 -- Rivalutazione = 4.535,63 -- Interessi = 4.453,05"},
    {"lire2000/1194/1/0", "txtRiepilogoDBPerm(0)", "5988"},
    {"lire2000/1194/1/0", "txtDevalutazioneFineTemporanea(0)", "5366.7407"},
    {"lire2000/1194/1/0", "txtDevalutazioneDataSinistroE(0)", "1228.3877"},
    {"lire2000/1194/1/0", "txtDevalutazioneDataSinistroE(1)", "1641.6129"},
    {"lire2000/1194/1/0", "txtTotaleLiquidazioneAestimatio(0)", "9786.11"},
    {"lire2000/1194/1/0", "txtImportoE(0)", "9786.11"},
    {"lire2000/1194/1/0", "txtImportoE(1)", "20455.8"},
    {"lire2000/1194/1/0", "txtImportoE(2)", "5966.17"},
    {"lire2000/1194/1/0", "txtImportoE(3)", "4703.52"},
    {"lire2000/1194/1/0", "txtImportoE(4)", "10669.69"},
    {"lire2000/1194/1/0", "txtImportoE(5)", "-2065.83"},
    {"lire2000/1194/1/0", "txtImportoE(6)", "18389.97"},
    {"lire2000/1194/1/0", "txtImporto(5)", "-4000000"},
    {"lire2000/1194/1/0", "txtImporto(6)", "35607947"},
    {"lire2000/1194/1/0", "txtRiepilogoDMat(0)", "1549.3707"},
    {"lire2000/1194/1/0", "txtRiepilogoDMat(1)", "2999999"},
    {"lire2000/1194/1/0", "lblRivalutazione(7)", "C) Anticipi versati (da dedurre) (n. 1 movimento):"},
    {"lire2000/1194/1/0", "lblRivalutazione(10)", "Capitale = 8.222,38 -- Rivalutazione = 4.507,62 -- Interessi = 5.659,97"},
};

// What the window showed, case by case.
QHash<QString, QHash<QString, QString>> letti;

// Keeps what one field showed. A second value for the same case and name replaces the first, and
// nothing empties letti between the test functions, so every case needs a name of its own. The
// pseudo-field MESSAGGIO is stored here too, for an unexpected message box.
void riga(const QString &caso, const QString &nome, const QString &valore)
{
    letti[caso][nome] = valore;
}

// A shown amount as a plain decimal ("€ 1.234,50" -> "1234.5", "L 2.000" -> "2000"); empty is 0.
QString decimale(QString t)
{
    // The input must be a figure in Italian form. A text already in decimal form would lose its
    // point further down: "963.4" would come out as "9634". This is why the expected values are
    // never passed through here.
    t = t.trimmed();
    for (const QString &prefisso : {QStringLiteral("€ "), QStringLiteral("L ")})
        if (t.startsWith(prefisso))
            t = t.mid(prefisso.size()).trimmed();
    // The thousands points go before the comma becomes a point; the other way round the decimal
    // point would be removed with them. "1.234,50" becomes "1234,50", then "1234.50", and the loop
    // below leaves "1234.5".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Closing zeros are cut only behind a decimal point, otherwise the whole number "2000" would
    // shrink to "2".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        // When all the decimals were zeros the bare point is left over: "100,00" has become "100."
        // here and ends as "100".
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // An empty box and a negative zero both read as "0", so a row expecting "0" is met by an empty
    // amount field as well as by one showing 0,00. "-0,00" arrives here as "-0".
    if (t.isEmpty() || t == QLatin1String("-0"))
        return QStringLiteral("0");
    return t;
}

// The same figure to the ten-thousandth.
bool stessaCifra(const QString &visto, const QString &atteso)
{
    // Only the figure seen is normalised, the expected one is taken as written. The comparison is
    // equality of texts with no tolerance: a difference of one ten-thousandth fails.
    return decimale(visto) == atteso;
}

// Every expected figure of the cases named from the prefix on, each difference listed.
void verifica(const QString &prefisso)
{
    // The differences are gathered and reported together at the end, so one run shows all the
    // wrong figures of a group and not just the first. To be checked here, a case must already
    // have been stored by scarica, and its boxes by messaggi.
    QStringList differenze;
    // Counts the rows met, so that a mistyped prefix, which would compare nothing and find no
    // difference, fails the test at the end.
    int confrontati = 0;
    for (const Atteso &a : attesi) {
        const QString caso = QString::fromUtf8(a.caso);
        if (!caso.startsWith(prefisso))
            continue;
        const QString campo = QString::fromUtf8(a.campo);
        const QString atteso = QString::fromUtf8(a.valore);
        // A case that was not run and a field that was not read both give "#assente". No figure
        // equals it, so they are listed as differences and not passed over.
        const QString visto = letti.value(caso).value(campo, QStringLiteral("#assente"));
        ++confrontati;
        // Labels are compared as they stand, because decimale would drop their full stops and turn
        // their commas into points; figures go through stessaCifra.
        const bool uguale = campo.startsWith(QLatin1String("lbl")) ? visto == atteso : stessaCifra(visto, atteso);
        if (!uguale)
            differenze << caso + QLatin1Char(' ') + campo + QStringLiteral(": atteso ") + atteso + QStringLiteral(", visto ")
                              + visto;
    }
    // Every lire twin read is its euro as the box shows it (to the cent), converted.
    const std::pair<const char *, const char *> gemelli[] = {
        {"txtValorePuntoE(0)", "txtValorePuntoE(1)"}, {"txtValorePuntoInterpolato(0)", "txtValorePuntoInterpolato(1)"},
        {"txtIP(0)", "txtIP(1)"}, {"txtIPModificata(0)", "txtIPModificata(1)"}, {"txtITA(0)", "txtITA(1)"},
        {"txtParzialeITPE(0)", "txtParzialeITPL(0)"}, {"txtParzialeITPE(1)", "txtParzialeITPL(1)"},
        {"txtParzialeITPE(2)", "txtParzialeITPL(2)"}, {"txtITP(0)", "txtITP(1)"}, {"txtIT(0)", "txtIT(1)"},
        {"txtTotaleVizarBiologico(0)", "txtTotaleVizarBiologico(1)"}, {"txtRiepilogoDBPerm(0)", "txtRiepilogoDBPerm(1)"},
        {"txtRiepilogoDBTemp(0)", "txtRiepilogoDBTemp(1)"}, {"txtRiepilogoDM(0)", "txtRiepilogoDM(1)"},
        {"txtRiepilogoDMat(0)", "txtRiepilogoDMat(1)"}, {"txtDevalutazioneFineTemporanea(0)", "txtDevalutazioneFineTemporanea(1)"},
        {"txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneDanni(1)"},
        {"txtTotaleLiquidazioneAestimatio(0)", "txtTotaleLiquidazioneAestimatio(1)"}};
    // Walks the cases read and not the expected rows, so the lire twins are checked also for
    // fields that have no row in the table above.
    for (auto it = letti.cbegin(); it != letti.cend(); ++it) {
        if (!it.key().startsWith(prefisso))
            continue;
        for (const auto &[e, l] : gemelli) {
            const QString euro = decimale(it->value(QString::fromLatin1(e)));
            const QString lire = it->value(QString::fromLatin1(l), QStringLiteral("#assente"));
            // A pair is skipped when its lire box was not read for this case, or when the euro box
            // is empty and has nothing to convert. A lire box that was read but is empty is still
            // checked, and counts as 0.
            if (lire == QLatin1String("#assente") || it->value(QString::fromLatin1(e)).isEmpty())
                continue;
            // The conversion starts from the amount rounded to the cent, not from the four
            // decimals held. In 139/1/10/0 the total is 2459.368, shown as 2.459,37: 2.459,37 x
            // 1.936,27 gives 4.762.004 lire, while the unrounded value would give 4.762.000.
            const QString convertito = decimale(EuroInLireDelMostrato(*Money::fromDecimalText(euro)).formatItalian(0));
            if (decimale(lire) != convertito)
                differenze << it.key() + QLatin1Char(' ') + QString::fromLatin1(l) + QStringLiteral(": lire ") + decimale(lire)
                                  + QStringLiteral(" di ") + QString::fromLatin1(e) + QLatin1Char(' ') + euro
                                  + QStringLiteral(", convertito ") + convertito;
        }
    }
    // A box stored by messaggi makes the group fail even if all its figures are right.
    for (auto it = letti.cbegin(); it != letti.cend(); ++it)
        if (it.key().startsWith(prefisso) && it->contains(QStringLiteral("MESSAGGIO")))
            differenze << it.key() + QStringLiteral(" messaggio inatteso: ") + it->value(QStringLiteral("MESSAGGIO"));
    // A failed QVERIFY2 leaves only this helper, not the test function that called it. A second
    // call of verifica after a failed one is therefore still made and lists its own differences.
    QVERIFY2(confrontati > 0, qPrintable(prefisso));
    QVERIFY2(differenze.isEmpty(), qPrintable(differenze.join(QLatin1Char('\n'))));
}

// Boxes other than the notices these cases must show: the national table's (each time it is
// chosen) and a table applied to an accident outside its validity.
void messaggi(const QString &caso, const RisposteMessaggi &risposte)
{
    // Must be called while the case's RisposteMessaggi is still alive and before verifica, which
    // reports what is stored here. The text is simplified first, so that line breaks inside a
    // message cannot upset the match with the two admitted openings. If a case shows several
    // unexpected boxes, the last one stays in letti.
    for (const MessaggioRegistrato &m : risposte.messaggi()) {
        const QString testo = m.testo.simplified();
        if (!testo.startsWith(QLatin1String("Tabella Unica Nazionale approvata"))
            && !testo.startsWith(QStringLiteral("La data del sinistro non è compresa nel periodo di validità")))
            riga(caso, QStringLiteral("MESSAGGIO"), testo);
    }
}

// Runs the pending events in three rounds, so that work queued by the handlers of one round is
// also done before a test reads a field or takes its next step.
void eventi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Types a date and leaves the field with Tab, as a user would, so that whatever the window does
// when the field is left has happened before the next step.
void digitaData(CampoData *campo, const QString &data)
{
    DigitaData(campo, data);
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

// Unlike Digita, which it calls, this also leaves the field with Tab and runs the events. The
// tests can thus read a computed field straight after it.
void digita(QLineEdit *campo, const QString &testo)
{
    Digita(campo, testo);
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

// Selects what the field holds and types over it, so that the first key replaces the old content.
// It sends the keys directly and does not go through Digita; the Tab and the events then follow as
// in digita.
void sostituisci(QLineEdit *campo, const QString &testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

// A new injury case begun as the user begins it: the age column rule (when given), the dates, the
// age, the court table chosen from its list.
std::unique_ptr<CalcoloVizar> nuovaLesione(const QString &sinistro, const QString &liquidazione, const QString &eta,
                                           const QString &tabella, int regola = -1)
{
    // Leaves the window with dates, age and table set and no damage typed yet. The steps keep the
    // order of a user's work: the column rule, the two dates, the age and then the table, with the
    // events run after each so that a later step finds the earlier ones taken in.
    auto w = ApriNuovaPratica();
    // The default of -1 means that no rule is chosen: the button is not clicked and the window
    // keeps the rule it starts with.
    if (regola >= 0) {
        // The answer has to be in place before the click that asks for it. The rule is captured by
        // value because the hook stays in CollegamentiCalcolo after this function has returned,
        // until init or cleanup clears it.
        CollegamentiCalcolo().sceltaColonna = [regola](int &c) { c = regola; };
        QTest::mouseClick(w->cmdPulsante_Nuovo[3], Qt::LeftButton);
    }
    digitaData(w->txtDataSinistro, sinistro);
    digitaData(w->txtDataLiquidazione, liquidazione);
    digita(w->txtEtà, eta);
    w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, tabella, false));
    eventi();
    // The caller owns the window and closes it; the window goes when the pointer does.
    return w;
}

// What a field holds: an amount field's value to the ten-thousandth, any other field's text.
QString letto(QLineEdit *t)
{
    // An amount box shows cents but holds four decimals, so its value is read and not its text:
    // 886,328 would otherwise come back as 886,33. An empty box gives an empty string, distinct
    // from a zero, and verifica uses that to skip a pair of twins with nothing in its euro box.
    if (auto *c = qobject_cast<CampoImporto *>(t))
        return c->vuoto() ? QString() : c->valore().formatItalian(4);
    return t->text();
}

// The field holds the figure (a decimal text).
bool cifra(QLineEdit *campo, const char *atteso)
{
    // The expected figure follows the same rule as the table's values: a decimal point and no
    // closing zeros, as in "7127.105".
    return stessaCifra(letto(campo), QString::fromUtf8(atteso));
}

void scarica(CalcoloVizar &w, const QString &caso, const QStringList &nomi)
{
    // Each name is sought first among the input fields, then among the labels. It must be spelt as
    // the window knows it, with the element of a group in brackets, as in "txtIP(0)".
    for (const QString &n : nomi) {
        if (QLineEdit *t = w.campo(n)) {
            riga(caso, n, letto(t));
        } else if (auto *l = qobject_cast<QLabel *>(w.controllo(n))) {
            riga(caso, n, l->text());
        } else {
            // An unknown name is stored as absent and the reading goes on. It turns into a failure
            // in verifica if the table has a row for it.
            riga(caso, n, QStringLiteral("#assente"));
        }
    }
}

// The biological damage fields read for most cases. The lire elements are listed beside the euro
// ones because verifica can check a twin only if both were read.
const QStringList campiBiologico = {
    "txtValorePuntoE(0)", "txtValorePuntoE(1)", "txtValorePuntoInterpolato(0)", "txtValorePuntoInterpolato(1)",
    "txtCoefficienteRiduzione", "txtIP(0)", "txtIP(1)", "txtIPModificata(0)", "txtIPModificata(1)", "txtITA(0)",
    "txtITA(1)", "txtParzialeITPE(0)", "txtParzialeITPL(0)", "txtParzialeITPE(1)", "txtParzialeITPL(1)",
    "txtParzialeITPE(2)", "txtParzialeITPL(2)", "txtITP(0)", "txtITP(1)", "txtIT(0)", "txtIT(1)",
    "txtTotaleVizarBiologico(0)", "txtTotaleVizarBiologico(1)"};
// The summary fields read for most cases: the items at settlement, the same items carried to the
// accident date, the two totals and two labels. A name without an expected row is still of use
// when it belongs to a pair of twins.
const QStringList campiRiepilogo = {
    "txtRiepilogoDBPerm(0)", "txtRiepilogoDBPerm(1)", "txtRiepilogoDBTemp(0)", "txtRiepilogoDBTemp(1)",
    "txtRiepilogoDM(0)", "txtRiepilogoDM(1)", "txtRIepilogoDP(0)", "txtRIepilogoDP(1)",
    "txtDevalutazioneFineTemporanea(0)", "txtDevalutazioneFineTemporanea(1)", "txtDevalutazioneDataSinistroE(0)",
    "txtDevalutazioneDataSinistroL(0)", "txtDevalutazioneDataSinistroE(1)", "txtDevalutazioneDataSinistroL(1)",
    "txtDevalutazioneDataSinistroE(2)", "txtDevalutazioneDataSinistroL(2)", "txtDevalutazioneDataSinistroE(3)",
    "txtDevalutazioneDataSinistroL(3)", "txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneDanni(1)",
    "txtTotaleLiquidazioneAestimatio(0)", "txtTotaleLiquidazioneAestimatio(1)", "lblRiep(8)", "lblRiep(9)"};

} // namespace

// Each test types its cases into a real window, copies the fields into letti with scarica, stores
// unexpected boxes with messaggi and compares the whole group with verifica, or checks single
// fields on the spot with cifra. The archive is made anew for each test, so what one test saves or
// adds does not reach the next.
class TestCifreCasi : public QObject
{
    Q_OBJECT
    std::unique_ptr<ArchivioCalcolo> m_archivio;

private slots:
    // QtTest runs this before each test function. It puts back the state shared by the whole
    // program, namely the dates, the euro sign, the hooks and the point tables in memory, since a
    // test before it may have changed any of them.
    void init()
    {
        // Today is fixed so that the results do not depend on the day the tests run. It is also
        // the settlement date of many cases; calcola moves it for its last case, and this line
        // sets it back for the test that follows.
        ImpostaDataOggi(QDate(2026, 1, 15));
        // The limit lies a year after the fixed today, so that the settlement of 27-12-2026 in
        // calcola still falls before it.
        ImpostaDataLimite(QDate(2027, 1, 15));
        // decimale strips this sign when it opens a figure, and the message expected in
        // valorePuntoUtente contains it.
        Funzioni().strSimboloEuro = QStringLiteral("€");
        CollegamentiCalcolo() = {};
        // Point tables kept in memory belong to the archive they were read from, so they are
        // dropped before a new archive takes its place.
        InvalidaTabellePunti();
        m_archivio = std::make_unique<ArchivioCalcolo>();
    }
    // Runs after each test function, also when it has failed. The windows are local to the tests
    // and already gone by now, so the archive can be removed; the tables read from it and the
    // hooks follow.
    void cleanup()
    {
        m_archivio.reset();
        InvalidaTabellePunti();
        CollegamentiCalcolo() = {};
    }

    void lesioni139()
    {
        // Three point values, four ages and two column rules make 24 cases. The rule shifts the
        // age by one year: rule 1 at age 10 and rule 0 at age 11 both give 958,58 a point, that is
        // 963,40 less 0,5 %. Ages 40 and 80 test the reduction further on: 818,89 at 40 is 963,40
        // x 0,85.
        for (int punti : {1, 5, 9})
            for (int eta : {10, 11, 40, 80})
                for (int regola : {0, 1}) {
                    // Declared before the window and so destroyed after it, which keeps an answer
                    // ready for a box shown while the window closes. Being new for each case, it
                    // holds the messages of that case only.
                    RisposteMessaggi risposte;
                    // The name must match the rows of the table: 139, points, age, rule.
                    const QString caso = QStringLiteral("139/%1/%2/%3").arg(punti).arg(eta).arg(regola);
                    auto w = nuovaLesione(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"), QString::number(eta),
                        QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"), regola);
                    // The fault of 20 % leaves 80 % of the permanent and temporary damage. With 1
                    // point at age 10 under rule 0, 963,40 x 1 x 0,8 = 770,72. The increase of 15
                    // % typed below then gives 886,328.
                    digita(w->txtConcorsoDanneggiato, QStringLiteral("20"));
                    digita(w->txtPuntiInvalidità, QString::number(punti));
                    digita(w->txtGiorniITA, QStringLiteral("10"));
                    // The three partial periods weigh 20 x 75 % + 15 x 50 % + 10 x 25 % = 25 full
                    // days. At 56,18 a day and 80 % they give 1.123,60, beside the 449,44 of the
                    // 10 full days.
                    digita(w->txtGiorniITP[0], QStringLiteral("20"));
                    digita(w->txtPercentualeITP[0], QStringLiteral("75"));
                    digita(w->txtGiorniITP[1], QStringLiteral("15"));
                    digita(w->txtPercentualeITP[1], QStringLiteral("50"));
                    digita(w->txtGiorniITP[2], QStringLiteral("10"));
                    digita(w->txtPercentualeITP[2], QStringLiteral("25"));
                    // The increase touches the permanent damage alone: the expected temporary
                    // amounts are the same in all 24 cases, and the total adds 886,328 + 449,44 +
                    // 1.123,60 = 2.459,368.
                    digita(w->txtAumentoDiminuzione, QStringLiteral("15"));
                    eventi();
                    scarica(*w, caso, campiBiologico + campiRiepilogo);
                    messaggi(caso, risposte);
                    // Clears the mark of unsaved changes, which saving clears too, so that the
                    // window closes with nothing left to save.
                    w->bPraticaModificata = false;
                    w->close();
                }
        // Called once, after all the combinations, so that the differences of the 24 cases come
        // out in one list.
        verifica(QStringLiteral("139/"));
    }

    // The user's point value on the art. 139 table (5 points, age 40, fault 20 %: table amount
    // 963,40 x 1,5 x 5 x 0,85 = 6.141,68, point 1.228,336): amount = value x points x 80 / 100; above
    // 1,2 x the point (1.474,00) refused once, naming 1.474,0032 a point and 0,8 x 6.141,68 x 1,2 in all.
    void valorePuntoUtente()
    {
        // elemento is the box typed into, 0 for euro and 1 for lire. euro and ip are what the euro
        // box and the permanent damage must then hold; messaggio is the whole text of the expected
        // box, or null when none may appear.
        struct Caso { int elemento; const char *digitato, *euro, *ip, *messaggio; };
        const Caso casi[] = {
            {0, "1400", "1400", "5600", nullptr},
            {1, "2500000", "1291.1422", "5164.5688", nullptr},
            {0, "1474", "1474", "5896", nullptr},
            {0, "1500", "1500", "6000",
             "L'importo liquidabile non può essere superiore a €. 1.474,00 (L. 2.854.062) a punto per un importo "
             "complessivo massimo di €. 5.896,01 (L. 11.416.267)."},
        };
        // The third and fourth cases stand on either side of the limit of 1.474,0032 a point:
        // 1.474 passes silently and 1.500 brings up the message. A new window for each value makes
        // the count of messages that of one entry.
        for (const Caso &c : casi) {
            RisposteMessaggi risposte;
            const QString caso = QStringLiteral("utente/") + QString::fromUtf8(c.digitato);
            auto w = nuovaLesione(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"), QStringLiteral("40"),
                QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"), 0);
            digita(w->txtConcorsoDanneggiato, QStringLiteral("20"));
            digita(w->txtPuntiInvalidità, QStringLiteral("5"));
            digita(w->txtMod_ValorePuntoInterpolato[c.elemento], QString::fromUtf8(c.digitato));
            // For the lire entry this checks the conversion as well: 2.500.000 / 1.936,27 =
            // 1.291,1422.
            QCOMPARE(decimale(letto(w->txtMod_ValorePuntoInterpolato[0])), QString::fromUtf8(c.euro));
            // Value x 5 points x 80 %: 1.400 gives 5.600 and 1.291,1422 gives 5.164,5688. The
            // amount follows the typed value even above the limit, where 1.500 gives 6.000: the
            // message warns but does not put the old value back.
            QCOMPARE(decimale(letto(w->txtIP[0])), QString::fromUtf8(c.ip));
            if (c.messaggio) {
                // The value is typed key by key and then left with Tab, yet the user must see the
                // box once.
                QCOMPARE(risposte.messaggi().size(), 1);
                QCOMPARE(risposte.ultimoTesto().simplified(), QString::fromUtf8(c.messaggio));
                // The notice also stays on the page after the box is closed, with the same overall
                // limit: 5.896,01 euro, or 11.416.267 lire.
                QVERIFY(w->lblSuperato20PerCento->isVisible());
                QVERIFY(w->lblSuperato20PerCento->text().contains(QStringLiteral("5.896,01 (L. 11.416.267)")));
            } else {
                QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
            }
            w->bPraticaModificata = false;
            w->close();
        }
    }

    // The moral share as a fraction of the permanent and then of the whole biological damage, an
    // incomplete fraction giving 0 at the next refresh, a user point value and an other damage typed
    // in lire; the case saved and reopened shows the same figures. 5 points at 40, fault 20 %, +15 %:
    // 4.913,344 + 15 % = 5.650,3456; a daily value of 60 gives 0,8 x 10 x 60 = 480 of temporary.
    void frazioneEImportiInLire()
    {
        RisposteMessaggi risposte;
        auto w = nuovaLesione(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"), QStringLiteral("40"),
            QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"), 0);
        digita(w->txtConcorsoDanneggiato, QStringLiteral("20"));
        digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        digita(w->txtGiorniITA, QStringLiteral("10"));
        // The daily value typed by the user replaces the table's, so the temporary damage can be
        // worked out by hand and does not depend on the archive.
        digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("60"));
        QVERIFY(cifra(w->txtITA[0], "480"));
        sostituisci(w->txtAumentoDiminuzione, QStringLiteral("15"));
        QVERIFY(cifra(w->txtIPModificata[0], "5650.3456"));
        MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
        eventi();
        // The options are clicked from the general to the particular: that the moral damage
        // applies, the kind of settlement, the basis and then the measure. Option 4 of the measure
        // is the fraction, whose numerator and denominator are typed next.
        w->optApplicaVizarMorale[0]->click();
        w->optTipoLiquidazione[0]->click();
        w->optSuInvalidità[0]->click();
        w->optMisuraPercentuale[4]->click();
        eventi();
        digita(w->txtNumeratore, QStringLiteral("2"));
        digita(w->txtDenominatore, QStringLiteral("7"));
        QVERIFY(cifra(w->txtPercentuale[0], "1614.3845"));    // 5.650,3456 x 2 / 7
        // Changes only the basis, from the permanent damage to permanent plus temporary. The share
        // must follow at once, with the fraction left as it is.
        w->optSuInvalidità[1]->click();
        QVERIFY(cifra(w->txtPercentuale[0], "1751.5273"));    // (5.650,3456 + 480) x 2 / 7
        // Empties the numerator and leaves the denominator at 7, which makes the fraction
        // incomplete.
        Digita(w->txtNumeratore, QString());
        QTest::keyClick(w->txtNumeratore, Qt::Key_Tab);
        eventi();
        MostraPagina(*w, QStringLiteral("Danno biologico"));
        // A change on another page makes the window work the share out again with the fraction
        // incomplete. Six points also serve the checks that follow.
        digita(w->txtPuntiInvalidità, QStringLiteral("6"));
        QVERIFY(cifra(w->txtPercentuale[0], "0"));            // no numerator: no share, not the whole basis
        QVERIFY(cifra(w->txtTotaleVizarMorale[0], "0"));
        // 2.500.000 lire / 1.936,27 = 1.291,1422 a point; x 6 x 80 / 100 = 6.197,4826; + 15 % = 7.127,105.
        digita(w->txtMod_ValorePuntoInterpolato[1], QStringLiteral("2500000"));
        QVERIFY(cifra(w->txtMod_ValorePuntoInterpolato[0], "1291.1422"));
        QVERIFY(cifra(w->txtIP[0], "6197.4826"));
        QVERIFY(cifra(w->txtIPModificata[0], "7127.105"));
        MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
        // The denominator was never cleared, so typing the numerator again is enough to bring the
        // fraction back to 2 / 7, now on the new basis.
        digita(w->txtNumeratore, QStringLiteral("2"));
        QVERIFY(cifra(w->txtPercentuale[0], "2173.4586"));    // (7.127,105 + 480) x 2 / 7
        // 1.234.567 lire = 637,6006 euro; x 80 % = 510,0805 at the accident date.
        MostraPagina(*w, QStringLiteral("Altri danni"));
        digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno esistenziale"));
        // Typed into the lire box, so that the euro amount is the derived one of the pair.
        digita(w->txtAltriDanniImportoL[0], QStringLiteral("1234567"));
        QVERIFY(cifra(w->txtAltriDanniImportoE[0], "637.6006"));
        QVERIFY(cifra(w->txtDevalutazioneDataSinistroE[3], "510.0805"));
        const QStringList campi = campiBiologico + QStringList{
            "txtRiepilogoDBPerm(0)", "txtRiepilogoDM(0)", "txtDevalutazioneFineTemporanea(0)", "txtDevalutazioneDataSinistroE(1)",
            "txtDevalutazioneDataSinistroE(3)", "txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneAestimatio(0)",
            "txtPercentuale(0)", "txtPercentuale(1)", "txtSommaAltriDanni(0)",
            "txtSommaAltriDanni(1)", "txtAltriDanniImportoE(0)", "txtAltriDanniImportoL(0)", "txtMod_ValorePuntoInterpolato(0)"};
        // (The totals' lire twins are left out: the last writer stands, the sum of the lire items
        // while typing, the conversion of the euro total after a load.)
        scarica(*w, QStringLiteral("prima"), campi);
        // Saving must raise no message. The fields were read just before it, so the later
        // comparison sets the state as typed against the state as loaded.
        w->RegistraPratica();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        w->close();
        // The first window is destroyed before the case is opened again, so the second can only
        // take its figures from the archive.
        w.reset();
        auto r = RiapriPratica();
        eventi();
        scarica(*r, QStringLiteral("dopo"), campi);
        // The names "prima" and "dopo" have no rows in the table of expected figures, so the two
        // readings are compared directly. The first is normalised by decimale here and the second
        // inside stessaCifra, since the latter takes its expected side as written.
        for (const QString &n : campi)
            QVERIFY2(stessaCifra(letti[QStringLiteral("dopo")][n], decimale(letti[QStringLiteral("prima")][n])),
                     qPrintable(n + QLatin1Char(' ') + letti[QStringLiteral("prima")][n] + QStringLiteral(" / ")
                                + letti[QStringLiteral("dopo")][n]));
        r->bPraticaModificata = false;
        r->close();
    }

    // The national table between two rows (10,5 points: half way between the rows of 10 and 11), a
    // new fault after a user daily value, and an injured party under one year (column 1). Rows at
    // 35: 947,30 x 2,75773 x 10 x 0,831 = 21.709,02 and 947,30 x 2,91941 x 11 x 0,831 = 25.279,96.
    void puntiFrazionariEColpa()
    {
        RisposteMessaggi risposte;
        auto w = nuovaLesione(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"), QStringLiteral("35"),
            QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"), 0);
        digita(w->txtConcorsoDanneggiato, QStringLiteral("10"));
        // The amounts of the two rows are averaged, not their point values: (21.709,02 +
        // 25.279,96) / 2 = 23.494,49. The point shown is that amount divided by 10,5.
        digita(w->txtPuntiInvalidità, QStringLiteral("10,5"));
        digita(w->txtGiorniITA, QStringLiteral("30"));
        digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("100"));
        QVERIFY(cifra(w->txtValorePuntoInterpolato[0], "2237.5705"));   // 23.494,49 / 10,5
        QVERIFY(cifra(w->txtIP[0], "21145.041"));                       // 90 % of 23.494,49
        QVERIFY(cifra(w->txtITA[0], "2700"));                           // 90 % of 30 x 100
        // The new fault must act on figures already computed and keep the daily value the user
        // typed: 75 % of 23.494,49 is 17.620,8675, and 75 % of 30 x 100 is 2.250.
        digita(w->txtConcorsoDanneggiato, QStringLiteral("25"));
        QVERIFY(cifra(w->txtIP[0], "17620.8675"));
        QVERIFY(cifra(w->txtITA[0], "2250"));
        // Column 1 (coefficient 1): 947,30 x 2,75773 x 10 = 26.123,98, x 2,91941 x 11 = 30.421,13.
        digita(w->txtEtà, QStringLiteral("0"));
        digita(w->txtMesi, QStringLiteral("6"));
        QVERIFY(cifra(w->txtValorePuntoInterpolato[0], "2692.6243"));   // 28.272,555 / 10,5
        // 75 % of 28.272,555 is 21.204,41625, and the amount expected at four decimals is
        // 21.204,4162.
        QVERIFY(cifra(w->txtIP[0], "21204.4162"));
        // No call of verifica covers this case name, so the stored message is looked for by hand
        // on the next line. The notice of the national table is admitted and leaves nothing there.
        messaggi(QStringLiteral("frazionari"), risposte);
        QVERIFY2(!letti.value(QStringLiteral("frazionari")).contains(QStringLiteral("MESSAGGIO")),
                 qPrintable(letti.value(QStringLiteral("frazionari")).value(QStringLiteral("MESSAGGIO"))));
        w->bPraticaModificata = false;
        w->close();
    }

    void lesioniTun()
    {
        // tipo picks how the moral damage is measured: 0 a percentage, 1 an amount per point, 2 a
        // lump sum. base is the basis of the percentage, the permanent damage alone or with the
        // temporary. Of perc and valore just one is set, according to tipo, and lire sends the
        // lump sum into the lire box.
        struct Caso { const char *nome; int punti, eta, regola, tipo, base; const char *perc; const char *valore; bool lire; };
        const Caso casi[] = {
            {"tun/10/35/0/prop", 10, 35, 0, 0, 0, "26", nullptr, false},
            {"tun/50/50/0/punto", 50, 50, 0, 1, 0, nullptr, "500", false},
            {"tun/90/10/0/forfait", 90, 10, 0, 2, 0, nullptr, "300000", false},
            {"tun/90/10/1/forfaitL", 90, 10, 1, 2, 0, nullptr, "500000000", true},
            {"tun/50/50/1/prop", 50, 50, 1, 0, 1, "45,3", nullptr, false},
        };
        for (const Caso &c : casi) {
            RisposteMessaggi risposte;
            const QString caso = QString::fromUtf8(c.nome);
            auto w = nuovaLesione(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"), QString::number(c.eta),
                QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"), c.regola);
            // The fault of 10 % reduces the computed items but not the lump sum: 300.000 stays
            // whole and, with the 5.580 of the other moral items, gives 305.580.
            digita(w->txtConcorsoDanneggiato, QStringLiteral("10"));
            digita(w->txtPuntiInvalidità, QString::number(c.punti));
            digita(w->txtGiorniITA, QStringLiteral("30"));
            digita(w->txtGiorniITP[0], QStringLiteral("60"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            // With 100 a day the 30 full days and the 60 days at 50 % give 2.700 each after the
            // fault, so the biological total is the permanent damage plus 5.400.
            digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("100"));
            MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
            eventi();
            w->optApplicaVizarMorale[0]->click();
            // The kind of settlement is chosen before its value is typed, since each kind has
            // boxes of its own.
            w->optTipoLiquidazione[c.tipo]->click();
            eventi();
            // Worked figures: 26 % of 19.538,118 is 5.079,9107; 45,3 % of 244.664,928, temporary
            // damage included, is 110.833,2124; 500 x 50 points x 90 % is 22.500; 500.000.000 lire
            // are 258.228,4495 euro, taken whole.
            if (c.tipo == 0) {
                w->optSuInvalidità[c.base]->click();
                w->optMisuraPercentuale[5]->click();
                digita(w->txtPerc, QString::fromUtf8(c.perc));
            } else if (c.tipo == 1) {
                digita(w->txtValoreLiberoPerPunto[0], QString::fromUtf8(c.valore));
            } else {
                digita(w->txtForfait2[c.lire ? 1 : 0], QString::fromUtf8(c.valore));
            }
            // The inner tabs hold further moral items. On the first, 10 days of stay at 120 give
            // 1.080 after the fault and one operation at 2.000 gives 1.800.
            w->SftTabs2->setCurrentIndex(0);
            eventi();
            digita(w->txtGiorniDegenza, QStringLiteral("10"));
            digita(w->txtMod_Degenza[0], QStringLiteral("120"));
            digita(w->txtNumeroInterventi, QStringLiteral("1"));
            digita(w->txtMod_Interventi[0], QStringLiteral("2000"));
            w->SftTabs2->setCurrentIndex(1);
            eventi();
            // The daily moral value applies to 30 full days plus 60 at 50 %, that is 60 days: 60 x
            // 50 x 90 % = 2.700. With 1.080 and 1.800 this makes the 5.580 found in the moral
            // total of all five cases.
            digita(w->txtValoreGiornalieroDM[0], QStringLiteral("50"));
            eventi();
            scarica(*w, caso, campiBiologico + campiRiepilogo + QStringList{
                "txtPercentuale(0)", "txtPercentuale(1)", "txtForfait(0)", "txtForfait(1)", "txtForfait2(0)", "txtForfait2(1)",
                "txtDMValoreGiornalieroITE(0)", "txtDMValoreGiornalieroITE(1)", "txtDMValoreGiornalieroITE(2)",
                "txtDMTotaleIT(0)", "txtDMTotaleIT(1)", "txtTotaleDegenza(0)", "txtTotaleDegenza(1)",
                "txtTotaleInterventi(0)", "txtTotaleInterventi(1)", "txtTotaleVizarMorale(0)", "txtTotaleVizarMorale(1)"});
            messaggi(caso, risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        verifica(QStringLiteral("tun/"));
    }

    void morte()
    {
        // One list serves both kinds of death case. Fields that a kind does not use are read as
        // well, which lets the table expect a zero there, as for txtRiepilogoCongiunto in
        // "morte/punti".
        const QStringList campiMorte = {
            "txtIP(0)", "txtIPModificata(0)", "txtITA(0)", "txtTotaleConclusivo(0)", "txtTotaleConclusivo(1)",
            "txtTotaleVizarMoraleDaMorte(0)", "txtTotaleVizarMoraleDaMorte(1)", "txtDPRedditoCongiunto(0)",
            "txtDPRedditoCongiunto(1)", "txtDPRedditoCongiunto(2)", "txtDPRedditoCongiunto(3)", "txtDPRedditoCongiunto(4)",
            "txtDPRedditoCongiunto(5)", "txtCoefficienteSopravvivenzaReddito", "txtTotaleVizarPatrimoniale(0)",
            "txtTotaleVizarPatrimoniale(1)", "txtRiepilogoMorte(0)", "txtRiepilogoMorte(1)", "txtRiepilogoMorte(2)",
            "txtRiepilogoMorte(3)", "txtRiepilogoCongiunto(0)", "txtRiepilogoCongiunto(1)", "txtRiepilogoCongiunto(2)",
            "txtRiepilogoCongiunto(3)", "txtRiepilogoCongiunto(4)", "txtRiepilogoCongiunto(5)", "txtRiepilogoCongiunto(6)",
            "txtRiepilogoCongiunto(7)", "txtRIepilogoDP(0)", "txtRIepilogoDP(1)", "txtDevalutazioneDataSinistroE(2)",
            "txtDevalutazioneDataSinistroL(2)", "txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneDanni(1)",
            "txtTotaleLiquidazioneAestimatio(0)", "txtTotaleLiquidazioneAestimatio(1)", "lblRiep(11)", "lblRiep(23)",
            "lblRiep(28)", "txtVizarMorte_a_punti(5)", "txtMisuraRisarcimento(0)", "txtMisuraRisarcimento(1)",
            "txtAumentoRoma(0)", "txtDiminuzioneRoma(0)", "txtRisarcimentoRoma(0)", "txtRisarcimentoRoma(1)"};
        {
            // Death on the national table, with the victim's own damage before death and the loss
            // of income. The total must add up to 220.000 + 31.022,83 + 1.600 + 139.572 =
            // 392.194,83.
            RisposteMessaggi risposte;
            auto w = ApriNuovaPratica(1, true);
            digitaData(w->txtDataSinistro, QStringLiteral("15-09-2025"));
            digitaData(w->txtDataLiquidazione, QStringLiteral("15-01-2026"));
            digita(w->txtEtà, QStringLiteral("45"));
            w->cboTabella->setCurrentIndex(CercaInElenco(
                w->cboTabella, QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"), false));
            eventi();
            digita(w->txtConcorsoDanneggiato, QStringLiteral("20"));
            digita(w->txtPuntiInvalidità, QStringLiteral("15"));
            digita(w->txtGiorniITA, QStringLiteral("20"));
            digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("100"));
            QTest::mouseClick(w->cmdTab[2], Qt::LeftButton);
            eventi();
            // Takes the last entry of the list, whatever the number of entries, and then types the
            // relative's description and the amount by hand.
            w->cboCategoriaDanneggiati->setCurrentIndex(w->cboCategoriaDanneggiati->count() - 1);
            eventi();
            digita(w->txtCategoriaDanneggiato, QStringLiteral("Madre"));
            // 250.000 raised by the 10 % typed next gives 275.000, and the fault of 20 % leaves
            // 220.000.
            digita(w->txtMod_ImportoUtente[0], QStringLiteral("250000"));
            sostituisci(w->txtAumentoDiminuzioneMorte, QStringLiteral("10"));
            MostraPagina(*w, QStringLiteral("Danno patrimoniale"));
            eventi();
            w->optTipoRedditoGenerica[0]->click();
            digita(w->txtRedditoEffettivo[0], QStringLiteral("30000"));
            // This share turns the income of 30.000 into 10.000 a year for the relative.
            w->optQuotaReddito[1]->click();
            w->optDPTipoPerditaReddito[1]->click();
            // The survival table gives the coefficient 17,4465: 10.000 x 17,4465 = 174.465, of
            // which 80 % is 139.572.
            w->cboTavolaSopravvivenzaReddito->setCurrentIndex(CercaInElenco(
                w->cboTavolaSopravvivenzaReddito, QStringLiteral("ISTAT 2002 (femmine) tasso 5% (calcolata)"), false));
            eventi();
            // Read before the kind of income loss changes, because the steps below overwrite the
            // same fields. The second reading goes under a case name of its own.
            scarica(*w, QStringLiteral("morte/tabelle"), campiMorte);
            // The same window now prices the loss over a fixed time and not over a lifetime.
            // 10.000 a year for 10 years and 6 months, discounted at 3 %, is 88.940,83; 80 % of
            // that is 71.152,664.
            w->optDPTipoPerditaReddito[0]->click();
            digita(w->txtPerditaAnni, QStringLiteral("10"));
            digita(w->txtPerditaMesi, QStringLiteral("6"));
            digita(w->txtTassoAnnuo, QStringLiteral("3"));
            eventi();
            scarica(*w, QStringLiteral("morte/periodo"), campiMorte);
            // Both readings share one window and one RisposteMessaggi, so the messages of the two
            // are stored under the first case name.
            messaggi(QStringLiteral("morte/tabelle"), risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        {
            // Death by points, on a court table put together for the test: 29 points at 8.000 each
            // make 232.000 before the increase and the decrease.
            RisposteMessaggi risposte;
            TribunaleDiProva punti;
            punti.chiave = QStringLiteral("Tribunale_Roma_2007_(ufficiale)");
            punti.strTipoMorte = QStringLiteral("punti");
            punti.curValorePuntoMorte = Money::fromInteger(8000);
            // The court and its table must be in the archive before the window opens and fills its
            // list. The key has underscores where the list shows spaces.
            AggiungiTribunale(m_archivio->db(), punti);
            AggiungiTabellaPunti(m_archivio->db(), punti.chiave, QString(), 100, [](int p, int a) { return p * 1000.0 + a; });
            // init has already dropped the tables in memory, but the archive has changed since
            // then, so they are dropped once more before the window reads them.
            InvalidaTabellePunti();
            auto w = ApriNuovaPratica(1, true);
            digitaData(w->txtDataSinistro, QStringLiteral("15-06-2023"));
            digitaData(w->txtDataLiquidazione, QStringLiteral("15-01-2026"));
            digita(w->txtEtà, QStringLiteral("50"));
            w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Tribunale Roma 2007 (ufficiale)"), false));
            eventi();
            digita(w->txtConcorsoDanneggiato, QStringLiteral("10"));
            QTest::mouseClick(w->cmdTab[2], Qt::LeftButton);
            eventi();
            const char *scelte[5] = {"Perdita del figlio", "anni 21-40", "anni 41-60", "Vittima e congiunto convivevano",
                                     "Assenza di altri congiunti conviventi"};
            // The five lists are set one after the other with the events run in between. Together
            // the choices must add up to the 29 points read from txtVizarMorte_a_punti(5).
            for (int i = 0; i < 5; ++i) {
                w->cboVizarMorte_a_punti[i]->setCurrentIndex(
                    CercaInElenco(w->cboVizarMorte_a_punti[i], QString::fromUtf8(scelte[i]), true));
                eventi();
            }
            // The increase chosen here is one third: 232.000 becomes 309.333,3333. The decrease of
            // 1/5 then leaves 247.466,6666, and the fault of 10 % leaves 222.719,9999, which the
            // summary total rounds to 222.720.
            w->optAumentoRoma[1]->click();
            w->optDiminuzioneRoma[3]->click();
            // The fourth decrease option takes a fraction typed by the user, so it is clicked
            // before the numerator and denominator are filled in.
            digita(w->txtNumeratoreDiminuzioneRoma, QStringLiteral("1"));
            digita(w->txtDenominatoreDiminuzioneRoma, QStringLiteral("5"));
            eventi();
            scarica(*w, QStringLiteral("morte/punti"), campiMorte);
            messaggi(QStringLiteral("morte/punti"), risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        {
            // No fault is typed here, so nothing is reduced: 4 points at 300 each give exactly
            // 1.200 of moral damage, and 1.200 + 5.113,67 = 6.313,67.
            RisposteMessaggi risposte;
            auto w = ApriNuovaPratica(2, false);
            digitaData(w->txtDataSinistro, QStringLiteral("10-10-2023"));
            digitaData(w->txtDataLiquidazione, QStringLiteral("15-01-2026"));
            digita(w->txtEtà, QStringLiteral("67"));
            w->cboTabella->setCurrentIndex(
                CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2023)"), false));
            eventi();
            digita(w->txtPuntiInvalidità, QStringLiteral("4"));
            digita(w->txtGiorniITA, QStringLiteral("15"));
            digita(w->txtGiorniITP[0], QStringLiteral("30"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
            eventi();
            w->optApplicaVizarMorale[0]->click();
            w->optTipoLiquidazione[1]->click();
            digita(w->txtValoreLiberoPerPunto[0], QStringLiteral("300"));
            eventi();
            scarica(*w, QStringLiteral("eredi/139"), campiBiologico + campiRiepilogo + QStringList{"txtForfait(0)", "txtTotaleVizarMorale(0)"});
            messaggi(QStringLiteral("eredi/139"), risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        // One test function fills two groups, checked apart. Should the first fail, the second is
        // still compared, since the failure leaves only verifica.
        verifica(QStringLiteral("morte/"));
        verifica(QStringLiteral("eredi/"));
    }

    void reddito()
    {
        const QStringList campiReddito = {
            "txtTriploPensione(0)", "txtTriploPensione(1)", "txtRedditoEffettivo(0)", "txtRedditoEffettivo(1)",
            "txtCoefficienteSopravvivenza", "txtDPSpecifica(0)", "txtDPSpecifica(1)", "txtDPParzialeITE(0)",
            "txtDPParzialeITE(1)", "txtDPParzialeITL(0)", "txtDPParzialeITL(1)", "txtDPTemporanea(0)", "txtDPTemporanea(1)",
            "txtTotaleVizarPatrimoniale(0)", "txtTotaleVizarPatrimoniale(1)"};
        // colpa is the fault share as typed. lire tells the two sources of income apart: true
        // types an actual income into the lire box, false uses the triple pension found by the
        // window.
        struct Caso { const char *nome, *sinistro, *tabella, *colpa; bool lire; };
        const Caso casi[] = {{"reddito/pensione2019", "20-03-2019", "Micropermanente L. 57/2001 (01-04-2018)", "25", false},
                             {"reddito/lire", "01-09-2022", "Micropermanente L. 57/2001 (01-04-2022)", "0", true}};
        for (const Caso &c : casi) {
            RisposteMessaggi risposte;
            const QString caso = QString::fromUtf8(c.nome);
            auto w = nuovaLesione(QString::fromUtf8(c.sinistro), QStringLiteral("15-01-2026"), QStringLiteral("40"),
                QString::fromUtf8(c.tabella));
            digita(w->txtConcorsoDanneggiato, QString::fromUtf8(c.colpa));
            digita(w->txtPuntiInvalidità, QStringLiteral("8"));
            digita(w->txtGiorniITA, QStringLiteral("30"));
            digita(w->txtGiorniITP[0], QStringLiteral("40"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            MostraPagina(*w, QStringLiteral("Danno patrimoniale"));
            eventi();
            // In both cases the income used is read from txtTriploPensione: 48.000.000 lire give
            // 24.789,9312 euro there, while the pension case finds 17.861,61.
            if (c.lire) {
                w->optTipoRedditoGenerica[0]->click();
                digita(w->txtRedditoEffettivo[1], QStringLiteral("48000000"));
            } else {
                w->optTipoRedditoGenerica[1]->click();
                w->optTriploPensione[0]->click();
            }
            eventi();
            w->optApplicaDPIP[0]->click();
            // The coefficient 17,3119 comes from this table. For the pension case: 17.861,61 x
            // 17,3119 x 8 % specific disability, less the 10 % typed in txtScarto, less the fault
            // of 25 %, gives 16.697,794.
            w->cboTavolaSopravvivenza->setCurrentIndex(
                CercaInElenco(w->cboTavolaSopravvivenza, QStringLiteral("ISTAT 2002 (maschi) tasso 5% (calcolata)"), false));
            digita(w->txtInvaliditàSpecifica, QStringLiteral("8"));
            digita(w->txtScarto, QStringLiteral("10"));
            // The temporary loss uses the days typed on the first page: 17.861,61 / 365 x 30 x 75
            // % = 1.101,0582 for the full days. The 40 days at 50 % count as 20 more, and the
            // total is 1.835,097.
            w->optApplicaDPIT[0]->click();
            eventi();
            scarica(*w, caso, campiBiologico + campiRiepilogo + campiReddito);
            messaggi(caso, risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        verifica(QStringLiteral("reddito/"));
    }

    void calcola()
    {
        // The last: settled today, after the last index published (September 2026), whose
        // revaluation runs to that month and shows the stale-index notice.
        struct Caso { const char *nome; bool capitale; int base, freq; const char *liquidazione = "20-11-2024"; };
        // The names read: imputation of the advance, basis chosen, frequency of revaluation. They
        // must agree with the fields beside them, because the names select the expected rows and
        // the fields drive the window.
        const Caso casi[] = {{"calcola/capitale/0/0", true, 0, 0}, {"calcola/1194/0/0", false, 0, 0},
                             {"calcola/capitale/1/0", true, 1, 0}, {"calcola/1194/2/0", false, 2, 0},
                             {"calcola/capitale/0/1", true, 0, 1}, {"calcola/1194/0/2", false, 0, 2},
                             {"oggi/2026", true, 0, 0, "27-12-2026"}};
        for (const Caso &c : casi) {
            RisposteMessaggi risposte;
            const QString caso = QString::fromUtf8(c.nome);
            const QDate liquidazione = DataDaTesto(QString::fromUtf8(c.liquidazione));
            // The last case settles after the today fixed by init, so today is moved to its
            // settlement date before the window opens. No later case in this loop is affected, and
            // init restores the date for the next test.
            if (liquidazione.year() > 2025)
                ImpostaDataOggi(liquidazione);
            auto w = nuovaLesione(QStringLiteral("12-05-2015"), QString::fromUtf8(c.liquidazione), QStringLiteral("35"),
                QStringLiteral("Micropermanente L. 57/2001 (01-04-2015)"));
            digita(w->txtPuntiInvalidità, QStringLiteral("6"));
            digita(w->txtGiorniITA, QStringLiteral("20"));
            digita(w->txtGiorniITP[0], QStringLiteral("30"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
            w->optApplicaVizarMorale[0]->click();
            eventi();
            MostraPagina(*w, QStringLiteral("Altri danni"));
            digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno esistenziale"));
            digita(w->txtAltriDanniImportoE[0], QStringLiteral("2000"));
            MostraPagina(*w, QStringLiteral("Danni materiali"));
            // The cells are date, currency, amount, an empty one and description. The empty
            // currency stands for euro; calcolaLire writes "L" in that place.
            ScriviRiga(w->grdDanniMateriali, 1, {"10-09-2016", "", "1500", "", "Visita"});
            MostraPagina(*w, QStringLiteral("Acconti"));
            // With the capital option the advance comes off the capital alone: 14.337,43 - 3.000 =
            // 11.337,43. With the other it is spread: in calcola/1194/0/0 it takes 2.484,08 of
            // capital, 370,74 of revaluation and 145,18 of interest, 3.000 in all.
            w->optImputazione[c.capitale ? 1 : 0]->click();
            // The advance is typed as a positive amount; the ledger shows it as -3.000 and deducts
            // it.
            ScriviRiga(w->grdAcconti, 1, {"15-03-2019", "", "3000", "", "Primo acconto"});
            MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
            eventi();
            w->optSuQualeCapitale[c.base]->click();
            // The frequency is set only with the first basis. The cases with another basis carry 0
            // for it, which is not used.
            if (c.base == 0)
                w->optFrequenzaRivalutazione[c.freq]->click();
            // This button is Calcola. For the first case it gives interest 1.382,41 + revaluation
            // 2.407,94 = 3.790,35; added to 14.337,43 this is 18.127,78, and less the advance of
            // 3.000 it is 15.127,78.
            QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
            eventi();
            QStringList nomi = campiRiepilogo;
            for (int i = 0; i < 7; ++i)
                nomi << QStringLiteral("txtImportoE(%1)").arg(i) << QStringLiteral("txtImporto(%1)").arg(i);
            nomi << "lblRivalutazione(7)" << "lblRivalutazione(10)" << "lblRivalutazione(13)" << "lblRivalutazione(14)"
                 << "txtRiepilogoDMat(0)" << "txtRiepilogoAltriDanni(0)" << "txtTotaleVizarMorale(0)";
            scarica(*w, caso, nomi);
            messaggi(caso, risposte);
            // When the settlement lies beyond the last published index, the notice must be visible
            // on the page and must have a text.
            if (liquidazione.year() > 2025)
                QVERIFY2(w->shpMessaggio->isVisible() && !w->lblMessaggio->text().isEmpty(), qPrintable(caso));
            w->bPraticaModificata = false;
            w->close();
        }
        verifica(QStringLiteral("calcola/"));
        verifica(QStringLiteral("oggi/"));
    }

    void varianti()
    {
        // Types the same injury as case 139/5/40/0, with the fault either before the damages or
        // after all of them. The expected figures of the variants that use it are those of that
        // case, so the order of typing must not change the result.
        auto lesione = [](CalcoloVizar &w, const QString &sinistro, bool colpaPrima) {
            digitaData(w.txtDataSinistro, sinistro);
            digitaData(w.txtDataLiquidazione, QStringLiteral("15-01-2026"));
            digita(w.txtEtà, QStringLiteral("40"));
            w.cboTabella->setCurrentIndex(
                CercaInElenco(w.cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"), false));
            eventi();
            if (colpaPrima)
                digita(w.txtConcorsoDanneggiato, QStringLiteral("20"));
            digita(w.txtPuntiInvalidità, QStringLiteral("5"));
            digita(w.txtGiorniITA, QStringLiteral("10"));
            digita(w.txtGiorniITP[0], QStringLiteral("20"));
            digita(w.txtPercentualeITP[0], QStringLiteral("75"));
            digita(w.txtGiorniITP[1], QStringLiteral("15"));
            digita(w.txtPercentualeITP[1], QStringLiteral("50"));
            digita(w.txtGiorniITP[2], QStringLiteral("10"));
            digita(w.txtPercentualeITP[2], QStringLiteral("25"));
            sostituisci(w.txtAumentoDiminuzione, QStringLiteral("15"));
            // Typed last, the fault has to reduce amounts that are already on the page.
            if (!colpaPrima)
                digita(w.txtConcorsoDanneggiato, QStringLiteral("20"));
            eventi();
        };
        // Answers the choice of the column rule with 0, as nuovaLesione does for its rule. It is
        // needed here because these variants open the window themselves, and it must come before
        // the data are typed.
        auto regola0 = [](CalcoloVizar &w) {
            CollegamentiCalcolo().sceltaColonna = [](int &r) { r = 0; };
            QTest::mouseClick(w.cmdPulsante_Nuovo[3], Qt::LeftButton);
        };
        {
            RisposteMessaggi risposte;
            auto w = ApriNuovaPratica();
            regola0(*w);
            lesione(*w, QStringLiteral("10-06-2025"), false);
            scarica(*w, QStringLiteral("var/colpa-ultima"), campiBiologico + campiRiepilogo);
            QTest::mouseClick(w->cmdPulsante_Nuovo[1], Qt::LeftButton);   // Registra
            messaggi(QStringLiteral("var/colpa-ultima"), risposte);
            w->bPraticaModificata = false;
            w->close();
            // The saved window is gone before the case is opened again, so the figures of
            // "var/riaperta" come from what was stored and must equal those just read.
            w.reset();
            auto r = RiapriPratica();
            eventi();
            scarica(*r, QStringLiteral("var/riaperta"), campiBiologico + campiRiepilogo);
            r->bPraticaModificata = false;
            r->close();
        }
        {
            RisposteMessaggi risposte;
            auto w = ApriNuovaPratica();
            regola0(*w);
            lesione(*w, QStringLiteral("10-06-2025"), true);
            // Moves the accident by ten days once everything has been typed. The figures must be
            // worked out again and come out the same, with what the user entered still in place.
            digitaData(w->txtDataSinistro, QStringLiteral("20-06-2025"));
            eventi();
            scarica(*w, QStringLiteral("var/sinistro-spostato"), campiBiologico + campiRiepilogo);
            messaggi(QStringLiteral("var/sinistro-spostato"), risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        {
            RisposteMessaggi risposte;
            // An accident a year before the table: the amounts are those of 2025 and are brought
            // back to the accident date. The total at that date, 127.248,89, is therefore below
            // the 128.758,51 at settlement.
            auto w = nuovaLesione(QStringLiteral("10-06-2024"), QStringLiteral("15-01-2026"), QStringLiteral("40"),
                QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"));
            digita(w->txtPuntiInvalidità, QStringLiteral("30"));
            digita(w->txtGiorniITA, QStringLiteral("30"));
            digita(w->txtGiorniITP[0], QStringLiteral("60"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("100"));
            eventi();
            scarica(*w, QStringLiteral("var/tun-svalutato"), campiBiologico + campiRiepilogo);
            messaggi(QStringLiteral("var/tun-svalutato"), risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        {
            RisposteMessaggi risposte;
            const QString caso = QStringLiteral("var/non-calcolare");
            auto w = nuovaLesione(QStringLiteral("12-05-2015"), QStringLiteral("20-11-2024"), QStringLiteral("35"),
                QStringLiteral("Micropermanente L. 57/2001 (01-04-2015)"));
            digita(w->txtPuntiInvalidità, QStringLiteral("6"));
            digita(w->txtGiorniITA, QStringLiteral("20"));
            digita(w->txtGiorniITP[0], QStringLiteral("30"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
            w->optApplicaVizarMorale[0]->click();
            MostraPagina(*w, QStringLiteral("Altri danni"));
            digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno esistenziale"));
            digita(w->txtAltriDanniImportoE[0], QStringLiteral("2000"));
            MostraPagina(*w, QStringLiteral("Danni materiali"));
            ScriviRiga(w->grdDanniMateriali, 1, {"10-09-2016", "", "1500", "", "Visita"});
            MostraPagina(*w, QStringLiteral("Acconti"));
            ScriviRiga(w->grdAcconti, 1, {"15-03-2019", "", "3000", "", "Primo acconto"});
            MostraPagina(*w, QStringLiteral("Riepilogo"));
            // With this box ticked the ledger starts from the total at settlement, 14.327,31, and
            // not from the 14.337,43 at the accident date, and its revaluation must be 0. What is
            // left is interest: 14.327,31 + 1.182,48 - 3.000 = 12.509,79.
            w->chkNonCalcolareAestimatio->click();
            // Calcola is not clicked in this variant: the ledger is read as it stands once its
            // page has been shown.
            MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
            eventi();
            QStringList nomi = campiRiepilogo;
            for (int i = 0; i < 7; ++i)
                nomi << QStringLiteral("txtImportoE(%1)").arg(i) << QStringLiteral("txtImporto(%1)").arg(i);
            nomi << "lblRivalutazione(7)" << "lblRivalutazione(10)" << "lblRivalutazione(2)";
            scarica(*w, caso, nomi);
            messaggi(caso, risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        verifica(QStringLiteral("var/"));
    }

    // Amounts in lire: typed other damages, a lire expense and a lire advance; a case of 2000 on
    // the 2005 table (devalued back to the accident), its ledger running across the index bases of
    // 2010 and 2015, the advance imputed to the capital and to the interest first.
    void calcolaLire()
    {
        // An empty colpa and a null altriLire mean that the step is left out. spesa and acconto
        // are the dates of the expense and of the advance, whose amounts in lire are the same for
        // all the cases.
        struct Caso { const char *nome, *sinistro, *tabella, *colpa, *altriLire, *spesa, *acconto; int base; bool capitale; };
        const Caso casi[] = {
            {"lire/calcola", "12-05-2015", "Micropermanente L. 57/2001 (01-04-2015)", "30", "5000000", "10-09-2016", "15-03-2019", 1, true},
            {"lire2000/capitale/0/0", "12-05-2000", "Micropermanente L. 57/2001 (01-06-2005)", "", nullptr, "10-09-2000", "15-03-2001", 0, true},
            {"lire2000/1194/1/0", "12-05-2000", "Micropermanente L. 57/2001 (01-06-2005)", "", nullptr, "10-09-2000", "15-03-2001", 1, false},
        };
        for (const Caso &c : casi) {
            RisposteMessaggi risposte;
            const QString caso = QString::fromUtf8(c.nome);
            auto w = nuovaLesione(QString::fromUtf8(c.sinistro), QStringLiteral("20-11-2024"), QStringLiteral("35"),
                QString::fromUtf8(c.tabella));
            // Looks at the first character, so colpa may be empty but not null; altriLire below is
            // the one that may be null.
            if (*c.colpa)
                digita(w->txtConcorsoDanneggiato, QString::fromUtf8(c.colpa));
            digita(w->txtPuntiInvalidità, QStringLiteral("6"));
            digita(w->txtGiorniITA, QStringLiteral("20"));
            digita(w->txtGiorniITP[0], QStringLiteral("30"));
            digita(w->txtPercentualeITP[0], QStringLiteral("50"));
            MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
            w->optApplicaVizarMorale[0]->click();
            if (c.altriLire) {
                MostraPagina(*w, QStringLiteral("Altri danni"));
                digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno esistenziale"));
                // 5.000.000 lire are 2.582,2845 euro; less the fault of 30 % they reach the
                // summary as 1.807,5992.
                digita(w->txtAltriDanniImportoL[0], QString::fromUtf8(c.altriLire));
            }
            MostraPagina(*w, QStringLiteral("Danni materiali"));
            // The "L" makes the amount lire: 3.000.000 are 1.549,3707 euro. Where no fault applies
            // the summary shows 2.999.999 lire, because its lire box converts the 1.549,37 shown
            // and not the figure typed.
            ScriviRiga(w->grdDanniMateriali, 1, {QString::fromUtf8(c.spesa), "L", "3000000", "", "Visita"});
            MostraPagina(*w, QStringLiteral("Acconti"));
            w->optImputazione[c.capitale ? 1 : 0]->click();
            GrigliaMovimenti *g = w->grdAcconti;
            ScriviCella(g, 1, 1, QString::fromUtf8(c.acconto));
            ScriviCella(g, 1, 2, QStringLiteral("L"));
            // The ledger must keep the lire as typed, -4.000.000. Converting back the -2.065,83
            // euro shown would give -4.000.005.
            ScriviCella(g, 1, 3, QStringLiteral("4000000"));
            ScriviCella(g, 1, 5, QStringLiteral("Primo acconto"));
            MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
            eventi();
            w->optSuQualeCapitale[c.base]->click();
            // Here too the ledger must add up: for lire2000/capitale/0/0, 9.786,11 + 8.988,68 -
            // 2.065,83 = 16.708,96, with the remaining capital at 9.786,11 - 2.065,83 = 7.720,28.
            QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
            eventi();
            QStringList nomi = campiRiepilogo;
            for (int i = 0; i < 7; ++i)
                nomi << QStringLiteral("txtImportoE(%1)").arg(i) << QStringLiteral("txtImporto(%1)").arg(i);
            nomi << "lblRivalutazione(7)" << "lblRivalutazione(10)" << "txtRiepilogoDMat(0)" << "txtRiepilogoDMat(1)"
                 << "txtRiepilogoAltriDanni(0)" << "txtRiepilogoAltriDanni(1)";
            scarica(*w, caso, nomi);
            messaggi(caso, risposte);
            w->bPraticaModificata = false;
            w->close();
        }
        // Two calls are needed because neither prefix covers the other: "lire2000/" does not start
        // with "lire/".
        verifica(QStringLiteral("lire/calcola"));
        verifica(QStringLiteral("lire2000/"));
    }
};

// Builds the QApplication that the real widgets need and runs the private slots in the order they
// are declared, each between init and cleanup. The moc file is included after it because the class
// with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestCifreCasi)
#include "tst_cifrecasi.moc"
