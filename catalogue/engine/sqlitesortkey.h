// A value of a catalogue file as SQLite orders it with COLLATE NOCASE, for sorting rows outside
// the database: empty values first, then numbers by their value, then texts by their bytes with
// the letters A to Z taken as a to z, then blobs by their bytes.
#pragma once

#include "catalogue/engine/sqliterows.h"

#include <compare>
#include <cstdint>
#include <string>

namespace brisel {

class SqliteSortKey {
public:
    static SqliteSortKey Read(const SqliteRows &rows, int column);

    // Negative, zero or positive as a sorts before, with or after b.
    friend int Compare(const SqliteSortKey &a, const SqliteSortKey &b);

    // A short form of the key in the same order: the first sixteen bytes of a text or blob, or a
    // number in an order-keeping form. Heads that differ order their keys; equal heads are equal
    // keys when exact, else the whole keys decide.
    struct Head {
        unsigned kind;
        std::uint64_t high;
        std::uint64_t low;
        unsigned length;  // of the bytes, or kInexact
        static constexpr unsigned kInexact = ~0u;
        bool exact() const { return length != kInexact; }
    };
    // Negative, zero or positive as the keys of a and b are ordered; 2 when only the whole keys
    // can tell.
    friend int CompareHeads(const Head &a, const Head &b);
    Head head() const;
    // A text equal for equal keys: keys of the same identity compare equal without their bytes.
    std::string identity() const;

private:
    enum class Class { Null, Number, Text, Blob };

    Class mClass = Class::Null;
    bool mIsInteger = false;
    long long mInteger = 0;
    double mReal = 0;
    std::string mBytes;  // a text folded to lower case
};

}  // namespace brisel
