#include "catalogue/productfigures.h"

#include "calc/tm5.h"
#include "catalogue/dmlum.h"
#include "catalogue/productrecord.h"
#include "photometry/datachecks.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"
#include "photometry/mathutil.h"

namespace brisel {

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

QChar EfficacyClass(const LefSettings &limits, int luminaireType, int efficacy)
{
    QChar letter = u'G';
    if (luminaireType < 0 || luminaireType >= int(limits.Limits.size()))
        return letter;
    const auto &row = limits.Limits[size_t(luminaireType)];
    for (int i = int(row.size()) - 1; i >= 0; --i)
        if (efficacy >= row[size_t(i)])
            letter = QChar(u'A' + i);
    return letter;
}

double LuminaireFlux(double lampFlux, int lampCount, double lor)
{
    return lampFlux * lampCount * lor / 100.0;
}

int LuminaireEfficacy(double lampFlux, int lampCount, double lor, int systemPower)
{
    if (systemPower == 0)
        return 0;
    return int(RoundEven(LuminaireFlux(lampFlux, lampCount, lor) / systemPower));
}

ProductFigureInputs FigureInputsAt(const QSqlQuery &query, int first)
{
    const auto value = [&](int i) { return query.value(first + i).toInt(); };
    return {value(0), value(1), value(2), value(3), value(4), value(5)};
}

ProductFigures LoadProductFigures(TDMLUM &dm, const ProductFigureInputs &product, const SetupData &setup,
                                  TLUM32 &record, LfecFigure lfec)
{
    ProductFigures figures;
    const int key = ProductDistributionKey(product.changedDistribution, product.measuredDistribution);
    if (!dm.LoadDistribution(record, key) || !record.Valid) {
        // The panel must not go on showing the product before.
        record.Clear();
        return figures;
    }
    record.SetQuadratic(setup.MISC.IPOLQ);
    // The checks read what the stored file states, then evaluate the record (flux, maximum).
    for (const CheckFinding &finding : CheckRecord(record)) {
        figures.checks << QString::fromStdString(FindingLine(finding));
        if (finding.Rule->Severity >= CheckSeverity::Warning)
            ++figures.warnings;
    }
    // The LFEC class comes from the TM5 table the record then holds.
    if (lfec == LfecFigure::With) {
        TM5OBJ tm5;
        tm5.Attach(record);
        tm5.StoreResults();
    }

    figures.valid = true;
    figures.lor = record.LOR;
    figures.downward = record.DownwardFraction * 100.0;
    figures.lfecClass = lfec == LfecFigure::With ? LfecClass(record.Tm5UfPercent[0][6]) : 0;
    const int lampFlux = dm.LampFlux(product.lamp);
    figures.luminaireFlux = LuminaireFlux(lampFlux, product.lampCount, figures.lor);
    figures.efficacy = LuminaireEfficacy(lampFlux, product.lampCount, figures.lor, product.systemPower);
    figures.efficacyClass = EfficacyClass(setup.LEF, product.luminaireType, figures.efficacy);
    return figures;
}

}  // namespace brisel
