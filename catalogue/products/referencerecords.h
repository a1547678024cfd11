// The reference tables that products point to (lamps, manufacturers, groups, descriptions,
// pictures, sketches, stored distributions, ballasts) as their editors read and change them.
//
// A reference row is deleted physically and only while no product refers to it, products
// marked deleted included: the check and the delete run in one write transaction, so a product
// saved meanwhile by another writer cannot be left pointing to nothing. Every value is bound;
// sort columns come from a fixed list.
#pragma once

#include "catalogue/products/catalogue.h"

#include <QList>
#include <optional>

namespace brisel {

enum class ReferenceKind { Lamp, Manufacturer, Group, Text, Image, Sketch, Distribution, Ballast };

CatalogueTable TableOf(ReferenceKind kind);
QString ReferenceKeyColumn(ReferenceKind kind);

// The rows an editor lists, every column, in the editor's order: lamps by LAMP_NAME, LAMP_TC;
// descriptions by TXT_LUM07; pictures and sketches by name; distributions by LVK_NUM with BEST
// (lamp count + " x " + lamp name); the others in key order.
QList<CatalogueRow> ReferenceRows(Catalogue &dm, ReferenceKind kind);

// The lamp columns the lamp list sorts by.
const QStringList &LampSortColumns();
// Lamps sorted by one of LampSortColumns (any other column sorts by LAMP_NAME); rows of one
// LAMP_NAME are ordered by LAMP_TC ascending.
QList<CatalogueRow> LampRowsSorted(Catalogue &dm, const QString &column, bool descending);

// The distribution list's sort columns: the list columns and BEST (lamp name, then lamp count).
const QStringList &DistributionSortColumns();
QList<CatalogueRow> DistributionRowsSorted(Catalogue &dm, const QString &column, bool descending);

// The first product that refers to the row (its PR_QVNO; for a manufacturer used by no
// product the LVK_NUM of the first distribution naming it); nothing when none does.
std::optional<QString> ReferenceUser(Catalogue &dm, ReferenceKind kind, int key);

// Deletes the row when nothing refers to it; else leaves it and returns the user as above.
std::optional<QString> DeleteReference(Catalogue &dm, ReferenceKind kind, int key);

// The article numbers of the products with this description (ID_TXT), in key order;
// excluding the product exceptProduct.
QStringList ArticlesUsingText(Catalogue &dm, int textKey, int exceptProduct = 0);

// One row of a list that a drop-down shows: the key and the text.
struct KeyedText {
    int key = 0;
    QString text;
};
// Lamps as "name  colour  flux lm " in the order of name and colour (the lamp drop-downs).
QList<KeyedText> LampChoices(Catalogue &dm);
// Manufacturers by name; product groups and ballasts by their name in the program language
// (languagecolumn.h); 3D models by file name.
QList<KeyedText> ManufacturerChoices(Catalogue &dm);
QList<KeyedText> GroupChoices(Catalogue &dm, int language);
QList<KeyedText> BallastChoices(Catalogue &dm, int language);
QList<KeyedText> ModelChoices(Catalogue &dm);
// Lamp groups as "ZVEI code  name" (the lamp editor's lamp group).
QList<KeyedText> LampGroupChoices(Catalogue &dm);

// The key of a product group with this code other than the row's own (ownKey); -1 when none.
int GroupCodeTakenBy(Catalogue &dm, int code, int ownKey);

}  // namespace brisel
