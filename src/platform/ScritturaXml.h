#pragma once
// Writing a part of the document's tree back as XML, with no indentation, in
// time linear in its size.

#include "platform/AlberoXml.h"

#include <QByteArray>

// The part under the document node `doc`, with Word's own XML declaration.
QByteArray ScriviXml(const NodoXml &doc);
