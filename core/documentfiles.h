// The names of the three documents the program shows, as they lie in the
// documents' folder; each document has a Russian and an English file there.
#pragma once

#include "core/language.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orvel {

enum class DocumentFile { MatrixNote, Theory, FastTransform };

// In the order of DocumentFile: the Russian files ...
inline constexpr std::array<std::string_view, 3> kDocumentFiles{"HTMLText1.html", "Теория.doc", "Быстрое ТЧП.doc"};
// ... and the English ones.
inline constexpr std::array<std::string_view, 3> kEnglishDocumentFiles{"HTMLText1.en.html", "Theory.doc",
                                                                       "Fast NTT.doc"};

constexpr const std::array<std::string_view, 3> &documentFiles(Language lang)
{
    return lang == Language::English ? kEnglishDocumentFiles : kDocumentFiles;
}

constexpr std::string_view documentFileName(DocumentFile d, Language lang = Language::Russian)
{
    return documentFiles(lang)[static_cast<std::size_t>(d)];
}

} // namespace orvel
