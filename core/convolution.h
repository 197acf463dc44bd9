// The three rules of the convolution exercise over the lab state: the spectra
// of the typed sequences by the forward transform; the product sequence,
// spectra multiplied pointwise and by InvN; the convolution, the inverse
// transform of the product sequence. Beside them, the page's three checks of
// what the student typed and their messages.
// Products and sums are formed exactly before their remainder, which keeps
// the sign of the dividend.
#pragma once

#include "core/labstate.h"
#include "core/language.h"
#include "core/lines.h"

#include <span>
#include <string>
#include <string_view>

namespace orvel {

// Automatic mode convolves S with itself; two-sequence mode convolves S with h.
enum class ConvMode { Automatic, TwoSequences };

// Stores the typed sequences, one text per element in use: SeqS[k] from
// sTexts[k] and, in two-sequence mode, SeqH[k] from hTexts[k]. The texts are
// converted in the order S(0), h(0), S(1), h(1), ... and each value is stored
// at once, so a text that is not an integer throws ConvertError with the
// values before it stored. Automatic mode reads no h texts; two-sequence mode
// needs as many h texts as S texts (std::invalid_argument otherwise).
void enterSequences(LabState &lab, ConvMode mode, std::span<const std::string> sTexts,
                    std::span<const std::string> hTexts);

// Spectra: SpecS := forward transform of SeqS; in two-sequence mode also
// SpecH := forward transform of SeqH. Automatic mode leaves SpecH alone.
void computeSpectra(LabState &lab, ConvMode mode);

// Product sequence: SpecP[k] = ((SpecS[k] * F[k]) * InvN) mod M with F = SpecS in
// automatic mode and F = SpecH otherwise. One remainder of the exact product
// of the three. Elements N..16 are 0.
LabArray productSequence(const LabState &lab, ConvMode mode);

// The caption over the product sequence for the mode.
std::string productCaption(ConvMode mode, Language lang);

// Convolution: ConvY := inverse transform of specP. InvN is not applied again.
void computeConvolution(LabState &lab, const LabArray &specP);

// Messages of the checks below; the constants are the Russian ones.
inline constexpr const char *kLineWrongInverseN = "Неверное обратное число для а";
inline constexpr const char *kLineWrongProduct = "Неверно указана последовательность";
enum class ConvolutionLine { WrongInverseN, WrongProduct };
std::string_view convolutionLine(ConvolutionLine line, Language lang);
// "Неверно указан <idx>-й элемент спектральной последовательности".
std::string wrongSpectrumElementLine(std::int32_t idx, Language lang);

// The checks convert the typed texts (ConvertError on one that is not an
// integer) and return the message lines: empty when the typed values are
// right.

// The spectrum element typed by hand against SpecS[CheckIdx]; a CheckIdx
// outside the array throws std::out_of_range.
Lines checkSpectrumElement(const LabState &lab, std::string_view typed, Language lang);

// The inverse of N typed by hand against InvN.
Lines checkInverseN(const LabState &lab, std::string_view typed, Language lang);

// The product sequence typed by hand, element k against specP[k], one text
// per element in use. Every text is converted, also after a mismatch, so a
// bad text anywhere throws; a mismatch gives one line for the whole sequence.
Lines checkProductSequence(const LabArray &specP, std::span<const std::string> typed,
                           Language lang);

// The cyclic convolution by its definition, for checking what the transform
// gave: y(j) = sum over i = 0..N-1 of S(i) * h((j - i) mod N), mod M, with the
// program's arithmetic: each product and sum is formed exactly and the sum is
// reduced after every multiply-add, in the order i = 0, 1, ... The first n
// elements (n kept within 0..16) are computed, the rest are 0. M = 0 throws
// DivisionByZero, as everywhere else.
LabArray convolutionByDefinition(const LabArray &s, const LabArray &h, std::int32_t n, std::int32_t m);

// Whether two values stand for the same residue modulo M: both are brought
// into 0..|M|-1 first, since the program keeps negative remainders (-2 and 15
// are the same residue modulo 17). Exact comparison when M is 0.
bool sameResidue(std::int32_t x, std::int32_t y, std::int32_t m);

// Whether the first n elements of y agree with the convolution by definition
// of s and h, residue by residue modulo M.
bool matchesDefinition(const LabArray &y, const LabArray &s, const LabArray &h, std::int32_t n, std::int32_t m);

} // namespace orvel
