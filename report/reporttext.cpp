// Cleaning and escaping of untrusted text for the report (declared in
// labreport.h).
#include "report/labreport.h"

#include "core/textcodes.h"

#include <algorithm>

namespace orvel {

namespace {

// ---------------------------------------------------------------- text

constexpr char32_t kReplacement = 0xFFFD;

// One UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD
// and skips one byte.
char32_t decodeOne(std::string_view text, std::size_t &i)
{
    return decodeUtf8(text, i);
}

bool isSpace(char32_t cp)
{
    return isWhiteSpace(cp);
}

// Characters that are dropped: controls, direction marks and the embedding,
// override and isolate controls, the byte order mark and noncharacters.
bool isDropped(char32_t cp)
{
    // The last test catches the final two code points of every plane: 0x1FFFE and 0x1FFFF both
    // leave 0xFFFE under the mask.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F
           || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF
           || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

} // namespace

// Runs of white space become one space, held back until a kept character follows, so none stands
// at either end. The ellipsis comes on top of maxChars: with a limit of 3, "ab cd" gives "ab…".
std::string cleanLine(std::string_view text, std::size_t maxChars)
{
    std::string out;
    // UTF-8 takes at most four bytes a character, and the ellipsis takes three.
    out.reserve(std::min(text.size(), maxChars * 4 + 3));
    std::size_t chars = 0;
    bool pendingSpace = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = decodeOne(text, i);
        // Tested before isDropped, which also covers tabs and line breaks; the other order would
        // join the words they separate.
        if (isSpace(cp)) {
            pendingSpace = chars > 0;
            continue;
        }
        if (isDropped(cp))
            continue;
        // The held space and the character after it must fit together, or the cut would leave a
        // trailing space.
        const std::size_t need = pendingSpace ? 2 : 1;
        if (chars + need > maxChars) {
            out += "…";
            return out;
        }
        if (pendingSpace) {
            out += ' ';
            ++chars;
            pendingSpace = false;
        }
        appendUtf8(out, cp);
        ++chars;
    }
    return out;
}

// The limit counts characters read, not written, so a code such as [U+200B] uses up one. marked
// may be null; it is only ever set to true, so the caller must initialise it.
std::string typedAsTyped(std::string_view text, std::size_t maxChars, bool *marked)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (chars == maxChars) {
            out += "…";
            return out;
        }
        const char32_t cp = decodeOne(text, i);
        ++chars;
        if (cp == U' ') {
            out += "·";
        } else if (isSpace(cp) || isDropped(cp) || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0x2060
                   || cp == 0x00AD) {
            // Invisible, or able to turn the text around: its code instead.
            std::string code;
            // Takes hex digits from the lowest up, padding to four: 0xAD becomes 00AD.
            for (char32_t v = cp; v != 0 || code.size() < 4; v >>= 4)
                code.insert(code.begin(), kHex[v & 0xF]);
            out += "[U+" + code + "]";
        } else {
            appendUtf8(out, cp);
            // Skips the marking below, which is for substituted characters only.
            continue;
        }
        if (marked)
            *marked = true;
    }
    return out;
}

std::string fileNamePart(std::string_view text, std::size_t maxChars)
{
    std::string plain;
    plain.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            // A space rather than nothing keeps the parts apart, and cleanLine then merges
            // repeats: "a/b: c" ends as "a b c".
            plain += ' ';
            break;
        default:
            plain += c;
        }
    }
    return cleanLine(plain, maxChars);
}

// Each input byte is handled once, so the ampersand of an inserted entity is not escaped again.
std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace orvel
