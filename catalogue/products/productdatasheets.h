// Data sheets of catalogue products: the page kinds chosen in the settings (section OUTPUT),
// the page layout of the settings, and the run over the selected products.
#pragma once

#include "output/sheets/datasheet.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

namespace brisel {

class Catalogue;
struct CheckFinding;
struct DiagramChoice;
struct SetupData;
struct UserSettings;

// The flag of OUTPUT that chooses a page kind of the data sheet; null for a kind without a page.
bool DiagramChoice::*DataSheetFlag(DiagramKind kind);
// The page kinds chosen in OUTPUT.
DiagramKindSet DataSheetKinds(const SetupData &setup);
// The footer line of the maker's address: the non-empty address lines, then telephone, fax,
// e-mail and web address unless a line already gives them; empty when nothing was entered.
QString AddressFooter(const UserSettings &user);
// The border (PRINT/RAND), the language, the summary page (OUTPUT/SUMMARY) with the logo (when
// the report prints it), the product information sheet (OUTPUT/PRODINFO) and, when PrintAdr is set, the address footer.
SheetLayout DataSheetLayout(const SetupData &setup);
// The product's picture and dimension sketch, as files of the picture and sketch folders.
ProductPictures ReadProductPictures(Catalogue &dm, int productKey, const SetupData &setup);
// The product's light-source data (catalogue/products/lightsourcedata.h) for its summary and product
// information pages.
LightSourceData ProductSheetLightSource(Catalogue &dm, int productKey);

// Loads each product in order (its distribution with the product's own values, the
// interpolation of the settings, flux and maximum) and hands the record and its position in the
// list (1, 2, ...) to `sheet`, which returns false to stop the run. The products passed over for
// want of a readable distribution are returned as "article number (key)". Given findings, they
// hold the data checks of the product's distribution while `sheet` runs.
QStringList ForEachProductSheet(Catalogue &dm, const QList<int> &products, bool quadratic,
                                const std::function<bool(PhotometricRecord &record, int position)> &sheet,
                                std::vector<CheckFinding> *findings = nullptr);

}  // namespace brisel
