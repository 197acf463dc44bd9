// Arbitrary typed rows through the walkthrough, click after click: no
// undefined behaviour, a counter that only grows and stops at 8, and a
// conversion error as the only failure.
#include "core/runerror.h"
#include "core/walkthrough.h"
#include "faststeplog.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Cells are separated by '|', clicks by '\n'.
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::int32_t step = 0;
    orvel::LabArray seq{};
    // Distinct nonzero starting values, 1000 upwards, let a stray write or a swap show up in the
    // comparison below.
    for (std::size_t i = 0; i < seq.size(); ++i)
        seq[i] = static_cast<std::int32_t>(1000 + i);
    const orvel::LabArray before = seq;

    std::size_t pos = 0;
    int clicks = 0;
    // With <=, empty input still makes one click with a blank row, and so does the end of a text
    // that closes with '\n'.
    while (pos <= input.size() && clicks < 64) {
        std::size_t end = input.find('\n', pos);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(pos, end - pos);
        orvel::FastRow row;
        std::size_t cellStart = 0;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::size_t bar = line.find('|', cellStart);
            const std::size_t cellEnd = bar == std::string_view::npos ? line.size() : bar;
            // Past the last cell cellStart is line.size() + 1, where substr would throw: "5|7"
            // fills two cells, then 4 > 3 leaves the others as constructed.
            if (cellStart <= line.size())
                row[c] = std::string(line.substr(cellStart, cellEnd - cellStart));
            cellStart = cellEnd + 1;
        }
        const std::int32_t previous = step;
        orvel::FastStepLog log;
        try {
            // After a ConvertError the checks below still run, and the next row continues from
            // whatever step and seq now hold.
            orvel::fastWalkStep(step, seq, row, log, orvel::Language::Russian);
        } catch (const orvel::ConvertError &) {
        }
        if (step < previous || step > 8 || step > previous + 1)
            std::abort();
        // Only elements 0 to 3 may change; the rest must keep their starting values through all
        // clicks.
        for (std::size_t i = 4; i < seq.size(); ++i) {
            if (seq[i] != before[i])
                std::abort();
        }
        ++clicks;
        pos = end + 1;
    }
    return 0;
}
