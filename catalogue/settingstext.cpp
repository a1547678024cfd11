/*
 * Reads settings text as numbers, with the first comma taken as the point, and writes numbers back
 * in the shortest exact form, fixed decimals, or list-entry form.
 */
#include "catalogue/settingstext.h"

#include "photometry/numtext.h"

#include <charconv>

namespace brisel {

std::optional<int64_t> ParseSettingsInteger(const QString &text)
{
    return ParseInt(text.toStdString());
}

std::optional<double> ParseSettingsReal(const QString &text)
{
    std::string s = text.toStdString();
    if (const auto comma = s.find(','); comma != std::string::npos)
        s[comma] = '.';
    // The result is ParseDouble's reading of the text after its first comma becomes a point;
    // "1,25" reads as 1.25.
    return ParseDouble(s);
}

QString FormatSettingsReal(double value)
{
    return QString::fromStdString(FormatShortest(value));
}

QString FormatSettingsReal(float value)
{
    char buffer[32];
    // to_chars without a precision writes the shortest text that reads back to the same float.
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
