#include "photometry/common/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brisel {

namespace {

namespace fs = std::filesystem;

WriteFault gFault;

// A temporary is named ".brisel-PID-XXXXXX" after the process writing it, so that one left by a
// killed run can be told from one that a running program is about to rename.
const std::string kTemporaryPrefix = ".brisel-";
// Earlier versions named them ".brisel-XXXXXX"; those are stale once they are an hour old.
constexpr time_t kUnnamedTemporaryAge = 3600;

// errno of an injected fault: what a full disk gives for writing and flushing.
bool Injected(WriteStep step, int writeNumber = 0)
{
    if (gFault.step != step || (step == WriteStep::Write && gFault.writeNumber != writeNumber))
        return false;
    errno = step == WriteStep::Open ? EACCES : step == WriteStep::Rename ? EIO : ENOSPC;
    return true;
}

// The file a name stands for: with AtLink::Follow the target of a symbolic link, so that the
// link stays; else the name itself.
fs::path Target(const std::string &path, AtLink link)
{
    std::error_code ec;
    fs::path target(path);
    if (link == AtLink::Follow && fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            return resolved;
    }
    return target;
}

// The mode the new file gets: the earlier file's, or what a plain create would give (also in
// place of a link).
mode_t NewMode(const fs::path &target)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes)
{
    int number = 0;
    for (size_t done = 0; done < bytes.size();) {
        const size_t chunk = std::min(kWriteChunkSize, bytes.size() - done);
        if (Injected(WriteStep::Write, ++number))
            return false;
        ssize_t n;
        do {
            n = ::write(fd, bytes.data() + done, chunk);
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

fs::path FolderOf(const fs::path &target)
{
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// Writes the bytes to a new temporary file beside target, flushed to the disk when sync is set;
// its name, or nothing with errno set (no temporary is left then).
std::optional<std::string> WriteTemporary(const fs::path &target, std::string_view bytes, bool sync)
{
    std::string temp = (FolderOf(target) / (kTemporaryPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    const mode_t mode = NewMode(target);
    const int fd = Injected(WriteStep::Open) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && (!sync || (!Injected(WriteStep::Flush) && ::fsync(fd) == 0));
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok)
        return temp;
    ::unlink(temp.c_str());
    errno = saved;
    return std::nullopt;
}

// Puts the temporary in place of target; false with errno set (the temporary is removed then).
bool RenameOver(const std::string &temp, const fs::path &target)
{
    if (!Injected(WriteStep::Rename) && ::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return false;
}

// The new names reach the disk with the folder.
void SyncFolder(const fs::path &folder)
{
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// When a process started (whole seconds), from /proc; nothing when that cannot be told.
std::optional<time_t> ProcessStart(pid_t pid)
{
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(statFile, line);
    const size_t nameEnd = line.rfind(')');  // the name may hold blanks and parentheses
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number)  // field 22: start in clock ticks after boot
        if (number == 22) {
            std::ifstream system("/proc/stat");
            for (std::string key; system >> key;)
                if (key == "btime") {
                    long long boot = 0;
                    system >> boot;
                    return time_t(boot + std::stoll(field) / ::sysconf(_SC_CLK_TCK));
                }
        }
    return std::nullopt;
}

// Whether the temporary of that name, last written at time written, may still belong to a running
// program: its process is alive and was started before the file was written (its number was not
// given to a newer process since).
bool MayBeInUse(const std::string &name, time_t written)
{
    const std::string rest = name.substr(kTemporaryPrefix.size());
    const size_t dash = rest.find('-');
    if (dash == std::string::npos)
        return rest.size() != 6 || std::time(nullptr) - written < kUnnamedTemporaryAge;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (ec != std::errc() || end != rest.data() + dash || pid <= 0 || rest.size() != dash + 7)
        return true;  // not a name this program gives
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    const std::optional<time_t> started = ProcessStart(pid);
    return !started || *started <= written + 1;  // whole seconds on both sides
}

}  // namespace

int RemoveStaleTemporaries(const std::string &folder)
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st {};
        if (name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) != 0 || ::lstat(it->path().c_str(), &st) != 0
            || !S_ISREG(st.st_mode))
            continue;
        if (!MayBeInUse(name, st.st_mtime) && ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string &error, AtLink link)
{
    const fs::path target = Target(path, link);
    const std::optional<std::string> temp = WriteTemporary(target, bytes, true);
    if (!temp || !RenameOver(*temp, target)) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

AtomicFileBatch::~AtomicFileBatch()
{
    for (const File &file : mFiles)
        ::unlink(file.temp.c_str());
}

bool AtomicFileBatch::Add(const std::string &path, std::string_view bytes, std::string &error)
{
    const fs::path target(path);
    const std::optional<std::string> temp = WriteTemporary(target, bytes, false);
    if (!temp) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    mFiles.push_back({path, *temp});
    return true;
}

bool AtomicFileBatch::Pending(const std::string &path) const
{
    return std::any_of(mFiles.begin(), mFiles.end(), [&](const File &file) { return file.path == path; });
}

std::vector<AtomicFileBatch::Failure> AtomicFileBatch::Commit()
{
    std::vector<File> files;
    files.swap(mFiles);
    std::vector<Failure> failures;
    if (files.empty())
        return failures;
    // One flush of the file system holds every temporary's data before any rename.
    const int fd = ::open(files.front().temp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool flushed = fd >= 0 && !Injected(WriteStep::Flush) && ::syncfs(fd) == 0;
    const int saved = errno;
    if (fd >= 0)
        ::close(fd);
    if (!flushed) {
        for (const File &file : files) {
            ::unlink(file.temp.c_str());
            failures.push_back({file.path, std::strerror(saved)});
        }
        return failures;
    }
    std::vector<fs::path> folders;
    for (const File &file : files) {
        const fs::path target(file.path);
        if (!RenameOver(file.temp, target)) {
            failures.push_back({file.path, std::strerror(errno)});
            continue;
        }
        if (const fs::path folder = FolderOf(target); std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const fs::path &folder : folders)
        SyncFolder(folder);
    return failures;
}

void SetWriteFault(WriteFault fault)
{
    gFault = fault;
}

bool ParseWriteFault(std::string_view text, WriteFault &fault)
{
    constexpr std::string_view kWrite = "write:";
    if (text == "open" || text == "flush" || text == "rename") {
        fault = {text == "open" ? WriteStep::Open : text == "flush" ? WriteStep::Flush : WriteStep::Rename, 1};
        return true;
    }
    if (text.substr(0, kWrite.size()) != kWrite)
        return false;
    int number = 0;
    const char *first = text.data() + kWrite.size(), *last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last || number < 1)
        return false;
    fault = {WriteStep::Write, number};
    return true;
}

}  // namespace brisel
