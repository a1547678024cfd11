// Preparing a distribution for an exchange file, and the converted file's name.
#include <gtest/gtest.h>

#include "photometry/formats/conversion.h"
#include "photometry/record/lvkformat.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

// Every grid point gets a distinct value, for example C 90 at gamma 10 gives 210, so data in the
// wrong place shows.
float Plane(float c, float g) { return 100 + c + 2 * g; }

// For the IES formats the last gamma is extended to 90 when it is at most 90, and to 180
// otherwise: 85 becomes 90 and 120 becomes 180. EULUMDAT keeps the record's last angle.
TEST(PrepareConversion, IesGammaRangeEndsAt90Or180)
{
    const struct {
        float last, extended;
    } cases[] = {{85, 90}, {90, 90}, {120, 180}, {180, 180}};
    for (const auto &c : cases) {
        for (const int format : {lfIes86, lfIes91, lfIes95, lfEulumdat}) {
            PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, c.last), Plane);
            PrepareConversion(r, format, {});
            const float expected = format == lfEulumdat ? c.last : c.extended;
            EXPECT_FLOAT_EQ(r.GammaAngle(r.Ng), expected) << c.last << " format " << format;
        }
    }
}

// "Leave as is" keeps the record's own step, also where the planes are not equidistant and Dc
// is 0.
TEST(PrepareConversion, OnlyAGammaStepKeepsTheCStep)
{
    // Twelve planes at 30 keep Dc 30 while Dg takes the requested 2.5.
    PhotometricRecord even = MakeRecord(0, Angles(0, 30, 330), Angles(0, 5, 90), Plane);
    PrepareConversion(even, lfEulumdat, {.GammaStep = 2.5f});
    EXPECT_FLOAT_EQ(even.Dc, 30);
    EXPECT_FLOAT_EQ(even.Dg, 2.5f);

    // The gaps between these planes run from 10 to 90, so Dc 0 marks the planes as uneven.
    PhotometricRecord uneven = MakeRecord(0, {0, 10, 20, 30, 60, 90, 180, 270}, Angles(0, 5, 90), Plane);
    ASSERT_EQ(uneven.Dc, 0);
    PrepareConversion(uneven, lfEulumdat, {.GammaStep = 2.5f});
    // Dc becomes 10, the narrowest gap here, and the circle is filled with 360 / 10 = 36 planes.
    EXPECT_FLOAT_EQ(uneven.Dc, 10);
    EXPECT_EQ(uneven.Mc, 36);
}

// EULUMDAT and INR have no B system: 15-degree planes over gamma 0..90 at the vertical step.
TEST(PrepareConversion, BSystemBecomesCForEulumdatAndInr)
{
    for (const int format : {lfEulumdat, lfInr, lfIes95, lfTm14, lfBinary}) {
        PhotometricRecord b = MakeBRecord(1, 2, Angles(-90, 10, 90), Angles(0, 10, 90), [](float, float) { return 50.0f; });
        PrepareConversion(b, format, {});
        // Only EULUMDAT and INR turn the B record into a C record with Isym 2. The other formats
        // keep system 1.
        const bool converted = format == lfEulumdat || format == lfInr;
        EXPECT_EQ(b.PhotometricSystem, converted ? 0 : 1) << format;
        if (converted) {
            EXPECT_EQ(b.Isym, 2);
            EXPECT_FLOAT_EQ(b.Dc, 15);
            EXPECT_FLOAT_EQ(b.Dg, 10);
            EXPECT_FLOAT_EQ(b.LastGamma, 90);
        }
    }
}

TEST(PrepareConversion, IesOptionsGoIntoTheRecord)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 90), Plane);
    PrepareConversion(r, lfIes95, {.IesUnformatted = true, .IesCPlaneDoubled = true});
    EXPECT_EQ(r.IesUnformatted, 1);
    EXPECT_EQ(r.IesCPlaneDoubled, 1);
    // A call without the options clears the flag again, so each call sets it from its own options.
    PrepareConversion(r, lfIes95, {});
    EXPECT_EQ(r.IesUnformatted, 0);
}

TEST(ConversionFileName, ExtensionByFormat)
{
    const struct {
        int format;
        const char *name;
    } cases[] = {
        {lfEulumdat, "/out/LAMP7.LDT"}, {lfTm14, "/out/LAMP7.CIB"}, {lfIes86, "/out/LAMP7.IES"},
        {lfIes95, "/out/LAMP7.IES"},    {lfInr, "/out/INRLAMP7"},    {lfBinary, "/out/LAMP7.BIN"},
    };
    // The source's directory and extension are dropped, and the format's extension is written in
    // capitals. INR puts "INR" in front and adds no extension, and a trailing slash on the
    // directory gives the same path.
    for (const auto &c : cases)
        EXPECT_EQ(ConversionFileName("/out", "/data/files/LAMP7.ldt", c.format), c.name);
    EXPECT_EQ(ConversionFileName("/out/", "noext", lfIes91), "/out/noext.IES");
}

// Export names keep their dots: only a photometric file's own extension gives way.
TEST(ConversionFileName, NameWithDotsStaysWhole)
{
    const struct {
        const char *source;
        int format;
        const char *name;
    } cases[] = {
        {"EA_SAMPLE_03_TWO_LAMP_SETS_2.5DEG", lfIes86, "/out/EA_SAMPLE_03_TWO_LAMP_SETS_2.5DEG.IES"},
        {"X_1.5", lfEulumdat, "/out/X_1.5.LDT"},
        {"X_1.0", lfEulumdat, "/out/X_1.0.LDT"},
        {"X_1.0", lfInr, "/out/INRX_1.0"},
        {"/data/x_1.5.ldt", lfTm14, "/out/x_1.5.CIB"},
        {"/data/X_1.5.Ies", lfEulumdat, "/out/X_1.5.LDT"},
    };
    // "2.5DEG", ".5" and ".0" are not photometric extensions and stay in the name, while ".ldt"
    // and ".Ies" are replaced in any case.
    for (const auto &c : cases)
        EXPECT_EQ(ConversionFileName("/out", c.source, c.format), c.name) << c.source;
}

}  // namespace
