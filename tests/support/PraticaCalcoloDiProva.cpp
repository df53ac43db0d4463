#include "support/PraticaCalcoloDiProva.h"

#include "calc/CalcoloVizar.h"
#include "platform/Database.h"
#include "db/AccessoArchivio.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableWidget>

const QString strTribunalePunti = QStringLiteral("Tribunale_Prova_a_punti");

void AggiungiTribunalePunti(Database &db)
{
    db.execute(QStringLiteral("INSERT INTO ElencoTribunali (Tribunale, TabellaUtilizzata, Mostra, TipoVizarDaMorte, Sede, Ufficio) "
                              "VALUES (?1, ?1, 1, 'punti', 'Prova', 'Prova')"),
               strTribunalePunti);
}

void nuovaPratica(bool morte)
{
    AzzeraDatiPratica();
    IntestazionePratica &p = PraticaCorrente();
    p.strNumeroPratica = QStringLiteral("12");
    p.strAnnoPratica = QStringLiteral("2020");
    p.bVizarDaMorte = morte;
    p.strDanneggiato = QStringLiteral("Rossi Mario");
    p.strDefunto = QStringLiteral("Bianchi Luigi");
    p.strControparte = QStringLiteral("Assicurazioni \"Prova\"; SpA");
    p.strCausale = QStringLiteral("Sinistro stradale");
    p.strAppunti = QStringLiteral("Appunti\r\nsu due righe");
}


void riga(QTableWidget *g, int r, const QStringList &celle)
{
    if (g->rowCount() < r)
        g->setRowCount(r);
    for (int c = 0; c < celle.size(); ++c)
        CellaGriglia(g, r, c + 1, celle[c]);
}

void compila(CalcoloVizar &w, int tipo, bool punti)
{
    w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
    w.txtEtà->setText(QStringLiteral("40"));
    w.txtMesi->setText(QStringLiteral("3"));
    w.txtConcorsoDanneggiato->setText(QStringLiteral("20"));
    w.txtDataLiquidazione->ImpostaTesto(QStringLiteral("01-02-2024"));
    w.txtGiorniITA->setText(QStringLiteral("10"));
    w.txtPercentualeITA->setText(QStringLiteral("100"));
    w.txtGiorniITP[0]->setText(QStringLiteral("20"));
    w.txtPercentualeITP[0]->setText(QStringLiteral("75"));
    w.txtGiorniITP[3]->setText(QStringLiteral("7"));
    w.txtPercentualeITP[3]->setText(QStringLiteral("25"));
    w.txtAumentoDiminuzione->setText(QStringLiteral("5,50"));
    w.txtGiorniDegenza->setText(QStringLiteral("3"));
    w.txtNumeroInterventi->setText(QStringLiteral("1"));
    w.optApplicaVizarMorale[0]->setChecked(true);
    w.optTipoLiquidazione[0]->setChecked(true);
    w.optMisuraPercentuale[4]->setChecked(true);
    w.txtNumeratore->setText(QStringLiteral("1"));
    w.txtDenominatore->setText(QStringLiteral("3"));
    w.txtValoreLiberoPerPunto[0]->setText(QStringLiteral("123,45"));
    w.txtForfait2[0]->setText(QStringLiteral("1.000,00"));
    w.txtRedditoEffettivo[0]->setText(QStringLiteral("25.000,00"));
    w.optApplicaDPIP[0]->setChecked(true);
    w.txtScarto->setText(QStringLiteral("10"));
    w.txtInvaliditàSpecifica->setText(QStringLiteral("15"));
    w.txtDPGiorniIT[2]->setText(QStringLiteral("9"));
    w.txtDPPercentualeIT[2]->setText(QStringLiteral("30"));
    w.txtAltriDanniDescrizione[0]->setText(QStringLiteral("Occhiali \"nuovi\""));
    w.txtAltriDanniImportoE[0]->setText(QStringLiteral("120,50"));
    w.txtAltriDanniImportoL[0]->setText(QStringLiteral("233.322"));
    w.txtAltriDanniDescrizione[3]->setText(QStringLiteral("Taxi"));
    w.txtAltriDanniImportoE[3]->setText(QStringLiteral("30,00"));
    w.txtAltriDanniImportoL[3]->setText(QStringLiteral("58.088"));
    w.optIndiceISTAT[1]->setChecked(true);
    w.optTasso[1]->setChecked(true);
    w.txtTassoLibero->setText(QStringLiteral("2,50"));
    w.optSuQualeCapitale[1]->setChecked(true);
    w.optFrequenzaRivalutazione[1]->setChecked(true);
    w.txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("55,00"));
    w.chkNonCalcolareAestimatio->setChecked(true);
    riga(w.grdDanniMateriali, 1, {"03-07-2020", "Euro", "100,00", "Spese mediche", "Visita"});
    riga(w.grdDanniMateriali, 2, {"04-07-2020", "Lire", "1.000.000", "Danni a cose", "Auto; \"paraurti\""});
    riga(w.grdAcconti, 1, {"05-08-2021", "Euro", "-250,50", "al Capitale", "Primo acconto"});
    riga(w.grdAcconti, 2, {"06-09-2021", "Lire", "-1.000.000", "ad Interessi", "Secondo"});
    if (tipo == 0) {
        w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
        w.txtPuntiInvalidità->setText(QStringLiteral("5"));
    }
    if (w.bVizarDaMorte) {
        w.txtAumentoDiminuzioneMorte->setText(QStringLiteral("10,00"));
        w.optQuotaReddito[4]->setChecked(true);
        w.txtNumReddito->setText(QStringLiteral("2"));
        w.txtDenReddito->setText(QStringLiteral("5"));
        w.optDPTipoPerditaReddito[2]->setChecked(true);
        w.txtPerditaAnni->setText(QStringLiteral("12"));
        w.txtPerditaMesi->setText(QStringLiteral("4"));
        w.txtTassoAnnuo->setText(QStringLiteral("3,00"));
        w.txtForfaitReddito[0]->setText(QStringLiteral("5.000,00"));
        w.txtAnniDefunto->setText(QStringLiteral("70"));
        w.txtMesiDefunto->setText(QStringLiteral("2"));
        w.optQuotaReddito2[1]->setChecked(true);
        w.optQuotaReddito3[3]->setChecked(true);
        w.txtNumReddito3->setText(QStringLiteral("1"));
        w.txtDenReddito3->setText(QStringLiteral("4"));
        // The relationship in free words goes with the list's last entry.
        w.cboCategoriaDanneggiati->setCurrentIndex(w.cboCategoriaDanneggiati->count() - 1);
        w.txtCategoriaDanneggiato->setText(QStringLiteral("Nipote convivente"));
        w.txtMod_ImportoUtente[0]->setText(QStringLiteral("150.000,00"));
        w.txtMod_VizarMoraleSuBiologico[0]->setText(QStringLiteral("2.000,00"));
    }
    if (punti) {
        w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, QStringLiteral("Tribunale Prova a punti"), false));
        w.cboCategoriaDanneggiati->setCurrentIndex(w.cboCategoriaDanneggiati->count() - 1);
        w.txtMod_EuroPerPunto[0]->setText(QStringLiteral("3.000,00"));
        w.txtMod_MisuraRisarcimento[0]->setText(QStringLiteral("120.000,00"));
        w.optAumentoRoma[3]->setChecked(true);
        w.txtNumeratoreAumentoRoma->setText(QStringLiteral("1"));
        w.txtDenominatoreAumentoRoma->setText(QStringLiteral("5"));
        w.optDiminuzioneRoma[4]->setChecked(true);
        w.txtPercDiminuzioneRoma->setText(QStringLiteral("12,50"));
    }
}
