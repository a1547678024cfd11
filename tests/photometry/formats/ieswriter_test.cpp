// IES writer: header lines of each form, lamp line, layout, C-plane doubling and round trips.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "photometry/formats/eulumdat.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"
#include "support/recordbuilder.h"
#include "support/fixturefile.h"

using namespace brisel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

namespace {

// Directory prefix for the IES fixture files; RoundTripKeepsTheDistribution joins file names onto
// it.
const std::string kData = std::string(BRISEL_TEST_DATA) + "/ies/";

// Splits on LF and checks that every line ends in CR, so the writer must end each line with CR LF.
// A bare LF line, or an empty line with no CR, records a failure. The CR is stripped either way,
// so later assertions still compare plain text.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Passes only when the line is non-empty and its last character is CR.
        EXPECT_FALSE(line.empty() || line.back() != '\r') << "line without CR LF: " << line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Lines before "TILT=NONE".
std::vector<std::string> Header(const std::string &text)
{
    std::vector<std::string> lines = Lines(text);
    // Matches the first whole line equal to "TILT=NONE" after the CR is removed. A record text
    // that merely contains it further along a line does not match.
    const auto tilt = std::find(lines.begin(), lines.end(), "TILT=NONE");
    // Without the line, every line counts as header, after the failure is recorded.
    EXPECT_NE(tilt, lines.end());
    return std::vector<std::string>(lines.begin(), tilt);
}

// The line after "TILT=NONE".
std::string LampLine(const std::string &text)
{
    const std::vector<std::string> lines = Lines(text);
    const auto tilt = std::find(lines.begin(), lines.end(), "TILT=NONE");
    // When nothing follows the TILT line, the empty string comes back, so callers' comparisons
    // fail.
    return tilt + 1 < lines.end() ? tilt[1] : std::string();
}

// Symmetry 4 gets 7 planes (0 to 90 by 15); any other gets 24 (0 to 345). Either way there are 19
// gamma angles (0 to 90 by 5). Two lamps of 5000 lm in all give the "2    2500" per-lamp flux seen
// in the lamp lines below.
PhotometricRecord Downlight(int isym = 4)
{
    const std::vector<float> planes = isym == 4 ? test::Angles(0, 15, 90) : test::Angles(0, 15, 345);
    PhotometricRecord r = test::MakeRecord(isym, planes, test::Angles(0, 5, 90), [](float c, float g) {
        return float(300 * std::cos(g * 3.14159265 / 180) + c / 10);
    });
    r.LampSets[0].Count = 2;
    r.LampSets[0].TotalFlux = 5000;
    r.LampSets[0].Wattage = 58;
    return r;
}

// Writes the edition of a format code (5, 6, 7) or of a year (2002, 2019).
std::string Write(PhotometricRecord &r, int codeOrYear)
{
    // Maps the three format codes to their years and passes any other number through as a year. So
    // 2002 and 2019 reach WriteIesEdition unchanged.
    const int edition = codeOrYear == lfIes86 ? 1986 : codeOrYear == lfIes91 ? 1991 : codeOrYear == lfIes95 ? 1995
                                                                                                              : codeOrYear;
    std::string out;
    // EXPECT rather than ASSERT, so a failed write still returns its text to the caller's checks.
    EXPECT_TRUE(WriteIesEdition(r, edition, out));
    return out;
}

TEST(IesWriter, HeaderLinesOfEachForm)
{
    PhotometricRecord r = Downlight();
    r.ReportNumber = "R-17";
    r.CompanyIdent = "Brisel test lights";
    r.LuminaireNumber = "DL-2";
    r.LuminaireName = "Downlight";
    r.LampSets[0].LampType = "TC-L 2x36W";
    // The 1986 form has no keywords: report number and company share the first line, two spaces
    // apart. The flux and wattage line closes the header.
    EXPECT_THAT(Header(Write(r, lfIes86)),
                ElementsAre("R-17  Brisel test lights", "DL-2", "Downlight", "TC-L 2x36W", "   5000 lm,   58 W"));

    // CommentLines[1] stays blank and is skipped. The first non-blank comment is written as
    // [OTHER] and the next as [MORE].
    r.CommentLines[0] = "first note";
    r.CommentLines[2] = "third note";
    // The unformatted flag adds the [CONVERSION] line at the end of the header.
    r.IesUnformatted = 1;
    const std::vector<std::string> tail = {"[LUMCAT] DL-2", "[LUMINAIRE] Downlight", "[LAMP] TC-L 2x36W",
                                           "[OTHER] first note", "[MORE] third note",
                                           "[CONVERSION] UNFORMATTED !  maybe not compliant with LM63"};
    std::vector<std::string> expected = {"IESNA91", "[TEST] R-17", "[MANUFAC] Brisel test lights"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_THAT(Header(Write(r, lfIes91)), ElementsAreArray(expected));

    // The 1995 header adds one line, a [MORE] line at index 3 between the manufacturer line and
    // the tail.
    const std::vector<std::string> header95 = Header(Write(r, lfIes95));
    ASSERT_EQ(header95.size(), expected.size() + 1);
    EXPECT_EQ(header95[0], "IESNA:LM-63-1995");
    EXPECT_THAT(header95[3], StartsWith("[MORE] written by Brisel "));
    EXPECT_THAT(std::vector<std::string>(header95.begin() + 4, header95.end()), ElementsAreArray(tail));

    // 2002 and 2019 add their first line and the required test laboratory and issue date.
    r.DateUser = "2024-02-29";
    // These headers have three lines more than expected's nine: the first line plus TEST, TESTLAB
    // and ISSUEDATE, then two lines at indices 4 and 5 that go unchecked, then the six-line tail.
    // The company text appears as [TESTLAB] here.
    for (const auto &[year, first] : {std::pair<int, const char *>{2002, "IESNA:LM-63-2002"}, {2019, "IES:LM-63-2019"}}) {
        const std::vector<std::string> header = Header(Write(r, year));
        ASSERT_EQ(header.size(), expected.size() + 3);
        EXPECT_EQ(header[0], first);
        EXPECT_THAT(std::vector<std::string>(header.begin() + 1, header.begin() + 4),
                    ElementsAre("[TEST] R-17", "[TESTLAB] Brisel test lights", "[ISSUEDATE] 2024-02-29"));
        EXPECT_THAT(std::vector<std::string>(header.begin() + 6, header.end()), ElementsAreArray(tail));
    }

    // The 1986 form takes the first two comment lines when they are not blank.
    r.CommentLines[1] = "  ";
    // With comment 1 now blank, only comment 0 joins the five 1986 lines, giving 6.
    EXPECT_EQ(Header(Write(r, lfIes86)).size(), 6u);
    std::string out;
    // 2001 is not an edition: the write fails and leaves the output empty.
    EXPECT_FALSE(WriteIesEdition(r, 2001, out));
    EXPECT_TRUE(out.empty());
}

TEST(IesWriter, RecordTextsNeverEndTheHeader)
{
    PhotometricRecord r = Downlight();
    // A comment beginning with "tilt=" could end the header if it stood on a line of its own. The
    // 1986 form writes it as "tilt:", and 1991 puts it after [OTHER].
    r.CommentLines[0] = "tilt=B-4711";
    // The embedded CR LF must not start a new line; the expected text shows it as two spaces.
    r.LuminaireName = "Spot\r\nTILT=INCLUDE";
    // A report number that reads like an edition line must not change the edition the file is read
    // as.
    r.ReportNumber = "IESNA:LM-63-1995";  // the first line of a 1986 file
    for (const int code : {lfIes86, lfIes91}) {
        SCOPED_TRACE(code);
        const std::string text = Write(r, code);
        const std::vector<std::string> header = Header(text);
        // Only a line of its own would end the header; after a keyword the text stays.
        EXPECT_THAT(header, ::testing::Contains(code == lfIes86 ? "tilt:B-4711" : "[OTHER] tilt=B-4711"));
        EXPECT_THAT(header, ::testing::Contains(::testing::EndsWith("Spot  TILT=INCLUDE")));
        PhotometricRecord back;
        // Equal Mc shows the header ended at the real TILT line and the grid was read from the
        // right place.
        ASSERT_TRUE(back.LoadFromStream(text, code));
        EXPECT_EQ(back.Mc, r.Mc);
        EXPECT_EQ(back.IesEdition, code == lfIes86 ? 1986 : 1991);
    }
}

// The ballast factor a file states multiplies its candela values on reading; written again, it
// is stated as it was and divides them, so that every edition reads back the same intensities.
TEST(IesWriter, BallastFactorIsStatedAgain)
{
    // A 1995 file with one lamp of 1000 lm, multiplier 1, three gamma angles, one plane,
    // photometric type 1 and unit 2. The next line gives factors 0.8 and 0.5 and 40 W, then the
    // angles 0 45 90, plane 0 and candela 100 50 10.
    const std::string file = "IESNA:LM-63-1995\nTILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n0.8 0.5 40\n0 45 90\n0\n100 50 10\n";
    PhotometricRecord r;
    ASSERT_TRUE(r.LoadFromStream(file, lfIes95));
    // Up to the 1995 edition the ballast-lamp photometric factor applies too: 100 x 0.8 x 0.5.
    EXPECT_FLOAT_EQ(r.Value(1, 1), 40);
    EXPECT_FLOAT_EQ(r.BallastFactor, 0.8f);
    for (const int year : {1986, 1991, 1995, 2002, 2019}) {
        SCOPED_TRACE(year);
        const std::string text = Write(r, year);
        const std::vector<std::string> lines = Lines(text);
        const auto tilt = std::find(lines.begin(), lines.end(), "TILT=NONE");
        ASSERT_LT(tilt + 2, lines.end());
        // The ballast line follows the lamp line, so it is tilt[2].
        EXPECT_THAT(tilt[2], StartsWith("0.8 "));
        PhotometricRecord back;
        // Every edition is read back with the same code, and the stated factors must still undo
        // the division.
        ASSERT_TRUE(back.LoadFromStream(text, lfIes86));
        EXPECT_FLOAT_EQ(back.BallastFactor, 0.8f);
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(back.Value(1, j), r.Value(1, j), 1e-4) << "gamma " << j;
    }
    // From 2002 on the second value is no factor: 100 x 0.8.
    PhotometricRecord later;
    std::string text2002 = file;
    // The 16 characters replaced are exactly "IESNA:LM-63-1995", so the rest of the file is
    // unchanged.
    text2002.replace(0, 16, "IESNA:LM-63-2002");
    ASSERT_TRUE(later.LoadFromStream(text2002, lfIes95));
    EXPECT_FLOAT_EQ(later.Value(1, 1), 80);
}

TEST(IesWriter, LampLineCarriesCountsAndOpening)
{
    PhotometricRecord r = Downlight();
    // A diameter makes a round opening; the lamp line below gives it as a negative width.
    r.LuminousDims[dDiameter] = 200;
    r.LuminousDims[dHeightC0] = 50;
    const std::vector<std::string> lines = Lines(Write(r, lfIes95));
    const auto tilt = std::find(lines.begin(), lines.end(), "TILT=NONE");
    ASSERT_LT(tilt + 2, lines.end());
    // Reading left to right: 2 lamps of 5000 / 2 = 2500 lm, multiplier 1.0, 19 gamma angles, 7
    // planes, type 1, unit 2. Then the dimensions in metres: -0.200 for the 200 mm diameter,
    // length 0, and height 50 mm as 0.050.
    EXPECT_EQ(tilt[1], "2    2500 1.0 19 7 1 2 -0.200 0.000 0.050");
    // Ballast factor, second factor and wattage, all unchanged from the record.
    EXPECT_EQ(tilt[2], "1.0 1.0 58");
    // From 2019 on the second value is the file generation type: "undefined" unless read.
    const std::vector<std::string> lines2019 = Lines(Write(r, 2019));
    const auto tilt2019 = std::find(lines2019.begin(), lines2019.end(), "TILT=NONE");
    ASSERT_LT(tilt2019 + 2, lines2019.end());
    EXPECT_EQ(tilt2019[2], "1.0 1.00001 58");

    // The file's width runs along 90-270, our length, and its length along 0-180, our width;
    // a fractional lamp flux is kept.
    r.LuminousDims[dDiameter] = 0;
    // Our length 1200 becomes the file's width 1.200 and our width 150 its length 0.150. The
    // per-lamp flux is 4450 / 3 = 1483.3334.
    r.LuminousDims[dLength] = 1200;
    r.LuminousDims[dWidth] = 150;
    r.LuminousDims[dHeightC0] = 0;
    r.LampSets[0].Count = 3;
    r.LampSets[0].TotalFlux = 4450;
    EXPECT_EQ(LampLine(Write(r, lfIes86)), "3 1483.3334 1.0 19 7 1 2 1.200 0.150 0.000");

    // Defaults are stored back into the record.
    r.LampSets[0].Count = 0;
    r.LampSets[0].TotalFlux = 0;
    // A lamp count of 0 is written as 1 and a flux of 0 as 1000. The asserts after it show the
    // record itself now holds them.
    EXPECT_THAT(LampLine(Write(r, lfIes86)), StartsWith("1    1000 1.0 19 7 1 2 "));
    EXPECT_EQ(r.LampSets[0].Count, 1);
    EXPECT_FLOAT_EQ(r.LampSets[0].TotalFlux, 1000);
}

TEST(IesWriter, FormattedListsKeepToTheirColumns)
{
    PhotometricRecord r = Downlight(0);
    // The lamp flux of 5000 lm gives a scale of 5, so 4e6 per 1000 lm becomes 2e7 cd.
    r.SetValue(3, 4, 4e6f);  // 2e7 cd: wider than its column
    const std::vector<std::string> lines = Lines(Write(r, lfIes86));
    const auto tilt = std::find(lines.begin(), lines.end(), "TILT=NONE");
    // Skips the TILT line, the lamp line and the ballast line; the data starts at the gamma list.
    const std::vector<std::string> data(tilt + 3, lines.end());
    // 19 gamma angles: 13 + 6; 24 planes: 13 + 11; then 24 blocks of 19 values: 8 + 8 + 3.
    ASSERT_EQ(data.size(), 2u + 2u + 24u * 3u);
    // Angles take 6 characters each: 13 per line gives 78 and the 6 left give 36. Candela take 10:
    // 8 per line gives 80 and the last 3 give 30.
    EXPECT_EQ(data[0].size(), 78u);
    EXPECT_EQ(data[1].size(), 36u);
    EXPECT_EQ(data[2].size(), 78u);
    EXPECT_EQ(data[4].size(), 80u);
    EXPECT_EQ(data[6].size(), 30u);
    EXPECT_EQ(data[0].substr(0, 12), "   0.0   5.0");
    for (size_t k = 4; k < data.size(); ++k) {
        // Plane index 3 is the third block (blocks start at index 4). Gamma index 4 falls in its
        // first line, index 10.
        if (k != 4 + 2 * 3) {  // the block with the wide value
            EXPECT_LE(data[k].size(), 80u) << k;
        }
    }
    // Too wide for fixed decimals, the value is written in exponent form, and that line exceeds 80
    // characters.
    EXPECT_THAT(data[4 + 2 * 3], ::testing::HasSubstr(" 2.000000E+7"));
}

TEST(IesWriter, CPlaneDoublingRepeatsPlaneZeroAt360)
{
    PhotometricRecord r = Downlight(0);
    r.IesUnformatted = 1;
    r.IesCPlaneDoubled = 1;
    const std::string text = Write(r, lfIes95);
    const std::vector<std::string> lines = Lines(text);
    const auto tilt = std::find(lines.begin(), lines.end(), "TILT=NONE");
    // 25 planes: plane 0 is written again as 360 after the 24 measured planes.
    EXPECT_THAT(tilt[1], StartsWith("2    2500 1.0 19 25 1 2 "));
    // In the unformatted layout the gamma list is one line, tilt[3], and the plane list is the
    // next, tilt[4].
    EXPECT_THAT(tilt[4], ::testing::EndsWith("330.0 345.0 360.0"));
    // Each plane's values take one line, so the last line repeats plane 0's line, tilt[5].
    EXPECT_EQ(lines.back(), tilt[5]);
    // TILT, lamp, ballast, gamma and plane lines make 5, then one value line for each of the 25
    // planes.
    EXPECT_EQ(lines.size(), size_t(tilt - lines.begin()) + 5 + 25);

    PhotometricRecord back;
    ASSERT_TRUE(back.LoadFromStream(text, lfIes95));
    // Reading back drops the repeated plane, giving the 24 planes and no symmetry again.
    EXPECT_EQ(back.Mc, 24);
    EXPECT_EQ(back.Isym, 0);

    // Doubling needs the unformatted layout and a record without symmetry.
    r.IesUnformatted = 0;
    // Formatted output ignores the doubling flag and keeps 24 planes.
    EXPECT_THAT(LampLine(Write(r, lfIes95)), StartsWith("2    2500 1.0 19 24 "));
    PhotometricRecord quadrant = Downlight(4);
    quadrant.IesUnformatted = quadrant.IesCPlaneDoubled = 1;
    // A quadrant record keeps its 7 planes even with both flags set.
    EXPECT_THAT(LampLine(Write(quadrant, lfIes95)), StartsWith("2    2500 1.0 19 7 "));
}

// Same grid, system and symmetry, every intensity within half a unit of the last written
// decimal of candela.
void ExpectSameDistribution(const PhotometricRecord &a, const PhotometricRecord &b)
{
    ASSERT_EQ(b.Mc, a.Mc);
    ASSERT_EQ(b.Ng, a.Ng);
    EXPECT_EQ(b.Isym, a.Isym);
    EXPECT_EQ(b.PhotometricSystem, a.PhotometricSystem);
    EXPECT_EQ(b.GridFlags, a.GridFlags);
    EXPECT_FLOAT_EQ(b.LampSets[0].TotalFlux, a.LampSets[0].TotalFlux);
    // Values are per 1000 lm; for 4450 lm the scale is 4.45, which turns them into candela.
    const double scale = a.LampSets[0].TotalFlux / 1000.0;
    for (int i = 0; i <= a.Mc; ++i) {
        for (int j = 0; j <= a.Ng; ++j) {
            // Row and column 0 must match exactly. Entries from index 1 on may differ by half of
            // the one written decimal, plus a relative share for values written in exponent form.
            if (i == 0 || j == 0)
                EXPECT_FLOAT_EQ(b.Value(i, j), a.Value(i, j)) << i << " " << j;
            else
                EXPECT_NEAR(b.Value(i, j) * scale, a.Value(i, j) * scale, 0.0501 + 1e-6 * std::fabs(a.Value(i, j) * scale))
                    << i << " " << j;
        }
    }
}

TEST(IesWriter, RoundTripKeepsTheDistribution)
{
    // About 2469 at gamma 0 and 1235 at 90, plus a per-plane slope, so values carry fractions at
    // every position.
    const auto shape = [](float c, float g) { return float(1234.567 * (1 + std::cos(g * 3.14159265 / 180)) + c / 7); };
    std::vector<float> unevenGamma = {0, 2.5, 5, 10, 20, 30, 45, 60, 75, 90};
    std::vector<PhotometricRecord> records;
    records.push_back(test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 0.5, 180), shape));
    records.push_back(test::MakeRecord(1, {0}, unevenGamma, shape));
    // The fine gamma steps of 0.5 and 0.25 give long value lists that span many formatted lines.
    records.push_back(test::MakeRecord(2, test::Angles(0, 22.5, 180), test::Angles(0, 0.25, 90), shape));
    records.push_back(test::MakeRecord(3, test::Angles(90, 10, 270), test::Angles(90, 5, 180), shape));
    records.push_back(test::MakeRecord(4, {0, 10, 30, 60, 90}, test::Angles(0, 10, 180), shape));
    for (const char *file : {"b_system.ies", "a_system.ies"}) {
        records.emplace_back();
        ASSERT_TRUE(records.back().LoadFromFile(kData + file));
    }
    for (PhotometricRecord &r : records) {
        // Only records in photometric system 0 get three lamps of 4450 lm; the two fixture files
        // keep their own lamp data.
        if (r.PhotometricSystem == 0) {
            r.LampSets[0].Count = 3;
            r.LampSets[0].TotalFlux = 4450;
        }
        for (const int code : {lfIes86, lfIes91, lfIes95}) {
            for (const bool unformatted : {false, true}) {
                SCOPED_TRACE(testing::Message() << "isym " << int(r.Isym) << " system " << int(r.PhotometricSystem)
                                                << " code " << code << " unformatted " << unformatted);
                r.IesUnformatted = unformatted;
                PhotometricRecord back;
                // The code passed to the reader must come back as the record's Format, for both
                // layouts.
                ASSERT_TRUE(back.LoadFromStream(Write(r, code), code));
                EXPECT_EQ(back.Format, code);
                ExpectSameDistribution(r, back);
            }
        }
    }
}

TEST(IesWriter, EulumdatThroughIes95KeepsEveryIntensity)
{
    std::vector<std::string> ldt;
    // Reads every file of the EULUMDAT fixture directory as raw bytes.
    for (const auto &entry : std::filesystem::directory_iterator(std::string(BRISEL_TEST_DATA) + "/ldt")) {
        std::ifstream in(entry.path(), std::ios::binary);
        ldt.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Every symmetry with realistic values, from EULUMDAT files of our own writing.
    const auto spot = [](float c, float g) {
        // Past 90 degrees, a weak backward lobe falls linearly to 0 at 180. Below that, a steep
        // exponential beam with a small variation between planes.
        return float(g > 90 ? 3.21 * (180 - g) : 2345.678 * std::exp(-g / 17.0) + 12.3 * std::cos(c * 3.14159265 / 90));
    };
    // One plane grid for each symmetry 0 to 4.
    const std::pair<int, std::vector<float>> grids[] = {
        {0, test::Angles(0, 7.5, 352.5)}, {1, {0}}, {2, test::Angles(0, 15, 180)},
        {3, test::Angles(90, 10, 270)}, {4, test::Angles(0, 5, 90)}};
    for (const auto &[isym, planes] : grids) {
        PhotometricRecord r = test::MakeRecord(isym, planes, test::Angles(0, 2.5, 180), spot);
        r.LampSetCount = 1;
        r.LampSets[0].Count = 3;
        r.LampSets[0].TotalFlux = 4450;
        std::string text;
        WriteEulumdat(r, text);
        ldt.push_back(text);
    }
    // The five written texts plus at least four fixture files.
    ASSERT_GE(ldt.size(), 9u);

    for (const std::string &text : ldt) {
        PhotometricRecord original;
        ASSERT_TRUE(original.LoadFromStream(text, lfEulumdat));
        SCOPED_TRACE(testing::Message() << "Isym " << int(original.Isym) << " Mc " << original.Mc);
        // WriteIesEdition takes the record by non-const reference and can store defaults into it,
        // so the original is kept apart. The scale below comes from the written copy.
        PhotometricRecord copy = original;
        std::string ies, again;
        ASSERT_TRUE(WriteIesEdition(copy, 1995, ies));
        PhotometricRecord viaIes;
        ASSERT_TRUE(viaIes.LoadFromStream(ies, lfIes95));
        WriteEulumdat(viaIes, again);
        PhotometricRecord back;
        ASSERT_TRUE(back.LoadFromStream(again, lfEulumdat));
        EXPECT_EQ(back.Isym, original.Isym);
        EXPECT_EQ(back.Mc, original.Mc);
        // Candela as the IES file states them: one decimal.
        const double scale = copy.LampSets[0].TotalFlux / 1000.0;
        for (int i = 1; i <= original.Mc; ++i) {
            for (int j = 1; j <= original.Ng; ++j) {
                const float c = original.CAngle(i), g = original.GammaAngle(j);
                // Compares at the original angles through Lookup, after a trip EULUMDAT, IES 1995,
                // EULUMDAT.
                EXPECT_NEAR(back.Lookup(g, c) * scale, original.Value(i, j) * scale, 0.05 + 1e-6 * original.Value(i, j) * scale)
                    << "C " << c << " gamma " << g;
            }
        }
    }
}

// Absolute photometry is written in its absolute form (lumens -1, candela as measured) by
// IES and EULUMDAT (negative lamp count, luminaire flux), and reads back as it was.
TEST(IesWriter, AbsolutePhotometryStaysAbsolute)
{
    PhotometricRecord r;
    // A flux of -1 lumens marks absolute photometry. Candela 2755.5, 314.2 and 0.02 at gamma 0, 45
    // and 90.
    ASSERT_TRUE(r.LoadFromStream("TILT=NONE\n1 -1 1 3 1 1 2 0 0 0\n1 1 5\n0 45 90\n0\n2755.5 314.2 0.02\n", lfIes86));
    ASSERT_TRUE(r.AbsolutePhotometry);
    const std::string ies = Write(r, lfIes86);
    // The lamp line keeps -1 as the flux, with multiplier 1.0, 3 gamma angles and 1 plane.
    EXPECT_THAT(LampLine(ies), StartsWith("1      -1 1.0 3 1 1 2 "));
    std::string ldt;
    ASSERT_TRUE(WriteEulumdat(r, ldt));
    for (const auto &[text, code] : {std::pair<std::string, int>{ies, lfIes86}, {ldt, lfEulumdat}}) {
        SCOPED_TRACE(code);
        PhotometricRecord back;
        ASSERT_TRUE(back.LoadFromStream(text, code));
        EXPECT_TRUE(back.AbsolutePhotometry);
        // EULUMDAT writes the flux in whole lumens and the values with five digits.
        EXPECT_NEAR(back.LampSets[0].TotalFlux, r.LampSets[0].TotalFlux, 0.5);
        const double scale = back.LampSets[0].TotalFlux / 1000;
        // Each stated candela is recovered after scaling back by the flux read from each file.
        for (const auto &[j, candela] : {std::pair{1, 2755.5}, {2, 314.2}, {3, 0.02}})
            EXPECT_NEAR(back.Value(1, j) * scale, candela, 0.051 + 2e-4 * candela) << j;
    }
}

TEST(IesWriter, SaveToFileWritesEveryForm)
{
    // A scratch directory, removed after the loop.
    const std::filesystem::path dir = std::filesystem::path(brisel::test::TempPath("brisel_ies_writer_test"));
    std::filesystem::create_directories(dir);
    PhotometricRecord r = Downlight();
    r.CompanyIdent = "Brisel test lights";
    r.LuminousDims[dLength] = 1200;
    r.LuminousDims[dWidth] = 150;
    for (const int code : {lfIes86, lfIes91, lfIes95}) {
        const std::string name = (dir / ("out" + std::to_string(code) + ".ies")).string();
        ASSERT_TRUE(r.SaveToFile(code, name));
        PhotometricRecord back;
        ASSERT_TRUE(back.LoadFromFile(name));
        EXPECT_EQ(back.Format, code);
        // The 1986 form has no keyword for the company, and this record has no report number, so
        // the company text does not read back.
        EXPECT_EQ(back.CompanyIdent.Str(), code == lfIes86 ? "" : "Brisel test lights");
        // Dimensions survive the swap of width and length in both directions.
        EXPECT_EQ(back.LuminousDims[dLength], 1200);
        EXPECT_EQ(back.LuminousDims[dWidth], 150);
        ExpectSameDistribution(r, back);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
