// Product operations of the main window's navigator: reading a product row, deleting by the
// flag, copying and inheriting. Each write is one transaction with its keys allocated inside
// it, so a failing step leaves no half-made product behind.
#pragma once

#include "catalogue/products/catalogue.h"

#include <optional>

namespace brisel {

// Every column of the product; empty when there is no such product.
CatalogueRow ReadProduct(Catalogue &dm, int key);

// Sets PR_DELE := 1 and saves by the product save rules. Nothing happens for a missing key.
void DeleteProduct(Catalogue &dm, int key);
// Sets PR_DELE := 0 the same way: a deleted product is listed again.
void RestoreProduct(Catalogue &dm, int key);

enum class ProductCopyKind {
    // A new product with its own copy of the measured distribution (ID_LVKORI); the changed
    // distribution ID_LVK is dropped. Default article number "copy from " + source number.
    Copy,
    // A new product with its own copy of the changed distribution (ID_LVK); the measured one
    // stays shared. It points to the first product of its line (ID_INH, PR_INHART). Default
    // article number "inh. from " + source number.
    Inherit,
};

// The article number a copy gets when the user keeps the source's number or is not asked.
QString DefaultCopyArticle(ProductCopyKind kind, const QString &sourceArticle);

// Copies or inherits the product. A chosen article number that differs from the source's is
// used, otherwise the default. Returns the new ID_PROD, or -1 when the source does not exist.
int CopyProduct(Catalogue &dm, int key, ProductCopyKind kind, const std::optional<QString> &chosenArticle = {});

}  // namespace brisel
