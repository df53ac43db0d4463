#pragma once
// Help: HTML pages of our own, compiled into the program, opened by context id
// in one help window; and the operating-system information the help openers ask.

#include <QString>
#include <QTextBrowser>

class QWidget;

// What the program asks of the operating system. On this platform the help
// is never the old engine, and the system counts as a modern one.
class COpSysInfo
{
public:
    QString Platform() const;
    bool IsWin2K() const { return true; }
    bool IsWinNT() const { return true; }
    bool IsWin9x() const { return false; }
    bool IsWin95() const { return false; }
    QString Version() const;
};

COpSysInfo &objInfoSistema();

// The help window (one for the program), showing a page of the guide; asked
// while a modal dialog waits, it stands over that dialog and is usable.
class FinestraGuida : public QTextBrowser
{
    Q_OBJECT
public:
    explicit FinestraGuida(QWidget *parent = nullptr);
    static FinestraGuida *istanza();
    void MostraPagina(const QString &pagina);
    QString paginaCorrente() const { return m_pagina; }

private:
    QString m_pagina;
};

// The page for a context id; the index for an id the guide does not know.
QString PaginaDiContesto(int idContesto);
// Opens the topic in the help window.
void MostraArgomentoGuida(const QString &nomeFinestra, int idContesto);
// Opens the guide's table of contents.
void ApriGuida(QWidget *proprietario = nullptr);
