/*
 * Lets the user pick one existing file and returns its path without opening it. Chiedi creates the
 * window, sets the pattern and runs it; the first show applies the pattern and opens the current
 * directory. From then on the folder tree drives ApriCartella, which points the file list at the
 * chosen folder, a click copies a name into txtFile, and confirming joins folder and name into
 * strFile.
 */
#include "ui/ApriFile.h"

#include "ui/Messaggi.h"
#include "ui/AlberoCartelle.h"
#include "ui/PosizioneFinestre.h"
#include "ui/SalvaFile.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <memory>

ApriFile::ApriFile(QWidget *frmChiamante) : QDialog(frmChiamante), m_file(new QFileSystemModel(this))
{
    setWindowTitle(QStringLiteral("Selezione del file da importare"));
    setSizeGripEnabled(true);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);

    auto *label2 = new QLabel(QStringLiteral("File"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    QPalette p = txtFile->palette();
    p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtFile->setPalette(p);
    // Only files are listed, as folders are chosen in Dir1. Files that do not match the pattern
    // are hidden instead of greyed out.
    m_file->setFilter(QDir::Files);
    m_file->setNameFilterDisables(false);
    File1 = new QListView(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setModel(m_file);
    Dir1 = new AlberoCartelle(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->QuandoCambia([this](const QString &cartella) { ApriCartella(cartella); });
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    // The two buttons are named as elements of one array, so ApplicazioneProtetta reports an error
    // in either under "cmdMenu".
    cmdConferma->setObjectName(QStringLiteral("cmdMenu(0)"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdMenu(1)"));
    for (QPushButton *pulsante : {cmdConferma, cmdAnnulla}) {
        // Keeps Enter from pressing a button just because the dialog made it its default.
        pulsante->setAutoDefault(false);
        pulsante->setMinimumHeight(40);
    }

    auto *griglia = new QGridLayout(this);
    griglia->addWidget(label2, 0, 0);
    griglia->addWidget(txtFile, 1, 0, 1, 2);
    griglia->addWidget(File1, 2, 0);
    griglia->addWidget(Dir1, 2, 1);
    auto *pulsanti = new QVBoxLayout;
    pulsanti->addWidget(cmdConferma);
    pulsanti->addWidget(cmdAnnulla);
    pulsanti->addStretch();
    griglia->addLayout(pulsanti, 1, 2, 2, 1);
    griglia->setRowStretch(2, 1);

    connect(File1, &QListView::clicked, this, [this](const QModelIndex &indice) {
        txtFile->setText(m_file->fileName(indice));
    });
    connect(File1, &QListView::doubleClicked, this, [this](const QModelIndex &indice) {
        // The name is set before confirming, because cmdConferma_Click reads it from the field.
        txtFile->setText(m_file->fileName(indice));
        cmdConferma_Click();
    });
    connect(cmdConferma, &QPushButton::clicked, this, &ApriFile::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        strFile.clear();
        reject();
    });
}

void ApriFile::showEvent(QShowEvent *evento)
{
    // Done at the first show, not in the constructor, because strPattern is set in between; a
    // pattern changed later has no effect. "*.ss7;*.txt" gives two filters.
    if (!m_caricato) {
        m_caricato = true;
        m_file->setNameFilters(strPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        if (!Dir1->Apri(QDir::currentPath()))
            ApriCartella(QDir::currentPath());
        ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(8280, 5100));
    }
    QDialog::showEvent(evento);
}

void ApriFile::ApriCartella(const QString &cartella)
{
    // Reopening the same folder keeps the file name already picked.
    if (cartella == m_cartella)
        return;
    m_cartella = cartella;
    File1->setRootIndex(m_file->setRootPath(cartella));
    // The name belongs to the folder just left; if kept, confirming would join it to the new
    // folder.
    txtFile->clear();
}

void ApriFile::cmdConferma_Click()
{
    if (txtFile->text().isEmpty()) {
        MessaggioAvviso(QStringLiteral("Non è stato selezionato alcun file"));
        File1->setFocus();
        return;
    }
    strFile = UnisciPercorso(m_cartella, txtFile->text());
    accept();
}

void ApriFile::keyPressEvent(QKeyEvent *evento)
{
    // No key closes this window: Esc does nothing.
    if (evento->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the window on Esc.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

QString ApriFile::Chiedi(QWidget *frmChiamante, const QString &pattern)
{
    auto finestra = std::make_unique<ApriFile>(frmChiamante);
    finestra->strPattern = pattern;
    finestra->exec();
    // The path is taken only after a confirmation and copied out before the window is destroyed on
    // return.
    return finestra->result() == QDialog::Accepted ? finestra->strFile : QString();
}

void ApriFile::done(int r)
{
    // Both accept and reject, and so the close box, come through done. The placement is saved
    // before QDialog::done hides the window.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
