// The language the lab speaks. Russian is the default; English is chosen by
// the program at start-up (the user's first interface language, or --lang).
// Every text the core produces is looked up by this value.
#pragma once

#include <cstddef>

namespace orvel {

enum class Language { Russian, English };

inline constexpr std::size_t kLanguageCount = 2;

constexpr std::size_t languageIndex(Language l)
{
    return static_cast<std::size_t>(l);
}

} // namespace orvel
