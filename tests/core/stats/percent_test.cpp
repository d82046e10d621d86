#include "core/stats/percent.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

TEST(Percent, DividesFirstThenRoundsHalvesAwayFromZero)
{
    const struct {
        int goals, shots, percent;
    } cases[] = {
        {1, 8, 13}, {1, 3, 33}, {119, 200, 60}, {99, 250, 40}, {1, 2, 50}, {0, 5, 0}, {3, 0, 0}, {5, 5, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(efficiencyPercent(c.goals, c.shots), c.percent) << c.goals << "/" << c.shots;
    EXPECT_EQ(roundHalfAwayFromZero(-2.5), -3);
}

TEST(Percent, ScaleTurnsAmberAtFortyAndGreenAtSixty)
{
    EXPECT_EQ(percentScaleColor(39), 0xFFE74C3Cu);
    EXPECT_EQ(percentScaleColor(40), 0xFFFFC107u);
    EXPECT_EQ(percentScaleColor(59), 0xFFFFC107u);
    EXPECT_EQ(percentScaleColor(60), 0xFF2ECC71u);
}

} // namespace
