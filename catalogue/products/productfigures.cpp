/*
 * Computes the figures of a catalogue product or of a loose file. LoadProductFigures and
 * FileFigures both run DistributionFigures, which sets interpolation, runs the data checks and,
 * when asked, the TM5 table. They then run SetEfficacy, which adds the flux, the efficacy, its
 * class letter and the ratings. The product path loads its distribution into the caller's record,
 * which then holds it or is cleared; FigureInputsAt reads the inputs in kFigureInputColumns order.
 */
#include "catalogue/products/productfigures.h"

#include "calc/utilisation/tm5.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/engine/sqlrun.h"
#include "output/sheets/datasheetnote.h"
#include "photometry/checks/datachecks.h"
#include "photometry/record/evaluation.h"
#include "photometry/checks/lampwattage.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

// All ten thresholds are scanned in ascending order, so the last one reached decides. A factor of
// 50 reaches 31 to 48 (index 4) and gives class 6. A factor of 30 reaches none and gives 0, and 80
// or more gives 1.
int LfecClass(int storedFactor)
{
    // Lowest stored factor of classes 10, 9, … 1.
    static constexpr int kLowest[] = {31, 34, 39, 44, 48, 53, 59, 65, 72, 80};
    int lfec = 0;
    for (int i = 0; i < 10; ++i)
        if (storedFactor >= kLowest[i])
            lfec = 10 - i;
    return lfec;
}

QChar EfficacyClass(const LefSettings &limits, int luminaireType, double efficacy)
{
    QChar letter = u'G';
    // A negative type, or one past the rows in the settings, has no limits and stays 'G'.
    if (luminaireType < 0 || luminaireType >= int(limits.Limits.size()))
        return letter;
    const auto &row = limits.Limits[size_t(luminaireType)];
    // The row is walked from its last limit to its first, so the lowest index whose limit is
    // reached gives the letter, 'A' plus that index. Reaching only the limits from index 2 up
    // gives 'C'.
    for (int i = int(row.size()) - 1; i >= 0; --i)
        if (efficacy >= row[size_t(i)])
            letter = QChar(u'A' + i);
    return letter;
}

ProductFigureInputs FigureInputsAt(const QSqlQuery &query, int first)
{
    const auto value = [&](int i) { return query.value(first + i).toInt(); };
    ProductFigureInputs inputs{value(0), value(1), value(2), value(3), value(4), value(5), std::nullopt, true};
    // A NULL PR_DIRL keeps directional empty and a NULL PR_MAINS keeps the default true, whereas a
    // NULL among the first six columns reads as 0.
    if (const QVariant directional = query.value(first + 6); !directional.isNull())
        inputs.directional = directional.toInt() != 0;
    if (const QVariant mains = query.value(first + 7); !mains.isNull())
        inputs.mains = mains.toInt() != 0;
    return inputs;
}

std::optional<ProductFigureInputs> ReadFigureInputs(Catalogue &dm, int productKey)
{
    QSqlQuery query = RunSql(dm.MainDB(),
                             QStringLiteral("SELECT %1 FROM tProdukt WHERE ID_PROD = ?").arg(QLatin1String(kFigureInputColumns)),
                             {productKey});
    // A key without a row gives no inputs rather than all-zero ones.
    if (!query.next())
        return std::nullopt;
    return FigureInputsAt(query, 0);
}

namespace {

// Checks the record as its reader left it (the checks read what the file states, then
// evaluate the record: flux, maximum) and computes the figures but the efficacy.
ProductFigures DistributionFigures(const SetupData &setup, PhotometricRecord &record, LfecFigure lfec)
{
    ProductFigures figures;
    // This is set before the checks because they evaluate the record, so flux and maximum follow
    // the configured interpolation.
    record.SetQuadratic(setup.misc.quadraticInterpolation);
    for (const CheckFinding &finding : CheckRecord(record)) {
        figures.checks << CheckSeverityText(finding) + u' ' + QLatin1String(finding.Rule->Id) + QStringLiteral(": ")
                              + CheckMessageText(finding);
        // Only warnings and worse are counted; lesser findings are still listed in checks.
        if (finding.Rule->Severity >= CheckSeverity::Warning)
            ++figures.warnings;
    }
    // The LFEC class comes from the TM5 table the record then holds.
    if (lfec == LfecFigure::With) {
        // The table is filled only with LfecFigure::With, and lfecClass reads it below; without it
        // the class is 0.
        Tm5Calculation tm5;
        tm5.Attach(record);
        tm5.StoreResults();
    }

    figures.valid = true;
    figures.lor = record.LOR;
    // The record keeps a fraction and the figures hold per cent, so 0.62 becomes 62.
    figures.downward = record.DownwardFraction * 100.0;
    figures.lfecClass = lfec == LfecFigure::With ? LfecClass(record.Tm5UfPercent[0][6]) : 0;
    return figures;
}

// The efficacy with its class and the ratings.
void SetEfficacy(ProductFigures &figures, const SetupData &setup, const PhotometricRecord &record, double lampFlux,
                 int lampCount, double systemPower, int luminaireType, std::optional<bool> directional = std::nullopt,
                 bool mains = true)
{
    figures.luminaireFlux = LuminaireFlux(lampFlux, lampCount, figures.lor);
    figures.efficacy = LuminaireEfficacy(lampFlux, lampCount, figures.lor, systemPower);
    figures.efficacyClass = EfficacyClass(setup.lef, luminaireType, figures.efficacy);
    figures.ratings = ComputeProductRatings(record, {lampFlux * lampCount, systemPower, directional, mains});
}

}  // namespace

ProductFigures LoadProductFigures(Catalogue &dm, const ProductFigureInputs &product, const SetupData &setup,
                                  PhotometricRecord &record, LfecFigure lfec)
{
    const int key = ProductDistributionKey(product.changedDistribution, product.measuredDistribution);
    if (!dm.LoadDistribution(record, key) || !record.Valid) {
        // The panel must not go on showing the product before.
        record.Clear();
        return {};
    }
    ProductFigures figures = DistributionFigures(setup, record, lfec);
    const double watts = WithStatedDecimals(product.systemPower, LampSetWattage(record, 0));
    // A catalogue lamp flux above zero is used with the product's lamp count. Otherwise the total
    // of the file's first lamp set counts as a single lamp.
    if (const int lampFlux = dm.LampFlux(product.lamp); lampFlux > 0)
        SetEfficacy(figures, setup, record, lampFlux, product.lampCount, watts, product.luminaireType,
                    product.directional, product.mains);
    else
        SetEfficacy(figures, setup, record, double(record.LampSets[0].TotalFlux), 1, watts, product.luminaireType,
                    product.directional, product.mains);
    return figures;
}

ProductFigures FileFigures(const SetupData &setup, PhotometricRecord &record)
{
    // The LEF limits row comes from the distribution itself, since a loose file has no PR_LTYP.
    const int luminaireType = DistributionTypeOf(record);
    ProductFigures figures = DistributionFigures(setup, record, LfecFigure::With);
    // These figures always include the LFEC class; directional stays undecided and mains stays
    // true.
    SetEfficacy(figures, setup, record, double(record.LampSets[0].TotalFlux), 1, LampSetWattage(record, 0),
                luminaireType);
    return figures;
}

}  // namespace brisel
