// Every writer, prepared as the conversion prepares a record, and read back: the fields each
// format can hold come back as they were, and the light (light output ratio, flux split,
// hemisphere class, maximum) stays, also where a writer must extend the gamma range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "photometry/formats/binaryrecord.h"
#include "photometry/formats/conversion.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/evaluation.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/formats/tm14.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

// Fields a format may keep.
enum Kept : unsigned {
    // Each field is one bit, so a writer's kept set is an OR of flags and is tested with &.
    kCompany = 1 << 0,
    kName = 1 << 1,
    kNumber = 1 << 2,
    kReport = 1 << 3,
    kLampType = 1 << 4,
    kLampCount = 1 << 5,
    kLampFlux = 1 << 6,
    kWattage = 1 << 7,
    kComment = 1 << 8,
    kDate = 1 << 9,
};

// format is passed both to PrepareConversion and to the reader, so the IES 2002 and 2019 writers
// are read back by the lfIes95 reader.
struct Writer {
    const char *name;
    int format;  // for the conversion and the reader
    WriterFn write;
    // Fields outside kept are not compared at all; they may come back changed or empty.
    unsigned kept;
};

constexpr unsigned kLamp = kLampCount | kLampFlux | kWattage;
constexpr unsigned kKeywords = kCompany | kName | kNumber | kReport | kLampType | kComment | kLamp;

// The binary writer keeps ~0u, every bit, so all field checks apply to it; IES 1986 keeps only the
// lamp count, flux and wattage.
const Writer kWriters[] = {
    {"EULUMDAT", lfEulumdat, WriteEulumdat, kCompany | kName | kNumber | kReport | kLampType | kLamp},
    {"IES 1986", lfIes86, &WriteIesIn<1986>, kLamp},
    {"IES 1991", lfIes91, &WriteIesIn<1991>, kKeywords},
    {"IES 1995", lfIes95, &WriteIesIn<1995>, kKeywords},
    {"IES 2002", lfIes95, &WriteIesIn<2002>, kKeywords | kDate},
    {"IES 2019", lfIes95, &WriteIesIn<2019>, kKeywords | kDate},
    // TM14 reads its free lines as comment lines 2-4.
    {"TM14", lfTm14, WriteTm14, kCompany | kName | kNumber | kReport | kLampType | kLamp},
    {"binary", lfBinary, WriteBinary, ~0u},
};

// Converts degrees to radians with pi at float precision, so Cos(60) is 0.5 only to within float
// rounding.
float Cos(float deg) { return std::cos(deg * 3.14159265f / 180); }

struct Fixture {
    const char *name;
    PhotometricRecord record;
};

// Three records of different gamma ranges get the same texts and lamp data. ComputeFlux and
// FindMaximum then fill the light output ratio, flux split, hemisphere class and maximum that the
// round trip compares.
std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> fixtures;
    // Measured to 85 degrees only: IES files are extended to 90.
    fixtures.push_back({"downlight to 85", MakeRecord(4, Angles(0, 15, 90), Angles(0, 5, 85), [](float c, float g) {
                            return 400 * Cos(g) + c + 60;
                        })});
    // Upward light only, 90..180: EULUMDAT files cover 0..180.
    fixtures.push_back({"uplight", MakeRecord(1, {0}, Angles(90, 5, 180), [](float, float g) {
                            // 150 - 100 cos g gives 150 at gamma 90 and 250 at 180, so the light
                            // grows toward the zenith.
                            return 150 - 100 * Cos(g);
                        })});
    fixtures.push_back({"full sphere", MakeRecord(0, Angles(0, 30, 330), Angles(0, 10, 180), [](float c, float g) {
                            // c / 4 adds up to 82.5 at C 330, so the plane order must survive the
                            // writer.
                            return 200 + 100 * Cos(g) + c / 4;
                        })});
    for (Fixture &f : fixtures) {
        PhotometricRecord &r = f.record;
        r.SetFileName("/data/FIXTURE.LDT");
        r.CompanyIdent = "Brisel test lights";
        r.LuminaireName = "Test luminaire";
        r.LuminaireNumber = "TL-1";
        r.ReportNumber = "R-17";
        r.DateUser = "2024-02-29";
        r.CommentLines[0] = "first comment";
        r.LampSetCount = 1;
        r.LampCount = 2;
        r.LampSets[0].Count = 2;
        r.LampSets[0].LampType = "TC-L 36W";
        r.LampSets[0].TotalFlux = 6700;
        r.LampSets[0].FluxPerLamp = 3350;
        r.LampSets[0].Wattage = 80;
        r.LuminaireDims[dLength] = 600;
        r.LuminaireDims[dWidth] = 100;
        r.LuminaireDims[dHeight] = 80;
        ComputeFlux(r);
        r.FindMaximum();
    }
    return fixtures;
}

TEST(RoundTrip, EveryWriterKeepsWhatItsFormatHolds)
{
    for (const Fixture &fixture : Fixtures()) {
        for (const Writer &w : kWriters) {
            SCOPED_TRACE(std::string(fixture.name) + " as " + w.name);
            const PhotometricRecord &source = fixture.record;
            // The copy is prepared and written, while source stays untouched as the reference for
            // every comparison.
            PhotometricRecord r = source;
            PrepareConversion(r, w.format, {});
            std::string bytes;
            // Writing must succeed for every fixture, including the one measured only to 85
            // degrees, where an IES writer must extend the gamma range.
            ASSERT_TRUE(w.write(r, bytes));
            CollectingMessageSink sink;
            PhotometricRecord back;
            back.SetMessageSink(&sink);
            ASSERT_TRUE(back.LoadFromStream(bytes, w.format));
            // A file read back without any message shows the writer produced nothing the reader
            // needs to warn about.
            EXPECT_TRUE(sink.Messages.empty());
            // The light figures of the copy read back are computed again from the intensities just
            // read, the same way as for the source.
            ComputeFlux(back);
            back.FindMaximum();

            const auto kept = [&](Kept field) { return (w.kept & field) != 0; };
            // Texts are compared by Str() only when the field is kept; the field's bit value goes
            // into the failure message.
            const auto text = [&](Kept field, const auto &got, const auto &want) {
                if (kept(field)) {
                    EXPECT_EQ(got.Str(), want.Str()) << "field " << field;
                }
            };
            text(kCompany, back.CompanyIdent, source.CompanyIdent);
            text(kName, back.LuminaireName, source.LuminaireName);
            text(kNumber, back.LuminaireNumber, source.LuminaireNumber);
            text(kReport, back.ReportNumber, source.ReportNumber);
            text(kLampType, back.LampSets[0].LampType, source.LampSets[0].LampType);
            text(kComment, back.CommentLines[0], source.CommentLines[0]);
            text(kDate, back.DateUser, source.DateUser);
            if (kept(kLampCount)) {
                EXPECT_EQ(back.LampSets[0].Count, source.LampSets[0].Count);
            }
            if (kept(kLampFlux)) {
                EXPECT_FLOAT_EQ(back.LampSets[0].TotalFlux, source.LampSets[0].TotalFlux);
            }
            if (kept(kWattage)) {
                EXPECT_EQ(back.LampSets[0].Wattage, source.LampSets[0].Wattage);
            }

            // The light: a file carries the intensities to 0.1 cd or five digits.
            EXPECT_NEAR(back.LOR, source.LOR, 0.02);
            // The downward fraction and the maximum are held to the precision a file carries: 1e-4
            // and 0.05 cd.
            EXPECT_NEAR(back.DownwardFraction, source.DownwardFraction, 1e-4);
            EXPECT_EQ(back.HemisphereClass, source.HemisphereClass);
            EXPECT_NEAR(back.Imax, source.Imax, 0.05);
        }
    }
}

}  // namespace
