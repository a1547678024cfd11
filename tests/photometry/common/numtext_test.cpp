// Number and text helpers, value line readers and the mathematical helpers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "photometry/common/datetime.h"
#include "photometry/common/linereader.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

using namespace brisel;

namespace {

// Halves go to the even neighbour (2.5 to 2, -2.5 to -2, 3.5 to 4) and NaN rounds to 0. Log10 of 0
// answers -10 rather than minus infinity.
TEST(MathHelpers, RoundingAndGuards)
{
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(RoundEven(-2.5), -2);
    EXPECT_EQ(RoundEven(NAN), 0);
    EXPECT_EQ(Floor(-0.5), -1);
    EXPECT_EQ(Log10(0), -10);
    EXPECT_DOUBLE_EQ(Power(2, 3), 9);
    // Decimals(3, x) counts the places after the point that three significant digits need: 12.3
    // keeps 1, 0.05 needs 4 to show 0.0500, and 12345 needs none.
    EXPECT_EQ(Decimals(3, 0), 0);
    EXPECT_EQ(Decimals(3, 12.3), 1);
    EXPECT_EQ(Decimals(3, 0.05), 4);
    EXPECT_EQ(Decimals(3, 12345), 0);
    // At 90 and -270 degrees Tangent answers 1e8 and -1e8 instead of an infinite value.
    EXPECT_EQ(Tangent(90), 1e8);
    EXPECT_EQ(Tangent(-270), -1e8);
    EXPECT_NEAR(Tangent(45), 1, 1e-12);
    EXPECT_NEAR(ArcSin(0.5), 30, 1e-12);
    EXPECT_NEAR(ArcCos(-0.5), 120, 1e-12);
    // Only a positive divisor of 360 that is no larger than 360 passes, so 0, 7 and 720 fail.
    EXPECT_TRUE(Divides(15, 360));
    EXPECT_FALSE(Divides(0, 360));
    EXPECT_FALSE(Divides(7, 360));
    EXPECT_FALSE(Divides(720, 360));
}

TEST(NumberText, FixedFormatsIgnoreTheLocale)
{
    // If this comma locale is not installed, the call fails quietly and the checks below still
    // have to hold.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // may not exist; the conversions must not care
    // The value is cut to five significant digits, then written with two decimals: 1234.567
    // becomes 1234.6, written as 1234.60. 123456.7 needs six integer digits and goes to exponent
    // form.
    EXPECT_EQ(FormatFloatF(1234.567, 5, 2), "1234.60");
    EXPECT_EQ(FormatFloatF(0.000123456, 5, 2), "0.00");
    EXPECT_EQ(FormatFloatF(-0.001, 5, 2), "0.00");
    EXPECT_EQ(FormatFloatF(123456.7, 5, 2), "1.2346E+5");
    EXPECT_EQ(FormatFixed(2.25, 1), "2.2");
    EXPECT_EQ(ParseDouble(" 12.5 ").value(), 12.5);
    // ParseDouble refuses the comma that FloatOrZero reads as a decimal point, and IntOrZero gives
    // 0 for text that does not start with a number.
    EXPECT_FALSE(ParseDouble("12,5").has_value());
    EXPECT_EQ(FloatOrZero("12,5"), 12.5);
    EXPECT_EQ(IntOrZero("x12"), 0);
    std::setlocale(LC_ALL, "C");
}

TEST(NumberText, Words)
{
    // Every character of the separator set splits, a run of separators counts as one, and words
    // count from 1. An index past the last word gives an empty string.
    EXPECT_EQ(Word("a;;b c", 2, "; "), "b");
    EXPECT_EQ(Word("a;b", 3, ";"), "");
    EXPECT_EQ(WordCount("  a  b c ", " "), 3);
}

struct FloatLineCase {
    const char *line;
    bool ok;
    float value;
};

TEST(LineReaders, FloatLine)
{
    // Empty and blank lines, a comma, "12." and trailing units are accepted. Text, a second point
    // and overflow beyond float range fail with 0.
    const FloatLineCase cases[] = {
        {"", true, 0}, {"  ", true, 0}, {"12,5", true, 12.5f}, {"12.", true, 12},
        {" 7.25 cd/klm", true, 7.25f}, {"1e3", true, 1000}, {"abc", false, 0}, {"1.2.3", false, 0},
        {"1e999", false, 0}};
    for (const auto &c : cases) {
        // Starting at -1 shows that the reader writes the value even when it fails.
        float value = -1;
        EXPECT_EQ(ReadFloatLine(c.line, value), c.ok) << c.line;
        EXPECT_FLOAT_EQ(value, c.value) << c.line;
    }
}

TEST(LineReaders, IntAndDimLines)
{
    int32_t i = -1;
    EXPECT_FALSE(ReadIntLine("", i));
    EXPECT_TRUE(ReadIntLine(" 2.5 ", i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(ReadIntLine("two", i));
    EXPECT_EQ(i, 0);
    int16_t d = -1;
    // Unlike ReadIntLine, only an empty line fails here: text reads as 0, and 99999 is clamped to
    // 32767, the int16_t maximum.
    EXPECT_FALSE(ReadDimLine("", d));
    EXPECT_TRUE(ReadDimLine("120.", d));
    EXPECT_EQ(d, 120);
    EXPECT_TRUE(ReadDimLine("n/a", d));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(ReadDimLine("99999", d));
    EXPECT_EQ(d, 32767);
}

TEST(LineReaders, CursorHandlesEveryLineEndAndStopsAtTheEnd)
{
    // CR LF, LF and a lone CR each end a line, and the last line needs no ending. LineNumber
    // counts the lines delivered.
    LineCursor cursor("a\r\nb\nc\rd");
    std::string_view line;
    std::string seen;
    while (cursor.Next(line))
        seen += std::string(line) + "|";
    EXPECT_EQ(seen, "a|b|c|d|");
    EXPECT_EQ(cursor.LineNumber(), 4);
    EXPECT_FALSE(cursor.Next(line));
}

TEST(Dates, DayCountsAndShortDates)
{
    // Day 0 is 1899-12-30, so 2000-01-01 is day 36526. Formatting drops the fraction of a day, and
    // values past either end format as the last or first day.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(FormatShortDate(36526.75), "2000-01-01");
    EXPECT_EQ(ParseShortDate("2000-01-01").value(), 36526);
    EXPECT_EQ(ParseShortDate("1.1.2000").value(), 36526);
    EXPECT_EQ(ParseShortDate("01/01/2000").value(), 36526);
    EXPECT_FALSE(ParseShortDate("31.02.2000").has_value());
    EXPECT_FALSE(ParseShortDate("Lumen GmbH").has_value());
    EXPECT_EQ(FormatShortDate(1e300), "9999-12-31");
    EXPECT_EQ(FormatShortDate(NAN), "1899-12-30");
}

}  // namespace
