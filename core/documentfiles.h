// The names of the three documents the program shows, as they lie in the
// documents' folder. Each document has a Russian and an English edition side
// by side in the same folder.
#pragma once

#include "core/language.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orvel {

enum class DocumentFile { MatrixNote, Theory, FastTransform };

inline constexpr std::size_t kDocumentFileCount = 3;

// In the order of DocumentFile: the Russian editions.
inline constexpr std::array<std::string_view, kDocumentFileCount> kDocumentFiles{"HTMLText1.html", "Теория.doc",
                                                                                  "Быстрое ТЧП.doc"};

// The English editions, in the same order.
inline constexpr std::array<std::string_view, kDocumentFileCount> kEnglishDocumentFiles{"HTMLText1.en.html", "Theory.doc",
                                                                                         "Fast NTT.doc"};

// The files of one language, in the order of DocumentFile.
constexpr const std::array<std::string_view, kDocumentFileCount> &documentFiles(Language language)
{
    return language == Language::English ? kEnglishDocumentFiles : kDocumentFiles;
}

constexpr std::string_view documentFileName(DocumentFile d, Language language)
{
    return documentFiles(language)[static_cast<std::size_t>(d)];
}

} // namespace orvel
