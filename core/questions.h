// The question bank of the knowledge test, the draw of five questions with
// shuffled answers, and grading.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// Row n (1..10) of the bank as the program stores it at start.
const Question &standardQuestion(int n);

} // namespace orvel
