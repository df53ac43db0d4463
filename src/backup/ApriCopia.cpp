#include "backup/ApriCopia.h"
#include "core/Applicazione.h"
#include "db/SorgentiArchivio.h"
#include "ui/PosizioneFinestre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

msgPasswordCopia::msgPasswordCopia(const QString &file, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("msgPasswordCopia"));
    setWindowTitle(strTitoloApplicazione());
    lblMessaggio = new QLabel(QStringLiteral("La copia\n%1\nnon si apre con la password dell'archivio.\n"
                                             "Indicare la password dell'archivio da cui è stata fatta:")
                                  .arg(file),
                              this);
    lblMessaggio->setObjectName(QStringLiteral("lblMessaggio"));
    lblMessaggio->setWordWrap(true);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblMessaggio);
    lay->addWidget(txtPassword);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    lay->addLayout(pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // A question of its own size, centred on the screen.
    ApplicaPosizioneFinestra(this, VarianteFinestra::C, QSize(6000, 2200), false, [](QWidget *w) {
        w->adjustSize();
        w->resize(std::max(w->width(), 460), w->height());
        if (const QScreen *s = w->screen()) {
            const QRect g = s->availableGeometry();
            w->move(g.x() + (g.width() - w->width()) / 2, g.y() + (g.height() - w->height()) / 2);
        }
    });
}

QString msgPasswordCopia::password() const
{
    return txtPassword->text();
}

std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre)
{
    try {
        return ApriSorgenteArchivio(file, chiave);
    } catch (const DatabaseError &e) {
        if (e.causa() != DatabaseError::Causa::ChiaveErrata)
            throw;
    }
    msgPasswordCopia domanda(file, padre);
    if (domanda.exec() != QDialog::Accepted || domanda.password().isEmpty())
        return nullptr;
    try {
        return ApriSorgenteArchivio(file, domanda.password());
    } catch (const DatabaseError &e) {
        if (e.causa() != DatabaseError::Causa::ChiaveErrata)
            throw;
        throw DatabaseError(QStringLiteral("La password indicata non apre la copia %1.").arg(file), e.codiceSqlite(),
                            DatabaseError::Causa::ChiaveErrata);
    }
}
