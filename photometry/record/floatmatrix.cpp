/*
 * Creates, reads and empties FloatMatrix storage. Create and ReadFromStream both begin with Clear,
 * so any failure leaves the matrix empty; ReadFromStream sizes the array through Create, so
 * kMaxCells limits streamed data too.
 */
#include "photometry/record/floatmatrix.h"

#include <cstring>
#include <new>

namespace brisel {

bool FloatMatrix::Create(int rows, int columns)
{
    Clear();
    // The product is taken in 64 bits so that it cannot overflow int before the kMaxCells test.
    if (rows <= 0 || columns <= 0 || int64_t(rows) * columns > kMaxCells)
        return false;
    try {
        mCells.assign(size_t(rows) * columns, 0.0f);
    } catch (const std::bad_alloc &) {
        return false;
    }
    mRows = rows;
    mColumns = columns;
    return true;
}

bool FloatMatrix::ReadFromStream(std::string_view bytes)
{
    Clear();
    if (bytes.size() < 4)
        return false;
    const auto u16 = [&](size_t at) {
        return int(uint8_t(bytes[at])) | (int(uint8_t(bytes[at + 1])) << 8);
    };
    const int rows = u16(0);
    const int columns = u16(2);
    if (bytes.size() - 4 < size_t(rows) * columns * 4 || !Create(rows, columns))
        return false;
    static_assert(sizeof(float) == 4);
    std::memcpy(mCells.data(), bytes.data() + 4, mCells.size() * 4);  // little-endian host
    return true;
}

void FloatMatrix::Clear()
{
    mCells.clear();
    mCells.shrink_to_fit();
    mRows = 0;
    mColumns = 0;
}

}  // namespace brisel
