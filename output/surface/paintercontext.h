// PainterContext: the device context over a QPainter. One back end for the screen, the printer,
// PDF (QPdfWriter), raster images (QImage → PNG/JPEG) and SVG (QSvgGenerator). The painter
// starts in MM_TEXT: one logical unit per device pixel, from the painter's own transform.
#pragma once

#include "output/surface/devicecontext.h"

#include <QTransform>

class QPainter;

namespace brisel {

class PainterContext : public DeviceContext {
public:
    // The painter must be active and outlive this context; its transform at this moment is the
    // device space. Antialiasing is switched on.
    explicit PainterContext(QPainter &painter);

    std::optional<QSizeF> MeasureText(const FontSpec &font, const QString &text) const override;
    Size Resolution() const override;

protected:
    void ApplyState(const ContextState &state, uint32_t changes) override;
    void SaveState() override {}
    void RestoreState() override { mDirty = true; }
    void DrawPolyline(std::span<const Point> points) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawEllipse(const Rect &box) override;
    void DrawText(Point p, const QString &text) override;
    void DrawImage(const Rect &box, const QImage &image) override;

private:
    void Sync();
    QPolygonF Map(std::span<const Point> points) const;

    QPainter &mPainter;
    QTransform mDevice;   // the painter's transform at creation
    QTransform mMapping;  // logical → device pixels
    bool mDirty = true;
};

}  // namespace brisel
