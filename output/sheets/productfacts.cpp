/*
 * Builds caption and value lines for a data sheet from the record. Each caption is looked up under
 * Gen_TXT with an English default, and an unknown item produces no line.
 */
#include "output/sheets/productfacts.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/surface/cp1252.h"
#include "photometry/checks/lampwattage.h"
#include "photometry/checks/luminaireefficacy.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <QStringList>

namespace brisel {

namespace {

QString Text(const char *key, const char *defaultText)
{
    return DiagramMessage("Gen_TXT", key, QString::fromUtf8(defaultText));
}

}  // namespace

QString DimensionsText(const PhotometricRecord &record)
{
    QStringList parts;
    const auto dim = [&record](DimIndex i) { return int(record.LuminaireDims[i]); };
    // A positive diameter replaces length and width, and values are truncated to whole
    // millimetres. 1200, 300 and 80 give "1200 x 300 x 80 mm"; a diameter of 200 with no height
    // gives "Ø 200 mm".
    if (dim(dDiameter) > 0)
        parts << QString::fromUtf8("Ø ") + QString::number(dim(dDiameter));
    else if (dim(dLength) > 0 || dim(dWidth) > 0)
        parts << QString::number(dim(dLength)) << QString::number(dim(dWidth));
    if (dim(dHeight) > 0)
        parts << QString::number(dim(dHeight));
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral(" x ")) + QStringLiteral(" mm");
}

std::vector<FactLine> DesignerFacts(const PhotometricRecord &record)
{
    std::vector<FactLine> lines;
    const QString maker = FromWindows1252(record.CompanyIdent.View()).trimmed();
    if (!maker.isEmpty())
        lines.push_back({Text("MANUMSG", "manufacturer"), maker, "MANUMSG"});
    const double watts = LampSetWattage(record, 0);
    if (watts > 0) {
        // Power shows one decimal only when it is not whole after rounding to tenths: 36.04 rounds
        // to 360 tenths and prints 36 W, while 36.4 prints 36.4 W.
        const bool whole = RoundEven(10 * watts) % 10 == 0;
        lines.push_back(
            {Text("SYSPMSG", "system power"), FloatToStrDot(whole ? 0 : 1, watts) + QStringLiteral(" W"), "SYSPMSG"});
        // Efficacy is listed only together with a positive power.
        lines.push_back({Text("EFFMSG", "luminaire efficacy"),
                         FloatToStrDot(0, RecordEfficacy(record)) + QStringLiteral(" lm/W"), "EFFMSG"});
    }
    if (const QString dims = DimensionsText(record); !dims.isEmpty())
        lines.push_back({Text("DIMMSG", "dimensions"), dims, "DIMMSG"});
    return lines;
}

}  // namespace brisel
