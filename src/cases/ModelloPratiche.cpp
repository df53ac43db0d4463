/*
 * Keeps the full list of cases in one vector and shows a filtered, sorted selection of it through
 * a second vector of pointers into the first. Loading, filtering and removing each rebuild the
 * pointers inside a model reset, so views drop their old indexes. The pointers hold only while the
 * full list is unchanged, and every change to it must therefore be followed by such a rebuild.
 */
#include "cases/ModelloPratiche.h"

namespace {
// Same order as the Colonna values, which index this array; a column added to one must be added to
// the other at the same place.
const char *const Nomi[ModelloPratiche::NumeroColonne] = {
    "IDPratica", "Numero pratica", "Ultimo aggiornamento", "Titolo del diritto", "Danneggiato",
    "Defunto", "Controparte", "Causale", "TipoPratica"};
}

QString ModelloPratiche::NomeColonna(int colonna)
{
    return colonna >= 0 && colonna < NumeroColonne ? QString::fromUtf8(Nomi[colonna]) : QString();
}

// The match is exact and case-sensitive: "Defunto" gives 5, "defunto" gives -1.
int ModelloPratiche::ColonnaDiNome(const QString &nome)
{
    for (int c = 0; c < NumeroColonne; ++c)
        if (nome == QString::fromUtf8(Nomi[c]))
            return c;
    return -1;
}

ModelloPratiche::ModelloPratiche(QObject *parent) : QAbstractTableModel(parent) {}

// Uses the filter and order of the last applica call, or the defaults before one. The rows are
// moved in first, since the pointers must refer to their final place.
void ModelloPratiche::carica(QVector<RigaPratica> righe)
{
    beginResetModel();
    m_tutte = std::move(righe);
    m_visibili.clear();
    for (const RigaPratica &r : m_tutte)
        if (PassaFiltroTipo(r, m_filtro))
            m_visibili.push_back(&r);
    OrdinaPratiche(m_visibili, m_ordine);
    endResetModel();
}

// Filter and order are stored as well as used, so that a later carica shows the new rows in the
// same way.
void ModelloPratiche::applica(int filtro, const OrdinePratiche &ordine)
{
    beginResetModel();
    m_filtro = filtro;
    m_ordine = ordine;
    m_visibili.clear();
    m_visibili.reserve(m_tutte.size());
    for (const RigaPratica &r : m_tutte)
        if (PassaFiltroTipo(r, filtro))
            m_visibili.push_back(&r);
    OrdinaPratiche(m_visibili, ordine);
    endResetModel();
}

// Erasing shifts the remaining rows, which would leave the pointers on the wrong ones. The shown
// order is therefore saved as ids first and turned back into pointers afterwards: with 7, 3, 9
// shown and 3 removed, the list becomes 7, 9.
void ModelloPratiche::rimuovi(const QSet<qint32> &idPratiche)
{
    // The shown order stays as it is: the list is not read again.
    QVector<qint32> ordine;
    for (const RigaPratica *r : m_visibili)
        if (!idPratiche.contains(r->IDPratica))
            ordine.push_back(r->IDPratica);
    beginResetModel();
    m_tutte.erase(std::remove_if(m_tutte.begin(), m_tutte.end(),
                                 [&](const RigaPratica &r) { return idPratiche.contains(r.IDPratica); }),
                  m_tutte.end());
    QHash<qint32, const RigaPratica *> perId;
    for (const RigaPratica &r : m_tutte)
        perId.insert(r.IDPratica, &r);
    m_visibili.clear();
    for (qint32 id : ordine)
        m_visibili.push_back(perId.value(id));
    endResetModel();
}

// The row must lie within the shown rows, as it is not checked here; CellText checks it for
// callers that address cells by name.
QString ModelloPratiche::testo(int riga, int colonna) const
{
    const RigaPratica &r = *m_visibili.at(riga);
    switch (colonna) {
    case colIDPratica: return QString::number(r.IDPratica);
    case colNumero: return r.strNumero;
    case colAggiornamento: return r.strAggiornamento;
    case colTitolo: return r.strTitolo;
    case colDanneggiato: return r.Danneggiato;
    case colDefunto: return r.Defunto;
    case colControparte: return r.Controparte;
    case colCausale: return r.Causale;
    case colTipoPratica: return QString::number(r.TipoPratica);
    default: return QString();
    }
}

QString ModelloPratiche::CellText(int riga, const QString &colonna) const
{
    const int c = ColonnaDiNome(colonna);
    if (c < 0 || riga < 0 || riga >= Rows())
        return QString();
    return testo(riga, c);
}

// A valid parent means a cell, and cells of a table have no children.
int ModelloPratiche::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Rows(); }
int ModelloPratiche::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumeroColonne; }

QVariant ModelloPratiche::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || ruolo != Qt::DisplayRole)
        return {};
    return testo(indice.row(), indice.column());
}

QVariant ModelloPratiche::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento == Qt::Horizontal && ruolo == Qt::DisplayRole)
        return NomeColonna(sezione);
    return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
}
