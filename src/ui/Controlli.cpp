#include "ui/Controlli.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <utility>

int CercaInElenco(const QStringList &voci, const QString &testo, bool esatto)
{
    const Qt::CaseSensitivity cs = esatto ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const QString &v = voci.at(i);
        if (v.size() < testo.size())
            continue;
        if (esatto ? v.startsWith(testo, cs) : v.left(testo.size()).toUpper() == testo.toUpper())
            return static_cast<int>(i);
    }
    return -1;
}

int CercaInElenco(const QComboBox *elenco, const QString &testo, bool esatto)
{
    if (!elenco)
        return -1;
    QStringList voci;
    for (int i = 0; i < elenco->count(); ++i)
        voci << elenco->itemText(i);
    return CercaInElenco(voci, testo, esatto);
}

int CercaInElenco(const QListWidget *elenco, const QString &testo, bool esatto)
{
    if (!elenco)
        return -1;
    QStringList voci;
    for (int i = 0; i < elenco->count(); ++i)
        voci << elenco->item(i)->text();
    return CercaInElenco(voci, testo, esatto);
}

int IndiceOpzioneScelta(const QList<QAbstractButton *> &opzioni)
{
    for (qsizetype i = 0; i < opzioni.size(); ++i)
        if (opzioni.at(i) && opzioni.at(i)->isChecked())
            return static_cast<int>(i);
    return static_cast<int>(opzioni.size());
}

int IndiceOpzioneScelta(const QButtonGroup *gruppo)
{
    if (!gruppo)
        return 0;
    int massimo = -1;
    for (QAbstractButton *b : gruppo->buttons())
        massimo = std::max(massimo, gruppo->id(b));
    for (int i = 0; i <= massimo; ++i) {
        QAbstractButton *b = gruppo->button(i);
        if (b && b->isChecked())
            return i;
    }
    return massimo + 1;
}

void SelezionaTesto(QWidget *controllo)
{
    if (auto *e = qobject_cast<QLineEdit *>(controllo))
        e->selectAll();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(controllo))
        s->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(controllo))
        t->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(controllo))
        p->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(controllo); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

namespace {

class SelezioneAlFuoco : public QObject
{
public:
    explicit SelezioneAlFuoco(QLineEdit *campo) : QObject(campo), m_campo(campo) { campo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (oggetto != m_campo)
            return false;
        switch (evento->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
            if (motivo == Qt::MouseFocusReason)
                m_clic = true;   // the press that follows places the cursor
            else if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !m_campo->isReadOnly())
                m_campo->selectAll();
            break;
        }
        case QEvent::MouseButtonRelease:
            if (std::exchange(m_clic, false) && !m_campo->hasSelectedText() && !m_campo->isReadOnly())
                m_campo->selectAll();
            break;
        case QEvent::FocusOut:
            m_clic = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit *m_campo;
    bool m_clic = false;
};

} // namespace

void SelezionaTestoAlFuoco(QLineEdit *campo)
{
    if (campo)
        new SelezioneAlFuoco(campo);
}

namespace {
bool conInterfaccia() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }
} // namespace

void PuntatoreClessidra()
{
    if (conInterfaccia())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void PuntatoreNormale()
{
    if (!conInterfaccia())
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

PuntatoreAttesa::PuntatoreAttesa() : m_attivo(conInterfaccia())
{
    if (m_attivo)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

PuntatoreAttesa::~PuntatoreAttesa()
{
    if (m_attivo && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QString CellaGriglia(const QTableWidget *griglia, int riga, int colonna)
{
    if (riga == 0) {
        const QTableWidgetItem *testata = griglia->horizontalHeaderItem(colonna - 1);
        return testata ? testata->text() : QString();
    }
    const QTableWidgetItem *cella = griglia->item(riga - 1, colonna - 1);
    return cella ? cella->data(Qt::DisplayRole).toString() : QString();
}

bool CellaGriglia(QTableWidget *griglia, int riga, int colonna, const QVariant &valore)
{
    QTableWidgetItem *cella = griglia->item(riga - 1, colonna - 1);
    if (!cella) {
        cella = new QTableWidgetItem;
        griglia->setItem(riga - 1, colonna - 1, cella);
    }
    cella->setData(Qt::EditRole, valore);
    return true;
}

namespace {
bool vuotaDa(const QTableWidget *griglia, int riga, int da)
{
    const bool acconti = griglia->objectName() == QLatin1String("grdAcconti");
    for (int c = da; c <= 5; ++c) {
        if (acconti && c == 4)
            continue;
        if (!CellaGriglia(griglia, riga, c).isEmpty())
            return false;
    }
    return true;
}
} // namespace

bool RigaGrigliaVuota(const QTableWidget *griglia, int riga) { return vuotaDa(griglia, riga, 1); }
bool RigaGrigliaVuotaDaColonna2(const QTableWidget *griglia, int riga) { return vuotaDa(griglia, riga, 2); }

namespace {

class LarghezzeSeguonoGriglia : public QObject
{
public:
    LarghezzeSeguonoGriglia(QAbstractItemView *griglia, RegolaLarghezzeColonne regola)
        : QObject(griglia), m_griglia(griglia), m_regola(std::move(regola))
    {
        griglia->installEventFilter(this);
        applica();
    }

    void applica()
    {
        auto *intestazione = qobject_cast<QTableView *>(m_griglia) ? static_cast<QTableView *>(m_griglia)->horizontalHeader() : nullptr;
        if (!intestazione)
            return;
        const double pxPerTwip = m_griglia->logicalDpiX() / 1440.0;
        const std::vector<double> larghezze = m_regola(m_griglia->width() / pxPerTwip);
        for (std::size_t c = 0; c < larghezze.size() && static_cast<int>(c) < intestazione->count(); ++c)
            intestazione->resizeSection(static_cast<int>(c), std::max(20, static_cast<int>(larghezze[c] * pxPerTwip)));
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (oggetto == m_griglia && evento->type() == QEvent::Resize)
            applica();
        return false;
    }

private:
    QAbstractItemView *m_griglia;
    RegolaLarghezzeColonne m_regola;
};

} // namespace

void LarghezzeColonneSeguonoGriglia(QAbstractItemView *griglia, RegolaLarghezzeColonne regola)
{
    if (griglia && regola)
        new LarghezzeSeguonoGriglia(griglia, std::move(regola));
}
