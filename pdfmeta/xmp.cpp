/*
 * Builds an XMP packet as text and reads a single property back with a streaming XML reader.
 * Property texts are escaped on the way out and unescaped by the reader, so they come back as
 * given.
 */
#include "pdfmeta/xmp.h"

#include <QXmlStreamReader>

namespace orvel::pdfmeta {

namespace {

QString xmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray xmpPacket(const XmpContent &c)
{
    QString x = QStringLiteral(
                    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                    "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                    "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
                    "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'")
                + (c.ns.isEmpty() ? QString() : QStringLiteral(" xmlns:%1='%2'").arg(c.prefix, xmlText(c.ns)))
                + QStringLiteral(">\n<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n")
                      .arg(xmlText(c.title));
    if (!c.author.isEmpty())
        x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(xmlText(c.author));
    x += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n<pdf:Producer>%1</pdf:Producer>\n").arg(xmlText(c.creator));
    if (!c.ns.isEmpty()) {
        // Prefix and name are inserted as they are and must be valid XML names; only the text is
        // escaped. All three go into one arg call, so a "%1" inside a text is not replaced in
        // turn.
        for (const auto &[name, text] : c.properties)
            x += QStringLiteral("<%1:%2>%3</%1:%2>\n").arg(c.prefix, name, xmlText(text));
    }
    x += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return x.toUtf8();
}

std::optional<QString> xmpProperty(const QString &xmp, const QString &ns, const QString &name)
{
    QXmlStreamReader reader(xmp);
    std::optional<QString> found;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.namespaceUri() == ns && reader.name() == name) {
            if (found)
                return std::nullopt;
            // A child element inside the property raises a reader error, which ends the loop. The
            // loop otherwise runs to the end even after a match, to notice a second one or a fault
            // further on.
            found = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return found;
}

} // namespace orvel::pdfmeta
