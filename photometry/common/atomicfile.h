// Every file the program writes goes through WriteFileAtomically: the bytes are written to a
// temporary file in the target's folder, flushed to the disk and renamed over the target. A
// failure at any step (open, write, flush, rename) is reported, removes the temporary and
// leaves the earlier file byte for byte as it was; success means the whole new file is there.
//
// A test can make the next writes fail at one step (SetWriteFault), as a full disk or a
// failing device would; the CLI sets it from BRISEL_WRITE_FAULT ("open", "write:N", "flush",
// "rename") so that its tests can drive every command through the same faults.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

// What a symbolic link at the path is: the name replaced (outputs, which must never reach a file
// outside their folder) or the way to the file written (the program's own files a user linked).
enum class AtLink { Replace, Follow };

// Writes bytes to path (an existing file keeps its mode). On failure returns false and sets error
// to "<path>: <reason>".
bool WriteFileAtomically(const std::string &path, std::string_view bytes, std::string &error,
                         AtLink link = AtLink::Replace);

// Removes the temporaries that runs of this program killed before their end left in folder (a
// running program's are kept); the number removed.
int RemoveStaleTemporaries(const std::string &folder);

// Many files with one flush to the disk, for commands that write hundreds of them: each file
// goes to a temporary file in its folder; Commit flushes them all at once, then renames each over
// its name (a link there is replaced) and flushes the folders. Files not committed (a failed
// write, the batch destroyed) leave no temporary behind and their names as they were.
class AtomicFileBatch {
public:
    AtomicFileBatch() = default;
    ~AtomicFileBatch();
    AtomicFileBatch(const AtomicFileBatch &) = delete;
    AtomicFileBatch &operator=(const AtomicFileBatch &) = delete;

    // Writes the temporary file; false with error "<path>: <reason>".
    bool Add(const std::string &path, std::string_view bytes, std::string &error);
    // Whether a file for path waits to be committed.
    bool Pending(const std::string &path) const;
    size_t Size() const { return mFiles.size(); }
    struct Failure {
        std::string path, reason;
    };
    // Flushes and renames every file added; the files that could not be put in place, each with
    // its reason (every file when the flush failed). One that fails leaves the others to go on.
    std::vector<Failure> Commit();

private:
    struct File {
        std::string path, temp;
    };
    std::vector<File> mFiles;
};

// Bytes per write() call; the n-th write is the n-th chunk of this size.
inline constexpr size_t kWriteChunkSize = 64 * 1024;

enum class WriteStep { None, Open, Write, Flush, Rename };

struct WriteFault {
    WriteStep step = WriteStep::None;
    int writeNumber = 1;  // with WriteStep::Write: the write that fails, counted from 1
};

// Makes every following WriteFileAtomically fail at fault.step (WriteStep::None ends it).
void SetWriteFault(WriteFault fault);

// "open", "write:N", "flush" or "rename" into fault; false for any other text.
bool ParseWriteFault(std::string_view text, WriteFault &fault);

}  // namespace brisel
