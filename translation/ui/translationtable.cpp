/*
 * A QTableWidget for the translation editors with one editable column. Its delegate creates line
 * editors capped in length and records the open one in a QPointer shared with the table, so
 * FinishEdit can commit text that is still being typed.
 */
#include "translation/ui/translationtable.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

namespace brisel {

namespace {

class LimitedDelegate : public QStyledItemDelegate {
public:
    LimitedDelegate(QPointer<QWidget> &editor, QObject *parent) : QStyledItemDelegate(parent), mEditor(editor) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        const auto stored = static_cast<int>(index.data(Qt::EditRole).toString().size());
        // The cap is 100 characters or the stored text's length, whichever is larger: a
        // 130-character entry can be edited without being cut, but it cannot grow.
        edit->setMaxLength(std::max(int(TranslationTable::kMaxTyped), stored));
        mEditor = edit;
        return edit;
    }

private:
    QPointer<QWidget> &mEditor;
};

}  // namespace

TranslationTable::TranslationTable(const QStringList &headers, const std::vector<int> &widths, int editableColumn,
                       QWidget *parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent), mEditableColumn(editableColumn)
{
    setHorizontalHeaderLabels(headers);
    for (size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(static_cast<int>(i), widths[i]);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new LimitedDelegate(mEditor, this));
}

void TranslationTable::SetRow(int row, const QStringList &cells, bool editable)
{
    if (row >= rowCount())
        setRowCount(row + 1);
    for (int column = 0; column < cells.size() && column < columnCount(); ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        // A cell is editable only in the editable column and only when the row allows it.
        if (column != mEditableColumn || !editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // Read-only cells of the editable column take the button colour to set them apart from the
        // editable cells.
        if (column == mEditableColumn && !editable)
            item->setBackground(palette().button());
        setItem(row, column, item);
    }
}

QString TranslationTable::Cell(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    // A missing item reads as an empty string.
    return cell ? cell->text() : QString();
}

void TranslationTable::FinishEdit()
{
    // The QPointer becomes null when the editor is destroyed, so an editor that is already gone is
    // skipped.
    if (!mEditor || state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = mEditor;
    // The pointer is cleared before commit and close, so a reentrant call finds no editor.
    mEditor = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace brisel
