#include "core/runerror.h"

#include "core/textcodes.h"

#include <cstdio>

namespace orvel {

namespace {

// Characters that show nothing, or turn the direction of the text around
// them: control characters (but tab and line breaks), bidirectional marks,
// embeddings and isolates, zero-width characters and the byte-order mark.
bool invisible(char32_t c)
{
    if (c == '\t' || c == '\n' || c == '\r')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// text with each invisible character written as \uXXXX, so that a quoted
// text always reads as typed, left to right.
std::string visible(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos);
        if (invisible(c)) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            out += code;
        } else {
            out.append(text, start, pos - start);
        }
    }
    return out;
}

} // namespace

ConvertError::ConvertError(const std::string &text)
    : RunError("'" + visible(text) + "' is not a valid integer value"), text_(text)
{
}

DivisionByZero::DivisionByZero() : RunError("Division by zero") {}

} // namespace orvel
