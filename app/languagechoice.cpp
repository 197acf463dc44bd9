#include "app/languagechoice.h"

namespace orvel::app {

namespace {

// Whether `tag` names the language `code`: "ru", "ru-RU", "ru_RU.UTF-8",
// "RU"; not a longer code that only starts with the letters.
bool isLanguage(const QString &tag, QLatin1String code)
{
    if (!tag.startsWith(code, Qt::CaseInsensitive))
        return false;
    const qsizetype n = code.size();
    return tag.size() == n || tag.at(n) == QLatin1Char('-') || tag.at(n) == QLatin1Char('_')
           || tag.at(n) == QLatin1Char('.') || tag.at(n) == QLatin1Char('@');
}

// Russian for a Russian desktop and for the C and POSIX locales (no language
// chosen at all); English for every other language, which a foreign student
// reads more likely than Russian.
Language desktopLanguage(const QStringList &uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Russian;
    const QString &first = uiLanguages.first();
    if (first.isEmpty() || isLanguage(first, QLatin1String("ru")) || isLanguage(first, QLatin1String("c"))
        || isLanguage(first, QLatin1String("posix")))
        return Language::Russian;
    return Language::English;
}

} // namespace

LanguageChoice chooseLanguage(const QStringList &uiLanguages, const QStringList &arguments)
{
    LanguageChoice choice;
    choice.language = desktopLanguage(uiLanguages);

    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        QString value;
        if (arg == option) {
            if (i + 1 >= arguments.size()) {
                choice.warning = QStringLiteral("--lang needs a value: en or ru");
                break;
            }
            value = arguments.at(++i);
        } else if (arg.startsWith(option + QLatin1Char('='))) {
            value = arg.mid(option.size() + 1);
        } else {
            continue;
        }
        const QString v = value.toLower();
        if (v == QLatin1String("en"))
            choice.language = Language::English;
        else if (v == QLatin1String("ru"))
            choice.language = Language::Russian;
        else
            choice.warning = QStringLiteral("unknown language '%1' for --lang (en or ru); ignored").arg(value);
    }
    return choice;
}

} // namespace orvel::app
