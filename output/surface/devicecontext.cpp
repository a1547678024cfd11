/*
 * Keeps the whole device-context state in one place and hands it to the back end lazily: each
 * setter records a pending bit, and Flush passes the state with those bits to ApplyState just
 * before a drawing verb runs. Several changes between two draws thus arrive as one call. SaveDC
 * and RestoreDC keep a stack of full state copies in step with the back end's own SaveState and
 * RestoreState. Calls that cannot paint return before flushing, so their pending changes wait for
 * the next real draw.
 */
#include "output/surface/devicecontext.h"

#include "output/surface/printabletext.h"
#include "output/surface/viewportmapping.h"

namespace brisel {

namespace {

// Stores the new value and returns the old one, the convention every setter below follows.
template <class T>
T Exchange(T &field, T value)
{
    T old = field;
    field = value;
    return old;
}

}  // namespace

void DeviceContext::SelectPen(const PenSpec &pen)
{
    mState.pen = pen;
    Change(SC_PEN);
}

void DeviceContext::SelectBrush(const BrushSpec &brush)
{
    mState.brush = brush;
    Change(SC_BRUSH);
}

void DeviceContext::SelectFont(const FontSpec &font)
{
    mState.font = font;
    Change(SC_FONT);
}

int32_t DeviceContext::SetBkMode(int32_t mode)
{
    // Flagged even when the value does not change, so the back end sees each explicit call.
    Change(SC_BKMODE);
    return Exchange(mState.bkMode, mode);
}

ColorRef DeviceContext::SetBkColor(ColorRef color)
{
    Change(SC_BKCOLOR);
    return Exchange(mState.bkColor, color);
}

ColorRef DeviceContext::SetTextColor(ColorRef color)
{
    Change(SC_TEXTCOLOR);
    return Exchange(mState.textColor, color);
}

int32_t DeviceContext::SetPolyFillMode(int32_t mode)
{
    Change(SC_FILLMODE);
    return Exchange(mState.polyFillMode, mode);
}

int32_t DeviceContext::SetROP2(int32_t rop)
{
    Change(SC_ROP2);
    return Exchange(mState.rop2, rop);
}

uint32_t DeviceContext::SetTextAlign(uint32_t align)
{
    Change(SC_TEXTALIGN);
    return Exchange(mState.textAlign, align);
}

int32_t DeviceContext::SetMapMode(int32_t mode)
{
    // An out-of-range mode returns 0 and changes nothing, pending bits included.
    if (mode < gdi::MM_TEXT || mode > gdi::MM_ANISOTROPIC)
        return 0;
    const int32_t old = Exchange(mState.mapping.mode, mode);
    // Isotropic mode refits the extents to the resolution; the fixed modes get their implied
    // extents, which only SC_MAPMODE announces.
    if (mode == gdi::MM_ISOTROPIC)
        FixIsotropic(mState.mapping, Resolution());
    else if (!IsScalableMode(mode))
        SetFixedExtents(mState.mapping, Resolution());
    Change(SC_MAPMODE);
    return old;
}

Size DeviceContext::SetWindowExt(Size extent)
{
    Mapping &m = mState.mapping;
    const Size old = m.windowExt;
    // In a fixed mode, or with a zero component, the call is ignored: the current extent is
    // returned and nothing is flagged.
    if (!IsScalableMode(m.mode) || extent.cx == 0 || extent.cy == 0)
        return old;
    m.windowExt = extent;
    if (m.mode == gdi::MM_ISOTROPIC)
        FixIsotropic(m, Resolution());
    Change(SC_WINDOWEXT);
    return old;
}

Point DeviceContext::SetWindowOrg(Point origin)
{
    // Unlike the extents, origins are taken in any mapping mode.
    Change(SC_WINDOWORG);
    return Exchange(mState.mapping.windowOrg, origin);
}

Size DeviceContext::SetViewportExt(Size extent)
{
    Mapping &m = mState.mapping;
    const Size old = m.viewportExt;
    if (!IsScalableMode(m.mode) || extent.cx == 0 || extent.cy == 0)
        return old;
    m.viewportExt = extent;
    if (m.mode == gdi::MM_ISOTROPIC)
        FixIsotropic(m, Resolution());
    Change(SC_VIEWPORTEXT);
    return old;
}

Point DeviceContext::SetViewportOrg(Point origin)
{
    Change(SC_VIEWPORTORG);
    return Exchange(mState.mapping.viewportOrg, origin);
}

void DeviceContext::SaveDC()
{
    // Flushing first makes the back end's saved state match the copy pushed here, which is what
    // lets RestoreDC drop pending bits without re-flagging.
    Flush();
    mSaved.push_back(mState);
    SaveState();
}

bool DeviceContext::RestoreDC()
{
    if (mSaved.empty())
        return false;
    // Changes made after the save and never drawn with die with the restored state.
    mPending = 0;
    mState = mSaved.back();
    mSaved.pop_back();
    RestoreState();
    return true;
}

void DeviceContext::MoveTo(Point p)
{
    // Only moves the current position; nothing is flushed or drawn.
    mState.position = p;
}

void DeviceContext::LineTo(Point p)
{
    const Point points[2] = {mState.position, p};
    // The position advances even when a null pen means nothing is drawn.
    mState.position = p;
    Polyline(points);
}

void DeviceContext::Polyline(std::span<const Point> points)
{
    // A null pen draws no line, so pending changes stay unflushed.
    if (points.size() < 2 || mState.pen.style == gdi::PS_NULL)
        return;
    Flush();
    DrawPolyline(points);
}

void DeviceContext::Polygon(std::span<const Point> points)
{
    // Two points already pass; only both pen and brush null stops the call.
    if (points.size() < 2 || PaintsNothing())
        return;
    Flush();
    DrawPolygon(points);
}

void DeviceContext::Ellipse(const Rect &box)
{
    if (PaintsNothing())
        return;
    Flush();
    DrawEllipse(box);
}

void DeviceContext::TextOut(Point p, const QString &text)
{
    // The emptiness test runs on the cleaned text, so text that cleans to nothing is dropped.
    const QString printable = PrintableText(text);
    if (printable.isEmpty())
        return;
    Flush();
    DrawText(p, printable);
}

void DeviceContext::StretchImage(const Rect &box, const QImage &image)
{
    // A null image or a box of zero width or height is dropped before flushing.
    if (image.isNull() || box.Width() == 0 || box.Height() == 0)
        return;
    Flush();
    DrawImage(box, image);
}

std::optional<QSizeF> DeviceContext::MeasureText(const FontSpec &, const QString &) const
{
    // Back ends that can measure override this; callers must handle nullopt.
    return std::nullopt;
}

void DeviceContext::Flush()
{
    if (mPending == 0)
        return;
    // Cleared before the call, so each change is handed over exactly once.
    const uint32_t changes = mPending;
    mPending = 0;
    ApplyState(mState, changes);
}

bool DeviceContext::PaintsNothing() const
{
    // Either pen or brush alone still paints.
    return mState.pen.style == gdi::PS_NULL && mState.brush.style == gdi::BS_NULL;
}

}  // namespace brisel
