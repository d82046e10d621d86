// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the tour's demo match, against figures counted by hand from its event
// list (demo_match.cpp): what the "Bilan", the charts and the maps show in the tour.

#include "app/demo_match.h"
#include "core/match/display_part.h"
#include "core/match/stats_part.h"
#include "core/stats/goalkeeper_map.h"
#include "core/stats/shot_map.h"
#include "core/stats/visual_stats.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace velorix {
namespace {

// Fills a match with the demo event list and checks the figures computed from it against fixed
// expectations. The fixture hands one shared match to the display and stats parts, and both tests
// read through the stats part. The first test asks for each team's summary, the second feeds one
// set of inputs to the scorers, shot map and goalkeeper map. The same events are thus counted
// along several paths whose totals have to agree.
class DemoMatchStats : public ::testing::Test {
protected:
    // Runs after the members below are built, so display and stats start on an unfilled match; the
    // tests hold only if both read it when asked.
    DemoMatchStats() { fillDemoMatch(match); }
    // Declared first because members are built in declaration order and the two below take it.
    MatchState match;
    DisplayPart display{match};
    StatsPart stats{match, display, nullptr};
};

QList<int> periodValues(const TeamStats &s, const char *key)
{
    QList<int> out;
    for (const TeamCounts &c : s.periodCounts)
        out << c.value(QString::fromLatin1(key));
    return out;
}

TEST_F(DemoMatchStats, TheBilanOfEachTeam)
{
    // Lists hold one value per half. The total rate comes from the summed shots, not from the mean
    // of the halves: home has 9 / 11, so 82, where 80 and 100 would average 90. Each side scored
    // one goal that no goalkeeper line counts: the home keepers concede 5 + 1 against 7 away
    // goals, the away keeper 8 against 9.
    const struct {
        bool home;
        QList<int> goals, shots, turnovers, saves, interceptions, fouls, efficiency;
        int totalEfficiency;
        QString report;
        QStringList goalkeeperLines;
    } cases[] = {
        {true,
         {8, 1},
         {10, 1},
         {3, 0},
         {3, 0},
         {1, 1},
         {2, 0},
         {80, 100},
         82,
         QStringLiteral("ORVANE HB a inscrit 9 buts sur 11 tirs (82% d'efficacité). La période la plus efficace a "
                        "été « Mi-temps 2 » (100% contre 80% pour « Mi-temps 1 »). Le joueur #7 s'est illustré avec "
                        "2 buts sur 2 tirs (100%). Point à travailler : Arrière G, seulement 50% d'efficacité sur 2 "
                        "tirs. 3 pertes de balle et 2 fautes à noter côté discipline."),
         {QStringLiteral("Arrêts : 2 / 7 (29%)"), QStringLiteral("Buts encaissés : 5 · Zone à travailler : Haut G (2)"),
          QStringLiteral("Arrêts : 1 / 2 (50%)"),
          QStringLiteral("Buts encaissés : 1 · Zone à travailler : Haut G (1)")}},
        {false,
         {6, 1},
         {8, 1},
         {2, 0},
         {2, 0},
         {2, 0},
         {2, 0},
         {75, 100},
         78,
         QStringLiteral("LA FERRIÈRE a inscrit 7 buts sur 9 tirs (78% d'efficacité). La période la plus efficace a "
                        "été « Mi-temps 2 » (100% contre 75% pour « Mi-temps 1 »). Le joueur #13 s'est illustré avec "
                        "2 buts sur 2 tirs (100%). Point à travailler : Aile G, seulement 50% d'efficacité sur 2 "
                        "tirs. 2 pertes de balle et 2 fautes à noter côté discipline."),
         {QStringLiteral("Arrêts : 2 / 10 (20%)"),
          QStringLiteral("Buts encaissés : 8 · Zone à travailler : Haut G (3)")}},
    };
    for (const auto &c : cases) {
        const TeamStats s = stats.teamStats(c.home);
        EXPECT_EQ(s.periodLabels, (QStringList{QStringLiteral("MT1"), QStringLiteral("MT2")}));
        // The streamed flag prints with a failure and tells which team's row broke.
        EXPECT_EQ(periodValues(s, "buts"), c.goals) << c.home;
        EXPECT_EQ(periodValues(s, "tirs"), c.shots) << c.home;
        EXPECT_EQ(periodValues(s, "pertes"), c.turnovers) << c.home;
        EXPECT_EQ(periodValues(s, "arrets"), c.saves) << c.home;
        EXPECT_EQ(periodValues(s, "interceptions"), c.interceptions) << c.home;
        EXPECT_EQ(periodValues(s, "fautes"), c.fouls) << c.home;
        EXPECT_EQ(s.periodEfficiency, c.efficiency) << c.home;
        EXPECT_EQ(s.efficiency, c.totalEfficiency) << c.home;
        EXPECT_EQ(s.report, c.report);
        // Two lines per goalkeeper, saves then goals conceded, so the order of the goalkeepers is
        // checked too.
        QStringList lines;
        for (const GoalkeeperFigures &g : s.goalkeepers)
            lines << g.savesLine() << g.concededLine();
        EXPECT_EQ(lines, c.goalkeeperLines);
        // Only the home team used a custom action: #9 hit the post once in the first half.
        ASSERT_EQ(s.customRows.size(), c.home ? 1 : 0);
        // The size assertion above ends the test on a mismatch, which keeps index 0 valid here.
        if (c.home) {
            EXPECT_EQ(s.customRows[0].label, QStringLiteral("Tir sur poteau"));
            EXPECT_EQ(s.customRows[0].perPeriod, (QList<int>{1, 0}));
        }
    }
}

TEST_F(DemoMatchStats, ScorersShotMapAndGoalkeeperMap)
{
    const MatchStatsInputs inputs = stats.matchStatsInputs();

    // Goals rank first, then the lower number: #11 with one goal comes after #21 with two. The
    // goals add up to the team's 9.
    QList<std::pair<int, int>> scorers; // number, goals
    for (const ScorerRow &r : computeVisualStats(inputs).homeScorers.rows)
        scorers.append({r.number, r.goals});
    EXPECT_EQ(scorers, (QList<std::pair<int, int>>{{7, 2}, {9, 2}, {14, 2}, {21, 2}, {11, 1}}));

    ShotMapModel shots(inputs);
    EXPECT_EQ(shots.summaryValue(), QStringLiteral("9 / 11 tirs · 82%"));
    EXPECT_EQ(shots.missingPositionNote(), QStringLiteral("(1 tir(s) sans position ne sont pas affichés)"));
    // The rows add up to 8 / 10 while the summary says 9 / 11: the goal without a position counts
    // in the summary but in no zone.
    QStringList zones;
    for (const ZoneTableRow &row : shots.zoneRows())
        zones << row.zone + QStringLiteral(" ") + row.value;
    EXPECT_EQ(zones, (QStringList{QStringLiteral("Aile G 2/2 · 100%"), QStringLiteral("Pivot 2/2 · 100%"),
                                  QStringLiteral("Aile D 1/1 · 100%"), QStringLiteral("Arrière G 1/2 · 50%"),
                                  QStringLiteral("Central 1/1 · 100%"), QStringLiteral("Arrière D 1/2 · 50%")}));
    // Choosing a zone narrows the summary to that zone's row, 1 / 2.
    shots.setZone(QStringLiteral("Arrière G"));
    EXPECT_EQ(shots.summaryValue(), QStringLiteral("1 / 2 tirs · 50%"));

    GoalkeeperMapModel goalkeepers(inputs);
    EXPECT_EQ(goalkeepers.goalkeepers(), (QList<int>{1, 16}));
    // The 3 saves and all 7 away goals make 10, one more than the two goalkeepers' own lines (7 +
    // 2) add up to.
    EXPECT_EQ(goalkeepers.summaryValue(), QStringLiteral("3 / 10 arrêts · 30%"));
    EXPECT_EQ(goalkeepers.missingZoneNote(), QStringLiteral("(1 tir(s) sans zone ne sont pas affichés)"));
    // Nine shots have a zone: 1 save of 4, 1 of 2 and 1 of 3 give the three rates. A dash marks a
    // cell that received no shot.
    QStringList cells;
    for (const CageCell &cell : goalkeepers.cells())
        cells << cell.text;
    EXPECT_EQ(cells, (QStringList{"25%", "—", "—", "—", "50%", "—", "—", "—", "33%"}));
    goalkeepers.setGoalkeeper(1);
    EXPECT_EQ(goalkeepers.summaryValue(), QStringLiteral("2 / 7 arrêts · 29%"));
}

} // namespace
} // namespace velorix
