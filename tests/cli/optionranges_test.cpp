// Every numeric option has a range (the dialog's, where a dialog edits the same value): a value
// outside is a wrong call that names the option and the range, computes nothing and writes nothing.
#include "clirun.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

TEST(OptionRanges, ValuesOutsideAreWrongCallsNamingTheRange)
{
    QTemporaryDir dir;
    const QString in = LdtFixture("isym3_dc15.ldt"), out = dir.filePath("out.png");
    struct Case {
        QStringList args;
        const char *err;
    };
    const Case cases[] = {
        {{"calc", "road", in, "--mf", "-1"}, "--mf takes a number from 0.01 to 1, not '-1'"},
        {{"calc", "road", in, "--height", "1e-300"}, "--height takes a number from 0.5 to 99.99, not '1e-300'"},
        {{"calc", "road", in, "--tilt", "nan"}, "--tilt takes a number from -180 to 180, not 'nan'"},
        {{"calc", "road", in, "--overhang", "1e9"}, "--overhang takes a number from -99.99 to 99.99"},
        {{"calc", "road", in, "--twin-distance", "10"}, "--twin-distance takes a number from 0 to 9.99"},
        {{"calc", "planning-aid", in, "--mf", "1.5"}, "--mf takes a number from 0.01 to 1"},
        {{"calc", "planning-aid", in, "--spacing-start", "0"}, "--spacing-start takes a number from 1 to 999"},
        {{"calc", "planning-aid", in, "--heights", "5,6,7,8"}, "--heights takes 3 numbers H1,H2,H3"},
        {{"calc", "illuminance", in, "--height", "3", "--mf", "10"}, "--mf takes a number from 0.01 to 1"},
        {{"calc", "illuminance", in, "--height", "3", "--flux", "-5"}, "--flux takes a number from 0.01 to"},
        {{"calc", "illuminance", in, "--height", "3", "--at", "1e9,0"}, "--at takes 2 numbers X,Y, each from -10000 to 10000"},
        {{"calc", "cone", in, "--max-distance", "5000"}, "--max-distance takes a number from 1 to 999"},
        {{"render", in, "--diagram", "polar", "-o", out, "--dpi", "300.5"}, "--dpi takes a whole number from 10 to 2400"},
        {{"combine", in, in, "-o", out, "--upper-flux", "-1"}, "--upper-flux takes a number from 0.01 to"},
    };
    for (const Case &c : cases) {
        const std::string call = c.args.join(' ').toStdString();
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, 2) << call;
        EXPECT_TRUE(run.err.contains(c.err)) << call << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << call;
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The ends of a range are taken.
    EXPECT_EQ(Cli({"calc", "road", in, "--mf", "1", "--height", "0.5", "--width", "99.99", "--spacing", "1"}).code, 0);
    EXPECT_EQ(Cli({"calc", "planning-aid", in, "--heights", "0.5,99.99,6", "--spacing-range", "3"}).code, 0);
    // A luminaire set back behind the kerb: a negative overhang.
    EXPECT_EQ(Cli({"calc", "road", in, "--overhang", "-99.99"}).code, 0);
    EXPECT_EQ(Cli({"calc", "planning-aid", in, "--overhang", "-1.5"}).code, 0);
}

}  // namespace
}  // namespace brisel::test
