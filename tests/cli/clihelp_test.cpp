// The option parser of brisel-cli as a user meets it: help and version, wrong calls with their
// exit code and message, and the README's command section, which must be the program's help.
#include <gtest/gtest.h>

#include <QFile>

#include "cli/clirun.h"

using namespace brisel::test;

namespace {

TEST(CliHelp, HelpAndVersionExitZero)
{
    struct Case {
        QStringList args;
        const char *out;
    };
    const Case cases[] = {
        {{"--help"}, "brisel-cli COMMAND --help"},
        {{"-h"}, "brisel-cli render FILE"},
        {{"render", "--help"}, "--dpi N "},
        {{"render", "a.ldt", "-o", "x.png", "-h"}, "polar|polar-catalogue|"},
        {{"catalogue", "--help"}, "brisel-cli catalogue export DB PRODUCT_KEY -o FILE"},
        {{"catalogue", "list", "--help"}, "--sort COLUMN "},
        {{"calc", "--help"}, "brisel-cli calc road FILE"},
        {{"calc", "--help"}, "brisel-cli calc uf FILE... [--json] [--tm5 FILE]"},
        {{"--version"}, "brisel-cli 0."},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.contains(c.out)) << c.args.join(' ').toStdString() << ":\n" << run.out.constData();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    }
}

// --tilt says which way a positive tilt turns the luminaire: towards C270 on the floor (as the
// isolux diagram), towards C90, the road, in the road calculations.
TEST(CliHelp, TiltSaysWhichWayItTurns)
{
    const std::pair<QStringList, const char *> cases[] = {
        {{"calc", "illuminance", "--help"}, "a positive tilt turns the downward axis towards the C270 half-plane"},
        {{"calc", "road", "--help"}, "a positive tilt turns the downward axis towards the C90 half-plane, which faces the road"},
        {{"calc", "planning-aid", "--help"}, "a positive tilt turns the downward axis towards the C90 half-plane, which faces the road"},
    };
    for (const auto &[args, text] : cases) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.code, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.out).simplified().contains(QLatin1String(text))) << run.out.constData();
    }
}

TEST(CliHelp, WrongCallsNameTheFaultAndExitTwo)
{
    const QString in = LdtFixture("isym3_dc15.ldt");
    struct Case {
        QStringList args;
        int code;
        const char *err;
    };
    const Case cases[] = {
        {{"info", in, "--bogus"}, 2, "brisel-cli: info: unknown option --bogus"},
        {{"info", "--json=yes", in}, 2, "--json takes no value"},
        {{"info"}, 2, "info: expects FILE..."},
        {{"convert", in, "-o", "/tmp/x", "--to"}, 2, "--to needs a value"},
        {{"render", in, "--diagram", "polar"}, 2, "render: -o is needed"},
        {{"render", in, in, "--diagram", "polar", "-o", "x.png"}, 2, "too many operands"},
        {{"render", in, "--diagram=nope", "-o", "x.png"}, 2, "no diagram 'nope'"},
        {{"catalogue"}, 2, "usage: brisel-cli catalogue SUBCOMMAND"},
        {{"catalogue", "frobnicate"}, 2, "unknown catalogue subcommand 'frobnicate'"},
        {{"calc", "glare"}, 2, "unknown calc subcommand 'glare'"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{}, 2, "usage: brisel-cli COMMAND"},
        // After "--" an operand may start with '-'.
        {{"info", "--", "--json"}, 1, "--json: not read"},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << c.args.join(' ').toStdString() << ":\n" << run.err.constData();
        if (c.code == 2) {
            EXPECT_TRUE(run.err.contains("usage: brisel-cli")) << c.args.join(' ').toStdString();
        }
    }
}

TEST(CliHelp, TheReadmeShowsTheProgramsHelp)
{
    QFile readme(QStringLiteral(BRISEL_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    const CliRun help = Cli({"--help"});
    ASSERT_EQ(help.code, 0);
    QByteArray indented;
    for (const QByteArray &line : help.out.split('\n'))
        indented += line.isEmpty() ? QByteArray("\n") : "    " + line + "\n";
    EXPECT_TRUE(text.contains(indented.trimmed())) << "README.md's brisel-cli section differs from brisel-cli --help:\n"
                                                   << indented.constData();
}

}  // namespace
