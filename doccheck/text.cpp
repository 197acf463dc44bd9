// The text of documents: UTF-8 read as Qt reads it, character entities,
// and Russian text in the 8-bit code page windows-1251, told apart from
// UTF-8 and turned into it.
#include "doccheck/documentpolicy.h"
#include "doccheck/htmltext.h"

#include "core/textcodes.h"

#include <array>

namespace orvel::doc {

namespace {

// Bytes 0x80..0xBF of windows-1251 (0x98 is undefined); 0xC0..0xFF are
// U+0410..U+044F in order.
constexpr std::array<char32_t, 64> kHigh{{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
}};

bool cyrillicLetter(unsigned char c)
{
    return c >= 0xC0 || c == 0xA8 || c == 0xB8; // А..я, Ё, ё
}

} // namespace

// One UTF-8 sequence at pos, as Qt reads it (see core/textcodes.h).
std::uint32_t decodeAt(std::string_view s, std::size_t &pos)
{
    return decodeUtf8(s, pos);
}

// The characters Qt counts as white space.
bool isSpace(std::uint32_t c)
{
    return isWhiteSpace(c);
}

bool isCombiningMark(std::uint32_t c)
{
    struct Range {
        std::uint32_t first, last;
    };
    static constexpr Range kMarks[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05C7}, {0x0610, 0x061A},
        {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x0711, 0x0711}, {0x0730, 0x074A},
        {0x07A6, 0x07B0}, {0x07EB, 0x07F3}, {0x0816, 0x082D}, {0x0859, 0x085B}, {0x0898, 0x08FF},
        {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EBC}, {0x0EC8, 0x0ECE},
        {0x0F18, 0x0F19}, {0x0F35, 0x0F39}, {0x0F71, 0x0F84}, {0x0F86, 0x0F87}, {0x0F8D, 0x0FBC},
        {0x102B, 0x103E}, {0x1056, 0x1059}, {0x1160, 0x11FF}, {0x135D, 0x135F}, {0x1712, 0x1715},
        {0x17B4, 0x17D3}, {0x180B, 0x180F}, {0x1A55, 0x1A7F}, {0x1AB0, 0x1AFF}, {0x1B00, 0x1B04},
        {0x1B34, 0x1B44}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x2CEF, 0x2CF1},
        {0x2DE0, 0x2DFF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xA66F, 0xA672}, {0xA674, 0xA67D},
        {0xA69E, 0xA69F}, {0xA8E0, 0xA8F1}, {0xFB1E, 0xFB1E}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
        {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    // The Indic scripts from Devanagari to Sinhala share one layout in
    // their blocks of 128: signs at 00-03, 3A-4F, 51-57 and 62-63.
    if (c >= 0x0900 && c < 0x0E00) {
        const std::uint32_t at = c & 0x7F;
        return at <= 0x03 || (at >= 0x3A && at <= 0x4F) || (at >= 0x51 && at <= 0x57) || at == 0x62 || at == 0x63;
    }
    for (const Range &r : kMarks)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// Named entities that matter for references; others are left as written.
std::string decodeEntities(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        const std::size_t semi = s.find(';', i + 1);
        if (semi == std::string_view::npos || semi - i > 10) {
            out += s[i++];
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        std::uint32_t cp = 0;
        bool ok = false;
        if (name == "amp") {
            cp = '&';
            ok = true;
        } else if (name == "lt") {
            cp = '<';
            ok = true;
        } else if (name == "gt") {
            cp = '>';
            ok = true;
        } else if (name == "quot") {
            cp = '"';
            ok = true;
        } else if (name == "apos") {
            cp = '\'';
            ok = true;
        } else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            if (!digits.empty() && digits[0] == '+')
                digits.remove_prefix(1);
            ok = !digits.empty();
            for (const char d : digits) {
                std::uint32_t v = 0;
                if (d >= '0' && d <= '9')
                    v = static_cast<std::uint32_t>(d - '0');
                else if (hex && d >= 'a' && d <= 'f')
                    v = static_cast<std::uint32_t>(d - 'a' + 10);
                else if (hex && d >= 'A' && d <= 'F')
                    v = static_cast<std::uint32_t>(d - 'A' + 10);
                else {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16u : 10u) + v;
                if (cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
            }
        }
        if (!ok) {
            out += s[i++];
            continue;
        }
        appendUtf8(out, cp);
        i = semi + 1;
    }
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    return orvel::isValidUtf8(bytes);
}

bool looksLikeWindows1251(std::string_view bytes)
{
    std::size_t high = 0;
    std::size_t letters = 0;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            continue;
        if (c == 0x98)
            return false;
        ++high;
        if (cyrillicLetter(c))
            ++letters;
    }
    // Most bytes over 0x7F are letters in Russian text (three in four even in
    // a short line full of dashes and quotes); the rest are punctuation.
    return letters > 0 && letters * 4 >= high * 3 && !isValidUtf8(bytes);
}

std::string windows1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c >= 0xC0)
            appendUtf8(out, char32_t{0x0410} + (c - 0xC0u));
        else
            appendUtf8(out, kHigh[c - 0x80u]);
    }
    return out;
}

} // namespace orvel::doc
