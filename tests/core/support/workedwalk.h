// The walkthrough of the worked example a = 4, N = 4, M = 17, a
// self-convolution of 1 2 3 4: the rows its eight steps expect typed, as the
// page reads them. Shared by the tests that record, report or walk it.
#pragma once

#include "core/walkthrough.h"

#include <array>

namespace labtest {

inline const std::array<orvel::FastRow, 8> &selfConvolutionWalkRows()
{
    static const std::array<orvel::FastRow, 8> rows{{{"1", "2", "3", "4"},
                                                     {"1", "3", "2", "4"},
                                                     {"4", "15", "6", "15"},
                                                     {"10", "7", "15", "6"},
                                                     {"8", "9", "1", "8"},
                                                     {"8", "1", "9", "8"},
                                                     {"9", "7", "0", "1"},
                                                     {"9", "11", "9", "3"}}};
    return rows;
}

} // namespace labtest
