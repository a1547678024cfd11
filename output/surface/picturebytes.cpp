/*
 * Each output opens a QPainter on its own paint device and wraps it in a PainterContext. It then
 * calls the drawing with the rectangle the frame fills on that device, and the painter ends when
 * DrawInto returns.
 */
#include "output/surface/picturebytes.h"

#include "output/surface/paintercontext.h"
#include "output/surface/savebytes.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <string_view>

namespace brisel {

namespace {

void DrawInto(QPaintDevice &device, const Rect &rect, const FrameDrawing &draw)
{
    QPainter painter(&device);
    PainterContext dc(painter);
    draw(dc, rect);
}

}  // namespace

QImage PictureImage(Size frame, double dpi, const FrameDrawing &draw)
{
    // Twips become pixels: a 2880 × 1440 frame at 96 dpi gives 192 × 96, and each side is at least
    // 1.
    const int w = std::max(1, int(std::lround(frame.cx * dpi / 1440.0)));
    const int h = std::max(1, int(std::lround(frame.cy * dpi / 1440.0)));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    // Dots per metre are dpi over 0.0254 m, so 96 dpi is tagged as 3780.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    DrawInto(image, {0, 0, w, h}, draw);
    return image;
}

QByteArray RasterPictureBytes(Size frame, double dpi, const char *format, const FrameDrawing &draw)
{
    const QImage image = PictureImage(frame, dpi, draw);
    if (image.isNull())
        return {};
    // Only the exact name "jpg" gets quality 90; other formats keep the encoder's default.
    const bool jpeg = std::string_view(format) == "jpg";
    return EncodeImage(image, format, jpeg ? 90 : -1);
}

QByteArray SvgPictureBytes(Size frame, const FrameDrawing &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // At 1440 units per inch, one frame twip is one SVG unit.
    svg.setResolution(1440);
    svg.setSize(QSize(frame.cx, frame.cy));
    svg.setViewBox(QRect(0, 0, frame.cx, frame.cy));
    DrawInto(svg, {0, 0, frame.cx, frame.cy}, draw);
    return bytes;
}

QByteArray PdfPictureBytes(Size frame, const FrameDrawing &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(1440);
        // There are twenty twips to a point, so an 11906-twip width gives a page 595.3 points
        // wide.
        pdf.setPageSize(QPageSize(QSizeF(frame.cx / 20.0, frame.cy / 20.0), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        DrawInto(pdf, {0, 0, frame.cx, frame.cy}, draw);
    }
    return bytes;
}

}  // namespace brisel
