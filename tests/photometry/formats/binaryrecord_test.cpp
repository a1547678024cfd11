// Internal binary record: reading, writing, byte identity and refusal of damaged files.
#include <gtest/gtest.h>

#include "photometry/formats/binaryrecord.h"
#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"
#include "support/recordbuilder.h"
#include "support/refusal.h"

using namespace brisel;

namespace {

// The fixture has 4 C planes and 7 gamma angles, symmetry 4 and all four parts flagged, so every
// header field read below holds a value.
TEST(BinaryRecord, ReadsTheWholeHeaderBlockAndMatrix)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("record_full.bin"), lfBinary));
    EXPECT_EQ(r.Format, lfBinary);
    EXPECT_EQ(r.Mc, 4);
    EXPECT_EQ(r.Ng, 7);
    EXPECT_EQ(r.Isym, 4);
    EXPECT_EQ(r.HeaderSize, 4096);
    EXPECT_EQ(r.BlockFlags, 15);
    EXPECT_EQ(r.LuminaireName.Str(), "Square downlight");
    EXPECT_EQ(r.LampSets[0].LampType.Str(), "T5 28W");
    EXPECT_EQ(r.LampSets[0].Wattage, 62);
    EXPECT_EQ(r.ReportNumber.Str(), "R-2004-17");
    EXPECT_EQ(r.CommentLines[0].Str(), "Comment one");
    EXPECT_EQ(r.CatalogueId, 1234);
    EXPECT_FLOAT_EQ(r.CAngle(3), 60);
    EXPECT_FLOAT_EQ(r.GammaAngle(7), 90);
    EXPECT_FLOAT_EQ(r.Value(2, 1), 311);  // 300 + 30 / 3 + 1
    // Plane 3 is C 60, as checked above, and C 60 is the mirror image of C 300 across C 0.
    EXPECT_FLOAT_EQ(r.Lookup(0, 300), r.Value(3, 1));  // C 300 answers from C 60
    EXPECT_FLOAT_EQ(r.CStepMin, 30);
    EXPECT_FLOAT_EQ(r.GammaStepMin, 15);
}

// With flags 3 only the first two parts are present. The part-one name is still read, while the
// fields of parts 3 and 4 keep 0 or empty text.
TEST(BinaryRecord, PartsNotFlaggedStayZero)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("record_parts12.bin"), lfBinary));
    EXPECT_EQ(r.BlockFlags, 3);
    EXPECT_EQ(r.LuminaireName.Str(), "Square downlight");
    EXPECT_EQ(r.ReportNumber.Str(), "");
    EXPECT_EQ(r.CatalogueId, 0);
    EXPECT_EQ(r.MeasurementPart, 0);
}

TEST(BinaryRecord, BinaryToBinaryIsByteIdentical)
{
    // Loading and writing again must reproduce the fixture byte for byte, once into memory and
    // once through a file.
    for (const char *name : {"record_full.bin", "record_parts12.bin"}) {
        SCOPED_TRACE(name);
        const std::string original = test::ReadBytes(test::FormatFixture(name));
        PhotometricRecord r;
        ASSERT_TRUE(r.LoadFromStream(original, lfBinary));
        std::string written;
        ASSERT_TRUE(WriteBinary(r, written));
        EXPECT_EQ(written, original);

        // Saved under the same name, so the short name in the block stays the same.
        const std::string path = test::WriteTempFile(name, "");
        ASSERT_TRUE(r.SaveToFile(lfBinary, path));
        EXPECT_EQ(test::ReadBytes(path), original);
    }
}

// A record from another format gets parts 1 and 2, and parts 3 and 4 when they hold texts.
TEST(BinaryRecord, RecordFromAnotherFormatKeepsEveryPartThatHoldsSomething)
{
    // Isym 2 with C 0..180 at 45 and gamma 0..180 at 30 gives 5 planes and 7 angles. The matrix
    // holds (5 + 1) x (7 + 1) floats of 4 bytes after the 25-byte file header, and parts 1 and 2
    // add 1664 bytes.
    PhotometricRecord r = test::MakeRecord(2, test::Angles(0, 45, 180), test::Angles(0, 30, 180),
                                [](float c, float g) { return c + g; });
    std::string out;
    ASSERT_TRUE(WriteBinary(r, out));
    EXPECT_EQ(r.BlockFlags, 3);
    EXPECT_EQ(out.size(), 25u + 6 * 8 * 4 + 1664);

    // Once these texts are filled, the writer flags all four parts and grows the header to 4096.
    r.ReportNumber = "R-17";
    r.Editor = "lab";
    r.CommentLines[0] = "first comment";
    out.clear();
    ASSERT_TRUE(WriteBinary(r, out));
    EXPECT_EQ(r.BlockFlags, 15);
    EXPECT_EQ(r.HeaderSize, 4096);
    PhotometricRecord back;
    ASSERT_TRUE(back.LoadFromStream(out, lfBinary));
    EXPECT_EQ(back.ReportNumber.Str(), "R-17");
    EXPECT_EQ(back.Editor.Str(), "lab");
    EXPECT_EQ(back.CommentLines[0].Str(), "first comment");
    // Lookup takes gamma first, then C. Gamma 60 in plane C 90 gives 90 + 60 = 150 from the
    // builder's c + g.
    EXPECT_FLOAT_EQ(back.Lookup(60, 90), 150);
}

TEST(BinaryRecord, WriterKeepsHeaderSizeEqualToTheFlaggedParts)
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 90, 180), [](float, float) { return 1.0f; });
    r.HeaderSize = 1024;  // inconsistent with the flags below
    r.BlockFlags = 9;
    std::string out;
    ASSERT_TRUE(WriteBinary(r, out));
    // Flags 9 name parts 1 and 4, so the writer replaces the stale 1024 with the size of those two
    // parts, 2688. The result loads again.
    EXPECT_EQ(r.HeaderSize, 1024 + 1664);
    PhotometricRecord back;
    EXPECT_TRUE(back.LoadFromStream(out, lfBinary));

    PhotometricRecord empty;
    // A default record has no planes and cannot be written.
    EXPECT_FALSE(WriteBinary(empty, out));
}

// Each case damages the full fixture; none may be read.
TEST(BinaryRecord, DamagedFilesAreRefused)
{
    const std::string good = test::ReadBytes(test::FormatFixture("record_full.bin"));
    // Offset of the block: the 25-byte file header plus (4 + 1) x (7 + 1) floats of 4 bytes.
    const size_t parts = 25 + 5 * 8 * 4;
    const auto u16 = test::PatchedU16;
    // Patches address the file header (plane count at 6, header size at 12), the block (flags at
    // parts + 2, its own plane count at parts + 884) and the matrix. The matrix's first row holds
    // gamma angles from 25 + 4; the next row starts with a C angle at 25 + 8 * 4, followed by its
    // intensities.
    test::ExpectRefused(lfBinary, "damaged.bin", {
        {"one byte short", good.substr(0, good.size() - 1), true},
        {"one byte long", good + '\0', true},
        {"wrong tag", test::Patched(good, 19, "X"), false},
        {"header size below 1024", u16(good.substr(0, 25 + 160 + 1000), 12, 1000), true},
        {"header size not the flagged parts", u16(u16(good, 12, 4096), parts + 2, 7), true},
        {"part one without its flag", u16(good, parts + 2, 14), true},
        {"planes claimed by the file header", u16(good, 6, 0xFFFF), true},
        {"planes of the block disagree", u16(good, parts + 884, 5), true},
        {"plane angle not a number", test::Patched(good, 25 + 8 * 4, std::string("\0\0\xC0\x7F", 4)), true},
        {"no planes", u16(u16(good.substr(0, 25 + 8 * 4) + good.substr(parts), 6, 0), 8, 0), true},
        {"header only", good.substr(0, 25), true},
        {"intensity NaN", test::Patched(good, 25 + 9 * 4, std::string("\0\0\xC0\x7F", 4)), true},
        {"intensity inf", test::Patched(good, 25 + 9 * 4, std::string("\0\0\x80\x7F", 4)), true},
        {"intensity -3.4e38", test::Patched(good, 25 + 10 * 4, std::string("\xFF\xFF\x7F\xFF", 4)), true},
        {"gamma angle 3.4e38", test::Patched(good, 25 + 4, std::string("\xFF\xFF\x7F\x7F", 4)), true},
        {"gamma angle -inf", test::Patched(good, 25 + 4, std::string("\0\0\x80\xFF", 4)), true},
        // Beyond what the text readers accept: Isym 84, photometric system 106, gamma -10, C 400.
        {"Isym 84", test::Patched(good, parts + 912, "T"), true},
        {"photometric system 106", test::Patched(good, parts + 1011, "j"), true},
        {"gamma angle -10", test::Patched(good, 25 + 4, std::string("\0\0\x20\xC1", 4)), true},
        {"C angle 400", test::Patched(good, 25 + 8 * 4, std::string("\0\0\xC8\x43", 4)), true},
        {"nothing", "", false},
    });
}

}  // namespace
