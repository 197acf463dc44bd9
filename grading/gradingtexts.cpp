/*
 * Looks up the grading command's texts in Qt's translation context "Grading", with the Russian
 * wording as the key. Each call asks the translator afresh, so a result follows the language
 * installed at that moment, and Qt returns the Russian source itself when it finds no translation.
 */
#include "grading/gradingtexts.h"

#include <QCoreApplication>

namespace orvel::grading {

QString gradingText(const char *source)
{
    // The text arrives in a variable, which lupdate cannot extract, so the literal must be marked
    // where it is written.
    return QCoreApplication::translate("Grading", source);
}

QString usageLine()
{
    return GradingTr::tr("Использование: OrvelProject --grade ПУТЬ... [--worksheet ВЕДОМОСТЬ.csv] "
                         "[--out ПАПКА] [--force] [--class ФАЙЛ]");
}

QString noClassFileNote()
{
    return GradingTr::tr("нет файла класса: печати не проверяются");
}

QString stepName(GradedStep step)
{
    // Without a default, compilers can warn about a step that has no name here; a value outside
    // the enum falls through to an empty string.
    switch (step) {
    case GradedStep::Test:
        return QCoreApplication::translate("Grading", "Тест");
    case GradedStep::Parameters:
        return QCoreApplication::translate("Grading", "Параметры");
    case GradedStep::MatrixRow:
        return QCoreApplication::translate("Grading", "Строка матриц");
    case GradedStep::SpectrumElement:
        return QCoreApplication::translate("Grading", "Элемент спектра");
    case GradedStep::InverseN:
        return QCoreApplication::translate("Grading", "Обратный N");
    case GradedStep::ConvolutionAutomatic:
        return QCoreApplication::translate("Grading", "Автосвёртка");
    case GradedStep::ConvolutionTwoSequences:
        return QCoreApplication::translate("Grading", "Свёртка двух");
    case GradedStep::FastWalk:
        return QCoreApplication::translate("Grading", "Быстрое ТЧП");
    }
    return {};
}

} // namespace orvel::grading
