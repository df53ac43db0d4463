#include "tables/StampeTabelle.h"

#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "core/Valori.h"
#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/LookupTribunali.h"

#include <QGuiApplication>

namespace {

MostraAnteprimaTabelle &mostraAnteprima()
{
    static MostraAnteprimaTabelle m;
    return m;
}

// The system's button-face colour of the shaded heading rows.
const QColor ColoreFacciaPulsante(0xF0, 0xF0, 0xF0);

void titolo(Impaginatore &vp, const QString &testo)
{
    vp.impostaYCorrente("25mm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaSpazioDopo("10mm");
    vp.impostaGrassetto(true);
    vp.scriviParagrafo(testo);
    vp.impostaGrassetto(false);
    vp.impostaSpazioDopo("0mm");
}

// A new document in Arial 12 with its page setup; the header and footer
// distances of 12.5 mm where the printout sets them.
void nuovoDocumento(Impaginatore &vp, bool orizzontale, Misura sinistro, Misura destro, Misura superiore, Misura inferiore,
                    bool distanze)
{
    vp.impostaOrizzontale(orizzontale);
    vp.iniziaDocumento();
    vp.impostaCarattere(QStringLiteral("Arial"), 12);
    vp.impostaMargini(sinistro, destro, superiore, inferiore);
    if (distanze) {
        vp.impostaDistanzaIntestazione("12.5mm");
        vp.impostaDistanzaPiePagina("12.5mm");
    }
}

QStringList intestazioneFascia(int fascia)
{
    QStringList r{QStringLiteral("Invalidità")};
    for (int a = 10 * fascia + 1; a <= 10 * fascia + 10; ++a)
        r << QString::number(a);
    return r;
}

QString suffissoValuta(bool euro)
{
    return euro ? QStringLiteral(" - Valori in Euro") : QStringLiteral(" - Valori in Lire");
}

const QString FormatoPunti11 =
    QStringLiteral(">25mm|>24mm|>24mm|>24mm|>24mm|>24mm|>24mm|>24mm|>24mm|>24mm|>24mm");

// The ten point-table blocks read from the archive (macro-permanent and
// court printouts): euro "#,##0.00", lire from the cent-rounded euro.
void blocchiPunti(Impaginatore &vp, const std::vector<RigaTabellaPunti> &righe, bool euro)
{
    for (int b = 0; b < 10; ++b) {
        vp.impostaRigatura(3);
        vp.iniziaTabella();
        QList<QStringList> corpo;
        for (const RigaTabellaPunti &r : righe) {
            QStringList celle{FormattaNumeroItaliano(r.Invalidità, 0)};
            for (int a = 10 * b + 1; a <= 10 * b + 10; ++a) {
                const double v = r.età[a - 1].value_or(0);
                celle << (euro ? TestoEuro(v) : TestoLireDaEuroAlCentesimo(v));
            }
            corpo << celle;
        }
        if (!corpo.isEmpty())
            vp.aggiungiRighe(FormatoPunti11, intestazioneFascia(b), corpo);
        vp.fineTabella();
        if (b < 9)
            vp.nuovaPagina();
    }
}

// The currency heading of the court printout's later pages: centred on
// 135 mm at 1.5 cm from the top, as the court's name; a name that would run
// into it sends it to the line below. Measured in the header's font (Arial 10
// bold), so the document's top margin can make room for that line.
struct PostoValuta
{
    double xMm = 0;
    double yTwips = 0;
    double rigaTwips = 0;   // the height of a line of the header
    bool sotto = false;
};

const double RigaNomeTwips = Twips(QStringLiteral("1.5cm"));

QString TestoValuta(bool bValoriInEuro)
{
    return bValoriInEuro ? QStringLiteral("Valori in EURO") : QStringLiteral("Valori in LIRE");
}

PostoValuta PostoTestoValuta(double margineSinistro, const QString &nomeMostrato, bool bValoriInEuro)
{
    Impaginatore misura;
    misura.impostaCarattere(QStringLiteral("Arial"), 10);
    misura.impostaGrassetto(true);
    PostoValuta p;
    p.xMm = (270.0 - MillimetriInteri(misura.larghezzaTesto(TestoValuta(bValoriInEuro)))) / 2.0;
    p.yTwips = RigaNomeTwips;
    p.rigaTwips = misura.altezzaRigaTesto();
    // A blank's width between the two, at least.
    const double fineNome = margineSinistro + misura.larghezzaTesto(nomeMostrato + QLatin1Char(' '));
    if (fineNome > Twips(QStringLiteral("%1mm").arg(p.xMm))) {
        p.sotto = true;
        p.yTwips += p.rigaTwips;
    }
    return p;
}

// The top margin of the court printout: the Part's 20 mm, or below the
// header's second line when the currency heading goes there.
double MargineSuperioreTribunali(double margineSinistro, const QString &nomeMostrato, bool bValoriInEuro)
{
    const double margine = Twips(QStringLiteral("20mm"));
    const PostoValuta p = PostoTestoValuta(margineSinistro, nomeMostrato, bValoriInEuro);
    if (!p.sotto)
        return margine;
    return std::max(margine, p.yTwips + p.rigaTwips + Twips(QStringLiteral("2mm")));
}

} // namespace

TestiPaginaTabelle TestiPaginaConUtente(double fineNumeroMm)
{
    TestiPaginaTabelle t;
    t.fineNumeroMm = fineNumeroMm;
    t.rigaUtente = true;
    const InfoUtente u = LeggiInfoUtente();
    t.strNome = u.strNome;
    t.strSocietà = u.strSocietà;
    return t;
}

// ------------------------------------------------------------- pension

void CreaProspettoPensione(Impaginatore &vp, const QList<QStringList> &righe)
{
    nuovoDocumento(vp, false, "15mm", "15mm", "20mm", "20mm", true);
    titolo(vp, QStringLiteral("TABELLA DELLA PENSIONE SOCIALE"));
    vp.impostaDimensione(6);
    vp.impostaAllineamento(Allineamento::Sinistra);
    if (!righe.isEmpty()) {
        vp.impostaRigatura(7);
        vp.iniziaTabella();
        vp.aggiungiRighe(QStringLiteral("^15mm|^15mm|^25mm|^25mm|^25mm|^25mm|^25mm|^25mm"),
                         {QStringLiteral("Dal"), QStringLiteral("Al"), QStringLiteral("Pensione mensile"),
                          QStringLiteral("Pensione maggiorata mensile"), QStringLiteral("Pensione annua"),
                          QStringLiteral("Pensione maggiorata annua"), QStringLiteral("Triplo della pensione"),
                          QStringLiteral("Triplo della pensione maggiorata")},
                         righe);
        vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
        for (int c = 1; c <= 8; ++c)
            vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, c, c <= 2 ? Allineamento::Centro : Allineamento::Destra);
        vp.impostaCellaAllineamento(0, Impaginatore::TutteLeColonne, Allineamento::Centro);
        vp.fineTabella();
    }
    vp.fineDocumento();
}

OpzioniAnteprima OpzioniStampaPensione()
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa della tabella della pensione sociale");
    o.strPrefissoFile = QStringLiteral("Pensione_");
    o.strNomeFinestra = QStringLiteral("StampaPensione");
    o.testiPagina = TestiPaginaConUtente(180);
    return o;
}

// ------------------------------------------------------------ survival

void CreaProspettoSopravvivenza(Impaginatore &vp, const QString &testoTitolo, const QList<QStringList> &righe)
{
    nuovoDocumento(vp, false, "20mm", "20mm", "20mm", "20mm", true);
    titolo(vp, testoTitolo);
    vp.impostaDimensione(10);
    vp.impostaAllineamento(Allineamento::Centro);
    if (!righe.isEmpty()) {
        vp.impostaRigatura(3);
        vp.iniziaTabella();
        QList<QStringList> corpo;
        for (const QStringList &r : righe) {
            // The coefficient as shown (four decimals) printed with three.
            const double c = LeggiDoubleItaliano(r.value(1)).value_or(0);
            corpo << QStringList{r.value(0), FormattaNumeroItaliano(c, 3, false)};
        }
        vp.aggiungiRighe(QStringLiteral("^30mm|^30mm"), {QStringLiteral("ETA'"), QStringLiteral("COEFFICIENTE")}, corpo);
        vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
        vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 1, Allineamento::Sinistra);
        vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 2, Allineamento::Destra);
        vp.fineTabella();
    }
    vp.fineDocumento();
}

OpzioniAnteprima OpzioniStampaSopravvivenza(const QString &testoTitolo)
{
    OpzioniAnteprima o;
    o.strTitolo = testoTitolo;
    o.strPrefissoFile = QStringLiteral("TabSopravvivenza_");
    o.strNomeFinestra = QStringLiteral("StampaSopravvivenza");
    o.testiPagina = TestiPaginaConUtente(180);
    return o;
}

// --------------------------------------------------------- point table

void CreaProspettoTabellaPunti(Impaginatore &vp, const QString &testoTitolo, bool bValoriInEuro, const GriglieFasce &griglie)
{
    nuovoDocumento(vp, true, "20mm", "20mm", "20mm", "20mm", true);
    titolo(vp, testoTitolo + suffissoValuta(bValoriInEuro));
    vp.impostaDimensione(10);
    vp.impostaAllineamento(Allineamento::Sinistra);
    const QString formato = QStringLiteral("^25mm|^23mm|^23mm|^23mm|^23mm|^23mm|^23mm|^23mm|^23mm|^23mm|^23mm");
    for (int n = 0; n < 10; ++n) {
        vp.impostaRigatura(3);
        vp.iniziaTabella();
        if (!griglie[n].isEmpty()) {
            vp.aggiungiRighe(formato, intestazioneFascia(n), griglie[n]);
            vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
            vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 1, Allineamento::Centro);
            for (int c = 2; c <= 11; ++c)
                vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, c, Allineamento::Destra);
            vp.impostaCellaAllineamento(0, Impaginatore::TutteLeColonne, Allineamento::Centro);
        }
        vp.fineTabella();
        if (n < 9)
            vp.nuovaPagina();
    }
    vp.fineDocumento();
}

OpzioniAnteprima OpzioniStampaTabellaPunti(const QString &testoTitolo)
{
    OpzioniAnteprima o;
    o.strTitolo = testoTitolo;
    o.strPrefissoFile = QStringLiteral("TabellaPunti_");
    o.strNomeFinestra = QStringLiteral("StampaTabellaPunti");
    o.testiPagina = TestiPaginaConUtente(270);
    return o;
}

// ----------------------------------------------------- macro-permanent

void CreaProspettoMacropermanente(Impaginatore &vp, Database &db, const QString &strTabella, bool bValoriInEuro)
{
    // Only the catalogue's macro-permanent point tables are printed here.
    const QString nome = db.TabellaVerificata(strTabella);
    if (!nome.startsWith(QStringLiteral("DB_MACROpermanente"), Qt::CaseInsensitive))
        throw DatabaseError(QStringLiteral("La tabella \"%1\" non è una tabella della macropermanente.").arg(strTabella),
                            0, DatabaseError::Causa::TabellaSconosciuta);
    const auto righe = LeggiTabellaPunti(db, nome);
    if (!righe)
        throw DatabaseError(righe.messaggio());
    nuovoDocumento(vp, true, "20mm", "20mm", "20mm", "15mm", false);
    titolo(vp, QStringLiteral("Stampa ") + strTabella + suffissoValuta(bValoriInEuro));
    vp.impostaDimensione(8);
    vp.impostaAllineamento(Allineamento::Sinistra);
    blocchiPunti(vp, *righe, bValoriInEuro);
    vp.fineDocumento();
}

OpzioniAnteprima OpzioniStampaMacropermanente(const QString &strTabella)
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa ") + strTabella;
    o.strPrefissoFile = QStringLiteral("Macropermanente_");
    o.strNomeFinestra = QStringLiteral("StampaMacropermanente");
    o.testiPagina = TestiPaginaConUtente(270);
    return o;
}

// ------------------------------------------------------- court tables

DatiProspettoTribunale LeggiDatiProspettoTribunale(Database &db, const QString &nomeMostrato)
{
    DatiProspettoTribunale dati;
    dati.nomeMostrato = nomeMostrato;
    const QString chiave = ChiaveDaNome(nomeMostrato);
    const auto tabella = RecuperaTabellaUtilizzata(db, chiave);
    if (!tabella)
        throw DatabaseError(tabella.messaggio());
    const QString tabellaUtilizzata = ChiaveDaNome(*tabella);
    const auto dettaglio = LeggiDettaglioTribunale(db, tabellaUtilizzata);
    if (!dettaglio)
        throw DatabaseError(dettaglio.messaggio());
    auto punti = LeggiTabellaPunti(db, NomeTabellaPunti(tabellaUtilizzata));
    if (!punti)
        throw DatabaseError(punti.messaggio());
    dati.dettaglio = *dettaglio;
    dati.punti = std::move(*punti);
    dati.morte = LeggiVizarMorte(db, ChiaveVizarMorte(db, chiave, tabellaUtilizzata));
    return dati;
}

void CreaProspettoTabelleTribunali(Impaginatore &vp, Database &db, const QString &nomeMostrato, bool bValoriInEuro)
{
    CreaProspettoTabelleTribunali(vp, LeggiDatiProspettoTribunale(db, nomeMostrato), bValoriInEuro);
}

void CreaProspettoTabelleTribunali(Impaginatore &vp, const DatiProspettoTribunale &dati, bool bValoriInEuro)
{
    const DettaglioTribunale &d = dati.dettaglio;
    const QString euro = Funzioni().strSimboloEuro + QStringLiteral(". ");

    nuovoDocumento(vp, true, "20mm", "20mm", "20mm", "15mm", false);
    vp.impostaMargineSuperiore(MargineSuperioreTribunali(vp.margineSinistro(), dati.nomeMostrato, bValoriInEuro));
    titolo(vp, QStringLiteral("Stampa ") + dati.nomeMostrato + suffissoValuta(bValoriInEuro));
    vp.impostaDimensione(12);
    vp.impostaAllineamento(Allineamento::Sinistra);

    QString periodo = QStringLiteral("dal ") + TestoData(d.DataDecorrenza);
    if (d.DataDecorrenzaFine)
        periodo += QStringLiteral(" al ") + TestoData(d.DataDecorrenzaFine);
    vp.impostaRigatura(0);
    vp.impostaSpazioPrima("2mm");
    vp.impostaSpazioDopo("2mm");
    vp.iniziaTabella();
    vp.aggiungiRighe(QStringLiteral("<80mm|<170mm"), {},
                     {{QStringLiteral("CRITERI DI LIQUIDAZIONE")},
                      {QString(), QString()},
                      {QStringLiteral("Tabella utilizzata:"), d.TestoTabellaUtilizzata},
                      {QStringLiteral("Periodo di validità:"), periodo},
                      {QString(), QString()},
                      {QStringLiteral("Invalidità Temporanea Assoluta (ITA):"),
                       euro + d.TemporaneaAssoluta.formatItalian(2) + QStringLiteral(" al giorno")},
                      {QStringLiteral("Invalidità Temporanea Parziale (ITP):"),
                       euro + d.TemporaneaParziale.formatItalian(2) + QStringLiteral(" al giorno")},
                      {QStringLiteral("Degenza ospedaliera:"),
                       euro + d.DegenzaOspedaliera.formatItalian(2) + QStringLiteral(" per ogni giorno di")},
                      {QStringLiteral("Intervento chirurgico:"),
                       euro + d.InterventoChirurgico.formatItalian(2) + QStringLiteral(" per ciascun intervento")},
                      {QString(), QString()},
                      {QStringLiteral("Criterio di calcolo del danno morale:"),
                       d.MetodoCalcoloVizarMorale.value_or(QStringLiteral("--"))}});
    vp.impostaCellaSpan(1, 1, 2);
    vp.impostaCellaAllineamento(1, 1, Allineamento::Sinistra);
    vp.impostaCellaGrassetto(1, 1, true);
    vp.impostaCellaSfondo(1, 1, ColoreFacciaPulsante);
    vp.impostaCellaSpan(2, 1, 2);
    vp.fineTabella();
    vp.nuovaPagina();

    const std::vector<RigaVizarMorte> &morte = dati.morte;
    QString formato = QStringLiteral("<80mm|<170mm");
    QStringList intestazione;
    if (!morte.empty()) {
        const RigaVizarMorte &p = morte.front();
        if (p.ImportoUnico > Money()) {
            formato = QStringLiteral("<120mm|>35mm|<105mm");
            intestazione = {QStringLiteral("Danneggiato"), QStringLiteral("Importo unico"), QStringLiteral("Annotazioni")};
        } else if (p.ImportoMinimo > Money()) {
            formato = QStringLiteral("<100mm|>35mm|>35mm|<90mm");
            intestazione = {QStringLiteral("Danneggiato"), QStringLiteral("Importo minimo"), QStringLiteral("Importo massimo"),
                            QStringLiteral("Annotazioni")};
        } else {
            formato = QStringLiteral("<135mm|<125mm");
            intestazione = {QStringLiteral("Danneggiato"), QStringLiteral("Annotazioni")};
        }
    }
    vp.impostaDimensione(10);
    vp.impostaRigatura(0);
    vp.iniziaTabella();
    QList<QStringList> righeMorte{{QStringLiteral("DANNO DA MORTE")}, {QString()}, intestazione};
    for (const RigaVizarMorte &r : morte) {
        QStringList celle{r.Superstite};
        if (r.ImportoMinimo > Money())
            celle << r.ImportoMinimo.formatItalian(2) << r.ImportoMassimo.formatItalian(2);
        if (r.ImportoUnico > Money())
            celle << r.ImportoUnico.formatItalian(2);
        celle << r.CriterioVizarDaMorte;
        righeMorte << celle;
    }
    vp.aggiungiRighe(formato, {}, righeMorte);
    // The title row is set as a whole: its band runs across every column.
    vp.impostaCellaAllineamento(1, Impaginatore::TutteLeColonne, Allineamento::Sinistra);
    vp.impostaCellaDimensione(1, Impaginatore::TutteLeColonne, 12);
    vp.impostaCellaGrassetto(1, Impaginatore::TutteLeColonne, true);
    vp.impostaCellaSfondo(1, Impaginatore::TutteLeColonne, ColoreFacciaPulsante);
    vp.impostaCellaAllineamento(3, Impaginatore::TutteLeColonne, Allineamento::Centro);
    vp.impostaCellaGrassetto(3, Impaginatore::TutteLeColonne, true);
    vp.impostaCellaSfondo(3, Impaginatore::TutteLeColonne, ColoreFacciaPulsante);
    vp.fineTabella();
    vp.nuovaPagina();

    vp.impostaDimensione(8);
    vp.impostaSpazioPrima("0mm");
    vp.impostaSpazioDopo("0mm");
    blocchiPunti(vp, dati.punti, bValoriInEuro);
    vp.fineDocumento();
}

OpzioniAnteprima OpzioniStampaTabelleTribunali(const QString &nomeMostrato, bool bValoriInEuro)
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa ") + nomeMostrato;
    o.strNomeFinestra = QStringLiteral("StampaTabelleTribunali");
    o.bSalva = false;
    TestiPaginaTabelle t = TestiPaginaConUtente(270);
    // Pages after the first carry the court and the currency.
    t.aggiuntivi = [nomeMostrato, bValoriInEuro](Impaginatore &vp, int pagina, int) {
        if (pagina == 1)
            return;
        vp.impostaXCorrente(vp.margineSinistro());
        vp.impostaYCorrente(RigaNomeTwips);
        vp.scriviTesto(nomeMostrato);
        const PostoValuta p = PostoTestoValuta(vp.margineSinistro(), nomeMostrato, bValoriInEuro);
        vp.impostaXCorrente(QStringLiteral("%1mm").arg(p.xMm));
        vp.impostaYCorrente(p.yTwips);
        vp.scriviTesto(TestoValuta(bValoriInEuro));
    };
    o.testiPagina = t;
    return o;
}

// ------------------------------------------------------------ showing

void ImpostaMostraAnteprimaTabelle(MostraAnteprimaTabelle mostra)
{
    mostraAnteprima() = std::move(mostra);
}

void MostraAnteprima(AnteprimaStampa &anteprima)
{
    if (mostraAnteprima())
        mostraAnteprima()(anteprima);
    else
        anteprima.exec();
}
