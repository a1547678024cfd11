/*
 * Keeps a pen, brush and font selected on a device context. Setters record the wanted value and
 * select a spec built from it, with colours passed through ResolveColor, mostly skipping the call
 * when nothing changes. An object that selected its own spec puts back the stock one on
 * destruction; for the font, it puts back the one found at construction.
 */
#include "output/surface/gdiobjects.h"

#include <array>

namespace brisel {

TColorRef ResolveColor(TColorRef color)
{
    // Without the high bit, the top byte is dropped; with it, the low byte is a system colour
    // index mapped to a fixed value.
    if (!(color & 0x80000000u))
        return color & 0x00FFFFFFu;
    // The classic defaults of the system colours the diagrams can be given.
    switch (color & 0xFF) {
    case 4: return 0xF0F0F0;   // menu
    case 5: return 0xFFFFFF;   // window
    case 13: return 0xD77800;  // highlight
    case 14: return 0xFFFFFF;  // highlight text
    case 15: return 0xF0F0F0;  // button face
    case 16: return 0xA0A0A0;  // button shadow
    case 20: return 0xFFFFFF;  // button highlight
    default: return 0;         // window text and the rest
    }
}

TxPen::TxPen(TDeviceContext &dc) : TGDIObject(dc)
{
    mDC.SelectPen(kStock);
}

TxPen::~TxPen()
{
    if (mOwn)
        mDC.SelectPen(kStock);
}

void TxPen::SetStyle(int32_t style)
{
    if (style == mStyle)
        return;
    mStyle = style;
    Apply();
}

void TxPen::SetWidth(int32_t width)
{
    if (width == mWidth)
        return;
    mWidth = width;
    Apply();
}

void TxPen::SetColor(TColorRef color)
{
    // A system colour (high bit set) is selected again even when it is unchanged.
    if (color == mColor && !(color & 0x80000000u))
        return;
    mColor = color;
    Apply();
}

void TxPen::Apply()
{
    mDC.SelectPen({mStyle, mWidth, ResolveColor(mColor)});
    mOwn = true;
}

TxBrush::TxBrush(TDeviceContext &dc) : TGDIObject(dc)
{
    mDC.SelectBrush(kStock);
}

TxBrush::~TxBrush()
{
    if (mOwn)
        mDC.SelectBrush(kStock);
}

void TxBrush::SetColor(TColorRef color)
{
    // Only a solid brush of the same colour is left alone; a hatched or null brush of that colour
    // is replaced.
    if (color == mSpec.color && mSpec.style == gdi::BS_SOLID)
        return;
    Select({gdi::BS_SOLID, 0, color}, true);
}

void TxBrush::SetBrush(int32_t style, int32_t hatch, TColorRef color)
{
    Select({style, hatch, color}, true);
}

void TxBrush::UseStock(int32_t index)
{
    static constexpr std::array<TBrushSpec, 6> stock = {{
        {gdi::BS_SOLID, 0, 0xFFFFFF},
        {gdi::BS_SOLID, 0, 0xC0C0C0},
        {gdi::BS_SOLID, 0, 0x808080},
        {gdi::BS_SOLID, 0, 0x404040},
        {gdi::BS_SOLID, 0, 0x000000},
        {gdi::BS_NULL, 0, 0},
    }};
    if (index < 0 || index >= int32_t(stock.size()))
        return;
    // Stock brushes are selected as not owned, so the destructor does not select the stock brush
    // again for them.
    Select(stock[size_t(index)], false);
}

void TxBrush::Clear()
{
    Select(kStock, false);
}

void TxBrush::Select(const TBrushSpec &spec, bool own)
{
    mSpec = spec;
    mOwn = own;
    mDC.SelectBrush({spec.style, spec.hatch, ResolveColor(spec.color)});
}

// Selects nothing; it only remembers the context's font so that the destructor can restore it.
TxFont::TxFont(TDeviceContext &dc) : TGDIObject(dc), mStock(dc.State().font)
{
}

TxFont::~TxFont()
{
    if (mOwn)
        mDC.SelectFont(mStock);
}

template <class T>
void TxFont::Set(T TFontSpec::*field, const T &value)
{
    if (mSpec.*field == value)
        return;
    mSpec.*field = value;
    mDC.SelectFont(mSpec);
    mOwn = true;
}

void TxFont::SetHeight(int32_t height)
{
    Set(&TFontSpec::height, height);
}

void TxFont::SetName(const QString &face)
{
    // Names are cut to 31 characters before comparing, so a longer name that matches on its first
    // 31 selects nothing new.
    Set(&TFontSpec::face, face.left(31));
}

void TxFont::SetStyle(uint8_t style)
{
    Set(&TFontSpec::style, style);
}

void TxFont::SetEscapement(int32_t escapement)
{
    Set(&TFontSpec::escapement, escapement);
}

}  // namespace brisel
