// A computed figure as the CLI prints it: "--" in text and null in JSON where it does not exist
// (NaN, a ratio over no light).
#pragma once

#include <QJsonValue>

#include <string>

namespace brisel::cli {

QJsonValue FigureJson(double value);
std::string FigureText(double value, int decimals);

}  // namespace brisel::cli
