// Record life cycle, names, format dispatch and the header block.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"
#include "support/recordbuilder.h"

using namespace brisel;
namespace fs = std::filesystem;

namespace {

// The record starts with every intensity at 5, so the lookup at (10, 10) reading 0 afterwards
// shows that Clear leaves no stale matrix behind.
TEST(Record, ClearForgetsEverything)
{
    PhotometricRecord r = test::MakeRecord(0, test::Angles(0, 90, 270), test::Angles(0, 10, 90),
                                [](float, float) { return 5.0f; });
    r.LuminaireName = "Downlight";
    r.FluxDone = true;
    r.Clear();
    EXPECT_FALSE(r.Valid);
    EXPECT_FALSE(r.FluxDone);
    EXPECT_TRUE(r.Matrix.Empty());
    EXPECT_EQ(r.LuminaireName.Str(), "");
    EXPECT_EQ(r.Lookup(10, 10), 0);
    const PhotometricHeader zero{};
    // A byte-wise comparison with a value-initialised header, so every header field must be zero
    // after Clear, not only those checked by name.
    EXPECT_EQ(std::memcmp(&r.Header(), &zero, sizeof zero), 0);
}

TEST(Record, SetFileNameKeepsBaseNameBeforeFirstDot)
{
    PhotometricRecord r;
    // FileName keeps the whole path, and the short name is the base name cut at its first dot:
    // "Spot.Narrow.v2.ldt" gives "Spot".
    r.SetFileName("/data/lights/Spot.Narrow.v2.ldt");
    EXPECT_EQ(r.FileName, "/data/lights/Spot.Narrow.v2.ldt");
    EXPECT_EQ(r.ShortFileName.Str(), "Spot");
    // Backslashes also separate path parts, and the short name is cut to its capacity: the 17
    // letters of "averyverylongname" keep their first 12.
    r.SetFileName("C:\\LVK\\averyverylongname.ies");
    EXPECT_EQ(r.ShortFileName.Str(), "averyverylon");
}

TEST(Record, TextsAreCutToTheirCapacity)
{
    PhotometricRecord r;
    // ClassCode holds seven characters, so the ten-letter assignment keeps "ABCDEFG".
    r.ClassCode = "ABCDEFGHIJ";
    EXPECT_EQ(r.ClassCode.Str(), "ABCDEFG");
}

TEST(Record, CreateGridFillsAnglesAndBinds)
{
    PhotometricRecord r;
    GridSpec grid;
    grid.Mc = 4;
    grid.Ng = 19;
    grid.Isym = 4;
    grid.FirstC = 0;
    grid.Dc = 30;
    grid.LastC = 90;
    grid.FirstGamma = 0;
    grid.Dg = 10;
    grid.LastGamma = 180;
    // Four planes 0..90 at 30 and 19 gammas 0..180 at 10. CAngle and GammaAngle count from 1, so
    // indices 4 and 19 are the last angles, and a new grid reads 0 everywhere.
    ASSERT_TRUE(r.CreateGrid("grid", grid));
    EXPECT_TRUE(r.Valid);
    EXPECT_EQ(r.Format, lfBinary);
    EXPECT_FLOAT_EQ(r.CAngle(4), 90);
    EXPECT_FLOAT_EQ(r.GammaAngle(19), 180);
    EXPECT_EQ(r.Lookup(45, 45), 0);
    // A grid with no planes is refused.
    grid.Mc = 0;
    EXPECT_FALSE(r.CreateGrid("none", grid));
}

TEST(Record, MissingFileIsReportedWithItsName)
{
    CollectingMessageSink sink;
    PhotometricRecord r;
    r.SetMessageSink(&sink);
    EXPECT_FALSE(r.LoadFromFile("/nonexistent/lamp.ldt"));
    ASSERT_EQ(sink.Messages.size(), 1u);
    // Exactly one message, with the path as it was given after "file not found : ".
    EXPECT_EQ(sink.Messages[0].text, "file not found : /nonexistent/lamp.ldt");
    EXPECT_FALSE(r.Valid);
}

// Editors that save UTF-8 may put a byte order mark first; it is not part of the first field.
TEST(Record, AByteOrderMarkIsNoPartOfTheText)
{
    const std::string ldt = test::ReadBytes(test::FixturePath("diagrams/direct_indirect_isym4.ldt"));
    const std::string ies = test::ReadBytes(test::FixturePath("catalogue/spot.ies"));
    for (const std::string &bytes : {ldt, ies}) {
        PhotometricRecord plain, marked;
        ASSERT_TRUE(plain.LoadFromStream(bytes));
        // The same bytes behind the three UTF-8 byte order mark bytes must read field for field
        // alike, for both formats.
        ASSERT_TRUE(marked.LoadFromStream("\xEF\xBB\xBF" + bytes));
        EXPECT_EQ(marked.Format, plain.Format);
        EXPECT_EQ(marked.CompanyIdent.Str(), plain.CompanyIdent.Str());
        EXPECT_EQ(marked.LuminaireName.Str(), plain.LuminaireName.Str());
        EXPECT_EQ(marked.Imax, plain.Imax);
    }
}

TEST(Record, FileNoReaderAcceptsGetsUnknownFormat)
{
    const fs::path path = std::filesystem::path(brisel::test::TempPath("brisel-record-test.xyz"));
    // Text that no reader accepts: the load fails and Format stays lfUnknown.
    std::ofstream(path) << "not a photometric file";
    PhotometricRecord r;
    EXPECT_FALSE(r.LoadFromFile(path.string()));
    EXPECT_EQ(r.Format, lfUnknown);
    EXPECT_FALSE(r.Valid);
    fs::remove(path);
}

TEST(Record, SaveToFileWritesNothingForFormatsWithoutWriter)
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 10, 90), [](float, float) { return 1.0f; });
    const fs::path path = std::filesystem::path(brisel::test::TempPath("brisel-no-writer.out"));
    // None of these format codes has a writer: each save returns false and must not leave even an
    // empty file.
    for (const int code : {0, 8, 9, 10, 12, 16}) {
        EXPECT_FALSE(r.SaveToFile(code, path.string()));
        EXPECT_FALSE(fs::exists(path)) << code;
    }
    // The failed saves do not take the target path as the record's file name.
    EXPECT_EQ(r.FileName, "test");
}

}  // namespace
