// IES reader: forms, keywords, tilt data, lamp data, angle grids, systems, shapes, failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "photometry/record/evaluation.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"

using namespace brisel;
using ::testing::HasSubstr;

namespace {

const std::string kData = std::string(BRISEL_TEST_DATA) + "/ies/";

// A 1995 file with the given lamp line, angle lists and candela lines.
std::string Ies95(const std::string &lamp, const std::string &lists)
{
    return "IESNA:LM-63-1995\n[MANUFAC] Maker\nTILT=NONE\n" + lamp + "\n1.0 1.0 40\n" + lists;
}

TEST(IesReader, FixturesReadWithTheirFormSystemAndGrid)
{
    struct Case {
        const char *file;
        int code, system, isym, mc, ng;
    } cases[] = {
        {"b_system.ies", lfIes95, 1, 2, 5, 4},
        {"a_system.ies", lfIes91, 0, 0, 7, 5},
        {"tilt_wrapped.ies", lfIes86, 0, 1, 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        CollectingMessageSink sink;
        PhotometricRecord r;
        r.SetMessageSink(&sink);
        ASSERT_TRUE(r.LoadFromFile(kData + c.file));
        EXPECT_TRUE(sink.Messages.empty());
        EXPECT_EQ(r.Format, c.code);
        EXPECT_EQ(r.PhotometricSystem, c.system);
        EXPECT_EQ(r.Isym, c.isym);
        EXPECT_EQ(r.Mc, c.mc);
        EXPECT_EQ(r.Ng, c.ng);
    }
}

TEST(IesReader, BSystemKeepsVerticalRowsAndConvertsLookups)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(kData + "b_system.ies"));
    // Rows are the vertical angles, columns the horizontal ones; 10000 lm make cd/klm / 10.
    EXPECT_FLOAT_EQ(r.CAngle(1), -90);
    EXPECT_FLOAT_EQ(r.LastC, 90);
    EXPECT_FLOAT_EQ(r.GammaAngle(2), 30);
    EXPECT_FLOAT_EQ(r.Value(3, 1), 100);
    EXPECT_FLOAT_EQ(r.Value(3, 4), 20);
    EXPECT_FLOAT_EQ(r.Value(2, 2), 40);
    EXPECT_FLOAT_EQ(r.Dc, 45);
    EXPECT_FLOAT_EQ(r.Dg, 30);
    EXPECT_FLOAT_EQ(r.GammaStepMin, 30);
    EXPECT_NEAR(r.Lookup(0, 0), 100, 1e-3);
    // gamma 45 in the C90 plane lies at horizontal 45, vertical 0; the left side mirrors it.
    EXPECT_NEAR(r.Lookup(45, 90), 60, 1e-3);
    EXPECT_NEAR(r.Lookup(45, 270), 60, 1e-3);
    EXPECT_NEAR(r.RawLookup(-30, 0), 80, 1e-3);
    EXPECT_EQ(r.CompanyIdent.Str(), "Brisel test lights");
    EXPECT_EQ(r.LuminaireName.Str(), "Floodlight, type B photometry");
    EXPECT_EQ(r.LuminousShape, 1);
    EXPECT_EQ(r.LuminousDims[dLength], 300);
    EXPECT_EQ(r.LuminousDims[dWidth], 200);
    EXPECT_EQ(r.LuminaireDims[dHeight], 100);
}

// Type A planes are half-planes about the vertical axis: horizontal angle H clockwise from the
// photometric horizontal (C = -H), vertical angle V from -90 at the nadir (gamma = V + 90). The
// file's vertical angles 0..90 mirror below the horizontal; behind the luminaire (|H| > 90)
// there is no light.
TEST(IesReader, ASystemBecomesCPlanesAboutTheVerticalAxis)
{
    CollectingMessageSink sink;
    PhotometricRecord r;
    r.SetMessageSink(&sink);
    ASSERT_TRUE(r.LoadFromFile(kData + "a_system.ies"));
    EXPECT_TRUE(sink.Messages.empty());
    // Two lamps of 1500 lm: the divisor is 3.
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 3000);
    EXPECT_EQ(r.LampSets[0].Count, 2);
    EXPECT_EQ(r.PhotometricSystem, 0);
    const struct {
        float gamma, c, cd;  // cd as the file states it
    } cases[] = {
        {90, 0, 70},    // H 0, V 0
        {135, 0, 80},   // V 45
        {45, 0, 80},    // V -45, mirrored
        {180, 0, 90},   // V 90
        {0, 0, 90},     // V -90, mirrored
        {90, 45, 40},   // H -45
        {90, 90, 10},   // H -90
        {135, 90, 20},  // H -90, V 45
        {90, 315, 100}, // H 45
        {90, 270, 130}, // H 90
        {90, 180, 0},   // behind
        {135, 200, 0},  // behind
    };
    for (const auto &c : cases)
        EXPECT_NEAR(r.Lookup(c.gamma, c.c), c.cd / 3, 1e-4) << "gamma " << c.gamma << ", C " << c.c;
    // Feet: 1 ft wide (along 90-270, our length), 2 ft long, 0.5 ft high.
    EXPECT_EQ(r.LuminousDims[dLength], 305);
    EXPECT_EQ(r.LuminousDims[dWidth], 610);
    EXPECT_EQ(r.LuminousDims[dHeightC0], 152);
}

TEST(IesReader, TiltDataWrappedOverLinesIsSkippedByCountingNumbers)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(kData + "tilt_wrapped.ies"));
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 5000);
    EXPECT_FLOAT_EQ(r.Value(1, 1), 200);
    EXPECT_FLOAT_EQ(r.Value(1, 3), 40);
    EXPECT_EQ(r.LuminousShape, 4);
    EXPECT_EQ(r.LuminousDims[dDiameter], 200);
    // The 1986 form takes no keywords.
    EXPECT_EQ(r.CompanyIdent.Str(), "");

    // The four one-line tilt records of the standard read as well.
    const std::string fourLines = "TILT=INCLUDE\n1\n3\n0 45 90\n1 0.9 0.8\n"
                                  "1 -1 1 2 1 1 2 0 0 0\n1 1 5\n0 90\n0\n50 25\n";
    ASSERT_TRUE(r.LoadFromStream(fourLines, lfIes86));
    // Absolute photometry: 25 cd, whatever flux the record is normalised to.
    EXPECT_FLOAT_EQ(r.Value(1, 2) * r.LampSets[0].TotalFlux / 1000, 25);
}

TEST(IesReader, KeywordsOfEveryKeywordEdition)
{
    const std::string body = "[manufac]   Lower Case Lights  \n[LUMINAIRE] Wall washer\n[MORE] second line\n"
                             "[LUMCAT] WW-1\n[_PRODUCTID] user keyword\n[TEST] Report 7\n[ISSUEDATE] 2024-02-29\n"
                             "[LAMPCAT] L-4711\n[LAMP] LED 3000K\n[OTHER] note one\n[MORE] note two\n[LAMP] second\n"
                             "TILT=NONE\n"
                             "1 -1 1 1 1 1 2 0 0 0\n1 1.10000 5\n0\n0\n50\n";
    struct Case {
        const char *first;
        int code, edition;
    } cases[] = {
        {"IESNA91", lfIes91, 1991},
        {"  IESNA:LM-63-1995 ", lfIes95, 1995},
        {"IESNA:LM-63-2002", lfIes95, 2002},
        {"ies:lm-63-2019", lfIes95, 2019},
        // Spacings real files use, the 2002 standard's own example among them.
        {"IESNA: LM-63-2002 ", lfIes95, 2002},
        {"IESNA : LM-63-1995\r", lfIes95, 1995},
        {"IESNA LM-63-1995", lfIes95, 1995},
        {"IES: LM-63-2019", lfIes95, 2019},
        {"IESNA 91", lfIes91, 1991},
        {"Some lighting company", lfIes86, 1986},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        PhotometricRecord r;
        ASSERT_TRUE(r.LoadFromStream(std::string(c.first) + "\n" + body, lfIes86));
        EXPECT_EQ(r.Format, c.code);
        EXPECT_EQ(r.IesEdition, c.edition);
        // Only 2019 has a file generation type on the ballast line.
        EXPECT_FLOAT_EQ(r.IesFileGeneration, c.edition == 2019 ? 1.1f : 0.0f);
        if (c.edition == 1986) {
            // The 1986 form takes no keywords.
            EXPECT_EQ(r.CompanyIdent.Str(), "");
            EXPECT_EQ(r.LampSets[0].LampType.Str(), "");
            continue;
        }
        EXPECT_EQ(r.CompanyIdent.Str(), "Lower Case Lights");
        EXPECT_EQ(r.LuminaireName.Str(), "Wall washer");
        EXPECT_EQ(r.LuminaireNumber.Str(), "WW-1");
        EXPECT_EQ(r.ReportNumber.Str(), "Report 7");
        EXPECT_EQ(r.DateUser.Str(), "2024-02-29");
        EXPECT_EQ(r.LampSets[0].LampType.Str(), "LED 3000K");
        EXPECT_EQ(r.CommentLines[0].Str(), "note one");
        EXPECT_EQ(r.CommentLines[1].Str(), "note two");
        EXPECT_EQ(r.CommentLines[2].Str(), "");
    }
}

TEST(IesReader, LampCatalogueNumberStandsInForAMissingLampType)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromStream("IESNA:LM-63-2002\n[LAMPCAT] L-4711\nTILT=NONE\n1 -1 1 1 1 1 2 0 0 0\n1 1 5\n0\n0\n50\n",
                                 lfIes86));
    EXPECT_EQ(r.LampSets[0].LampType.Str(), "L-4711");
}

TEST(IesReader, LampAndBallastLinesMayWrap)
{
    PhotometricRecord r;
    const std::string text = "IESNA91\nTILT=NONE\n2 2500 2.0 3 1\n1 2 0.6 1.2 0.1\n0.95\n1.0\n58.6\n"
                             "0 45 90\n0\n100 50 10\n";
    ASSERT_TRUE(r.LoadFromStream(text, lfIes86));
    EXPECT_EQ(r.LampSetCount, 1);
    EXPECT_EQ(r.LampSets[0].Count, 2);
    EXPECT_FLOAT_EQ(r.LampSets[0].FluxPerLamp, 2500);
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 5000);
    EXPECT_FLOAT_EQ(r.BallastFactor, 0.95f);
    EXPECT_EQ(r.LampSets[0].Wattage, 59);
    // multiplier 2, ballast factor 0.95, 5000 lm: 100 cd are 38 cd/klm.
    EXPECT_FLOAT_EQ(r.Value(1, 1), 38);
    EXPECT_EQ(r.LuminousShape, 1);
    EXPECT_EQ(r.LuminousDims[dLength], 600);
    EXPECT_EQ(r.LuminousDims[dWidth], 1200);
}

// Absolute photometry becomes cd/klm of the luminaire flux: 300 cd in every direction over
// gamma 0, 90, 180 are 4 pi 300 lm by the midpoint zones (weights 1 - cos 45, 2 cos 45,
// 1 - cos 45), so lamp set 1 holds 3769.9 lm and the light output ratio is 100 %.
TEST(IesReader, LumensOfZeroOrBelowMeanAbsolutePhotometry)
{
    const double sphere = 4 * 3.14159265358979 * 300;
    struct Case {
        const char *lumens;
        bool absolute;
        double flux, value, lor;
    } cases[] = {
        {"-1", true, sphere, 300e3 / sphere, 100},
        {"0", true, sphere, 300e3 / sphere, 100},
        {"-5", true, sphere, 300e3 / sphere, 100},
        {"1500", false, 3000, 100, sphere / 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lumens);
        PhotometricRecord r;
        ASSERT_TRUE(r.LoadFromStream(Ies95(std::string("2 ") + c.lumens + " 1 3 1 1 2 0 0 0", "0 90 180\n0\n300 300 300\n"),
                                     lfIes95));
        ComputeFlux(r);
        EXPECT_EQ(r.AbsolutePhotometry, c.absolute);
        EXPECT_NEAR(r.LampSets[0].TotalFlux, c.flux, 1e-3 * c.flux);
        EXPECT_NEAR(r.Value(1, 2), c.value, 1e-4 * c.value);
        EXPECT_NEAR(r.LOR, c.lor, 1e-4 * c.lor);
    }
}

// Absolute photometry with two planes at C90 (0, 90, 90, 180, uniform in gamma at 100, 400,
// 200, 100 cd): the azimuthal mean takes the second C90 plane for both, as a lookup at C90
// does, so it is (45·100 + 45·200 + 45·200 + 45·100) / 180 = 150 cd and the luminaire flux
// over gamma 0..90 is 2π·150 lm. The stored planes keep their own values.
TEST(IesReader, AbsolutePhotometryWithTwoPlanesAtOneAngle)
{
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromFile(kData + "absolute_two_planes_at_90.ies"));
    const double flux = 2 * 3.14159265358979 * 150;
    EXPECT_NEAR(r.LampSets[0].TotalFlux, flux, 1e-4 * flux);
    ASSERT_EQ(r.Mc, 4);
    const double perKlm = 1000 / flux;
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(r.Value(1, j), 100 * perKlm, 1e-3);
        EXPECT_NEAR(r.Value(2, j), 400 * perKlm, 1e-3);
        EXPECT_NEAR(r.Value(3, j), 200 * perKlm, 1e-3);
        EXPECT_NEAR(r.Value(4, j), 100 * perKlm, 1e-3);
    }
    ComputeFlux(r);
    EXPECT_NEAR(r.LOR, 100, 1e-3);
}

TEST(IesReader, HorizontalAnglesDecideTheSymmetry)
{
    std::string full, fullBlocks;
    for (int c = 0; c <= 360; c += 15) {
        full += std::to_string(c) + " ";
        fullBlocks += (c == 0 ? std::string("1") : std::to_string(1000 + c)) + " 0\n";
    }
    struct Case {
        std::string angles, blocks;
        int isym, mc;
        float firstC, lastC, dc;
    } cases[] = {
        {full, fullBlocks, 0, 24, 0, 345, 15},
        {"0 90", "1 0\n2 0\n", 4, 2, 0, 90, 90},
        {"0 90 180", "1 0\n2 0\n3 0\n", 2, 3, 0, 180, 90},
        {"90 180 270", "1 0\n2 0\n3 0\n", 3, 3, 90, 270, 90},
        {"0 30 90 180", "1 0\n2 0\n3 0\n4 0\n", 2, 4, 0, 180, 0},
        {"0", "1 0\n", 1, 1, 0, 0, 15},
        {"45", "1 0\n", 1, 1, 0, 0, 15},
        // Only the 0 plane and its repetition at 360: rotational.
        {"0 360", "1 0\n1 0\n", 1, 1, 0, 0, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angles);
        const int count = int(std::count(c.blocks.begin(), c.blocks.end(), '\n'));
        PhotometricRecord r;
        const std::string lamp = "1 1000 1 2 " + std::to_string(count) + " 1 2 0 0 0";
        ASSERT_TRUE(r.LoadFromStream(Ies95(lamp, "0 90\n" + c.angles + "\n" + c.blocks), lfIes95));
        EXPECT_EQ(r.Isym, c.isym);
        EXPECT_EQ(r.Mc, c.mc);
        EXPECT_FLOAT_EQ(r.FirstC, c.firstC);
        EXPECT_FLOAT_EQ(r.LastC, c.lastC);
        EXPECT_FLOAT_EQ(r.Dc, c.dc);
        EXPECT_FLOAT_EQ(r.CAngle(r.Mc), c.lastC);
        EXPECT_FLOAT_EQ(r.Value(1, 1), 1);
        EXPECT_FLOAT_EQ(r.Lookup(0, c.firstC), 1);
    }
    // The 360 block repeats the 0 plane and is not read: the last stored plane is 345.
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromStream(Ies95("1 1000 1 2 25 1 2 0 0 0", "0 90\n" + full + "\n" + fullBlocks), lfIes95));
    EXPECT_FLOAT_EQ(r.Value(24, 1), 1345);
    EXPECT_FLOAT_EQ(r.Lookup(0, 352.5), 673);
}

TEST(IesReader, ShapesFollowTheSignsOfTheOpening)
{
    // luminous: length, width, diameter, height C0; luminaire: length, width, diameter, height.
    // The width of the file runs along 90-270, our length; its length along 0-180, our width.
    struct Case {
        int w, l, h, shape;
        int lum[4], box[4];
    } cases[] = {
        {-200, 0, 0, 4, {0, 0, 200, 0}, {0, 0, 200, 1}},
        {-200, 0, -200, 3, {0, 0, 200, 200}, {0, 0, 200, 200}},
        {-200, 0, 50, 2, {0, 0, 200, 50}, {0, 0, 200, 50}},
        {-100, 300, 40, 7, {100, 300, 0, 40}, {100, 300, 0, 40}},
        {-100, 300, -40, 8, {100, 300, 0, 40}, {100, 300, 0, 40}},
        {120, 0, -340, 6, {120, 0, 340, 0}, {120, 0, 340, 1}},
        {100, 600, 0, 1, {100, 600, 0, 0}, {100, 600, 0, 1}},
        {100, 600, 30, 1, {100, 600, 0, 30}, {100, 600, 0, 30}},
        {100, 600, -30, 8, {100, 600, 0, 30}, {100, 600, 0, 30}},
        {0, 400, -150, 5, {0, 400, 150, 0}, {0, 400, 150, 1}},
        // No opening: no luminous area (a 1 mm one would give luminances of 10^9 cd/m2).
        {0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 1, 1}},
        {-200, 0, -100, 0, {0, 0, 0, 0}, {0, 0, 0, 1}},
        {100, 0, 50, 0, {0, 0, 0, 0}, {0, 0, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " " << c.l << " " << c.h);
        PhotometricRecord r;
        ApplyIesShape(r, c.w, c.l, c.h);
        EXPECT_EQ(r.LuminousShape, c.shape);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(r.LuminousDims[k], c.lum[k]) << "luminous " << k;
            EXPECT_EQ(r.LuminaireDims[k], c.box[k]) << "luminaire " << k;
        }
    }
}

TEST(IesReader, DamagedFilesFailWithAMessage)
{
    const std::string lists = "0 45 90\n0 90\n100 80 20\n90 70 10\n";
    std::string zeros;
    for (int i = 0; i < 3000; ++i)
        zeros += "0 ";
    struct Case {
        std::string text, message;
    } cases[] = {
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n0 90\n100 80 20\n90 70\n"), "line 9: the file ends in the candela values"},
        {Ies95("1 1000 1 3", ""), "the file ends in the lamp line"},
        {Ies95("1 1000 1 0 2 1 2 0 0 0", lists), "number of vertical angles 0 out of range"},
        {Ies95("1 1000 1 3 4000 1 2 0 0 0", lists), "number of horizontal angles 4000 out of range"},
        {Ies95("1 1000 1 3 -2 1 2 0 0 0", lists), "number of horizontal angles -2 out of range"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 90 45\n0 90\n100 80 20\n90 70 10\n"), "vertical angles are not in ascending"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n90 0\n100 80 20\n90 70 10\n"), "horizontal angles are not in ascending"},
        {Ies95("1 1000 1 3000 2 1 2 0 0 0", lists), "the file ends in the vertical angles"},
        {Ies95("1 1000 1 3000 3000 1 2 0 0 0", zeros + "\n" + zeros + "\n"), "too short for 3000 x 3000 candela values"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n0 361\n100 80 20\n90 70 10\n"), "C-system angles outside"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "-5 45 90\n0 90\n100 80 20\n90 70 10\n"), "C-system angles outside"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 190\n0 90\n100 80 20\n90 70 10\n"), "C-system angles outside"},
        // Candela values and angles that are no number a float holds, named with their line.
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n0 90\n2200 80 20\nbright 70 10\n"),
         "line 9: \"bright\" in the candela values is no number"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n0 90\nnan 80 20\n90 70 10\n"), "line 8: \"nan\" in the candela values"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n0 90\n100 inf 20\n90 70 10\n"), "line 8: \"inf\" in the candela values"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 90\n0 90\n100 80 20\n90 70 1e39\n"), "line 9: \"1e39\" in the candela values"},
        {Ies95("1 1000 1e37 3 2 1 2 0 0 0", lists), "line 8: a candela value times the multiplier and the ballast factor is beyond the float range"},
        {Ies95("1 1000 1 3 2 1 2 0 0 0", "0 45 x\n0 90\n100 80 20\n90 70 10\n"), "line 6: \"x\" in the vertical angles"},
        {Ies95("1 1000 1 3 2 3 2 0 0 0", "0 45 90\n0 100\n100 80 20\n90 70 10\n"), "Type A angles outside -90..90"},
        {"TILT=INCLUDE\n1\n-3\n", "tilt angle count -3 out of range"},
        {"TILT=INCLUDE\n1\n99999\n", "tilt angle count 99999 out of range"},
        {"TILT=INCLUDE\n1\n3\n0 45 90\n1 0.9\n", "the file ends in the tilt data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        CollectingMessageSink sink;
        PhotometricRecord r;
        r.SetMessageSink(&sink);
        EXPECT_FALSE(r.LoadFromStream(c.text, lfIes86));
        EXPECT_FALSE(r.Valid);
        ASSERT_FALSE(sink.Messages.empty());
        EXPECT_THAT(sink.Messages.back().text, HasSubstr(c.message));
        EXPECT_THAT(sink.Messages.back().text, HasSubstr("IES data"));
    }
}

// Data without a TILT= line: tried in turn with the other readers, the IES reader refuses it
// silently; where the data claims IES (the caller's format, or an "IESNA" first line) it says why.
TEST(IesReader, DataWithoutTiltLineAreRefusedSilentlyUnlessTheyClaimIes)
{
    const struct {
        std::string text;
        bool claimed;
        const char *message;  // "" for a silent refusal
    } cases[] = {
        {"", false, ""},
        {"EULUMDAT\n1\n2\n", false, ""},
        {"IESNA91\n[TEST] x\n1 2 3\n", false, "IES data, line 3: the file ends before the TILT= line"},
        {"", true, "IES data, line 0: the file is empty"},
        {"EULUMDAT\n1\n2\n", true, "IES data, line 3: the file ends before the TILT= line"},
    };
    for (const auto &c : cases) {
        CollectingMessageSink sink;
        PhotometricRecord r;
        r.SetMessageSink(&sink);
        EXPECT_FALSE(ReadIes(r, ReaderInput{c.text, std::nullopt, c.claimed}));
        if (*c.message) {
            ASSERT_EQ(sink.Messages.size(), 1u) << c.text;
            EXPECT_EQ(sink.Messages[0].text, c.message);
        } else {
            EXPECT_TRUE(sink.Messages.empty()) << c.text;
        }
    }
}

TEST(IesReader, FailureNamesTheFileAndLine)
{
    CollectingMessageSink sink;
    PhotometricRecord r;
    r.SetMessageSink(&sink);
    EXPECT_FALSE(r.LoadFromFile(kData + "truncated.ies", lfIes95));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_EQ(sink.Messages[0].text, kData + "truncated.ies, line 9: the file ends in the candela values");
}

}  // namespace
