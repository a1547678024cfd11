// TPainterDC: the device context over a QPainter. One back end for the screen, the printer,
// PDF (QPdfWriter), raster images (QImage → PNG/JPEG) and SVG (QSvgGenerator). The painter
// starts in MM_TEXT: one logical unit per device pixel, from the painter's own transform.
#pragma once

#include "output/surface/devicecontext.h"

#include <QTransform>

class QPainter;

namespace brisel {

class TPainterDC : public TDeviceContext {
public:
    // The painter must be active and outlive this context; its transform at this moment is the
    // device space. Antialiasing is switched on.
    explicit TPainterDC(QPainter &painter);

    std::optional<QSizeF> MeasureText(const TFontSpec &font, const QString &text) const override;
    TSize Resolution() const override;

protected:
    void ApplyState(const TDcState &state, uint32_t changes) override;
    void SaveState() override {}
    void RestoreState() override { mDirty = true; }
    void DrawPolyline(std::span<const TPoint> points) override;
    void DrawPolygon(std::span<const TPoint> points) override;
    void DrawEllipse(const TRect &box) override;
    void DrawText(TPoint p, const QString &text) override;
    void DrawImage(const TRect &box, const QImage &image) override;

private:
    void Sync();
    QPolygonF Map(std::span<const TPoint> points) const;

    QPainter &mPainter;
    QTransform mDevice;   // the painter's transform at creation
    QTransform mMapping;  // logical → device pixels
    bool mDirty = true;
};

}  // namespace brisel
