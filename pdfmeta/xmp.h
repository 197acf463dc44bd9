// XMP metadata for a PDF: a packet with the usual title, author and creator
// and, in a namespace of the caller's, private text properties; and reading a
// PDF's packet back through Poppler (never by hand).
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

enum class PdfReadStatus { Ok, NotPdf, Encrypted, TooLarge, NoMetadata };

struct PdfMetadata {
    PdfReadStatus status = PdfReadStatus::NotPdf;
    QString xmp; // the document's XMP packet as Poppler returns it
};

// Largest PDF read for its metadata.
inline constexpr qsizetype kMaxPdfBytes = 64 * 1024 * 1024;

// The XMP packet of a PDF held in memory.
PdfMetadata readPdfMetadata(const QByteArray &pdf);

// The text of the private property `name` in namespace `ns` of an XMP
// packet; nothing when absent, given twice or the packet is not well-formed.
std::optional<QString> xmpProperty(const QString &xmp, const QString &ns, const QString &name);

} // namespace orvel::pdfmeta
