#include "ui/clsDIALOGS.h"
#include "platform/Percorsi.h"
#include "platform/Impostazioni.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <stdexcept>

namespace {
const QChar nul(0);

QString cartellaDi(const QString &percorso)
{
    const qsizetype i = percorso.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : percorso.left(i + 1);
}

QString nomeDi(const QString &percorso)
{
    const qsizetype i = percorso.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? percorso : percorso.mid(i + 1);
}

QColor daBGR(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
long inBGR(const QColor &c) { return long(c.red()) | long(c.green()) << 8 | long(c.blue()) << 16; }

const char *const sezione = "DIALOGS";
} // namespace

clsDIALOGS::clsDIALOGS()
{
    const QString cartellaProgramma = CartellaProgramma() + QLatin1Char('/');
    QString cartellaIni = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!cartellaIni.endsWith(QLatin1Char('/')))
        cartellaIni += QLatin1Char('/');
    m_iniPath = cartellaIni + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
        + QStringLiteral(".ini");

    QSettings ini(CopiaDiLavoroImpostazioni(m_iniPath), QSettings::IniFormat);
    ini.beginGroup(QLatin1String(sezione));
    // A key present but empty reads as its default too.
    auto testo = [&ini](const char *chiave, const QString &predefinito) {
        const QString v = ini.value(QLatin1String(chiave)).toString();
        return v.isEmpty() ? predefinito : v;
    };
    auto numero = [&ini](const char *chiave, long predefinito) {
        bool ok = false;
        const long v = ini.value(QLatin1String(chiave)).toString().trimmed().toLong(&ok);
        return ok ? v : (ini.contains(QLatin1String(chiave)) ? 0 : predefinito);
    };
    m_initialDir = testo("InitialDir", cartellaProgramma);
    m_lastOpenFolder = testo("LastOpenDir", cartellaProgramma);
    m_lastOpenFilter = numero("LastOpenFilter", 1);
    m_lastOpenFile = testo("LastOpenFile", QString());
    m_lastSaveFolder = testo("LastSaveDir", cartellaProgramma);
    m_lastSaveFilter = numero("LastSaveFilter", 1);
    m_lastSaveFile = testo("LastSaveFile", QString());

    strFilter(QStringLiteral("All Files (*.*)|*.*|Batch Files (*.BAT)|*.BAT|INF Files (*.INF)|*.INF|"
                             "SYS Files (*.SYS)|*.SYS|HTM Files (*.HTM)|*.HTM|Text Files (*.TXT)|*.TXT|"));
    m_customColors = {0, 0xFFFFFF, 0xFF, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00,
                      0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
}

clsDIALOGS::~clsDIALOGS()
{
    if (!m_usePersistence)
        return;
    // A failed write is told; the caller goes on (the next dialog opens in
    // the program's folder).
    CreaPercorso(QFileInfo(m_iniPath).absolutePath(), PermessiCartellaPersonale);
    QSettings ini(CopiaDiLavoroImpostazioni(m_iniPath), QSettings::IniFormat);
    ini.beginGroup(QLatin1String(sezione));
    ScriviSeDiversi(ini,
                    {{QStringLiteral("InitialDir"), m_initialDir},
                     {QStringLiteral("LastOpenDir"), m_lastOpenFolder},
                     {QStringLiteral("LastOpenFilter"), QString::number(m_lastOpenFilter)},
                     {QStringLiteral("LastOpenFile"), m_lastOpenFile},
                     {QStringLiteral("LastSaveDir"), m_lastSaveFolder},
                     {QStringLiteral("LastSaveFilter"), QString::number(m_lastSaveFilter)},
                     {QStringLiteral("LastSaveFile"), m_lastSaveFile}},
                    QStringLiteral("le ultime cartelle e gli ultimi file scelti nelle finestre di apertura e di salvataggio"));
    ini.endGroup();
}

void clsDIALOGS::strFilter(const QString &v)
{
    QString f = v;
    f.replace(QLatin1Char('|'), nul);
    if (!f.endsWith(QString(2, nul)))
        f += QString(2, nul);
    m_filter = f;
}

// The stored pairs as the file dialog's filters: "description (patterns)".
QStringList clsDIALOGS::FiltriQt() const
{
    const QStringList parti = m_filter.split(nul);
    QStringList filtri;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        if (parti[i].isEmpty())
            break;
        QString descrizione = parti[i];
        const qsizetype aperta = descrizione.lastIndexOf(QLatin1Char('('));
        if (aperta > 0 && descrizione.endsWith(QLatin1Char(')')))
            descrizione = descrizione.left(aperta).trimmed();
        QString modelli = parti[i + 1];
        modelli.replace(QLatin1Char(';'), QLatin1Char(' '));
        modelli.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filtri << descrizione + QStringLiteral(" (") + modelli + QLatin1Char(')');
    }
    return filtri;
}

QString clsDIALOGS::TestoErroreDialogo(long codice)
{
    switch (codice) {
    case 0: return QStringLiteral("General Codes Failure");
    case 1: return QStringLiteral("Structure Size Error");
    case 2: return QStringLiteral("Initialization Failure");
    case 3: return QStringLiteral("No Template");
    case 4: return QStringLiteral("No Instance Handle");
    case 5: return QStringLiteral("Load String Failure");
    case 6: return QStringLiteral("Find Resource Failure");
    case 7: return QStringLiteral("Load Resource Failure");
    case 8: return QStringLiteral("Lock Resource Failure");
    case 9: return QStringLiteral("Memory Allocation Failure");
    case 10: return QStringLiteral("Memory Lock Failure");
    case 11: return QStringLiteral("No Hook");
    case 12: return QStringLiteral("Register Message Failure");
    case 0xFFFF: return QStringLiteral("Dialog Failure");
    case 0x3000: return QStringLiteral("File Name Codes Error");
    case 0x3001: return QStringLiteral("Subclassing Failure");
    case 0x3002: return QStringLiteral("Invalid File Name");
    case 0x3003: return QStringLiteral("File Name/Title Buffer Too Small");
    default: return QStringLiteral("Unknown Error");
    }
}

void clsDIALOGS::ReportDialogError(long codice)
{
    m_dialogErrorCode = codice;
    m_dialogError = TestoErroreDialogo(codice);
    if (m_showErrorMessages && codice != 0)
        QMessageBox::critical(m_hWnd, QStringLiteral("DIALOG ERROR"), m_dialogError);
}

long clsDIALOGS::DimensioneCarattere(int decimi)
{
    if (decimi < 10)
        decimi = 100;
    return long(std::nearbyint(decimi / 10.0));
}

QString clsDIALOGS::strGetSaveFileName(const QString &)
{
    QFileDialog dialogo(m_hWnd, m_title.isEmpty() ? QStringLiteral("Save File") : m_title,
                        m_initialDir.isEmpty() ? m_lastSaveFolder : m_initialDir);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting; it never asks before creating.
    const QStringList filtri = FiltriQt();
    dialogo.setNameFilters(filtri);
    if (m_lastSaveFilter >= 1 && m_lastSaveFilter <= filtri.size())
        dialogo.selectNameFilter(filtri.at(m_lastSaveFilter - 1));
    QString risultato;
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
        risultato = dialogo.selectedFiles().constFirst();
        m_lastSaveFolder = cartellaDi(risultato);
        m_lastSaveFile = risultato;
        m_lastSaveFilter = filtri.indexOf(dialogo.selectedNameFilter()) + 1;
    } else {
        ReportDialogError(0);
    }
    m_initialDir = m_lastSaveFolder;
    return risultato;
}

QString clsDIALOGS::strGetOpenFileName(const QString &)
{
    m_numFilesSelected = 0;
    QFileDialog dialogo(m_hWnd, m_title.isEmpty() ? QStringLiteral("Select File(s) To Open") : m_title,
                        m_initialDir.isEmpty() ? m_lastOpenFolder : m_initialDir);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(m_allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QStringList filtri = FiltriQt();
    dialogo.setNameFilters(filtri);
    if (m_lastOpenFilter >= 1 && m_lastOpenFilter <= filtri.size())
        dialogo.selectNameFilter(filtri.at(m_lastOpenFilter - 1));
    QString risultato;
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
        const QStringList scelti = dialogo.selectedFiles();
        if (!m_allowMultiple) {
            risultato = scelti.constFirst();
            m_lastOpenFolder = cartellaDi(risultato);
            m_lastOpenFile = risultato;
        } else {
            m_numFilesSelected = long(scelti.size());
            if (scelti.size() < 2) {
                risultato = scelti.constFirst();
                m_lastOpenFile = nomeDi(risultato);
                m_lastOpenFolder = cartellaDi(risultato);
            } else {
                // The folder, then the names, as the list of the last selection.
                m_lastOpenFolder = cartellaDi(scelti.constFirst());
                QStringList nomi;
                for (const QString &s : scelti)
                    nomi << nomeDi(s);
                risultato = nomi.join(nul) + QString(2, nul);
                m_lastOpenFile = risultato; // names hold no separator: the whole result
                for (qsizetype i = 0; i < scelti.size() && i < qsizetype(m_fileNames.size()); ++i)
                    m_fileNames[i] = m_lastOpenFolder + nomi.at(i);
            }
        }
        m_lastOpenFilter = filtri.indexOf(dialogo.selectedNameFilter()) + 1;
    } else {
        ReportDialogError(0);
    }
    m_initialDir = m_lastOpenFolder;
    return risultato;
}

QString clsDIALOGS::fstrBrowseForFolder(QWidget *const &lphWnd)
{
    // Open on the starting folder when there is one, else on the user's own
    // folder (never on whatever folder the program was started from).
    const QString inizio = QFileInfo(m_initialDir).isDir() ? m_initialDir : QDir::homePath();
    return QFileDialog::getExistingDirectory(lphWnd, m_title, inizio,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

bool clsDIALOGS::blnPageSetup()
{
    QPrinter stampante;
    const QPageSize carta(QSizeF(m_paperWidth / 1000.0, m_paperHeight / 1000.0), QPageSize::Inch);
    stampante.setPageSize(carta);
    stampante.setPageMargins(QMarginsF(m_margin[0] / 1000.0, m_margin[1] / 1000.0, m_margin[2] / 1000.0,
                                       m_margin[3] / 1000.0),
                             QPageLayout::Inch);
    QPageSetupDialog dialogo(&stampante, m_hWnd);
    if (dialogo.exec() != QDialog::Accepted) {
        ReportDialogError(0);
        return false;
    }
    const QPageLayout pagina = stampante.pageLayout();
    const QSizeF dimensione = pagina.fullRect(QPageLayout::Inch).size();
    m_paperWidth = long(std::nearbyint(dimensione.width() * 1000));
    m_paperHeight = long(std::nearbyint(dimensione.height() * 1000));
    const QMarginsF margini = pagina.margins(QPageLayout::Inch);
    m_margin[0] = qint16(std::nearbyint(margini.left() * 1000));
    m_margin[1] = qint16(std::nearbyint(margini.top() * 1000));
    m_margin[2] = qint16(std::nearbyint(margini.right() * 1000));
    m_margin[3] = qint16(std::nearbyint(margini.bottom() * 1000));
    return true;
}

bool clsDIALOGS::blnChooseFont()
{
    bool ok = false;
    // The dialog does not start from the last font.
    const QFont scelto = QFontDialog::getFont(&ok, QFont(), m_hWnd);
    if (!ok) {
        ReportDialogError(0);
        return false;
    }
    m_fontSize = DimensioneCarattere(int(std::nearbyint(scelto.pointSizeF() * 10)));
    m_fontFaceName = scelto.family();
    m_fontBold = scelto.bold();
    m_fontItalic = scelto.italic();
    m_fontType = 0x2000 | (m_fontBold ? 0x100 : 0x400) | (m_fontItalic ? 0x200 : 0);
    if (m_fontBold)
        m_fontStyle = QStringLiteral("Bold");
    if (m_fontItalic)
        m_fontStyle = QStringLiteral("Italic");
    return true;
}

long clsDIALOGS::lngChooseColor(const long &lplngNewColor)
{
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, daBGR(m_customColors[i]));
    const QColor scelto = QColorDialog::getColor(daBGR(lplngNewColor), m_hWnd);
    for (int i = 0; i < 16; ++i)
        m_customColors[i] = inBGR(QColorDialog::customColor(i));
    if (!scelto.isValid()) {
        ReportDialogError(0);
        return -1;
    }
    m_color = inBGR(scelto);
    return m_color;
}

bool clsDIALOGS::blnPrintDialog()
{
    QPrinter stampante;
    QPrintDialog dialogo(&stampante, m_hWnd);
    if (dialogo.exec() != QDialog::Accepted) {
        ReportDialogError(0);
        return false;
    }
    return true;
}

QString clsDIALOGS::fstrReturnSingleFileName(int intFile) const
{
    if (intFile < 0 || intFile > 255)
        throw std::out_of_range("file-name list index outside 0-255");
    return m_fileNames[size_t(intFile)];
}
