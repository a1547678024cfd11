#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "calc/common/calctables.h"
#include "calc/glare/positionindex.h"
#include "calc/glare/ugr.h"
#include "photometry/record/evaluation.h"
#include "support/fixturefile.h"
#include "support/recordbuilder.h"

namespace brisel {
namespace {

TEST(PositionIndex, PublishedCellsInterpolationAndOutside)
{
    struct Case {
        double t, h, expected;
    };
    const Case cases[] = {
        {0, 0, 1.00}, {0, 0.2, 1.53}, {3.1, 1.0, 0}, {1.0, 2.0, 0}, {-0.1, 0.5, 0},
        {0.05, 0, 1.025},   // half-way between the rows 0.0 and 0.1
        {0, 0.15, 1.395},   // half-way between the columns 0.1 and 0.2
        {2.7, 0.6, 7.05},   // the misprint 7.50 mended from its neighbours
        {0, 1.75, 0},       // touches a cell hidden above the brow
        {1.0, 1.9, 16.00},  // the last column
    };
    for (const Case &c : cases)
        EXPECT_NEAR(PositionIndex(c.t, c.h), c.expected, 1e-9) << c.t << " " << c.h;
}

PhotometricRecord LoadFixture(const std::string &name)
{
    PhotometricRecord record;
    EXPECT_TRUE(record.LoadFromFile(test::FixturePath(name))) << name;
    ComputeFlux(record);
    return record;
}

// CIE 190:2010 worked example: the published uncorrected table (1000 lm, SHR 1), every cell.
TEST(Ugr, MatchesTheCie190WorkedExample)
{
    PhotometricRecord record = LoadFixture("ldt/cie190_worked_example.ldt");
    ASSERT_TRUE(UgrAvailable(record));
    const UgrResult result = ComputeUgr(record, UgrSpacing::Full);
    EXPECT_EQ(result.Spacing, UgrSpacing::Full);
    EXPECT_NEAR(result.FluxTerm, 0.0, 1e-9);  // the example's lamp flux is 1000 lm

    std::ifstream in(test::FixturePath("ugr/cie190_uncorrected.csv"));
    std::string line;
    int room = 0;
    double worst = 0, total = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream row(line);
        int x = 0, y = 0;
        row >> x >> y;
        ASSERT_LT(room, kUgrRoomCount);
        ASSERT_EQ(kUgrSizes[kUgrRoomX[room]], x);
        ASSERT_EQ(kUgrSizes[kUgrRoomY[room]], y);
        for (int view = 0; view < kUgrViewCount; ++view) {
            for (int c = 0; c < kUgrCombinationCount; ++c) {
                double published = 0;
                row >> published;
                const double ours = result.Table[view][room][c];
                EXPECT_NEAR(ours, published, 0.5) << x << "Hx" << y << "H view " << view << " combination " << c;
                worst = std::max(worst, std::abs(ours - published));
                total += std::abs(ours - published);
            }
        }
        ++room;
    }
    ASSERT_EQ(room, kUgrRoomCount);
    const double mean = total / (kUgrRoomCount * 10);
    EXPECT_LT(mean, 0.3);
    std::cout << "CIE 190 worked example: largest difference " << worst << ", mean " << mean << "\n";
}

// A spherical luminous area (the same projected area from everywhere) sending 100 cd/klm into
// every downward direction.
PhotometricRecord Sphere()
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g < 90 ? 100.0f : 0.0f; });
    r.LuminousDims[dDiameter] = r.LuminousDims[dHeightC0] = 300;
    r.LampSetCount = 1;
    r.LampSets[0].TotalFlux = 1000;
    ComputeFlux(r);
    return r;
}

// The default lattice: luminaires H/4 = 0.5 m apart, the first 0.25 m from the observer's wall
// and from the line of sight, 1000 lm each; summed by hand over the room and taken per H x H
// cell: UGR0 = 8 log10(0.25 / (400 / pi) x sum / 16), with L^2 omega = I^2 / A / r^2.
TEST(Ugr, DefaultSpacingSumsTheQuarterLattice)
{
    PhotometricRecord record = Sphere();
    const double area = std::numbers::pi * 0.3 * 0.3 / 4;
    struct Room {
        int a, b;  // indices of X and Y in kUgrSizes
    };
    for (const Room room : {Room{0, 0}, Room{2, 4}, Room{5, 3}}) {
        const double x = kUgrSizes[room.a] * 2.0, y = kUgrSizes[room.b] * 2.0;  // m, H = 2 m
        double sum = 0;
        for (double t = 0.25 - x / 2; t < x / 2; t += 0.5) {
            for (double u = 0.25; u < y; u += 0.5) {
                const double p = PositionIndex(std::abs(t) / u, 2 / u);
                if (u < 1 || p == 0)
                    continue;
                const double r2 = t * t + u * u + 4;
                sum += (100 / p) * (100 / p) / area / r2;
            }
        }
        const double expected = 8 * std::log10(0.25 / (400 / std::numbers::pi) * sum / 16);
        UgrSummands summands;
        ComputeUgrSummands(record, summands);
        const UgrUncorrected tables = UncorrectedUgrTables(summands, UgrSpacing::Quarter);
        for (int view = 0; view < kUgrViewCount; ++view)
            EXPECT_NEAR(tables.View[view][room.a][room.b], expected, 1e-4) << x << " m x " << y << " m, view " << view;
    }
    // The default of the whole table, with the background of the same luminaires per H x H.
    const UgrResult result = ComputeUgr(record);
    EXPECT_EQ(result.Spacing, UgrSpacing::Quarter);
    UgrSummands summands;
    ComputeUgrSummands(record, summands);
    const double t22 = UncorrectedUgrTables(summands, UgrSpacing::Quarter).View[0][0][0];
    EXPECT_NEAR(result.Table[0][0][0], t22 - ComputeIndirectTerms(record).Correction[0][0][0], 1e-9);
}

// One cell alone is the whole table's cell, bit for bit: every room, every reflectance
// combination in turn, both spacings, on distributions of every symmetry.
TEST(Ugr, OneCellEqualsTheWholeTablesCell)
{
    for (const char *name : {"ldt/cie190_worked_example.ldt", "ldt/isym0_uneven.ldt", "ldt/isym3_dc15.ldt",
                             "ldt/isym4_batwing_coarse.ldt", "ldt/ityp1_linear_body.ldt"}) {
        PhotometricRecord record = LoadFixture(name);
        ASSERT_TRUE(UgrAvailable(record)) << name;
        for (const UgrSpacing spacing : {UgrSpacing::Quarter, UgrSpacing::Full}) {
            const UgrResult table = ComputeUgr(record, spacing);
            for (int room = 0; room < kUgrRoomCount; ++room) {
                const int combination = room % kUgrCombinationCount;
                const auto cell = ComputeUgrCell(record, room, combination, spacing);
                for (int view = 0; view < kUgrViewCount; ++view) {
                    const double whole = table.Table[view][room][combination];
                    if (std::isnan(whole))
                        EXPECT_TRUE(std::isnan(cell[size_t(view)])) << name << " room " << room;
                    else
                        EXPECT_EQ(cell[size_t(view)], whole) << name << " room " << room << " view " << view;
                }
            }
        }
    }
}

// A small luminaire sending 1000 cd/klm straight down with a cosine fall-off.
PhotometricRecord Downlight(float lampFlux)
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 5, 180),
                                [](float, float g) { return g < 90 ? 300 * std::cos(g * 3.14159265f / 180) : 0.0f; });
    r.LuminousDims[dLength] = 600;
    r.LuminousDims[dWidth] = 600;
    r.LampSetCount = 1;
    r.LampSets[0].TotalFlux = lampFlux;
    ComputeFlux(r);
    return r;
}

TEST(Ugr, LampFluxShiftsEveryValueByItsTerm)
{
    PhotometricRecord base = Downlight(1000), doubled = Downlight(2000);
    const UgrResult a = ComputeUgr(base), b = ComputeUgr(doubled);
    EXPECT_NEAR(a.FluxTerm, 0, 1e-12);
    EXPECT_NEAR(b.FluxTerm - a.FluxTerm, 8 * std::log10(2.0), 1e-9);
    // The tables are per 1000 lm: printed values differ by the flux term alone.
    for (int view = 0; view < kUgrViewCount; ++view)
        for (int room = 0; room < kUgrRoomCount; ++room)
            for (int c = 0; c < kUgrCombinationCount; ++c)
                EXPECT_DOUBLE_EQ(a.Table[view][room][c], b.Table[view][room][c]);
}

TEST(Ugr, NoLampFluxOrNoLightGivesNoValue)
{
    PhotometricRecord r = Downlight(0);
    EXPECT_TRUE(std::isnan(ComputeUgr(r).FluxTerm));

    PhotometricRecord dark = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float) { return 0.0f; });
    dark.LuminousDims[dLength] = dark.LuminousDims[dWidth] = 600;
    ComputeFlux(dark);
    const UgrResult result = ComputeUgr(dark);
    for (int room = 0; room < kUgrRoomCount; ++room)
        EXPECT_TRUE(std::isnan(result.Table[0][room][0]));
    EXPECT_FALSE(result.Reference[0].Matched);
}

TEST(Ugr, OnlyDownwardLightWithAnAreaEnablesTheTable)
{
    PhotometricRecord down = Downlight(1000);
    EXPECT_TRUE(UgrAvailable(down));

    PhotometricRecord up = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g > 90 ? 200.0f : 0.0f; });
    up.LuminousDims[dLength] = up.LuminousDims[dWidth] = 600;
    ComputeFlux(up);
    EXPECT_FALSE(UgrAvailable(up));

    PhotometricRecord noArea = Downlight(1000);
    noArea.LuminousDims[dLength] = noArea.LuminousDims[dWidth] = 0;
    EXPECT_FALSE(UgrAvailable(noArea));
}

// Uncorrected tables made from a reference table: the match finds it and its offset; a range of
// exactly 14 is tried for view C90 only.
TEST(Ugr, ReferenceMatch)
{
    UgrUncorrected t;
    for (int view = 0; view < kUgrViewCount; ++view)
        for (int a = 0; a < kUgrSizeCount; ++a)
            for (int b = 0; b < kUgrSizeCount; ++b)
                t.View[view][a][b] = tables::kUgrReferenceTables[6 + view][a * kUgrSizeCount + b] + 1.5;
    auto match = MatchReferenceTables(t);
    for (int view = 0; view < kUgrViewCount; ++view) {
        ASSERT_TRUE(match[view].Matched);
        EXPECT_EQ(match[view].Index, 6 + view);
        EXPECT_NEAR(match[view].Offset, 1.5, 1e-6);
    }
    EXPECT_STREQ(kUgrReferenceNames[match[1].Index], "BK07");

    // Range exactly 14 (BK00 with one corner 14 lower, which fits BK00 within 7).
    UgrUncorrected wide;
    for (auto &view : wide.View) {
        for (auto &row : view)
            row.fill(20.0);
        view[0][0] = 6.0;
    }
    match = MatchReferenceTables(wide);
    EXPECT_FALSE(match[0].Matched);
    EXPECT_FALSE(match[1].Matched);  // tried: BK12 is the nearest, still more than 1 off
}

}  // namespace
}  // namespace brisel
