// Fitting a picture into a rectangle with its aspect kept.
#pragma once

#include "output/surface/drawtypes.h"

namespace brisel {

// The largest rectangle of the source's aspect inside the target. Alignment 0…8 reads like a
// keypad from the top left (0 top-left, 4 centred, 8 bottom-right); other values centre.
// A source without area gives the target itself.
Rect FitRect(Size source, const Rect &target, int32_t alignment);

}  // namespace brisel
