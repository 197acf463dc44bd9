#include "app/languagechoice.h"

namespace orvel::app {

namespace {

// "en", "en-GB", "en_GB.UTF-8", "EN"; not "C", "ru-RU" or a word that only
// starts with the letters.
bool isEnglish(const QString &tag)
{
    if (!tag.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
        return false;
    return tag.size() == 2 || tag.at(2) == QLatin1Char('-') || tag.at(2) == QLatin1Char('_')
           || tag.at(2) == QLatin1Char('.');
}

} // namespace

LanguageChoice chooseLanguage(const QStringList &uiLanguages, const QStringList &arguments)
{
    LanguageChoice choice;
    if (!uiLanguages.isEmpty() && isEnglish(uiLanguages.first()))
        choice.language = Language::English;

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
