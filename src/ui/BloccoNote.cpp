/*
 * A small text window whose menu saves, prints, copies and selects the text. ImpostaTesto fills
 * the editor, which stays editable, so saving and printing take what it holds at that moment and
 * not the string first passed in.
 */
#include "ui/BloccoNote.h"
#include "platform/ErroriSistema.h"
#include "core/Applicazione.h"
#include "ui/Messaggi.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>
#include <cerrno>

BloccoNote::BloccoNote(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("BloccoNote"));
    // The window deletes itself once closed, so it must be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Blocco note - ") + strNomeApplicazione);
    txtTesto = new QPlainTextEdit(this);
    txtTesto->setObjectName(QStringLiteral("txtTesto"));
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPointSize(10);
    txtTesto->setFont(f);
    setCentralWidget(txtTesto);
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *salvaA = file->addAction(QStringLiteral("&Salva con nome..."), this, &BloccoNote::salva);
    salvaA->setShortcut(QKeySequence::Save);
    QAction *stampaA = file->addAction(QStringLiteral("S&tampa..."), this, &BloccoNote::stampa);
    stampaA->setShortcut(QKeySequence::Print);
    file->addSeparator();
    file->addAction(QStringLiteral("&Chiudi"), this, &QWidget::close);
    QMenu *modifica = menuBar()->addMenu(QStringLiteral("&Modifica"));
    modifica->addAction(QStringLiteral("&Copia"), QKeySequence::Copy, txtTesto, &QPlainTextEdit::copy);
    modifica->addAction(QStringLiteral("Seleziona &tutto"), QKeySequence::SelectAll, txtTesto, &QPlainTextEdit::selectAll);
    resize(720, 560);
}

void BloccoNote::ImpostaTesto(const QString &testo)
{
    // Replaces the whole content and takes it literally: markup would show as typed.
    txtTesto->setPlainText(testo);
}

bool BloccoNote::SalvaIn(const QString &percorso, QString *errore) const
{
    return ScriviFileIntero(percorso, txtTesto->toPlainText().toUtf8(), errore);
}

void BloccoNote::salva()
{
    const QString percorso = QFileDialog::getSaveFileName(this, QStringLiteral("Salva con nome"), QString(),
                                                          QStringLiteral("Testo (*.txt)"));
    // An empty path means the dialog was cancelled, so nothing is written or reported.
    if (percorso.isEmpty())
        return;
    QString errore;
    // On failure the window stays open with its text, so the user can try another path.
    if (!SalvaIn(percorso, &errore))
        MessaggioErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(":\r") + errore);
}

void BloccoNote::stampa()
{
    QPrinter printer;
    QPrintDialog d(&printer, this);
    // The dialog stores the user's choices in the same printer object that the text is then
    // printed to.
    if (d.exec() == QDialog::Accepted)
        txtTesto->print(&printer);
}
