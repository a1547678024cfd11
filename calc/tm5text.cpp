#include "calc/tm5text.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace brisel {

std::string Tm5Text(const TLUM32 &record)
{
    std::string text;
    for (const auto &row : record.Tm5UfPercent) {
        for (const uint8_t value : row)
            text += std::to_string(value) + '\t';
        text += "\r\n";
    }
    return text;
}

bool WriteTm5Text(const TLUM32 &record, const std::string &path, std::string &error)
{
    const std::string text = Tm5Text(record);
    const std::string temporary = path + ".tmp";
    FILE *file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = file && std::fclose(file) == 0 && written;
    std::error_code ec;
    if (written)
        std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace brisel
