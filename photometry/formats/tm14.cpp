/*
 * Reads and writes CIBSE TM14 text. The layout is twelve header lines, the vertical angles, the
 * horizontal angles, one intensity block per horizontal angle and an optional shape line.
 * Tm14Reader walks the text with one WordCursor. ReadHeader takes the twelve lines, and Read
 * checks the counts against the numbers actually present before anything is allocated. Read then
 * reads both angle lists, dispatches on system 1 (C) or 2 (B), checks the grid, binds lookups and
 * reads the shape line. Header faults are reported only when TM14 was claimed; later faults clear
 * the record but keep its file name. WriteTm14 writes the same layout, including the line-6 flux
 * form that WrittenLampFlux recognises.
 */
#include "photometry/formats/tm14.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "photometry/record/anglegrid.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/messagesink.h"
#include "photometry/common/numtext.h"
#include "photometry/formats/readercheck.h"
#include "photometry/common/wordcursor.h"

namespace brisel {

namespace {

// The lamp type of a lamp line "2 x TC-L 36W" (the writer's form): without the count.
std::string_view WithoutLampCount(std::string_view line)
{
    // A line without a leading count, or one made only of digits, is kept whole. For example, "2 x
    // TC-L 36W" gives "TC-L 36W", while "12 lamps" stays unchanged.
    const size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos)
        return line;
    const std::string_view rest = line.substr(digits);
    if (rest == " x")  // no lamp type: the trimmed line ends after the count
        return {};
    return rest.starts_with(" x ") ? Trim(rest.substr(3)) : line;
}

constexpr std::string_view kMark = "CIBSE/1";
constexpr std::string_view kFluxUnit = " lm";
constexpr size_t kFluxWidth = 7;

// The lamp flux of line 6 as our writer writes it ("   6700 lm"): a whole number of lumens,
// right-aligned in 7 characters; nothing for any other line.
std::optional<double> WrittenLampFlux(std::string_view line)
{
    // Lines under ten characters are rejected. For example, "   6700 lm" gives 6700, but "6700 lm"
    // is too short. Only digits are accepted, so signs and decimals give nothing.
    if (!line.ends_with(kFluxUnit) || line.size() < kFluxWidth + kFluxUnit.size())
        return std::nullopt;
    const std::string_view number = Trim(line.substr(0, line.size() - kFluxUnit.size()));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const double flux = FloatOrZero(number);
    return flux <= 1e9 ? std::optional<double>(flux) : std::nullopt;
}
// Faults found after the header are reported against this line number.
constexpr int kHeaderLines = 12;

std::string_view DataWord(std::string_view line, int n)
{
    return Word(line, n, kDataDelimiters);
}

double Number(std::string_view line, int n)
{
    return FloatOrZero(DataWord(line, n));
}

long long Integer(std::string_view line, int n)
{
    // A missing word reads as 0.
    return IntOrZero(Trim(DataWord(line, n)));
}

class Tm14Reader {
public:
    Tm14Reader(PhotometricRecord &record, std::string_view text, bool claimed)
        : r(record), mText(text), mWords(text), mClaimed(claimed)
    {
    }

    bool Read();

private:
    // Data of another format fails in the header: said only when the file claims to be TM14.
    // The refusals name the file as %1 and the line as %2 of their text, the arguments from %3 on.
    bool NotTm14(const char *key, const char *text, int line)
    {
        // Returns false whether or not a message is given, so the caller only learns that the text
        // was not read.
        if (mClaimed)
            Refuse(key, text, {}, line);
        return false;
    }
    void Refuse(const char *key, const char *text, std::vector<MessageArgument> arguments, int line)
    {
        // Falls back to "TM14 data" when the record has no file name.
        const std::string file = r.FileName.empty() ? std::string("TM14 data") : r.FileName;
        // The file and line become %1 and %2, so the caller's arguments start at %3.
        arguments.insert(arguments.begin(), {{file}, {std::to_string(line)}});
        r.Messages().Error(MessageParts{key, text, std::move(arguments)});
    }
    bool ReadHeader(int &system);
    // A fault after the header, where the file is TM14: said whatever named the format. The
    // record is cleared, keeping its file name.
    bool Broken(const char *key, const char *text, std::vector<MessageArgument> arguments, int line)
    {
        const std::string file = r.FileName;
        // Clear would drop the file name, so the name is saved first and restored afterwards.
        r.Clear();
        r.SetFileName(file);
        Refuse(key, text, std::move(arguments), line);
        return false;
    }
    bool Numbers(std::vector<float> &values, size_t count, const char *what)
    {
        mWords.FreshLine();
        values.clear();
        std::string_view word;
        while (values.size() < count && mWords.NextWord(word)) {
            const std::optional<double> value = ParseFloatWord(word);
            if (!value)
                return Broken("NONUMBER", "%1, line %2: \"%3\" in the %4 is no number",
                              {{std::string(word)}, {what, true}}, mWords.Line());
            values.push_back(float(*value));
        }
        return values.size() == count
               || Broken("ENDSIN", "%1, line %2: the file ends in the %3", {{what, true}}, mWords.Line());
    }
    bool ReadCSystem();
    bool ReadBSystem();
    void ReadShape();

    PhotometricRecord &r;
    std::string_view mText;
    WordCursor mWords;
    bool mClaimed;  // the extension or the caller named TM14
    int mVertical = 0;
    int mHorizontal = 0;
    std::vector<float> mVerticalAngles;
    std::vector<float> mHorizontalAngles;
};

bool Tm14Reader::ReadHeader(int &system)
{
    // Entry 0 is left unused, so lines[i] is header line i.
    std::string_view lines[kHeaderLines + 1];
    for (int i = 1; i <= kHeaderLines; ++i) {
        if (!mWords.NextLine(lines[i]))
            return NotTm14("TM14HEADER", "%1, line %2: the file ends before the 12th line of the header",
                           mWords.Line());
        lines[i] = ValueLine(lines[i]);
    }
    // The first word is upper-cased, so "cibse/1" is accepted too.
    if (UpperCase(Word(Trim(lines[1]), 1, " \t")) != kMark)
        return mClaimed
               && (Refuse("TM14MARK", "%1, line %2: the first line does not start with %3", {{std::string(kMark)}}, 1),
                   false);
    system = int(Integer(lines[9], 2));
    if (system != 1 && system != 2)
        return NotTm14("TM14SYSTEM", "%1, line %2: the photometric system (second number) is neither 1 nor 2", 9);

    r.ReportNumber = Trim(lines[2]);
    r.LuminaireNumber = Trim(lines[3]);
    r.LuminaireName = Trim(lines[4]);
    r.LampSetCount = 1;
    LampSet &set = r.LampSets[0];
    r.CommentLines[0] = Trim(lines[5]);
    set.LampType = WithoutLampCount(Trim(lines[5]));
    for (int k = 1; k <= 3; ++k)
        r.CommentLines[k] = Trim(lines[5 + k]);
    // Our writer puts the lamp flux into line 6 and the company into line 7; older files of
    // ours repeat the report number there. The free lines of other files stay comments.
    const std::optional<double> flux = WrittenLampFlux(lines[6]);
    if (const std::string_view company = Trim(lines[7]); flux && company != Trim(lines[2]))
        r.CompanyIdent = company;
    // If there is no recognised flux, or it is 0, the flux defaults to 1000 lm.
    set.TotalFlux = flux && *flux > 0 ? float(*flux) : 1000.0f;

    // The count is clamped to 0..255, and 0 becomes 1, so the division below is never by zero. For
    // example, 2 lamps and 6700 lm give 3350 per lamp.
    const int count = int(std::clamp<long long>(Integer(lines[9], 1), 0, 255));
    set.Count = uint8_t(count == 0 ? 1 : count);
    r.LampCount = set.Count;
    set.FluxPerLamp = set.TotalFlux / set.Count;
    // Metres are converted to millimetres. For example, 0.6 gives 600.
    r.LuminaireDims[dWidth] = RoundToInt16(1000 * Number(lines[9], 3));
    r.LuminaireDims[dLength] = RoundToInt16(1000 * Number(lines[9], 4));
    r.LuminaireDims[dHeight] = RoundToInt16(1000 * Number(lines[9], 5));

    const double power = Number(lines[10], 2), second = Number(lines[10], 3);
    r.InputPower = NarrowFloat(power);
    set.Wattage = RoundToInt16(power);
    if (second != 0)
        r.Tm14PowerRatio = NarrowFloat(power / second);
    r.MeasurementTilt = NarrowFloat(Number(lines[11], 1));
    // Clamping keeps huge values inside int and still outside 1..65535, so Read refuses them.
    mVertical = int(std::clamp<long long>(Integer(lines[12], 1), -1, 65536));
    mHorizontal = int(std::clamp<long long>(Integer(lines[12], 2), -1, 65536));
    return true;
}

bool Tm14Reader::ReadCSystem()
{
    const int planes = mHorizontal;
    std::vector<float> &c = mHorizontalAngles;
    // Descending horizontal angles: the blocks come in the same order, so both are turned
    // round and the planes are stored ascending.
    const bool reversed = planes > 1 && c.back() < c.front();
    // For example, c = 90, 60, 30, 0 becomes 0, 30, 60, 90, and block 1 is then stored as plane 4.
    if (reversed)
        std::reverse(c.begin(), c.end());
    // A single plane always gets symmetry 1.
    const int isym = planes == 1 ? 1 : IsymFromCRange(c.front(), c.back());
    if (!CreateCGrid(r, isym, planes, c, mVerticalAngles))
        return Broken("TM14MEMORY", "%1, line %2: not enough memory for the intensities", {}, kHeaderLines);
    std::vector<float> block;
    for (int k = 1; k <= planes; ++k) {
        if (!Numbers(block, size_t(mVertical), "intensities"))
            return false;
        const int plane = reversed ? planes - k + 1 : k;
        for (int j = 1; j <= mVertical; ++j)
            r.SetValue(plane, j, block[size_t(j - 1)]);
    }
    return true;
}

bool Tm14Reader::ReadBSystem()
{
    // Each block is one column j of mVertical values, filling rows i.
    if (!CreateBaGrid(r, mVerticalAngles, mHorizontalAngles))
        return Broken("TM14MEMORY", "%1, line %2: not enough memory for the intensities", {}, kHeaderLines);
    std::vector<float> block;
    for (int j = 1; j <= mHorizontal; ++j) {
        if (!Numbers(block, size_t(mVertical), "intensities"))
            return false;
        for (int i = 1; i <= mVertical; ++i)
            r.SetValue(i, j, block[size_t(i - 1)]);
    }
    FinishBaGrid(r);
    // FinishBaGrid runs on the filled grid before the system is set to B.
    r.PhotometricSystem = 1;
    return true;
}

void Tm14Reader::ReadShape()
{
    // The line after the data: shape code and the areas (m2) seen from below, from C0 and
    // from C90.
    std::string_view line;
    // The shape line is optional. If it is missing, or does not hold exactly four words, the shape
    // is 0 and all dimensions stay as the header set them.
    if (!mWords.NextLine(line) || WordCount(ValueLine(line), kDataDelimiters) != 4) {
        r.LuminousShape = 0;
        return;
    }
    line = ValueLine(line);
    // File codes 1..4 map to 1, 3, 2 and 5. Any other code, such as the writer's 100, gives 0.
    static constexpr uint8_t kShapes[] = {0, 1, 3, 2, 5};
    const long long code = Integer(line, 1);
    r.LuminousShape = code >= 1 && code <= 4 ? kShapes[code] : 0;
    const double a = Number(line, 2), b = Number(line, 3), c = Number(line, 4);

    const double length = r.LuminaireDims[dLength], width = r.LuminaireDims[dWidth];
    if (r.LuminousShape == 1) {
        if (length == 0 || width == 0 || a < 0)
            return;
        // The area a (m2) is split in the luminaire's length-to-width ratio. For example, a = 0.18
        // with 600 x 300 mm gives ratio 2, and sqrt(0.36) = 0.6 gives a length of 600 and a width
        // of 300. Then b = 0.03 gives a height of 1000 * 0.03 / 0.6 = 50 mm.
        const double ratio = length / width;
        if (ratio <= 0)
            return;
        const int16_t luminousLength = RoundToInt16(1000 * std::sqrt(a * ratio));
        const int16_t luminousWidth = RoundToInt16(luminousLength / ratio);
        r.LuminousDims[dLength] = luminousLength;
        r.LuminousDims[dWidth] = luminousWidth;
        if (b != 0 && luminousLength != 0)
            r.LuminousDims[dHeightC0] = RoundToInt16(1000 * b / (luminousLength / 1000.0));
        else if (c != 0 && luminousWidth != 0)
            r.LuminousDims[dHeightC0] = RoundToInt16(1000 * c / (luminousWidth / 1000.0));
    } else if (r.LuminousShape == 2 || r.LuminousShape == 3) {
        // A diameter written as the width with a length of 0 comes back here. For example, a =
        // 0.0314159 gives sqrt(0.04) = 0.2, so d = 200 mm. Shape 2 with b = 0.01 then gets a
        // height of 1e6 * 0.01 / 200 = 50 mm.
        r.LuminaireDims[dDiameter] = int16_t(length != 0 ? length : width);
        r.LuminaireDims[dLength] = r.LuminaireDims[dWidth] = 0;
        if (a < 0)
            return;
        const int16_t d = RoundToInt16(1000 * std::sqrt(4 * a / kPi));
        r.LuminousDims[dDiameter] = d;
        if (r.LuminousShape == 3)
            r.LuminousDims[dHeightC0] = d;
        else if (d != 0)
            r.LuminousDims[dHeightC0] = RoundToInt16(1e6 * b / d);
    }
}

bool Tm14Reader::Read()
{
    int system = 0;
    if (!ReadHeader(system))
        return false;

    // Every count must be matched by numbers in the file before anything is allocated.
    if (mVertical < 1 || mHorizontal < 1 || mVertical > 65535 || mHorizontal > 65535)
        return Broken("TM14COUNTS",
                      "%1, line %2: the numbers of vertical and horizontal angles %3 and %4 are not both in 1..65535",
                      {{std::to_string(mVertical)}, {std::to_string(mHorizontal)}}, kHeaderLines);
    // Counts every word after the header, the shape line included.
    int64_t words = 0;
    std::string_view line;
    for (LineCursor rest = mWords.Lines(); rest.Next(line);)
        words += WordCount(line, kDataDelimiters);
    // Needed are V vertical angles, H horizontal angles and H blocks of V values, giving V + H(V +
    // 1). For example, V = 19 and H = 24 need 499. int64 is used because 65535 x 65536 overflows
    // int32.
    const int64_t needed = int64_t(mVertical) + int64_t(mHorizontal) * (mVertical + 1);
    if (words < needed)
        return Broken("TM14SHORT", "%1, line %2: the file holds %3 numbers after the header, %4 x %5 angles need %6",
                      {{std::to_string(words)},
                       {std::to_string(mVertical)},
                       {std::to_string(mHorizontal)},
                       {std::to_string(needed)}},
                      kHeaderLines);

    if (!Numbers(mVerticalAngles, size_t(mVertical), "vertical angles")
        || !Numbers(mHorizontalAngles, size_t(mHorizontal), "horizontal angles"))
        return false;
    if (!(system == 2 ? ReadBSystem() : ReadCSystem()))
        return false;
    // Checked before the lookups are bound.
    if (!GridIsPlausible(r))
        return Broken("TM14ANGLES", "%1, line %2: the angles are out of range", {}, kHeaderLines + 1);
    r.BindLookups(r.Isym);
    ReadShape();
    return true;
}

// Values in fixed notation with one decimal, each followed by a blank; a line is ended before
// a value when it already holds more than 64 characters.
void WriteList(std::string &out, int count, const auto &value)
{
    // For example, a line already holding 65 characters is ended before the next value is added.
    std::string line;
    for (int k = 1; k <= count; ++k) {
        if (line.size() > 64) {
            out += line + "\r\n";
            line.clear();
        }
        line += FormatFixed(value(k), 1) + " ";
    }
    out += line + "\r\n";
}

// Converts millimetres to metres. For example, 600 gives "0.600".
std::string Metres(int millimetres)
{
    return FormatFixed(millimetres / 1000.0, 3);
}

}  // namespace

bool ReadTm14(PhotometricRecord &record, const ReaderInput &input)
{
    return Tm14Reader(record, input.Bytes, input.Claimed).Read();
}

bool WriteTm14(PhotometricRecord &r, std::string &out)
{
    // Invalid or empty records are refused without writing anything.
    if (!r.Valid || r.Mc < 1 || r.Ng < 1)
        return false;
    const LampSet &set = r.LampSets[0];
    const auto line = [&](std::string_view text) { out.append(text).append("\r\n"); };
    line(kMark);
    line(r.ReportNumber.View());
    line(r.LuminaireNumber.View());
    line(r.LuminaireName.View());
    const std::string count = std::to_string(std::max<int>(set.Count, 1));  // 0 reads back as 1
    const std::string lamps = count + " x " + set.LampType.Str();
    // The lamp line is cut to 70 characters.
    line(std::string_view(lamps).substr(0, 70));
    // Written in the form WrittenLampFlux accepts. For example, 6700 gives "   6700 lm".
    line(PadLeft(FormatFixed(set.TotalFlux, 0), kFluxWidth) + std::string(kFluxUnit));
    line(r.CompanyIdent.View());
    line(r.CommentLines[0].View());

    std::string dims = count + " " + std::to_string(r.PhotometricSystem + 1) + " ";
    if (r.LuminaireDims[dDiameter] != 0)
        dims += Metres(r.LuminaireDims[dDiameter]) + " 0 " + Metres(r.LuminaireDims[dHeight]);
    else
        dims += Metres(r.LuminaireDims[dWidth]) + " " + Metres(r.LuminaireDims[dLength]) + " "
            + Metres(r.LuminaireDims[dHeight]);
    line(dims);
    line("1.0 " + std::to_string(set.Wattage) + " " + std::to_string(set.Wattage));
    line("0");

    // The file lists its vertical angles first and holds one block per horizontal angle: in
    // the C system these are the gamma angles and the planes, in the B system the rows and
    // the columns.
    const bool bSystem = r.PhotometricSystem == 1;
    const int vertical = bSystem ? r.Mc : r.Ng, horizontal = bSystem ? r.Ng : r.Mc;
    // In the C system the matrix is indexed (plane, gamma), so the indices are swapped. Row 0 and
    // column 0 give the angles.
    const auto cell = [&](int v, int h) { return bSystem ? r.Value(v, h) : r.Value(h, v); };
    line(std::to_string(vertical) + " " + std::to_string(horizontal));
    WriteList(out, vertical, [&](int v) { return cell(v, 0); });
    WriteList(out, horizontal, [&](int h) { return cell(0, h); });
    for (int h = 1; h <= horizontal; ++h)
        WriteList(out, vertical, [&](int v) { return cell(v, h); });

    if (LuminanceAvailable(r)) {
        const auto area = [&](double gamma, double c) { return PadLeft(FormatFixed(ProjectedArea(r, gamma, c), 3), 5); };
        // Shape code 1 is written when there is a luminous length, otherwise 3, which reads back
        // as shape 2. The areas are projected at (gamma, C) = (0, 0), (90, 0) and (90, 90).
        line(std::string(r.LuminousDims[dLength] != 0 ? "1 " : "3 ") + area(0, 0) + " " + area(90, 0) + " "
             + area(90, 90));
    } else {
        line("100 0 0 0");
    }
    return true;
}

}  // namespace brisel
