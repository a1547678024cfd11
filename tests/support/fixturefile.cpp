#include "support/fixturefile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace brisel::test {

std::string FixturePath(const std::string &relative)
{
    return std::string(BRISEL_TEST_DATA) + "/" + relative;
}

std::string FormatFixture(const std::string &name)
{
    return FixturePath("formats/" + name);
}

std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteTempFile(const std::string &name, const std::string &bytes)
{
    const auto dir = std::filesystem::temp_directory_path()
        / ("brisel-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace brisel::test
