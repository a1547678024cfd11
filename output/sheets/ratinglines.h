// The ratings of a product as the data sheets and the detail panel write them: as fact lines
// (caption "BUG", value "B1-U0-G1"; "energy class", "D (ηTM 142 lm/W)", without a wattage none;
// for a floodlight "NEMA", "4 × 3"), or one line each, caption and value joined by a space.
#pragma once

#include <QStringList>
#include <vector>

#include "calc/ratings/productratings.h"
#include "output/sheets/productfacts.h"

namespace brisel {

std::vector<FactLine> RatingFacts(const ProductRatings &ratings);

QStringList RatingLines(const ProductRatings &ratings);

}  // namespace brisel
