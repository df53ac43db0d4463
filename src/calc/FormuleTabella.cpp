/*
 * Turns a court's death-damage method into a tab layout, reads survivor categories and point lists
 * from the archive, picks a court by its initial and builds the path of a table's file. The method
 * text becomes an enum value first, and that value then selects the layout. Nothing is kept
 * between calls. The two archive readers catch a DatabaseError and return it as a missing result
 * with its message.
 */
#include "calc/FormuleTabella.h"

#include "db/AccessoArchivio.h"
#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

MetodoMorte MetodoVizarDaMorte(const QString &tipo)
{
    if (tipo == QLatin1String("minmax"))
        return MetodoMorte::MinMax;
    if (tipo == QLatin1String("fisso"))
        return MetodoMorte::Fisso;
    if (tipo == QLatin1String("abcd"))
        return MetodoMorte::Abcd;
    if (tipo == QLatin1String("punti"))
        return MetodoMorte::Punti;
    return MetodoMorte::Altro;
}

LayoutMorte LayoutFrameMorte(MetodoMorte metodo)
{
    LayoutMorte l;
    // The indices go into an array of 11 without a bounds check, so only 0 to 10 may be listed.
    auto mostra = [&l](std::initializer_list<int> frame) {
        for (int f : frame)
            l.frame[std::size_t(f)] = true;
    };
    switch (metodo) {
    case MetodoMorte::MinMax:
        l.bElencoCategorie = true;
        mostra({0, 1, 2});
        l.intRigaPosizioni = 0;
        l.intRiga = 6280;
        break;
    case MetodoMorte::Fisso:
    // Altro shares the layout of Fisso; just the line kept for error reports tells the two apart.
    case MetodoMorte::Altro:
        l.bElencoCategorie = true;
        mostra({0, 1, 3});
        l.intRigaPosizioni = 1;
        l.intRiga = metodo == MetodoMorte::Fisso ? 6680 : 7860;
        break;
    case MetodoMorte::Abcd:
        mostra({1, 4, 5, 6, 7});
        l.intRigaPosizioni = 2;
        l.bSpostaFrame5 = true;
        l.bSequenza = true;
        l.intRiga = 7080;
        break;
    case MetodoMorte::Punti:
        mostra({8, 9, 10});
        l.intRigaPosizioni = 3;
        l.bAzzeraDidascalie = false;
        l.intRiga = 7520;
        break;
    }
    return l;
}

EsitoRicerca<QStringList> CategorieSuperstiti(Database &db, const QString &chiaveTribunale, const QString &chiaveInUso)
{
    try {
        // A count settles the key before the list is read, so the entries come from one key and
        // are not mixed. If the table in use has no rows either, the result is a found, empty
        // list.
        const QString chiave =
            ContaRecord(db, QStringLiteral("VizarMoraleDaMorte"), QStringLiteral("\"Tabella\" = ?"), {chiaveTribunale}) == 0
                ? chiaveInUso
                : chiaveTribunale;
        Statement s = db.prepare(
            QStringLiteral("SELECT \"Superstite\" FROM \"VizarMoraleDaMorte\" WHERE \"Tabella\" = ? ORDER BY \"Ordine\""));
        s.bind(1, ChiaveCanonica(chiave));
        QStringList voci;
        while (s.step())
            voci << s.text(0);
        return EsitoRicerca<QStringList>::trovato(voci);
    } catch (const DatabaseError &e) {
        return EsitoRicerca<QStringList>::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
}

const std::array<QString, 5> &ClassiPuntiMorte()
{
    static const std::array<QString, 5> c{QStringLiteral("RapportoVittimaSopravvissuto"), QStringLiteral("EtaVittima"),
                                          QStringLiteral("EtaCongiunto"), QStringLiteral("RapportoConvivenza"),
                                          QStringLiteral("ComposizioneFamiglia")};
    return c;
}

EsitoRicerca<std::array<std::vector<VocePuntiMorte>, 5>> VociPuntiMorte(Database &db, const QString &chiaveInUso)
{
    using E = EsitoRicerca<std::array<std::vector<VocePuntiMorte>, 5>>;
    std::array<std::vector<VocePuntiMorte>, 5> voci;
    try {
        Statement s = db.prepare(QStringLiteral(
            "SELECT \"CategoriaPuntiMorte\", \"PunteggioPuntiMorte\" FROM \"VizarMoraleDaMorte_a_punti\" "
            "WHERE \"ClassiPuntiMorte\" = ? AND \"Tabella\" = ? ORDER BY \"PunteggioPuntiMorte\" DESC"));
        // Slot i of the result belongs to ClassiPuntiMorte()[i], so the order of that array fixes
        // the order of the lists.
        for (std::size_t i = 0; i < voci.size(); ++i) {
            // SQLite refuses new bindings on a statement that is still stepping, hence the reset
            // in each round.
            s.reset();
            s.bind(1, ClassiPuntiMorte()[i]).bind(2, ChiaveCanonica(chiaveInUso));
            while (s.step()) {
                // A null score counts as 0. The rounding is needed because a single holds 0,7 as
                // about 0,69999999: times 10 that is just under 7, and a plain cast would store 6.
                const double punti = double(s.single(1).value_or(0.0f));
                voci[i].push_back({s.text(0), int(std::nearbyint(punti * 10.0))});
            }
        }
    } catch (const DatabaseError &e) {
        return E::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
    return E::trovato(voci);
}

int IndiceTabellaPerIniziale(const QStringList &voci, QChar carattere)
{
    for (int i = 0; i < voci.size(); ++i) {
        const QString &v = voci[i];
        if (v.startsWith(QLatin1String("T.I.N.")) || v.startsWith(QLatin1String("MACROpermanente"))
            || v.startsWith(QLatin1String("Micropermanente")))
            continue;
        // With the prefixes cut, "Tribunale Roma" answers to R and not to T. An entry with nothing
        // left has no first letter and is skipped.
        QString nome = v;
        nome.remove(QStringLiteral("Tribunale "));
        nome.remove(QStringLiteral("Corte Appello "));
        if (!nome.isEmpty() && nome.at(0) == carattere)
            return i;
    }
    return -1;
}

// A found result is just a path: whether the file exists is not looked up here.
std::optional<EsitoRicerca<QString>> FileDiTabella(const QString &cartella, const QString &chiave,
                                                   const QString &estensione)
{
    const auto anno = AnnoDaChiave(chiave);
    if (!anno)
        return std::nullopt;
    QString nome = chiave;
    nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString base = QDir::cleanPath(QFileInfo(cartella).absoluteFilePath());
    const QString percorso = QDir::cleanPath(base + QLatin1Char('/') + QString::number(*anno) + QLatin1Char('/') + nome
                                             + estensione);
    // Both paths are cleaned beforehand, so the comparison sees resolved folders. The slash after
    // the base matters: without it a sibling such as /dati2 would pass as inside /dati.
    if (!percorso.startsWith(base + QLatin1Char('/')) || nome == QLatin1String("..") || nome == QLatin1String("."))
        return EsitoRicerca<QString>::mancante(Mancanza::RigaMancante,
                                               QStringLiteral("Non trovo il file della tabella \"%1\"").arg(NomeDaChiave(chiave)));
    return EsitoRicerca<QString>::trovato(percorso);
}
