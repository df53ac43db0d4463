#include "platform/FoglioElettronico.h"

#include "core/Money.h"
#include "core/Valori.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <cmath>

namespace {

using Valore = FoglioElettronico::Valore;

Valore numero(double n) { return {Valore::Tipo::Numero, n, {}}; }
Valore testo(const QString &t) { return {Valore::Tipo::Testo, 0, t}; }
Valore logico(bool b) { return {Valore::Tipo::Logico, b ? 1.0 : 0.0, {}}; }
Valore errore(const char *codice) { return {Valore::Tipo::Errore, 0, QString::fromLatin1(codice)}; }

bool eErrore(const Valore &v) { return v.tipo == Valore::Tipo::Errore; }

// A value taken as a number: empty is 0, a logical value 1 or 0, a text only
// when it reads as a number.
std::optional<double> comeNumero(const Valore &v)
{
    switch (v.tipo) {
    case Valore::Tipo::Vuoto: return 0.0;
    case Valore::Tipo::Numero:
    case Valore::Tipo::Logico: return v.numero;
    case Valore::Tipo::Testo: return LeggiDoubleItaliano(v.testo);
    case Valore::Tipo::Errore: return std::nullopt;
    }
    return std::nullopt;
}

QString comeTesto(const Valore &v)
{
    switch (v.tipo) {
    case Valore::Tipo::Numero: return QString::number(v.numero, 'g', 15);
    case Valore::Tipo::Logico: return v.numero != 0 ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    default: return v.testo;
    }
}

// Half away from zero at n decimals, as the workbook's ROUND.
double arrotonda(double v, int n)
{
    const double f = std::pow(10.0, n);
    const double x = std::abs(v) * f;
    const double r = std::floor(x + 0.5 + 1e-9 * std::max(1.0, x));
    return std::copysign(r / f, v);
}

const char *nomiTipo[] = {"normale", "spunta"};
const char *nomiAllineamento[] = {"automatico", "sinistra", "centro", "destra"};

} // namespace

// The formula reader: a recursive descent over the text, evaluating as it
// reads; each cell met is computed once per recomputation (cycles are an error).
class ValutatoreFormula
{
public:
    ValutatoreFormula(FoglioElettronico &f, QVector<int> &inCorso, const QString &testo)
        : m_f(f), m_inCorso(inCorso), m_t(testo)
    {
    }

    Valore Valuta()
    {
        Valore v = confronto();
        spazi();
        if (!m_errore.isEmpty())
            return errore(m_errore.toLatin1().constData());
        if (m_p < m_t.size())
            return errore("#NOME?");
        return v;
    }

private:
    void spazi()
    {
        while (m_p < m_t.size() && m_t[m_p].isSpace())
            ++m_p;
    }
    bool prendi(const QString &s)
    {
        spazi();
        if (m_t.mid(m_p, s.size()) == s) {
            m_p += s.size();
            return true;
        }
        return false;
    }
    void sbaglio(const char *codice)
    {
        if (m_errore.isEmpty())
            m_errore = QString::fromLatin1(codice);
    }

    Valore confronto()
    {
        Valore a = somma();
        spazi();
        static const QStringList operatori{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                           QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")};
        for (const QString &op : operatori) {
            if (!prendi(op))
                continue;
            const Valore b = somma();
            if (eErrore(a))
                return a;
            if (eErrore(b))
                return b;
            int c = 0;
            const auto na = comeNumero(a), nb = comeNumero(b);
            const bool testi = (a.tipo == Valore::Tipo::Testo && !LeggiDoubleItaliano(a.testo))
                               || (b.tipo == Valore::Tipo::Testo && !LeggiDoubleItaliano(b.testo));
            if (testi || !na || !nb)
                c = QString::compare(comeTesto(a), comeTesto(b), Qt::CaseInsensitive);
            else
                c = *na < *nb ? -1 : (*na > *nb ? 1 : 0);
            if (op == QLatin1String("=")) return logico(c == 0);
            if (op == QLatin1String("<>")) return logico(c != 0);
            if (op == QLatin1String("<")) return logico(c < 0);
            if (op == QLatin1String(">")) return logico(c > 0);
            if (op == QLatin1String("<=")) return logico(c <= 0);
            return logico(c >= 0);
        }
        return a;
    }

    Valore somma()
    {
        Valore a = prodotto();
        for (;;) {
            spazi();
            if (m_p >= m_t.size())
                return a;
            const QChar op = m_t[m_p];
            if (op != QLatin1Char('+') && op != QLatin1Char('-') && op != QLatin1Char('&'))
                return a;
            ++m_p;
            const Valore b = prodotto();
            if (eErrore(a))
                continue;
            if (eErrore(b)) {
                a = b;
                continue;
            }
            if (op == QLatin1Char('&')) {
                a = testo(comeTesto(a) + comeTesto(b));
                continue;
            }
            const auto na = comeNumero(a), nb = comeNumero(b);
            if (!na || !nb)
                a = errore("#VALORE!");
            else
                a = numero(op == QLatin1Char('+') ? *na + *nb : *na - *nb);
        }
    }

    Valore prodotto()
    {
        Valore a = unario();
        for (;;) {
            spazi();
            if (m_p >= m_t.size())
                return a;
            const QChar op = m_t[m_p];
            if (op != QLatin1Char('*') && op != QLatin1Char('/'))
                return a;
            ++m_p;
            const Valore b = unario();
            if (eErrore(a))
                continue;
            if (eErrore(b)) {
                a = b;
                continue;
            }
            const auto na = comeNumero(a), nb = comeNumero(b);
            if (!na || !nb)
                a = errore("#VALORE!");
            else if (op == QLatin1Char('/') && *nb == 0)
                a = errore("#DIV/0!");
            else
                a = numero(op == QLatin1Char('*') ? *na * *nb : *na / *nb);
        }
    }

    Valore unario()
    {
        if (prendi(QStringLiteral("-"))) {
            const Valore v = unario();
            if (eErrore(v))
                return v;
            const auto n = comeNumero(v);
            return n ? numero(-*n) : errore("#VALORE!");
        }
        if (prendi(QStringLiteral("+")))
            return unario();
        return primario();
    }

    Valore primario()
    {
        spazi();
        if (m_p >= m_t.size()) {
            sbaglio("#NOME?");
            return errore("#NOME?");
        }
        const QChar c = m_t[m_p];
        if (c == QLatin1Char('(')) {
            ++m_p;
            const Valore v = confronto();
            if (!prendi(QStringLiteral(")")))
                sbaglio("#NOME?");
            return v;
        }
        if (c == QLatin1Char('"')) {
            QString s;
            ++m_p;
            while (m_p < m_t.size()) {
                if (m_t[m_p] == QLatin1Char('"')) {
                    if (m_p + 1 < m_t.size() && m_t[m_p + 1] == QLatin1Char('"')) {
                        s += QLatin1Char('"');
                        m_p += 2;
                        continue;
                    }
                    break;
                }
                s += m_t[m_p++];
            }
            if (!prendi(QStringLiteral("\"")))
                sbaglio("#NOME?");
            return testo(s);
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int inizio = m_p;
            while (m_p < m_t.size() && (m_t[m_p].isDigit() || m_t[m_p] == QLatin1Char('.')))
                ++m_p;
            bool ok = false;
            const double n = m_t.mid(inizio, m_p - inizio).toDouble(&ok);
            if (!ok)
                sbaglio("#NOME?");
            return numero(n);
        }
        if (c.isLetter()) {
            const int inizio = m_p;
            while (m_p < m_t.size() && (m_t[m_p].isLetterOrNumber() || m_t[m_p] == QLatin1Char('$')))
                ++m_p;
            const QString nome = m_t.mid(inizio, m_p - inizio).toUpper();
            spazi();
            if (m_p < m_t.size() && m_t[m_p] == QLatin1Char('('))
                return funzione(nome);
            int r = 0, col = 0;
            if (!FoglioElettronico::DaNomeCella(QString(nome).remove(QLatin1Char('$')), r, col)) {
                sbaglio("#NOME?");
                return errore("#NOME?");
            }
            return m_f.Calcola(r, col, m_inCorso);
        }
        sbaglio("#NOME?");
        return errore("#NOME?");
    }

    // Arguments of a function: each an expression, or a range A1:B2 whose
    // cells are given one by one.
    QVector<QVector<Valore>> argomenti()
    {
        QVector<QVector<Valore>> out;
        ++m_p;   // "("
        if (prendi(QStringLiteral(")")))
            return out;
        for (;;) {
            spazi();
            const int inizio = m_p;
            QVector<Valore> arg;
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            int q = m_p;
            while (q < m_t.size() && (m_t[q].isLetterOrNumber() || m_t[q] == QLatin1Char('$')))
                ++q;
            if (q < m_t.size() && m_t[q] == QLatin1Char(':')
                && FoglioElettronico::DaNomeCella(m_t.mid(inizio, q - inizio).toUpper().remove(QLatin1Char('$')), r1, c1)) {
                int e = q + 1;
                while (e < m_t.size() && (m_t[e].isLetterOrNumber() || m_t[e] == QLatin1Char('$')))
                    ++e;
                if (!FoglioElettronico::DaNomeCella(m_t.mid(q + 1, e - q - 1).toUpper().remove(QLatin1Char('$')), r2, c2)) {
                    sbaglio("#RIF!");
                    return out;
                }
                m_p = e;
                for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                    for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                        arg << m_f.Calcola(r, c, m_inCorso);
            } else {
                arg << confronto();
            }
            out << arg;
            if (prendi(QStringLiteral(",")) || prendi(QStringLiteral(";")))
                continue;
            if (!prendi(QStringLiteral(")")))
                sbaglio("#NOME?");
            return out;
        }
    }

    Valore funzione(const QString &nome)
    {
        const QVector<QVector<Valore>> a = argomenti();
        auto unico = [&a](int i) { return i < a.size() && a[i].size() == 1 ? a[i][0] : errore("#VALORE!"); };
        if (nome == QLatin1String("SUM") || nome == QLatin1String("SOMMA")) {
            // Numbers add; in a range texts and logical values count nothing,
            // given directly they count as numbers or are an error.
            double s = 0;
            for (const auto &arg : a)
                for (const Valore &v : arg) {
                    if (eErrore(v))
                        return v;
                    if (v.tipo == Valore::Tipo::Numero) {
                        s += v.numero;
                    } else if (arg.size() == 1 && v.tipo != Valore::Tipo::Vuoto) {
                        const auto n = comeNumero(v);
                        if (!n)
                            return errore("#VALORE!");
                        s += *n;
                    }
                }
            return numero(s);
        }
        if (nome == QLatin1String("IF") || nome == QLatin1String("SE")) {
            if (a.size() < 2 || a.size() > 3)
                return errore("#VALORE!");
            const Valore c = unico(0);
            if (eErrore(c))
                return c;
            const auto n = comeNumero(c);
            if (!n)
                return errore("#VALORE!");
            if (*n != 0)
                return unico(1);
            return a.size() == 3 ? unico(2) : logico(false);
        }
        if (nome == QLatin1String("ROUND") || nome == QLatin1String("ARROTONDA")) {
            const Valore v = unico(0), d = unico(1);
            if (eErrore(v))
                return v;
            if (eErrore(d))
                return d;
            const auto nv = comeNumero(v), nd = comeNumero(d);
            if (!nv || !nd)
                return errore("#VALORE!");
            return numero(arrotonda(*nv, int(*nd)));
        }
        if (nome == QLatin1String("ABS") || nome == QLatin1String("ASS")) {
            const Valore v = unico(0);
            if (eErrore(v))
                return v;
            const auto n = comeNumero(v);
            return n ? numero(std::abs(*n)) : errore("#VALORE!");
        }
        sbaglio("#NOME?");
        return errore("#NOME?");
    }

    FoglioElettronico &m_f;
    QVector<int> &m_inCorso;
    QString m_t;
    int m_p = 0;
    QString m_errore;
};

FoglioElettronico::FoglioElettronico(int righe, int colonne) : m_righe(righe), m_colonne(colonne) {}

double FoglioElettronico::LarghezzaColonna(int colonna) const { return m_larghezze.value(colonna, 0); }

void FoglioElettronico::ImpostaLarghezzaColonna(int colonna, double caratteri) { m_larghezze.insert(colonna, caratteri); }

const FoglioElettronico::Cella &FoglioElettronico::CellaA(int riga, int colonna) const
{
    static const Cella vuota;
    const auto it = m_celle.constFind(chiave(riga, colonna));
    return it == m_celle.cend() ? vuota : *it;
}

void FoglioElettronico::ImpostaCella(int riga, int colonna, const Cella &cella)
{
    if (cella == Cella())
        m_celle.remove(chiave(riga, colonna));
    else
        m_celle.insert(chiave(riga, colonna), cella);
    Ricalcola();
}

bool FoglioElettronico::ImpostaTesto(int riga, int colonna, const QString &t)
{
    if (riga < 1 || colonna < 1 || riga > m_righe || colonna > m_colonne)
        return false;
    Cella c = CellaA(riga, colonna);
    if (c.bloccata)
        return false;
    c.testo = t;
    ImpostaCella(riga, colonna, c);
    return true;
}

FoglioElettronico::Valore FoglioElettronico::ValoreA(int riga, int colonna) const
{
    return m_valori.value(chiave(riga, colonna));
}

QString FoglioElettronico::TestoMostrato(int riga, int colonna) const
{
    const Valore v = ValoreA(riga, colonna);
    switch (v.tipo) {
    case Valore::Tipo::Vuoto: return QString();
    case Valore::Tipo::Logico: return v.numero != 0 ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    case Valore::Tipo::Testo:
    case Valore::Tipo::Errore: return v.testo;
    case Valore::Tipo::Numero: break;
    }
    const int d = CellaA(riga, colonna).decimali;
    if (d >= 0)
        return FormattaNumeroItaliano(v.numero, d);
    QString t = FormattaNumeroItaliano(v.numero, 10);
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    return t;
}

QString FoglioElettronico::NomeCella(int riga, int colonna)
{
    QString lettere;
    for (int c = colonna; c > 0; c = (c - 1) / 26)
        lettere.prepend(QChar(u'A' + (c - 1) % 26));
    return lettere + QString::number(riga);
}

bool FoglioElettronico::DaNomeCella(const QString &nome, int &riga, int &colonna)
{
    int i = 0, c = 0;
    while (i < nome.size() && nome[i] >= QLatin1Char('A') && nome[i] <= QLatin1Char('Z'))
        c = c * 26 + (nome[i++].unicode() - u'A' + 1);
    if (i == 0 || i > 3 || i == nome.size())
        return false;
    bool ok = false;
    const int r = nome.mid(i).toInt(&ok);
    if (!ok || r < 1)
        return false;
    riga = r;
    colonna = c;
    return true;
}

void FoglioElettronico::Ricalcola()
{
    m_valori.clear();
    QVector<int> inCorso;
    for (auto it = m_celle.cbegin(); it != m_celle.cend(); ++it)
        Calcola(it.key() / 1000, it.key() % 1000, inCorso);
}

FoglioElettronico::Valore FoglioElettronico::Calcola(int riga, int colonna, QVector<int> &inCorso)
{
    if (riga < 1 || colonna < 1 || riga > m_righe || colonna > m_colonne)
        return errore("#RIF!");
    const int k = chiave(riga, colonna);
    if (const auto it = m_valori.constFind(k); it != m_valori.cend())
        return *it;
    if (inCorso.contains(k))
        return errore("#CICLO!");
    const QString t = CellaA(riga, colonna).testo;
    Valore v;
    if (t.startsWith(QLatin1Char('='))) {
        inCorso << k;
        v = ValutatoreFormula(*this, inCorso, t.mid(1)).Valuta();
        inCorso.removeLast();
    } else if (t.isEmpty()) {
        v = Valore();
    } else if (const auto n = LeggiDoubleItaliano(t); n && CellaA(riga, colonna).tipo == Tipo::Normale) {
        v = numero(*n);
    } else {
        v = testo(t);
    }
    m_valori.insert(k, v);
    return v;
}

// ------------------------------------------------------------------- files

QByteArray FoglioElettronico::InJson() const
{
    QJsonObject radice;
    radice.insert(QStringLiteral("formato"), QStringLiteral("Nerilo foglio di calcolo"));
    radice.insert(QStringLiteral("versione"), 1);
    radice.insert(QStringLiteral("righe"), m_righe);
    radice.insert(QStringLiteral("colonne"), m_colonne);
    radice.insert(QStringLiteral("punti"), m_punti);
    QJsonObject larghezze;
    for (auto it = m_larghezze.cbegin(); it != m_larghezze.cend(); ++it)
        larghezze.insert(NomeCella(1, it.key()).chopped(1), it.value());
    radice.insert(QStringLiteral("larghezzeColonne"), larghezze);
    // Cells by row and column, so that the file reads in order.
    QList<int> chiavi = m_celle.keys();
    std::sort(chiavi.begin(), chiavi.end());
    QJsonArray celle;
    for (int k : chiavi) {
        const Cella &c = m_celle[k];
        QJsonObject o;
        o.insert(QStringLiteral("cella"), NomeCella(k / 1000, k % 1000));
        o.insert(QStringLiteral("testo"), c.testo);
        if (c.tipo != Tipo::Normale)
            o.insert(QStringLiteral("tipo"), QString::fromLatin1(nomiTipo[int(c.tipo)]));
        if (c.decimali >= 0)
            o.insert(QStringLiteral("decimali"), c.decimali);
        if (c.grassetto)
            o.insert(QStringLiteral("grassetto"), true);
        if (c.punti > 0)
            o.insert(QStringLiteral("punti"), c.punti);
        if (c.allineamento != Allineamento::Automatico)
            o.insert(QStringLiteral("allineamento"), QString::fromLatin1(nomiAllineamento[int(c.allineamento)]));
        if (c.bloccata)
            o.insert(QStringLiteral("bloccata"), true);
        if (!c.nota.isEmpty())
            o.insert(QStringLiteral("nota"), c.nota);
        celle.append(o);
    }
    radice.insert(QStringLiteral("celle"), celle);
    return QJsonDocument(radice).toJson(QJsonDocument::Indented);
}

std::optional<FoglioElettronico> FoglioElettronico::DaJson(const QByteArray &json, QString *errore)
{
    auto rifiuta = [errore](const QString &motivo) -> std::optional<FoglioElettronico> {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (doc.isNull())
        return rifiuta(QStringLiteral("il file non è un foglio di calcolo leggibile (%1)").arg(e.errorString()));
    const QJsonObject r = doc.object();
    if (r.value(QStringLiteral("formato")).toString() != QLatin1String("Nerilo foglio di calcolo"))
        return rifiuta(QStringLiteral("il file non è un foglio di calcolo del programma"));
    if (r.value(QStringLiteral("versione")).toInt() != 1)
        return rifiuta(QStringLiteral("versione del foglio di calcolo non riconosciuta"));
    const int righe = r.value(QStringLiteral("righe")).toInt(), colonne = r.value(QStringLiteral("colonne")).toInt();
    if (righe < 1 || colonne < 1 || righe > 999 || colonne > 702)
        return rifiuta(QStringLiteral("dimensioni del foglio non valide"));
    FoglioElettronico f(righe, colonne);
    f.m_punti = r.value(QStringLiteral("punti")).toDouble(10);
    const QJsonObject larghezze = r.value(QStringLiteral("larghezzeColonne")).toObject();
    for (auto it = larghezze.begin(); it != larghezze.end(); ++it) {
        int rr = 0, cc = 0;
        if (DaNomeCella(it.key() + QStringLiteral("1"), rr, cc))
            f.m_larghezze.insert(cc, it.value().toDouble());
    }
    for (const QJsonValue &v : r.value(QStringLiteral("celle")).toArray()) {
        const QJsonObject o = v.toObject();
        int rr = 0, cc = 0;
        if (!DaNomeCella(o.value(QStringLiteral("cella")).toString(), rr, cc) || rr > righe || cc > colonne)
            return rifiuta(QStringLiteral("cella non valida: ") + o.value(QStringLiteral("cella")).toString());
        Cella c;
        c.testo = o.value(QStringLiteral("testo")).toString();
        c.tipo = o.value(QStringLiteral("tipo")).toString() == QLatin1String("spunta") ? Tipo::Spunta : Tipo::Normale;
        c.decimali = o.value(QStringLiteral("decimali")).toInt(-1);
        c.grassetto = o.value(QStringLiteral("grassetto")).toBool();
        c.punti = o.value(QStringLiteral("punti")).toDouble(0);
        const QString a = o.value(QStringLiteral("allineamento")).toString();
        for (int i = 0; i < 4; ++i)
            if (a == QLatin1String(nomiAllineamento[i]))
                c.allineamento = Allineamento(i);
        c.bloccata = o.value(QStringLiteral("bloccata")).toBool();
        c.nota = o.value(QStringLiteral("nota")).toString();
        f.m_celle.insert(chiave(rr, cc), c);
    }
    f.Ricalcola();
    return f;
}

bool FoglioElettronico::Salva(const QString &percorso, QString *errore) const
{
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(InJson()) < 0 || !file.commit()) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    return true;
}

std::optional<FoglioElettronico> FoglioElettronico::Carica(const QString &percorso, QString *errore)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = file.errorString();
        return std::nullopt;
    }
    return DaJson(file.readAll(), errore);
}

bool FoglioElettronico::EsportaXlsx(const QString &percorso, const QString &nomeFoglio, QString *errore) const
{
    auto fallito = [errore](const QString &motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    if (nomeFoglio.size() > 31)
        return fallito(QStringLiteral("il nome del foglio supera i 31 caratteri"));
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_FALSE;
    lxw_workbook *libro = workbook_new_opt(QFile::encodeName(percorso).constData(), &opzioni);
    if (!libro)
        return fallito(QStringLiteral("il file non può essere creato"));
    lxw_worksheet *foglio = workbook_add_worksheet(libro, nomeFoglio.toUtf8().constData());
    if (!foglio) {
        workbook_close(libro);
        return fallito(QStringLiteral("il foglio non può essere creato"));
    }
    for (auto it = m_larghezze.cbegin(); it != m_larghezze.cend(); ++it)
        if (it.value() > 0)
            worksheet_set_column(foglio, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);
    // One format per distinct look.
    QHash<QString, lxw_format *> formati;
    auto formato = [&](const Cella &c) -> lxw_format * {
        const QString k = QStringLiteral("%1|%2|%3|%4|%5").arg(c.decimali).arg(c.grassetto).arg(c.punti).arg(int(c.allineamento)).arg(c.bloccata);
        if (lxw_format *f = formati.value(k))
            return f;
        lxw_format *f = workbook_add_format(libro);
        if (c.grassetto)
            format_set_bold(f);
        format_set_font_size(f, c.punti > 0 ? c.punti : m_punti);
        if (c.decimali >= 0)
            format_set_num_format(f, c.decimali == 0 ? "#,##0" : (QStringLiteral("#,##0.") + QString(c.decimali, QLatin1Char('0'))).toLatin1().constData());
        if (c.allineamento == Allineamento::Sinistra)
            format_set_align(f, LXW_ALIGN_LEFT);
        else if (c.allineamento == Allineamento::Centro)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (c.allineamento == Allineamento::Destra)
            format_set_align(f, LXW_ALIGN_RIGHT);
        if (!c.bloccata)
            format_set_unlocked(f);
        formati.insert(k, f);
        return f;
    };
    lxw_error e = LXW_NO_ERROR;
    for (auto it = m_celle.cbegin(); it != m_celle.cend() && e == LXW_NO_ERROR; ++it) {
        const lxw_row_t r = lxw_row_t(it.key() / 1000 - 1);
        const lxw_col_t c = lxw_col_t(it.key() % 1000 - 1);
        const Cella &cella = it.value();
        lxw_format *f = formato(cella);
        const Valore v = m_valori.value(it.key());
        const QByteArray t = cella.testo.toUtf8();
        if (cella.testo.startsWith(QLatin1Char('='))) {
            if (v.tipo == Valore::Tipo::Numero || v.tipo == Valore::Tipo::Logico)
                e = worksheet_write_formula_num(foglio, r, c, t.constData(), f, v.numero);
            else
                e = worksheet_write_formula_str(foglio, r, c, t.constData(), f, v.testo.toUtf8().constData());
        } else if (v.tipo == Valore::Tipo::Numero) {
            e = worksheet_write_number(foglio, r, c, v.numero, f);
        } else if (!cella.testo.isEmpty()) {
            e = worksheet_write_string(foglio, r, c, t.constData(), f);
        } else {
            e = worksheet_write_blank(foglio, r, c, f);
        }
        if (e == LXW_NO_ERROR && !cella.nota.isEmpty())
            e = worksheet_write_comment(foglio, r, c, cella.nota.toUtf8().constData());
    }
    const lxw_error chiusura = workbook_close(libro);
    if (e != LXW_NO_ERROR)
        return fallito(QString::fromUtf8(lxw_strerror(e)));
    if (chiusura != LXW_NO_ERROR)
        return fallito(QString::fromUtf8(lxw_strerror(chiusura)));
    return true;
}
