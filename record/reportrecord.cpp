/*
 * Adds the encoded record and its seal text to a report's XMP content; a sealed record gets a
 * placeholder, which has to be replaced by a real seal afterwards.
 */
#include "record/reportrecord.h"

#include "pdfmeta/pdfseal.h"

namespace orvel::record {

void addRecordProperties(pdfmeta::XmpContent &xmp, const RecordDocument &doc)
{
    xmp.ns = QLatin1String(kXmpNamespace);
    xmp.prefix = QLatin1String(kXmpPrefix);
    xmp.properties.append({QLatin1String(kRecordProperty), QString::fromUtf8(encodeRecord(doc))});
    xmp.properties.append(
        {QLatin1String(kSealProperty), doc.sealed ? QString::fromLatin1(pdfmeta::sealPlaceholder()) : QStringLiteral("none")});
}

} // namespace orvel::record
