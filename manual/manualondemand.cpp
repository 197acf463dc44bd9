/*
 * Keeps the language until the first call of window() builds the one manual window, which later
 * calls then return.
 */
#include "manual/manualondemand.h"

#include "manual/manualwindow.h"

namespace orvel::ui {

ManualOnDemand::ManualOnDemand(orvel::Language language) : language_(language) {}

ManualOnDemand::~ManualOnDemand() = default;

ManualWindow &ManualOnDemand::window()
{
    if (!window_)
        window_ = std::make_unique<ManualWindow>(language_);
    return *window_;
}

} // namespace orvel::ui
