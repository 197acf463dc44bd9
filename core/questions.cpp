/*
 * Holds the test questions in two languages, draws a shuffled test from a bank and grades the
 * chosen answers. The correct answer is known only by its place: it comes first in each bank
 * entry, drawTest records where the shuffle puts it, and gradeTest compares the student's choice
 * with that record. RightPos from a draw must therefore be kept together with the groups of the
 * same draw until grading. Groups and positions count from 1, while array elements and selected
 * items count from 0, which explains the offsets by one.
 */
#include "core/questions.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/framed.h"

#include <array>
#include <cstddef>

namespace orvel {

namespace {

// The texts mix Latin and Cyrillic letters of the same look on purpose; they
// are kept exactly as the program has always shown them. Latin letters stand
// only in: question 2 ("a"), its answer 2 ("N", "mod", "M") and answer 3
// ("M"); question 3 ("M", after two spaces); question 4 answer 2 ("W", "j",
// "pi", "N", with a Cyrillic "ехр"); question 5 answer 1 ("W", "exp", "j",
// "pi", "N"). Everything else is Cyrillic.
QuestionBank makeRussianBank()
{
    // Value initialization leaves entry 0 with empty texts, which standardQuestion returns for a
    // number outside 1..10. In the entries below the correct answer has to stay first, since the
    // draw treats that slot as the right one; reordering the answers for looks would change the
    // grading.
    QuestionBank bank{};
    bank[1] = {"Кольцо это:",
               {"непустое множество К с двумя бинарными операциями + и *;",
                "непустое множество К с одной бинарной операцией *;", "круглое геометрическое тело;"}};
    bank[2] = {"Элемент кольца или поля a имеет обратный ему элемент :",
               {"если этот элемент взаимно простой с модулем;",
                "если результат функции Эйлера от N сравним с 1 mod M;", "если модуль M является числом Мерсена;"}};
    bank[3] = {"ТЧП с модулем  M равным числу Ферма позволяет:",
               {"использовать алгоритмы типа БПФ;", "вычислять длинные свертки без потери производительности;",
                "выполнять любые умножения как поразрядный сдвиг;"}};
    bank[4] = {"ТЧП определяется только для:",
               {"последовательностей целых чисел;", "последовательностей чисел вида W=ехр(-j2pi/N);",
                "нет верного варианта;"}};
    bank[5] = {"Аналогия между ДПФ и ТЧП состоит в следующем:",
               {"а-аналог по модулю М первообразного корня N-й степени из 1, W=exp(-j2pi/N);",
                "в ТЧП так же как и в ДПФ все операции проводятся по модулю М;", "между ДПФ и ТЧП нет аналогий;"}};
    // The first answer speaks of the other two without naming their positions, so it still reads
    // correctly wherever the shuffle places it.
    bank[6] = {"Свертка используется для:",
               {"оба варианта верны;",
                "только расчета и реализации цифровых фильтров;",
                "только вычисления авто и взаимно корреляционных функций;"}};
    bank[7] = {"Эффективные алгоритмы вычисления свертки:",
               {"распространяются на эффективные алгоритмы вычисления корреляции;",
                "не распространяются на эффективные алгоритмы вычисления корреляции;", "нет верного варианта;"}};
    bank[8] = {"Свойство свертки ТЧП:",
               {"спектр свертки равен произведению спектров сворачиваемых последовательностей;",
                "спектр свертки равен спектру произведения сворачиваемых последовательностей;",
                "спектр свертки равен сумме спектров сворачиваемых последовательностей;"}};
    // The first five Fermat numbers 3, 5, 17, 257 and 65537 are prime, while the next one,
    // 4294967297 = 641 * 6700417, is not; this rules out the other two answers.
    bank[9] = {"Простыми числами являются:",
               {"первые пять чисел Ферма;", "только первые четыре числа Ферма;", "все числа Ферма;"}};
    bank[10] = {"Вы выполняете лабораторную работу:",
                {"теоретико-числовые преобразования;", "дискретные преобразования Фурье;",
                 "исследование влияния гравитации луны на посевы озимых трав;"}};
    return bank;
}

// The same bank in English, plain Latin letters throughout.
QuestionBank makeEnglishBank()
{
    // Question numbers and answer order must match the Russian bank, so that a question number and
    // an answer slot mean the same thing in either language.
    QuestionBank bank{};
    bank[1] = {"A ring is:",
               {"a non-empty set K with two binary operations + and *;",
                "a non-empty set K with one binary operation *;", "a round geometric solid;"}};
    bank[2] = {"An element a of a ring or field has an inverse element:",
               {"if the element is coprime to the modulus;",
                "if Euler's totient function of N is congruent to 1 mod M;", "if the modulus M is a Mersenne number;"}};
    bank[3] = {"An NTT whose modulus M is a Fermat number makes it possible:",
               {"to use FFT-type algorithms;", "to compute long convolutions without loss of performance;",
                "to perform any multiplication as a bit shift;"}};
    bank[4] = {"The NTT is defined only for:",
               {"sequences of integers;", "sequences of numbers of the form W=exp(-j2pi/N);",
                "none of the answers is correct;"}};
    bank[5] = {"The analogy between the DFT and the NTT is as follows:",
               {"a is the analogue modulo M of the primitive N-th root of unity W=exp(-j2pi/N);",
                "in the NTT, just as in the DFT, all operations are carried out modulo M;",
                "there is no analogy between the DFT and the NTT;"}};
    bank[6] = {"Convolution is used for:",
               {"both answers are correct;",
                "only designing and implementing digital filters;",
                "only computing auto- and cross-correlation functions;"}};
    bank[7] = {"Efficient algorithms for computing convolution:",
               {"extend to efficient algorithms for computing correlation;",
                "do not extend to efficient algorithms for computing correlation;",
                "none of the answers is correct;"}};
    bank[8] = {"The convolution property of the NTT:",
               {"the spectrum of a convolution is the product of the sequences' spectra;",
                "the spectrum of a convolution is the spectrum of the sequences' product;",
                "the spectrum of a convolution is the sum of the sequences' spectra;"}};
    bank[9] = {"The following are prime numbers:",
               {"the first five Fermat numbers;", "only the first four Fermat numbers;", "all Fermat numbers;"}};
    bank[10] = {"The lab you are doing is on:",
                {"number-theoretic transforms;", "discrete Fourier transforms;",
                 "the influence of the Moon's gravity on winter grass crops;"}};
    return bank;
}

constexpr PerLanguage<Framed> kWrongAnswer{
    {"Неверный ответ на ", "-й вопрос"},
    {"Wrong answer to question ", ""},
};

} // namespace

const Question &standardQuestion(int n, Language lang)
{
    // Both banks are built once, on the first call, and live until the program ends, so the
    // returned references stay valid and a later call in another language does not disturb them.
    static const PerLanguage<QuestionBank> banks{makeRussianBank(), makeEnglishBank()};
    const QuestionBank &bank = banks[lang];
    if (n < 1 || n > 10)
        return bank[0];
    return bank[static_cast<std::size_t>(n)];
}

TestDraw drawTest(const QuestionBank &bank, Random &rng)
{
    TestDraw draw;
    draw.QuestionUsed.fill(false);
    // Marking 0 as used does two jobs: it makes the retry loop below start, and it keeps the
    // unused entry 0 from ever being placed.
    draw.QuestionUsed[0] = true;

    for (std::size_t k = 1; k <= static_cast<std::size_t>(kTestSize); ++k) {
        std::size_t q = 0;
        // Retrying leaves each unused question equally likely. The loop can end because at most
        // four of the ten questions are taken when a group is drawn; a kTestSize above 10 would
        // make it run forever.
        while (draw.QuestionUsed[q])
            q = static_cast<std::size_t>(rng.below(11));
        draw.QuestionUsed[q] = true;

        DrawnGroup &group = draw.groups[k - 1];
        group.number = static_cast<int>(q);
        group.caption = bank[q].Text;

        // The slots start afresh for each group, with slot 0 blocked for the same reason as
        // question 0. For the third answer only one of the four values is still free, so several
        // draws may be spent on it.
        std::array<bool, 4> slotUsed{};
        slotUsed[0] = true;
        for (std::size_t p = 1; p <= 3; ++p) {
            std::size_t s = 0;
            while (slotUsed[s])
                s = static_cast<std::size_t>(rng.below(4));
            // Slot s stands for Answers[s - 1], so s = 1 is the correct answer. If the slots come
            // up as 3, 1, 2, the items are Answers[2], Answers[0], Answers[1] and RightPos[k]
            // becomes 2.
            if (s == 1)
                draw.RightPos[k] = static_cast<std::int32_t>(p);
            slotUsed[s] = true;
            group.items[p - 1] = bank[q].Answers[s - 1];
        }
    }
    return draw;
}

std::string wrongAnswerLine(int k, Language lang)
{
    return kWrongAnswer[lang].with(k);
}

std::vector<std::string> gradeTest(const std::array<std::int32_t, kTestSize> &selected,
                                   const std::array<std::int32_t, 6> &rightPos, Language lang)
{
    std::vector<std::string> lines;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(kTestSize); ++k) {
        // Adding 1 turns the 0-based item index into a position: index 2 matches RightPos 3. No
        // choice, -1, becomes 0, which equals none of the positions 1..3 and so counts as wrong.
        if (wrapAdd(selected[k - 1], 1) != rightPos[k])
            lines.push_back(wrongAnswerLine(static_cast<int>(k), lang));
    }
    return lines;
}

} // namespace orvel
