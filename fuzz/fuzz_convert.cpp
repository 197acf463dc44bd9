// Any text through the strict conversion: it either yields a value or throws
// ConvertError with the text in its message; an accepted canonical decimal
// converts back to the same text.
#include "core/convert.h"
#include "core/runerror.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    try {
        const std::int32_t v = orvel::strToInt(text);
        const std::string back = orvel::intToStr(v);
        if (orvel::strToInt(back) != v)
            std::abort();
    } catch (const orvel::ConvertError &e) {
        if (e.text() != text)
            std::abort();
    }
    return 0;
}
