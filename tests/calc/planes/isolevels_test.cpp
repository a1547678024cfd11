// Level lists and the automatic levels.
#include <gtest/gtest.h>

#include "calc/planes/isolevels.h"

using namespace brisel;

namespace {

TEST(AddLevel, IgnoresZeroAndNegativeAndStaysSorted)
{
    std::vector<float> levels;
    for (const float v : {5.0f, 0.0f, 1.0f, -3.0f, 20.0f, 2.0f, 1.0f})
        AddLevel(levels, v);
    EXPECT_EQ(levels, (std::vector<float>{1, 1, 2, 5, 20}));
}

TEST(AutoLevels, StepFromTheRangeAndLevelsStrictlyInside)
{
    struct Case {
        double min, max;
        std::vector<float> expected;
    } cases[] = {
        // raw step 50, b = 5000: step 50
        {0, 480, {50, 100, 150, 200, 250, 300, 350, 400, 450}},
        // raw step 0.5208, b = 52: step 0.5; levels strictly between min and max
        {1, 6, {1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f}},
        // raw step 4166.7, b = 416667 (above the table): trunc(b / 10000) * 100 = 4100
        {0, 40000, {4100, 8200, 12300, 16400, 20500, 24600, 28700, 32800, 36900}},
        {0, 0, {}},          // max 0: nothing
        {7, 7, {7, 7}},      // min >= max: max, then min
        {-2, -5, {}},        // neither positive
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoLevels(c.min, c.max), c.expected) << c.min << ".." << c.max;
    // The factor scales the range.
    EXPECT_EQ(AutoLevels(0, 48, 10), AutoLevels(0, 480));
}

}  // namespace
