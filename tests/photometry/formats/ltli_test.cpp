// LTLI: header columns, plane order by range and orientation, turns, short lines, refusals.
#include <gtest/gtest.h>

#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"
#include "support/refusal.h"

using namespace brisel;

namespace {

// A file of the given first-line columns and intensity lines.
std::string Ltli(const std::string &columns, const std::vector<std::string> &values)
{
    std::string text = columns + "LTLI\r\nR\r\nM\r\nN\r\nC\r\n";
    for (const std::string &line : values)
        text += line + "\r\n";
    return text;
}

TEST(Ltli, FullRangeWithoutTurn)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("full.ltl")));  // found by the full reader sequence
    EXPECT_EQ(r.Format, lfLtli);
    EXPECT_EQ(r.Isym, 0);
    EXPECT_EQ(r.Mc, 5);  // 0..360, the 360 plane included
    EXPECT_EQ(r.Ng, 4);
    EXPECT_FLOAT_EQ(r.CAngle(5), 360);
    EXPECT_FLOAT_EQ(r.LastC, 360);
    EXPECT_FLOAT_EQ(r.GammaAngle(4), 90);
    EXPECT_FLOAT_EQ(r.Dg, 30);
    EXPECT_FLOAT_EQ(r.Value(1, 1), 101);
    EXPECT_FLOAT_EQ(r.Value(3, 2), 203);
    EXPECT_FLOAT_EQ(r.Value(5, 4), 405);  // on the second intensity line
    EXPECT_EQ(r.LuminaireNumber.Str(), "17");
    EXPECT_EQ(r.ReportNumber.Str(), "LT-17");
    EXPECT_EQ(r.CompanyIdent.Str(), "Leuchten AG");
    EXPECT_EQ(r.LuminaireName.Str(), "Wallwasher");
    EXPECT_EQ(r.CommentLines[0].Str(), "full circle");
    EXPECT_EQ(r.LuminousDims[dLength], 600);
    EXPECT_EQ(r.LuminaireDims[dWidth], 300);
    EXPECT_EQ(r.LuminousDims[dHeightC0], 50);
    EXPECT_EQ(r.LuminaireDims[dHeight], 50);
    EXPECT_GT(r.MeasurementDate, 40000);  // read today
    EXPECT_TRUE(r.FluxDone);
    EXPECT_FLOAT_EQ(r.Imax, 405);
}

TEST(Ltli, QuarterAndHalfRangesStoreTheirPlanesByOrientation)
{
    PhotometricRecord quarter;
    ASSERT_TRUE(quarter.LoadFromFile(test::FormatFixture("quarter.ltl"), lfLtli));
    EXPECT_EQ(quarter.Isym, 4);
    EXPECT_EQ(quarter.Mc, 3);
    EXPECT_EQ(quarter.Ng, 3);
    EXPECT_FLOAT_EQ(quarter.CAngle(3), 90);
    EXPECT_FLOAT_EQ(quarter.Value(3, 1), 11);  // orientation 0: the first plane of the file is C 90
    EXPECT_FLOAT_EQ(quarter.Value(1, 3), 33);
    EXPECT_EQ(quarter.LuminaireNumber.Str(), "Q-88/A  ");
    EXPECT_EQ(quarter.CommentLines[0].Str(), "");

    PhotometricRecord half;
    ASSERT_TRUE(half.LoadFromFile(test::FormatFixture("half.ltl"), lfLtli));
    EXPECT_EQ(half.Isym, 2);  // orientation 90
    EXPECT_FLOAT_EQ(half.FirstC, 0);
    EXPECT_FLOAT_EQ(half.LastC, 180);
    EXPECT_FLOAT_EQ(half.Value(3, 2), 21);  // in reverse
    EXPECT_FLOAT_EQ(half.Lookup(30, 270), 22);  // C 270 answers from C 90

    PhotometricRecord c90;
    ASSERT_TRUE(c90.LoadFromStream(Ltli("   1 180  90  90  90   0   0   0   0", {" 100  50  10 200 100  20"}), lfLtli));
    EXPECT_EQ(c90.Isym, 3);  // orientation 0: symmetric to C90-C270
    EXPECT_FLOAT_EQ(c90.CAngle(1), 90);
    EXPECT_FLOAT_EQ(c90.Value(3, 1), 100);
}

TEST(Ltli, FullRangeTurnsByOrientation)
{
    // At the horizontal plane C0 is bright, the others dim; orientation 0 turns by 90,
    // orientation 90 by 180, and the turn keeps the light output.
    const std::vector<std::string> values = {" 100 100 100 100 100 400  80  80  80 400   0   0   0   0   0"};
    struct Case {
        const char *orientation;
        float brightC;
    };
    for (const Case &c : {Case{" -90", 0}, Case{"   0", 90}, Case{"  90", 180}}) {
        SCOPED_TRACE(c.orientation);
        PhotometricRecord r;
        ASSERT_TRUE(r.LoadFromStream(Ltli(std::string("   1 360 180  90  90") + c.orientation + "   0   0   0", values), lfLtli));
        EXPECT_NEAR(r.Lookup(90, c.brightC), 400, 4);
        EXPECT_NEAR(r.Lookup(90, c.brightC + 90), 80, 1);
        EXPECT_NEAR(r.Lookup(0, 45), 100, 1);
    }
}

TEST(Ltli, ShortIntensityLinesGiveZeros)
{
    // Rotational, gamma 0..180 in 10 degree steps: 19 values, 17 to a line.
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromStream(Ltli("   1   0 180   0  10   0   0   0   0", {"   1   2   3   4   5", "  18  19"}), lfLtli));
    EXPECT_EQ(r.Isym, 1);
    EXPECT_EQ(r.Mc, 1);
    EXPECT_EQ(r.Ng, 19);
    EXPECT_FLOAT_EQ(r.Value(1, 5), 5);
    EXPECT_FLOAT_EQ(r.Value(1, 6), 0);
    EXPECT_FLOAT_EQ(r.Value(1, 17), 0);
    EXPECT_FLOAT_EQ(r.Value(1, 18), 18);
    EXPECT_FLOAT_EQ(r.Value(1, 19), 19);
}

TEST(Ltli, DamagedFilesAreRefused)
{
    const std::string good = test::ReadBytes(test::FormatFixture("full.ltl"));
    test::ExpectRefused(lfLtli, "damaged.ltl", {
        {"no mark", test::Patched(good, 36, "LTLX"), false},
        {"gamma step 0", test::Patched(good, 16, "   0"), true},
        {"empty C step", test::Patched(good, 12, "    "), true},
        {"negative range", test::Patched(good, 4, "-360"), true},
        {"ends in the header", good.substr(0, good.find("Wallwasher")), true},
        {"ends before the intensities", good.substr(0, good.find(" 403")), true},
        {"steps of one degree claim more lines than there are", test::Patched(test::Patched(good, 12, "   1"), 16, "   1"), true},
    });
}

}  // namespace
