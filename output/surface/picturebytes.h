// A drawing of a frame (logical units, twips) as the bytes of a picture file: a raster image at a
// resolution, SVG or PDF of the frame's size. The graphic files of brisel-cli, the graphic files
// dialog and the diagram window's copy all write through these.
#pragma once

#include "output/surface/drawtypes.h"

#include <QByteArray>
#include <QImage>

#include <functional>

namespace brisel {

class TDeviceContext;

// Draws the frame fitted into rect (device units) on dc.
using TFrameDrawing = std::function<void(TDeviceContext &dc, const TRect &rect)>;

// The frame at dpi pixels per inch on white, tagged with that resolution.
QImage PictureImage(TSize frame, double dpi, const TFrameDrawing &draw);
// The same encoded as format ("png", "jpg"; JPEG at quality 90, which keeps line edges clean).
QByteArray RasterPictureBytes(TSize frame, double dpi, const char *format, const TFrameDrawing &draw);
QByteArray SvgPictureBytes(TSize frame, const TFrameDrawing &draw);
QByteArray PdfPictureBytes(TSize frame, const TFrameDrawing &draw);

}  // namespace brisel
