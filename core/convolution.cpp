/*
 * Carries typed sequences through a transform-based convolution held in LabState, and checks the
 * student's typed answers against it. enterSequences fills the inputs, computeSpectra transforms
 * them, productSequence returns the scaled product as a separate array, and computeConvolution
 * takes that array back to ConvY. Each stage reads what the earlier ones stored and does not check
 * that they ran, so the caller must keep this order. convolutionByDefinition works from the
 * sequences alone, which lets matchesDefinition confirm a result independently of the transforms.
 */
#include "core/convolution.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/framed.h"
#include "core/transform.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace orvel {

namespace {

std::size_t length(const LabState &lab)
{
    return static_cast<std::size_t>(elementsInUse(lab));
}

// Elements N..16 of the lab arrays are never written by these rules.
void storeHead(LabArray &target, const LabArray &values, std::size_t n)
{
    // There is no bounds check here, so n must not exceed the array size.
    std::copy_n(values.begin(), n, target.begin());
}

// The page's texts.
struct ConvolutionTexts {
    // The views point at string literals, so texts handed out from the table stay valid for the
    // whole run.
    std::string_view wrongInverseN;
    std::string_view wrongProduct;
    Framed wrongSpectrumElement;
    std::string_view captionTwo, captionAutomatic;
};

constexpr PerLanguage<ConvolutionTexts> kTexts{
    {kLineWrongInverseN, kLineWrongProduct, {"Неверно указан ", "-й элемент спектральной последовательности"},
     "Последовательность после умножения 2-х спектров и обратного число для N",
     "Последовательность после возведения в квадрат и умножения на обратное число для N"},
    {"Wrong inverse number for a", "The sequence is wrong", {"Element ", " of the spectral sequence is wrong"},
     "Sequence after multiplying the 2 spectra and the inverse of N",
     "Sequence after squaring and multiplying by the inverse of N"},
};

const ConvolutionTexts &texts(Language lang)
{
    return kTexts[lang];
}

} // namespace

std::string_view convolutionLine(ConvolutionLine line, Language lang)
{
    return line == ConvolutionLine::WrongInverseN ? texts(lang).wrongInverseN : texts(lang).wrongProduct;
}

void enterSequences(LabState &lab, ConvMode mode, std::span<const std::string> sTexts,
                    std::span<const std::string> hTexts)
{
    // Tested before the loop, so a short h list leaves the state untouched. Surplus h texts are
    // ignored.
    if (mode == ConvMode::TwoSequences && hTexts.size() < sTexts.size())
        throw std::invalid_argument("fewer h texts than S texts");
    for (std::size_t k = 0; k < sTexts.size(); ++k) {
        // at() throws std::out_of_range if there are more texts than the array has elements.
        lab.SeqS.at(k) = strToInt(sTexts[k]);
        if (mode == ConvMode::TwoSequences)
            lab.SeqH.at(k) = strToInt(hTexts[k]);
    }
}

void computeSpectra(LabState &lab, ConvMode mode)
{
    const std::size_t n = length(lab);
    storeHead(lab.SpecS, forwardTransform(lab, lab.SeqS), n);
    if (mode == ConvMode::TwoSequences)
        storeHead(lab.SpecH, forwardTransform(lab, lab.SeqH), n);
}

LabArray productSequence(const LabState &lab, ConvMode mode)
{
    // In automatic mode both factors are the same array, so each element is squared and SpecH is
    // never read.
    const LabArray &other = mode == ConvMode::Automatic ? lab.SpecS : lab.SpecH;
    LabArray out{};
    const std::size_t n = length(lab);
    // With M = 17, N = 4 and InvN = 13, spectra -3 and 5 give -195 mod 17 = -8, not 9, because the
    // remainder keeps its sign.
    for (std::size_t k = 0; k < n; ++k)
        out[k] = mulMulMod(lab.SpecS[k], other[k], lab.InvN, lab.ModM);
    return out;
}

std::string productCaption(ConvMode mode, Language lang)
{
    return std::string(mode == ConvMode::TwoSequences ? texts(lang).captionTwo : texts(lang).captionAutomatic);
}

void computeConvolution(LabState &lab, const LabArray &specP)
{
    storeHead(lab.ConvY, inverseTransform(lab, specP), length(lab));
}

std::string wrongSpectrumElementLine(std::int32_t idx, Language lang)
{
    return texts(lang).wrongSpectrumElement.with(idx);
}

Lines checkSpectrumElement(const LabState &lab, std::string_view typed, Language lang)
{
    // The typed text is converted before the index is looked at.
    const std::int32_t value = strToInt(typed);
    // Values are compared as they stand, not as residues: with M = 17, typing 15 does not match a
    // stored -2. A negative CheckIdx becomes a huge index in the cast, so at() rejects it too.
    if (value == lab.SpecS.at(static_cast<std::size_t>(lab.CheckIdx)))
        return {};
    return {wrongSpectrumElementLine(lab.CheckIdx, lang)};
}

Lines checkInverseN(const LabState &lab, std::string_view typed, Language lang)
{
    if (strToInt(typed) == lab.InvN)
        return {};
    return {std::string(convolutionLine(ConvolutionLine::WrongInverseN, lang))};
}

Lines checkProductSequence(const LabArray &specP, std::span<const std::string> typed, Language lang)
{
    // A flag instead of an early return, so that the remaining texts still get converted.
    bool mismatch = false;
    for (std::size_t k = 0; k < typed.size(); ++k) {
        const std::int32_t value = strToInt(typed[k]);
        if (value != specP.at(k))
            mismatch = true;
    }
    if (!mismatch)
        return {};
    return {std::string(convolutionLine(ConvolutionLine::WrongProduct, lang))};
}

LabArray convolutionByDefinition(const LabArray &s, const LabArray &h, std::int32_t n, std::int32_t m)
{
    // The clamp keeps both indices inside the arrays. For n of 0 or less the loops do not run, so
    // the result is all zeros and % len never divides by zero.
    const std::int32_t len = std::clamp<std::int32_t>(n, 0, kMaxN);
    LabArray y{};
    for (std::int32_t j = 0; j < len; ++j) {
        std::int32_t acc = 0;
        // For len = 4 and j = 1, i = 0, 1, 2, 3 picks h[1], h[0], h[3], h[2].
        for (std::int32_t i = 0; i < len; ++i) {
            // (j - i) mod N as an index: 0..N-1 whatever the sign.
            const std::int32_t k = (j - i + len) % len;
            acc = mulAddMod(s[static_cast<std::size_t>(i)], h[static_cast<std::size_t>(k)], acc, m);
        }
        y[static_cast<std::size_t>(j)] = acc;
    }
    return y;
}

bool sameResidue(std::int32_t x, std::int32_t y, std::int32_t m)
{
    if (m == 0)
        return x == y;
    // In 64 bits, so that |M| and the sums cannot overflow.
    const std::int64_t mm = m < 0 ? -static_cast<std::int64_t>(m) : m;
    // With mm = 17, -2 becomes -2 + 17 = 15. For a v that is already 15 the sum is 32, and the
    // second remainder brings it back to 15.
    const auto norm = [mm](std::int64_t v) { return ((v % mm) + mm) % mm; };
    return norm(x) == norm(y);
}

// Compares residues because the two ways of computing reduce at different points and may end on
// different signs. When n is 0 or less nothing is compared and the answer is true. With M = 0 and
// a positive n, the definition throws before any comparison.
bool matchesDefinition(const LabArray &y, const LabArray &s, const LabArray &h, std::int32_t n, std::int32_t m)
{
    const LabArray expected = convolutionByDefinition(s, h, n, m);
    const std::int32_t len = std::clamp<std::int32_t>(n, 0, kMaxN);
    for (std::int32_t k = 0; k < len; ++k) {
        if (!sameResidue(y[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)], m))
            return false;
    }
    return true;
}

} // namespace orvel
