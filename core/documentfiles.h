// The names of the three documents the program shows, as they lie in the
// documents' folder, in each language the program speaks.
#pragma once

#include "core/language.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orvel {

enum class DocumentFile { MatrixNote, Theory, FastTransform };

// In the order of DocumentFile.
inline constexpr std::array<std::string_view, 3> kDocumentFiles{"HTMLText1.html", "Теория.doc", "Быстрое ТЧП.doc"};
inline constexpr std::array<std::string_view, 3> kEnglishDocumentFiles{"HTMLText1.en.html", "Theory.doc",
                                                                       "Fast NTT.doc"};

constexpr std::string_view documentFileName(DocumentFile d)
{
    return kDocumentFiles[static_cast<std::size_t>(d)];
}

constexpr std::string_view documentFileName(DocumentFile d, Language language)
{
    return language == Language::English ? kEnglishDocumentFiles[static_cast<std::size_t>(d)]
                                         : documentFileName(d);
}

} // namespace orvel
