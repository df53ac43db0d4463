#pragma once
// Lookups of the properties of a reference table (court tables, national
// tables, micro- and macro-permanent tables) in ElencoTribunali and
// VizarMoraleDaMorte. They only read, keep nothing and see every change at
// the next call. A name or key without a row, or a field the caller needs
// that is Null, is answered as a missing value with its message; a failure
// of the archive is answered as Mancanza::ErroreArchivio.

#include "core/Money.h"
#include "core/EsitoRicerca.h"

#include <QString>

#include <optional>

class Database;

struct DatiTribunale
{
    QString Ufficio;
    QString Sede;
    bool MinMax = false;
    QString CriterioVizarDaMorte;
};

struct DatiVizarDaMorte
{
    bool bTrovato = false;
    QString Superstite;
    Money ImportoMinimo;
    Money ImportoMassimo;
    Money ImportoUnico;
    QString CriterioVizarDaMorte;
};

// These take a shown name or a key (converted by the key rule).
EsitoRicerca<QString> RecuperaTabellaUtilizzata(Database &db, const QString &nomeOChiave);
EsitoRicerca<bool> RecuperaDocumentazioneTabelle(Database &db, const QString &nomeOChiave);
EsitoRicerca<bool> RecuperaCriteriPerFasce(Database &db, const QString &nomeOChiave);
// These two answer for the table in use of the name (its own row).
EsitoRicerca<QString> RecuperaTipoVizarDaMorte(Database &db, const QString &nomeOChiave);
EsitoRicerca<bool> RecuperaMinMax(Database &db, const QString &nomeOChiave);

// These take a key as it is.
// A Null value of one point reads 0.
EsitoRicerca<Money> RecuperaValorePuntoVizarMorte(Database &db, const QString &chiave);
EsitoRicerca<QString> RecuperaSedeTribunale(Database &db, const QString &chiave);
// The row of the key itself (not of its table in use).
EsitoRicerca<DatiTribunale> RecuperaDatiTribunale(Database &db, const QString &chiave);

// The death-damage amounts of a table in use: of the survivor category when
// one is passed, else of the table's first category by Ordine. No row: the
// fresh record (bTrovato False), no message. A Null amount reads 0. A
// failure of the archive is reported once (the guarded-procedure box) and
// the fresh record is returned.
DatiVizarDaMorte RecuperaDatiVizarDaMorte(Database &db, const QString &chiaveTabella,
                                          const std::optional<QString> &superstite = std::nullopt);
