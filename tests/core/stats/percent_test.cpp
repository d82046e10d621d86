// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/percent.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Exact halves are where floating point went wrong: 23/40 * 100 is 57.4999… in doubles.
TEST(Percent, ExactFractionsWithHalvesAwayFromZero)
{
    // 23/40 is 57.5 and must give 58, and -23/40 gives -58, not -57. 1/200 is exactly 0.5 and
    // rises to 1, while 1/201 falls just short and gives 0. Zero or negative shots give 0,
    // whatever the goals.
    const struct {
        int goals, shots, percent;
    } cases[] = {
        {23, 40, 58},  {29, 200, 15}, {1, 8, 13},  {1, 3, 33},     {2, 3, 67},   {119, 200, 60},
        {99, 250, 40}, {1, 2, 50},    {1, 200, 1}, {1, 201, 0},    {0, 5, 0},    {3, 0, 0},
        {0, 0, 0},     {5, 5, 100},   {7, -2, 0},  {-23, 40, -58}, {-1, 3, -33}, {40000, 40000, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(efficiencyPercent(c.goals, c.shots), c.percent) << c.goals << "/" << c.shots;
    EXPECT_EQ(roundHalfAwayFromZero(-5, 2), -3);
    EXPECT_EQ(roundHalfAwayFromZero(5, 2), 3);
}

TEST(Percent, ScaleTurnsAmberAtFortyAndGreenAtSixty)
{
    // 39 and 59 are the last values of their colour, 40 and 60 the first of the next.
    EXPECT_EQ(percentScaleColor(39), 0xFFE74C3Cu);
    EXPECT_EQ(percentScaleColor(40), 0xFFFFC107u);
    EXPECT_EQ(percentScaleColor(59), 0xFFFFC107u);
    EXPECT_EQ(percentScaleColor(60), 0xFF2ECC71u);
}

} // namespace
