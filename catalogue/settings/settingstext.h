// Numbers as text in the settings file, independent of the locale.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace brisel {

// A decimal integer, blanks around it allowed; nothing when the text is not one.
std::optional<int64_t> ParseSettingsInteger(const QString &text);

// A decimal number with '.' (the first ',' also counts as the point), blanks around it allowed;
// also "nan" and "inf", which no range holds.
std::optional<double> ParseSettingsReal(const QString &text);

// The shortest text that reads back to exactly the same number.
QString FormatSettingsReal(double value);
QString FormatSettingsReal(float value);

// Fixed notation with this many decimals.
QString FormatSettingsFixed(double value, int decimals);
// Fixed notation after rounding to 7 significant digits (exponent notation beyond), as the
// entries of the plane and iso-line lists are written.
QString FormatSettingsListEntry(double value, int decimals);

}  // namespace brisel
