#pragma once
// Test helper: the rows of a data function whose one column is a text, as
// the many tables of cases that name each case by a word or two.
#include <QString>
#include <QtTest>

#include <initializer_list>
#include <utility>

// The column, then one row per pair: the row's name, the column's value.
inline void RigheDiTesto(const char *colonna, std::initializer_list<std::pair<const char *, const char *>> righe)
{
    QTest::addColumn<QString>(colonna);
    for (const auto &[nome, valore] : righe)
        QTest::newRow(nome) << QString::fromUtf8(valore);
}

// The same, each row named by its value.
inline void RigheDiNomi(const char *colonna, std::initializer_list<const char *> valori)
{
    QTest::addColumn<QString>(colonna);
    for (const char *v : valori)
        QTest::newRow(v) << QString::fromUtf8(v);
}
