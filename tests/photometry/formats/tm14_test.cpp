// CIBSE TM14: reading, the luminous opening, writing and the round trip through EULUMDAT.
#include <gtest/gtest.h>

#include <cmath>

#include "photometry/formats/eulumdat.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/formats/tm14.h"
#include "support/fixturefile.h"
#include "support/recordbuilder.h"
#include "support/refusal.h"

using namespace brisel;

namespace {

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

TEST(Tm14, ReadsHeaderGridAndBlocksOverLines)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("downlight.cib")));  // chosen by the extension
    EXPECT_EQ(r.Format, lfTm14);
    EXPECT_EQ(r.Mc, 4);
    EXPECT_EQ(r.Ng, 7);
    EXPECT_EQ(r.Isym, 4);
    EXPECT_FLOAT_EQ(r.Dc, 30);
    EXPECT_FLOAT_EQ(r.Dg, 15);
    EXPECT_FLOAT_EQ(r.LastGamma, 90);
    EXPECT_FLOAT_EQ(r.Value(1, 1), 310);
    EXPECT_FLOAT_EQ(r.Value(3, 7), 7);  // the block continues on the next line
    EXPECT_FLOAT_EQ(r.Value(4, 6), 63);  // words separated by commas
    EXPECT_FLOAT_EQ(r.Lookup(15, 300), 302);  // C 300 answers from C 60
    EXPECT_EQ(r.ReportNumber.Str(), "R-2001-5");
    EXPECT_EQ(r.LuminaireNumber.Str(), "DL-200");
    EXPECT_EQ(r.LuminaireName.Str(), "Linear downlight");
    EXPECT_EQ(r.CommentLines[0].Str(), "2 x TC-L 36W");
    EXPECT_EQ(r.CommentLines[1].Str(), "6700 lm");
    EXPECT_EQ(r.CommentLines[3].Str(), "first comment");
    EXPECT_EQ(r.LampSetCount, 1);
    // The writer's "count x type" lamp line gives the type alone, and its lamp flux line the
    // flux; line 7 repeats the report number (as older files of this program do), so no company
    // is taken from it.
    EXPECT_EQ(r.LampSets[0].LampType.Str(), "TC-L 36W");
    EXPECT_EQ(r.CompanyIdent.Str(), "");
    EXPECT_EQ(r.LampSets[0].Count, 2);
    EXPECT_FLOAT_EQ(r.LampSets[0].FluxPerLamp, 3350);
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 6700);
    EXPECT_EQ(r.LuminaireDims[dWidth], 100);
    EXPECT_EQ(r.LuminaireDims[dLength], 600);
    EXPECT_EQ(r.LuminaireDims[dHeight], 80);
    EXPECT_FLOAT_EQ(r.InputPower, 80);
    EXPECT_EQ(r.LampSets[0].Wattage, 80);
    EXPECT_FLOAT_EQ(r.Tm14PowerRatio, 2);
    // Shape 1 with the areas 0.06, 0.012, 0.006 m2 on a 600 x 100 mm luminaire: the luminous
    // area keeps its 0.06 m2 as 600 x 100 mm (mended), and 0.012 m2 seen from C0 over 600 mm
    // gives a height of 20 mm.
    EXPECT_EQ(r.LuminousShape, 1);
    EXPECT_EQ(r.LuminousDims[dLength], 600);
    EXPECT_EQ(r.LuminousDims[dWidth], 100);
    EXPECT_EQ(r.LuminousDims[dHeightC0], 20);
}

TEST(Tm14, RoundLuminaireOnePlaneAndLowerCaseMark)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("round.cib"), lfTm14));
    EXPECT_EQ(r.Isym, 1);
    EXPECT_EQ(r.Mc, 1);
    EXPECT_FLOAT_EQ(r.Dc, 15);
    EXPECT_FLOAT_EQ(r.Lookup(45, 123), 90.25f);
    EXPECT_EQ(r.LuminousShape, 2);  // file shape 3: a cylinder
    EXPECT_EQ(r.LuminaireDims[dDiameter], 200);
    EXPECT_EQ(r.LuminaireDims[dLength], 0);
    EXPECT_EQ(r.LuminaireDims[dWidth], 0);
    EXPECT_EQ(r.LuminaireDims[dHeight], 100);
    EXPECT_EQ(r.LuminousDims[dDiameter], 200);  // sqrt(4 x 0.0314 / pi) m
    EXPECT_EQ(r.LuminousDims[dHeightC0], 100);
    EXPECT_FLOAT_EQ(r.Tm14PowerRatio, 0);  // a second power of 0 gives no ratio
}

TEST(Tm14, BSystemFollowsTheRowsOfVerticalAngles)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("floodlight.cib"), lfTm14));
    EXPECT_EQ(r.PhotometricSystem, 1);
    EXPECT_EQ(r.Mc, 5);  // vertical angles
    EXPECT_EQ(r.Ng, 4);  // horizontal angles
    EXPECT_EQ(r.Isym, 2);
    EXPECT_FLOAT_EQ(r.CAngle(1), -90);
    EXPECT_FLOAT_EQ(r.GammaAngle(4), 90);
    EXPECT_FLOAT_EQ(r.Value(2, 3), 22);
    EXPECT_FLOAT_EQ(r.RawLookup(60, -45), 22);
    EXPECT_EQ(r.LuminousShape, 0);  // no shape line
    EXPECT_EQ(r.LuminousDims[dLength], 0);
}

TEST(Tm14, DescendingPlanesAreStoredAscending)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("descending.cib"), lfTm14));
    EXPECT_EQ(r.Isym, 4);
    EXPECT_FLOAT_EQ(r.CAngle(1), 0);
    EXPECT_FLOAT_EQ(r.CAngle(4), 90);
    EXPECT_FLOAT_EQ(r.Value(1, 1), 0);  // the block of C 0 came last
    EXPECT_FLOAT_EQ(r.Value(4, 1), 90);
    EXPECT_FLOAT_EQ(r.Lookup(45, 30), 20);
}

TEST(Tm14, DamagedFilesAreRefused)
{
    const std::string good = test::ReadBytes(test::FormatFixture("floodlight.cib"));
    const auto change = [&](const std::string &from, const std::string &to) {
        std::string s = good;
        return s.replace(s.find(from), from.size(), to);
    };
    test::ExpectRefused(lfTm14, "damaged.cib", {
        {"other mark", change("CIBSE/1", "CIBSE/2"), true},
        {"photometric system 3", change("1 2 0.3", "1 3 0.3"), true},
        {"cut in the header", good.substr(0, good.find("1 2 0.3")), true},
        {"header only", good.substr(0, good.find("-90")), true},
        {"one number short", good.substr(0, good.rfind(" 35")), true},
        {"no vertical angles", change("5 4\n", "0 4\n"), true},
        {"counts claim 4 G values", change("5 4\n", "65535 65535\n"), true},
        {"a word for an intensity", change(" 35", " x5"), true},
        {"nan for an angle", change("-90", "nan"), true},
    });
    CollectingMessageSink sink;
    PhotometricRecord r;
    r.SetMessageSink(&sink);
    const std::string path = test::WriteTempFile("short.cib", good.substr(0, good.size() - 4));
    EXPECT_FALSE(r.LoadFromFile(path, lfTm14));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_EQ(sink.Messages[0].text, path + ", line 12: the file holds 28 numbers after the header, 5 x 4 angles need 29");
    EXPECT_EQ(r.FileName, path);  // cleared, but it keeps its name
}

// Lines 6 and 7 hold the lamp flux and the company only where our writer wrote them; in other
// files they are free text, and the lamp flux is 1000 lm.
TEST(Tm14, LampFluxAndCompanyOnlyFromOurOwnLines)
{
    const std::string good = test::ReadBytes(test::FormatFixture("closed_circle.cib"));
    const std::string ours = "   2000 lm\r\nR-26\r\n";
    const auto withLines = [&](const std::string &six, const std::string &seven) {
        std::string text = good;
        return text.replace(text.find(ours), ours.size(), six + "\r\n" + seven + "\r\n");
    };
    const struct {
        std::string six, seven, company;
        float flux;
    } cases[] = {
        {"   2000 lm", "Brisel test lights", "Brisel test lights", 2000},
        {"  10000 lm", "Brisel test lights", "Brisel test lights", 10000},
        {"   2000 lm", "R-26", "", 2000},  // older files of ours: the report number
        {"free1", "free2", "", 1000},
        {"2000 lm", "free2", "", 1000},
        {"", "", "", 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.six + " / " + c.seven);
        PhotometricRecord r;
        ASSERT_TRUE(r.LoadFromStream(withLines(c.six, c.seven), lfTm14));
        EXPECT_EQ(r.CompanyIdent.Str(), c.company);
        EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, c.flux);
        EXPECT_FLOAT_EQ(r.LampSets[0].FluxPerLamp, c.flux);
    }
}

TEST(Tm14, WriterLinesAndTheRoundLuminaire)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(test::FormatFixture("downlight.cib"), lfTm14));
    std::string out;
    ASSERT_TRUE(WriteTm14(r, out));
    const auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 12u + 2 + 4 + 1);
    EXPECT_EQ(lines[0], "CIBSE/1");
    EXPECT_EQ(lines[4], "2 x TC-L 36W");
    EXPECT_EQ(lines[5], "   6700 lm");
    EXPECT_EQ(lines[8], "2 1 0.100 0.600 0.080");
    EXPECT_EQ(lines[9], "1.0 80 80");
    EXPECT_EQ(lines[10], "0");
    EXPECT_EQ(lines[11], "7 4");
    EXPECT_EQ(lines[12], "0.0 15.0 30.0 45.0 60.0 75.0 90.0 ");
    EXPECT_EQ(lines[13], "0.0 30.0 60.0 90.0 ");
    EXPECT_EQ(lines[14], "310.0 300.0 270.0 220.0 150.0 60.0 5.0 ");
    EXPECT_EQ(lines.back(), "1 0.060 0.012 0.002");

    // A round luminaire keeps its height (mended: not "diameter 0 0").
    PhotometricRecord round;
    ASSERT_TRUE(round.LoadFromFile(test::FormatFixture("round.cib"), lfTm14));
    out.clear();
    ASSERT_TRUE(WriteTm14(round, out));
    EXPECT_EQ(Lines(out)[8], "1 1 0.200 0 0.100");
    PhotometricRecord back;
    ASSERT_TRUE(back.LoadFromStream(out, lfTm14));
    EXPECT_EQ(back.LuminaireDims[dDiameter], 200);
    EXPECT_EQ(back.LuminaireDims[dHeight], 100);
    // The areas carry three decimals of m2 only.
    EXPECT_NEAR(back.LuminousDims[dDiameter], 200, 1);
    EXPECT_NEAR(back.LuminousDims[dHeightC0], 100, 1);

    // Without a luminous area the shape line says so.
    PhotometricRecord bare = test::MakeRecord(1, {0}, test::Angles(0, 10, 90), [](float, float g) { return 100 - g; });
    out.clear();
    ASSERT_TRUE(WriteTm14(bare, out));
    EXPECT_EQ(Lines(out).back(), "100 0 0 0");
}

TEST(Tm14, LongListsBreakAfterSixtyFourCharacters)
{
    PhotometricRecord r = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 2.5, 180),
                                [](float c, float g) { return 1234.5f + c + g; });
    std::string out;
    ASSERT_TRUE(WriteTm14(r, out));
    for (const std::string &line : Lines(out))
        EXPECT_LE(line.size(), 64u + 8u) << line;
    PhotometricRecord back;
    ASSERT_TRUE(back.LoadFromStream(out, lfTm14));
    EXPECT_EQ(back.Mc, 24);
    EXPECT_EQ(back.Ng, 73);
    EXPECT_FLOAT_EQ(back.Value(24, 73), 1234.5f + 345 + 180);
}

// EULUMDAT -> TM14 -> EULUMDAT keeps every intensity to one decimal of cd/klm.
TEST(Tm14, EulumdatRoundTripKeepsTheIntensities)
{
    for (const char *name : {"isym0_uneven.ldt", "isym1_upper_half.ldt", "isym3_dc15.ldt",
                             "isym1_sevensets_factor2.ldt"}) {
        SCOPED_TRACE(name);
        PhotometricRecord original;
        ASSERT_TRUE(original.LoadFromFile(test::FixturePath(std::string("ldt/") + name), lfEulumdat));
        std::string tm14;
        ASSERT_TRUE(WriteTm14(original, tm14));
        PhotometricRecord middle;
        ASSERT_TRUE(middle.LoadFromStream(tm14, lfTm14));
        std::string ldt;
        ASSERT_TRUE(WriteEulumdat(middle, ldt));
        PhotometricRecord back;
        ASSERT_TRUE(back.LoadFromStream(ldt, lfEulumdat));
        EXPECT_EQ(back.Isym, original.Isym);
        // Asked at the original's angles: EULUMDAT may add gamma angles of its own.
        for (int i = 1; i <= original.Mc; ++i) {
            for (int j = 1; j <= original.Ng; ++j)
                EXPECT_NEAR(back.Lookup(original.GammaAngle(j), original.CAngle(i)), original.Value(i, j),
                            0.05 + 1e-4) << i << ", " << j;
        }
    }
}

}  // namespace
