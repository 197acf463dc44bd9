// A seal over a PDF's bytes: HMAC-SHA-256 under a secret key, written into
// the file in place of a placeholder that the PDF carries for it. Any change
// to the file after sealing (an edited page, changed metadata, an appended
// update) breaks the seal.
#pragma once

#include <QByteArray>

namespace orvel::pdfmeta {

// What a PDF carries where its seal will go: 64 characters, the length of a
// seal in hexadecimal.
QByteArray sealPlaceholder();

// Writes the seal over the one placeholder in `pdf`; false (and the bytes
// unchanged) when the placeholder is missing or not unique, or the key empty.
bool applySeal(QByteArray &pdf, const QByteArray &key);

// Whether `seal` (64 hexadecimal digits, as found in the file's metadata)
// stands exactly once in `pdf` and is the seal of the file under `key`.
bool sealHolds(const QByteArray &pdf, const QByteArray &seal, const QByteArray &key);

} // namespace orvel::pdfmeta
