/*
 * Loads a combination's sources from the catalogue and stores the combined result back.
 * LoadCombinationSource fills a PhotometricRecord from a stored distribution, then replaces its
 * lamp data with a single lamp set built from the tLVK row and the lamp's flux. StoreCombination
 * evaluates the result and encodes it as EULUMDAT. It then saves a distribution row and a product
 * row pointing to it, committing only after both are saved.
 */
#include "catalogue/products/combinationproduct.h"

#include "calc/records/distributionedit.h"
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/cataloguetime.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/storedform.h"

#include <QSqlQuery>

namespace brisel {

bool LoadCombinationSource(Catalogue &dm, int distributionKey, PhotometricRecord &record, QString &text)
{
    if (!dm.LoadDistribution(record, distributionKey) || !record.Valid)
        return false;
    QSqlQuery row = RunSql(dm.MainDB(), QStringLiteral("SELECT LVK_NAME, LVK_NUM, LVK_LAMPNO, ID_LAMP FROM tLVK WHERE ID_LVK = ?"),
                           {distributionKey});
    if (!row.next())
        return false;
    text = row.value(0).toString() + QStringLiteral(" / ") + row.value(1).toString();
    // The count is clamped to fit the uint8_t field: 300 in the row gives 255, and a negative
    // count gives 0.
    record.LampCount = uint8_t(std::clamp(row.value(2).toInt(), 0, 255));
    record.LampSetCount = 1;
    record.LampSets[0].Count = record.LampCount;
    record.LampSets[0].FluxPerLamp = float(dm.LampFlux(row.value(3).toInt()));
    // Total flux is count times flux per lamp: 2 lamps of 3300 lm give 6600 lm. The flux is
    // computed and the maximum found only after the lamp set is filled.
    record.LampSets[0].TotalFlux = float(record.LampCount) * record.LampSets[0].FluxPerLamp;
    ComputeFlux(record);
    record.FindMaximum();
    return true;
}

int StoreCombination(Catalogue &dm, PhotometricRecord &result, const QString &article, const QString &lowerText,
                     const QString &upperText)
{
    EvaluateEdited(result);  // the direct ratios and the classification the file carries
    std::string file;
    WriteEulumdat(result, file);
    // The transaction opens only after the file is written, so it covers just the two SaveRow
    // calls; commit follows both.
    WriteTransaction transaction(dm.Connection());
    CatalogueRow distribution{{QStringLiteral("LVK_NUM"), article},
                              {QStringLiteral("ID_FMT"), FormatCodeToCatalogueId(lfEulumdat)},
                              {QStringLiteral("LVK_DATA"), QString::fromStdString(EncodeStoredForm(file))},
                              {QStringLiteral("LVK_COMPR"), 1}};
    const int distributionKey = dm.SaveRow(CatalogueTable::Distribution, distribution);
    CatalogueRow product{{QStringLiteral("PR_QVNO"), article},
                         {QStringLiteral("PR_DATE"), CatalogueNow()},
                         {QStringLiteral("ID_LVK"), 0},
                         {QStringLiteral("ID_LVKORI"), distributionKey},
                         {QStringLiteral("PR_DELE"), 0},
                         {QStringLiteral("PR_FACT"), 1.0},
                         {QStringLiteral("PR_CMT"), QStringLiteral("Kombination aus ") + lowerText + QStringLiteral(" und ") + upperText}};
    const int key = dm.SaveRow(CatalogueTable::Product, product);
    transaction.commit();
    return key;
}

}  // namespace brisel
