// The data checks: each rule fires on its fixture (tests/data/checks, made by generate.py
// there) and no rule fires on the clean files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "photometry/checks/datachecks.h"
#include "photometry/checks/lampefficacy.h"
#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"

using namespace brisel;
using namespace brisel::test;

namespace {

std::vector<CheckFinding> CheckFixture(const std::string &name)
{
    PhotometricRecord record;
    EXPECT_TRUE(record.LoadFromFile(FixturePath("checks/" + name + ".ldt"))) << name;
    return CheckRecord(record);
}

std::string Ids(const std::vector<CheckFinding> &findings)
{
    std::string ids;
    for (const CheckFinding &f : findings)
        ids += std::string(f.Rule->Id) + ": " + f.Message + "\n";
    return ids;
}

const CheckFinding *Find(const std::vector<CheckFinding> &findings, const std::string &id)
{
    const auto it = std::find_if(findings.begin(), findings.end(), [&](const CheckFinding &f) { return f.Rule->Id == id; });
    return it == findings.end() ? nullptr : &*it;
}

TEST(DataChecks, CleanFilesGiveNoFinding)
{
    for (const char *name : {"clean_downlight", "clean_asymmetric"})
        EXPECT_EQ(Ids(CheckFixture(name)), "") << name;
}

// Each rule with its fixture and a part of the message that names the values.
TEST(DataChecks, EachRuleFiresOnItsFixture)
{
    const struct {
        const char *fixture;
        const char *rule;
        const char *inMessage;
    } cases[] = {
        {"no_light", "no-light", "every intensity is 0"},
        {"lor", "lor", "the header says 0.3 %, the intensities give 99."},
        {"downward", "downward", "the header says 50.0 %, the intensities give 80."},
        {"lamp_flux", "lamp-flux", "light output ratio of 149."},
        {"lamp_flux_zero", "lamp-flux", "lamp set 1 is 0 lm"},
        {"no_lamp_set", "lamp-flux", "the file states no lamp set"},
        {"uplight", "uplight", "the intensities send 2.4 %"},
        {"stray_light", "stray-light", "upward flux 0.25 %"},
        {"stray_light_faint", "stray-light", "upward flux < 0.01 % of the luminaire flux"},
        {"gamma_range", "gamma-range", "sends 30.0 % of the flux upward"},
        {"nadir", "nadir", "200.0 cd/klm at C 0.0\xC2\xB0, 250.0 cd/klm at C 90.0\xC2\xB0"},
        {"symmetry", "symmetry", "Ityp 1"},
        {"negative", "negative", "1 negative intensities set to 0 on reading (first at C 0, gamma 90: -0.5)"},
        {"grid_header", "grid-header", "Mc 20 planes of Dc 15.0\xC2\xB0 make 300.0\xC2\xB0"},
        {"grid_header", "grid-header", "C angle 2 is listed as 10.0\xC2\xB0 where Dc 15.0\xC2\xB0 puts 15.0\xC2\xB0"},
        {"grid_header", "grid-header", "gamma angle 2 (5.0\xC2\xB0) lies 5.0\xC2\xB0 after the one before, not Dg 2.5\xC2\xB0"},
        {"duplicate_angle", "duplicate-angle", "gamma angles 3 and 4 are both 10.0\xC2\xB0"},
        {"plane_360", "plane-360", "differ by up to 0.0 cd/klm"},
        {"luminous_area", "luminous-area", "luminous area 700 x 700 mm is larger than the luminaire 600 x 600 mm"},
        {"no_luminous_area", "no-luminous-area", "no luminance and no UGR"},
        {"efficacy", "efficacy", "5200 lm at 25 W is 208.0 lm/W, outside the 22 to 104 lm/W of fluorescent lamps"},
        {"efficacy_limit", "efficacy-limit", "3000.0 lm/W, above the 683 lm/W"},
    };
    std::set<std::string> covered;
    for (const auto &c : cases) {
        const std::vector<CheckFinding> findings = CheckFixture(c.fixture);
        bool found = false;
        for (const CheckFinding &f : findings)
            found = found || (f.Rule->Id == std::string(c.rule) && f.Message.find(c.inMessage) != std::string::npos);
        EXPECT_TRUE(found) << c.fixture << " should give " << c.rule << " with \"" << c.inMessage << "\"; gave\n"
                           << Ids(findings);
        covered.insert(c.rule);
    }
    for (const CheckRule &rule : CheckRules())
        EXPECT_TRUE(covered.count(rule.Id)) << "no fixture for " << rule.Id;
}

// A message in parts, for translations: its key, its English text with the places of the
// arguments, the arguments, a lamp kind marked as a term that translations replace.
TEST(DataChecks, MessagesComeInPartsForTranslations)
{
    const std::vector<CheckFinding> findings = CheckFixture("efficacy");
    const CheckFinding *efficacy = Find(findings, "efficacy");
    ASSERT_NE(efficacy, nullptr);
    EXPECT_STREQ(efficacy->Parts.Key, "efficacy");
    std::vector<std::string> values;
    for (const MessageArgument &argument : efficacy->Parts.Arguments)
        values.push_back(argument.Text);
    EXPECT_EQ(FillMessageText(efficacy->Parts.Text, values), efficacy->Message);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[7], "fluorescent");
    EXPECT_TRUE(efficacy->Parts.Arguments[7].Term);
    EXPECT_FALSE(efficacy->Parts.Arguments[4].Term);
    EXPECT_EQ(FillMessageText("%8: %5 lm/W", values), "fluorescent: 208.0 lm/W");
    // A per cent sign of the text and a place without an argument stand as they are.
    EXPECT_EQ(FillMessageText("%1 % of %2, %3 and %x", {"5", "10"}), "5 % of 10, %3 and %x");
}

TEST(DataChecks, FixturesStayWithinTheirFault)
{
    // The symmetric sibling of a rule's fault must not set it off: the clean files' planes
    // hold 20 % differences that only the Ityp 1 claim makes a fault, and uplight of 2.4 %
    // is no stray light.
    EXPECT_EQ(Find(CheckFixture("clean_asymmetric"), "symmetry"), nullptr);
    const auto uplight = CheckFixture("uplight");
    EXPECT_EQ(Find(uplight, "stray-light"), nullptr);
    EXPECT_EQ(Find(uplight, "downward"), nullptr);
}

TEST(DataChecks, HeaderValuesAreReadBeforeTheRecordIsEvaluated)
{
    PhotometricRecord record;
    ASSERT_TRUE(record.LoadFromFile(FixturePath("checks/lor.ldt")));
    EXPECT_FLOAT_EQ(record.LOR, 0.3f);
    CheckRecord(record);
    // The record is evaluated as every record in use: the integral replaces the header value,
    // and a Lambertian 318.3 cd/klm at nadir is pi * 318.3 = 1000 lm per 1000 lm.
    EXPECT_NEAR(record.LOR, 100, 0.5);
    EXPECT_TRUE(record.FluxDone);
}

TEST(LampEfficacy, RangeFromTheLampTypeText)
{
    const struct {
        const char *text;
        const char *kind;  // nullptr: no known type
    } cases[] = {
        {"LED", "LED"},
        {"LED T8 1500 mm", "LED"},
        {"LED3000-840", "LED"},
        {"T5 HE 28W", "fluorescent"},
        {"TC-L 36W", "fluorescent"},
        {"HIT-DE 70W", "metal halide"},
        {"SON-T 100W", "high-pressure sodium"},
        {"SOX 35", "low-pressure sodium"},
        {"HQL 125", "mercury vapour"},
        {"QT-DE 12", "incandescent or halogen"},
        {"metal halide", "metal halide"},
        {"HALOGEN", "incandescent or halogen"},
        {"ACME 42", nullptr},
        {"LEDGER", "LED"},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const EfficacyRange *range = EfficacyRangeOf(c.text);
        EXPECT_EQ(range ? std::string(range->Kind) : std::string("none"), c.kind ? c.kind : "none") << c.text;
    }
}

}  // namespace
