// Pieces shared by the road and planning-aid drawings: the font rule of their layouts and the
// texts of the arrangement and the surface.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "calc/road/roadclasses.h"
#include "output/surface/drawingsurface.h"

namespace brisel {

// Aspect (width / height) of the road and planning-aid layouts.
constexpr double kRoadLayoutAspect = 1.3951;

// 20 x (round(layout width in mm x size / 140) div 20) twips: size 140, 160, 180, 200.
int32_t RoadFontHeight(int32_t layoutWidth, int size);

// Arrangement index: 0 centre, 1 one side, 2 both sides opposite, 3 both sides staggered,
// 4 centre with double luminaire.
int RoadArrangementIndex(bool center, bool twin, int posMode);

// A caption of the road and planning-aid drawings: section Iso_Txt of the message texts, with
// its English default (the text of the English file) where the file lacks the key.
QString RoadText(const char *key, const char *englishDefault);
// "luminaires on one side" ... of an arrangement index (RoadArrangementIndex).
QString RoadArrangementText(int arrangement);

// An observer as the road and planning-aid drawings name it: "observer 2", or where each lane
// has its own (EN 13201-3) by the lane: "observer lane 3".
QString RoadObserverText(int number, bool byLane);

// The method a road or planning-aid result was computed by, as the legends name it:
// "calculated according to DIN 5044" or "... EN 13201-3" (kRoadStandard...).
QString RoadMethodText(int standard);

// The EN 13201-2 classes a result meets, M, C and P, each with the limit that kept it from the
// next better class: "M3 (M2 missed by Ul 0.66 < 0.70)", "C2", "P none".
QStringList RoadClassTexts(const RoadClasses &classes);

// "R 3 / qo = 0.07" style surface text of the legends (surface name, then q0 with 2 decimals).
QString RoadSurfaceText(int surface, double q0, const QString &between);

// The legend above a road or planning-aid plot, three rows (text tops):
// - left, at the plot's left edge: lines of caption, colon, value and unit, the colons in one
//   column after the widest caption plus the width of "X", the values right-aligned in one
//   column, the units after them; the arrangement in the last row;
// - middle: the aiming angles (tilt, swivel, orientation), captions, then ":  " value "°" after
//   the widest caption plus the width of "X", from the plot centre less half the width of
//   middleAnchor;
// - right: texts right-aligned at the plot's right edge.
// Where the middle block would run into the right one it moves left, short of the left block;
// where the three cannot share the width, the legend's font shrinks until they do.
struct LegendLine {
    QString caption, value, unit;
};
struct RoadLegend {
    std::vector<LegendLine> left;  // rows 1 and 2
    QString arrangement;            // row 3
    QString middleAnchor;
    QString angles[3];
    double values[3] = {};
    QString right[3];  // empty: none in that row
};
void DrawRoadLegend(DrawingSurface &dc, const Rect &plot, const int32_t (&rows)[3], const RoadLegend &legend);

}  // namespace brisel
