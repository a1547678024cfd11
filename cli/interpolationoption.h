// --interpolation linear|quadratic: how a command finds the intensities between the measured
// angles in what it computes and draws. Without it a command takes the interpolation of the
// settings file it reads, and the program's default without one, so that brisel-cli, the data
// sheets and the window give one answer.
#pragma once

#include <QString>

#include "cli/cliparser.h"

namespace brisel {
struct SetupData;
}

namespace brisel::cli {

extern const CliOption kInterpolationOption;
// --quadratic of older scripts: the same as --interpolation quadratic.
extern const CliOption kQuadraticOption;

// The interpolation a call asks for, quadratic or linear; the settings' choice when the call
// names none.
bool QuadraticInterpolation(const CliCall &call, const SetupData &settings);
bool QuadraticInterpolation(const CliCall &call);  // the program's default settings

// "quadratic" or "linear", as --interpolation and the JSON key "interpolation" spell it.
QString InterpolationName(bool quadratic);

}  // namespace brisel::cli
