#include "cli/figuretext.h"

#include <cmath>
#include <cstdio>

namespace brisel::cli {

QJsonValue FigureJson(double value) { return std::isfinite(value) ? QJsonValue(value) : QJsonValue(); }

std::string FigureText(double value, int decimals)
{
    if (!std::isfinite(value))
        return "--";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace brisel::cli
