// SPDX-License-Identifier: GPL-3.0-or-later
// Team counts, goalkeeper and player figures, and the written team report.

#include "core/model/action_catalogue.h"
#include "core/stats/team_stats.h"
#include "support/qt_printers.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Builds short lists of match events by hand and checks the counts, percentages and French
// sentences computed from them. The helpers all go through ev, which gives each event time 0, so a
// period is decided by where the break markers stand in the list. Team code and title text decide
// what an event counts as. The tests go from plain counts to per-period figures, then goalkeepers,
// and end with the report, where whole texts are compared.
const QString kMarker = QStringLiteral("⏸️ MI-TEMPS");

MatchEvent ev(const QString &team, int player, const QString &title, std::optional<double> x = {},
              std::optional<double> y = {})
{
    // A position is stored when both coordinates are given; with either one missing, the event has
    // no position at all.
    return testEvent(team, player, title, 0, x && y ? std::optional<QPointF>(QPointF(*x, *y)) : std::nullopt);
}

MatchEvent home(int player, const QString &title, std::optional<double> x = {}, std::optional<double> y = {})
{
    return ev(kTeamHome, player, title, x, y);
}
MatchEvent away(int player, const QString &title)
{
    return ev(kTeamAway, player, title);
}
MatchEvent halfTime()
{
    return ev(kTeamArbitrage, 0, kMarker);
}

// kGoal adds a goal and a shot, kMiss a shot alone. Passed without coordinates, as they are here,
// neither leads to a zone sentence in the report.
const QString kGoal = QStringLiteral("🟢 But (Central) · Attaque placée");
const QString kMiss = QStringLiteral("🔴 Tir Raté (Aile G) · Contre-attaque");

// Some keys hold emoji, hence fromUtf8. The result is a list, so comparing with it checks the
// order of the keys as well as their counts.
QList<std::pair<QString, int>> entries(std::initializer_list<std::pair<const char *, int>> list)
{
    QList<std::pair<QString, int>> out;
    for (const auto &[key, count] : list)
        out.append({QString::fromUtf8(key), count});
    return out;
}

// Shots include goals: two goals and one miss give tirs 3. The time-out, the break and the
// opponent's goal add nothing to the home figures.
TEST(TeamCounts, FixedKeysThenCustomIdsByPrefixForTheTeamOnly)
{
    // The first id is a prefix of the second, so the one event titled with the longer id counts
    // under both, 1 each. The third id matches no event and must still appear, with 0. Custom keys
    // follow the fixed ones in the order given here.
    const QList<CustomActionMeta> custom = {
        {QStringLiteral("🏷️ Tir"), QStringLiteral("Tir")},
        {QStringLiteral("🏷️ Tir sur poteau"), QStringLiteral("Tir sur poteau")},
        {QStringLiteral("🏷️ Jamais"), QStringLiteral("Jamais")}};
    const QList<MatchEvent> events = {
        home(9, kGoal),
        home(9, QStringLiteral("🟢 But (7m) · Attaque placée · Cage: Haut G · GB 12")),
        home(4, kMiss),
        home(4, QStringLiteral("⚠️ Perte de Balle (Jeu passif)")),
        home(1, QStringLiteral("🛡️ Arrêt Gardien (Tir 7m) · Cage: Bas D")),
        home(5, QStringLiteral("⚡ Interception")),
        home(5, QStringLiteral("⚠️ Faute (Carton Jaune)")),
        home(7, QStringLiteral("🏷️ Tir sur poteau")),
        home(0, QStringLiteral("⏱️ Temps Mort")),
        halfTime(),
        away(3, kGoal),
        ev(QStringLiteral("home"), 9, kGoal), // not the code HOME
    };
    EXPECT_EQ(teamCounts(kTeamHome, events, custom).entries(), entries({{"buts", 2},
                                                                        {"tirs", 3},
                                                                        {"pertes", 1},
                                                                        {"arrets", 1},
                                                                        {"interceptions", 1},
                                                                        {"fautes", 1},
                                                                        {"🏷️ Tir", 1},
                                                                        {"🏷️ Tir sur poteau", 1},
                                                                        {"🏷️ Jamais", 0}}));
    EXPECT_EQ(teamCounts(kTeamAway, events).entries(),
              entries({{"buts", 1}, {"tirs", 1}, {"pertes", 0}, {"arrets", 0}, {"interceptions", 0}, {"fautes", 0}}));
}

// The labels follow the breaks found, while periodsCount picks the wording: one break with
// periodsCount 3 gives TT1 and TT2, not a third empty column. The note is filled while there is no
// break and empty from the first one on.
TEST(TeamStats, PeriodColumnsAndTheNoteBeforeTheFirstBreak)
{
    const struct {
        int breaks, periodsCount;
        QStringList labels;
        QString note;
    } cases[] = {
        {0, 2, {"MT1"}, "(Mi-temps pas encore déclarée : tout est compté en MT1)"},
        {0, 3, {"TT1"}, "(Aucun tiers-temps déclaré pour l'instant : tout est compté en TT1)"},
        {1, 2, {"MT1", "MT2"}, ""},
        {1, 3, {"TT1", "TT2"}, ""},
        {2, 3, {"TT1", "TT2", "TT3"}, ""},
    };
    for (const auto &c : cases) {
        TeamStatsInputs in;
        in.periodsCount = c.periodsCount;
        in.events = {home(9, kGoal)};
        for (int i = 0; i < c.breaks; ++i)
            in.events << halfTime() << home(9, kMiss);
        const TeamStats s = computeTeamStats(in);
        EXPECT_EQ(s.periodLabels, c.labels) << c.breaks << " " << c.periodsCount;
        EXPECT_EQ(s.note, c.note);
        EXPECT_EQ(s.periodCounts.size(), c.labels.size());
    }
}

// Percentages come from the raw counts of each span. The first period has 1 goal in 3 shots (33),
// the second 1 in 2 (50), and the match 2 in 5 (40), which is not the mean of the two.
TEST(TeamStats, EfficiencyPerPeriodCustomRowsGoalkeepersAndPlayers)
{
    TeamStatsInputs in;
    in.roster = {9, 4, 16};
    // The repeated 16 must give one entry, and the result is sorted by number. Players keep the
    // roster's order instead, so 9 stays ahead of 4.
    in.goalkeepers = {16, 1, 16};
    in.customActions = {{QStringLiteral("🏷️ Exclusion 2 min"), QStringLiteral("Exclusion 2 min")},
                        {QStringLiteral("🏷️ Tir sur poteau"), QStringLiteral("Tir sur poteau")}};
    in.events = {home(9, kGoal), home(9, kMiss), home(9, kMiss), home(4, QStringLiteral("🏷️ Exclusion 2 min")),
                 halfTime(),     home(9, kGoal), home(4, kMiss), away(3, QStringLiteral("🏷️ Tir sur poteau"))};
    const TeamStats s = computeTeamStats(in);
    EXPECT_EQ(s.periodEfficiency, (QList<int>{33, 50}));
    EXPECT_EQ(s.efficiency, 40);
    ASSERT_EQ(s.customRows.size(), 1); // the other action was used by the opponent only
    EXPECT_EQ(s.customRows[0].label, QStringLiteral("Exclusion 2 min"));
    EXPECT_EQ(s.customRows[0].perPeriod, (QList<int>{1, 0}));
    ASSERT_EQ(s.goalkeepers.size(), 2);
    EXPECT_EQ(s.goalkeepers[0].number, 1);
    EXPECT_EQ(s.goalkeepers[1].number, 16);
    ASSERT_EQ(s.players.size(), 3);
    EXPECT_EQ(s.players[0].goalsLine(), QStringLiteral("Buts : 2 / 4 (50%)"));
    // Number 16 is in the roster without any event. The line is still printed, and 0 shots shows
    // as 0%.
    EXPECT_EQ(s.players[2].goalsLine(), QStringLiteral("Buts : 0 / 0 (0%)"));
    EXPECT_EQ(s.players[2].detailLine(), QStringLiteral("Pertes de balle: 0 | Arrêts: 0"));
}

TEST(GoalkeeperFigures, GoalsChargedByTheirMarkAndTheZoneSeenFirstWinsATie)
{
    const QList<MatchEvent> events = {
        home(12, QStringLiteral("🛡️ Arrêt Gardien (Tir aile) · Cage: Haut G")),
        home(12, QStringLiteral("🛡️ Arrêt Gardien")),
        home(1, QStringLiteral("🛡️ Arrêt Gardien")),
        away(9, QStringLiteral("🟢 But (Pivot) · Attaque placée · Cage: Bas D · GB 12")),
        away(9, QStringLiteral("🟢 But (Pivot) · Attaque placée · Cage: Haut G · GB 12")),
        away(9, QStringLiteral("🟢 But (Pivot) · Attaque placée · Cage: Haut G · GB 1")),
        away(9, QStringLiteral("🟢 But (Pivot) · Attaque placée · GB 12")),
        away(9, QStringLiteral("🟢 But (Pivot) · Attaque placée · Cage: Bas D · GB 12")),
        away(9, QStringLiteral("🟢 But (Aile G) · Contre-attaque")),           // charged to nobody
        home(12, QStringLiteral("🟢 But (Pivot) · Attaque placée · GB 12")), // the team's own goal
    };
    const GoalkeeperFigures twelve = goalkeeperFigures(kTeamHome, 12, events);
    EXPECT_EQ(twelve.saves, 2);
    // Four away goals carry GB 12. The one without a Cage part counts as conceded but adds to no
    // zone. The unmarked goal and the home goal marked GB 12 are left out.
    EXPECT_EQ(twelve.conceded, 4);
    EXPECT_EQ(twelve.savesLine(), QStringLiteral("Arrêts : 2 / 6 (33%)"));
    // Bas D is met twice among this keeper's goals and Haut G once, since the other Haut G goal is
    // marked GB 1.
    EXPECT_EQ(twelve.concededLine(), QStringLiteral("Buts encaissés : 4 · Zone à travailler : Bas D (2)"));

    const GoalkeeperFigures one = goalkeeperFigures(kTeamHome, 1, events);
    // The number after GB is compared whole: taking GB 1 as the start of GB 12 would charge this
    // keeper with 5 goals.
    EXPECT_EQ(one.conceded, 1);
    EXPECT_EQ(one.zone, QStringLiteral("Haut G"));

    const GoalkeeperFigures nobody = goalkeeperFigures(kTeamHome, 16, events);
    // With no save and no goal conceded there is nothing to divide by, so the percentage is absent
    // and the saves line changes its wording.
    EXPECT_EQ(nobody.percentage, std::nullopt);
    EXPECT_EQ(nobody.savesLine(), QStringLiteral("Arrêts : 0 (aucun but encaissé attribué)"));
    EXPECT_EQ(nobody.concededLine(), QStringLiteral("Buts encaissés : 0"));
}

// A shot at (xm, ym) metres as a stored position.
MatchEvent shotAt(const QString &title, double xm, double ym)
{
    // x is measured from the middle of a 20 m width, so -7 gives 0.15 and 8 gives 0.9. y starts at
    // 0, so 10 m gives 0.775.
    return home(2, title, xm / 20.0 + 0.5, ym * 1.55 / 20.0);
}

TEST(TeamReport, SentencesInOrderEachOnItsRule)
{
    const QString wingGoal = QStringLiteral("🟢 But (Aile G) · Attaque placée");
    const QString wingMiss = QStringLiteral("🔴 Tir Raté (Aile G) · Attaque placée");
    const QString backGoal = QStringLiteral("🟢 But (Central) · Attaque placée");
    const QString backMiss = QStringLiteral("🔴 Tir Raté (Central) · Attaque placée");
    // The period sentence needs two periods with shots and different percentages, such as 1 of 2
    // (50%) against 1 of 4 (25%). An empty middle period is skipped: counted as 0%, it would
    // become the worst one between two periods at 50%.
    const struct {
        const char *what;
        // Players who may be named; an empty list drops that sentence. One shot is not enough:
        // with 9, 4 and 7, number 7 scores 1 of 1, yet number 9 is named for 1 of 2. On equal
        // ratios the roster order decides, not the order of events. Number 6, outside the roster,
        // counts for the team but is not named.
        QList<int> roster;
        // The zone sentence uses shots with a stored position and needs two of them in a zone. In
        // the first zone case the wing and the centre both stand at 1 of 2, and the wing, seen
        // first, is named. The lone shot at 8 m to the side is passed over, scored or missed.
        QList<MatchEvent> events;
        // The full text is compared, so an extra sentence, a wrong plural or a count of 0 fouls
        // printed in the last sentence fails the case.
        QString report;
    } cases[] = {
        {"no shot: that sentence alone, fouls or not",
         {9},
         {home(9, QStringLiteral("⚠️ Faute (Simple)"))},
         QStringLiteral("Orvane n'a pas encore tenté de tir sur ce match.")},
        {"shooting only, one period",
         {9, 4, 7},
         {home(9, kGoal), home(4, kGoal), home(7, kGoal), home(9, kMiss), home(4, kMiss)},
         QStringLiteral("Orvane a inscrit 3 buts sur 5 tirs (60% d'efficacité). Le joueur #9 s'est illustré avec 1 "
                        "but sur 2 tirs (50%).")},
        {"singular", {}, {home(9, kGoal)}, QStringLiteral("Orvane a inscrit 1 but sur 1 tir (100% d'efficacité).")},
        {"best period against worst",
         {},
         {home(9, kGoal), home(9, kMiss), halfTime(), home(9, kGoal), home(9, kMiss), home(9, kMiss), home(9, kMiss)},
         QStringLiteral("Orvane a inscrit 2 buts sur 6 tirs (33% d'efficacité). La période la plus efficace a été « "
                        "Mi-temps 1 » (50% contre 25% pour « Mi-temps 2 »).")},
        {"periods alike: no period sentence; an empty period has no value",
         {},
         {home(9, kGoal), home(9, kMiss), halfTime(), halfTime(), home(9, kGoal), home(9, kMiss)},
         QStringLiteral("Orvane a inscrit 2 buts sur 4 tirs (50% d'efficacité).")},
        {"thirds: three periods give Tiers-temps labels",
         {},
         {home(9, kMiss), halfTime(), home(9, kGoal), halfTime(), home(9, kGoal), home(9, kMiss)},
         QStringLiteral("Orvane a inscrit 2 buts sur 4 tirs (50% d'efficacité). La période la plus efficace a été « "
                        "Tiers-temps 2 » (100% contre 0% pour « Tiers-temps 1 »).")},
        {"equal ratios: the first in the roster; a better one later replaces",
         {4, 9, 7},
         {home(9, kGoal), home(9, kGoal), home(9, kMiss), home(4, kGoal), home(4, kGoal), home(4, kMiss)},
         QStringLiteral("Orvane a inscrit 4 buts sur 6 tirs (67% d'efficacité). Le joueur #4 s'est illustré avec 2 "
                        "buts sur 3 tirs (67%).")},
        {"a candidate with no goal is still named",
         {5},
         {home(5, kMiss), home(5, kMiss), home(6, kGoal)},
         QStringLiteral("Orvane a inscrit 1 but sur 3 tirs (33% d'efficacité). Le joueur #5 s'est illustré avec 0 "
                        "but sur 2 tirs (0%).")},
        {"zone to work on: the first seen of two at the same ratio; a zone of one shot skipped",
         {},
         {shotAt(wingGoal, -7, 3), shotAt(backGoal, 0, 10), shotAt(wingMiss, -7, 3), shotAt(backMiss, 0, 10),
          shotAt(backGoal, 8, 10)},
         QStringLiteral("Orvane a inscrit 3 buts sur 5 tirs (60% d'efficacité). Point à travailler : Aile G, "
                        "seulement 50% d'efficacité sur 2 tirs.")},
        {"zone to work on: a zone of one missed shot is not enough to name it",
         {},
         {shotAt(wingGoal, -7, 3), shotAt(wingMiss, -7, 3), shotAt(backMiss, 8, 10)},
         QStringLiteral("Orvane a inscrit 1 but sur 3 tirs (33% d'efficacité). Point à travailler : Aile G, "
                        "seulement 50% d'efficacité sur 2 tirs.")},
        {"zone to work on even at 100 %",
         {},
         {shotAt(backGoal, 0, 10), shotAt(backGoal, 0, 10)},
         QStringLiteral("Orvane a inscrit 2 buts sur 2 tirs (100% d'efficacité). Point à travailler : Central, "
                        "seulement 100% d'efficacité sur 2 tirs.")},
        {"discipline, plural and joined",
         {},
         {home(9, kGoal), home(9, QStringLiteral("⚠️ Perte de Balle (Marcher)")),
          home(9, QStringLiteral("⚠️ Perte de Balle · Zone: Pivot"))},
         QStringLiteral("Orvane a inscrit 1 but sur 1 tir (100% d'efficacité). 2 pertes de balle à noter côté "
                        "discipline.")},
        {"discipline, one of each",
         {},
         {home(9, kGoal), home(9, QStringLiteral("⚠️ Perte de Balle (Marcher)")),
          home(9, QStringLiteral("⚠️ Faute (2 min)"))},
         QStringLiteral("Orvane a inscrit 1 but sur 1 tir (100% d'efficacité). 1 perte de balle et 1 faute à noter "
                        "côté discipline.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(generateTeamReport(kTeamHome, QStringLiteral("Orvane"), c.roster, c.events), c.report) << c.what;
}

// 23 of 40 is exactly 57.5 %: printed 58, where dividing in floating point first gave 57.
TEST(TeamReport, AnExactHalfPercentRoundsUp)
{
    QList<MatchEvent> events;
    for (int i = 0; i < 40; ++i)
        events << home(9, i < 23 ? kGoal : kMiss);
    // The break and the miss add a second period at 0%, so the report has to print the first
    // period's 23 of 40 beside the match total, 23 of 41, which is 56.1 and prints as 56.
    events << halfTime() << home(9, kMiss);
    EXPECT_EQ(generateTeamReport(kTeamHome, QStringLiteral("Orvane"), {}, events),
              QStringLiteral("Orvane a inscrit 23 buts sur 41 tirs (56% d'efficacité). La période la plus efficace a "
                             "été « Mi-temps 1 » (58% contre 0% pour « Mi-temps 2 »)."));
}

} // namespace
