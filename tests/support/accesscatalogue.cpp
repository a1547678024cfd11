/*
 * Builds the tables of a test catalogue database from the text layout in kLayout, for the JetTable
 * types declared elsewhere. AccessCatalogueTables reads each table spec, turns each "NAME:TYPE"
 * word into a column and fills rows whose values follow only from the row number, the column index
 * and the options. A trailing '+' marks a table or column that appears only when
 * options.firstLayout is false. Options also plant faults: a picture id with no matching row, an
 * undecodable stored distribution, and a long memo. Windows1252Printables gives the printable
 * Windows-1252 range as UTF-8 text for the text fields.
 */
#include "support/accesscatalogue.h"

#include "photometry/common/storedform.h"

#include <sstream>

namespace brisel::test {

namespace {

// Columns as "NAME:TYPE" (L long, T text, M memo, D double, W date/time); a '+' marks what the
// upgrade sequence adds, on a table's name the whole table.
const std::vector<std::pair<std::string, std::string>> kLayout = {
    {"tFormats", "ID_FMT:L FMT_NAME:T"},
    {"LampGrp", "ID_LGRP:L LGRP1:L LGRP2:L LGRPZVEI:T LGRPNAME:T"},
    {"tLNames", "ID_LN:L LN_NAME:T"},
    {"tID", "ID_PROD:L ID_CSV:L+ ID_M3D:L+"},
    {"tManu", "ID_MANU:L MANU_NAME:T"},
    {"tLampen", "ID_LAMP:L LAMP_NAME:T LAMP_ILCOS:T LAMP_ZVEI:T LAMP_MANU:T LAMP_MANU2:T LAMP_TC:T LAMP_FW:T "
                "LAMP_FLUX:L LAMP_WATT:L LAMP_LIFE:L LAMP_GRP1:L LAMP_GRP2:L ID_LGRP:L+"},
    {"tGrp", "ID_GRP:L GRP_NAME07:T GRP_NAME09:T GRP_NAME12:T GRP_NAME16:T GRP_NUM:L+"},
    {"tBallast", "ID_VG:L VG_NAME07:T VG_NAME09:T VG_NAME12:T VG_NAME16:T VG_NAME:T VG_GRP1:L VG_GRP2:L"},
    {"tText", "ID_TXT:L TXT_LUM07:M TXT_LUM09:M TXT_LUM12:M+ TXT_LUM16:M+"},
    {"tImage", "ID_IMG:L IMG_NAME:T IMG_NAME2:T+"},
    {"tSketch", "ID_SKT:L SKT_NAME:T SKT_NAME2:T+"},
    {"tModel3D+", "ID_M3D:L M3D_NAME:T"},
    {"tLVK", "ID_LVK:L LVK_NAME:T LVK_MEANUM:T LVK_NUM:T ID_FMT:L ID_MANU:L LVK_DATE:W LVK_CHANGE:W LVK_FILE:T "
             "LVK_LAMPNO:L ID_LAMP:L LVK_BEA:T LVK_CMT:M LVK_LEN:L LVK_WID:L LVK_HGT:L LVK_LLEN:L LVK_LWID:L LVK_LH0:L "
             "LVK_LH90:L LVK_LH180:L LVK_LH270:L LVK_DEST:T LVK_BIN:L LVK_DATA:M LVK_COMPR:L LVK_MODIFIED:L "
             "LVK_ISCOPY:L LVK_ORI:L"},
    {"tProdukt", "ID_PROD:L PR_QVNO:T PR_NAME:T PR_FNAME:T PR_BEA:T ID_LVK:L ID_LVKORI:L PR_LASTCHANGE:W ID_MANU:L "
                 "PR_DELE:L ID_TYPE:L ID_LAMP:L PR_LEN:L PR_WID:L PR_HGT:L PR_LLEN:L PR_LWID:L PR_LH0:L PR_LH90:L "
                 "PR_LH180:L PR_LH270:L PR_PUBLIC:L PR_SYSPOWER:L ID_TXT:L PR_LAMPNO:L ID_GRP:L ID_VG:L ID_IMG:L "
                 "ID_SKT:L ID_STATUS:L ID_LART:L PR_AUSF:T PR_LREFL:T PR_LABD:T PR_ZUB:T PR_MEANO:T PR_CMT:M PR_DATE:W "
                 "PR_SYMM:L PR_VERSION:L ID_INH:L+ PR_INHART:T+ PR_FACT:D+ PR_MH:D+ PR_EXP:L+ ID_M3D:L+ PR_LTYP:L+ "
                 "PR_DXPL:L+ PR_SHP:L+ PR_PLDIST:D+"},
    {"tCSV+", "ID_CSV:L CSV_ARTNO:T CSV_FILE:T CSV_CAT:T CSV_FACTORY:T CSV_NAME:T CSV_TEXT:M CSV_IMG:T CSV_SKT:T "
              "CSV_LEN:L CSV_WID:L CSV_H0:L CSV_H90:L CSV_H180:L CSV_H270:L CSV_ARTNO2:T+ CSV_TEXT07:M+ "
              "CSV_TEXT12:M+ CSV_TEXT16:M+ CSV_INHERIT:L+"},
};

// Row count for every table except tID, tLVK and tProdukt; reference columns cycle through 1..5 so
// that they always name an existing row.
constexpr int kReferenceRows = 5;

// Any letter not listed, 'T' included, maps to Text.
JetType TypeOf(char code)
{
    switch (code) {
    case 'L': return JetType::Long;
    case 'M': return JetType::Memo;
    case 'D': return JetType::Double;
    case 'W': return JetType::DateTime;
    default: return JetType::Text;
    }
}

// A column starting "ID_" holds a row id from another table, except in tID, whose extra ID_
// columns get the generic long values instead.
bool IsReference(const std::string &column, const std::string &table)
{
    return column.rfind("ID_", 0) == 0 && table != "tID";
}

}  // namespace

// Walks bytes 0x20..0xff; 0x7f, and any byte whose code point comes back as 0, are dropped. Each
// remaining code point is written as UTF-8 in one to three bytes: a code point of 0xE9 becomes
// 0xC3 0xA9.
std::string Windows1252Printables()
{
    std::string utf8;
    for (char32_t c = 0x20; c <= 0xff; ++c) {
        const char32_t code = c == 0x7f ? 0 : Windows1252CodePoint(std::uint8_t(c));
        if (code < 0x80 && code != 0) {
            utf8 += char(code);
        } else if (code >= 0x80 && code < 0x800) {
            // Two-byte form: the top five bits go after 0xC0 and the low six after 0x80.
            utf8 += char(0xc0 | (code >> 6));
            utf8 += char(0x80 | (code & 0x3f));
        } else if (code >= 0x800) {
            // Three-byte form, covering code points up to 0xFFFF: four, six and six bits.
            utf8 += char(0xe0 | (code >> 12));
            utf8 += char(0x80 | ((code >> 6) & 0x3f));
            utf8 += char(0x80 | (code & 0x3f));
        }
    }
    return utf8;
}

std::vector<JetTable> AccessCatalogueTables(const AccessCatalogueOptions &options)
{
    std::vector<JetTable> tables;
    // Encoded once and shared by every tLVK row, except the row chosen as undecodable.
    const std::string stored = EncodeStoredForm(options.distribution);
    for (const auto &[tableSpec, columnSpec] : kLayout) {
        // A table name ending in '+' is left out of the first layout and stored without the '+'.
        const bool addedTable = tableSpec.back() == '+';
        if (addedTable && options.firstLayout)
            continue;
        JetTable table{addedTable ? tableSpec.substr(0, tableSpec.size() - 1) : tableSpec, {}, {}};
        std::istringstream words(columnSpec);
        for (std::string word; words >> word;) {
            if (word.back() == '+' && options.firstLayout)
                continue;
            // The type letter is the character after the colon; a trailing '+' follows it and so
            // stays out of the name.
            const std::size_t colon = word.find(':');
            table.columns.push_back({word.substr(0, colon), TypeOf(word[colon + 1])});
        }
        // Only these two tables take options.products rows; tID has a single row.
        const bool main = table.name == "tLVK" || table.name == "tProdukt";
        const int rows = table.name == "tID" ? 1 : main ? options.products : kReferenceRows;
        for (int row = 1; row <= rows; ++row) {
            std::vector<JetValue> values;
            // The branches below are tested in order, so the first column is always the row id,
            // even when its name would match a later rule.
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                const JetColumn &column = table.columns[c];
                // ID_LVK is 0 in every row, and ID_LVKORI points each product at the tLVK row with
                // its own number. ID_IMG gets 999 on the dangling row; tImage has only 5 rows, so
                // no row matches it. LVK_DATA carries the bad text on the undecodable row.
                const std::string &name = column.name;
                // Reference columns take (row - 1) % 5 + 1, so row 7 gives 2. The third column of
                // row 4 is NULL unless an earlier rule took it. Longs are row * 37 + c, so row 2,
                // column 3 gives 77. Doubles are row + 0.25.
                if (c == 0)
                    values.emplace_back(std::int64_t(table.name == "tID" ? options.products : row));
                else if (name == "ID_LVK")
                    values.emplace_back(std::int64_t(0));
                else if (name == "ID_LVKORI")
                    values.emplace_back(std::int64_t(row));
                else if (name == "ID_IMG" && row == options.danglingPicture)
                    values.emplace_back(std::int64_t(999));
                else if (name == "ID_FMT")
                    values.emplace_back(std::int64_t(1));
                else if (name == "LVK_DATA")
                    values.emplace_back(row == options.undecodableDistribution ? std::string("not a stored form @@") : stored);
                else if (name == "LVK_BIN")
                    values.emplace_back(std::int64_t(0));
                else if (name == "LVK_COMPR")
                    values.emplace_back(std::int64_t(1));
                else if (IsReference(name, table.name))
                    values.emplace_back(std::int64_t((row - 1) % kReferenceRows + 1));
                else if (row == 4 && c == 2)
                    values.emplace_back();  // a NULL among the values
                else if (column.type == JetType::Long)
                    values.emplace_back(std::int64_t(row * 37 + std::int64_t(c)));
                else if (column.type == JetType::Double)
                    values.emplace_back(row + 0.25);
                else if (column.type == JetType::DateTime)
                    values.emplace_back(45000.0 + row + 0.5);  // noon of a day in 2023
                else if (column.type == JetType::Memo && row == 1 && name == "TXT_LUM07") {
                    // The memo repeats "name text\r\n" until the first repetition that brings it
                    // to at least 12000 characters.
                    std::string memo;
                    while (memo.size() < 12000)
                        memo += name + " " + options.text + "\r\n";
                    // Every other text is "NAME row", and the second column of row 1 also carries
                    // options.text.
                    values.emplace_back(memo);
                } else
                    values.emplace_back(name + " " + std::to_string(row) + (row == 1 && c == 1 ? " " + options.text : std::string()));
            }
            table.rows.push_back(std::move(values));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace brisel::test
