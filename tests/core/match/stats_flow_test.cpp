// SPDX-License-Identifier: GPL-3.0-or-later
// The "Bilan" reads the match in progress as it is when it opens.

#include "support/match_rig.h"
#include "support/qt_printers.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {

// Asks for the away team's statistics on a match set up by hand, then reads the pair that the fake
// window received: the computed figures and the match they came from. The figures combine the
// roster, the goalkeepers, the custom actions and the events of both teams.
TEST(StatsFlow, TheBilanOfATeamReadsItsNameRosterGoalkeepersAndTheMatchAsItIs)
{
    Rig rig;
    MatchState &s = rig.s();
    s.homeNameField = QStringLiteral("Orvane");
    // Blank once trimmed, so the default name is expected in both the title and the report.
    s.awayNameField = QStringLiteral("  ");
    s.awayRoster = {3, 12, 16};
    // Listed out of order on purpose: the result has 12 first.
    s.awayGoalies = {16, 12};
    s.periodsCount = 3;
    s.customActions = {{QStringLiteral("🏷️ Poteau"), QStringLiteral("Poteau"), 0xFF9B59B6}};
    s.events = {testEvent(kTeamAway, 3, QStringLiteral("🟢 But (Central) · Attaque placée")),
                testEvent(kTeamAway, 3, QStringLiteral("🏷️ Poteau")),
                testEvent(kTeamHome, 9, QStringLiteral("🟢 But (Pivot) · Attaque placée · GB 16"))};

    rig.state->stats().showPlayerStats(false);
    ASSERT_EQ(rig.stats.shown.size(), 1);
    const auto &[stats, match] = rig.stats.shown.first();
    EXPECT_EQ(stats.team, kTeamAway);
    EXPECT_EQ(stats.name, QStringLiteral("ADVERSAIRE"));
    EXPECT_EQ(stats.periodLabels, QStringList{QStringLiteral("TT1")});
    EXPECT_FALSE(stats.note.isEmpty());
    ASSERT_EQ(stats.goalkeepers.size(), 2);
    EXPECT_EQ(stats.goalkeepers[0].number, 12);
    // The home goal is marked "GB 16", which charges it to goalkeeper 16.
    EXPECT_EQ(stats.goalkeepers[1].conceded, 1);
    ASSERT_EQ(stats.customRows.size(), 1);
    EXPECT_EQ(stats.players.size(), 3);
    // One shot, not two: the custom action has its own row and is not counted as a shot.
    EXPECT_EQ(stats.report, QStringLiteral("ADVERSAIRE a inscrit 1 but sur 1 tir (100% d'efficacité)."));

    EXPECT_EQ(match.homeName, QStringLiteral("ORVANE"));
    EXPECT_EQ(match.awayRoster, s.awayRoster);
    EXPECT_EQ(match.events.size(), 3);
}

} // namespace
