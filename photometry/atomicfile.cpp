#include "photometry/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace brisel {

namespace {

namespace fs = std::filesystem;

WriteFault gFault;

// errno of an injected fault: what a full disk gives for writing and flushing.
bool Injected(WriteStep step, int writeNumber = 0)
{
    if (gFault.step != step || (step == WriteStep::Write && gFault.writeNumber != writeNumber))
        return false;
    errno = step == WriteStep::Open ? EACCES : step == WriteStep::Rename ? EIO : ENOSPC;
    return true;
}

// The file a name stands for: the target of a symbolic link, so that the link stays.
fs::path Target(const std::string &path)
{
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            return resolved;
    }
    return target;
}

// The mode the new file gets: the earlier file's, or what a plain create would give.
mode_t NewMode(const fs::path &target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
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

}  // namespace

bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string &error)
{
    const fs::path target = Target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temp = (folder / ".brisel-XXXXXX").string();
    const mode_t mode = NewMode(target);

    int fd = Injected(WriteStep::Open) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    bool ok = fd >= 0 && ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes)
              && !Injected(WriteStep::Flush) && ::fsync(fd) == 0;
    int saved = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && (Injected(WriteStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0)) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        if (fd >= 0)
            ::unlink(temp.c_str());
        error = path + ": " + std::strerror(saved);
        return false;
    }
    // The new name reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
