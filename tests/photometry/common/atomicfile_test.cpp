// WriteFileAtomically and AtomicFileBatch: the new file whole, or the earlier one untouched and
// nothing beside it.
#include "photometry/common/atomicfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brisel {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Bytes(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path &file, const std::string &bytes)
{
    // The temporary stream truncates the file, writes the bytes and closes at the end of the
    // statement.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so comparisons do not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    fs::path folder;
    fs::path target;

    void SetUp() override
    {
        // mkdtemp replaces the Xs in place, giving each test its own new folder.
        char name[] = "/tmp/brisel-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder = name;
        target = folder / "out.dat";
    }
    void TearDown() override
    {
        // The write fault is global state, so it is cleared before the next test runs.
        SetWriteFault({});
        fs::remove_all(folder);
    }
};

TEST_F(AtomicFileTest, EveryFaultKeepsTheEarlierFileAndLeavesNoTemporary)
{
    // Three full chunks plus 17 bytes need four writes, so faults on writes 1, 3 and 4 hit the
    // first, a middle and the last write.
    const std::string big(3 * kWriteChunkSize + 17, 'n');  // four writes
    struct Case {
        WriteFault fault;
        const char *reason;
    } const cases[] = {
        {{WriteStep::Open, 1}, "Permission denied"},
        {{WriteStep::Write, 1}, "No space left on device"},
        {{WriteStep::Write, 3}, "No space left on device"},
        {{WriteStep::Write, 4}, "No space left on device"},
        {{WriteStep::Flush, 1}, "No space left on device"},
        {{WriteStep::Rename, 1}, "Input/output error"},
    };
    for (const Case &c : cases) {
        // Every case starts again from a file holding "earlier" with mode 0640, and both must
        // survive the failure.
        Put(target, "earlier");
        ::chmod(target.c_str(), 0640);
        SetWriteFault(c.fault);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(target.string(), big, error));
        // Errors read as the target path, a colon, then the system's text for the failure.
        EXPECT_EQ(error, target.string() + ": " + c.reason);
        EXPECT_EQ(Bytes(target), "earlier");
        // Only the target is left in the folder: any temporary written before the fault has been
        // removed.
        EXPECT_EQ(Names(folder), std::vector<std::string>{"out.dat"});
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    // A write beyond the last one never happens: the file is written.
    SetWriteFault({WriteStep::Write, 5});
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(target.string(), big, error)) << error;
    EXPECT_EQ(Bytes(target), big);
}

TEST_F(AtomicFileTest, ReplacesWholeKeepingModeAndLink)
{
    Put(target, std::string(100000, 'o'));
    ::chmod(target.c_str(), 0604);
    const fs::path link = folder / "link.dat";
    fs::create_symlink("out.dat", link);
    std::string error;
    // With AtLink::Follow the write goes to the file the link names. The link stays a link, and
    // that file gets the new bytes with its old mode 0604.
    ASSERT_TRUE(WriteFileAtomically(link.string(), "new", error, AtLink::Follow)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(target), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);

    // A new file gets what the umask leaves of rw for everyone; an empty one is a file too.
    const mode_t mask = ::umask(022);
    // Mode 0666 minus umask 022 gives 0644; the previous mask is restored right after.
    ASSERT_TRUE(WriteFileAtomically((folder / "empty").string(), "", error)) << error;
    ::umask(mask);
    ASSERT_EQ(::stat((folder / "empty").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(st.st_size, 0);
}

TEST_F(AtomicFileTest, RealFailuresNameFileAndReason)
{
    std::string error;
    const fs::path missing = folder / "no" / "out.dat";
    EXPECT_FALSE(WriteFileAtomically(missing.string(), "x", error));
    // A missing parent folder fails with the system's ENOENT text.
    EXPECT_EQ(error, missing.string() + ": No such file or directory");

    // A folder in the target's place stays, and no temporary either.
    fs::create_directory(target);
    // A directory at the target path is refused and left in place.
    EXPECT_FALSE(WriteFileAtomically(target.string(), "x", error));
    EXPECT_EQ(error, target.string() + ": Is a directory");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.dat"});
    EXPECT_TRUE(fs::is_directory(target));
}

// A batch: nothing visible before Commit, every file after it; a failed flush or a batch dropped
// leaves the earlier files and no temporary.
TEST_F(AtomicFileTest, ABatchPutsItsFilesInPlaceOnlyAtCommit)
{
    Put(target, "earlier");
    const fs::path second = folder / "second.dat";
    // fill checks that Add makes nothing visible: the old target keeps "earlier", the second file
    // does not exist yet, and Pending knows only the added paths.
    const auto fill = [&](AtomicFileBatch &batch) {
        std::string error;
        ASSERT_TRUE(batch.Add(target.string(), "new", error)) << error;
        ASSERT_TRUE(batch.Add(second.string(), "two", error)) << error;
        EXPECT_TRUE(batch.Pending(target.string()));
        EXPECT_FALSE(batch.Pending((folder / "other").string()));
        EXPECT_EQ(Bytes(target), "earlier");
        EXPECT_FALSE(fs::exists(second));
    };
    {
        AtomicFileBatch dropped;
        // Dropping the batch without committing removes whatever it staged, leaving only the
        // original file.
        fill(dropped);
    }
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.dat"});

    AtomicFileBatch batch;
    fill(batch);
    // The first flush fails, so the commit puts neither file in place.
    SetWriteFault({WriteStep::Flush, 1});
    std::vector<AtomicFileBatch::Failure> failures = batch.Commit();
    ASSERT_EQ(failures.size(), 2u);
    // The first failure carries the fault's reason; for the second, only the path is checked.
    EXPECT_EQ(failures[0].path + ": " + failures[0].reason, target.string() + ": No space left on device");
    EXPECT_EQ(failures[1].path, second.string());
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.dat"});
    EXPECT_EQ(Bytes(target), "earlier");

    SetWriteFault({});
    // The same batch object is filled again after the failed Commit, and this time it commits both
    // files.
    fill(batch);
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(Bytes(target), "new");
    EXPECT_EQ(Bytes(second), "two");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"out.dat", "second.dat"}));
    // A successful Commit leaves the batch with no pending files.
    EXPECT_EQ(batch.Size(), 0u);
}

// A name the file system refuses fails alone: the files after it are still put in place.
TEST_F(AtomicFileTest, ABatchFileThatCannotBeRenamedLeavesTheOthers)
{
    // A 300-character name is longer than the file system accepts for a single name, yet Add still
    // succeeds; only putting the file in place fails.
    const fs::path tooLong = folder / std::string(300, 'x');
    AtomicFileBatch batch;
    std::string error;
    for (const fs::path &file : {folder / "a.dat", tooLong, folder / "b.dat"})
        ASSERT_TRUE(batch.Add(file.string(), "bytes", error)) << error;
    const std::vector<AtomicFileBatch::Failure> failures = batch.Commit();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, tooLong.string());
    EXPECT_EQ(failures[0].reason, "File name too long");
    // The files before and after the refused one are both in place.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// A link at an output name is replaced by the file; the file it points to stays as it was.
TEST_F(AtomicFileTest, ALinkAtTheNameIsReplacedNotWrittenThrough)
{
    Put(target, "outside");
    const fs::path link = folder / "link.dat", batchLink = folder / "batch.dat";
    // Both links point at the target; without AtLink::Follow, the writes must replace the links
    // themselves.
    fs::create_symlink(target, link);
    fs::create_symlink(target, batchLink);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(link.string(), "new", error)) << error;
    AtomicFileBatch batch;
    ASSERT_TRUE(batch.Add(batchLink.string(), "batch", error)) << error;
    EXPECT_TRUE(batch.Commit().empty());
    // The file the links pointed to keeps its bytes.
    EXPECT_EQ(Bytes(target), "outside");
    for (const auto &[file, bytes] : {std::pair{link, "new"}, std::pair{batchLink, "batch"}}) {
        EXPECT_FALSE(fs::is_symlink(file)) << file;
        EXPECT_EQ(Bytes(file), bytes) << file;
    }
}

TEST(WriteFaultText, ParsesEveryStepAndRefusesTheRest)
{
    WriteFault fault;
    // The write step takes a write number after a colon, counted from 1.
    ASSERT_TRUE(ParseWriteFault("write:12", fault));
    EXPECT_EQ(fault.step, WriteStep::Write);
    EXPECT_EQ(fault.writeNumber, 12);
    for (const auto &[text, step] : {std::pair{"open", WriteStep::Open}, std::pair{"flush", WriteStep::Flush},
                                      std::pair{"rename", WriteStep::Rename}}) {
        ASSERT_TRUE(ParseWriteFault(text, fault)) << text;
        EXPECT_EQ(fault.step, step) << text;
    }
    // An empty text, a missing or non-positive number, trailing characters, an unknown step and
    // upper case are all refused.
    for (const char *wrong : {"", "write", "write:", "write:0", "write:-1", "write:2x", "close", "OPEN"})
        EXPECT_FALSE(ParseWriteFault(wrong, fault)) << wrong;
}

}  // namespace
}  // namespace brisel
