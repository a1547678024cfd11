// brisel-cli calc road FILE [geometry and arrangement options] [--json]: the road calculation
// of one geometry (E, L for both observers, TI, SR and the standard points);
// brisel-cli calc planning-aid FILE [options] [--json]: the 3 x 3 x 17 planning-aid table.
// Both take the flux of the file's first lamp set (1000 lm when it has none).
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <string>
#include <tuple>

#include "calc/road/planningaid.h"
#include "calc/road/roadcalc.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/en13201report.h"
#include "cli/figuretext.h"
#include "cli/filereports.h"
#include "cli/roadoptions.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

// Gives one road grid's statistics as JSON. Illuminance adds g1 and g2, luminance adds uo and ul,
// and FigureJson decides how each of these figures is written.
QJsonObject Summary(const RoadStats &s, bool luminance)
{
    QJsonObject o{{QStringLiteral("avg"), s.average}, {QStringLiteral("min"), s.minimum}, {QStringLiteral("max"), s.maximum}};
    if (luminance) {
        o.insert(QStringLiteral("uo"), FigureJson(s.uo));
        o.insert(QStringLiteral("ul"), FigureJson(s.ul));
    } else {
        o.insert(QStringLiteral("g1"), FigureJson(s.g1));
        o.insert(QStringLiteral("g2"), FigureJson(s.g2));
    }
    return o;
}

// The text output prints a settings line, then the illuminance line, then one line per observer
// with its TI, then SR.
void PrintRoadText(const RoadCalculation &c, const RoadStats &e, const RoadStats &l1, const RoadStats &l2)
{
    const RoadCalcSettings &s = c.settings;
    std::printf("road: width %g m, spacing %g m, height %g m, surface %s, q0 %g, mf %g\n", s.width, s.spacing,
                s.mountingHeight, RoadSurfaceName(c.surface).c_str(), c.q0, s.maintenanceFactor);
    std::printf("E:  avg %.2f lx  min %.2f lx  max %.2f lx  g1 %s  g2 %s\n", e.average, e.minimum, e.maximum,
                FigureText(e.g1, 2).c_str(), FigureText(e.g2, 2).c_str());
    // Each tuple pairs an observer's label with its statistics and its threshold increment, so one
    // format line serves both observers.
    for (const auto &[name, l, ti] : {std::tuple{"L1", &l1, c.TI1}, std::tuple{"L2", &l2, c.TI2}})
        std::printf("%s: avg %.2f cd/m2  min %.2f  max %.2f  Uo %s  Ul %s  TI %s %%\n", name, l->average, l->minimum,
                    l->maximum, FigureText(l->uo, 2).c_str(), FigureText(l->ul, 2).c_str(), FigureText(ti, 1).c_str());
    std::printf("SR: %s\n", FigureText(c.SR, 2).c_str());
}

// The largest of the 17 spacings that meets the class, per height and width.
void PrintLargestSpacings(const PlanningAidTable &aid, const std::string &roadClass)
{
    std::printf("largest spacing meeting %s (one of the 17 spacings of the range; -- none meets it)\n", roadClass.c_str());
    std::printf("height width spacing\n");
    for (int j = 0; j < kPlanningHeights; ++j) {
        for (int k = 0; k < kPlanningWidths; ++k) {
            // A negative index means no spacing meets the class. It is printed through
            // kNoRoadValue, which the heading line calls "--".
            const int l = LargestSpacingMeeting(aid, j, k, roadClass);
            std::printf("%6.2f %5.2f %7s\n", aid.settings.mountingHeights[j], aid.settings.roadWidths[k],
                        FigureText(l < 0 ? kNoRoadValue : aid.Spacing(l), 2).c_str());
        }
    }
}

// Runs the same search as PrintLargestSpacings, with one entry per height and width pair; a null
// spacing means no spacing of the range meets the class.
QJsonObject LargestSpacingsJson(const PlanningAidTable &aid, const std::string &roadClass)
{
    QJsonArray spacings;
    for (int j = 0; j < kPlanningHeights; ++j) {
        for (int k = 0; k < kPlanningWidths; ++k) {
            const int l = LargestSpacingMeeting(aid, j, k, roadClass);
            spacings.append(QJsonObject{{QStringLiteral("height"), aid.settings.mountingHeights[j]},
                                        {QStringLiteral("width"), aid.settings.roadWidths[k]},
                                        {QStringLiteral("spacing"), l < 0 ? QJsonValue() : QJsonValue(aid.Spacing(l))}});
        }
    }
    return QJsonObject{{QStringLiteral("name"), QString::fromStdString(roadClass)},
                       {QStringLiteral("largest_spacings"), spacings}};
}

}  // namespace

int RunCalcRoad(const CliCall &call)
{
    RoadCalcSettings settings;
    if (const int code = ReadRoadOptions(call, settings); code != kExitOk)
        return code;
    // Runs once per input file. json is null for text output, and the lambda returns false after
    // reporting an error.
    return ReportEachFile(call, [&settings](const std::string &file, PhotometricRecord &record, std::string_view, QJsonObject *json) {
        // The calculation uses the first lamp set's flux. Under EN 13201 the whole report is
        // handed to ReportEn13201Road, and the steps below do not run.
        RoadCalculation calc = MakeRoadCalc(settings, LampSetFlux(record, 0));
        if (settings.standard == kRoadStandardEn13201)
            return ReportEn13201Road(file, record, calc, json);
        // The grids must exist before any statistic, surround ratio or threshold increment is
        // taken from them; when they fail, calc.error gives the reason.
        if (!ComputeRoadGrids(record, calc)) {
            StderrMessageSink::Instance().Error(file + ": " + calc.error);
            return false;
        }
        ComputeSurroundRatio(record, calc);
        // The last argument selects 1 or 2. Luminance is summarised for both values, illuminance
        // only for 1.
        const RoadStats e = RoadStatistics(calc, kRoadIlluminance, 1);
        const RoadStats l2 = RoadStatistics(calc, kRoadLuminance, 2);
        const RoadStats l1 = RoadStatistics(calc, kRoadLuminance, 1);
        // TI is computed into calc, and the text and JSON outputs read it from there as TI1 and
        // TI2.
        ComputeThresholdIncrement(record, calc);
        if (!json) {
            PrintRoadText(calc, e, l1, l2);
            return true;
        }
        QJsonArray points;
        // There is one JSON point per cell: nx0 cells along the spacing and rows2 across the
        // width, each at its centre. With spacing 25 m and nx0 = 10, k = 0 lies at 1.25 m. The
        // grids are read at indices 3k+1 and 3p+1, so cell k = 2 reads index 7.
        for (int k = 0; k < calc.nx0; ++k) {
            for (int p = 0; p < calc.rows2; ++p) {
                const int i = 3 * k + 1, j = 3 * p + 1;
                points.append(QJsonObject{{QStringLiteral("x"), calc.settings.spacing * (k + 0.5) / calc.nx0},
                                          {QStringLiteral("y"), calc.settings.width * (p + 0.5) / calc.rows2},
                                          {QStringLiteral("e"), calc.E.At(i, j)},
                                          {QStringLiteral("l1"), calc.L1.At(i, j)},
                                          {QStringLiteral("l2"), calc.L2.At(i, j)}});
            }
        }
        *json = QJsonObject{{QStringLiteral("surface"), QString::fromStdString(RoadSurfaceName(calc.surface))},
                            {QStringLiteral("e"), Summary(e, false)},
                            {QStringLiteral("l1"), Summary(l1, true)},
                            {QStringLiteral("l2"), Summary(l2, true)},
                            {QStringLiteral("ti1"), FigureJson(calc.TI1)},
                            {QStringLiteral("ti2"), FigureJson(calc.TI2)},
                            {QStringLiteral("sr"), FigureJson(calc.SR)},
                            {QStringLiteral("points"), points}};
        return true;
    });
}

int RunCalcPlanningAid(const CliCall &call)
{
    PlanningAidSettings settings;
    if (const int code = ReadPlanningOptions(call, settings); code != kExitOk)
        return code;
    const std::string roadClass = call.Value("--class", "");
    // An unknown class is a usage error only when --class was given. Without it, roadClass is
    // empty and no class search runs.
    if (call.Has("--class") && !IsRoadClass(roadClass))
        return call.UsageError("--class must be M1 to M6, C0 to C5 or P1 to P6");
    // An M class is judged on TI and REI, which only EN 13201-3 computes: it chooses that standard.
    const bool luminanceClass = !roadClass.empty() && roadClass.front() == 'M';
    // An explicit --standard parts combined with an M class is refused rather than silently
    // overridden.
    if (luminanceClass && call.Has("--standard") && settings.standard != kRoadStandardEn13201)
        return call.UsageError("--class " + roadClass + " needs --standard en13201 (the default method has no TI or REI)");
    // chosen records that the standard was switched implicitly, so the text output can say so; the
    // JSON output reports the standard instead.
    const bool chosen = luminanceClass && !call.Has("--standard");
    if (luminanceClass)
        settings.standard = kRoadStandardEn13201;
    return ReportEachFile(call, [&settings, &roadClass, chosen](const std::string &file, PhotometricRecord &record, std::string_view, QJsonObject *json) {
        // The table is computed with the first lamp set's flux.
        PlanningAidTable aid = MakePlanningAid(settings, LampSetFlux(record, 0));
        if (!ComputePlanningAid(record, aid)) {
            StderrMessageSink::Instance().Error(file + ": " + aid.error);
            return false;
        }
        if (chosen && !json)
            std::printf("%s is a class of EN 13201-2: computed after EN 13201-3\n", roadClass.c_str());
        // With a class and text output, only the largest-spacing table is printed. The JSON output
        // always holds the full results and adds the class search on top.
        if (!roadClass.empty() && !json) {
            PrintLargestSpacings(aid, roadClass);
            return true;
        }
        const PlanningAidSettings &s = aid.settings;
        QJsonArray results;
        const bool en13201 = s.standard == kRoadStandardEn13201;
        // Under EN 13201 the two observers belong to lane 1 and to the last lane, and the text
        // states this before the table.
        if (!json && en13201)
            std::printf("EN 13201-3, %d lanes: observer 1 is that of lane 1, observer 2 that of lane %d\n", s.lanes, s.lanes);
        if (!json)
            std::printf("height width spacing    Emin    Emax     Eav   Lav1  Lmin1  Lmax1   Ul1   Lav2  Lmin2  Lmax2   Ul2\n");
        // Results follow aid.results[j][k][l]: heights outermost, then widths, then spacings. With
        // the 3 x 3 x 17 table that makes 153 rows.
        for (int j = 0; j < kPlanningHeights; ++j) {
            for (int k = 0; k < kPlanningWidths; ++k) {
                for (int l = 0; l < kPlanningSpacings; ++l) {
                    const PlanningAidResult &r = aid.results[j][k][l];
                    if (!json) {
                        std::printf("%6.2f %5.2f %7.2f %7.2f %7.2f %7.2f %6.2f %6.2f %6.2f %5s %6.2f %6.2f %6.2f %5s\n",
                                    s.mountingHeights[j], s.roadWidths[k], aid.Spacing(l), r.Emin, r.Emax, r.Eav, r.Lav1, r.Lmin1, r.Lmax1,
                                    FigureText(r.Ul1, 2).c_str(), r.Lav2, r.Lmin2, r.Lmax2, FigureText(r.Ul2, 2).c_str());
                        // This skips the JSON append in text mode, so results stays empty there.
                        continue;
                    }
                    results.append(QJsonObject{{QStringLiteral("height"), s.mountingHeights[j]}, {QStringLiteral("width"), s.roadWidths[k]}, {QStringLiteral("spacing"), aid.Spacing(l)},
                                               {QStringLiteral("emin"), r.Emin}, {QStringLiteral("emax"), r.Emax}, {QStringLiteral("eav"), r.Eav},
                                               {QStringLiteral("lav1"), r.Lav1}, {QStringLiteral("lmin1"), r.Lmin1}, {QStringLiteral("lmax1"), r.Lmax1}, {QStringLiteral("ul1"), FigureJson(r.Ul1)},
                                               {QStringLiteral("lav2"), r.Lav2}, {QStringLiteral("lmin2"), r.Lmin2}, {QStringLiteral("lmax2"), r.Lmax2}, {QStringLiteral("ul2"), FigureJson(r.Ul2)}});
                }
            }
        }
        if (json) {
            *json = QJsonObject{{QStringLiteral("surface"), QString::fromStdString(RoadSurfaceName(aid.surface))},
                                {QStringLiteral("results"), results}};
            // standard is added only for EN 13201; if it is absent, the default method was used.
            if (en13201)
                json->insert(QStringLiteral("standard"), QStringLiteral("en13201"));
            if (!roadClass.empty())
                json->insert(QStringLiteral("class"), LargestSpacingsJson(aid, roadClass));
        }
        return true;
    });
}

}  // namespace brisel::cli
