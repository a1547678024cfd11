// brisel-cli calc road and calc planning-aid: the JSON they give and the calls they refuse.
#include "cli/clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// --standard parts is the default method, byte for byte (the text as printed since observers
// see their own luminaires, TI after CIE 140).
TEST(CliRoad, StandardPartsIsTheDefaultByteForByte)
{
    const QString in = LdtFixture("isym3_dc15.ldt");
    for (const char *command : {"road", "planning-aid"}) {
        for (const QStringList &extra : {QStringList{}, QStringList{"--json"}}) {
            const QStringList args = QStringList{"calc", command, in, "--arrangement", "opposite"} + extra;
            const CliRun plain = Cli(args), parts = Cli(args + QStringList{"--standard", "parts"});
            EXPECT_EQ(plain.code, 0) << plain.err.constData();
            EXPECT_EQ(parts.out, plain.out) << command;
        }
    }
    EXPECT_EQ(Cli({"calc", "road", in, "--arrangement", "opposite", "--standard", "parts"}).out,
              QByteArray("road: width 8 m, spacing 25 m, height 6 m, surface R 3, q0 0.07, mf 0.8\n"
                         "E:  avg 726.27 lx  min 275.68 lx  max 1560.73 lx  g1 0.38  g2 0.18\n"
                         "L1: avg 48.28 cd/m2  min 30.25  max 68.80  Uo 0.63  Ul 0.58  TI 72.2 %\n"
                         "L2: avg 48.28 cd/m2  min 30.25  max 68.80  Uo 0.63  Ul 0.58  TI 72.2 %\n"
                         "SR: 0.56\n"));
}

// EN 13201-3: one observer per lane, the grid three points across each lane, the classes met.
TEST(CliRoad, En13201LanesPointsAndClasses)
{
    const QJsonObject o = Json(Cli({"calc", "road", LdtFixture("isym3_dc15.ldt"), "--json", "--standard", "en13201",
                                    "--lanes", "3", "--width", "10.5", "--spacing", "36"}));
    EXPECT_EQ(o[QStringLiteral("standard")].toString(), QStringLiteral("en13201"));
    EXPECT_EQ(o[QStringLiteral("lanes")].toArray().size(), 3);
    const QJsonArray points = o[QStringLiteral("points")].toArray();
    ASSERT_EQ(points.size(), 12 * 9);
    EXPECT_NEAR(points[0][QStringLiteral("x")].toDouble(), 1.5, 1e-12);
    EXPECT_NEAR(points[1][QStringLiteral("y")].toDouble(), 1.75, 1e-12);
    EXPECT_EQ(points[0][QStringLiteral("l")].toArray().size(), 3);
    // The illuminance on its own grid: 7 points across 10.5 m, 1.5 m apart; E's figures are theirs.
    const QJsonArray illuminance = o[QStringLiteral("illuminance_points")].toArray();
    ASSERT_EQ(illuminance.size(), 12 * 7);
    EXPECT_NEAR(illuminance[1][QStringLiteral("y")].toDouble(), 2.25, 1e-12);
    double minimum = 1e30;
    for (const QJsonValue &p : illuminance)
        minimum = std::min(minimum, p[QStringLiteral("e")].toDouble());
    EXPECT_NEAR(o[QStringLiteral("e")][QStringLiteral("min")].toDouble(), minimum, 1e-9);
    EXPECT_EQ(o[QStringLiteral("l")][QStringLiteral("ti_flux")].toString(), QStringLiteral("initial"));
    for (const char *key : {"avg", "uo", "ul", "ti"})
        EXPECT_TRUE(o[QStringLiteral("l")][QLatin1String(key)].isDouble()) << key;
    EXPECT_TRUE(o[QStringLiteral("rei")].isDouble());
    const QJsonObject classes = o[QStringLiteral("classes")].toObject();
    for (const char *key : {"m", "c", "p"}) {
        EXPECT_TRUE(classes.contains(QLatin1String(key))) << key;
        EXPECT_TRUE(classes[QStringLiteral("limiting")].toObject().contains(QLatin1String(key))) << key;
    }
    // A bright installation (726 lx with 8 m width): P1 met, nothing better to miss.
    EXPECT_EQ(classes[QStringLiteral("p")].toString(), QStringLiteral("P1"));
    EXPECT_TRUE(classes[QStringLiteral("limiting")][QStringLiteral("p")].isNull());

    const CliRun text = Cli({"calc", "road", LdtFixture("isym3_dc15.ldt"), "--standard", "en13201"});
    EXPECT_TRUE(text.out.contains("EN 13201-3, 2 lanes\n")) << text.out.constData();
    EXPECT_TRUE(text.out.contains("\nlane 2: L avg ")) << text.out.constData();
    EXPECT_EQ(text.out.count("% (initial flux)"), 3) << text.out.constData();
    EXPECT_TRUE(text.out.contains("\nclasses (EN 13201-2): ")) << text.out.constData();
}

// calc planning-aid --class: per height and width the largest of the 17 spacings meeting it.
TEST(CliPlanningAid, LargestSpacingMeetingAClass)
{
    const QJsonObject o = Json(Cli({"calc", "planning-aid", LdtFixture("isym3_dc15.ldt"), "--json", "--standard",
                                    "en13201", "--class", "P1", "--spacing-range", "1"}));
    EXPECT_EQ(o[QStringLiteral("standard")].toString(), QStringLiteral("en13201"));
    const QJsonObject c = o[QStringLiteral("class")].toObject();
    EXPECT_EQ(c[QStringLiteral("name")].toString(), QStringLiteral("P1"));
    const QJsonArray spacings = c[QStringLiteral("largest_spacings")].toArray();
    ASSERT_EQ(spacings.size(), 9);
    for (const QJsonValue &v : spacings) {
        const double s = v[QStringLiteral("spacing")].toDouble(-1);
        EXPECT_TRUE(v[QStringLiteral("spacing")].isNull() || (s >= 10 && s <= 50 && std::fmod(s - 10, 2.5) == 0)) << s;
    }
    const CliRun text = Cli({"calc", "planning-aid", LdtFixture("isym3_dc15.ldt"), "--class", "C2"});
    EXPECT_EQ(text.code, 0) << text.err.constData();
    EXPECT_TRUE(text.out.startsWith("largest spacing meeting C2 (one of the 17 spacings")) << text.out.constData();
    EXPECT_EQ(text.out.count('\n'), 11);
}

// An M class names its standard: without --standard the planning aid computes EN 13201-3 and says so.
TEST(CliPlanningAid, LuminanceClassChoosesEn13201)
{
    const CliRun text = Cli({"calc", "planning-aid", LdtFixture("isym3_dc15.ldt"), "--class", "M3"});
    EXPECT_EQ(text.code, 0) << text.err.constData();
    EXPECT_TRUE(text.out.startsWith("M3 is a class of EN 13201-2: computed after EN 13201-3\n"
                                    "largest spacing meeting M3 (one of the 17 spacings"))
        << text.out.constData();
    const QJsonObject o = Json(Cli({"calc", "planning-aid", LdtFixture("isym3_dc15.ldt"), "--json", "--class", "M3"}));
    EXPECT_EQ(o[QStringLiteral("standard")].toString(), QStringLiteral("en13201"));
    EXPECT_EQ(o[QStringLiteral("class")][QStringLiteral("name")].toString(), QStringLiteral("M3"));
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
        {{"calc", "road", in, "--height", "0"}, 2, "--height takes a number from 0.5 to 99.99, not '0'"},
        {{"calc", "road", in, "--spacing", "-5"}, 2, "--spacing takes a number from 1 to 999.99, not '-5'"},
        {{"calc", "road", in, "--width", "eight"}, 2, "--width takes a number from 1 to 99.99, not 'eight'"},
        {{"calc", "road", in, "--surface", "N1"}, 2, "--surface must be R1, R2, R3, R4, C1 or C2"},
        {{"calc", "road", in, "--arrangement", "diagonal"}, 2, "--arrangement must be"},
        {{"calc", "planning-aid", in, "--heights", "5,6"}, 2, "--heights takes 3 numbers H1,H2,H3, each from 0.5 to 99.99"},
        {{"calc", "planning-aid", in, "--widths", "0,6,7"}, 2, "--widths takes 3 numbers W1,W2,W3, each from 1 to 99.99"},
        {{"calc", "planning-aid", in, "--spacing-range", "4"}, 2, "--spacing-range takes a whole number from 0 to 3"},
        {{"calc", "road", "/nonexistent/a.ldt"}, 1, "/nonexistent/a.ldt: not read"},
        {{"calc", "road", in, "--standard", "din"}, 2, "--standard must be parts or en13201"},
        {{"calc", "road", in, "--lanes", "0"}, 2, "--lanes takes a whole number from 1 to 6"},
        {{"calc", "road", in, "--lanes", "2.5"}, 2, "--lanes takes a whole number from 1 to 6"},
        {{"calc", "planning-aid", in, "--class", "M7"}, 2, "--class must be M1 to M6, C0 to C5 or P1 to P6"},
        {{"calc", "planning-aid", in, "--class", "M3", "--standard", "parts"}, 2, "--class M3 needs --standard en13201"},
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
