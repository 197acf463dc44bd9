// The question bank of the knowledge test, the draw of five questions with
// shuffled answers, and grading.
#pragma once

#include "core/language.h"
#include "core/random.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

// Three answers of one question; element 0 is the correct one.
using SArray = std::array<std::string, 3>;

struct Question {
    std::string Text;
    SArray Answers;
};

// Ten questions, numbered 1..10 (entry 0 is unused).
using QuestionBank = std::array<Question, 11>;

} // namespace orvel

namespace orvel {

// Row n (1..10) of the bank as the program stores it at start, in the given
// language (the same answers in the same order, the first one right). Any
// other n gives an empty question.
const Question &standardQuestion(int n, Language lang);

// Number of questions on one test page.
inline constexpr int kTestSize = 5;

// One radio group of a drawn test.
struct DrawnGroup {
    int number = 0;                     // bank number of the question, 1..10
    std::string caption;                // the question text
    std::array<std::string, 3> items;   // the answers, top to bottom
};

struct TestDraw {
    std::array<DrawnGroup, kTestSize> groups; // groups[k - 1] is group k
    std::array<bool, 11> QuestionUsed{};      // flag q set once question q is placed; flag 0 always set
    std::array<std::int32_t, 6> RightPos{};   // RightPos[k] (k = 1..5): position 1..3 of the correct answer
};

// Draws a test of five different questions from the bank, each with its
// three answers in random order. The generator is used as is (the caller
// reseeds it). Questions are drawn by retrying uniform 0..10 until an unused
// one comes up, with slot 0 marked used so that at least one draw happens;
// answers likewise with slots 0..3.
TestDraw drawTest(const QuestionBank &bank, Random &rng);

// "Неверный ответ на <k>-й вопрос".
std::string wrongAnswerLine(int k, Language lang);

// Grades a test. selected[k - 1] is the 0-based index of the item chosen in
// group k, or -1 when none is chosen. Returns one line per wrong or missing
// answer, in group order; an empty result means the test is passed.
std::vector<std::string> gradeTest(const std::array<std::int32_t, kTestSize> &selected,
                                   const std::array<std::int32_t, 6> &rightPos, Language lang);

} // namespace orvel
