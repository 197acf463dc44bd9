// Reading the text of an HTML document as Qt's rich-text reader does: one
// UTF-8 character at a time, Qt's white space, and the character entities
// that matter for the references a document makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::doc {

// Decodes one UTF-8 sequence at pos; an invalid byte reads as U+FFFD and
// moves one byte on, as a UTF-8 decoder does.
std::uint32_t decodeAt(std::string_view s, std::size_t &pos);

// The characters Qt counts as white space (QChar::isSpace).
bool isSpace(std::uint32_t c);

// A character Qt shapes together with the one before it: combining marks
// of the common scripts, the vowel signs of the Indic scripts, joiners and
// variation selectors.
bool isCombiningMark(std::uint32_t c);

// Named entities that matter for references, and numeric ones, decoded;
// others are left as written.
std::string decodeEntities(std::string_view s);

} // namespace orvel::doc
