// brisel-cli calc, run as the built program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/glare/ugr.h"
#include "cli/clirun.h"
#include "support/fixturefile.h"

using namespace brisel::test;
namespace fs = std::filesystem;

namespace {

TEST(CliCalc, UgrJsonHoldsTheTableAsPrinted)
{
    const CliRun run = Cli({"calc", "ugr", LdtFixture("cie190_worked_example.ldt"), "--spacing", "1", "--json"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(o.value(QStringLiteral("spacing")).toDouble(), 1.0);
    ASSERT_EQ(o.value(QStringLiteral("rooms")).toArray().size(), 19);
    EXPECT_EQ(o.value(QStringLiteral("rooms")).toArray().at(18).toArray(), (QJsonArray{12, 8}));
    EXPECT_EQ(o.value(QStringLiteral("reflectances")).toArray().at(0).toArray(), (QJsonArray{70, 50, 20}));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("flux_term")).toDouble(), 0.0);
    const QJsonArray c0 = o.value(QStringLiteral("c0")).toArray(), c90 = o.value(QStringLiteral("c90")).toArray();
    ASSERT_EQ(c0.size(), 19);
    ASSERT_EQ(c90.at(0).toArray().size(), 5);
    // CIE 190 prints 8.9 (crosswise) and 10.7 (endwise) for 2H x 2H, 70/50/20; below 10 the
    // formula does not hold, and the table says "< 10".
    EXPECT_EQ(c0.at(0).toArray().at(0).toString(), QStringLiteral("< 10"));
    EXPECT_NEAR(c90.at(0).toArray().at(0).toDouble(), 10.7, 0.5);
    const double value = c0.at(5).toArray().at(2).toDouble();
    EXPECT_DOUBLE_EQ(value * 10, std::round(value * 10));  // one decimal, as printed
    EXPECT_EQ(o.value(QStringLiteral("variation")).toObject().value(QStringLiteral("c90")).toArray().size(), 3);
    EXPECT_TRUE(o.value(QStringLiteral("reference")).toObject().contains(QStringLiteral("c0")));
}

// The default spacing is SHR 0.25; the heading and "spacing" say which table it is.
TEST(CliCalc, UgrSpacingIsNamedAndChosen)
{
    const QString file = LdtFixture("cie190_worked_example.ldt");
    const QJsonObject quarter = QJsonDocument::fromJson(Cli({"calc", "ugr", file, "--json"}).out).object();
    const QJsonObject full = QJsonDocument::fromJson(Cli({"calc", "ugr", file, "--spacing", "1", "--json"}).out).object();
    EXPECT_EQ(quarter.value(QStringLiteral("spacing")).toDouble(), 0.25);
    EXPECT_NE(quarter.value(QStringLiteral("c0")), full.value(QStringLiteral("c0")));
    struct Case {
        QStringList options;
        const char *heading;
    };
    for (const Case &c : {Case{{}, "SHR 0.25"}, Case{{"--spacing", "0.25"}, "SHR 0.25"}, Case{{"--spacing", "1"}, "SHR 1 (CIE 190)"}}) {
        const CliRun text = Cli(QStringList{"calc", "ugr", file} + c.options);
        ASSERT_EQ(text.code, 0) << text.err.constData();
        EXPECT_EQ(text.out.split('\n').value(1), QByteArray(c.heading));
    }
    for (const char *wrong : {"0.5", "x", ""}) {
        const CliRun run = Cli({"calc", "ugr", file, "--spacing", wrong});
        EXPECT_EQ(run.code, 2) << wrong;
        EXPECT_TRUE(run.err.contains("--spacing")) << run.err.constData();
    }
}

// Four side faces of different heights (40, 30, 20, 10 mm towards C0, C90, C180, C270) on a
// 600 x 300 mm box, 200 cd/klm and 2000 lm: L = 400 cd / (cos g 0.18 m2 + sin g x the face).
TEST(CliCalc, LuminanceTableOfEverySide)
{
    const CliRun run = Cli({"calc", "luminance", LdtFixture("four_side_heights.ldt"), "--json"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    const QJsonArray points = QJsonDocument::fromJson(run.out).object().value(QStringLiteral("points")).toArray();
    ASSERT_EQ(points.size(), 4 * 9);
    const double face[4] = {0.6 * 0.04, 0.3 * 0.03, 0.6 * 0.02, 0.3 * 0.01};  // m2
    for (const QJsonValue &v : points) {
        const QJsonObject p = v.toObject();
        const double c = p.value(QStringLiteral("c")).toDouble(), g = p.value(QStringLiteral("gamma")).toDouble() * M_PI / 180;
        const double area = std::cos(g) * 0.18 + std::sin(g) * face[int(c) / 90];
        EXPECT_NEAR(p.value(QStringLiteral("area_m2")).toDouble(), area, 1e-6) << c << " " << g;
        EXPECT_NEAR(p.value(QStringLiteral("cd_m2")).toDouble(), 400 / area, 0.05) << c << " " << g;
    }
    const CliRun text = Cli({"calc", "luminance", LdtFixture("four_side_heights.ldt")});
    EXPECT_TRUE(text.out.contains("C 90 gamma 85: 16225 cd/m2")) << text.out.constData();
    // Without a luminous area there is no luminance.
    const CliRun none = Cli({"calc", "luminance", LdtFixture("isotropic_10000lm.ldt")});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains("isotropic_10000lm.ldt")) << none.err.constData();
}

TEST(CliCalc, UfGivesTheTm5AndLitgTablesAndWritesTm5Txt)
{
    const fs::path dir = std::filesystem::path(brisel::test::TempPath("brisel-cli-calc-uf"));
    fs::create_directories(dir);
    const fs::path tm5 = dir / "TM5.TXT";
    const CliRun run = Cli({"calc", "uf", LdtFixture("cie190_worked_example.ldt"), "--json", "--tm5",
                            QString::fromStdString(tm5.string())});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    const QJsonObject table = o.value(QStringLiteral("tm5")).toObject();
    ASSERT_EQ(table.value(QStringLiteral("uf")).toArray().size(), 9);
    const QJsonArray direct = table.value(QStringLiteral("direct_share_of_lamp_flux")).toArray();
    ASSERT_EQ(direct.size(), 9);
    EXPECT_LT(direct.at(0).toDouble(), direct.at(8).toDouble());
    EXPECT_GE(table.value(QStringLiteral("shr_maximum")).toDouble(), table.value(QStringLiteral("shr_nominal")).toDouble());
    const QJsonObject litg = o.value(QStringLiteral("litg")).toObject();
    EXPECT_EQ(litg.value(QStringLiteral("eta")).toArray().size(), 10);
    EXPECT_EQ(litg.value(QStringLiteral("eta")).toArray().at(0).toArray().size(), 15);
    // Each direct share names its reference flux: TM5's is of the lamp flux (DLOR x DR), so it
    // stays below the downward light output ratio; LiTG's is of the luminaire flux (DR).
    const QJsonArray shares = litg.value(QStringLiteral("direct_share_of_luminaire_flux")).toArray();
    ASSERT_EQ(shares.size(), 10);
    const double dlor = QJsonDocument::fromJson(Cli({"info", LdtFixture("cie190_worked_example.ldt"), "--json"}).out)
                            .object().value(QStringLiteral("downward_flux")).toDouble() / 1000;
    for (const QJsonValue v : direct)
        EXPECT_LE(v.toDouble(), dlor + 0.005);
    for (const QJsonValue v : shares)
        EXPECT_LE(v.toDouble(), 1.0);
    for (const char *vague : {"direct_ratio", "direct_ratios"}) {
        EXPECT_FALSE(table.contains(QLatin1String(vague)));
        EXPECT_FALSE(litg.contains(QLatin1String(vague)));
    }
    std::ifstream in(tm5);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, 10);
    EXPECT_FALSE(fs::exists(dir / "TM5.TXT.tmp"));
    fs::remove_all(dir);
}

// Below 10 the UGR formula does not hold: a 1 lm downlight's table is "< 10" throughout, in text
// and in JSON, where it gave values down to about -10.
TEST(CliCalc, UgrBelowTenIsGivenAsBelowTen)
{
    const QString file = QString::fromStdString(FixturePath("checks/faint.ldt"));
    const CliRun text = Cli({"calc", "ugr", file});
    ASSERT_EQ(text.code, 0) << text.err.constData();
    EXPECT_EQ(text.out.count("< 10"), brisel::kUgrRoomCount * brisel::kUgrViewCount * brisel::kUgrCombinationCount) << text.out.constData();
    const QJsonObject o = QJsonDocument::fromJson(Cli({"calc", "ugr", file, "--json"}).out).object();
    for (const char *view : {"c0", "c90"})
        for (const QJsonValue row : o.value(QLatin1String(view)).toArray())
            for (const QJsonValue cell : row.toArray())
                EXPECT_EQ(cell.toString(), QStringLiteral("< 10")) << view;
}

// A point source (an IES opening of 0 x 0 x 0) has no luminous area: no luminance and no UGR,
// where a made-up 1 mm opening gave some 10^9 cd/m2 and UGR above 60; check names it.
TEST(CliCalc, APointSourceHasNoLuminanceAndNoUgr)
{
    const QString file = QString::fromStdString(FixturePath("ies/point_source.ies"));
    for (const char *kind : {"ugr", "luminance"}) {
        const CliRun run = Cli({"calc", kind, file});
        EXPECT_EQ(run.code, 1) << kind << run.out.constData();
        EXPECT_TRUE(run.err.contains("point_source.ies")) << run.err.constData();
        EXPECT_TRUE(run.err.contains("no luminous area")) << run.err.constData();
    }
    const CliRun check = Cli({"check", file});
    EXPECT_TRUE(check.out.contains("warning no-luminous-area")) << check.out.constData();
}

TEST(CliCalc, FilesWithoutATableAndWrongCalls)
{
    const CliRun up = Cli({"calc", "ugr", LdtFixture("isym1_upper_half.ldt")});
    EXPECT_EQ(up.code, 1);
    EXPECT_TRUE(up.err.contains("isym1_upper_half.ldt")) << up.err.constData();
    // The other files are still reported, each object named by its file.
    const QString good = LdtFixture("cie190_worked_example.ldt");
    const CliRun mixed = Cli({"calc", "ugr", "--json", good, LdtFixture("isym1_upper_half.ldt")});
    EXPECT_EQ(mixed.code, 1);
    const QJsonArray reported = QJsonDocument::fromJson(mixed.out).array();
    ASSERT_EQ(reported.size(), 1) << mixed.out.constData();
    EXPECT_EQ(reported.at(0).toObject().value(QStringLiteral("file")).toString(), good);
    EXPECT_EQ(Cli({"calc", "glare", LdtFixture("cie190_worked_example.ldt")}).code, 2);
    EXPECT_EQ(Cli({"calc", "ugr"}).code, 2);
    EXPECT_EQ(Cli({"calc", "uf", "a.ldt", "b.ldt", "--tm5", "TM5.TXT"}).code, 2);
    EXPECT_EQ(Cli({"calc", "ugr", "/nonexistent/x.ldt"}).code, 1);
}

}  // namespace

namespace {

// Both tables go into graphic files through render: the SVG holds the texts drawn.
TEST(CliCalc, RenderDrawsTheUgrAndUtilisationTables)
{
    // A folder of its own: a run stopped half-way leaves nothing the next run trips over.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const fs::path dir = temporary.path().toStdString();
    struct Case {
        const char *kind;
        const char *text;
    };
    for (const Case &c : {Case{"ugr", "12H"}, Case{"uf", "1.25"}}) {
        const QString out = QString::fromStdString((dir / (std::string(c.kind) + ".svg")).string());
        const CliRun run = Cli({"render", LdtFixture("cie190_worked_example.ldt"), "--diagram", QString::fromLatin1(c.kind), "-o", out});
        ASSERT_EQ(run.code, 0) << c.kind << ": " << run.err.constData();
        std::ifstream in(out.toStdString());
        const std::string svg((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(svg.find(c.text), std::string::npos) << c.kind;
    }
    // The spacing of a settings file, named in the heading.
    const QString ini = QString::fromStdString((dir / "settings.ini").string());
    std::ofstream(ini.toStdString()) << "[UGR]\nSHR=1\n";
    struct Spacing {
        QStringList options;
        const char *heading;
    };
    for (const Spacing &s : {Spacing{{}, "SHR 0.25"}, Spacing{{"--settings", ini}, "SHR 1 (CIE 190)"}}) {
        const QString out = QString::fromStdString((dir / "spacing.svg").string());
        const CliRun run = Cli(QStringList{"render", LdtFixture("cie190_worked_example.ldt"), "--diagram", "ugr", "-o",
                                           out, "--force"} + s.options);
        ASSERT_EQ(run.code, 0) << run.err.constData();
        std::ifstream in(out.toStdString());
        const std::string svg((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(svg.find(s.heading), std::string::npos) << s.heading;
    }
}

}  // namespace
