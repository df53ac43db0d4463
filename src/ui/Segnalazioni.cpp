#include "ui/Segnalazioni.h"
#include "core/Applicazione.h"
#include "ui/Messaggi.h"
#include "platform/ApplicazioniDesktop.h"
#include "platform/Percorsi.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>

void MostraErroreProcedura(const QString &descrizione, const QString &proprietario,
                           const QString &procedura, int riga)
{
    MessaggioSemplice(TestoErroreProcedura(descrizione, proprietario, procedura, riga));
}

void MostraErroreProcedura(const std::exception &e, const QString &proprietario,
                           const QString &procedura, int riga)
{
    MostraErroreProcedura(DescrizioneErrore(e), proprietario, procedura, riga);
}

QString PercorsoErrorLog()
{
    return CartellaDatiUtente() + QStringLiteral("/Error.log");
}

void RegistraErrore(const QString &descrizione, const QString &evento, int riga)
{
    try {
        QFile log(PercorsoErrorLog());
        const bool nuovo = !log.exists();
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        if (nuovo)
            log.setPermissions(PermessiFilePersonale);
        const QString fine = QStringLiteral("\r\n");
        const QString record = QStringLiteral("Data:        ")
            + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")) + fine
            + QStringLiteral("Descrizione: ") + descrizione + fine + QStringLiteral("Evento:      ") + evento + fine
            + QStringLiteral("Riga:        ") + QString::number(riga) + fine + fine;
        log.write(record.toUtf8());
    } catch (...) {
        // The report itself must never fail the program.
    }
}

void SegnalaErrore(const QString &descrizione, const QString &evento, int riga)
{
    MessaggioAvviso(QStringLiteral("Errore: ") + descrizione + QLatin1Char('\r') + QStringLiteral("Evento: ") + evento
                        + QLatin1Char('\r') + QStringLiteral("Riga: ") + QString::number(riga),
                    true);
    RegistraErrore(descrizione, evento, riga);
}

namespace {
std::function<bool(const QUrl &)> &apriUrl()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}
} // namespace

void ImpostaApriUrl(std::function<bool(const QUrl &)> apri) { apriUrl() = std::move(apri); }

void ApriDocumento(const QString &percorso)
{
    try {
        const QUrl indirizzo(percorso);
        const QString schema = indirizzo.scheme().toLower();
        const bool remoto = schema == QLatin1String("http") || schema == QLatin1String("https")
            || schema == QLatin1String("mailto");
        QUrl url;
        if (remoto) {
            url = indirizzo;
        } else {
            if (percorso.isEmpty() || !QFileInfo::exists(percorso)) {
                MessaggioAvviso(QStringLiteral("Non trovo il file \"") + percorso + QStringLiteral("\""), true);
                return;
            }
            url = QUrl::fromLocalFile(QFileInfo(percorso).absoluteFilePath());
        }
        // A file goes to the desktop's opener, whose answer says whether a
        // program took it; openUrl tells only that the opener started.
        const bool aperto = apriUrl()  ? apriUrl()(url)
                            : remoto   ? QDesktopServices::openUrl(url)
                                       : ApriConApplicazioneDesktop(url.toLocalFile());
        if (!aperto)
            MessaggioAvviso(QStringLiteral("Non esiste alcuna associazione per il tipo di file specificato"), true);
    } catch (...) {
    }
}

void EseguiEAttendi(const QString &rigaDiComando, int stileFinestra)
{
    Q_UNUSED(stileFinestra);
    try {
        const QStringList parti = QProcess::splitCommand(rigaDiComando);
        const QString programma = parti.value(0);
        const bool trovato = !programma.isEmpty()
            && (programma.contains(QLatin1Char('/')) ? QFileInfo(programma).isExecutable()
                                                      : !QStandardPaths::findExecutable(programma).isEmpty());
        if (!trovato) {
            MessaggioSemplice(QStringLiteral("Non trovo \"") + rigaDiComando + QStringLiteral("\""));
            return;
        }
        // Parented to the application, so that a wait the user leaves does not
        // stop the program; it is freed when it ends.
        auto *processo = new QProcess(QCoreApplication::instance());
        processo->setProgram(programma);
        processo->setArguments(parti.mid(1));
        processo->setProcessChannelMode(QProcess::ForwardedChannels);
        QEventLoop attesa;
        bool fallito = false;
        QString errore;
        QObject::connect(processo, &QProcess::finished, &attesa, &QEventLoop::quit);
        QObject::connect(processo, &QProcess::errorOccurred, &attesa, [&](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) {
                fallito = true;
                // Qt's words are English: the program is not there or cannot be run.
                errore = QFileInfo::exists(programma) || !QStandardPaths::findExecutable(programma).isEmpty()
                    ? QStringLiteral("il programma non può essere avviato (permesso negato o file non eseguibile)")
                    : QStringLiteral("il programma non si trova");
                attesa.quit();
            }
        });
        QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
        processo->start();

        QPointer<QProgressDialog> avviso;
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) && !RisponditoreAttivo()) {
            avviso = new QProgressDialog(QStringLiteral("Attendere la fine del programma avviato..."),
                                         QStringLiteral("&Non attendere"), 0, 0, QApplication::activeWindow());
            avviso->setWindowTitle(strTitoloApplicazione());
            avviso->setWindowModality(Qt::ApplicationModal);
            avviso->setMinimumDuration(0);
            QObject::connect(avviso, &QProgressDialog::canceled, &attesa, &QEventLoop::quit);
            avviso->show();
        }
        if (processo->state() != QProcess::NotRunning || !fallito)
            attesa.exec();
        if (avviso)
            delete avviso;
        if (fallito) {
            processo->deleteLater();
            MessaggioSemplice(errore);
        }
    } catch (const std::exception &e) {
        MessaggioSemplice(DescrizioneErrore(e));
    } catch (...) {
    }
}
