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

namespace {

struct ProcessTempDir {
    ProcessTempDir()
        : path(std::filesystem::temp_directory_path() / ("brisel-test-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ProcessTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

std::string TempPath(const std::string &name)
{
    static const ProcessTempDir dir;
    return (dir.path / name).string();
}

std::string WriteTempFile(const std::string &name, const std::string &bytes)
{
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace brisel::test
