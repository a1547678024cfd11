#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "calc/utilisation/litgefficiency.h"
#include "calc/utilisation/tm5.h"
#include "calc/utilisation/tm5text.h"
#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"
#include "support/fixturefile.h"

namespace brisel {
namespace {

constexpr float kDeg = 3.14159265f / 180;

PhotometricRecord Rotational(const test::IntensityFn &intensity)
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 2.5, 180), intensity);
    r.Ityp = 1;
    ComputeFlux(r);
    return r;
}

PhotometricRecord Lambert() { return Rotational([](float, float g) { return g < 90 ? 318.31f * std::cos(g * kDeg) : 0.0f; }); }

TEST(Tm5, BytesOfStoredValues)
{
    EXPECT_EQ(Tm5Byte(0.853), 85);
    EXPECT_EQ(Tm5Byte(2.994), 255);  // 299 does not fit a byte
    EXPECT_EQ(Tm5Byte(2.5), 250);
    EXPECT_EQ(Tm5Byte(3.0), 255);
    EXPECT_EQ(Tm5Byte(20000), 255);
    EXPECT_EQ(Tm5Byte(std::nan("")), 255);
}

TEST(Tm5, DownlightTableAndClasses)
{
    PhotometricRecord r = Lambert();
    Tm5Calculation tm5;
    tm5.Attach(r);
    tm5.StoreResults();
    double previous = 0;
    for (int room = 0; room < kTm5RoomCount; ++room) {
        const double dr = tm5.Fd[room] / (r.DownwardFlux / 1000);
        EXPECT_GT(dr, previous);
        EXPECT_LE(dr, 1.0);
        previous = dr;
        // Lighter ceilings and walls give more light on the work plane.
        EXPECT_GT(tm5.Uf[room][0], tm5.Uf[room][2]);
        EXPECT_GT(tm5.Uf[room][0], tm5.Uf[room][8]);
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
    PhotometricRecord spot = Rotational([](float, float g) { return g < 90 ? 1000 * std::pow(std::cos(g * kDeg), 30.0f) : 0.0f; });
    Tm5Calculation tm5;
    tm5.Attach(spot);
    tm5.StoreResults();
    // Too narrow even for SHR 0.5: the closest spacing throughout, never a maximum below it.
    EXPECT_FLOAT_EQ(spot.Tm5ShrNominal, 0.5f);
    EXPECT_FLOAT_EQ(spot.Tm5ShrMaximum, 0.5f);
    EXPECT_GE(spot.Tm5ShrLimit, 0.5f);  // continuous lines fill the gaps a little better
    EXPECT_EQ(spot.Tm5Classes[0], 1);

    PhotometricRecord up = Rotational([](float, float g) { return g > 90 ? 200.0f : 0.0f; });
    tm5.Attach(up);
    tm5.StoreResults();
    for (int room = 0; room < kTm5RoomCount; ++room)
        EXPECT_EQ(up.Tm5Classes[room], kTm5Invalid);
    EXPECT_FLOAT_EQ(up.Tm5ShrNominal, 1.0f);
}

// A linear luminaire along C90-C270: transverse curve T(theta) (theta the angle across the axis)
// and an axial fall-off cos^n of the angle out of the transverse plane.
using Transverse = std::function<double(double theta)>;

double LinearIntensity(float c, float g, double n, const Transverse &transverse)
{
    if (g >= 90)
        return 0;
    const double t = std::tan(g * kDeg), across = t * std::cos(c * kDeg);
    const double cos2Out = (1 + across * across) / (1 + t * t);
    return transverse(std::atan(std::abs(across))) * std::pow(cos2Out, n / 2);
}

PhotometricRecord Linear(int isym, double n, const Transverse &transverse)
{
    const std::vector<float> planes = isym == 4 ? test::Angles(0, 5, 90) : test::Angles(0, 5, 355);
    PhotometricRecord r = test::MakeRecord(isym, planes, test::Angles(0, 2.5, 180),
                                [&](float c, float g) { return float(LinearIntensity(c, g, n, transverse)); });
    r.Ityp = 2;
    ComputeFlux(r);
    return r;
}

// Illuminance in the middle of the central cell of a 4 x 4 array (spacing s, height 1) over that
// under a central luminaire, summed luminaire by luminaire.
double ArrayRatio(double s, double n, const Transverse &transverse)
{
    const auto illuminance = [&](double x, double y) {
        double e = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const double dx = x - i * s, dy = y - j * s, r2 = 1 + dx * dx + dy * dy;
                e += transverse(std::atan(std::abs(dx))) * std::pow((1 + dx * dx) / r2, n / 2) / (r2 * std::sqrt(r2));
            }
        }
        return e;
    };
    return illuminance(1.5 * s, 1.5 * s) / illuminance(s, s);
}

// The same for continuous lines: a line at distance d gives T(atan d) / (1 + d^2).
double LinesRatio(double s, const Transverse &transverse)
{
    const auto line = [&](double d) { return transverse(std::atan(d)) / (1 + d * d); };
    return (2 * line(1.5 * s) + 2 * line(0.5 * s)) / (line(0) + 2 * line(s) + line(2 * s));
}

// Ratio method B on linear luminaires whose axial fall-off is that of their class: the spacings
// are where the array's own illuminance ratio passes 0.7, the limit where continuous lines' does.
TEST(Tm5, LinearLuminairesSpacedWhereTheMiddleFallsTo70Percent)
{
    const struct {
        double n;  // cos^n 45 = q: the representative of class 3 and 6
        Transverse transverse;
    } cases[] = {
        {-2 * std::log2(0.4225), [](double t) { return 1000 * std::cos(t); }},
        {1.0, [](double t) { return 1000 * std::pow(std::cos(t), 2); }},
        {-2 * std::log2(0.4225), [](double t) { return 1000 * std::pow(std::cos(t), 4); }},
    };
    for (const auto &c : cases) {
        PhotometricRecord r = Linear(4, c.n, c.transverse);
        Tm5Calculation tm5;
        tm5.Attach(r);
        tm5.StoreResults();
        EXPECT_GT(ArrayRatio(tm5.ShrNominal, c.n, c.transverse), 0.7);
        EXPECT_LE(ArrayRatio(tm5.ShrNominal + 0.25, c.n, c.transverse), 0.7);
        EXPECT_NEAR(ArrayRatio(tm5.ShrMaximum, c.n, c.transverse), 0.7, 0.01) << tm5.ShrMaximum;
        EXPECT_NEAR(LinesRatio(tm5.ShrLimit, c.transverse), 0.7, 0.01) << tm5.ShrLimit;
        EXPECT_FLOAT_EQ(r.Tm5ShrLimit, float(tm5.ShrLimit));
    }
}

// A batwing sends method B past 1.2: the grid method decides, as for the same light stored in
// full. Light only along the axis leaves every ratio 0: the closest spacing, without a division
// by equal neighbours, and so for continuous lines.
TEST(Tm5, MethodBFallsBackToTheGridAndDarkAcrossTheAxisGivesTheClosestSpacing)
{
    const Transverse batwing = [](double t) { return 50 + 1000 * std::pow(std::sin(2 * t), 2); };
    PhotometricRecord quarter = Linear(4, 2, batwing), full = Linear(0, 2, batwing);
    Tm5Calculation a, b;
    a.Attach(quarter);
    a.StoreResults();
    b.Attach(full);
    b.StoreResults();
    EXPECT_NEAR(a.ShrNominal, b.ShrNominal, 1e-6);
    EXPECT_NEAR(a.ShrMaximum, b.ShrMaximum, 1e-4);

    PhotometricRecord along = test::MakeRecord(4, test::Angles(0, 5, 90), test::Angles(0, 2.5, 180), [](float c, float g) {
        return g < 90 ? float(1000 * std::pow(std::sin(c * kDeg), 2) * std::cos(g * kDeg)) : 0.0f;
    });
    ComputeFlux(along);
    Tm5Calculation tm5;
    tm5.Attach(along);
    tm5.StoreResults();
    EXPECT_EQ(tm5.ShrNominal, 0.5);
    EXPECT_EQ(tm5.ShrMaximum, 0.5);
    EXPECT_EQ(tm5.ShrLimit, 0.5);
}

TEST(Tm5Text, TenLinesOfNineTabTerminatedValuesWrittenWhole)
{
    PhotometricRecord r = Lambert();
    Tm5Calculation tm5;
    tm5.Attach(r);
    tm5.StoreResults();
    const std::string text = Tm5Text(r);
    std::istringstream in(text);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_FALSE(line.empty());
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
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(WriteTm5Text(r, (dir / "missing" / "TM5.TXT").string(), error));
    EXPECT_NE(error.find("TM5.TXT"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(LitgEfficiency, BlackRoomGivesTheDirectRatioAndLightRoomsMore)
{
    PhotometricRecord r = Lambert();
    ComputeEfficiencies(r, LitgUsesCavity(r));
    EXPECT_FALSE(LitgUsesCavity(r));
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(r.UfTable[i][14], r.DirectFlux[i] / (10 * r.LOR), 1e-5);  // 0/0/0
        EXPECT_GT(r.UfTable[i][0], r.UfTable[i][2]);                           // 80/80/30 > 80/30/30
        EXPECT_GT(r.UfTable[i][0], r.UfTable[i][14]);
        EXPECT_LT(r.UfTable[i][0], 1.5);
    }

    PhotometricRecord uplight = Rotational([](float, float g) { return g > 90 ? 150.0f : 20.0f; });
    ASSERT_TRUE(LitgUsesCavity(uplight));
    ComputeEfficiencies(uplight, true);
    EXPECT_GT(uplight.UfTable[5][0], uplight.UfTable[5][13]);  // 80/80/30 against 30/30/10

    PhotometricRecord dark = Rotational([](float, float) { return 0.0f; });
    ComputeEfficiencies(dark, false);
    EXPECT_TRUE(std::isnan(dark.UfTable[0][0]));
}

}  // namespace
}  // namespace brisel
