#include "support/jetwriter.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace brisel::test {

namespace {

// What differs between the two page layouts.
struct Layout {
    std::size_t page;          // bytes
    std::size_t dataHeader;    // type, 1, free space, owner, (Jet 4: unknown,) row count
    std::size_t columnsStart;  // the first column entry of a table definition
    std::size_t columnEntry;
    bool wide;                 // Jet 4: two-byte row fields and names, UCS-2 texts; Jet 3: one byte, Windows-1252
    std::size_t maskedHeader;  // bytes of the definition page masked from 0x18
    std::uint32_t typeZeroPages;  // pages a usage map holds in itself
    std::uint32_t mapPointers;    // bitmap pages a type 1 usage map may point to
};
constexpr Layout kJet3{2048, 10, 43, 18, false, 126, 16000, 33};
constexpr Layout kJet4{4096, 14, 63, 25, true, 128, 32000, 17};
constexpr std::size_t kInlineLimit = 64;  // long values kept in the row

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

void Append8(std::string &out, std::uint32_t value)
{
    out += char(value & 0xff);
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

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string &utf8)
{
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = std::uint8_t(utf8[i]);
        const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
        char32_t code = extra ? lead & (0x3f >> extra) : lead;
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (std::uint8_t(utf8[i + k]) & 0x3f);
        i += extra + 1;
        codes.push_back(code);
    }
    return codes;
}

// UTF-8 to UCS-2 little-endian (code points beyond the BMP as surrogate pairs).
std::string Ucs2(const std::string &utf8)
{
    std::string out;
    for (char32_t code : CodePoints(utf8)) {
        if (code > 0xffff) {
            code -= 0x10000;
            Append16(out, 0xd800 + (code >> 10));
            code = 0xdc00 + (code & 0x3ff);
        }
        Append16(out, code);
    }
    return out;
}

// UTF-8 to Windows-1252; what it lacks becomes '?'.
std::string Windows1252(const std::string &utf8)
{
    std::string out;
    for (const char32_t code : CodePoints(utf8)) {
        char byte = '?';
        for (unsigned c = 0; c < 0x100; ++c)
            if (Windows1252CodePoint(std::uint8_t(c)) == code && code != 0)
                byte = char(c);
        out += code == 0 ? '\0' : byte;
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
    explicit Writer(const Layout &layout) : L(layout) {}

    std::uint32_t NewPage(std::uint8_t type)
    {
        mPages.emplace_back(L.page, 0);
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
        Put16(At(page), 2, std::uint32_t(L.page - L.dataHeader));
        return page;
    }

    // Adds a row to a data page; its row number, or -1 when it does not fit.
    int AddRow(std::uint32_t page, const std::string &row)
    {
        Page &p = At(page);
        const std::size_t count = L.dataHeader - 2;
        const std::size_t rows = p[count] | (p[count + 1] << 8);
        const std::size_t top = rows ? std::size_t(p[L.dataHeader + 2 * (rows - 1)] | (p[L.dataHeader + 2 * (rows - 1) + 1] << 8))
                                     : L.page;
        if (L.dataHeader + 2 * (rows + 1) + row.size() > top)
            return -1;
        const std::size_t start = top - row.size();
        std::copy(row.begin(), row.end(), p.begin() + std::ptrdiff_t(start));
        Put16(p, L.dataHeader + 2 * rows, std::uint32_t(start));
        Put16(p, count, std::uint32_t(rows + 1));
        Put16(p, 2, std::uint32_t(start - L.dataHeader - 2 * (rows + 1)));
        return int(rows);
    }

    // The 12-byte head of a long value, followed by the value when it is kept in the row.
    std::string LongValue(const std::string &bytes)
    {
        const std::size_t single = L.page - L.dataHeader - 2;  // one LVAL row
        const std::size_t chunk = single - 4;                  // a chained LVAL row
        std::string head;
        if (bytes.size() <= kInlineLimit) {
            Append32(head, std::uint32_t(bytes.size()) | 0x80000000u);
            Append32(head, 0);
            Append32(head, 0);
            return head + bytes;
        }
        const auto lval = std::uint32_t('L' | 'V' << 8 | 'A' << 16 | 'L' << 24);
        if (bytes.size() <= single) {
            const std::uint32_t page = NewDataPage(lval);
            AddRow(page, bytes);
            Append32(head, std::uint32_t(bytes.size()) | 0x40000000u);
            Append32(head, page << 8);
            Append32(head, 0);
            return head;
        }
        const std::size_t chunks = (bytes.size() + chunk - 1) / chunk;
        std::vector<std::uint32_t> pages;
        for (std::size_t i = 0; i < chunks; ++i)
            pages.push_back(NewDataPage(lval));
        for (std::size_t i = 0; i < chunks; ++i) {
            std::string row;
            Append32(row, i + 1 < chunks ? pages[i + 1] << 8 : 0);
            row += bytes.substr(i * chunk, chunk);
            AddRow(pages[i], row);
        }
        Append32(head, std::uint32_t(bytes.size()));
        Append32(head, pages[0] << 8);
        Append32(head, 0);
        return head;
    }

    std::string Text(const std::string &utf8) const { return L.wide ? Ucs2(utf8) : Windows1252(utf8); }

    std::string Row(const JetTable &table, const std::vector<JetValue> &values)
    {
        const std::size_t columns = table.columns.size();
        const std::size_t field = L.wide ? 2 : 1;  // num_cols, eod, offsets, var_len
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
            offsets.push_back(std::uint32_t(field + fixedSize + variable.size()));
            if (const auto *bytes = std::get_if<std::string>(&value)) {
                const std::string stored = type == JetType::Ole ? *bytes : Text(*bytes);
                variable += type == JetType::Text ? stored : LongValue(stored);
            }
        }
        const auto eod = std::uint32_t(field + fixedSize + variable.size());
        std::string row;
        (L.wide ? Append16 : Append8)(row, std::uint32_t(columns));
        row += fixed + variable;
        if (L.wide) {
            Append16(row, eod);
            for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
                Append16(row, *it);
            Append16(row, std::uint32_t(offsets.size()));
        } else {
            // One-byte offsets: the jump table holds, for each 256 bytes of the row, the first
            // offset (eod counting as the one after the last) that lies beyond them.
            offsets.push_back(eod);
            const std::size_t rest = 1 + (offsets.size() - 1) + 1 + nulls.size();  // eod, offsets, var_len, nulls
            std::size_t jumps = 0;
            while ((row.size() + rest + jumps - 1) / 256 > jumps)
                ++jumps;
            Append8(row, eod);
            for (std::size_t i = offsets.size() - 1; i-- > 0;)
                Append8(row, offsets[i]);
            for (std::size_t j = jumps; j >= 1; --j) {
                std::uint32_t first = 0xff;
                for (std::size_t i = offsets.size(); i-- > 0;)
                    if (offsets[i] >= 256 * j)
                        first = std::uint32_t(i);
                Append8(row, first);
            }
            Append8(row, std::uint32_t(offsets.size() - 1));
        }
        row += nulls;
        if (L.dataHeader + 2 + row.size() > L.page)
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
        // Where the fields of a column entry and of the definition block lie in each layout.
        const std::size_t colNum = L.wide ? 5 : 1, sort = L.wide ? 11 : 7, flags = L.wide ? 15 : 13,
                          fixedAt = L.wide ? 21 : 14;
        const std::size_t block = L.wide ? 20 : 0;  // Jet 4 has 20 more bytes before the table type
        std::size_t fixedOffset = 0;
        std::uint32_t variableIndex = 0;
        std::string names;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const JetColumn &column = table.columns[i];
            const std::size_t at = L.columnsStart + L.columnEntry * i;
            const bool fixed = IsFixed(column.type);
            const bool text = !fixed && column.type != JetType::Ole;
            p[at] = std::uint8_t(column.type);
            Put16(p, at + colNum, std::uint32_t(i));
            Put16(p, at + colNum + 2, fixed ? 0 : variableIndex++);
            Put16(p, at + colNum + 4, std::uint32_t(i));
            if (text)
                Put16(p, at + sort, 0x409);
            if (text && !L.wide)
                Put16(p, at + sort + 2, 1252);
            p[at + flags] = fixed ? 0x03 : 0x02;
            Put16(p, at + fixedAt, std::uint32_t(fixed ? fixedOffset : 0));
            Put16(p, at + fixedAt + 2,
                  std::uint32_t(fixed ? FixedSize(column.type) : column.type == JetType::Text ? (L.wide ? 510 : 255) : 0));
            if (fixed)
                fixedOffset += FixedSize(column.type);
            const std::string name = Text(column.name);
            (L.wide ? Append16 : Append8)(names, std::uint32_t(name.size()));
            names += name;
        }
        Append16(names, 0xffff);
        const std::size_t end = L.columnsStart + L.columnEntry * table.columns.size() + names.size();
        if (end > L.page)
            throw std::invalid_argument("definition of " + table.name + " larger than a page");
        std::copy(names.begin(), names.end(), p.begin() + std::ptrdiff_t(end - names.size()));
        if (L.wide) {
            Put16(p, 2, std::uint32_t(L.page - end - 8));
        } else {
            p[2] = 'V';
            p[3] = 'C';
        }
        Put32(p, 8, std::uint32_t(end - 8));
        Put32(p, L.wide ? 16 : 12, std::uint32_t(table.rows.size()));
        p[20 + block] = system ? 0x53 : 0x4e;
        Put16(p, 21 + block, std::uint32_t(table.columns.size()));
        Put16(p, 23 + block, variableIndex);
        Put16(p, 25 + block, std::uint32_t(table.columns.size()));
        Put32(p, 35 + block, usageMap);
        Put32(p, 39 + block, usageMap);
    }

    std::string Bytes() const
    {
        std::string out;
        out.reserve(mPages.size() * L.page);
        for (const Page &page : mPages)
            out.append(page.begin(), page.end());
        return out;
    }

    const Layout &L;

private:
    std::vector<Page> mPages;
};

// Jet's mask of the definition page: RC4 with a fixed key.
void MaskHeader(Page &page, std::size_t bytes)
{
    const std::array<std::uint8_t, 4> key = {0xc7, 0xda, 0x39, 0x6b};
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = std::uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < bytes; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        page[0x18 + n] ^= s[(s[i] + s[j]) & 0xff];
    }
}

void WriteHeader(Page &page, const Layout &layout)
{
    page[0] = 0x00;
    page[1] = 0x01;
    const char magic[] = "Standard Jet DB";
    std::copy(magic, magic + sizeof magic, page.begin() + 4);
    page[0x14] = layout.wide ? 0x01 : 0x00;
    Put16(page, 0x3c, 1252);
    if (layout.wide)
        Put32(page, 0x6e, 0x409);
    else
        Put16(page, 0x3a, 0x409);
    MaskHeader(page, layout.maskedHeader);
}

std::string WriteJet(const std::vector<JetTable> &tables, const Layout &layout)
{
    Writer writer(layout);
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
    const auto bitsPerPage = std::uint32_t((layout.page - 4) * 8);
    const std::uint32_t bitmapPages = (mapped + bitsPerPage - 1) / bitsPerPage;
    if (bitmapPages > layout.mapPointers)
        throw std::invalid_argument("file too large for the usage maps");
    std::vector<std::uint32_t> maps;
    std::uint32_t mapPage = writer.NewDataPage(0);
    for (const auto &pages : owned) {
        std::string map;
        if (mapped <= layout.typeZeroPages) {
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
                Page &bitmap = writer.At(bitmaps[page / bitsPerPage]);
                const std::uint32_t bit = page % bitsPerPage;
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
    WriteHeader(writer.At(0), layout);
    return writer.Bytes();
}

}  // namespace

char32_t Windows1252CodePoint(std::uint8_t byte)
{
    // 0x80 to 0x9F; 0 where Windows-1252 has no character.
    constexpr char32_t kHigh[32] = {0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                    0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017d, 0,
                                    0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                    0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};
    return byte >= 0x80 && byte < 0xa0 ? kHigh[byte - 0x80] : char32_t(byte);
}

std::string WriteJet4(const std::vector<JetTable> &tables)
{
    return WriteJet(tables, kJet4);
}

std::string WriteJet3(const std::vector<JetTable> &tables)
{
    return WriteJet(tables, kJet3);
}

}  // namespace brisel::test
