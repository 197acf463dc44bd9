/*
 * Runs entry, then decision, on the same LabState and joins their lines in that order.
 */
#include "paramcheck.h"

namespace orvel {

ParamResult checkParameters(LabState &lab, std::string_view a, std::string_view n, std::string_view m,
                            const std::function<void(const Lines &)> &onLowered)
{
    ParamResult result;
    result.lines = enterParameters(lab, a, n, m, Language::Russian);
    // The default onLowered is empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (!result.lines.empty() && onLowered)
        onLowered(result.lines);
    ParamDecision decision = decideParameters(lab, Language::Russian);
    result.accepted = decision.accepted;
    result.lines.insert(result.lines.end(), decision.lines.begin(), decision.lines.end());
    return result;
}

} // namespace orvel
