#pragma once
// Reading a part of a Word-format package into the document's tree, within
// the limits a template from a shared folder must keep: no DTD, a bounded
// nesting, a bounded number of attributes per element and of nodes in all.

#include "platform/AlberoXml.h"

#include <QByteArray>
#include <QString>

// The deepest nesting of elements a part may have: a Word part nests a
// dozen levels, a few dozen with tables in tables; the tree is walked by
// recursion (copying, serialising it), which a part nested thousands of
// levels deep would carry past the end of the stack.
constexpr int ProfonditaMassimaXml = 256;

// The attributes of one element: Word's own have a dozen, the root of a part
// some forty namespaces; an element's attributes are looked up by walking
// them, so that thousands of them would take minutes.
constexpr int AttributiMassimi = 128;

// The nodes (elements, attributes, texts) a document holds in memory, all
// parts together, read and added by AutoText entries and replacements: each
// takes about a hundred bytes at most in the tree, so that the largest
// document stays within a few hundred megabytes. A template has a few
// thousand; the analytic report some 1,400 for each movement.
constexpr qint64 NodiMassimi = 2'000'000;

// The cause for refusing a part that declares a DTD, empty when it declares
// none: through a DTD's entities a few kilobytes expand to gigabytes, and no
// part of a template needs one. Read up to the root element only, before any
// entity is expanded.
QString CausaDtd(const QByteArray &dati);

// Parses `dati` into a new document of `albero`, keeping the spaces of texts
// made of blanks only inside w:t and w:instrText (" " between two runs). Each
// node made is counted against *nodiRestanti. On a refusal the node is null
// and *errore tells why.
NodoXml LeggiXml(AlberoXml &albero, const QByteArray &dati, QString *errore, qint64 *nodiRestanti);

// The nodes under `n`, itself included, counted as LeggiXml counts them.
qint64 NodiDi(const NodoXml &n);
