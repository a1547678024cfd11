/*
 * Keeps the product list's keys in memory and reads column values lazily, in blocks of BlockRows
 * rows. Blocks are cached most recently used first, and at most KeptBlocks are held. Assign
 * replaces the keys and drops the cached blocks, the key-to-row index and the retry timer, so no
 * row outlives the keys it was read for. Value finds a row's block through BlockOf. A cache hit
 * moves to the front, a miss is read by ReadBlock, and a CatalogueError yields an empty
 * placeholder block that is not read again until RetryMs have passed.
 */
#include "catalogue/products/productlistdata.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"

#include <QSqlQuery>

namespace brisel {

ProductListData::ProductListData(Catalogue &dm) : mDm(dm) {}

void ProductListData::Open(const ProductListOptions &listOptions)
{
    // The keys are read before anything is assigned, so an exception from ReadKeys leaves the
    // current list unchanged.
    Assign(listOptions, ReadKeys(listOptions));
}

QVector<int> ProductListData::ReadKeys(const ProductListOptions &listOptions) const
{
    return ReadProductListKeys(mDm.MainDB(), listOptions);
}

void ProductListData::Assign(const ProductListOptions &listOptions, QVector<int> keys)
{
    mOptions = listOptions;
    mKeys = std::move(keys);
    mRowOfKey.clear();
    mBlocks.clear();
    mUnreadSince.invalidate();
}

int ProductListData::RowOfKey(int key) const
{
    if (mRowOfKey.isEmpty() && !mKeys.isEmpty()) {
        mRowOfKey.reserve(mKeys.size());
        // Walking backwards means a key that appears twice ends up mapped to its first row,
        // because QHash::insert overwrites the later entry.
        for (int row = int(mKeys.size()) - 1; row >= 0; --row)
            mRowOfKey.insert(mKeys[row], row);
    }
    return mRowOfKey.value(key, -1);
}

int ProductListData::ColumnIndex(const QString &column)
{
    return int(ProductListColumns().indexOf(column));
}

QVariant ProductListData::Value(int row, const QString &column)
{
    return Value(row, ColumnIndex(column));
}

QVariant ProductListData::Value(int row, int column)
{
    // Columns past the list's own address the figure columns that ReadBlock appends, one for each
    // figure in the options.
    if (row < 0 || row >= RowCount() || column < 0
        || column >= ProductListColumns().size() + qsizetype(mOptions.figures.figures.size()))
        return {};
    const Block &block = BlockOf(row);
    const Row &values = block.rows[row - block.first];
    // An empty Row marks a key whose row the query did not return, or a row of a block that could
    // not be read.
    return values.isEmpty() ? QVariant() : values[column];
}

const ProductListData::Block &ProductListData::BlockOf(int row)
{
    // Blocks start at multiples of BlockRows. For example, row 300 falls in the block that starts
    // at 256.
    const int first = row - row % BlockRows;
    for (auto it = mBlocks.begin(); it != mBlocks.end(); ++it) {
        if (it->first == first) {
            // splice moves the node to the front without copying it, so the returned reference
            // stays valid until the list changes.
            mBlocks.splice(mBlocks.begin(), mBlocks, it);
            return mBlocks.front();
        }
    }

    // A view asks while painting, where an error cannot be shown: the rows of a block that
    // cannot be read stay empty, and reading is tried again a while later, not for every cell.
    if (mUnread.first == first && mUnreadSince.isValid() && !mUnreadSince.hasExpired(RetryMs))
        return mUnread;
    try {
        mBlocks.push_front(ReadBlock(first));
    } catch (const CatalogueError &) {
        // The placeholder has one empty row for each row of the block, and the last block may be
        // shorter. Only one failed block is remembered at a time.
        mUnread = Block{first, QVector<Row>(std::min(BlockRows, RowCount() - first))};
        mUnreadSince.start();
        return mUnread;
    }
    // Drops the least recently used block once more than KeptBlocks are held.
    if (mBlocks.size() > KeptBlocks)
        mBlocks.pop_back();
    return mBlocks.front();
}

ProductListData::Block ProductListData::ReadBlock(int first) const
{
    const int count = std::min(BlockRows, RowCount() - first);
    QVariantList keys;
    QHash<int, int> position;
    for (int i = 0; i < count; ++i) {
        keys << mKeys[first + i];
        position.insert(mKeys[first + i], i);
    }
    Block block{first, QVector<Row>(count)};
    QSqlQuery query = RunSql(mDm.MainDB(), ProductListRowsSql(count, mOptions.figures.figures), keys);
    const int columns = int(ProductListColumns().size() + mOptions.figures.figures.size());
    while (query.next()) {
        // Rows come back in any order, so each one is placed by its key in column 0 (ID_PROD, the
        // list's first column). A key that was not asked for is ignored.
        const int at = position.value(query.value(0).toInt(), -1);
        if (at < 0)
            continue;
        Row &values = block.rows[at];
        values.resize(columns);
        for (int c = 0; c < columns; ++c)
            values[c] = query.value(c);
    }
    return block;
}

}  // namespace brisel
