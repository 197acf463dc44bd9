/*
 * Derives the expected rows and full matrices of the transform from the power table in LabState
 * and compares the student's typed rows with them. The full forward matrix and the expected
 * forward row use the same element rule, so what is shown and what is checked cannot disagree. N,
 * a, M and PowA must be set beforehand, because nothing here computes or verifies them. A mismatch
 * is worded from a two-language table and passed to the caller's callback as soon as it is found.
 */
#include "core/matrices.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/framed.h"
#include "core/transform.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace orvel {

std::int32_t promptRow(std::int32_t n)
{
    return quot(n, 2) + 1; // at most 2^30 + 1: no overflow
}

namespace {

// Row K = N div 2 + 1 of a matrix whose element (r, c) the given rule yields.
template <class Element>
IntRow promptedRow(const LabState &lab, Element element)
{
    const std::int32_t n = elementsInUse(lab);
    // K comes from the clamped N, so N = 8 gives row 5 and N = 16 gives row 9.
    const std::int32_t k = promptRow(n);
    IntRow row;
    for (std::int32_t j = 0; j < n; ++j)
        row.push_back(element(lab, k, j));
    return row;
}

} // namespace

// For a = 2, N = 8, M = 17 and K = 5 the exponents (5*j) mod 8 run 0, 5, 2, 7, 4, 1, 6, 3, so the
// row is 1, 15, 4, 9, 16, 2, 13, 8.
IntRow expectedForwardRow(const LabState &lab)
{
    return promptedRow(lab, forwardElement);
}

IntRow expectedInverseRow(const LabState &lab)
{
    return promptedRow(lab, inverseElement);
}

IntMatrix forwardMatrix(const LabState &lab)
{
    const std::int32_t n = elementsInUse(lab);
    IntMatrix matrix;
    for (std::int32_t r = 0; r < n; ++r) {
        IntRow row;
        for (std::int32_t c = 0; c < n; ++c)
            row.push_back(forwardElement(lab, r, c));
        matrix.push_back(std::move(row));
    }
    return matrix;
}

// With a = 2 and M = 17, v = 4 is shown as 4 - 17 = -13, while 2 and 1 stay unchanged.
std::int32_t negativeResidue(std::int32_t v, std::int32_t a, std::int32_t m)
{
    if (v == a || v == 1)
        return v;
    // |v| < |M| for a remainder, so with M >= 2 only a negative v can leave
    // 32 bits here; it is a negative representative already, shown as it is.
    const std::int64_t shifted = std::int64_t{v} - m;
    if (shifted < std::numeric_limits<std::int32_t>::min() || shifted > std::numeric_limits<std::int32_t>::max())
        return v;
    return static_cast<std::int32_t>(shifted);
}

IntMatrix negativeResidueMatrix(const LabState &lab)
{
    IntMatrix matrix = forwardMatrix(lab);
    for (IntRow &row : matrix) {
        for (std::int32_t &v : row)
            v = negativeResidue(v, lab.ElemA, lab.ModM);
    }
    return matrix;
}

namespace {

// The page's texts.
struct MatrixTexts {
    Framed forwardPrompt, inversePrompt, wrongForward, wrongInverse, checkIdxCaption;
};

// The entries are matched to the members of MatrixTexts by position alone, so both languages must
// keep the same order; a swapped pair would still compile.
constexpr PerLanguage<MatrixTexts> kTexts{
    {{"Введите ", "-ую строку матрицы ТЧП"},
     {"Введите ", "-ую строку матрицы обратного ТЧП"},
     {"Неверно задан ", "-й элемент матрицы прямого ТЧП"},
     {"Неверно задан ", "-й элемент матрицы обратного ТЧП"},
     {"", "-й элемент ТЧП преобразования для {S(n)}"}},
    {{"Enter row ", " of the NTT matrix"},
     {"Enter row ", " of the inverse NTT matrix"},
     {"Element ", " of the forward NTT matrix is wrong"},
     {"Element ", " of the inverse NTT matrix is wrong"},
     {"Element ", " of the NTT of {S(n)}"}},
};

const MatrixTexts &texts(Language lang)
{
    return kTexts[lang];
}

} // namespace

std::string forwardPrompt(std::int32_t k, Language lang)
{
    return texts(lang).forwardPrompt.with(k);
}

std::string inversePrompt(std::int32_t k, Language lang)
{
    return texts(lang).inversePrompt.with(k);
}

std::string wrongForwardLine(std::int32_t j, Language lang)
{
    return texts(lang).wrongForward.with(j);
}

std::string wrongInverseLine(std::int32_t j, Language lang)
{
    return texts(lang).wrongInverse.with(j);
}

namespace {

// Compares one typed row with the expected one; see checkMatrixRows.
bool checkRow(const IntRow &expected, std::span<const std::string> typed, const Framed &wrongLine,
              const std::function<void(const std::string &)> &onWrong)
{
    // The loop goes on after a mismatch, so one pass reports every wrong element unless a
    // conversion throws.
    bool allRight = true;
    for (std::size_t j = 0; j < expected.size(); ++j) {
        if (strToInt(typed[j]) != expected[j]) {
            onWrong(wrongLine.with(static_cast<std::int32_t>(j)));
            allRight = false;
        }
    }
    return allRight;
}

} // namespace

bool checkMatrixRows(const LabState &lab, std::span<const std::string> forward, std::span<const std::string> inverse,
                     const std::function<void(const std::string &line)> &onWrong, Language lang)
{
    const auto n = static_cast<std::size_t>(elementsInUse(lab));
    // checkRow indexes the typed texts without a bounds check and relies on this test; extra texts
    // are ignored.
    if (forward.size() < n || inverse.size() < n)
        throw std::invalid_argument("fewer typed elements than the row has");
    // Each expected row is worked out just before its typed row is compared.
    const bool forwardRight = checkRow(expectedForwardRow(lab), forward, texts(lang).wrongForward, onWrong);
    // Both results are stored before they are combined. Calling checkRow inside the && would skip
    // the inverse row whenever the forward row has an error.
    const bool inverseRight = checkRow(expectedInverseRow(lab), inverse, texts(lang).wrongInverse, onWrong);
    return forwardRight && inverseRight;
}

std::int32_t drawCheckIdx(Random &rng, std::int32_t n)
{
    // Draws of 0, 1 and 2 all end as 2, so for N = 8 element 2 comes up with probability 3/8 and
    // each of 3..7 with 1/8.
    const std::int32_t idx = rng.below(n);
    return idx < 2 ? 2 : idx;
}

std::string checkIdxCaption(std::int32_t idx, Language lang)
{
    return texts(lang).checkIdxCaption.with(idx);
}

} // namespace orvel
