// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/action_catalogue.h"
#include "core/model/periods.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {
// Checks how a list of events is cut into periods and how periods, durations and break buttons are
// worded. Period breaks are ordinary events recognised by their title, so this helper needs only a
// title to make either an action or a break. The label tests cover matches in halves and in
// thirds, which use different words for the same position.
MatchEvent ev(const QString &title)
{
    return MatchEvent({.timestampMs = 0, .team = kTeamHome, .playerNumber = 0, .actionTitle = title});
}
} // namespace

TEST(Periods, SplitAtEveryMarker)
{
    const MatchEvent goal = ev(titles::kGoal);
    // Two markers give three periods. The markers themselves are dropped, and the two in a row
    // leave an empty period between them instead of being merged, so later periods keep their
    // number.
    const auto split = splitIntoPeriods({goal, ev(titles::kHalfTime), ev(titles::kSecondBreak), goal});
    ASSERT_EQ(split.size(), 3);
    EXPECT_EQ(split[0].size(), 1);
    EXPECT_TRUE(split[1].isEmpty());
    EXPECT_EQ(split[2].size(), 1);

    EXPECT_EQ(splitIntoPeriods({goal, goal}).size(), 1);
    // No events still gives one empty period, so a caller can read the first one.
    EXPECT_EQ(splitIntoPeriods({}).size(), 1);
    // A custom action merely containing MI-TEMPS does not split.
    EXPECT_EQ(splitIntoPeriods({ev(titles::kCustomHead + QStringLiteral("MI-TEMPS"))}).size(), 1);
}

TEST(Periods, LabelsFollowTheFormat)
{
    // One period alone does not tell the format, so the flag asks for thirds here. Without it, 1
    // and 2 are named as halves, while 3 gives thirds by itself.
    EXPECT_EQ(periodShortLabels(1, true), QStringList{QStringLiteral("TT1")});
    EXPECT_EQ(periodLongLabels(1, true), QStringList{QStringLiteral("Tiers-temps 1")});
    EXPECT_EQ(periodShortLabels(2), (QStringList{QStringLiteral("MT1"), QStringLiteral("MT2")}));
    EXPECT_EQ(periodLongLabels(1), QStringList{QStringLiteral("Mi-temps 1")});
    EXPECT_EQ(periodShortLabels(3), (QStringList{QStringLiteral("TT1"), QStringLiteral("TT2"), QStringLiteral("TT3")}));
}

TEST(Periods, FormatDurationDropsHours)
{
    EXPECT_EQ(formatDuration(0), QStringLiteral("00:00"));
    EXPECT_EQ(formatDuration((29 * 60 + 47) * 1000), QStringLiteral("29:47"));
    // This is 1 h 5 min 9.999 s. The hour is dropped and the milliseconds are cut, not rounded,
    // which gives 05:09 and not 05:10.
    EXPECT_EQ(formatDuration((3600 + 5 * 60 + 9) * 1000 + 999), QStringLiteral("05:09"));
}

TEST(Periods, ButtonLabelAndMinutes)
{
    EXPECT_EQ(periodBreakButtonLabel(2, 0), QStringLiteral("Mi-temps"));
    // The second argument counts the breaks already taken, so with 0 the button ends the first
    // third and with 1 the second.
    EXPECT_EQ(periodBreakButtonLabel(3, 0), QStringLiteral("Fin tiers-temps 1"));
    EXPECT_EQ(periodBreakButtonLabel(3, 1), QStringLiteral("Fin tiers-temps 2"));
    // Text that is not a whole number falls back to 30 minutes. "20 min" is not read as 20,
    // because the entire text must be the number.
    for (const char *bad : {"", "20 min", "20.5", "abc"})
        EXPECT_EQ(periodMinutes(QString::fromUtf8(bad)), 30) << bad;
    EXPECT_EQ(periodMinutes(QStringLiteral(" 20 ")), 20);
}
