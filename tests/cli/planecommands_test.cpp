// brisel-cli calc illuminance, calc cone and the plane diagrams of render, run as the built
// program on an isotropic 10,000 lm fixture.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli/clirun.h"

using brisel::test::Cli;
using brisel::test::CliRun;
using brisel::test::LdtFixture;

namespace {

QJsonObject Json(const CliRun &run)
{
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

TEST(CalcIlluminance, IsotropicSourceAtThreeMetres)
{
    const QString file = LdtFixture("isotropic_10000lm.ldt");
    const QJsonObject json = Json(Cli({"calc", "illuminance", file, "--height", "3", "--mf", "1", "--at", "0,0",
                                       "--at", "1,0", "--at", "3,4", "--at", "-5,0", "--json"}));
    const QJsonArray points = json["points"].toArray();
    ASSERT_EQ(points.size(), 4);
    const double expected[] = {88.42, 75.49, 12.04, 12.04};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(points[i].toObject()["e"].toDouble(), expected[i], 0.005) << i;
    EXPECT_EQ(points[2].toObject()["x"].toDouble(), 3);
    EXPECT_EQ(points[2].toObject()["y"].toDouble(), 4);
    // The brightest cell centre of the 32 m x 24 m grid lies 32/120 m off the luminaire.
    const QJsonObject grid = json["grid"].toObject();
    EXPECT_NEAR(grid["max"].toDouble(), 10000 / (4 * M_PI) * 3 / std::pow(9 + std::pow(32.0 / 120, 2), 1.5), 0.001);
    EXPECT_LT(grid["min"].toDouble(), grid["mean"].toDouble());
    EXPECT_LT(grid["mean"].toDouble(), grid["max"].toDouble());

    // Flux, maintenance factor and default flux.
    const QJsonObject scaled = Json(Cli({"calc", "illuminance", file, "--height", "3", "--flux", "1000", "--mf",
                                         "0.8", "--at", "0,0", "--json"}));
    EXPECT_NEAR(scaled["points"].toArray()[0].toObject()["e"].toDouble(), 88.42 * 0.08, 0.001);
    const CliRun text = Cli({"calc", "illuminance", file, "--height", "3", "--at", "0,0"});
    EXPECT_EQ(text.code, 0);
    EXPECT_TRUE(text.out.contains("E(0, 0) = 88.42 lx")) << text.out.toStdString();
}

TEST(CalcIlluminance, WrongCallsAreUsageErrors)
{
    const QString file = LdtFixture("isotropic_10000lm.ldt");
    const QStringList calls[] = {
        {"calc", "illuminance", file},                                  // no height
        {"calc", "illuminance", file, "--height", "x"},
        {"calc", "illuminance", file, "--height", "0"},
        {"calc", "illuminance", file, "--height", "3", "--at", "1;2"},
        {"calc", "cone", file, "--max-distance", "-1"},
    };
    for (const QStringList &call : calls) {
        const CliRun run = Cli(call);
        EXPECT_EQ(run.code, 2) << call.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    const CliRun missing = Cli({"calc", "cone", "/nonexistent/file.ldt"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("/nonexistent/file.ldt"));
}

// --tilt is the luminaire's tilt with the file's measuring tilt taken out, as calc road and the
// isolux diagram take it: a file measured at 15 degrees lies as measured at --tilt 15.
TEST(CalcIlluminance, TiltTakesOutTheMeasuringTilt)
{
    QTemporaryDir dir;
    QFile source(LdtFixture("isym3_dc15.ldt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = source.readAll().split('\n');
    lines[24] = "15\r";  // the measuring tilt
    const QString tilted = dir.filePath("tilted.ldt");
    QFile out(tilted);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();
    const auto e = [&](const QStringList &tilt) {
        const QJsonObject json =
            Json(Cli(QStringList{"calc", "illuminance", tilted, "--height", "3", "--at", "1,0", "--json"} + tilt));
        return json["points"].toArray()[0].toObject()["e"].toDouble();
    };
    EXPECT_EQ(e({"--tilt", "15"}), e({}));
    EXPECT_GT(std::abs(e({"--tilt", "0"}) - e({})), 1.0);
}

TEST(CalcCone, HalfValueAnglesAndRows)
{
    // An isotropic source has half its maximum at 90 degrees: no cone.
    const QJsonObject json = Json(Cli({"calc", "cone", LdtFixture("isotropic_10000lm.ldt"), "--json"}));
    EXPECT_EQ(json["half_value_angles"].toObject()["c0"].toDouble(), 90);
    EXPECT_FALSE(json["cone"].toBool());
    const QJsonArray rows = json["rows"].toArray();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_NEAR(rows[1].toObject()["e_axis"].toDouble(), 10000 / (4 * M_PI) / 4, 0.01);
    EXPECT_EQ(Json(Cli({"calc", "cone", LdtFixture("isotropic_10000lm.ldt"), "--max-distance", "12", "--json"}))["rows"]
                  .toArray()
                  .size(),
              6);
}

// The window offers the cone for rotational and both-plane symmetry only: so does the command.
// A luminaire without downward light has no cone and no diameters.
TEST(CalcCone, RefusalsAndNoCone)
{
    for (const char *file : {"isym0_uneven.ldt", "isym3_dc15.ldt"}) {
        const CliRun run = Cli({"calc", "cone", LdtFixture(file), "--json"});
        EXPECT_EQ(run.code, 1) << file;
        EXPECT_TRUE(run.out.isEmpty()) << file;
        EXPECT_TRUE(run.err.contains(file) && run.err.contains("symmetr")) << run.err.constData();
    }
    const QJsonObject up = Json(Cli({"calc", "cone", LdtFixture("isym1_upper_half.ldt"), "--json"}));
    EXPECT_FALSE(up["cone"].toBool());
    EXPECT_EQ(up["message"].toString(), "no cone: no downward light");
    for (const QJsonValue &row : up["rows"].toArray()) {
        EXPECT_TRUE(row.toObject()["diameter_c0"].isNull());
        EXPECT_TRUE(row.toObject()["diameter_c90"].isNull());
    }
    const CliRun text = Cli({"calc", "cone", LdtFixture("isym1_upper_half.ldt")});
    EXPECT_TRUE(text.out.contains("no cone: no downward light\nd 1 m: diameter - / - m")) << text.out.constData();
}

TEST(RenderPlaneDiagrams, EveryKindWritesAPicture)
{
    QTemporaryDir dir;
    for (const char *kind : {"isolux", "floor", "cone", "luminance", "soellner"}) {
        const QString out = dir.filePath(QString::fromLatin1(kind) + ".png");
        const CliRun run = Cli({"render", LdtFixture("isym1_sevensets_factor2.ldt"), "--diagram", kind, "-o", out,
                                "--dpi", "100"});
        EXPECT_EQ(run.code, 0) << kind << run.err.toStdString();
        const QImage image(out);
        EXPECT_FALSE(image.isNull()) << kind;
    }
}

}  // namespace
