// Tagged binary measurement file: items, multipliers, texts and refusal of damaged files.
#include <gtest/gtest.h>

#include "photometry/record/photometricrecord.h"
#include "photometry/common/oemtext.h"
#include "support/fixturefile.h"
#include "support/refusal.h"

using namespace brisel;

namespace {

TEST(TaggedBinary, ReadsItemsAndScalesEachGammaAngle)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("measurement.tbn")));  // found by the full reader sequence
    EXPECT_EQ(r.Format, lfTaggedBinary);
    EXPECT_EQ(r.Mc, 4);
    EXPECT_EQ(r.Ng, 5);
    EXPECT_EQ(r.Isym, 0);
    EXPECT_FLOAT_EQ(r.Dc, 90);
    EXPECT_FLOAT_EQ(r.LastC, 270);
    EXPECT_FLOAT_EQ(r.CAngle(4), 270);
    EXPECT_FLOAT_EQ(r.Dg, 45);
    EXPECT_FLOAT_EQ(r.GammaAngle(5), 180);
    // Raw value 100 * (5 - j) + 10 * k of gamma j and plane k (from 0), times 0.5 * (j + 1).
    EXPECT_FLOAT_EQ(r.Value(1, 1), 250);
    EXPECT_FLOAT_EQ(r.Value(2, 3), 465);
    EXPECT_FLOAT_EQ(r.Value(4, 5), 130 * 2.5f);
    EXPECT_EQ(r.LuminaireName.Str(), "Pendelleuchte Stra\xDF" "e");  // from code page 850
    EXPECT_EQ(r.LuminaireNumber.Str(), "PL-42");
    EXPECT_EQ(r.LampSets[0].LampType.Str(), "QT 100W");
    EXPECT_EQ(r.ReportNumber.Str(), "M-99-1");
    EXPECT_EQ(r.DateUser.Str(), "03.02.99 / Schulz");
    EXPECT_EQ(r.CommentLines[0].Str(), "first comment");
    EXPECT_EQ(r.CommentLines[1].Str(), "second comment");
    EXPECT_EQ(r.CommentLines[4].Str(), "fifth comment");
    EXPECT_EQ(r.MeasLampName[3].Str(), "lamp 4");
    EXPECT_FLOAT_EQ(r.MeasLampFlux[1], 1480);
    EXPECT_EQ(r.LuminaireDims[dLength], 300);
    EXPECT_EQ(r.LuminousDims[dWidth], 120);
    EXPECT_EQ(r.LuminousDims[dHeightC270], 80);
    EXPECT_EQ(r.LampCount, 2);
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 3000);
    EXPECT_EQ(r.LampSets[0].Wattage, 213);  // the measured power replaces count x lamp power
    EXPECT_TRUE(r.FluxDone);
    EXPECT_GT(r.LuminaireFlux, 0);
}

TEST(TaggedBinary, DamagedFilesAreRefused)
{
    const std::string good = test::ReadBytes(test::FormatFixture("measurement.tbn"));
    // Offsets inside the fixture: the counts follow the description items.
    const size_t counts = good.find(std::string("\x05\x00\x04\x00", 4));
    ASSERT_NE(counts, std::string::npos);
    const auto patch = [&](size_t at, std::string_view bytes) { return test::Patched(good, at, bytes); };
    test::ExpectRefused(lfTaggedBinary, "damaged.tbn", {
        {"other magic", patch(0, std::string("\x87\x84\x00\x02", 4)), false},
        {"three bytes", good.substr(0, 3), false},
        {"ends in the description", good.substr(0, 300), true},
        {"no gamma angles", patch(counts, std::string("\x00\x00", 2)), true},
        {"negative plane count", patch(counts + 2, "\xFF\xFF"), true},
        {"counts claim more than the file", patch(counts, "\xFF\x7F\xFF\x7F"), true},
        {"ends in the multipliers", good.substr(0, counts + 4 + 40 + 20), true},
        {"ends before the comment lines", good.substr(0, good.size() - 200), true},
        // The multipliers (doubles after the 5 x 4 raw values) scale whole gamma rows.
        {"multiplier NaN", patch(counts + 4 + 40, std::string("\0\0\0\0\0\0\xF8\x7F", 8)), true},
        {"multiplier inf", patch(counts + 4 + 40 + 8, std::string("\0\0\0\0\0\0\xF0\x7F", 8)), true},
        {"multiplier 1e300", patch(counts + 4 + 40, std::string("\x9C\x75\x00\x88\x3C\xE4\x37\x7E", 8)), true},
    });
}

TEST(OemText, CodePage850BecomesWindows1252)
{
    EXPECT_EQ(OemToAnsi("Gr\x81\xE1" "e \x8E\x99\x9A"), "Gr\xFC\xDF" "e \xC4\xD6\xDC");
    EXPECT_EQ(OemToAnsi("\xC4\xB3\xDA"), "-|+");
    EXPECT_EQ(OemToAnsi("plain"), "plain");
}

}  // namespace
