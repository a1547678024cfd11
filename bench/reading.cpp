// Reading photometric text files against the speed of their bytes: each reader is measured
// beside a bare std::from_chars tokeniser over the same bytes, and the counter "x_tokenise"
// is the ratio of the two (the goal: below 2). Reading from disk is measured against a plain
// read() of the file followed by the parse ("x_read_parse").
#include <benchmark/benchmark.h>

#include <charconv>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "bench/benchgrid.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"

using namespace brisel;

namespace {

// CPU time of this thread: other programs on the machine do not count.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Every number of the bytes through std::from_chars: the least a text reader must do.
double Tokenise(std::string_view text)
{
    double sum = 0;
    const char *p = text.data(), *end = p + text.size();
    while (p < end) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double value = 0;
            const auto [next, ec] = std::from_chars(p, end, value);
            if (ec == std::errc() && next != p) {
                sum += value;
                p = next;
                continue;
            }
        }
        ++p;
    }
    return sum;
}

// CPU seconds per call of fn, run for about 100 ms.
template <class Fn>
double SecondsPerCall(Fn fn)
{
    int64_t calls = 0;
    const double start = CpuSeconds();
    double elapsed = 0;
    do {
        fn();
        ++calls;
        elapsed = CpuSeconds() - start;
    } while (elapsed < 0.1);
    return elapsed / double(calls);
}

// An EULUMDAT file of the full circle, or with isym 4 of the quadrant 0..90 (Mc of the file
// 360 / dc, dc/90 + 1 planes stored).
std::string Eulumdat(float dc, float dg, int isym = 0)
{
    std::string text;
    PhotometricRecord r = MakeBenchGrid(isym, dc, isym == 4 ? 90 : 360 - dc, dg);
    WriteEulumdat(r, text);
    return text;
}

// An IES file of the given horizontal angles (0..360) and vertical angles (0..180), formatted
// as most published files are: 10 values a line. Lumens -1 make it absolute photometry,
// which the reader normalises to the luminaire flux.
std::string Ies(int horizontal, int vertical, int lumens = 1000)
{
    std::string text = "IESNA:LM-63-2002\r\n[TEST] bench\r\n[MANUFAC] Brisel\r\n[LUMINAIRE] Bench\r\nTILT=NONE\r\n";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "1 %d 1 %d %d 1 2 0.1 0.6 0.05\r\n1 1 40\r\n", lumens, vertical, horizontal);
    text += buffer;
    const auto list = [&](int count, double last, auto value) {
        for (int k = 0; k < count; ++k) {
            std::snprintf(buffer, sizeof buffer, "%.2f%s", value(k, count > 1 ? last / (count - 1) : 0.0),
                          k % 10 == 9 || k == count - 1 ? "\r\n" : " ");
            text += buffer;
        }
    };
    const auto angle = [](int k, double step) { return k * step; };
    list(vertical, 180, angle);
    list(horizontal, 360, angle);
    for (int h = 0; h < horizontal; ++h)
        list(vertical, 180, [&](int k, double) { return 400.0 + ((k * 37 + h * 11) % 1000) / 3.0; });
    return text;
}

void ReadAgainstTokeniser(benchmark::State &state, const std::string &text, int hint)
{
    const double baseline = SecondsPerCall([&] { benchmark::DoNotOptimize(Tokenise(text)); });
    const double start = CpuSeconds();
    for (auto _ : state) {
        PhotometricRecord r;
        benchmark::DoNotOptimize(r.LoadFromStream(text, hint));
    }
    const double elapsed = CpuSeconds() - start;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["tokenise_us"] = baseline * 1e6;
    state.counters["x_tokenise"] = elapsed / double(state.iterations()) / baseline;
    state.SetLabel("goal: x_tokenise at most 2");
}

void BM_ReadEulumdat(benchmark::State &state, float dc, float dg, int isym)
{
    ReadAgainstTokeniser(state, Eulumdat(dc, dg, isym), lfEulumdat);
}
BENCHMARK_CAPTURE(BM_ReadEulumdat, sphere_360x181, 1.0f, 1.0f, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadEulumdat, typical_24x37, 15.0f, 5.0f, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadEulumdat, quadrant_24_planes_7x37, 15.0f, 5.0f, 4)->Unit(benchmark::kMicrosecond);

void BM_ReadIes(benchmark::State &state, int horizontal, int vertical, int lumens)
{
    ReadAgainstTokeniser(state, Ies(horizontal, vertical, lumens), lfIes86);
}
BENCHMARK_CAPTURE(BM_ReadIes, wild_361h_x_263v, 361, 263, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadIes, wild_absolute_361h_x_263v, 361, 263, -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadIes, transposed_263h_x_361v, 263, 361, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadIes, typical_25h_x_37v, 25, 37, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadIes, small_1h_x_37v, 1, 37, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadIes, small_absolute_1h_x_37v, 1, 37, -1)->Unit(benchmark::kMicrosecond);

// LoadFromFile against read() of the same file plus LoadFromStream.
void BM_LoadFromFile(benchmark::State &state)
{
    const std::string text = Eulumdat(1, 1);
    const std::string path = (std::filesystem::temp_directory_path() / "brisel_bench_reading.ldt").string();
    std::ofstream(path, std::ios::binary) << text;
    const double plain = SecondsPerCall([&] {
        std::string bytes(text.size(), '\0');
        const int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
        PhotometricRecord r;
        benchmark::DoNotOptimize(r.LoadFromStream(bytes, lfEulumdat));
    });
    const double start = CpuSeconds();
    for (auto _ : state) {
        PhotometricRecord r;
        benchmark::DoNotOptimize(r.LoadFromFile(path, lfEulumdat));
    }
    state.counters["x_read_parse"] = (CpuSeconds() - start) / double(state.iterations()) / plain;
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
