#include "gldf/gldffile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace brisel {

bool ReadGldfFile(const std::string &path, std::string &bytes, std::string &error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, size_t(in.gcount()));
        if (bytes.size() > kMaxGldfFileBytes) {
            error = "larger than " + std::to_string(kMaxGldfFileBytes >> 20) + " MB";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace brisel
