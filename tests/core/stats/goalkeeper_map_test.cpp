// SPDX-License-Identifier: GPL-3.0-or-later
// The goalkeeper map: who the goalkeepers are, which saves and goals each filter counts, per
// zone of the goal, and the texts and colours shown.

#include "core/model/action_catalogue.h"
#include "core/stats/goalkeeper_map.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

// For a save, the goalkeeper is the player of the event. Without a zone the title has no cage
// part.
MatchEvent save(const QString &team, int goalkeeper, std::optional<QString> zone = {})
{
    return testEvent(team, goalkeeper, saveTitle(QStringLiteral("Tir 9m"), zone));
}

// A goal with a cage zone and the goalkeeper it was scored against, each optional.
MatchEvent goal(const QString &team, std::optional<QString> zone, std::optional<int> against)
{
    // The scorer is the event's player, fixed at 9. The goalkeeper beaten is known from the "GB"
    // mark of the title alone, and he belongs to the other team.
    const ShotLocation where{QStringLiteral("Pivot"), 0.5, 0.3, kPhaseSetAttack};
    return testEvent(team, 9, goalTitle(where, zone, against));
}

const QString kTopLeft = QStringLiteral("Haut G");
const QString kMiddle = QStringLiteral("Milieu C");

// Home goalkeepers 1 and 12; away goalkeeper 16 (a save), none marked on home goals.
MatchStatsInputs fixture()
{
    // Seen from the home goal, this is 3 saves and 3 goals against, one of them marked for nobody.
    // Seen from the away goal, it is 1 save and 2 goals against. The interception counts for
    // neither.
    return {{
                save(kTeamHome, 1, kTopLeft),
                save(kTeamHome, 1),
                save(kTeamHome, 12, kMiddle),
                goal(kTeamAway, kTopLeft, 1),
                goal(kTeamAway, QStringLiteral("Bas D"), std::nullopt),
                goal(kTeamAway, kTopLeft, 12), // " · Cage: Haut G · GB 12": the zone is cut before GB
                goal(kTeamHome, kMiddle, std::nullopt),
                save(kTeamAway, 16),
                testEvent(kTeamHome, 4, titles::kGoal), // recorded bare: no zone, no goalkeeper
                testEvent(kTeamAway, 5, interceptionTitle()),
            },
            QStringLiteral("ORVANE HB"),
            QStringLiteral("LA FERRI\u00c8RE"),
            {1, 4, 9, 12},
            {2, 16}};
}

TEST(GoalkeeperMap, GoaliesAreThoseWhoSavedOrWereMarkedOnAGoal)
{
    GoalkeeperMapModel model(fixture());
    // The roster also holds 4 and 9, who neither saved nor were marked on a goal, so they are not
    // listed.
    EXPECT_EQ(model.goaliesFor(kTeamHome), (QList<int>{1, 12}));
    EXPECT_EQ(model.goaliesFor(kTeamAway), (QList<int>{16}));
    EXPECT_TRUE(model.showsGoalkeeperRow());
    model.setTeam(kTeamAway);
    EXPECT_FALSE(model.showsGoalkeeperRow()) << "one goalkeeper: no filter to choose";
    EXPECT_TRUE(model.hasGoalkeeper());

    // A goal marked for a goalkeeper who never saved still names him; the roster does not count.
    const GoalkeeperMapModel marked({{goal(kTeamHome, {}, 30), goal(kTeamHome, {}, std::nullopt)}, {}, {}, {}, {1}});
    // The home team scored the goal, so number 30 is a goalkeeper of the away team.
    EXPECT_EQ(marked.goaliesFor(kTeamAway), QList<int>{30});
    EXPECT_FALSE(marked.hasGoalkeeper()) << "home: no save, no goal against";
}

TEST(GoalkeeperMap, FilterCountsOnlyTheGoalkeepersOwnSavesAndTheGoalsMarkedForHim)
{
    // Without a filter the three goals against include the one marked for nobody. It belongs to
    // neither goalkeeper, so 1 and 12 have one goal each and their figures do not add up to the
    // team's. Percentages are rounded: 2 of 3 gives 67. Number 7 faced no shot and gets a sentence
    // instead of a share of zero.
    const struct Case {
        std::optional<int> goalkeeper;
        int saves, conceded, withoutZone, topLeftSaves, topLeftGoals;
        const char *summaryLabel, *summaryValue;
    } cases[] = {
        {std::nullopt, 3, 3, 1, 1, 2, "Total \u00e9quipe", "3 / 6 arr\u00eats \u00b7 50%"},
        {1, 2, 1, 1, 1, 1, "Gardien #1", "2 / 3 arr\u00eats \u00b7 67%"},
        {12, 1, 1, 0, 0, 1, "Gardien #12", "1 / 2 arr\u00eats \u00b7 50%"},
        {7, 0, 0, 0, 0, 0, "Gardien #7", "Aucun tir affront\u00e9"},
    };
    GoalkeeperMapModel model(fixture());
    for (const Case &c : cases) {
        model.setGoalkeeper(c.goalkeeper);
        SCOPED_TRACE(c.summaryLabel);
        // Read after the goalkeeper is set, so that it shows the figures of the new filter.
        const GoalkeeperSelection &s = model.selection();
        EXPECT_EQ(s.saves, c.saves);
        EXPECT_EQ(s.goalsConceded, c.conceded);
        EXPECT_EQ(s.shotsWithoutZone, c.withoutZone);
        // Zone 0 is "Haut G", the same position as in the rows of the table.
        EXPECT_EQ(s.zones[0].saves, c.topLeftSaves);
        EXPECT_EQ(s.zones[0].goals, c.topLeftGoals);
        EXPECT_EQ(model.summaryLabel(), QString::fromUtf8(c.summaryLabel));
        EXPECT_EQ(model.summaryValue(), QString::fromUtf8(c.summaryValue));
    }
}

TEST(GoalkeeperMap, ZonesCellsAndNote)
{
    GoalkeeperMapModel model(fixture());
    EXPECT_EQ(model.missingZoneNote(), QStringLiteral("(1 tir(s) sans zone ne sont pas affich\u00e9s)"));
    const QList<ZoneTableRow> rows = model.zoneRows();
    // The size is checked before the rows are read by number. They go from the top left to the
    // bottom right, so "Milieu C" is in the middle at 4 and "Bas D" is last at 8.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0].zone, QStringLiteral("Haut G"));
    // One save and two goals in this zone: the second number is all the shots, not the goals.
    EXPECT_EQ(rows[0].value, QStringLiteral("1/3 \u00b7 33%"));
    EXPECT_EQ(rows[0].color, 0xFFE74C3Cu);
    EXPECT_EQ(rows[4].zone, QStringLiteral("Milieu C"));
    EXPECT_EQ(rows[4].value, QStringLiteral("1/1 \u00b7 100%"));
    EXPECT_EQ(rows[8].zone, QStringLiteral("Bas D"));
    EXPECT_EQ(rows[8].value, QStringLiteral("0/1 \u00b7 0%"));
    // A zone without a shot shows a dash in a neutral colour, which keeps it apart from "Bas D",
    // where one shot was faced and none saved.
    EXPECT_EQ(rows[1].value, QStringLiteral("\u2014"));
    EXPECT_EQ(rows[1].color, 0xFF9DB2CEu);

    const QList<CageCell> cells = model.cells();
    EXPECT_EQ(cells[0].text, QStringLiteral("33%"));
    // The first byte is the opacity: 28 % of 255 is about 71, or 0x47. The other three are the red
    // of the table row.
    EXPECT_EQ(cells[0].fill, 0x47E74C3Cu) << "the scale's red at 28 %";
    EXPECT_EQ(cells[1].text, QStringLiteral("\u2014"));
    EXPECT_EQ(cells[1].fill, 0xFF12305Cu);

    // The away goalkeeper's only save and the bare home goal have no zone; a zone nobody
    // knows counts as none.
    model.setTeam(kTeamAway);
    EXPECT_EQ(model.selection().shotsWithoutZone, 2);
    const GoalkeeperMapModel odd({{save(kTeamHome, 1, QStringLiteral("Lucarne"))}, {}, {}, {}, {}});
    EXPECT_EQ(odd.selection().shotsWithoutZone, 1);
    // The save still counts in the total although its zone is unknown; it is missing from the
    // zones alone.
    EXPECT_EQ(odd.summaryValue(), QStringLiteral("1 / 1 arr\u00eats \u00b7 100%"));
}

TEST(GoalkeeperMap, ZonePercentagesTakeTheirColourFromTheScale)
{
    // The colour changes between 33 and 40 % and again by 60 %, so 40 already has the middle
    // colour and 60 the green one.
    const struct {
        int saves, goals;
        const char *value;
        QRgb color;
    } cases[] = {
        {2, 3, "2/5 \u00b7 40%", 0xFFFFC107},
        {3, 2, "3/5 \u00b7 60%", 0xFF2ECC71},
        {1, 2, "1/3 \u00b7 33%", 0xFFE74C3C},
    };
    for (const auto &c : cases) {
        // Saves by the home team and goals by the away team both concern the home goal, which is
        // the one a new model shows.
        MatchStatsInputs in;
        for (int i = 0; i < c.saves; ++i)
            in.events.append(save(kTeamHome, 1, kTopLeft));
        for (int i = 0; i < c.goals; ++i)
            in.events.append(goal(kTeamAway, kTopLeft, std::nullopt));
        const GoalkeeperMapModel model(in);
        EXPECT_EQ(model.zoneRows()[0].value, QString::fromUtf8(c.value));
        EXPECT_EQ(model.zoneRows()[0].color, c.color) << c.value;
    }
}

TEST(GoalkeeperMap, ChoosingTheOtherTeamClearsTheGoalkeeper)
{
    GoalkeeperMapModel model(fixture());
    model.setGoalkeeper(1);
    // The filter must go with the team: number 1 is a home goalkeeper, and keeping him would leave
    // the away team's figures empty.
    model.setTeam(kTeamAway);
    EXPECT_FALSE(model.goalkeeper().has_value());
    EXPECT_EQ(model.summaryLabel(), QStringLiteral("Total \u00e9quipe"));
    // The save by number 16, counted because no goalkeeper is chosen any more.
    EXPECT_EQ(model.selection().saves, 1);
    EXPECT_EQ(model.selection().goalsConceded, 2) << "the home goals, unmarked";
}

} // namespace
