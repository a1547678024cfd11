/*
 * Builds and draws the product information sheet. ComputeProductInformation derives energy figures
 * from the record and the light source data. ProductInformationLines formats them as caption and
 * value pairs, and DrawProductInformationPage sets them out as a ruled two-column table inside the
 * portrait frame. Every line is always present, an unknown value shown as a dash. ColourFacts is
 * the exception and keeps only known values.
 */
#include "output/sheets/productinfopage.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/sheets/portraitpage.h"
#include "output/surface/drawingsurface.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

const QString kMissing = QString::fromUtf8("—");

QString Text(const char *key, const char *defaultText)
{
    return DiagramMessage("Gen_TXT", key, QString::fromUtf8(defaultText));
}

// An empty optional prints the dash. Otherwise the unit is appended verbatim, so it carries its
// own leading space.
template <typename T> QString Optional(const std::optional<T> &value, const char *unit = "")
{
    return value ? QString::number(*value) + QLatin1String(unit) : kMissing;
}

QString YesNo(bool yes)
{
    return yes ? Text("YESMSG", "yes") : Text("NOMSG", "no");
}

// "50000 h L70B50"; the hours alone when LxBy is not given.
QString LifeText(const LightSourceData &light)
{
    // Without hours, nothing else is printed, and L and B appear only as a pair: 50000 h with L70
    // and B50 gives "50000 h L70B50", with L70 alone "50000 h".
    if (!light.lifeHours)
        return kMissing;
    QString text = QString::number(*light.lifeHours) + QStringLiteral(" h");
    if (light.lifeL && light.lifeB)
        text += QStringLiteral(" L%1B%2").arg(*light.lifeL).arg(*light.lifeB);
    return text;
}

// "942 lm, sphere (360°)": the useful flux and where it is counted, as the Annex names it.
QString UsefulFluxText(const EnergyClassResult &energy)
{
    if (energy.usefulFlux <= 0)
        return kMissing;
    // The cone angle picks the wording: 120 or more means a wide cone, a smaller positive angle a
    // narrow cone, zero or less the sphere. 942 lm at angle 0 reads "942 lm, sphere (360°)".
    const QString where = energy.coneAngle >= 120 ? Text("WCONEMSG", "wide cone (120°)")
                          : energy.coneAngle > 0  ? Text("NCONEMSG", "narrow cone (90°)")
                                                  : Text("SPHEREMSG", "sphere (360°)");
    return FloatToStrDot(0, energy.usefulFlux) + QStringLiteral(" lm, ") + where;
}

}  // namespace

std::vector<FactLine> ColourFacts(const LightSourceData &light)
{
    std::vector<FactLine> facts;
    if (light.cctKelvin)
        facts.push_back({Text("CCTMSG", "correlated colour temperature"), Optional(light.cctKelvin, " K"), "CCTMSG"});
    if (light.ra)
        facts.push_back({Text("CRIMSG", "colour rendering index Ra"), Optional(light.ra), "CRIMSG"});
    return facts;
}

std::vector<FactLine> ProductInformationLines(const ProductInformation &info, const PhotometricRecord &record)
{
    const EnergyClassResult &energy = info.energy;
    const LightSourceData &light = info.light;
    // An energy class of 0 means no rating, which also blanks ηTM. A class is printed as its
    // single character.
    const bool rated = energy.energyClass != 0;
    const QString dimensions = DimensionsText(record);
    // There are fourteen lines in fixed order, and none is dropped.
    return {
        {Text("ECLMSG", "energy class"), rated ? QString(QLatin1Char(energy.energyClass)) : kMissing, "ECLMSG"},
        {Text("UFLXMSG", "useful luminous flux") + QString::fromUtf8(" Φuse"), UsefulFluxText(energy), "UFLXMSG"},
        {Text("PONMSG", "on-mode power") + QStringLiteral(" Pon"),
         info.onModePower > 0 ? FloatToStrDot(1, info.onModePower) + QStringLiteral(" W") : kMissing, "PONMSG"},
        {Text("ETATMMSG", "total mains efficacy") + QString::fromUtf8(" ηTM"),
         rated ? FloatToStrDot(0, energy.etaTm) + QStringLiteral(" lm/W") : kMissing, "ETATMMSG"},
        {Text("CCTMSG", "correlated colour temperature"), Optional(light.cctKelvin, " K"), "CCTMSG"},
        {Text("CRIMSG", "colour rendering index Ra"), Optional(light.ra), "CRIMSG"},
        {Text("R9MSG", "R9 value"), Optional(light.r9), "R9MSG"},
        {Text("LIFEMSG", "rated life"), LifeText(light), "LIFEMSG"},
        {Text("FLICKMSG", "flicker") + QStringLiteral(" PstLM"), Optional(light.pstLM), "FLICKMSG"},
        {Text("STROBMSG", "stroboscopic effect") + QStringLiteral(" SVM"), Optional(light.svm), "STROBMSG"},
        {Text("DIRLMSG", "directional light source"), YesNo(energy.directional), "DIRLMSG"},
        {Text("MAINSMSG", "mains light source"), YesNo(light.mainsOperated), "MAINSMSG"},
        {Text("EPRELMSG", "EPREL registration number"),
         light.eprel.empty() ? kMissing : QString::fromStdString(light.eprel), "EPRELMSG"},
        {Text("DIMMSG", "dimensions"), dimensions.isEmpty() ? kMissing : dimensions, "DIMMSG"},
    };
}

QString ProductInformationTitle()
{
    return DiagramMessage("TIT_TXT", "PISMSG", QStringLiteral("Product information sheet"));
}

void DrawProductInformationPage(const PhotometricRecord &record, const LightSourceData &light, DeviceContext &target,
                                const Rect &page, int32_t topOffset, const SheetLayout &layout)
{
    const SheetAreas areas = DrawPortraitFrame(target, page, topOffset, layout, ProductInformationTitle(), record);
    DrawingSurface dc(target, false);
    PortraitTextFont(dc, 320);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    // The title is repeated in bold 4 mm below the article number, followed by a gap of 1.8 times
    // the letter height.
    int32_t y = areas.diagram.top + MmToTwips(4);
    dc.Font().SetStyle(gdi::FS_BOLD);
    FittedText(dc, page.left, y, page.Width(), ProductInformationTitle());
    y += int32_t(RoundEven(1.8 * dc.TextHeight(QStringLiteral("A"))));

    // Caption and value in two columns, a thin rule under each line.
    dc.Font().SetHeight(220);
    // Each row is 1.9 times the height of "A" in the 220 font. The value column starts at 55 % of
    // the width, so on an 18000-twip page it is 9900 twips from the left.
    const int32_t step = int32_t(RoundEven(1.9 * dc.TextHeight(QStringLiteral("A"))));
    const int32_t valueX = page.left + int32_t(0.55 * page.Width());
    const int32_t inset = MmToTwips(1.5);
    // A rule goes above the first row; each row then draws its own rule below.
    dc.Line(page.left, y, page.right, y);
    for (const FactLine &line : ProductInformationLines(ComputeProductInformation(record, light), record)) {
        dc.Font().SetStyle(0);
        // The plain caption is fitted left of the value column, less an inset on each side. The
        // bold value runs up to the right edge.
        FittedText(dc, page.left + inset, y + inset, valueX - page.left - 2 * inset, line.caption);
        dc.Font().SetStyle(gdi::FS_BOLD);
        FittedText(dc, valueX, y + inset, page.right - valueX, line.value);
        y += step;
        dc.Line(page.left, y, page.right, y);
    }
}

}  // namespace brisel
