/*
 * Checks a value against a range and its list of choices, and builds the texts that describe a
 * range to the user.
 */
#include "catalogue/settings/settingranges.h"

#include <algorithm>
#include <cmath>

#include "photometry/common/numtext.h"

namespace brisel {

bool ValueRange::Holds(double value) const
{
    // Written as a negation so that NaN, which fails every comparison, is refused.
    if (!(value >= low && value <= high))
        return false;
    return choices.empty() || std::any_of(choices.begin(), choices.end(), [value](double choice) {
               return std::abs(value - choice) <= 1e-6 * std::max(1.0, std::abs(choice));
           });
}

std::string RangeText(const ValueRange &range)
{
    if (range.choices.empty())
        return FormatShortest(range.low) + " .. " + FormatShortest(range.high);
    std::string text = "one of";
    for (const double choice : range.choices)
        text += (text.size() > 6 ? ", " : " ") + FormatShortest(choice);
    return text;
}

std::string OutsideText(const ValueRange &range)
{
    return (range.choices.empty() ? "outside " : "not ") + RangeText(range);
}

}  // namespace brisel
