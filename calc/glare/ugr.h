// The UGR tabular method of CIE 117 / CIE 190 for one luminaire: 19 standard rooms (X x Y in
// multiples of H, the height of the luminaires over the observer's eye, H = 2 m), five
// reflectance combinations, two viewing directions; the variation with the observer position
// and the match against the 15 reference tables.
//
// Views: view C0 looks along the luminaire's C0-C180 plane, view C90 along its C90-C270 plane.
// With a luminaire whose length runs along C90-C270, view C0 is the one published tables call
// "crosswise" and view C90 "endwise".
//
// The room tables sum the luminaires of one of two lattices (UgrSpacing): H/4 apart
// (spacing-to-height ratio 0.25, the tables planning programs print, the default) or one per
// H x H cell (ratio 1, the standard condition of CIE 190). Either way the sum is taken per H x H
// cell of 1000 lm luminaires, so the background below holds for both. The background luminance from the indirect wall illuminance of a three-surface room (floor at eye
// height, walls, ceiling in the luminaire plane) whose direct floor flux comes from the zonal
// fluxes and the floor factors of the room. All values are for a bare lamp flux of 1000 lm (the
// intensities in cd/klm); UgrFluxTerm adds the luminaire's lamp flux. A value that cannot be
// formed (no light reaches the observer, no indirect light) is NaN and printed as "--".
#pragma once

#include <array>
#include <optional>

#include "calc/glare/ugrsettings.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

constexpr int kUgrSizeCount = 6;
constexpr int kUgrSizes[kUgrSizeCount] = {2, 3, 4, 6, 8, 12};  // room sides in H
constexpr int kUgrRoomCount = 19;
// The rooms of the final table as indices into kUgrSizes: X (across the line of sight), Y.
constexpr int kUgrRoomX[kUgrRoomCount] = {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 5, 5, 5};
constexpr int kUgrRoomY[kUgrRoomCount] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 2, 3, 4, 5, 2, 3, 4};
constexpr int kUgrCombinationCount = 5;
// Ceiling, walls, floor in per cent.
constexpr int kUgrReflectances[kUgrCombinationCount][3] = {
    {70, 50, 20}, {70, 30, 20}, {50, 50, 20}, {50, 30, 20}, {30, 30, 20}};
constexpr int kUgrReferenceCount = 15;
constexpr const char *kUgrReferenceNames[kUgrReferenceCount] = {
    "BK00", "BK01", "BK02", "BK03", "BK04", "BK05", "BK06", "BK07", "BK08", "BK09", "BK10", "BK11", "BK12", "BKBF", "BKFF"};
constexpr int kUgrSpacingCount = 3;  // observer variation for S = 1.0 H, 1.5 H, 2.0 H
constexpr int kUgrViewCount = 2;     // 0: view C0, 1: view C90

// 0.25 or 1.
double UgrSpacingRatio(UgrSpacing spacing);
// The table's heading text: "SHR 0.25" or "SHR 1 (CIE 190)".
const char *UgrSpacingCaption(UgrSpacing spacing);
// The spacing of a ratio 0.25 or 1; nothing for any other value.
std::optional<UgrSpacing> UgrSpacingOfRatio(double ratio);

// L^2 omega / p^2 of one luminaire per position. Dense: positions on a 0.5 m grid (H/4), row r
// at the lateral offset (r - 23.5) 0.5 m, column c at the distance (c + 0.5) 0.5 m (the observer
// variation). Lattice: the positions of the rooms' luminaires, lateral offset (m - 11) H/2,
// distance (j + 0.5) H.
struct UgrSummands {
    float Dense[kUgrViewCount][48][48];
    float Lattice[kUgrViewCount][23][12];
};

// Uncorrected UGR (background of 400 lx on the eye) per view, [X index][Y index].
using UgrSquare = std::array<std::array<double, kUgrSizeCount>, kUgrSizeCount>;
struct UgrUncorrected {
    UgrSquare View[kUgrViewCount];
};

struct UgrReferenceMatch {
    bool Matched = false;
    int Index = 0;
    double Offset = 0;
};

// Per room of the 6 x 6 layout: the direct fractions of the lamp flux on the floor and the
// walls and the upward fraction, and per reflectance combination the correction
// 8 log10(Lb / (400 / pi)).
struct UgrIndirectTerms {
    double Floor[kUgrSizeCount][kUgrSizeCount] = {};
    double Walls[kUgrSizeCount][kUgrSizeCount] = {};
    double Up[kUgrSizeCount][kUgrSizeCount] = {};
    double Correction[kUgrSizeCount][kUgrSizeCount][kUgrCombinationCount] = {};
};

struct UgrVariation {
    double Upper = 0, Lower = 0, Mean = 0;
};

struct UgrResult {
    UgrSpacing Spacing = UgrSpacing::Quarter;
    double Table[kUgrViewCount][kUgrRoomCount][kUgrCombinationCount] = {};  // 1000 lm
    UgrVariation Variation[kUgrViewCount][kUgrSpacingCount];
    UgrReferenceMatch Reference[kUgrViewCount];
    double FluxTerm = 0;  // 8 log10(lamp flux / 1000); NaN without lamp flux
};

// The UGR formula holds from 10 up (CIE 117); below, tables give "< 10" and no figure is kept.
constexpr double kUgrLowestValue = 10;
constexpr const char *kUgrBelowRangeText = "< 10";
inline bool UgrBelowRange(double value)
{
    return value < kUgrLowestValue;
}

// The tab and the table exist for records with downward light and a luminous area.
bool UgrAvailable(PhotometricRecord &record);

void ComputeUgrSummands(const PhotometricRecord &record, UgrSummands &summands);
UgrUncorrected UncorrectedUgrTables(const UgrSummands &summands, UgrSpacing spacing);
std::array<UgrReferenceMatch, kUgrViewCount> MatchReferenceTables(const UgrUncorrected &tables);
// Computes the flux and the zones first when they are not done.
UgrIndirectTerms ComputeIndirectTerms(PhotometricRecord &record);
std::array<std::array<UgrVariation, kUgrSpacingCount>, kUgrViewCount> ObserverVariation(const UgrSummands &summands);
void BuildUgrTable(const UgrIndirectTerms &terms, const UgrUncorrected &tables, UgrResult &result);
double UgrFluxTerm(const PhotometricRecord &record);

// The six steps in their order.
UgrResult ComputeUgr(PhotometricRecord &record, UgrSpacing spacing = UgrSpacing::Quarter);

// One cell of ComputeUgr's table, per view (1000 lm), computing only the summands and the
// indirect term of that room: the same values as the whole table's, for a fifth of the work.
std::array<double, kUgrViewCount> ComputeUgrCell(PhotometricRecord &record, int room, int combination,
                                                 UgrSpacing spacing = UgrSpacing::Quarter);

}  // namespace brisel
