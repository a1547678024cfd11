// A product's distribution as a photometric record, with the product's own data (lamp,
// dimensions, names) in place of the file's: what diagrams, printing and export draw.
#pragma once

#include "catalogue/products/catalogue.h"
#include "photometry/checks/datachecks.h"

#include <vector>

namespace brisel {

class PhotometricRecord;

// The distribution a product shows: its changed one (ID_LVK), or the measured one (ID_LVKORI)
// when ID_LVK is below 1.
int ProductDistributionKey(int changedKey, int measuredKey);

// Copies the product's lamp, names, dimensions, manufacturer and file name into a valid record.
void ApplyProductToRecord(Catalogue &dm, const CatalogueRow &product, PhotometricRecord &record);

// Loads the product's distribution into the record, applies the product's data, switches the
// interpolation and computes flux and maximum. False, with the record cleared, when the
// product or its distribution is missing or unreadable. Given findings, they receive the data
// checks of the distribution as stored, before the product's data are applied.
bool LoadProductRecord(Catalogue &dm, int productKey, PhotometricRecord &record, bool quadratic,
                       std::vector<CheckFinding> *findings = nullptr);

}  // namespace brisel
