#include "calc/FormuleCalcoloVizar.h"

#include "core/Arrotondamento.h"
#include "core/Date.h"
#include "ui/PosizioneFinestre.h"

#include <QHash>
#include <algorithm>

QString TestoImporto(Money importo)
{
    if (importo.raw() % 100 == 0)
        return importo.formatItalian(2);
    // Four decimals, trailing zero dropped.
    QString t = FormattaNumeroItaliano(importo.toDouble(), 4);
    if (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

QString EtichettaPratica(const QString &numero, const QString &anno, int progressivo)
{
    QString etichetta = numero + QLatin1Char('/') + anno;
    if (progressivo > 1)
        etichetta += QLatin1Char('-') + QString::number(progressivo);
    return etichetta;
}

QString TitoloCalcoloVizar(const QString &titolo, const QString &numero, const QString &anno, int progressivo)
{
    return titolo + QStringLiteral(" -- Pratica n. ") + EtichettaPratica(numero, anno, progressivo);
}

int ColonnaEtà(int anni, int regola)
{
    return std::clamp(anni + (regola == 1 ? 1 : 0), 1, 100);
}

std::optional<QString> NotaColonnaEtà(int anni, int mesi, int regola)
{
    if (anni >= 1 && anni <= 99)
        return QStringLiteral("N.B.: utilizzata colonna %1 per %2 anni compiuti").arg(ColonnaEtà(anni, regola)).arg(anni);
    if (anni == 100)
        return QStringLiteral("N.B.: utilizzata colonna 100");
    if (anni == 0 && mesi >= 1)
        return QStringLiteral("N.B.: utilizzata colonna 1 per 1 anno NON compiuto");
    return std::nullopt;
}

QString DataNascitaDaEtà(const QString &dataSinistro, const QString &anni, const QString &mesi,
                         const QString &dataNascita)
{
    const QDate sinistro = DataDaTesto(dataSinistro);
    if (!sinistro.isValid())
        return dataNascita;
    const int n = MesiTotali(anni, mesi);
    QDate d = sinistro.addMonths(-n);   // Qt keeps the day or takes the month's last one
    const QDate nascita = DataDaTesto(dataNascita);
    if (nascita.isValid())
        d = QDate(d.year(), d.month(), std::min(nascita.day(), d.daysInMonth()));
    return TestoDaData(d);
}

QString OrigineValore(Money curCalcolato, Money curUtente)
{
    if (curUtente.isZero() || curUtente == curCalcolato)
        return QStringLiteral("C");
    return QStringLiteral("U");
}

namespace {
// a × b / d in the money type: both sides carry four decimals, so the exact
// product has eight; it is brought back to four half to even, as the money
// type rounds, with no binary fraction in between.
Money prodottoDiviso(Money a, Money b, std::int64_t d)
{
    const __int128 prodotto = static_cast<__int128>(a.raw()) * b.raw();
    const __int128 divisore = static_cast<__int128>(Money::Scala) * d;
    __int128 q = prodotto / divisore;
    __int128 r = prodotto % divisore;
    if (r < 0) { r = -r; }
    const __int128 doppio = r * 2;
    if (doppio > divisore || (doppio == divisore && (q % 2 != 0)))
        q += prodotto < 0 ? -1 : 1;
    return Money::fromRaw(static_cast<std::int64_t>(q));
}

// m × s / 100 in the money type.
Money perQuota(Money importo, Money quota) { return prodottoDiviso(importo, quota, 100); }
} // namespace

ImportiValute ImportiScalSpesaCaricata(Money importo, bool bEuro, Money quota)
{
    // The row's own currency stays in the money type (four decimals); only
    // the converted side is rounded, as its display rounds. The lire of a
    // euro share are those of the typed row (EuroInLire, exact), so that a
    // reopened 150,00 euro is L 290.440 as it was when typed.
    if (bEuro) {
        const Money euro = perQuota(importo, quota);
        return {euro, EuroInLire(euro)};
    }
    const double s = quota.toDouble();
    const double m = importo.toDouble();
    return {Money::fromDouble(Arrotondamento::MezzoLontanoDaZero(m / Money::LirePerEuro * s / 100.0, 2)),
            perQuota(importo, quota)};
}

Money ProdottoImporti(Money a, Money b) { return prodottoDiviso(a, b, 1); }

Money QuozienteImporti(Money a, Money b)
{
    if (b.isZero())
        return Money();
    const __int128 dividendo = static_cast<__int128>(a.raw()) * Money::Scala;
    const __int128 divisore = b.raw();
    __int128 q = dividendo / divisore;
    __int128 r = dividendo % divisore;
    if (r < 0) { r = -r; }
    const __int128 d = divisore < 0 ? -divisore : divisore;
    const __int128 doppio = r * 2;
    if (doppio > d || (doppio == d && (q % 2 != 0)))
        q += (dividendo < 0) != (divisore < 0) ? -1 : 1;
    return Money::fromRaw(static_cast<std::int64_t>(q));
}

Money ImportoIPUtente(Money valorePunto, Money punti, Money quota)
{
    return perQuota(ProdottoImporti(valorePunto, punti), quota);
}

ImportiValute ImportiScalSpesaGriglia(Money importo, bool bEuro, Money quota)
{
    const Money quotaParte = perQuota(importo, quota);
    if (bEuro)
        return {quotaParte, EuroInLire(quotaParte)};
    return {LireInEuro(quotaParte), quotaParte};
}

ImportiValute ImportiScalAccontoGriglia(Money importo, bool bEuro)
{
    if (bEuro)
        return {importo, EuroInLire(importo)};
    return {Money::fromDouble(Arrotondamento::MezzoPari(importo.toDouble() / Money::LirePerEuro, 2)), importo};
}

ImportiValute ImportiAccontoArchivio(Money importo, bool bEuro)
{
    // Euro to lire to four decimals in the money type: a double product
    // misrounds the halves (19.865 euro is 38464.00355 lire -> 38464.0036).
    static const Money lirePerEuro = Money::fromRaw(19362700);
    if (bEuro)
        return {importo, ProdottoImporti(importo, lirePerEuro)};
    return {LireInEuro(importo), importo};
}

const std::array<QString, 4> &CategorieTotaliSpese()
{
    static const std::array<QString, 4> categorie{QStringLiteral("Spese mediche"), QStringLiteral("Danni a cose"),
                                                  QStringLiteral("Altre spese"), QStringLiteral("Spese legali")};
    return categorie;
}

int IndiceCategoriaSpesa(const QString &categoria)
{
    const auto &c = CategorieTotaliSpese();
    for (int i = 0; i < int(c.size()); ++i)
        if (c[i] == categoria)
            return i;
    return -1;
}

ImportiValute TotaleCategoria(Money sommaE, Money sommaL)
{
    return {sommaE + LireInEuro(sommaL), sommaL + EuroInLire(sommaE)};
}

DidascalieDate DidascalieRisultato(const QString &dataSinistro, const QString &dataLiquidazione,
                                   bool bNonCalcolareAestimatio)
{
    const QString finale = bNonCalcolareAestimatio ? QStringLiteral(" (senza applicare la c.d. \"aestimatio\"):")
                                                   : QStringLiteral(" (c.d. \"aestimatio\"):");
    const bool presente = dataSinistro != strDataVuota && !dataSinistro.trimmed().isEmpty();
    DidascalieDate d;
    d.lblRivalutazione2 = QStringLiteral("A) Danno liquidato al ")
                          + (presente ? dataSinistro : QStringLiteral("??-??-????")) + finale;
    d.lblRivalutazione11 = QStringLiteral("maturati al ") + dataLiquidazione;
    d.lblRivalutazione8 = QStringLiteral("Importo totale (A + B - C) dovuto al ") + dataLiquidazione
                          + QStringLiteral(" (c.d. \"taxatio\"):");
    return d;
}

QString DidascaliaPercentuale(Money parte, Money totaleA)
{
    if (parte <= Money() || totaleA.isZero())
        return QString();
    return QStringLiteral("(+") + FormattaNumeroItaliano(parte.toDouble() / totaleA.toDouble() * 100.0, 2, false)
           + QLatin1Char(')');
}

QString CampoRifiutoRegistrazione(bool bMoraleApplicato, bool bInProporzione, int intMisura,
                                  bool bNumeratoreVuoto, bool bDenominatoreVuoto, double dblPercentuale)
{
    if (!bMoraleApplicato || !bInProporzione)
        return QString();
    if (intMisura == 4 && (bNumeratoreVuoto || bDenominatoreVuoto))
        return QStringLiteral("txtNumeratore");
    if (intMisura == 5 && dblPercentuale == 0.0)
        return QStringLiteral("txtPerc");
    return QString();
}

QString TestoRifiutoRegistrazione()
{
    return QStringLiteral("E' stato scelto di applicare il danno morale\n"
                          "in misura percentuale \"a scelta\" sul danno biologico,\n"
                          "ma non è stata indicata tale percentuale.\n"
                          "Dopo aver specificato la percentuale da applicare,\n"
                          "fare click nuovamente sul pulsante Registra");
}

QList<int> ArgomentiGuidaImmagine(int indice, bool bVizarDaMorte, bool bMorte2Visibile, bool bMorte3Visibile)
{
    if (indice == 34) {
        QList<int> argomenti;
        if (bMorte2Visibile)
            argomenti << 6605;
        if (bMorte3Visibile)
            argomenti << 6606;
        return argomenti;
    }
    // index -> topic, death-case topic (0: the same)
    static const QHash<int, std::pair<int, int>> tabella{
        {0, {6534, 6602}}, {42, {6552, 0}}, {1, {6536, 6629}}, {2, {6538, 6632}}, {43, {6551, 0}},
        {3, {6566, 0}},    {4, {6567, 0}},  {5, {6570, 0}},    {6, {6568, 0}},    {7, {6574, 0}},
        {8, {6580, 0}},    {9, {6576, 0}},  {10, {6578, 0}},   {31, {6626, 0}},   {12, {6607, 0}},
        {18, {6611, 0}},   {28, {6607, 0}}, {37, {6607, 0}},   {45, {6608, 0}},   {47, {6608, 0}},
        {13, {6587, 6619}}, {14, {6591, 0}}, {15, {6592, 0}},  {33, {6589, 0}},   {36, {6622, 0}},
        {38, {6624, 0}},   {11, {6597, 0}}, {16, {6634, 0}},   {27, {6636, 0}},   {29, {6637, 0}},
        {17, {6644, 0}},   {19, {6645, 0}}, {20, {6646, 0}},   {32, {6647, 0}},   {35, {6644, 0}},
        {21, {6649, 0}},   {22, {6651, 0}}, {23, {6654, 0}},   {24, {6656, 0}},   {25, {6653, 0}},
        {26, {6652, 0}},   {30, {6650, 0}}, {39, {6658, 0}},   {40, {6659, 0}},   {41, {6660, 0}},
        {44, {6661, 0}}};
    const auto it = tabella.constFind(indice);
    if (it == tabella.constEnd())
        return {};
    return {bVizarDaMorte && it->second ? it->second : it->first};
}

int ArgomentoGuidaScheda(int indice, bool bVizarDaMorte)
{
    switch (indice) {
    case 0: return bVizarDaMorte ? 6627 : 6535;
    case 1: return 6560;
    case 9: return 6604;
    case 2: return bVizarDaMorte ? 6616 : 6581;
    case 3: return 6593;
    case 4: return bVizarDaMorte ? 6633 : 6598;
    case 5: return 6635;
    case 6: return 6641;
    case 7: return 6648;
    case 8: return 6657;
    default: return 0;
    }
}

TastoCalcolo AzioneTasto(int tasto, Qt::KeyboardModifiers modificatori)
{
    const Qt::KeyboardModifiers m = modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool nessuno = m == Qt::NoModifier;
    switch (tasto) {
    case Qt::Key_F1: return {AzioneTastoCalcolo::Guida, true};
    case Qt::Key_F2: return {AzioneTastoCalcolo::Calcolatrice, true};
    case Qt::Key_F3: return {AzioneTastoCalcolo::Convertitore, true};
    case Qt::Key_F4: return {AzioneTastoCalcolo::BloccoNote, true};
    case Qt::Key_F5: return nessuno ? TastoCalcolo{AzioneTastoCalcolo::TabelleMicro, false} : TastoCalcolo{};
    case Qt::Key_F6: return nessuno ? TastoCalcolo{AzioneTastoCalcolo::TabelleTribunali, false} : TastoCalcolo{};
    case Qt::Key_F7: return nessuno ? TastoCalcolo{AzioneTastoCalcolo::TabelleAccessorie, false} : TastoCalcolo{};
    case Qt::Key_F8: return nessuno ? TastoCalcolo{AzioneTastoCalcolo::IndiciISTAT, false} : TastoCalcolo{};
    case Qt::Key_F9: return nessuno ? TastoCalcolo{AzioneTastoCalcolo::TassoLegale, false} : TastoCalcolo{};
    case Qt::Key_S:
        return m == Qt::ControlModifier ? TastoCalcolo{AzioneTastoCalcolo::PreferenzeStampa, true} : TastoCalcolo{};
    default: return {};
    }
}

QRect PosizioneCalcoloVizar(const QRect &schermo, const QRect &areaLavoro, double dpi)
{
    const int w = int(schermo.width() * 0.99);
    const int h = int(schermo.height() * 0.95);
    QRect r(schermo.x() + (schermo.width() - w) / 2, schermo.y() + (schermo.height() - h) / 2, w, h);
    if (areaLavoro != schermo) {
        if (areaLavoro.top() > schermo.top())
            r.moveTop(schermo.y() + int(Geometria::TwipsInPixel(450, dpi)));
        else if (areaLavoro.left() > schermo.left())
            ; // the taskbar on the left: the window stays as centred
        else
            r.moveTop(schermo.y());
    }
    return r;
}

std::array<double, 6> LarghezzeColonneGriglia(bool bAcconti, double w)
{
    static const std::array<double, 5> spese{0.1273142, 0.0875513, 0.1559508, 0.1450068, 0.3556772};
    static const std::array<double, 5> acconti{0.1243316, 0.0855615, 0.1524064, 0.1417112, 0.3703209};
    const auto &quote = bAcconti ? acconti : spese;
    std::array<double, 6> l{};
    double somma = 0;
    for (int i = 0; i < 5; ++i) {
        l[i] = w * quote[i];
        somma += l[i];
    }
    l[5] = w - somma - 855;
    return l;
}

void RiportaTassi(std::vector<TabellaScal::RigaTasso> &righe)
{
    std::stable_sort(righe.begin(), righe.end(), [](const auto &a, const auto &b) {
        return a.dData != b.dData ? a.dData < b.dData : a.lngID < b.lngID;
    });
    for (std::size_t i = 0; i < righe.size(); ++i) {
        auto &r = righe[i];
        const bool riporta = !r.bTassoAuto || (r.sngTasso && *r.sngTasso == 0.0f);
        if (!riporta)
            continue;
        r.sngTasso = i == 0 ? std::optional<float>(-1.0f) : righe[i - 1].sngTasso;
    }
}
