// The manual window, built the first time something needs it: start-up does
// not pay for a hidden window of three document panes that a student may
// never open. Its owner may build it ahead in idle time, so that the first
// F1 only shows it.
#pragma once

#include "core/language.h"

#include <memory>

class ManualWindow;

namespace orvel::ui {

class ManualOnDemand {
public:
    explicit ManualOnDemand(orvel::Language language);
    ~ManualOnDemand();
    ManualOnDemand(const ManualOnDemand &) = delete;
    ManualOnDemand &operator=(const ManualOnDemand &) = delete;

    // The window, built now if it is not yet.
    ManualWindow &window();
    // The window if it has been built, otherwise null.
    ManualWindow *built() const { return window_.get(); }

private:
    orvel::Language language_;
    std::unique_ptr<ManualWindow> window_;
};

} // namespace orvel::ui
