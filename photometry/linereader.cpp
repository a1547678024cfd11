#include "photometry/linereader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "photometry/mathutil.h"
#include "photometry/numtext.h"

namespace brisel {

bool LineCursor::Next(std::string_view &line)
{
    if (mPos >= mText.size())
        return false;
    const size_t end = mText.find_first_of("\r\n", mPos);
    if (end == std::string_view::npos) {
        line = mText.substr(mPos);
        mPos = mText.size();
    } else {
        line = mText.substr(mPos, end - mPos);
        mPos = end + 1;
        if (mText[end] == '\r' && mPos < mText.size() && mText[mPos] == '\n')
            ++mPos;
    }
    ++mLine;
    return true;
}

std::string_view ValueLine(std::string_view line)
{
    return line.substr(0, std::min(line.size(), kMaxValueLine));
}

bool ReadFloatLine(std::string_view line, float &value)
{
    value = 0;
    const std::string_view trimmed = Trim(ValueLine(line));
    if (trimmed.empty())
        return true;
    std::string word(Word(trimmed, 1, " \t"));
    if (const auto comma = word.find(','); comma != std::string::npos)
        word[comma] = '.';
    if (const auto dot = word.find('.'); dot != std::string::npos && dot + 1 == word.size())
        word.erase(dot);
    const auto parsed = ParseDouble(word);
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
    value = static_cast<int32_t>(RoundEven(*parsed));
    return true;
}

bool ReadDimLine(std::string_view line, int16_t &value)
{
    value = 0;
    std::string_view text = Trim(ValueLine(line));
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
    if (text.empty())
        return false;
    const auto parsed = ParseDouble(text);
    if (parsed)
        value = static_cast<int16_t>(std::clamp<int64_t>(RoundEven(*parsed), INT16_MIN, INT16_MAX));
    return true;
}

}  // namespace brisel
