// Pieces shared by the road and planning-aid drawings: the font rule of their layouts and the
// texts of the arrangement and the surface.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

#include "output/simpledc.h"

namespace brisel {

// Aspect (width / height) of the road and planning-aid layouts.
constexpr double kRoadLayoutAspect = 1.3951;

// 20 x (round(layout width in mm x size / 140) div 20) twips: size 140, 160, 180, 200.
int32_t RoadFontHeight(int32_t layoutWidth, int size);

// Arrangement index: 0 centre, 1 one side, 2 both sides opposite, 3 both sides staggered,
// 4 centre with double luminaire.
int RoadArrangementIndex(bool center, bool twin, int posMode);

// "R 3 / qo = 0.07" style surface text of the legends (surface name, then q0 with 2 decimals).
QString RoadSurfaceText(int surface, double q0, const QString &between);

// A legend block, one line per row (text tops): captions left-aligned at x, the colons in one
// column after the widest caption plus the width of "X", the values right-aligned in one
// column, the units after them.
struct TLegendLine {
    QString caption, value, unit;
};
void DrawLegendBlock(TSimpleDC &dc, int32_t x, const int32_t *rows, std::span<const TLegendLine> lines);
// The aiming angles (tilt, swivel, orientation) from x: captions, then ":  " value "°" after
// the widest caption plus the width of "X".
void DrawAngleBlock(TSimpleDC &dc, int32_t x, const int32_t *rows, const QString (&captions)[3], const double (&values)[3]);

}  // namespace brisel
