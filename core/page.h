// The pages of the main window, in the order the exercise shows them.
#pragma once

#include <array>

namespace orvel {

enum class Page {
    Title,       // title page
    Theory,      // theory of the transform
    Test,        // knowledge test
    Parameters,  // parameters a, N and M
    Matrices,    // transform matrices
    Convolution, // cyclic convolution by the transform
    FastTheory,  // theory of the fast transform
    Walkthrough, // fast self-convolution, step by step
};

inline constexpr std::array kPageOrder{Page::Title,       Page::Theory,     Page::Test,
                                       Page::Parameters,  Page::Matrices,   Page::Convolution,
                                       Page::FastTheory,  Page::Walkthrough};

} // namespace orvel
