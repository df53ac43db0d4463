#include "backup/EsportaXML.h"
#include "platform/ErroriSistema.h"
#include "core/Errori.h"
#include "core/Money.h"
#include "db/SorgentiArchivio.h"
#include "platform/Database.h"

#include <QDir>
#include <QSaveFile>
#include <cerrno>

namespace {

const QStringList TabelleEsportate = {QStringLiteral("Acconti"), QStringLiteral("Pratiche"), QStringLiteral("Preferenze"),
                                      QStringLiteral("Salvataggi"), QStringLiteral("SpeseDanniMateriali")};

// Text for an attribute: the markup characters escaped, line breaks and
// tabs kept as references (a strict reader would fold them into blanks),
// the control characters XML cannot hold dropped.
QString attributo(const QString &testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\t': r += QLatin1String("&#9;"); break;
        case '\n': r += QLatin1String("&#10;"); break;
        case '\r': r += QLatin1String("&#13;"); break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                r += c;
        }
    }
    return r;
}

QString decimale(QString t)
{
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

QString TestoValoreXML(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const int tipo = v.metaType().id();
    if (tipo == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    if (tipo == QMetaType::fromType<Money>().id()) {
        QString t = v.value<Money>().toDecimalText();
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return decimale(t);
    }
    if (tipo == QMetaType::Double || tipo == QMetaType::Float)
        return decimale(QString::number(v.toDouble(), 'g', tipo == QMetaType::Float ? 7 : 15));
    if (tipo == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (tipo == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return v.toString();
}

QString EsportaDatabaseXML(Database &db, const QString &codice, const QString &cartella)
{
    const QString percorso = QDir(cartella).filePath(QStringLiteral("nerilovizarvb-%1.xml").arg(codice));
    QString xml;
    const QString fine = QStringLiteral("\r\n");
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + fine;
    xml += QStringLiteral("<nerilovizar>") + fine;
    for (const QString &nome : TabelleEsportate) {
        const TabellaSorgente t = LeggiTabellaTipizzata(db, nome);
        xml += QStringLiteral("  <tabella nome=\"%1\">").arg(attributo(t.nome)) + fine;
        xml += QStringLiteral("    <records numero=\"%1\">").arg(t.righe.size()) + fine;
        for (const QVariantList &riga : t.righe) {
            xml += QStringLiteral("      <record>") + fine;
            for (int c = 0; c < t.campi.size(); ++c)
                xml += QStringLiteral("        <campo nome=\"%1\" valore=\"%2\"/>").arg(attributo(t.campi.at(c)), attributo(TestoValoreXML(riga.at(c)))) + fine;
            xml += QStringLiteral("      </record>") + fine;
        }
        xml += QStringLiteral("    </records>") + fine;
        xml += QStringLiteral("  </tabella>") + fine;
    }
    xml += QStringLiteral("</nerilovizar>") + fine;

    QString causa;
    if (!ScriviFileIntero(percorso, xml.toUtf8(), &causa))
        throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere il file %1: %2.").arg(percorso, causa));
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    return percorso;
}
