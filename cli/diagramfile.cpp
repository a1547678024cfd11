/*
 * Reads the PNG scale options of a call and picks whether a graphic file is drawn with quadratic
 * interpolation.
 */
#include "cli/diagramfile.h"

#include "cli/cliparser.h"

namespace brisel::cli {

PngScale PngScaleOption(const CliCall &call)
{
    return {std::stoi(call.Value("--dpi", "300")), std::stoi(call.Value("--size", "0"))};
}

bool GraphicFileQuadratic(const QString &extension, bool quadratic)
{
    return quadratic && extension != QLatin1String("eps");
}

}  // namespace brisel::cli
