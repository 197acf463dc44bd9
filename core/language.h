// The language the lab speaks: chosen by the program at start-up (the user's
// first interface language, or --lang) and carried by the session. Every text
// the core produces is looked up by this value.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace orvel {

enum class Language { Russian, English };

inline constexpr std::size_t kLanguageCount = 2;

constexpr std::size_t languageIndex(Language l)
{
    return static_cast<std::size_t>(l);
}

// One thing in every language: a text, or a table of a page's texts. Both
// are given where it is made, so a missing translation does not compile.
template <class T>
class PerLanguage {
public:
    constexpr PerLanguage(T russian, T english) : byLanguage_{std::move(russian), std::move(english)} {}

    constexpr const T &operator[](Language l) const { return byLanguage_[languageIndex(l)]; }

private:
    std::array<T, kLanguageCount> byLanguage_;
};

} // namespace orvel
