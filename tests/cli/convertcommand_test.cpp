// brisel-cli convert and the command line itself, run as the built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <fstream>
#include <string>
#include <vector>

#include "cli/clirun.h"
#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"

using namespace brisel;
using namespace brisel::test;
namespace fs = std::filesystem;

namespace {

// Converts the symmetry-3 fixture to EULUMDAT through the program, then loads both the source and
// the written file with PhotometricRecord and compares every intensity, so the conversion must
// keep the grid and each value.
TEST(CliConvert, WritesEulumdatThatReadsBack)
{
    const fs::path out = std::filesystem::path(brisel::test::TempPath("brisel-cli-convert.ldt"));
    // Removed first: a leftover from an earlier run would let the load below pass even if convert
    // wrote nothing, and convert refuses an existing output without --force.
    fs::remove(out);
    const CliRun run = Cli({"convert", LdtFixture("isym3_dc15.ldt"), "--to", "ldt", "-o", QString::fromStdString(out.string())});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    PhotometricRecord source, written;
    ASSERT_TRUE(source.LoadFromFile((LdtFixture("isym3_dc15.ldt")).toStdString()));
    ASSERT_TRUE(written.LoadFromFile(out.string()));
    EXPECT_EQ(written.Isym, 3);
    // An assertion, not an expectation: the loop walks the source's planes on the written record
    // too, so the plane counts must agree before it runs.
    ASSERT_EQ(written.Mc, source.Mc);
    // Value is indexed from 1, up to Mc planes and Ng gamma angles inclusive.
    for (int i = 1; i <= source.Mc; ++i) {
        for (int j = 1; j <= source.Ng; ++j)
            EXPECT_FLOAT_EQ(written.Value(i, j), source.Value(i, j));
    }
    // Line 27: the ten direct ratios come from the flux split, growing with the room index.
    ExpectDirectRatios(out.string());
    fs::remove(out);
}

// The later IES editions are written on request, and info names the edition it read.
TEST(CliConvert, WritesTheLaterIesEditionsThatInfoNames)
{
    // Each tuple holds the --to name, the IesEdition the reader must report and the format_name
    // that info must print.
    for (const auto &[to, edition, name] : {std::tuple{"ies2002", 2002, "IES LM-63-2002"},
                                            std::tuple{"ies2019", 2019, "IES LM-63-2019"}}) {
        SCOPED_TRACE(to);
        const fs::path out = std::filesystem::path(brisel::test::TempPath((std::string("brisel-cli-") + to + ".ies")));
        fs::remove(out);
        const QString path = QString::fromStdString(out.string());
        const CliRun run = Cli({"convert", LdtFixture("isym3_dc15.ldt"), "--to", to, "-o", path});
        ASSERT_EQ(run.code, 0) << run.err.constData();
        PhotometricRecord written;
        ASSERT_TRUE(written.LoadFromFile(out.string()));
        // Both editions read back as the IES 95 format; only IesEdition tells them apart.
        EXPECT_EQ(written.Format, lfIes95);
        EXPECT_EQ(written.IesEdition, edition);
        const CliRun info = Cli({"info", path});
        ASSERT_EQ(info.code, 0) << info.err.constData();
        EXPECT_TRUE(info.out.contains(QByteArray("format_name: ") + name)) << info.out.constData();
        // to + 3 skips the three letters of ies, so ies2002 expects the line edition: 2002.
        EXPECT_TRUE(info.out.contains(QByteArray("edition: ") + QByteArray(to + 3))) << info.out.constData();
        fs::remove(out);
    }
}

// Exit code 2 marks a call refused before any work (unknown writer or option, bad value, missing
// --to, --c360 without --unformatted); 1 marks an input it cannot read or an output it cannot
// write.
TEST(CliConvert, WrongCallsAndFailures)
{
    const QString in = LdtFixture("isym3_dc15.ldt");
    struct Case {
        QStringList args;
        int code;
        const char *err;
    };
    const Case cases[] = {
        {{"convert", in, "--to", "xyz", "-o", "/tmp/x"}, 2, "no writer for 'xyz'"},
        {{"convert", in, "-o", "/tmp/x"}, 2, "--to is needed"},
        {{"convert", in, "--to", "ldt", "-o", "/tmp/x", "--fast"}, 2, "unknown option --fast"},
        {{"convert", in, "--to", "ldt", "-o", "/tmp/x", "--c-step", "7"}, 2, "--c-step must be one of"},
        {{"convert", in, "--to", "ldt", "-o", "/tmp/x", "--gamma-step", "two"}, 2, "--gamma-step must be one of"},
        {{"convert", in, "--to", "ldt", "-o", "/tmp/x", "--symmetry", "5"}, 2, "--symmetry must be 0"},
        {{"convert", in, "--to", "ies95", "-o", "/tmp/x", "--c360"}, 2, "--c360 needs --unformatted"},
        {{"convert", "/nonexistent/a.ldt", "--to", "ldt", "-o", "/tmp/x"}, 1, "/nonexistent/a.ldt: not read"},
        {{"convert", in, "--to", "ldt", "-o", "/nonexistent/dir/out.ldt"}, 1, "cannot write /nonexistent/dir/out.ldt"},
    };
    // Expectations, not assertions, so every case runs and is reported even when one fails.
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << c.args.join(' ').toStdString() << ": " << run.err.constData();
    }
}

}  // namespace
