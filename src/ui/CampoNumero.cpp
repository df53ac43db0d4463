#include "ui/CampoNumero.h"

#include "core/ImportoMassimo.h"
#include "core/NumeroDigitato.h"
#include "ui/CampoImporto.h"
#include "ui/ValidatoreIntervallo.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

// A box whose empty text (or lone "-" below 0) is a number still being typed
// rather than one taken; in a strict box a group of thousands still short
// and a value below the range are too.
class ValidatoreInCorso : public ValidatoreIntervallo
{
public:
    ValidatoreInCorso(bool stretto, Money minimo, Money massimo, int decimali, QObject *padre, bool selezionaAlFuoco)
        : ValidatoreIntervallo(minimo, massimo, decimali, padre, selezionaAlFuoco), m_stretto(stretto)
    {
    }
    State validate(QString &testo, int &posizione) const override
    {
        if (testo.isEmpty() || (testo == QLatin1String("-") && minimo() < Money()))
            return Intermediate;
        const State s = ValidatoreIntervallo::validate(testo, posizione);
        if (s == Invalid || !m_stretto)
            return s;
        const NumeroDigitato n(testo);
        if (n.forma() == NumeroDigitato::Forma::Gruppo || (n.valore() && *n.valore() < minimo()))
            return Intermediate;
        return s;
    }

private:
    bool m_stretto;
};

const char *const proprietà = "nerilo_camponumero";

} // namespace

CampoNumero::Regole CampoNumero::RegoleDi(Genere genere)
{
    Regole r;
    r.genere = genere;
    switch (genere) {
    case Genere::Intero:
    case Genere::Percentuale:
        r.massimo = Money::fromInteger(100);
        break;
    case Genere::Euro:
        r.massimo = ImportoMassimo;
        r.decimali = 2;
        r.formattaAllUscita = true;
        break;
    case Genere::Lire:
        r.massimo = ImportoMassimoLire();
        r.formattaAllUscita = true;
        break;
    case Genere::Indice:
    case Genere::Tasso:
        r.massimo = Money::fromInteger(genere == Genere::Indice ? 200 : 999);
        r.decimali = 2;
        r.raggruppa = false;
        r.formattaAllUscita = true;
        break;
    case Genere::Punti:
        r.massimo = Money::fromInteger(100);
        r.decimali = 1;
        break;
    }
    return r;
}

CampoNumero::Regole CampoNumero::RegoleDi(Genere genere, Money minimo, Money massimo, int decimali)
{
    Regole r = RegoleDi(genere);
    r.minimo = minimo;
    r.massimo = massimo;
    r.decimali = decimali;
    return r;
}

CampoNumero *CampoNumero::Applica(QLineEdit *box, const Regole &regole)
{
    if (CampoNumero *c = Di(box))
        return c;
    return new CampoNumero(box, regole);
}

CampoNumero *CampoNumero::Di(const QLineEdit *box)
{
    return box ? box->property(proprietà).value<CampoNumero *>() : nullptr;
}

CampoNumero::CampoNumero(QLineEdit *box, const Regole &regole) : QObject(box), m_box(box), m_regole(regole)
{
    box->setProperty(proprietà, QVariant::fromValue(this));
    // An amount field shows its own decimals (cents, whole lire) and holds
    // what it shows; the validator asks it.
    const bool importo = qobject_cast<CampoImporto *>(box) && (regole.genere == Genere::Euro || regole.genere == Genere::Lire);
    const int decimali = importo ? ValidatoreIntervallo::Importo : regole.decimali;
    // Watching before the validator: it judges the box when it is left, and
    // this filter, run after it, shows the value in the box's form.
    box->installEventFilter(this);
    m_validatore = regole.vuotoInCorso || regole.stretto
                       ? new ValidatoreInCorso(regole.stretto, regole.minimo, regole.massimo, decimali, box, regole.selezionaAlFuoco)
                       : new ValidatoreIntervallo(regole.minimo, regole.massimo, decimali, box, regole.selezionaAlFuoco);
    box->setValidator(m_validatore);
    if (!regole.stretto)
        return;
    // Whoever writes it (a load, a handler), the box never holds a whole
    // number beyond its range: the last one taken comes back. Connected
    // before every handler of the window, so that they see it.
    m_ultimoValido = box->text();
    connect(box, &QLineEdit::textChanged, this, [this](const QString &testo) {
        const NumeroDigitato n(testo);
        bool preso = testo.isEmpty() || n.forma() == NumeroDigitato::Forma::Gruppo;
        if (!preso && n.numero() && n.valore() && (m_regole.decimali > 0 || n.decimali() < 0))
            preso = *n.valore() >= m_regole.minimo && *n.valore() <= m_regole.massimo;
        if (preso)
            m_ultimoValido = testo;
        else
            m_box->setText(m_ultimoValido);
    });
}

std::optional<Money> CampoNumero::letto() const
{
    if (const auto *importo = qobject_cast<const CampoImporto *>(m_box))
        return importo->vuoto() || !importo->numerico() ? std::nullopt : std::optional<Money>(importo->valore());
    return NumeroDigitato(m_box->text()).valore();
}

void CampoNumero::impostaValore(Money valore)
{
    if (auto *importo = qobject_cast<CampoImporto *>(m_box))
        importo->impostaValore(valore);
    else
        m_box->setText(testo(valore));
}

QString CampoNumero::Testo(Money valore, int decimali, bool raggruppa)
{
    QString t = valore.formatItalian(decimali);
    if (!raggruppa)
        t.remove(QLatin1Char('.'));
    return t;
}

bool CampoNumero::ConvalidaAllUscita(QLineEdit *box)
{
    return !Di(box) || ValidatoreIntervallo::ConvalidaAllUscita(box);
}

bool CampoNumero::rifiutatoAllUscita() const
{
    return m_validatore->rifiutatoAllUscita();
}

bool CampoNumero::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto != m_box || evento->type() != QEvent::FocusOut || !m_regole.formattaAllUscita || m_box->isReadOnly())
        return false;
    // Only a box really left: a window switch leaves the typing as it stands.
    const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return false;
    // An amount field shows its held value itself.
    if (qobject_cast<CampoImporto *>(m_box))
        return false;
    if (const auto v = letto()) {
        const QString f = testo(*v);
        if (f != m_box->text())
            m_box->setText(f);
    }
    return false;
}
