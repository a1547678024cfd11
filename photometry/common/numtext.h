// Number and text helpers shared by the readers and writers. Conversions never depend on the
// process locale: '.' is the decimal separator in every file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisel {

// Surrounding blanks (space, tab, CR, LF) removed.
std::string_view Trim(std::string_view text);
std::string UpperCase(std::string_view text);  // ASCII letters only
// The text is `upper` (upper case ASCII) with its letters in any case.
inline bool EqualsIgnoringCase(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[k])
            return false;
    }
    return true;
}

// Whole (trimmed) text as a decimal number with '.' as separator; nullopt when it is not one.
std::optional<double> ParseDouble(std::string_view text);
// A word of a number list as a value a float can hold; nullopt for any other word ("nan",
// "inf", "1e39", a text).
std::optional<double> ParseFloatWord(std::string_view word);
// Whole (trimmed) text as a decimal integer; nullopt when it is not one.
std::optional<int64_t> ParseInt(std::string_view text);

// Integer from trimmed text, 0 when it is not an integer.
int64_t IntOrZero(std::string_view text);
// Float read after turning the first ',' into '.', 0 when it is not a number.
double FloatOrZero(std::string_view text);

// Word n (counted from 1) of text, words being separated by any of the delimiter characters;
// a missing word is empty.
std::string_view Word(std::string_view text, int n, std::string_view delimiters);
int WordCount(std::string_view text, std::string_view delimiters);

// Text right-aligned in a field of the given width (longer texts stay as they are).
std::string PadLeft(std::string text, size_t width);

// Fixed-point text with the given number of decimals.
std::string FormatFixed(double value, int decimals);
// Fixed-point text after rounding to `precision` significant digits, with `digits` decimals;
// values with more integer digits than `precision` come out in exponent notation.
std::string FormatFloatF(double value, int precision, int digits);
// An angle with one decimal, or with up to three where one decimal would move it.
std::string AngleText(double angle);
// Shortest text that reads back as the same double.
std::string FormatShortest(double value);
// Shortest text that reads back as the same float (a float read from "17.6" gives "17.6").
std::string FormatShortestFloat(float value);

}  // namespace brisel
