/*
 * Draws the frame shared by portrait data sheet pages and reports where content may go below it.
 * Header and footer lines come from SheetAreasOf. Manufacturer, product name and article number
 * are written through a DrawingSurface, and the logo is drawn straight on the target after that
 * surface's block has ended. The returned areas.diagram starts below the article number.
 */
#include "output/sheets/portraitpage.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/sheets/picturefile.h"
#include "output/surface/cp1252.h"
#include "output/surface/drawstate.h"
#include "output/surface/drawingsurface.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <algorithm>

namespace brisel {

// Sets pen colour 0 and width 0 with a transparent background. Callers set style and alignment
// after this call.
void PortraitTextFont(DrawingSurface &dc, int32_t height)
{
    dc.Pen().SetColor(0);
    dc.Pen().SetWidth(0);
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.Font().SetName(CurrentDrawingState().graphicsFont);
    dc.Font().SetStyle(0);
    dc.Font().SetHeight(height);
}

SheetAreas DrawPortraitFrame(DeviceContext &target, const Rect &page, int32_t topOffset, const SheetLayout &layout,
                              const QString &title, const PhotometricRecord &record)
{
    SheetAreas areas = SheetAreasOf(page, topOffset, layout.border);
    const int32_t width = page.Width(), gap = MmToTwips(5);
    {
        DrawingSurface dc(target, false);
        PortraitTextFont(dc, 280);
        dc.Line(page.left, areas.headerLine, page.right, areas.headerLine);
        dc.Line(page.left, areas.footerLine, page.right, areas.footerLine);

        // The manufacturer above the header line, its logo at the right.
        const int32_t logoWidth = layout.logo.isEmpty() ? 0 : MmToTwips(45);
        // With a logo, its 45 mm plus a 5 mm gap are kept free at the right, and the page title is
        // left out.
        dc.Font().SetStyle(gdi::FS_BOLD);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
        FittedText(dc, page.left, areas.headerText, width - logoWidth - gap,
                   FromWindows1252(record.CompanyIdent.View()).trimmed());
        dc.Font().SetHeight(220);
        dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BOTTOM);
        if (logoWidth == 0)
            dc.TextOut(page.right, areas.headerText, title);
        // Product name and article number.
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.Font().SetHeight(320);
        int32_t y = areas.headerLine + MmToTwips(3);
        FittedText(dc, page.left, y, width, FromWindows1252(record.LuminaireName.View()).trimmed());
        // Lines advance by 1.3 times the height of "A" in the current font, rounded: a 300-twip
        // height gives 390.
        y += int32_t(RoundEven(1.3 * dc.TextHeight(QStringLiteral("A"))));
        dc.Font().SetStyle(0);
        dc.Font().SetHeight(220);
        FittedText(dc, page.left, y, width,
                   DiagramMessage("Gen_TXT", "CNoMsg", QStringLiteral("article number")) + QStringLiteral(" : ")
                       + FromWindows1252(record.LuminaireNumber.View()).trimmed());
        y += int32_t(RoundEven(1.3 * dc.TextHeight(QStringLiteral("A")))) + gap / 2;
        // The content area spans the full width, from below the article number to 5 mm above the
        // footer line.
        areas.diagram = {page.left, y, page.right, areas.footerLine - gap};

        FittedText(dc, page.left, areas.footerText, width, layout.footer);
    }
    if (!layout.logo.isEmpty()) {
        // The logo box is 45 mm wide and sits from 12 mm to 1 mm above the header line, its top
        // kept on the page. It is centred with alignment 4, and the result of DrawPictureFile is
        // ignored.
        Rect logo{page.right - MmToTwips(45), std::max(page.top, areas.headerLine - MmToTwips(12)), page.right,
                   areas.headerLine - MmToTwips(1)};
        DrawPictureFile(layout.logo, logo, target, 4);
    }
    return areas;
}

}  // namespace brisel
