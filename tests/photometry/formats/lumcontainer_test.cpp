// Legacy LUM container: tiles, the descriptive record, and refusal of damaged containers.
#include <gtest/gtest.h>

#include "photometry/common/datetime.h"
#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"
#include "support/refusal.h"

using namespace brisel;

namespace {

// The fixture is opened without a format, so the reader is chosen from the file name; one load
// then pins the grid, a value from a later tile, the descriptive record's texts, the lamp data,
// the dimensions and the date with its time.
TEST(LumContainer, ReadsMatrixAndDescriptiveRecordAcrossTiles)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("container.lum")));  // chosen by the extension
    EXPECT_EQ(r.Format, lfLum);
    EXPECT_EQ(r.Mc, 3);
    EXPECT_EQ(r.Ng, 7);
    EXPECT_EQ(r.Isym, 2);
    EXPECT_FLOAT_EQ(r.CAngle(3), 180);
    EXPECT_FLOAT_EQ(r.GammaAngle(7), 180);
    // Column 5 of the array lies in the second tile across.
    EXPECT_FLOAT_EQ(r.Value(2, 3), 300.0f * 0.25f + 30 + 1);  // C 90, gamma 60
    EXPECT_FLOAT_EQ(r.Value(3, 6), 2);
    EXPECT_EQ(r.ShortFileName.Str(), "LUMFIX");
    EXPECT_EQ(r.LuminaireNumber.Str(), "LUMFIX");
    EXPECT_EQ(r.LuminaireName.Str(), "Wall washer");
    EXPECT_EQ(r.CompanyIdent.Str(), "Old Maker");
    EXPECT_EQ(r.CommentLines[2].Str(), "third comment");
    EXPECT_EQ(r.Editor.Str(), "Editor Name");
    EXPECT_EQ(r.MeasLampName[0].Str(), "HIT 70W lamp name longer ");
    EXPECT_EQ(r.MeasLampName[1].Str(), "second lamp");
    EXPECT_EQ(r.LumText2185.Str(), "legacy two");
    EXPECT_EQ(r.LampCount, 2);
    EXPECT_EQ(r.LampSets[0].Count, 2);
    EXPECT_EQ(r.LampSets[0].LampType.Str(), "HIT-CE 70W");
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 13200);
    EXPECT_EQ(r.LampSets[0].Wattage, 82);
    EXPECT_FLOAT_EQ(r.LOR, 65);
    EXPECT_EQ(r.ClassCode.Str(), "A52");
    EXPECT_FLOAT_EQ(r.DirectFlux[9], 109);
    EXPECT_FLOAT_EQ(r.PeakValue1, 11);
    EXPECT_FLOAT_EQ(r.MeasLampFluxSum, 6500 + 6400);
    EXPECT_EQ(r.LuminousDims[dLength], 1200);
    EXPECT_EQ(r.LuminousDims[dHeightC270], 40);
    EXPECT_EQ(r.LuminaireDims[6], 60);
    EXPECT_EQ(r.LuminousShape, 1);
    EXPECT_EQ(r.HemisphereClass, 2);
    EXPECT_FLOAT_EQ(r.LumValue1665, 7);
    EXPECT_EQ(r.LumByte2270, 9);
    EXPECT_EQ(r.LumFlag1669, 1);
    EXPECT_EQ(r.HeaderSize, 1024 + 640 + 768);
    EXPECT_EQ(r.BlockFlags, 7);
    int y = 0, m = 0, d = 0;
    DecodeDate(r.MeasurementDate, y, m, d);
    // Packing the decoded date as y * 10000 + m * 100 + d gives one comparable number: 1998, 3, 14
    // becomes 19980314.
    EXPECT_EQ(y * 10000 + m * 100 + d, 19980314);
    // The fractional part of the date is the time of day: 10.5 / 24 of a day is 10:30.
    EXPECT_NEAR(r.MeasurementDate - int(r.MeasurementDate), 10.5 / 24, 1e-9);
    // The fluxes are the file's, not computed.
    EXPECT_FALSE(r.FluxDone);
}

// In this fixture the gamma angles are read from row zero of the array, not built from a start and
// a step.
TEST(LumContainer, GridFlagsTakeTheGammaAnglesFromRowZero)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("container_gammalist.lum"), lfLum));
    EXPECT_FLOAT_EQ(r.GammaAngle(2), 10);
    EXPECT_FLOAT_EQ(r.GammaAngle(4), 40);
    // Interpolating at gamma 40 must land exactly on the stored value of index 4, so Lookup uses
    // the listed angle.
    EXPECT_FLOAT_EQ(r.Lookup(40, 0), r.Value(1, 4));
}

TEST(LumContainer, DamagedContainersAreRefused)
{
    const std::string good = test::ReadBytes(test::FormatFixture("container.lum"));
    // u16 overwrites a 16-bit value at a byte offset. In the "tiles claim 4 GB" case, offsets 10
    // and 12 both become 0xFFFF: 65535 x 65535 = 4294836225 bytes, just under 4 GiB.
    const auto u16 = test::PatchedU16;
    // The intensity of plane 1 at the second gamma angle, found by its bytes in the array.
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("container.lum"), lfLum));
    const float value = r.Value(1, 2);
    // The float's four bytes, in the machine's own layout, are searched for in the raw file, and
    // the first match is the spot that gets patched.
    const size_t at = good.find(std::string(reinterpret_cast<const char *>(&value), 4));
    ASSERT_NE(at, std::string::npos);
    const auto intensity = [&](const char *bytes) { return test::Patched(good, at, std::string(bytes, 4)); };
    // The gamma step of the descriptive record, found the same way: 30 degrees.
    ASSERT_FLOAT_EQ(r.Dg, 30);
    const float step = r.Dg;
    // The step is found the same way. With 7 gamma angles the last is 6 steps from the first, so
    // 4420.8 reaches about 26525 degrees and -1625 reaches -9750.
    const size_t stepAt = good.find(std::string(reinterpret_cast<const char *>(&step), 4));
    ASSERT_NE(stepAt, std::string::npos);
    const auto gammaStep = [&](float degrees) {
        return test::Patched(good, stepAt, std::string(reinterpret_cast<const char *>(&degrees), 4));
    };
    // Each case gives a name, the damaged bytes and a flag; a load of each must be refused.
    test::ExpectRefused(lfLum, "damaged.lum", {
        {"no tag", u16(good, 19, 0x4141), true},
        {"short header", good.substr(0, 20), true},
        {"one byte short", good.substr(0, good.size() - 1), true},
        {"zero tiles", u16(good, 12, 0), true},
        {"zero rows per tile", u16(good, 0, 0), true},
        {"tiles claim 4 GB", u16(u16(good, 10, 0xFFFF), 12, 0xFFFF), true},
        {"tile larger than its block", u16(good, 10, 4 * 33), true},
        {"array too small for the grid", u16(good, 4, 1), true},
        {"intensity NaN", intensity("\0\0\xC0\x7F"), true},
        {"intensity -inf", intensity("\0\0\x80\xFF"), true},
        {"intensity 3.4e38", intensity("\xFF\xFF\x7F\x7F"), true},
        // Gamma angles beyond 0..180, as the text readers refuse them: up to 26525 degrees.
        {"gamma step 4420.8", gammaStep(4420.8f), true},
        {"gamma step -1625", gammaStep(-1625), true},
    });
}

}  // namespace
