// A message with a number inside, as the per-language tables hold it: the
// text before the number and the text after it ("Element " 3 " is wrong").
#pragma once

#include "core/convert.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel {

struct Framed {
    std::string_view before, after;

    std::string with(std::int32_t v) const
    {
        std::string text(before);
        text += intToStr(v);
        text += after;
        return text;
    }
};

} // namespace orvel
