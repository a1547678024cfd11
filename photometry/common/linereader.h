// Line-oriented reading of photometric text files: a cursor over the lines of a file held in
// memory, and the value readers shared by the text formats.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace brisel {

// Lines end with CR LF, LF or CR. Reading past the last line fails: a truncated file never
// reads as a file full of empty lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : mText(text) {}

    bool AtEnd() const { return mPos >= mText.size(); }
    size_t Remaining() const { return mText.size() - std::min(mPos, mText.size()); }
    // Next line without its line end; false at the end of the text. Inline: readers call it
    // once per value.
    bool Next(std::string_view &line)
    {
        const size_t size = mText.size();
        if (mPos >= size)
            return false;
        const char *text = mText.data();
        size_t end = mPos;
        // Only characters up to '\r' can end a line: one comparison for every other one.
        const auto endsLine = [](char c) { return static_cast<unsigned char>(c) <= '\r' && (c == '\n' || c == '\r'); };
        while (end < size && !endsLine(text[end]))
            ++end;
        line = std::string_view(text + mPos, end - mPos);
        mPos = end + 1;
        if (end < size && text[end] == '\r' && mPos < size && text[mPos] == '\n')
            ++mPos;
        ++mLine;
        return true;
    }
    // Number (from 1) of the line last returned by Next.
    int LineNumber() const { return mLine; }

private:
    std::string_view mText;
    size_t mPos = 0;
    int mLine = 0;
};

// At most this many characters of a value line are used.
constexpr size_t kMaxValueLine = 255;

// Float: empty gives 0 and succeeds; only the first blank-separated word counts; the first
// ',' is a decimal point; a trailing '.' is dropped ("12." is 12). Fails (value 0) otherwise.
bool ReadFloatLine(std::string_view line, float &value);
// Integer: the number (fractions allowed) rounded half to even; empty or not a number fails
// with value 0.
bool ReadIntLine(std::string_view line, int32_t &value);
// Dimension in mm: a trailing '.' is dropped, empty fails with 0, a text that is not a number
// gives 0 but succeeds, otherwise rounded half to even. No decimal comma.
bool ReadDimLine(std::string_view line, int16_t &value);
// A text line cut to the value line length.
std::string_view ValueLine(std::string_view line);

}  // namespace brisel
