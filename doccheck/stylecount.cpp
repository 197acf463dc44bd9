// Counting the rules of a style sheet as Qt's style engine tries them.
#include "doccheck/documentpolicy.h"

#include <cctype>

namespace orvel::doc {

namespace {

bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view word)
{
    if (s.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != word[i])
            return false;
    return true;
}

} // namespace

// Every '{' opens either a group of rules (after an at-keyword such as
// @media) or the declarations of one rule, whose selectors, split by
// commas, each count. Comments and quoted strings are skipped; text the
// parser would drop is counted anyway, so the count is never less than
// what Qt builds.
StyleCount countStyleRules(std::string_view css)
{
    StyleCount out;
    std::size_t commas = 0;
    bool atRule = false;     // the text since the last rule starts with '@'
    bool preludeText = false; // something since the last rule
    std::size_t declarations = 0; // depth inside the declarations of a rule
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            const std::size_t end = css.find("*/", i + 2);
            if (end == std::string_view::npos)
                break;
            i = end + 1;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < css.size() && css[j] != c && css[j] != '\n')
                j += css[j] == '\\' ? std::size_t{2} : std::size_t{1};
            i = j;
            continue;
        }
        if (c == '@' && startsWithNoCase(css, i + 1, "import"))
            out.imports = true;
        if (declarations > 0) {
            if (c == '{')
                ++declarations;
            else if (c == '}')
                --declarations;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (c == '{') {
            if (atRule) {
                // A group: the rules inside count one by one.
            } else {
                out.rules += commas + 1;
                declarations = 1;
            }
            commas = 0;
            atRule = false;
            preludeText = false;
            continue;
        }
        if (c == '}' || c == ';') {
            commas = 0;
            atRule = false;
            preludeText = false;
            continue;
        }
        if (!preludeText) {
            preludeText = true;
            atRule = c == '@';
        }
        if (c == ',')
            ++commas;
    }
    return out;
}

HtmlProblem checkStyleWork(std::size_t rules, std::size_t elements, const Limits &limits)
{
    if (rules > limits.maxStyleRules)
        return HtmlProblem::TooManyStyleRules;
    if (static_cast<std::uint64_t>(rules) * elements > limits.maxStyleWork)
        return HtmlProblem::StyleTooComplex;
    return HtmlProblem::None;
}

} // namespace orvel::doc
