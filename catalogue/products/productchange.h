// The change commands of the product list: one attribute set on many products. Each product is
// changed in a transaction of its own (a cancel, an error or a kill leaves every product either
// fully changed or untouched). A change sets PR_EXP to 0 and leaves PR_LASTCHANGE and PR_VERSION
// as they are: it is no revision of the product.
#pragma once

#include "catalogue/products/batchrun.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/valuechanges.h"

#include <QList>

namespace brisel {

enum class ProductChangeKind {
    Type = 2,            // ID_TYPE
    Lamp = 3,            // ID_LAMP, PR_LAMPNO, PR_SYSPOWER by LampEquipmentChange
    Manufacturer = 4,    // ID_MANU
    Group = 5,           // ID_GRP
    Dimensions = 6,      // by DimensionChange
    Name = 7,            // PR_NAME
    Ballast = 8,         // ID_VG
    Image = 9,           // ID_IMG (0 detaches the picture)
    Sketch = 10,         // ID_SKT (0 detaches the sketch)
    PublicState = 11,    // PR_PUBLIC
    FluxFactor = 12,     // PR_FACT
    MountingHeight = 13, // PR_MH
};

// The product column of a kind that sets one column (all but Lamp and Dimensions).
QString ChangeColumn(ProductChangeKind kind);

// The columns a change writes, with their values.
CatalogueRow ChangeColumns(ProductChangeKind kind, const QVariant &value);
CatalogueRow ChangeColumns(const DimensionChange &change);
CatalogueRow ChangeColumns(const LampEquipmentChange &change);

// The dialogs' records filled from a product row.
DimensionChange DimensionsOf(const CatalogueRow &product);
LampEquipmentChange LampEquipmentOf(const CatalogueRow &product);

// Writes the columns and PR_EXP = 0 into the product, in the caller's transaction or one of its
// own. Only the columns of the change commands are accepted. False when there is no such product.
bool ApplyProductChange(Catalogue &dm, int key, const CatalogueRow &columns);

// ApplyProductChange for every product, each in its own transaction, with the report of what was
// changed and which products were not found.
BatchReport ApplyToSelection(Catalogue &dm, const QList<int> &products, const CatalogueRow &columns,
                             const BatchProgress &progress = {});

}  // namespace brisel
