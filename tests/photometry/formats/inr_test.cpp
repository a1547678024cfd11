// INR text: header lines, symmetry words and the intensity layout of each symmetry.
#include <gtest/gtest.h>


#include "photometry/formats/inr.h"
#include "photometry/record/photometricrecord.h"
#include "support/recordbuilder.h"

using namespace brisel;

namespace {

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

PhotometricRecord Downlight(int isym, const std::vector<float> &planes)
{
    PhotometricRecord r = test::MakeRecord(isym, planes, test::Angles(0, 30, 90),
                                [](float c, float g) { return g < 90 ? 200.4f - g + c / 10 : 0.0f; });
    r.SetFileName("/x/DOWN.LDT");
    r.LuminaireName = "A downlight with a very long name";
    r.LampCount = 2;
    r.LampSets[0].LampType = "TC-DEL 26W/840";
    r.LampSets[0].TotalFlux = 3600;
    r.LampSets[0].Wattage = 58;
    r.LuminaireDims[dLength] = 250;
    r.LuminaireDims[dWidth] = 240;
    r.LuminaireDims[dHeight] = 120;
    return r;
}

// INR has only a step and a count per axis: an uneven grid that starts above gamma 0 is
// written on an even grid from 0, each line at the angle its position says.
TEST(Inr, UnevenGridsAreWrittenOnAnEvenGridFromZero)
{
    const auto value = [](float c, float g) { return 1000 - 5 * g + c; };
    PhotometricRecord r = test::MakeRecord(2, test::Angles(0, 90, 180), {10, 20, 35, 50, 90}, value);
    r.SetFileName("/x/UNEVEN.LDT");
    std::string out;
    ASSERT_TRUE(WriteInr(r, out));
    const auto lines = Lines(out);
    ASSERT_GT(lines.size(), 19u);
    EXPECT_EQ(lines[13], "YY");
    // The smallest step of the list, from gamma 0 to the last angle.
    EXPECT_EQ(lines[14], "1.00000000000000E+0001");
    EXPECT_EQ(lines[15], "10");
    EXPECT_EQ(lines[16], "9.00000000000000E+0001");
    EXPECT_EQ(lines[17], "3");
    // Plane C0: gamma 0 lies below the measured range, 10, 20 and 50 are stored angles.
    EXPECT_EQ(lines[19], " 0");
    EXPECT_EQ(lines[20], " " + std::to_string(int(value(0, 10))));
    EXPECT_EQ(lines[21], " " + std::to_string(int(value(0, 20))));
    EXPECT_EQ(lines[24], " " + std::to_string(int(value(0, 50))));
    // Plane C90 follows after the 10 values and the empty line.
    EXPECT_EQ(lines[19 + 11 + 5], " " + std::to_string(int(value(90, 50))));
    // The record itself keeps its grid.
    EXPECT_EQ(r.Ng, 5);
    EXPECT_FLOAT_EQ(r.GammaAngle(1), 10);
}

TEST(Inr, HeaderOfAQuadrantSymmetricRecord)
{
    PhotometricRecord r = Downlight(4, {0, 45, 90});
    std::string out;
    ASSERT_TRUE(WriteInr(r, out));
    const auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 19u + 3 * (4 + 1));
    EXPECT_EQ(lines[0], "*INRNEW*");
    EXPECT_EQ(lines[1], "DOWN");
    EXPECT_EQ(lines[2], "A downlight with a very");
    EXPECT_EQ(lines[3], "TC-DEL 26W/8");
    EXPECT_EQ(lines[4], " 3.60000000000000E+0000");
    EXPECT_EQ(lines[5], "  2");
    EXPECT_EQ(lines[6], "   58");
    // The flux code is computed first: all light goes down, within the 90 degree zone.
    EXPECT_EQ(lines[7].substr(12, 4), " 100");
    EXPECT_EQ(lines[7].size(), 20u + 3);
    EXPECT_EQ(lines[7].substr(20), "  0");
    EXPECT_EQ(r.CieFluxCode[3], 100);
    EXPECT_EQ(lines[8], "0");
    EXPECT_EQ(lines[11], "   250   240   120   120");
    EXPECT_EQ(lines[12], " 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(lines[13], "XY");
    EXPECT_EQ(lines[14], "3.00000000000000E+0001");
    EXPECT_EQ(lines[15], "4");
    EXPECT_EQ(lines[16], "4.50000000000000E+0001");
    EXPECT_EQ(lines[17], "3");
    EXPECT_EQ(lines[18], "9.00000000E1");
    // One value per line, plane after plane, an empty line after each plane.
    EXPECT_EQ(lines[19], " 200");
    EXPECT_EQ(lines[20], " 170");
    EXPECT_EQ(lines[23], "");
    EXPECT_EQ(lines[24], " 205");
}

TEST(Inr, SymmetryWordsAndLayouts)
{
    struct Case {
        int isym;
        std::vector<float> planes;
        const char *word;
        const char *planesLine;
        const char *lastLine;
        size_t lineCount;
    };
    const Case cases[] = {
        {0, {0, 90, 180, 270}, "NO", "4", " 227 197 167 0", 19 + 4},
        {1, {0}, "XY", " 1", " 0", 19 + 4},
        {2, {0, 90, 180}, "YY", "3", "", 19 + 3 * 5},
        {3, {90, 180, 270}, "XX", "3", "", 19 + 3 * 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.isym);
        PhotometricRecord r = Downlight(c.isym, c.planes);
        std::string out;
        ASSERT_TRUE(WriteInr(r, out));
        const auto lines = Lines(out);
        ASSERT_EQ(lines.size(), c.lineCount);
        EXPECT_EQ(lines[13], c.word);
        EXPECT_EQ(lines[17], c.planesLine);
        EXPECT_EQ(lines[18], c.isym == 2 ? "1.80000000E2" : "9.00000000E1");
        EXPECT_EQ(lines.back(), c.lastLine);
    }
}

TEST(Inr, ExponentNotation)
{
    EXPECT_EQ(FormatExponent(0, 15, 4), "0.00000000000000E+0000");
    EXPECT_EQ(FormatExponent(-0.025, 15, 4), "-2.50000000000000E-0002");
    EXPECT_EQ(FormatExponent(12345.678, 4, 2), "1.235E+04");
}

TEST(Inr, RecordWithoutDistributionIsNotWritten)
{
    PhotometricRecord r;
    std::string out;
    EXPECT_FALSE(WriteInr(r, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
