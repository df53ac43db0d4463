#pragma once
// The rows of the case list: read from the archive once per opening, then
// filtered by kind and sorted in memory; nine columns named by their
// captions, as the printouts address them.

#include "cases/ArchivioPratiche.h"

#include <QAbstractTableModel>
#include <QSet>

class ModelloPratiche : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Colonna { colIDPratica, colNumero, colAggiornamento, colTitolo, colDanneggiato, colDefunto, colControparte,
                   colCausale, colTipoPratica, NumeroColonne };
    static QString NomeColonna(int colonna);
    static int ColonnaDiNome(const QString &nome);   // -1 when none

    explicit ModelloPratiche(QObject *parent = nullptr);

    void carica(QVector<RigaPratica> righe);
    // Shows the rows of the kind filter (0 all, 1 injury, 2 death) in the order.
    void applica(int filtro, const OrdinePratiche &ordine);
    // Removes the cases from the list (after they left the archive).
    void rimuovi(const QSet<qint32> &idPratiche);

    const RigaPratica &riga(int r) const { return *m_visibili.at(r); }
    // The grid's Rows and a column's CellText, by the column's name.
    int Rows() const { return static_cast<int>(m_visibili.size()); }
    QString CellText(int riga, const QString &colonna) const;
    QString testo(int riga, int colonna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

private:
    QVector<RigaPratica> m_tutte;
    QVector<const RigaPratica *> m_visibili;
    int m_filtro = 0;
    OrdinePratiche m_ordine;
};
