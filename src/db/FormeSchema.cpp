/*
 * Reads the SQL text of a catalogue entry and tells which form it has, with the names and column
 * clauses it contains. gettoni cuts the text into tokens, Lettore walks over them, and
 * LeggiVoceSchema looks at the first words and hands the rest to tabella or indice, or just takes
 * the name of a view, trigger or virtual table. The result starts as Altro and becomes Tabella or
 * Indice only when the text has been read to its end, so unexpected words leave it unrecognised.
 * ClausolaColonna sends a single column through the same path, which makes its clause comparable
 * with those read from an archive.
 */
#include "db/FormeSchema.h"

#include <optional>

namespace {

struct Gettone
{
    // Parola is a bare word, keyword or name alike; Nome is in double quotes and so cannot be
    // taken for a keyword by Lettore::parola.
    enum class Tipo { Parola, Nome, Stringa, Numero, Simbolo, Altro };
    Tipo tipo = Tipo::Altro;
    QString testo;   // as it stands, a name or a string unquoted
};

bool lettera(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The text in tokens. Anything the program never writes (a comment, another
// quoting, an operator) becomes a token of its own kind, which no rule takes.
std::vector<Gettone> gettoni(const QString &sql)
{
    std::vector<Gettone> r;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
            ++i;
            continue;
        }
        Gettone g;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A name in double quotes, a string in single ones; the quote
            // doubled stands for itself.
            g.tipo = c == QLatin1Char('"') ? Gettone::Tipo::Nome : Gettone::Tipo::Stringa;
            ++i;
            bool chiuso = false;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        g.testo += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    chiuso = true;
                    break;
                }
                g.testo += sql.at(i++);
            }
            // A quote still open at the end makes the token Altro, so half a name is not accepted
            // as a name.
            if (!chiuso)
                g.tipo = Gettone::Tipo::Altro;
        } else if (cifra(c) || (c == QLatin1Char('-') && i + 1 < n && cifra(sql.at(i + 1)))) {
            // The minus belongs to the number when a digit follows at once: -1 is one token, while
            // - 1 starts with an Altro. Dots are not counted, so 1.2.3 passes as a number too.
            g.tipo = Gettone::Tipo::Numero;
            g.testo += c;
            ++i;
            while (i < n && (cifra(sql.at(i)) || sql.at(i) == QLatin1Char('.')))
                g.testo += sql.at(i++);
        } else if (lettera(c)) {
            g.tipo = Gettone::Tipo::Parola;
            while (i < n && (lettera(sql.at(i)) || cifra(sql.at(i))))
                g.testo += sql.at(i++);
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            g.tipo = Gettone::Tipo::Simbolo;
            g.testo = c;
            ++i;
        } else {
            g.tipo = Gettone::Tipo::Altro;
            g.testo = c;
            ++i;
        }
        r.push_back(std::move(g));
    }
    return r;
}

// A cursor over the tokens. The reading methods move on only when the token matches and otherwise
// leave it in place, so a caller can try one word after another; prossimoSimbolo looks without
// moving.
class Lettore
{
public:
    explicit Lettore(const QString &sql) : m_g(gettoni(sql)) {}

    bool fine() const { return m_i >= m_g.size(); }
    bool parola(const char *p)
    {
        if (m_i < m_g.size() && m_g[m_i].tipo == Gettone::Tipo::Parola
            && m_g[m_i].testo.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool simbolo(char s)
    {
        if (m_i < m_g.size() && m_g[m_i].tipo == Gettone::Tipo::Simbolo && m_g[m_i].testo == QLatin1Char(s)) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool prossimoSimbolo(char s) const
    {
        return m_i < m_g.size() && m_g[m_i].tipo == Gettone::Tipo::Simbolo && m_g[m_i].testo == QLatin1Char(s);
    }
    // A name: in double quotes as the program writes it, or a bare word.
    std::optional<QString> nome()
    {
        if (m_i >= m_g.size())
            return std::nullopt;
        const Gettone &g = m_g[m_i];
        if (g.tipo == Gettone::Tipo::Nome) {
            ++m_i;
            return g.testo;
        }
        if (g.tipo == Gettone::Tipo::Parola) {
            ++m_i;
            return g.testo;
        }
        return std::nullopt;
    }
    // Gives the literal back as SQL: gettoni has removed the quotes and joined doubled ones, so
    // both are restored here.
    std::optional<QString> letterale()
    {
        if (m_i < m_g.size() && (m_g[m_i].tipo == Gettone::Tipo::Numero || m_g[m_i].tipo == Gettone::Tipo::Stringa)) {
            const Gettone &g = m_g[m_i++];
            if (g.tipo == Gettone::Tipo::Numero)
                return g.testo;
            QString s = g.testo;
            return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        }
        return std::nullopt;
    }

private:
    std::vector<Gettone> m_g;
    std::size_t m_i = 0;
};

// One column's type and constraints, in the order ddl writes them.
std::optional<QString> clausola(Lettore &l)
{
    // Builds the clause from fixed words, so case and spacing of the source vanish: integer  not
    // null gives INTEGER NOT NULL. The order of the tests is the order DefinizioneCampo::ddl
    // writes; NOT NULL after PRIMARY KEY is left unread and makes tabella give up.
    QStringList parti;
    if (l.parola("INTEGER"))
        parti << QStringLiteral("INTEGER");
    else if (l.parola("REAL"))
        parti << QStringLiteral("REAL");
    else if (l.parola("TEXT"))
        parti << QStringLiteral("TEXT");
    else
        return std::nullopt;
    if (l.parola("NOT")) {
        if (!l.parola("NULL"))
            return std::nullopt;
        parti << QStringLiteral("NOT NULL");
    }
    if (l.parola("COLLATE")) {
        if (!l.parola("NOCASE"))
            return std::nullopt;
        parti << QStringLiteral("COLLATE NOCASE");
    }
    if (l.parola("PRIMARY")) {
        if (!l.parola("KEY"))
            return std::nullopt;
        parti << QStringLiteral("PRIMARY KEY");
    }
    if (l.parola("DEFAULT")) {
        const std::optional<QString> v = l.letterale();
        if (!v)
            return std::nullopt;
        parti << QStringLiteral("DEFAULT ") + *v;
    }
    return parti.join(QLatin1Char(' '));
}

// Sets colonne and forma last, so a return on the way leaves Altro without columns, though perhaps
// with the name.
void tabella(Lettore &l, VoceSchema &v)
{
    const std::optional<QString> nome = l.nome();
    if (!nome)
        return;
    v.nome = *nome;
    if (!l.simbolo('('))
        return;
    std::vector<VoceSchema::Colonna> colonne;
    for (;;) {
        const std::optional<QString> c = l.nome();
        if (!c)
            return;
        const std::optional<QString> k = clausola(l);
        if (!k)
            return;
        for (const VoceSchema::Colonna &altra : colonne)
            if (altra.nome.compare(*c, Qt::CaseInsensitive) == 0)
                return;
        colonne.push_back({*c, *k});
        if (l.simbolo(','))
            continue;
        if (!l.simbolo(')'))
            return;
        break;
    }
    // Nothing after the columns: no WITHOUT ROWID, no AS SELECT.
    if (!l.fine())
        return;
    v.colonne = std::move(colonne);
    v.forma = VoceSchema::Forma::Tabella;
}

// Unlike tabella it also names forms it does not accept, so that the caller can tell an expression
// or partial index from unknown text. campi is filled for the plain form alone.
void indice(Lettore &l, VoceSchema &v)
{
    const std::optional<QString> nome = l.nome();
    if (!nome)
        return;
    v.nome = *nome;
    if (!l.parola("ON"))
        return;
    const std::optional<QString> t = l.nome();
    if (!t || !l.simbolo('('))
        return;
    v.tabella = *t;
    QStringList campi;
    for (;;) {
        const std::optional<QString> c = l.nome();
        // A word followed by a bracket is a function call: in lower(x) the name lower is read
        // first and the bracket gives it away.
        if (!c || l.prossimoSimbolo('(')) {
            v.forma = VoceSchema::Forma::IndiceSuEspressione;
            return;
        }
        campi << *c;
        if (l.simbolo(','))
            continue;
        if (l.simbolo(')'))
            break;
        // An operator, an order or a collation after the column.
        v.forma = l.parola("ASC") || l.parola("DESC") || l.parola("COLLATE") ? VoceSchema::Forma::Altro
                                                                          : VoceSchema::Forma::IndiceSuEspressione;
        return;
    }
    if (l.parola("WHERE")) {
        v.forma = VoceSchema::Forma::IndiceParziale;
        return;
    }
    if (!l.fine())
        return;
    v.campi = campi;
    v.forma = VoceSchema::Forma::Indice;
}

} // namespace

VoceSchema LeggiVoceSchema(const QString &sql)
{
    VoceSchema v;
    Lettore l(sql);
    if (!l.parola("CREATE"))
        return v;
    // Words the program never writes, but which say what the entry is.
    const bool provvisoria = l.parola("TEMP") || l.parola("TEMPORARY");
    // Skips an optional IF NOT EXISTS before the name; an IF without the rest leaves the entry
    // Altro.
    auto nominata = [&](VoceSchema::Forma forma) {
        if (l.parola("IF") && !(l.parola("NOT") && l.parola("EXISTS")))
            return;
        v.forma = forma;
        v.nome = l.nome().value_or(QString());
    };
    if (l.parola("VIEW"))
        nominata(VoceSchema::Forma::Vista);
    else if (l.parola("TRIGGER"))
        nominata(VoceSchema::Forma::Trigger);
    else if (l.parola("VIRTUAL")) {
        if (l.parola("TABLE"))
            nominata(VoceSchema::Forma::TabellaVirtuale);
    } else if (provvisoria)
        return v;
    else if (l.parola("TABLE"))
        tabella(l, v);
    else if (l.parola("UNIQUE")) {
        // Set before INDEX is seen, so unico has a meaning only when forma says index.
        v.unico = true;
        if (l.parola("INDEX"))
            indice(l, v);
    } else if (l.parola("INDEX"))
        indice(l, v);
    return v;
}

// Takes the column with its name in front: "Anno" INTEGER NOT NULL PRIMARY KEY gives INTEGER NOT
// NULL PRIMARY KEY. The test for one column refuses a text whose comma would add a second.
QString ClausolaColonna(const QString &ddlColonna)
{
    const VoceSchema v = LeggiVoceSchema(QStringLiteral("CREATE TABLE \"x\" (%1)").arg(ddlColonna));
    return v.forma == VoceSchema::Forma::Tabella && v.colonne.size() == 1 ? v.colonne.front().clausola : QString();
}
