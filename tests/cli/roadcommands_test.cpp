// brisel-cli calc road and calc planning-aid: the JSON they give and the calls they refuse.
#include "cli/clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::Cli;
using test::CliRun;
using test::LdtFixture;

QJsonObject Json(const CliRun &run)
{
    EXPECT_EQ(run.code, 0) << run.err.constData();
    return QJsonDocument::fromJson(run.out).object();
}

// The standard points are nx0 x 2 ny0 (10 x 6 for 25 m x 8 m, 27 x 30 for 80 m x 40 m), and
// the summary is their statistics.
TEST(CliRoad, StandardPointsAndTheirSummary)
{
    struct Case {
        QStringList options;
        int points;
    };
    for (const Case &c : {Case{{}, 60}, Case{{"--width", "40", "--spacing", "80", "--arrangement", "staggered"}, 810}}) {
        const QJsonObject o = Json(Cli(QStringList{"calc", "road", LdtFixture("isym3_dc15.ldt"), "--json"} + c.options));
        const QJsonArray points = o[QStringLiteral("points")].toArray();
        ASSERT_EQ(points.size(), c.points) << c.options.join(' ').toStdString();
        double sum = 0, minimum = 1e30;
        for (const QJsonValue &p : points) {
            const double e = p[QStringLiteral("e")].toDouble();
            sum += e;
            minimum = std::min(minimum, e);
            for (const char *key : {"x", "y", "l1", "l2"})
                ASSERT_TRUE(p[QLatin1String(key)].isDouble()) << key;
        }
        const QJsonObject e = o[QStringLiteral("e")].toObject();
        EXPECT_NEAR(e[QStringLiteral("avg")].toDouble(), sum / c.points, 1e-6 * sum);
        EXPECT_NEAR(e[QStringLiteral("min")].toDouble(), minimum, 1e-9);
        EXPECT_NEAR(e[QStringLiteral("g1")].toDouble(), minimum / (sum / c.points), 1e-6);
        for (const char *observer : {"l1", "l2"})
            for (const char *key : {"avg", "min", "max", "uo", "ul"})
                EXPECT_TRUE(o[QLatin1String(observer)][QLatin1String(key)].isDouble()) << observer << key;
        for (const char *key : {"ti1", "ti2", "sr"})
            EXPECT_GT(o[QLatin1String(key)].toDouble(), 0.0) << key;
    }
}

// An uplight puts no light on the road: averages 0, and no uniformity, TI or SR ("--", null).
TEST(CliRoad, DarkRoadShowsNoRatios)
{
    const CliRun text = Cli({"calc", "road", LdtFixture("isym1_upper_half.ldt")});
    ASSERT_EQ(text.code, 0) << text.err.constData();
    for (const char *line : {"E:  avg 0.00 lx  min 0.00 lx  max 0.00 lx  g1 --  g2 --\n",
                             "L1: avg 0.00 cd/m2  min 0.00  max 0.00  Uo --  Ul --  TI -- %\n",
                             "L2: avg 0.00 cd/m2  min 0.00  max 0.00  Uo --  Ul --  TI -- %\n", "SR: --\n"})
        EXPECT_TRUE(text.out.contains(line)) << line << text.out.constData();

    const QJsonObject o = Json(Cli({"calc", "road", LdtFixture("isym1_upper_half.ldt"), "--json"}));
    EXPECT_EQ(o[QStringLiteral("e")][QStringLiteral("avg")].toDouble(-1), 0.0);
    EXPECT_EQ(o[QStringLiteral("l2")][QStringLiteral("avg")].toDouble(-1), 0.0);
    for (const char *key : {"ti1", "ti2", "sr"})
        EXPECT_TRUE(o[QLatin1String(key)].isNull()) << key;
    for (const char *key : {"g1", "g2"})
        EXPECT_TRUE(o[QStringLiteral("e")][QLatin1String(key)].isNull()) << key;
    for (const char *key : {"uo", "ul"})
        EXPECT_TRUE(o[QStringLiteral("l1")][QLatin1String(key)].isNull()) << key;

    const QJsonArray results = Json(Cli({"calc", "planning-aid", LdtFixture("isym1_upper_half.ldt"), "--json"}))[QStringLiteral("results")].toArray();
    ASSERT_EQ(results.size(), 153);
    EXPECT_TRUE(results.first()[QStringLiteral("ul1")].isNull());
}

TEST(CliPlanningAid, TableOfHeightsWidthsAndSpacings)
{
    const QJsonObject o = Json(Cli({"calc", "planning-aid", LdtFixture("isym3_dc15.ldt"), "--json", "--heights",
                                    "8,10,12", "--spacing-range", "1", "--surface", "C2"}));
    EXPECT_EQ(o[QStringLiteral("surface")].toString(), QStringLiteral("C 2"));
    const QJsonArray results = o[QStringLiteral("results")].toArray();
    ASSERT_EQ(results.size(), 153);
    const QJsonObject first = results.first().toObject(), last = results.last().toObject();
    EXPECT_EQ(first[QStringLiteral("height")].toDouble(), 8.0);
    EXPECT_EQ(first[QStringLiteral("width")].toDouble(), 5.0);
    EXPECT_EQ(first[QStringLiteral("spacing")].toDouble(), 10.0);
    EXPECT_EQ(last[QStringLiteral("height")].toDouble(), 12.0);
    EXPECT_EQ(last[QStringLiteral("width")].toDouble(), 7.0);
    EXPECT_EQ(last[QStringLiteral("spacing")].toDouble(), 50.0);
    for (const char *key : {"emin", "emax", "eav", "lav1", "lmin1", "lmax1", "ul1", "lav2", "lmin2", "lmax2", "ul2"})
        EXPECT_TRUE(first[QLatin1String(key)].isDouble()) << key;
    EXPECT_LE(first[QStringLiteral("emin")].toDouble(), first[QStringLiteral("eav")].toDouble());
}

TEST(CliRoad, WrongCallsAndRefusedGeometry)
{
    const QString in = LdtFixture("isym3_dc15.ldt");
    struct Case {
        QStringList args;
        int code;
        const char *err;
    };
    const Case cases[] = {
        {{"calc", "road", in, "--height", "0"}, 1, "isym3_dc15.ldt: Mounting height 0 m is outside"},
        {{"calc", "road", in, "--spacing", "-5"}, 1, "Spacing -5 m is outside"},
        {{"calc", "road", in, "--width", "eight"}, 2, "--width takes a number"},
        {{"calc", "road", in, "--surface", "N1"}, 2, "--surface must be R1, R2, R3, R4, C1 or C2"},
        {{"calc", "road", in, "--arrangement", "diagonal"}, 2, "--arrangement must be"},
        {{"calc", "planning-aid", in, "--heights", "5,6"}, 2, "--heights takes three numbers"},
        {{"calc", "planning-aid", in, "--widths", "0,6,7"}, 1, "Road width 0 m is outside"},
        {{"calc", "planning-aid", in, "--spacing-range", "4"}, 2, "--spacing-range must be 0, 1, 2 or 3"},
        {{"calc", "road", "/nonexistent/a.ldt"}, 1, "/nonexistent/a.ldt: not read"},
    };
    for (const Case &c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << c.args.join(' ').toStdString() << ": " << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
    }
}

// A settings file naming an N surface (no table): the road drawings use R3 and say so.
TEST(CliRoad, RenderSaysWhenTheSettingsNameASurfaceWithoutTable)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("brisel.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SGLCALC]\nSURF=6\n[PLDIAG]\nSURF=2\n");
    file.close();
    for (const char *diagram : {"road-l1", "road-e", "planning-aid"}) {
        const CliRun run = Cli({"render", LdtFixture("isym3_dc15.ldt"), "--diagram", diagram, "--settings", ini, "-o",
                                dir.filePath(QStringLiteral("out.wmf")), "--force"});
        EXPECT_EQ(run.code, 0) << diagram << run.err.constData();
        const bool named = run.err.contains("Road surface N 2 has no luminance coefficient table; R 3 is used.");
        EXPECT_EQ(named, QByteArray(diagram).startsWith("road")) << diagram << run.err.constData();
    }
}

}  // namespace
}  // namespace brisel
