// brisel-cli datasheet --pages summary: the summary page of every demo product in every language,
// read back with poppler (pdfinfo, pdftotext): its captions, the product's names, the figures
// as info computes them, the address, and every word inside its box.
#include "clirun.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace brisel::test {
namespace {

QString Tool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct SummaryWords {
    const char *option;
    QStringList captions;
};

const SummaryWords kLanguages[] = {
    {"en", {"Summary", "article number", "luminaire flux", "luminaire efficacy", "CIE flux code", "beam angle C0 / C90",
            "dimensions"}},
    {"de", {"Übersicht", "Artikelnummer", "Leuchtenlichtstrom", "Leuchtenlichtausbeute", "CIE-Flusscode",
            "Halbwertswinkel C0 / C90", "Abmessungen"}},
    {"fr", {"Résumé", "référence", "flux du luminaire", "efficacité du luminaire", "code de flux CIE",
            "angle d'ouverture C0 / C90", "dimensions"}},
    {"nl", {"Overzicht", "artikelnummer", "armatuurlichtstroom", "armatuurefficiëntie", "CIE-fluxcode",
            "stralingshoek C0 / C90", "afmetingen"}},
    {"es", {"Resumen", "referencia", "flujo de la luminaria", "eficacia de la luminaria", "código de flujo CIE",
            "ángulo de haz C0 / C90", "dimensiones"}},
};

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

// The words of a page with their boxes (pt), as pdftotext -bbox gives them.
std::vector<Word> PageWords(const QString &pdf, int page)
{
    const QString html = Tool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    std::vector<Word> words;
    auto it = QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re")
                  .globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

class SummaryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dir.filePath("demo.mdb");
        ASSERT_EQ(Cli({"catalogue", "init", db, "--seed"}).code, 0);
        for (const QString &name : QDir(demo).entryList({"*.LDT", "*.IES"}, QDir::Files, QDir::Name))
            files << QDir(demo).filePath(name);
        ASSERT_EQ(files.size(), 4);
        ASSERT_EQ(Cli(QStringList({"catalogue", "import", db}) + files).code, 0);
        ini = dir.filePath("address.ini");
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("USER/1", "Lumen & Co");
        settings.setValue("USER/4", "1000 Brussel");
    }

    const QString demo = QStringLiteral(BRISEL_SOURCE_DIR "/resources/demo");
    QTemporaryDir dir;
    QString db, ini;
    QStringList files;
};

TEST_F(SummaryPage, EveryDemoProductInEveryLanguageHoldsItsFactsInsideTheirBoxes)
{
    // The figures info computes from each file, in list order (the products were imported so).
    std::vector<QJsonObject> info;
    for (const QString &file : files)
        info.push_back(QJsonDocument::fromJson(Cli({"info", file, "--json"}).out).object());
    for (const SummaryWords &language : kLanguages) {
        SCOPED_TRACE(language.option);
        const QString out = dir.filePath(QString("summary_%1.pdf").arg(language.option));
        const CliRun run = Cli({"datasheet", "--catalogue", db, "-o", out, "--pages", "summary", "--language",
                                language.option, "--settings", ini});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString pdfinfo = Tool("pdfinfo", {"-f", "1", "-l", "9", out});
        ASSERT_TRUE(pdfinfo.contains(QRegularExpression("Pages:\\s+4\\n"))) << pdfinfo.toStdString();
        EXPECT_EQ(pdfinfo.count(QRegularExpression("size:\\s+(595.28|595) x (841.89|842)")), 4);  // A4 portrait

        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(page);
            const QJsonObject &figures = info[size_t(page - 1)];
            const QString text = Tool("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                                    QString::number(page), out, "-"})
                                     .simplified();
            for (const QString &caption : language.captions)
                EXPECT_TRUE(text.contains(caption)) << caption.toStdString() << "\n" << text.toStdString();
            for (const char *key : {"luminaire_name", "luminaire_number"})
                EXPECT_TRUE(text.contains(figures[key].toString())) << key;
            EXPECT_TRUE(text.contains("Brisel Lichttechnik GmbH"));  // the manufacturer of the demo files
            EXPECT_TRUE(text.contains(QString::fromUtf8("Lumen & Co · 1000 Brussel")));
            QStringList cie;
            for (const QJsonValue &n : figures["cie_flux_code"].toArray())
                cie << QString::number(n.toInt());
            EXPECT_TRUE(text.contains(cie.join(' '))) << cie.join(' ').toStdString();
            EXPECT_TRUE(text.contains(QString("%1 %").arg(std::lround(figures["lor"].toDouble()))));
            EXPECT_TRUE(text.contains("BUG " + figures["bug"].toString())) << figures["bug"].toString().toStdString();

            // Inside the printable area (the margins of a printer without values of its own: 6.35 mm
            // left, 4.23 mm top and right, 8.47 mm bottom); the facts left of the polar diagram.
            const std::vector<Word> words = PageWords(out, page);
            ASSERT_FALSE(words.empty());
            double factsRight = 0, polarLeft = 595;
            for (const Word &w : words) {
                EXPECT_GE(w.xMin, 17.5) << w.text.toStdString();
                EXPECT_LE(w.xMax, 583.5) << w.text.toStdString();
                EXPECT_GE(w.yMin, 11.5) << w.text.toStdString();
                EXPECT_LE(w.yMax, 818.5) << w.text.toStdString();
                if (w.text == "lm/W" || w.text == "mm")
                    factsRight = std::max(factsRight, w.xMax);
                if (w.text == "cd/klm")
                    polarLeft = std::min(polarLeft, w.xMin);
            }
            EXPECT_GT(factsRight, 0);
            EXPECT_LT(factsRight, polarLeft);
        }
    }
    // The demo downlight by hand: 2000 lm x LOR 84.1 % = 1682 lm at 20 W, 84 lm/W.
    const QString downlight = Tool("pdftotext", {"-layout", "-f", "1", "-l", "1", dir.filePath("summary_en.pdf"), "-"});
    EXPECT_TRUE(downlight.contains("1682 lm")) << downlight.toStdString();
    EXPECT_TRUE(downlight.contains("84 lm/W"));
}

// The catalogue's picture and sketch of a product, from the folders named, on its summary page only.
TEST_F(SummaryPage, PictureAndSketchFromTheNamedFolders)
{
    QDir(dir.path()).mkpath("pictures");
    QDir(dir.path()).mkpath("sketches");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(dir.filePath("pictures/front.png")));
    ASSERT_TRUE(image.save(dir.filePath("sketches/plan.png")));
    CatalogueSql(db, "INSERT INTO tImage (ID_IMG, IMG_NAME) VALUES (7, 'front.png')");
    CatalogueSql(db, "INSERT INTO tSketch (ID_SKT, SKT_NAME) VALUES (8, 'plan.png')");
    CatalogueSql(db, "UPDATE tProdukt SET ID_IMG = 7, ID_SKT = 8 WHERE ID_PROD = 2");
    const QString out = dir.filePath("pictures.pdf");
    ASSERT_EQ(Cli({"datasheet", "--catalogue", db, "--keys", "1,2", "-o", out, "--pages", "summary,polar", "--pictures",
                   dir.filePath("pictures"), "--sketches", dir.filePath("sketches")})
                  .code,
              0);
    // page num type ...: the two pictures, both on page 3 (product 2's summary).
    const QStringList images = Tool("pdfimages", {"-list", out}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(images.size(), 2);
    for (const QString &line : images)
        EXPECT_EQ(line.simplified().section(' ', 0, 0), "3") << line.toStdString();
}

}  // namespace
}  // namespace brisel::test
