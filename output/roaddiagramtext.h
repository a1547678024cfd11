// Pieces shared by the road and planning-aid drawings: the font rule of their layouts and the
// texts of the arrangement and the surface.
#pragma once

#include <QString>

#include <cstdint>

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

}  // namespace brisel
