// Iso-lines and their level labels as the plane and road diagrams draw them.
#pragma once

#include <cstdint>

#include <QString>

#include "output/surface/drawtypes.h"

namespace brisel {

class IsoObject;
class DrawingSurface;

// The level as labelled: no decimals from 10 on, else one.
QString IsoLevelText(float level);

// The projected lines of `iso` with the given pen width. A point strictly inside `frame` shrunk
// by half the bold width is joined to the one before; others only move the pen.
void DrawIsoLines(DrawingSurface &dc, const IsoObject &iso, const Rect &frame, int32_t width, int32_t bold);

// Places label boxes of 2 halfWidth x 2 halfHeight inside `frame` less 100 units, 100 points
// apart along a line, and draws each level in a white box sized to its text.
void DrawIsoLabels(DrawingSurface &dc, IsoObject &iso, const Rect &frame, int32_t halfWidth, int32_t halfHeight);

}  // namespace brisel
