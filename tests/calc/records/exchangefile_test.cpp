// Exchange files as the conversion writes them: every format the program writes reads back,
// and converting the result again gives the same file, so that repeated exports never drift.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/records/exchangefile.h"
#include "photometry/formats/binaryrecord.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "support/fixturefile.h"

namespace brisel {
namespace {

struct Destination {
    const char *name;
    int format;       // for the conversion, and the reader's hint
    WriterFn writer;  // the format table's writer when null
    // The reader takes back all the writer writes. The 1986 IES form's free header lines are
    // not read, and TM14 reads its lamp line as a comment and its luminous area from projected
    // areas: such files settle after one pass.
    bool keepsAll;
};

const Destination kDestinations[] = {
    {"EULUMDAT", lfEulumdat, nullptr, true},
    {"TM14", lfTm14, nullptr, false},
    {"IES 1986", lfIes86, nullptr, false},
    {"IES 1991", lfIes91, nullptr, true},
    {"IES 1995", lfIes95, nullptr, true},
    {"IES 2002", lfIes95, &WriteIesIn<2002>, true},
    {"IES 2019", lfIes95, &WriteIesIn<2019>, true},
    {"binary", lfBinary, nullptr, true},
};

// Sources of every kind the conversion meets: an EULUMDAT file whose stated Ityp is not the one
// its dimensions give, an Isym 3 file, one without dimensions, full circles closed by a 360
// plane (LTLI, TM14), an IES file whose edition line is spaced and which includes tilt data, and
// a B-system IES file.
const char *const kSources[] = {
    "ldt/ityp1_linear_body.ldt", "ldt/isym3_dc15.ldt",        "ldt/isotropic_10000lm.ldt", "formats/full.ltl",
    "formats/closed_circle.cib", "ies/spaced_2002_header.ies", "ies/b_system.ies",
};

std::vector<std::string> Lines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Converted(PhotometricRecord &record, const Destination &d)
{
    PrepareExchangeFile(record, d.format, {});
    std::string bytes;
    EXPECT_TRUE(ExchangeFileBytes(record, {d.format, d.writer}, "/out/CONVERTED", bytes));
    return bytes;
}

std::string Errors(const CollectingMessageSink &sink)
{
    std::string text;
    for (const auto &message : sink.Messages)
        text += message.text + "\n";
    return text;
}

TEST(ExchangeFile, ConvertingTheResultAgainWritesTheSameFile)
{
    for (const char *source : kSources) {
        for (const Destination &d : kDestinations) {
            SCOPED_TRACE(std::string(source) + " as " + d.name);
            PhotometricRecord record;
            ASSERT_TRUE(record.LoadFromFile(test::FixturePath(source)));
            std::string first = Converted(record, d);
            std::string second;
            for (int pass = d.keepsAll ? 1 : 0; pass < 2; ++pass) {
                CollectingMessageSink sink;
                PhotometricRecord back;
                back.SetMessageSink(&sink);
                ASSERT_TRUE(back.LoadFromStream(first, d.format)) << Errors(sink);
                second = Converted(back, d);
                if (pass == 0)
                    first = second;
            }

            const std::vector<std::string> a = Lines(first), b = Lines(second);
            ASSERT_EQ(a.size(), b.size());
            for (size_t k = 0; k < a.size(); ++k) {
                // EULUMDAT lines 11 and 12: the file name, and the date of writing.
                if (d.format == lfEulumdat && (k == 10 || k == 11))
                    continue;
                EXPECT_EQ(a[k], b[k]) << "line " << k + 1;
            }
        }
    }
}

// What an EULUMDAT file says of the luminaire: Ityp, the flux of lamp set 1 and the ten direct
// ratios.
struct Statement {
    std::string ityp;
    double flux = 0;
    std::vector<double> directRatios;
};

Statement StatementOf(const std::vector<std::string> &lines)
{
    Statement s;
    s.ityp = lines[1];
    const int sets = std::stoi(lines[25]);
    s.flux = std::stod(lines[28]);
    for (int k = 0; k < 10; ++k)
        s.directRatios.push_back(std::stod(lines[size_t(26 + 6 * sets + k)]));
    return s;
}

// Converted to EULUMDAT, a file states the Ityp and the lamp flux of set 1 of its source.
// Written in any format, read and written as EULUMDAT again, it says the same (the Ityp from
// its shape where the format has none), with the same direct ratios (to the rounding of their
// fifth decimal).
TEST(ExchangeFile, TypeLampFluxAndDirectRatiosSurviveEveryFormat)
{
    const struct {
        const char *file;
        bool shapeGivesItyp;  // false: Ityp 1 stated for a linear body, kept only where stored
    } sources[] = {
        {"ldt/isotropic_10000lm.ldt", true},  // Ityp 1 without dimensions, 10,000 lm
        {"ldt/two_lamp_sets.ldt", true},      // Ityp 2, lamp set 1 of 5000 lm
        {"ldt/ityp1_linear_body.ldt", false},
    };
    const Destination &eulumdat = kDestinations[0];
    for (const auto &source : sources) {
        PhotometricRecord original;
        ASSERT_TRUE(original.LoadFromFile(test::FixturePath(source.file)));
        PhotometricRecord first = original;
        const Statement before = StatementOf(Lines(Converted(first, eulumdat)));
        const Statement stated = StatementOf(Lines(test::ReadBytes(test::FixturePath(source.file))));
        EXPECT_EQ(before.ityp, stated.ityp) << source.file;
        EXPECT_DOUBLE_EQ(before.flux, stated.flux) << source.file;
        for (const Destination &d : kDestinations) {
            SCOPED_TRACE(std::string(source.file) + " through " + d.name);
            PhotometricRecord record = original;
            CollectingMessageSink sink;
            PhotometricRecord back;
            back.SetMessageSink(&sink);
            ASSERT_TRUE(back.LoadFromStream(Converted(record, d), d.format)) << Errors(sink);
            const Statement after = StatementOf(Lines(Converted(back, eulumdat)));
            const bool storesItyp = d.format == lfEulumdat || d.format == lfBinary;
            if (storesItyp || source.shapeGivesItyp) {
                EXPECT_EQ(after.ityp, before.ityp);
                for (int k = 0; k < 10; ++k)
                    EXPECT_NEAR(after.directRatios[size_t(k)], before.directRatios[size_t(k)], 1e-4) << "ratio " << k + 1;
            }
            EXPECT_DOUBLE_EQ(after.flux, before.flux);
        }
    }
}

// A full circle closed by a plane at 360 degrees: the EULUMDAT file holds that plane once, as
// its 0 plane, so its plane count and step make the circle.
TEST(ExchangeFile, ClosedFullCircleWritesItsClosingPlaneOnce)
{
    for (const char *source : {"formats/full.ltl", "formats/closed_circle.cib"}) {
        SCOPED_TRACE(source);
        PhotometricRecord record;
        ASSERT_TRUE(record.LoadFromFile(test::FixturePath(source)));
        ASSERT_EQ(record.Mc, 5);
        ASSERT_FLOAT_EQ(record.CAngle(5), 360);
        const std::vector<std::string> lines = Lines(Converted(record, kDestinations[0]));
        EXPECT_EQ(lines[3], "4\r");
        EXPECT_EQ(lines[4], "90.0\r");

        CollectingMessageSink sink;
        PhotometricRecord back;
        back.SetMessageSink(&sink);
        ASSERT_TRUE(back.LoadFromStream(Converted(record, kDestinations[0]), lfEulumdat)) << Errors(sink);
        ASSERT_EQ(back.Mc, 4);
        ASSERT_EQ(back.Ng, record.Ng);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_FLOAT_EQ(back.CAngle(i), record.CAngle(i));
            for (int j = 1; j <= record.Ng; ++j)
                EXPECT_FLOAT_EQ(back.Value(i, j), record.Value(i, j)) << "plane " << i << ", gamma " << j;
        }
    }
}

}  // namespace
}  // namespace brisel
