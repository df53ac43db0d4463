/*
 * Holds a sheet of cells, computes their formulas, and moves the sheet to and from JSON or out to
 * an xlsx workbook. ImpostaCella and DaJson fill m_celle and then call Ricalcola, which empties
 * m_valori and fills it again through Calcola. Calcola hands a text that begins with "=" to
 * ValutatoreFormula, and that calls Calcola back for the cells the formula names, so the two
 * recurse into each other. Both share m_stato, which keeps the cells in course, the nesting, the
 * work done and the first limit passed. Display and export read the stored values and compute
 * nothing, so they need a finished Ricalcola. Cells are keyed by row * 1000 + column, both counted
 * from 1.
 */
#include "platform/FoglioElettronico.h"
#include "platform/FileEsterno.h"
#include "platform/ErroriSistema.h"

#include "core/Money.h"
#include "core/Valori.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <cerrno>

namespace {

using Valore = FoglioElettronico::Valore;

// The code travels as the text of the value, so TestoMostrato and the export show it like a text;
// only the type tells an error from a text with the same letters.
Valore errore(const char *codice) { return {Valore::Tipo::Errore, 0, QString::fromLatin1(codice)}; }
// A result that is no longer a finite number (an overflow, 0 × ∞) is an
// error, never a figure.
Valore numero(double n) { return std::isfinite(n) ? Valore{Valore::Tipo::Numero, n, {}} : errore("#NUM!"); }
Valore testo(const QString &t) { return {Valore::Tipo::Testo, 0, t}; }
// The figure is kept as 1 or 0, so arithmetic and the export can take v.numero without a separate
// case.
Valore logico(bool b) { return {Valore::Tipo::Logico, b ? 1.0 : 0.0, {}}; }

bool eErrore(const Valore &v) { return v.tipo == Valore::Tipo::Errore; }

// The C numeric rules on this thread while it lives. libxlsxwriter writes
// every number with the C library's printf, which follows LC_NUMERIC: under
// an Italian desktop the workbook would hold "38968,11", which no
// spreadsheet reader accepts.
class NumeriAllaC
{
public:
    NumeriAllaC()
    {
        // A copy of the global locale is the base, so that only the numeric rules change and the
        // other categories stay as the program set them. When newlocale succeeds it takes base
        // over, so base is freed here only when it fails.
        if (locale_t base = duplocale(LC_GLOBAL_LOCALE)) {
            m_c = newlocale(LC_NUMERIC_MASK, "C", base);
            if (!m_c)
                freelocale(base);
        }
        // uselocale acts on the calling thread alone and returns what was in force, kept for the
        // destructor. The object must therefore be destroyed on the thread that made it.
        if (m_c)
            m_prima = uselocale(m_c);
    }
    ~NumeriAllaC()
    {
        // The previous locale goes back first: a locale still in use by the thread must not be
        // freed.
        if (m_c) {
            uselocale(m_prima);
            freelocale(m_c);
        }
    }
    // A copy would restore and free the same locale a second time.
    NumeriAllaC(const NumeriAllaC &) = delete;
    NumeriAllaC &operator=(const NumeriAllaC &) = delete;
    // False when either locale call failed; the thread then still writes numbers by its old rules,
    // so the caller has to ask before writing.
    bool attivi() const { return m_c != locale_t(nullptr); }

private:
    locale_t m_c = locale_t(nullptr);
    locale_t m_prima = locale_t(nullptr);
};

// A value taken as a number: empty is 0, a logical value 1 or 0, a text only
// when it reads as a number.
std::optional<double> comeNumero(const Valore &v)
{
    // An error and an unreadable text both come back as nullopt. Callers test eErrore first, so
    // that the original code is passed on and only the text becomes #VALORE!.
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
    // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    case Valore::Tipo::Numero: return QString::number(v.numero, 'g', 15);
    case Valore::Tipo::Logico: return v.numero != 0 ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    default: return v.testo;
    }
}

// Half away from zero at n decimals, as the workbook's ROUND. Decimals finer
// than the number carries leave it as it is; tens beyond its size give 0.
double arrotonda(double v, double decimali)
{
    // Clamped while still a double, because converting a double beyond the range of int is
    // undefined. The conversion then cuts the fraction: 2.9 decimals count as 2.
    const int n = int(std::clamp(decimali, -400.0, 400.0));
    const double f = std::pow(10.0, n);
    // At -400 decimals the power underflows to 0, and the division below would give no number; the
    // answer is 0 with the sign of v.
    if (f == 0)
        return std::copysign(0.0, v);
    const double x = std::abs(v) * f;
    if (!std::isfinite(x) || !std::isfinite(f))
        return v;
    // The small addition makes up for products that fall just under the half. 1.005 at 2 decimals
    // gives x = 100.49999999999999, which with 0.5 alone would stay at 100; with the margin it
    // reaches 101, and the result is 1.01. Negative decimals work the same way: 1250 at -2 gives x
    // = 12.5, then 13, then 1300.
    const double r = std::floor(x + 0.5 + 1e-9 * std::max(1.0, x));
    return std::copysign(r / f, v);
}

// Indexed by the value of the cell's Tipo, so the order must follow the enum. The words are stored
// in saved files: changing one makes older files read differently.
const char *nomiTipo[] = {"normale", "spunta"};
// Indexed by the value of Allineamento, under the same rule; DaJson also walks these names with a
// fixed count of four, which has to grow with the list.
const char *nomiAllineamento[] = {"automatico", "sinistra", "centro", "destra"};

} // namespace

// The formula reader: a recursive descent over the text, evaluating as it
// reads; each cell met is computed once per recomputation (cycles are an
// error). The recursion is bounded by the nesting of the formula
// (parentheses and functions, at most LivelliMassimi); signs are read in a
// loop.
class ValutatoreFormula
{
public:
    // Takes the formula without its leading "=", and serves for one evaluation: the position and
    // the error are not reset.
    ValutatoreFormula(FoglioElettronico &f, const QString &testo) : m_f(f), m_t(testo) {}

    Valore Valuta()
    {
        // An error of reading wins over the value, since a badly formed formula has no result even
        // if part of it computed. Text left over after a complete expression is an error too: "1
        // 2" stops after the 1.
        Valore v = confronto();
        spazi();
        if (!m_errore.isEmpty())
            return errore(m_errore.toLatin1().constData());
        if (m_p < m_t.size())
            return errore("#NOME?");
        return v;
    }

private:
    // One level of nesting more, within the limit.
    class Annidamento
    {
    public:
        explicit Annidamento(ValutatoreFormula &v) : m_v(v)
        {
            // Two counts go up together: m_livello for this formula, tested against the limit, and
            // m_stato.livello for all the formulas in course through one another, which Calcola
            // reads to decide when to put a cell off. The holder must test ok() before reading on.
            m_ok = m_v.m_livello < FoglioElettronico::LivelliMassimi;
            if (!m_ok) {
                m_v.sbaglio("#LIMITE!");
                m_v.m_f.SegnaLimite(QStringLiteral("la formula supera i %1 livelli di annidamento")
                                        .arg(FoglioElettronico::LivelliMassimi));
                return;
            }
            ++m_v.m_livello;
            ++m_v.m_f.m_stato.livello;
        }
        ~Annidamento()
        {
            // Only a level that was counted is taken back, so the refused one leaves both counts
            // right.
            if (m_ok) {
                --m_v.m_livello;
                --m_v.m_f.m_stato.livello;
            }
        }
        bool ok() const { return m_ok; }

    private:
        ValutatoreFormula &m_v;
        bool m_ok = false;
    };

    // An argument of a function: a value, or a range A1:B2.
    struct Argomento
    {
        // With intervallo set, the four bounds hold the corners and valore means nothing;
        // otherwise only valore counts. The corners may come in any order, as in B3:A1.
        Valore valore;
        bool intervallo = false;
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    };

    void spazi()
    {
        while (m_p < m_t.size() && m_t[m_p].isSpace())
            ++m_p;
    }
    // Spaces are skipped even when the character is not there, which does no harm because they
    // mean nothing between two tokens.
    bool prendi(QChar c)
    {
        spazi();
        if (m_p < m_t.size() && m_t[m_p] == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    bool prendi(QLatin1String s)
    {
        spazi();
        // Near the end mid gives a shorter view, which cannot equal s, so no length test is
        // needed.
        if (QStringView(m_t).mid(m_p, s.size()) == s) {
            m_p += int(s.size());
            return true;
        }
        return false;
    }
    void sbaglio(const char *codice)
    {
        // The first error is kept: those that follow are mostly its consequences, such as a
        // parenthesis not found after the nesting limit stopped the reading.
        if (m_errore.isEmpty())
            m_errore = QString::fromLatin1(codice);
    }

    Valore confronto()
    {
        // The one place where nesting is counted, since a parenthesis and a function argument both
        // come back through here: "((1))" takes three levels.
        const Annidamento livello(*this);
        if (!livello.ok())
            return errore("#LIMITE!");
        Valore a = somma();
        spazi();
        // The two-character operators come first. Were "<" tried before "<=", "A1<=5" would take
        // the "<" and then find "=5" where a value must begin.
        static const QLatin1String operatori[] = {QLatin1String("<="), QLatin1String(">="), QLatin1String("<>"),
                                                  QLatin1String("="), QLatin1String("<"), QLatin1String(">")};
        for (const QLatin1String &op : operatori) {
            if (!prendi(op))
                continue;
            // The right side is read before either error is returned, so that the position moves
            // past it; otherwise the rest would look like leftover text and hide the real error.
            // One comparison is made per level: "1<2<3" leaves "<3" unread and ends as #NOME?.
            const Valore b = somma();
            if (eErrore(a))
                return a;
            if (eErrore(b))
                return b;
            int c = 0;
            const auto na = comeNumero(a), nb = comeNumero(b);
            // Numbers are compared as numbers whenever both sides read as such, so an empty cell
            // equals 0. If one side is a text that is no number, both are compared as texts
            // without regard to case: "si" equals "SI", and 5 against "abc" compares "5" with
            // "abc".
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
        // Works from left to right: a holds the result so far, so 10-3-2 is (10-3)-2 = 5.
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
            // Once a is an error it stays so, but the loop goes on reading operands to the end of
            // the expression: "1/0+2" has to consume the "+2" to end as #DIV/0! rather than
            // #NOME?.
            if (eErrore(a))
                continue;
            if (eErrore(b)) {
                a = b;
                continue;
            }
            if (op == QLatin1Char('&')) {
                a = unisci(comeTesto(a), comeTesto(b));
                continue;
            }
            const auto na = comeNumero(a), nb = comeNumero(b);
            if (!na || !nb)
                a = errore("#VALORE!");
            else
                a = numero(op == QLatin1Char('+') ? *na + *nb : *na - *nb);
        }
    }

    // Two texts joined: at most CaratteriMassimi characters (beyond, the
    // workbook's #VALORE!), and the recomputation's joins within their total.
    Valore unisci(const QString &a, const QString &b)
    {
        const qint64 n = qint64(a.size()) + b.size();
        if (n > FoglioElettronico::CaratteriMassimi) {
            m_f.SegnaLimite(QStringLiteral("un testo supera i %1 caratteri")
                                .arg(QLocale(QLocale::Italian).toString(FoglioElettronico::CaratteriMassimi)));
            return errore("#VALORE!");
        }
        // The total counts the length of each result, not only the new characters, because each
        // join builds a whole new text. It bounds chains of cells that double a text, where each
        // single result could still be within its own limit.
        m_f.m_stato.caratteri += n;
        if (m_f.m_stato.caratteri > FoglioElettronico::CaratteriUnitiMassimi) {
            m_f.SegnaLimite(QStringLiteral("i testi uniti nel foglio superano i %1 caratteri")
                                .arg(QLocale(QLocale::Italian).toString(FoglioElettronico::CaratteriUnitiMassimi)));
            return errore("#LIMITE!");
        }
        return testo(a + b);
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
            // As in somma, the reading goes on past an error so that the position reaches the end
            // of the operands.
            if (eErrore(a))
                continue;
            if (eErrore(b)) {
                a = b;
                continue;
            }
            const auto na = comeNumero(a), nb = comeNumero(b);
            // Zero is tested before dividing; numero would otherwise turn the infinite result into
            // #NUM! and lose the more exact code.
            if (!na || !nb)
                a = errore("#VALORE!");
            else if (op == QLatin1Char('/') && *nb == 0)
                a = errore("#DIV/0!");
            else
                a = numero(op == QLatin1Char('*') ? *na * *nb : *na / *nb);
        }
    }

    // Signs before a value: "+" leaves it as it is, each "-" turns a number.
    Valore unario()
    {
        // meno is the sign left after all the flips, conMeno tells that there was one at all. In
        // "--A1" the flips cancel but the value still becomes a number, so a numeric text is
        // converted; with "+A1" it stays a text.
        bool meno = false, conMeno = false;
        for (;;) {
            if (prendi(QLatin1Char('-'))) {
                meno = !meno;
                conMeno = true;
            } else if (!prendi(QLatin1Char('+'))) {
                break;
            }
        }
        const Valore v = primario();
        if (!conMeno || eErrore(v))
            return v;
        const auto n = comeNumero(v);
        return n ? numero(meno ? -*n : *n) : errore("#VALORE!");
    }

    Valore primario()
    {
        spazi();
        // An operand is missing, as after "1+". The error is also recorded with sbaglio, so it
        // holds even if the value is then dropped, for instance in the branch of an IF that is not
        // taken.
        if (m_p >= m_t.size()) {
            sbaglio("#NOME?");
            return errore("#NOME?");
        }
        const QChar c = m_t[m_p];
        if (c == QLatin1Char('(')) {
            ++m_p;
            const Valore v = confronto();
            // A missing parenthesis is only recorded: v goes back up, and Valuta replaces the
            // final result with the error.
            if (!prendi(QLatin1Char(')')))
                sbaglio("#NOME?");
            return v;
        }
        if (c == QLatin1Char('"')) {
            QString s;
            ++m_p;
            while (m_p < m_t.size()) {
                // A doubled quote inside a text stands for one quote: "a""b" reads as a"b. A
                // single one ends the loop and is consumed by prendi below, which also catches a
                // text never closed.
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
            if (!prendi(QLatin1Char('"')))
                sbaglio("#NOME?");
            return testo(s);
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int inizio = m_p;
            while (m_p < m_t.size() && (m_t[m_p].isDigit() || m_t[m_p] == QLatin1Char('.')))
                ++m_p;
            bool ok = false;
            // The decimal mark inside a formula is the point, whatever the desktop's language,
            // since the comma separates arguments: ROUND(1.5,0). A run such as 1.2.3 does not
            // convert and is refused.
            const double n = QStringView(m_t).mid(inizio, m_p - inizio).toDouble(&ok);
            if (!ok)
                sbaglio("#NOME?");
            return numero(n);
        }
        if (c.isLetter()) {
            // Upper case makes "sum" and "a1" acceptable, as DaNomeCella takes capitals only. An
            // opening parenthesis after the name, even after spaces, makes it a function;
            // otherwise it must be a cell.
            const QString nome = nomeAvanti().toUpper();
            spazi();
            if (m_p < m_t.size() && m_t[m_p] == QLatin1Char('('))
                return funzione(nome);
            int r = 0, col = 0;
            // The "$" signs are dropped, so $A$3, A$3 and A3 read the same cell.
            if (!FoglioElettronico::DaNomeCella(QString(nome).remove(QLatin1Char('$')), r, col)) {
                sbaglio("#NOME?");
                return errore("#NOME?");
            }
            // The recursion into the sheet: the named cell is computed now if it has no value yet,
            // and its error, if any, comes back as an ordinary value.
            return m_f.Calcola(r, col);
        }
        sbaglio("#NOME?");
        return errore("#NOME?");
    }

    // A name or a reference from here on ("SUM", "$A$3").
    QString nomeAvanti()
    {
        const int inizio = m_p;
        while (m_p < m_t.size() && (m_t[m_p].isLetterOrNumber() || m_t[m_p] == QLatin1Char('$')))
            ++m_p;
        return m_t.mid(inizio, m_p - inizio);
    }

    // Arguments of a function: each an expression, or a range A1:B2. A range
    // reaching outside the sheet is the reference error.
    QVector<Argomento> argomenti()
    {
        QVector<Argomento> out;
        ++m_p;   // "("
        if (prendi(QLatin1Char(')')))
            return out;
        for (;;) {
            spazi();
            // The start is remembered because a range shows itself only at the ":" after the first
            // name. For "A1:B2" the reading goes on from there; for "A1+1" it goes back to inizio
            // and takes the whole as an expression.
            const int inizio = m_p;
            Argomento arg;
            const QString primo = nomeAvanti().toUpper().remove(QLatin1Char('$'));
            if (m_p < m_t.size() && m_t[m_p] == QLatin1Char(':') && FoglioElettronico::DaNomeCella(primo, arg.r1, arg.c1)) {
                ++m_p;
                const QString secondo = nomeAvanti().toUpper().remove(QLatin1Char('$'));
                if (!FoglioElettronico::DaNomeCella(secondo, arg.r2, arg.c2)) {
                    sbaglio("#RIF!");
                    return out;
                }
                // Only the upper bounds are tested, since DaNomeCella has already refused a row or
                // column under 1.
                const auto dentro = [this](int r, int c) { return r <= m_f.m_righe && c <= m_f.m_colonne; };
                if (dentro(arg.r1, arg.c1) && dentro(arg.r2, arg.c2))
                    arg.intervallo = true;
                else
                    arg.valore = errore("#RIF!");
            } else {
                m_p = inizio;
                arg.valore = confronto();
            }
            out << arg;
            // Both separators are accepted, the comma and the semicolon of the Italian workbook.
            if (prendi(QLatin1Char(',')) || prendi(QLatin1Char(';')))
                continue;
            if (!prendi(QLatin1Char(')')))
                sbaglio("#NOME?");
            return out;
        }
    }

    Valore funzione(const QString &nome)
    {
        // All the arguments are read and computed before the function is known, so the position is
        // past the closing parenthesis on whichever return follows.
        const QVector<Argomento> a = argomenti();
        // For functions that want a single value: a range there, or an argument not given, becomes
        // #VALORE!.
        auto unico = [&a](int i) { return i < a.size() && !a[i].intervallo ? a[i].valore : errore("#VALORE!"); };
        if (nome == QLatin1String("SUM") || nome == QLatin1String("SOMMA")) {
            // Numbers add; in a range texts and logical values count nothing,
            // given directly they count as numbers or are an error.
            double s = 0;
            for (const Argomento &arg : a) {
                if (!arg.intervallo) {
                    const Valore &v = arg.valore;
                    if (eErrore(v))
                        return v;
                    if (v.tipo == Valore::Tipo::Numero) {
                        s += v.numero;
                    } else if (v.tipo != Valore::Tipo::Vuoto) {
                        const auto n = comeNumero(v);
                        if (!n)
                            return errore("#VALORE!");
                        s += *n;
                    }
                    continue;
                }
                // The corners are put in order here, so B3:A1 sums the same cells as A1:B3. The
                // cells are read row by row and the first error met is the result.
                for (int r = std::min(arg.r1, arg.r2); r <= std::max(arg.r1, arg.r2); ++r)
                    for (int c = std::min(arg.c1, arg.c2); c <= std::max(arg.c1, arg.c2); ++c) {
                        const Valore v = m_f.Calcola(r, c);
                        if (eErrore(v))
                            return v;
                        if (v.tipo == Valore::Tipo::Numero)
                            s += v.numero;
                    }
            }
            // An overflow is looked for once, at the end: an infinite sum does not become finite
            // again by adding finite numbers.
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
            // Both branches are already computed, and the value of the other one is simply
            // dropped, errors included: in A1, "=IF(1,2,A1)" gives 2 although its third argument
            // was #CICLO!. An error of form in the dropped branch still spoils the formula through
            // m_errore.
            if (*n != 0)
                return unico(1);
            // With two arguments and a false condition the result is the logical value false.
            return a.size() == 3 ? unico(2) : logico(false);
        }
        if (nome == QLatin1String("ROUND") || nome == QLatin1String("ARROTONDA")) {
            if (a.size() != 2)
                return errore("#VALORE!");
            const Valore v = unico(0), d = unico(1);
            if (eErrore(v))
                return v;
            if (eErrore(d))
                return d;
            const auto nv = comeNumero(v), nd = comeNumero(d);
            if (!nv || !nd)
                return errore("#VALORE!");
            return numero(arrotonda(*nv, *nd));
        }
        if (nome == QLatin1String("ABS") || nome == QLatin1String("ASS")) {
            if (a.size() != 1)
                return errore("#VALORE!");
            const Valore v = unico(0);
            if (eErrore(v))
                return v;
            const auto n = comeNumero(v);
            return n ? numero(std::abs(*n)) : errore("#VALORE!");
        }
        sbaglio("#NOME?");
        return errore("#NOME?");
    }

    // The sheet being computed, not owned; its m_stato is shared with the other evaluations in
    // course.
    FoglioElettronico &m_f;
    QString m_t;
    // Index in m_t of the next character to read; only argomenti moves it back.
    int m_p = 0;
    int m_livello = 0;
    // Code of the first error of reading, empty while the form is good. Errors of calculation,
    // such as a division by zero, travel in the values instead.
    QString m_errore;
};

FoglioElettronico::FoglioElettronico(int righe, int colonne) : m_righe(righe), m_colonne(colonne) {}

double FoglioElettronico::LarghezzaColonna(int colonna) const { return m_larghezze.value(colonna, 0); }

void FoglioElettronico::ImpostaLarghezzaColonna(int colonna, double caratteri) { m_larghezze.insert(colonna, caratteri); }

const FoglioElettronico::Cella &FoglioElettronico::CellaA(int riga, int colonna) const
{
    // One shared empty cell lets a reference be returned for a position that holds nothing.
    static const Cella vuota;
    const auto it = m_celle.constFind(chiave(riga, colonna));
    return it == m_celle.cend() ? vuota : *it;
}

void FoglioElettronico::ImpostaCella(int riga, int colonna, const Cella &cella)
{
    // A cell equal to the default is removed rather than stored, so that it is neither computed,
    // saved nor exported; one with only a format or a note differs from the default and stays.
    if (cella == Cella())
        m_celle.remove(chiave(riga, colonna));
    else
        m_celle.insert(chiave(riga, colonna), cella);
    // The whole sheet is computed again at each change, since no record is kept of which cells
    // depend on which. DaJson fills m_celle directly to pay for this only once.
    Ricalcola();
}

bool FoglioElettronico::ImpostaTesto(int riga, int colonna, const QString &t)
{
    if (riga < 1 || colonna < 1 || riga > m_righe || colonna > m_colonne)
        return false;
    // A copy, so that the format and the note are kept while only the text changes, and so that
    // ImpostaCella is not given a reference into the container it modifies.
    Cella c = CellaA(riga, colonna);
    if (c.bloccata || t.size() > CaratteriMassimi)
        return false;
    c.testo = t;
    ImpostaCella(riga, colonna, c);
    return true;
}

FoglioElettronico::Valore FoglioElettronico::ValoreA(int riga, int colonna) const
{
    // A position with no stored value gives the default Valore, the same that Calcola returns for
    // an absent cell.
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
    const int d = std::min(CellaA(riga, colonna).decimali, DecimaliMassimi);
    if (d >= 0)
        return FormattaNumeroItaliano(v.numero, d);
    // Without a set number of decimals up to ten are shown, less the zeros at the end: 2.5 goes
    // from "2,5000000000" to "2,5", and 3 loses its zeros and then the comma. The test for the
    // comma stops the loop there, so that 100 does not become 1.
    QString t = FormattaNumeroItaliano(v.numero, 10);
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    return t;
}

QString FoglioElettronico::NomeCella(int riga, int colonna)
{
    QString lettere;
    // Letters count from 1 with no zero digit, hence the c - 1. Column 28: 27 % 26 = 1 gives "B",
    // then 27 / 26 = 1 gives "A" before it, so "AB"; column 702 is "ZZ".
    for (int c = colonna; c > 0; c = (c - 1) / 26)
        lettere.prepend(QChar(u'A' + (c - 1) % 26));
    return lettere + QString::number(riga);
}

bool FoglioElettronico::DaNomeCella(const QString &nome, int &riga, int &colonna)
{
    // The inverse of NomeCella: "AB12" gives column 1 * 26 + 2 = 28 and row 12. Capitals only;
    // riga and colonna are written only on success. The size of a sheet is not known here, so the
    // callers compare the result with it.
    int i = 0, c = 0;
    for (; i < nome.size() && nome[i] >= QLatin1Char('A') && nome[i] <= QLatin1Char('Z'); ++i) {
        if (i == 3)
            return false;   // at most three letters: "ZZZ"
        c = c * 26 + (nome[i].unicode() - u'A' + 1);
    }
    // Letters and digits are both needed: "12" and "AB" are no cells.
    if (i == 0 || i == nome.size())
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
    m_stato = StatoCalcolo();
    QList<int> chiavi = m_celle.keys();
    // A fixed order, by row and then column, so that the cell named in a limit message does not
    // depend on the order in which m_celle gives its keys.
    std::sort(chiavi.begin(), chiavi.end());
    for (const int k : std::as_const(chiavi)) {
        // A cell whose computation went too deep waits for the cell where it
        // stopped, which is computed first from the top; the cells waiting
        // count as in course, so that a cycle through them is still one.
        QVector<int> radici{k};
        while (!radici.isEmpty()) {
            const int r = radici.last();
            // Cleared before each attempt: while it is set, Calcola gives up on anything not
            // computed yet.
            m_stato.rinvio = -1;
            // The cell to compute leaves the waiting set first, or Calcola would take it for a
            // cycle on itself.
            m_stato.inAttesa.remove(r);
            if (!m_valori.contains(r))
                Calcola(r / 1000, r % 1000);
            // With A1 = A2, A2 = A3 and so on to A400, A1 stops at A258 and waits; A258 is
            // computed from the top down to A400, then A1 is made again and finds A258 ready. The
            // loop ends because a waiting cell met again is a cycle, so the same one is never
            // added twice.
            if (m_stato.rinvio >= 0) {
                m_stato.inAttesa.insert(r);
                radici << m_stato.rinvio;
            } else {
                radici.removeLast();
            }
        }
    }
    m_stato.rinvio = -1;
}

void FoglioElettronico::SegnaLimite(const QString &motivo)
{
    // A computation given up for a deeper one is made again, and tells then.
    if (!m_stato.limite.isEmpty() || m_stato.rinvio >= 0)
        return;
    // The first limit is the one told; it stays until the next Ricalcola and stops Salva. The cell
    // added is the innermost in course, the one whose formula passed it.
    m_stato.limite = motivo;
    if (!m_stato.inCorso.isEmpty())
        m_stato.limite += QStringLiteral(" (cella %1)").arg(NomeCella(m_stato.inCorso.last() / 1000, m_stato.inCorso.last() % 1000));
}

FoglioElettronico::Valore FoglioElettronico::Calcola(int riga, int colonna)
{
    // The cells above this nesting wait for what lies deeper.
    constexpr int LivelloRinvio = 256;
    if (riga < 1 || colonna < 1 || riga > m_righe || colonna > m_colonne)
        return errore("#RIF!");
    // Every read counts, an empty cell's and a computed one's too.
    if (++m_stato.passi > PassiMassimi) {
        SegnaLimite(QStringLiteral("il calcolo del foglio supera le %1 letture di celle")
                        .arg(QLocale(QLocale::Italian).toString(PassiMassimi)));
        return errore("#LIMITE!");
    }
    const int k = chiave(riga, colonna);
    if (const auto it = m_valori.constFind(k); it != m_valori.cend())
        return *it;
    if (m_stato.rinvio >= 0)
        return errore("#LIMITE!");   // given up, made again later
    const auto cella = m_celle.constFind(k);
    // An empty cell is not stored in m_valori, so wide ranges do not fill it.
    if (cella == m_celle.cend())
        return Valore();
    // inCorso holds the chain from the root to here: with A1 = A2 and A2 = A1, the second read of
    // A1 finds it there, and both cells end as #CICLO!. The test comes before the putting off
    // below, so that a waiting cell is not put off again.
    if (m_stato.inCorso.contains(k) || m_stato.inAttesa.contains(k))
        return errore("#CICLO!");
    Valore v;
    if (const QString &t = cella->testo; t.startsWith(QLatin1Char('='))) {
        // The depth counts levels of all the formulas in course, so the native stack stays bounded
        // however long a chain of cells is. The error returned is a placeholder that makes the
        // callers unwind.
        if (m_stato.livello > LivelloRinvio && !m_stato.inCorso.isEmpty()) {
            m_stato.rinvio = k;
            return errore("#LIMITE!");
        }
        m_stato.inCorso << k;
        v = ValutatoreFormula(*this, t.mid(1)).Valuta();
        m_stato.inCorso.removeLast();
        // Here v may rest on that placeholder, so it is not stored and the cell is made again;
        // cells finished before the stop keep their values.
        if (m_stato.rinvio >= 0)
            return v;
    } else if (t.isEmpty()) {
        v = Valore();
    } else if (const auto n = LeggiDoubleItaliano(t); n && cella->tipo == Tipo::Normale) {
        // Only a Normale cell becomes a number: the text "1" in a Spunta cell stays a text, in
        // formulas and in the export alike.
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
    // Columns are written by letter: column 3 gives "C1", and the row digit is cut off. DaJson
    // puts a "1" back to read the letters with DaNomeCella.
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
        // What has its default value is left out, and DaJson takes the missing entry as that
        // default; a change of a default has to be made on both sides.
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
    // The sheet is built in a local object and returned only whole, so a refusal at any point
    // leaves nothing half read. The cause is optional for the caller.
    auto rifiuta = [errore](const QString &motivo) -> std::optional<FoglioElettronico> {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (doc.isNull())
        return rifiuta(QStringLiteral("il file non è un foglio di calcolo leggibile (testo non valido al carattere %1)").arg(e.offset + 1));
    // A document that is an array gives an empty object here, which then fails on the missing
    // formato.
    const QJsonObject r = doc.object();
    if (r.value(QStringLiteral("formato")).toString() != QLatin1String("Nerilo foglio di calcolo"))
        return rifiuta(QStringLiteral("il file non è un foglio di calcolo del programma"));
    if (r.value(QStringLiteral("versione")).toInt() != 1)
        return rifiuta(QStringLiteral("versione del foglio di calcolo non riconosciuta"));
    // Missing or non-integer sizes read as 0 and are refused. The upper limits keep the key sound:
    // a column must stay under 1000 to be split off again by % 1000.
    const int righe = r.value(QStringLiteral("righe")).toInt(), colonne = r.value(QStringLiteral("colonne")).toInt();
    if (righe < 1 || colonne < 1 || righe > 999 || colonne > 702)
        return rifiuta(QStringLiteral("dimensioni del foglio non valide"));
    FoglioElettronico f(righe, colonne);
    // The sizes a sheet shows: fonts up to the workbook's 409 points, widths
    // up to its 255 characters.
    const auto punti = [](const QJsonValue &v, double assente) -> std::optional<double> {
        // A missing size takes the value assente and is accepted as such: 10 for the sheet, and 0
        // for a cell, which means the size of the sheet.
        const double p = v.toDouble(assente);
        return p == assente || (p >= 1 && p <= 409) ? std::optional<double>(p) : std::nullopt;
    };
    const auto puntiFoglio = punti(r.value(QStringLiteral("punti")), 10);
    if (!puntiFoglio)
        return rifiuta(QStringLiteral("dimensione del carattere del foglio non valida"));
    f.m_punti = *puntiFoglio;
    const QJsonObject larghezze = r.value(QStringLiteral("larghezzeColonne")).toObject();
    for (auto it = larghezze.begin(); it != larghezze.end(); ++it) {
        int rr = 0, cc = 0;
        const double l = it.value().toDouble(-1);
        // Besides the range, l < 0 also catches a width that is not a number, read as -1.
        if (!DaNomeCella(it.key() + QStringLiteral("1"), rr, cc) || cc > colonne || l < 0 || l > 255)
            return rifiuta(QStringLiteral("larghezza della colonna %1 non valida").arg(it.key().left(8)));
        f.m_larghezze.insert(cc, l);
    }
    const QString massimo = QLocale(QLocale::Italian).toString(CaratteriMassimi);
    // If a cell is listed twice the later entry replaces the earlier one.
    for (const QJsonValue &v : r.value(QStringLiteral("celle")).toArray()) {
        const QJsonObject o = v.toObject();
        int rr = 0, cc = 0;
        const QString nome = o.value(QStringLiteral("cella")).toString();
        if (!DaNomeCella(nome, rr, cc) || rr > righe || cc > colonne)
            return rifiuta(QStringLiteral("cella non valida: ") + nome.left(16));
        Cella c;
        c.testo = o.value(QStringLiteral("testo")).toString();
        if (c.testo.size() > CaratteriMassimi)
            return rifiuta(QStringLiteral("il testo della cella %1 supera i %2 caratteri").arg(nome, massimo));
        c.tipo = o.value(QStringLiteral("tipo")).toString() == QLatin1String("spunta") ? Tipo::Spunta : Tipo::Normale;
        const double decimali = o.value(QStringLiteral("decimali")).toDouble(-1);
        // Checked as a double, before the conversion to int, so that 2.5 or a huge figure is
        // refused and not cut to something acceptable. -1 stands for a missing entry, the general
        // format.
        if (decimali != -1 && (decimali < 0 || decimali > DecimaliMassimi || decimali != std::floor(decimali)))
            return rifiuta(QStringLiteral("decimali della cella %1 non validi (da 0 a %2)").arg(nome).arg(DecimaliMassimi));
        c.decimali = int(decimali);
        c.grassetto = o.value(QStringLiteral("grassetto")).toBool();
        const auto puntiCella = punti(o.value(QStringLiteral("punti")), 0);
        if (!puntiCella)
            return rifiuta(QStringLiteral("dimensione del carattere della cella %1 non valida").arg(nome));
        c.punti = *puntiCella;
        const QString a = o.value(QStringLiteral("allineamento")).toString();
        // An unknown or missing word matches nothing and leaves the default alignment.
        for (int i = 0; i < 4; ++i)
            if (a == QLatin1String(nomiAllineamento[i]))
                c.allineamento = Allineamento(i);
        c.bloccata = o.value(QStringLiteral("bloccata")).toBool();
        c.nota = o.value(QStringLiteral("nota")).toString();
        if (c.nota.size() > CaratteriMassimi)
            return rifiuta(QStringLiteral("la nota della cella %1 supera i %2 caratteri").arg(nome, massimo));
        f.m_celle.insert(chiave(rr, cc), c);
    }
    // Once, after all the cells are in, since a formula may name a cell listed later.
    f.Ricalcola();
    // A sheet whose formulas go beyond what a sheet computes is no sheet of ours.
    if (!f.LimiteSuperato().isEmpty())
        return rifiuta(f.LimiteSuperato());
    return f;
}

bool FoglioElettronico::Salva(const QString &percorso, QString *errore) const
{
    // What could not be read back is not written.
    if (!m_stato.limite.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("il foglio non potrebbe essere riaperto: ") + m_stato.limite;
        return false;
    }
    return ScriviFileIntero(percorso, InJson(), errore);
}

std::optional<FoglioElettronico> FoglioElettronico::Carica(const QString &percorso, QString *errore)
{
    // A file the user chose: a pipe or a device of that name is refused
    // unread, saying what it is.
    try {
        // The size limit goes in with the path, so that the reading is held to it before the JSON
        // reader sees the data.
        FileEsterno file(percorso, ByteMassimiFile);
        return DaJson(file.LeggiTutto(), errore);
    } catch (const ErroreFileEsterno &e) {
        if (!errore)
            return std::nullopt;
        if (e.motivo() == ErroreFileEsterno::Motivo::TroppoGrande)
            *errore = QStringLiteral("il file supera i %1 MB di un foglio di calcolo").arg(ByteMassimiFile / (1024 * 1024));
        else if (e.motivo() == ErroreFileEsterno::Motivo::Mancante || e.motivo() == ErroreFileEsterno::Motivo::Illeggibile) {
            // In the words of the system, as the saving says them.
            QFile file(percorso);
            // Cleared so that an errno left by an earlier call is not taken for the cause. The
            // file is opened again only to get the system's reason; if it opens this time, the
            // first description is used.
            errno = 0;
            *errore = file.open(QIODevice::ReadOnly) ? e.descrizione() : TestoErroreFile(file, errno);
        } else
            *errore = e.descrizione();
        return std::nullopt;
    }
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
    // From the first format to the closing, which writes the file.
    const NumeriAllaC numeri;
    if (!numeri.attivi())
        return fallito(QStringLiteral("le regole numeriche del file non possono essere impostate"));
    lxw_workbook_options opzioni{};
    // With constant memory libxlsxwriter wants the rows in order, while the loop below takes the
    // cells in the order m_celle gives them.
    opzioni.constant_memory = LXW_FALSE;
    lxw_workbook *libro = workbook_new_opt(QFile::encodeName(percorso).constData(), &opzioni);
    if (!libro)
        return fallito(QStringLiteral("il file non può essere creato"));
    lxw_worksheet *foglio = workbook_add_worksheet(libro, nomeFoglio.toUtf8().constData());
    if (!foglio) {
        // workbook_close also frees the book, so it has to be called on each path once the book
        // exists.
        workbook_close(libro);
        return fallito(QStringLiteral("il foglio non può essere creato"));
    }
    for (auto it = m_larghezze.cbegin(); it != m_larghezze.cend(); ++it)
        if (it.value() > 0)
            worksheet_set_column(foglio, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);
    // One format per distinct look.
    QHash<QString, lxw_format *> formati;
    auto formato = [&](const Cella &c) -> lxw_format * {
        // The key holds each property the format below depends on. One added to the format must be
        // added here too, or cells of different looks would share the first format made.
        const QString k = QStringLiteral("%1|%2|%3|%4|%5").arg(c.decimali).arg(c.grassetto).arg(c.punti).arg(int(c.allineamento)).arg(c.bloccata);
        if (lxw_format *f = formati.value(k))
            return f;
        // The format belongs to the book and is freed by workbook_close; the table keeps only the
        // pointer.
        lxw_format *f = workbook_add_format(libro);
        if (c.grassetto)
            format_set_bold(f);
        format_set_font_size(f, c.punti > 0 ? c.punti : m_punti);
        // Two decimals give "#,##0.00". The pattern uses the file format's own signs, and the
        // reader's program shows them by its language.
        if (c.decimali >= 0)
            format_set_num_format(f, c.decimali == 0 ? "#,##0" : (QStringLiteral("#,##0.") + QString(std::min(c.decimali, DecimaliMassimi), QLatin1Char('0'))).toLatin1().constData());
        if (c.allineamento == Allineamento::Sinistra)
            format_set_align(f, LXW_ALIGN_LEFT);
        else if (c.allineamento == Allineamento::Centro)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (c.allineamento == Allineamento::Destra)
            format_set_align(f, LXW_ALIGN_RIGHT);
        // Cells of a workbook are locked unless told otherwise, so the free ones are marked.
        if (!c.bloccata)
            format_set_unlocked(f);
        formati.insert(k, f);
        return f;
    };
    lxw_error e = LXW_NO_ERROR;
    for (auto it = m_celle.cbegin(); it != m_celle.cend() && e == LXW_NO_ERROR; ++it) {
        // Key 3002 is row 3, column 2, that is 2 and 1 for the library.
        const lxw_row_t r = lxw_row_t(it.key() / 1000 - 1);
        const lxw_col_t c = lxw_col_t(it.key() % 1000 - 1);
        const Cella &cella = it.value();
        lxw_format *f = formato(cella);
        const Valore v = m_valori.value(it.key());
        const QByteArray t = cella.testo.toUtf8();
        if (cella.testo.startsWith(QLatin1Char('='))) {
            // libxlsxwriter does not compute formulas, so the value found here goes in with the
            // text, for readers that show it without recalculating. A logical value goes as 1 or
            // 0, texts and errors as text.
            if (v.tipo == Valore::Tipo::Numero || v.tipo == Valore::Tipo::Logico)
                e = worksheet_write_formula_num(foglio, r, c, t.constData(), f, v.numero);
            else
                e = worksheet_write_formula_str(foglio, r, c, t.constData(), f, v.testo.toUtf8().constData());
        } else if (v.tipo == Valore::Tipo::Numero) {
            // The computed number is written, not the typed text, so that the workbook can
            // calculate with it.
            e = worksheet_write_number(foglio, r, c, v.numero, f);
        } else if (!cella.testo.isEmpty()) {
            e = worksheet_write_string(foglio, r, c, t.constData(), f);
        } else {
            // A cell with only a format or a note still needs to be written, or its look would be
            // lost.
            e = worksheet_write_blank(foglio, r, c, f);
        }
        if (e == LXW_NO_ERROR && !cella.nota.isEmpty())
            e = worksheet_write_comment(foglio, r, c, cella.nota.toUtf8().constData());
    }
    // Closed before the errors are examined, so that the book is freed on both outcomes. An error
    // from the cells is told first, being the earlier cause.
    const lxw_error chiusura = workbook_close(libro);
    if (e != LXW_NO_ERROR)
        return fallito(QString::fromUtf8(lxw_strerror(e)));
    if (chiusura != LXW_NO_ERROR)
        return fallito(QString::fromUtf8(lxw_strerror(chiusura)));
    return true;
}
