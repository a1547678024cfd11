// The Guth position index of CIE 117 (Table 4.1): the glare weight of a source by its place in
// the field of view, T/R the lateral and H/R the vertical offset over the distance along the
// line of sight.
#pragma once

namespace brisel {

// Bilinear in the table (rows T/R 0 ... 3.0, columns H/R 0 ... 1.9, steps 0.1). 0 outside the
// table and where the interpolation touches a cell the table leaves empty (a source hidden
// above the brow): such a source does not count.
double PositionIndex(double tOverR, double hOverR);

}  // namespace brisel
