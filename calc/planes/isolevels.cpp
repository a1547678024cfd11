/*
 * Builds ascending lists of positive iso-line levels. AddLevel inserts one value in order, and
 * AutoLevels picks a round step for a min..max range and adds its multiples through AddLevel, so
 * zero, negative and NaN values never enter either list.
 */
#include "calc/planes/isolevels.h"

#include <algorithm>
#include <cmath>

#include "photometry/common/mathutil.h"

namespace brisel {

void AddLevel(std::vector<float> &levels, float level)
{
    // The negated test also rejects NaN, because level > 0 is false for it.
    if (!(level > 0))
        return;
    // upper_bound needs the list already ascending; an equal value goes after the existing one, so
    // duplicates are kept.
    levels.insert(std::upper_bound(levels.begin(), levels.end(), level), level);
}

namespace {

// Level step for b = round(100 * raw step).
double LevelStep(int64_t b)
{
    struct Row {
        int64_t upTo;
        double step;
    };
    static constexpr Row table[] = {{15, 0.1},     {40, 0.25},   {75, 0.5},    {100, 1},
                                    {150, 1.25},   {300, 2},     {750, 5},     {1500, 10},
                                    {3000, 25},    {7500, 50},   {15000, 100}, {17500, 150},
                                    {22500, 200},  {27500, 250}, {32500, 300}};
    if (b >= 0)
        for (const Row &row : table)
            if (b <= row.upTo)
                return row.step;
    // Beyond the table the step grows in hundreds: b = 40000 gives 4 * 100 = 400. A negative b
    // above -10000 gives 0, which AutoLevels treats as having no step.
    return double(b / 10000) * 100;
}

}  // namespace

std::vector<float> AutoLevels(double min, double max, double factor)
{
    std::vector<float> levels;
    if (max == 0)
        return levels;
    min *= factor;
    max *= factor;
    if (min >= max) {
        AddLevel(levels, float(max));
        AddLevel(levels, float(min));
        return levels;
    }
    // The mean of range / 8 and range / 12. Example min 0, max 96: s = (12 + 8) / 2 = 10, b =
    // 1000, step 10, and the loop keeps 10, 20, ..., 90, because 100 is not below 96.
    const double s = ((max - min) / 8 + (max - min) / 12) / 2;
    const double a = LevelStep(RoundEven(100 * s));
    if (!(a > 0))
        return levels;
    const int64_t first = int64_t(min / a), last = RoundEven(max / a);
    for (int64_t k = first; k <= last; ++k) {
        const double level = double(k) * a;
        if (min < level && level < max)
            AddLevel(levels, float(level));
    }
    return levels;
}

}  // namespace brisel
