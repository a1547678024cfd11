// The frame of a data sheet's portrait pages (the summary, the product information sheet): the
// manufacturer above the header line with its logo at the right, or the page title where there is
// no logo; below the line the product name and article number; the footer line and text.
#pragma once

#include "output/sheets/datasheet.h"

namespace brisel {

// Draws the frame on the printable area page (twips, topOffset as DrawSheetFrame's); the areas of
// the page, with areas.diagram.top the y below the article number.
SheetAreas DrawPortraitFrame(DeviceContext &target, const Rect &page, int32_t topOffset, const SheetLayout &layout,
                              const QString &title, const PhotometricRecord &record);

// Sets the page text's font: the graphics font, black, transparent background, plain, height.
void PortraitTextFont(DrawingSurface &dc, int32_t height);

}  // namespace brisel
