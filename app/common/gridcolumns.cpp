/*
 * Sizes each column to the larger of its title hint and the delegate hints of the first rows,
 * capped at maxWidth. WidenColumnsToTitles raises visible columns narrower than their titles.
 */
#include "app/common/gridcolumns.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

namespace brisel {

void FitColumnWidths(QTableView *grid, int sampleRows, int maxWidth)
{
    const QAbstractItemModel *model = grid->model();
    QHeaderView *titles = grid->horizontalHeader();
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.font = grid->font();
    option.widget = grid;
    const int rows = std::min(model->rowCount(), sampleRows);
    // The grid lines take a pixel of each cell.
    const int gridLine = grid->showGrid() ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        int width = titles->sectionSizeHint(column);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, column);
            width = std::max(width, grid->itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine);
        }
        // With the default cap of 320, a long text column stops at 320 pixels.
        titles->resizeSection(column, std::min(width, maxWidth));
    }
}

void WidenColumnsToTitles(QTableView *grid)
{
    QHeaderView *titles = grid->horizontalHeader();
    for (int column = 0; column < titles->count(); ++column)
        if (!titles->isSectionHidden(column) && titles->sectionSize(column) < titles->sectionSizeHint(column))
            titles->resizeSection(column, titles->sectionSizeHint(column));
}

}  // namespace brisel
