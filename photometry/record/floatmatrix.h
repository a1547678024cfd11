// Two-dimensional array of 32-bit floats: the intensity matrix of a record and the numeric
// tables of the calculations. Reading a cell outside the array yields 0; writing is ignored.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brisel {

class FloatMatrix {
public:
    // Largest number of cells an array may hold (256 MiB of floats); larger requests fail.
    static constexpr int64_t kMaxCells = int64_t(64) << 20;

    FloatMatrix() = default;

    // Zero-filled array of rows x columns; false (and empty) when the size is not allowed.
    bool Create(int rows, int columns);
    // Stream layout: uint16 rows, uint16 columns, then rows x columns float32, row after row,
    // little-endian. False (and empty) when the data is short.
    bool ReadFromStream(std::string_view bytes);
    void Clear();

    bool Empty() const { return mCells.empty(); }
    int Rows() const { return mRows; }
    int Columns() const { return mColumns; }
    int MaxRow() const { return mRows - 1; }     // highest valid row index
    int MaxColumn() const { return mColumns - 1; }  // highest valid column index

    float Get(int row, int column) const
    {
        return Inside(row, column) ? mCells[size_t(row) * mColumns + column] : 0.0f;
    }
    void Set(int row, int column, float value)
    {
        if (Inside(row, column))
            mCells[size_t(row) * mColumns + column] = value;
    }
    // Storage of one row; nullptr for a row outside the array.
    float *Row(int row) { return row >= 0 && row < mRows ? &mCells[size_t(row) * mColumns] : nullptr; }
    const float *Row(int row) const
    {
        return row >= 0 && row < mRows ? &mCells[size_t(row) * mColumns] : nullptr;
    }

private:
    bool Inside(int row, int column) const
    {
        return row >= 0 && row < mRows && column >= 0 && column < mColumns;
    }

    int mRows = 0;
    int mColumns = 0;
    std::vector<float> mCells;
};

}  // namespace brisel
