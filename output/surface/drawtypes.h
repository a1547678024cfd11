// Plain value types of the drawing surface: points, rectangles, colours and the pen, brush and
// font descriptions a device context selects. Constants keep the values of the Windows device
// layer, because settings, stored files and WMF records carry them as numbers.
#pragma once

#include <QString>

#include <cstdint>

namespace brisel {

using ColorRef = uint32_t;  // 0x00BBGGRR

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point &) const = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const Size &) const = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rect &) const = default;
};

namespace gdi {
// Pen styles.
constexpr int32_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
                  PS_NULL = 5;
// Brush styles and hatches.
constexpr int32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;
constexpr int32_t HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
                  HS_CROSS = 4, HS_DIAGCROSS = 5;
// Background modes, fill modes, raster operations.
constexpr int32_t TRANSPARENT = 1, OPAQUE = 2;
constexpr int32_t ALTERNATE = 1, WINDING = 2;
constexpr int32_t R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13;
// Text alignment: one horizontal value ORed with one vertical value.
constexpr uint32_t TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr uint32_t TA_HORIZONTAL_MASK = 6, TA_VERTICAL_MASK = 24;
// Mapping modes.
constexpr int32_t MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4,
                  MM_HIENGLISH = 5, MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
// Font style flags (SurfaceFont::Style).
constexpr uint8_t FS_BOLD = 1, FS_ITALIC = 2, FS_UNDERLINE = 4, FS_STRIKEOUT = 8,
                  FS_SEMIBOLD = 16;
}  // namespace gdi

struct PenSpec {
    int32_t style = gdi::PS_SOLID;
    int32_t width = 0;  // logical units; 0 is the thinnest line the device draws
    ColorRef color = 0;
    bool operator==(const PenSpec &) const = default;
};

struct BrushSpec {
    int32_t style = gdi::BS_NULL;
    int32_t hatch = 0;
    ColorRef color = 0;
    bool operator==(const BrushSpec &) const = default;
};

struct FontSpec {
    int32_t height = -13;     // logical units; negative: character height, positive: cell height
    uint8_t style = 0;        // gdi::FS_* flags
    uint8_t pitch = 0;        // 0 default, 1 variable, 2 fixed
    int32_t escapement = 0;   // tenths of a degree, counter-clockwise
    QString face = QStringLiteral("Arial");
    bool operator==(const FontSpec &) const = default;
};

// Window and viewport of a device context: logical point p lands on the device at
// (p - windowOrg) * viewportExt / windowExt + viewportOrg.
struct Mapping {
    int32_t mode = gdi::MM_TEXT;
    Point windowOrg;
    Size windowExt{1, 1};
    Point viewportOrg;
    Size viewportExt{1, 1};
    bool operator==(const Mapping &) const = default;
};

}  // namespace brisel
