// Default widths of a grid's columns: each column fits its title with the sort arrow and the
// values of the first rows, so that neither is cut in a new window. Widths the user has set
// are restored over them (FormPlacement).
#pragma once

class QTableView;

namespace brisel {

void FitColumnWidths(QTableView *grid, int sampleRows = 64, int maxWidth = 320);

}  // namespace brisel
