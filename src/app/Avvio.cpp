#include "app/Avvio.h"
#include "app/About.h"
#include "backup/ApriCopia.h"
#include "backup/Backup.h"
#include "db/AccessoArchivio.h"
#include "db/AggiornamentoArchivio.h"
#include "app/AggiornamentoOnLine.h"
#include "core/Applicazione.h"
#include "db/Archivio.h"
#include "app/Chiusura.h"
#include "app/DatiUtente.h"
#include "ui/ApplicazioneProtetta.h"
#include "ui/FinestrePreferenze.h"
#include "ui/Segnalazioni.h"
#include "ui/Traduzioni.h"
#include "ui/PasswordArchivio.h"
#include "platform/Percorsi.h"
#include "platform/FileECartelle.h"
#include "core/Funzioni.h"
#include "ui/Guida.h"
#include "platform/CopiaPrivata.h"
#include "platform/Impostazioni.h"
#include "platform/IstanzaUnica.h"
#include "platform/ProtezioneMemoria.h"
#include "app/MDIMain.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "ui/Word.h"
#include "app/ComandiPratiche.h"
#include "cases/ScriviAppunti.h"
#include "calc/CalcoloVizar.h"
#include "reports/CollegamentiStampe.h"
#include "rates/Conversione.h"
#include "rates/FinestreTassoLegale.h"
#include "rates/SceltaTassiDaVisualizzare.h"
#include "app/ComandiTassi.h"
#include "app/ComandiTabelle.h"
#include "app/ComandiSalvataggio.h"
#include "rates/TassiIndici.h"
#include "rates/SceltaTassiDaVisualizzare.h"
#include "tables/TabSopravvivenza.h"
#include "ui/BloccoNote.h"
#include "ui/msgform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QAction>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The data folder whose archive was last opened: an archive missing there
// was installed and is gone.
const QString CartellaArchivioInstallato = QStringLiteral("CartellaArchivio");

// Addresses and programs the user may change: settings with defaults of our own.
QString impostazioneRete(const QString &chiave, const QString &predefinito)
{
    return LeggiImpostazione(QStringLiteral("Collegamenti"), chiave, predefinito);
}

// The desktop's calculator: the configured command, else the first one found.
void avviaCalcolatrice()
{
    QString comando = LeggiImpostazione(QStringLiteral("Programmi"), QStringLiteral("Calcolatrice"));
    if (comando.isEmpty())
        for (const char *c : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
            if (!QStandardPaths::findExecutable(QString::fromLatin1(c)).isEmpty()) {
                comando = QString::fromLatin1(c);
                break;
            }
    if (comando.isEmpty() || !QProcess::startDetached(comando, {}))
        MessaggioAvviso(QStringLiteral("Non trovo una calcolatrice da avviare. Indicarne il comando nelle impostazioni "
                                       "(sezione Programmi, chiave Calcolatrice)."));
}

template <typename Finestra>
bool mostraPreferenza(MDIMain &w)
{
    try {
        Finestra f(&w);
        f.exec();
        return f.confermata();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("MDIMain"), QStringLiteral("mnuPreferenze_Click"), 0);
        return false;
    }
}

// Screen size of the last start, and the rescale of the remembered placements.
void aggiornaRisoluzione()
{
    StatoFunzioni &f = Funzioni();
    QScreen *s = QGuiApplication::primaryScreen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const float larghezza = static_cast<float>(g.x() + g.width());
    const float altezza = static_cast<float>(g.y() + g.height());
    try {
        const QString risoluzione = LeggiPreferenza(QStringLiteral("Risoluzione")).toString();
        // A value without "x" is ignored: no rescale.
        const QStringList parti = risoluzione.split(QLatin1Char('x'));
        if (parti.size() == 2) {
            f.sngLarghezzaSchermo = parti.at(0).toFloat();
            f.sngAltezzaSchermo = parti.at(1).toFloat();
        }
        if (f.sngLarghezzaSchermo != 0 && f.sngAltezzaSchermo != 0)
            RiscalaPosizioniFinestre(larghezza, altezza);
    } catch (const std::exception &e) {
        SegnalaErrore(DescrizioneErrore(e), QStringLiteral("About.Load"), 0);
    }
    f.sngLarghezzaSchermo = larghezza;
    f.sngAltezzaSchermo = altezza;
    try {
        ScriviPreferenza(QStringLiteral("Risoluzione"),
                         QStringLiteral("%1x%2").arg(static_cast<int>(larghezza)).arg(static_cast<int>(altezza)));
    } catch (const std::exception &e) {
        SegnalaErrore(DescrizioneErrore(e), QStringLiteral("About.Load"), 0);
    }
}

void caricaPreferenzeInCache()
{
    StatoFunzioni &f = Funzioni();
    try {
        f.strSimboloEuro = LeggiPreferenza(QStringLiteral("SimboloEuro")).toString();
        f.bMemorizzaFinestre = LeggiPreferenza(QStringLiteral("MemorizzaFinestre")).toInt() != 0;
    } catch (const std::exception &e) {
        SegnalaErrore(DescrizioneErrore(e), QStringLiteral("About.Load"), 0);
    }
}


void creaCartelle()
{
    const StatoFunzioni &f = Funzioni();
    const QString anno = QString::number(QDate::currentDate().year());
    for (const QString &c : {f.strPercorsoDocumentazioneTabelle, f.strPercorsoDocumentazioneTabelle + QLatin1Char('/') + anno,
                             f.strPercorsoDocumentazioneTabelle + QStringLiteral("/2008"), f.strPercorsoCriteriPerFasce,
                             f.strPercorsoCriteriPerFasce + QLatin1Char('/') + anno, f.strPercorsoModelli})
        CreaCartellaSeManca(c);
    // The program's own working folders, kept per user (never beside the program).
    for (const QString &c : {QStringLiteral("Backup"), QStringLiteral("Prospetti"), QStringLiteral("Prospetti/Esportati")})
        CreaPercorso(CartellaDatiUtente() + QLatin1Char('/') + c, PermessiCartellaPersonale);
}

// The recovery program: a command line of the settings (section Programmi,
// key Ripristino), none by default.
QString comandoRipristino()
{
    return LeggiImpostazione(QStringLiteral("Programmi"), QStringLiteral("Ripristino"));
}

// Runs without anybody at the screen (the tests of the whole program): every
// message goes to the standard error and is answered with its last button,
// and with NERILO_CHIUDI_FINESTRE each modal window is named there and closed.
void PreparaEsecuzioneSenzaUtente()
{
    if (qEnvironmentVariableIsSet("NERILO_MESSAGGI_SU_STDERR"))
        ImpostaRisponditore([](TipoMessaggio, const QString &testo, const QString &, const QStringList &pulsanti) {
            fprintf(stderr, "messaggio: %s\n", testo.toUtf8().constData());
            return pulsanti.isEmpty() ? 0 : static_cast<int>(pulsanti.size()) - 1;
        });
    if (qEnvironmentVariableIsSet("NERILO_CHIUDI_FINESTRE")) {
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, []() {
            if (QWidget *w = QApplication::activeModalWidget()) {
                fprintf(stderr, "finestra: %s\n", w->objectName().toUtf8().constData());
                w->close();
            }
        });
        timer->start(200);
    }
}

// An icon read when it is first drawn. Reading a picture by its file name
// alone makes Qt load every image-format plugin first: no picture is read
// before the first window is shown.
class IconaDifferita : public QIconEngine
{
public:
    // lati: the sizes it has, told without reading it (none: read to tell).
    explicit IconaDifferita(std::function<QIcon()> leggi, QList<QSize> lati = {})
        : m_leggi(std::move(leggi)), m_lati(std::move(lati))
    {
    }
    void paint(QPainter *g, const QRect &r, QIcon::Mode modo, QIcon::State stato) override { icona().paint(g, r, Qt::AlignCenter, modo, stato); }
    QPixmap pixmap(const QSize &dimensione, QIcon::Mode modo, QIcon::State stato) override { return icona().pixmap(dimensione, modo, stato); }
    QSize actualSize(const QSize &dimensione, QIcon::Mode modo, QIcon::State stato) override { return icona().actualSize(dimensione, modo, stato); }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override
    {
        return m_lati.isEmpty() ? icona().availableSizes(modo, stato) : m_lati;
    }
    QIconEngine *clone() const override { return new IconaDifferita(m_leggi, m_lati); }

private:
    QIcon &icona()
    {
        if (!m_letta) {
            m_icona = m_leggi();
            m_letta = true;
        }
        return m_icona;
    }
    std::function<QIcon()> m_leggi;
    QList<QSize> m_lati;
    QIcon m_icona;
    bool m_letta = false;
};

// The program's icon, the one of its menu entry, in the sizes drawn for it,
// each picture read as the PNG it is.
QIcon IconaApplicazione()
{
    static constexpr int Lati[] = {16, 22, 24, 32, 48, 64, 128, 256};
    QList<QSize> lati;
    for (int lato : Lati)
        lati << QSize(lato, lato);
    return QIcon(new IconaDifferita(
        [] {
            QIcon icona;
            for (int lato : Lati) {
                QImageReader lettore(QStringLiteral(":/icona/%1.png").arg(lato), "png");
                lettore.setAutoDetectImageFormat(false);
                const QImage immagine = lettore.read();
                if (!immagine.isNull())
                    icona.addPixmap(QPixmap::fromImage(immagine));
            }
            return icona;
        },
        lati));
}

// The desktop's own style, with the menu bar's overflow arrows read when
// drawn: built with the main window, they are drawn only when the menus do
// not fit.
class StileProgramma : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap quale, const QStyleOption *opzione, const QWidget *widget) const override
    {
        if (quale == SP_ToolBarHorizontalExtensionButton || quale == SP_ToolBarVerticalExtensionButton)
            return QIcon(new IconaDifferita([base = QPointer<QStyle>(baseStyle()), quale] {
                return base ? base->standardIcon(quale) : QIcon();
            }));
        return QProxyStyle::standardIcon(quale, opzione, widget);
    }
};

// Opens the archive with the configured key (or the shipped one, then the
// earlier shipped key). When none of them opens it, the configured key's
// error; any other error is thrown.
std::optional<DatabaseError> apriConLeChiavi(StatoFunzioni &f)
{
    std::optional<DatabaseError> errore;
    for (const QString &chiave : ChiaviArchivio(f.strPasswordArchivio)) {
        try {
            ApriArchivio(f.strPercorsoDati, chiave);
            f.strPasswordArchivio = chiave;
            return std::nullopt;
        } catch (const DatabaseError &e) {
            if (e.causa() != DatabaseError::Causa::ChiaveErrata)
                throw;
            if (!errore)
                errore = e;
        }
    }
    return errore;
}

// An archive keyed by an earlier version is given the raw form of its key
// once (one under the earlier shipped key, which has no raw form, the
// shipped key's): its openings then derive no key. A failure leaves it as
// it was, open, and is reported; the next start tries again. An archive
// that could not be reopened ends the start as any failed opening does.
void richiaveSeSottoChiavePrecedente(StatoFunzioni &f, bool chiaveConfigurata)
{
    const QString nuova = !chiaveConfigurata && f.strPasswordArchivio == strPasswordArchivioPrecedente
        ? strPasswordArchivioPredefinita : f.strPasswordArchivio;
    if (!ChiaveGrezzaPossibile(nuova))
        return;
    try {
        if (RichiaveArchivio(nuova))
            f.strPasswordArchivio = nuova;
    } catch (const DatabaseError &e) {
        // Replaced but not reopened: the start cannot go on without it.
        if (!ArchivioAperto())
            throw;
        SegnalaErrore(QStringLiteral("La cifratura dell'archivio non è stata aggiornata: ") + e.messaggio()
                          + QStringLiteral(" L'archivio è rimasto com'era."),
                      QStringLiteral("About.Load"), 0);
    }
}

} // namespace

bool ProgrammaRipristinoDisponibile()
{
    const QString programma = QProcess::splitCommand(comandoRipristino()).value(0);
    if (programma.isEmpty())
        return false;
    return programma.contains(QLatin1Char('/')) ? QFileInfo(programma).isExecutable()
                                                : !QStandardPaths::findExecutable(programma).isEmpty();
}

DatiMenuTabelle LeggiDatiMenuTabelle(Database &db)
{
    DatiMenuTabelle d;
    auto elenco = [&](const QString &sql) {
        QStringList r;
        Statement st(db, sql);
        while (st.step())
            r << st.text(0);
        return r;
    };
    d.macroMaschi = elenco(QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" LIKE 'MACROpermanente\\_Maschi%' ESCAPE '\\' ORDER BY \"Tribunale\""));
    d.macroFemmine = elenco(QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" LIKE 'MACROpermanente\\_Femmine%' ESCAPE '\\' ORDER BY \"Tribunale\""));
    d.micro = elenco(QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" LIKE 'Micropermanente%' ORDER BY \"Tribunale\""));
    // By the date they take effect ("...(dd-mm-yyyy)"), not by the text of the
    // date; the table without a date (the first one, 2001) stays first.
    const auto decorrenza = [](const QString &t) {
        const QDate data = QDate::fromString(t.section(QLatin1Char('('), -1).section(QLatin1Char(')'), 0, 0), QStringLiteral("dd-MM-yyyy"));
        return data.isValid() ? data : QDate(2001, 4, 4);
    };
    std::stable_sort(d.micro.begin(), d.micro.end(),
                     [&](const QString &a, const QString &b) { return decorrenza(a) < decorrenza(b); });
    d.tin = elenco(QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" LIKE 'T*I*N*%' AND \"Mostra\" <> 0 ORDER BY \"Tribunale\""));
    d.tabelle = db.Tabelle();
    return d;
}

bool EseguiAvvio()
{
    // What a program killed while it rewrote the settings left beside them
    // (a whole copy, the archive key in it, and a stale lock) goes first.
    RimuoviResiduiImpostazioni();
    // The private copies of checked files that a killed program left.
    RimuoviCartelleTemporaneeOrfane(CopiaPrivata::Prefisso);
    // A setting the file did not take is told where it happens.
    ImpostaSegnalazioneImpostazioni([](const QString &testo) { MessaggioAvviso(testo); });
    // Without its settings the program would not know where the archive is
    // (it would install a new one elsewhere): a file it cannot read ends the
    // start, with the cause.
    if (const QString perché = MotivoImpostazioniIlleggibili(PercorsoImpostazioni()); !perché.isEmpty()) {
        MessaggioErrore(QStringLiteral("Il file delle impostazioni\r%1\rnon può essere letto: %2.\r\r"
                                       "Senza di esso il programma non saprebbe dove si trova l'archivio delle pratiche. "
                                       "Sostituirlo con un file regolare in UTF-8 (o rimuoverlo) e avviare di nuovo il programma.\r"
                                       "Il programma verrà chiuso.")
                            .arg(PercorsoImpostazioni(), perché));
        return false;
    }
    StatoFunzioni &f = Funzioni();
    f.bGestionePassword = true;
    f.bPasswordVerificata = false;
    ImpostaDataLimite(QDate::currentDate());
    f.strServerAggiornamenti = LeggiImpostazione(QStringLiteral("Aggiornamento on line"), QStringLiteral("Server"),
                                                 QStringLiteral("aggiornamenti.nerilo.invalid"));
    f.strCartellaTestConnessione = LeggiImpostazione(QStringLiteral("Aggiornamento on line"), QStringLiteral("CartellaTest"), QStringLiteral("test"));
    f.strCartellaDateAggiornamento = LeggiImpostazione(QStringLiteral("Aggiornamento on line"), QStringLiteral("CartellaDate"), QStringLiteral("date"));

    // A data folder that cannot be meant is refused before anything is made.
    const QString cartellaDati = LeggiPercorsoDati();
    const QString motivo = MotivoCartellaDatiNonValida(cartellaDati);
    if (!motivo.isEmpty()) {
        // The settings file on a line of its own: a path is not broken up by the text around it.
        MessaggioErrore(QStringLiteral("La cartella dei dati «%1» %2.\r"
                                       "Correggere la chiave %4 della sezione %3 nel file\r%5\r"
                                       "Il programma verrà chiuso.")
                            .arg(cartellaDati, motivo, Impostazioni::Preferenze, Impostazioni::Database, PercorsoImpostazioni()));
        return false;
    }
    ImpostaPercorsoDati(QDir::cleanPath(cartellaDati));
    ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, f.strPercorsoDati);
    ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli, f.strPercorsoModelli);
    // A key of its own once this installation has one; the shipped key until then.
    const ChiaveArchivioLetta letta = LeggiChiaveArchivio();
    const bool chiaveConfigurata = !letta.chiave.isEmpty();
    f.strPasswordArchivio = chiaveConfigurata ? letta.chiave : strPasswordArchivioPredefinita;

    const QString archivio = PercorsoArchivio(f.strPercorsoDati);
    bool primaInstallazione = false;
    // A start that fails leaves none of the folders it made.
    CartelleNuove cartelleNuove;
    try {
        cartelleNuove.crea(f.strPercorsoDati, PermessiCartellaDati);
        RimuoviResiduiInstallazione(f.strPercorsoDati);
        // Also the copies of the archive a killed restore or import left
        // half-made in the per-user folder.
        RimuoviResiduiCartellaBackupUtente();
        if (!QFileInfo::exists(archivio)) {
            // An archive that was here and is gone (a network share not
            // mounted, a deleted file) is not replaced by an empty one unasked;
            // nor is one made beside a key kept for an archive that is not
            // here (settings lost or replaced: the data folder they named
            // may be another).
            const bool installatoQui = QDir::cleanPath(LeggiImpostazione(Impostazioni::Installazione, CartellaArchivioInstallato)) == f.strPercorsoDati;
            if (installatoQui
                && !MessaggioSiNo(QStringLiteral("Nella cartella dei dati\r%1\rnon si trova l'archivio delle pratiche %2, "
                                                 "che vi era stato installato: la cartella potrebbe essere su un disco "
                                                 "o una cartella di rete non collegati, oppure il file è stato eliminato.\r\r"
                                                 "Installare in questa cartella un archivio nuovo, senza pratiche?\r"
                                                 "(Rispondere No per chiudere il programma e ricollegare la cartella, "
                                                 "o ripristinare una copia di salvataggio.)")
                                      .arg(f.strPercorsoDati, NomeFileArchivio),
                                  PredefinitoSiNo::No))
                return false;
            if (!installatoQui && letta.esiste
                && !MessaggioSiNo(QStringLiteral("Su questo computer è registrata la chiave di un archivio delle pratiche "
                                                 "(nel file\r%1\r), ma nella cartella dei dati\r%2\rnon si trova alcun archivio: "
                                                 "l'archivio potrebbe essere in un'altra cartella, che il file delle impostazioni\r%3\r"
                                                 "non indica più.\r\r"
                                                 "Installare in questa cartella un archivio nuovo, senza pratiche?\r"
                                                 "(Rispondere No per chiudere il programma e indicare la cartella dei dati "
                                                 "nella chiave %5 della sezione %4 del file delle impostazioni.)")
                                      .arg(PercorsoChiaveArchivio(), f.strPercorsoDati, PercorsoImpostazioni(),
                                           Impostazioni::Preferenze, Impostazioni::Database),
                                  PredefinitoSiNo::No))
                return false;
            // The key is kept before anything is written under it, in its own
            // file, once: an archive whose key were lost would never open
            // again. A key kept already is the one (the backups are under it).
            QString causa;
            const std::optional<QString> chiave = chiaveConfigurata
                ? std::optional<QString>(letta.chiave)
                : RegistraChiaveNuovoArchivio(GeneraChiaveArchivio(), &causa);
            if (!chiave) {
                MessaggioErrore(QStringLiteral("La chiave del nuovo archivio delle pratiche non può essere registrata nel file\r%1:\r%2.\r\r"
                                               "Senza la chiave l'archivio non si potrebbe riaprire: non è stato installato. "
                                               "Rimossa la causa, avviare di nuovo il programma.\rIl programma verrà chiuso.")
                                    .arg(PercorsoChiaveArchivio(), causa));
                return false;
            }
            f.strPasswordArchivio = *chiave;
            QSettings impostazioni(CopiaDiLavoroImpostazioni(PercorsoImpostazioni()), QSettings::IniFormat);
            // False when another program installed it first: its key is the
            // one kept, when it is this user's; else the opening asks for it.
            primaInstallazione = InstallaArchivioDistribuito(f.strPercorsoDati, *chiave, impostazioni);
        }
        if (std::optional<DatabaseError> errore = apriConLeChiavi(f)) {
            // Where the key tried came from, so that the user knows what to mend.
            const QString origine = !letta.causa.isEmpty()
                ? QStringLiteral("La chiave registrata su questo computer non può essere letta: %1.").arg(letta.causa)
                : (chiaveConfigurata ? QStringLiteral("La chiave provata è quella registrata nel file\r%1").arg(PercorsoChiaveArchivio())
                                     : QStringLiteral("Su questo computer non è registrata la chiave di questo archivio "
                                                      "(il file\r%1\rnon esiste).").arg(PercorsoChiaveArchivio()));
            if (!chiaveConfigurata)
                MessaggioAvviso(QStringLiteral("Nella cartella dei dati si trova l'archivio delle pratiche\r%1\r%2\r"
                                               "Digitarne la chiave nella finestra che segue.")
                                    .arg(archivio, origine));
            // The archive of another installation: its password is asked once and kept.
            const std::optional<QString> password = ChiediPasswordArchivio(archivio);
            if (!password)
                throw DatabaseError(errore->messaggio() + QStringLiteral("\r") + origine, errore->codiceSqlite(), errore->causa());
            ApriArchivio(f.strPercorsoDati, *password);
            QString causa;
            if (!ScriviPasswordArchivio(*password, &causa))
                MessaggioAvviso(QStringLiteral("La chiave dell'archivio delle pratiche non è stata registrata nel file\r%1:\r%2.\r"
                                               "Il prossimo avvio la chiederà di nuovo.")
                                    .arg(PercorsoChiaveArchivio(), causa));
            f.strPasswordArchivio = *password;
        }
        richiaveSeSottoChiavePrecedente(f, chiaveConfigurata);
        ScriviImpostazione(Impostazioni::Installazione, CartellaArchivioInstallato, f.strPercorsoDati);
        // With no application for .docx documents the printouts use the
        // internal model until the user chooses otherwise.
        if (primaInstallazione && !WordInstallato().bInstallato)
            ScriviPreferenza(QStringLiteral("UtilizzaWord"), false);
        cartelleNuove.conserva();
    } catch (const DatabaseError &e) {
        MessaggioErrore(QStringLiteral("Impossibile aprire l'archivio delle pratiche ") + archivio
                        + QStringLiteral(":\r") + e.messaggio() + QStringLiteral("\rIl programma verrà chiuso."));
        return false;
    }

    try {
        EstendiCoefficientiCorrezione(dbArchivio(), f.dDataLimite);
    } catch (const std::exception &e) {
        SegnalaErrore(DescrizioneErrore(e), QStringLiteral("About.Load"), 0);
    }
    aggiornaRisoluzione();
    caricaPreferenzeInCache();
    f.strPercorsoBlocchi = f.strPercorsoDati;
    try {
        InstallaModelliMancanti(f.strPercorsoModelli);
    } catch (const std::exception &e) {
        SegnalaErrore(DescrizioneErrore(e), QStringLiteral("About.Load"), 0);
    }
    f.arrTabelleIndici = {QStringLiteral("IndiciCostoVita"), QStringLiteral("IndiciCollettivitàNazionale")};
    f.arrOperazioniBlocco = {QStringLiteral("inserimento"), QStringLiteral("modifica"), QStringLiteral("cancellazione")};
    return true;
}

bool PreparaMDIMain(MDIMain &w)
{
    try {
        AggiornaStrutturaArchivio();
        InvalidaTassiIndici();
    } catch (const std::exception &e) {
        MessaggioErrore(QStringLiteral("L'aggiornamento della struttura dell'archivio non è riuscito e non è stato applicato:\r")
                        + DescrizioneErrore(e) + QStringLiteral("\rIl programma verrà chiuso."));
        return false;
    }
    // What a backup ended half-way left behind: its register row completed
    // or removed, its temporary copies removed; the restore window tells.
    try {
        RiordinaSalvataggiInterrotti(dbArchivio());
    } catch (const std::exception &e) {
        SegnalaErrore(DescrizioneErrore(e), QStringLiteral("MDIMain.Form_Load"), 0);
    }
    try {
        creaCartelle();
        w.Form_Load();
        w.ImpostaPannelloUtente(LeggiInfoUtente().strNome);
        QAction *pwd = w.voce(QStringLiteral("itmPrefPassword"));
        pwd->setVisible(Funzioni().bGestionePassword);
        pwd->setChecked(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::ProteggiConPassword, QStringLiteral("0")) == QLatin1String("1"));
        // The recovery item only where a recovery program is configured and found.
        w.voce(QStringLiteral("itmRecovery"))->setVisible(ProgrammaRipristinoDisponibile());
    } catch (const std::exception &e) {
        MessaggioErrore(DescrizioneErrore(e) + QStringLiteral("\rIl programma verrà chiuso."));
        return false;
    }
    return true;
}

void CollegaMDIMain(MDIMain &w)
{
    w.leggiPreferenza = [](const QString &c) { return LeggiPreferenza(c); };
    w.scriviPreferenza = [](const QString &c, const QVariant &v) { ScriviPreferenza(c, v); };
    w.datiMenuTabelle = []() { return LeggiDatiMenuTabelle(dbArchivio()); };
    w.chiudiArchivio = []() { ChiudiArchivio(); };
    w.mostraChiusura = [&w]() {
        Chiusura c(&w.strAzione, &w);
        c.exec();
    };

    w.CollegaComando(QStringLiteral("itmGuidaManuale"), [&w]() { ApriGuida(&w); });
    w.CollegaComando(QStringLiteral("itmDocManuale"), [&w]() { ApriGuida(&w); });
    w.CollegaComando(QStringLiteral("itmDocSintesi"), []() {
        ApriDocumento(CartellaProgramma() + QStringLiteral("/Guida/Manuale_Nerilo.pdf"));
    });
    w.CollegaComando(QStringLiteral("itmGuidaInformazioni"), [&w]() { MostraInformazioni(&w); });
    w.CollegaComando(QStringLiteral("itmUtRipristinaFinestre"), []() {
        QString causa;
        if (!EliminaPosizioniFinestre(&causa))
            MessaggioAvviso(QStringLiteral("Le posizioni delle finestre non sono state dimenticate: il file\r%1\rnon può essere "
                                           "eliminato: %2.").arg(PercorsoFinestreIni(), causa));
    });
    w.CollegaComando(QStringLiteral("itmUtCalcolatrice"), &avviaCalcolatrice);
    w.CollegaComando(QStringLiteral("itmUtBloccoNote"), [&w]() { (new BloccoNote(&w))->show(); });
    w.CollegaComando(QStringLiteral("itmModDatiUtente"), [&w]() {
        const InfoUtente info = LeggiInfoUtente();
        DatiUtente d(&w);
        d.strAzione = QStringLiteral("Modifica");
        d.strUserName = info.strNome;
        d.strUserCompany = info.strSocietà;
        d.exec();
        w.ImpostaPannelloUtente(LeggiInfoUtente().strNome);
    });

    w.CollegaComando(QStringLiteral("itmPrefTribunale"), [&w]() { mostraPreferenza<Pref_Tribunale>(w); });
    w.CollegaComando(QStringLiteral("itmPrefSimbolo"), [&w]() {
        mostraPreferenza<Pref_SimboloEuro>(w);
        Funzioni().strSimboloEuro = LeggiPreferenza(QStringLiteral("SimboloEuro")).toString();
    });
    w.CollegaComando(QStringLiteral("itmPrefFinestre"), [&w]() {
        mostraPreferenza<Pref_Finestre>(w);
        w.AllineaPulsanti();
        Funzioni().bMemorizzaFinestre = LeggiPreferenza(QStringLiteral("MemorizzaFinestre")).toInt() != 0;
    });
    w.CollegaComando(QStringLiteral("itmPrefInternet"), [&w]() { mostraPreferenza<Pref_Internet>(w); });
    w.CollegaComando(QStringLiteral("itmPrefStampe"), [&w]() { mostraPreferenza<Pref_Stampe>(w); });
    w.mostraNovita = [&w]() {
        msgNovita n(&w.strAzione, &w);
        n.impostaMostraNovita = [&w](bool mostra) {
            w.voce(QStringLiteral("itmPrefMostraNovita"))->setChecked(mostra);
            ScriviPreferenza(QStringLiteral("MostraNovitaAllAvvio"), mostra);
        };
        n.exec();
    };

    const QString sito = impostazioneRete(QStringLiteral("SitoWeb"), QStringLiteral("www.nerilo.invalid"));
    w.voce(QStringLiteral("itmInternetSitoFalvero"))->setText(QStringLiteral("Sito Web &") + sito);
    w.CollegaComando(QStringLiteral("itmInternetSitoFalvero"), [sito]() { ApriDocumento(QStringLiteral("http://") + sito); });
    w.CollegaComando(QStringLiteral("itmInternetPaginaVizar"), []() {
        ApriDocumento(impostazioneRete(QStringLiteral("PaginaProgramma"), QStringLiteral("http://www.nerilo.invalid/vizar.html")));
    });
    for (const char *n : {"1", "2"}) {
        const QString numero = QString::fromLatin1(n);
        QAction *voce = w.voce(QStringLiteral("itmInternetPaginaProdotto") + numero);
        voce->setText(impostazioneRete(QStringLiteral("Prodotto%1Didascalia").arg(numero),
                                       QStringLiteral("Pagina Web di un altro prodotto Nerilo (%1)").arg(numero)));
        w.CollegaComando(voce->objectName(), [numero]() {
            ApriDocumento(impostazioneRete(QStringLiteral("Prodotto%1Pagina").arg(numero),
                                           QStringLiteral("http://www.nerilo.invalid/prodotto%1.html").arg(numero)));
        });
    }
    w.CollegaComando(QStringLiteral("itmRecovery"), []() {
        const int risposta = MessaggioConPulsanti(
            QStringLiteral("Questa procedura riallinea i parametri di funzionamento\rdel programma.\r"
                           "Al termine dell'esecuzione i problemi di malfunzionamento\rdovrebbero essere superati"),
            strTitoloApplicazione(), IconaInformazione, true, 0, true, {QStringLiteral("Prosegui"), QStringLiteral("Annulla")});
        if (risposta == 0)
            EseguiEAttendi(comandoRipristino());
    });
    w.CollegaComando(QStringLiteral("itmInternetSAT"), []() {
        ApriDocumento(QStringLiteral("mailto:") + impostazioneRete(QStringLiteral("Assistenza"), QStringLiteral("assistenza@nerilo.invalid"))
                      + QStringLiteral("?subject=") + QUrl::toPercentEncoding(strTitoloApplicazione() + QStringLiteral(" - richiesta di assistenza"))
                      + QStringLiteral("&cc=") + impostazioneRete(QStringLiteral("Assistenza2"), QStringLiteral("supporto@nerilo.invalid")));
    });
    w.CollegaComando(QStringLiteral("itmGuidaElencoAgenzie"), []() {
        ApriDocumento(CartellaProgramma() + QStringLiteral("/Agenzie/centri_falvero.html"));
    });

    CollegaComandiTassi(w);
    CollegaComandiPratiche(w);
    CollegaComandiTabelle(w);
    CollegaComandiSalvataggio(w);

    // The calculation window, at the end of the case chains, and the windows it opens.
    ImpostaAperturaCalcoloVizar([&w](int tipo, bool morte, bool aiuto) { ApriCalcoloVizar(tipo, morte, aiuto, &w); });
    CollegamentiCalcoloVizar &calcolo = CollegamentiCalcolo();
    // The owner of these windows is the calculation window, the modal one on
    // top; the active window may still be one just closed (the converter,
    // deleted later), which would take the new window down with it.
    const auto chiamante = []() -> QWidget * {
        QWidget *m = QApplication::activeModalWidget();
        return m ? m : QApplication::activeWindow();
    };
    calcolo.scriviAppunti = [chiamante](QString &appunti) {
        ScriviAppunti finestra(chiamante());
        finestra.strAppunti = appunti;
        finestra.exec();
    };
    calcolo.sceltaTassiDaVisualizzare = [chiamante](int frame) { SceltaTassiDaVisualizzare::Esegui(frame, chiamante()); };
    calcolo.visTassiModale = [chiamante] {
        VisTassi finestra(true, chiamante());
        finestra.eseguiModale();
    };
    calcolo.prefStampe = [&w]() { return mostraPreferenza<Pref_Stampe>(w); };
    calcolo.conversioneValuta = [] { MostraConversioneValuta(QStringLiteral("Modal")); };
    calcolo.helpTabelleSopravvivenza = [chiamante] {
        HelpTabelleSopravvivenza finestra(chiamante());
        finestra.exec();
    };
    // One calculator for the whole program, the configured one first.
    calcolo.calcolatrice = &avviaCalcolatrice;
    // The case reports.
    CollegaStampePratica(calcolo, chiamante);

    auto *controllo = new ControlloAggiornamenti(&w);
    w.CollegaComando(QStringLiteral("itmInternetAggGlobale"), [controllo]() {
        const StatoFunzioni &f = Funzioni();
        controllo->server = {f.strServerAggiornamenti, f.strCartellaTestConnessione, f.strCartellaDateAggiornamento};
        controllo->dateInstallate = []() {
            return std::array<QString, 3>{LeggiImpostazione(Impostazioni::Aggiornamento, Impostazioni::Indici),
                                          LeggiImpostazione(Impostazioni::Aggiornamento, Impostazioni::Tribunali),
                                          LeggiImpostazione(Impostazioni::Aggiornamento, Impostazioni::Programma)};
        };
        controllo->Avvia();
    });
}

QStringList CollegamentiMancanti(const MDIMain &w)
{
    QStringList mancanti;
    auto verifica = [&mancanti](const QString &nome, bool impostato) {
        if (!impostato)
            mancanti << nome;
    };
    // The calculator, the text window, the help topic and the age-column
    // choice have the calculation window's own default: not listed.
    const CollegamentiCalcoloVizar &c = CollegamentiCalcolo();
    const QString calcolo = QStringLiteral("CalcoloVizar.");
    verifica(calcolo + QStringLiteral("scriviAppunti"), bool(c.scriviAppunti));
    verifica(calcolo + QStringLiteral("sceltaTassiDaVisualizzare"), bool(c.sceltaTassiDaVisualizzare));
    verifica(calcolo + QStringLiteral("visTassiModale"), bool(c.visTassiModale));
    verifica(calcolo + QStringLiteral("prefStampe"), bool(c.prefStampe));
    verifica(calcolo + QStringLiteral("conversioneValuta"), bool(c.conversioneValuta));
    verifica(calcolo + QStringLiteral("helpTabelleSopravvivenza"), bool(c.helpTabelleSopravvivenza));
    verifica(calcolo + QStringLiteral("stampaSinteticaModelloInterno"), bool(c.stampaSinteticaModelloInterno));
    verifica(calcolo + QStringLiteral("stampaSinteticaWord"), bool(c.stampaSinteticaWord));
    verifica(calcolo + QStringLiteral("stampaDispositivoModelloInterno"), bool(c.stampaDispositivoModelloInterno));
    verifica(calcolo + QStringLiteral("stampaDispositivoWord"), bool(c.stampaDispositivoWord));
    verifica(calcolo + QStringLiteral("sceltaSezioniAnalitica"), bool(c.sceltaSezioniAnalitica));
    verifica(calcolo + QStringLiteral("stampaAnaliticaModelloInterno"), bool(c.stampaAnaliticaModelloInterno));
    verifica(calcolo + QStringLiteral("stampaAnaliticaWord"), bool(c.stampaAnaliticaWord));
    verifica(calcolo + QStringLiteral("creaTestoMotivazione"), bool(c.creaTestoMotivazione));
    verifica(QStringLiteral("ComandiPratiche.aperturaCalcoloVizar"), AperturaCalcoloVizarImpostata());
    const VisualizzatoriScelta &v = Visualizzatori();
    verifica(QStringLiteral("SceltaTassiDaVisualizzare.micropermanente"), bool(v.micropermanente));
    verifica(QStringLiteral("SceltaTassiDaVisualizzare.tribunali"), bool(v.tribunali));
    verifica(QStringLiteral("SceltaTassiDaVisualizzare.sopravvivenza"), bool(v.sopravvivenza));
    verifica(QStringLiteral("SceltaTassiDaVisualizzare.pensioneSociale"), bool(v.pensioneSociale));
    const QString principale = QStringLiteral("MDIMain.");
    verifica(principale + QStringLiteral("leggiPreferenza"), bool(w.leggiPreferenza));
    verifica(principale + QStringLiteral("scriviPreferenza"), bool(w.scriviPreferenza));
    verifica(principale + QStringLiteral("datiMenuTabelle"), bool(w.datiMenuTabelle));
    verifica(principale + QStringLiteral("chiudiArchivio"), bool(w.chiudiArchivio));
    verifica(principale + QStringLiteral("mostraChiusura"), bool(w.mostraChiusura));
    verifica(principale + QStringLiteral("mostraNovita"), bool(w.mostraNovita));
    for (const QString &voce : w.VociNonCollegate())
        mancanti << principale + voce;
    return mancanti;
}

void CollegaFineProgramma(MDIMain &w)
{
    // A window left hidden but alive (the help has no owner) must not keep
    // the program running with nothing on the screen.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Every event loop is left, a modal one still open included.
    QObject::connect(&w, &MDIMain::chiusa, qApp, []() { QCoreApplication::exit(0); });
}

int Main(int argc, char *argv[])
{
    // Before the settings (they hold the archive key) or the archive are read.
    EscludiDaiCoreDump();
    // A file-size limit (ulimit -f) makes a write fail, which the program
    // reports as a full disk, instead of ending it without a word.
    ::signal(SIGXFSZ, SIG_IGN);
    // Whatever the umask, nothing the program creates is writable by everybody.
    ::umask(::umask(0) | S_IWOTH);
    ApplicazioneProtetta app(argc, argv);
    QApplication::setApplicationName(strNomeApplicazione);
    ImpostaRegistroErroriArchivio([](const QString &testo) { RegistraErrore(testo, QStringLiteral("Archivio")); });
    // The desktop matches the windows to the menu entry by this name (Wayland)
    // and by the application name (the X11 window class).
    QGuiApplication::setDesktopFileName(QStringLiteral("it.nerilo.danno"));
    // No display name: Qt would append it to every window title.
    CaricaTraduzioniQt();
    QApplication::setWindowIcon(IconaApplicazione());
    QApplication::setStyle(new StileProgramma);
    InstallaMsgform();
    PreparaEsecuzioneSenzaUtente();
    // A setting the file did not take is told where it happens ("/CUD" too).
    ImpostaSegnalazioneImpostazioni([](const QString &testo) { MessaggioAvviso(testo); });

    if (!AcquisisciIstanzaUnica()) {
        // A lock that cannot be made is no other copy running.
        const QString causa = CausaIstanzaNonAcquisita();
        if (!causa.isEmpty()) {
            MessaggioErrore(QStringLiteral("Il programma non può essere avviato: %1.\r"
                                           "La cartella deve essere scrivibile dall'utente.")
                                .arg(causa));
            return 1;
        }
        MessaggioInformativo(QStringLiteral("L'applicazione è già in esecuzione"));
        return 0;
    }

    QStringList parole;
    for (int i = 1; i < argc; ++i)
        parole << QString::fromLocal8Bit(argv[i]).toUpper().split(QLatin1Char(' '));
    if (parole.contains(QStringLiteral("/CUD"))) {
        return MostraDatiUtenteAllAvvio();
    }

    if (!EseguiAvvio())
        return 1;

    std::unique_ptr<MDIMain> principale;
    bool prosegui = false;
    // Hidden by its button, the window lives on: the Help menu shows it again.
    auto about = std::make_unique<About>(true);
    QObject::connect(about.get(), &About::prosegui, [&]() { prosegui = true; });
    // Timing the start: the information window is accepted at once.
    if (qEnvironmentVariableIsSet("NERILO_MISURA_AVVIO"))
        QTimer::singleShot(0, about.get(), [&about]() { about->cmdMenu_Nuovo->click(); });
    about->exec();
    if (!prosegui) {
        ChiudiArchivio();
        return 0;
    }
    principale = std::make_unique<MDIMain>();
    CollegaMDIMain(*principale);
    // A command whose window was never wired would do nothing: it is told in the log.
    for (const QString &mancante : CollegamentiMancanti(*principale))
        RegistraErrore(QStringLiteral("Collegamento non impostato: ") + mancante, QStringLiteral("Avvio"));
    CollegaFineProgramma(*principale);
    if (!PreparaMDIMain(*principale)) {
        ChiudiArchivio();
        return 1;
    }
    // Maximised also where no window manager does it.
    if (QScreen *s = QGuiApplication::primaryScreen())
        principale->setGeometry(s->availableGeometry());
    principale->showMaximized();
    if (qEnvironmentVariableIsSet("NERILO_MISURA_AVVIO"))
        QTimer::singleShot(0, principale.get(), []() {
            fprintf(stdout, "finestra principale mostrata\n");
            fflush(stdout);
            QCoreApplication::exit(0);
        });
    const int esito = app.exec();
    principale.reset();
    about.reset();
    if (ArchivioAperto())
        ChiudiArchivio();
    return esito;
}
