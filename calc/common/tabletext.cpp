#include "calc/common/tabletext.h"

#include <stdexcept>
#include <string>

#include "calc/common/embeddedtext.h"

namespace brisel {

std::vector<TableRow> TableRows(std::string_view text)
{
    std::vector<TableRow> rows;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        TableRow fields;
        for (size_t comma; (comma = line.find(',')) != std::string_view::npos; line = line.substr(comma + 1))
            fields.push_back(line.substr(0, comma));
        fields.push_back(line);
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::vector<TableRow> OutdoorTableRows(std::string_view name)
{
    for (int i = 0; i < kOutdoorTablesCount; ++i)
        if (kOutdoorTables[i].name == name)
            return TableRows(kOutdoorTables[i].text);
    throw std::logic_error("no outdoor table " + std::string(name));
}

}  // namespace brisel
