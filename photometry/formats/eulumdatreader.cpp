// EULUMDAT reader: the header lines, the lamp sets, the angle lists and the intensities.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "photometry/common/datetime.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/common/linereader.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/messagesink.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

// Lines 1..7 decide whether a file is EULUMDAT at all; failures there stay silent.
constexpr int kRecognisedAfterLine = 7;
constexpr int kMaxLampSetsKept = 5;

class EulumdatReader {
public:
    EulumdatReader(PhotometricRecord &record, const ReaderInput &input)
        : R(record), mInput(input), mCursor(input.Bytes) {}

    bool Read();

private:
    bool ReadGrid();
    bool CheckPlaneCount();
    void SetStoredPlanes();
    std::string Where() const { return R.FileName.empty() ? std::string("EULUMDAT data") : R.FileName; }
    void ReadMeasurementDate();
    bool ReadDimensions();
    bool ReadFactors();
    bool ReadLampSets();
    bool EnoughLinesFor(int64_t count);
    bool ReadCAngles();
    bool ReadGammaAngles();
    bool ReadIntensities();

    // Next line; at the end of the data false with a message (silent in lines 1..7 unless the
    // file claims to be EULUMDAT).
    bool Next(std::string_view &line);
    bool Skip(int64_t count);
    template <size_t N> bool Text(PString<N> &field);
    bool Float(float &value, const char *key, const char *text);
    bool Int(int32_t &value, const char *key, const char *text);
    // Reports text with the file and the line; returns false.
    // A refusal: key and text name it in the message table, with the file as %1, the line as %2
    // and the arguments from %3 on.
    bool Fail(const char *key, const char *text, std::vector<MessageArgument> arguments = {}, int line = 0);

    PhotometricRecord &R;
    const ReaderInput &mInput;
    LineCursor mCursor;
    int mFileMc = 0;       // C-planes of the full circle as the file counts them
    std::string mDcText;   // Dc as the file writes it
    double mFactor = 1.0;  // conversion factor of the intensities
};

bool EulumdatReader::Next(std::string_view &line)
{
    if (mCursor.Next(line))
        return true;
    if (mInput.Claimed || mCursor.LineNumber() >= kRecognisedAfterLine)
        Fail("EULEND", "unexpected end of file (%1, line %2)", {}, mCursor.LineNumber() + 1);
    return false;
}

bool EulumdatReader::Skip(int64_t count)
{
    std::string_view line;
    for (int64_t i = 0; i < count; ++i) {
        if (!Next(line))
            return false;
    }
    return true;
}

template <size_t N>
bool EulumdatReader::Text(PString<N> &field)
{
    std::string_view line;
    if (!Next(line))
        return false;
    field.Assign(Trim(ValueLine(line)));
    return true;
}

bool EulumdatReader::Float(float &value, const char *key, const char *text)
{
    std::string_view line;
    if (!Next(line))
        return false;
    return ReadFloatLine(line, value) || Fail(key, text);
}

bool EulumdatReader::Int(int32_t &value, const char *key, const char *text)
{
    std::string_view line;
    if (!Next(line))
        return false;
    return ReadIntLine(line, value) || Fail(key, text);
}

bool EulumdatReader::Fail(const char *key, const char *text, std::vector<MessageArgument> arguments, int line)
{
    arguments.insert(arguments.begin(), {{Where()}, {std::to_string(line ? line : mCursor.LineNumber())}});
    R.Messages().Error(MessageParts{key, text, std::move(arguments)});
    return false;
}

bool EulumdatReader::ReadGrid()
{
    std::string_view line;
    if (!Next(line))
        return false;
    R.CompanyIdent.Assign(Trim(ValueLine(line)));

    int32_t ityp = 0, isym = 0, mcf = 0, ng = 0;
    float dc = 0, dg = 0;
    std::string dcText;
    // Data of another format fails here: said only when the file claims to be EULUMDAT.
    const auto notANumber = [&](const char *what) {
        return mInput.Claimed && Fail("EULNUMBER", "%3 cannot be read as a number (%1, line %2)", {{what, true}});
    };
    const auto intLine = [&](int32_t &v, const char *what) {
        return Next(line) && (ReadIntLine(line, v) || notANumber(what));
    };
    const auto floatLine = [&](float &v, const char *what) {
        return Next(line) && (ReadFloatLine(line, v) || notANumber(what));
    };
    if (!intLine(ityp, "type indicator Ityp") || !intLine(isym, "symmetry indicator Isym")
        || !intLine(mcf, "number of C-planes Mc") || !floatLine(dc, "distance between C-planes Dc"))
        return false;
    dcText = Trim(ValueLine(line));
    if (!intLine(ng, "number of gamma angles Ng") || !floatLine(dg, "distance between gamma angles Dg"))
        return false;

    if (isym < 0 || isym > 4)
        return Fail("EULISYM", "symmetry indicator Isym %3 not in 0..4 (%1, line %2)", {{std::to_string(isym)}}, 3);
    if (mcf < 0 || mcf > kMaxEulumdatPlanes || (mcf == 0 && isym != 1))
        return Fail("EULMC", "number of C-planes Mc %3 not in 1..%4 (%1, line %2)",
                    {{std::to_string(mcf)}, {std::to_string(kMaxEulumdatPlanes)}}, 4);
    const bool cEven = RoundEven(100.0 * dc) != 0;
    const int64_t fullCircle = cEven ? RoundEven(360.0 / dc) : 0;
    if (cEven && isym != 1 && (fullCircle < 1 || fullCircle > kMaxEulumdatPlanes))
        return Fail("EULDC", "distance between C-planes Dc %3 out of range (%1, line %2)", {{dcText}}, 5);
    if (ng < 1 || ng > kMaxEulumdatGammas)
        return Fail("EULNG", "number of gamma angles Ng %3 not in 1..%4 (%1, line %2)",
                    {{std::to_string(ng)}, {std::to_string(kMaxEulumdatGammas)}}, 6);

    R.Ityp = uint8_t(std::clamp(ityp, 0, 255));
    R.Isym = uint8_t(isym);
    R.Ng = uint16_t(ng);
    R.Dc = dc;
    R.Dg = dg;
    R.GridFlags = uint8_t((RoundEven(100.0 * dg) == 0 ? 1 : 0) | (cEven ? 0 : 2));
    mFileMc = mcf;
    mDcText = dcText;
    R.Facts.GridStated = true;
    R.Facts.StatedMc = mcf;
    R.Facts.StatedDc = dc;
    R.Facts.StatedDg = dg;
    return true;
}

bool EulumdatReader::CheckPlaneCount()
{
    // Without symmetry the file holds a block for each of its Mc planes, and Mc planes of Dc
    // degrees must make the full circle. When they do not, the file's own list of Mc angles
    // decides, if it ascends through [0, 360); else nothing says where the blocks belong.
    // (With a symmetry the stored planes follow from Dc alone.)
    const bool cEven = !(R.GridFlags & 2);
    if (!cEven || R.Isym != 0 || RoundEven(100.0 * mFileMc * R.Dc) == 36000)
        return true;
    LineCursor probe = mCursor;
    std::string_view line;
    float before = -1;
    for (int k = 0; k < mFileMc; ++k) {
        float c = 0;
        if (!probe.Next(line))
            return true;  // the end of the data is reported where the angles are read
        if (!ReadFloatLine(line, c) || !(c > before) || c >= 360)
            return Fail("EULCIRCLE",
                        "number of C-planes Mc %3 and distance between C-planes Dc %4 do not make a full circle, "
                        "and the C angles fit neither (%1, line %2)",
                        {{std::to_string(mFileMc)}, {mDcText}}, 5);
        before = c;
    }
    R.Messages().Information(Where() + ": distance between C-planes Dc " + mDcText + " does not fit Mc "
                             + std::to_string(mFileMc) + "; the file's C angles are used");
    R.GridFlags = uint8_t(R.GridFlags | 2);
    R.Dc = 0;
    return true;
}

void EulumdatReader::SetStoredPlanes()
{
    // The stored planes: only the part of the circle the symmetry needs.
    const int mcf = mFileMc;
    const double dc = R.Dc;
    int mc = 1;
    if (!(R.GridFlags & 2)) {
        switch (R.Isym) {
        case 0: R.FirstC = 0; R.LastC = float(360 - dc); mc = int(std::min<int64_t>(mcf, RoundEven(360.0 / dc))); break;
        case 1: R.FirstC = R.LastC = 0; R.Dc = 0; mc = 1; break;
        case 2: R.FirstC = 0; R.LastC = 180; mc = int(RoundEven(180.0 / dc)) + 1; break;
        case 3: R.FirstC = 90; R.LastC = 270; mc = int(RoundEven(180.0 / dc)) + 1; break;
        default: R.FirstC = 0; R.LastC = 90; mc = int(RoundEven(90.0 / dc)) + 1; break;
        }
    } else {
        switch (R.Isym) {
        case 0: mc = mcf; break;
        case 1: mc = 1; break;
        case 2:
        case 3: mc = mcf / 2 + 1; break;
        default: mc = mcf / 4 + 1; break;
        }
    }
    R.Mc = uint16_t(mc);
}

void EulumdatReader::ReadMeasurementDate()
{
    const std::string_view text = Trim(R.DateUser.View());
    const auto prefix = [&](size_t n) { return text.substr(0, std::min(n, text.size())); };
    if (const auto date = ParseShortDate(prefix(10))) {
        R.MeasurementDate = *date;
        return;
    }
    const auto orFileDate = [this](std::optional<double> parsed) {
        return parsed ? *parsed : mInput.FileDate ? *mInput.FileDate : DateTimeNow();
    };
    double date = orFileDate(ParseShortDate(prefix(8)));
    if (date < 0)
        date = orFileDate(ParseShortDate(prefix(9)));
    if (date < 0)
        date = DateTimeNow();
    R.MeasurementDate = date;
}

bool EulumdatReader::ReadDimensions()
{
    int16_t dims[9];
    std::string_view line;
    for (int16_t &d : dims) {
        if (!Next(line))
            return false;
        if (!ReadDimLine(line, d))
            return Fail("EULDIMENSIONS", "error reading luminaire dimensions (%1, line %2)");
    }
    // A width of 0 means a round shape: the length line holds the diameter. The header is
    // packed, so its fields are set one by one, never through pointers.
    const bool roundLuminaire = dims[1] == 0, roundArea = dims[4] == 0;
    R.LuminaireDims[dLength] = roundLuminaire ? 0 : dims[0];
    R.LuminaireDims[dWidth] = dims[1];
    R.LuminaireDims[dDiameter] = roundLuminaire ? dims[0] : 0;
    R.LuminaireDims[dHeight] = dims[2];
    R.LuminousDims[dLength] = roundArea ? 0 : dims[3];
    R.LuminousDims[dWidth] = dims[4];
    R.LuminousDims[dDiameter] = roundArea ? dims[3] : 0;
    for (int k = 0; k < 4; ++k)
        R.LuminousDims[dHeightC0 + k] = dims[5 + k];
    return true;
}

bool EulumdatReader::ReadFactors()
{
    float downward = 0, lor = 0, factor = 0;
    if (!Float(downward, "EULDOWNWARD", "error reading downward flux (%1, line %2)")
        || !Float(lor, "EULLOR", "error reading LOR (%1, line %2)")
        || !Float(factor, "EULFACTOR", "error reading factor (%1, line %2)"))
        return false;
    R.DownwardFraction = downward / 100;
    R.LOR = lor;
    mFactor = RoundEven(1000.0 * factor) == 0 ? 1.0 : double(factor);
    std::string_view line;
    if (!Next(line))
        return false;
    float tilt = 0;
    ReadFloatLine(line, tilt);  // an unreadable tilt is 0
    R.MeasurementTilt = tilt;
    return true;
}

bool EulumdatReader::ReadLampSets()
{
    int32_t sets = 0;
    if (!Int(sets, "EULLAMPSETS", "error reading default lamps (%1, line %2)"))
        return false;
    // A file without a lamp set is read (its intensities stand); the data checks say that it
    // has no lamp flux.
    if (sets < 0)
        return Fail("EULSETCOUNT", "number of lamp sets n %3 is below 0 (%1, line %2)", {{std::to_string(sets)}});
    const int kept = std::min(sets, kMaxLampSetsKept);
    R.LampSetCount = uint8_t(kept);
    for (int k = 0; k < kept; ++k) {
        LampSet &set = R.LampSets[k];
        int32_t count = 0;
        float flux = 0;
        if (!Int(count, "EULLAMPNO", "error reading lampno (%1, line %2)"))
            return false;
        // A negative count marks absolute photometry: the flux is the luminaire's.
        const int lamps = std::min(std::abs(count), 255);
        if (k == 0) {
            R.LampCount = uint8_t(lamps);
            R.AbsolutePhotometry = count < 0;
        }
        if (!Text(set.LampType) || !Float(flux, "EULLAMPFLUX", "error reading lamp flux (%1, line %2)"))
            return false;
        set.Count = uint8_t(lamps == 0 ? 1 : lamps);
        set.TotalFlux = flux;
        set.FluxPerLamp = flux / set.Count;
        if (!Text(set.Colour) || !Text(set.ColourRendering))
            return false;
        std::string_view line;
        if (!Next(line))
            return false;
        float watts = 0;
        if (!ReadFloatLine(line, watts)) {
            Fail("EULLAMPPOWER", "error reading lamp power (%1, line %2)");
            watts = 1;
        }
        set.Wattage = int16_t(std::clamp<int64_t>(RoundEven(watts), INT16_MIN, INT16_MAX));
        R.Facts.StatedWattage[size_t(k)] = watts;
    }
    // Six lines per set beyond the fifth, then the ten direct ratios (derived on writing).
    return Skip(6 * int64_t(sets - kept) + 10);
}

// True when the data holds at least count more lines; otherwise reports the end of the file
// before anything is allocated for them. Every line takes a byte, so only data with fewer
// bytes than lines are counted through.
bool EulumdatReader::EnoughLinesFor(int64_t count)
{
    if (count <= int64_t(mCursor.Remaining()))
        return true;
    LineCursor probe = mCursor;
    std::string_view line;
    int64_t available = 0;
    while (available < count && probe.Next(line))
        ++available;
    return available >= count || Fail("EULEND", "unexpected end of file (%1, line %2)", {}, probe.LineNumber() + 1);
}

bool EulumdatReader::ReadCAngles()
{
    const bool cEven = !(R.GridFlags & 2);
    const int mc = R.Mc;
    std::string_view line;
    int plane = 0;
    bool reached90 = false;
    for (int k = 1; k <= mFileMc; ++k) {
        if (!Next(line))
            return false;
        float c = 0;
        const bool ok = ReadFloatLine(line, c);
        if (ok)
            R.Facts.ListedC.push_back(c);
        if (cEven)
            continue;  // regenerated from Dc
        if (!ok)
            return Fail("EULCANGLE", "error reading C angle %3 (%1, line %2)", {{std::to_string(k)}});
        if (R.Isym == 3) {
            // The file runs through C0; the stored planes are C90..C270.
            const int64_t c10 = RoundEven(10.0 * c);
            reached90 = reached90 || c10 >= 900;
            if (reached90 && c10 <= 2700 && plane < mc)
                R.SetValue(++plane, 0, c);
        } else if (k <= mc) {
            R.SetValue(k, 0, c);
        }
    }
    if (cEven)
        return true;
    R.FirstC = R.CAngle(1);
    R.CStepMin = R.CStep();
    R.Dc = 0;
    switch (R.Isym) {
    case 0: R.FirstC = 0; R.LastC = R.CAngle(mc); break;
    case 1: R.FirstC = R.LastC = 0; break;
    case 2: R.FirstC = 0; R.LastC = 180; break;
    case 3: R.FirstC = 90; R.LastC = 270; break;
    default: R.FirstC = 0; R.LastC = 90; break;
    }
    return true;
}

bool EulumdatReader::ReadGammaAngles()
{
    std::string_view line;
    for (int j = 1; j <= R.Ng; ++j) {
        float g = 0;
        if (!Next(line))
            return false;
        if (!ReadFloatLine(line, g))
            return Fail("EULGANGLE", "error reading gamma angle %3 (%1, line %2)", {{std::to_string(j)}});
        R.SetValue(0, j, g);
    }
    R.Dg = R.GammaStep();
    R.FirstGamma = R.GammaAngle(1);
    R.LastGamma = R.GammaAngle(R.Ng);
    if (RoundEven(100.0 * R.Dc) != 0) {
        for (int i = 1; i <= R.Mc; ++i)
            R.SetValue(i, 0, float(R.FirstC + double(R.Dc) * (i - 1)));
    }
    return true;
}

bool EulumdatReader::ReadIntensities()
{
    const int mc = R.Mc, ng = R.Ng;
    const bool reversed = R.Isym == 3;  // the file's blocks start at C270
    std::string_view line;
    for (int p = 0; p < mc; ++p) {
        const int i = reversed ? mc - p : p + 1;
        float *row = R.Matrix.Row(i);
        for (int j = 1; j <= ng; ++j) {
            if (!Next(line))
                return false;
            float value = 0;
            const bool ok = ReadFloatLine(line, value);
            const double scaled = value * mFactor;
            if (!ok || std::fabs(scaled) > FLT_MAX)
                return Fail("EULINTENSITY", "intensity %3 of C-plane %4 cannot be read as a number (%1, line %2)",
                            {{std::to_string(j)}, {std::to_string(p + 1)}});
            row[j] = float(scaled);
        }
    }
    return true;
}

bool EulumdatReader::Read()
{
    if (!ReadGrid())
        return false;
    if (!Text(R.ReportNumber) || !Text(R.LuminaireName) || !Text(R.LuminaireNumber)
        || !Text(R.ShortFileName) || !Text(R.DateUser))
        return false;
    ReadMeasurementDate();
    if (!ReadDimensions() || !ReadFactors() || !ReadLampSets() || !CheckPlaneCount())
        return false;
    SetStoredPlanes();
    if (!EnoughLinesFor(int64_t(mFileMc) + R.Ng + int64_t(R.Mc) * R.Ng))
        return false;
    if (!R.Matrix.Create(R.Mc + 1, R.Ng + 1))
        return Fail("EULMEMORY", "no memory for %3 x %4 intensities (%1, line %2)",
                    {{std::to_string(R.Mc)}, {std::to_string(R.Ng)}});
    if (!ReadCAngles() || !ReadGammaAngles() || !ReadIntensities())
        return false;
    R.PhotometricSystem = 0;
    R.BindLookups(R.Isym);
    R.Format = lfEulumdat;
    return true;
}

}  // namespace

bool ReadEulumdat(PhotometricRecord &record, const ReaderInput &input)
{
    return EulumdatReader(record, input).Read();
}

}  // namespace brisel
