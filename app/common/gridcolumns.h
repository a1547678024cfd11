// Default widths of a grid's columns: each column fits its title with the sort arrow and the
// values of the first rows, so that neither is cut in a new window. Widths the user has set
// are restored over them (FormPlacement), never narrower than their titles.
#pragma once

class QTableView;

namespace brisel {

void FitColumnWidths(QTableView *grid, int sampleRows = 64, int maxWidth = 320);
// Widens each column narrower than its title to the title (widths restored from a run in
// another language keep the rest).
void WidenColumnsToTitles(QTableView *grid);

}  // namespace brisel
