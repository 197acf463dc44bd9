/*
 * Classifies a document by its leading signature or its share of control characters, and judges or
 * normalises the references it makes to other files. Signatures are tried first; UTF-16 text then
 * goes to a counter of its own, and the rest is counted byte by byte. References are trimmed, cut
 * at the query or fragment and percent-decoded once. checkResourcePath gives the verdict, and
 * normalResourcePath builds the single spelling for a reference that was accepted. No state is
 * kept between calls.
 */
#include "doccheck/documentpolicy.h"

#include "core/textcodes.h"

#include <algorithm>
#include <array>

namespace orvel::doc {

namespace {

constexpr std::string_view kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool asciiSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A control character that never belongs in a text document.
bool badControl(std::uint32_t c)
{
    // Escape (0x1B) is tolerated, while vertical tab counts as bad although asciiSpace accepts it.
    // NUL would match too, so callers test for it first.
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) || c == 0x7F;
}

// Text with NUL bytes, or with more than one bad control character in a
// hundred, is not a document someone wrote.
bool looksBinary(std::size_t nuls, std::size_t controls, std::size_t total)
{
    // In 200 characters two controls pass (200 > 200 is false) and three do not; below 100
    // characters a single one is enough. A total of zero is not binary.
    return nuls > 0 || controls * 100 > total;
}

// Counts 16-bit units, not bytes, so the one-in-a-hundred limit means the same as for 8-bit text.
Format sniffUtf16(std::string_view bytes, bool bigEndian)
{
    std::size_t nuls = 0;
    std::size_t controls = 0;
    std::size_t units = 0;
    bool anyText = false;
    bool pendingHigh = false;
    // Starts at 2 to skip the byte-order mark; a file holding only the mark yields no units and
    // ends as Empty.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const std::uint32_t u = bigEndian ? (std::uint32_t{b0} << 8) | b1 : (std::uint32_t{b1} << 8) | b0;
        ++units;
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        if ((low && !pendingHigh) || (pendingHigh && !low))
            ++controls; // a broken surrogate pair
        // A high surrogate after another high one counts as one error and then waits for its own
        // low half.
        pendingHigh = high;
        if (u == 0)
            ++nuls;
        else if (badControl(u))
            ++controls;
        // The range test must come before the narrowing cast: U+0120 would otherwise shrink to
        // 0x20 and pass for a space.
        if (!(u < 0x80 && asciiSpace(static_cast<unsigned char>(u))))
            anyText = true;
    }
    // A last odd byte (a file cut or padded by one byte) is dropped, as a
    // decoder does; a high surrogate with nothing after it is broken.
    if (pendingHigh)
        ++controls;
    if (looksBinary(nuls, controls, units))
        return Format::Binary;
    return anyText ? Format::Html : Format::Empty;
}

} // namespace

Format sniff(std::string_view bytes)
{
    if (startsWith(bytes, kOleMagic))
        return Format::Word97;
    if (startsWith(bytes, "PK\x03\x04") || startsWith(bytes, "PK\x05\x06") || startsWith(bytes, "PK\x07\x08"))
        return Format::Zip;
    // Must precede the byte count below, where the zero half of each ASCII character in UTF-16
    // would make the text Binary.
    if (startsWith(bytes, "\xFF\xFE"))
        return sniffUtf16(bytes, false);
    if (startsWith(bytes, "\xFE\xFF"))
        return sniffUtf16(bytes, true);

    std::string_view text = bytes;
    if (startsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t lead = 0;
    while (lead < text.size() && asciiSpace(static_cast<unsigned char>(text[lead])))
        ++lead;
    const std::string_view body = text.substr(lead);
    if (body.empty())
        return Format::Empty;
    if (startsWith(body, "{\\rtf"))
        return Format::Rtf;
    if (startsWith(body, "%PDF-"))
        return Format::Pdf;

    std::size_t nuls = 0;
    std::size_t controls = 0;
    for (const char ch : body) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            ++nuls;
        else if (badControl(c))
            ++controls;
    }
    // Bytes of 0x80 and above are not counted as controls, so text in an 8-bit code page still
    // comes out as Html.
    return looksBinary(nuls, controls, body.size()) ? Format::Binary : Format::Html;
}

// The result is a view into the caller's characters and is valid only as long as they are.
std::string_view resourcePath(std::string_view reference)
{
    const std::size_t cut = reference.find_first_of("?#");
    return cut == std::string_view::npos ? reference : reference.substr(0, cut);
}

PathVerdict checkResourcePath(std::string_view reference)
{
    std::string_view raw = reference;
    // Qt trims the URL it is given.
    while (!raw.empty() && asciiSpace(static_cast<unsigned char>(raw.front())))
        raw.remove_prefix(1);
    while (!raw.empty() && asciiSpace(static_cast<unsigned char>(raw.back())))
        raw.remove_suffix(1);
    if (raw.size() > 1024)
        return PathVerdict::Invalid;
    // Tested before the single-slash case, which would report these as Absolute; mixed slashes
    // count as well.
    if (startsWith(raw, "//") || startsWith(raw, "\\\\") || startsWith(raw, "/\\") || startsWith(raw, "\\/"))
        return PathVerdict::Host;
    const std::string_view pathPart = resourcePath(raw);

    // A scheme: letters, digits, + - . before the first ':' (a drive letter
    // such as C: reads the same way).
    const std::size_t colon = pathPart.find(':');
    if (colon != std::string_view::npos) {
        const std::size_t slash = pathPart.find_first_of("/\\");
        // A colon after the first separator is left for the later checks. "C:x" has its colon at
        // index 1 and is Absolute, "http:x" is Scheme.
        if (slash == std::string_view::npos || colon < slash)
            return colon == 1 ? PathVerdict::Absolute : PathVerdict::Scheme;
    }

    std::string path;
    path.reserve(pathPart.size());
    for (std::size_t i = 0; i < pathPart.size(); ++i) {
        // Decodes once, so "%252E" becomes "%2E" and not a dot. An incomplete or non-hex escape
        // stays as written.
        if (pathPart[i] == '%' && i + 2 < pathPart.size()) {
            const int hi = hexDigitValue(pathPart[i + 1]);
            const int lo = hexDigitValue(pathPart[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        path += pathPart[i];
    }
    if (path.empty())
        return PathVerdict::Empty;
    // Runs on the decoded path, so that an escaped control such as "%00" is caught too.
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return PathVerdict::Invalid;
    }
    if (path.front() == '/' || path.front() == '\\')
        return PathVerdict::Absolute;
    // Catches colons the first test let through, such as "a%3Ab" or "dir/a:b".
    if (path.find(':') != std::string::npos)
        return PathVerdict::Scheme;
    // Every part between separators; '\' counts as one, as on Windows.
    std::size_t start = 0;
    // With "a/.." the parts are "a" (0 to 1) and ".." (2 to 4); start then becomes 5, past the
    // size of 4, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return PathVerdict::Parent;
        start = end + 1;
    }
    // Comes after the split so that "..\x" is reported as Parent rather than Invalid.
    if (path.find('\\') != std::string::npos)
        return PathVerdict::Invalid;
    return PathVerdict::Ok;
}

std::string normalResourcePath(std::string_view reference)
{
    std::string_view raw = resourcePath(reference);
    while (!raw.empty() && asciiSpace(static_cast<unsigned char>(raw.front())))
        raw.remove_prefix(1);
    while (!raw.empty() && asciiSpace(static_cast<unsigned char>(raw.back())))
        raw.remove_suffix(1);
    // Decoding precedes splitting, so "a%2Fb" and "a/b" give the same result.
    std::string path;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size()) {
            const int hi = hexDigitValue(raw[i + 1]);
            const int lo = hexDigitValue(raw[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        path += raw[i];
    }
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        // Dropping empty parts also removes a leading slash, and ".." is kept as it is, hence the
        // need for an accepted reference.
        if (!part.empty() && part != ".") {
            if (!out.empty())
                out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

} // namespace orvel::doc
