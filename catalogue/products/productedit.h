// What the product editor stores: the product's fields, its description and its changed
// distribution, written together in one write transaction, so that a failure or another
// user's save in between leaves the product as it was.
//
// The measured distribution (ID_LVKORI) is never changed. The first change of a product's
// distribution goes into a private copy: a new tLVK row named after the measured one with
// " (Kopie)", which the product's ID_LVK then points to; later changes rewrite that row.
#pragma once

#include "calc/records/distributionedit.h"
#include "catalogue/products/catalogue.h"

#include <optional>

namespace brisel {

class PhotometricRecord;

struct ProductEdit {
    // ID_PROD, the PR_VERSION loaded and the changed columns.
    CatalogueRow product;
    // The description (tText: ID_TXT, 0 for a new one, and TXT_LUM07/09/12/16) when it was
    // edited. A new description without any text is not stored.
    std::optional<CatalogueRow> text;
    // The working distribution when it was changed, and its turn relative to the measured one.
    PhotometricRecord *distribution = nullptr;
    EditTurn turn;
};

// Stores the edit. On return product holds the new revision, ID_LVK and ID_TXT as stored.
// Throws EditConflict (nothing written) when another user saved or deleted the product since
// it was loaded, CatalogueError on a database error.
void SaveProductEdit(Catalogue &dm, ProductEdit &edit);

// The description row; empty when there is none.
CatalogueRow ReadText(Catalogue &dm, int key);

// The turn stored with a product's own copy of its distribution (tLVK key); none for a measured
// distribution or a copy stored before turns were kept.
EditTurn ReadTurn(Catalogue &dm, int distributionKey);

// The 3D model of that file name (M3D_NAME), added when no row has it; its ID_M3D.
int ModelByName(Catalogue &dm, const QString &name);

}  // namespace brisel
