// brisel-cli convert with the options of the conversion: systems, steps, turn, symmetry, the
// IES gamma range, folders and overwriting. Runs the built program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/clirun.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "support/fixturefile.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;
namespace fs = std::filesystem;

namespace {

// A fresh folder of this process, removed afterwards.
struct ScratchDir {
    // Empties any folder left at the path by an earlier run before creating it, so each test
    // starts without files that would make convert refuse to overwrite.
    explicit ScratchDir(const std::string &name)
        : path(brisel::test::TempPath(name))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Removes the folder with everything the program wrote into it.
    ~ScratchDir() { fs::remove_all(path); }
    QString operator/(const char *file) const { return QString::fromStdString((path / file).string()); }
    fs::path path;
};

QString IesFixture(const char *name) { return QString(BRISEL_TEST_DATA) + "/ies/" + name; }

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const QString &file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed load is reported but the record is still returned; ComputeFlux and FindMaximum fill the
// derived values compared below, such as LOR and Imax.
PhotometricRecord Load(const QString &file)
{
    PhotometricRecord r;
    EXPECT_TRUE(r.LoadFromFile(file.toStdString())) << file.toStdString();
    ComputeFlux(r);
    r.FindMaximum();
    return r;
}

// Brightest at C0 and gamma 45, measured up to gamma 85, with a rectangular luminous area.
QString WriteDownlight(const ScratchDir &dir)
{
    // C 0 to 345 in steps of 15 gives 24 planes, gamma 0 to 85 in steps of 5 gives 18 angles; the
    // intensity peaks at 400 at C0, gamma 45, and stays 100 from C90 to C270 where the cosine is
    // not positive.
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 85), [](float c, float g) {
        const float rad = 3.14159265f / 180;
        return 100 + 300 * std::max(0.0f, std::cos(c * rad)) * std::sin(2 * g * rad);
    });
    // One lamp set of 1000 lm gives the file a flux to relate the light output ratio to.
    r.LampSetCount = 1;
    r.LampSets[0].Count = 1;
    r.LampSets[0].TotalFlux = 1000;
    // Copied over LuminousDims in its field order; the turn test expects 600 and 100 as length and
    // width, and 40, 20, 40, 24 to average to the height 31.
    const int16_t lum[7] = {600, 100, 0, 40, 20, 40, 24};
    std::memcpy(&r.LuminousDims, lum, sizeof lum);
    const QString file = dir / "downlight.ldt";
    EXPECT_TRUE(r.SaveToFile(lfEulumdat, file.toStdString()));
    return file;
}

// turned shows at C + 90 what source shows at C, up to the one factor that keeps the light
// output ratio of the whole sphere.
void ExpectTurned(const PhotometricRecord &source, const PhotometricRecord &turned)
{
    // k is the scale between the two at gamma 20, turned at C90 against source at C0; it must stay
    // within 5 % of 1, and each sample must match k times the source within 1 % of the source's
    // Imax.
    const double k = turned.Lookup(20, 90) / source.Lookup(20, 0);
    EXPECT_NEAR(k, 1, 0.05);
    for (const float c : {0.0f, 30.0f, 90.0f, 180.0f}) {
        for (const float g : {10.0f, 45.0f, 70.0f})
            EXPECT_NEAR(turned.Lookup(g, c + 90), k * source.Lookup(g, c), 0.01 * source.Imax) << c << " " << g;
    }
}

// A B-system IES fixture with a 10-degree step becomes a C-system EULUMDAT of symmetry 2 with
// 15-degree planes and gamma up to 90, and its LOR must stay within 1 %.
TEST(CliConvert, BSystemToEulumdatKeepsTheFlux)
{
    ScratchDir dir("bsystem");
    const PhotometricRecord b = Load(IesFixture("b_system_10deg.ies"));
    ASSERT_EQ(b.PhotometricSystem, 1);
    const CliRun run = Cli({"convert", IesFixture("b_system_10deg.ies"), "--to", "ldt", "-o", dir / "b.ldt"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    const PhotometricRecord c = Load(dir / "b.ldt");
    EXPECT_EQ(c.PhotometricSystem, 0);
    EXPECT_EQ(c.Isym, 2);
    EXPECT_FLOAT_EQ(c.Dc, 15);
    EXPECT_FLOAT_EQ(c.Dg, 10);  // the B record's vertical step
    EXPECT_FLOAT_EQ(c.LastGamma, 90);
    EXPECT_NEAR(c.LOR, b.LOR, 0.01 * b.LOR);
}

// One conversion and the grid the written file must have: symmetry, plane and angle counts, both
// steps, the last gamma and the C plane of the maximum.
struct OptionCase {
    const char *to;
    QStringList options;
    int isym, mc, ng;
    float dc, dg, lastGamma, cAtImax;
};

TEST(CliConvert, OptionsShapeTheDistribution)
{
    ScratchDir dir("options");
    const QString in = WriteDownlight(dir);
    // From the downlight's 24 by 18 grid: gamma step 2.5 gives 35 angles, C step 30 gives 12
    // planes, symmetry 2 keeps C0 to C180 in 13, symmetry 1 one plane; the IES rows add 85.01 and
    // 90, making 20 angles.
    const OptionCase cases[] = {
        {"ldt", {}, 0, 24, 18, 15, 5, 85, 0},
        {"ldt", {"--gamma-step", "2.5"}, 0, 24, 35, 15, 2.5, 85, 0},  // the C step stays
        {"ldt", {"--c-step", "30"}, 0, 12, 18, 30, 5, 85, 0},
        {"ldt", {"--symmetry", "2"}, 2, 13, 18, 15, 5, 85, 0},
        {"ldt", {"--symmetry", "1"}, 1, 1, 18, 0, 5, 85, 0},
        {"ldt", {"--turn90"}, 0, 24, 18, 15, 5, 85, 0},  // EULUMDAT from EULUMDAT: no turn
        // IES reaches 90 degrees: a dark angle at 85.01 keeps the flux, then 90.
        {"ies95", {}, 0, 24, 20, 15, 0.01f, 90, 0},
        {"ies95", {"--turn90"}, 0, 24, 20, 15, 0.01f, 90, 90},  // a turn only relabels the planes
        {"tm14", {"--turn90"}, 0, 24, 18, 15, 5, 85, 0},
    };
    for (const OptionCase &c : cases) {
        const QString out = dir / "out";
        // Every case writes the same file, so it is removed first; otherwise convert would refuse
        // it and exit 1.
        fs::remove(out.toStdString());
        const CliRun run = Cli(QStringList{"convert", in, "--to", c.to, "-o", out} + c.options);
        const std::string label = std::string(c.to) + " " + c.options.join(' ').toStdString();
        ASSERT_EQ(run.code, 0) << label << ": " << run.err.constData();
        const PhotometricRecord r = Load(out);
        EXPECT_EQ(r.Isym, c.isym) << label;
        EXPECT_EQ(r.Mc, c.mc) << label;
        EXPECT_EQ(r.Ng, c.ng) << label;
        // A single plane has no C step to check, and CAtImax is compared only for the unsymmetric
        // cases.
        if (c.isym != 1) {
            EXPECT_FLOAT_EQ(r.Dc, c.dc) << label;
        }
        EXPECT_FLOAT_EQ(r.Dg, c.dg) << label;
        EXPECT_FLOAT_EQ(r.GammaAngle(r.Ng), c.lastGamma) << label;
        if (c.isym == 0) {
            EXPECT_FLOAT_EQ(r.CAtImax, c.cAtImax) << label;
        }
    }
}

// Turning the downlight to IES swaps its 600 length and 100 width, averages its four heights to
// 31, moves the light by 90 degrees and keeps the LOR within 1 %.
TEST(CliConvert, TurnSwapsTheLuminousArea)
{
    ScratchDir dir("turn");
    const QString in = WriteDownlight(dir);
    const CliRun run = Cli({"convert", in, "--to", "ies95", "--turn90", "-o", dir / "turned.ies"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    PhotometricRecord ldt = Load(in), ies = Load(dir / "turned.ies");
    EXPECT_EQ(ies.LuminousDims[dLength], 100);
    EXPECT_EQ(ies.LuminousDims[dWidth], 600);
    EXPECT_EQ(ies.LuminousDims[dHeightC0], 31);  // (40 + 20 + 40 + 24) / 4
    ExpectTurned(ldt, ies);
    EXPECT_NEAR(ies.LOR, ldt.LOR, 0.01 * ldt.LOR);
}

// Turning a B-system file turns its light too, not only its luminous area.
TEST(CliConvert, TurnOfABSystemFile)
{
    ScratchDir dir("turnb");
    const CliRun run = Cli({"convert", IesFixture("b_system_10deg.ies"), "--to", "ies95", "--turn90", "-o", dir / "t.ies"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    // The B-system source is compared as loaded with the turned C-system file, so the light itself
    // must have moved by 90 degrees.
    const PhotometricRecord b = Load(IesFixture("b_system_10deg.ies")), turned = Load(dir / "t.ies");
    EXPECT_EQ(turned.PhotometricSystem, 0);
    ExpectTurned(b, turned);
}

TEST(CliConvert, UnformattedIesWithTheDoubledPlane)
{
    ScratchDir dir("unformatted");
    const QString in = WriteDownlight(dir);
    const CliRun run = Cli({"convert", in, "--to", "ies95", "--unformatted", "--c360", "-o", dir / "u.ies"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    const std::string text = ReadText(dir / "u.ies");
    EXPECT_NE(text.find("[CONVERSION] UNFORMATTED"), std::string::npos);
    // The header counts 20 gamma angles and 25 planes, C360 repeating C0; reading back gives 24,
    // so the doubled plane is not kept as a plane of its own.
    EXPECT_NE(text.find(" 20 25 1 2 "), std::string::npos);  // 24 planes and the 360 plane
    EXPECT_EQ(Load(dir / "u.ies").Mc, 24);
}

// Quadratic by default, as the window converts; --quadratic of older scripts still says so.
TEST(CliConvert, InterpolationOnRequest)
{
    ScratchDir dir("quadratic");
    const QString in = WriteDownlight(dir);
    // Converts to a 5-degree C step and reads gamma 45 on C5, between the source's planes C0 and
    // C15, so the value depends on the interpolation.
    const auto convert = [&](const QStringList &options, const char *name) {
        EXPECT_EQ(Cli(QStringList{"convert", in, "--to", "ldt", "--c-step", "5", "-o", dir / name} + options).code, 0);
        return Load(dir / name).Lookup(45, 5);
    };
    const float linear = convert({"--interpolation", "linear"}, "lin.ldt");
    const float quadratic = convert({"--interpolation", "quadratic"}, "quad.ldt");
    // The two methods must differ by more than 0.1 there; the default and --quadratic must give
    // the quadratic value exactly.
    EXPECT_GT(std::fabs(linear - quadratic), 0.1);
    EXPECT_EQ(convert({}, "default.ldt"), quadratic);
    EXPECT_EQ(convert({"--quadratic"}, "older.ldt"), quadratic);
}

// Two inputs with -o give a folder; each output is named by its source's stem with the writer's
// extension in capitals, or with the prefix INR and no extension for inr.
TEST(CliConvert, SeveralFilesGoIntoAFolderNamedByTheirSources)
{
    ScratchDir dir("folder");
    const QString ldt = WriteDownlight(dir);
    const QString out = dir / "out";
    const struct {
        const char *to;
        const char *first, *second;
    } cases[] = {
        {"ldt", "downlight.LDT", "b_system_10deg.LDT"},
        {"ies86", "downlight.IES", "b_system_10deg.IES"},
        {"tm14", "downlight.CIB", "b_system_10deg.CIB"},
        {"bin", "downlight.BIN", "b_system_10deg.BIN"},
        {"inr", "INRdownlight", "INRb_system_10deg"},  // no reader: written, not read back
    };
    for (const auto &c : cases) {
        const CliRun run = Cli({"convert", ldt, IesFixture("b_system_10deg.ies"), "--to", c.to, "-o", out});
        ASSERT_EQ(run.code, 0) << c.to << ": " << run.err.constData();
        for (const char *name : {c.first, c.second}) {
            const QString file = out + "/" + name;
            if (std::string_view(c.to) == "inr")
                EXPECT_FALSE(ReadText(file).empty()) << name;
            else
                EXPECT_TRUE(Load(file).Valid) << name;
        }
    }
}

TEST(CliConvert, ExistingFilesStayUnlessForced)
{
    ScratchDir dir("overwrite");
    const QString in = WriteDownlight(dir);
    const QString out = dir / "out";
    ASSERT_EQ(Cli({"convert", in, IesFixture("b_system_10deg.ies"), "--to", "ies95", "-o", out}).code, 0);
    const std::string kept = (out + "/downlight.IES").toStdString();
    // The written file is replaced by known text so any overwrite shows.
    std::ofstream(kept) << "mine";

    CliRun run = Cli({"convert", in, IesFixture("b_system_10deg.ies"), "--to", "ies95", "-o", out});
    // A second run into the same folder refuses both outputs with exit code 1, names each, and
    // leaves the replaced text in place.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("downlight.IES already exists!")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("b_system_10deg.IES already exists!")) << run.err.constData();
    EXPECT_EQ(ReadText(QString::fromStdString(kept)), "mine");

    run = Cli({"convert", in, "--to", "ies95", "-o", QString::fromStdString(kept)});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(ReadText(QString::fromStdString(kept)), "mine");

    // --force lets the same call overwrite it, and the result must load as a valid record.
    run = Cli({"convert", in, "--to", "ies95", "--force", "-o", QString::fromStdString(kept)});
    EXPECT_EQ(run.code, 0) << run.err.constData();
    EXPECT_TRUE(Load(QString::fromStdString(kept)).Valid);
}

}  // namespace
