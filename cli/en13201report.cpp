/*
 * Computes the EN 13201 road figures for a record and either prints them to stdout or builds them
 * as a JSON object. ReportEn13201Road runs ComputeEn13201 and reports calc.error on failure. The
 * text and JSON builders both take the worst-lane figures from En13201Result::Figures and classify
 * them with ClassifyRoad. RoadClassesText and RoadClassesJson sit outside the anonymous namespace,
 * so callers in other files can render class verdicts too.
 */
#include "cli/en13201report.h"

#include <QJsonArray>

#include <cstdio>

#include "calc/road/en13201road.h"
#include "calc/road/roadcalc.h"
#include "cli/figuretext.h"
#include "cli/clisupport.h"

namespace brisel::cli {

namespace {

// An empty text becomes JSON null rather than an empty string.
QJsonValue TextOrNull(const std::string &text) { return text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(text)); }

std::string VerdictText(const RoadClassVerdict &v, char kind)
{
    // An empty best gives the letter plus " none", for example "M none". A best of "M3" with
    // limiting "TI" gives "M3 (TI)".
    std::string text = v.best.empty() ? std::string(1, kind) + " none" : v.best;
    if (!v.limiting.empty())
        text += " (" + v.limiting + ")";
    return text;
}

void PrintText(const RoadCalculation &calc, const En13201Result &r)
{
    const RoadCalcSettings &s = calc.settings;
    std::printf("road: width %g m, spacing %g m, height %g m, surface %s, q0 %g, mf %g, EN 13201-3, %d lanes\n",
                s.width, s.spacing, s.mountingHeight, RoadSurfaceName(calc.surface).c_str(), calc.q0, s.maintenanceFactor, r.grid.lanes);
    std::printf("E:  avg %.2f lx  min %.2f lx  max %.2f lx  Uo %s\n", r.eav, r.emin, r.emax, FigureText(r.uoE, 2).c_str());
    // Lanes are printed numbered from 1.
    for (size_t k = 0; k < r.lanes.size(); ++k) {
        const En13201Lane &lane = r.lanes[k];
        std::printf("lane %zu: L avg %.2f cd/m2  min %.2f  max %.2f  Uo %s  Ul %s  TI %s %% (initial flux)\n", k + 1, lane.lav,
                    lane.lmin, lane.lmax, FigureText(lane.uo, 2).c_str(), FigureText(lane.ul, 2).c_str(),
                    FigureText(lane.ti, 1).c_str());
    }
    // The worst-lane figures drive both the summary line and the class verdicts.
    const RoadFigures f = r.Figures();
    std::printf("worst lane: L %s cd/m2  Uo %s  Ul %s  TI %s %% (initial flux)  REI %s\n", FigureText(f.luminance, 2).c_str(),
                FigureText(f.uo, 2).c_str(), FigureText(f.ul, 2).c_str(), FigureText(f.ti, 1).c_str(),
                FigureText(f.rei, 2).c_str());
    std::printf("classes (EN 13201-2): %s\n", RoadClassesText(ClassifyRoad(f)).c_str());
}

QJsonObject Json(const RoadCalculation &calc, const En13201Result &r)
{
    QJsonArray lanes;
    for (const En13201Lane &lane : r.lanes)
        lanes.append(QJsonObject{{QStringLiteral("avg"), lane.lav}, {QStringLiteral("min"), lane.lmin},
                                 {QStringLiteral("max"), lane.lmax}, {QStringLiteral("uo"), FigureJson(lane.uo)},
                                 {QStringLiteral("ul"), FigureJson(lane.ul)}, {QStringLiteral("ti"), FigureJson(lane.ti)}});
    QJsonArray points;
    // Each vector in r.l is laid out with ny values per x position, so its index is i * ny + j.
    // With ny = 3, the point i = 2, j = 1 reads element 7. Each point's "l" array holds one value
    // per vector.
    const size_t ny = r.grid.ys.size();
    for (size_t i = 0; i < r.grid.xs.size(); ++i) {
        for (size_t j = 0; j < ny; ++j) {
            QJsonArray l;
            for (const std::vector<float> &seen : r.l)
                l.append(seen[i * ny + j]);
            points.append(QJsonObject{{QStringLiteral("x"), r.grid.xs[i]}, {QStringLiteral("y"), r.grid.ys[j]},
                                      {QStringLiteral("l"), l}});
        }
    }
    QJsonArray illuminancePoints;
    // Illuminance uses its own y positions (eys), indexed i * nye + j in r.e.
    const size_t nye = r.grid.eys.size();
    for (size_t i = 0; i < r.grid.xs.size(); ++i)
        for (size_t j = 0; j < nye; ++j)
            illuminancePoints.append(QJsonObject{{QStringLiteral("x"), r.grid.xs[i]}, {QStringLiteral("y"), r.grid.eys[j]},
                                                 {QStringLiteral("e"), r.e[i * nye + j]}});
    const RoadFigures f = r.Figures();
    return QJsonObject{
        {QStringLiteral("standard"), QStringLiteral("en13201")},
        {QStringLiteral("surface"), QString::fromStdString(RoadSurfaceName(calc.surface))},
        {QStringLiteral("e"), QJsonObject{{QStringLiteral("avg"), r.eav}, {QStringLiteral("min"), r.emin},
                                         {QStringLiteral("max"), r.emax}, {QStringLiteral("uo"), FigureJson(r.uoE)}}},
        {QStringLiteral("lanes"), lanes},
        {QStringLiteral("l"), QJsonObject{{QStringLiteral("avg"), FigureJson(f.luminance)},
                                         {QStringLiteral("uo"), FigureJson(f.uo)},
                                         {QStringLiteral("ul"), FigureJson(f.ul)},
                                         {QStringLiteral("ti"), FigureJson(f.ti)},
                                         {QStringLiteral("ti_flux"), QStringLiteral("initial")}}},
        {QStringLiteral("rei"), FigureJson(r.rei)},
        {QStringLiteral("classes"), RoadClassesJson(ClassifyRoad(f))},
        {QStringLiteral("points"), points},
        {QStringLiteral("illuminance_points"), illuminancePoints}};
}

}  // namespace

bool ReportEn13201Road(const std::string &file, const PhotometricRecord &record, RoadCalculation &calc, QJsonObject *json)
{
    En13201Result result;
    // On failure, the message is prefixed with the file name and neither output is produced.
    if (!ComputeEn13201(record, calc, result)) {
        StderrMessageSink::Instance().Error(file + ": " + calc.error);
        return false;
    }
    // When json is given, nothing is printed; the caller gets the object instead.
    if (json)
        *json = Json(calc, result);
    else
        PrintText(calc, result);
    return true;
}

QJsonObject RoadClassesJson(const RoadClasses &classes)
{
    return QJsonObject{{QStringLiteral("m"), TextOrNull(classes.m.best)},
                       {QStringLiteral("c"), TextOrNull(classes.c.best)},
                       {QStringLiteral("p"), TextOrNull(classes.p.best)},
                       {QStringLiteral("limiting"), QJsonObject{{QStringLiteral("m"), TextOrNull(classes.m.limiting)},
                                                                {QStringLiteral("c"), TextOrNull(classes.c.limiting)},
                                                                {QStringLiteral("p"), TextOrNull(classes.p.limiting)}}}};
}

std::string RoadClassesText(const RoadClasses &classes)
{
    return VerdictText(classes.m, 'M') + ", " + VerdictText(classes.c, 'C') + ", " + VerdictText(classes.p, 'P');
}

}  // namespace brisel::cli
