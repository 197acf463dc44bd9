// Strict text-to-integer conversion used for every typed number.
//
// Accepted: optional leading spaces, an optional '+' or '-', then either
// decimal digits, or hexadecimal digits after one of "$", "x", "X", "0x",
// "0X"; nothing may follow. A decimal value must fit the signed 32-bit range;
// a hexadecimal value may use all 32 bits, and one with the top bit set is
// the negative number with those bits. Anything else throws ConvertError
// carrying the text exactly as given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel {

std::int32_t strToInt(std::string_view text);

// Plain decimal text, with a leading minus sign for negatives.
std::string intToStr(std::int32_t v);

} // namespace orvel
