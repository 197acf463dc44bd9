// Numbers as the documents write them, number theory by its definitions (not
// the core's rules), and the evaluator of the documents' arithmetic chains:
// "4·13 = 52 = 3·17 + 1 ≡ 1", written in a calc span (see documentcheck.cpp
// for the markup).
#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace documentcheck {

// Digits of numbers of five digits and more are grouped by threes with a
// narrow no-break space (or a thin space).
inline constexpr QChar kGroupSpace(0x202F);
inline constexpr QChar kThinSpace(0x2009);

// White space made plain; the group spaces inside numbers are kept.
QString normalizeSpaces(QString t);

// One integer ("−12", "65 537"); throws when the text is not one.
std::int64_t parseNumber(QString text);
// "1, 2, 3" or "1 2 3".
QList<std::int64_t> parseNumbers(const QString &text);
QString show(const QList<std::int64_t> &v);
// Empty when the two agree, else what differs.
QString compare(const QString &what, const QList<std::int64_t> &shown, const QList<std::int64_t> &expected);

// x modulo m in 0..m-1.
std::int64_t canonical(std::int64_t x, std::int64_t m);
bool isPrime(std::int64_t n);
QList<std::int64_t> primeFactors(std::int64_t n);
std::int64_t totient(std::int64_t n);
std::int64_t mulMod(std::int64_t x, std::int64_t y, std::int64_t m);
std::int64_t powMod(std::int64_t a, std::int64_t e, std::int64_t m);
// Multiplicative order of a modulo m by its definition; 0 when there is none.
std::int64_t orderOf(std::int64_t a, std::int64_t m);
// Cyclic convolution by its definition, each value reduced into 0..m-1.
QList<std::int64_t> cyclicConvolution(const QList<std::int64_t> &s, const QList<std::int64_t> &h, std::int64_t m);

// The value of one side of a chain; nullopt when it holds a variable.
// Throws on what it cannot read.
std::optional<std::int64_t> evaluate(const QString &expression);
// Empty when every link of the chain holds (congruences modulo `modulus`, or
// the chain's own trailing "(mod M)"), else what is wrong.
QString checkChain(QString text, std::optional<std::int64_t> modulus);

} // namespace documentcheck
