#include "ui/Traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// The few texts of Qt's own file dialogs that its Italian catalogue lacks:
// the kind of an entry in the "Tipo" column of the file and folder choosers.
class TraduzioniMancanti : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contesto, const char *testo, const char * = nullptr, int = -1) const override
    {
        if (!contesto || !testo || std::strcmp(contesto, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct { const char *inglese, *italiano; } voci[] = {
            {"Folder", "Cartella"}, {"Drive", "Unità"}, {"Shortcut", "Collegamento"}};
        for (const auto &v : voci)
            if (std::strcmp(testo, v.inglese) == 0)
                return QString::fromUtf8(v.italiano);
        return QString();
    }
};

} // namespace

bool CaricaTraduzioniQt()
{
    static bool mancantiInstallate = false;
    if (!mancantiInstallate) {
        mancantiInstallate = true;
        QCoreApplication::installTranslator(new TraduzioniMancanti(QCoreApplication::instance()));
    }
    auto *traduttore = new QTranslator(QCoreApplication::instance());
    // "qt_it" takes in the per-module files (qtbase_it and the others).
    if (!traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        return false;
    }
    QCoreApplication::installTranslator(traduttore);
    return true;
}
