// The knowledge test page's radio groups: a drawn test written into them,
// and the answers read back.
#pragma once

#include "core/questions.h"

#include <array>
#include <cstdint>

struct TForm1Controls;

namespace orvel::ui {

// Replaces the five groups' captions and items with the draw's, nothing
// selected, and lays the page's Tab order: the answers of groups 1 to 5,
// then the "Далее" button.
void showTestDraw(const TForm1Controls &ui, const TestDraw &draw);

// The item chosen in each group (0..2 from the top), or -1 where none is.
std::array<std::int32_t, kTestSize> selectedAnswers(const TForm1Controls &ui);

} // namespace orvel::ui
