// The matrix page as data: the row the student types, the expected forward
// and inverse rows, the full forward matrix and its form with negative
// residues, and the texts of the page.
#pragma once

#include "core/labstate.h"
#include "core/language.h"
#include "core/random.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orvel {

using IntRow = std::vector<std::int32_t>;
using IntMatrix = std::vector<IntRow>; // [row][column]

// The row to type: K = N div 2 + 1, counted from 0. For N = 1 and N = 2 it
// lies beyond the last row, and every expected element is then 1.
std::int32_t promptRow(std::int32_t n);

// Element j of row K of the forward matrix: PowA[(K*j) mod N], j = 0..N-1.
IntRow expectedForwardRow(const LabState &lab);
// Element j of row K of the inverse matrix: PowA[N - ((K*j) mod N)].
IntRow expectedInverseRow(const LabState &lab);

// The N x N forward matrix: element (r, c) is PowA[(r*c) mod N].
IntMatrix forwardMatrix(const LabState &lab);

// How the negative-residue matrix shows element v: v itself when it equals
// a (as typed) or 1, else v - M, formed exactly. Where v - M does not fit in
// 32 bits (a negative v with M near 2^31) v is shown, which is already a
// negative representative of the same residue.
std::int32_t negativeResidue(std::int32_t v, std::int32_t a, std::int32_t m);
// forwardMatrix with every element passed through negativeResidue.
IntMatrix negativeResidueMatrix(const LabState &lab);

// "Введите K-ую строку матрицы ТЧП" and the same for the inverse matrix.
std::string forwardPrompt(std::int32_t k, Language lang);
std::string inversePrompt(std::int32_t k, Language lang);

// The line for a wrong element j of the typed forward or inverse row.
std::string wrongForwardLine(std::int32_t j, Language lang);
std::string wrongInverseLine(std::int32_t j, Language lang);

// The check of the typed rows K of the forward and the inverse matrix, one
// text per element in use in each, against the expected rows. Each element is
// converted just before it is compared, the forward row first, and each
// wrong one is reported to onWrong with its line at once, so a text that is
// not an integer (ConvertError) ends the check with the lines before it
// already reported. Returns true when every element is right. A row with
// fewer texts than elements throws std::invalid_argument before anything is
// compared.
bool checkMatrixRows(const LabState &lab, std::span<const std::string> forward, std::span<const std::string> inverse,
                     const std::function<void(const std::string &line)> &onWrong, Language lang);

// The spectrum element the student computes by hand: uniform in 0..N-1,
// raised to 2 when below 2.
std::int32_t drawCheckIdx(Random &rng, std::int32_t n);
// The caption that names it: "<idx>-й элемент ТЧП преобразования для {S(n)}".
std::string checkIdxCaption(std::int32_t idx, Language lang);

} // namespace orvel
