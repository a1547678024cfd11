#include "output/roaddiagramtext.h"

#include "calc/roadsurface.h"
#include "output/grutil.h"
#include "output/polargeometry.h"
#include "photometry/mathutil.h"

namespace brisel {

int32_t RoadFontHeight(int32_t layoutWidth, int size)
{
    return int32_t(20 * (RoundEven(TwipsToMm(layoutWidth) * size / 140.0) / 20));
}

int RoadArrangementIndex(bool center, bool twin, int posMode)
{
    if (center)
        return twin ? 4 : 0;
    return posMode == 1 ? 2 : posMode == 2 ? 3 : 1;
}

QString RoadSurfaceText(int surface, double q0, const QString &between)
{
    return QString::fromStdString(RoadSurfaceName(surface)) + between + LocaleFixed(q0, 2);
}

}  // namespace brisel
