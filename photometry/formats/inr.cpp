/*
 * Writes a C-system record as INR text: a fixed header of names, flux, CIE flux code, dimensions,
 * symmetry and grid, then each stored intensity rounded to an integer. FitsInr checks whether the
 * record's grid already has the even steps INR can express. If it does not, RegridForInr
 * re-samples a copy, so the caller's record itself is not re-sampled. FormatExponent writes the
 * flux and step lines in exponent notation.
 */
#include "photometry/formats/inr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"
#include "photometry/transform/resample.h"

namespace brisel {

namespace {

// Gives fifteen significant digits and a four-digit exponent: 0.5 becomes
// "5.00000000000000E-0001".
std::string Exponent15(double value)
{
    return FormatExponent(value, 15, 4);
}

// First stored plane angle of each symmetry in INR: the file gives only a step.
constexpr float kFirstC[] = {0, 0, 0, 90, 0};

// INR holds a step and a count of each axis, gamma from 0 and the planes from where the
// symmetry starts.
bool FitsInr(const PhotometricRecord &r)
{
    // Angles count as equal when they agree to hundredths after rounding half to even, so 89.999
    // and 90 match; symmetry codes above 4 are treated as 0.
    const auto near = [](double a, double b) { return RoundEven(100 * a) == RoundEven(100 * b); };
    const int isym = r.Isym <= 4 ? r.Isym : 0;
    // A single-plane record needs no C step. Any other record needs a positive C step, a first
    // plane at the symmetry's start and bit 2 of GridFlags clear. Gamma must then start at 0 with
    // a positive step and bit 1 clear.
    const bool planes = isym == 1 || (r.Dc > 0 && near(r.CAngle(1), kFirstC[isym]) && !(r.GridFlags & 2));
    return planes && near(r.GammaAngle(1), 0) && r.Dg > 0 && !(r.GridFlags & 1);
}

// The record on an even grid: gamma 0 to the last angle at its step (0 below the first
// measured angle), planes of the symmetry's range at its C step.
bool RegridForInr(PhotometricRecord &r)
{
    const int isym = r.Isym <= 4 ? r.Isym : 0;
    const float gammaStep = GammaStepForGrid(r, 5), cStep = CStepForGrid(r, 15);
    // This is the span of planes after the first. A full circle stops one step short of 360 so
    // that 360 does not repeat 0, and isym 3 spans 90 to 270 from its first angle of 90.
    const double range[] = {360 - cStep, 0, 180, 180, 90};
    const int planes = isym == 1 ? 1 : AngleCount(range[isym], cStep);
    const int gammas = AngleCount(r.LastGamma, gammaStep);
    NewGrid grid{StepAngles(kFirstC[isym], cStep, planes), StepAngles(0, gammaStep, gammas)};
    FloatMatrix matrix;
    // SampleGrid passes (c, gamma) while Lookup takes (gamma, c). A failed sampling or an empty
    // axis returns before r is changed.
    if (planes < 1 || gammas < 1 || !SampleGrid(grid, [&](float c, float g) { return r.Lookup(g, c); }, matrix))
        return false;
    // LastGamma is read before InstallGrid and set back after it.
    const float lastGamma = r.LastGamma;
    InstallGrid(r, grid, std::move(matrix));
    r.LastGamma = lastGamma;
    r.FirstGamma = 0;
    r.Dc = isym == 1 ? 0 : cStep;
    r.Dg = gammaStep;
    r.GridFlags = 0;
    Rebind(r, isym);
    return true;
}

}  // namespace

std::string FormatExponent(double value, int precision, int digits)
{
    // Non-finite values are written as zero. to_chars with precision - 1 decimals gives precision
    // significant digits: 1234.5 at 3 digits is "1.23e+03", whose exponent is re-signed and padded
    // to "1.23E+0003".
    if (!std::isfinite(value))
        value = 0;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                         precision - 1);
    const std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0e+00");
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string power = std::to_string(std::abs(exponent));
    if (int(power.size()) < digits)
        power.insert(0, size_t(digits) - power.size(), '0');
    return text.substr(0, e) + (exponent < 0 ? "E-" : "E+") + power;
}

bool WriteInr(PhotometricRecord &source, std::string &out)
{
    if (!source.Valid || source.Mc < 1 || source.Ng < 1 || source.PhotometricSystem != 0)
        return false;
    // The code is computed on the source before any copy is made, so the re-sampled copy carries
    // it too.
    ComputeCieFluxCode(source);
    const bool fits = FitsInr(source);
    PhotometricRecord even;
    if (!fits) {
        even = source;
        if (!RegridForInr(even))
            return false;
    }
    const PhotometricRecord &r = fits ? source : even;
    const LampSet &set = r.LampSets[0];
    const auto line = [&](std::string_view text) { out.append(text).append("\r\n"); };
    const auto cut = [](std::string_view text, size_t n) { return text.substr(0, std::min(text.size(), n)); };

    line("*INRNEW*");
    line(r.ShortFileName.View());
    line(cut(r.LuminaireName.View(), 23));
    line(cut(set.LampType.View(), 12));
    line(PadLeft(Exponent15(set.TotalFlux / 1000.0), 23));
    line(PadLeft(std::to_string(r.LampCount), 3));
    line(PadLeft(std::to_string(set.Wattage), 5));
    std::string code;
    for (int k = 0; k < 5; ++k)
        code += PadLeft(std::to_string(r.CieFluxCode[k]), 4);
    line(code + "  0");
    line("0");
    line("0");
    line("0");
    std::string sizes;
    // A luminaire with a diameter writes it in the first field, others their length; the height
    // fills both last fields.
    const int first = r.LuminaireDims[dDiameter] != 0 ? r.LuminaireDims[dDiameter] : r.LuminaireDims[dLength];
    for (const int v : {first, int(r.LuminaireDims[dWidth]), int(r.LuminaireDims[dHeight]), int(r.LuminaireDims[dHeight])})
        sizes += PadLeft(std::to_string(v), 6);
    line(sizes);
    line(" 0 0 0 0 0 0 0 0 0");
    // Indexed by Isym, so codes 1 and 4 both give XY.
    static constexpr const char *kSymmetry[] = {"NO", "XY", "YY", "XX", "XY"};
    line(r.Isym <= 4 ? kSymmetry[r.Isym] : "NO");
    line(Exponent15(r.Dg));
    line(std::to_string(r.Ng));
    line(Exponent15(r.Dc));
    // A single-plane record states one plane whatever Mc holds.
    line(r.Isym == 1 ? std::string(" 1") : std::to_string(r.Mc));
    line(r.Isym == 2 ? "1.80000000E2" : "9.00000000E1");

    // Each value is looked up at its stored angles, rounded half to even and led by a blank.
    const auto value = [&](int plane, int j) {
        return " " + std::to_string(RoundEven(r.Lookup(r.GammaAngle(j), r.CAngle(plane))));
    };
    // One plane writes one value a line. No symmetry writes each plane's values on one line. Other
    // symmetries write one value a line with an empty line after each plane.
    if (r.Isym == 1) {
        for (int j = 1; j <= r.Ng; ++j)
            line(value(1, j));
        return true;
    }
    for (int i = 1; i <= r.Mc; ++i) {
        if (r.Isym == 0) {
            std::string planeLine;
            for (int j = 1; j <= r.Ng; ++j)
                planeLine += value(i, j);
            line(planeLine);
        } else {
            for (int j = 1; j <= r.Ng; ++j)
                line(value(i, j));
            line("");
        }
    }
    return true;
}

}  // namespace brisel
