// Every designed press of the main window, with the page it is made on, in
// the order a student meets them: the table that the start-up test and the
// first-press benchmark both walk.
#pragma once

#include "core/page.h"

namespace uitest {

struct DesignedPress {
    const char *control;
    orvel::Page page;
};

inline constexpr DesignedPress kDesignedPresses[] = {
    {"Button13", orvel::Page::Title},        {"Button12", orvel::Page::Theory},
    {"Button1", orvel::Page::Test},          {"Button2", orvel::Page::Parameters},
    {"Button3", orvel::Page::Matrices},      {"Button8", orvel::Page::Matrices},
    {"CheckBox1", orvel::Page::Convolution}, {"Button4", orvel::Page::Convolution},
    {"Button5", orvel::Page::Convolution},   {"Button6", orvel::Page::Convolution},
    {"Button10", orvel::Page::Convolution},  {"Button7", orvel::Page::Convolution},
    {"Button11", orvel::Page::FastTheory},   {"Button9", orvel::Page::Walkthrough},
};

} // namespace uitest
