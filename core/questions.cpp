#include "questions.h"

namespace orvel {

const Question &standardQuestion(int n)
{
    static const QuestionBank bank{};
    return bank[static_cast<std::size_t>(n)];
}

} // namespace orvel
