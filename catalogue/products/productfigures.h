// The key figures of a product that the main window's detail panel shows: light output ratio,
// downward and upward share, the LFEC class from the stored TM5 value and the luminaire
// efficacy (LEF) with its class letter.
#pragma once

#include "calc/ratings/productratings.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/checks/luminaireefficacy.h"

#include <QChar>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace brisel {

class Catalogue;
class PhotometricRecord;

// What the figures are computed from: columns of the product list.
struct ProductFigureInputs {
    int changedDistribution = 0;  // ID_LVK
    int measuredDistribution = 0; // ID_LVKORI
    int lamp = 0;                 // ID_LAMP
    int lampCount = 0;            // PR_LAMPNO
    int systemPower = 0;          // PR_SYSPOWER, W
    int luminaireType = 0;        // PR_LTYP: 0 IN, 1 ID, 2 DI, 3 AD
    std::optional<bool> directional;  // PR_DIRL; empty (NULL): decided from the distribution
    bool mains = true;                // PR_MAINS; NULL counts as mains-operated
};

// The columns of tProdukt that make the inputs, in the order FigureInputsAt reads them.
inline constexpr const char *kFigureInputColumns =
    "ID_LVK, ID_LVKORI, ID_LAMP, PR_LAMPNO, PR_SYSPOWER, PR_LTYP, PR_DIRL, PR_MAINS";
// The inputs from the query's current row, whose columns first, first + 1, ... are kFigureInputColumns.
ProductFigureInputs FigureInputsAt(const QSqlQuery &query, int first);
// The inputs from the product's row; nothing for a key no product has.
std::optional<ProductFigureInputs> ReadFigureInputs(Catalogue &dm, int productKey);

struct ProductFigures {
    bool valid = false;     // the product has a readable distribution
    double lor = 0;         // per cent
    double downward = 0;    // per cent of the luminaire flux
    int lfecClass = 0;
    double luminaireFlux = 0;  // lm, of the product's lamps
    double efficacy = 0;    // lm/W
    QChar efficacyClass = u'G';
    ProductRatings ratings;  // BUG, energy class (without a system power none) and NEMA types
    QStringList checks;     // the findings of the data checks, "SEVERITY RULE: message"
    int warnings = 0;       // the findings that are warnings or errors
};

// LFEC class of a TM5 utilisation factor stored as round(U × 100): 0 below 31, 10 … 1 above.
int LfecClass(int storedFactor);

// The letter of the LEF limits row of the luminaire type: "G", replaced by each of F, E, D, C,
// B, A whose limit the efficacy reaches. A type outside 0-3 has no row: "G".
QChar EfficacyClass(const LefSettings &limits, int luminaireType, double efficacy);

// Loads the product's distribution (ID_LVK, or ID_LVKORI when ID_LVK is below 1) into the
// record, checks it and computes the figures; the ratings at the product's lamp flux (flux x
// count) and system power. The system power takes the decimals the file
// states where it is the file's wattage in whole watts; a product without a lamp (a file naming
// no lamp type) takes the flux of the file's lamp set 1. Without a readable distribution the record is cleared and
// the figures are not valid. The LFEC class needs the TM5 table, by far the costliest part;
// WithoutLfec leaves it out (lfecClass 0).
enum class LfecFigure { With, Without };
ProductFigures LoadProductFigures(Catalogue &dm, const ProductFigureInputs &product, const SetupData &setup,
                                  PhotometricRecord &record, LfecFigure lfec = LfecFigure::With);

// The figures of a record as a reader left it, for a file outside the catalogue: the efficacy
// and the ratings are those of the file's first lamp set (its total flux and stated wattage),
// the efficacy classed by the type of distribution its downward share gives.
ProductFigures FileFigures(const SetupData &setup, PhotometricRecord &record);

}  // namespace brisel
