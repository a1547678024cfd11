// brisel-cli check and the findings catalogue import prints, run as the built program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/clirun.h"
#include "support/fixturefile.h"

using brisel::test::Cli;
using brisel::test::CliRun;

namespace {

QString CheckFixture(const char *name)
{
    return QString(BRISEL_TEST_DATA) + "/checks/" + name + ".ldt";
}

TEST(CliCheck, TextLinesSeverityFilterAndExitCode)
{
    const struct {
        QStringList files;
        QStringList options;
        int code;
        QByteArray out;  // stdout with the folder removed
    } cases[] = {
        {{"clean_downlight"}, {}, 0, "clean_downlight.ldt: no findings\n"},
        {{"stray_light"}, {}, 0,
         "stray_light.ldt: note stray-light: upward flux 0.25 % of the luminaire flux, below the 0.80 % of a "
         "luminaire lighting both hemispheres: stray light?\n"},
        {{"stray_light"}, {"--severity", "warning"}, 0, "stray_light.ldt: no findings\n"},
        {{"lor", "clean_downlight"}, {}, 0,
         "lor.ldt: warning lor: light output ratio: the header says 0.3 %, the intensities give 99.9 %\n"
         "clean_downlight.ldt: no findings\n"},
        // An error fails the call even where the filter leaves nothing shown but errors.
        {{"efficacy_limit"}, {"--severity", "error"}, 1,
         "efficacy_limit.ldt: error efficacy-limit: lamp set 1 (LED): 30000 lm at 10 W is 3000.0 lm/W, above the "
         "683 lm/W of monochromatic light at 555 nm\n"},
    };
    for (const auto &c : cases) {
        QStringList args{"check"};
        for (const QString &file : c.files)
            args << CheckFixture(file.toUtf8().constData());
        const CliRun run = Cli(args + c.options);
        EXPECT_EQ(run.code, c.code) << run.err.constData();
        EXPECT_EQ(QByteArray(run.out).replace(QByteArray(BRISEL_TEST_DATA) + "/checks/", ""), c.out);
    }
}

TEST(CliCheck, JsonListsEachFileWithItsFindings)
{
    const CliRun run = Cli({"check", "--json", CheckFixture("no_light"), CheckFixture("clean_asymmetric")});
    EXPECT_EQ(run.code, 1);
    const QJsonArray files = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(files.size(), 2);
    const QJsonArray noLight = files[0].toObject()[QStringLiteral("findings")].toArray();
    ASSERT_EQ(noLight.size(), 1);
    EXPECT_EQ(noLight[0].toObject()[QStringLiteral("rule")].toString(), QStringLiteral("no-light"));
    EXPECT_EQ(noLight[0].toObject()[QStringLiteral("severity")].toString(), QStringLiteral("error"));
    EXPECT_TRUE(files[1].toObject()[QStringLiteral("findings")].toArray().isEmpty());
    EXPECT_TRUE(files[1].toObject()[QStringLiteral("file")].toString().endsWith(QStringLiteral("clean_asymmetric.ldt")));
}

TEST(CliCheck, WrongSeverityIsAUsageError)
{
    const CliRun run = Cli({"check", CheckFixture("lor"), "--severity", "fatal"});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("--severity fatal is none of note, warning, error")) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(CliCheck, ImportPrintsTheWarningsOfEachFile)
{
    const QString db = QString::fromStdString(brisel::test::TempPath("checks.mdb"));
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    const CliRun run = Cli({"catalogue", "import", db, CheckFixture("lor"), CheckFixture("stray_light")});
    EXPECT_EQ(run.code, 0) << run.err.constData();
    EXPECT_TRUE(run.err.contains("lor.ldt: warning lor: light output ratio: the header says 0.3 %")) << run.err.constData();
    // Notes stay out of the import's report.
    EXPECT_FALSE(run.err.contains("stray-light")) << run.err.constData();
    EXPECT_EQ(run.out.count('\n'), 2);
}

}  // namespace
