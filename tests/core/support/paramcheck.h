// The parameter check in one call, for tests, benchmarks and fuzz targets:
// enterParameters and decideParameters one after the other, as the parameter
// page runs them, in Russian.
#pragma once

#include "core/params.h"

#include <functional>
#include <string_view>

namespace orvel {

struct ParamResult {
    bool accepted = false;
    Lines lines; // lowering lines first, then the rejection lines
};

// Both steps; onLowered receives the lowering lines as soon as they are known,
// before the rest of the check runs.
ParamResult checkParameters(LabState &lab, std::string_view a, std::string_view n, std::string_view m,
                            const std::function<void(const Lines &)> &onLowered = {});

} // namespace orvel
