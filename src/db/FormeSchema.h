#pragma once
// The forms in which this program writes the entries of an archive's
// catalogue (SchemaArchivio): CREATE TABLE with one clause per column, in
// the words DefinizioneCampo::ddl writes, and CREATE [UNIQUE] INDEX on plain
// columns, as ALTER TABLE ADD COLUMN and RENAME leave them. An entry is read
// from its SQL text by a small strict grammar: the engine builds each object
// from that text alone, whatever the catalogue's type column says of it.

#include <QString>
#include <QStringList>

#include <vector>

struct VoceSchema
{
    enum class Forma {
        Tabella,             // CREATE TABLE in the program's words
        Indice,              // CREATE [UNIQUE] INDEX on plain columns
        Vista,
        Trigger,
        TabellaVirtuale,
        IndiceSuEspressione,
        IndiceParziale,
        Altro                // any other text, or one of the above in words the program never writes
    };
    struct Colonna
    {
        QString nome;
        QString clausola;    // its type and constraints, one space apart, keywords in capitals: "INTEGER NOT NULL PRIMARY KEY"
    };

    Forma forma = Forma::Altro;
    QString nome;            // the object's name as the text gives it; empty when it cannot be told
    QString tabella;         // an index's table
    bool unico = false;      // a UNIQUE index
    std::vector<Colonna> colonne;   // a table's columns, in order
    QStringList campi;       // an index's columns, in order
};

// The entry whose SQL text is sql.
VoceSchema LeggiVoceSchema(const QString &sql);

// The clause of one column as LeggiVoceSchema gives it, from the clause
// DefinizioneCampo::ddl writes; empty when it is none of the program's forms.
QString ClausolaColonna(const QString &ddlColonna);
