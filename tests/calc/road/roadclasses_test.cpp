/*
 * Checks road lighting classification against the EN 13201-2 class limits. ClassifyRoad turns one
 * set of figures into M, C and P verdicts, each naming the best class met and the figure that
 * keeps the next better class out of reach. The table places each class exactly at a limit or just
 * below it, with absent figures given as NaN. IsRoadClass and MeetsRoadClass are then checked on
 * named classes, including names out of range and classes whose figures are absent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/road/roadclasses.h"

namespace brisel {
namespace {

// NaN marks a figure as absent; the all-NaN M case expects no class and "--" in place of the
// value.
constexpr double kNone = NAN;

// Luminance figures only: the three illuminance slots stay NaN, so the C and P verdicts have
// nothing to meet.
RoadFigures M(double l, double uo, double ul, double ti, double rei)
{
    return {l, uo, ul, ti, rei, kNone, kNone, kNone};
}

// Illuminance figures only, with every luminance slot NaN.
RoadFigures E(double e, double uo, double minimum)
{
    return {kNone, kNone, kNone, kNone, kNone, e, uo, minimum};
}

// Each class at its limits (EN 13201-2:2015 tables): just met, and just missed by one figure.
TEST(RoadClassesTest, BestClassAndTheFigureThatLimitsIt)
{
    // best is empty when not even the lowest class is met, and limiting is empty when the top
    // class is met. For example, L 1.00 misses M2's 1.50, so the best class is M3.
    struct Case {
        RoadFigures figures;
        char kind;
        const char *best, *limiting;
    };
    const Case cases[] = {
        {M(2.00, 0.40, 0.70, 10, 0.35), 'M', "M1", ""},
        {M(1.00, 0.40, 0.60, 15, 0.30), 'M', "M3", "M2 missed by L 1.00 < 1.50"},
        {M(1.50, 0.40, 0.6999, 10, 0.35), 'M', "M3", "M2 missed by Ul 0.6999 < 0.70"},
        {M(1.00, 0.40, 0.60, 15.01, 0.30), 'M', "M6", "M5 missed by TI 15.01 > 15"},
        {M(2.00, 0.40, 0.70, 10, 0.349), 'M', "M3", "M2 missed by REI 0.349 < 0.35"},
        {M(0.30, 0.35, 0.40, 20, 0.30), 'M', "M6", "M5 missed by L 0.30 < 0.50"},
        {M(0.2999, 0.35, 0.40, 20, 0.30), 'M', "", "M6 missed by L 0.2999 < 0.30"},
        {M(kNone, kNone, kNone, kNone, kNone), 'M', "", "M6 missed by L -- < 0.30"},
        {E(50.0, 0.40, 1), 'C', "C0", ""},
        {E(7.50, 0.40, 1), 'C', "C5", "C4 missed by E 7.5 < 10.0"},
        {E(60.0, 0.3999, 1), 'C', "", "C5 missed by Uo 0.3999 < 0.40"},
        {E(15.0, 1, 3.00), 'P', "P1", ""},
        {E(15.0, 1, 2.999), 'P', "P2", "P1 missed by Emin 2.999 < 3.00"},
        {E(2.00, 1, 0.40), 'P', "P6", "P5 missed by E 2.00 < 3.00"},
        {E(1.99, 1, 0.40), 'P', "", "P6 missed by E 1.99 < 2.00"},
    };
    for (const Case &c : cases) {
        const RoadClasses classes = ClassifyRoad(c.figures);
        // kind picks which of the three verdicts the case checks.
        const RoadClassVerdict &v = c.kind == 'M' ? classes.m : c.kind == 'C' ? classes.c : classes.p;
        // Each expectation prints the other field, so a failure shows the whole case.
        EXPECT_EQ(v.best, c.best) << c.limiting;
        EXPECT_EQ(v.limiting, c.limiting) << c.best;
    }
}

TEST(RoadClassesTest, NamedClassesAndWhetherTheyAreMet)
{
    for (const char *name : {"M1", "M6", "C0", "C5", "P1", "P6"})
        EXPECT_TRUE(IsRoadClass(name)) << name;
    // Lowercase names, a bare letter and numbers past the last class are all rejected.
    for (const char *name : {"", "M", "M7", "C6", "P7", "m3", "X1"})
        EXPECT_FALSE(IsRoadClass(name)) << name;
    const RoadFigures f = M(1.00, 0.40, 0.60, 15, 0.30);
    EXPECT_TRUE(MeetsRoadClass(f, "M3"));
    EXPECT_TRUE(MeetsRoadClass(f, "M6"));
    EXPECT_FALSE(MeetsRoadClass(f, "M2"));
    EXPECT_FALSE(MeetsRoadClass(f, "C5"));  // no illuminance figures
    // An unknown name is never met, even though the figures meet every M class from M3 down.
    EXPECT_FALSE(MeetsRoadClass(f, "M9"));
}

}  // namespace
}  // namespace brisel
