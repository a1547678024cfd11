// brisel-cli calc illuminance, calc cone and calc luminance: the illuminance on the floor below
// a luminaire, the cone diagram's numbers and the luminance table, as text or JSON.
#include <QJsonDocument>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "calc/cone.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/planecalc.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"

namespace brisel::cli {

namespace {

std::optional<double> Number(std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The value of an option as a number, or the fallback when the option is absent; false with a
// usage error when it is not a number in [min, max].
bool NumberOption(const CliCall &call, std::string_view option, double min, double max, double &value, int &exit)
{
    const std::optional<std::string> text = call.Value(option);
    if (!text)
        return true;
    const std::optional<double> v = Number(*text);
    if (!v || *v < min || *v > max) {
        exit = call.UsageError(std::string(option) + " wants a number from " + std::to_string(min) + " to "
                               + std::to_string(max) + ", not '" + *text + "'");
        return false;
    }
    value = *v;
    return true;
}

int Print(const QJsonObject &json, bool asJson, QString (*text)(const QJsonObject &))
{
    const QByteArray out = asJson ? QJsonDocument(json).toJson(QJsonDocument::Indented) : text(json).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return kExitOk;
}

}  // namespace

int RunCalcIlluminance(const CliCall &call)
{
    IlluminanceRequest q;
    int exit = kExitUsage;
    if (!NumberOption(call, "--height", 0.01, 1000, q.height, exit) || !NumberOption(call, "--flux", 0, 1e7, q.flux, exit)
        || !NumberOption(call, "--mf", 0.01, 10, q.mf, exit) || !NumberOption(call, "--tilt", -180, 180, q.tilt, exit))
        return exit;
    for (const std::string &at : call.Values("--at")) {
        const size_t comma = at.find(',');
        const std::optional<double> x = Number(std::string_view(at).substr(0, comma));
        const std::optional<double> y = comma == std::string::npos ? std::nullopt : Number(std::string_view(at).substr(comma + 1));
        if (!x || !y)
            return call.UsageError("--at wants X,Y in metres, not '" + at + "'");
        q.points.emplace_back(*x, *y);
    }
    TLUM32 record;
    if (!LoadRecord(record, call.Operands()[0]))
        return kExitFailed;
    return Print(IlluminanceJson(record, q), call.Has("--json"), IlluminanceText);
}

int RunCalcCone(const CliCall &call)
{
    double maxDistance = 5;
    int exit = kExitUsage;
    if (!NumberOption(call, "--max-distance", 0.1, 1000, maxDistance, exit))
        return exit;
    TLUM32 record;
    const std::string &file = call.Operands()[0];
    if (!LoadRecord(record, file))
        return kExitFailed;
    // As the window, which offers the cone tab for these symmetries only.
    if (!ConeApplies(record)) {
        StderrMessageSink::Instance().Error(file + ": no cone diagram for symmetry " + std::to_string(int(record.Isym))
                                            + "; it is made for rotationally symmetric distributions (1) and those "
                                              "symmetric to both planes (4)");
        return kExitFailed;
    }
    return Print(ConeJson(record, maxDistance), call.Has("--json"), ConeText);
}

int RunCalcLuminance(const CliCall &call)
{
    TLUM32 record;
    const std::string &file = call.Operands()[0];
    if (!LoadRecord(record, file))
        return kExitFailed;
    if (!LuminanceAvailable(record)) {
        StderrMessageSink::Instance().Error(file + ": no luminance (no downward light or no luminous area)");
        return kExitFailed;
    }
    return Print(LuminanceJson(record), call.Has("--json"), LuminanceText);
}

}  // namespace brisel::cli
