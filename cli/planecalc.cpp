/*
 * Turns a photometric record into the JSON objects for the illuminance, cone and luminance
 * calculations, and turns those objects back into lines of text. Each *Json function runs a
 * calculation from calc/planes and rounds its figures through Tidy. Each *Text function reads only
 * the keys its Json counterpart writes, so a renamed key must be changed in both. Because the text
 * is built from the JSON and not from the record, text and JSON output show the same rounded
 * numbers.
 */
#include "cli/planecalc.h"

#include <QJsonArray>

#include <cmath>

#include "calc/planes/cone.h"
#include "calc/planes/isoluxcalc.h"
#include "calc/planes/luminancecurves.h"
#include "calc/planes/planeilluminance.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

// Floor area in metres whose isolux cells give the grid's min, max and mean. The header documents
// it as 32 m x 24 m, so changing it changes the documented output.
constexpr double kAreaWidth = 32, kAreaDepth = 24;

// Rounded to some decimals (4 by default), so that the JSON shows no float noise.
double Tidy(double v, int decimals = 4)
{
    const double scale = std::pow(10.0, decimals);
    // Non-finite values (NaN, infinity) become 0 instead of reaching the JSON. Example with 4
    // decimals: 12.345678 * 10000 = 123456.78, which rounds to 123457 and divides back to 12.3457.
    return std::isfinite(v) ? std::round(v * scale) / scale : 0.0;
}

}  // namespace

QJsonObject IlluminanceJson(const PhotometricRecord &record, const IlluminanceRequest &q)
{
    // A negative request flux means none was given, so the flux of the first lamp set (index 0) is
    // used.
    const double flux = q.flux >= 0 ? q.flux : LampSetFlux(record, 0);
    // The record's values are scaled by flux/1000 and the maintenance factor. For example, 2500 lm
    // with mf 0.8 gives 2.5 * 0.8 = 2.0.
    const double factor = flux / 1000 * q.mf;
    // !q.tilt tells AppliedTilt whether a tilt was requested at all; when none was, the 0 passed
    // only fills the argument.
    const double tilt = AppliedTilt(record, !q.tilt, q.tilt.value_or(0));
    // This luminaire stands above the origin, so the requested point coordinates are measured from
    // its foot.
    const PlaneLuminaire luminaire(record, {0, 0, q.height, tilt, 0, 0}, factor);
    QJsonArray points;
    for (const auto &[x, y] : q.points)
        points.append(QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y},
                                  {QStringLiteral("e"), Tidy(luminaire.Illuminance(x, y))}});
    QJsonObject grid;
    IsoObject iso;
    // The cell size is the area divided by the cell counts. If SetGrid fails, grid stays an empty
    // object and IlluminanceText then reads 0 for each of its fields.
    if (iso.SetGrid(kAreaDepth / kIsoluxCellsY, kAreaWidth / kIsoluxCellsX, kAreaDepth, kAreaWidth)) {
        // Unlike the point luminaire, this one is placed at the area's centre (16, 12), so the
        // grid lies centred below it.
        ComputePlane(record, iso, {kAreaWidth / 2, kAreaDepth / 2, q.height, tilt, 0, 0}, factor);
        const GridStats s = iso.Cells().Statistics();
        grid = {{QStringLiteral("width"), kAreaWidth}, {QStringLiteral("depth"), kAreaDepth},
                {QStringLiteral("min"), Tidy(s.Min)}, {QStringLiteral("max"), Tidy(s.Max)},
                {QStringLiteral("mean"), Tidy(s.Average)}};
    }
    // The tilt is null when none was requested, so the JSON tells a stored distribution apart from
    // an explicit tilt of 0.
    return {{QStringLiteral("height"), q.height}, {QStringLiteral("flux"), flux},
            {QStringLiteral("mf"), q.mf},         {QStringLiteral("tilt"), q.tilt ? QJsonValue(*q.tilt) : QJsonValue()},
            {QStringLiteral("points"), points},   {QStringLiteral("grid"), grid}};
}

QJsonObject ConeJson(const PhotometricRecord &record, double maxDistance)
{
    ConeSettings settings;
    settings.maximumDistance = maxDistance;
    // Only the maximum distance is changed from the default cone settings, and the flux is that of
    // the first lamp set.
    const ConeTable t = ComputeCone(record, settings, LampSetFlux(record, 0));
    // A non-finite diameter is written as null, which ConeText prints as a dash.
    const auto diameter = [](double v) { return std::isfinite(v) ? QJsonValue(Tidy(v)) : QJsonValue(); };
    QJsonArray rows;
    for (const ConeRow &r : t.Rows)
        rows.append(QJsonObject{{QStringLiteral("distance"), Tidy(r.Distance)},
                                {QStringLiteral("diameter_c0"), diameter(r.Diameter0)},
                                {QStringLiteral("diameter_c90"), diameter(r.Diameter90)},
                                {QStringLiteral("e_axis"), Tidy(r.EAxis)},
                                {QStringLiteral("e_edge_c0"), Tidy(r.EEdge0)},
                                {QStringLiteral("e_edge_c90"), Tidy(r.EEdge90)}});
    const ConeAngles &a = t.Angles;
    return {{QStringLiteral("half_value_angles"),
             QJsonObject{{QStringLiteral("c0"), Tidy(a.Theta0)}, {QStringLiteral("c90"), Tidy(a.Theta90)},
                         {QStringLiteral("c180"), Tidy(a.Theta180)}, {QStringLiteral("c270"), Tidy(a.Theta270)}}},
            {QStringLiteral("cone"), t.Cone},
            {QStringLiteral("message"), t.Cone ? QJsonValue()
                                        : QJsonValue(t.DownwardLight ? QStringLiteral("no cone: the beam reaches the horizontal")
                                                                     : QStringLiteral("no cone: no downward light"))},
            {QStringLiteral("rows"), rows}};
}

QJsonObject LuminanceJson(const PhotometricRecord &record)
{
    QJsonArray points;
    // Luminance is rounded to one decimal and area to seven, while LuminanceText prints them with
    // 0 and 6 decimals.
    for (const LuminancePoint &p : LuminanceTable(record))
        points.append(QJsonObject{{QStringLiteral("c"), p.C},
                                  {QStringLiteral("gamma"), p.Gamma},
                                  {QStringLiteral("cd_m2"), Tidy(p.Luminance, 1)},
                                  {QStringLiteral("area_m2"), Tidy(p.Area, 7)}});
    // There is no negative-flux fallback here: TotalFlux of lamp set 0 is read directly, so the
    // record must have at least one lamp set.
    return {{QStringLiteral("flux"), double(record.LampSets[0].TotalFlux)}, {QStringLiteral("points"), points}};
}

QString IlluminanceText(const QJsonObject &json)
{
    QString out;
    for (const QJsonValue &v : json[QStringLiteral("points")].toArray()) {
        const QJsonObject p = v.toObject();
        // e was rounded to 4 decimals in the JSON and is printed with two fixed decimals here, so
        // 123.4567 shows as 123.46.
        out += QStringLiteral("E(%1, %2) = %3 lx\n")
                   .arg(p[QStringLiteral("x")].toDouble())
                   .arg(p[QStringLiteral("y")].toDouble())
                   .arg(p[QStringLiteral("e")].toDouble(), 0, 'f', 2);
    }
    // If the grid object is empty, every field reads as 0 and the line is still printed.
    const QJsonObject g = json[QStringLiteral("grid")].toObject();
    out += QStringLiteral("grid %1 m x %2 m: min %3 lx, max %4 lx, mean %5 lx\n")
               .arg(g[QStringLiteral("width")].toDouble())
               .arg(g[QStringLiteral("depth")].toDouble())
               .arg(g[QStringLiteral("min")].toDouble(), 0, 'f', 2)
               .arg(g[QStringLiteral("max")].toDouble(), 0, 'f', 2)
               .arg(g[QStringLiteral("mean")].toDouble(), 0, 'f', 2);
    return out;
}

QString LuminanceText(const QJsonObject &json)
{
    QString out = QStringLiteral("lamp flux %1 lm\n").arg(json[QStringLiteral("flux")].toDouble());
    for (const QJsonValue &v : json[QStringLiteral("points")].toArray()) {
        const QJsonObject p = v.toObject();
        // Luminance is printed with no decimals and area with six, although the JSON keeps one and
        // seven.
        out += QStringLiteral("C %1 gamma %2: %3 cd/m2, area %4 m2\n")
                   .arg(p[QStringLiteral("c")].toDouble())
                   .arg(p[QStringLiteral("gamma")].toDouble())
                   .arg(p[QStringLiteral("cd_m2")].toDouble(), 0, 'f', 0)
                   .arg(p[QStringLiteral("area_m2")].toDouble(), 0, 'f', 6);
    }
    return out;
}

QString ConeText(const QJsonObject &json)
{
    const QJsonObject a = json[QStringLiteral("half_value_angles")].toObject();
    QString out = QStringLiteral("half-value angles: C0 %1, C90 %2, C180 %3, C270 %4 degrees\n")
                      .arg(a[QStringLiteral("c0")].toDouble())
                      .arg(a[QStringLiteral("c90")].toDouble())
                      .arg(a[QStringLiteral("c180")].toDouble())
                      .arg(a[QStringLiteral("c270")].toDouble());
    // The message is a string only when no cone is drawn; the null written otherwise fails
    // isString, so no line is added.
    if (const QJsonValue message = json[QStringLiteral("message")]; message.isString())
        out += message.toString() + QStringLiteral("\n");
    // Null diameters (no cone) print as "-", and all others with two decimals.
    const auto diameter = [](const QJsonValue &v) { return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : QStringLiteral("-"); };
    for (const QJsonValue &v : json[QStringLiteral("rows")].toArray()) {
        const QJsonObject r = v.toObject();
        out += QStringLiteral("d %1 m: diameter %2 / %3 m, E axis %4 lx, edge %5 / %6 lx\n")
                   .arg(r[QStringLiteral("distance")].toDouble())
                   .arg(diameter(r[QStringLiteral("diameter_c0")]))
                   .arg(diameter(r[QStringLiteral("diameter_c90")]))
                   .arg(r[QStringLiteral("e_axis")].toDouble(), 0, 'f', 0)
                   .arg(r[QStringLiteral("e_edge_c0")].toDouble(), 0, 'f', 0)
                   .arg(r[QStringLiteral("e_edge_c90")].toDouble(), 0, 'f', 0);
    }
    return out;
}

}  // namespace brisel::cli
