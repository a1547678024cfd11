#include "photometry/record/anglegrid.h"

#include <algorithm>

#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

bool NearAngle(float angle, int degrees)
{
    return RoundEven(100.0 * angle) == 100 * degrees;
}

int IsymFromCRange(float first, float last)
{
    if (NearAngle(first, 0) && NearAngle(last, 90))
        return 4;
    if (NearAngle(first, 0) && NearAngle(last, 180))
        return 2;
    if (NearAngle(first, 90) && NearAngle(last, 270))
        return 3;
    return 0;
}

int PlanesToWrite(const PhotometricRecord &r)
{
    const bool closed = r.PhotometricSystem == 0 && r.Isym == 0 && r.Mc > 1
        && NearAngle(r.CAngle(r.Mc) - r.CAngle(1), 360);
    return closed ? r.Mc - 1 : r.Mc;
}

bool CreateCGrid(PhotometricRecord &r, int isym, int planes, const std::vector<float> &cAngles,
                 const std::vector<float> &gammas)
{
    const int ng = int(gammas.size());
    if (!r.Matrix.Create(planes + 1, ng + 1))
        return false;
    r.Mc = uint16_t(planes);
    r.Ng = uint16_t(ng);
    for (int j = 1; j <= ng; ++j)
        r.SetValue(0, j, gammas[size_t(j - 1)]);
    for (int i = 1; i <= planes; ++i)
        r.SetValue(i, 0, isym == 1 ? 0.0f : cAngles[size_t(i - 1)]);
    r.Isym = uint8_t(isym);
    if (isym == 1) {
        r.FirstC = r.LastC = 0;
        r.Dc = 15;
    } else {
        r.FirstC = r.CAngle(1);
        r.LastC = r.CAngle(planes);
        r.CStepMin = r.CStep();
        r.Dc = (r.GridFlags & 2) ? 0.0f : r.CStepMin;
    }
    r.Dg = r.GammaStep();
    r.GammaStepMin = r.Dg;
    r.FirstGamma = r.GammaAngle(1);
    r.LastGamma = r.GammaAngle(ng);
    return true;
}

bool CreateBaGrid(PhotometricRecord &r, const std::vector<float> &vertical, const std::vector<float> &horizontal)
{
    if (!r.Matrix.Create(int(vertical.size()) + 1, int(horizontal.size()) + 1))
        return false;
    for (size_t i = 0; i < vertical.size(); ++i)
        r.SetValue(int(i + 1), 0, vertical[i]);
    for (size_t j = 0; j < horizontal.size(); ++j)
        r.SetValue(0, int(j + 1), horizontal[j]);
    return true;
}

void FinishBaGrid(PhotometricRecord &r)
{
    const int vertical = r.Matrix.MaxRow(), horizontal = r.Matrix.MaxColumn();
    r.Mc = uint16_t(vertical);
    r.Ng = uint16_t(horizontal);
    r.FirstC = r.CAngle(1);
    r.LastC = r.CAngle(vertical);
    r.FirstGamma = r.GammaAngle(1);
    r.LastGamma = r.GammaAngle(horizontal);
    const bool verticalZero = NearAngle(r.FirstC, 0), horizontalZero = NearAngle(r.FirstGamma, 0);
    r.Isym = uint8_t(verticalZero ? (horizontalZero ? 4 : 3) : (horizontalZero ? 2 : 0));
    r.Dg = r.GammaStep();
    r.Dc = r.CStep();
    r.CStepMin = r.Dc;
    r.GammaStepMin = std::min(r.Dg, r.Dc);
}

}  // namespace brisel
