/*
 * Scales a picture's size to fit a target rectangle and places it along the axis that has room
 * left, using the alignment's column or row.
 */
#include "output/surface/fitrect.h"

#include <cmath>

namespace brisel {

Rect FitRect(Size source, const Rect &target, int32_t alignment)
{
    if (source.cx <= 0 || source.cy <= 0)
        return target;
    if (alignment < 0 || alignment > 8)
        alignment = 4;
    const double aspect = double(source.cx) / source.cy;
    const int32_t tw = target.Width();
    const int32_t th = target.Height();
    Rect r = target;
    // Cross-multiplying compares aspects without division. A 4×3 source in (0, 0, 800, 300) gives
    // 2400 ≥ 1200, so the height fills, w = 400, and alignment 4 puts it from 200 to 600.
    if (double(tw) * source.cy >= double(th) * source.cx) {
        // Height fills; place the width.
        const int32_t w = int32_t(std::nearbyint(th * aspect));
        switch (alignment % 3) {
        case 0: r.left = target.left; break;
        case 1: r.left = target.left + tw / 2 - w / 2; break;
        default: r.left = target.right - w; break;
        }
        r.right = r.left + w;
    } else {
        const int32_t h = int32_t(std::nearbyint(tw / aspect));
        switch (alignment / 3) {
        case 0: r.top = target.top; break;
        case 1: r.top = target.top + th / 2 - h / 2; break;
        default: r.top = target.bottom - h; break;
        }
        r.bottom = r.top + h;
    }
    return r;
}

}  // namespace brisel
