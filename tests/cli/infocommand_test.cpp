// brisel-cli info, run as the built program: JSON and text, values against the record.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "cli/clirun.h"
#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"

using namespace brisel;
using brisel::test::Cli;
using brisel::test::CliRun;
using brisel::test::LdtFixture;
namespace fs = std::filesystem;

namespace {

// Light output ratio in per cent by a plain midpoint sum over the sphere (half-degree cells).
double IntegratedLor(const std::string &file)
{
    PhotometricRecord r;
    EXPECT_TRUE(r.LoadFromFile(file));
    const double step = 0.5, rad = M_PI / 180;
    double flux = 0;
    for (double g = step / 2; g < 180; g += step) {
        double ring = 0;
        for (double c = step / 2; c < 360; c += step)
            ring += r.Lookup(float(g), float(c));
        flux += ring * std::sin(g * rad) * (step * rad) * (step * rad);
    }
    return flux / 10;  // lm per 1000 lm lamp flux -> per cent
}

double LargestStoredValue(const std::string &file)
{
    PhotometricRecord r;
    EXPECT_TRUE(r.LoadFromFile(file));
    double largest = 0;
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j)
            largest = std::max(largest, double(r.Value(i, j)));
    }
    return largest;
}

TEST(CliInfo, JsonAgreesWithAnIndependentIntegrationAndTheMatrix)
{
    for (const char *name : {"isym3_dc15.ldt", "isym0_uneven.ldt", "isym1_sevensets_factor2.ldt",
                             "isym1_upper_half.ldt"}) {
        for (const bool quadratic : {false, true}) {
            const QString file = LdtFixture(name);
            const QStringList args{"info", file, "--json", "--interpolation", quadratic ? "quadratic" : "linear"};
            const CliRun run = Cli(args);
            ASSERT_EQ(run.code, 0) << name << run.err.constData();
            const QJsonObject info = QJsonDocument::fromJson(run.out).object();
            ASSERT_FALSE(info.isEmpty()) << name;
            EXPECT_EQ(info["file"].toString(), file);
            EXPECT_EQ(info["format"].toInt(), 2);
            EXPECT_EQ(info["format_name"].toString(), "EULUMDAT");
            EXPECT_EQ(info["zone_flux"].toArray().size(), 36);
            EXPECT_EQ(info["cie_flux_code"].toArray().size(), 5);
            const double lor = IntegratedLor(file.toStdString());
            EXPECT_NEAR(info["lor"].toDouble(), lor, lor / 100) << name << (quadratic ? " quadratic" : "");
            EXPECT_FLOAT_EQ(float(info["imax"].toDouble()), float(LargestStoredValue(file.toStdString()))) << name;
        }
    }
}

TEST(CliInfo, JsonKeysAndTextsInUtf8)
{
    const CliRun run = Cli({"info", LdtFixture("isym0_uneven.ldt"), "--json"});
    ASSERT_EQ(run.code, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.out).object();
    for (const char *key : {"file", "format", "format_name", "isym", "photometric_system", "mc", "ng", "first_c",
                            "last_c", "dc", "first_gamma", "last_gamma", "dg", "luminaire_name",
                            "luminaire_number", "company", "lamp_sets", "luminaire_flux", "lor", "downward_flux",
                            "upward_flux", "downward_fraction", "hemisphere_class", "imax", "c_at_imax",
                            "gamma_at_imax", "zone_flux", "cie_flux_code"})
        EXPECT_TRUE(info.contains(key)) << key;
    EXPECT_EQ(info["company"].toString(), QString::fromUtf8("Müller Leuchten GmbH"));
    EXPECT_EQ(info["luminaire_name"].toString(), QString::fromUtf8("Downlight ø150 asymmetric"));
    EXPECT_EQ(info["mc"].toInt(), 5);
    EXPECT_EQ(info["last_c"].toDouble(), 300);
    const QJsonObject lamps = info["lamp_sets"].toArray().at(0).toObject();
    EXPECT_EQ(lamps["count"].toInt(), 1);
    EXPECT_EQ(lamps["total_flux"].toDouble(), 2000.5);
    EXPECT_DOUBLE_EQ(lamps["wattage"].toDouble(), 22.4);  // "22,4" in the file
    EXPECT_EQ(lamps["type"].toString(), "LED 20W");
}

// The wattage as the file states it: EULUMDAT and IES alike, 17.6 W is not 18 W.
TEST(CliInfo, WattageKeepsItsDecimals)
{
    const std::string ies = brisel::test::WriteTempFile(
        "watts.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 2000 1 2 1 1 2 0.1 0.1 0\n1.0 1.0 17.6\n0 90\n0\n600 0\n");
    for (const QString &file : {QString::fromStdString(brisel::test::FixturePath("checks/watts_17_6.ldt")),
                                QString::fromStdString(ies)}) {
        const QJsonObject info = QJsonDocument::fromJson(Cli({"info", file, "--json"}).out).object();
        EXPECT_DOUBLE_EQ(info["lamp_sets"].toArray().at(0).toObject()["wattage"].toDouble(), 17.6) << file.toStdString();
    }
}

// A Lambertian downlight of 3000 lm at 25 W: of the 1500 lm on each side, sin^2 30 = 25 % lie
// below 30 degrees (BL, FL), 50 % between 30 and 60 (BM, FM: 750 lm, B1), 22 % between 60 and 80 (BH:
// G1) and cos^2 80 = 3 % above (FVH, BVH); nothing goes up. Three quarters of the flux within
// the 120 degree cone: not directional, eta_TM = 3000 / 25 = 120 lm/W, class E.
TEST(CliInfo, RatingsOfALambertianDownlight)
{
    const QString file = QString::fromStdString(brisel::test::FixturePath("checks/clean_downlight.ldt"));
    const CliRun run = Cli({"info", file, "--json"});
    ASSERT_EQ(run.code, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.out).object();
    const double sin30 = 0.5, sin60 = std::sqrt(3.0) / 2, sin80 = std::sin(80 * M_PI / 180);
    const struct {
        const char *zone;
        double lumens;
    } zones[] = {{"BL", 1500 * sin30 * sin30},
                 {"BM", 1500 * (sin60 * sin60 - sin30 * sin30)},
                 {"BH", 1500 * (sin80 * sin80 - sin60 * sin60)},
                 {"BVH", 1500 * (1 - sin80 * sin80)},
                 {"UL", 0},
                 {"UH", 0}};
    for (const auto &z : zones) {
        EXPECT_NEAR(info[z.zone].toDouble(), z.lumens, 0.01 * z.lumens + 1e-9) << z.zone;
        const QString front = QString(z.zone).replace('B', 'F');
        EXPECT_EQ(info[front].toDouble(), info[z.zone].toDouble()) << z.zone;  // symmetric
    }
    EXPECT_EQ(info["bug"].toString(), "B1-U0-G1");
    EXPECT_EQ(info["energy_class"].toString(), "E");
    EXPECT_NEAR(info["eta_tm"].toDouble(), 120, 0.6);
    EXPECT_TRUE(info["nema_h"].isNull());  // no floodlight
    EXPECT_TRUE(QString::fromUtf8(Cli({"info", file}).out).contains("\nbug: B1-U0-G1\n"));
}

TEST(CliInfo, TextForm)
{
    const CliRun run = Cli({"info", LdtFixture("isym3_dc15.ldt")});
    ASSERT_EQ(run.code, 0);
    const QString text = QString::fromUtf8(run.out);
    EXPECT_TRUE(text.contains("\nformat: 2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nformat_name: EULUMDAT\n"));
    EXPECT_TRUE(text.contains("\nisym: 3\n"));
    EXPECT_TRUE(text.contains("\nmc: 13\n"));
    EXPECT_TRUE(text.contains("\nlamp_sets: count=2 total_flux=5200 type=T5 28W wattage=62\n"));
}

TEST(CliInfo, UnreadableFilesAreNamedAndTheOthersStillShown)
{
    const fs::path broken = std::filesystem::path(brisel::test::TempPath("brisel-cli-broken.ldt"));
    std::FILE *f = std::fopen(broken.c_str(), "wb");
    std::fputs("not photometric\n", f);
    std::fclose(f);
    const QString missing = "/nonexistent/none.ldt";
    const CliRun run = Cli({"info", "--json", missing, LdtFixture("isym3_dc15.ldt"), QString::fromStdString(broken.string()),
                            LdtFixture("isym1_upper_half.ldt")});
    EXPECT_EQ(run.code, 1);
    const QJsonArray all = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].toObject()["isym"].toInt(), 3);
    EXPECT_EQ(all[1].toObject()["isym"].toInt(), 1);
    const QString err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.contains("file not found : " + missing)) << err.toStdString();
    EXPECT_TRUE(err.contains(missing + ": not read")) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromStdString(broken.string()) + ": not read")) << err.toStdString();
    fs::remove(broken);
}

}  // namespace
