// DrawingSurface: what a diagram routine draws with, in logical units (twips for every diagram).
// It lives for one drawing call on a target context that it does not own. In measure mode
// (metafile targets, which cannot measure text) text is measured apart from the target in the
// same logical units.
#pragma once

#include "output/surface/surfaceobjects.h"

#include <QRegion>

#include <span>

namespace brisel {

// (cx + r cos a, cy − r sin a), each term rounded; a counter-clockwise from +x.
Point PolarMath(int32_t cx, int32_t cy, double a, double r);

class DrawingSurface {
public:
    DrawingSurface(DeviceContext &target, bool measure);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    DeviceContext &Target() { return mTarget; }
    SurfacePen &Pen() { return mPen; }
    SurfaceBrush &Brush() { return mBrush; }
    SurfaceFont &Font() { return mFont; }

    // Extent of a text in the current font, logical units; 0 when it cannot be measured.
    int32_t TextWidth(const QString &text) const;
    int32_t TextHeight(const QString &text) const;

    void SetTextAlign(uint32_t horizontal, uint32_t vertical);
    void TextOut(int32_t x, int32_t y, const QString &text);

    void FrameRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FrameRect(const Rect &r) { FrameRect(r.left, r.top, r.right, r.bottom); }
    void Rectangle(const Rect &r);
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Polygon(std::span<const Point> points);
    void Polyline(std::span<const Point> points);
    // Dashes switch only at the given points: a switch happens at the first point whose
    // straight distance from the last switch reaches the current dash or gap length.
    void DashedPolyline(std::span<const Point> points, int32_t gap, int32_t dash);
    // Arc of radius r in 2° steps from start to end (degrees, counter-clockwise from +x).
    void ArcPolyline(int32_t cx, int32_t cy, int32_t r, double endAngle, double startAngle);
    void Circle(int32_t cx, int32_t cy, int32_t r);

    void SetBkMode(int32_t mode);
    void SetMapMode(int32_t mode);
    // Window calls return the previous value packed as y << 16 | x (16 bits each).
    uint32_t SetWindowExt(int32_t x, int32_t y);
    uint32_t SetWindowOrg(int32_t x, int32_t y);
    Size GetWindowExt() const;
    Size GetViewportExt() const;
    Point GetWindowOrg() const;
    Point GetViewportOrg() const;

    // True when the rectangle lies entirely inside the region.
    static bool RectInRegion(const QRegion &region, const Rect &rect);

private:
    QSizeF Extent(const QString &text) const;

    DeviceContext &mTarget;
    bool mMeasure;
    SurfacePen mPen;
    SurfaceBrush mBrush;
    SurfaceFont mFont;
    int32_t mSavedBkMode;
    ColorRef mSavedBkColor;
    ColorRef mSavedTextColor;
    int32_t mSavedFillMode;
    int32_t mSavedRop2;
};

}  // namespace brisel
