#pragma once
// The on-line check for newer indices, court tables and program: two pages of
// the update server are loaded one after the other; the second answers with
// the three server dates in the query string of the address it ends on.

#include <QDialog>
#include <QObject>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

struct ServerAggiornamenti
{
    QString strServerAggiornamenti;
    QString strCartellaTestConnessione;
    QString strCartellaDateAggiornamento;

    QUrl IndirizzoTest() const;
    QUrl IndirizzoDateRichiesto() const;
    QUrl PaginaAggiornamento() const;
    // The expected answer: "http://host/folder/datediaggiornamento.html" and anything after it, case counted.
    bool RispostaAttesa(const QString &indirizzo) const;
};

// The three server dates of an answer address, taken by position.
std::array<QString, 3> DateDalServer(const QString &indirizzo);
// A server date reads as "dd-mm-yyyy"; an answer lacking one ends the check.
bool DataServerValida(const QString &server);
// Item due: nothing installed, or the installed date earlier than the server's.
bool DaAggiornare(const QString &installata, const QString &server);

class msgAggiornamento : public QDialog
{
    Q_OBJECT
public:
    explicit msgAggiornamento(QWidget *parent = nullptr);
    bool bIndiciDaAggiornare = false;
    bool bTribunaliDaAggiornare = false;
    bool bEseguibileDaAggiornare = false;
    QString strEventoChiamante;
    // The answer: "Aggiorna", or "Annulla" (also the close box).
    QString strAzione;

    // States, buttons and the placement (scaled and centred, or as last closed).
    void Form_Load();
    int exec() override;

    QLabel *lblAggiornaIndici = nullptr;
    QLabel *lblAggiornaTribunali = nullptr;
    QLabel *lblAggiornaEseguibile = nullptr;
    QPushButton *cmdAggiornaOra = nullptr;
    QPushButton *cmdAggiornaInSeguito = nullptr;

protected:
    void done(int r) override;
};

class ControlloAggiornamenti : public QObject
{
    Q_OBJECT
public:
    explicit ControlloAggiornamenti(QObject *parent = nullptr);

    ServerAggiornamenti server;
    // The installed dates Aggiornamento\Indici, Tribunali, Programma.
    std::function<std::array<QString, 3>()> dateInstallate;
    // Shows the answer window and returns its strAzione (tests replace it).
    std::function<QString(bool indici, bool tribunali, bool programma)> mostraEsito;
    // Opens the user's update page (tests replace it).
    std::function<void(const QUrl &)> apriPagina;

    // What the check reads of a page: it needs only the address the page
    // ends on, so a body past byteMassimi, or a page not ended within
    // msMassimi (a server that trickles without end), ends the check as a
    // failed connection does.
    struct Limiti
    {
        qint64 byteMassimi = 64 * 1024;
        int msMassimi = 30000;
    };
    Limiti limiti;

    // Starts the check and returns at once.
    void Avvia();

signals:
    // Emitted when the check has ended, however it ended (for tests and the wait cursor).
    void terminato();

private:
    QNetworkReply *richiedi(const QUrl &indirizzo);
    void testCaricato(QNetworkReply *r);
    void dateCaricate(QNetworkReply *r);
    QNetworkAccessManager *m_rete = nullptr;
    QNetworkReply *m_inCorso = nullptr;
};
