#include "photometry/checks/datachecks.h"

#include <algorithm>
#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/checks/lampefficacy.h"
#include "photometry/checks/lampwattage.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"
#include "photometry/common/vectorstate.h"

namespace brisel {

namespace {

// Tolerances ---------------------------------------------------------------------------------

// Header values and what the intensities give may differ by what a measurement allows: the
// goniophotometer interlaboratory comparison IC 2017 of the IEA 4E SSL Annex (to CIE S 025 /
// EN 13032-4) and the lumen uncertainty study PNNL-20320 (CALiPER, 2011) put the agreement of
// total flux between laboratories at a few per cent. 5 % lies above that and above what the
// integration rule of a coarse grid changes, so a header beyond it was not made from these
// intensities. Used as a share of the flux and of the intensity.
constexpr double kMeasurementTolerance = 0.05;

// Intensities below 1 % of the maximum are left out of the comparisons between planes: at
// that level detector noise and stray light dominate. Our own floor, not a published figure.
constexpr double kNoiseShareOfImax = 0.01;

// Angles are written with one or two decimals; half a unit of the first decimal.
constexpr double kAngleTolerance = 0.05;

// The rules ---------------------------------------------------------------------------------

enum RuleIndex {
    rNoLight, rLor, rDownward, rLampFlux, rUplight, rStrayLight, rGammaRange, rNadir, rSymmetry,
    rNegative, rGridHeader, rDuplicateAngle, rPlane360, rLuminousArea, rNoLuminousArea, rEfficacy,
    rEfficacyLimit, kRuleCount
};

constexpr CheckRule kRules[kRuleCount] = {
    {"no-light", CheckSeverity::Error, "every intensity is 0"},
    {"lor", CheckSeverity::Warning, "header light output ratio differs from the integral of the intensities"},
    {"downward", CheckSeverity::Warning, "header downward flux fraction differs from the integral"},
    {"lamp-flux", CheckSeverity::Warning, "the intensities emit more than the lamp flux, or there is no lamp flux"},
    {"uplight", CheckSeverity::Warning, "upward light in a luminaire whose header says 100 % downward"},
    {"stray-light", CheckSeverity::Note, "upward flux below the level of a luminaire lighting both hemispheres"},
    {"gamma-range", CheckSeverity::Warning, "gamma angles stop at 90 degrees although the header has upward light"},
    {"nadir", CheckSeverity::Warning, "the value at gamma 0 differs between C-planes"},
    {"symmetry", CheckSeverity::Warning, "rotational symmetry claimed, but the planes differ"},
    {"negative", CheckSeverity::Warning, "negative intensities were set to 0 on reading"},
    {"grid-header", CheckSeverity::Warning, "Mc, Dc or Dg disagree with each other or with the angle lists"},
    {"duplicate-angle", CheckSeverity::Warning, "an angle list holds the same angle twice"},
    {"plane-360", CheckSeverity::Warning, "C 360 is stored besides C 0, the same plane twice"},
    {"luminous-area", CheckSeverity::Warning, "the luminous area is larger than the luminaire"},
    {"no-luminous-area", CheckSeverity::Warning, "the luminous area has no dimensions: no luminance, no UGR"},
    {"efficacy", CheckSeverity::Warning, "lamp flux per watt outside what the lamp type gives"},
    {"efficacy-limit", CheckSeverity::Error, "lamp flux per watt above the 683 lm/W no source exceeds"},
};

// Texts --------------------------------------------------------------------------------------

std::string Percent(double share)
{
    // Two decimals where one would show a small share as 0.0 %; a share that even two would
    // show as 0.00 % is said to lie below 0.01 %.
    if (share > 0 && 100.0 * share < 0.005)
        return "< 0.01 %";
    return FormatFixed(100.0 * share, std::fabs(share) < 0.01 ? 2 : 1) + " %";
}

std::string Degrees(double angle)
{
    return AngleText(angle) + "\xC2\xB0";  // degree sign, UTF-8
}

std::string Cd(double value)
{
    return FormatFixed(value, 1) + " cd/klm";
}

// A text of the record (Windows-1252) as UTF-8; the few characters of 0x80..0x9F become '?'.
std::string Utf8Text(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else if (c < 0xA0) {
            out += '?';
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// What the file states before the record is evaluated ----------------------------------------

struct HeaderClaims {
    bool statesFlux = false;  // the format carries LOR and downward fraction (EULUMDAT)
    double lor = 0;           // %
    double downward = 0;      // 0..1
};

HeaderClaims ClaimsOf(const PhotometricRecord &r)
{
    HeaderClaims claims;
    claims.statesFlux = (r.Format == lfEulumdat || r.Format == lfEulumdatAlt) && !r.FluxDone;
    claims.lor = r.LOR;
    claims.downward = r.DownwardFraction;
    return claims;
}

class Checker {
public:
    Checker(PhotometricRecord &record, std::vector<CheckFinding> &out) : r(record), mOut(out) {}

    void Run(const HeaderClaims &claims);

private:
    // A finding of the rule: key and text name its message among the translations.
    void Add(RuleIndex rule, const char *key, const char *text, std::vector<MessageArgument> arguments = {})
    {
        MessageParts parts{key, text, std::move(arguments)};
        mOut.push_back({&kRules[rule], RenderMessage(parts), std::move(parts)});
    }

    void FluxAgainstHeader(const HeaderClaims &claims);
    void UpwardLight(const HeaderClaims &claims);
    void Nadir();
    void RotationalClaim();
    void GridHeader();
    void DuplicateAngles();
    void Plane360();
    void Dimensions();
    void Efficacy();

    PhotometricRecord &r;
    std::vector<CheckFinding> &mOut;
    double mTotal = 0;     // lm per 1000 lm
    double mUpShare = 0;   // of the total
};

void Checker::Run(const HeaderClaims &claims)
{
    ComputeFlux(r);
    r.FindMaximum();
    if (!(r.Imax > 0)) {
        Add(rNoLight, "no-light", "every intensity is 0: there is no light to evaluate");
        return;
    }
    mTotal = r.LuminaireFlux;
    mUpShare = mTotal > 0 ? r.UpwardFlux / mTotal : 0;
    FluxAgainstHeader(claims);
    UpwardLight(claims);
    if (r.PhotometricSystem == 0) {
        Nadir();
        RotationalClaim();
        Plane360();
    }
    if (r.Facts.NegativeIntensities > 0)
        Add(rNegative, "negative", "%1 negative intensities set to 0 on reading (first at %2)",
            {{std::to_string(r.Facts.NegativeIntensities)}, {r.Facts.FirstNegative}});
    GridHeader();
    DuplicateAngles();
    Dimensions();
    Efficacy();
}

void Checker::FluxAgainstHeader(const HeaderClaims &claims)
{
    const double lor = r.LOR;
    if (claims.statesFlux && !r.AbsolutePhotometry && std::fabs(claims.lor - lor) > kMeasurementTolerance * lor)
        Add(rLor, "lor", "light output ratio: the header says %1 %, the intensities give %2 %",
            {{FormatFixed(claims.lor, 1)}, {FormatFixed(lor, 1)}});
    if (claims.statesFlux && std::fabs(claims.downward - r.DownwardFraction) > kMeasurementTolerance)
        Add(rDownward, "downward", "downward flux fraction: the header says %1, the intensities give %2",
            {{Percent(claims.downward)}, {Percent(r.DownwardFraction)}});
    if (r.AbsolutePhotometry)
        return;
    const LampSet &lamps = r.LampSets[0];
    if (r.LampSetCount == 0)
        Add(rLampFlux, "lamp-flux-no-set", "the file states no lamp set: the intensities in cd/klm give no candela");
    else if (!(lamps.TotalFlux > 0))
        Add(rLampFlux, "lamp-flux-none", "lamp flux of lamp set 1 is %1 lm: the intensities in cd/klm give no candela",
            {{FormatShortest(lamps.TotalFlux)}});
    else if (lor > 100.0 * (1 + kMeasurementTolerance))
        Add(rLampFlux, "lamp-flux",
            "the intensities give a light output ratio of %1 %: the luminaire would emit more than its lamp flux of %2 lm",
            {{FormatFixed(lor, 1)}, {FormatShortest(lamps.TotalFlux)}});
}

void Checker::UpwardLight(const HeaderClaims &claims)
{
    // The evaluation counts a luminaire as lighting one hemisphere below this share.
    const double bothHemispheres = 1 - kOneHemisphereShare;
    const bool saysAllDown = claims.statesFlux && RoundEven(1000.0 * claims.downward) == 1000;
    if (saysAllDown && mUpShare >= bothHemispheres)
        Add(rUplight, "uplight",
            "upward light: the header says 100 % downward, the intensities send %1 of the flux above gamma 90\xC2\xB0",
            {{Percent(mUpShare)}});
    else if (mUpShare > 0 && mUpShare < bothHemispheres)
        Add(rStrayLight, "stray-light",
            "upward flux %1 of the luminaire flux, below the %2 of a luminaire lighting both hemispheres: stray light?",
            {{Percent(mUpShare)}, {Percent(bothHemispheres)}});
    if (claims.statesFlux && r.PhotometricSystem == 0 && RoundEven(100.0 * r.LastGamma) <= 9000
        && 1 - claims.downward > kMeasurementTolerance)
        Add(rGammaRange, "gamma-range", "gamma angles stop at %1, but the header sends %2 of the flux upward",
            {{Degrees(r.LastGamma)}, {Percent(1 - claims.downward)}});
}

void Checker::Nadir()
{
    if (r.Mc < 2 || RoundEven(100.0 * r.GammaAngle(1)) != 0)
        return;
    int low = 1, high = 1;
    for (int i = 2; i <= r.Mc; ++i) {
        if (r.Value(i, 1) < r.Value(low, 1))
            low = i;
        if (r.Value(i, 1) > r.Value(high, 1))
            high = i;
    }
    const double spread = r.Value(high, 1) - r.Value(low, 1);
    if (spread > kMeasurementTolerance * r.Value(high, 1) && spread > kNoiseShareOfImax * r.Imax)
        Add(rNadir, "nadir", "value at gamma 0\xC2\xB0 differs between C-planes: %1 at C %2, %3 at C %4",
            {{Cd(r.Value(low, 1))}, {Degrees(r.CAngle(low))}, {Cd(r.Value(high, 1))}, {Degrees(r.CAngle(high))}});
}

void Checker::RotationalClaim()
{
    // EULUMDAT type 1 is a point source with rotational symmetry.
    if (r.Ityp != 1 || r.Isym == 1 || r.Mc < 2 || !(r.Format == lfEulumdat || r.Format == lfEulumdatAlt))
        return;
    double worst = 0;
    int at = 1;
    for (int j = 1; j <= r.Ng; ++j) {
        float low = r.Value(1, j), high = low;
        for (int i = 2; i <= r.Mc; ++i) {
            low = std::min(low, r.Value(i, j));
            high = std::max(high, r.Value(i, j));
        }
        if (high - low > worst) {
            worst = high - low;
            at = j;
        }
    }
    if (worst > kMeasurementTolerance * r.Imax)
        Add(rSymmetry, "symmetry",
            "type indicator Ityp 1 says rotationally symmetric (symmetry Isym %1), but the C-planes differ by up to %2 "
            "(%3 of Imax) at gamma %4",
            {{std::to_string(r.Isym)}, {Cd(worst)}, {Percent(worst / r.Imax)}, {Degrees(r.GammaAngle(at))}});
}

void Checker::GridHeader()
{
    const ReadFacts &facts = r.Facts;
    if (!facts.GridStated)
        return;
    const double dc = facts.StatedDc, dg = facts.StatedDg;
    if (RoundEven(100.0 * dc) != 0 && facts.StatedMc > 1 && std::fabs(facts.StatedMc * dc - 360.0) > kAngleTolerance)
        Add(rGridHeader, "grid-header-total", "Mc %1 planes of Dc %2 make %3, not 360\xC2\xB0",
            {{std::to_string(facts.StatedMc)}, {Degrees(dc)}, {Degrees(facts.StatedMc * dc)}});
    if (RoundEven(100.0 * dc) != 0) {
        for (size_t k = 0; k < facts.ListedC.size(); ++k) {
            const double expected = dc * double(k);
            if (std::fabs(facts.ListedC[k] - expected) > kAngleTolerance) {
                Add(rGridHeader, "grid-header-c", "C angle %1 is listed as %2 where Dc %3 puts %4",
                    {{std::to_string(k + 1)}, {Degrees(facts.ListedC[k])}, {Degrees(dc)}, {Degrees(expected)}});
                break;
            }
        }
    }
    if (RoundEven(100.0 * dg) != 0) {
        for (int j = 2; j <= r.Ng; ++j) {
            const double step = double(r.GammaAngle(j)) - r.GammaAngle(j - 1);
            if (std::fabs(step - dg) > kAngleTolerance) {
                Add(rGridHeader, "grid-header-gamma", "gamma angle %1 (%2) lies %3 after the one before, not Dg %4",
                    {{std::to_string(j)}, {Degrees(r.GammaAngle(j))}, {Degrees(step)}, {Degrees(dg)}});
                break;
            }
        }
    }
}

void Checker::DuplicateAngles()
{
    const auto first = [&](const char *key, const char *text, int count, auto angle) {
        for (int k = 2; k <= count; ++k) {
            if (std::fabs(double(angle(k)) - angle(k - 1)) < 0.001) {
                Add(rDuplicateAngle, key, text, {{std::to_string(k - 1)}, {std::to_string(k)}, {Degrees(angle(k))}});
                return;
            }
        }
    };
    const char *gammaText = "gamma angles %1 and %2 are both %3", *cText = "C angles %1 and %2 are both %3";
    first("duplicate-gamma", gammaText, r.Ng, [&](int j) { return r.GammaAngle(j); });
    if (r.Facts.ListedC.empty())
        first("duplicate-c", cText, r.Mc, [&](int i) { return r.CAngle(i); });
    else
        first("duplicate-c", cText, int(r.Facts.ListedC.size()), [&](int k) { return r.Facts.ListedC[size_t(k - 1)]; });
}

void Checker::Plane360()
{
    if (r.Isym != 0 || r.Mc < 2 || RoundEven(100.0 * r.CAngle(1)) != 0 || RoundEven(100.0 * r.CAngle(r.Mc)) != 36000)
        return;
    double worst = 0;
    for (int j = 1; j <= r.Ng; ++j)
        worst = std::max(worst, double(std::fabs(r.Value(r.Mc, j) - r.Value(1, j))));
    Add(rPlane360, "plane-360", "C 360\xC2\xB0 is stored besides C 0\xC2\xB0 (plane %1); the two differ by up to %2",
        {{std::to_string(r.Mc)}, {Cd(worst)}});
}

std::string Footprint(int length, int width, int diameter)
{
    return diameter > 0 ? "\xC3\x98 " + std::to_string(diameter) + " mm"
                        : std::to_string(length) + " x " + std::to_string(width) + " mm";
}

void Checker::Dimensions()
{
    const int d = r.LuminaireDims[dDiameter], len = d > 0 ? d : r.LuminaireDims[dLength],
              wid = d > 0 ? d : r.LuminaireDims[dWidth];
    const int ld = r.LuminousDims[dDiameter], llen = ld > 0 ? ld : r.LuminousDims[dLength],
              lwid = ld > 0 ? ld : r.LuminousDims[dWidth];
    if (len > 0 && wid > 0 && (llen > len || lwid > wid))
        Add(rLuminousArea, "luminous-area", "luminous area %1 is larger than the luminaire %2",
            {{Footprint(r.LuminousDims[dLength], r.LuminousDims[dWidth], ld)},
             {Footprint(r.LuminaireDims[dLength], r.LuminaireDims[dWidth], d)}});
    if (!HasLuminousArea(r))
        Add(rNoLuminousArea, "no-luminous-area", "luminous area %1 with no height: no luminance and no UGR can be given",
            {{Footprint(r.LuminousDims[dLength], r.LuminousDims[dWidth], ld)}});
}

void Checker::Efficacy()
{
    for (int k = 0; k < std::min<int>(r.LampSetCount, 5); ++k) {
        const LampSet &set = r.LampSets[k];
        const double watts = LampSetWattage(r, k);
        if (!(set.TotalFlux > 0) || !(watts > 0))
            continue;
        const double efficacy = set.TotalFlux / watts;
        std::vector<MessageArgument> figure = {{std::to_string(k + 1)}, {Utf8Text(Trim(set.LampType.View()))},
                                             {FormatShortest(set.TotalFlux)}, {FormatShortestFloat(float(watts))},
                                             {FormatFixed(efficacy, 1)}};
        if (efficacy > kMaximumLuminousEfficacy) {
            figure.push_back({FormatShortest(kMaximumLuminousEfficacy)});
            Add(rEfficacyLimit, "efficacy-limit",
                "lamp set %1 (%2): %3 lm at %4 W is %5 lm/W, above the %6 lm/W of monochromatic light at 555 nm",
                std::move(figure));
        } else if (const EfficacyRange *range = EfficacyRangeOf(set.LampType.View());
                   range && (efficacy < range->Low || efficacy > range->High)) {
            figure.insert(figure.end(), {{FormatShortest(range->Low)}, {FormatShortest(range->High)}, {range->Kind, true}});
            Add(rEfficacy, "efficacy", "lamp set %1 (%2): %3 lm at %4 W is %5 lm/W, outside the %6 to %7 lm/W of %8 lamps",
                std::move(figure));
        }
    }
}

}  // namespace

std::span<const CheckRule> CheckRules()
{
    return kRules;
}

const char *SeverityName(CheckSeverity severity)
{
    switch (severity) {
    case CheckSeverity::Note: return "note";
    case CheckSeverity::Warning: return "warning";
    case CheckSeverity::Error: return "error";
    }
    return "";
}

bool SeverityFromName(std::string_view name, CheckSeverity &severity)
{
    for (const CheckSeverity s : {CheckSeverity::Note, CheckSeverity::Warning, CheckSeverity::Error}) {
        if (name == SeverityName(s)) {
            severity = s;
            return true;
        }
    }
    return false;
}

std::string FindingLine(const CheckFinding &finding)
{
    return std::string(SeverityName(finding.Rule->Severity)) + " " + finding.Rule->Id + ": " + finding.Message;
}

std::vector<CheckFinding> CheckRecord(PhotometricRecord &record)
{
    ClearUpperVectorHalves();
    std::vector<CheckFinding> findings;
    const HeaderClaims claims = ClaimsOf(record);
    Checker(record, findings).Run(claims);
    return findings;
}

}  // namespace brisel
