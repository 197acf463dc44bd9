/*
 * Converts between typed text and signed 32-bit integers. strToInt passes the text to parse, which
 * scans it once from left to right and returns nullopt at the first character or value it can't
 * accept; strToInt turns that into a ConvertError.
 */
#include "core/convert.h"

#include "core/arith.h"
#include "core/runerror.h"
#include "core/textcodes.h"

#include <optional>

namespace orvel {

namespace {

std::optional<std::int32_t> parse(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == s.size())
        return std::nullopt; // no digits at all

    // Wider than the result, so one more digit cannot wrap before the range check that follows it.
    std::uint64_t value = 0;
    if (hex) {
        for (; i < s.size(); ++i) {
            const int d = hexDigitValue(s[i]);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(d);
            if (value > 0xFFFFFFFFull)
                return std::nullopt;
        }
        // "$FFFFFFFF" gives -1. The sign is applied after this reinterpretation, through wrapNeg,
        // because a plain minus would overflow on $80000000.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return negative ? wrapNeg(bits) : bits;
    }

    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    // Negating in unsigned arithmetic keeps -2147483648 free of signed overflow.
    const auto magnitude = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace

std::int32_t strToInt(std::string_view text)
{
    if (auto v = parse(text))
        return *v;
    throw ConvertError(std::string(text));
}

std::string intToStr(std::int32_t v)
{
    return std::to_string(v);
}

} // namespace orvel
