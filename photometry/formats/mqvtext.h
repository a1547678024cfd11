// The text layer of the MQV measurement protocol: key lines, their values and items, and the
// intensity list that runs on over continuation lines. The text is held in memory; the file
// it came from is never changed (line ends CR LF, LF or CR are all read as they are).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisel {

// Key numbers of the format's key table.
enum MqvKey {
    mkFormatType = 1, mkFileName, mkDateTime, mkPlane, mkPurpose, mkNumber, mkName, mkMake,
    mkMaker, mkDims, mkLuminousDims, mkLuminousHeights, mkLouvre, mkReflector, mkTilt,
    mkSymmetry, mkComment, mkLampCount, mkLampTypes, mkLampFluxes, mkCIntervals,
    mkGammaIntervals, mkAngleCounts, mkMounting, mkMeans, mkPeaks, mkTurnTime, mkLampData,
    mkZero, mkCandela, mkErrorCause, mkAccessory,
};

class MqvText {
public:
    explicit MqvText(std::string_view text);

    // Index of the first line carrying the key, or -1. Every lookup searches from the start,
    // so keys may stand in any order; case does not matter.
    int FindMqvKey(MqvKey key) const;
    // That line prepared for taking apart (cut to 255 characters except the lamp data line,
    // a blank between the commas of every ",,"); empty when the key is missing.
    std::string KeyLine(MqvKey key) const;
    // The value: the text between the first '=' and the next one, trimmed.
    std::string Value(MqvKey key) const;
    // The rest of the key line after the key, its first '=' made a blank, trimmed.
    std::string Rest(MqvKey key) const;

    int LineCount() const { return int(mLines.size()); }
    // Line i cut to 255 characters.
    std::string_view Line(int i) const;

private:
    std::vector<std::string_view> mLines;
};

// Item n (from 1) of a text by the delimiters, as a float (first ',' read as '.'; 0 when not a
// number) or an integer (0 when not one).
double FloatItem(std::string_view text, int n, std::string_view delimiters);
long long IntItem(std::string_view text, int n, std::string_view delimiters);

// The intensity values: items by ',' of the key line's value, then of the following lines
// (after a leading '~', or the value after '=' of any other line).
class MqvValueList {
public:
    MqvValueList(const MqvText &text, MqvKey key);
    // Next value; false when the text has no more.
    bool Next(double &value);
    // Drops what is left of the current line: the next value comes from a new line.
    void NewLine();

private:
    void Load(int line);

    const MqvText &mText;
    int mLine = -1;
    std::string mItems;
    int mItem = 0;  // items of mItems used so far
    int mItemCount = 0;
};

}  // namespace brisel
