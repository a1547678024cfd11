#include "calc/glare/ugr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "calc/common/calctables.h"
#include "calc/glare/positionindex.h"
#include "calc/common/viewfactor.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/vectorstate.h"

namespace brisel {

namespace {

constexpr double kHeight = 2.0;                       // luminaires over the eye, m
constexpr double kBackground400 = 400 / std::numbers::pi;  // Lb of 400 lx on the eye
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg = 180 / std::numbers::pi;

// L^2 omega / p^2 of the luminaire at lateral offset t and distance u (m) for a view.
float Summand(const PhotometricRecord &record, double t, double u, int view)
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

// The summands a room of X x Y (indices into kUgrSizes) adds up: rows [firstRow, endRow) and
// columns [0, endColumn) of Dense (SHR 0.25), or of Lattice (SHR 1).
struct RoomFootprint {
    int firstRow, endRow, endColumn;
};

RoomFootprint Footprint(int a, int b, UgrSpacing spacing)
{
    const int x = kUgrSizes[a], y = kUgrSizes[b];
    if (spacing == UgrSpacing::Quarter)
        return {24 - 2 * x, 24 + 2 * x, 4 * y};
    return {11 + 1 - x, 11 + x, y};
}

// 4X luminaires across, centred on the line of sight, 4Y along it, 16 per H x H cell, so the sum
// per cell is a sixteenth (SHR 0.25); or X luminaires across, H apart, Y along it (SHR 1).
double RoomSum(const UgrSummands &s, int view, int a, int b, UgrSpacing spacing)
{
    const RoomFootprint f = Footprint(a, b, spacing);
    double sum = 0;
    if (spacing == UgrSpacing::Quarter) {
        for (int r = f.firstRow; r < f.endRow; ++r)
            for (int c = 0; c < f.endColumn; ++c)
                sum += s.Dense[view][r][c];
        return sum / 16;
    }
    for (int m = f.firstRow; m < f.endRow; m += 2)
        for (int j = 0; j < f.endColumn; ++j)
            sum += s.Lattice[view][m][j];
    return sum;
}

float DenseSummand(const PhotometricRecord &record, int r, int c, int view)
{
    // Positions closer than 0.75 m along the line of sight stay out.
    return c < 2 ? 0.0f : Summand(record, (r - 23.5) * 0.5, (c + 0.5) * 0.5, view);
}

float LatticeSummand(const PhotometricRecord &record, int m, int j, int view)
{
    return Summand(record, (m - 11) * kHeight / 2, (j + 0.5) * kHeight, view);
}

// 8 log10(Lb / (400 / pi)) of the room X x Y (indices a, b) with one 1000 lm luminaire per H x H
// and the direct floor, wall and upward fractions fd, fw, fu, for one reflectance combination.
double IndirectCorrection(int a, int b, double fd, double fw, double fu, int combination)
{
    const double x = kUgrSizes[a], y = kUgrSizes[b];
    // One 1000 lm luminaire per H x H over the wall area 2 (X + Y) H^2.
    const double fluxPerWallArea = 1000 * x * y / (2 * (x + y) * kHeight * kHeight);
    const auto ft = WallTransfer(x, y, kUgrReflectances[combination]);
    const double wall = fluxPerWallArea * (fd * ft[0] + fw * ft[1] + fu * ft[2]);
    const double lb = wall / std::numbers::pi;
    return lb > 0 ? 8 * std::log10(lb / kBackground400) : kNaN;
}

// The direct fractions of the lamp flux on the floor and the walls and the upward fraction of the
// room X x Y; the flux and the zones must be computed.
std::array<double, 3> DirectFractions(const PhotometricRecord &record, int a, int b)
{
    const float *factors = tables::kUgrFloorFactors[a * kUgrSizeCount + b];
    double floor = 0;
    for (int z = 0; z < 18; ++z)
        floor += factors[z] * record.ZoneFlux[z];
    return {floor / 1000, (record.DownwardFlux - floor) / 1000, record.UpwardFlux / 1000};
}

void EnsureZones(PhotometricRecord &record)
{
    if (!record.FluxDone)
        ComputeFlux(record);
    if (!record.ZonesDone)
        ComputeZones(record);
}

}  // namespace

bool UgrAvailable(PhotometricRecord &record)
{
    return LuminanceAvailable(record);
}

void ComputeUgrSummands(const PhotometricRecord &record, UgrSummands &s)
{
    for (int view = 0; view < kUgrViewCount; ++view) {
        for (int r = 0; r < 48; ++r)
            for (int c = 0; c < 48; ++c)
                s.Dense[view][r][c] = DenseSummand(record, r, c, view);
        for (int m = 0; m < 23; ++m)
            for (int j = 0; j < 12; ++j)
                s.Lattice[view][m][j] = LatticeSummand(record, m, j, view);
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
    for (int view = 0; view < kUgrViewCount; ++view)
        for (int a = 0; a < kUgrSizeCount; ++a)
            for (int b = 0; b < kUgrSizeCount; ++b)
                t.View[view][a][b] = UncorrectedUgr(RoomSum(s, view, a, b, spacing));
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

UgrIndirectTerms ComputeIndirectTerms(PhotometricRecord &record)
{
    EnsureZones(record);
    UgrIndirectTerms terms;
    for (int a = 0; a < kUgrSizeCount; ++a) {
        for (int b = 0; b < kUgrSizeCount; ++b) {
            const auto [fd, fw, fu] = DirectFractions(record, a, b);
            terms.Floor[a][b] = fd;
            terms.Walls[a][b] = fw;
            terms.Up[a][b] = fu;
            for (int c = 0; c < kUgrCombinationCount; ++c)
                terms.Correction[a][b][c] = IndirectCorrection(a, b, fd, fw, fu, c);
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

double UgrFluxTerm(const PhotometricRecord &record)
{
    const double flux = record.LampSets[0].TotalFlux;
    return flux > 0 ? 8 * std::log10(flux / 1000) : kNaN;
}

UgrResult ComputeUgr(PhotometricRecord &record, UgrSpacing spacing)
{
    ClearUpperVectorHalves();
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

std::array<double, kUgrViewCount> ComputeUgrCell(PhotometricRecord &record, int room, int combination, UgrSpacing spacing)
{
    ClearUpperVectorHalves();
    const int a = kUgrRoomX[room], b = kUgrRoomY[room];
    const RoomFootprint f = Footprint(a, b, spacing);
    auto summands = std::make_unique<UgrSummands>();
    for (int view = 0; view < kUgrViewCount; ++view) {
        for (int r = f.firstRow; r < f.endRow; r += spacing == UgrSpacing::Quarter ? 1 : 2) {
            for (int c = 0; c < f.endColumn; ++c) {
                if (spacing == UgrSpacing::Quarter)
                    summands->Dense[view][r][c] = DenseSummand(record, r, c, view);
                else
                    summands->Lattice[view][r][c] = LatticeSummand(record, r, c, view);
            }
        }
    }
    EnsureZones(record);
    const auto [fd, fw, fu] = DirectFractions(record, a, b);
    const double correction = IndirectCorrection(a, b, fd, fw, fu, combination);
    std::array<double, kUgrViewCount> cell{};
    for (int view = 0; view < kUgrViewCount; ++view)
        cell[view] = UncorrectedUgr(RoomSum(*summands, view, a, b, spacing)) - correction;
    return cell;
}

}  // namespace brisel
