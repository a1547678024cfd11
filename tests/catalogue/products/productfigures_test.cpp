/*
 * Checks the figures shown for catalogue products: the LFEC class mapping, the efficacy class and
 * luminaire efficacy arithmetic, the reduction of stored picture names to a file inside their
 * folder, and the loading of a product's photometric record and figures from a catalogue. The
 * record tests share a fixture that creates a catalogue file with one product made from spot.ies.
 * That product has a lamp of 6600 lm and 70 W used twice. The fixture also imports a second
 * distribution, which tests may set as the product's changed one.
 */
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/folderfile.h"
#include "catalogue/products/productfigures.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/record/photometricrecord.h"
#include "output/diagrams/diagramtext.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::TestData;

TEST(ProductFiguresTest, LfecClassesFollowTheStoredUtilisationFactor)
{
    // Stored values 0 to 30 give class 0 and 31 to 33 give class 10; higher ranges give lower
    // classes, down to 1 from 80 on, 255 included.
    const std::pair<int, int> cases[] = {{0, 0},  {30, 0}, {31, 10}, {33, 10}, {34, 9}, {38, 9}, {39, 8}, {44, 7},
                                         {48, 6}, {53, 5}, {58, 5},  {59, 4},  {65, 3}, {72, 2}, {79, 2}, {80, 1},
                                         {255, 1}};
    for (const auto &[stored, lfec] : cases)
        EXPECT_EQ(LfecClass(stored), lfec) << stored;
}

TEST(ProductFiguresTest, TheEfficacyClassIsTheBestLimitReachedInTheRowOfTheLuminaireType)
{
    // Only rows 2 and 3 are set; row 0 keeps its defaults. The first of the six limits reached
    // gives A to F, and G when none is reached: in row 2, 44 first reaches 30, the fourth limit,
    // giving D, and 45 reaches the third, giving C.
    LefSettings limits;
    limits.Limits[2] = {90, 60, 45, 30, 20, 10};
    limits.Limits[3] = {90, 60, 45, 30, 20, 0};
    const struct {
        int type, efficacy;
        QChar letter;
    } cases[] = {
        {0, 0, u'G'},   {0, 12, u'F'},  {0, 17, u'E'}, {0, 50, u'B'}, {0, 100, u'A'},  // limits are inclusive
        {2, 44, u'D'},  {2, 45, u'C'},  {3, 0, u'F'},                                  // a limit of 0 is reached by 0
        {4, 100, u'G'}, {-1, 100, u'G'}, {255, 100, u'G'},                             // no row for the type
    };
    for (const auto &c : cases)
        EXPECT_EQ(EfficacyClass(limits, c.type, c.efficacy), c.letter) << c.type << " " << c.efficacy;

    // The cases fit flux times count times the third argument as a percentage, over watts: 1200 x
    // 2 x 0.75 / 30 = 60; zero watts give 0.
    EXPECT_EQ(LuminaireEfficacy(1200, 2, 75.0, 30), 60);
    EXPECT_EQ(LuminaireEfficacy(1200, 2, 75.0, 0), 0);
    // Not rounded, and of the watts with their decimals: 2000 lm at 17.6 W, not at 18 W.
    EXPECT_DOUBLE_EQ(LuminaireEfficacy(1000, 1, 62.5, 10), 62.5);
    EXPECT_DOUBLE_EQ(LuminaireEfficacy(2000, 1, 100.0, 17.6), 2000 / 17.6);
    EXPECT_EQ(EfficacyClass(LefSettings{}, 0, 99.96), u'B');  // the limit of A is 100, not what rounds to it
}

TEST(ProductFiguresTest, StoredPictureNamesStayInsideTheirFolder)
{
    // Directory parts, drive letters and surrounding spaces are removed; a name that is only ..,
    // ends in a separator or is empty gives an empty path.
    const std::pair<QString, QString> cases[] = {
        {"LUM1.JPG", "/img/LUM1.JPG"},
        {"..\\..\\etc\\passwd", "/img/passwd"},
        {"../../etc/passwd", "/img/passwd"},
        {"C:\\PICS\\LUM2.BMP", "/img/LUM2.BMP"},
        {"D:LUM3.PNG", "/img/LUM3.PNG"},
        {" LUM4.WMF ", "/img/LUM4.WMF"},
        {"..", ""},
        {"PICS\\", ""},
        {"", ""},
    };
    for (const auto &[stored, file] : cases)
        EXPECT_EQ(FolderFile("/img", stored), file) << stored.toStdString();
}

class ProductRecordTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    int product = 0;
    int measured = 0;
    int changed = 0;
    SetupData setup;

    void SetUp() override
    {
        CreateCatalogue(dir.filePath("BRSL32.MDB"));
        dm = std::make_unique<Catalogue>(dir.filePath("BRSL32.MDB"), sink);
        product = dm->CreateProductFromFile(TestData("catalogue/spot.ies"));
        // measured is the distribution the product was created with; changed is imported but not
        // linked until SetChanged stores it.
        measured = ReadColumn("ID_LVKORI").toInt();
        changed = dm->ImportDistributionFile(TestData("ldt/isym3_dc15.ldt"));
        CatalogueRow lamp{{"LAMP_NAME", "HIT 70W"}, {"LAMP_FLUX", 6600}, {"LAMP_FW", "1B"}, {"LAMP_TC", "3000 K"},
                          {"LAMP_WATT", 70}};
        const int lampKey = dm->SaveRow(CatalogueTable::Lamp, lamp);
        // Width 0 with length 300 makes the luminaire round, and system power 160 differs from the
        // lamps' 2 x 70 W, so tests can tell which wattage was used.
        CatalogueRow row{{"ID_PROD", product}, {"ID_LAMP", lampKey},    {"PR_LAMPNO", 2},    {"PR_SYSPOWER", 160},
                         {"PR_LTYP", 1},       {"PR_NAME", "Spot <b>"}, {"PR_LEN", 300},     {"PR_WID", 0},
                         {"PR_LLEN", 200},     {"PR_LWID", 100},        {"PR_HGT", 90},      {"PR_FNAME", "SPOT"}};
        dm->SaveRow(CatalogueTable::Product, row);
    }

    QVariant ReadColumn(const char *column)
    {
        return ScalarSql(dm->MainDB(), QString("SELECT %1 FROM tProdukt WHERE ID_PROD = ?").arg(column), {product});
    }
    void SetChanged(int key)
    {
        CatalogueRow row{{"ID_PROD", product}, {"ID_LVK", key}};
        dm->SaveRow(CatalogueTable::Product, row);
    }
    // Built from the stored columns each time, so the inputs follow whatever the last SetChanged
    // saved.
    ProductFigureInputs Inputs()
    {
        return {ReadColumn("ID_LVK").toInt(),    ReadColumn("ID_LVKORI").toInt(),   ReadColumn("ID_LAMP").toInt(),
                ReadColumn("PR_LAMPNO").toInt(), ReadColumn("PR_SYSPOWER").toInt(), ReadColumn("PR_LTYP").toInt(),
                std::nullopt,                    true};
    }
};

TEST_F(ProductRecordTest, FiguresComeFromTheChangedDistributionOrElseTheMeasuredOne)
{
    PhotometricRecord record;
    // Without a changed distribution the record comes from the measured one; the expected efficacy
    // uses the record's LOR, two lamps of 6600 lm, 160 W and the class row of type 1.
    SetChanged(0);
    ProductFigures figures = LoadProductFigures(*dm, Inputs(), setup, record);
    ASSERT_TRUE(figures.valid);
    EXPECT_EQ(record.CatalogueId, measured);
    EXPECT_NEAR(figures.lor, record.LOR, 1e-9);
    EXPECT_GT(figures.lor, 0.0);
    EXPECT_EQ(figures.efficacy, LuminaireEfficacy(6600, 2, record.LOR, 160));
    EXPECT_EQ(figures.efficacyClass, EfficacyClass(setup.lef, 1, figures.efficacy));

    SetChanged(changed);
    figures = LoadProductFigures(*dm, Inputs(), setup, record);
    ASSERT_TRUE(figures.valid);
    EXPECT_EQ(record.CatalogueId, changed);
}

TEST_F(ProductRecordTest, TheFiguresCarryTheFindingsOfTheStoredFile)
{
    PhotometricRecord record;
    // This file's header LOR disagrees with its intensities; the figure takes the integrated 99.9
    // % and the finding is reported.
    SetChanged(dm->ImportDistributionFile(TestData("checks/lor.ldt")));
    const ProductFigures figures = LoadProductFigures(*dm, Inputs(), setup, record);
    EXPECT_EQ(figures.checks,
              QStringList{"warning lor: light output ratio: the header says 0.3 %, the intensities give 99.9 %"});
    EXPECT_NEAR(figures.lor, 99.9, 0.05);  // the integral, not the header

    // In the window's language, as the program looks its texts up.
    QTemporaryDir folder;
    const QString messages = folder.filePath("KVRLANG.BMG");
    // The table is opened from a copy with owner read and write rights; afterwards the lookup is
    // reset and the table closed, so later tests get the untranslated text.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISEL_SOURCE_DIR "/resources/KVRLANG.BMG"), messages));
    QFile::setPermissions(messages, QFile::ReadOwner | QFile::WriteOwner);
    OpenMessageTable(messages, NullMessageSink::Instance());
    SetDiagramMessageLookup(GetMessage);
    const QStringList german = LoadProductFigures(*dm, Inputs(), setup, record).checks;
    SetDiagramMessageLookup({});
    CloseMessageTable(false);
    EXPECT_EQ(german, QStringList{QString::fromUtf8(
                          "Warnung lor: Leuchtenbetriebswirkungsgrad: der Kopf nennt 0.3 %, die Lichtstärken ergeben 99.9 %")});
}

TEST_F(ProductRecordTest, AProductWithoutDistributionClearsTheRecordItLeavesBehind)
{
    PhotometricRecord record;
    // A first valid load fills record, so the loop can check that a failed load clears what it
    // left behind.
    ASSERT_TRUE(LoadProductFigures(*dm, Inputs(), setup, record).valid);
    ASSERT_TRUE(record.Valid);

    // 0 means no measured distribution, and 4711 is a key expected to find nothing; both give
    // invalid figures of class G and an emptied record.
    for (const int missing : {0, 4711}) {
        ProductFigureInputs inputs = Inputs();
        inputs.changedDistribution = 0;
        inputs.measuredDistribution = missing;
        const ProductFigures figures = LoadProductFigures(*dm, inputs, setup, record);
        EXPECT_FALSE(figures.valid);
        EXPECT_EQ(figures.efficacyClass, u'G');
        EXPECT_FALSE(record.Valid);
        EXPECT_EQ(record.Mc, 0);
        EXPECT_EQ(record.LOR, 0.0f);
    }
}

// Without a system power the record takes the lamps' power: two lamps of 70 W.
TEST_F(ProductRecordTest, WithoutASystemPowerTheLampsGiveTheWattage)
{
    // With system power 0 the wattage is the lamps' total: 2 x 70 W = 140.
    CatalogueRow row{{"ID_PROD", product}, {"PR_SYSPOWER", 0}};
    dm->SaveRow(CatalogueTable::Product, row);
    PhotometricRecord record;
    ASSERT_TRUE(LoadProductRecord(*dm, product, record, false));
    EXPECT_EQ(record.LampSets[0].Wattage, 140);
}

TEST_F(ProductRecordTest, TheRecordOfAProductCarriesTheProductsOwnData)
{
    PhotometricRecord record;
    SetChanged(changed);
    ASSERT_TRUE(LoadProductRecord(*dm, product, record, true));
    EXPECT_EQ(record.CatalogueId, changed);
    EXPECT_TRUE(record.FluxDone);
    EXPECT_GT(record.Imax, 0.0f);
    EXPECT_EQ(record.LuminaireName.Str(), "Spot <b>");
    EXPECT_EQ(record.ShortFileName.Str(), "SPOT");
    EXPECT_EQ(record.LampSetCount, 1);
    EXPECT_EQ(record.LampSets[0].LampType.Str(), "HIT 70W");
    EXPECT_EQ(record.LampSets[0].Count, 2);
    EXPECT_EQ(record.LampSets[0].Wattage, 160);  // the system power
    // Total flux is lamp flux times lamp count: 6600 x 2.
    EXPECT_EQ(record.LampSets[0].TotalFlux, 13200.0f);
    EXPECT_EQ(record.LampSets[0].Colour.Str(), "3000 K");
    EXPECT_EQ(record.LampSets[0].ColourRendering.Str(), "1B");
    // Without a width the length is the diameter; the luminous area has both.
    EXPECT_EQ(record.LuminaireDims[dDiameter], 300);
    EXPECT_EQ(record.LuminaireDims[dLength], 0);
    EXPECT_EQ(record.LuminaireDims[dHeight], 90);
    EXPECT_EQ(record.LuminousDims[dLength], 200);
    EXPECT_EQ(record.LuminousDims[dWidth], 100);
    EXPECT_EQ(record.LuminousDims[dDiameter], 0);
    EXPECT_EQ(record.CompanyIdent.Str(), "LuxWerk");

    // An unknown product key returns false and leaves the record invalid.
    EXPECT_FALSE(LoadProductRecord(*dm, 4711, record, true));
    EXPECT_FALSE(record.Valid);
}

}  // namespace
}  // namespace brisel
