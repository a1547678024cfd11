// Reading a GLDF container from the disk, within a size limit.
#pragma once

#include <string>

namespace brisel {

constexpr size_t kMaxGldfFileBytes = size_t(256) << 20;

// The bytes of the file; false with the reason when it cannot be read or is larger than the limit.
bool ReadGldfFile(const std::string &path, std::string &bytes, std::string &error);

}  // namespace brisel
