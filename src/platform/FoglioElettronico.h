#pragma once
// A small spreadsheet of our own, without widgets: cells holding a number, a
// text, a yes/no tick or a formula, with their format (decimals, bold, size,
// alignment), a lock and a note; the formulas recomputed after every change;
// saved and read back as JSON (layout in FoglioElettronico.md beside this
// file) and exported to an .xlsx workbook through libxlsxwriter, formulas
// with their computed values.
//
// Formulas are written as in a workbook, with "=" first: numbers with "." as
// decimal separator, texts in double quotes, cell references ("G3"), ranges
// in SUM ("G3:G10"), + - * / and unary minus, & (joins texts), comparisons
// = <> < > <= >=, parentheses, and the functions SUM, IF, ROUND and ABS.
// Rows and columns are counted from 1; column 1 is "A".
//
// Whatever a file or the keyboard gives, a recomputation ends, in bounded
// time and memory: a formula nests at most LivelliMassimi levels of
// parentheses and functions (signs are read one after the other), a text
// holds at most CaratteriMassimi characters, a range lies inside the sheet,
// and a recomputation reads at most PassiMassimi cells and joins at most
// CaratteriUnitiMassimi characters; a file holds at most ByteMassimiFile.
// Beyond them a cell shows an error value (#LIMITE!, or #VALORE! for a text
// too long, #RIF! for a range outside the sheet); a number that is no longer
// finite shows #NUM!. A chain of cells referring to one another may be as
// long as the sheet: it is computed from its far end, never by a recursion
// as deep as the chain.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

class FoglioElettronico
{
public:
    enum class Tipo { Normale, Spunta };
    enum class Allineamento { Automatico, Sinistra, Centro, Destra };

    struct Cella
    {
        // What was typed: a number under the Italian rules ("1.234,56"), a
        // text, or a formula ("=..."); a tick holds "Si" or "No".
        QString testo;
        Tipo tipo = Tipo::Normale;
        int decimali = -1;          // -1: as the number comes; else "#,##0" with that many decimals
        bool grassetto = false;
        double punti = 0;           // 0: the sheet's size
        Allineamento allineamento = Allineamento::Automatico;
        bool bloccata = false;
        QString nota;
        bool operator==(const Cella &) const = default;
    };

    struct Valore
    {
        enum class Tipo { Vuoto, Numero, Testo, Logico, Errore };
        Tipo tipo = Tipo::Vuoto;
        double numero = 0;
        QString testo;              // the text, or the error's code ("#DIV/0!")
        bool operator==(const Valore &) const = default;
    };

    static constexpr int LivelliMassimi = 64;
    static constexpr int CaratteriMassimi = 32767;
    static constexpr int DecimaliMassimi = 15;
    static constexpr qint64 PassiMassimi = 5'000'000;
    static constexpr qint64 CaratteriUnitiMassimi = 8'000'000;
    static constexpr qint64 ByteMassimiFile = 16 * 1024 * 1024;

    FoglioElettronico(int righe = 20, int colonne = 8);

    int Righe() const { return m_righe; }
    int Colonne() const { return m_colonne; }
    double Punti() const { return m_punti; }
    void ImpostaPunti(double punti) { m_punti = punti; }
    // Column widths in characters (0: the standard width).
    double LarghezzaColonna(int colonna) const;
    void ImpostaLarghezzaColonna(int colonna, double caratteri);

    const Cella &CellaA(int riga, int colonna) const;
    // Sets a whole cell (the template); the values follow.
    void ImpostaCella(int riga, int colonna, const Cella &cella);
    // What the user types into a cell: refused (false) on a locked cell and
    // for a text longer than CaratteriMassimi.
    bool ImpostaTesto(int riga, int colonna, const QString &testo);

    Valore ValoreA(int riga, int colonna) const;
    // The first limit the last recomputation reached, with its cell; empty
    // when none was.
    const QString &LimiteSuperato() const { return m_stato.limite; }
    // The value as the sheet shows it: numbers under the Italian rules with
    // the cell's decimals, logical values as VERO / FALSO.
    QString TestoMostrato(int riga, int colonna) const;

    // "A1" and back (false for a name that is not a cell of the sheet).
    static QString NomeCella(int riga, int colonna);
    static bool DaNomeCella(const QString &nome, int &riga, int &colonna);

    // The JSON form and the file (written atomically); the error names the
    // cause, empty when it went well. A file that breaks a limit of the
    // sheet (its size, a text, a format, a formula's nesting or work) is
    // refused.
    QByteArray InJson() const;
    static std::optional<FoglioElettronico> DaJson(const QByteArray &json, QString *errore);
    bool Salva(const QString &percorso, QString *errore) const;
    static std::optional<FoglioElettronico> Carica(const QString &percorso, QString *errore);
    // One worksheet of at most 31 characters.
    bool EsportaXlsx(const QString &percorso, const QString &nomeFoglio, QString *errore) const;

    bool operator==(const FoglioElettronico &altro) const
    {
        return m_righe == altro.m_righe && m_colonne == altro.m_colonne && m_celle == altro.m_celle
               && m_larghezze == altro.m_larghezze && m_punti == altro.m_punti;
    }

private:
    static int chiave(int riga, int colonna) { return riga * 1000 + colonna; }
    // Every value again, cell by cell in the sheet's order.
    void Ricalcola();
    Valore Calcola(int riga, int colonna);
    void SegnaLimite(const QString &motivo);

    // The state of one recomputation.
    struct StatoCalcolo
    {
        QVector<int> inCorso;    // the cells being computed, outermost first
        QSet<int> inAttesa;      // cells whose computation waits for a deeper one's
        int livello = 0;         // the nesting reached over the cells in course
        int rinvio = -1;         // the cell to compute first: the nesting grew too deep
        qint64 passi = 0;        // cells read
        qint64 caratteri = 0;    // characters of the texts joined
        QString limite;          // the first limit reached, and where
    };

    int m_righe;
    int m_colonne;
    double m_punti = 10;
    QHash<int, Cella> m_celle;
    QHash<int, double> m_larghezze;
    QHash<int, Valore> m_valori;
    StatoCalcolo m_stato;
    friend class ValutatoreFormula;
};
