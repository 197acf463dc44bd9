// The message lines a check reports, in the order it reports them; empty when
// the check passes.
#pragma once

#include <string>
#include <vector>

namespace orvel {

using Lines = std::vector<std::string>;

} // namespace orvel
