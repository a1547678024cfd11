#include "calc/ugr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calc/calctables.h"
#include "calc/positionindex.h"
#include "calc/viewfactor.h"
#include "photometry/evaluation.h"

namespace brisel {

namespace {

constexpr double kHeight = 2.0;                       // luminaires over the eye, m
constexpr double kBackground400 = 400 / std::numbers::pi;  // Lb of 400 lx on the eye
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg = 180 / std::numbers::pi;

// L^2 omega / p^2 of the luminaire at lateral offset t and distance u (m) for a view.
float Summand(const TLUM32 &record, double t, double u, int view)
{
    const double p = PositionIndex(std::abs(t) / u, kHeight / u);
    if (std::llround(100 * p) == 0)
        return 0;
    const double d = std::hypot(t, u);
    const double r2 = d * d + kHeight * kHeight;
    const double alpha = std::atan(t / u) * kDeg;
    const double gamma = std::atan(d / kHeight) * kDeg;
    // A luminaire to the right of the line of sight is seen from its plane 360 - alpha (view
    // C0) or 90 - alpha (view C90).
    double c = view == 0 ? -alpha : 90 - alpha;
    if (c < 0)
        c += 360;
    const double area = ProjectedArea(record, gamma, c);
    if (area <= 0)
        return 0;
    const double i = record.Lookup(float(gamma), float(c)) / p;
    return float(i * i / area / r2);
}

double UncorrectedUgr(double sum)
{
    return sum > 0 ? 8 * std::log10(0.25 * sum / kBackground400) : kNaN;
}

// The CIE 190 transfer factors F_T: flux reaching the walls per unit flux first falling on the
// floor, the walls (first fall itself not counted) and the ceiling of the room X x Y x 1.
std::array<double, 3> WallTransfer(double x, double y, const int (&rho)[3])
{
    const RoomTransfer t = ThreeSurfaceTransfer(x, y, 1, rho[2] / 100.0, rho[1] / 100.0, rho[0] / 100.0);
    return {t[rsWalls][rsFloor], t[rsWalls][rsWalls] - 1, t[rsWalls][rsCeiling]};
}

}  // namespace

bool UgrAvailable(TLUM32 &record)
{
    return LuminanceAvailable(record);
}

void ComputeUgrSummands(const TLUM32 &record, UgrSummands &s)
{
    for (int view = 0; view < kUgrViewCount; ++view) {
        for (int r = 0; r < 48; ++r) {
            for (int c = 0; c < 48; ++c) {
                // Positions closer than 0.75 m along the line of sight stay out.
                s.Dense[view][r][c] = c < 2 ? 0.0f : Summand(record, (r - 23.5) * 0.5, (c + 0.5) * 0.5, view);
            }
        }
        for (int m = 0; m < 23; ++m)
            for (int j = 0; j < 12; ++j)
                s.Lattice[view][m][j] = Summand(record, (m - 11) * kHeight / 2, (j + 0.5) * kHeight, view);
    }
}

double UgrSpacingRatio(UgrSpacing spacing)
{
    return spacing == UgrSpacing::Quarter ? 0.25 : 1.0;
}

const char *UgrSpacingCaption(UgrSpacing spacing)
{
    return spacing == UgrSpacing::Quarter ? "SHR 0.25" : "SHR 1 (CIE 190)";
}

std::optional<UgrSpacing> UgrSpacingOfRatio(double ratio)
{
    if (ratio == 0.25)
        return UgrSpacing::Quarter;
    if (ratio == 1)
        return UgrSpacing::Full;
    return std::nullopt;
}

UgrUncorrected UncorrectedUgrTables(const UgrSummands &s, UgrSpacing spacing)
{
    UgrUncorrected t;
    for (int view = 0; view < kUgrViewCount; ++view) {
        for (int a = 0; a < kUgrSizeCount; ++a) {
            const int x = kUgrSizes[a];
            for (int b = 0; b < kUgrSizeCount; ++b) {
                const int y = kUgrSizes[b];
                double sum = 0;
                if (spacing == UgrSpacing::Quarter) {
                    // 4X luminaires across, centred on the line of sight, 4Y along it; 16 per
                    // H x H cell, so the sum per cell is a sixteenth.
                    for (int r = 24 - 2 * x; r < 24 + 2 * x; ++r)
                        for (int c = 0; c < 4 * y; ++c)
                            sum += s.Dense[view][r][c];
                    sum /= 16;
                } else {
                    // X luminaires across, centred on the line of sight, Y along it.
                    for (int i = 0; i < x; ++i)
                        for (int j = 0; j < y; ++j)
                            sum += s.Lattice[view][11 + 2 * i + 1 - x][j];
                }
                t.View[view][a][b] = UncorrectedUgr(sum);
            }
        }
    }
    return t;
}

std::array<UgrReferenceMatch, kUgrViewCount> MatchReferenceTables(const UgrUncorrected &tables)
{
    std::array<UgrReferenceMatch, kUgrViewCount> result;
    for (int view = 0; view < kUgrViewCount; ++view) {
        const UgrSquare &t = tables.View[view];
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const auto &row : t) {
            for (const double v : row) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        if (!std::isfinite(low) || !std::isfinite(high))
            continue;  // a NaN entry never compares: no match
        const long range = std::lround(std::abs(high - low));
        if (view == 0 ? range >= 14 : range > 14)
            continue;
        double best = 500, bestOffset = 0;
        int bestIndex = 0;
        for (int n = 0; n < kUgrReferenceCount; ++n) {
            double dLow = std::numeric_limits<double>::infinity(), dHigh = -dLow;
            for (int a = 0; a < kUgrSizeCount; ++a) {
                for (int b = 0; b < kUgrSizeCount; ++b) {
                    const double d = t[a][b] - tables::kUgrReferenceTables[n][a * kUgrSizeCount + b];
                    dLow = std::min(dLow, d);
                    dHigh = std::max(dHigh, d);
                }
            }
            const double half = std::abs(dHigh - dLow) / 2;
            if (half < best) {
                best = half;
                bestIndex = n;
                bestOffset = (dLow + dHigh) / 2;
            }
        }
        if (best < 1)
            result[view] = {true, bestIndex, bestOffset};
    }
    return result;
}

UgrIndirectTerms ComputeIndirectTerms(TLUM32 &record)
{
    if (!record.FluxDone)
        ComputeFlux(record);
    if (!record.ZonesDone)
        ComputeZones(record);
    UgrIndirectTerms terms;
    for (int a = 0; a < kUgrSizeCount; ++a) {
        for (int b = 0; b < kUgrSizeCount; ++b) {
            const float *factors = tables::kUgrFloorFactors[a * kUgrSizeCount + b];
            double floor = 0;
            for (int z = 0; z < 18; ++z)
                floor += factors[z] * record.ZoneFlux[z];
            const double fd = floor / 1000, fw = (record.DownwardFlux - floor) / 1000, fu = record.UpwardFlux / 1000;
            terms.Floor[a][b] = fd;
            terms.Walls[a][b] = fw;
            terms.Up[a][b] = fu;
            const double x = kUgrSizes[a], y = kUgrSizes[b];
            // One 1000 lm luminaire per H x H over the wall area 2 (X + Y) H^2.
            const double fluxPerWallArea = 1000 * x * y / (2 * (x + y) * kHeight * kHeight);
            for (int c = 0; c < kUgrCombinationCount; ++c) {
                const auto ft = WallTransfer(x, y, kUgrReflectances[c]);
                const double wall = fluxPerWallArea * (fd * ft[0] + fw * ft[1] + fu * ft[2]);
                const double lb = wall / std::numbers::pi;
                terms.Correction[a][b][c] = lb > 0 ? 8 * std::log10(lb / kBackground400) : kNaN;
            }
        }
    }
    return terms;
}

std::array<std::array<UgrVariation, kUgrSpacingCount>, kUgrViewCount> ObserverVariation(const UgrSummands &s)
{
    std::array<std::array<UgrVariation, kUgrSpacingCount>, kUgrViewCount> result{};
    constexpr int kSteps[kUgrSpacingCount] = {4, 6, 8};  // grid units of H/4
    for (int view = 0; view < kUgrViewCount; ++view) {
        for (int k = 0; k < kUgrSpacingCount; ++k) {
            const int step = kSteps[k];
            double low = std::numeric_limits<double>::infinity(), high = 0, total = 0;
            int count = 0;
            for (int along = 0; along < step; ++along) {
                for (int across = 0; across < step / 2; ++across) {
                    double sum = 0;
                    for (int r = across; r < 48; r += step)
                        for (int c = along; c < 48; c += step)
                            sum += s.Dense[view][r][c];
                    low = std::min(low, sum);
                    high = std::max(high, sum);
                    total += sum;
                    ++count;
                }
            }
            const double mean = total / count;
            UgrVariation &v = result[view][k];
            v.Mean = UncorrectedUgr(mean);
            v.Lower = mean > 0 ? 8 * std::log10(low / mean) : 0;
            v.Upper = mean > 0 ? 8 * std::log10(high / mean) : 0;
        }
    }
    return result;
}

void BuildUgrTable(const UgrIndirectTerms &terms, const UgrUncorrected &tables, UgrResult &result)
{
    for (int view = 0; view < kUgrViewCount; ++view) {
        for (int room = 0; room < kUgrRoomCount; ++room) {
            const int a = kUgrRoomX[room], b = kUgrRoomY[room];
            for (int c = 0; c < kUgrCombinationCount; ++c)
                result.Table[view][room][c] = tables.View[view][a][b] - terms.Correction[a][b][c];
        }
    }
}

double UgrFluxTerm(const TLUM32 &record)
{
    const double flux = record.LampSets[0].TotalFlux;
    return flux > 0 ? 8 * std::log10(flux / 1000) : kNaN;
}

UgrResult ComputeUgr(TLUM32 &record, UgrSpacing spacing)
{
    UgrResult result;
    result.Spacing = spacing;
    UgrSummands summands;
    ComputeUgrSummands(record, summands);
    const UgrUncorrected tables = UncorrectedUgrTables(summands, spacing);
    const auto match = MatchReferenceTables(tables);
    const UgrIndirectTerms terms = ComputeIndirectTerms(record);
    const auto variation = ObserverVariation(summands);
    BuildUgrTable(terms, tables, result);
    for (int view = 0; view < kUgrViewCount; ++view) {
        result.Reference[view] = match[view];
        for (int k = 0; k < kUgrSpacingCount; ++k)
            result.Variation[view][k] = variation[view][k];
    }
    result.FluxTerm = UgrFluxTerm(record);
    return result;
}

}  // namespace brisel
