// The rows of the compiled-in tables: comma-separated fields, lines starting with '#' (the
// source notes) and empty lines left out.
#pragma once

#include <string_view>
#include <vector>

namespace brisel {

using TableRow = std::vector<std::string_view>;

std::vector<TableRow> TableRows(std::string_view text);

// The rows of the outdoor table file of that name (resources/outdoor, name without extension);
// throws std::logic_error when the program carries no such file.
std::vector<TableRow> OutdoorTableRows(std::string_view name);

}  // namespace brisel
