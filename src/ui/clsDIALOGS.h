#pragma once
// The common dialogs behind one class: open and save file, font, colour, page
// set-up, print and folder choice. An instance keeps the state of its last
// dialogs and, while persistence is on, carries the file-dialog state across
// runs in section "DIALOGS" of its own INI file in the user's configuration
// folder. Colours are 0x00BBGGRR values; page measures thousandths of an inch.

#include <QString>
#include <array>

class QWidget;

class clsDIALOGS
{
public:
    clsDIALOGS();
    ~clsDIALOGS();
    clsDIALOGS(const clsDIALOGS &) = delete;
    clsDIALOGS &operator=(const clsDIALOGS &) = delete;

    bool blnShowErrorMessages() const { return m_showErrorMessages; }
    void blnShowErrorMessages(bool v) { m_showErrorMessages = v; }
    bool blnUsePersistence() const { return m_usePersistence; }
    void blnUsePersistence(bool v) { m_usePersistence = v; }
    long lngPaperHeight() const { return m_paperHeight; }
    long lngPaperWidth() const { return m_paperWidth; }
    int intBottomMargin() const { return m_margin[3]; }
    void intBottomMargin(int v) { m_margin[3] = v; }
    int intTopMargin() const { return m_margin[1]; }
    void intTopMargin(int v) { m_margin[1] = v; }
    int intRightMargin() const { return m_margin[2]; }
    void intRightMargin(int v) { m_margin[2] = v; }
    int intLeftMargin() const { return m_margin[0]; }
    void intLeftMargin(int v) { m_margin[0] = v; }
    int intMinMarginBottom() const { return m_minMargin[3]; }
    void intMinMarginBottom(int v) { m_minMargin[3] = v; }
    int intMinMarginTop() const { return m_minMargin[1]; }
    void intMinMarginTop(int v) { m_minMargin[1] = v; }
    int intMinMarginRight() const { return m_minMargin[2]; }
    void intMinMarginRight(int v) { m_minMargin[2] = v; }
    int intMinMarginLeft() const { return m_minMargin[0]; }
    void intMinMarginLeft(int v) { m_minMargin[0] = v; }
    bool blnPageSetup();
    long lngFontType() const { return m_fontType; }
    QString strFontStyle() const { return m_fontStyle; }
    long lngFontColor() const { return m_fontColor; }
    QString strFontFaceName() const { return m_fontFaceName; }
    long lngFontSize() const { return m_fontSize; }
    bool blnChooseFont();
    long lngNumFilesSelected() const { return m_numFilesSelected; }
    long lngColor() const { return m_color; }
    void lngColor(long v) { m_color = v; }
    bool blnCreatePrompt() const { return m_createPrompt; }
    void blnCreatePrompt(bool v) { m_createPrompt = v; }
    // The starting folder is strInitialDir, or the last save folder; the argument takes no part.
    QString strGetSaveFileName(const QString &lpstrInitialDir = QString());
    // The owner of every dialog but the folder browser; null is the desktop.
    void lngHWnd(QWidget *v) { m_hWnd = v; }
    QWidget *lngHWnd() const { return m_hWnd; }
    long lngMaxFileNameBuffer() const { return m_maxFileNameBuffer; }
    void lngMaxFileNameBuffer(long v) { m_maxFileNameBuffer = v; }
    QString strTitle() const { return m_title; }
    void strTitle(const QString &v) { m_title = v; }
    long lngLastSaveFilter() const { return m_lastSaveFilter; }
    long lngLastOpenFilter() const { return m_lastOpenFilter; }
    // Stored only: the file dialogs add no default extension.
    void strDefaultExt(const QString &v) { m_defaultExt = v; }
    bool blnAllowMultipleFileSelect() const { return m_allowMultiple; }
    void blnAllowMultipleFileSelect(bool v) { m_allowMultiple = v; }
    QString strLastSaveFile() const { return m_lastSaveFile; }
    QString strLastOpenFile() const { return m_lastOpenFile; }
    // Description and pattern pairs joined by "|"; stored NUL-separated and
    // ended by two NULs.
    void strFilter(const QString &v);
    QString strFilter() const { return m_filter; }
    QString strGetOpenFileName(const QString &lpstrInitialDir = QString());
    // Returns -1 when cancelled; the argument gives the starting colour.
    long lngChooseColor(const long &lplngNewColor);
    QString strLastSaveFolder() const { return m_lastSaveFolder; }
    QString strLastOpenFolder() const { return m_lastOpenFolder; }
    QString strDialogError() const { return m_dialogError; }
    long lngDialogError() const { return m_dialogErrorCode; }
    // The chosen folder's full path, or empty when cancelled; no message and
    // no change to the instance. It opens on strInitialDir when that is a
    // folder, else on the user's home folder.
    QString fstrBrowseForFolder(QWidget *const &lphWnd);
    bool blnIsFontBold() const { return m_fontBold; }
    bool blnIsFontItalic() const { return m_fontItalic; }
    bool blnPrintDialog();
    QString strInitialDir() const { return m_initialDir; }
    void strInitialDir(const QString &v) { m_initialDir = v; }
    // Entry of the last multiple selection; throws std::out_of_range outside 0-255.
    QString fstrReturnSingleFileName(int intFile) const;

    // The persistence file.
    QString PercorsoIni() const { return m_iniPath; }

    // Text of a dialog failure code.
    static QString TestoErroreDialogo(long codice);
    // Font size in points from the dialog's tenths: below 1 point reads as
    // 10, and halves go to even.
    static long DimensioneCarattere(int decimiDiPunto);

private:
    void ReportDialogError(long codice);
    QStringList FiltriQt() const;

    bool m_showErrorMessages = true;
    bool m_usePersistence = true;
    long m_dialogErrorCode = 0;
    QString m_dialogError = QStringLiteral("N/A");
    QString m_initialDir, m_lastOpenFolder, m_lastSaveFolder;
    long m_lastOpenFilter = 1, m_lastSaveFilter = 1;
    QString m_lastOpenFile, m_lastSaveFile;
    QWidget *m_hWnd = nullptr;
    QString m_filter;
    QString m_defaultExt;
    QString m_title;
    long m_maxFileNameBuffer = 250;
    bool m_createPrompt = false;
    bool m_allowMultiple = false;
    long m_numFilesSelected = 0;
    std::array<QString, 256> m_fileNames;
    long m_color = 0xC0C0C0;
    std::array<long, 17> m_customColors{};
    long m_fontSize = 10;
    QString m_fontFaceName;
    long m_fontColor = 0;
    QString m_fontStyle;
    long m_fontType = 1024;
    bool m_fontBold = false, m_fontItalic = false;
    int m_minMargin[4] = {250, 250, 250, 250}; // left, top, right, bottom
    int m_margin[4] = {500, 500, 500, 500};
    long m_paperWidth = 8500, m_paperHeight = 11000;
    QString m_iniPath;
};
