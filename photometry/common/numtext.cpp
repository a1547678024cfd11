/*
 * Locale-independent conversions between text and numbers, built on std::from_chars and
 * std::to_chars, plus trimming, ASCII upper-casing and word splitting. The parsers go through
 * ParseWhole, which requires the whole trimmed text to be used. ParseDouble adds the finiteness
 * check that ParseFloatWord relies on. The formatters turn non-finite values into zero, and
 * FormatFloatF and AngleText build their text with FormatFixed.
 */
#include "photometry/common/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace brisel {

namespace {

bool IsBlank(char c)
{
    // Besides space, tab, CR and LF, form feed and vertical tab count as blanks too.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

namespace {

// The whole trimmed text as a number of type T (an optional leading '+' allowed).
template <typename T>
std::optional<T> ParseWhole(std::string_view text)
{
    text = Trim(text);
    // std::from_chars does not accept a leading '+', so it is removed here; "+" alone then becomes
    // empty and fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    T value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters ("12abc") and out-of-range values both make the parse fail.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text)
{
    const auto value = ParseWhole<double>(text);
    // from_chars accepts "inf" and "nan"; they are rejected here.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloatWord(std::string_view word)
{
    // std::from_chars takes nearly every word whole; the rest ("+5", ...) is read in full.
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The fallback handles what from_chars refuses whole, such as surrounding blanks or a leading
    // '+'.
    if (ec != std::errc() || end != word.data() + word.size()) {
        const std::optional<double> parsed = ParseDouble(word);
        if (!parsed)
            return std::nullopt;
        value = *parsed;
    }
    // Rejects anything a float cannot hold, such as "1e39".
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return value;
}

std::optional<int64_t> ParseInt(std::string_view text)
{
    return ParseWhole<int64_t>(text);
}

int64_t IntOrZero(std::string_view text)
{
    return ParseInt(text).value_or(0);
}

double FloatOrZero(std::string_view text)
{
    std::string copy(Trim(text));
    // Only the first comma is changed: "1,234,5" becomes "1.234,5", which fails and gives 0.
    if (const auto comma = copy.find(','); comma != std::string::npos)
        copy[comma] = '.';
    return ParseDouble(copy).value_or(0.0);
}

std::string_view Word(std::string_view text, int n, std::string_view delimiters)
{
    int index = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Runs of delimiters act as one separator and leading ones are skipped, so Word(",,a,,b",
        // 2, ",") is "b". An n of 0 or less never matches and gives an empty result.
        while (pos < text.size() && delimiters.find(text[pos]) != std::string_view::npos)
            ++pos;
        if (pos >= text.size())
            break;
        size_t end = pos;
        while (end < text.size() && delimiters.find(text[end]) == std::string_view::npos)
            ++end;
        if (++index == n)
            return text.substr(pos, end - pos);
        pos = end;
    }
    return {};
}

int WordCount(std::string_view text, std::string_view delimiters)
{
    int count = 0;
    bool inWord = false;
    for (const char c : text) {
        // A word is counted where a non-delimiter follows a delimiter or the start, which is the
        // same rule Word uses.
        const bool delimiter = delimiters.find(c) != std::string_view::npos;
        if (!delimiter && !inWord)
            ++count;
        inWord = !delimiter;
    }
    return count;
}

std::string PadLeft(std::string text, size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::fixed, decimals);
    // If to_chars fails, for example because the buffer is too small for the requested decimals,
    // the text is "0".
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    // No "-0.0": a value that rounds to zero has no sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string FormatFloatF(double value, int precision, int digits)
{
    if (!std::isfinite(value) || value == 0)
        return FormatFixed(0, digits);
    // Round to `precision` significant digits first.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, precision - 1);
    const std::string scientific = ec == std::errc() ? std::string(buffer, end) : std::string("0e0");
    const double rounded = ParseDouble(scientific).value_or(0);
    // rounded is 0 only when to_chars failed and the "0e0" fallback was read.
    const int integerDigits = rounded == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(rounded)))) + 1;
    if (integerDigits > precision) {
        // Exponent notation: mantissa with precision - 1 decimals, "E+" exponent.
        const auto epos = scientific.find('e');
        std::string mantissa = scientific.substr(0, epos);
        // The exponent text after 'e' carries its own sign ("+06"), so atoi gives 6. With 7
        // integer digits against a precision of 3, the result is "1.23E+6".
        const int exponent = std::atoi(scientific.c_str() + epos + 1);
        return mantissa + (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
    }
    return FormatFixed(rounded, digits);
}

namespace {

template <typename Number>
std::string Shortest(Number value)
{
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back the same. The float
    // overload works at float precision, which is why 17.6f gives "17.6".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::string FormatShortest(double value)
{
    return Shortest(value);
}

std::string FormatShortestFloat(float value)
{
    return Shortest(value);
}

std::string AngleText(double angle)
{
    std::string text = FormatFloatF(angle, 7, 1);
    // For example, 12.25 with one decimal is 0.05 off, more than the 0.0005 allowed, so it falls
    // through to three decimals.
    if (std::fabs(ParseDouble(text).value_or(0) - angle) <= 0.0005)
        return text;
    text = FormatFixed(angle, 3);
    // Trailing zeros are removed but one digit is kept after the dot: "12.250" becomes "12.25",
    // and "45.000" becomes "45.0".
    while (text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    return text;
}

}  // namespace brisel
