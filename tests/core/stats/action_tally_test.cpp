// SPDX-License-Identifier: GPL-3.0-or-later
// The one count of a match, and the readers that show it.

#include "core/model/action_catalogue.h"
#include "core/stats/action_tally.h"
#include "core/stats/season_stats.h"
#include "core/stats/team_stats.h"
#include "core/stats/visual_stats.h"
#include "support/qt_printers.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

using namespace velorix;

TEST(ActionTally, CountsEachEventOnceForItsTeamPlayerAndPeriod)
{
    // The first id is the beginning of the second, so an action "Tir sur poteau" counts for both.
    // Custom counts follow the order of this list: one of each action gives {2, 1}.
    const QList<CustomActionMeta> custom = {
        {QStringLiteral("🏷️ Tir"), QStringLiteral("Tir"), 0xFF9B59B6},
        {QStringLiteral("🏷️ Tir sur poteau"), QStringLiteral("Tir sur poteau"), 0xFF9B59B6},
    };
    const auto home = [](int player, const char *title) {
        return testEvent(kTeamHome, player, QString::fromUtf8(title));
    };
    // The order matters: the half-time marker separates the periods, and what follows it belongs
    // to the second. The marker and the time-out add to no count.
    const QList<MatchEvent> events = {
        home(9, "🟢 But (Central) · Contre-attaque · GB 1"),
        home(9, "🟢 But (Aile G) · Attaque placée"),
        home(9, "🔴 Tir Raté (Aile G) · Contre-attaque"), // a missed counter-attack is no CA goal
        home(4, "⚠️ Perte de Balle (Marcher)"),
        home(1, "🛡️ Arrêt Gardien · Cage: Bas D"),
        home(1, "🛡️ Arrêt"),
        home(0, "⏱️ Temps Mort"),
        testEvent(kTeamArbitrage, 0, titles::kHalfTime),
        home(4, "⚡ Interception"),
        home(4, "⚠️ Faute (Carton Jaune)"),
        home(7, "🏷️ Tir sur poteau"), // a "Tir" as well
        home(7, "🏷️ Tir"),
        home(9, "🟢 But"),
        testEvent(kTeamAway, 9, titles::kGoal),
        testEvent(QStringLiteral("home"), 9, titles::kGoal), // not the code HOME
    };
    const ActionTally tally(events, custom);
    // The tally keeps an entry for each event, including those that no count uses, such as the one
    // with the unknown team code.
    ASSERT_EQ(tally.actions().size(), events.size());
    EXPECT_EQ(tally.periodCount(), 2);

    const auto counts = [](int goals, int missed, int turnovers, int saves, int interceptions, int fouls, int ca,
                           QList<int> customCounts) {
        return ActionCounts{goals, missed, turnovers, saves, interceptions, fouls, ca, customCounts};
    };
    const QList<ActionCounts> homePeriods = tally.periods(kTeamHome);
    const QList<ActionCounts> awayPeriods = tally.periods(kTeamAway);
    // The two home periods add up to the home total, 2 + 1 goals for instance. The away goal comes
    // after half-time, so the first away period is there but empty. Player 0 has just the
    // time-out, and an unknown team gives zeros instead of failing.
    const struct {
        const char *what;
        ActionCounts got, expected;
    } cases[] = {
        {"home", tally.team(kTeamHome), counts(3, 1, 1, 2, 1, 1, 1, {2, 1})},
        {"home, first period", homePeriods.value(0), counts(2, 1, 1, 2, 0, 0, 1, {0, 0})},
        {"home, second period", homePeriods.value(1), counts(1, 0, 0, 0, 1, 1, 0, {2, 1})},
        {"home #9", tally.player(kTeamHome, 9), counts(3, 1, 0, 0, 0, 0, 1, {0, 0})},
        {"home #1", tally.player(kTeamHome, 1), counts(0, 0, 0, 2, 0, 0, 0, {0, 0})},
        {"home #7", tally.player(kTeamHome, 7), counts(0, 0, 0, 0, 0, 0, 0, {2, 1})},
        {"home, no player", tally.player(kTeamHome, 0), counts(0, 0, 0, 0, 0, 0, 0, {0, 0})},
        {"away", tally.team(kTeamAway), counts(1, 0, 0, 0, 0, 0, 0, {0, 0})},
        {"away, first period", awayPeriods.value(0), counts(0, 0, 0, 0, 0, 0, 0, {0, 0})},
        {"away #9", tally.player(kTeamAway, 9), counts(1, 0, 0, 0, 0, 0, 0, {0, 0})},
        {"an unknown team", tally.team(QStringLiteral("NOBODY")), counts(0, 0, 0, 0, 0, 0, 0, {0, 0})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // The Bilan, the charts and the season show these same figures.
    TeamStatsInputs bilan;
    // The players of the result are read by position below: 0 is #9 and 1 is #1.
    bilan.roster = {9, 1};
    bilan.events = events;
    bilan.customActions = custom;
    const TeamStats stats = computeTeamStats(bilan);
    // Shots are goals and misses together: 3 + 1.
    EXPECT_EQ(stats.total.value(QStringLiteral("tirs")), 4);
    EXPECT_EQ(stats.total.value(QStringLiteral("🏷️ Tir")), 2);
    // Index 1 is the second period, where the yellow card was given.
    EXPECT_EQ(stats.periodCounts.value(1).value(QStringLiteral("fautes")), 1);
    EXPECT_EQ(stats.players.value(0).shots, 4);
    // Both titles count as saves here, "Arrêt Gardien" and the plain "Arrêt".
    EXPECT_EQ(stats.players.value(1).saves, 2);

    const VisualStats charts = computeVisualStats({events, {}, {}, {9}, {9}});
    EXPECT_EQ(charts.homeGauge.shots, 4);
    EXPECT_EQ(charts.comparison.value(4).home, 2); // "Arrêts gardien"
    // #9 has two counter-attack shots, but one of them missed, so one goal is left.
    EXPECT_EQ(charts.homeScorers.rows.value(0).counterAttackGoals, 1);

    const QList<SeasonMatchLine> season =
        playerSeasonLines({SeasonMatch{QStringLiteral("X"), {}, {9}, events, 0, 0}}, 9);
    // Stops the test here if the list is not one line long, before its first line is read.
    ASSERT_EQ(season.size(), 1);
    // Three, not five: the away #9 and the goal under "home" in lower case are not this player's.
    EXPECT_EQ(season[0].goals, 3);
    EXPECT_EQ(season[0].missed, 1);
}
