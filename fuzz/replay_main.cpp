// Runs a fuzz target over every file of the folders given on the command line: first the seed
// corpus, which must exist and hold a file (a misspelt or lost corpus fails the test instead of
// replaying nothing), then any further folders (crash fixtures) that exist.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (!std::filesystem::is_directory(argv[i], ec))
            continue;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
            ++count;
        }
        if (i == 1 && count == 0) {
            std::fprintf(stderr, "no seed corpus in %s\n", argv[1]);
            return 1;
        }
    }
    std::printf("replayed %d inputs\n", count);
    return 0;
}
