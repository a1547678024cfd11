// A product's light-source data: each value the product's own where it has one, else its lamp's.
#include "catalogue/products/lightsourcedata.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(LightSourceData, TheProductOverridesItsLampValueByValue)
{
    const CatalogueRow lamp{{"LAMP_CCT", 3000}, {"LAMP_RA", 80},   {"LAMP_R9", -4},      {"LAMP_LIFE", 50000},
                            {"LAMP_LIFEL", 80}, {"LAMP_LIFEB", 10}, {"LAMP_PST", 0.5},   {"LAMP_SVM", 0.4},
                            {"LAMP_EPREL", " 123456 "}};
    // A product of its own nothing: empty texts and NULLs inherit.
    LightSourceData data = ResolveLightSource(lamp, {{"PR_CCT", QVariant()}, {"PR_EPREL", ""}});
    EXPECT_EQ(data.cctKelvin, 3000);
    EXPECT_EQ(data.ra, 80);
    EXPECT_EQ(data.r9, -4);
    EXPECT_EQ(data.lifeHours, 50000);
    EXPECT_EQ(data.lifeL, 80);
    EXPECT_EQ(data.lifeB, 10);
    EXPECT_EQ(data.pstLM, 0.5);
    EXPECT_EQ(data.svm, 0.4);
    EXPECT_EQ(data.eprel, "123456");
    EXPECT_FALSE(data.directional.has_value());
    EXPECT_TRUE(data.mainsOperated);

    // Values of its own, 0 among them, replace the lamp's one by one.
    data = ResolveLightSource(lamp, {{"PR_CCT", 4000}, {"PR_R9", 0}, {"PR_SVM", 0.0}, {"PR_EPREL", "987"},
                                     {"PR_DIRL", 1}, {"PR_MAINS", 0}});
    EXPECT_EQ(data.cctKelvin, 4000);
    EXPECT_EQ(data.ra, 80);
    EXPECT_EQ(data.r9, 0);
    EXPECT_EQ(data.svm, 0.0);
    EXPECT_EQ(data.eprel, "987");
    EXPECT_EQ(data.directional, true);
    EXPECT_FALSE(data.mainsOperated);
    EXPECT_EQ(ResolveLightSource(lamp, {{"PR_DIRL", 0}}).directional, false);

    // Without a lamp only the product's values are there.
    data = ResolveLightSource({}, {{"PR_RA", 90}});
    EXPECT_EQ(data.ra, 90);
    EXPECT_FALSE(data.cctKelvin || data.lifeHours || data.pstLM);
    EXPECT_TRUE(data.eprel.empty());
}

}  // namespace
}  // namespace brisel
