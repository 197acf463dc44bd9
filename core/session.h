// One run of the exercise: what the pages hand on to one another, what the
// student did (for the report), the one pseudo-random generator and the
// knowledge test's bank and current draw. The program owns one session and
// hands it to the main window and the report.
#pragma once

#include "core/labrecord.h"
#include "core/labstate.h"
#include "core/language.h"
#include "core/questions.h"
#include "core/random.h"
#include "core/sessionfacts.h"

#include <array>
#include <cstdint>

namespace orvel {

struct LabSession {
    Language language = Language::Russian;
    LabState lab;
    LabRecord record;
    // The session's id, saves and, in class mode, who does the lab.
    SessionFacts facts;
    Random rng;
    QuestionBank Questions;
    std::array<bool, 11> QuestionUsed{};
    std::array<std::int32_t, 6> RightPos{}; // 1..5 used
};

} // namespace orvel
