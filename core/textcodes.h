// Small text helpers shared by the core, the document checks and the report:
// a hexadecimal digit and its value, the UTF-8 encoding and decoding of one
// code point, and white space as Qt counts it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvel {

// 0..15 for a hexadecimal digit of either case, -1 for anything else.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The lower-case hexadecimal digit of v (0..15).
constexpr char hexDigit(unsigned v)
{
    return "0123456789abcdef"[v & 0xFu];
}

// Appends the UTF-8 bytes of cp (at most U+10FFFF).
inline void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one well-formed UTF-8 sequence at text[pos] and moves pos past it.
// A malformed one (a stray or cut sequence, an overlong form, a surrogate,
// beyond U+10FFFF) gives nothing and leaves pos where it was.
inline std::optional<char32_t> readUtf8(std::string_view text, std::size_t &pos)
{
    const std::size_t at = pos;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        pos = at + 1;
        return c;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1Fu;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0Fu;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07u;
        min = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + extra >= text.size())
        return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[at + k]);
        if ((b & 0xC0u) != 0x80u)
            return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos = at + extra + 1;
    return cp;
}

// Decodes one UTF-8 sequence at text[pos] and moves pos past it; a malformed
// one reads as U+FFFD and moves one byte on, as a UTF-8 decoder does.
inline char32_t decodeUtf8(std::string_view text, std::size_t &pos)
{
    if (const std::optional<char32_t> cp = readUtf8(text, pos))
        return *cp;
    ++pos;
    return 0xFFFD;
}

// True when every byte belongs to a well-formed UTF-8 sequence.
inline bool isValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!readUtf8(text, pos))
            return false;
    }
    return true;
}

// The characters Qt counts as white space (QChar::isSpace).
constexpr bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
           || c == 0x3000;
}

} // namespace orvel
