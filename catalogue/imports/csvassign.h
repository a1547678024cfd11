// The article master data of tCSV carried into the products (the "Assign CSV-values" commands).
//
// A row is matched to a product by its master article number (PR_QVNO), else through its
// photometric file: the product whose measured distribution was imported from that file. A main
// article (CSV_INHERIT 0, or none when its master line had no inherited field) updates the
// product found; a derived article (CSV_INHERIT 1) whose number is not in the catalogue becomes a
// new product copied from the product of its file, with its own copy of the changed distribution,
// ID_INH and PR_INHART naming the source, and no picture or sketch. Both write the number, the
// name and the description (only the empty languages of an existing description are filled, for
// every product that shares it); the products' PR_LASTCHANGE, PR_VERSION and PR_EXP stay as they
// are. Each row is written in a transaction of its own; rows without a product are reported.
#pragma once

#include "catalogue/products/batchrun.h"

namespace brisel {

class Catalogue;

BatchReport AssignCsvMainArticles(Catalogue &dm, const BatchProgress &progress = {});
BatchReport AssignCsvDerivedArticles(Catalogue &dm, const BatchProgress &progress = {});

}  // namespace brisel
