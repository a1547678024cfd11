// Product pictures and sketches drawn into a rectangle: BMP, JPG and PNG images and placeable
// WMF files, chosen by the file's extension, fitted with their aspect kept.
#pragma once

#include "output/surface/drawtypes.h"

#include <QString>

namespace brisel {

class DeviceContext;

// Draws the file fitted into the rectangle (logical units; alignment as FitRect, callers use
// 4, centred) and writes the fitted rectangle back. False, drawing nothing, for a missing file,
// an extension other than BMP, JPG, PNG or WMF, or contents that cannot be read.
bool DrawPictureFile(const QString &fileName, Rect &rect, DeviceContext &dc, int32_t alignment);

}  // namespace brisel
