// Numbers of the photometric text formats read word by word across lines (IES, TM14). Words
// are separated by blanks or commas. A list that must start on a fresh line calls FreshLine
// first, which drops what is left of the current line.
#pragma once

#include <algorithm>
#include <string_view>
#include <utility>

#include "photometry/common/linereader.h"

namespace brisel {

constexpr std::string_view kDataDelimiters = " \t,";

inline bool IsDataDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// Bounds of the first word of a line: [start, end); start is npos when the line has no word.
// Plain loops: a search with a character set would call the library per character.
inline std::pair<size_t, size_t> FirstWord(std::string_view line)
{
    size_t start = 0;
    while (start < line.size() && IsDataDelimiter(line[start]))
        ++start;
    if (start == line.size())
        return {std::string_view::npos, std::string_view::npos};
    size_t end = start + 1;
    while (end < line.size() && !IsDataDelimiter(line[end]))
        ++end;
    return {start, end};
}

class WordCursor {
public:
    explicit WordCursor(std::string_view text) : mLines(text) {}

    bool NextLine(std::string_view &line)
    {
        mRest = {};
        return mLines.Next(line);
    }
    bool NextWord(std::string_view &word)
    {
        for (;;) {
            const auto [start, end] = FirstWord(mRest);
            if (start != std::string_view::npos) {
                word = mRest.substr(start, end - start);
                mRest.remove_prefix(end);
                return true;
            }
            if (!mLines.Next(mRest))
                return false;
        }
    }
    void FreshLine() { mRest = {}; }
    int Line() const { return mLines.LineNumber(); }
    // The lines not read yet.
    LineCursor Lines() const { return mLines; }

private:
    LineCursor mLines;
    std::string_view mRest;
};

}  // namespace brisel
