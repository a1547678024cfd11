// Iso-lines and label boxes shared by the isolux and road diagrams.
#include "output/diagrams/isolinedrawing.h"

#include "calc/planes/isoobject.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawingsurface.h"
#include "photometry/common/mathutil.h"

namespace brisel {

QString IsoLevelText(float level)
{
    return LocaleFixed(level, level >= 10 ? 0 : 1);
}

void DrawIsoLines(DrawingSurface &dc, const IsoObject &iso, const Rect &frame, int32_t width, int32_t bold)
{
    // Points within half the bold width of the frame count as outside, so no line is drawn over
    // the frame's bold border.
    const int32_t inset = bold / 2;
    dc.Pen().SetWidth(width);
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    for (const DevicePolyline &line : iso.DevicePolylines()) {
        // Tracks whether the previous point was inside. A segment is drawn only when both of its
        // ends are inside, so a line that leaves the frame breaks there and starts a new stroke at
        // its first point back inside.
        bool down = false;
        for (const DevicePoint &p : line.Points) {
            const bool inside = p.x > frame.left + inset && p.x < frame.right - inset && p.y > frame.top + inset
                             && p.y < frame.bottom - inset;
            if (inside && down)
                dc.LineTo(p.x, p.y);
            else
                dc.MoveTo(p.x, p.y);
            down = inside;
        }
    }
}

void DrawIsoLabels(DrawingSurface &dc, IsoObject &iso, const Rect &frame, int32_t halfWidth, int32_t halfHeight)
{
    // Labels may only go into the frame shrunk by 100 units on each side, 100 points apart along a
    // line.
    iso.PlaceLabels({frame.left + 100, frame.top + 100, frame.right - 100, frame.bottom - 100}, 100, halfWidth,
                    halfHeight);
    dc.Pen().SetStyle(gdi::PS_NULL);
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
    for (const LabelGroup &group : iso.LabelGroups()) {
        const QString text = IsoLevelText(group.Level);
        // The width is measured with a space on each side, so the white box leaves a margin around
        // the level.
        const int32_t tw = dc.TextWidth(QLatin1Char(' ') + text + QLatin1Char(' '));
        const int32_t th = dc.TextHeight(text);
        for (const DeviceRect &box : group.Boxes) {
            const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
            // The box is 1.2 text heights tall, centred on the placed label box.
            const int32_t half = int32_t(RoundEven(0.6 * th));
            dc.Brush().SetColor(0xFFFFFF);
            dc.Rectangle({cx - tw / 2, cy - half, cx + tw / 2, cy + half});
            dc.Brush().Clear();
            // The brush is cleared so later shapes are not filled. The baseline lowered by a third
            // of the text height puts the text roughly in the middle of the box.
            dc.TextOut(cx, cy + th / 3, text);
        }
    }
    // Restores the solid pen that the null pen replaced for the outline-free boxes.
    dc.Pen().SetStyle(gdi::PS_SOLID);
}

}  // namespace brisel
