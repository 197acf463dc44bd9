// The class settings file a teacher deploys to turn class mode on. A small
// INI text, read as untrusted:
//
//   [class]
//   course = Теоретико-числовые преобразования
//   assignment = Лабораторная работа 3
//   variants = manual            ; or "own": the [variants] section below
//   convolution = required       ; or "optional": the two-sequence convolution
//   key = <64 hexadecimal digits>; the class key that seals the reports
//
//   [variants]
//   1 = 2 4 5                    ; number = a N M
//
//   [grading]                    ; the grading command's scheme, not read here
//   weights = "walk:40"          ; (see grading/scheme.h)
//
// Lines starting with # or ; are comments. Every fault names its line.
#pragma once

#include "core/language.h"
#include "core/variants.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

struct ClassSettings {
    std::string course, assignment;
    bool ownVariants = false;       // the teacher's table rather than the manual's
    std::vector<Variant> variants;  // the teacher's table
    bool convolutionRequired = false;
    std::string key;                // the class key's bytes (32)

    // The table the variant numbers refer to.
    std::span<const Variant> table() const { return ownVariants ? std::span<const Variant>(variants) : manualVariants(); }
};

enum class ClassFault {
    NotText,          // bytes that are not UTF-8, or a NUL
    TooLarge,         // more than kMaxClassFileBytes
    NotRegular,       // a link, folder, pipe or device
    Unreadable,       // cannot be opened or read
    BadLine,          // neither a section, a key = value nor a comment
    UnknownSection,
    UnknownKey,
    RepeatedKey,
    MissingKey,       // line 0: the whole file lacks it
    UnknownTable,     // variants = something other than manual or own
    BadChoice,        // convolution = something other than required or optional
    BadKey,           // the class key is not 64 hexadecimal digits
    BadVariant,       // a row of the teacher's table
    NoVariants,       // variants = own without rows
    TooManyVariants,
    TooLong,          // a value longer than kMaxClassValueBytes
};

struct ClassSettingsError {
    ClassFault fault = ClassFault::BadLine;
    std::size_t line = 0;   // 1-based; 0 for the file as a whole
    std::string detail;     // the key or section concerned, where there is one
};

inline constexpr std::size_t kMaxClassFileBytes = 64 * 1024;
inline constexpr std::size_t kMaxClassValueBytes = 200;
inline constexpr std::size_t kMaxOwnVariants = 1000;
inline constexpr std::size_t kClassKeyBytes = 32;

struct ClassSettingsResult {
    std::optional<ClassSettings> settings;
    std::optional<ClassSettingsError> error;
};

ClassSettingsResult parseClassSettings(std::string_view text);

// The message for a faulty file, naming the file and the line, and saying
// that the program starts in its usual mode.
std::string classSettingsMessage(const ClassSettingsError &error, std::string_view path, Language lang);

// A fresh class file's text with the given key (its bytes, kClassKeyBytes).
std::string newClassFileText(std::string_view key);

} // namespace orvel
