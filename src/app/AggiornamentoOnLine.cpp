#include "app/AggiornamentoOnLine.h"
#include "core/Twip.h"
#include "core/Applicazione.h"
#include "ui/PosizioneFinestre.h"
#include "ui/ReSize.h"

#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>

using Twip::px;

namespace {

QDate leggiData(const QString &t)
{
    // The server writes dates day first, as the installed dates are kept.
    const QString s = t.trimmed();
    for (const char *formato : {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(s, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QString campo(const QString &testo, QChar separatore, int n)
{
    if (!testo.contains(separatore))
        return testo;
    const QStringList p = testo.split(separatore);
    return n <= p.size() ? p.at(n - 1) : p.last();
}
} // namespace

QUrl ServerAggiornamenti::IndirizzoTest() const
{
    return QUrl(QStringLiteral("http://%1/%2/nerilo_test_connessione.asp").arg(strServerAggiornamenti, strCartellaTestConnessione));
}

QUrl ServerAggiornamenti::IndirizzoDateRichiesto() const
{
    return QUrl(QStringLiteral("http://%1/%2/nerilo_datediaggiornamento.asp").arg(strServerAggiornamenti, strCartellaDateAggiornamento));
}

QUrl ServerAggiornamenti::PaginaAggiornamento() const
{
    return QUrl(QStringLiteral("http://%1/tolvessa~globale/agg_vizar.html").arg(strServerAggiornamenti));
}

bool ServerAggiornamenti::RispostaAttesa(const QString &indirizzo) const
{
    const QString prefisso = QStringLiteral("http://%1/%2/datediaggiornamento.html").arg(strServerAggiornamenti, strCartellaDateAggiornamento);
    return indirizzo.startsWith(prefisso, Qt::CaseSensitive);
}

std::array<QString, 3> DateDalServer(const QString &indirizzo)
{
    const QString query = indirizzo.contains(QLatin1Char('?')) ? campo(indirizzo, QLatin1Char('?'), 2) : QString();
    const QStringList parti = query.split(QLatin1Char('&'));
    std::array<QString, 3> date;
    for (int k = 0; k < 3; ++k)
        date[k] = k < parti.size() ? campo(parti.at(k), QLatin1Char('='), 2) : QString();
    return date;
}

bool DataServerValida(const QString &server)
{
    return leggiData(server).isValid();
}

bool DaAggiornare(const QString &installata, const QString &server)
{
    if (installata.trimmed().isEmpty())
        return true;
    const QDate i = leggiData(installata);
    // An installed date that does not read tells nothing: the user is told to look.
    if (!i.isValid())
        return true;
    return i < leggiData(server);
}

msgAggiornamento::msgAggiornamento(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("msgAggiornamento"));
    setWindowTitle(QStringLiteral("Aggiornamento dei dati"));
    resize(px(7110), px(4920));
    QFont grassetto(QStringLiteral("Liberation Sans"));
    grassetto.setPointSizeF(9.75);
    grassetto.setBold(true);
    auto etichetta = [this](const QString &nome, const QString &testo, int x, int y, int w, int h) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(nome);
        l->setGeometry(px(x), px(y), px(w), px(h));
        return l;
    };
    QLabel *l13 = etichetta(QStringLiteral("Label13"), strNomeApplicazione, 90, 120, 6930, 260);
    QLabel *l14 = etichetta(QStringLiteral("Label14"), QStringLiteral("Aggiornamento dinamico del programma"), 90, 435, 6930, 300);
    for (QLabel *l : {l13, l14}) {
        l->setFont(grassetto);
        l->setAlignment(Qt::AlignCenter);
    }
    etichetta(QStringLiteral("Label9"), QStringLiteral("La situazione degli aggiornamenti è la seguente:"), 2535, 1365, 4200, 240);
    etichetta(QStringLiteral("Label10"), QStringLiteral("-- Indici ISTAT:"), 2535, 1665, 1800, 240);
    etichetta(QStringLiteral("Label11"), QStringLiteral("-- Tabelle dei Tribunali:"), 2535, 1965, 2100, 240);
    etichetta(QStringLiteral("Label12"), QStringLiteral("-- Programma:"), 2535, 2265, 1800, 240);
    lblAggiornaIndici = etichetta(QStringLiteral("lblAggiornaIndici"), QString(), 4680, 1665, 1800, 240);
    lblAggiornaTribunali = etichetta(QStringLiteral("lblAggiornaTribunali"), QString(), 4680, 1965, 1800, 240);
    lblAggiornaEseguibile = etichetta(QStringLiteral("lblAggiornaEseguibile"), QString(), 4680, 2265, 1800, 240);
    cmdAggiornaOra = new QPushButton(QStringLiteral("Aggiorna ora"), this);
    cmdAggiornaOra->setObjectName(QStringLiteral("cmdAggiornaOra"));
    cmdAggiornaOra->setGeometry(px(1493), px(4035), px(1800), px(495));
    cmdAggiornaInSeguito = new QPushButton(QStringLiteral("Aggiorna in seguito"), this);
    cmdAggiornaInSeguito->setObjectName(QStringLiteral("cmdAggiornaInSeguito"));
    cmdAggiornaInSeguito->setGeometry(px(3818), px(4035), px(1800), px(495));
    connect(cmdAggiornaOra, &QPushButton::clicked, this, [this]() { strAzione = QStringLiteral("Aggiorna"); accept(); });
    connect(cmdAggiornaInSeguito, &QPushButton::clicked, this, [this]() { strAzione = QStringLiteral("Annulla"); accept(); });
    // The controls follow the window scaled to the screen.
    new ReSize(this);
}

void msgAggiornamento::Form_Load()
{
    // The close box answers as "Aggiorna in seguito".
    strAzione = QStringLiteral("Annulla");
    auto stato = [](QLabel *l, bool daAggiornare, const QString &aggiornato) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setText(daAggiornare ? QStringLiteral("DA AGGIORNARE") : aggiornato);
        l->setStyleSheet(daAggiornare ? QStringLiteral("color:#FF0000") : QStringLiteral("color:#008000"));
    };
    stato(lblAggiornaIndici, bIndiciDaAggiornare, QStringLiteral("AGGIORNATI"));
    stato(lblAggiornaTribunali, bTribunaliDaAggiornare, QStringLiteral("AGGIORNATE"));
    stato(lblAggiornaEseguibile, bEseguibileDaAggiornare, QStringLiteral("AGGIORNATO"));
    cmdAggiornaOra->setVisible(true);
    cmdAggiornaInSeguito->setVisible(true);
    // Scaled to the screen and centred, or where it was last closed; a
    // fixed size once placed.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(7110, 4920));
    setFixedSize(size());
}

void msgAggiornamento::done(int r)
{
    // The buttons and the close box alike save the placement.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

int msgAggiornamento::exec()
{
    Form_Load();
    return QDialog::exec();
}

ControlloAggiornamenti::ControlloAggiornamenti(QObject *parent)
    : QObject(parent), m_rete(new QNetworkAccessManager(this))
{
    m_rete->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    mostraEsito = [](bool i, bool t, bool p) {
        msgAggiornamento w;
        w.bIndiciDaAggiornare = i;
        w.bTribunaliDaAggiornare = t;
        w.bEseguibileDaAggiornare = p;
        w.strEventoChiamante = QStringLiteral("itmInternetAggGlobale_Click");
        w.exec();
        return w.strAzione;
    };
    apriPagina = [](const QUrl &u) { QDesktopServices::openUrl(u); };
}

void ControlloAggiornamenti::Avvia()
{
    // A new command drops the page still loading.
    if (m_inCorso) {
        m_inCorso->disconnect(this);
        m_inCorso->abort();
        m_inCorso->deleteLater();
        m_inCorso = nullptr;
    }
    QNetworkReply *r = richiedi(server.IndirizzoTest());
    connect(r, &QNetworkReply::finished, this, [this, r]() { testCaricato(r); });
}

QNetworkReply *ControlloAggiornamenti::richiedi(const QUrl &indirizzo)
{
    QNetworkRequest req(indirizzo);
    req.setTransferTimeout(15000);
    m_inCorso = m_rete->get(req);
    QNetworkReply *r = m_inCorso;
    // The body is never kept: it is counted as it comes and dropped, and
    // the reply holds no more of it than the limit.
    r->setReadBufferSize(limiti.byteMassimi);
    const qint64 massimi = limiti.byteMassimi;
    connect(r, &QNetworkReply::readyRead, r, [r, massimi, letti = qint64(0)]() mutable {
        letti += r->skip(r->bytesAvailable());
        if (letti > massimi)
            r->abort();
    });
    QTimer::singleShot(limiti.msMassimi, r, [r]() {
        if (r->isRunning())
            r->abort();
    });
    return r;
}

void ControlloAggiornamenti::testCaricato(QNetworkReply *r)
{
    r->deleteLater();
    m_inCorso = nullptr;
    // An unreachable server ends the check silently.
    if (r->error() != QNetworkReply::NoError) {
        emit terminato();
        return;
    }
    QNetworkReply *r2 = richiedi(server.IndirizzoDateRichiesto());
    connect(r2, &QNetworkReply::finished, this, [this, r2]() { dateCaricate(r2); });
}

void ControlloAggiornamenti::dateCaricate(QNetworkReply *r)
{
    r->deleteLater();
    m_inCorso = nullptr;
    const QString indirizzo = r->url().toString(QUrl::FullyEncoded);
    if (r->error() != QNetworkReply::NoError || !server.RispostaAttesa(indirizzo)) {
        emit terminato();
        return;
    }
    const auto serverDate = DateDalServer(r->url().toString());
    // An answer without its three dates ends the check as a failed connection does.
    for (const QString &d : serverDate)
        if (!DataServerValida(d)) {
            emit terminato();
            return;
        }
    const auto installate = dateInstallate ? dateInstallate() : std::array<QString, 3>{};
    const QString azione = mostraEsito(DaAggiornare(installate[0], serverDate[0]), DaAggiornare(installate[1], serverDate[1]),
                                       DaAggiornare(installate[2], serverDate[2]));
    if (azione == QLatin1String("Aggiorna") && apriPagina)
        apriPagina(server.PaginaAggiornamento());
    emit terminato();
}
