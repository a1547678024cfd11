#include "support/recordbuilder.h"

#include <cmath>

namespace brisel::test {

std::vector<float> Angles(float first, float step, float last)
{
    std::vector<float> out;
    for (int i = 0;; ++i) {
        const float a = first + step * i;
        if (a > last + step / 1000)
            break;
        out.push_back(a);
    }
    return out;
}

PhotometricRecord MakeRecord(int isym, const std::vector<float> &cAngles, const std::vector<float> &gammas,
                  const IntensityFn &intensity)
{
    PhotometricRecord r;
    GridSpec grid;
    grid.Mc = int(cAngles.size());
    grid.Ng = int(gammas.size());
    grid.CList = &cAngles;
    grid.GammaList = &gammas;
    grid.Isym = uint8_t(isym);
    grid.FirstC = cAngles.front();
    grid.LastC = cAngles.back();
    grid.FirstGamma = gammas.front();
    grid.LastGamma = gammas.back();
    r.CreateGrid("test", grid);
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j)
            r.SetValue(i, j, intensity(r.CAngle(i), r.GammaAngle(j)));
    }
    r.Dc = r.CStep();
    r.Dg = r.GammaStep();
    if (r.GridFlags & 2)
        r.Dc = 0;
    if (r.GridFlags & 1)
        r.Dg = 0;
    r.BindLookups(isym);
    return r;
}

PhotometricRecord MakeBRecord(int system, int isym, const std::vector<float> &verticals,
                   const std::vector<float> &horizontals, const IntensityFn &intensity)
{
    PhotometricRecord r = MakeRecord(isym, verticals, horizontals, [&](float v, float h) { return intensity(h, v); });
    r.PhotometricSystem = uint8_t(system);
    r.GammaStepMin = r.GammaStep();
    r.CStepMin = r.CStep();
    r.BindLookups(isym);
    return r;
}

}  // namespace brisel::test
