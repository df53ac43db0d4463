#include "support/datiriferimento_tabelle.h"

#include <QDir>

QString CartellaTabelleCommesse() { return QStringLiteral(NERILO_SOURCE_DIR "/data/tables"); }
QString CartellaTabelleGenerate() { return QStringLiteral(NERILO_BUILD_DIR "/data/tables"); }
QString CartellaFontiDati() { return QStringLiteral(NERILO_SOURCE_DIR "/data/sources"); }

const TabelleRiferimento &TabelleCaricate()
{
    static const TabelleRiferimento tabelle = [] {
        TabelleRiferimento t;
        for (const QString &cartella : {CartellaTabelleCommesse(), CartellaTabelleGenerate()}) {
            const QDir dir(cartella);
            const QStringList file = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
            if (file.isEmpty())
                t.errori << cartella + QStringLiteral(": nessuna tabella");
            for (const QString &nome : file) {
                QString errore;
                auto tab = DatiRiferimento::LeggiCsv(dir.filePath(nome), &errore);
                if (!tab) {
                    t.errori << errore;
                    continue;
                }
                if (t.perNome.contains(tab->nome)) {
                    t.errori << tab->nome + QStringLiteral(" in ") + t.fileDi.value(tab->nome)
                                    + QStringLiteral(" e in ") + dir.filePath(nome);
                    continue;
                }
                t.perNome.insert(tab->nome, *tab);
                t.fileDi.insert(tab->nome, dir.filePath(nome));
            }
        }
        return t;
    }();
    return tabelle;
}

QString ValoreCampo(const DatiRiferimento::TabellaCsv &t, int riga, const QString &colonna)
{
    const int c = t.colonna(colonna);
    if (c < 0 || riga < 0 || riga >= t.righe.size())
        return QString();
    return t.righe.at(riga).at(c);
}

int RigaDove(const DatiRiferimento::TabellaCsv &t, const QString &colonna, const QString &valore)
{
    const int c = t.colonna(colonna);
    if (c < 0)
        return -1;
    for (int r = 0; r < t.righe.size(); ++r)
        if (t.righe.at(r).at(c) == valore)
            return r;
    return -1;
}
