// The light-source data a file's texts state: each row a text and what it states, or that it
// states nothing beyond doubt.
#include "photometry/formats/lightsourcetext.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"

#include <gtest/gtest.h>

#include <string>

namespace brisel {
namespace {

struct TextCase {
    const char *text;
    std::optional<int> cct, ra, r9;
};

TEST(LightSourceText, WhatATextStates)
{
    const std::optional<int> none;
    const TextCase cases[] = {
        {"LED 3000 K", 3000, none, none},
        {"LED 4000K Ra80 R9 20", 4000, 80, 20},
        {"CCT 2700, CRI 90", 2700, 90, none},
        {"cct: 6500 k / cri=95 / r9: -12", 6500, 95, -12},
        {"Ra 80, R9=0", none, 80, 0},
        // Words, colour codes and numbers without a name or unit state nothing.
        {"LED warm white", none, none, none},
        {"LED 830", none, none, none},
        {"T5 54W/840 Ra 1B", none, none, none},
        {"HIT 70W 3000", none, none, none},
        // Bounds and ranges state no single value.
        {"Ra > 80, R9 >= 0", none, none, none},
        {"CRI 80+", none, none, none},
        {"CRI 80 min., R9 20 (max)", none, none, none},
        {"Ra 80-90", none, none, none},
        {"tunable 2700-6500 K", none, none, none},
        {"2700 K to 6500 K", none, none, none},
        // Two different values of one quantity: neither is taken, the others are.
        {"3000 K or 4000 K, Ra 80", none, 80, none},
        {"3000 K, CCT 3000", 3000, none, none},
        // Out of range, or part of another word or number.
        {"500 K", none, none, none},
        {"25000 K", none, none, none},
        {"Ra 120 R9 -150", none, none, none},
        {"R90 Para 80 AURA90 1.3000 K", none, none, none},
        {"12 KW 3000 KWh", none, none, none},
    };
    for (const TextCase &c : cases) {
        const StatedLightSource stated = ParseLightSourceText(c.text);
        EXPECT_EQ(stated.cctKelvin, c.cct) << c.text;
        EXPECT_EQ(stated.ra, c.ra) << c.text;
        EXPECT_EQ(stated.r9, c.r9) << c.text;
    }
}

TEST(LightSourceText, IesKeywordsAndEulumdatLampFields)
{
    // IES: [LAMP] and [LAMPCAT] texts and the user keywords; [LUMINAIRE] and the rest are not read.
    const std::string ies = "IESNA:LM-63-2002\n[LUMINAIRE] Spot Ra 70\n[LAMP] LED 3000 K\n[LAMPCAT] CRI 90\n"
                            "[_R9] 25\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n100 50\n";
    PhotometricRecord record;
    ASSERT_TRUE(record.LoadFromStream(ies, lfIes95));
    StatedLightSource stated = StatedInFile(record, ies);
    EXPECT_EQ(stated.cctKelvin, 3000);
    EXPECT_EQ(stated.ra, 90);
    EXPECT_EQ(stated.r9, 25);
    const std::string userOnly = "IESNA:LM-63-2002\n[_CCT] 4000\n[_RA] 82\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n100 50\n";
    ASSERT_TRUE(record.LoadFromStream(userOnly, lfIes95));
    stated = StatedInFile(record, userOnly);
    EXPECT_EQ(stated.cctKelvin, 4000);
    EXPECT_EQ(stated.ra, 82);

    // EULUMDAT: the colour fields name their quantity, so a bare number there states it; a
    // colour rendering group does not.
    record = PhotometricRecord();
    record.Format = lfEulumdat;
    const struct {
        const char *colour, *rendering;
        std::optional<int> cct, ra;
    } fields[] = {{"4000 K", "Ra80", 4000, 80}, {"3000", "85", 3000, 85}, {"830", "1B", std::nullopt, std::nullopt},
                  {"warm white", "4", std::nullopt, std::nullopt}};
    for (const auto &f : fields) {
        record.LampSets[0].Colour = f.colour;
        record.LampSets[0].ColourRendering = f.rendering;
        stated = StatedInFile(record, "");
        EXPECT_EQ(stated.cctKelvin, f.cct) << f.colour;
        EXPECT_EQ(stated.ra, f.ra) << f.rendering;
    }
}

}  // namespace
}  // namespace brisel
