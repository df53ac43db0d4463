#pragma once
// What the Jet reading process (nerilo-lettore-jet) and the program say to
// each other. libmdb trusts the file it reads: one wrong byte makes it read
// outside its buffers or loop for ever, so it runs in a process of its own,
// under a memory and a processor-time limit, and hands back what it read over
// a pipe. A death, a limit reached or a message cut short means a damaged
// file.
//
// The process is started as
//     nerilo-lettore-jet <processor seconds> <file> [<table number>...]
// and writes on its standard output, then ends with status 0:
//   - a Catalogo message: the Jet version (one byte, 3 or 4), then the user
//     tables in the file's catalogue order, each a Testo; a table number of
//     the command line is a position in this list, from 0;
//   - for each table asked for, in the order asked: a Tabella message (the
//     table's name, the number of its fields in four bytes, and each field's
//     type byte and Testo name), Righe messages (the number of rows they hold
//     in four bytes, then the rows), and a Fine message with the number of
//     rows sent (eight bytes);
//   - an Errore message in place of any of these when libmdb refuses the file
//     or a table: a code byte (ErroreJet), after which nothing more comes.
// Every message is a kind byte, a four-byte length and that many bytes.
// Numbers are little-endian. A Testo is a four-byte length and UTF-8 bytes.
//
// A row holds one value per field, by the field's type:
//   SiNo      one byte, 0 or 1 (never Null);
//   Intero    a presence byte (0 = Null), then four bytes;
//   Valuta    a presence byte, then eight bytes: ten-thousandths;
//   Singolo   a presence byte, then a four-byte float;
//   Doppio    a presence byte, then an eight-byte double (also Jet's decimal);
//   Data      a presence byte, then the stored double: days from 30-12-1899;
//   Testo     a Testo; length 0 for Null or empty;
//   Nessuno   nothing: pictures and other binary fields are not read.

#include <cstdint>

namespace ProtocolloJet {

inline constexpr const char *NomeEseguibile = "nerilo-lettore-jet";

enum Messaggio : std::uint8_t { Catalogo = 'C', Tabella = 'T', Righe = 'R', Fine = 'F', Errore = 'E' };

enum Tipo : std::uint8_t { Nessuno = 0, SiNo, Intero, Valuta, Singolo, Doppio, Data, Testo };

enum ErroreJet : std::uint8_t {
    NonSiApre = 1,          // mdb_open refused it
    CatalogoIlleggibile,    // no catalogue
    TabellaIlleggibile,     // the table's definition cannot be read
    NumeroTabellaErrato,    // a table number outside the catalogue
    RigheMancanti,          // fewer rows than the table's definition counts: a cut file
    RigheInPiù              // more rows than it counts: a page's row count is damaged
};

// Header of every message: kind, then length.
inline constexpr int Intestazione = 5;

// The bounds of what the process sends, which the program checks before it
// allocates anything for a count or a length it is told: a count beyond what
// its message's bytes can hold, or beyond these, is a broken answer.
// A table's or a field's name: libmdb's own buffer (MDB_MAX_OBJ_NAME).
inline constexpr std::uint32_t MassimoNome = 256;
// A value's text: memos are read up to libmdb's bind size, set to this.
inline constexpr std::uint32_t MassimoTesto = 1u << 20;
// Fields of a table (MDB_MAX_COLS) and user tables of a file (Jet's own
// limit on the objects of a database).
inline constexpr std::uint32_t MassimoCampi = 256;
inline constexpr std::uint32_t MassimoTabelle = 32768;
// A Righe message is sent when it reaches this size: at most this and one
// row, whose largest is a text in every field.
inline constexpr std::uint32_t Blocco = 64u << 10;
inline constexpr std::uint32_t MassimoRiga = MassimoCampi * (4 + MassimoTesto);
// Each kind's largest content.
inline constexpr std::uint32_t MassimoCatalogo = 1 + MassimoTabelle * (4 + MassimoNome);
inline constexpr std::uint32_t MassimoTabella = 4 + MassimoNome + 4 + MassimoCampi * (1 + 4 + MassimoNome);
inline constexpr std::uint32_t MassimoRighe = 4 + Blocco + MassimoRiga;
// The rows of a table none of whose fields is read (pictures alone) take
// no byte, so no message's size bounds them: this does. No table the
// program reads is such.
inline constexpr std::uint32_t MassimoRigheSenzaValori = 1u << 16;
// What one run may hand over in all: values (a row of no field counts one),
// and bytes of text. An archive of the previous edition holds a few million
// values; the program keeps them all.
inline constexpr std::uint64_t MassimoValori = std::uint64_t(1) << 24;
inline constexpr std::uint64_t MassimoByteTesti = std::uint64_t(512) << 20;

} // namespace ProtocolloJet
