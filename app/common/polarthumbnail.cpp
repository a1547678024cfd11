#include "app/common/polarthumbnail.h"

#include "app/common/diagramview.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/surface/drawingsurface.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

DiagramView *NewPolarThumbnail(PhotometricRecord &record, PolarSettings &polar, std::function<bool()> shown, QWidget *parent)
{
    auto *window = new DiagramView(parent);
    window->SetMargin(0);
    window->SetPageFollowsClient();
    window->SetPaintHandler([&record, &polar, shown](DeviceContext &dc, const Rect &page) {
        if (!shown() || !record.Valid) {
            DrawingSurface simple(dc, false);
            simple.FrameRect(page.left, page.top, page.right - 1, page.bottom - 1);
            return;
        }
        Rect frame = page;
        DrawPolarThumbnail(record, dc, page, false, false, polar, frame);
    });
    return window;
}

}  // namespace brisel
