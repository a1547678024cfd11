/*
 * Builds sort keys from SqliteRows columns and compares them in the order SQLite's COLLATE NOCASE
 * gives: first by class, then numbers by value across integers and reals, texts by their
 * lower-cased bytes, and blobs by their bytes. Compare orders whole keys. head() gives a
 * fixed-size prefix that CompareHeads orders the same way, answering 2 when only Compare can
 * decide. identity() gives a string from which equal identities imply equal keys.
 */
#include "catalogue/engine/sqlitesortkey.h"

#include <bit>
#include <compare>

namespace brisel {

SqliteSortKey SqliteSortKey::Read(const SqliteRows &rows, int column)
{
    SqliteSortKey key;
    switch (rows.KindOf(column)) {
    case SqliteRows::Kind::Null: break;
    case SqliteRows::Kind::Integer:
        key.mClass = Class::Number;
        key.mIsInteger = true;
        key.mInteger = rows.Integer(column);
        break;
    case SqliteRows::Kind::Real:
        key.mClass = Class::Number;
        key.mReal = rows.Real(column);
        break;
    case SqliteRows::Kind::Text:
        key.mClass = Class::Text;
        key.mBytes = rows.Bytes(column);
        // Only ASCII A to Z are folded, as NOCASE folds them; the bytes of other UTF-8 letters
        // stay as they are.
        for (char &c : key.mBytes)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        break;
    case SqliteRows::Kind::Blob:
        key.mClass = Class::Blob;
        key.mBytes = rows.Bytes(column);
        break;
    }
    return key;
}

int Compare(const SqliteSortKey &a, const SqliteSortKey &b)
{
    using Class = SqliteSortKey::Class;
    // The Class enumerators are declared in SQLite's order across types: NULL, numbers, text,
    // blob.
    if (a.mClass != b.mClass)
        return a.mClass < b.mClass ? -1 : 1;
    if (a.mClass == Class::Null)
        return 0;
    if (a.mClass != Class::Number)
        return a.mBytes.compare(b.mBytes);  // bytes as unsigned, a prefix first
    // Two integers compare as integers. A mixed pair compares as long double: 2^53 + 1 against the
    // real 2^53 gives 1, although both round to the same double.
    std::partial_ordering order = std::partial_ordering::equivalent;
    if (a.mIsInteger && b.mIsInteger)
        order = a.mInteger <=> b.mInteger;
    else  // an integer against a real exactly: a long double holds every 64-bit integer
        order = (a.mIsInteger ? static_cast<long double>(a.mInteger) : a.mReal)
                <=> (b.mIsInteger ? static_cast<long double>(b.mInteger) : b.mReal);
    // An unordered result counts as equal.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

SqliteSortKey::Head SqliteSortKey::head() const
{
    Head head{unsigned(mClass), 0, 0, 0};
    if (mClass == Class::Number) {
        // The IEEE bits of a double ordered as unsigned numbers; an integer beyond 2^53 rounds,
        // which keeps the order but may make two heads equal.
        const double value = mIsInteger ? double(mInteger) : mReal;
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);  // -0 is 0
        // A negative double has all its bits flipped, so a larger magnitude sorts lower; a
        // positive one gets the top bit set, so it sits above every negative. 1.0 (0x3FF0...)
        // becomes 0xBFF0..., and -1.0 (0xBFF0...) becomes 0x400F....
        head.high = bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
        // Beyond 2^53 an integer can share its double with its neighbour, so the head is marked
        // inexact and CompareHeads leaves the pair to Compare.
        constexpr long long kExactDouble = 1LL << 53;
        if (mIsInteger && (mInteger > kExactDouble || mInteger < -kExactDouble))
            head.length = Head::kInexact;
        return head;
    }
    // Missing bytes read as zero, so "ab" and "ab\0" get the same high and low, and the length
    // decides between them.
    const auto byte = [this](size_t i) -> std::uint64_t {
        return i < mBytes.size() ? static_cast<unsigned char>(mBytes[i]) : 0u;
    };
    // Bytes 0 to 7 fill high and bytes 8 to 15 fill low, most significant first, so comparing high
    // and then low as unsigned numbers follows the byte order.
    for (size_t i = 0; i < 8; ++i) {
        head.high = head.high << 8 | byte(i);
        head.low = head.low << 8 | byte(i + 8);
    }
    // Past sixteen bytes the tail is not seen, so the head is inexact.
    head.length = mBytes.size() <= 16 ? unsigned(mBytes.size()) : Head::kInexact;
    return head;
}

// The class byte leads, so a text and a blob with the same bytes differ. Numbers add 'i' or 'r'
// and their raw eight bytes, so 1 and 1.0 get different identities even though Compare finds them
// equal.
std::string SqliteSortKey::identity() const
{
    std::string text(1, char(mClass));
    if (mClass != Class::Number)
        return text + mBytes;
    text += mIsInteger ? 'i' : 'r';
    const std::uint64_t bits = mIsInteger ? std::bit_cast<std::uint64_t>(mInteger) : std::bit_cast<std::uint64_t>(mReal);
    return text.append(reinterpret_cast<const char *>(&bits), sizeof bits);
}

int CompareHeads(const SqliteSortKey::Head &a, const SqliteSortKey::Head &b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    // The shown bytes are equal, but a head that cut its bytes or lost precision cannot tell the
    // rest, so 2 sends the caller to Compare.
    if (!a.exact() || !b.exact())
        return 2;
    // Bytes equal but for zeros at the end: the shorter first.
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
}

}  // namespace brisel
