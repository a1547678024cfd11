/*
 * Converts between settings text and numbers without the locale: integers and reals are read
 * through the numtext helpers, a comma counting as the point, and reals are written in the
 * shortest form that reads back exactly, in fixed decimals, or as list entries.
 */
#include "catalogue/settings/settingstext.h"

#include "photometry/common/numtext.h"

#include <charconv>
#include <cmath>

namespace brisel {

std::optional<int64_t> ParseSettingsInteger(const QString &text)
{
    return ParseInt(text.toStdString());
}

std::optional<double> ParseSettingsReal(const QString &text)
{
    std::string s = text.toStdString();
    // Only the first comma is turned into a point: "1,5" reads as 1.5, but "1,5,2" becomes
    // "1.5,2", which the parser rejects.
    if (const auto comma = s.find(','); comma != std::string::npos)
        s[comma] = '.';
    if (const std::optional<double> number = ParseDouble(s))
        return number;
    // "nan" and "inf" are numbers no range holds: the reader notes them as it notes any other.
    const std::string_view word = Trim(s);
    double value = 0;
    // The whole trimmed word must be consumed and the value must be non-finite, so only "nan" and
    // "inf" spellings get through here; a finite number that ParseDouble refused stays refused.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec == std::errc() && end == word.data() + word.size() && !std::isfinite(value))
        return value;
    return std::nullopt;
}

QString FormatSettingsReal(double value)
{
    return QString::fromStdString(FormatShortest(value));
}

QString FormatSettingsReal(float value)
{
    char buffer[32];
    // to_chars on a float without a precision gives the shortest text that reads back to the same
    // float, so 0.1f is written as "0.1" and not as the longer double expansion.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString FormatSettingsFixed(double value, int decimals)
{
    return QString::fromStdString(FormatFixed(value, decimals));
}

QString FormatSettingsListEntry(double value, int decimals)
{
    return QString::fromStdString(FormatFloatF(value, 7, decimals));
}

}  // namespace brisel
