// The rows of the product list for a grid. Opening reads only the keys of the list, in order,
// so that the row count is known at once; the columns of a row are read when the row is first
// asked for, together with the rows around it, and a bounded number of such blocks is kept.
// Nothing holds a statement open between calls, so another program can write meanwhile; the
// list shows its changes when it is opened again.
#pragma once

#include "catalogue/products/productlist.h"

#include <QElapsedTimer>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <list>

namespace brisel {

class Catalogue;

class ProductListData {
public:
    static constexpr int BlockRows = 128;
    static constexpr int KeptBlocks = 64;
    static constexpr int RetryMs = 1000;

    explicit ProductListData(Catalogue &dm);

    // Reads the keys of the list; forgets every row read before. When reading fails
    // (CatalogueError), the list stays exactly as it was.
    void Open(const ProductListOptions &listOptions);
    // The same in two steps, for a caller that must announce the change between them: reading
    // the keys (may throw; changes nothing), then taking them.
    QVector<int> ReadKeys(const ProductListOptions &listOptions) const;
    void Assign(const ProductListOptions &listOptions, QVector<int> keys);
    const ProductListOptions &Options() const { return mOptions; }

    int RowCount() const { return int(mKeys.size()); }
    int KeyAt(int row) const { return mKeys.value(row); }
    // The row showing the product, or -1.
    int RowOfKey(int key) const;

    // The value of a list column (ProductListColumns order, then the figures the list's figure
    // condition compares) of a row; a null value for a row
    // that another program has removed since the keys were read, and for a row that cannot be
    // read now (the catalogue is locked): such rows are read again when asked for RetryMs later.
    QVariant Value(int row, int column);
    QVariant Value(int row, const QString &column);
    static int ColumnIndex(const QString &column);

private:
    using Row = QVector<QVariant>;
    struct Block {
        int first;
        QVector<Row> rows;
    };

    const Block &BlockOf(int row);
    Block ReadBlock(int first) const;

    Catalogue &mDm;
    ProductListOptions mOptions;
    QVector<int> mKeys;
    mutable QHash<int, int> mRowOfKey;  // built on first use
    std::list<Block> mBlocks;           // most recently used first
    Block mUnread{-1, {}};              // the rows of a block that could not be read
    QElapsedTimer mUnreadSince;
};

}  // namespace brisel
