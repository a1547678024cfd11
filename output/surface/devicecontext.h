// DeviceContext: the drawing target every diagram routine draws on, with the state and the
// operations of a Windows device context (selected pen, brush and font, text and background
// attributes, window/viewport mapping, a save stack, a current position).
//
// The state lives here, once; back ends implement a handful of verbs. Before a drawing verb
// runs, the state changes made since the previous verb are handed over in one ApplyState call
// whose bit set names the attributes that were set explicitly (an attribute derived by the
// context, such as the extents a mapping mode implies, is not flagged): recording back ends
// write exactly the calls a program made, so a player can put its own viewport under them.
// Calls that would draw nothing (an empty text, fewer than two points, neither pen nor brush)
// are dropped here and never reach a back end.
#pragma once

#include "output/surface/drawtypes.h"

#include <QImage>
#include <QSizeF>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace brisel {

struct ContextState {
    PenSpec pen;                                              // stock black pen
    BrushSpec brush{gdi::BS_SOLID, 0, 0xFFFFFF};              // stock white brush
    FontSpec font;
    int32_t bkMode = gdi::OPAQUE;
    ColorRef bkColor = 0xFFFFFF;
    ColorRef textColor = 0;
    int32_t polyFillMode = gdi::ALTERNATE;
    int32_t rop2 = gdi::R2_COPYPEN;
    uint32_t textAlign = gdi::TA_LEFT | gdi::TA_TOP;
    Mapping mapping;
    Point position;
};

// Bits of ApplyState's change set.
enum StateChange : uint32_t {
    SC_PEN = 1u << 0,
    SC_BRUSH = 1u << 1,
    SC_FONT = 1u << 2,
    SC_BKMODE = 1u << 3,
    SC_BKCOLOR = 1u << 4,
    SC_TEXTCOLOR = 1u << 5,
    SC_FILLMODE = 1u << 6,
    SC_ROP2 = 1u << 7,
    SC_TEXTALIGN = 1u << 8,
    SC_MAPMODE = 1u << 9,
    SC_WINDOWEXT = 1u << 10,
    SC_WINDOWORG = 1u << 11,
    SC_VIEWPORTEXT = 1u << 12,
    SC_VIEWPORTORG = 1u << 13,
};

class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    const ContextState &State() const { return mState; }

    void SelectPen(const PenSpec &pen);
    void SelectBrush(const BrushSpec &brush);
    void SelectFont(const FontSpec &font);

    // Each setter returns the previous value.
    int32_t SetBkMode(int32_t mode);
    ColorRef SetBkColor(ColorRef color);
    ColorRef SetTextColor(ColorRef color);
    int32_t SetPolyFillMode(int32_t mode);
    int32_t SetROP2(int32_t rop);
    uint32_t SetTextAlign(uint32_t align);

    // Extents and origins only change in isotropic and anisotropic mode (else ignored).
    int32_t SetMapMode(int32_t mode);
    Size SetWindowExt(Size extent);
    Point SetWindowOrg(Point origin);
    Size SetViewportExt(Size extent);
    Point SetViewportOrg(Point origin);

    void SaveDC();
    bool RestoreDC();  // false when nothing was saved

    void MoveTo(Point p);
    void LineTo(Point p);
    void Polyline(std::span<const Point> points);
    void Polygon(std::span<const Point> points);  // filled with the brush, outlined with the pen
    void Ellipse(const Rect &box);
    // The text as PrintableText leaves it, the same on every back end.
    void TextOut(Point p, const QString &text);
    // The image stretched into the box (logical units).
    void StretchImage(const Rect &box, const QImage &image);

    // Extent of a text in the font, in logical units, unrotated; nullopt when the device cannot
    // measure (a metafile).
    virtual std::optional<QSizeF> MeasureText(const FontSpec &font, const QString &text) const;

    // Device pixels per inch; the fixed mapping modes depend on it.
    virtual Size Resolution() const { return {1440, 1440}; }

    // What the drawing shows at a logical point, as a line of text with its unit; empty where
    // it shows no value. A diagram drawn on the screen leaves one for the value under the mouse.
    using ReadoutFunction = std::function<QString(Point logical)>;
    void SetReadout(ReadoutFunction readout) { mReadout = std::move(readout); }
    const ReadoutFunction &Readout() const { return mReadout; }

protected:
    DeviceContext() = default;

    virtual void ApplyState(const ContextState &state, uint32_t changes) = 0;
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    virtual void DrawPolyline(std::span<const Point> points) = 0;
    virtual void DrawPolygon(std::span<const Point> points) = 0;
    virtual void DrawEllipse(const Rect &box) = 0;
    virtual void DrawText(Point p, const QString &text) = 0;
    // Back ends that cannot show images (metafiles of diagrams never hold one) keep this and
    // draw nothing.
    virtual void DrawImage(const Rect &, const QImage &) {}

private:
    void Change(uint32_t bits) { mPending |= bits; }
    void Flush();
    bool PaintsNothing() const;

    ContextState mState;
    std::vector<ContextState> mSaved;
    uint32_t mPending = 0;
    ReadoutFunction mReadout;
};

}  // namespace brisel
