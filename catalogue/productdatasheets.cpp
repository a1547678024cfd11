#include "catalogue/productdatasheets.h"

#include "catalogue/productrecord.h"
#include "catalogue/setupdata.h"
#include "catalogue/sqlrun.h"
#include "photometry/lum32.h"

namespace brisel {

bool DiagramChoice::*DataSheetFlag(TDiagramKind kind)
{
    using K = TDiagramKind;
    switch (kind) {
    case K::Polar: return &DiagramChoice::POLAR;
    case K::Cone: return &DiagramChoice::Kegel;
    case K::Cartesian: return &DiagramChoice::kartes;
    case K::Isolux: return &DiagramChoice::ISO1;
    case K::IntensityTable: return &DiagramChoice::LVTable;
    case K::FloorIlluminance: return &DiagramChoice::BBK;
    case K::RoadIlluminance: return &DiagramChoice::EAvGrf;
    case K::RoadLuminance: return &DiagramChoice::LAvGrf;
    case K::UtilisationFactors: return &DiagramChoice::UTIFACT;
    case K::Soellner: return &DiagramChoice::SOELLNER;
    case K::Ugr: return &DiagramChoice::UGR;
    case K::Luminance: return &DiagramChoice::LUMDIAG;
    default: return nullptr;
    }
}

TDiagramKindSet DataSheetKinds(const SetupData &setup)
{
    TDiagramKindSet kinds{};
    for (const TDiagramKind kind : SheetPageKinds())
        if (const auto flag = DataSheetFlag(kind))
            kinds[size_t(kind)] = setup.OUTPUT.*flag;
    return kinds;
}

TSheetLayout DataSheetLayout(const SetupData &setup)
{
    TSheetLayout layout;
    layout.border = setup.PRINT.RAND;
    if (setup.MISC.PrintAdr) {
        QStringList lines;
        for (const QString &line : setup.USER.Lines)
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        layout.footer = lines.join(QStringLiteral("  \u00b7  "));
    }
    return layout;
}

QStringList ForEachProductSheet(TDMLUM &dm, const QList<int> &products, bool quadratic,
                                const std::function<bool(TLUM32 &record, int position)> &sheet)
{
    QStringList skipped;
    TLUM32 record;
    int position = 0;
    for (const int key : products) {
        ++position;
        if (!LoadProductRecord(dm, key, record, quadratic)) {
            const QString article =
                ScalarSql(dm.MainDB(), QStringLiteral("SELECT PR_QVNO FROM tProdukt WHERE ID_PROD = ?"), {key})
                    .toString();
            skipped << QStringLiteral("%1 (%2)").arg(article).arg(key);
            continue;
        }
        if (!sheet(record, position))
            break;
    }
    return skipped;
}

}  // namespace brisel
