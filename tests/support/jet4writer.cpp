#include "support/jet4writer.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace brisel::test {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kDataHeader = 14;  // type, 1, free space, owner, unknown, row count
constexpr std::size_t kColumnEntry = 25;
constexpr std::size_t kColumnsStart = 63;
constexpr std::size_t kInlineLimit = 64;                         // long values kept in the row
constexpr std::size_t kSingleLimit = kPage - kDataHeader - 2;    // one LVAL row
constexpr std::size_t kChainChunk = kPage - kDataHeader - 2 - 4; // a chained LVAL row

using Page = std::vector<std::uint8_t>;

void Put16(Page &page, std::size_t at, std::uint32_t value)
{
    page[at] = std::uint8_t(value);
    page[at + 1] = std::uint8_t(value >> 8);
}

void Put32(Page &page, std::size_t at, std::uint32_t value)
{
    Put16(page, at, value);
    Put16(page, at + 2, value >> 16);
}

void Append16(std::string &out, std::uint32_t value)
{
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

void Append32(std::string &out, std::uint32_t value)
{
    Append16(out, value);
    Append16(out, value >> 16);
}

// UTF-8 to UCS-2 little-endian (code points beyond the BMP as surrogate pairs).
std::string Ucs2(const std::string &utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = std::uint8_t(utf8[i]);
        const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
        std::uint32_t code = extra ? lead & (0x3f >> extra) : lead;
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (std::uint8_t(utf8[i + k]) & 0x3f);
        i += extra + 1;
        if (code > 0xffff) {
            code -= 0x10000;
            Append16(out, 0xd800 + (code >> 10));
            code = 0xdc00 + (code & 0x3ff);
        }
        Append16(out, code);
    }
    return out;
}

bool IsFixed(JetType type)
{
    return type != JetType::Text && type != JetType::Memo && type != JetType::Ole;
}

std::size_t FixedSize(JetType type)
{
    switch (type) {
    case JetType::Byte: return 1;
    case JetType::Int: return 2;
    case JetType::Long: return 4;
    default: return 8;
    }
}

class Writer {
public:
    std::uint32_t NewPage(std::uint8_t type)
    {
        mPages.emplace_back(kPage, 0);
        mPages.back()[0] = type;
        mPages.back()[1] = 1;
        return std::uint32_t(mPages.size() - 1);
    }

    Page &At(std::uint32_t page) { return mPages[page]; }
    std::uint32_t Count() const { return std::uint32_t(mPages.size()); }

    // A data page owned by owner (a table definition page, or the word "LVAL").
    std::uint32_t NewDataPage(std::uint32_t owner)
    {
        const std::uint32_t page = NewPage(0x01);
        Put32(At(page), 4, owner);
        Put16(At(page), 2, kPage - kDataHeader);
        return page;
    }

    // Adds a row to a data page; its row number, or -1 when it does not fit.
    int AddRow(std::uint32_t page, const std::string &row)
    {
        Page &p = At(page);
        const std::size_t rows = p[12] | (p[13] << 8);
        const std::size_t top = rows ? std::size_t(p[kDataHeader + 2 * (rows - 1)] | (p[kDataHeader + 2 * (rows - 1) + 1] << 8))
                                     : kPage;
        if (kDataHeader + 2 * (rows + 1) + row.size() > top)
            return -1;
        const std::size_t start = top - row.size();
        std::copy(row.begin(), row.end(), p.begin() + std::ptrdiff_t(start));
        Put16(p, kDataHeader + 2 * rows, std::uint32_t(start));
        Put16(p, 12, std::uint32_t(rows + 1));
        Put16(p, 2, std::uint32_t(start - kDataHeader - 2 * (rows + 1)));
        return int(rows);
    }

    // The 12-byte head of a long value, followed by the value when it is kept in the row.
    std::string LongValue(const std::string &bytes)
    {
        std::string head;
        if (bytes.size() <= kInlineLimit) {
            Append32(head, std::uint32_t(bytes.size()) | 0x80000000u);
            Append32(head, 0);
            Append32(head, 0);
            return head + bytes;
        }
        const auto lval = std::uint32_t('L' | 'V' << 8 | 'A' << 16 | 'L' << 24);
        if (bytes.size() <= kSingleLimit) {
            const std::uint32_t page = NewDataPage(lval);
            AddRow(page, bytes);
            Append32(head, std::uint32_t(bytes.size()) | 0x40000000u);
            Append32(head, page << 8);
            Append32(head, 0);
            return head;
        }
        const std::size_t chunks = (bytes.size() + kChainChunk - 1) / kChainChunk;
        std::vector<std::uint32_t> pages;
        for (std::size_t i = 0; i < chunks; ++i)
            pages.push_back(NewDataPage(lval));
        for (std::size_t i = 0; i < chunks; ++i) {
            std::string row;
            Append32(row, i + 1 < chunks ? pages[i + 1] << 8 : 0);
            row += bytes.substr(i * kChainChunk, kChainChunk);
            AddRow(pages[i], row);
        }
        Append32(head, std::uint32_t(bytes.size()));
        Append32(head, pages[0] << 8);
        Append32(head, 0);
        return head;
    }

    std::string Row(const JetTable &table, const std::vector<JetValue> &values)
    {
        const std::size_t columns = table.columns.size();
        std::string fixed;
        std::string variable;
        std::vector<std::uint32_t> offsets;
        std::string nulls((columns + 7) / 8, '\0');
        std::size_t fixedSize = 0;
        for (const JetColumn &column : table.columns)
            if (IsFixed(column.type))
                fixedSize += FixedSize(column.type);
        for (std::size_t i = 0; i < columns; ++i) {
            const JetType type = table.columns[i].type;
            const JetValue &value = i < values.size() ? values[i] : JetValue{};
            const bool present = !std::holds_alternative<std::monostate>(value);
            if (present)
                nulls[i / 8] = char(nulls[i / 8] | (1 << (i % 8)));
            if (IsFixed(type)) {
                std::string bytes(FixedSize(type), '\0');
                if (const auto *integer = std::get_if<std::int64_t>(&value))
                    for (std::size_t b = 0; b < bytes.size(); ++b)
                        bytes[b] = char((std::uint64_t(*integer) >> (8 * b)) & 0xff);
                if (const auto *number = std::get_if<double>(&value))
                    std::memcpy(bytes.data(), number, sizeof(double));
                fixed += bytes;
                continue;
            }
            offsets.push_back(std::uint32_t(2 + fixedSize + variable.size()));
            if (const auto *bytes = std::get_if<std::string>(&value)) {
                const std::string stored = type == JetType::Ole ? *bytes : Ucs2(*bytes);
                variable += type == JetType::Text ? stored : LongValue(stored);
            }
        }
        std::string row;
        Append16(row, std::uint32_t(columns));
        row += fixed + variable;
        Append16(row, std::uint32_t(2 + fixedSize + variable.size()));  // eod
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
            Append16(row, *it);
        Append16(row, std::uint32_t(offsets.size()));
        row += nulls;
        if (kDataHeader + 2 + row.size() > kPage)
            throw std::invalid_argument("row of " + table.name + " larger than a page");
        return row;
    }

    // Writes the rows on data pages of their own; the pages used.
    std::vector<std::uint32_t> WriteRows(const JetTable &table, std::uint32_t definition)
    {
        std::vector<std::uint32_t> used;
        for (const auto &values : table.rows) {
            const std::string row = Row(table, values);
            if (used.empty() || AddRow(used.back(), row) < 0) {
                used.push_back(NewDataPage(definition));
                AddRow(used.back(), row);
            }
        }
        return used;
    }

    void WriteDefinition(std::uint32_t page, const JetTable &table, bool system, std::uint32_t usageMap)
    {
        Page &p = At(page);
        std::size_t fixedOffset = 0;
        std::uint32_t variableIndex = 0;
        std::string names;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const JetColumn &column = table.columns[i];
            const std::size_t at = kColumnsStart + kColumnEntry * i;
            const bool fixed = IsFixed(column.type);
            p[at] = std::uint8_t(column.type);
            Put16(p, at + 5, std::uint32_t(i));
            Put16(p, at + 7, fixed ? 0 : variableIndex++);
            Put16(p, at + 9, std::uint32_t(i));
            if (!fixed && column.type != JetType::Ole)
                Put16(p, at + 11, 0x409);
            p[at + 15] = fixed ? 0x03 : 0x02;
            Put16(p, at + 21, std::uint32_t(fixed ? fixedOffset : 0));
            Put16(p, at + 23, std::uint32_t(fixed ? FixedSize(column.type) : column.type == JetType::Text ? 510 : 0));
            if (fixed)
                fixedOffset += FixedSize(column.type);
            const std::string name = Ucs2(column.name);
            Append16(names, std::uint32_t(name.size()));
            names += name;
        }
        Append16(names, 0xffff);
        const std::size_t end = kColumnsStart + kColumnEntry * table.columns.size() + names.size();
        if (end > kPage)
            throw std::invalid_argument("definition of " + table.name + " larger than a page");
        std::copy(names.begin(), names.end(), p.begin() + std::ptrdiff_t(end - names.size()));
        Put16(p, 2, std::uint32_t(kPage - end - 8));
        Put32(p, 8, std::uint32_t(end - 8));
        Put32(p, 16, std::uint32_t(table.rows.size()));
        p[40] = system ? 0x53 : 0x4e;
        Put16(p, 41, std::uint32_t(table.columns.size()));
        Put16(p, 43, variableIndex);
        Put16(p, 45, std::uint32_t(table.columns.size()));
        Put32(p, 55, usageMap);
        Put32(p, 59, usageMap);
    }

    std::string Bytes() const
    {
        std::string out;
        out.reserve(mPages.size() * kPage);
        for (const Page &page : mPages)
            out.append(page.begin(), page.end());
        return out;
    }

private:
    std::vector<Page> mPages;
};

// Jet's mask of the definition page: RC4 with a fixed key.
void MaskHeader(Page &page)
{
    const std::array<std::uint8_t, 4> key = {0xc7, 0xda, 0x39, 0x6b};
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = std::uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < 128; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        page[0x18 + n] ^= s[(s[i] + s[j]) & 0xff];
    }
}

void WriteHeader(Page &page)
{
    page[0] = 0x00;
    page[1] = 0x01;
    const char magic[] = "Standard Jet DB";
    std::copy(magic, magic + sizeof magic, page.begin() + 4);
    page[0x14] = 0x01;
    Put16(page, 0x3c, 1252);
    Put32(page, 0x6e, 0x409);
    MaskHeader(page);
}

}  // namespace

std::string WriteJet4(const std::vector<JetTable> &tables)
{
    Writer writer;
    writer.NewPage(0x00);
    writer.NewDataPage(0);
    const std::uint32_t catalogPage = writer.NewPage(0x02);
    std::vector<std::uint32_t> definitions;
    for (std::size_t i = 0; i < tables.size(); ++i)
        definitions.push_back(writer.NewPage(0x02));

    JetTable catalog{"MSysObjects",
                     {{"Id", JetType::Long},
                      {"ParentId", JetType::Long},
                      {"Name", JetType::Text},
                      {"Type", JetType::Int},
                      {"Flags", JetType::Long},
                      {"LvProp", JetType::Ole}},
                     {}};
    catalog.rows.push_back({std::int64_t(catalogPage), std::int64_t(0x0f000000), std::string("MSysObjects"),
                            std::int64_t(1), std::int64_t(0x80000002u), {}});
    for (std::size_t i = 0; i < tables.size(); ++i)
        catalog.rows.push_back({std::int64_t(definitions[i]), std::int64_t(0x0f000000), tables[i].name, std::int64_t(1),
                                std::int64_t(0), {}});

    std::vector<std::vector<std::uint32_t>> owned{writer.WriteRows(catalog, catalogPage)};
    for (std::size_t i = 0; i < tables.size(); ++i)
        owned.push_back(writer.WriteRows(tables[i], definitions[i]));

    // The usage maps, each a row of bits over every page the file has before the maps (type 0),
    // or beyond 32,000 pages a row of pointers to bitmap pages (type 1).
    const std::uint32_t mapped = writer.Count();
    constexpr std::uint32_t kBitmapPages = (kPage - 4) * 8;
    const std::uint32_t bitmapPages = (mapped + kBitmapPages - 1) / kBitmapPages;
    if (bitmapPages > 17)
        throw std::invalid_argument("file too large for the usage maps");
    std::vector<std::uint32_t> maps;
    std::uint32_t mapPage = writer.NewDataPage(0);
    for (const auto &pages : owned) {
        std::string map;
        if (mapped <= 32000) {
            map.assign(5 + (mapped + 7) / 8, '\0');
            for (std::uint32_t page : pages)
                map[5 + page / 8] = char(map[5 + page / 8] | (1 << (page % 8)));
        } else {
            map = "\x01";
            std::vector<std::uint32_t> bitmaps;
            for (std::uint32_t i = 0; i < bitmapPages; ++i) {
                bitmaps.push_back(writer.NewPage(0x05));
                Append32(map, bitmaps.back());
            }
            for (std::uint32_t page : pages) {
                Page &bitmap = writer.At(bitmaps[page / kBitmapPages]);
                const std::uint32_t bit = page % kBitmapPages;
                bitmap[4 + bit / 8] = std::uint8_t(bitmap[4 + bit / 8] | (1 << (bit % 8)));
            }
        }
        int row = writer.AddRow(mapPage, map);
        if (row < 0) {
            mapPage = writer.NewDataPage(0);
            row = writer.AddRow(mapPage, map);
        }
        maps.push_back(mapPage << 8 | std::uint32_t(row));
    }
    writer.WriteDefinition(catalogPage, catalog, true, maps[0]);
    for (std::size_t i = 0; i < tables.size(); ++i)
        writer.WriteDefinition(definitions[i], tables[i], false, maps[i + 1]);
    WriteHeader(writer.At(0));
    return writer.Bytes();
}

}  // namespace brisel::test
