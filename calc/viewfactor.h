// Configuration factors of rectangular rooms.
#pragma once

namespace brisel {

// Factor from one X x Y rectangle to a directly opposed parallel one at distance d.
double ParallelRectanglesViewFactor(double x, double y, double d);

}  // namespace brisel
