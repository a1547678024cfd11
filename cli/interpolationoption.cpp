#include "cli/interpolationoption.h"

#include "catalogue/settings/setupdata.h"

namespace brisel::cli {

const CliOption kInterpolationOption{
    "--interpolation", "linear|quadratic",
    "interpolation of the intensities between the measured angles (default: that of --settings, else quadratic)",
    false, std::nullopt, false, {}, true};

const CliOption kQuadraticOption{"--quadratic", {}, "the same as --interpolation quadratic"};

bool QuadraticInterpolation(const CliCall &call, const SetupData &settings)
{
    if (const std::optional<std::string> choice = call.Value(kInterpolationOption.name))
        return *choice == "quadratic";
    return call.Has(kQuadraticOption.name) || settings.misc.quadraticInterpolation;
}

bool QuadraticInterpolation(const CliCall &call)
{
    static const SetupData defaults;
    return QuadraticInterpolation(call, defaults);
}

QString InterpolationName(bool quadratic)
{
    return quadratic ? QStringLiteral("quadratic") : QStringLiteral("linear");
}

}  // namespace brisel::cli
