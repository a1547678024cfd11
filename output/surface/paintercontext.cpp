/*
 * Drawing calls reach the painter through Sync, which rebuilds the logical-to-device mapping, pen,
 * brush, background and raster mode from the current state. It does so only when ApplyState or
 * RestoreState has marked the state dirty. Points are mapped by hand through mMapping while the
 * painter keeps its device transform, so pen widths stay in device pixels as Sync computes them.
 * Text alone uses its own transform, built around the mapped point.
 */
#include "output/surface/paintercontext.h"

#include "output/surface/textmetrics.h"
#include "output/surface/viewportmapping.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace brisel {

namespace {

QColor ToColor(ColorRef c)
{
    // Colour references hold red in the low byte, then green, then blue.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Qt::BrushStyle HatchStyle(int32_t hatch)
{
    switch (hatch) {
    case gdi::HS_HORIZONTAL: return Qt::HorPattern;
    case gdi::HS_VERTICAL: return Qt::VerPattern;
    case gdi::HS_FDIAGONAL: return Qt::FDiagPattern;
    case gdi::HS_BDIAGONAL: return Qt::BDiagPattern;
    case gdi::HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// Dash patterns of the thin styled pens, in pixels.
QList<qreal> DashPattern(int32_t style)
{
    switch (style) {
    case gdi::PS_DASH: return {18, 6};
    case gdi::PS_DOT: return {3, 3};
    case gdi::PS_DASHDOT: return {9, 6, 3, 6};
    default: return {9, 3, 3, 3, 3, 3};
    }
}

}  // namespace

// The painter's transform is captured here as the device space; every Sync and every text draw
// starts again from it.
PainterContext::PainterContext(QPainter &painter) : mPainter(painter), mDevice(painter.transform())
{
    mPainter.setRenderHint(QPainter::Antialiasing);
    mPainter.setRenderHint(QPainter::TextAntialiasing);
}

std::optional<QSizeF> PainterContext::MeasureText(const FontSpec &font, const QString &text) const
{
    return MeasureTextExtent(font, text);
}

Size PainterContext::Resolution() const
{
    const QPaintDevice *device = mPainter.device();
    if (!device)
        return {96, 96};
    return {device->logicalDpiX(), device->logicalDpiY()};
}

void PainterContext::ApplyState(const ContextState &, uint32_t)
{
    mDirty = true;
}

void PainterContext::Sync()
{
    if (!mDirty)
        return;
    mDirty = false;
    const ContextState &s = State();
    mMapping = LogicalToDevice(s.mapping);
    // The painter goes back to the device transform, undoing whatever transform was set on it
    // since.
    mPainter.setTransform(mDevice);

    QPen pen(Qt::NoPen);
    if (s.pen.style != gdi::PS_NULL) {
        // Styled pens exist only one logical unit wide or thinner; wider ones draw solid.
        const double width = s.pen.width * std::fabs(mMapping.m11());
        pen = QPen(ToColor(s.pen.color), s.pen.width == 0 ? 0.0 : std::max(1.0, width),
                   Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (s.pen.style != gdi::PS_SOLID && s.pen.width <= 1) {
            pen.setWidthF(0);
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(DashPattern(s.pen.style));
        }
    }
    mPainter.setPen(pen);

    // Only solid and hatched brushes fill; every other style draws no fill.
    QBrush brush(Qt::NoBrush);
    if (s.brush.style == gdi::BS_SOLID)
        brush = QBrush(ToColor(s.brush.color));
    else if (s.brush.style == gdi::BS_HATCHED)
        brush = QBrush(ToColor(s.brush.color), HatchStyle(s.brush.hatch));
    mPainter.setBrush(brush);

    mPainter.setBackgroundMode(s.bkMode == gdi::OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    mPainter.setBackground(ToColor(s.bkColor));
    // Only the two XOR raster operations change composition; every other ROP2 paints normally.
    mPainter.setCompositionMode(s.rop2 == gdi::R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                : s.rop2 == gdi::R2_NOTXORPEN
                                    ? QPainter::RasterOp_NotSourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
}

QPolygonF PainterContext::Map(std::span<const Point> points) const
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const Point &p : points)
        polygon.append(mMapping.map(QPointF(p.x, p.y)));
    return polygon;
}

void PainterContext::DrawPolyline(std::span<const Point> points)
{
    Sync();
    mPainter.drawPolyline(Map(points));
}

void PainterContext::DrawPolygon(std::span<const Point> points)
{
    Sync();
    mPainter.drawPolygon(Map(points), State().polyFillMode == gdi::WINDING ? Qt::WindingFill
                                                                           : Qt::OddEvenFill);
}

void PainterContext::DrawEllipse(const Rect &box)
{
    Sync();
    // mapRect returns the bounding box of the mapped corners, so a mapping with y pointing up
    // still gives a positive height.
    mPainter.drawEllipse(mMapping.mapRect(QRectF(QPointF(box.left, box.top),
                                                 QPointF(box.right, box.bottom))));
}

void PainterContext::DrawImage(const Rect &box, const QImage &image)
{
    Sync();
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    mPainter.drawImage(mMapping.mapRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom))),
                       image);
}

void PainterContext::DrawText(Point p, const QString &text)
{
    Sync();
    const ContextState &s = State();
    const TextMetrics metrics = FontMetrics(s.font);
    // Text stands upright on the device whatever the mapping; its size follows the y scale.
    const double deviceScale = metrics.scale * std::fabs(mMapping.m22());
    // The offset is divided by metrics.scale because the transform below multiplies it by
    // deviceScale, which carries that factor.
    const QPointF offset = BaselineOffset(s.font, text, s.textAlign) / metrics.scale;
    mPainter.save();
    QTransform local;
    const QPointF origin = mMapping.map(QPointF(p.x, p.y));
    local.translate(origin.x(), origin.y());
    // Escapement is in tenths of a degree, and the negative angle turns the text counter-clockwise
    // on a device whose y points down: 900 gives -90, and the text runs upward.
    local.rotate(-s.font.escapement / 10.0);
    local.scale(deviceScale, deviceScale);
    mPainter.setTransform(local * mDevice);
    mPainter.setFont(ReferenceFont(s.font));
    mPainter.setPen(ToColor(s.textColor));
    mPainter.drawText(offset, text);
    // Restore is needed because mDirty stays false: no Sync would put back the pen, font and
    // transform changed here.
    mPainter.restore();
}

}  // namespace brisel
