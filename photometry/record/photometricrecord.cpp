/*
 * Runs the life cycle of a PhotometricRecord: clearing it, building an empty grid, loading a file
 * or in-memory bytes through the reader registry, writing through a writer, and deriving the
 * maximum intensity and the angle steps. Loading goes from LoadFromFile or LoadFromStream to
 * RunReaders, which tries readers by hint, else by extension and then in kFullReaderOrder. An
 * accepted distribution is checked by DistributionFault, normalised when absolute, and has
 * negative intensities clamped. Writing renders the bytes with the file name temporarily set to
 * the target, then replaces the file as a whole. Clear resets the lookup member pointers to the
 * zero variants, and BindLookups rebinds them once a grid exists.
 */
#include "photometry/record/photometricrecord.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "photometry/common/atomicfile.h"
#include "photometry/common/datetime.h"
#include "photometry/record/distributioncheck.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/formatregistry.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"
#include "photometry/common/vectorstate.h"

namespace brisel {

namespace fs = std::filesystem;

// The header is zero-initialised and the lookups are bound to the zero variants, so Lookup and
// MeanLookup answer 0 before any grid is bound. Messages go to the shared null sink until
// SetMessageSink is called.
PhotometricRecord::PhotometricRecord()
    : PhotometricHeader{}
    , mSink(&NullMessageSink::Instance())
    , mLookup(&PhotometricRecord::LookupZero)
    , mAlongC(&PhotometricRecord::EachAlongC)
    , mRawLookup(&PhotometricRecord::LookupZero)
    , mMeanLookup(&PhotometricRecord::MeanZero)
{
}

// Format is not touched here; CreateGrid and each reader attempt in RunReaders set it themselves.
void PhotometricRecord::Clear()
{
    Matrix.Clear();
    // Header() is the base subobject, so this zeroes all 4096 header bytes, reserved ranges
    // included.
    Header() = PhotometricHeader{};
    // This also empties ShortFileName, since SetFileName rewrites both names.
    SetFileName("");
    IesEdition = 0;
    IesFileGeneration = 0;
    AbsolutePhotometry = false;
    Facts = ReadFacts{};
    FluxDone = false;
    ZonesDone = false;
    Valid = false;
    mLookup = &PhotometricRecord::LookupZero;
    mAlongC = &PhotometricRecord::EachAlongC;
    mRawLookup = &PhotometricRecord::LookupZero;
    mMeanLookup = &PhotometricRecord::MeanZero;
    mMeanWeights.clear();
    mMeanPlanes.clear();
}

void PhotometricRecord::SetFileName(std::string_view name)
{
    FileName.assign(name.substr(0, std::min<size_t>(name.size(), 255)));
    // The short name comes from the whole name, not the truncated one: it is the part after the
    // last slash or backslash, cut at its first dot, so "dir/lamp.v2.ldt" gives "lamp".
    std::string_view base = name;
    if (const auto slash = base.find_last_of("/\\"); slash != std::string_view::npos)
        base.remove_prefix(slash + 1);
    if (const auto dot = base.find('.'); dot != std::string_view::npos)
        base = base.substr(0, dot);
    ShortFileName.Assign(base);
}

bool PhotometricRecord::CreateGrid(std::string_view name, const GridSpec &grid)
{
    Clear();
    // FileName is assigned directly here, so ShortFileName stays empty from Clear.
    FileName.assign(name.substr(0, std::min<size_t>(name.size(), 255)));
    Format = lfBinary;
    // On failure the record stays cleared with Valid false; a count outside 1..65535 or a list
    // shorter than its count fails.
    if (grid.Mc < 1 || grid.Ng < 1 || grid.Mc > 65535 || grid.Ng > 65535
        || (grid.GammaList && int(grid.GammaList->size()) < grid.Ng)
        || (grid.CList && int(grid.CList->size()) < grid.Mc))
        return false;
    Isym = grid.Isym;
    GridFlags = grid.GridFlags;
    Mc = uint16_t(grid.Mc);
    Ng = uint16_t(grid.Ng);
    FirstC = grid.FirstC;
    Dc = grid.Dc;
    LastC = grid.LastC;
    FirstGamma = grid.FirstGamma;
    Dg = grid.Dg;
    LastGamma = grid.LastGamma;
    PhotometricSystem = 0;
    // The extra row and column hold the angles: row 0 holds the gamma angles and column 0 the C
    // angles.
    if (!Matrix.Create(grid.Mc + 1, grid.Ng + 1))
        return false;
    for (int j = 1; j <= grid.Ng; ++j)
        Matrix.Set(0, j, grid.GammaList ? (*grid.GammaList)[j - 1] : grid.FirstGamma + grid.Dg * (j - 1));
    for (int i = 1; i <= grid.Mc; ++i)
        Matrix.Set(i, 0, grid.CList ? (*grid.CList)[i - 1] : grid.FirstC + grid.Dc * (i - 1));
    // Binding comes after the angles are in place; until then every lookup answers 0.
    BindLookups(Isym);
    Valid = true;
    return true;
}

namespace {

// Whole file into memory with one read() per chunk; false with a message naming the file when
// it cannot be read (a read error is a failed file, never an exception).
bool ReadWholeFile(const std::string &name, std::string &bytes, double &fileDate, MessageSink &sink)
{
    // O_NONBLOCK keeps open from waiting on a FIFO or device; such files are then refused by the
    // S_ISREG test.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A missing file or path component is not reported here; fd stays negative and the "file not
    // found" message below covers it.
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR) {
        sink.Error(name + ": cannot be opened: " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        sink.Error(fd >= 0 ? name + ": not a file" : "file not found : " + name);
        return false;
    }
    // The size limit is checked before the buffer is sized, so an oversize file is never
    // allocated.
    if (uint64_t(st.st_size) > PhotometricRecord::kMaxFileSize) {
        ::close(fd);
        sink.Error(name + ": file too large for a photometric file");
        return false;
    }
    // The buffer starts at the stat size, but reading continues until read returns 0, because the
    // file may grow or shrink meanwhile.
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    for (;;) {
        // The buffer is doubled plus 4096 and capped one byte past kMaxFileSize, so the check
        // after the read sees the excess. For example, a file that was empty at fstat gets 4096
        // bytes.
        if (done == bytes.size())
            bytes.resize(std::min(bytes.size() * 2 + 4096, PhotometricRecord::kMaxFileSize + 1));  // the file grew
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            sink.Error(name + ": cannot be read : " + std::strerror(error));
            return false;
        }
        if (n == 0)
            break;
        done += size_t(n);
        if (done > PhotometricRecord::kMaxFileSize) {
            ::close(fd);
            sink.Error(name + ": file too large for a photometric file");
            return false;
        }
    }
    ::close(fd);
    // This shrinks the buffer to what was actually read when the file got shorter.
    bytes.resize(done);
    // The date is the modification time from the fstat taken before reading.
    fileDate = DateFromUnixTime(st.st_mtime);
    return true;
}

std::string ExtensionKey(const std::string &name)
{
    std::string ext = fs::path(name).extension().string();
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    // The key is the extension without its dot, cut to three characters and upper-cased:
    // "photo.ldt" gives "LDT", "x.iesna" gives "IES", and no extension gives an empty key.
    return UpperCase(ext.substr(0, std::min<size_t>(ext.size(), 3)));
}

// Reader codes chosen by extension.
int ReaderByExtension(std::string_view ext)
{
    if (ext == "MQV")
        return lfMqv;
    if (ext == "LUM")
        return lfLum;
    if (ext == "LDT")
        return lfEulumdat;
    if (ext == "IES")
        return lfIes86;
    if (ext == "CIB")
        return lfTm14;
    // -1 sends RunReaders straight to the full reader order.
    return -1;
}

}  // namespace

bool PhotometricRecord::LoadFromFile(const std::string &name, int hint, std::string *bytesRead)
{
    // Clearing first means a failed read leaves an empty record, not the previous one.
    Clear();
    std::string bytes;
    double fileDate = 0;
    if (!ReadWholeFile(name, bytes, fileDate, Messages()))
        return false;
    SetFileName(name);
    const bool read = RunReaders(bytes, hint, ExtensionKey(name), fileDate);
    // The bytes are handed over only after the readers finish, because ReaderInput views them
    // while reading.
    if (bytesRead)
        *bytesRead = std::move(bytes);
    return read;
}

bool PhotometricRecord::LoadFromStream(std::string_view bytes, int hint)
{
    Clear();
    if (bytes.size() > kMaxFileSize) {
        Messages().Error("data too large for a photometric file");
        return false;
    }
    // There is no extension and no file date here, so without a hint every reader in
    // kFullReaderOrder is tried.
    return RunReaders(bytes, hint, "", std::nullopt);
}

bool PhotometricRecord::RunReaders(std::string_view bytes, int hint, std::string_view extension, std::optional<double> fileDate)
{
    ClearUpperVectorHalves();
    // Text written by some editors starts with a UTF-8 byte order mark; it is no part of the data.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // A copy is taken because Clear between attempts empties FileName, which must be restored.
    const std::string name = FileName;
    ReaderInput input{bytes, fileDate};
    // A reader that takes the data but leaves a distribution no writer writes refuses the
    // file: no other reader is tried.
    bool refused = false;
    bool cleared = true;  // by LoadFromFile or LoadFromStream, for the first reader
    // Each attempt after the first starts from a cleared record with the name restored, so fields
    // set by a failed reader do not carry into the next one.
    const auto attempt = [&](int code, bool claimed) {
        const ReaderFn reader = ReaderFor(code);
        if (!reader)
            return false;
        if (!cleared) {
            Clear();
            SetFileName(name);
        }
        cleared = false;
        // Format is set before the reader runs and stays as the code of the attempt that succeeds.
        Format = uint8_t(code);
        input.Claimed = claimed;
        if (!reader(*this, input))
            return false;
        if (const std::string fault = DistributionFault(*this); !fault.empty()) {
            // With no file name, as from LoadFromStream, the message says "photometric data".
            Messages().Error((name.empty() ? std::string("photometric data") : name) + ": " + fault);
            refused = true;
            return false;
        }
        // Absolute photometry is converted to cd/klm before negatives are clamped, so clamping
        // works on the normalised values.
        if (AbsolutePhotometry)
            NormaliseAbsolutePhotometry(*this);
        // Measurements give slightly negative values where the stray light correction exceeds
        // the signal; a negative intensity means nothing, so it counts as none.
        if (const int negative = ClampNegativeIntensities(*this, Facts.FirstNegative)) {
            Facts.NegativeIntensities = negative;
            Messages().Information((name.empty() ? std::string("photometric data") : name) + ": "
                                   + std::to_string(negative) + " negative intensities set to 0 (first at "
                                   + Facts.FirstNegative + ")");
            // Flux and maximum are recomputed only when the reader already derived them, since
            // they came from values that were just clamped.
            if (FluxDone) {
                ComputeFlux(*this);
                FindMaximum();
            }
        }
        Valid = true;
        return true;
    };

    // A hint in 0..15 tries only that reader, with no fallback: hint 2 on an IES file fails.
    if (hint >= 0 && hint < lfUnknown) {
        if (attempt(hint, true))
            return true;
    } else {
        // The set holds reader functions, not codes, because several codes may resolve to one
        // reader, and each function runs at most once.
        std::set<ReaderFn> tried;
        if (const int code = ReaderByExtension(extension); code >= 0) {
            if (attempt(code, true))
                return true;
            tried.insert(ReaderFor(code));
        }
        for (const int code : kFullReaderOrder) {
            if (refused || !tried.insert(ReaderFor(code)).second)
                continue;  // a reader that failed already fails again
            if (attempt(code, false))
                return true;
        }
    }
    // No reader accepted the data, so the record is cleared, the name restored and Format set to
    // lfUnknown.
    Clear();
    SetFileName(name);
    Format = lfUnknown;
    return false;
}

bool PhotometricRecord::SaveToFile(int format, const std::string &name)
{
    const WriterFn writer = WriterFor(format);
    // A format with no writer fails without a message.
    return writer && SaveWith(writer, name);
}

bool PhotometricRecord::WriteBytes(WriterFn writer, const std::string &name, std::string &bytes)
{
    // The old name is restored whatever the writer returns, and ShortFileName is restored with it.
    const std::string remembered = FileName;
    SetFileName(name);
    const bool written = writer(*this, bytes);
    SetFileName(remembered);
    return written;
}

bool PhotometricRecord::SaveWith(WriterFn writer, const std::string &name)
{
    std::string bytes;
    if (!WriteBytes(writer, name, bytes))
        return false;

    std::string error;
    // The bytes are rendered in memory first, so a failing writer returns before the file is
    // touched.
    if (WriteFileAtomically(name, bytes, error))
        return true;
    Messages().Error("cannot write " + error);
    return false;
}

void PhotometricRecord::FindMaximum()
{
    // The scan covers rows 1..Mc and columns 1..Ng, bounded by the matrix. The strict comparison
    // keeps the first maximum found; when no value exceeds 0, Imax is 0 and CAtImax and
    // GammaAtImax keep their earlier values.
    float maximum = 0;
    for (int i = 1; i <= Mc; ++i) {
        const float *row = Matrix.Row(i);
        if (!row)
            break;
        for (int j = 1; j <= Ng && j <= Matrix.MaxColumn(); ++j) {
            if (row[j] > maximum) {
                maximum = row[j];
                CAtImax = row[0];
                GammaAtImax = Matrix.Get(0, j);
            }
        }
    }
    Imax = maximum;
}

namespace {

// Smallest step of consecutive angles, in thousandths of a degree; sets uneven when the
// steps differ.
float SmallestStep(int count, const auto &angle, bool &uneven)
{
    uneven = false;
    // Fewer than two angles have no step: the result is 0 and not uneven.
    if (count < 2)
        return 0;
    int64_t first = 0, smallest = 0;
    for (int i = 1; i < count; ++i) {
        // Steps are rounded to thousandths of a degree before comparing. For example, angles 0,
        // 2.5, 5, 10 give steps 2500, 2500, 5000, so the smallest step is 2.5 and the grid is
        // uneven.
        const int64_t step = RoundEven(1000.0 * (double(angle(i + 1)) - angle(i)));
        if (i == 1) {
            first = smallest = step;
        } else {
            smallest = std::min(smallest, step);
            // Evenness compares each step with the first step, not with the smallest.
            uneven = uneven || step != first;
        }
    }
    return float(smallest / 1000.0);
}

}  // namespace

float PhotometricRecord::CStep()
{
    bool uneven = false;
    const float step = SmallestStep(Mc, [this](int i) { return CAngle(i); }, uneven);
    // Only bit 1 of GridFlags, "C not equidistant", is rewritten.
    GridFlags = uint8_t(uneven ? (GridFlags | 2) : (GridFlags & ~2));
    return step;
}

float PhotometricRecord::GammaStep()
{
    bool uneven = false;
    const float step = SmallestStep(Ng, [this](int j) { return GammaAngle(j); }, uneven);
    // Only bit 0 of GridFlags, "gamma not equidistant", is rewritten.
    GridFlags = uint8_t(uneven ? (GridFlags | 1) : (GridFlags & ~1));
    return step;
}

}  // namespace brisel
