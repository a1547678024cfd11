/*
 * Reads single values from lines of a text file, and each reader first cuts the line to the value
 * line length. ReadFloatLine tries a fast std::from_chars path, then falls back to rules that take
 * a decimal comma and a trailing dot. ReadIntLine and ReadDimLine round half to even through
 * RoundEven. Each reader sets the value to 0 before any path that can fail.
 */
#include "photometry/common/linereader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

namespace brisel {

std::string_view ValueLine(std::string_view line)
{
    // The 255-character bound is also what lets ReadFloatLine copy a word into its fixed buffer
    // without checking its size.
    return line.substr(0, std::min(line.size(), kMaxValueLine));
}

namespace {

// The common value line: a number std::from_chars takes whole up to a blank or the line end,
// blanks before it. False for anything else, which the full rules then read.
bool QuickFloat(std::string_view line, float &value)
{
    const char *p = line.data(), *end = p + line.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    double number = 0;
    const auto [next, ec] = std::from_chars(p, end, number);
    // This rejects a number followed by anything but a blank: "12,5" stops at ',' and goes to the
    // full rules. The negated comparison also rejects NaN and infinity, which from_chars accepts.
    if (ec != std::errc() || next == p || (next < end && *next != ' ' && *next != '\t')
        || !(std::abs(number) <= std::numeric_limits<float>::max()))
        return false;
    value = static_cast<float>(number);
    return true;
}

}  // namespace

bool ReadFloatLine(std::string_view line, float &value)
{
    if (QuickFloat(ValueLine(line), value))
        return true;
    value = 0;
    // A blank or empty line gives 0 and counts as read.
    std::string_view word = Trim(ValueLine(line));
    if (word.empty())
        return true;
    size_t length = 0;
    // Only the first word counts, so "12,5 cd" becomes "12,5".
    while (length < word.size() && word[length] != ' ' && word[length] != '\t')
        ++length;
    word = word.substr(0, length);
    // "12,5" is 12.5 and "12." is 12; the word is at most a value line long.
    char buffer[kMaxValueLine];
    // Only the first comma is replaced. The view is read-only, so the word is copied first.
    if (const size_t comma = word.find(','); comma != std::string_view::npos) {
        std::copy(word.begin(), word.end(), buffer);
        buffer[comma] = '.';
        word = std::string_view(buffer, word.size());
    }
    // Only a dot that is both the first and the last character is dropped: "12," becomes "12." and
    // then "12", but "1.2." stays as it is and fails.
    if (const size_t dot = word.find('.'); dot != std::string_view::npos && dot + 1 == word.size())
        word.remove_suffix(1);
    const auto parsed = ParseDouble(word);
    // ParseDouble already rejects non-finite text; this bound keeps the float conversion in range.
    if (!parsed || std::abs(*parsed) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(*parsed);
    return true;
}

bool ReadIntLine(std::string_view line, int32_t &value)
{
    value = 0;
    const auto parsed = ParseDouble(Trim(ValueLine(line)));
    if (!parsed || std::abs(*parsed) > std::numeric_limits<int32_t>::max())
        return false;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    value = static_cast<int32_t>(RoundEven(*parsed));
    return true;
}

bool ReadDimLine(std::string_view line, int16_t &value)
{
    value = 0;
    std::string_view text = Trim(ValueLine(line));
    // "." alone becomes empty here and then fails.
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
    if (text.empty())
        return false;
    const auto parsed = ParseDouble(text);
    // Text that is not a number leaves the value at 0 but still returns true.
    if (parsed)
        value = static_cast<int16_t>(std::clamp<int64_t>(RoundEven(*parsed), INT16_MIN, INT16_MAX));
    return true;
}

}  // namespace brisel
