// Keeps the table tFigures (figurenames.h) up to date: one product's row when the product is
// saved, every product's row on demand (catalogues made before the table, or after a change of
// lamps). The figures are computed as the detail panel computes them (productfigures.h), with the
// default settings, so that every desk of a shared catalogue finds the same products; the UGR
// values are those of the default spacing.
#pragma once

#include <functional>

namespace brisel {

class Catalogue;

// Computes the product's figures from its stored distribution and replaces its row of tFigures,
// inside the caller's write transaction or in one of its own. A product that no longer exists
// loses its row; one without a readable distribution gets a row of empty values.
void StoreProductFigures(Catalogue &dm, int productKey);

// StoreProductFigures for every product whose column (ID_LAMP, ID_LVK or ID_LVKORI) holds key:
// the products of a lamp or a distribution that was changed.
void StoreFiguresOfProductsUsing(Catalogue &dm, const char *column, int key);

// Replaces the row of every product, deleted ones included, a transaction per group of
// products. progress(done, total) is called after each group; returning false stops there,
// keeping the groups done. Running it again gives the same rows. Returns the products done.
int RefreshAllFigures(Catalogue &dm, const std::function<bool(int done, int total)> &progress = {});

}  // namespace brisel
