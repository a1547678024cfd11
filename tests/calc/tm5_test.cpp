/*
 * Checks the TM5 utilisation results, the text file written from them and the LiTG efficiency
 * table, all on records built from analytic intensity curves. Attach binds a calculation to a
 * record, and StoreResults fills its Fd, Uf and spacing values and writes the byte tables, classes
 * and spacing ratios back into the record. Tm5Text and WriteTm5Text then read those stored fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/litgefficiency.h"
#include "calc/tm5.h"
#include "calc/tm5text.h"
#include "photometry/evaluation.h"
#include "support/recordbuilder.h"
#include "support/fixturefile.h"

namespace brisel {
namespace {

// Converts degrees to radians for the cosine curves.
constexpr float kDeg = 3.14159265f / 180;

// Builds a single C plane with gamma from 0 to 180 in 2.5 degree steps. ComputeFlux fills
// DownwardFlux and LOR, which the later checks divide by.
TLUM32 Rotational(const test::IntensityFn &intensity)
{
    TLUM32 r = test::MakeRecord(1, {0}, test::Angles(0, 2.5, 180), intensity);
    r.Ityp = 1;
    ComputeFlux(r);
    return r;
}

// 318.31 is about 1000 / pi, so this cosine curve sends about 1000 lm downward.
TLUM32 Lambert() { return Rotational([](float, float g) { return g < 90 ? 318.31f * std::cos(g * kDeg) : 0.0f; }); }

TEST(Tm5, BytesOfStoredValues)
{
    // Values are stored in hundredths, rounded down (0.853 gives 85), and capped at 255. NaN also
    // gives 255.
    EXPECT_EQ(Tm5Byte(0.853), 85);
    EXPECT_EQ(Tm5Byte(2.994), 255);  // 299 does not fit a byte
    EXPECT_EQ(Tm5Byte(2.5), 250);
    EXPECT_EQ(Tm5Byte(3.0), 255);
    EXPECT_EQ(Tm5Byte(20000), 255);
    EXPECT_EQ(Tm5Byte(std::nan("")), 255);
}

TEST(Tm5, DownlightTableAndClasses)
{
    TLUM32 r = Lambert();
    TM5OBJ tm5;
    tm5.Attach(r);
    tm5.StoreResults();
    double previous = 0;
    for (int room = 0; room < kTm5RoomCount; ++room) {
        // Dividing by the downward flux in kilolumens turns Fd into a ratio, which must rise from
        // room to room and never pass 1.
        const double dr = tm5.Fd[room] / (r.DownwardFlux / 1000);
        EXPECT_GT(dr, previous);
        EXPECT_LE(dr, 1.0);
        previous = dr;
        // Lighter ceilings and walls give more light on the work plane.
        EXPECT_GT(tm5.Uf[room][0], tm5.Uf[room][2]);
        EXPECT_GT(tm5.Uf[room][0], tm5.Uf[room][8]);
        // The tenth row of the byte table holds Fd itself.
        EXPECT_EQ(r.Tm5UfPercent[9][room], Tm5Byte(tm5.Fd[room]));
        // A cosine distribution is BZ5, in every room.
        EXPECT_EQ(r.Tm5Classes[room], 5);
        EXPECT_EQ(r.Tm5ClassCopy[room], r.Tm5Classes[room]);
    }
    // A cosine spreads far enough for the common spacings.
    EXPECT_GE(r.Tm5ShrNominal, 1.0f);
    EXPECT_GE(r.Tm5ShrMaximum, r.Tm5ShrNominal);
}

TEST(Tm5, NarrowBeamNeedsCloseSpacingAndUplightHasNoClass)
{
    // A cos^30 beam is narrow, so it needs close spacing and falls in the first class.
    TLUM32 spot = Rotational([](float, float g) { return g < 90 ? 1000 * std::pow(std::cos(g * kDeg), 30.0f) : 0.0f; });
    TM5OBJ tm5;
    tm5.Attach(spot);
    tm5.StoreResults();
    EXPECT_LE(spot.Tm5ShrNominal, 0.75f);
    EXPECT_EQ(spot.Tm5Classes[0], 1);

    // Light only above 90 degrees leaves no downward flux, so there is no class, and the nominal
    // ratio stays at 1.
    TLUM32 up = Rotational([](float, float g) { return g > 90 ? 200.0f : 0.0f; });
    tm5.Attach(up);
    tm5.StoreResults();
    for (int room = 0; room < kTm5RoomCount; ++room)
        EXPECT_EQ(up.Tm5Classes[room], kTm5Invalid);
    EXPECT_FLOAT_EQ(up.Tm5ShrNominal, 1.0f);
}

TEST(Tm5Text, TenLinesOfNineTabTerminatedValuesWrittenWhole)
{
    TLUM32 r = Lambert();
    TM5OBJ tm5;
    tm5.Attach(r);
    tm5.StoreResults();
    const std::string text = Tm5Text(r);
    std::istringstream in(text);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_FALSE(line.empty());
        // Strips a CR so that CRLF line ends count the same as LF.
        if (line.back() == '\r')
            line.pop_back();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 9) << line;
        EXPECT_EQ(line.back(), '\t');
    }
    EXPECT_EQ(lines, 10);

    const auto dir = std::filesystem::path(brisel::test::TempPath("brisel-tm5"));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "TM5.TXT").string();
    std::string error;
    ASSERT_TRUE(WriteTm5Text(r, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text);
    // A successful write leaves no .tmp file beside the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A missing directory makes the write fail, with an error that names the file.
    EXPECT_FALSE(WriteTm5Text(r, (dir / "missing" / "TM5.TXT").string(), error));
    EXPECT_NE(error.find("TM5.TXT"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(LitgEfficiency, BlackRoomGivesTheDirectRatioAndLightRoomsMore)
{
    TLUM32 r = Lambert();
    ComputeEfficiencies(r, LitgUsesCavity(r));
    EXPECT_FALSE(LitgUsesCavity(r));
    for (int i = 0; i < 10; ++i) {
        // Column 14 is the all-black room, where the utilisation factor reduces to the direct
        // ratio.
        EXPECT_NEAR(r.UfTable[i][14], r.DirectFlux[i] / (10 * r.LOR), 1e-5);  // 0/0/0
        EXPECT_GT(r.UfTable[i][0], r.UfTable[i][2]);                           // 80/80/30 > 80/30/30
        EXPECT_GT(r.UfTable[i][0], r.UfTable[i][14]);
        EXPECT_LT(r.UfTable[i][0], 1.5);
    }

    TLUM32 uplight = Rotational([](float, float g) { return g > 90 ? 150.0f : 20.0f; });
    ASSERT_TRUE(LitgUsesCavity(uplight));
    ComputeEfficiencies(uplight, true);
    EXPECT_GT(uplight.UfTable[5][0], uplight.UfTable[5][13]);  // 80/80/30 against 30/30/10

    // A record with zero flux yields NaN rather than a number.
    TLUM32 dark = Rotational([](float, float) { return 0.0f; });
    ComputeEfficiencies(dark, false);
    EXPECT_TRUE(std::isnan(dark.UfTable[0][0]));
}

}  // namespace
}  // namespace brisel
