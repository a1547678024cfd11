/*
 * ResolveColor turns colour references into plain RGB, mapping system-colour references (top bit
 * set) to fixed values. SurfacePen, SurfaceBrush and SurfaceFont each keep a spec and select it on
 * the DeviceContext when a setter changes a value, marking mOwn. Their destructors reselect the
 * stock object only when mOwn is set. Pen and brush select their stock objects on construction,
 * while the font takes the context's current font as its stock.
 */
#include "output/surface/surfaceobjects.h"

#include <array>

namespace brisel {

ColorRef ResolveColor(ColorRef color)
{
    // Without the top bit the high byte is dropped: 0x12345678 gives 0x345678.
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
    // Any index not listed, for example 0x80000008, resolves to black.
    default: return 0;         // window text and the rest
    }
}

SurfacePen::SurfacePen(DeviceContext &dc) : SurfaceObject(dc)
{
    // The pen starts as stock with mOwn false, so a pen that is never changed is not reselected at
    // destruction.
    mDC.SelectPen(kStock);
}

SurfacePen::~SurfacePen()
{
    if (mOwn)
        mDC.SelectPen(kStock);
}

void SurfacePen::SetStyle(int32_t style)
{
    if (style == mStyle)
        return;
    mStyle = style;
    Apply();
}

void SurfacePen::SetWidth(int32_t width)
{
    if (width == mWidth)
        return;
    mWidth = width;
    Apply();
}

void SurfacePen::SetColor(ColorRef color)
{
    // Equal plain colours are skipped; a system colour (top bit) always reaches Apply, even when
    // unchanged.
    if (color == mColor && !(color & 0x80000000u))
        return;
    mColor = color;
    Apply();
}

void SurfacePen::Apply()
{
    // Each Apply selects the full spec with the resolved colour, so changing one attribute resends
    // all three.
    mDC.SelectPen({mStyle, mWidth, ResolveColor(mColor)});
    mOwn = true;
}

SurfaceBrush::SurfaceBrush(DeviceContext &dc) : SurfaceObject(dc)
{
    mDC.SelectBrush(kStock);
}

SurfaceBrush::~SurfaceBrush()
{
    if (mOwn)
        mDC.SelectBrush(kStock);
}

void SurfaceBrush::SetColor(ColorRef color)
{
    // Skipped only when the brush is already solid in that colour; a hatched or null brush of the
    // same colour is replaced by a solid one.
    if (color == mSpec.color && mSpec.style == gdi::BS_SOLID)
        return;
    Select({gdi::BS_SOLID, 0, color}, true);
}

void SurfaceBrush::SetBrush(int32_t style, int32_t hatch, ColorRef color)
{
    Select({style, hatch, color}, true);
}

void SurfaceBrush::UseStock(int32_t index)
{
    static constexpr std::array<BrushSpec, 6> stock = {{
        {gdi::BS_SOLID, 0, 0xFFFFFF},
        {gdi::BS_SOLID, 0, 0xC0C0C0},
        {gdi::BS_SOLID, 0, 0x808080},
        {gdi::BS_SOLID, 0, 0x404040},
        {gdi::BS_SOLID, 0, 0x000000},
        {gdi::BS_NULL, 0, 0},
    }};
    // Indices outside 0…5 leave the current brush selected.
    if (index < 0 || index >= int32_t(stock.size()))
        return;
    // Stock brushes are selected with own false, so the destructor does not reselect the null
    // brush after them.
    Select(stock[size_t(index)], false);
}

void SurfaceBrush::Clear()
{
    Select(kStock, false);
}

void SurfaceBrush::Select(const BrushSpec &spec, bool own)
{
    mSpec = spec;
    mOwn = own;
    // mSpec keeps the unresolved colour; only the context receives ResolveColor's result.
    mDC.SelectBrush({spec.style, spec.hatch, ResolveColor(spec.color)});
}

// mStock is the font selected at construction; unlike pen and brush, nothing is selected here.
SurfaceFont::SurfaceFont(DeviceContext &dc) : SurfaceObject(dc), mStock(dc.State().font)
{
}

SurfaceFont::~SurfaceFont()
{
    if (mOwn)
        mDC.SelectFont(mStock);
}

template <class T>
void SurfaceFont::Set(T FontSpec::*field, const T &value)
{
    // Equal values select nothing; only a real change reaches the context and sets mOwn.
    if (mSpec.*field == value)
        return;
    mSpec.*field = value;
    mDC.SelectFont(mSpec);
    mOwn = true;
}

void SurfaceFont::SetHeight(int32_t height)
{
    Set(&FontSpec::height, height);
}

void SurfaceFont::SetName(const QString &face)
{
    // The name is cut to 31 characters before comparing, so a longer name that matches in its
    // first 31 characters counts as no change.
    Set(&FontSpec::face, face.left(31));
}

void SurfaceFont::SetStyle(uint8_t style)
{
    Set(&FontSpec::style, style);
}

void SurfaceFont::SetEscapement(int32_t escapement)
{
    Set(&FontSpec::escapement, escapement);
}

}  // namespace brisel
