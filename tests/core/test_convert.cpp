// The strict text-to-integer conversion: accepted forms and failures.
#include "core/convert.h"
#include "core/runerror.h"

#include <QTest>

#include <string>

// Pins down the text-to-integer conversion from both sides: texts it must turn into an exact
// 32-bit value, and texts it must refuse with a ConvertError. Qt Test pairs each slot with the
// slot of the same name plus _data and runs it once per row, so a new case needs only a new row.
// The failure tests also fix the error's wording and its stored text. The last test covers the way
// back, from integer to decimal text.
class ConvertTest : public QObject {
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("value");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("plain") << "17" << 17;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("leading spaces") << "   42" << 42;
        QTest::newRow("plus") << "+5" << 5;
        QTest::newRow("minus") << "-5" << -5;
        QTest::newRow("spaces then sign") << "  -13" << -13;
        QTest::newRow("max") << "2147483647" << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int: negating that literal
        // would give a wider type than the qint32 column takes.
        QTest::newRow("min") << "-2147483648" << qint32(-2147483647 - 1);
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("x hex") << "x1f" << 31;
        QTest::newRow("X hex") << "X10" << 16;
        QTest::newRow("0x hex") << "0xff" << 255;
        QTest::newRow("0X hex") << "0XFF" << 255;
        QTest::newRow("negative hex") << "-$10" << -16;
        // Eight hex digits are taken as a 32-bit pattern, so the top bit becomes the sign:
        // $FFFFFFFF is -1, although decimal 2147483648 is refused.
        QTest::newRow("hex top bit") << "$FFFFFFFF" << -1;
        QTest::newRow("hex 80000000") << "$80000000" << qint32(-2147483647 - 1);
        // Twelve digits pass because leading zeros do not count towards the width; $100000000,
        // with nine significant digits, fails.
        QTest::newRow("hex leading zeros") << "$000000000001" << 1;
        QTest::newRow("many leading zeros") << "0000000000000000000000012" << 12;
    }
    void accepted()
    {
        QFETCH(QString, text);
        QFETCH(qint32, value);
        QCOMPARE(orvel::strToInt(text.toStdString()), value);
    }

    void rejected_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces only") << "   ";
        QTest::newRow("lone plus") << "+";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("trailing space") << "5 ";
        QTest::newRow("inner space") << "1 2";
        QTest::newRow("sign then space") << "- 5";
        QTest::newRow("double sign") << "--5";
        // Only the space character may lead; other white space makes the text invalid.
        QTest::newRow("tab before") << "\t5";
        QTest::newRow("above max") << "2147483648";
        QTest::newRow("below min") << "-2147483649";
        // Far longer than any built-in integer holds, so the overflow must be caught and reported
        // as ConvertError, not wrapped into some value.
        QTest::newRow("ten thousand digits") << QString(10000, QLatin1Char('9'));
        QTest::newRow("hex too wide") << "$100000000";
        QTest::newRow("lone dollar") << "$";
        QTest::newRow("lone 0x") << "0x";
        QTest::newRow("bad hex digit") << "$1G";
        QTest::newRow("decimal point") << "1.5";
        QTest::newRow("letters") << "abc";
        // Unicode classes this as a decimal digit, yet only ASCII 0 to 9 count.
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663");
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11");
        QTest::newRow("cyrillic letter") << QString::fromUtf8("а");
    }
    void rejected()
    {
        QFETCH(QString, text);
        const std::string raw = text.toStdString();
        try {
            orvel::strToInt(raw);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test too.
            QFAIL("conversion should have failed");
        } catch (const orvel::ConvertError &e) {
            QCOMPARE(std::string(e.what()), "'" + raw + "' is not a valid integer value");
            QCOMPARE(e.text(), raw);
        }
    }

    // The message quotes the text as typed, but a character that shows
    // nothing or turns the direction of the line is written as \uXXXX, so
    // that the quote reads left to right as typed; text() keeps it as is.
    void invisibleCharactersAreQuotedVisibly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("right-to-left mark first") << QStringLiteral("\u200F17") << QStringLiteral("\\u200F17");
        QTest::newRow("right-to-left override") << QStringLiteral("1\u202E23") << QStringLiteral("1\\u202E23");
        QTest::newRow("isolate and zero-width space") << QStringLiteral("\u2067\u200B5")
                                                      << QStringLiteral("\\u2067\\u200B5");
        QTest::newRow("byte-order mark") << QStringLiteral("\uFEFF5") << QStringLiteral("\\uFEFF5");
        // The NUL is inside the text, so the std::string must carry it by length.
        QTest::newRow("NUL and escape") << QStringLiteral("1") + QChar(0) + QStringLiteral("\x1b")
                                        << QStringLiteral("1\\u0000\\u001B");
        QTest::newRow("tab stays") << QStringLiteral("\t5") << QStringLiteral("\t5");
        // U+0301 is a combining accent with no width of its own, but it shows on its letter and is
        // not escaped.
        QTest::newRow("letters and accents stay") << QStringLiteral("пя\u0301ть") << QStringLiteral("пя\u0301ть");
    }
    void invisibleCharactersAreQuotedVisibly()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        const std::string raw = text.toStdString();
        try {
            orvel::strToInt(raw);
            QFAIL("conversion should have failed");
        } catch (const orvel::ConvertError &e) {
            QCOMPARE(QString::fromStdString(e.message()), QStringLiteral("'") + quoted +
                                                              QStringLiteral("' is not a valid integer value"));
            // The escaping touches the message alone; the stored text still equals the input byte
            // for byte.
            QCOMPARE(e.text(), raw);
        }
    }

    void intToStrIsPlainDecimal()
    {
        QCOMPARE(orvel::intToStr(-17), std::string("-17"));
        // The minimum has no positive 32-bit counterpart, so negating it before writing the digits
        // would overflow.
        QCOMPARE(orvel::intToStr(-2147483647 - 1), std::string("-2147483648"));
        QCOMPARE(orvel::intToStr(0), std::string("0"));
    }
};

// Runs the slots without creating an application object. The moc include after it supplies the
// code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_APPLESS_MAIN(ConvertTest)
#include "test_convert.moc"
