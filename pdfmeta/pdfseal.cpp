/*
 * Puts an HMAC over the whole file into the file itself. The sum is taken while the placeholder
 * still stands in the bytes; checking puts the placeholder back and computes it again. Both have
 * 64 characters, so the swap moves no other byte and offsets inside the PDF stay valid.
 */
#include "pdfmeta/pdfseal.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace orvel::pdfmeta {

namespace {

constexpr qsizetype kSealChars = 64;

bool occursOnce(const QByteArray &haystack, const QByteArray &needle, qsizetype &at)
{
    at = haystack.indexOf(needle);
    return at >= 0 && haystack.indexOf(needle, at + 1) < 0;
}

QByteArray sealOf(const QByteArray &bytes, const QByteArray &key)
{
    return QMessageAuthenticationCode::hash(bytes, key, QCryptographicHash::Sha256).toHex();
}

} // namespace

QByteArray sealPlaceholder()
{
    // Distinct enough never to stand elsewhere in a PDF by chance.
    return QByteArrayLiteral("unsealed-report-placeholder-").leftJustified(kSealChars, '-');
}

bool applySeal(QByteArray &pdf, const QByteArray &key)
{
    qsizetype at = -1;
    if (key.isEmpty() || !occursOnce(pdf, sealPlaceholder(), at))
        return false;
    const QByteArray seal = sealOf(pdf, key);
    pdf.replace(at, kSealChars, seal);
    return true;
}

bool sealHolds(const QByteArray &pdf, const QByteArray &seal, const QByteArray &key)
{
    qsizetype at = -1;
    // The placeholder itself is refused as a seal, since an unsealed file carries it too. A seal
    // found twice would leave open which place to restore.
    if (key.isEmpty() || seal.size() != kSealChars || seal == sealPlaceholder() || !occursOnce(pdf, seal, at))
        return false;
    QByteArray unsealed = pdf;
    unsealed.replace(at, kSealChars, sealPlaceholder());
    const QByteArray expected = sealOf(unsealed, key);
    // Compared in full whatever differs first.
    const QByteArray given = seal.toLower();
    unsigned char diff = 0;
    for (qsizetype i = 0; i < kSealChars; ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return diff == 0;
}

} // namespace orvel::pdfmeta
