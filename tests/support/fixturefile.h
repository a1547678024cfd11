// Fixture files under tests/data.
#pragma once

#include <string>

namespace brisel::test {

// Full path of a file under tests/data.
std::string FixturePath(const std::string &relative);
// Full path of a photometric file of the readers' fixtures, tests/data/formats.
std::string FormatFixture(const std::string &name);
// Bytes of a file (empty when it cannot be read).
std::string ReadBytes(const std::string &path);
// Path of NAME in this test program's own temporary folder, which is created on first use and
// removed when the program ends; runs of the suite side by side never meet there.
std::string TempPath(const std::string &name);
// Writes bytes to a fresh file in that folder and returns its path.
std::string WriteTempFile(const std::string &name, const std::string &bytes);

}  // namespace brisel::test
