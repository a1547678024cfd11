// brisel-cli calc, run as the built program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/clirun.h"
#include "support/fixturefile.h"

using namespace brisel::test;
namespace fs = std::filesystem;

namespace {

TEST(CliCalc, UgrJsonHoldsTheTableAsPrinted)
{
    const CliRun run = Cli({"calc", "ugr", LdtFixture("cie190_worked_example.ldt"), "--json"});
    ASSERT_EQ(run.code, 0) << run.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    ASSERT_EQ(o.value(QStringLiteral("rooms")).toArray().size(), 19);
    EXPECT_EQ(o.value(QStringLiteral("rooms")).toArray().at(18).toArray(), (QJsonArray{12, 8}));
    EXPECT_EQ(o.value(QStringLiteral("reflectances")).toArray().at(0).toArray(), (QJsonArray{70, 50, 20}));
    EXPECT_DOUBLE_EQ(o.value(QStringLiteral("flux_term")).toDouble(), 0.0);
    const QJsonArray c0 = o.value(QStringLiteral("c0")).toArray(), c90 = o.value(QStringLiteral("c90")).toArray();
    ASSERT_EQ(c0.size(), 19);
    ASSERT_EQ(c90.at(0).toArray().size(), 5);
    // CIE 190 prints 8.9 (crosswise) and 10.7 (endwise) for 2H x 2H, 70/50/20.
    EXPECT_NEAR(c0.at(0).toArray().at(0).toDouble(), 8.9, 0.5);
    EXPECT_NEAR(c90.at(0).toArray().at(0).toDouble(), 10.7, 0.5);
    const double value = c0.at(5).toArray().at(2).toDouble();
    EXPECT_DOUBLE_EQ(value * 10, std::round(value * 10));  // one decimal, as printed
    EXPECT_EQ(o.value(QStringLiteral("variation")).toObject().value(QStringLiteral("c90")).toArray().size(), 3);
    EXPECT_TRUE(o.value(QStringLiteral("reference")).toObject().contains(QStringLiteral("c0")));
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
    const QJsonArray direct = table.value(QStringLiteral("direct_ratio")).toArray();
    ASSERT_EQ(direct.size(), 9);
    EXPECT_LT(direct.at(0).toDouble(), direct.at(8).toDouble());
    EXPECT_GE(table.value(QStringLiteral("shr_maximum")).toDouble(), table.value(QStringLiteral("shr_nominal")).toDouble());
    const QJsonObject litg = o.value(QStringLiteral("litg")).toObject();
    EXPECT_EQ(litg.value(QStringLiteral("eta")).toArray().size(), 10);
    EXPECT_EQ(litg.value(QStringLiteral("eta")).toArray().at(0).toArray().size(), 15);
    std::ifstream in(tm5);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, 10);
    EXPECT_FALSE(fs::exists(dir / "TM5.TXT.tmp"));
    fs::remove_all(dir);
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
}

}  // namespace
