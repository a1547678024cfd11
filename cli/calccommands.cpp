// brisel-cli calc illuminance, calc cone and calc luminance: the illuminance on the floor below
// a luminaire, the cone diagram's numbers and the luminance table, as text or JSON.
#include <QJsonDocument>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/interpolationoption.h"
#include "cli/planecalc.h"
#include "output/diagrams/diagramkinds.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/numtext.h"

namespace brisel::cli {

namespace {

// The value of an option (its range checked by the parser), or the fallback when it is absent.
void NumberOption(const CliCall &call, std::string_view option, double &value)
{
    if (const std::optional<std::string> text = call.Value(option))
        value = *ParseDouble(*text);
}

// The file of the call's first operand, with the interpolation the call asks for.
bool LoadInterpolated(PhotometricRecord &record, const CliCall &call)
{
    if (!LoadRecord(record, call.Operands()[0]))
        return false;
    record.SetQuadratic(QuadraticInterpolation(call));
    return true;
}

int Print(QJsonObject json, const PhotometricRecord &record, bool asJson, QString (*text)(const QJsonObject &))
{
    json.insert(QStringLiteral("interpolation"), InterpolationName(record.Quadratic));
    const QByteArray out = asJson ? QJsonDocument(json).toJson(QJsonDocument::Indented) : text(json).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return kExitOk;
}

}  // namespace

int RunCalcIlluminance(const CliCall &call)
{
    IlluminanceRequest q;
    for (const auto &[option, value] :
         {std::pair{"--height", &q.height}, std::pair{"--flux", &q.flux}, std::pair{"--mf", &q.mf}})
        NumberOption(call, option, *value);
    if (const std::optional<std::string> tilt = call.Value("--tilt"))
        q.tilt = *ParseDouble(*tilt);
    for (const std::string &at : call.Values("--at")) {
        const size_t comma = at.find(',');
        q.points.emplace_back(*ParseDouble(at.substr(0, comma)), *ParseDouble(at.substr(comma + 1)));
    }
    PhotometricRecord record;
    if (!LoadInterpolated(record, call))
        return kExitFailed;
    return Print(IlluminanceJson(record, q), record, call.Has("--json"), IlluminanceText);
}

int RunCalcCone(const CliCall &call)
{
    double maxDistance = 5;
    NumberOption(call, "--max-distance", maxDistance);
    PhotometricRecord record;
    const std::string &file = call.Operands()[0];
    if (!LoadInterpolated(record, call))
        return kExitFailed;
    // As the window, which offers the cone tab for these symmetries only.
    if (const std::string why = NothingToDraw(DiagramKind::Cone, record); !why.empty()) {
        StderrMessageSink::Instance().Error(file + ": " + why);
        return kExitFailed;
    }
    return Print(ConeJson(record, maxDistance), record, call.Has("--json"), ConeText);
}

int RunCalcLuminance(const CliCall &call)
{
    PhotometricRecord record;
    const std::string &file = call.Operands()[0];
    if (!LoadInterpolated(record, call))
        return kExitFailed;
    if (!LuminanceAvailable(record)) {
        StderrMessageSink::Instance().Error(file + ": no luminance (no downward light or no luminous area)");
        return kExitFailed;
    }
    return Print(LuminanceJson(record), record, call.Has("--json"), LuminanceText);
}

}  // namespace brisel::cli
