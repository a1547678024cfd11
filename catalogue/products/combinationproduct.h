// The catalogue side of the combination of two distributions: a source read from a stored
// distribution with the lamp flux of its row, and the result stored as a new product.
#pragma once

#include <QString>

namespace brisel {

class Catalogue;
class PhotometricRecord;

// Loads the distribution into record with lamp set 1 made of the row's lamp count and the flux
// of its lamp type (LVK_LAMPNO x LAMP_FLUX); text is "LVK_NAME / LVK_NUM". False when the
// distribution is missing or unreadable.
bool LoadCombinationSource(Catalogue &dm, int distributionKey, PhotometricRecord &record, QString &text);

// Stores the result as an EULUMDAT distribution (LVK_NUM the article number) and a new product
// that measured it, in one transaction; the product's ID_PROD. The comment names the sources.
int StoreCombination(Catalogue &dm, PhotometricRecord &result, const QString &article, const QString &lowerText,
                     const QString &upperText);

}  // namespace brisel
