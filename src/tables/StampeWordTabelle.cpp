#include "tables/StampeWordTabelle.h"

#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "ui/Messaggi.h"
#include "ui/Word.h"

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
            if (b < 9) {
                WordFineDocumento();
                WordNuovoParagrafo();
                WordInterruzionePagina();
                WordInserisciGlossario(QStringLiteral("tabella"));
            }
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
