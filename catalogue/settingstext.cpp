#include "catalogue/settingstext.h"

#include <charconv>
#include <cmath>
#include <string>

namespace brisel {

namespace {

std::string Prepared(const QString &text, bool decimalComma)
{
    QString trimmed = text.trimmed();
    if (decimalComma) {
        const qsizetype comma = trimmed.indexOf(u',');
        if (comma >= 0)
            trimmed[comma] = u'.';
    }
    std::string s = trimmed.toStdString();
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    return s;
}

template <class T>
QString ToText(T value, auto... format)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

std::optional<int64_t> ParseSettingsInteger(const QString &text)
{
    const std::string s = Prepared(text, false);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return value;
}

std::optional<double> ParseSettingsReal(const QString &text)
{
    const std::string s = Prepared(text, true);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FormatSettingsReal(double value)
{
    return ToText(value);
}

QString FormatSettingsReal(float value)
{
    return ToText(value);
}

QString FormatSettingsFixed(double value, int decimals)
{
    return ToText(value, std::chars_format::fixed, decimals);
}

}  // namespace brisel
