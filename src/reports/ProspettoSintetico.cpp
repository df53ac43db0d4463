#include "reports/ProspettoSintetico.h"

#include "core/Date.h"
#include "reports/CreaStampaAnalitica.h"
#include "reports/ImportoDovuto.h"
#include "platform/Impaginatore.h"

namespace {

constexpr double DistanzaTabelle = 150;   // twips between a table and the one before
const QStringList Frazioni = {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3")};

// One table of the report: left margin 15 mm, no borders, cells given as
// lists; then the cell settings, then laid out.
class Tabella
{
public:
    Tabella(Impaginatore &vp, const QString &formato, bool distanziata = true) : m_vp(vp), m_formato(formato)
    {
        vp.impostaMargineSinistro("15mm");
        vp.impostaRigatura(0);
        vp.impostaAllineamento(Allineamento::Sinistra);
        if (distanziata)
            vp.impostaYCorrente(vp.yCorrente() + DistanzaTabelle);
        vp.iniziaTabella();
    }
    Tabella &riga(const QStringList &celle)
    {
        m_vp.aggiungiRiga(m_formato, {}, celle);
        return *this;
    }
    // Cell settings; colonna 0 means the whole row.
    void span(int r, int c, int n) { m_vp.impostaCellaSpan(r, c, n); }
    void destra(int r, int c) { m_vp.impostaCellaAllineamento(r, c, Allineamento::Destra); }
    void centro(int r, int c) { m_vp.impostaCellaAllineamento(r, c, Allineamento::Centro); }
    void sinistra(int r, int c) { m_vp.impostaCellaAllineamento(r, c, Allineamento::Sinistra); }
    void grassetto(int r, int c = 0) { m_vp.impostaCellaGrassetto(r, colonna(c), true); }
    void corsivo(int r, int c = 0) { m_vp.impostaCellaCorsivo(r, colonna(c), true); }
    void punti(int r, double p, int c = 0) { m_vp.impostaCellaDimensione(r, colonna(c), p); }
    // The total rows: description right-aligned, bold, in the given size.
    void totale(int r, double p, int colonneDescrizione = 0)
    {
        if (colonneDescrizione > 1)
            span(r, 1, colonneDescrizione);
        destra(r, 1);
        grassetto(r);
        punti(r, p);
    }
    int righe() const { return m_vp.righeTabella(); }
    void fine() { m_vp.fineTabella(); }

private:
    static int colonna(int c) { return c == 0 ? Impaginatore::TutteLeColonne : c; }
    Impaginatore &m_vp;
    QString m_formato;
};

// The two forms of a field that may be empty or zero.
QString SemplicePiuTratto(const LettoreValori &l, const QString &nome)
{
    const QString t = l.testo(nome);
    return t.trimmed().isEmpty() || l.importo(nome).isZero() ? QStringLiteral("--") : t;
}

QString Misura(const LettoreValori &l)
{
    const int m = l.opzione(QStringLiteral("optMisuraPercentuale"));
    if (m >= 0 && m < 4)
        return Frazioni[m];
    if (m == 4)
        return l.testo(QStringLiteral("txtNumeratore")) + QLatin1Char('/') + l.testo(QStringLiteral("txtDenominatore"));
    if (m == 5)
        return l.testo(QStringLiteral("txtPerc")) + QLatin1Char('%');
    return QString();
}

// ---------------------------------------------------------------- blocks

struct Contesto
{
    Impaginatore &vp;
    const ValoriCalcoloVizar &v;
    const ContestoStampa &c;
    LettoreValori l;
    bool morte;
    bool aestimatio;
    QString parolaFineTemporanea;   // W: the end of the temporary disability against the table date
    QString parolaSinistro;         // the accident date against the table date
};

void TabellaPratica(Contesto &x)
{
    const LettoreValori &l = x.l;
    const IntestazionePratica &p = x.v.pratica;
    Tabella t(x.vp, QStringLiteral("<45mm|<135mm"), false);
    t.riga({QStringLiteral("Pratica n.:"), x.v.strEtichettaPratica});
    if (x.morte) {
        QString defunto = p.strDefunto;
        if (!defunto.isEmpty())
            defunto += EtàDefunto(l.testo(QStringLiteral("txtAnniDefunto")), l.testo(QStringLiteral("txtMesiDefunto")));
        t.riga({QStringLiteral("Defunto:"), defunto});
    }
    t.riga({QStringLiteral("Controparte:"), p.strControparte});
    t.riga({QStringLiteral("Causale:"), p.strCausale});
    t.riga({QStringLiteral("Data del sinistro:"), l.testo(QStringLiteral("txtDataSinistro"))});
    t.riga({x.morte ? QStringLiteral("Concorso di colpa del defunto:") : QStringLiteral("Concorso di colpa:"),
            l.testo(QStringLiteral("txtConcorsoDanneggiato")) + QLatin1Char('%')});
    t.riga({QStringLiteral("Data della liquidazione:"), l.testo(QStringLiteral("txtDataLiquidazione"))});
    t.riga({QStringLiteral("Tabella scelta:"), l.testo(QStringLiteral("cboTabella")) + QStringLiteral(" (decorrenza: ")
                                                   + TestoDaData(x.v.dDecorrenzaTabella) + QLatin1Char(')')});
    t.grassetto(t.righe(), 2);
    t.fine();
}

void TabellaDanneggiato(Contesto &x)
{
    const LettoreValori &l = x.l;
    const IntestazionePratica &p = x.v.pratica;
    Tabella t(x.vp, QStringLiteral("<35mm|<60mm|<40mm|<45mm"));
    t.riga({x.aestimatio ? QStringLiteral("N.B.: Importi tabellari rapportati alla data del sinistro (c.d. aestimatio)")
                         : QStringLiteral("N.B.: Importi tabellari alla data della tabella (senza applicazione della c.d. aestimatio)"),
            QString(), QString(), QString()});
    t.riga({QString(), QString(), QString(), QString()});
    const QString nota = l.visibile(QStringLiteral("lblDanneggiato"), 12) ? l.testo(QStringLiteral("lblDanneggiato"), 12) : QString();
    t.riga({QStringLiteral("Danneggiato"), nota, QString(), QString()});
    QString nome = x.v.intTipoPratica == 2 ? p.strDefunto : p.strDanneggiato;
    if (!p.strCFDanneggiato.isEmpty())
        nome += QStringLiteral(" (c.f.: ") + p.strCFDanneggiato + QLatin1Char(')');
    const QString età = TestoEtàAnniMesi(l.testo(QStringLiteral("txtEtà")), l.testo(QStringLiteral("txtMesi")));
    t.riga({QStringLiteral("Cognome e Nome:"), nome, QStringLiteral("Data di nascita: ") + l.testo(QStringLiteral("txtDataDiNascita")),
            QStringLiteral("Età: ") + età});
    if (x.morte) {
        const QString categoria = l.visibile(QStringLiteral("txtCategoriaDanneggiato")) ? l.testo(QStringLiteral("txtCategoriaDanneggiato"))
                                                                                        : l.testo(QStringLiteral("cboCategoriaDanneggiati"));
        t.riga({QStringLiteral("Categoria danneggiato:"), categoria, QString(), QString()});
        t.span(5, 2, 3);
    }
    t.span(1, 1, 4);
    t.centro(1, 1);
    t.corsivo(1, 1);
    t.span(2, 1, 4);
    t.grassetto(3, 1);
    t.span(3, 2, 3);
    t.fine();
}

void BloccoNonPatrimoniale(Contesto &x, const QString &lettera)
{
    const LettoreValori &l = x.l;
    Tabella t(x.vp, QStringLiteral("<140mm|>40mm"));
    if (x.morte) {
        t.riga({QStringLiteral("Danno non patrimoniale da morte del congiunto"), QString()});
        QString base = lettera + QStringLiteral("1) Somma base liquidata");
        const Money variazione = l.importo(QStringLiteral("txtAumentoDiminuzioneMorte"));
        if (!variazione.isZero()) {
            if (const auto figura = BaseMorte(x.v, 4))
                base += QStringLiteral(": ") + TestoImporto(x.c, *figura);
            base += (variazione > Money() ? QStringLiteral(" aumentata del ") : QStringLiteral(" diminuita del "))
                    + FormattaNumeroItaliano(std::abs(variazione.toDouble()), 2, false) + QLatin1Char('%');
        }
        t.riga({base, l.euro(QStringLiteral("txtTotaleVizarMoraleDaMorte"), 0)});
        if (x.aestimatio) {
            t.riga({QStringLiteral("Totale ") + lettera + QLatin1Char(' ') + x.parolaSinistro + QStringLiteral(" alla data del sinistro"),
                    l.euro(QStringLiteral("txtRiepilogoMorte"), 2)});
            t.totale(3, 10);
        }
        t.span(1, 1, 2);
        t.grassetto(1);
        t.grassetto(2, 2);
        t.punti(2, 10, 2);
        t.fine();
        return;
    }
    t.riga({QStringLiteral("Danno non patrimoniale (personalizzazione - eventuale - ex \"morale\")"), QString()});
    const QString totale = QStringLiteral("Totale ") + lettera;
    if (l.opzione(QStringLiteral("optApplicaVizarMorale")) == 1) {
        const QString zero = x.c.strSimboloEuro + QStringLiteral(". 0,00");
        t.riga({lettera + QStringLiteral("1) Danno morale NON APPLICATO"), zero});
        t.riga({lettera + QStringLiteral("2) Danno morale su 0 giorni di degenza ospedaliera"), zero});
        t.riga({lettera + QStringLiteral("3) Danno morale per n. 0 interventi chirurgici"), zero});
        t.riga({lettera + QStringLiteral("4) Danno morale su invalidità temporanea (come sopra)"), zero});
        t.riga({totale, zero});
        t.riga({totale + QLatin1Char(' ') + x.parolaSinistro + QStringLiteral(" alla data del sinistro"), zero});
    } else {
        switch (l.opzione(QStringLiteral("optTipoLiquidazione"))) {
        case 0:
            t.riga({lettera + QStringLiteral("1) Danno morale liquidato in misura di ") + Misura(l)
                        + (l.opzione(QStringLiteral("optSuInvalidità")) == 0
                               ? QStringLiteral(" della sola invalidità permanente")
                               : QStringLiteral(" della somma delle invalidità permanente e temporanea")),
                    l.euro(QStringLiteral("txtPercentuale"), 0)});
            break;
        case 1:
            t.riga({lettera + QStringLiteral("1) Danno morale determinato a punto (n. ")
                        + NumeroSemplice(l.importo(QStringLiteral("txtDMPuntiInvalidità"))) + QStringLiteral(" punti x ")
                        + l.euro(QStringLiteral("txtValoreLiberoPerPunto"), 0) + QStringLiteral(" a punto)"),
                    l.euro(QStringLiteral("txtForfait"), 0)});
            break;
        case 2:
            t.riga({lettera + QStringLiteral("1) Danno morale liberamente determinato dall'utente"), l.euro(QStringLiteral("txtForfait2"), 0)});
            break;
        default:
            // No kind chosen: the line names the item and prints no amount.
            t.riga({lettera + QStringLiteral("1) Danno morale"), QString()});
            break;
        }
        const Money giorni = l.importo(QStringLiteral("txtGiorniDegenza"));
        t.riga({lettera + QStringLiteral("2) Danno morale su ") + NumeroSemplice(giorni)
                    + (giorni == Money::fromInteger(1) ? QStringLiteral(" giorno") : QStringLiteral(" giorni"))
                    + QStringLiteral(" di degenza ospedaliera"),
                l.euro(QStringLiteral("txtTotaleDegenza"), 0)});
        const Money interventi = l.importo(QStringLiteral("txtNumeroInterventi"));
        t.riga({lettera + QStringLiteral("3) Danno morale per n. ") + NumeroSemplice(interventi)
                    + (interventi == Money::fromInteger(1) ? QStringLiteral(" intervento chirurgico")
                                                           : QStringLiteral(" interventi chirurgici")),
                l.euro(QStringLiteral("txtTotaleInterventi"), 0)});
        t.riga({lettera + QStringLiteral("4) Danno morale su invalidità temporanea (come sopra)"), l.euro(QStringLiteral("txtDMTotaleIT"), 0)});
        t.riga({totale, l.euro(QStringLiteral("txtTotaleVizarMorale"), 0)});
        if (x.aestimatio)
            t.riga({totale + QLatin1Char(' ') + x.parolaSinistro + QStringLiteral(" alla data del sinistro"),
                    l.euro(QStringLiteral("txtDevalutazioneDataSinistroE"), 1)});
        else
            t.riga({totale + QStringLiteral(" alla data del sinistro"), l.euro(QStringLiteral("txtTotaleVizarMorale"), 0)});
    }
    t.span(1, 1, 2);
    t.grassetto(1);
    t.totale(6, 10);
    t.totale(7, 10);
    t.fine();
}

void BloccoPatrimoniale(Contesto &x, const QString &lettera)
{
    const LettoreValori &l = x.l;
    Tabella t(x.vp, QStringLiteral("<90mm|<50mm|>40mm"));
    t.riga({QStringLiteral("Danno patrimoniale"), QString(), QString()});
    t.span(1, 1, 3);
    t.grassetto(1);
    const QString reddito = l.opzione(QStringLiteral("optTipoRedditoGenerica")) == 0 ? l.euro(QStringLiteral("txtRedditoEffettivo"), 0)
                                                                                      : l.euro(QStringLiteral("txtTriploPensione"), 0);
    const QString totaleDescrizione = QStringLiteral("Totale ") + lettera;
    if (x.morte) {
        t.riga({QStringLiteral("Reddito annuo del defunto: ") + reddito, QString(), QString()});
        const int q = l.opzione(QStringLiteral("optQuotaReddito"));
        const QString quota = q >= 0 && q < 4 ? Frazioni[q]
                                              : l.testo(QStringLiteral("txtNumReddito")) + QLatin1Char('/') + l.testo(QStringLiteral("txtDenReddito"));
        t.riga({QStringLiteral("Quota di reddito annuale attribuibile al congiunto: ") + l.euro(QStringLiteral("txtDPRedditoCongiunto"), 0)
                    + QStringLiteral(" (pari a ") + quota + QLatin1Char(')'),
                QString(), QString()});
        t.span(2, 1, 3);
        t.span(3, 1, 3);
        switch (l.opzione(QStringLiteral("optDPTipoPerditaReddito"))) {
        case 0: {
            QString testo = QStringLiteral("Perdita di reddito rapportata ad un arco di tempo determinato capitalizzata per ")
                            + l.testo(QStringLiteral("txtPerditaAnni")) + QStringLiteral(" anni ");
            if (l.importo(QStringLiteral("txtPerditaMesi")) > Money())
                testo += QStringLiteral("e ") + l.testo(QStringLiteral("txtPerditaMesi")) + QStringLiteral(" mesi ");
            testo += QStringLiteral("al ") + l.testo(QStringLiteral("txtTassoAnnuo")) + QStringLiteral("% annuo (formula del Valore Attuale)");
            t.riga({testo, QString(), QString()});
            t.span(4, 1, 3);
            break;
        }
        case 1:
            t.riga({QStringLiteral("Calcolo della capitalizzazione del reddito perso per l'intera vita presunta del congiunto danneggiato"),
                    QString(), QString()});
            t.riga({QStringLiteral("Tavola di sopravvivenza: ") + l.testo(QStringLiteral("cboTavolaSopravvivenzaReddito")),
                    QStringLiteral("Coefficiente di sopravvivenza: ") + l.testo(QStringLiteral("txtCoefficienteSopravvivenzaReddito")),
                    QString()});
            t.span(4, 1, 3);
            t.grassetto(4);
            t.span(5, 2, 2);
            t.sinistra(5, 2);
            break;
        default:
            t.riga({QStringLiteral("Liquidazione a forfait"), QString(), l.euro(QStringLiteral("txtForfaitReddito"), 0)});
            t.span(4, 1, 2);
            break;
        }
        t.riga({totaleDescrizione, QString(), l.euro(QStringLiteral("txtTotaleVizarPatrimoniale"), 0)});
        t.totale(t.righe(), 10, 2);
        t.fine();
        return;
    }
    t.riga({QStringLiteral("Reddito annuo: ") + reddito,
            QStringLiteral("Scarto tra vita fisica/lavorativa: ")
                + (l.importo(QStringLiteral("txtScarto")).isZero() ? QStringLiteral("--") : l.testo(QStringLiteral("txtScarto")) + QLatin1Char('%')),
            QString()});
    t.riga({QStringLiteral("Tavola di sopravvivenza: ") + l.testo(QStringLiteral("cboTavolaSopravvivenza")),
            QStringLiteral("Coeff. di sopravvivenza: ")
                + FormattaNumeroItaliano(l.importo(QStringLiteral("txtCoefficienteSopravvivenza")).toDouble(), 3, false),
            QString()});
    t.riga({lettera + QStringLiteral("1) Danno patrimoniale (specifica permanente)"),
            QStringLiteral("Punti ") + l.testo(QStringLiteral("txtInvaliditàSpecifica")) + QLatin1Char('%'), l.euro(QStringLiteral("txtDPSpecifica"), 0)});
    auto giorni = [&](int i) { return SemplicePiuTratto(l, QStringLiteral("txtDPGiorniIT(%1)").arg(i)); };
    t.riga({lettera + QStringLiteral("2) Danno invalidità temporanea al 100%"), QStringLiteral("Giorni ") + giorni(0),
            l.euro(QStringLiteral("txtDPParzialeITE"), 0)});
    for (int i = 1; i <= 4; ++i) {
        const QString nome = QStringLiteral("txtDPPercentualeIT(%1)").arg(i);
        const QString percentuale = SemplicePiuTratto(l, nome) == QLatin1String("--") ? QStringLiteral("--") : l.testo(nome) + QLatin1Char('%');
        t.riga({lettera + QString::number(i + 2) + QStringLiteral(") Danno invalidità temporanea al ") + percentuale,
                QStringLiteral("Giorni ") + giorni(i), l.euro(QStringLiteral("txtDPParzialeITE"), i)});
    }
    t.riga({totaleDescrizione, QString(), l.euro(QStringLiteral("txtDevalutazioneDataSinistroE"), 2)});
    t.span(2, 2, 2);
    t.span(3, 2, 2);
    t.totale(10, 10, 2);
    t.fine();
}

void BloccoBiologico(Contesto &x, const QString &L)
{
    const LettoreValori &l = x.l;
    // Table 1: the table values the amounts rest on.
    {
        Tabella t(x.vp, QStringLiteral("<55mm|<35mm|<70mm|<20mm"));
        t.riga({x.morte ? QStringLiteral("Danno biologico per malattia conseguente alla morte del congiunto")
                        : QStringLiteral("Danno non patrimoniale (biologico - Tabelle di liquidazione)"),
                QString(), QString(), QString()});
        auto utente = [&](const QString &nome) {
            return l.importo(nome, 0).isZero() ? QStringLiteral("--") : l.cifra(nome, 0);
        };
        t.riga({QStringLiteral("Punto tabellare di invalidità (")
                    + QString::number(ColonnaEtàTabella(l.importo(QStringLiteral("txtEtà")), x.v.intColonnaScelta)) + QStringLiteral(" anni):"),
                l.cifra(QStringLiteral("txtValorePuntoInterpolato"), 0), QStringLiteral("Punto scelto liberamente dall'utente:"),
                utente(QStringLiteral("txtMod_ValorePuntoInterpolato"))});
        t.riga({QStringLiteral("Diaria giornaliera da tabella:"), l.cifra(QStringLiteral("txtValoreGiornalieroITA"), 0),
                QStringLiteral("Diaria giornaliera scelta liberamente dall'utente:"), utente(QStringLiteral("txtMod_ValoreGiornalieroITA"))});
        t.span(1, 1, 4);
        t.grassetto(1, 1);
        t.grassetto(2);
        t.grassetto(3);
        t.fine();
    }
    // Table 2, straight after: the items, subtotals and totals.
    Tabella t(x.vp, QStringLiteral("<60mm|<80mm|>40mm"), false);
    auto semplice = [&](const QString &nome) { return SemplicePiuTratto(l, nome); };
    t.riga({L + QStringLiteral("1) Invalidità permanente (punti di I.P.: ") + l.testo(QStringLiteral("txtPuntiInvalidità")) + QStringLiteral("%)"),
            QString(), l.euro(QStringLiteral("txtIP"), 0)});
    // The personalised increase is printed whenever there is one, so that
    // the lines add up to the totals also without the aestimatio.
    const Money variazione = l.importo(QStringLiteral("txtAumentoDiminuzione"));
    if (!variazione.isZero())
        t.riga({QStringLiteral("Sub totale ") + L + QStringLiteral("1) ")
                    + (variazione > Money() ? QStringLiteral("aumentato") : QStringLiteral("diminuito")) + QStringLiteral(" dall'utente del ")
                    + NumeroSemplice(variazione > Money() ? variazione : -variazione) + QStringLiteral("% (cd. punto variabile)"),
                QString(), l.euro(QStringLiteral("txtIPModificata"), 0)});
    else
        t.riga({QString(), QString(), QString()});
    const QString subtotale = QStringLiteral("Sub totale ") + L;
    const QString permanente = x.aestimatio ? (x.morte ? l.euro(QStringLiteral("txtRiepilogoCongiunto"), 2)
                                                       : l.euro(QStringLiteral("txtDevalutazioneFineTemporanea"), 0))
                                            : (x.morte ? l.euro(QStringLiteral("txtRiepilogoCongiunto"), 0)
                                                       : l.euro(QStringLiteral("txtIPModificata"), 0));
    t.riga({subtotale + QStringLiteral("1) ") + (x.aestimatio ? x.parolaFineTemporanea + QLatin1Char(' ') : QString())
                + QStringLiteral("alla data della fine della invalidità temporanea"),
            QString(), permanente});
    t.riga({L + QStringLiteral("2) Invalidità temporanea al 100%"), QStringLiteral("Giorni ") + semplice(QStringLiteral("txtGiorniITA")),
            l.euro(QStringLiteral("txtITA"), 0)});
    for (int i = 0; i < 4; ++i)
        t.riga({L + QString::number(i + 3) + QStringLiteral(") Invalidità temporanea al ")
                    + semplice(QStringLiteral("txtPercentualeITP(%1)").arg(i)) + QLatin1Char('%'),
                QStringLiteral("Giorni ") + semplice(QStringLiteral("txtGiorniITP(%1)").arg(i)), l.euro(QStringLiteral("txtParzialeITPE"), i)});
    // The temporary damage is carried to the accident date: its word is that date's.
    const QString temporanea = x.aestimatio ? (x.morte ? l.euro(QStringLiteral("txtRiepilogoCongiunto"), 6)
                                                       : l.euro(QStringLiteral("txtDevalutazioneDataSinistroE"), 0))
                                            : (x.morte ? l.euro(QStringLiteral("txtRiepilogoCongiunto"), 4)
                                                       : l.euro(QStringLiteral("txtRiepilogoDBTemp"), 0));
    t.riga({subtotale + QStringLiteral("2)-") + L + QStringLiteral("6) ") + (x.aestimatio ? x.parolaSinistro + QLatin1Char(' ') : QString())
                + QStringLiteral("alla data del sinistro"),
            QString(), temporanea});
    t.riga({QStringLiteral("Totale ") + L, QString(), l.euro(QStringLiteral("txtTotaleVizarBiologico"), 0)});
    // The two subtotals above as they are printed, so that the total is
    // their sum, as the summary's total is.
    auto riga = [&](const QString &nome, int i) { return l.importo(nome, i).roundedHalfAwayFromZero(2); };
    Money alleDate;
    if (x.aestimatio)
        alleDate = x.morte ? riga(QStringLiteral("txtRiepilogoCongiunto"), 2) + riga(QStringLiteral("txtRiepilogoCongiunto"), 6)
                           : riga(QStringLiteral("txtDevalutazioneFineTemporanea"), 0)
                                 + riga(QStringLiteral("txtDevalutazioneDataSinistroE"), 0);
    else
        alleDate = x.morte ? riga(QStringLiteral("txtRiepilogoCongiunto"), 0) + riga(QStringLiteral("txtRiepilogoCongiunto"), 4)
                           : riga(QStringLiteral("txtRiepilogoDBPerm"), 0) + riga(QStringLiteral("txtRiepilogoDBTemp"), 0);
    t.riga({QStringLiteral("Totale ") + L + QLatin1Char(' ') + (x.aestimatio ? x.parolaFineTemporanea + QLatin1Char(' ') : QString())
                + QStringLiteral("alle date indicate"),
            QString(), TestoImporto(x.c, alleDate)});
    for (int r : {1, 2, 3, 9, 10, 11})
        t.span(r, 1, 2);
    for (int r : {3, 9, 10, 11}) {
        t.destra(r, 1);
        t.grassetto(r);
    }
    t.punti(3, 9);
    t.punti(9, 9);
    t.punti(10, 10);
    t.punti(11, 10);
    t.fine();
}

void BlocchiFinali(Contesto &x)
{
    const LettoreValori &l = x.l;
    const QString formato = QStringLiteral("<140mm|>40mm");
    {
        Tabella t(x.vp, formato);
        t.riga({QStringLiteral("Danni materiali"), QString()});
        t.riga({QStringLiteral("D1) Danni a cose"), l.euro(QStringLiteral("txtDMDanniACose"), 0)});
        t.riga({QStringLiteral("D2) Spese mediche"), l.euro(QStringLiteral("txtDMSpeseMediche"), 0)});
        t.riga({QStringLiteral("D3) Altre spese"), l.euro(QStringLiteral("txtDMAltreSpese"), 0)});
        t.riga({QStringLiteral("D4) Spese legali"), l.euro(QStringLiteral("txtDMSpeseLegali"), 0)});
        t.riga({QStringLiteral("Totale D"), l.euro(QStringLiteral("txtRiepilogoDMat2"), 0)});
        t.span(1, 1, 2);
        t.grassetto(1, 1);
        t.totale(6, 10);
        t.fine();
    }
    {
        Tabella t(x.vp, formato);
        t.riga({QStringLiteral("Altri danni"), QString()});
        for (int i = 0; i < 5; ++i) {
            const QString descrizione = l.testo(QStringLiteral("txtAltriDanniDescrizione"), i);
            t.riga({QLatin1Char('E') + QString::number(i + 1) + QStringLiteral(") ") + (descrizione.isEmpty() ? QStringLiteral("--") : descrizione),
                    l.euro(QStringLiteral("txtAltriDanniImportoE"), i)});
        }
        t.riga({QStringLiteral("Totale E"), l.euro(QStringLiteral("txtDevalutazioneDataSinistroE"), 3)});
        t.span(1, 1, 2);
        t.grassetto(1, 1);
        t.totale(7, 10);
        t.fine();
    }
    Tabella t(x.vp, formato);
    t.riga({QStringLiteral("Acconti versati al danneggiato"), l.euro(QStringLiteral("txtTotaleAcconti"), 0)});
    t.riga({QString(), QString()});
    t.riga({QStringLiteral("Rivalutazione (dalla data del sinistro alla data della liquidazione)"), l.euro(QStringLiteral("txtImportoE"), 3)});
    t.riga({QStringLiteral("Interessi ") + DescrizioneInteressi(x.v), l.euro(QStringLiteral("txtImportoE"), 2)});
    t.riga({QStringLiteral("Totale dovuto"), l.euro(QStringLiteral("txtImportoE"), 6)});
    // A total of 0 or less says what it means.
    const QString nessunImporto = RigaNessunImportoDovuto(x.v, x.c);
    if (!nessunImporto.isEmpty()) {
        t.riga({nessunImporto, QString()});
        t.span(6, 1, 2);
        t.destra(6, 1);
    }
    t.span(2, 1, 2);
    t.destra(5, 1);
    for (int r : {1, 3, 4, 5})
        t.grassetto(r);
    t.punti(5, 10);
    t.fine();
}

} // namespace

std::optional<Money> BaseMorte(const ValoriCalcoloVizar &v, int corniceCalcolata)
{
    const ContestoStampa c;
    const LettoreValori l{v, c};
    struct Cornice
    {
        int frame, freccia;
        const char *calcolato, *utente;
    };
    const Cornice cornici[] = {{corniceCalcolata, 24, "txtVizarMoraleSuBiologico", "txtMod_VizarMoraleSuBiologico"},
                               {2, 18, "txtImportoMedio", "txtMod_ImportoUtente"},
                               {3, 22, "txtImportoUnico", "txtMod_ImportoUtente"}};
    for (const Cornice &c : cornici)
        if (l.visibile(QStringLiteral("frmMorte"), c.frame))
            return l.importo(QLatin1String(l.visibile(QStringLiteral("imgFreccia"), c.freccia) ? c.calcolato : c.utente), 0);
    return std::nullopt;
}

QString ParolaDirezione(const QDate &data, const QDate &dDecorrenzaTabella)
{
    return data >= dDecorrenzaTabella ? QStringLiteral("rivalutato") : QStringLiteral("devalutato");
}

int ColonnaEtàTabella(Money età, int intColonnaScelta)
{
    const Money cento = Money::fromInteger(100);
    if (età >= cento)
        return 100;
    const int anni = int(età.raw() / Money::Scala);
    return intColonnaScelta == 0 ? anni : std::min(anni + 1, 100);
}

QString DescrizioneInteressi(const ValoriCalcoloVizar &v)
{
    if (v.opzione(QStringLiteral("optApplicaInteressi")) != 0)
        return QString();
    QString d = v.opzione(QStringLiteral("optTasso")) == 0
                    ? QStringLiteral("legali")
                    : QStringLiteral("al tasso libero del ") + FormattaNumeroItaliano(v.importo(QStringLiteral("txtTassoLibero")).toDouble(), 2, false)
                          + QLatin1Char('%');
    switch (v.opzione(QStringLiteral("optSuQualeCapitale"))) {
    case 0:
        d += QStringLiteral(" sul capitale via via rivalutato");
        switch (v.opzione(QStringLiteral("optFrequenzaRivalutazione"))) {
        case 0: d += QStringLiteral(" annualmente"); break;
        case 1: d += QStringLiteral(" mensilmente"); break;
        case 2: d += QStringLiteral(" dopo 365 giorni"); break;
        default: break;
        }
        break;
    case 1: d += QStringLiteral(" sul capitale integralmente rivalutato"); break;
    case 2: d += QStringLiteral(" sul capitale puro"); break;
    default: break;
    }
    return d;
}

void CreaProspettoSintetico(Impaginatore &vp, const ValoriCalcoloVizar &v, const ContestoStampa &c)
{
    Contesto x{vp, v, c, LettoreValori{v, c}, v.bVizarDaMorte, v.bApplicaAestimatio,
               ParolaDirezione(v.dDataFineInvaliditàTemporanea, v.dDecorrenzaTabella),
               ParolaDirezione(DataDaTesto(v.testo(QStringLiteral("txtDataSinistro"))), v.dDecorrenzaTabella)};

    InizioDocumentoPratica(vp, c, QStringLiteral("20mm"), QStringLiteral("15mm"), QStringLiteral("2cm"));
    vp.impostaXCorrente("2cm");
    vp.impostaYCorrente("2cm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaGrassetto(true);
    vp.scriviParagrafo(x.morte ? QStringLiteral("Liquidazione del danno da morte") : QStringLiteral("Liquidazione del danno"));
    vp.impostaGrassetto(false);
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.impostaCarattere(QStringLiteral("Arial"), 8);

    vp.impostaYCorrente("25mm");
    TabellaPratica(x);
    TabellaDanneggiato(x);
    if (x.morte) {
        BloccoNonPatrimoniale(x, QStringLiteral("A"));
        BloccoPatrimoniale(x, QStringLiteral("B"));
        BloccoBiologico(x, QStringLiteral("C"));
    } else {
        BloccoBiologico(x, QStringLiteral("A"));
        BloccoNonPatrimoniale(x, QStringLiteral("B"));
        BloccoPatrimoniale(x, QStringLiteral("C"));
    }
    BlocchiFinali(x);

    PiePaginaEFinePratica(vp, c);
}
