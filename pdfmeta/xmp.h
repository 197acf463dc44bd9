// XMP metadata for a PDF: a packet with the usual title, author and creator
// and, in a namespace of the caller's, private text properties, and one such
// property read back from a packet. Reading a PDF's packet is in
// pdfmeta/pdfread.h, apart, so that what only writes PDFs does not load
// Poppler.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace orvel::pdfmeta {

struct XmpContent {
    QString title, author, creator;
    // Private properties: namespace URI, prefix, and name/text pairs.
    QString ns, prefix;
    QList<QPair<QString, QString>> properties;
};

QByteArray xmpPacket(const XmpContent &content);

// The text of the private property `name` in namespace `ns` of an XMP
// packet; nothing when absent, given twice or the packet is not well-formed.
std::optional<QString> xmpProperty(const QString &xmp, const QString &ns, const QString &name);

} // namespace orvel::pdfmeta
