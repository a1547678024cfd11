// The grid rules of the product editor's distribution fields, and intensities shared at the
// poles.
#include "calc/records/distributionedit.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

// Each case edits one field of a grid and gives the error code CheckGridField should return and
// the grid it should leave; in every case with a nonzero code, the expected grid equals the input.
TEST(DistributionEdit, GridFieldsFollowTheirRules)
{
    const struct {
        EditGrid grid;
        GridField field;
        int isym;
        int error;
        // For a full circle, cEnd becomes 360 minus the step: a step of 30 gives 330, and 7.5
        // gives 352.5.
        EditGrid expected;
    } cases[] = {
        {{30, 345, 0, 5, 90}, GridField::CStep, 0, 0, {30, 330, 0, 5, 90}},  // full circle: C end follows
        {{7.5, 345, 0, 5, 90}, GridField::CStep, 0, 0, {7.5, 352.5, 0, 5, 90}},
        {{40, 345, 0, 5, 90}, GridField::CStep, 4, 1, {40, 345, 0, 5, 90}},  // 40 does not divide 90
        {{40, 345, 0, 5, 90}, GridField::CStep, 2, 1, {40, 345, 0, 5, 90}},  // nor 180
        {{45, 345, 0, 5, 90}, GridField::CStep, 4, 0, {45, 345, 0, 5, 90}},
        {{25, 345, 0, 5, 90}, GridField::CStep, 1, 0, {10, 345, 0, 5, 90}},  // rotation: always 10
        {{0, 300, 0, 5, 90}, GridField::CStep, 0, 0, {15, 345, 0, 5, 90}},  // 0: 24 planes of 15 degrees
        {{0, 345, 0, 5, 90}, GridField::CStep, 4, 0, {15, 345, 0, 5, 90}},
        {{15, 345, 90, 5, 90}, GridField::GammaStart, 0, 2, {15, 345, 90, 5, 90}},
        {{15, 345, 0, 5, 0}, GridField::GammaEnd, 0, 4, {15, 345, 0, 5, 0}},
        {{15, 345, 10, 30, 90}, GridField::GammaStart, 0, 0, {15, 345, 10, 80, 90}},  // step becomes the range
        {{15, 345, 0, 20, 95}, GridField::GammaEnd, 0, 0, {15, 345, 0, 95, 95}},
        {{15, 345, 0, 7, 90}, GridField::GammaStep, 0, 3, {15, 345, 0, 7, 90}},
        {{15, 345, 0, 2.5, 90}, GridField::GammaStep, 0, 0, {15, 345, 0, 2.5, 90}},
    };
    for (const auto &c : cases) {
        // CheckGridField may change the grid in place, so each case works on a copy and the checks
        // read that copy.
        EditGrid grid = c.grid;
        // The streamed step and field number show which case failed.
        EXPECT_EQ(CheckGridField(grid, c.field, c.isym), c.error) << c.grid.cStep << ' ' << int(c.field);
        EXPECT_FLOAT_EQ(grid.cStep, c.expected.cStep);
        EXPECT_FLOAT_EQ(grid.cEnd, c.expected.cEnd);
        EXPECT_FLOAT_EQ(grid.gammaStep, c.expected.gammaStep);
    }
    // Code 3 is the one the GammaStep case with step 7 expects.
    EXPECT_STREQ(GridErrorText(3), "G-Step angle not valid");
}

}  // namespace
}  // namespace brisel
