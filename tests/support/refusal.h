// Damaged inputs for the readers: byte patches and the check that a reader refuses them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brisel::test {

struct RefusalCase {
    const char *what;
    std::string bytes;
    bool message;  // refused with a message naming the file (else silently)
};

// Each case is written to a file and read with the reader of hint: it must be refused.
void ExpectRefused(int hint, const std::string &fileName, const std::vector<RefusalCase> &cases);

// bytes with the bytes at `at` replaced (nothing happens past the end).
std::string Patched(std::string bytes, size_t at, std::string_view with);
std::string PatchedU16(std::string bytes, size_t at, uint16_t value);

}  // namespace brisel::test
