/*
 * Draws a picture file into a rectangle. The upper-cased extension chooses between a metafile
 * player and an image reader. Each fits the source's frame or pixel size into the rectangle with
 * FitRect, writes the fitted rectangle back, then draws.
 */
#include "output/sheets/picturefile.h"

#include "output/surface/fitrect.h"
#include "output/surface/viewportmapping.h"
#include "output/surface/metafile.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace brisel {

namespace {

// The logical rectangle in device units of the context's current mapping.
Rect DeviceRect(const DeviceContext &dc, const Rect &r)
{
    // Both corners go through the current mapping and are reordered, since a mapping may flip an
    // axis. The metafile therefore gets a normalised device rectangle.
    const QPointF a = LPtoDP(dc.State().mapping, QPointF(r.left, r.top));
    const QPointF b = LPtoDP(dc.State().mapping, QPointF(r.right, r.bottom));
    return {int32_t(std::lround(std::min(a.x(), b.x()))), int32_t(std::lround(std::min(a.y(), b.y()))),
            int32_t(std::lround(std::max(a.x(), b.x()))), int32_t(std::lround(std::max(a.y(), b.y())))};
}

bool DrawMetafile(const QString &fileName, Rect &rect, DeviceContext &dc, int32_t alignment)
{
    Metafile metafile;
    if (!metafile.LoadFromFile(fileName))
        return false;
    rect = FitRect(metafile.Frame(), rect, alignment);
    metafile.Play(dc, DeviceRect(dc, rect));
    return true;
}

bool DrawImageFile(const QString &fileName, Rect &rect, DeviceContext &dc, int32_t alignment)
{
    QImageReader reader(fileName);
    // The file's stored orientation is applied before the size is taken for fitting.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    rect = FitRect({image.width(), image.height()}, rect, alignment);
    dc.StretchImage(rect, image);
    return true;
}

}  // namespace

bool DrawPictureFile(const QString &fileName, Rect &rect, DeviceContext &dc, int32_t alignment)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return false;
    const QString extension = info.suffix().trimmed().toUpper();
    // Extensions are matched by containment, and WMF is tested first.
    if (extension.contains(QLatin1String("WMF")))
        return DrawMetafile(fileName, rect, dc, alignment);
    for (const char *image : {"BMP", "JPG", "PNG"})
        if (extension.contains(QLatin1String(image)))
            return DrawImageFile(fileName, rect, dc, alignment);
    return false;
}

}  // namespace brisel
