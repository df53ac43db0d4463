// The court-table printout read from its display list: the death-damage
// section's title row shaded across every column of each of its layouts; the
// currency heading of the pages after the first beside the court's name, or
// under it when the name would run into it.
#include "platform/Impaginatore.h"
#include "tables/StampeTabelle.h"
#include "ui/AnteprimaStampa.h"

#include <QTest>

namespace {

// The amounts decide which columns the section gets, and a zero counts as an amount not given; the
// criterion is the same for all rows, so it does not affect the layouts compared.
RigaVizarMorte superstite(const char *nome, double minimo, double massimo, double unico)
{
    RigaVizarMorte r;
    r.Superstite = QString::fromUtf8(nome);
    r.ImportoMinimo = Money::fromDouble(minimo);
    r.ImportoMassimo = Money::fromDouble(massimo);
    r.ImportoUnico = Money::fromDouble(unico);
    r.CriterioVizarDaMorte = QStringLiteral("Secondo la convivenza");
    return r;
}

// Positions are in twips and carry rounding, so widths and places are compared in whole
// millimetres.
int millimetri(double twips) { return MillimetriInteri(twips); }

} // namespace

class TestStampeTabelle : public QObject
{
    Q_OBJECT
private slots:
    void titoloDelDannoDaMorte_data()
    {
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("unico");
        QTest::addColumn<int>("colonne");
        // Zero amounts drop their columns. A minimum of 160.000 comes with a maximum of twice
        // that, 320.000, and gives four columns; a single amount gives three; with no amounts two
        // are left.
        QTest::newRow("minimo e massimo") << 160000.0 << 0.0 << 4;
        QTest::newRow("importo unico") << 0.0 << 200000.0 << 3;
        QTest::newRow("solo annotazioni") << 0.0 << 0.0 << 2;
    }
    void titoloDelDannoDaMorte()
    {
        QFETCH(double, minimo);
        QFETCH(double, unico);
        QFETCH(int, colonne);
        DatiProspettoTribunale d;
        d.nomeMostrato = QStringLiteral("Tribunale Prova 2020");
        d.dettaglio.Tabella = QStringLiteral("Tribunale_Prova_2020");
        d.dettaglio.DataDecorrenza = QDate(2020, 1, 1);
        d.morte = {superstite("Coniuge", minimo, minimo * 2, unico), superstite("Figlio", minimo, minimo * 2, unico)};
        Impaginatore vp;
        CreaProspettoTabelleTribunali(vp, d, true);
        // The section is looked for on the second page, index 1, so the page must exist before it
        // is read.
        QVERIFY(vp.numeroPagine() >= 2);
        const QVector<ElementoPagina> &elementi = vp.pagine()[1].elementi;
        int titolo = -1;
        for (const ElementoPagina &e : elementi)
            if (e.tipo == ElementoPagina::Tipo::Cella && e.testoSorgente() == QLatin1String("DANNO DA MORTE"))
                titolo = e.idRiga;
        // Without this check a missing title would leave -1 and the loop below would look at rows
        // that have nothing to do with the section.
        QVERIFY(titolo >= 0);
        // The title's row and the heading row: every cell on the band, the
        // band as wide as the table (260 mm in each layout).
        for (const int riga : {titolo, titolo + 2}) {
            int celle = 0;
            // A null rectangle united with a cell gives the cell itself, so the band grows from
            // the first cell to the whole row. The count catches a missing column, the width a row
            // that stops short of the table's edge.
            QRectF fascia;
            for (const ElementoPagina &e : elementi)
                if (e.tipo == ElementoPagina::Tipo::Cella && e.idRiga == riga) {
                    ++celle;
                    QVERIFY2(e.sfondo.isValid(), qPrintable(e.testoSorgente()));
                    fascia = fascia.united(e.rett);
                }
            QCOMPARE(celle, colonne);
            QCOMPARE(millimetri(fascia.width()), 260);
        }
    }

    void valutaSottoIlNomeLungo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("sotto");
        // The short name leaves room for the currency on its own line; the long one reaches the
        // middle of the page and pushes it below.
        QTest::newRow("nome breve") << QStringLiteral("Tribunale Prova 2020") << false;
        QTest::newRow("tabella nazionale")
            << QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)") << true;
    }
    void valutaSottoIlNomeLungo()
    {
        QFETCH(QString, nome);
        QFETCH(bool, sotto);
        DatiProspettoTribunale d;
        d.nomeMostrato = nome;
        d.dettaglio.Tabella = QStringLiteral("Tabella_Prova");
        d.dettaglio.DataDecorrenza = QDate(2020, 1, 1);
        d.morte = {superstite("Coniuge", 160000, 320000, 0)};
        Impaginatore vp;
        CreaProspettoTabelleTribunali(vp, d, true);
        // The page texts are written after the body, once the pages exist. They are then told
        // apart by origin: placed elements are headings, flow elements are the body.
        ScriviTestiPaginaTabelle(vp, *OpzioniStampaTabelleTribunali(nome, true).testiPagina);
        QVERIFY(vp.numeroPagine() >= 2);
        // The loop starts from the second page, since the first has no such heading to check.
        for (int pagina = 1; pagina < vp.numeroPagine(); ++pagina) {
            QRectF rettNome, rettValuta;
            // A value larger than any position, so that the first body element replaces it; the
            // minimum is then the top edge of the body.
            double corpo = 1e9;
            for (const ElementoPagina &e : vp.pagine()[pagina].elementi) {
                if (e.origine == ElementoPagina::Origine::Posizionato && e.testoSorgente() == nome)
                    rettNome = e.rett;
                else if (e.origine == ElementoPagina::Origine::Posizionato && e.testoSorgente() == QLatin1String("Valori in EURO"))
                    rettValuta = e.rett;
                else if (e.origine == ElementoPagina::Origine::Flusso)
                    corpo = std::min(corpo, e.rett.top());
            }
            // Both headings must have been found: a null rectangle intersects nothing and would
            // pass the next check without proving anything.
            QVERIFY(!rettNome.isNull() && !rettValuta.isNull());
            QVERIFY2(!rettNome.intersects(rettValuta), qPrintable(nome));
            // Positions grow downwards, so a heading moved under the name must still end above the
            // first line of the body.
            QVERIFY(rettValuta.bottom() <= corpo);
            if (!sotto) {
                // The place the printout gives it: centred on 135 mm, on the name's line.
                QCOMPARE(rettValuta.top(), rettNome.top());
                // Centring on 135 mm means a left edge at half of 270 less the width: a heading 40
                // mm wide starts at 115.
                QCOMPARE(millimetri(rettValuta.left()), (270 - millimetri(rettValuta.width())) / 2);
            } else {
                QVERIFY(rettValuta.top() >= rettNome.bottom());
            }
        }
    }
};

QTEST_MAIN(TestStampeTabelle)
#include "tst_stampetabelle.moc"
