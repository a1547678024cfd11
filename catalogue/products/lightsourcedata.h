// The light-source data of a product: its lamp's colour temperature, colour rendering, rated life,
// flicker and stroboscopic figures and EPREL number, each overridden by the product's own where
// the product has one; with the product's statements on directionality and mains operation.
// Everything that prints or exports these data takes them from here.
#pragma once

#include "catalogue/products/catalogue.h"
#include "photometry/record/lightsource.h"

namespace brisel {

// Each value of the lamp row (LAMP_*) replaced by the product row's (PR_*) where that is set.
LightSourceData ResolveLightSource(const CatalogueRow &lamp, const CatalogueRow &product);

// The same for a product row, with the lamp it names (ID_LAMP) read from the catalogue.
LightSourceData ProductLightSource(Catalogue &dm, const CatalogueRow &product);

// The row of the lamp with the key, every column; empty when there is none.
CatalogueRow LampRow(Catalogue &dm, const QVariant &lampKey);

}  // namespace brisel
