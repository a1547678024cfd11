// The products a catalogue command works on.
#pragma once

#include <QList>
#include <optional>

namespace brisel {
class Catalogue;
}

namespace brisel::cli {

class CliCall;

// The products named by --keys, or else those of the catalogue's list in its order, filtered by
// --filter and --where (a FigureFilterError when its expression is wrong). Nothing when --keys
// holds anything but product keys (whole numbers above 0).
std::optional<QList<int>> SelectedProducts(const CliCall &call, Catalogue &dm);

}  // namespace brisel::cli
