// A drawing of a frame (logical units, twips) as the bytes of a picture file: a raster image at a
// resolution, SVG or PDF of the frame's size. The graphic files of brisel-cli, the graphic files
// dialog and the diagram window's copy all write through these.
#pragma once

#include "output/surface/drawtypes.h"

#include <QByteArray>
#include <QImage>

#include <functional>

namespace brisel {

class DeviceContext;

// Draws the frame fitted into rect (device units) on dc.
using FrameDrawing = std::function<void(DeviceContext &dc, const Rect &rect)>;

// The frame at dpi pixels per inch on white, tagged with that resolution.
QImage PictureImage(Size frame, double dpi, const FrameDrawing &draw);
// The same encoded as format ("png", "jpg"; JPEG at quality 90, which keeps line edges clean).
QByteArray RasterPictureBytes(Size frame, double dpi, const char *format, const FrameDrawing &draw);
QByteArray SvgPictureBytes(Size frame, const FrameDrawing &draw);
QByteArray PdfPictureBytes(Size frame, const FrameDrawing &draw);

}  // namespace brisel
