/*
 * Reads an MQV text file, whose values sit behind keys, into a record. MqvReader::Read first
 * builds an MqvGrid from the symmetry, angle-count and interval keys and has the record create its
 * grid from it. It then reads the descriptive keys, and last the intensities, which are scaled,
 * averaged at the poles and mirrored. ReadLamps must run before ReadIntensities, because the flux
 * sum it leaves in mFluxSum sets the scale, and ReadMounting must run before Mirror, which acts on
 * mArmPosition. Fail reports a message and returns false, and each caller passes that false up, so
 * the read ends.
 */
#include "photometry/formats/mqv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "photometry/common/datetime.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/formats/mqvtext.h"
#include "photometry/common/numtext.h"
#include "photometry/formats/readercheck.h"

namespace brisel {

namespace {

// Upper bound on the number of gamma angles a file may declare.
constexpr int kMaxGamma = 1801;
// Upper bound on the entries of a gamma list built from several intervals, and on the number of
// steps in any one interval.
constexpr size_t kGammaListRoom = 2000;
constexpr int kMeasLamps = 5;  // names and fluxes
constexpr int kLampGroups = 6;  // the lamp data arrays

// The grid as the angle keys describe it.
struct MqvGrid {
    int R = 0;   // symmetry code
    int S = 0;   // C-planes
    int U = 0;   // gamma angles
    bool sweep = false;  // one plane swept through a full circle
    std::vector<float> gammas;  // when the intervals are not one
    // The grid handed to CreateGrid. Its GammaList points into gammas, so the MqvGrid must outlive
    // that call.
    GridSpec spec;
};

class MqvReader {
public:
    // The file name is copied at construction and used in every message.
    MqvReader(PhotometricRecord &record, const ReaderInput &input)
        : mRecord(record), mText(input.Bytes), mSize(input.Bytes.size()), mFileName(record.FileName)
    {
    }

    bool Read();

private:
    bool Fail(const char *message, MqvKey key) const
    {
        Report(message, key);
        return false;
    }
    // The message with the line of the key it concerns, where the file has that key; the
    // message is a term that the message table words.
    void Report(const char *message, MqvKey key) const
    {
        // FindMqvKey gives a 0-based line index, hence the +1 in the message; a negative index
        // means the key is absent.
        const int line = mText.FindMqvKey(key);
        if (line < 0)
            mRecord.Messages().Error(MessageParts{"MQVFAULT", "%1: %2", {{mFileName}, {message, true}}});
        else
            mRecord.Messages().Error(
                MessageParts{"MQVLINE", "%1, line %2: %3", {{mFileName}, {std::to_string(line + 1)}, {message, true}}});
    }

    bool ReadGrid(MqvGrid &grid) const;
    bool ReadCIntervals(MqvGrid &grid) const;
    bool ReadGammaIntervals(MqvGrid &grid) const;
    void ReadTexts();
    void ReadComment();
    void ReadLamps();
    void ReadDimensions();
    void ReadMounting();
    void ReadElectrical();
    void ReadDate();
    bool ReadIntensities(bool sweep);
    void FinishPoles();
    void Mirror();

    PhotometricRecord &mRecord;
    MqvText mText;
    size_t mSize;
    std::string mFileName;
    // The sum of measured lamp fluxes, set by ReadLamps. The default of 1000 leaves the
    // intensities unscaled.
    double mFluxSum = 1000;
    // Set by ReadMounting. It stays 0 when the file has no mounting key, and 0 makes Mirror
    // reverse the planes.
    int mArmPosition = 0;
};

bool MqvReader::ReadCIntervals(MqvGrid &grid) const
{
    if (mText.FindMqvKey(mkCIntervals) < 0)
        return Fail("the file gives no C intervals", mkCIntervals);
    const std::string value = mText.Value(mkCIntervals);
    // The first item counts the intervals; only the values 0 and 1 are read.
    const long long v = IntItem(value, 1, ";");
    GridSpec &g = grid.spec;
    if (v == 1) {
        // The step is the third comma field of the second item. For example, 24 planes with a step
        // of 15 make 360 and give planes 0 to 345.
        const double dc = FloatItem(Word(value, 2, ";"), 3, ",");
        if (RoundEven(grid.S * dc) != 360 || dc <= 0)
            return Fail("the C interval and the number of planes do not make the full circle", mkCIntervals);
        g.FirstC = 0;
        g.Dc = NarrowFloat(dc);
        g.LastC = NarrowFloat(360 - dc);
    } else if (v == 0) {
        if (grid.S != 1)
            return Fail("wrong number of C intervals", mkCIntervals);
        // For a single plane, symmetry code 1 makes it rotationally symmetric with Isym 1; any
        // other code gives one plane from 0 to 180.
        if (grid.R == 1) {
            g.FirstC = g.Dc = g.LastC = 0;
            g.Isym = 1;
        } else {
            g.FirstC = 0;
            g.Dc = 180;
            g.LastC = 180;
        }
    } else if (v > 1) {
        return Fail("only evenly spaced C-planes can be read", mkCIntervals);
    } else {
        return Fail("wrong number of C intervals", mkCIntervals);
    }
    return true;
}

bool MqvReader::ReadGammaIntervals(MqvGrid &grid) const
{
    if (mText.FindMqvKey(mkGammaIntervals) < 0)
        return Fail("the file gives no gamma intervals", mkGammaIntervals);
    const std::string value = mText.Value(mkGammaIntervals);
    // w counts the intervals. Interval k is item k + 1, because item 1 holds the count.
    const long long w = IntItem(value, 1, ";");
    GridSpec &g = grid.spec;
    const auto interval = [&](long long k, double &start, double &end, double &step) {
        const std::string_view item = Word(value, int(k + 1), ";");
        start = FloatItem(item, 1, ",");
        end = FloatItem(item, 2, ",");
        step = FloatItem(item, 3, ",");
        return !item.empty();
    };
    if (w <= 0)
        return Fail(w == 0 && grid.U == 1 ? "a single cone of gamma cannot be converted" : "wrong number of gamma intervals",
                    mkGammaIntervals);
    double start = 0, end = 0, step = 0;
    if (w == 1) {
        interval(1, start, end, step);
        g.FirstGamma = NarrowFloat(start);
        g.LastGamma = NarrowFloat(end);
        g.Dg = NarrowFloat(step);
        // An end of 360, compared in hundredths, marks the sweep layout. It is turned into 2
        // planes of 181 angles from 0 to 180, overriding the counts read before.
        if (RoundEven(100 * end) == 36000) {
            // The sweep layout holds 181 angles of one degree.
            if (RoundEven(100 * step) != 100)
                return Fail("wrong number of gamma intervals", mkGammaIntervals);
            grid.sweep = true;
            grid.S = 2;
            grid.U = 181;
            g.FirstGamma = 0;
            g.LastGamma = 180;
        }
        return true;
    }
    // Several intervals: a list of angles, each interval starting where the previous ended.
    for (long long k = 1; k <= w; ++k) {
        // Each interval needs a positive step, a finite start, an end not below the start and at
        // most 2000 steps.
        if (!interval(k, start, end, step) || !(step > 0) || !std::isfinite(start) || end < start
            || (end - start) / step > double(kGammaListRoom))
            return Fail("wrong number of gamma intervals", mkGammaIntervals);
        const int64_t n = RoundEven((end - start) / step);
        // Each later interval skips its start, which repeats the previous end. For example, 0,30,5
        // then 30,90,10 gives 0, 5, ..., 30 and 40, ..., 90: thirteen angles.
        for (int64_t i = k == 1 ? 0 : 1; i <= n; ++i) {
            if (grid.gammas.size() >= kGammaListRoom)
                return Fail("wrong number of gamma intervals", mkGammaIntervals);
            grid.gammas.push_back(NarrowFloat(start + i * step));
        }
    }
    // The list may hold more angles than U, but only the first U are used. LastGamma is therefore
    // the U-th angle, and Dg is the step of the last interval.
    if (grid.gammas.size() < size_t(grid.U))
        return Fail("the gamma intervals hold fewer angles than the file counts", mkGammaIntervals);
    g.FirstGamma = grid.gammas.front();
    g.LastGamma = grid.gammas[size_t(grid.U) - 1];
    g.Dg = NarrowFloat(step);
    // Bit 1 of GridFlags goes with a listed, not evenly spaced, set of gamma angles.
    g.GridFlags |= 1;
    return true;
}

bool MqvReader::ReadGrid(MqvGrid &grid) const
{
    // A missing symmetry key is reported but does not end the read, and R then stays 0. The code
    // is the second comma item, clamped to -1..255.
    if (mText.FindMqvKey(mkSymmetry) < 0)
        Report("the file gives no symmetry", mkSymmetry);
    else
        grid.R = int(std::clamp<long long>(IntItem(mText.Value(mkSymmetry), 2, ","), -1, 255));

    const std::string counts = mText.Value(mkAngleCounts);
    // Clamping keeps the counts within int; a value clamped to -1 then fails the check below.
    grid.S = int(std::clamp<long long>(IntItem(counts, 1, ","), -1, 1 << 20));
    grid.U = int(std::clamp<long long>(IntItem(counts, 2, ","), -1, 1 << 20));
    if (mText.FindMqvKey(mkAngleCounts) < 0 || grid.S < 1 || grid.U < 1)
        return Fail("the file gives no numbers of angles", mkAngleCounts);
    if (grid.U > kMaxGamma)
        return Fail("more than 1801 gamma angles", mkAngleCounts);
    if (mText.FindMqvKey(mkCandela) < 0)
        return Fail("the file gives no intensities", mkCandela);
    // The interval readers may change S and U (the sweep layout), so the size check comes after
    // them.
    if (!ReadCIntervals(grid) || !ReadGammaIntervals(grid))
        return false;
    // Every value takes at least a digit and a comma: a grid larger than that is not in the file.
    if (uint64_t(grid.S) * uint64_t(grid.U) > mSize / 2 || grid.S > 65535)
        return Fail("the file is too short for its numbers of angles", mkAngleCounts);
    grid.spec.Mc = grid.S;
    grid.spec.Ng = grid.U;
    // GammaList stays null unless several intervals built a list.
    grid.spec.GammaList = grid.gammas.empty() ? nullptr : &grid.gammas;
    return true;
}

void MqvReader::ReadComment()
{
    const int first = mText.FindMqvKey(mkComment);
    if (first < 0)
        return;
    int count = 0;
    const auto add = [&](std::string_view text) {
        // Empty texts are skipped, and at most five lines are kept.
        if (!text.empty() && count < 5)
            mRecord.CommentLines[count++] = text;
    };
    // The first line is the text after the key on the key's own line.
    add(mText.Rest(mkComment));
    // Continuation lines run until one whose trimmed text starts with '*'. Blank lines are
    // skipped, and every other line loses its first character before trimming.
    for (int i = first + 1; i < mText.LineCount(); ++i) {
        const std::string_view line = Trim(mText.Line(i));
        if (!line.empty() && line[0] == '*')
            break;
        if (!mText.Line(i).empty())
            add(Trim(mText.Line(i).substr(1)));  // the first character marks the continuation
    }
}

void MqvReader::ReadLamps()
{
    PhotometricRecord &r = mRecord;
    LampSet &set = r.LampSets[0];
    // The count is clamped to 0..255 and stored only when the key is present; otherwise the
    // record's earlier count is kept and used below.
    const int lamps = int(std::clamp<long long>(IntOrZero(Trim(mText.Value(mkLampCount))), 0, 255));
    if (mText.FindMqvKey(mkLampCount) >= 0)
        r.LampCount = uint8_t(lamps);
    const int count = r.LampCount;

    // Every name up to the count is read. The first five go to MeasLampName, and the lamp set
    // keeps the last one.
    if (mText.FindMqvKey(mkLampTypes) >= 0) {
        const std::string value = mText.Value(mkLampTypes);
        for (int k = 1; k <= count; ++k) {
            const std::string_view name = Trim(Word(value, k, ",;"));
            if (k <= kMeasLamps)
                r.MeasLampName[k - 1] = name;
            set.LampType = name;
        }
    }
    r.LampSetCount = 1;

    double sum = 0;
    if (mText.FindMqvKey(mkLampFluxes) >= 0) {
        const std::string value = mText.Value(mkLampFluxes);
        for (int k = 1; k <= count; ++k) {
            // Each item is "measured/nominal". The measured fluxes of all lamps are summed, while
            // only the first item sets the lamp set: 1200/1300,1180/1300 for 2 lamps gives a sum
            // of 2380, 1300 per lamp and 2600 in all.
            const std::string_view item = Word(value, k, ",;");
            const double flux = FloatItem(item, 1, "/");
            if (k <= kMeasLamps)
                r.MeasLampFlux[k - 1] = NarrowFloat(flux);
            sum += flux;
            if (k == 1) {
                const double nominal = FloatItem(item, 2, "/");
                set.FluxPerLamp = NarrowFloat(nominal);
                set.Count = uint8_t(count);
                set.TotalFlux = NarrowFloat(count * nominal);
            }
        }
    }
    // A sum that is not finite, or that rounds to 0 in hundredths, falls back to 1000, which keeps
    // the scale in ReadIntensities finite.
    mFluxSum = (std::isfinite(sum) && RoundEven(100 * sum) != 0) ? sum : 1000;

    r.InputPower = 0;
    if (mText.FindMqvKey(mkLampData) >= 0) {
        const std::string value = mText.Value(mkLampData);
        // Groups are split by ';' and their fields by ','. At most six groups are read, and field
        // 3 overrides the lamp names taken from the type list.
        for (int k = 1; k <= std::min(count, kLampGroups); ++k) {
            const std::string_view group = Word(value, k, ";");
            const auto field = [&](int n) { return Word(group, n, ","); };
            r.MeasLampNo[k - 1] = field(1);
            r.MeasBallastNo[k - 1] = field(2);
            if (k <= kMeasLamps)
                r.MeasLampName[k - 1] = field(3);
            r.MeasLampPower[k - 1] = field(4);
            // Input power sums field 4 read as an integer, with 0 where it is not one.
            // ReadElectrical may later replace InputPower, but Wattage is taken from this sum.
            r.InputPower = NarrowFloat(r.InputPower + double(IntOrZero(Trim(field(4)))));
            r.MeasLampField5[k - 1] = field(5);
            r.MeasLampField6[k - 1] = field(6);
            r.MeasLampField7[k - 1] = field(7);
            r.MeasLampField8[k - 1] = field(8);
        }
    }
    set.Wattage = RoundToInt16(r.InputPower);
}

void MqvReader::ReadDimensions()
{
    // The header is packed: its int16 arrays are written element by element, never by pointer.
    const auto fill = [&](MqvKey key, bool luminous, std::initializer_list<int> fields) {
        if (mText.FindMqvKey(key) < 0)
            return;
        const std::string value = mText.Value(key);
        int n = 1;
        for (const int field : fields) {
            // Items are taken in the order of the field list: mkDims "600,300,80,0" gives length
            // 600, width 300, height 80 and diameter 0.
            const int16_t dim = RoundToInt16(double(IntItem(value, n++, ",")));
            if (luminous)
                mRecord.LuminousDims[field] = dim;
            else
                mRecord.LuminaireDims[field] = dim;
        }
    };
    fill(mkDims, false, {dLength, dWidth, dHeight, dDiameter});
    fill(mkLuminousDims, true, {dLength, dWidth, dDiameter});
    fill(mkLuminousHeights, true, {dHeightC0, dHeightC90, dHeightC180, dHeightC270});
}

void MqvReader::ReadMounting()
{
    if (mText.FindMqvKey(mkMounting) < 0)
        return;
    const std::string value = mText.Value(mkMounting);
    // Item 2 is the mounting value, with negative values raised to 0.
    mRecord.MountingValue = NarrowFloat(std::max(0.0, FloatItem(value, 2, ",/;")));
    const long long arm = IntItem(value, 3, ",/;");
    // Any arm value other than 0 or 1 is taken as 1 and reported, without ending the read.
    mArmPosition = arm == 0 || arm == 1 ? int(arm) : 1;
    if (arm != 0 && arm != 1)
        Report("the arm position cannot be read (taken as up)", mkMounting);
}

void MqvReader::ReadElectrical()
{
    PhotometricRecord &r = mRecord;
    const auto positive = [](double v) { return NarrowFloat(std::max(0.0, v)); };
    if (mText.FindMqvKey(mkMeans) >= 0) {
        // The whole key line is split at '=', so fields 2 to 4 are the texts after the first,
        // second and third '='.
        const std::string line = mText.KeyLine(mkMeans);
        r.MeanVoltage = positive(FloatOrZero(Word(line, 2, "=")));
        r.MeanCurrent = positive(FloatOrZero(Word(line, 3, "=")));
        r.InputPower = positive(FloatOrZero(Word(line, 4, "=")));
    }
    if (mText.FindMqvKey(mkPeaks) >= 0) {
        const std::string value = mText.Value(mkPeaks);
        r.PeakValue1 = positive(FloatItem(value, 1, ",/;"));
        r.PeakValue2 = positive(FloatItem(value, 2, ",/;"));
    }
}

void MqvReader::ReadDate()
{
    if (mText.FindMqvKey(mkDateTime) < 0)
        return;
    const std::string value = mText.Value(mkDateTime);
    // Date and time are the first two items, each read in two-digit fields.
    const std::string date(Trim(Word(value, 1, ",/;")));
    const std::string time(Trim(Word(value, 2, ",/;")));
    const auto digits = [](const std::string &text, size_t at) {
        return text.size() >= at + 2 ? ParseInt(text.substr(at, 2)) : std::nullopt;
    };
    const auto d = digits(date, 0), m = digits(date, 2), y = digits(date, 4);
    double stamp = 0;
    if (d && m && y) {
        // Two-digit years below 81 are taken as 20xx: "150395" gives 1995-3-15 and "050312" gives
        // 2012-3-5.
        const long long year = *y < 81 ? 2000 + *y : 1900 + *y;
        const std::string iso = std::to_string(year) + "-" + std::to_string(*m) + "-" + std::to_string(*d);
        stamp = ParseShortDate(iso).value_or(0);  // not a day of the calendar: no date
    }
    const auto h = digits(time, 0), min = digits(time, 2);
    // A time "hhmm" adds a day fraction only to a valid date: "1430" adds 870/1440.
    if (stamp != 0 && h && min && *h >= 0 && *h < 24 && *min >= 0 && *min < 60)
        stamp += (*h * 60 + *min) / 1440.0;
    // A present key with an unreadable date sets the measurement date to 0.
    mRecord.MeasurementDate = stamp;
    // The third item names the editor and also fills DateUser.
    const std::string_view editor = Trim(Word(value, 3, ",/;"));
    mRecord.Editor = editor;
    mRecord.DateUser = editor;
}

void MqvReader::ReadTexts()
{
    PhotometricRecord &r = mRecord;
    const auto text = [&](MqvKey key, auto &field) {
        if (mText.FindMqvKey(key) >= 0)
            field = mText.Value(key);
    };
    if (mText.FindMqvKey(mkFileName) >= 0) {
        const std::string value = mText.Value(mkFileName);
        // The two items are swapped: "A;B" gives "B / A".
        r.ReportNumber = std::string(Trim(Word(value, 2, ";"))) + " / " + std::string(Trim(Word(value, 1, ";")));
    }
    text(mkName, r.LuminaireName);
    text(mkNumber, r.LuminaireNumber);
    text(mkPurpose, r.Destination);
    text(mkReflector, r.ReflectorText);
    if (mText.FindMqvKey(mkLouvre) >= 0)
        r.LouvreText = Word(mText.KeyLine(mkLouvre), 2, "=");  // untrimmed
    if (mText.FindMqvKey(mkMake) >= 0)
        r.MakeText = mText.Rest(mkMake);
}

bool MqvReader::ReadIntensities(bool sweep)
{
    PhotometricRecord &r = mRecord;
    const int mc = r.Mc, ng = r.Ng;
    MqvValueList values(mText, mkCandela);
    // Intensities are scaled to a flux sum of 1000, so a sum of 2000 halves each value; signs are
    // dropped.
    const double scale = 1000.0 / mFluxSum;
    bool complete = true;
    const auto next = [&]() {
        double v = 0;
        // Once a value is missing, complete stays false and later calls give 0 without consuming
        // values.
        complete = complete && values.Next(v);
        return NarrowFloat(std::fabs(v) * scale);
    };
    if (!sweep) {
        // The sweep of one gamma angle runs Dc, 2 Dc, ..., 360: the last value is plane 1.
        for (int j = 1; j <= ng && complete; ++j) {
            for (int m = 1; m <= mc; ++m)
                r.SetValue(m < mc ? m + 1 : 1, j, next());
        }
    } else {
        // From one step past the nadir up the C0 side, over the zenith, down the C180 side.
        for (int j = 2; j <= ng; ++j)
            r.SetValue(1, j, next());
        r.SetValue(2, ng, r.Value(1, ng));
        // The C180 side starts on a new line of the value list.
        values.NewLine();
        for (int j = ng - 1; j >= 1; --j)
            r.SetValue(2, j, next());
        // Plane 2 passes its nadir value to plane 1, so 360 values fill both planes.
        r.SetValue(1, 1, r.Value(2, 1));
    }
    // In the sweep layout, completeness is checked only here, after both runs.
    return complete ? true : Fail("the intensities end before the grid is full", mkCandela);
}

void MqvReader::FinishPoles()
{
    PhotometricRecord &r = mRecord;
    // Every plane gets the mean of the pole column: values 100 and 104 both become 102.
    const auto mean = [&](int j) {
        double sum = 0;
        for (int i = 1; i <= r.Mc; ++i)
            sum += r.Value(i, j);
        for (int i = 1; i <= r.Mc; ++i)
            r.SetValue(i, j, float(sum / r.Mc));
    };
    // The poles are compared in hundredths of a degree.
    if (RoundEven(100.0 * r.FirstGamma) == 0)
        mean(1);
    if (RoundEven(100.0 * r.LastGamma) == 18000)
        mean(r.Ng);
}

void MqvReader::Mirror()
{
    PhotometricRecord &r = mRecord;
    // Runs only for arm position 0 and at least 3 gamma angles. The pole columns 1 and Ng are left
    // as they are.
    if (mArmPosition != 0 || r.Ng < 3)
        return;
    std::vector<float> column(size_t(r.Mc) + 1);
    for (int j = 2; j < r.Ng; ++j) {
        // The column is copied first, because the planes are reordered in place.
        for (int i = 1; i <= r.Mc; ++i)
            column[size_t(i)] = r.Value(i, j);
        for (int i = 1; i <= r.Mc; ++i) {
            // Plane 1 keeps its value and planes 2 to Mc are reversed: with 24 planes, plane 2
            // takes plane 24 and plane 24 takes plane 2.
            const int from = r.Mc - i + 2;
            r.SetValue(i, j, column[size_t(from > r.Mc ? 1 : from)]);
        }
    }
}

bool MqvReader::Read()
{
    MqvGrid grid;
    if (!ReadGrid(grid))
        return false;
    // CreateGrid receives the file name and the grid spec; its failure is reported as a lack of
    // memory.
    if (!mRecord.CreateGrid(mFileName, grid.spec))
        return Fail("not enough memory for the intensities", mkAngleCounts);
    mRecord.Format = lfMqv;  // CreateGrid marks a record made in memory
    // Plausibility is checked before any descriptive key is read.
    if (!GridIsPlausible(mRecord))
        return Fail("the angles of the intervals are out of range", mkCIntervals);

    ReadTexts();
    static constexpr const char *kSymmetryTexts[] = {
        "asymmetrisch", "rotationssymmetrisch", "Symmetrie zu C0/C180", "Symmetrie zu C90/C270",
        "Symmetrie zu C0/C90",
    };
    // Codes outside 0..4 leave SymmetryText unchanged.
    if (grid.R >= 0 && grid.R <= 4)
        mRecord.SymmetryText = kSymmetryTexts[grid.R];
    if (mText.FindMqvKey(mkAccessory) >= 0)
        mRecord.AccessoryText = mText.Value(mkAccessory);
    ReadComment();
    ReadLamps();
    ReadDimensions();
    if (mText.FindMqvKey(mkMaker) >= 0)
        mRecord.CompanyIdent = mText.Value(mkMaker);
    ReadMounting();
    ReadElectrical();
    ReadDate();

    if (!ReadIntensities(grid.sweep))
        return false;
    // Poles are averaged before Mirror, which leaves the pole columns untouched.
    FinishPoles();
    Mirror();
    mRecord.BindLookups(mRecord.Isym);
    // These fixed header values are set only after a full read.
    mRecord.MeasurementPart = 1;
    mRecord.HeaderSize = 4096;
    mRecord.BlockFlags = 15;
    return true;
}

}  // namespace

bool ReadMqv(PhotometricRecord &record, const ReaderInput &input)
{
    // The reader is a temporary; once Read returns, its results live only in the record.
    return MqvReader(record, input).Read();
}

}  // namespace brisel
