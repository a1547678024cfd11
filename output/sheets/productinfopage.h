// The product information sheet of a light source as EU 2019/2015 Annex V lists its data, a
// data-sheet page of its own (A4 portrait): energy class, useful flux and the cone it is counted
// in, on-mode power, total mains efficacy, colour temperature, Ra, R9, rated life, flicker,
// stroboscopic effect, directional, mains, EPREL number and dimensions, one line each. A value
// the product does not give prints as "—" (the line stays, so that every sheet lists the same).
#pragma once

#include "calc/ratings/productinformation.h"
#include "output/sheets/datasheet.h"
#include "output/sheets/productfacts.h"

#include <vector>

namespace brisel {

// The sheet's lines, in the order of the Annex.
std::vector<FactLine> ProductInformationLines(const ProductInformation &info, const PhotometricRecord &record);

// "colour temperature 3000 K", "Ra 80": the lines of what the data know of them.
std::vector<FactLine> ColourFacts(const LightSourceData &light);

// The page title (section TIT_TXT).
QString ProductInformationTitle();

// The page in twips on a portrait page (page the printable area, topOffset as DrawSheetFrame's).
void DrawProductInformationPage(const PhotometricRecord &record, const LightSourceData &light, DeviceContext &dc,
                                const Rect &page, int32_t topOffset, const SheetLayout &layout);

}  // namespace brisel
