// The ratings of a product as the data sheet's facts column and the detail panel write them,
// one line each: "BUG B1-U0-G1", "energy class D (ηTM 142 lm/W)" (without a wattage none) and,
// for a floodlight, "NEMA 4 × 3".
#pragma once

#include <QStringList>

#include "calc/productratings.h"

namespace brisel {

QStringList RatingLines(const ProductRatings &ratings);

}  // namespace brisel
