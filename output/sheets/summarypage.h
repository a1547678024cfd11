// The summary page of a data sheet, A4 portrait, first of a product's pages: the manufacturer
// (and its logo), product name and article number, the product picture and the dimension
// sketch, a table of the key facts beside the polar diagram, below them the UGR table or, for a
// rotationally symmetric distribution, the cone diagram, and the footer with the address.
#pragma once

#include "output/sheets/datasheet.h"
#include "output/sheets/productfacts.h"
#include "photometry/record/lightsource.h"

#include <vector>

namespace brisel {

// The facts of the summary table, in order: lamp, lamp and luminaire flux, system power and
// efficacy, light output ratio and downward/upward share, CIE flux code, beam and field
// angles, UGR 4H x 8H, luminous area, dimensions, then SummaryFurtherFacts. Evaluates the
// record's zones and flux code as `info` does.
std::vector<FactLine> SummaryFacts(PhotometricRecord &record, const LightSourceData &light);

// The ratings (BUG, energy class, NEMA type) at the record's first lamp set, the energy class
// directional and mains-operated as the light-source data say, then the colour
// temperature and Ra where the light-source data know them; appended to the summary's facts.
std::vector<FactLine> SummaryFurtherFacts(const PhotometricRecord &record, const LightSourceData &light);

// The page title of the summary (section TIT_TXT).
QString SummaryTitle();

// The page in twips on a portrait page (page the printable area, topOffset as DrawSheetFrame's).
void DrawSummaryPage(PhotometricRecord &record, DeviceContext &dc, const Rect &page, int32_t topOffset,
                     DiagramSettings &settings, const SheetLayout &layout, const ProductPictures &pictures,
                     const LightSourceData &light);

}  // namespace brisel
