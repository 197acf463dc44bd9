/*
 * Turns the text of a class settings file into either settings or one located fault, words such a
 * fault for the user in English or Russian, and produces the starter text for a new class key. The
 * parser checks the size and encoding of the whole text first, then consumes it line by line,
 * keeping the current section and the keys already met. The first fault ends the parse, so a
 * result holds settings or an error, not both. Keys that must be present are checked only after
 * the last line, because sections and keys may come in whatever order the teacher wrote them.
 */
#include "core/classsettings.h"

#include "core/textcodes.h"

#include "core/labstate.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>

namespace orvel {

namespace {

// Where the text stops being UTF-8 (a NUL counts as not text), or npos.
std::size_t invalidUtf8At(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        // The NUL test is separate because NUL is valid UTF-8. The loop has no increment of its
        // own and relies on readUtf8 to move i past each character it accepts.
        if (s[i] == '\0' || !readUtf8(s, i))
            return i;
    }
    return std::string_view::npos;
}

// The result is a view into the caller's text, so it must not outlive it. A carriage return is
// dropped only at the end, which is where splitting a CRLF file at the line feed leaves it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A whole decimal integer of the text, or nothing.
std::optional<std::int64_t> integer(std::string_view s)
{
    std::int64_t v = 0;
    // Eleven characters are enough for -2147483648, the longest 32-bit value, and too few to
    // overflow the 64-bit result.
    if (s.empty() || s.size() > 11)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with end at the x;
    // comparing end with the end of the text refuses it.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

// "a N M": three integers; N within 1..16, M at least 2.
std::optional<Variant> variantRow(std::string_view number, std::string_view value)
{
    const auto num = integer(number);
    if (!num || *num < 1 || *num > 99999)
        return std::nullopt;
    std::int64_t parts[3] = {};
    // Each pass takes the field up to the next blank and leaves the rest in value: "2 4 5" gives
    // 2, then 4, then 5. When fields run out, the field is empty and integer refuses it.
    for (std::int64_t &part : parts) {
        value = trimmed(value);
        const std::size_t end = value.find_first_of(" \t");
        const auto v = integer(value.substr(0, end));
        if (!v)
            return std::nullopt;
        part = *v;
        value = end == std::string_view::npos ? std::string_view() : value.substr(end);
    }
    if (!trimmed(value).empty())
        return std::nullopt;
    // Eleven characters can still spell 99999999999, so the ranges are tested in 64 bits before
    // the casts below narrow them.
    const auto fits = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (!fits(parts[0]) || parts[1] < 1 || parts[1] > kMaxN || parts[2] < 2 || parts[2] > INT32_MAX)
        return std::nullopt;
    return Variant{static_cast<int>(*num), static_cast<std::int32_t>(parts[0]), static_cast<std::int32_t>(parts[1]),
                   static_cast<std::int32_t>(parts[2])};
}

ClassSettingsResult fault(ClassFault f, std::size_t line, std::string detail = {})
{
    return {std::nullopt, ClassSettingsError{f, line, std::move(detail)}};
}

} // namespace

ClassSettingsResult parseClassSettings(std::string_view text)
{
    if (text.size() > kMaxClassFileBytes)
        return fault(ClassFault::TooLarge, 0);
    if (const std::size_t bad = invalidUtf8At(text); bad != std::string_view::npos) {
        const auto line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
        return fault(ClassFault::NotText, line + 1);
    }
    // A byte order mark is valid UTF-8 and passes the check above. Left in place, it would hide
    // the opening bracket of a first line such as [class].
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    ClassSettings s;
    // Keys are stored with their section, so one name may occur in two sections. The set outlives
    // a section, so reopening a section does not allow a key to be repeated.
    std::set<std::string> seen;
    // Needed besides seen: "1" and "01" are different keys but the same variant number.
    std::set<int> numbers;
    std::string section;
    std::size_t lineNo = 0;
    bool tableGiven = false, choiceGiven = false, keyGiven = false;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t eol = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // This also refuses a lone "[", so the line has at least two characters when the
            // brackets are cut off below.
            if (line.back() != ']')
                return fault(ClassFault::BadLine, lineNo);
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            if (section != "class" && section != "variants" && section != "grading")
                return fault(ClassFault::UnknownSection, lineNo, section.substr(0, 40));
            continue;
        }
        // Only the first equals sign separates, so a value may contain more of them.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || section.empty())
            return fault(ClassFault::BadLine, lineNo);
        const std::string key(trimmed(line.substr(0, eq)));
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (key.empty())
            return fault(ClassFault::BadLine, lineNo);
        if (value.size() > kMaxClassValueBytes)
            return fault(ClassFault::TooLong, lineNo, key.substr(0, 40));
        if (!seen.insert(section + "/" + key).second)
            return fault(ClassFault::RepeatedKey, lineNo, key.substr(0, 40));
        // The grading command's weights: read by the teacher's grading, not here.
        if (section == "grading")
            continue;
        if (section == "variants") {
            // Rows are checked even when the manual's table is chosen, since that choice may come
            // later in the file.
            const auto row = variantRow(key, value);
            if (!row || !numbers.insert(row->number).second)
                return fault(ClassFault::BadVariant, lineNo, key.substr(0, 40));
            if (s.variants.size() >= kMaxOwnVariants)
                return fault(ClassFault::TooManyVariants, lineNo);
            s.variants.push_back(*row);
            continue;
        }
        if (key == "course") {
            s.course = std::string(value);
        } else if (key == "assignment") {
            s.assignment = std::string(value);
        } else if (key == "variants") {
            if (value != "manual" && value != "own")
                return fault(ClassFault::UnknownTable, lineNo, std::string(value.substr(0, 40)));
            s.ownVariants = value == "own";
            tableGiven = true;
        } else if (key == "convolution") {
            if (value != "required" && value != "optional")
                return fault(ClassFault::BadChoice, lineNo, key);
            s.convolutionRequired = value == "required";
            choiceGiven = true;
        } else if (key == "key") {
            // The exact length makes value[i + 1] valid for every pair in the loop below.
            if (value.size() != 2 * kClassKeyBytes)
                return fault(ClassFault::BadKey, lineNo);
            for (std::size_t i = 0; i < value.size(); i += 2) {
                const int hi = hexDigitValue(value[i]), lo = hexDigitValue(value[i + 1]);
                if (hi < 0 || lo < 0)
                    return fault(ClassFault::BadKey, lineNo);
                // Two digits make one byte: "4f" gives 4 * 16 + 15 = 79. Appending is sound
                // because a second key line has already been refused as repeated.
                s.key.push_back(static_cast<char>(hi * 16 + lo));
            }
            keyGiven = true;
        } else {
            return fault(ClassFault::UnknownKey, lineNo, key.substr(0, 40));
        }
    }
    // The course and the assignment are not required and stay empty when absent.
    if (!tableGiven)
        return fault(ClassFault::MissingKey, 0, "variants");
    if (!choiceGiven)
        return fault(ClassFault::MissingKey, 0, "convolution");
    if (!keyGiven)
        return fault(ClassFault::MissingKey, 0, "key");
    if (s.ownVariants && s.variants.empty())
        return fault(ClassFault::NoVariants, 0);
    if (!s.ownVariants)
        s.variants.clear();
    return {std::move(s), std::nullopt};
}

std::string classSettingsMessage(const ClassSettingsError &error, std::string_view path, Language lang)
{
    const bool en = lang == Language::English;
    const std::string d = error.detail;
    std::string what;
    // There is no default case: a fault added to ClassFault needs its text here, or the message
    // has an empty reason. The limits in these texts are written out by hand and must follow the
    // constants in the header.
    switch (error.fault) {
    case ClassFault::NotText:
        what = en ? "it is not UTF-8 text" : "это не текст в кодировке UTF-8";
        break;
    case ClassFault::TooLarge:
        what = en ? "the file is larger than 64 KB" : "файл больше 64 КБ";
        break;
    case ClassFault::NotRegular:
        what = en ? "it is not a regular file (a link, folder, pipe or device)"
                  : "это не обычный файл (ссылка, папка, канал или устройство)";
        break;
    case ClassFault::Unreadable:
        what = en ? "the file cannot be read" : "файл не читается";
        break;
    case ClassFault::BadLine:
        what = en ? "expected [class], [variants] or key = value" : "ожидается [class], [variants] или ключ = значение";
        break;
    case ClassFault::UnknownSection:
        what = en ? "unknown section [" + d + "]" : "неизвестный раздел [" + d + "]";
        break;
    case ClassFault::UnknownKey:
        what = en ? "unknown key \"" + d + "\"" : "неизвестный ключ «" + d + "»";
        break;
    case ClassFault::RepeatedKey:
        what = en ? "the key \"" + d + "\" is given twice" : "ключ «" + d + "» указан дважды";
        break;
    case ClassFault::MissingKey:
        what = en ? "the key \"" + d + "\" is missing" : "нет ключа «" + d + "»";
        break;
    case ClassFault::UnknownTable:
        what = en ? "unknown variant table \"" + d + "\" (manual or own)"
                  : "неизвестная таблица вариантов «" + d + "» (manual или own)";
        break;
    case ClassFault::BadChoice:
        what = en ? "\"" + d + "\" must be required or optional" : "«" + d + "» должно быть required или optional";
        break;
    case ClassFault::BadKey:
        what = en ? "the class key must be 64 hexadecimal digits" : "ключ класса должен состоять из 64 шестнадцатеричных цифр";
        break;
    case ClassFault::BadVariant:
        what = en ? "variant " + d + ": expected a new number = a N M, with N from 1 to 16 and M at least 2"
                  : "вариант " + d + ": ожидается новый номер = a N M, где N от 1 до 16, а M не меньше 2";
        break;
    case ClassFault::NoVariants:
        what = en ? "variants = own, but the [variants] section lists none"
                  : "указано variants = own, но в разделе [variants] нет ни одного варианта";
        break;
    case ClassFault::TooManyVariants:
        what = en ? "more than 1000 variants" : "больше 1000 вариантов";
        break;
    case ClassFault::TooLong:
        what = en ? "the value of \"" + d + "\" is longer than 200 bytes" : "значение «" + d + "» длиннее 200 байт";
        break;
    }
    std::string where = en ? "Class settings file \"" + std::string(path) + "\"" : "Файл настроек класса «" + std::string(path) + "»";
    if (error.line > 0)
        where += (en ? ", line " : ", строка ") + std::to_string(error.line);
    return where + ": " + what + (en ? ". The program starts in its usual mode." : ". Программа запущена в обычном режиме.");
}

std::string newClassFileText(std::string_view key)
{
    std::string hex;
    for (const char c : key) {
        // Where char is signed, shifting a byte of 0x80 or more would give a negative digit; the
        // unsigned cast prevents that.
        const auto b = static_cast<unsigned char>(c);
        hex += hexDigit(b >> 4);
        hex += hexDigit(b);
    }
    // The length of the key is not checked here; the parser accepts the text only if it was
    // kClassKeyBytes long. The sample [variants] section is commented out, which suits the manual
    // table chosen above it.
    return "# OrvelProject class settings. Keep the key secret: it seals the reports.\n"
           "[class]\n"
           "course = \n"
           "assignment = \n"
           "# manual: the manual's variants; own: the [variants] section below\n"
           "variants = manual\n"
           "# required or optional: the convolution of two sequences\n"
           "convolution = optional\n"
           "key = "
           + hex
           + "\n"
             "\n"
             "# [variants]\n"
             "# number = a N M\n"
             "# 1 = 2 4 5\n";
}

} // namespace orvel
