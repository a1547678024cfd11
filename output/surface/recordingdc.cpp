/*
 * Records each device-context call as a TRecord appended to mRecords and later replays them, in
 * order, onto another context. Each protected override pushes one record, and Replay walks the
 * vector and issues the matching call on the target. ApplyTo splits a State record back into the
 * individual setters named by its change bits. Ellipse and image boxes are stored as two corner
 * points and rebuilt into rectangles on replay.
 */
#include "output/surface/recordingdc.h"

namespace brisel {

namespace {

// Sets only the attributes whose SC_* bit is in changes, in a fixed order: mapping first, then
// modes and colours, then pen, brush and font. Attributes without a bit keep the target's own
// value, so a recording that never sets the mapping draws under the target's mapping.
void ApplyTo(TDeviceContext &target, const TDcState &s, uint32_t changes)
{
    const TMapping &m = s.mapping;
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

void TRecordingDC::Replay(TDeviceContext &target) const
{
    // Records replay in insertion order; Save and Restore are passed through unchanged, so the
    // target's own state stack sees the same nesting.
    for (const TRecord &r : mRecords) {
        switch (r.kind) {
        case TRecord::State: ApplyTo(target, r.state, r.changes); break;
        case TRecord::Save: target.SaveDC(); break;
        case TRecord::Restore: target.RestoreDC(); break;
        case TRecord::Polyline: target.Polyline(r.points); break;
        case TRecord::Polygon: target.Polygon(r.points); break;
        case TRecord::Ellipse:
            // Ellipse and Image records hold exactly two points, left/top then right/bottom, as
            // DrawEllipse and DrawImage push them.
            target.Ellipse({r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y});
            break;
        case TRecord::Text: target.TextOut(r.points[0], r.text); break;
        case TRecord::Image:
            target.StretchImage({r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y}, r.image);
            break;
        }
    }
}

void TRecordingDC::ApplyState(const TDcState &state, uint32_t changes)
{
    // The whole state is stored, but on replay only the members named by changes are applied.
    mRecords.push_back({TRecord::State, changes, state, {}, {}, {}});
}

void TRecordingDC::SaveState()
{
    mRecords.push_back({TRecord::Save, 0, {}, {}, {}, {}});
}

void TRecordingDC::RestoreState()
{
    mRecords.push_back({TRecord::Restore, 0, {}, {}, {}, {}});
}

void TRecordingDC::DrawPolyline(std::span<const TPoint> points)
{
    // The points are copied out of the span into the record's vector, so the caller's storage need
    // not outlive the call.
    mRecords.push_back({TRecord::Polyline, 0, {}, {points.begin(), points.end()}, {}, {}});
}

void TRecordingDC::DrawPolygon(std::span<const TPoint> points)
{
    mRecords.push_back({TRecord::Polygon, 0, {}, {points.begin(), points.end()}, {}, {}});
}

void TRecordingDC::DrawEllipse(const TRect &b)
{
    // The box is kept as two corner points; Replay rebuilds {left, top, right, bottom} from them.
    mRecords.push_back({TRecord::Ellipse, 0, {}, {{b.left, b.top}, {b.right, b.bottom}}, {}, {}});
}

void TRecordingDC::DrawText(TPoint p, const QString &text)
{
    // The reference point of the text is the single entry of points.
    mRecords.push_back({TRecord::Text, 0, {}, {p}, text, {}});
}

void TRecordingDC::DrawImage(const TRect &b, const QImage &image)
{
    mRecords.push_back({TRecord::Image, 0, {}, {{b.left, b.top}, {b.right, b.bottom}}, {}, image});
}

}  // namespace brisel
