// Helpers shared by the fuzz targets: reading integers from the fuzzer's
// bytes, and the check that a value is reduced modulo M.
#pragma once

#include <cstdint>
#include <cstring>

namespace fuzzinput {

// The next four bytes as a 32-bit integer (fewer at the end, zero-filled).
inline std::int32_t take(const std::uint8_t *&data, std::size_t &size)
{
    std::uint32_t v = 0;
    const std::size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return static_cast<std::int32_t>(v);
}

// |v| < |m|, or m is 0 or ±1 (every remainder is 0 then).
inline bool reduced(std::int32_t v, std::int32_t m)
{
    const std::int64_t mag = m < 0 ? -static_cast<std::int64_t>(m) : m;
    const std::int64_t val = v < 0 ? -static_cast<std::int64_t>(v) : v;
    return val < mag || mag <= 1;
}

} // namespace fuzzinput
