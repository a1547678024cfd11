// Writes small Access (Jet 4 and Jet 3) database files for the tests: there is no Jet writer on
// Linux.
//
// Method (the page layout the mdbtools project documents in its HACKING.md), for Jet 4:
// 4096-byte pages.
//   page 0     the database definition page: "Standard Jet DB", version byte 0x01 at 0x14, the
//              128 bytes from 0x18 RC4-masked with Jet's fixed key (they hold code page 1252 and
//              database key 0, so no page is encrypted);
//   page 1     an empty data page (the global usage map is not needed for reading);
//   page 2     the table definition of MSysObjects (Id, ParentId, Name, Type, Flags, LvProp),
//              whose rows name each table and, in Id, the page of its definition;
//   then       one definition page per table, its data pages (rows from the page's end towards
//              its header, an offset table after the header) and long value pages ("LVAL");
//   last       the usage maps: per table a type 0 map (a bit per page it owns), or beyond 32,000
//              pages a type 1 map (pointers to pages of bits, 0x05).
// A row is num_cols, the fixed columns, the variable ones, eod, the variable offsets in reverse
// order, their count and the null mask. A memo or OLE value is a 12-byte head: inline up to a
// few bytes, in one LVAL row up to a page, else a chain of LVAL rows. Texts are UCS-2
// (uncompressed). No indexes, no deleted rows, a table definition on one page.
//
// Jet 3 (Access 97) differs in: 2048-byte pages; version byte 0x00 and 126 masked bytes on page 0;
// type 1 usage maps beyond 16,000 pages;
// data pages without Jet 4's unknown four bytes (10-byte header); table definitions with "VC"
// at 2, a 35-byte block and 18-byte column entries naming the code page; names and texts in
// Windows-1252 with one-byte lengths; rows with one-byte num_cols, eod, offsets and var_len,
// where a jump table (one entry per 256 bytes of the row: the first offset, eod counting as the
// one after the last, at or beyond that many bytes; 0xFF for none) gives the high bytes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace brisel::test {

enum class JetType : std::uint8_t { Byte = 2, Int = 3, Long = 4, Double = 7, DateTime = 8, Text = 10, Ole = 11, Memo = 12 };

struct JetColumn {
    std::string name;
    JetType type;
};

// NULL, an integer (Byte, Int, Long), a number (Double; DateTime as days since 30 Dec 1899), or
// bytes: UTF-8 for Text and Memo, raw for Ole.
using JetValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct JetTable {
    std::string name;
    std::vector<JetColumn> columns;
    std::vector<std::vector<JetValue>> rows;
};

// The bytes of a Jet 4 (Jet 3) file holding the tables. Throws std::invalid_argument for what the
// writer cannot lay out (a row or definition larger than a page, a file beyond 2 GB (1 GB)).
std::string WriteJet4(const std::vector<JetTable> &tables);
std::string WriteJet3(const std::vector<JetTable> &tables);

// The character a Windows-1252 byte stands for; 0 for the five bytes without one.
char32_t Windows1252CodePoint(std::uint8_t byte);

}  // namespace brisel::test
