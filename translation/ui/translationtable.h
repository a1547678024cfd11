// The table of the translation editors: a fixed header row, read-only cells and cells in which
// up to 100 characters can be typed (a longer stored text stays whole unless it is edited).
// Read-only cells of the editable column are drawn in the button face colour.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace brisel {

class TranslationTable : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTyped = 100;

    TranslationTable(const QStringList &headers, const std::vector<int> &widths, int editableColumn, QWidget *parent);

    // Fills a row (growing the table as needed); the editable column's cell is read-only when
    // editable is false.
    void SetRow(int row, const QStringList &cells, bool editable);
    QString Cell(int row, int column) const;
    // Takes over the text of an open cell editor and closes it.
    void FinishEdit();

private:
    int mEditableColumn;
    QPointer<QWidget> mEditor;
};

}  // namespace brisel
