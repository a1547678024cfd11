// The IES reader, the editions and the luminous opening shapes.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "photometry/record/anglegrid.h"
#include "photometry/formats/ies.h"
#include "photometry/common/linereader.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/messagesink.h"
#include "photometry/common/numtext.h"
#include "photometry/formats/typeagrid.h"
#include "photometry/common/wordcursor.h"

namespace brisel {

namespace {

// A decimal word of the header lines; 0 when it is not a number a float can hold.
double Number(std::string_view word)
{
    return ParseFloatWord(word).value_or(0.0);
}

int Integer(std::string_view word)
{
    return int(std::clamp<int64_t>(IntOrZero(word), INT32_MIN, INT32_MAX));
}

int16_t Millimetres(double value, double factor)
{
    return int16_t(std::clamp<int64_t>(RoundEven(value * factor), -32767, 32767));
}

bool Ascending(const std::vector<float> &angles)
{
    return std::is_sorted(angles.begin(), angles.end());
}

class IesReader {
public:
    IesReader(PhotometricRecord &record, std::string_view text, bool claimed)
        : r(record), mText(text), mWords(text), mClaimed(claimed)
    {
    }

    bool Read();

private:
    // A refusal: key and text name it in the message table, with the file as %1, the line as %2
    // and the arguments from %3 on.
    bool Fail(const char *key, const char *text, std::vector<MessageArgument> arguments = {})
    {
        const std::string file = r.FileName.empty() ? std::string("IES data") : r.FileName;
        arguments.insert(arguments.begin(), {{file}, {std::to_string(mWords.Line())}});
        r.Messages().Error(MessageParts{key, text, std::move(arguments)});
        return false;
    }
    // The next count words on a fresh line (or the lines after it), each handed to
    // put(index, word), which may refuse it.
    template <class Put>
    bool EachWord(size_t count, const char *what, Put put)
    {
        mWords.FreshLine();
        std::string_view word;
        for (size_t k = 0; k < count; ++k) {
            if (!mWords.NextWord(word))
                return Fail("ENDSIN", "%1, line %2: the file ends in the %3", {{what, true}});
            if (!put(k, word))
                return false;
        }
        return true;
    }
    bool Words(std::vector<std::string_view> &words, size_t count, const char *what)
    {
        words.clear();
        return EachWord(count, what, [&words](size_t, std::string_view word) {
            words.push_back(word);
            return true;
        });
    }
    // The next count numbers, each handed to put(index, value); a word that is no number a
    // float can hold is refused with its line.
    template <class Put>
    bool EachNumber(size_t count, const char *what, Put put)
    {
        return EachWord(count, what, [&](size_t k, std::string_view word) {
            const std::optional<double> value = ParseFloatWord(word);
            if (!value)
                return Fail("NONUMBER", "%1, line %2: \"%3\" in the %4 is no number",
                            {{std::string(word)}, {what, true}});
            return put(k, *value);
        });
    }
    bool Numbers(std::vector<float> &values, int count, const char *what)
    {
        values.resize(size_t(count));
        return EachNumber(size_t(count), what, [&values](size_t k, double value) {
            values[k] = float(value);
            return true;
        });
    }
    // From the given line on, the TILT= line and its value in upper case, reading the keywords
    // before it when asked; false without one.
    bool ReadHeader(std::string_view line, bool keywords, std::string &tilt);
    bool SkipTiltData();
    bool ReadLampLine();
    bool ReadBallastLine(int edition);
    bool CheckCount(int count, const char *what);
    bool ReadCSystem();
    bool ReadBSystem();
    bool ReadASystem();
    // The candela values of one block, scaled to cd/klm and handed to put(index, value).
    template <class Put>
    bool Intensities(size_t count, Put put)
    {
        return EachNumber(count, "candela values", [&](size_t k, double value) {
            // Multiplying or dividing by 1 changes nothing: skipped for the common files that
            // need neither (relative photometry of 1000 lm, absolute photometry).
            if (mMultiplier != 1)
                value *= mMultiplier;
            if (mDivisor != 1)
                value /= mDivisor;
            if (!(std::fabs(value) <= FLT_MAX))
                return Fail("IESRANGE", "%1, line %2: a candela value times the multiplier and the ballast "
                                        "factor is beyond the float range");
            put(k, float(value));
            return true;
        });
    }

    PhotometricRecord &r;
    std::string_view mText;
    WordCursor mWords;
    bool mClaimed;  // the extension or the caller named IES
    bool mSeen[5] = {};
    double mMultiplier = 1;
    double mDivisor = 1;
    int mVertical = 0;
    int mHorizontal = 0;
    int mType = 1;
    std::vector<float> mVerticalAngles;
    std::vector<float> mHorizontalAngles;
};

bool IesReader::Read()
{
    // Data without a TILT= line are no IES file: refused without a message, so that trying
    // every reader in turn raises no false alarm, unless the extension or the first line
    // ("IESNA:LM-63-...") claims IES.
    std::string_view first;
    if (!mWords.NextLine(first))
        return mClaimed && Fail("IESEMPTY", "%1, line %2: the file is empty");
    const int edition = IesEditionOfFirstLine(first);

    std::string tilt;
    if (!ReadHeader(first, edition != 1986, tilt))
        return (mClaimed || edition != 1986) && Fail("IESTILT", "%1, line %2: the file ends before the TILT= line");
    if (tilt == "INCLUDE" && !SkipTiltData())
        return false;
    if (!ReadLampLine() || !ReadBallastLine(edition))
        return false;
    if (!Numbers(mVerticalAngles, mVertical, "vertical angles")
        || !Numbers(mHorizontalAngles, mHorizontal, "horizontal angles"))
        return false;
    if (!Ascending(mVerticalAngles))
        return Fail("IESVORDER", "%1, line %2: the vertical angles are not in ascending order");
    if (!Ascending(mHorizontalAngles))
        return Fail("IESHORDER", "%1, line %2: the horizontal angles are not in ascending order");
    if (mType != 2 && mType != 3
        && (mVerticalAngles.front() < 0 || mVerticalAngles.back() > 180 || mHorizontalAngles.front() < 0
            || mHorizontalAngles.back() > 360))
        return Fail("IESCANGLES", "%1, line %2: C-system angles outside 0..180 (vertical) or 0..360 (horizontal)");
    // Each candela value takes at least one character and one separator: a short file cannot
    // make the matrix grow beyond its own size.
    if (int64_t(mVertical) * mHorizontal * 2 - 1 > int64_t(mText.size()))
        return Fail("IESSHORT", "%1, line %2: the file is too short for %3 x %4 candela values",
                    {{std::to_string(mVertical)}, {std::to_string(mHorizontal)}});
    const bool read = mType == 2 ? ReadBSystem() : mType == 3 ? ReadASystem() : ReadCSystem();
    if (!read)
        return false;
    r.Format = uint8_t(IesFormatCode(edition));
    r.IesEdition = uint16_t(edition);
    r.BindLookups(r.Isym);
    return true;
}

bool IesReader::ReadHeader(std::string_view line, bool keywords, std::string &tilt)
{
    // One pass up to the TILT= line. On the way the keyword lines are read (not in the 1986
    // form): the first line of each keyword counts. [MORE] continues the keyword before it:
    // after [OTHER] it fills the next comment line. User keywords ([_...]) and keywords without
    // a field here are passed over.
    std::string_view lampCat;
    std::string_view issueDate;
    std::string_view date;
    int comment = -1;  // comment line the next [OTHER] or its [MORE] fills
    bool otherOpen = false;
    const auto keywordLine = [&](std::string_view text) {
        const std::string_view trimmed = Trim(text);
        const size_t close = trimmed.find(']');
        if (!trimmed.starts_with('[') || close == std::string_view::npos) {
            otherOpen = false;
            return;
        }
        const std::string_view keyword = trimmed.substr(0, close + 1);
        const auto is = [keyword](std::string_view upper) { return EqualsIgnoringCase(keyword, upper); };
        const std::string_view value = Trim(trimmed.substr(close + 1));
        const auto once = [&](auto &field, bool &seen) {
            if (!seen)
                field = value;
            seen = true;
        };
        const bool continued = is("[MORE]") && otherOpen;
        otherOpen = is("[OTHER]") || continued;
        if (otherOpen) {
            if (comment < 4)
                r.CommentLines[++comment] = value;
        } else if (is("[TEST]")) {
            once(r.ReportNumber, mSeen[0]);
        } else if (is("[MANUFAC]")) {
            once(r.CompanyIdent, mSeen[1]);
        } else if (is("[LUMCAT]")) {
            once(r.LuminaireNumber, mSeen[2]);
        } else if (is("[LUMINAIRE]")) {
            once(r.LuminaireName, mSeen[3]);
        } else if (is("[LAMP]")) {
            once(r.LampSets[0].LampType, mSeen[4]);
        } else if (is("[LAMPCAT]") && lampCat.empty()) {
            lampCat = value;
        } else if (is("[ISSUEDATE]") && issueDate.empty()) {
            issueDate = value;
        } else if (is("[DATE]") && date.empty()) {
            date = value;
        }
    };
    // The first line (the edition's, no keyword line) may already be the TILT= line.
    while (!IsIesTiltLine(line)) {
        if (keywords)
            keywordLine(line);
        if (!mWords.NextLine(line))
            return false;
    }
    if (keywords) {
        // Files that name the lamp only by its catalogue number keep that as the lamp type.
        if (!mSeen[4])
            r.LampSets[0].LampType = lampCat;
        r.DateUser = issueDate.empty() ? date : issueDate;
    }
    const std::string_view trimmed = Trim(line);
    tilt = UpperCase(Trim(trimmed.substr(trimmed.find('=') + 1)));
    return true;
}

bool IesReader::SkipTiltData()
{
    // Lamp-to-luminaire geometry, number of pairs, then the angles and the factors, which
    // may wrap over any number of lines: count numbers, not lines.
    std::vector<std::string_view> words;
    if (!Words(words, 2, "tilt data"))
        return false;
    const int pairs = Integer(words[1]);
    if (pairs < 0 || pairs > kMaxIesAngles)
        return Fail("IESTILTCOUNT", "%1, line %2: tilt angle count %3 out of range (0..%4)",
                    {{std::string(words[1])}, {std::to_string(kMaxIesAngles)}});
    std::string_view word;
    for (int i = 0; i < 2 * pairs; ++i) {
        if (!mWords.NextWord(word))
            return Fail("ENDSIN", "%1, line %2: the file ends in the %3", {{"tilt data", true}});
    }
    return true;
}

bool IesReader::CheckCount(int count, const char *what)
{
    if (count >= 1 && count <= kMaxIesAngles)
        return true;
    return Fail("IESCOUNT", "%1, line %2: number of %3 %4 out of range (1..%5)",
                {{what, true}, {std::to_string(count)}, {std::to_string(kMaxIesAngles)}});
}

bool IesReader::ReadLampLine()
{
    std::vector<std::string_view> w;
    if (!Words(w, 10, "lamp line"))
        return false;
    const int count = std::clamp(Integer(w[0]), 1, 255);
    const double lumens = Number(w[1]);
    mMultiplier = Number(w[2]);
    if (mMultiplier == 0)
        mMultiplier = 1;
    mVertical = Integer(w[3]);
    mHorizontal = Integer(w[4]);
    mType = Integer(w[5]);
    const int units = Integer(w[6]);
    if (!CheckCount(mVertical, "vertical angles") || !CheckCount(mHorizontal, "horizontal angles"))
        return false;

    LampSet &lamps = r.LampSets[0];
    r.LampSetCount = 1;
    r.LampCount = uint8_t(count);
    lamps.Count = uint8_t(count);
    if (lumens > 0) {
        // Relative photometry: candela of lamps of this flux, converted to cd/klm.
        const double total = lumens * count;
        if (total > FLT_MAX)
            return Fail("IESLUMENS", "%1, line %2: lumens per lamp out of range");
        lamps.FluxPerLamp = float(lumens);
        lamps.TotalFlux = float(total);
        mDivisor = total / 1000.0;
    } else {
        // Absolute photometry (-1, and any other value that is no flux): candela as read are
        // cd/klm of 1000 lm, until the record is normalised to its luminaire flux.
        lamps.FluxPerLamp = 1000.0f / float(count);
        lamps.TotalFlux = 1000;
        mDivisor = 1;
        r.AbsolutePhotometry = true;
    }
    // Type A (3) is read into the C system.
    r.PhotometricSystem = uint8_t(mType == 2 ? 1 : 0);

    const double factor = units == 1 ? 304.8 : units == 2 ? 1000.0 : 0.0;
    ApplyIesShape(r, Millimetres(Number(w[7]), factor), Millimetres(Number(w[8]), factor),
                  Millimetres(Number(w[9]), factor));
    return true;
}

bool IesReader::ReadBallastLine(int edition)
{
    std::vector<std::string_view> w;
    if (!Words(w, 3, "ballast line"))
        return false;
    // The candela values are multiplied by the ballast factor and, up to the 1995 edition, by
    // the ballast-lamp photometric factor (LM-63-1986 to -1995; from 2002 on the second value
    // is for future use, from 2019 the file generation type). A factor that is no positive
    // number counts as 1. The stated ballast factor stays with the record: the writer states
    // it again.
    const double ballast = Number(w[0]);
    const double lampFactor = edition <= 1995 ? Number(w[1]) : 1.0;
    r.BallastFactor = float(ballast);
    mMultiplier *= (ballast > 0 ? ballast : 1.0) * (lampFactor > 0 ? lampFactor : 1.0);
    // From 2019 on the second value is the file generation type (before: a factor of 1).
    r.IesFileGeneration = edition >= 2019 ? float(Number(w[1])) : 0.0f;
    r.LampSets[0].Wattage = int16_t(std::clamp<int64_t>(RoundEven(Number(w[2])), -32767, 32767));
    r.Facts.StatedWattage[0] = float(Number(w[2]));
    return true;
}

bool IesReader::ReadCSystem()
{
    const auto &h = mHorizontalAngles;
    int isym = h.size() == 1 ? 1 : IsymFromCRange(h.front(), h.back());
    // The 360 plane repeats the 0 plane: its block is not read.
    int planes = mHorizontal;
    if (planes > 1 && NearAngle(h.back(), 360))
        --planes;
    if (planes == 1)
        isym = 1;

    if (!CreateCGrid(r, isym, planes, h, mVerticalAngles))
        return Fail("IESMEMORY", "%1, line %2: not enough memory for the candela values");

    for (int i = 1; i <= planes; ++i) {
        float *row = r.Matrix.Row(i) + 1;
        if (!Intensities(size_t(mVertical), [row](size_t j, float value) { row[j] = value; }))
            return false;
    }
    return true;
}

bool IesReader::ReadBSystem()
{
    // The file has one block of vertical values per horizontal angle.
    if (!CreateBaGrid(r, mVerticalAngles, mHorizontalAngles))
        return Fail("IESMEMORY", "%1, line %2: not enough memory for the candela values");
    for (int j = 1; j <= mHorizontal; ++j) {
        if (!Intensities(size_t(mVertical), [&](size_t i, float value) { r.SetValue(int(i) + 1, j, value); }))
            return false;
    }
    FinishBaGrid(r);
    return true;
}

bool IesReader::ReadASystem()
{
    const size_t horizontal = size_t(mHorizontal), vertical = size_t(mVertical);
    std::vector<std::vector<float>> blocks(horizontal, std::vector<float>(vertical));
    for (std::vector<float> &block : blocks) {
        if (!Intensities(block.size(), [&block](size_t i, float value) { block[i] = value; }))
            return false;
    }
    std::string fault;
    return CreateGridFromTypeA(r, mVerticalAngles, mHorizontalAngles, blocks, fault)
           || Fail("IESTYPEA", "%1, line %2: %3", {{fault, true}});
}

}  // namespace

bool ReadIes(PhotometricRecord &record, const ReaderInput &input)
{
    std::string_view text = input.Bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return IesReader(record, text, input.Claimed).Read();
}

bool IsIesTiltLine(std::string_view line)
{
    const auto [start, end] = FirstWord(line);
    return start != std::string_view::npos && end - start >= 5 && EqualsIgnoringCase(line.substr(start, 5), "TILT=");
}

int IesEditionOfFirstLine(std::string_view line)
{
    // Real files space the line in many ways ("IESNA: LM-63-2002", "IESNA LM-63-1995",
    // "IESNA 91"), and some name the 2019 edition with the older "IESNA": compare without
    // blanks and colons.
    char head[16];
    size_t length = 0;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == ':' || c == '\r')
            continue;
        if (length == sizeof head)
            return 1986;  // longer than every edition line
        head[length++] = c;
    }
    for (const auto &[first, year] : {std::pair<std::string_view, int>{"IESNA91", 1991},
                                      {"IESNALM-63-1995", 1995},
                                      {"IESNALM-63-2002", 2002},
                                      {"IESLM-63-2019", 2019},
                                      {"IESNALM-63-2019", 2019}}) {
        if (EqualsIgnoringCase(std::string_view(head, length), first))
            return year;
    }
    return 1986;
}

int IesFormatCode(int edition)
{
    return edition <= 1986 ? lfIes86 : edition == 1991 ? lfIes91 : lfIes95;
}

std::string IesEditionName(int edition)
{
    return "IES LM-63-" + std::to_string(edition);
}

void ApplyIesShape(PhotometricRecord &record, int w, int l, int h)
{
    // The width of an IES file runs along its 90-270 axis and the length along 0-180, the
    // photometric horizontal (LM-63-1991 and -2002, "photometric horizontal", and the luminous
    // opening table of LM-63-2019); our length runs along C90-C270 and our width along C0-C180.
    w = std::clamp(w, -32767, 32767);
    l = std::clamp(l, -32767, 32767);
    h = std::clamp(h, -32767, 32767);
    // The header is packed: work on aligned copies of the two dimension arrays.
    int16_t lum[7], box[7];
    std::memcpy(lum, &record.LuminousDims, sizeof lum);
    std::memcpy(box, &record.LuminaireDims, sizeof box);
    const auto both = [&](int index, int value) { lum[index] = box[index] = int16_t(value); };
    const auto heights = [&](int value) {
        lum[dHeightC0] = int16_t(value);
        box[dHeight] = int16_t(value);
    };
    const int aw = std::abs(w), al = std::abs(l), ah = std::abs(h);
    int shape = 0;
    if (w < 0 && l == 0 && h == 0) {
        shape = 4;
        both(dDiameter, aw);
        box[dHeight] = 1;
    } else if (w < 0 && l == 0 && h < 0 && ah == aw) {
        shape = 3;
        both(dDiameter, aw);
        heights(aw);
    } else if (w < 0 && l == 0 && h > 0) {
        shape = 2;
        both(dDiameter, aw);
        heights(h);
    } else if (w < 0 && l != 0 && h != 0) {
        shape = h > 0 ? 7 : 8;
        both(dLength, aw);
        both(dWidth, al);
        heights(ah);
    } else if (w > 0 && l == 0 && h < 0) {
        shape = 6;
        both(dDiameter, ah);
        both(dLength, w);
    } else if (w > 0 && l != 0 && h >= 0) {
        shape = 1;
        both(dLength, w);
        both(dWidth, al);
        lum[dHeightC0] = int16_t(h);
        box[dHeight] = int16_t(h != 0 ? h : 1);
    } else if (w > 0 && l != 0 && h < 0) {
        shape = 8;
        both(dWidth, al);
        both(dLength, w);
        heights(ah);
    } else if (w == 0 && l != 0 && h < 0) {
        shape = 5;
        both(dDiameter, ah);
        both(dWidth, al);
    } else if (w == 0 && l == 0 && h == 0) {
        // A point source: the luminaire is drawn 1 mm across, but it has no luminous area.
        box[dDiameter] = 1;
        box[dHeight] = 1;
    }
    if (shape != 0)
        record.LuminousShape = uint8_t(shape);
    if (box[dHeight] == 0)
        box[dHeight] = 1;
    std::memcpy(&record.LuminousDims, lum, sizeof lum);
    std::memcpy(&record.LuminaireDims, box, sizeof box);
}

}  // namespace brisel
