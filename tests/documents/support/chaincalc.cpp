// Numbers as the documents write them, number theory by its definitions,
// and the evaluator of the documents' arithmetic chains (see chaincalc.h).
#include "chaincalc.h"

#include "core/arith.h"

#include <QRegularExpression>
#include <QStringList>

#include <numeric>
#include <stdexcept>

namespace documentcheck {

// White space made plain; the group spaces inside numbers (narrow no-break
// and thin spaces) are kept.
QString normalizeSpaces(QString t)
{
    // simplified() turns any white space, narrow and thin spaces included, into plain blanks, so
    // both wait out that call as private-use characters and are put back after it. Without this, a
    // grouped 65 537 would fall apart into two numbers in parseNumbers.
    constexpr QChar kKeepNarrow(0xE00E);
    constexpr QChar kKeepThin(0xE00F);
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    t.replace(QChar(0x202F), kKeepNarrow);
    t.replace(QChar(0x2009), kKeepThin);
    t = t.simplified();
    t.replace(kKeepNarrow, QChar(0x202F));
    t.replace(kKeepThin, QChar(0x2009));
    return t;
}

// ---------------------------------------------------------------------------
// Numbers.

std::int64_t parseNumber(QString text)
{
    // Plain blanks are removed along with the group spaces, so "1 2" would read as 12. A list has
    // to be split first, as parseNumbers does.
    text = normalizeSpaces(text);
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    text.remove(kGroupSpace);
    text.remove(kThinSpace);
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // Empty text and values beyond 64 bits fail here too.
    if (!ok)
        throw std::runtime_error("not an integer: \"" + text.toStdString() + "\"");
    return v;
}

// "1, 2, 3" or "1 2 3".
QList<std::int64_t> parseNumbers(const QString &text)
{
    QList<std::int64_t> out;
    QString t = normalizeSpaces(text);
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    // The split is at plain blanks, so a number grouped with a narrow space stays whole. "1, 2"
    // has two blanks in a row after the comma is replaced, and the empty piece between them is
    // dropped. Empty text gives an empty list.
    for (const QString &w : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(parseNumber(w));
    return out;
}

QString show(const QList<std::int64_t> &v)
{
    QStringList s;
    for (std::int64_t x : v)
        s.append(QString::number(x));
    return s.join(QLatin1Char(' '));
}

QString compare(const QString &what, const QList<std::int64_t> &shown, const QList<std::int64_t> &expected)
{
    if (shown == expected)
        return {};
    return QStringLiteral("%1: the document shows %2, the program gives %3").arg(what, show(shown), show(expected));
}

std::int64_t canonical(std::int64_t x, std::int64_t m)
{
    // % takes the sign of x: -5 % 17 is -5, and adding 17 gives 12. The modulus must be positive.
    const std::int64_t r = x % m;
    return r < 0 ? r + m : r;
}

bool isPrime(std::int64_t n)
{
    if (n < 2)
        return false;
    for (std::int64_t d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

QList<std::int64_t> primeFactors(std::int64_t n)
{
    QList<std::int64_t> out;
    // Each prime is divided out completely before d moves on, so a composite d no longer divides
    // n. For 12, d = 2 leaves 3, the loop ends because 2·2 > 3, and the remaining 3 is itself
    // prime. The result holds distinct primes in rising order, and is empty for 1.
    for (std::int64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            out.append(d);
            while (n % d == 0)
                n /= d;
        }
    }
    if (n > 1)
        out.append(n);
    return out;
}

std::int64_t totient(std::int64_t n)
{
    std::int64_t r = n;
    // Dividing before multiplying is exact and keeps r from growing past n. For 12: 12 / 2 · 1 =
    // 6, then 6 / 3 · 2 = 4.
    for (std::int64_t p : primeFactors(n))
        r = r / p * (p - 1);
    return r;
}

// x·y mod m for 0 <= x, y < m < 2^62, by doubling, so that moduli above 2^32
// (F5) do not overflow.
std::int64_t mulMod(std::int64_t x, std::int64_t y, std::int64_t m)
{
    std::int64_t r = 0;
    // Reads y bit by bit while x doubles; r and x stay below m, so no sum reaches 2^63. For 5·6
    // mod 7, x runs 5, 3, 6 and the two set bits of 6 add 3 and 6, giving 9 mod 7 = 2.
    while (y > 0) {
        if (y & 1)
            r = (r + x) % m;
        x = (x + x) % m;
        y >>= 1;
    }
    return r;
}

std::int64_t powMod(std::int64_t a, std::int64_t e, std::int64_t m)
{
    // 1 % m makes the result 0 for modulus 1. The loop multiplies once per unit of the exponent,
    // so its cost grows with e itself, and an exponent of 0 or less returns this starting value.
    std::int64_t r = 1 % m;
    a = canonical(a, m);
    for (; e > 0; --e)
        r = mulMod(r, a, m);
    return r;
}

// Multiplicative order of a modulo m by its definition; 0 when there is none.
std::int64_t orderOf(std::int64_t a, std::int64_t m)
{
    // With a common factor no power of a can reach 1, so the search would be pointless. For 4
    // modulo 17 the powers are 4, 16, 13, 1 and the order is 4.
    if (m < 2 || std::gcd(canonical(a, m), m) != 1)
        return 0;
    std::int64_t x = canonical(a, m);
    for (std::int64_t k = 1; k <= m; ++k) {
        if (x == 1 % m)
            return k;
        x = mulMod(x, canonical(a, m), m);
    }
    return 0;
}

// Cyclic convolution by its definition, each value reduced into 0..m-1.
QList<std::int64_t> cyclicConvolution(const QList<std::int64_t> &s, const QList<std::int64_t> &h, std::int64_t m)
{
    // The length comes from s, and h must hold at least as many values, since its index runs over
    // 0..n-1. For j = 0, i = 1, n = 4 the index is -1 + 4 = 3. Sums are reduced once at the end,
    // so the raw products have to fit 64 bits.
    const qsizetype n = s.size();
    QList<std::int64_t> out;
    for (qsizetype j = 0; j < n; ++j) {
        std::int64_t sum = 0;
        for (qsizetype i = 0; i < n; ++i)
            sum += s[i] * h[((j - i) % n + n) % n];
        out.append(canonical(sum, m));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Arithmetic chains.

namespace {

// A recursive-descent parser: sum() calls product(), which calls unary(), which calls primary(),
// and all of them advance the shared pos_. The depth of the call gives the precedence. After a
// variable has been met, numbers are mere placeholders and reading goes on to check the syntax.
// Minus and multiplication must already be written as - and *.
class Calc {
public:
    explicit Calc(QString text) : s_(std::move(text)) {}

    // Evaluates one part of a chain; nullopt when it names a variable.
    std::optional<std::int64_t> value()
    {
        pos_ = 0;
        symbolic_ = false;
        const std::int64_t v = sum();
        skip();
        // The whole text has to be used up; otherwise "2 3" would pass as 2.
        if (pos_ != s_.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(s_.mid(pos_)));
        if (symbolic_)
            return std::nullopt;
        return v;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw std::runtime_error(QStringLiteral("%1 in \"%2\"").arg(why, s_).toStdString());
    }

    void skip()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }

    // Moves pos_ past the token only on a match, but skips white space either way, so after a
    // failed try pos_ stands at the next visible character. primary() relies on that when it looks
    // at s_[pos_]. The token must not be empty.
    bool eat(const QString &token)
    {
        skip();
        if (!s_.mid(pos_).startsWith(token))
            return false;
        // Words must end there.
        if (token[0].isLetter() && pos_ + token.size() < s_.size() && s_[pos_ + token.size()].isLetter())
            return false;
        pos_ += token.size();
        return true;
    }

    static std::int64_t add(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        // The builtin reports a result that does not fit. Plain signed overflow would be undefined
        // and could make a false claim look true.
        if (__builtin_add_overflow(a, b, &r))
            throw std::runtime_error("overflow in an arithmetic claim");
        return r;
    }

    static std::int64_t sub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            throw std::runtime_error("overflow in an arithmetic claim");
        return r;
    }

    static std::int64_t mul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            throw std::runtime_error("overflow in an arithmetic claim");
        return r;
    }

    std::int64_t sum()
    {
        std::int64_t v = product();
        // Looping instead of recursing on the right groups from the left: 10 - 4 - 3 is 3, not 9.
        for (;;) {
            if (eat(QStringLiteral("+"))) {
                v = add(v, product());
            } else if (eat(QStringLiteral("-"))) {
                v = sub(v, product());
            } else {
                return v;
            }
        }
    }

    std::int64_t product()
    {
        std::int64_t v = unary();
        // mod and div rank with * and /, from left to right: 7 * 5 mod 4 is 35 mod 4 = 3, while 1
        // + 7 mod 4 is 1 + 3.
        for (;;) {
            if (eat(QStringLiteral("*"))) {
                v = mul(v, unary());
            } else if (eat(QStringLiteral("/"))) {
                const std::int64_t b = unary();
                // 12 / 4 passes and 7 / 2 is refused. The test is skipped after a variable, whose
                // placeholder 0 would look like a zero divisor. -1 is kept away from %, which
                // overflows for the smallest 64-bit value.
                if (!symbolic_ && (b == 0 || (b != -1 && v % b != 0)))
                    fail(QStringLiteral("inexact division"));
                // A zero divisor gets this far only in a part with a variable. Division by -1 goes
                // through sub(), which throws if the negated value does not fit.
                v = b == 0 ? 0 : b == -1 ? sub(0, v) : v / b;
            } else if (eat(QStringLiteral("mod"))) {
                const std::int64_t b = unary();
                v = symbolic_ ? 0 : remainder(v, b);
            } else if (eat(QStringLiteral("div"))) {
                const std::int64_t b = unary();
                v = symbolic_ ? 0 : quotient(v, b);
            } else {
                return v;
            }
        }
    }

    // The program's own remainder and quotient where the operands fit its
    // 32 bits.
    std::int64_t remainder(std::int64_t x, std::int64_t m)
    {
        if (m == 0)
            fail(QStringLiteral("mod 0"));
        if (fits32(x) && fits32(m))
            return orvel::mod(static_cast<std::int32_t>(x), static_cast<std::int32_t>(m));
        // Wider operands use the C++ remainder, which has the sign of x. The case -1 is answered
        // directly because the smallest 64-bit value % -1 overflows.
        return m == -1 ? 0 : x % m;
    }

    std::int64_t quotient(std::int64_t x, std::int64_t m)
    {
        if (m == 0)
            fail(QStringLiteral("div 0"));
        if (fits32(x) && fits32(m))
            return orvel::quot(static_cast<std::int32_t>(x), static_cast<std::int32_t>(m));
        return m == -1 ? sub(0, x) : x / m;
    }

    static bool fits32(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

    std::int64_t unary()
    {
        // The minus applies after any power that follows it: -2^(2) is -(2^(2)) = -4.
        if (eat(QStringLiteral("-")))
            return sub(0, unary());
        std::int64_t v = primary();
        // textOf() writes a <sup> as "^(" … ")" in Calc mode, and this is the one form of power
        // read here. Repeated powers apply from the left: 2^(3)^(2) is 8^(2) = 64.
        while (eat(QStringLiteral("^("))) {
            const std::int64_t e = sum();
            if (!eat(QStringLiteral(")")))
                fail(QStringLiteral("unclosed power"));
            if (symbolic_)
                continue;
            // The limit bounds the loop below; a result too large for 64 bits, such as 2^(63), is
            // still caught by mul(). Exponent 0 gives 1.
            if (e < 0 || e > 64)
                fail(QStringLiteral("exponent out of range"));
            std::int64_t p = 1;
            for (std::int64_t i = 0; i < e; ++i)
                p = mul(p, v);
            v = p;
        }
        return v;
    }

    std::int64_t primary()
    {
        skip();
        if (pos_ >= s_.size())
            fail(QStringLiteral("missing operand"));
        if (eat(QStringLiteral("("))) {
            const std::int64_t v = sum();
            if (!eat(QStringLiteral(")")))
                fail(QStringLiteral("unclosed parenthesis"));
            return v;
        }
        if (s_[pos_].isDigit()) {
            std::int64_t v = 0;
            // For a grouped 65 537 the group space after 65 is stepped over because a digit
            // follows, and the value becomes 65537. A group space with no digit after it is left
            // for skip().
            while (pos_ < s_.size() && s_[pos_].isDigit()) {
                const std::int64_t d = s_[pos_].digitValue();
                v = add(mul(v, 10), d);
                ++pos_;
                // A group space between digits belongs to the number.
                if (pos_ + 1 < s_.size() && (s_[pos_] == kGroupSpace || s_[pos_] == kThinSpace) && s_[pos_ + 1].isDigit())
                    ++pos_;
            }
            return v;
        }
        // The named functions are tried before the variable branch, since their names are letters
        // as well and would be taken for variables.
        if (eat(QStringLiteral("НОД(")) || eat(QStringLiteral("gcd("))) {
            const std::int64_t x = sum();
            if (!eat(QStringLiteral(",")))
                fail(QStringLiteral("НОД needs two arguments"));
            const std::int64_t y = sum();
            if (!eat(QStringLiteral(")")))
                fail(QStringLiteral("unclosed НОД"));
            return std::gcd(x, y);
        }
        if (eat(QStringLiteral("φ("))) {
            const std::int64_t x = sum();
            if (!eat(QStringLiteral(")")))
                fail(QStringLiteral("unclosed φ"));
            // A variable argument has the placeholder 0, which must not be reported as
            // non-positive.
            if (!symbolic_ && x < 1)
                fail(QStringLiteral("φ of a non-positive number"));
            return symbolic_ ? 0 : totient(x);
        }
        // Names may contain digits and apostrophes, as in c0 or x'. A product without a sign, such
        // as 2c0, is not read, which is why verifyWalkFormulas inserts the * first.
        if (s_[pos_].isLetter()) {
            // A variable, possibly with an argument: X(2), S(n).
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('\'')))
                ++pos_;
            // Stays set for the rest of the part, so value() returns nullopt however the remaining
            // text evaluates.
            symbolic_ = true;
            if (eat(QStringLiteral("("))) {
                sum();
                if (!eat(QStringLiteral(")")))
                    fail(QStringLiteral("unclosed argument"));
            }
            return 0;
        }
        fail(QStringLiteral("unexpected \"%1\"").arg(s_.mid(pos_)));
    }

    QString s_;
    qsizetype pos_ = 0;
    bool symbolic_ = false;
};

} // namespace

std::optional<std::int64_t> evaluate(const QString &expression)
{
    // The text is taken as it stands: a caller has to replace typographic minus and multiplication
    // signs beforehand, as checkChain and verifyWalkFormulas do.
    return Calc(expression).value();
}

// Checks one chain; returns an empty string when every link holds.
QString checkChain(QString text, std::optional<std::int64_t> modulus)
{
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.replace(QChar(0x00B7), QLatin1Char('*'));
    text.replace(QChar(0x00D7), QLatin1Char('*'));
    static const QRegularExpression modSuffix(QStringLiteral("\\(mod\\s*([\\d\\x{202F}\\x{2009}]+)\\)\\s*$"));
    const QRegularExpressionMatch m = modSuffix.match(text);
    if (m.hasMatch()) {
        const std::int64_t suffix = parseNumber(m.captured(1));
        // A modulus given both ways must agree; one given a single way is used as it is.
        if (modulus && *modulus != suffix)
            return QStringLiteral("\"(mod %1)\" differs from data-mod %2").arg(suffix).arg(*modulus);
        modulus = suffix;
        // The suffix has to go before splitting, or the evaluator would stop at it after the last
        // number.
        text.truncate(m.capturedStart());
    }
    static const QString relations = QStringLiteral("=≠≡≢<>≤≥→");
    QStringList parts;
    QList<QChar> links;
    QString part;
    int depth = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        if (c == QLatin1Char(')'))
            --depth;
        // Relations inside parentheses stay in their part. "4*13 = 52 = 3*17 + 1 ≡ 1" yields four
        // parts and three links, with link i standing between parts i and i + 1.
        if (depth == 0 && relations.contains(c)) {
            parts.append(part);
            links.append(c);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    if (links.isEmpty())
        return QStringLiteral("no relation in \"%1\"").arg(text);
    // All parts are evaluated before any link is judged, so an unreadable or empty part throws
    // even when its links would be skipped. Callers must expect an exception as well as a returned
    // message.
    QList<std::optional<std::int64_t>> values;
    for (const QString &p : parts)
        values.append(evaluate(p));
    int checkedLinks = 0;
    for (qsizetype i = 0; i < links.size(); ++i) {
        // A link next to a variable is passed over: in "x = 4 = 2*2" just the second one is
        // compared.
        if (!values[i] || !values[i + 1])
            continue;
        const std::int64_t l = *values[i];
        const std::int64_t r = *values[i + 1];
        const QChar rel = links[i];
        bool ok = false;
        if (rel == QChar(u'=')) {
            ok = l == r;
        } else if (rel == QChar(u'≠')) {
            ok = l != r;
        } else if (rel == QChar(u'<')) {
            ok = l < r;
        } else if (rel == QChar(u'>')) {
            ok = l > r;
        } else if (rel == QChar(u'≤')) {
            ok = l <= r;
        } else if (rel == QChar(u'≥')) {
            ok = l >= r;
        } else {
            // A modulus is demanded only when a congruence between two numbers is reached, so
            // chains of plain comparisons work without one.
            if (!modulus || *modulus < 1)
                return QStringLiteral("\"%1\" needs data-mod").arg(rel);
            // For 52 ≡ 1 modulo 17 the difference 51 reduces to 0. With →, 52 → 1 holds, but 52 →
            // 18 fails: it is congruent, yet 18 is not below 17.
            const bool congruent = canonical(l - r, *modulus) == 0;
            if (rel == QChar(u'≡'))
                ok = congruent;
            else if (rel == QChar(u'≢'))
                ok = !congruent;
            else // →
                ok = congruent && r >= 0 && r < *modulus;
        }
        ++checkedLinks;
        if (!ok)
            return QStringLiteral("false: %1 %2 %3 (\"%4\")").arg(parts[i].trimmed(), QString(rel), parts[i + 1].trimmed(), text);
    }
    // Without this count a chain of variables alone, such as "x = y", would pass with nothing
    // checked.
    if (checkedLinks == 0)
        return QStringLiteral("no link between two numbers in \"%1\"").arg(text);
    return {};
}

} // namespace documentcheck
