#include "tables/StampeWordTabelle.h"

#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "ui/Messaggi.h"
#include "ui/Word.h"
#include "tables/DatiTabelle.h"

static void caricaModelliTabelle() { Q_INIT_RESOURCE(ModelliTabelle); }

namespace {

// The common frame, with the templates of the tables loaded first.
template <typename F>
void documento(const QString &modello, F corpo)
{
    caricaModelliTabelle();
    ScriviDocumentoDaModello(modello, true, corpo);
}

// Cells typed one after another, a move right between cells and between
// rows (Word adds the rows), none after the last.
void scriviRighe(const QList<QStringList> &righe)
{
    for (qsizetype r = 0; r < righe.size(); ++r) {
        const QStringList &celle = righe.at(r);
        for (qsizetype c = 0; c < celle.size(); ++c) {
            WordScrivi(celle.at(c));
            if (c + 1 < celle.size())
                WordCellaADestra(1);
        }
        if (r + 1 < righe.size())
            WordCellaADestra(1);
    }
}

// The next block of ten ages: the template's table entry again, on a page
// of its own at the end of the document.
void tabellaSuPaginaNuova()
{
    WordFineDocumento();
    WordNuovoParagrafo();
    WordInterruzionePagina();
    WordInserisciGlossario(QStringLiteral("tabella"));
}

} // namespace

void StampaTabellaPuntiWord(const QString &titolo, const GriglieFasce &griglie, StileValoriWord stile)
{
    documento(QStringLiteral("Tabella punti.dot"), [&] {
        WordVaiASegnalibro(QStringLiteral("titolo"));
        if (stile == StileValoriWord::SoloTitolo)
            WordScrivi(titolo);
        else
            WordScrivi(titolo + QChar(11) +
                       (stile == StileValoriWord::Euro ? QStringLiteral("Valori in Euro") : QStringLiteral("Valori in Lire")));
        for (int b = 0; b < 10; ++b) {
            WordVaiASegnalibro(QStringLiteral("inizio"));
            if (stile == StileValoriWord::Lire) {
                WordSelezionaTabella();
                WordCarattere(QStringLiteral("Arial"), 8);
                WordInizioDocumento();
                WordVaiASegnalibro(QStringLiteral("inizio"));
            }
            for (int a = 10 * b + 1; a <= 10 * b + 10; ++a) {
                WordScrivi(QString::number(a));
                WordCellaADestra(1);
            }
            scriviRighe(griglie[b]);
            if (b < 9)
                tabellaSuPaginaNuova();
        }
    });
}

void StampaSopravvivenzaWord(const QString &titolo, const QList<QStringList> &righe)
{
    documento(QStringLiteral("Tabella sopravvivenza.dot"), [&] {
        WordVaiASegnalibro(QStringLiteral("titolo"));
        WordScrivi(titolo);
        WordVaiASegnalibro(QStringLiteral("inizio"));
        scriviRighe(righe);
    });
}

void StampaPensioneWord(const QList<QStringList> &righe)
{
    documento(QStringLiteral("Pensione sociale.dot"), [&] {
        WordVaiASegnalibro(QStringLiteral("titolo"));
        WordScrivi(QStringLiteral("TABELLA DELLA PENSIONE SOCIALE"));
        WordVaiASegnalibro(QStringLiteral("inizio"));
        scriviRighe(righe);
    });
}

void StampaProspettoTribunaleWord(Database &db, const QString &nomeMostrato)
{
    documento(QStringLiteral("Prospetto Tribunale.dot"), [&] {
        // Read inside the print: a missing row is told as the print's failure.
        const DatiProspettoTribunale dati = LeggiDatiProspettoTribunale(db, nomeMostrato);
        const DettaglioTribunale &d = dati.dettaglio;
        const auto importi = TestiImportiTribunale(d, Funzioni().strSimboloEuro, false);
        const QList<QPair<QString, QString>> generali = {
            {QStringLiteral("titolo"), nomeMostrato},
            {QStringLiteral("tabellautilizzata"), d.TestoTabellaUtilizzata},
            {QStringLiteral("periodo"), TestoPeriodoTribunale(d)},
            {QStringLiteral("ita"), importi[0]},
            {QStringLiteral("itp"), importi[1]},
            {QStringLiteral("degenza"), importi[2]},
            {QStringLiteral("interventi"), importi[3]},
            {QStringLiteral("dannomorale"), d.MetodoCalcoloVizarMorale.value_or(QStringLiteral("--"))}};
        for (const auto &[segnalibro, testo] : generali) {
            WordVaiASegnalibro(segnalibro);
            WordScrivi(testo);
        }

        // The first row's amounts choose the table; each row then gives the
        // cells its own amounts call for.
        WordVaiASegnalibro(QStringLiteral("dannodamorte"));
        if (!dati.morte.empty()) {
            const RigaVizarMorte &prima = dati.morte.front();
            const QString voce = prima.ImportoMinimo > Money()  ? QStringLiteral("minimomassimo")
                                 : prima.ImportoUnico > Money() ? QStringLiteral("importounico")
                                                                 : QStringLiteral("soloannotazioni");
            WordInserisciGlossario(voce);
            WordVaiASegnalibro(voce);
            QList<QStringList> righe;
            for (const RigaVizarMorte &r : dati.morte) {
                QStringList celle{r.Superstite};
                if (r.ImportoMinimo > Money())
                    celle << r.ImportoMinimo.formatItalian(2) << r.ImportoMassimo.formatItalian(2);
                if (r.ImportoUnico > Money())
                    celle << r.ImportoUnico.formatItalian(2);
                righe << (celle << r.CriterioVizarDaMorte);
            }
            scriviRighe(righe);
        }

        for (int b = 0; b < 10; ++b) {
            WordVaiASegnalibro(QStringLiteral("intestazione"));
            QStringList età;
            for (int a = 10 * b + 1; a <= 10 * b + 10; ++a)
                età << QString::number(a);
            scriviRighe({età});
            WordVaiASegnalibro(QStringLiteral("valori"));
            QList<QStringList> righe;
            for (const RigaTabellaPunti &r : dati.punti) {
                QStringList celle{QString::number(r.Invalidità)};
                for (int a = 10 * b; a < 10 * b + 10; ++a)
                    celle << (r.età[a] ? TestoEuro(*r.età[a]) : QString());
                righe << celle;
            }
            scriviRighe(righe);
            if (b < 9)
                tabellaSuPaginaNuova();
        }
    });
}
