// The LEF list ("generate LUM-LEF list"): every product not deleted, ordered by article number,
// with its LFEC class from the TM5 utilisation factor of its distribution. Tab-separated,
// Windows-1252, CR LF: "ARTCODE", "LUMNAME", "LFEC-CLASS", then one line per product with
// "F" + the class (0 to 10). A product without a readable distribution gets an empty class
// and is reported; one that fails otherwise is reported and gets no line. The file is written
// whole or not at all.
#pragma once

#include "catalogue/products/batchrun.h"

namespace brisel {

class Catalogue;
struct SetupData;

BatchReport WriteLefList(Catalogue &dm, const SetupData &setup, const QString &path, const BatchProgress &progress = {});

}  // namespace brisel
