// EULUMDAT writer: the record as the lines of a file, '.' as decimal separator whatever the
// locale. Intensities come from Lookup, so they are the stored values at every grid point.
#include <algorithm>
#include <cmath>

#include "photometry/record/anglegrid.h"
#include "photometry/common/datetime.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"
#include "photometry/transform/resample.h"

namespace brisel {

namespace {

// Day counts of 0001-01-01 and 9999-12-31: dates outside cannot be shown.
constexpr double kFirstDay = -693593, kLastDay = 2958465;

// Width of the date/user line; the program's signature ends it.
constexpr size_t kDateUserWidth = 78;
constexpr std::string_view kSignature = " QVKat V ";

// The date/user text without the signatures earlier writes appended to it (" |", a date, the
// signature), so that a file written again carries one.
std::string_view WithoutSignatures(std::string_view text)
{
    const std::string_view mark = Trim(kSignature);
    for (;;) {
        const size_t at = text.rfind(mark);
        const size_t bar = at == std::string_view::npos ? at : text.rfind(" |", at);
        if (bar == std::string_view::npos)
            return text;
        text = text.substr(0, bar);
    }
}

// How the gamma angles are written.
enum class GammaForm {
    FromZero,  // equidistant from 0: the stored angles
    Extended,  // equidistant from above 0: written as a list over 0..180, zeros outside
    List,      // not equidistant: the stored angles, Dg 0
};

std::string Step(double step)
{
    return FormatFloatF(step, 5, 1);
}

std::string CAngleText(double c)
{
    return FormatFloatF(c, 7, 1);
}

// One decimal, right-aligned in four characters (never cut).
std::string Right4(double value)
{
    std::string text = FormatFixed(value, 1);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
}

std::string Int(int64_t value)
{
    return std::to_string(value);
}

// An intensity line: five significant digits, at most two decimals.
std::string IntensityText(float value)
{
    return FormatFloatF(value, 5, 2);
}

class EulumdatWriter {
public:
    explicit EulumdatWriter(PhotometricRecord &record) : R(record)
    {
        mCEven = !(R.GridFlags & 2) && RoundEven(100.0 * R.Dc) != 0;
        mPlanes = PlanesToWrite(R);
        const bool gammaEven = !(R.GridFlags & 1) && RoundEven(100.0 * R.Dg) != 0;
        if (!gammaEven)
            mGammaForm = GammaForm::List;
        else if (R.FirstGamma == 0)
            mGammaForm = GammaForm::FromZero;
        // A step too small to cover 0..180 with a sane number of lines keeps the stored angles.
        else if (R.Dg > 0 && 180.0 / R.Dg <= kMaxEulumdatGammas)
            mGammaForm = GammaForm::Extended;
        else
            mGammaForm = GammaForm::List;
    }

    std::vector<std::string> Lines();

private:
    void Add(std::string line) { mLines.push_back(std::move(line)); }
    int64_t FullCircle() const { return RoundEven(360.0 / R.Dc); }
    void Identification();
    void Dimensions(int16_t length, int16_t width, int16_t diameter);
    std::string SignatureLine();
    void LampSets();
    void DirectRatios();
    std::vector<double> CAngles() const;
    // Gamma angles written; each plane is looked up at them.
    std::vector<float> GammaLines() const;
    void Intensities();

    PhotometricRecord &R;
    bool mCEven = false;
    int mPlanes = 0;  // stored planes written (Isym 0 writes a closing 360 plane once)
    GammaForm mGammaForm = GammaForm::List;
    std::vector<std::string> mLines;
};

std::vector<double> EulumdatWriter::CAngles() const
{
    std::vector<double> out;
    const int mc = R.Mc;
    const auto c = [this](int i) { return double(R.CAngle(i)); };
    if (mCEven && R.Isym >= 2 && R.Isym <= 4) {
        // The full circle in steps of Dc, whatever the symmetry leaves out.
        const int64_t count = R.Isym == 4 ? 4 * int64_t(mc - 1) : 2 * int64_t(mc) - 2;
        for (int64_t i = 0; i < count; ++i)
            out.push_back(double(R.Dc) * i);
        return out;
    }
    switch (R.Isym) {
    case 1:
        for (int k = 0; k < 24; ++k)
            out.push_back(15.0 * k);
        break;
    case 2:
        for (int i = 1; i <= mc; ++i)
            out.push_back(c(i));
        for (int i = mc - 1; i >= 2; --i)
            out.push_back(360 - c(i));
        break;
    case 3: {
        // Mirror about C90-C270: planes up to 180 give 0..90, planes above 180 give 270..360.
        // The split follows the angles, so an even number of planes writes every mirror too.
        int last180 = 1;
        while (last180 < mc && c(last180 + 1) <= 180)
            ++last180;
        for (int i = last180; i >= 2; --i)
            out.push_back(180 - c(i));
        for (int i = 1; i <= mc; ++i)
            out.push_back(c(i));
        for (int i = mc - 1; i > last180; --i)
            out.push_back(540 - c(i));
        break;
    }
    case 4:
        for (int i = 1; i <= mc; ++i)
            out.push_back(c(i));
        for (int i = mc - 1; i >= 1; --i)
            out.push_back(180 - c(i));
        for (int i = 2; i <= mc; ++i)
            out.push_back(c(i) + 180);
        for (int i = mc - 1; i >= 2; --i)
            out.push_back(360 - c(i));
        break;
    default:
        for (int i = 1; i <= mPlanes; ++i)
            out.push_back(c(i));
        break;
    }
    return out;
}

std::vector<float> EulumdatWriter::GammaLines() const
{
    switch (mGammaForm) {
    case GammaForm::FromZero:
        return StepAngles(0, R.Dg, R.Ng);
    case GammaForm::Extended:
        return ExtendedGammaAngles(R, 0, 180, R.Dg);
    default:
        return StoredGammaAngles(R);
    }
}

void EulumdatWriter::Identification()
{
    R.Ityp = uint8_t(EulumdatTypeIndicator(R));
    Add(R.CompanyIdent.Str());
    Add(Int(R.Ityp));
    Add(Int(R.Isym));
    switch (R.Isym) {
    case 1:
        Add("24");
        Add("15");
        break;
    case 2:
    case 3:
    case 4:
        Add(Int(mCEven ? FullCircle() : int64_t(CAngles().size())));
        Add(mCEven ? Step(R.Dc) : "0.0");
        break;
    default:
        Add(Int(mPlanes));
        Add(mCEven ? Step(R.Dc) : "0.0");
        break;
    }
    Add(Int(int64_t(GammaLines().size())));
    Add(mGammaForm == GammaForm::FromZero ? Step(R.Dg) : "0.0");
    Add(R.ReportNumber.Str());
    Add(R.LuminaireName.Str());
    std::string number = R.LuminaireNumber.Str() + " " + R.NumberSuffix.Str();
    number.resize(std::min<size_t>(number.size(), 96));
    Add(number);
    Add(std::string(Trim(R.ShortFileName.View())));
    Add(SignatureLine());
}

std::string EulumdatWriter::SignatureLine()
{
    const double date = R.MeasurementDate;
    if (!(date >= kFirstDay && date <= kLastDay) || RoundEven(date) == 0)
        R.MeasurementDate = DateTimeNow();
    if (Trim(R.DateUser.View()).empty())
        R.DateUser.Assign(FormatShortDate(R.MeasurementDate) + " / " + R.Editor.Str());
    const std::string signature = " |" + FormatShortDate(DateTimeNow()) + std::string(kSignature);
    const std::string_view dateUser = WithoutSignatures(R.DateUser.View());
    return std::string(dateUser.substr(0, kDateUserWidth - std::min(signature.size(), kDateUserWidth))) + signature;
}

void EulumdatWriter::Dimensions(int16_t length, int16_t width, int16_t diameter)
{
    Add(Int(diameter != 0 ? diameter : length));
    Add(Int(diameter != 0 ? 0 : width));
}

void EulumdatWriter::LampSets()
{
    // A file has at least one lamp set: a record without one writes set 1 as it is.
    const int sets = std::clamp<int>(R.LampSetCount, 1, 5);
    Add(Int(sets));
    for (int k = 0; k < sets; ++k) {
        const LampSet &set = R.LampSets[k];
        // Absolute photometry: a negative count, and the luminaire flux as the set's flux. A
        // count of 0 would read back as 1.
        const int count = std::max<int>(set.Count, 1);
        Add(Int(k == 0 && R.AbsolutePhotometry ? -count : count));
        Add(set.LampType.Str());
        Add(Int(RoundEven(set.TotalFlux)));
        Add(set.Colour.Str());
        Add(set.ColourRendering.Str());
        Add(Int(set.Wattage));
    }
}

void EulumdatWriter::DirectRatios()
{
    const bool noLor = RoundEven(100.0 * R.LOR) == 0;
    for (int k = 0; k < 10; ++k)
        Add(noLor ? "0.0" : FormatFixed(R.DirectFlux[k] / (10.0 * R.LOR), 5));
}

void EulumdatWriter::Intensities()
{
    std::vector<double> planes;
    if (R.Isym == 1) {
        planes.push_back(0);
    } else if (R.Isym == 3) {
        for (int i = R.Mc; i >= 1; --i)
            planes.push_back(R.CAngle(i));
    } else {
        for (int i = 1; i <= mPlanes; ++i)
            planes.push_back(R.CAngle(i));
    }
    const std::vector<float> gammas = GammaLines();
    mLines.reserve(mLines.size() + planes.size() * gammas.size());
    for (const double c : planes) {
        for (const float g : gammas)
            Add(IntensityText(R.Lookup(g, float(c))));
    }
}

std::vector<std::string> EulumdatWriter::Lines()
{
    Identification();
    Dimensions(R.LuminaireDims[dLength], R.LuminaireDims[dWidth], R.LuminaireDims[dDiameter]);
    Add(Int(R.LuminaireDims[dHeight]));
    Dimensions(R.LuminousDims[dLength], R.LuminousDims[dWidth], R.LuminousDims[dDiameter]);
    for (int k = dHeightC0; k <= dHeightC270; ++k)
        Add(Int(R.LuminousDims[k]));
    Add(Int(RoundEven(100.0 * R.DownwardFraction)));
    Add(Right4(R.LOR));
    Add("1.0");
    Add(Right4(R.MeasurementTilt));
    LampSets();
    DirectRatios();
    for (const double c : CAngles())
        Add(R.Isym == 1 ? Int(RoundEven(c)) : CAngleText(c));
    for (const float g : GammaLines())
        Add(AngleText(g));
    Intensities();
    return std::move(mLines);
}

}  // namespace

int EulumdatTypeIndicator(const PhotometricRecord &record)
{
    if (record.Ityp >= 1 && record.Ityp <= 3)
        return record.Ityp;
    const int16_t length = record.LuminaireDims[dLength], width = record.LuminaireDims[dWidth];
    const bool linear = record.LuminaireDims[dDiameter] == 0 && length > 0
        && (width == 0 || double(length) / width > 1.5);
    return linear ? 2 : (record.Isym == 1 ? 1 : 3);
}

void RoundToEulumdatDigits(PhotometricRecord &record)
{
    for (int i = 1; i <= record.Mc; ++i) {
        for (int j = 1; j <= record.Ng; ++j)
            record.SetValue(i, j, float(ParseDouble(IntensityText(record.Value(i, j))).value_or(0.0)));
    }
    record.FluxDone = false;
    record.ZonesDone = false;
}

std::vector<std::string> EulumdatLines(PhotometricRecord &record)
{
    return EulumdatWriter(record).Lines();
}

bool WriteEulumdat(PhotometricRecord &record, std::string &out)
{
    for (const std::string &line : EulumdatLines(record)) {
        out += line;
        out += "\r\n";
    }
    return true;
}

}  // namespace brisel
