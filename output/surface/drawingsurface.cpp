/*
 * Wraps a device context for diagram drawing. The constructor records the background, colour, fill
 * and raster settings and sets a transparent background; the destructor sets back each one that
 * differs. Most drawing calls pass straight to the target. DashedPolyline and ArcPolyline first
 * turn their input into polylines, and the window setters pack the previous value into one
 * integer. Text extents come from the target, or in measure mode from MeasureTextExtent.
 */
#include "output/surface/drawingsurface.h"

#include "output/surface/textmetrics.h"
#include "photometry/common/mathutil.h"

#include <cmath>
#include <vector>

namespace brisel {

namespace {

// Each coordinate is cut to its low 16 bits, so x = -1, y = 2 gives 0x0002FFFF; a negative value
// comes back only if the caller sign-extends its half.
uint32_t Pack(int32_t x, int32_t y)
{
    return (uint32_t(uint16_t(y)) << 16) | uint16_t(x);
}

}  // namespace

Point PolarMath(int32_t cx, int32_t cy, double a, double r)
{
    const double radians = a * kDegToRad;
    // For cx = cy = 100, a = 90 and r = 50, the cosine term rounds to 0 and the sine term to 50,
    // giving (100, 50).
    return {cx + int32_t(RoundEven(r * std::cos(radians))), cy - int32_t(RoundEven(r * std::sin(radians)))};
}

// Members initialize in declaration order, so the pen, brush and font are set up first. The value
// SetBkMode returns becomes the mode to restore, and the other four settings are read after
// transparent mode is set.
DrawingSurface::DrawingSurface(DeviceContext &target, bool measure)
    : mTarget(target),
      mMeasure(measure),
      mPen(target),
      mBrush(target),
      mFont(target),
      mSavedBkMode(target.SetBkMode(gdi::TRANSPARENT)),
      mSavedBkColor(target.State().bkColor),
      mSavedTextColor(target.State().textColor),
      mSavedFillMode(target.State().polyFillMode),
      mSavedRop2(target.State().rop2)
{
}

DrawingSurface::~DrawingSurface()
{
    // Only settings that differ are set back, so an unchanged context gets no calls; the pen,
    // brush and font members are destroyed after this body runs.
    auto restore = [](auto current, auto saved, auto set) {
        if (current != saved)
            set(saved);
    };
    const ContextState &s = mTarget.State();
    restore(s.bkMode, mSavedBkMode, [this](int32_t v) { mTarget.SetBkMode(v); });
    restore(s.bkColor, mSavedBkColor, [this](ColorRef v) { mTarget.SetBkColor(v); });
    restore(s.textColor, mSavedTextColor, [this](ColorRef v) { mTarget.SetTextColor(v); });
    restore(s.polyFillMode, mSavedFillMode, [this](int32_t v) { mTarget.SetPolyFillMode(v); });
    restore(s.rop2, mSavedRop2, [this](int32_t v) { mTarget.SetROP2(v); });
}

QSizeF DrawingSurface::Extent(const QString &text) const
{
    if (mMeasure) {
        // The measuring font has the face, height and style of the current one only.
        FontSpec font;
        font.face = mFont.Name();
        font.height = mFont.Height();
        font.style = mFont.Style();
        return MeasureTextExtent(font, text);
    }
    // Otherwise the target measures its selected font, and a missing result becomes 0 by 0.
    return mTarget.MeasureText(mTarget.State().font, text).value_or(QSizeF(0, 0));
}

int32_t DrawingSurface::TextWidth(const QString &text) const
{
    return int32_t(std::nearbyint(Extent(text).width()));
}

int32_t DrawingSurface::TextHeight(const QString &text) const
{
    return int32_t(std::nearbyint(Extent(text).height()));
}

void DrawingSurface::SetTextAlign(uint32_t horizontal, uint32_t vertical)
{
    mTarget.SetTextAlign(horizontal | vertical);
}

void DrawingSurface::TextOut(int32_t x, int32_t y, const QString &text)
{
    mTarget.TextOut({x, y}, text);
}

void DrawingSurface::FrameRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The first corner is repeated so that the open Polyline also draws the fourth side.
    const Point points[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    mTarget.Polyline(points);
}

void DrawingSurface::Rectangle(const Rect &r)
{
    const Point points[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                              {r.left, r.bottom}};
    mTarget.Polygon(points);
}

void DrawingSurface::MoveTo(int32_t x, int32_t y)
{
    mTarget.MoveTo({x, y});
}

void DrawingSurface::LineTo(int32_t x, int32_t y)
{
    mTarget.LineTo({x, y});
}

void DrawingSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    mTarget.MoveTo({x1, y1});
    mTarget.LineTo({x2, y2});
}

void DrawingSurface::Polygon(std::span<const Point> points)
{
    mTarget.Polygon(points);
}

void DrawingSurface::Polyline(std::span<const Point> points)
{
    mTarget.Polyline(points);
}

void DrawingSurface::DashedPolyline(std::span<const Point> points, int32_t gap, int32_t dash)
{
    if (points.empty())
        return;
    // The pen's style is saved and forced solid so each run draws unbroken; it is set back at the
    // end.
    const int32_t style = mPen.Style();
    mPen.SetStyle(gdi::PS_SOLID);
    // Each dash is a run of consecutive segments drawn solid; segments after a switch to the
    // null pen draw nothing, so runs are drawn as single polylines.
    std::vector<Point> run{points.front()};
    Point lastSwitch = points.front();
    double remaining = dash;
    bool drawing = true;
    // Take points (0,0), (10,0), (20,0), (30,0) with dash 15 and gap 5. (20,0) lies 20 from the
    // start, so the run (0,0)-(10,0) is drawn and a gap begins. (30,0) lies 10 past that switch,
    // so drawing resumes with the run (20,0)-(30,0).
    for (size_t i = 1; i < points.size(); ++i) {
        const Point p = points[i];
        if (std::hypot(double(p.x - lastSwitch.x), double(p.y - lastSwitch.y)) >= remaining) {
            drawing = !drawing;
            lastSwitch = p;
            remaining = drawing ? dash : gap;
            if (!drawing) {
                mTarget.Polyline(run);
                run.clear();
            }
        }
        // A new run starts at the previous point, so the segment that reaches the switching-on
        // point belongs to the dash.
        if (drawing && run.empty())
            run.push_back(points[i - 1]);
        if (drawing)
            run.push_back(p);
    }
    // The last run is passed even when the points end in a gap and it is empty, and the current
    // position always ends on the final point.
    mTarget.Polyline(run);
    mTarget.MoveTo(points.back());
    mPen.SetStyle(style);
}

void DrawingSurface::ArcPolyline(int32_t cx, int32_t cy, int32_t r, double endAngle, double startAngle)
{
    // half counts 2° steps, and a negative span draws nothing. There is one point per whole step
    // plus one for a fractional rest. From 0° to 5°, half = 2.5 gives points at 0°, 2°, 4° and 5°;
    // from 0° to 4°, it gives 0°, 2° and 4°.
    const double half = (endAngle - startAngle) / 2;
    if (half < 0)
        return;
    size_t count = size_t(std::trunc(half)) + 1;
    if (half != std::trunc(half))
        ++count;
    std::vector<Point> points;
    points.reserve(count);
    for (size_t i = 0; i + 1 < count; ++i)
        points.push_back(PolarMath(cx, cy, startAngle + 2.0 * double(i), r));
    points.push_back(PolarMath(cx, cy, endAngle, r));
    mTarget.Polyline(points);
}

void DrawingSurface::Circle(int32_t cx, int32_t cy, int32_t r)
{
    mTarget.Ellipse({cx - r, cy - r, cx + r, cy + r});
}

void DrawingSurface::SetBkMode(int32_t mode)
{
    mTarget.SetBkMode(mode);
}

void DrawingSurface::SetMapMode(int32_t mode)
{
    mTarget.SetMapMode(mode);
}

uint32_t DrawingSurface::SetWindowExt(int32_t x, int32_t y)
{
    const Size old = mTarget.SetWindowExt({x, y});
    return Pack(old.cx, old.cy);
}

uint32_t DrawingSurface::SetWindowOrg(int32_t x, int32_t y)
{
    const Point old = mTarget.SetWindowOrg({x, y});
    return Pack(old.x, old.y);
}

Size DrawingSurface::GetWindowExt() const
{
    return mTarget.State().mapping.windowExt;
}

Size DrawingSurface::GetViewportExt() const
{
    return mTarget.State().mapping.viewportExt;
}

Point DrawingSurface::GetWindowOrg() const
{
    return mTarget.State().mapping.windowOrg;
}

Point DrawingSurface::GetViewportOrg() const
{
    return mTarget.State().mapping.viewportOrg;
}

bool DrawingSurface::RectInRegion(const QRegion &region, const Rect &rect)
{
    // The rectangle is inside when subtracting the region leaves nothing; a rectangle without area
    // gives an empty region and so counts as inside.
    return QRegion(rect.left, rect.top, rect.Width(), rect.Height()).subtracted(region).isEmpty();
}

}  // namespace brisel
