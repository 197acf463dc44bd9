// Texts the program shows, as the tests expect them character for character.
#pragma once

#include <QString>

namespace uitest {

// The convolution page's check messages.
inline QString wrongSpectrumElement(int k)
{
    return QStringLiteral("Неверно указан ") + QString::number(k) + QStringLiteral("-й элемент спектральной последовательности");
}
inline const QString kWrongInverse = QStringLiteral("Неверное обратное число для а");
inline const QString kWrongSequence = QStringLiteral("Неверно указана последовательность");

// The walkthrough's caption (Memo2) before the first step and after it.
inline const QString kWalkStart = QStringLiteral("Последовательность {S(n)}");
inline const QString kAfterStep0 = QStringLiteral("Последовательность {S(n)} после двоично-инверсной перестановки");

} // namespace uitest
