// The values a numeric setting may take: the limits of the dialog field or list that edits it.
// The settings store replaces a stored value outside its range by the default; brisel-cli
// refuses an option outside the range of the setting it stands for.
#pragma once

#include "calc/road/roadcalcsettings.h"

#include <iterator>
#include <span>
#include <string>

namespace brisel {

struct ValueRange {
    double low = 0;
    double high = 0;
    std::span<const double> choices = {};  // when given, only these values (within low .. high)

    bool Holds(double value) const;
};

// "2 .. 9999", or "one of 0, 2.5, 5" for a list of choices.
std::string RangeText(const ValueRange &range);
// What a value that the range does not hold is: "outside 2 .. 9999", "not one of 0, 2.5, 5".
std::string OutsideText(const ValueRange &range);

// The range of an integer type, so that no stored number wraps into another value.
template <class T>
constexpr ValueRange TypeRange()
{
    if constexpr (sizeof(T) == 1)
        return {0, 255};
    else if constexpr (sizeof(T) == 2)
        return {-32768, 32767};
    else if constexpr (sizeof(T) == 4 && T(-1) > T(0))
        return {0, 4294967295.0};
    else
        return {-2147483648.0, 2147483647.0};
}

inline constexpr ValueRange kColourRange{0, 0xFFFFFF};

// The destinations of the conversion dialog: EULUMDAT, TM14, IES 1986, 1991, 1995, INR, IES
// 2002, IES 2019.
inline constexpr ValueRange kConversionFormatRange{0, 7};

// Lighting geometry, shared by the diagram settings and the calculation commands.
inline constexpr ValueRange kMaintenanceFactorRange{0.01, 1};
inline constexpr ValueRange kTiltRange{-180, 180};
inline constexpr ValueRange kTurnRange{-360, 360};  // swivel and orientation, degrees
inline constexpr ValueRange kMountingHeightRange{0.5, 99.99};
inline constexpr ValueRange kRoadWidthRange{1, 99.99};
inline constexpr ValueRange kPoleSpacingRange{1, 999.99};
inline constexpr ValueRange kOverhangRange{-99.99, 99.99};  // below 0: set back behind the kerb
inline constexpr ValueRange kTwinDistanceRange{0, 9.99};
inline constexpr ValueRange kQ0Range{0.01, 9.99};
inline constexpr ValueRange kRoadLanesRange{1, kRoadMaxLanes};
inline constexpr ValueRange kRoadSurfaceRange{1, 10};  // R1-R4, N1-N4, C1, C2
inline constexpr ValueRange kSpacingStartRange{1, 999};
inline constexpr int kHeightChoiceCount = 11;  // the lists of mounting heights; index 11 is free entry
inline constexpr ValueRange kConeDistanceRange{1, 999};

// Isolux diagram: the area, its print scale and the user iso-lines.
inline constexpr ValueRange kAreaLengthRange{2, 9999};
inline constexpr ValueRange kAreaPositionRange{-9999, 9999};
inline constexpr double kIsoluxScales[] = {50, 100, 200, 250, 500, 1000};
inline constexpr ValueRange kIsoluxScaleRange{50, 1000, kIsoluxScales};
inline constexpr double kIsoLineValues[] = {0.1, 0.2, 0.5, 1, 2, 4, 8, 16, 32, 64, 125, 250, 500};
inline constexpr ValueRange kIsoLineRange{0.1, 100000};  // the list offers 0.1 .. 500 lx
inline constexpr int kMaxIsoLines = int(std::size(kIsoLineValues));

// Polar and cartesian diagrams.
inline constexpr double kScaleMaxima[] = {0,    50,   60,   70,    75,    80,    90,    100,   125,   150,
                                          175,  200,  250,  300,   350,   400,   500,   750,   800,   900,
                                          1000, 1250, 1500, 1750,  2000,  2500,  3000,  3500,  4000,  5000,
                                          7500, 10000, 12500, 15000, 17500, 20000, 50000, 75000, 100000};
inline constexpr ValueRange kScaleMaximumRange{0, 100000, kScaleMaxima};
inline constexpr ValueRange kEndAngleRange{1, 180};
inline constexpr ValueRange kPlaneRange{0, 360};
inline constexpr int kMaxPlanes = 4;

// Intensity table: the gamma steps offered (0 and 99: the distribution's own step).
inline constexpr double kTableGammaSteps[] = {0, 2.5, 5, 7.5, 10, 99};
inline constexpr ValueRange kTableGammaStepRange{0, 99, kTableGammaSteps};
inline constexpr ValueRange kTableZeroLimitRange{0, 99.9};
// The C step: 10, 15, 30 or 45 chosen, or the distribution's own step stored after drawing.
inline constexpr ValueRange kTableCStepRange{0, 360};

// UGR table: the spacing-to-height ratios offered.
inline constexpr double kUgrSpacingRatios[] = {0.25, 1};
inline constexpr ValueRange kUgrSpacingRatioRange{0.25, 1, kUgrSpacingRatios};

inline constexpr ValueRange kPrintBorderRange{0, 5};  // cm, so that a data sheet keeps its room
inline constexpr ValueRange kLineWidthIndexRange{0, 8};
inline constexpr ValueRange kFontSizeRange{4, 72};        // points

}  // namespace brisel
