/*
 * Judges a result's figures against the lighting classes parsed from the compiled-in class table,
 * one list per kind M, C and P, kept in the table's order with the best first. A class is met when
 * all of its limits are met. The verdict for a kind is the first met class, plus, when that class
 * is not the first, the first limit of the class just above it that the figures miss, both as
 * parts and as text. Lookups by name take the kind from the name's first letter.
 */
#include "calc/road/roadclasses.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "calc/common/embeddedtext.h"
#include "calc/common/tabletext.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

// One limit of a class: the figure it bounds, as the table writes it.
struct Limit {
    const char *figure;
    double RoadFigures::*value;
    double bound;
    std::string text;  // the bound as written, for the messages
    bool atMost;       // TI: at most the bound; every other figure at least
};

struct RoadClass {
    std::string name;
    std::vector<Limit> limits;
};

struct Column {
    const char *figure;
    double RoadFigures::*value;
    bool atMost;
};

// The columns of a kind in the order the table writes them after the class name; any kind other
// than 'M' or 'C' gets the P columns.
const std::vector<Column> &ColumnsOf(char kind)
{
    static const std::vector<Column> m = {{"L", &RoadFigures::luminance, false}, {"Uo", &RoadFigures::uo, false},
                                          {"Ul", &RoadFigures::ul, false}, {"TI", &RoadFigures::ti, true},
                                          {"REI", &RoadFigures::rei, false}};
    static const std::vector<Column> c = {{"E", &RoadFigures::illuminance, false}, {"Uo", &RoadFigures::uoE, false}};
    static const std::vector<Column> p = {{"E", &RoadFigures::illuminance, false},
                                          {"Emin", &RoadFigures::minimum, false}};
    return kind == 'M' ? m : kind == 'C' ? c : p;
}

// The classes of one kind in the table's order, best first.
std::vector<RoadClass> ParseTable(char kind)
{
    std::vector<RoadClass> classes;
    // Every table row is read for each kind; rows whose name does not start with the kind's letter
    // are skipped.
    for (const TableRow &fields : TableRows(kRoadClassTables[0].text)) {
        if (fields[0].empty() || fields[0].front() != kind)
            continue;
        const std::vector<Column> &columns = ColumnsOf(kind);
        // A row must hold the name plus one bound per column, else the table is refused rather
        // than read with its limits shifted.
        if (fields.size() != columns.size() + 1)
            throw std::logic_error("road class table: wrong number of fields in " + std::string(fields[0]));
        RoadClass entry{std::string(fields[0]), {}};
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::optional<double> bound = ParseDouble(fields[i + 1]);
            if (!bound)
                throw std::logic_error("road class table: no number in " + std::string(fields[0]));
            entry.limits.push_back({columns[i].figure, columns[i].value, *bound, std::string(fields[i + 1]),
                                    columns[i].atMost});
        }
        classes.push_back(std::move(entry));
    }
    return classes;
}

const std::vector<RoadClass> &Table(char kind)
{
    // The first call of any kind parses all three lists; a malformed table throws std::logic_error
    // out of that call.
    static const std::vector<RoadClass> m = ParseTable('M'), c = ParseTable('C'), p = ParseTable('P');
    return kind == 'M' ? m : kind == 'C' ? c : p;
}

bool Meets(const RoadFigures &f, const Limit &limit)
{
    const double value = f.*limit.value;
    // NaN compares false either way, so a missing figure meets no limit, whether at-most or
    // at-least.
    return limit.atMost ? value <= limit.bound : value >= limit.bound;
}

// The first limit of the class the figures miss.
RoadClassMiss Missed(const RoadFigures &f, const RoadClass &entry)
{
    for (const Limit &limit : entry.limits) {
        if (Meets(f, limit))
            continue;
        RoadClassMiss miss{entry.name, limit.figure, f.*limit.value, 0, limit.bound, 0, limit.atMost};
        // Decimals as written: the bound text "0.70" gives 2, and "5", with no point, gives 0.
        const size_t point = limit.text.find('.');
        miss.boundDecimals = point == std::string::npos ? 0 : int(limit.text.size() - point - 1);
        // The figure with the decimals of the bound, more where it would look equal to it.
        miss.decimals = std::max(1, miss.boundDecimals);
        // Widens the figure until it no longer reads like the bound, stopping at 6 decimals even
        // if the two still read alike.
        while (miss.decimals < 6 && FormatFixed(miss.value, miss.decimals) == FormatFixed(limit.bound, miss.decimals))
            ++miss.decimals;
        return miss;
    }
    // All limits met: an empty miss, which MissText turns into an empty text.
    return {};
}

std::string MissText(const RoadClassMiss &miss)
{
    if (miss.missed.empty())
        return {};
    const std::string shown = std::isfinite(miss.value) ? FormatFixed(miss.value, miss.decimals) : std::string("--");
    return miss.missed + " missed by " + miss.figure + " " + shown + (miss.atMost ? " > " : " < ")
           + FormatFixed(miss.bound, miss.boundDecimals);
}

bool MeetsAll(const RoadFigures &f, const RoadClass &entry)
{
    for (const Limit &limit : entry.limits)
        if (!Meets(f, limit))
            return false;
    return true;
}

RoadClassVerdict Judge(const RoadFigures &f, char kind)
{
    const std::vector<RoadClass> &classes = Table(kind);
    RoadClassVerdict verdict;
    for (size_t i = 0; i < classes.size(); ++i) {
        if (!MeetsAll(f, classes[i]))
            continue;
        verdict.best = classes[i].name;
        // Only a class below the first has a better one to report against; for the first, miss and
        // limiting stay empty.
        if (i > 0)
            verdict.miss = Missed(f, classes[i - 1]);
        verdict.limiting = MissText(verdict.miss);
        return verdict;
    }
    // No class met: best stays empty and the miss is reported against the lowest class.
    verdict.miss = Missed(f, classes.back());
    verdict.limiting = MissText(verdict.miss);
    return verdict;
}

const RoadClass *Find(std::string_view name)
{
    if (name.empty())
        return nullptr;
    // The first letter picks the table, so a name starting with neither M nor C is looked up among
    // the P classes.
    for (const RoadClass &entry : Table(name.front()))
        if (entry.name == name)
            return &entry;
    return nullptr;
}

}  // namespace

RoadClasses ClassifyRoad(const RoadFigures &figures)
{
    return {Judge(figures, 'M'), Judge(figures, 'C'), Judge(figures, 'P')};
}

bool IsRoadClass(std::string_view name) { return Find(name) != nullptr; }

bool MeetsRoadClass(const RoadFigures &figures, std::string_view name)
{
    const RoadClass *entry = Find(name);
    return entry && MeetsAll(figures, *entry);
}

}  // namespace brisel
