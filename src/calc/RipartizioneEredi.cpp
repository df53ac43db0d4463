#include "calc/RipartizioneEredi.h"
#include "platform/FileECartelle.h"

#include "core/Valori.h"

#include <QFileInfo>

namespace {
using Cella = FoglioElettronico::Cella;
using A = FoglioElettronico::Allineamento;

Cella titolo(const QString &testo, const QString &nota = QString())
{
    Cella c;
    c.testo = testo;
    c.grassetto = true;
    c.bloccata = true;
    c.allineamento = A::Centro;
    c.nota = nota;
    return c;
}

Cella formula(const QString &testo, bool grassetto = false)
{
    Cella c;
    c.testo = testo;
    c.decimali = 2;
    c.bloccata = true;
    c.grassetto = grassetto;
    return c;
}

Cella libera(const QString &testo = QString(), int decimali = -1)
{
    Cella c;
    c.testo = testo;
    c.decimali = decimali;
    return c;
}

const QString crlf = QStringLiteral("\r\n");
} // namespace

FoglioElettronico ModelloRipartizioneEredi(const QString &strSommaDaRipartire)
{
    FoglioElettronico f(16, 8);
    f.ImpostaPunti(9);
    const double larghezze[8] = {20, 32, 7, 10, 11, 12, 20, 20};
    for (int c = 0; c < 8; ++c)
        f.ImpostaLarghezzaColonna(c + 1, larghezze[c]);
    // Every cell is part of the layout, locked, but those set free below.
    Cella bloccata;
    bloccata.bloccata = true;
    for (int r = 1; r <= f.Righe(); ++r)
        for (int c = 1; c <= f.Colonne(); ++c)
            f.ImpostaCella(r, c, bloccata);

    f.ImpostaCella(1, 1, titolo(QStringLiteral("Importo da distribuire"),
        QStringLiteral("La prima colonna (A) riporta automaticamente la somma complessivamente liquidata in favore del defunto sulla base "
                       "della scheda del \"Danno da morte jure hereditatis\", e che costituisce l'oggetto della ripartizione tra gli "
                       "eredi (\"Importo da distribuire\").")));
    f.ImpostaCella(1, 2, titolo(QStringLiteral("Categorie di eredi"),
        QStringLiteral("La seconda colonna (B) individua invece le diverse \"Categorie di eredi\" (legittimi e/o testamentari) tra i "
                       "quali dev'essere ripartito il danno jure hereditatis, riportando direttamente le categorie più frequenti "
                       "(coniuge, figli, ascendenti, fratelli) e consentendo l'inserimento di categorie ulteriori e diverse (ad "
                       "esempio per eredi testamentari).")));
    f.ImpostaCella(1, 3, titolo(QStringLiteral("Si/No"),
        QStringLiteral("La terza colonna (C) consente di attivare le singole categorie astratte di eredi, cliccando con il mouse e "
                       "\"spuntando\" quella concretamente rilevante per l’utente.") + crlf +
        QStringLiteral("Se la casella \"Si/No\" non viene \"spuntata\", la relativa categoria rimane disattivata e non partecipa alla "
                       "distribuzione della somma.")));
    f.ImpostaCella(1, 4, titolo(QStringLiteral("Numero eredi"),
        QStringLiteral("La quarta colonna (D) consente di inserire il numero di eredi corrispondenti a ciascuna singola categoria (ad "
                       "esempio, n. 3 figli).")));
    f.ImpostaCella(1, 5, titolo(QStringLiteral("Quota"),
        QStringLiteral("La quinta e la sesta colonna (E ed F) riportano invece i due termini della frazione in cui si struttura la quota "
                       "attribuita, per legge o per testamento, a ciascuna categoria di eredi (ad esempio, 2/3 per i figli si "
                       "inserisce \"2\" nella colonna E e \"3\" nella colonna F).")));
    f.ImpostaCella(1, 7, titolo(QStringLiteral("Attribuzioni")));
    f.ImpostaCella(2, 5, titolo(QStringLiteral("Numeratore")));
    f.ImpostaCella(2, 6, titolo(QStringLiteral("Denominatore")));
    f.ImpostaCella(2, 7, titolo(QStringLiteral("Per categoria"),
        QStringLiteral("La settima colonna (G) riporta automaticamente la somma complessivamente attribuita alla singola categoria di "
                       "eredi in proporzione alla relativa quota, nonché il totale delle diverse attribuzioni per categoria.")));
    f.ImpostaCella(2, 8, titolo(QStringLiteral("Per ciascun erede"),
        QStringLiteral("L'ottava colonna (H) riporta, sempre automaticamente, l'importo attribuito a ciascuno degli eredi rientranti "
                       "nella medesima categoria.")));

    Cella importo = libera(strSommaDaRipartire, 2);
    importo.grassetto = true;
    importo.punti = 10;
    f.ImpostaCella(3, 1, importo);

    // The categories: four named, four free.
    const QStringList categorie{QStringLiteral("Coniuge"), QStringLiteral("Figli"), QStringLiteral("Ascendenti"),
                                QStringLiteral("Fratelli e sorelle"), QString(), QString(), QString(), QString()};
    for (int i = 0; i < categorie.size(); ++i) {
        const int r = 3 + i;
        const QString n = QString::number(r);
        Cella categoria = libera(categorie[i]);
        categoria.bloccata = !categorie[i].isEmpty();
        f.ImpostaCella(r, 2, categoria);
        Cella spunta;
        spunta.tipo = FoglioElettronico::Tipo::Spunta;
        spunta.testo = QStringLiteral("No");
        spunta.allineamento = A::Centro;
        f.ImpostaCella(r, 3, spunta);
        f.ImpostaCella(r, 4, libera(QString(), 0));
        f.ImpostaCella(r, 5, libera(QString(), 0));
        f.ImpostaCella(r, 6, libera(QString(), 0));
        f.ImpostaCella(r, 7, formula(QStringLiteral("=IF(C%1=\"Si\",IF(F%1>0,A3*E%1/F%1,0),0)").arg(n)));
        // A share with no heir to receive it is an alarm in its place, not 0,00.
        f.ImpostaCella(r, 8, formula(QStringLiteral("=IF(C%1=\"Si\",IF(D%1>0,G%1/D%1,IF(G%1<>0,\"Manca il n. eredi\",0)),0)").arg(n)));
    }
    Cella totale = titolo(QStringLiteral("Totale delle attribuzioni"));
    totale.allineamento = A::Destra;
    f.ImpostaCella(12, 2, totale);
    f.ImpostaCella(12, 7, formula(QStringLiteral("=SUM(G3:G10)"), true));
    Cella nota = titolo(QStringLiteral("Salvataggio, esportazione e stampa"),
        QStringLiteral("Una volta completata la ripartizione, la schermata può essere salvata su file (premendo il pulsante \"Salva su "
                       "file\") e successivamente ripresa con il pulsante \"Recupera file\".") + crlf +
        QStringLiteral("Può anche essere esportata in Excel (tramite il pulsante \"Esporta in Excel\") per ulteriori rielaborazioni, "
                       "oppure stampata direttamente (pulsante \"Stampa\")."));
    nota.grassetto = false;
    nota.allineamento = A::Sinistra;
    f.ImpostaCella(13, 1, nota);
    Cella voce = titolo(QStringLiteral("Importo da distribuire"));
    voce.allineamento = A::Destra;
    voce.grassetto = false;
    f.ImpostaCella(14, 2, voce);
    f.ImpostaCella(14, 7, formula(QStringLiteral("=A3")));
    voce.testo = QStringLiteral("Differenza");
    f.ImpostaCella(15, 2, voce);
    f.ImpostaCella(15, 7, formula(QStringLiteral("=ROUND(G12-A3,2)")));
    voce.testo = QStringLiteral("Controllo della ripartizione");
    f.ImpostaCella(16, 2, voce);
    Cella allarme = formula(QStringLiteral("=IF(G15>0,\"In eccesso:\",IF(G15<0,\"In difetto:\",\"\"))"), true);
    allarme.decimali = -1;
    allarme.allineamento = A::Destra;
    allarme.nota = QStringLiteral("Se gli importi corrispondenti alle quote attribuite alle categorie selezionate risultano in eccesso o "
                                  "in difetto rispetto all'importo da distribuire, il programma attiva automaticamente un allarme che "
                                  "segnala l'incongruenza aritmetica ed individua la somma concretamente in eccesso o in difetto.");
    f.ImpostaCella(16, 6, allarme);
    f.ImpostaCella(16, 7, formula(QStringLiteral("=IF(G15<>0,ABS(G15),\"\")"), true));
    return f;
}

QString NomeFileRipartizione(const QString &strTitolo, const QString &strAnno, const QString &strNumero,
                             std::optional<int> progressivo)
{
    // The case's number and year are what the user typed ("123/2024"): the
    // name proposed is one name, in no other folder.
    if (strTitolo.contains(QLatin1Char('-')))
        return NomeFilePulito(EstraiElemento(strTitolo.mid(19).trimmed(), QLatin1Char('.'), 1));
    QString nome = QStringLiteral("RipartizioneEredi_") + strAnno + QLatin1Char('-') + RiempiASinistra(strNumero, 6, QStringLiteral("0"));
    if (progressivo)
        nome += QLatin1Char('-')
                + (*progressivo < 1 ? QStringLiteral("000") : RiempiASinistra(QString::number(*progressivo), 3, QStringLiteral("0")));
    return NomeFilePulito(nome);
}

QString TitoloFoglioRiaperto(const QString &strFile)
{
    return strTitoloFoglio + QStringLiteral(" - ") + QFileInfo(strFile).fileName();
}
