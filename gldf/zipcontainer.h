// The zip of a GLDF container, kept in memory, through libzip. Reading is bounded: a container
// with too many entries or entries that unpack beyond the limits is refused before it is read,
// and an entry that unpacks to more than its header states is refused while it is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

struct ZipEntry {
    std::string name;   // UTF-8, as stored (names in code page 437 are converted)
    std::string bytes;
};

struct ZipLimits {
    size_t entries = 2000;
    uint64_t entryBytes = uint64_t(64) << 20;
    uint64_t totalBytes = uint64_t(256) << 20;
};

// The entries as a zip archive (deflated, names marked UTF-8); false with the reason.
bool WriteZip(const std::vector<ZipEntry> &entries, std::string &zip, std::string &error);

// Every file entry of the archive (folder entries are passed over); false with the reason when
// the bytes are no zip, break a limit or an entry cannot be unpacked.
bool ReadZip(std::string_view zip, std::vector<ZipEntry> &entries, std::string &error, const ZipLimits &limits = {});

}  // namespace brisel
