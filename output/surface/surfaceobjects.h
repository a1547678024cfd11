// SurfacePen, SurfaceBrush, SurfaceFont: the pen, brush and font a DrawingSurface draws with. Each keeps the
// values of its object and selects a new object on the context only when a value actually
// changes; at destruction it reselects the stock object it found.
#pragma once

#include "output/surface/devicecontext.h"

namespace brisel {

class SurfaceObject {
public:
    explicit SurfaceObject(DeviceContext &dc) : mDC(dc) {}
    virtual ~SurfaceObject() = default;
    SurfaceObject(const SurfaceObject &) = delete;
    SurfaceObject &operator=(const SurfaceObject &) = delete;

protected:
    DeviceContext &mDC;
};

// A colour reference with the top bit set names a system colour by its low byte.
ColorRef ResolveColor(ColorRef color);

class SurfacePen : public SurfaceObject {
public:
    static constexpr PenSpec kStock{gdi::PS_SOLID, 0, 0};

    explicit SurfacePen(DeviceContext &dc);
    ~SurfacePen() override;

    int32_t Style() const { return mStyle; }
    int32_t Width() const { return mWidth; }
    ColorRef Color() const { return mColor; }
    void SetStyle(int32_t style);
    void SetWidth(int32_t width);
    void SetColor(ColorRef color);  // a system colour (top bit) is always applied

private:
    void Apply();

    int32_t mStyle = gdi::PS_SOLID;
    int32_t mWidth = 1;
    ColorRef mColor = 0;
    bool mOwn = false;  // a pen of ours is selected, not the stock one
};

class SurfaceBrush : public SurfaceObject {
public:
    static constexpr BrushSpec kStock{gdi::BS_NULL, 0, 0};

    explicit SurfaceBrush(DeviceContext &dc);
    ~SurfaceBrush() override;

    int32_t Style() const { return mSpec.style; }
    ColorRef Color() const { return mSpec.color; }
    // A new colour makes a solid brush of it.
    void SetColor(ColorRef color);
    void SetBrush(int32_t style, int32_t hatch, ColorRef color);  // always applied
    // Stock brushes 0…5: white, light grey, grey, dark grey, black, null; others are ignored.
    void UseStock(int32_t index);
    void Clear();  // the null brush

private:
    void Select(const BrushSpec &spec, bool own);

    BrushSpec mSpec = kStock;
    bool mOwn = false;
};

class SurfaceFont : public SurfaceObject {
public:
    explicit SurfaceFont(DeviceContext &dc);
    ~SurfaceFont() override;

    const FontSpec &Spec() const { return mSpec; }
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
    void Set(T FontSpec::*field, const T &value);

    FontSpec mSpec;
    FontSpec mStock;  // the font the context had at creation
    bool mOwn = false;
};

}  // namespace brisel
