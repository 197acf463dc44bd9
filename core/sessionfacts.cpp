/*
 * Makes and recognises session ids, and words the class-mode facts for the parameter check and the
 * report. Whether facts.identity is set decides class mode here: without it checkVariant leaves
 * the decision alone, and the title lines hold at most the save count.
 */
#include "core/sessionfacts.h"

#include "core/textcodes.h"

#include <array>

namespace orvel {

namespace {

// Fills the digits from the last to the first, four bits at a time, and keeps leading zeros: 0x2F
// gives fourteen zeros and then 2f. The fixed width makes two halves add up to the 32 digits
// isSessionId wants.
std::string hex64(std::uint64_t v)
{
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = hexDigit(static_cast<unsigned>(v & 0xF));
        v >>= 4;
    }
    return out;
}

std::string englishOrdinal(std::size_t n)
{
    const std::size_t lastTwo = n % 100, last = n % 10;
    const char *suffix = "th";
    // Numbers ending in 11, 12 or 13 keep "th" whatever their last digit: 12th and 111th, but 22nd
    // and 101st.
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

} // namespace

std::string newSessionId(const std::function<std::uint64_t()> &random64)
{
    // Two statements fix the order of the draws; within one expression the order of the two calls
    // would be unspecified.
    const std::uint64_t high = random64();
    const std::uint64_t low = random64();
    return hex64(high) + hex64(low);
}

bool isSessionId(const std::string &text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string variantMismatchLine(const Variant &variant, Language lang)
{
    const std::string values =
        ": N = " + std::to_string(variant.n) + ", M = " + std::to_string(variant.m) + ".";
    if (lang == Language::English)
        return "The parameters do not match variant " + std::to_string(variant.number) + values;
    return "Параметры не совпадают с вариантом " + std::to_string(variant.number) + values;
}

void checkVariant(const SessionFacts &facts, const LabState &lab, Language lang, ParamDecision &decision)
{
    if (!facts.identity)
        return;
    const Variant &v = facts.identity->variant;
    // The variant's a is not compared, so a different a with the right N and M does not cause a
    // mismatch.
    if (lab.DimN == v.n && lab.ModM == v.m)
        return;
    // Only ever withdraws acceptance; the line goes after any reasons already in the list.
    decision.accepted = false;
    decision.lines.push_back(variantMismatchLine(v, lang));
}

std::vector<std::string> sessionTitleLines(const SessionFacts &facts, std::size_t saveNumber, Language lang)
{
    const bool en = lang == Language::English;
    std::vector<std::string> lines;
    if (facts.identity) {
        if (!facts.course.empty() || !facts.assignment.empty()) {
            std::string line = facts.course;
            // The separator is needed only between two names; a course or an assignment alone
            // stands without it.
            if (!facts.course.empty() && !facts.assignment.empty())
                line += ". ";
            line += facts.assignment;
            lines.push_back(line);
        }
        const Variant &v = facts.identity->variant;
        lines.push_back((en ? "Variant " : "Вариант ") + std::to_string(v.number) + ": N = " + std::to_string(v.n)
                        + ", M = " + std::to_string(v.m));
    }
    if (saveNumber >= 2) {
        lines.push_back(en ? "Saved for the " + englishOrdinal(saveNumber) + " time in this session"
                           : "Отчёт сохранён " + std::to_string(saveNumber) + "-й раз за сеанс");
    }
    return lines;
}

} // namespace orvel
