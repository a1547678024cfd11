/*
 * Splits the protocol text into lines once and finds each key by scanning every line from the
 * start, comparing the first nine characters of the trimmed line, upper-cased, with the key table.
 * KeyLine, Value and Rest all build on FindMqvKey. MqvValueList starts with the items of one key
 * line and then moves on through the following lines, reading comma-separated items as floats. The
 * lines are kept as string_views rather than copies.
 */
#include "photometry/formats/mqvtext.h"

#include <algorithm>

#include "photometry/common/linereader.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

// Ordered like MqvKey, which starts at 1, so key k is entry k - 1. Every entry is exactly
// kKeyLength characters.
constexpr std::string_view kKeys[] = {
    "*FORMATYP", "*FILENAME", "*MESDATIP", "*LVKEBENE", "*MESZWECK", "*LEUCHTNR", "*LEUCHNAM",
    "*LEUCHAUS", "*LEUCHHER", "*LGESLBHD", "*LLFLLB/D", "*LLFLVH4S", "*LABDECKG", "*LREFLEKT",
    "*LNEIGUNG", "*LARTSYMM", "*LKOMMENT", "*LAMPZAHL", "*LAMPETYP", "*LPPHIM/N", "*CWINZSED",
    "*GWINZSED", "*CGWINANZ", "*MESBEFIX", "*UIPMEANS", "*UIPPEAKS", "*CTURNTIM", "*MSLAMPDA",
    "*POSIZERO", "*CANDELAC", "*FEHLERUR", "*LZBEHOER",
};
// Only this many leading characters of a trimmed line are compared. Anything after them, such as
// '=' and the value, does not affect the match.
constexpr size_t kKeyLength = 9;

// ",," becomes ", ," (repeatedly), so an empty item keeps its place.
std::string SpreadEmptyItems(std::string_view line)
{
    std::string out;
    out.reserve(line.size() + 8);
    // Each comma that is directly followed by another comma gets a blank after it, so runs of any
    // length are handled. For example, "1,,,2" becomes "1, , ,2", and a trailing "a,," becomes "a,
    // ,".
    for (size_t i = 0; i < line.size(); ++i) {
        out.push_back(line[i]);
        if (line[i] == ',' && i + 1 < line.size() && line[i + 1] == ',')
            out.push_back(' ');
    }
    return out;
}

}  // namespace

MqvText::MqvText(std::string_view text)
{
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line))
        mLines.push_back(line);
}

std::string_view MqvText::Line(int i) const
{
    return ValueLine(mLines[size_t(i)]);
}

int MqvText::FindMqvKey(MqvKey key) const
{
    const std::string_view wanted = kKeys[key - 1];
    for (size_t i = 0; i < mLines.size(); ++i) {
        const std::string_view trimmed = Trim(Line(int(i)));
        // Lines shorter than nine characters after trimming can never match. Upper-casing only the
        // prefix lets "*lampzahl=2" match.
        if (trimmed.size() >= kKeyLength && UpperCase(trimmed.substr(0, kKeyLength)) == wanted)
            return int(i);
    }
    return -1;
}

std::string MqvText::KeyLine(MqvKey key) const
{
    const int i = FindMqvKey(key);
    if (i < 0)
        return {};
    // The lamp data line is read whole.
    return SpreadEmptyItems(key == mkLampData ? mLines[size_t(i)] : Line(i));
}

std::string MqvText::Value(MqvKey key) const
{
    // The second '='-delimited word. For example, "*LAMPZAHL = 2" gives "2".
    return std::string(Trim(Word(KeyLine(key), 2, "=")));
}

std::string MqvText::Rest(MqvKey key) const
{
    const std::string line = KeyLine(key);
    // The min keeps substr in range when the key is missing and KeyLine is empty. For example,
    // "*LKOMMENT= a = b" leaves "= a = b", which becomes "a = b".
    std::string_view rest = Trim(line).substr(std::min(kKeyLength, Trim(line).size()));
    std::string out(rest);
    if (const auto eq = out.find('='); eq != std::string::npos)
        out[eq] = ' ';
    return std::string(Trim(out));
}

double FloatItem(std::string_view text, int n, std::string_view delimiters)
{
    return FloatOrZero(Word(text, n, delimiters));
}

long long IntItem(std::string_view text, int n, std::string_view delimiters)
{
    return IntOrZero(Trim(Word(text, n, delimiters)));
}

MqvValueList::MqvValueList(const MqvText &text, MqvKey key) : mText(text)
{
    // A missing key leaves mLine at -1, so Next returns false at once. mItem starts at 0, so the
    // first Next takes item 1.
    mLine = text.FindMqvKey(key);
    if (mLine >= 0) {
        mItems = std::string(Trim(Word(text.KeyLine(key), 2, "=~")));
        mItemCount = WordCount(mItems, ",");
    }
}

void MqvValueList::Load(int line)
{
    mLine = line;
    mItem = 0;
    const std::string_view text = Trim(mText.Line(line));
    // A continuation line that begins with '~' contributes everything after it. Any other line
    // contributes its text after the first '=' or '~'.
    mItems = std::string(Trim(!text.empty() && text[0] == '~' ? text.substr(1) : Word(text, 2, "=~")));
    mItemCount = WordCount(mItems, ",");
}

void MqvValueList::NewLine()
{
    // Marking every item as used makes Next's loop load the following line.
    mItem = mItemCount;
}

bool MqvValueList::Next(double &value)
{
    if (mLine < 0)
        return false;
    // Lines with no items, such as blank lines, are passed over. The list ends only at the last
    // line of the text.
    while (mItem >= mItemCount) {
        if (mLine + 1 >= mText.LineCount())
            return false;
        Load(mLine + 1);
    }
    // Items are counted from 1, so the counter is advanced before it is used.
    value = FloatItem(mItems, ++mItem, ",");
    return true;
}

}  // namespace brisel
