#include "catalogue/products/figurestore.h"
#include "catalogue/products/productchange.h"
#include "catalogue/cataloguefixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::TestData;

class FigureStoreTest : public test::CatalogueFixture {
protected:
    int ImportCheckFixture(const char *name)
    {
        return dm->CreateProductFromFile(TestData(QStringLiteral("checks/") + QLatin1String(name)));
    }

    QVariant Figure(int product, const char *column)
    {
        return test::Value(dm->Connection(), QStringLiteral("SELECT %1 FROM tFigures WHERE ID_PROD = ?").arg(QLatin1String(column)),
                           {product});
    }

    // Every row of tFigures as text, in key order.
    QString Rows()
    {
        QString rows;
        QSqlQuery query = RunSql(dm->MainDB(), QStringLiteral("SELECT * FROM tFigures ORDER BY ID_PROD"));
        while (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                rows += (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString()) + u'|';
            rows += u'\n';
        }
        return rows;
    }
};

// A Lambertian downlight, I = 318.3 cos(gamma) cd/klm, 100 % down, LOR 100 %: half the maximum at
// 60 degrees, a tenth at acos(0.1) = 84.26 degrees; the flux within gamma is sin^2(gamma) of it,
// so the CIE flux code is 44 75 94 100 100.
TEST_P(FigureStoreTest, AnImportedLambertianDownlightHasItsAnalyticFigures)
{
    const int product = ImportCheckFixture("clean_downlight.ldt");
    ASSERT_GT(product, 0);
    EXPECT_NEAR(Figure(product, "FIG_LOR").toDouble(), 100, 0.5);
    EXPECT_NEAR(Figure(product, "FIG_DOWN").toDouble(), 100, 1e-3);
    EXPECT_NEAR(Figure(product, "FIG_IMAX").toDouble(), 1000 / M_PI, 0.01);
    for (const char *beam : {"FIG_BEAM0", "FIG_BEAM90"})
        EXPECT_NEAR(Figure(product, beam).toDouble(), 120, 0.2) << beam;
    for (const char *field : {"FIG_FIELD0", "FIG_FIELD90"})
        EXPECT_NEAR(Figure(product, field).toDouble(), 2 * std::acos(0.1) * 180 / M_PI, 0.2) << field;
    const int code[] = {44, 75, 94, 100, 100};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Figure(product, QStringLiteral("FIG_CIE%1").arg(i + 1).toLatin1()).toDouble(), code[i], 1) << i;
    EXPECT_EQ(Figure(product, "FIG_WARN").toDouble(), 0);
    // Symmetric: both views alike, a value a table of a downlight of that size gives.
    const double ugr0 = Figure(product, "FIG_UGR0").toDouble(), ugr90 = Figure(product, "FIG_UGR90").toDouble();
    EXPECT_NEAR(ugr0, ugr90, 0.05);
    EXPECT_GT(ugr0, 10);
    EXPECT_LT(ugr0, 35);
    // The import assigns the file's lamp, one of 3000 lm at 25 W: 3000 lm x LOR 100 % from the
    // luminaire, 3000 / 25 = 120 lm/W, and so a class.
    EXPECT_NEAR(Figure(product, "FIG_FLUX").toDouble(), 3000, 15);
    EXPECT_NEAR(Figure(product, "FIG_LMW").toDouble(), 120, 0.6);
    EXPECT_FALSE(Figure(product, "FIG_LEF").toString().isEmpty());
    // 3000 lm, half of it on each side: BM 1500 (sin^2 60 - sin^2 30) = 750 lm (up to 1000:
    // B1), BH 1500 (sin^2 80 - sin^2 60) = 330 lm (B1) and FVH 1500 cos^2 80 = 45 lm (G1),
    // nothing up (U0).
    // Three quarters of the flux within the 120 degree cone: not directional, so eta_TM is
    // 3000 lm / 25 W = 120 lm/W, class E (110 to 135).
    EXPECT_EQ(Figure(product, "FIG_BUGB").toInt(), 1);
    EXPECT_EQ(Figure(product, "FIG_BUGU").toInt(), 0);
    EXPECT_EQ(Figure(product, "FIG_BUGG").toInt(), 1);
    EXPECT_EQ(Figure(product, "FIG_ECLASS").toString(), "E");
    EXPECT_NEAR(Figure(product, "FIG_ETATM").toDouble(), 120, 0.6);
    EXPECT_TRUE(Figure(product, "FIG_NEMAH").isNull());  // no floodlight

    // Stated directional, its beam angle of 120 degrees puts the 120 degree cone's three
    // quarters to use: 2250 lm / 25 W x 1.176 = 105.8 lm/W, class F; not on mains, x 1.089.
    const struct {
        int directional, mains;
        double etaTm;
        const char *energyClass;
    } stated[] = {{1, 1, 2250.0 / 25 * 1.176, "F"}, {1, 0, 2250.0 / 25 * 1.089, "F"}, {0, 0, 3000.0 / 25 * 0.926, "E"}};
    for (const auto &c : stated) {
        RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_DIRL = ?, PR_MAINS = ? WHERE ID_PROD = ?",
               {c.directional, c.mains, product});
        StoreProductFigures(*dm, product);
        EXPECT_NEAR(Figure(product, "FIG_ETATM").toDouble(), c.etaTm, 0.6) << c.directional << c.mains;
        EXPECT_EQ(Figure(product, "FIG_ECLASS").toString(), c.energyClass) << c.directional << c.mains;
    }
}

TEST_P(FigureStoreTest, AFileWithAFaultCountsItsWarning)
{
    const int product = ImportCheckFixture("lor.ldt");  // the header LOR says 0.3 %
    EXPECT_EQ(Figure(product, "FIG_WARN").toDouble(), 1);
}

// The lamp, its number and the system power make the flux, the efficacy and its class: the
// default limits give A from 100 lm/W, B from 50.
TEST_P(FigureStoreTest, SavesAndChangesOfAProductRecomputeItsFigures)
{
    const int product = ImportCheckFixture("clean_downlight.ldt");
    CatalogueRow lamp{{"LAMP_NAME", "LED 3000"}, {"LAMP_FLUX", 3000}};
    const int lampKey = dm->SaveRow(CatalogueTable::Lamp, lamp);
    CatalogueRow row{{"ID_PROD", product}, {"ID_LAMP", lampKey}, {"PR_LAMPNO", 1}, {"PR_SYSPOWER", 25}, {"PR_LTYP", 0}};
    dm->SaveRow(CatalogueTable::Product, row);
    const double lor = Figure(product, "FIG_LOR").toDouble();
    EXPECT_NEAR(Figure(product, "FIG_FLUX").toDouble(), 3000 * lor / 100, 1e-6);
    EXPECT_NEAR(Figure(product, "FIG_LMW").toDouble(), 120, 1);
    EXPECT_EQ(Figure(product, "FIG_LEF").toString(), "A");

    ASSERT_TRUE(ApplyProductChange(*dm, product, {{"PR_LAMPNO", 2}, {"PR_SYSPOWER", 100}}));
    EXPECT_NEAR(Figure(product, "FIG_FLUX").toDouble(), 6000 * lor / 100, 1e-6);
    EXPECT_NEAR(Figure(product, "FIG_LMW").toDouble(), 60, 1);
    EXPECT_EQ(Figure(product, "FIG_LEF").toString(), "B");

    // A lamp of another flux changes every product that has it.
    lamp["LAMP_FLUX"] = 1500;
    dm->SaveRow(CatalogueTable::Lamp, lamp);
    EXPECT_NEAR(Figure(product, "FIG_FLUX").toDouble(), 3000 * lor / 100, 1e-6);
    EXPECT_EQ(Figure(product, "FIG_LEF").toString(), "C");  // 30 lm/W
}

// The efficacy divides by the watts the file states, decimals and all, and a file naming no lamp
// type gives the flux of its lamp set: by hand, lamp flux / watts at a LOR of 100 %, and the class
// of that (A from 100 lm/W).
TEST_P(FigureStoreTest, EfficacyOfTheStatedWattsAndLampFlux)
{
    struct Case {
        const char *fixture;
        double lampFlux, watts;
        const char *lef;
    } cases[] = {
        {"watts_17_6.ldt", 2000, 17.6, "A"},     // 113.6 lm/W, not 2000 / 18 = 111.1
        {"watts_5_7.ldt", 579, 5.7, "A"},        // 101.6 lm/W, not 579 / 6 = 96.5 of class B
        {"no_lamp_type.ldt", 5134, 60.22, "B"},  // 85.3 lm/W, where none was stored
    };
    for (const Case &c : cases) {
        const int product = ImportCheckFixture(c.fixture);
        ASSERT_GT(product, 0) << c.fixture;
        EXPECT_NEAR(Figure(product, "FIG_FLUX").toDouble(), c.lampFlux, 0.005 * c.lampFlux) << c.fixture;
        EXPECT_NEAR(Figure(product, "FIG_LMW").toDouble(), c.lampFlux / c.watts, 0.005 * c.lampFlux / c.watts) << c.fixture;
        EXPECT_EQ(Figure(product, "FIG_LEF").toString(), c.lef) << c.fixture;
    }
}

// No UGR figure where the formula does not hold (below 10: a 1 lm lamp) nor without a luminous
// area (a point source, which the checks name); the other figures stay.
TEST_P(FigureStoreTest, NoUgrFigureBelowTenOrWithoutALuminousArea)
{
    const int faint = ImportCheckFixture("faint.ldt");
    const int point = dm->CreateProductFromFile(TestData(QStringLiteral("ies/point_source.ies")));
    for (const int product : {faint, point}) {
        ASSERT_GT(product, 0);
        EXPECT_FALSE(Figure(product, "FIG_LOR").isNull()) << product;
        for (const char *ugr : {"FIG_UGR0", "FIG_UGR90"})
            EXPECT_TRUE(Figure(product, ugr).isNull()) << product << " " << ugr << " " << Figure(product, ugr).toDouble();
    }
    EXPECT_EQ(Figure(point, "FIG_WARN").toDouble(), 1);  // no-luminous-area
}

TEST_P(FigureStoreTest, RefreshingRebuildsEveryRowTheSameWayAndReportsProgress)
{
    ImportCheckFixture("clean_downlight.ldt");
    ImportCheckFixture("uplight.ldt");
    CatalogueRow bare{{"PR_QVNO", "NO-LVK"}, {"PR_DELE", 0}};
    const int withoutDistribution = dm->SaveRow(CatalogueTable::Product, bare);
    const QString saved = Rows();
    EXPECT_TRUE(Figure(withoutDistribution, "FIG_LOR").isNull());
    EXPECT_EQ(test::Value(dm->Connection(), QStringLiteral("SELECT count(*) FROM tFigures WHERE ID_PROD = ?"),
                          {withoutDistribution}).toInt(), 1);

    RunSql(dm->MainDB(), QStringLiteral("DELETE FROM tFigures"));  // a catalogue made before the table
    std::vector<std::pair<int, int>> reports;
    EXPECT_EQ(RefreshAllFigures(*dm, [&](int done, int total) { reports.emplace_back(done, total); return true; }), 3);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(Rows(), saved);
    RefreshAllFigures(*dm);
    EXPECT_EQ(Rows(), saved);
}

BRISEL_ON_BOTH_ENGINES(FigureStoreTest);

}  // namespace
}  // namespace brisel
