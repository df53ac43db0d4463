/*
 * Prints the case list in two ways from the same ModelloPratiche: as a titled table for the
 * preview window, or cell by cell into a Word template. Both read the rows in the model's order
 * and take the columns from ColonneStampate. For the preview, StampaElencoPratiche hands its base
 * class the options and a function that builds the document from the calling list.
 */
#include "cases/StampaElencoPratiche.h"

#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "ui/Messaggi.h"
#include "cases/ModelloPratiche.h"
#include "cases/Pratiche.h"
#include "ui/Word.h"

namespace {
// These texts serve both as the printed headings and as the keys passed to CellText, so changing
// one also changes which column is looked up.
const QStringList ColonneStampate = {QStringLiteral("Numero pratica"), QStringLiteral("Danneggiato"),
                                     QStringLiteral("Controparte"), QStringLiteral("Causale")};
}

void CreaProspettoElencoPratiche(Impaginatore &vp, const ModelloPratiche &grd)
{
    vp.iniziaDocumento();
    vp.impostaCarattere(QStringLiteral("Arial"), 12);
    vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
    vp.impostaDistanzaIntestazione("12.5mm");
    vp.impostaDistanzaPiePagina("12.5mm");

    vp.impostaYCorrente("25mm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaSpazioDopo("10mm");
    vp.impostaGrassetto(true);
    vp.scriviParagrafo(QStringLiteral("ELENCO DELLE PRATICHE"));
    vp.impostaGrassetto(false);
    vp.impostaSpazioDopo("0mm");

    vp.impostaDimensione(8);
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.impostaRigatura(3);
    vp.iniziaTabella();
    QList<QStringList> righe;
    righe.reserve(grd.Rows());
    for (int r = 0; r < grd.Rows(); ++r) {
        QStringList celle;
        for (const QString &c : ColonneStampate)
            celle << grd.CellText(r, c);
        righe << celle;
    }
    if (!righe.isEmpty()) {
        // One width for each entry of ColonneStampate, in the same order: 25 + 55 + 50 + 50 = 180
        // mm. With no rows this block is skipped and only the title is printed, without headings.
        vp.aggiungiRighe(QStringLiteral("^25mm|^55mm|^50mm|^50mm"), ColonneStampate, righe);
        // Every cell left-aligned, then the header row centred.
        vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
        // Table columns count from 1 here, and row 0 is the heading row.
        for (int c = 1; c <= 4; ++c)
            vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, c, Allineamento::Sinistra);
        vp.impostaCellaAllineamento(0, Impaginatore::TutteLeColonne, Allineamento::Centro);
    }
    vp.fineTabella();
    vp.fineDocumento();
}

TestiPaginaTabelle TestiPaginaElencoPratiche()
{
    TestiPaginaTabelle t;
    t.fineNumeroMm = 180;
    t.rigaUtente = true;
    const InfoUtente u = LeggiInfoUtente();
    t.strNome = u.strNome;
    t.strSocietà = u.strSocietà;
    return t;
}

// Static because the constructor needs the result for its base class, before the object itself
// exists.
OpzioniAnteprima StampaElencoPratiche::Opzioni()
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa dell'elenco delle pratiche");
    o.strPrefissoFile = QStringLiteral("Elenco_Pratiche_");
    o.testiPagina = TestiPaginaElencoPratiche();
    o.strNomeFinestra = QStringLiteral("StampaElencoPratiche");
    return o;
}

// The function captures the parameter, not frmChiamante, because that member is not yet set while
// the base class is built. The pointer is not owned: the list must outlive each use of the
// function. With null, no document is written.
StampaElencoPratiche::StampaElencoPratiche(const Pratiche *chiamante, QWidget *parent)
    : AnteprimaStampa(Opzioni(),
                      [chiamante](Impaginatore &vp) {
                          if (chiamante)
                              CreaProspettoElencoPratiche(vp, chiamante->modello());
                      },
                      parent),
      frmChiamante(chiamante)
{
    setObjectName(QStringLiteral("StampaElencoPratiche"));
}

// Walks the template's table one cell at a time from the bookmark "inizio", so the table needs its
// columns in the order of ColonneStampate. Two cases make 8 writes and 7 moves: 3 in each row and
// 1 between them. There is no move after the last cell, which would open an empty row.
void StampaElencoWord(const ModelloPratiche &grd)
{
    ScriviDocumentoDaModello(QStringLiteral("Elenco pratiche.dot"), true, [&grd] {
        WordVaiASegnalibro(QStringLiteral("inizio"));
        for (int r = 0; r < grd.Rows(); ++r) {
            for (int c = 0; c < ColonneStampate.size(); ++c) {
                if (c > 0)
                    WordCellaADestra(1);
                WordScrivi(grd.CellText(r, ColonneStampate.at(c)));
            }
            // One more cell opens the next row.
            if (r < grd.Rows() - 1)
                WordCellaADestra(1);
        }
    });
}
