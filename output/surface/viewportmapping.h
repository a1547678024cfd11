// Window/viewport arithmetic of a device context: the fixed mapping modes, the isotropic
// adjustment and the logical-to-device transform.
#pragma once

#include "output/surface/drawtypes.h"

#include <QPointF>
#include <QTransform>

namespace brisel {

bool IsScalableMode(int32_t mode);  // isotropic or anisotropic

// Extents of a fixed mapping mode for a device with the given pixels per inch.
void SetFixedExtents(Mapping &mapping, Size pixelsPerInch);

// In isotropic mode a logical unit has the same physical size along both axes: the viewport
// extent of the axis with the larger scale shrinks (keeping its sign).
void FixIsotropic(Mapping &mapping, Size pixelsPerInch);

QTransform LogicalToDevice(const Mapping &mapping);
QPointF LPtoDP(const Mapping &mapping, QPointF logical);
QPointF DPtoLP(const Mapping &mapping, QPointF device);

}  // namespace brisel
