// Road surfaces of the road calculations: 1-4 the R classes, 5-8 the N classes.
#pragma once

namespace brisel {

// Average luminance coefficient q0 of road surface 1-8; a surface outside that range counts as R3.
inline double RoadSurfaceQ0(int surface)
{
    static constexpr double q0[8] = {0.10, 0.07, 0.07, 0.08, 1.0, 1.0, 1.0, 1.0};
    return surface >= 1 && surface <= 8 ? q0[surface - 1] : q0[2];
}

}  // namespace brisel
