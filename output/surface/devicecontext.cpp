#include "output/surface/devicecontext.h"

#include "output/surface/printabletext.h"
#include "output/surface/viewportmapping.h"

namespace brisel {

namespace {

template <class T>
T Exchange(T &field, T value)
{
    T old = field;
    field = value;
    return old;
}

}  // namespace

void TDeviceContext::SelectPen(const TPenSpec &pen)
{
    mState.pen = pen;
    Change(SC_PEN);
}

void TDeviceContext::SelectBrush(const TBrushSpec &brush)
{
    mState.brush = brush;
    Change(SC_BRUSH);
}

void TDeviceContext::SelectFont(const TFontSpec &font)
{
    mState.font = font;
    Change(SC_FONT);
}

int32_t TDeviceContext::SetBkMode(int32_t mode)
{
    Change(SC_BKMODE);
    return Exchange(mState.bkMode, mode);
}

TColorRef TDeviceContext::SetBkColor(TColorRef color)
{
    Change(SC_BKCOLOR);
    return Exchange(mState.bkColor, color);
}

TColorRef TDeviceContext::SetTextColor(TColorRef color)
{
    Change(SC_TEXTCOLOR);
    return Exchange(mState.textColor, color);
}

int32_t TDeviceContext::SetPolyFillMode(int32_t mode)
{
    Change(SC_FILLMODE);
    return Exchange(mState.polyFillMode, mode);
}

int32_t TDeviceContext::SetROP2(int32_t rop)
{
    Change(SC_ROP2);
    return Exchange(mState.rop2, rop);
}

uint32_t TDeviceContext::SetTextAlign(uint32_t align)
{
    Change(SC_TEXTALIGN);
    return Exchange(mState.textAlign, align);
}

int32_t TDeviceContext::SetMapMode(int32_t mode)
{
    if (mode < gdi::MM_TEXT || mode > gdi::MM_ANISOTROPIC)
        return 0;
    const int32_t old = Exchange(mState.mapping.mode, mode);
    if (mode == gdi::MM_ISOTROPIC)
        FixIsotropic(mState.mapping, Resolution());
    else if (!IsScalableMode(mode))
        SetFixedExtents(mState.mapping, Resolution());
    Change(SC_MAPMODE);
    return old;
}

TSize TDeviceContext::SetWindowExt(TSize extent)
{
    TMapping &m = mState.mapping;
    const TSize old = m.windowExt;
    if (!IsScalableMode(m.mode) || extent.cx == 0 || extent.cy == 0)
        return old;
    m.windowExt = extent;
    if (m.mode == gdi::MM_ISOTROPIC)
        FixIsotropic(m, Resolution());
    Change(SC_WINDOWEXT);
    return old;
}

TPoint TDeviceContext::SetWindowOrg(TPoint origin)
{
    Change(SC_WINDOWORG);
    return Exchange(mState.mapping.windowOrg, origin);
}

TSize TDeviceContext::SetViewportExt(TSize extent)
{
    TMapping &m = mState.mapping;
    const TSize old = m.viewportExt;
    if (!IsScalableMode(m.mode) || extent.cx == 0 || extent.cy == 0)
        return old;
    m.viewportExt = extent;
    if (m.mode == gdi::MM_ISOTROPIC)
        FixIsotropic(m, Resolution());
    Change(SC_VIEWPORTEXT);
    return old;
}

TPoint TDeviceContext::SetViewportOrg(TPoint origin)
{
    Change(SC_VIEWPORTORG);
    return Exchange(mState.mapping.viewportOrg, origin);
}

void TDeviceContext::SaveDC()
{
    Flush();
    mSaved.push_back(mState);
    SaveState();
}

bool TDeviceContext::RestoreDC()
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

void TDeviceContext::MoveTo(TPoint p)
{
    mState.position = p;
}

void TDeviceContext::LineTo(TPoint p)
{
    const TPoint points[2] = {mState.position, p};
    mState.position = p;
    Polyline(points);
}

void TDeviceContext::Polyline(std::span<const TPoint> points)
{
    if (points.size() < 2 || mState.pen.style == gdi::PS_NULL)
        return;
    Flush();
    DrawPolyline(points);
}

void TDeviceContext::Polygon(std::span<const TPoint> points)
{
    if (points.size() < 2 || PaintsNothing())
        return;
    Flush();
    DrawPolygon(points);
}

void TDeviceContext::Ellipse(const TRect &box)
{
    if (PaintsNothing())
        return;
    Flush();
    DrawEllipse(box);
}

void TDeviceContext::TextOut(TPoint p, const QString &text)
{
    const QString printable = PrintableText(text);
    if (printable.isEmpty())
        return;
    Flush();
    DrawText(p, printable);
}

void TDeviceContext::StretchImage(const TRect &box, const QImage &image)
{
    if (image.isNull() || box.Width() == 0 || box.Height() == 0)
        return;
    Flush();
    DrawImage(box, image);
}

std::optional<QSizeF> TDeviceContext::MeasureText(const TFontSpec &, const QString &) const
{
    return std::nullopt;
}

void TDeviceContext::Flush()
{
    if (mPending == 0)
        return;
    const uint32_t changes = mPending;
    mPending = 0;
    ApplyState(mState, changes);
}

bool TDeviceContext::PaintsNothing() const
{
    return mState.pen.style == gdi::PS_NULL && mState.brush.style == gdi::BS_NULL;
}

}  // namespace brisel
