#include "ui/SalvaFile.h"
#include "platform/FileECartelle.h"

#include "ui/Messaggi.h"
#include "ui/AlberoCartelle.h"
#include "ui/PosizioneFinestre.h"

#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

QString UnisciPercorso(const QString &cartella, const QString &nome)
{
    return cartella.endsWith(QLatin1Char('/')) ? cartella + nome : cartella + QLatin1Char('/') + nome;
}

bool CarattereNomeFile(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') || c == QLatin1Char('_')
        || c == QLatin1Char('-') || c == QChar(8);
}

SalvaFile::SalvaFile(QWidget *frmChiamante) : QDialog(frmChiamante)
{
    setWindowTitle(QStringLiteral("Salva"));
    setSizeGripEnabled(true);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);

    auto *griglia = new QGridLayout(this);
    auto *label1 = new QLabel(QStringLiteral("&Nome del file"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    label1->setBuddy(txtFile);
    auto *label3 = new QLabel(QStringLiteral("Cart&ella"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    Dir1 = new AlberoCartelle(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    label3->setBuddy(Dir1);
    Dir1->QuandoCambia([this](const QString &cartella) { m_cartella = cartella; });
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdMenu(0)"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdMenu(1)"));
    for (QPushButton *pulsante : {cmdConferma, cmdAnnulla}) {
        pulsante->setAutoDefault(false);
        pulsante->setMinimumHeight(40);
        pulsante->setStyleSheet(QStringLiteral("QPushButton:hover { background-color: #e0e0e0; }"));
    }
    connect(cmdConferma, &QPushButton::clicked, this, &SalvaFile::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &SalvaFile::cmdAnnulla_Click);

    griglia->addWidget(label1, 0, 0);
    griglia->addWidget(txtFile, 1, 0);
    griglia->addWidget(cmdConferma, 1, 1);
    griglia->addWidget(cmdAnnulla, 2, 1, Qt::AlignTop);
    griglia->addWidget(label3, 2, 0, Qt::AlignBottom);
    griglia->addWidget(Dir1, 3, 0);
    griglia->setRowStretch(3, 1);

    txtFile->installEventFilter(this);
}

void SalvaFile::showEvent(QShowEvent *evento)
{
    if (!m_caricato) {
        m_caricato = true;
        // A name proposed from data is one name of the folder chosen below.
        txtFile->setText(strNomeFileSuggerito.isEmpty() ? QString() : NomeFilePulito(strNomeFileSuggerito));
        // A starting folder that is gone leaves the list on the current folder.
        if (!Dir1->Apri(strPercorsoIniziale) && !Dir1->Apri(QDir::currentPath()))
            m_cartella = QDir::currentPath();
        if (m_cartella.isEmpty())
            m_cartella = QDir::currentPath();
        ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(5880, 4395));
    }
    QDialog::showEvent(evento);
}

bool SalvaFile::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == txtFile) {
        if (evento->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, txtFile, [this] {
                if (txtFile->hasFocus())
                    txtFile->selectAll();
            });
        } else if (evento->type() == QEvent::KeyPress) {
            auto *tasto = static_cast<QKeyEvent *>(evento);
            // The editing commands of the field (select all, copy, cut, undo) type nothing.
            for (const auto comando : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                                       QKeySequence::Redo})
                if (tasto->matches(comando))
                    return false;
            const QString testo = tasto->text();
            // Keys that type nothing keep their meaning; Esc reaches the window.
            if (testo.isEmpty() || tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab
                || tasto->key() == Qt::Key_Escape || tasto->key() == Qt::Key_Delete)
                return false;
            if (testo.size() != 1 || !CarattereNomeFile(testo.at(0)))
                return true; // discarded, the full stop and control characters included
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void SalvaFile::cmdConferma_Click()
{
    if (txtFile->text().isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario specificare il nome del file"));
        txtFile->setFocus();
        return;
    }
    // A full path put in the name box (pasted: "/" cannot be typed) is that path.
    const QString nome = txtFile->text();
    strNomeFile = QDir::isAbsolutePath(nome) ? QDir::cleanPath(nome) : UnisciPercorso(m_cartella, nome);
    accept();
}

void SalvaFile::cmdAnnulla_Click()
{
    strNomeFile.clear();
    reject();
}

QString SalvaFile::Chiedi(QWidget *frmChiamante, const QString &suggerito, const QString &percorsoIniziale)
{
    auto finestra = std::make_unique<SalvaFile>(frmChiamante);
    finestra->strNomeFileSuggerito = suggerito;
    finestra->strPercorsoIniziale = percorsoIniziale;
    finestra->exec();
    return finestra->result() == QDialog::Accepted ? finestra->strNomeFile : QString();
}

void SalvaFile::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
