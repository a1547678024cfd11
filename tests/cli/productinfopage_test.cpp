// The product information sheet: datasheet --pages productinfo for a catalogue product, whose lamp
// gives the light-source data and whose own fields override some (its summary page following them
// too), and for a plain file, whose texts give what they state; info --json's product_information.
#include "clirun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

QString PdfText(const QString &pdf)
{
    return PdfLayoutText(pdf).simplified();
}

// Both fixtures are I = 300 cd x cos(gamma) below the horizon at 12 W: 300 pi = 942.5 lm in all,
// three quarters of it (sin^2 60 degrees) within the 120 degree cone.
const QString kLambertian = QStringLiteral(BRISEL_TEST_DATA "/ies/point_source.ies");
const QString kStated = QStringLiteral(BRISEL_TEST_DATA "/ies/stated_light_source.ies");

struct SheetWords {
    const char *language;
    QStringList lines;  // caption and value as pdftotext puts them on one line
};

TEST(ProductInformationPage, CatalogueProductTakesItsLampsDataAndItsOwnOverrides)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("catalogue.mdb");
    ASSERT_EQ(Cli({"catalogue", "init", db, "--seed"}).code, 0);
    ASSERT_EQ(Cli({"catalogue", "import", db, kLambertian}).code, 0);
    CatalogueSql(db, "UPDATE tLampen SET LAMP_CCT = 3000, LAMP_RA = 80, LAMP_R9 = 12, LAMP_LIFE = 50000, "
                     "LAMP_LIFEL = 70, LAMP_LIFEB = 50, LAMP_PST = 0.9, LAMP_SVM = 0.4, LAMP_EPREL = '123456' "
                     "WHERE ID_LAMP = (SELECT ID_LAMP FROM tProdukt WHERE ID_PROD = 1)");
    // The product: Ra 90 instead of the lamp's 80, directional, not on mains.
    CatalogueSql(db, "UPDATE tProdukt SET PR_RA = 90, PR_DIRL = 1, PR_MAINS = 0 WHERE ID_PROD = 1");

    // Directional: 706.9 lm in the 120 degree cone (beam angle 120 degrees), eta_TM = 706.9 / 12 W
    // x 1.089 (directional, not mains) = 64 lm/W, class G.
    const QString flux = QString::fromUtf8("70[67] lm, ");
    const SheetWords languages[] = {
        {"en",
         {"Product information sheet", "energy class G", flux + QString::fromUtf8("wide cone \\(120°\\)"),
          "on-mode power Pon 12.0 W", QString::fromUtf8("total mains efficacy ηTM 64 lm/W"),
          "correlated colour temperature 3000 K", "colour rendering index Ra 90", "R9 value 12",
          "rated life 50000 h L70B50", "flicker PstLM 0.9", "stroboscopic effect SVM 0.4",
          "directional light source yes", "mains light source no", "EPREL registration number 123456",
          // The summary page's facts: the same energy class.
          QString::fromUtf8("energy class G \\(ηTM 64 lm/W\\)")}},
        {"de",
         {"Produktdatenblatt", "Energieeffizienzklasse G", flux + QString::fromUtf8("breiter Kegel \\(120°\\)"),
          QString::fromUtf8("Gesamtnetzlichtausbeute ηTM 64 lm/W"), QString::fromUtf8("ähnliche Farbtemperatur 3000 K"),
          "Farbwiedergabeindex Ra 90", "R9-Wert 12", "Bemessungslebensdauer 50000 h L70B50",
          "gerichtete Lichtquelle ja", "Netzspannungslichtquelle nein", "EPREL-Registriernummer 123456"}},
    };
    for (const SheetWords &language : languages) {
        SCOPED_TRACE(language.language);
        const QString out = dir.filePath(QString("info_%1.pdf").arg(language.language));
        const CliRun run = Cli({"datasheet", "--catalogue", db, "-o", out, "--pages", "summary,productinfo",
                                "--language", language.language});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString text = PdfText(out);
        for (const QString &line : language.lines)
            EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n" << text.toStdString();
    }
    // The facts column of the landscape pages rates the product the same way.
    const QString polar = dir.filePath("polar.pdf");
    ASSERT_EQ(Cli({"datasheet", "--catalogue", db, "-o", polar, "--pages", "polar", "--language", "en"}).code, 0);
    EXPECT_TRUE(PdfText(polar).contains(QString::fromUtf8("energy class G (ηTM 64 lm/W)"))) << PdfText(polar).toStdString();
}

TEST(ProductInformationPage, PlainFileGivesWhatItsTextsStateAndDashesForTheRest)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("file.pdf");
    const CliRun run = Cli({"datasheet", kStated, "-o", out, "--pages", "productinfo"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString text = PdfText(out);
    // Not directional (75 % in the cone), so the whole flux counts: 942 lm / 12 W = 79 lm/W.
    for (const QString &line :
         {QString::fromUtf8("94[12] lm, sphere \\(360°\\)"), QString::fromUtf8("ηTM 7[89] lm/W"),
          QString("correlated colour temperature 3000 K"), QString("colour rendering index Ra 82"),
          QString("R9 value 15"), QString::fromUtf8("rated life —"), QString::fromUtf8("EPREL registration number —"),
          QString("directional light source no")})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n" << text.toStdString();
}

TEST(ProductInformationPage, InfoJsonGivesTheSheetsFigures)
{
    const CliRun run = Cli({"info", kStated, "--json"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.out).object()["product_information"].toObject();
    const double total = 300 * std::numbers::pi;
    EXPECT_NEAR(info["useful_flux"].toDouble(), total, 1.5);
    EXPECT_TRUE(info["useful_flux_cone"].isNull());
    EXPECT_EQ(info["on_mode_power"].toDouble(), 12);
    EXPECT_NEAR(info["eta_tm"].toDouble(), total / 12, 0.15);
    EXPECT_EQ(info["energy_class"].toString(), "G");
    EXPECT_EQ(info["cct"].toInt(), 3000);
    EXPECT_EQ(info["ra"].toInt(), 82);
    EXPECT_EQ(info["r9"].toInt(), 15);
    EXPECT_FALSE(info["directional"].toBool());
    EXPECT_TRUE(info["mains"].toBool());
    for (const char *missing : {"life_hours", "life_l", "life_b", "pst_lm", "svm", "eprel"}) {
        EXPECT_TRUE(info.contains(missing)) << missing;
        EXPECT_TRUE(info[missing].isNull()) << missing;
    }
}

}  // namespace
}  // namespace brisel::test
