#pragma once
// Internal to the analytic report: the table pattern every section follows
// and the cell texts built from the window's values. Data cells go to the
// page layout as list elements; only the report's own fixed rows are written
// as "|"-joined literals and split here.

#include "reports/CreaStampaAnalitica.h"
#include "platform/Impaginatore.h"

#include <QStringList>

class ScritturaStampaAnalitica
{
public:
    ScritturaStampaAnalitica(Impaginatore &vp, const DatiStampaAnalitica &dati) : vp(vp), d(dati), v(dati.valori) {}

    Impaginatore &vp;
    const DatiStampaAnalitica &d;
    const ValoriCalcoloVizar &v;

    // Values ---------------------------------------------------------------
    // The field's text as the window shows it.
    QString campo(const QString &nome) const { return v.testo(nome); }
    // The euro or lire cell of a field by its full name ("txtIP(0)").
    QString euro(const QString &nome) const;
    QString lire(const QString &nome) const;
    // Element i (0 by default) of a pair as euro, element j (1) as lire.
    QString E(const QString &base, int i = 0) const { return euro(elemento(base, i)); }
    QString L(const QString &base, int j = 1) const { return lire(elemento(base, j)); }
    // Euro over lire in one cell.
    QString impilato(const QString &base) const { return E(base) + QStringLiteral("\r\n") + L(base); }
    // The liability share as the field shows it.
    QString R() const { return campo(QStringLiteral("txtResponsabilitaDanneggiante")); }
    int opzione(const QString &nome) const { return v.opzione(nome); }
    static QString elemento(const QString &base, int i) { return base + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }
    // A date "dd-mm-yyyy"; empty for no date.
    static QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

    // Table pattern -------------------------------------------------------
    // Starts a table: the gap (twips added to the current Y, 0 for none),
    // the left margin 15 mm, the border style (0 none, 7 every line) and the
    // table pen.
    void tabella(const QString &formato, double spazio = 0, int bordo = 0);
    void riga(const QStringList &celle);
    // A fixed row of the report, cells joined by "|".
    void rigaFissa(const QString &celle) { riga(celle.split(QLatin1Char('|'))); }
    void span(int r, int c, int colonne) { vp.impostaCellaSpan(r, c, colonne); }
    void allinea(int r, int c, Allineamento a) { vp.impostaCellaAllineamento(r, c, a); }
    void grassetto(int r, int c = Impaginatore::TutteLeColonne) { vp.impostaCellaGrassetto(r, c, true); }
    void barrato(int r, int c) { vp.impostaCellaBarrato(r, c, true); }
    void testoCella(int r, int c, const QString &t) { vp.impostaCellaTesto(r, c, t); }
    void spazio(double twips) { vp.impostaYCorrente(vp.yCorrente() + twips); }
    void fine() { vp.fineTabella(); }

    bool sezione(int k) const;

private:
    QString m_formato;
};

// The sections, one procedure each.
void ScriviIntestazione(ScritturaStampaAnalitica &s);
void ScriviInformazioniAggiuntive(ScritturaStampaAnalitica &s);
void ScriviAppuntiPratica(ScritturaStampaAnalitica &s);
void ScriviVizarBiologico(ScritturaStampaAnalitica &s);
void ScriviVizarMorale(ScritturaStampaAnalitica &s);
void ScriviVizarMoraleDaMorte(ScritturaStampaAnalitica &s);
void ScriviVizarPatrimoniale(ScritturaStampaAnalitica &s);
void ScriviVizarPatrimonialeDaMorte(ScritturaStampaAnalitica &s);
void ScriviDanniMateriali(ScritturaStampaAnalitica &s);
void ScriviAltriDanni(ScritturaStampaAnalitica &s);
void ScriviAcconti(ScritturaStampaAnalitica &s);
void ScriviRiepilogo(ScritturaStampaAnalitica &s);
void ScriviRivalutazioneInteressi(ScritturaStampaAnalitica &s);
void ScriviDettaglioMovimenti(ScritturaStampaAnalitica &s);
