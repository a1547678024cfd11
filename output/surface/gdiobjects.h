// TxPen, TxBrush, TxFont: the pen, brush and font a TSimpleDC draws with. Each keeps the
// values of its object and selects a new object on the context only when a value actually
// changes; at destruction it reselects the stock object it found.
#pragma once

#include "output/surface/devicecontext.h"

namespace brisel {

class TGDIObject {
public:
    explicit TGDIObject(TDeviceContext &dc) : mDC(dc) {}
    virtual ~TGDIObject() = default;
    TGDIObject(const TGDIObject &) = delete;
    TGDIObject &operator=(const TGDIObject &) = delete;

protected:
    TDeviceContext &mDC;
};

// A colour reference with the top bit set names a system colour by its low byte.
TColorRef ResolveColor(TColorRef color);

class TxPen : public TGDIObject {
public:
    static constexpr TPenSpec kStock{gdi::PS_SOLID, 0, 0};

    explicit TxPen(TDeviceContext &dc);
    ~TxPen() override;

    int32_t Style() const { return mStyle; }
    int32_t Width() const { return mWidth; }
    TColorRef Color() const { return mColor; }
    void SetStyle(int32_t style);
    void SetWidth(int32_t width);
    void SetColor(TColorRef color);  // a system colour (top bit) is always applied

private:
    void Apply();

    int32_t mStyle = gdi::PS_SOLID;
    int32_t mWidth = 1;
    TColorRef mColor = 0;
    bool mOwn = false;  // a pen of ours is selected, not the stock one
};

class TxBrush : public TGDIObject {
public:
    static constexpr TBrushSpec kStock{gdi::BS_NULL, 0, 0};

    explicit TxBrush(TDeviceContext &dc);
    ~TxBrush() override;

    int32_t Style() const { return mSpec.style; }
    TColorRef Color() const { return mSpec.color; }
    // A new colour makes a solid brush of it.
    void SetColor(TColorRef color);
    void SetBrush(int32_t style, int32_t hatch, TColorRef color);  // always applied
    // Stock brushes 0…5: white, light grey, grey, dark grey, black, null; others are ignored.
    void UseStock(int32_t index);
    void Clear();  // the null brush

private:
    void Select(const TBrushSpec &spec, bool own);

    TBrushSpec mSpec = kStock;
    bool mOwn = false;
};

class TxFont : public TGDIObject {
public:
    explicit TxFont(TDeviceContext &dc);
    ~TxFont() override;

    const TFontSpec &Spec() const { return mSpec; }
    int32_t Height() const { return mSpec.height; }
    const QString &Name() const { return mSpec.face; }
    uint8_t Style() const { return mSpec.style; }
    int32_t Escapement() const { return mSpec.escapement; }
    void SetHeight(int32_t height);
    void SetName(const QString &face);  // at most 31 characters are kept
    void SetStyle(uint8_t style);
    void SetEscapement(int32_t escapement);

private:
    template <class T>
    void Set(T TFontSpec::*field, const T &value);

    TFontSpec mSpec;
    TFontSpec mStock;  // the font the context had at creation
    bool mOwn = false;
};

}  // namespace brisel
