// EULUMDAT reader and writer: round trips, plane storage per symmetry, the format's
// tolerances, the header rules of the writer, and files that must be refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "photometry/common/datetime.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/linereader.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/numtext.h"
#include "support/recordbuilder.h"
#include "support/fixturefile.h"

using namespace brisel;
namespace fs = std::filesystem;

namespace {

// The fixture directory ends with a slash, so file names are appended directly.
const std::string kData = std::string(BRISEL_TEST_DATA) + "/ldt/";

// LineCursor splits at every kind of line ending and drops it, so a written file becomes one entry
// per format line.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line))
        lines.emplace_back(line);
    return lines;
}

// Every line, the last included, ends with CR LF as in the writer's output, so a joined list reads
// like a written file.
std::string Join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines)
        text += line + "\r\n";
    return text;
}

// An EULUMDAT text built line by line. Block k (from 1, in file order) holds the values
// 1000 k + gamma index, so a test sees where every block landed.
struct Ldt {
    std::vector<std::string> lines;

    // Line numbers of the format (from 1).
    Ldt &Set(int number, std::string value)
    {
        // at() throws for a line number outside the text instead of writing past it.
        lines.at(size_t(number - 1)) = std::move(value);
        return *this;
    }
    std::string Text() const { return Join(lines); }
};

Ldt MakeLdt(int isym, int mc, const std::string &dc, int ng, const std::string &dg, int blocks)
{
    Ldt f;
    f.lines = {"Brisel", "3", std::to_string(isym), std::to_string(mc), dc, std::to_string(ng), dg,
               "R-1", "Test luminaire", "T-1", "T1", "2022-06-01 lab",
               "600", "200", "90", "580", "180", "0", "0", "0", "0",
               "95", "70.0", "1.0", "0", "1", "1", "LED", "3000", "830", "80", "30"};
    for (int k = 0; k < 10; ++k)
        f.lines.push_back("0.5");
    const double step = FloatOrZero(dc), gstep = FloatOrZero(dg);
    for (int i = 0; i < mc; ++i)
        f.lines.push_back(FormatShortest(step * i));
    for (int j = 0; j < ng; ++j)
        f.lines.push_back(FormatShortest(gstep * j));
    for (int k = 1; k <= blocks; ++k) {
        for (int j = 1; j <= ng; ++j)
            f.lines.push_back(std::to_string(1000 * k + j));
    }
    return f;
}

struct Loaded {
    PhotometricRecord record;
    CollectingMessageSink sink;
    bool ok = false;

    // The sink is attached before loading, so messages raised during the load itself are
    // collected.
    explicit Loaded(std::string_view bytes, int hint = lfEulumdat)
    {
        record.SetMessageSink(&sink);
        ok = record.LoadFromStream(bytes, hint);
    }
    std::string Errors() const
    {
        std::string all;
        for (const auto &m : sink.Messages)
            all += m.text + "\n";
        return all;
    }
};

std::string ReadFile(const std::string &path)
{
    // Binary mode keeps the CR bytes. A file that cannot be opened reads as an empty string, which
    // the loader then refuses.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Written(PhotometricRecord &r)
{
    // A failed write marks the test as failed, but the output is still split and returned.
    std::string out;
    EXPECT_TRUE(WriteEulumdat(r, out));
    return SplitLines(out);
}

// Index (from 0) of the first C-angle line of a written file.
size_t CAnglesStart(const std::vector<std::string> &lines)
{
    return 26 + 6 * size_t(std::stoi(lines[25])) + 10;
}

// --- round trips -----------------------------------------------------------------------------

class RoundTrip : public ::testing::TestWithParam<const char *> {};

TEST_P(RoundTrip, SecondWriteRepeatsTheFirstAndKeepsFiveDigits)
{
    Loaded original(ReadFile(kData + GetParam()));
    ASSERT_TRUE(original.ok) << original.Errors();
    const std::vector<std::string> first = Written(original.record);

    Loaded again(Join(first));
    ASSERT_TRUE(again.ok) << again.Errors();
    const std::vector<std::string> second = Written(again.record);

    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k) {
        if (k != 11) {  // line 12 carries today's date
            EXPECT_EQ(first[k], second[k]) << "line " << k + 1;
        }
    }
    // Every stored intensity is written with five significant digits.
    const PhotometricRecord &r = original.record;
    const size_t blocks = r.Isym == 1 ? 1 : r.Mc;
    const size_t ng = std::stoul(first[5]);
    const size_t start = first.size() - blocks * ng;
    for (size_t p = 0; p < blocks; ++p) {
        // Isym 3 writes its blocks in reverse plane order, so block p holds plane Mc - p.
        const int i = r.Isym == 3 ? int(r.Mc - p) : int(p + 1);
        for (int j = 1; j <= r.Ng; ++j) {
            const size_t line = start + p * ng + (ng - r.Ng) + size_t(j - 1);
            EXPECT_EQ(first[line], FormatFloatF(r.Value(i, j), 5, 2)) << "plane " << i << " gamma " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("isym3_dc15.ldt", "isym0_uneven.ldt",
                                           "isym1_sevensets_factor2.ldt", "isym1_upper_half.ldt"));

TEST(EulumdatRoundTrip, UnevenPlanesUnderEverySymmetryKeepTheirAngles)
{
    // Uneven C grids, including an even number of planes between C90 and C270.
    const std::vector<std::pair<int, std::vector<float>>> cases = {
        {0, {0, 30, 45, 180, 270}},
        {2, {0, 10, 30, 90, 180}},
        {3, {90, 100, 180, 270}},
        {3, {90, 120, 150, 180, 210, 250, 270}},
        {4, {0, 20, 45, 90}},
    };
    // Each grid goes through text and back. Values are written with two decimals, so 0.005 is the
    // allowed difference.
    for (const auto &[isym, planes] : cases) {
        PhotometricRecord r = test::MakeRecord(isym, planes, {0, 10, 30, 90},
                                    [](float c, float g) { return 100 + c + g / 10; });
        r.LOR = 80;
        Loaded back(Join(Written(r)));
        ASSERT_TRUE(back.ok) << back.Errors();
        ASSERT_EQ(back.record.Mc, planes.size()) << "Isym " << isym;
        for (int i = 1; i <= r.Mc; ++i) {
            EXPECT_FLOAT_EQ(back.record.CAngle(i), planes[i - 1]) << "Isym " << isym;
            for (int j = 1; j <= r.Ng; ++j)
                EXPECT_NEAR(back.record.Value(i, j), r.Value(i, j), 0.005) << "Isym " << isym;
        }
    }
}

// --- stored planes per symmetry --------------------------------------------------------------

struct PlaneCase {
    int isym, mc;
    const char *dc;
    // Number of blocks written into the file, which is what the symmetry needs for the given Mc
    // and Dc.
    int fileBlocks;
    int storedMc;
    float firstC, lastC;
    int blockOfLastPlane;  // file block that lands in the last stored plane
    const char *writtenMc;
};

TEST(EulumdatPlanes, StoredPlanesFollowTheSymmetry)
{
    // Each case has five gamma angles, 0..90 at 22.5. Isym 1 keeps one plane and writes 24. Isym 2
    // keeps 13 planes, C 0..180 at 15. Isym 3 keeps C 90..270, and the file's first block lands in
    // the last plane. Isym 4 keeps 10 planes, C 0..90, and writes Mc 36 = 360 / 10.
    const PlaneCase cases[] = {
        {0, 24, "15", 24, 24, 0, 345, 24, "24"},
        {1, 36, "10", 1, 1, 0, 0, 1, "24"},
        {1, 0, "0", 1, 1, 0, 0, 1, "24"},             // no C-angle line at all
        {2, 36, "15", 13, 13, 0, 180, 13, "24"},      // line 4 does not matter
        {3, 24, "15", 13, 13, 90, 270, 1, "24"},      // the file starts at C270
        {4, 36, "10", 10, 10, 0, 90, 10, "36"},
    };
    for (const auto &c : cases) {
        Loaded l(MakeLdt(c.isym, c.mc, c.dc, 5, "22.5", c.fileBlocks).Text());
        ASSERT_TRUE(l.ok) << "Isym " << c.isym << ": " << l.Errors();
        const PhotometricRecord &r = l.record;
        EXPECT_EQ(r.Mc, c.storedMc) << "Isym " << c.isym;
        EXPECT_FLOAT_EQ(r.FirstC, c.firstC) << "Isym " << c.isym;
        EXPECT_FLOAT_EQ(r.LastC, c.lastC) << "Isym " << c.isym;
        EXPECT_EQ(r.Value(r.Mc, 3), 1000 * c.blockOfLastPlane + 3) << "Isym " << c.isym;
        // Even grids leave GridFlags at 0.
        EXPECT_EQ(r.GridFlags, 0) << "Isym " << c.isym;
        EXPECT_EQ(Written(l.record)[3], c.writtenMc) << "Isym " << c.isym;
    }
}

TEST(EulumdatPlanes, Isym3ReversesTheBlocksBothWays)
{
    // The fixture has 13 blocks of 7 angles for C 90..270 at 15, and its first block is C 270.
    Loaded l(ReadFile(kData + "isym3_dc15.ldt"));
    ASSERT_TRUE(l.ok) << l.Errors();
    PhotometricRecord &r = l.record;
    ASSERT_EQ(r.Mc, 13);
    EXPECT_FLOAT_EQ(r.CAngle(13), 270);
    EXPECT_EQ(r.Value(13, 1), 1001);  // first block: C270
    EXPECT_EQ(r.Value(1, 7), 13007);  // last block: C90
    // C 300 and C 240 lie 30 degrees either side of C 270, and C 30 and C 150 lie either side of C
    // 90, so each pair must give the same intensity.
    EXPECT_FLOAT_EQ(r.Lookup(0, 300), r.Lookup(0, 240));
    EXPECT_FLOAT_EQ(r.Lookup(30, 30), r.Lookup(30, 150));
    const auto lines = Written(r);
    // The writer reverses again: the first block written is C 270 (1001), and the last value is C
    // 90 at gamma 7.
    const size_t start = lines.size() - 13 * 7;
    EXPECT_EQ(lines[start], "1001.00");
    EXPECT_EQ(lines.back(), "13007.00");
}

TEST(EulumdatPlanes, Isym1WritesTwentyFourPlanesOfFifteenDegrees)
{
    // The file says 36 planes at 10, but Isym 1 is written as 24 planes at 15: C angles 0 to 345,
    // then 5 gamma angles and one block of 5 values.
    Loaded l(MakeLdt(1, 36, "10", 5, "22.5", 1).Text());
    ASSERT_TRUE(l.ok);
    const auto lines = Written(l.record);
    EXPECT_EQ(lines[3], "24");
    EXPECT_EQ(lines[4], "15");
    const size_t c0 = CAnglesStart(lines);
    EXPECT_EQ(lines[c0], "0");
    EXPECT_EQ(lines[c0 + 1], "15");
    EXPECT_EQ(lines[c0 + 23], "345");
    EXPECT_EQ(lines.size(), c0 + 24 + 5 + 5);  // 24 C angles, 5 gamma angles, one block
}

TEST(EulumdatPlanes, UnevenCAnglesAreKeptAndSearched)
{
    // The fixture's planes are uneven, so GridFlags is 3 and Dc 0. CStepMin is the narrowest gap,
    // 45.
    Loaded l(ReadFile(kData + "isym0_uneven.ldt"));
    ASSERT_TRUE(l.ok) << l.Errors();
    const PhotometricRecord &r = l.record;
    EXPECT_EQ(r.GridFlags, 3);
    EXPECT_EQ(r.Dc, 0);
    EXPECT_FLOAT_EQ(r.CStepMin, 45);
    EXPECT_FLOAT_EQ(r.LastC, 300);
    EXPECT_FLOAT_EQ(r.CAngle(4), 200);
    EXPECT_FLOAT_EQ(r.GammaAngle(4), 30);
    // At every stored grid point the lookup must return the stored value exactly.
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j)
            EXPECT_FLOAT_EQ(r.Lookup(r.GammaAngle(j), r.CAngle(i)), r.Value(i, j));
    }
    // Between the last plane (300) and 360 the circle closes on plane 1.
    EXPECT_NEAR(r.Lookup(0, 330), (r.Value(5, 1) + r.Value(1, 1)) / 2, 1e-3);
}

// --- tolerances of the value lines ------------------------------------------------------------

TEST(EulumdatValues, CommaTrailingWordsAndEmptyLines)
{
    // The fixture writes values with a comma and a unit, leaves one value line empty, and has a
    // byte above 127 in the company line, which is kept as it is.
    Loaded l(ReadFile(kData + "isym0_uneven.ldt"));
    ASSERT_TRUE(l.ok) << l.Errors();
    const PhotometricRecord &r = l.record;
    EXPECT_FLOAT_EQ(r.Value(1, 1), 300.0f);   // "300,00 cd"
    EXPECT_FLOAT_EQ(r.Value(1, 2), 297.01f);  // "297,01 cd"
    EXPECT_EQ(r.Value(2, 2), 0);              // empty line
    EXPECT_FLOAT_EQ(r.LOR, 85.5f);
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 2000.5f);
    EXPECT_EQ(r.LampSets[0].Wattage, 22);
    EXPECT_EQ(r.CompanyIdent.Str(), "M\xFCller Leuchten GmbH");  // bytes as in the file
}

TEST(EulumdatValues, ConversionFactorScalesAndZeroMeansOne)
{
    // An empty factor, 0, and a factor as small as 0.0004 all scale by 1. A factor of 2 doubles
    // block 1 gamma 2 from 1002 to 2004, and "0,5" halves it.
    for (const auto &[factor, scale] : std::vector<std::pair<std::string, float>>{
             {"0", 1}, {"0.0004", 1}, {"2", 2}, {"0,5", 0.5f}, {"", 1}}) {
        Loaded l(MakeLdt(1, 1, "0", 3, "45", 1).Set(24, factor).Text());
        ASSERT_TRUE(l.ok) << factor;
        EXPECT_FLOAT_EQ(l.record.Value(1, 2), 1002 * scale) << "factor " << factor;
    }
}

TEST(EulumdatValues, SevenLampSetsKeepFiveAndReadOn)
{
    // Of seven lamp sets the record keeps five. The lines of the other two are still read, so the
    // angles and intensities after them stay aligned. The fixture's factor 2 turns 100.25 into
    // 200.5.
    Loaded l(ReadFile(kData + "isym1_sevensets_factor2.ldt"));
    ASSERT_TRUE(l.ok) << l.Errors();
    const PhotometricRecord &r = l.record;
    EXPECT_EQ(r.LampSetCount, 5);
    EXPECT_EQ(r.LampCount, 1);
    EXPECT_EQ(r.LampSets[4].Count, 5);
    EXPECT_EQ(r.LampSets[4].LampType.Str(), "Lamp 5");
    EXPECT_FLOAT_EQ(r.LampSets[4].FluxPerLamp, 1000);
    EXPECT_EQ(r.LampSets[4].Wattage, 50);
    EXPECT_EQ(r.Ng, 10);
    EXPECT_FLOAT_EQ(r.Value(1, 1), 200.5f);  // 100.25, factor 2
    EXPECT_FLOAT_EQ(r.Value(1, 10), 218.5f);
    EXPECT_FLOAT_EQ(r.MeasurementTilt, 5);
    EXPECT_EQ(FormatShortDate(r.MeasurementDate), "2020-02-01");
}

TEST(EulumdatValues, LampCountsAndPower)
{
    // A lamp count of 0 divides the flux by 1; a negative count (absolute photometry) keeps
    // the number of lamps; an unreadable wattage is 1 with a message and reading goes on.
    Loaded zero(MakeLdt(1, 1, "0", 3, "45", 1).Set(27, "0").Text());
    ASSERT_TRUE(zero.ok);
    EXPECT_EQ(zero.record.LampCount, 0);
    EXPECT_EQ(zero.record.LampSets[0].Count, 1);
    EXPECT_FLOAT_EQ(zero.record.LampSets[0].FluxPerLamp, 3000);

    // Absolute photometry: the values (1001..1003 cd/klm of 3000 lm) are made
    // cd/klm of the luminaire flux they give; the candela values they mean stay the same.
    Loaded relative(MakeLdt(1, 1, "0", 3, "45", 1).Text());
    Loaded absolute(MakeLdt(1, 1, "0", 3, "45", 1).Set(27, "-2").Text());
    ASSERT_TRUE(absolute.ok);
    EXPECT_TRUE(absolute.record.AbsolutePhotometry);
    EXPECT_FALSE(relative.record.AbsolutePhotometry);
    EXPECT_EQ(absolute.record.LampSets[0].Count, 2);
    ComputeFlux(relative.record);
    ComputeFlux(absolute.record);
    // After ComputeFlux the absolute record has LOR 100, and its flux equals the relative record's
    // luminaire flux, 3000 lm times that record's LOR. Its values times that flux over 1000 give
    // candela: 1002 cd/klm of 3000 lm is 1002 x 3 cd.
    EXPECT_NEAR(absolute.record.LOR, 100, 1e-3);
    const double luminaireFlux = 3000 * relative.record.LOR / 100;
    EXPECT_NEAR(absolute.record.LampSets[0].TotalFlux, luminaireFlux, 1e-3 * luminaireFlux);
    EXPECT_NEAR(absolute.record.Value(1, 2) * luminaireFlux / 1000, 1002 * 3, 1e-2);
    std::string ldt;
    ASSERT_TRUE(WriteEulumdat(absolute.record, ldt));
    EXPECT_EQ(SplitLines(ldt)[26], "-2");

    Loaded power(MakeLdt(1, 1, "0", 3, "45", 1).Set(32, "thirty").Text());
    ASSERT_TRUE(power.ok);
    EXPECT_EQ(power.record.LampSets[0].Wattage, 1);
    ASSERT_EQ(power.sink.Messages.size(), 1u);
    EXPECT_EQ(power.sink.Messages[0].text, "error reading lamp power (EULUMDAT data, line 32)");
}

TEST(EulumdatValues, RoundShapesUseTheDiameter)
{
    // Without a stated Ityp the writer derives it.
    Loaded l(MakeLdt(1, 1, "0", 3, "45", 1).Set(2, "0").Set(13, "150").Set(14, "0").Set(16, "120").Set(17, "0").Text());
    ASSERT_TRUE(l.ok);
    PhotometricRecord &r = l.record;
    EXPECT_EQ(r.LuminaireDims[dDiameter], 150);
    EXPECT_EQ(r.LuminaireDims[dLength], 0);
    EXPECT_EQ(r.LuminousDims[dDiameter], 120);
    EXPECT_EQ(r.LuminousDims[dLength], 0);
    const auto lines = Written(r);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 12, lines.begin() + 17),
                ::testing::ElementsAre("150", "0", "90", "120", "0"));
    EXPECT_EQ(lines[1], "1");  // Ityp: rotational
    // Writing also stores the derived Ityp in the record.
    EXPECT_EQ(r.Ityp, 1);
}

// --- writer rules ---------------------------------------------------------------------------

// A stated Ityp of 1 to 3 is written as it is (a point source stays one whatever its body);
// another is derived from the shape, a luminaire without length and width being a point.
TEST(EulumdatWriter, TypeIndicatorFromShapeAndSymmetry)
{
    struct Case { int stated, length, width, diameter, isym, ityp; };
    // A stated 1, 2 or 3 is kept whatever the shape, so 1 with 600 x 150 stays 1. A stated 0, or 9
    // which is outside 1..3, is derived. 1200 x 200 under Isym 4 gives 2, and 300 x 250 gives 3
    // but gives 1 under Isym 1. No dimensions give 1 under Isym 1 and 3 under Isym 2.
    for (const Case c : {Case{0, 1200, 200, 0, 4, 2}, Case{0, 300, 250, 0, 4, 3}, Case{0, 300, 250, 0, 1, 1},
                         Case{0, 0, 0, 200, 2, 3}, Case{0, 1200, 0, 0, 2, 2}, Case{0, 0, 0, 0, 1, 1},
                         Case{0, 0, 0, 0, 2, 3}, Case{9, 0, 0, 0, 4, 3}, Case{1, 0, 0, 0, 1, 1},
                         Case{1, 600, 150, 0, 2, 1}, Case{3, 1200, 200, 0, 4, 3}, Case{2, 300, 250, 0, 1, 2}}) {
        PhotometricRecord r = test::MakeRecord(c.isym, c.isym == 1 ? std::vector<float>{0} : test::Angles(0, 90, 90),
                                    test::Angles(0, 45, 90), [](float, float) { return 10.0f; });
        r.Ityp = uint8_t(c.stated);
        r.LuminaireDims[dLength] = int16_t(c.length);
        r.LuminaireDims[dWidth] = int16_t(c.width);
        r.LuminaireDims[dDiameter] = int16_t(c.diameter);
        EXPECT_EQ(Written(r)[1], std::to_string(c.ityp)) << "Ityp " << c.stated << ", " << c.length << "x" << c.width;
    }
}

TEST(EulumdatWriter, HeaderNumberFormats)
{
    // Isym 2 over C 0..180 at 15 is written as a full circle of 24 planes with Dc "15.0". Gamma
    // 0..90 at 5 gives Ng 19.
    PhotometricRecord r = test::MakeRecord(2, test::Angles(0, 15, 180), test::Angles(0, 5, 90),
                                [](float, float) { return 1234.567f; });
    r.LOR = 8.46f;
    r.MeasurementTilt = 12.25f;
    r.DownwardFraction = 0.987f;
    r.LuminaireNumber = "A-17";
    r.NumberSuffix = "";
    r.ShortFileName = "  SPOT ";
    r.DirectFlux[0] = 423;
    const auto lines = Written(r);
    EXPECT_EQ(lines[3], "24");
    EXPECT_EQ(lines[4], "15.0");
    EXPECT_EQ(lines[5], "19");
    EXPECT_EQ(lines[6], "5.0");
    // The number and its empty suffix are joined with a space, and the short name loses its
    // blanks.
    EXPECT_EQ(lines[9], "A-17 ");
    EXPECT_EQ(lines[10], "SPOT");
    // DownwardFraction 0.987 is written as the percentage 99. LOR 8.46 is padded to " 8.5", and
    // tilt 12.25 rounds to 12.2.
    EXPECT_EQ(lines[21], "99");
    EXPECT_EQ(lines[22], " 8.5");
    EXPECT_EQ(lines[23], "1.0");
    EXPECT_EQ(lines[24], "12.2");
    EXPECT_EQ(lines[25], "1");  // a record without lamp sets writes set 1 as it is
    EXPECT_EQ(lines[32], FormatFixed(423 / (10 * 8.46), 5));
    EXPECT_EQ(lines[42], "0.0");
    EXPECT_EQ(lines[42 + 23], "345.0");
    EXPECT_EQ(lines.back(), "1234.60");
    // With an LOR of 0.004, all ten values are written as 0.0.
    r.LOR = 0.004f;
    for (int k = 32; k < 42; ++k)
        EXPECT_EQ(Written(r)[size_t(k)], "0.0");
}

// An upper half is written over 0..180 as a list: zeros below, and a zero just below the first
// angle, so that the zone of gamma 90 and with it the flux stay as they were.
TEST(EulumdatWriter, UpperHalfIsWrittenFromZeroTo180)
{
    // The fixture starts at gamma 90. The writer lists 14 angles: 0 to 75 at 15, then 89.99, then
    // 90 to 180 at 15, with Dg 0.0 marking a list. The block holds seven zeros for the angles
    // below 90, followed by the stored values.
    Loaded l(ReadFile(kData + "isym1_upper_half.ldt"));
    ASSERT_TRUE(l.ok) << l.Errors();
    EXPECT_FLOAT_EQ(l.record.FirstGamma, 90);
    const auto lines = Written(l.record);
    EXPECT_EQ(lines[5], "14");
    EXPECT_EQ(lines[6], "0.0");
    const size_t g0 = CAnglesStart(lines) + 24;
    EXPECT_EQ(lines[g0], "0.0");
    EXPECT_EQ(lines[g0 + 5], "75.0");
    EXPECT_EQ(lines[g0 + 6], "89.99");
    EXPECT_EQ(lines[g0 + 7], "90.0");
    EXPECT_EQ(lines[g0 + 13], "180.0");
    const std::vector<std::string> block(lines.end() - 14, lines.end());
    EXPECT_THAT(block, ::testing::ElementsAre("0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "50.00",
                                              "60.00", "70.00", "80.00", "90.00", "100.00", "110.00"));
    for (size_t k = 26 + 6; k < 26 + 6 + 10; ++k)
        EXPECT_EQ(lines[k], "0.0");  // LOR 0

    // Reading the written file back and computing flux must give the same LOR, no downward flux
    // and hemisphere class 1.
    Loaded back(Join(lines));
    ASSERT_TRUE(back.ok) << back.Errors();
    ComputeFlux(l.record);
    ComputeFlux(back.record);
    EXPECT_NEAR(back.record.LOR, l.record.LOR, 1e-4 * l.record.LOR);
    EXPECT_NEAR(back.record.DownwardFraction, 0, 1e-4);
    EXPECT_EQ(back.record.HemisphereClass, 1);
}

TEST(EulumdatWriter, EmptyDateUserIsBuiltFromDateAndEditor)
{
    // The blank DateUser is rebuilt from the date and editor, and the write also stores it in the
    // record. The signature follows it.
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 45, 90), [](float, float) { return 1.0f; });
    r.MeasurementDate = EncodeDate(2018, 7, 9);
    r.Editor = "J. Doe";
    r.DateUser = "   ";
    const std::string today = FormatShortDate(DateTimeNow());
    EXPECT_EQ(Written(r)[11], "2018-07-09 / J. Doe |" + today + " QVKat V ");
    EXPECT_EQ(r.DateUser.Str(), "2018-07-09 / J. Doe");

    // With neither a date nor an editor, today is used and also set as the measurement date.
    r.MeasurementDate = 0;
    r.DateUser = "";
    r.Editor = "";
    const std::string line = Written(r)[11];
    EXPECT_EQ(line, today + " /  |" + today + " QVKat V ");
    EXPECT_NE(r.MeasurementDate, 0);
}

// Line 12 carries one signature of this program, however often the file is written again, and
// stays within the 78 characters of its field.
TEST(EulumdatWriter, DateUserLineCarriesOneSignatureWithinItsField)
{
    const std::string today = FormatShortDate(DateTimeNow());
    // The signature is 2 + 10 + 9 = 21 characters, so 78 - 21 = 57 of the 70 x are kept.
    const std::string signature = " |" + today + " QVKat V ";
    const std::string longText(70, 'x');
    const struct {
        std::string dateUser, kept;
    } cases[] = {
        {"2018-07-09 / J. Doe", "2018-07-09 / J. Doe"},
        {"2018-07-09 / J. Doe |2020-01-02 QVKat V", "2018-07-09 / J. Doe"},
        {"2018-07-09 / J. Doe |2020-01-02 QVKat V |2021-03-04 QVKat V |2022-05-0", "2018-07-09 / J. Doe"},
        {longText, longText.substr(0, 78 - signature.size())},
    };
    // Earlier signatures, including a cut one at the end, are removed before the new one is added.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dateUser);
        PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 45, 90), [](float, float) { return 1.0f; });
        r.DateUser = c.dateUser;
        std::vector<std::string> lines = Written(r);
        // Three conversions in a row, each reading the file the last one wrote.
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(lines[11], c.kept + signature) << "pass " << pass;
            EXPECT_LE(lines[11].size(), 78u);
            Loaded back(Join(lines));
            ASSERT_TRUE(back.ok) << back.Errors();
            lines = Written(back.record);
        }
    }
}

TEST(EulumdatWriter, LinesAndFileAgree)
{
    // The file text must equal the joined EulumdatLines and end in CR LF. Saving under
    // lfEulumdatAlt gives the same number of lines.
    Loaded l(ReadFile(kData + "isym3_dc15.ldt"));
    ASSERT_TRUE(l.ok);
    std::string out;
    WriteEulumdat(l.record, out);
    EXPECT_EQ(out, Join(EulumdatLines(l.record)));
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");

    const fs::path path = std::filesystem::path(brisel::test::TempPath("brisel-eulumdat-test.ldt"));
    ASSERT_TRUE(l.record.SaveToFile(lfEulumdatAlt, path.string()));
    EXPECT_EQ(SplitLines(ReadFile(path.string())).size(), SplitLines(out).size());
    fs::remove(path);
}

TEST(EulumdatDispatch, EulumdatBehindAForeignExtensionReadsWithCode2)
{
    // The file has an .IES name but EULUMDAT content. A load without a hint and a load with
    // lfEulumdatAlt both report lfEulumdat.
    const fs::path path = std::filesystem::path(brisel::test::TempPath("brisel-eulumdat-test.IES"));
    std::ofstream(path, std::ios::binary) << MakeLdt(2, 24, "15", 3, "45", 13).Text();
    PhotometricRecord r;
    EXPECT_TRUE(r.LoadFromFile(path.string()));
    EXPECT_EQ(r.Format, lfEulumdat);
    EXPECT_TRUE(r.LoadFromFile(path.string(), lfEulumdatAlt));
    EXPECT_EQ(r.Format, lfEulumdat);
    fs::remove(path);
}

// --- files that are refused -------------------------------------------------------------------

struct BadCase {
    const char *what;
    std::string text;
    const char *message;  // expected message, "" for a silent refusal
};

std::string Truncated(const std::string &text, size_t lines)
{
    // Keeps the first given number of lines, clamped to the length of the file.
    const auto all = SplitLines(text);
    return Join(std::vector<std::string>(all.begin(), all.begin() + long(std::min(lines, all.size()))));
}

TEST(EulumdatRefused, BadFilesFailWithAMessageNamingTheLine)
{
    const Ldt good = MakeLdt(0, 4, "90", 3, "45", 4);
    const std::string text = good.Text();
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char &c : noise)
        c = char(random());

    const std::vector<BadCase> cases = {
        {"empty", "", "unexpected end of file (EULUMDAT data, line 1)"},
        {"random bytes", noise, "type indicator Ityp cannot be read as a number (EULUMDAT data, line 2)"},
        {"not a number in line 4", Ldt(good).Set(4, "many").Text(),
         "number of C-planes Mc cannot be read as a number (EULUMDAT data, line 4)"},
        {"one line", "Company\r\n", "unexpected end of file (EULUMDAT data, line 2)"},
        {"ends in line 7", Truncated(text, 7), "unexpected end of file (EULUMDAT data, line 8)"},
        {"ends in the header", Truncated(text, 20), "unexpected end of file (EULUMDAT data, line 21)"},
        {"ends in the lamp sets", Truncated(text, 28), "unexpected end of file (EULUMDAT data, line 29)"},
        {"ends in the intensities", Truncated(text, 55), "unexpected end of file (EULUMDAT data, line 56)"},
        {"ends before the last value", Truncated(text, 60), "unexpected end of file (EULUMDAT data, line 61)"},
        {"Isym 9", Ldt(good).Set(3, "9").Text(), "symmetry indicator Isym 9 not in 0..4 (EULUMDAT data, line 3)"},
        {"Isym -1", Ldt(good).Set(3, "-1").Text(), "symmetry indicator Isym -1 not in 0..4 (EULUMDAT data, line 3)"},
        {"negative Mc", Ldt(good).Set(4, "-4").Text(), "number of C-planes Mc -4 not in 1..3600 (EULUMDAT data, line 4)"},
        {"zero Mc", Ldt(good).Set(4, "0").Text(), "number of C-planes Mc 0 not in 1..3600 (EULUMDAT data, line 4)"},
        {"huge Mc", Ldt(good).Set(4, "2000000000").Text(), "number of C-planes Mc 2000000000 not in 1..3600 (EULUMDAT data, line 4)"},
        {"tiny Dc", Ldt(good).Set(5, "0.01").Text(), "distance between C-planes Dc 0.01 out of range (EULUMDAT data, line 5)"},
        {"negative Dc", Ldt(good).Set(5, "-15").Text(), "distance between C-planes Dc -15 out of range (EULUMDAT data, line 5)"},
        {"huge Dc", Ldt(good).Set(5, "1e30").Text(), "distance between C-planes Dc 1e30 out of range (EULUMDAT data, line 5)"},
        {"zero Ng", Ldt(good).Set(6, "0").Text(), "number of gamma angles Ng 0 not in 1..3600 (EULUMDAT data, line 6)"},
        {"negative Ng", Ldt(good).Set(6, "-3").Text(), "number of gamma angles Ng -3 not in 1..3600 (EULUMDAT data, line 6)"},
        {"huge Ng", Ldt(good).Set(6, "65537").Text(), "number of gamma angles Ng 65537 not in 1..3600 (EULUMDAT data, line 6)"},
        {"huge Mc and Ng", Ldt(good).Set(4, "3600").Set(5, "0").Set(6, "3600").Text(), "unexpected end of file (EULUMDAT data, line 62)"},
        {"empty dimension", Ldt(good).Set(15, "").Text(), "error reading luminaire dimensions (EULUMDAT data, line 15)"},
        {"downward flux", Ldt(good).Set(22, "x").Text(), "error reading downward flux (EULUMDAT data, line 22)"},
        {"LOR", Ldt(good).Set(23, "x").Text(), "error reading LOR (EULUMDAT data, line 23)"},
        {"factor", Ldt(good).Set(24, "x").Text(), "error reading factor (EULUMDAT data, line 24)"},
        {"lamp sets", Ldt(good).Set(26, "").Text(), "error reading default lamps (EULUMDAT data, line 26)"},
        {"negative lamp sets", Ldt(good).Set(26, "-1").Text(), "number of lamp sets n -1 is below 0 (EULUMDAT data, line 26)"},
        {"Mc 24 and Dc 90, C angles beyond 360", MakeLdt(0, 24, "90", 3, "45", 24).Text(),
         "number of C-planes Mc 24 and distance between C-planes Dc 90 do not make a full circle, and the C angles "
         "fit neither (EULUMDAT data, line 5)"},
        {"Mc and Dc disagree, C angles descend", Ldt(good).Set(5, "15").Set(44, "0").Text(),
         "number of C-planes Mc 4 and distance between C-planes Dc 15 do not make a full circle, and the C angles "
         "fit neither (EULUMDAT data, line 5)"},
        {"descending gamma", Ldt(good).Set(48, "90").Set(49, "45").Text(),
         "photometric data: gamma angle 3 (45) is below the angle before it"},
        {"gamma beyond 180", Ldt(good).Set(49, "190").Text(), "photometric data: gamma angle 3 (190) is outside 0..180"},
        {"negative gamma", Ldt(good).Set(5, "0").Set(47, "-5").Text(), "photometric data: gamma angle 1 (-5) is outside 0..180"},
        {"uneven C beyond 360", Ldt(good).Set(5, "0").Set(46, "400").Text(), "photometric data: C angle 4 (400) is outside 0..360"},
        {"huge lamp sets", Ldt(good).Set(26, "2000000000").Text(), "unexpected end of file (EULUMDAT data, line 62)"},
        {"lamp count", Ldt(good).Set(27, "one").Text(), "error reading lampno (EULUMDAT data, line 27)"},
        {"lamp flux", Ldt(good).Set(29, "bright").Text(), "error reading lamp flux (EULUMDAT data, line 29)"},
        {"uneven C angle", Ldt(good).Set(5, "0").Set(44, "?").Text(), "error reading C angle 2 (EULUMDAT data, line 44)"},
        {"gamma angle", Ldt(good).Set(48, "up").Text(), "error reading gamma angle 2 (EULUMDAT data, line 48)"},
        {"intensity", Ldt(good).Set(54, "bright").Text(), "intensity 2 of C-plane 2 cannot be read as a number (EULUMDAT data, line 54)"},
        {"intensity Isym 3", MakeLdt(3, 4, "90", 3, "45", 3).Set(51, "n/a").Text(), "intensity 2 of C-plane 1 cannot be read as a number (EULUMDAT data, line 51)"},
        {"overflowing factor", Ldt(good).Set(24, "1e30").Set(50, "1e20").Text(), "intensity 1 of C-plane 1 cannot be read as a number (EULUMDAT data, line 50)"},
        {"count of 8 MB", Ldt(good).Set(4, std::string(8 << 20, '7')).Text(),
         "number of C-planes Mc cannot be read as a number (EULUMDAT data, line 4)"},
        {"value of 8 MB", Ldt(good).Set(50, std::string(8 << 20, '5')).Text(), "intensity 1 of C-plane 1 cannot be read as a number (EULUMDAT data, line 50)"},
    };
    // Each bad file must fail, leave the record invalid, and give exactly the listed message or
    // none.
    for (const BadCase &c : cases) {
        Loaded l(c.text);
        EXPECT_FALSE(l.ok) << c.what;
        EXPECT_FALSE(l.record.Valid) << c.what;
        if (*c.message)
            EXPECT_EQ(l.Errors(), std::string(c.message) + "\n") << c.what;
        else
            EXPECT_EQ(l.Errors(), "") << c.what;
    }
    // Tried in turn with the other readers, data that is no EULUMDAT is refused silently.
    for (const std::string &other : {std::string(), noise, std::string("Company\r\n"), Ldt(good).Set(4, "many").Text()}) {
        PhotometricRecord record;
        CollectingMessageSink sink;
        record.SetMessageSink(&sink);
        // Through ReadEulumdat directly, the same inputs that gave messages above must give none.
        EXPECT_FALSE(ReadEulumdat(record, ReaderInput{other, std::nullopt, false}));
        // The streamed front() runs only when the expectation fails, that is, when a message
        // exists.
        EXPECT_TRUE(sink.Messages.empty()) << sink.Messages.front().text;
    }
}

TEST(EulumdatReader, CAnglesDecideWhenDcDoesNotFitMc)
{
    // 24 planes every 15 degrees, but Dc says 90: the file's angles place the blocks.
    const Ldt even = MakeLdt(0, 24, "15", 3, "45", 24);
    Loaded expected(even.Text());
    Loaded l(Ldt(even).Set(5, "90").Text());
    ASSERT_TRUE(l.ok) << l.Errors();
    ASSERT_EQ(l.sink.Messages.size(), 1u);
    EXPECT_FALSE(l.sink.Messages[0].error);
    EXPECT_THAT(l.sink.Messages[0].text, ::testing::HasSubstr("Dc 90 does not fit Mc 24"));
    EXPECT_EQ(l.record.Mc, 24);
    EXPECT_FLOAT_EQ(l.record.CAngle(4), 45);
    EXPECT_FLOAT_EQ(l.record.Value(4, 1), 4001);
    EXPECT_FLOAT_EQ(l.record.Lookup(45, 45), expected.record.Lookup(45, 45));
    ComputeFlux(l.record);
    ComputeFlux(expected.record);
    EXPECT_FLOAT_EQ(l.record.LOR, expected.record.LOR);
}

TEST(EulumdatReader, NegativeIntensitiesCountAsZeroWithANote)
{
    Loaded l(MakeLdt(0, 4, "90", 3, "45", 4).Set(51, "-0.4").Set(55, "-3").Text());
    ASSERT_TRUE(l.ok) << l.Errors();
    EXPECT_FLOAT_EQ(l.record.Value(1, 2), 0);
    EXPECT_FLOAT_EQ(l.record.Value(2, 3), 0);
    EXPECT_EQ(l.Errors(), "photometric data: 2 negative intensities set to 0 (first at C 0, gamma 45: -0.4)\n");
    EXPECT_FALSE(l.sink.Messages[0].error);
}

TEST(EulumdatRefused, MessagesNameTheFile)
{
    const fs::path path = std::filesystem::path(brisel::test::TempPath("brisel-broken.ldt"));
    std::ofstream(path, std::ios::binary) << MakeLdt(0, 4, "90", 3, "45", 4).Set(23, "?").Text();
    PhotometricRecord r;
    CollectingMessageSink sink;
    r.SetMessageSink(&sink);
    EXPECT_FALSE(r.LoadFromFile(path.string(), lfEulumdat));
    ASSERT_FALSE(sink.Messages.empty());
    EXPECT_EQ(sink.Messages[0].text, "error reading LOR (" + path.string() + ", line 23)");
    fs::remove(path);
}

TEST(EulumdatRefused, LongLinesAreReadUpTo255Characters)
{
    // A text line of 8 MB is cut to its field; the rest of the file still reads.
    Ldt f = MakeLdt(1, 1, "0", 3, "45", 1);
    Loaded l(f.Set(9, std::string(8 << 20, 'N')).Text());
    ASSERT_TRUE(l.ok) << l.Errors();
    EXPECT_EQ(l.record.LuminaireName.Str(), std::string(80, 'N'));
}

}  // namespace
