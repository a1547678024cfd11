/*
 * Each protected hook of the context appends one RecordedCall holding copies of its arguments.
 * Replay walks the list in order and turns every record back into the public call it came from on
 * the target. A State record keeps the whole state, but only the attributes flagged in its mask
 * are set again, so the target's own handling of state and drawing runs just as it did on the
 * recorder.
 */
#include "output/surface/recordingcontext.h"

namespace brisel {

namespace {

void ApplyTo(DeviceContext &target, const ContextState &s, uint32_t changes)
{
    const Mapping &m = s.mapping;
    // The mode is set before the extents and origins, so these are set under the recorded mode, in
    // the same order every time.
    if (changes & SC_MAPMODE)
        target.SetMapMode(m.mode);
    if (changes & SC_WINDOWEXT)
        target.SetWindowExt(m.windowExt);
    if (changes & SC_WINDOWORG)
        target.SetWindowOrg(m.windowOrg);
    if (changes & SC_VIEWPORTEXT)
        target.SetViewportExt(m.viewportExt);
    if (changes & SC_VIEWPORTORG)
        target.SetViewportOrg(m.viewportOrg);
    if (changes & SC_BKMODE)
        target.SetBkMode(s.bkMode);
    if (changes & SC_BKCOLOR)
        target.SetBkColor(s.bkColor);
    if (changes & SC_TEXTCOLOR)
        target.SetTextColor(s.textColor);
    if (changes & SC_FILLMODE)
        target.SetPolyFillMode(s.polyFillMode);
    if (changes & SC_ROP2)
        target.SetROP2(s.rop2);
    if (changes & SC_TEXTALIGN)
        target.SetTextAlign(s.textAlign);
    if (changes & SC_PEN)
        target.SelectPen(s.pen);
    if (changes & SC_BRUSH)
        target.SelectBrush(s.brush);
    if (changes & SC_FONT)
        target.SelectFont(s.font);
}

}  // namespace

void RecordingContext::Replay(DeviceContext &target) const
{
    for (const RecordedCall &r : mRecords) {
        switch (r.kind) {
        case RecordedCall::State: ApplyTo(target, r.state, r.changes); break;
        case RecordedCall::Save: target.SaveDC(); break;
        case RecordedCall::Restore: target.RestoreDC(); break;
        case RecordedCall::Polyline: target.Polyline(r.points); break;
        case RecordedCall::Polygon: target.Polygon(r.points); break;
        case RecordedCall::Ellipse:
            // Ellipse and Image records store two corners, rebuilt here as left, top, right,
            // bottom.
            target.Ellipse({r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y});
            break;
        case RecordedCall::Text: target.TextOut(r.points[0], r.text); break;
        case RecordedCall::Image:
            target.StretchImage({r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y}, r.image);
            break;
        }
    }
}

void RecordingContext::ApplyState(const ContextState &state, uint32_t changes)
{
    // The whole state is copied, but changes names what Replay will set.
    mRecords.push_back({RecordedCall::State, changes, state, {}, {}, {}});
}

void RecordingContext::SaveState()
{
    mRecords.push_back({RecordedCall::Save, 0, {}, {}, {}, {}});
}

void RecordingContext::RestoreState()
{
    mRecords.push_back({RecordedCall::Restore, 0, {}, {}, {}, {}});
}

void RecordingContext::DrawPolyline(std::span<const Point> points)
{
    // The points are copied, so the caller's span need not outlive the call.
    mRecords.push_back({RecordedCall::Polyline, 0, {}, {points.begin(), points.end()}, {}, {}});
}

void RecordingContext::DrawPolygon(std::span<const Point> points)
{
    mRecords.push_back({RecordedCall::Polygon, 0, {}, {points.begin(), points.end()}, {}, {}});
}

void RecordingContext::DrawEllipse(const Rect &b)
{
    mRecords.push_back({RecordedCall::Ellipse, 0, {}, {{b.left, b.top}, {b.right, b.bottom}}, {}, {}});
}

void RecordingContext::DrawText(Point p, const QString &text)
{
    // Text keeps its one point as the first entry of points.
    mRecords.push_back({RecordedCall::Text, 0, {}, {p}, text, {}});
}

void RecordingContext::DrawImage(const Rect &b, const QImage &image)
{
    mRecords.push_back({RecordedCall::Image, 0, {}, {{b.left, b.top}, {b.right, b.bottom}}, {}, image});
}

}  // namespace brisel
