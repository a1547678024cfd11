// The options of the conversion, shared by `convert` (files) and `catalogue convert`
// (products): the format written, the new steps, the symmetry, the turn, the IES layout and the
// interpolation, as command-table rows and parsed into the settings of the conversion.
#pragma once

#include "calc/records/exchangefile.h"
#include "cli/cliparser.h"

#include <string>
#include <string_view>
#include <vector>

namespace brisel::cli {

struct CliExchangeFormat {
    std::string_view name;  // the value of --to
    ExchangeFormat destination;
};

struct ConvertSettings {
    const CliExchangeFormat *destination = nullptr;
    ConversionOptions options;
    bool quadratic = false;
};

// The rows of --to, --c-step, --gamma-step, --symmetry, --turn90, --unformatted, --c360 and
// --quadratic.
std::vector<CliOption> ConvertOptions();

// The checked values into settings; an error text naming the wrong value, else empty.
std::string ParseConvertOptions(const CliCall &call, ConvertSettings &settings);

}  // namespace brisel::cli
