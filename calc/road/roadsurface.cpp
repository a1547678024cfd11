/*
 * Builds the reduced luminance coefficient tables of the road surfaces from compiled-in CSV text
 * and interpolates them. All tables are parsed together on the first lookup into grids whose row 0
 * holds the beta nodes, column 0 the tan gamma nodes, the corner cell q0 and the rest the r
 * values. Surfaces without a file have no table. RoadSurface copies one table, falling back to R3,
 * and Coefficient interpolates it in beta and then in tan gamma with three-point Lagrange weights,
 * clamped to the bracketing cells.
 */
#include "calc/road/roadsurface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "calc/common/embeddedtext.h"

namespace brisel {

namespace {

constexpr int kSurfaceCount = 10;

bool IsNClass(int surface) { return surface >= 5 && surface <= 8; }

std::string_view NextField(std::string_view &line)
{
    const size_t comma = line.find(',');
    const std::string_view field = line.substr(0, comma);
    // Without a comma the field is the rest of the line and the line becomes empty, so any further
    // fields read as empty.
    line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    return field;
}

float ParseNumber(std::string_view field, std::string_view table)
{
    // Trims leading spaces and trailing spaces and carriage returns, one character per pass.
    while (!field.empty() && (field.front() == ' ' || field.back() == '\r' || field.back() == ' '))
        field = field.front() == ' ' ? field.substr(1) : field.substr(0, field.size() - 1);
    if (field.empty())
        return 0.0f;  // not tabulated in the standard
    float value = 0.0f;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a number; trailing text is refused.
    if (error != std::errc() || end != field.data() + field.size())
        throw std::logic_error("road surface table " + std::string(table) + ": bad number '" +
                               std::string(field) + "'");
    return value;
}

// The compiled-in CSV: comment lines (#), a header naming the beta angles (beta_X), then one
// line per tan gamma with r x 10^4 for each beta.
RoadSurface::Table ParseTable(std::string_view name, std::string_view text, double q0)
{
    RoadSurface::Table table{};
    // The corner cell carries q0, since the header row leaves column 0 unparsed.
    table[0][0] = float(q0);
    int row = -1;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (line.empty() || line.front() == '#' || line == "\r")
            continue;
        // Checked before ++row, so a line past the last row throws instead of writing outside the
        // table.
        if (row >= RoadSurface::kRows - 1)
            throw std::logic_error("road surface table " + std::string(name) + ": too many rows");
        ++row;
        for (int column = 0; column < RoadSurface::kColumns; ++column) {
            std::string_view field = NextField(line);
            if (row == 0) {
                if (column > 0)
                    table[0][column] = ParseNumber(field.substr(field.find('_') + 1), name);
            } else {
                const float value = ParseNumber(field, name);
                // Column 0 holds tan gamma as written; the r cells are stored as r x 10^4 and
                // scaled back here.
                table[row][column] = column == 0 ? value : value * 1e-4f;
            }
        }
    }
    if (row != RoadSurface::kRows - 1)
        throw std::logic_error("road surface table " + std::string(name) + ": too few rows");
    return table;
}

// The compiled-in table of each surface that has one.
struct TableFile {
    int surface;
    std::string_view name;
};
constexpr TableFile kTableFiles[] = {{1, "rtable_R1"}, {2, "rtable_R2"}, {3, "rtable_R3"},
                                     {4, "rtable_R4"}, {kRoadSurfaceC1, "rtable_C1"},
                                     {kRoadSurfaceC2, "rtable_C2"}};

const RoadSurface::Table *LoadedTable(int surface)
{
    struct Tables {
        RoadSurface::Table cells[kSurfaceCount];
        bool present[kSurfaceCount] = {};
    };
    // Filled once; a table that fails to parse throws out of this first lookup.
    static const Tables tables = [] {
        Tables t;
        for (const TableFile &wanted : kTableFiles) {
            for (int i = 0; i < kRoadSurfaceTablesCount; ++i) {
                const EmbeddedText &file = kRoadSurfaceTables[i];
                if (file.name != wanted.name)
                    continue;
                t.cells[wanted.surface - 1] = ParseTable(file.name, file.text, RoadSurfaceQ0(wanted.surface));
                t.present[wanted.surface - 1] = true;
            }
        }
        return t;
    }();
    if (surface < 1 || surface > kSurfaceCount || !tables.present[surface - 1])
        return nullptr;
    return &tables.cells[surface - 1];
}

// Index of the last of count values (from first, step +1) not above x, at least first.
template <class At> int LastAtOrBelow(double x, int first, int count, At at)
{
    int i = first;
    // Nodes 0, 2 and 5 from index 1 with x 3: i moves to 2 and stops there, since 5 > 3. An x
    // below the first node still gives first.
    while (i + 1 < first + count && at(i + 1) <= x)
        ++i;
    return i;
}

// Three-point Lagrange weights at x for the nodes x0, x1, x2 (a weight with a zero
// denominator is 0).
struct Weights {
    double w0, w1, w2;
};

Weights Lagrange(double x, double x0, double x1, double x2)
{
    const double d1 = (x2 - x1) * (x1 - x0);
    const double d2 = (x2 - x1) * (x2 - x0);
    const double w1 = d1 != 0 ? (x - x0) * (x2 - x) / d1 : 0.0;
    const double w2 = d2 != 0 ? (x - x0) * (x - x1) / d2 : 0.0;
    // The weights sum to 1, so w0 takes what the other two leave.
    return {1.0 - w1 - w2, w1, w2};
}

double Between(double value, double a, double b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace

double RoadSurfaceQ0(int surface)
{
    static constexpr double q0[kSurfaceCount] = {0.10, 0.07, 0.07, 0.08, 1.0, 1.0, 1.0, 1.0, 0.10, 0.07};
    // Any number outside 1 to 10 gets R3's q0.
    return surface >= 1 && surface <= kSurfaceCount ? q0[surface - 1] : q0[kRoadSurfaceR3 - 1];
}

bool RoadSurfaceHasTable(int surface) { return LoadedTable(surface) != nullptr; }

std::string RoadSurfaceName(int surface)
{
    if (surface >= 1 && surface <= 4)
        return "R " + std::to_string(surface);
    if (IsNClass(surface))
        return "N " + std::to_string(surface - 4);
    if (surface == kRoadSurfaceC1 || surface == kRoadSurfaceC2)
        return "C " + std::to_string(surface - 8);
    return "?";
}

RoadSurfaceChoice ResolveRoadSurface(int surface, double q0)
{
    if (RoadSurfaceHasTable(surface))
        return {surface, q0, {}};
    RoadSurfaceChoice choice;
    choice.q0 = RoadSurfaceQ0(kRoadSurfaceR3);
    const std::string stored = IsNClass(surface) ? RoadSurfaceName(surface)
                                                 : "number " + std::to_string(surface);
    choice.message = "Road surface " + stored + " has no luminance coefficient table; R 3 is used.";
    return choice;
}

RoadSurface::RoadSurface() { SelectSurface(kRoadSurfaceR3); }

bool RoadSurface::SelectSurface(int surface)
{
    const Table *table = LoadedTable(surface);
    const bool found = table != nullptr;
    mSurface = found ? surface : kRoadSurfaceR3;
    // The fallback dereferences R3's table, so the constructor and every failed selection need R3
    // to be loaded.
    mTable = found ? *table : *LoadedTable(kRoadSurfaceR3);
    return found;
}

float RoadSurface::Coefficient(double beta, double t) const
{
    beta = std::fabs(beta);
    // Written with negations so that a NaN t or beta also gives 0.
    if (!(t >= 0.0) || t > 12.0 || !(beta <= 180.0))
        return 0.0f;
    const Table &m = mTable;
    // Bracketing nodes (b, b + 1) and the first of the three interpolation nodes.
    const int cb = LastAtOrBelow(beta, 1, kColumns - 2, [&](int c) { return m[0][c]; });
    const int rb = LastAtOrBelow(t, 1, kRows - 2, [&](int r) { return m[r][0]; });
    const int c0 = std::min(cb, kColumns - 3);
    const int r0 = std::min(rb, kRows - 3);
    const Weights wb = Lagrange(beta, m[0][c0], m[0][c0 + 1], m[0][c0 + 2]);
    double rows[3];
    for (int k = 0; k < 3; ++k) {
        const auto &row = m[r0 + k];
        const double v = wb.w0 * row[c0] + wb.w1 * row[c0 + 1] + wb.w2 * row[c0 + 2];
        // Clamping to the two bracketing cells keeps the quadratic from overshooting the tabulated
        // values.
        rows[k] = Between(v, row[cb], row[cb + 1]);
    }
    const Weights wt = Lagrange(t, m[r0][0], m[r0 + 1][0], m[r0 + 2][0]);
    const double v = wt.w0 * rows[0] + wt.w1 * rows[1] + wt.w2 * rows[2];
    // rb - r0 is 0 or 1: rb = kRows - 2 gives r0 = kRows - 3, and the clamp uses rows[1] and
    // rows[2].
    return float(Between(v, rows[rb - r0], rows[rb - r0 + 1]));
}

}  // namespace brisel
