// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the visual statistics: counts, gauges, comparison bars, scorers and the
// timeline, computed from the events alone.

#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/stats/visual_stats.h"
#include "support/qt_printers.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Checks the figures behind the statistics charts, using hand-made events whose titles mostly come
// from the catalogue's own functions. computeVisualStats turns one list into gauges, comparison
// rows and a timeline, while topScorers, compareRow and timelineDotLeft are called directly for
// their finer rules. Team code and title decide what is counted, the place of a break in the list
// decides the period, and the time decides where a dot sits within it. Times are written in
// seconds and widened before they become milliseconds.
MatchEvent ev(const QString &team, int number, const QString &title, int seconds = 0)
{
    return testEvent(team, number, title, qint64(seconds) * 1000);
}

// The flag sets the phase part of the title, which the scorers' split into counter-attack and set
// attack depends on; the place and cage parts stay the same.
QString goal(bool counterAttack = false)
{
    return goalTitle(
        ShotLocation{QStringLiteral("Central"), 0.5, 0.6, counterAttack ? kPhaseCounterAttack : kPhaseSetAttack},
        QStringLiteral("Haut G"), 12);
}

QString miss(bool counterAttack = false)
{
    return missedShotTitle(
        ShotLocation{QStringLiteral("Aile G"), 0.05, 0.1, counterAttack ? kPhaseCounterAttack : kPhaseSetAttack});
}

// The tests here leave both rosters empty, since scorers are checked through topScorers, which
// takes its roster in the call.
MatchStatsInputs inputsOf(QList<MatchEvent> events, QList<int> homeRoster = {}, QList<int> awayRoster = {})
{
    return {std::move(events), QStringLiteral("Orvane HB"), QStringLiteral("La Ferri\u00e8re"), std::move(homeRoster),
            std::move(awayRoster)};
}

// Home has two goals and one miss, so 2/3; away has one goal and three misses, so 1/4. An event
// with player 0 still counts for its team, as the passive play turnover shows, while the time-out
// adds to no row.
TEST(VisualStats, CountsByExactTeamCodeAndTitleHead)
{
    const VisualStats s = computeVisualStats(inputsOf({
        ev(kTeamHome, 9, goal()), ev(kTeamHome, 9, goal(true)), ev(kTeamHome, 7, miss()),
        ev(QStringLiteral("home"), 7, goal()), // not HOME
        ev(kLegacyHomeCode, 7, goal()),        // shown like HOME, never counted as HOME
        ev(kTeamAway, 8, miss()), ev(kTeamAway, 8, miss()), ev(kTeamAway, 8, miss()), ev(kTeamAway, 13, goal()),
        ev(kTeamHome, 10, turnoverTitleWithError(QStringLiteral("Marcher"))),
        ev(kTeamHome, 0, passivePlayTurnoverTitle()), ev(kTeamAway, 6, interceptionTitle()),
        ev(kTeamHome, 1, saveTitle(QStringLiteral("Tir 7m"))),
        ev(kTeamHome, 1, QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat sur poteau")), // any save head
        ev(kTeamAway, 19, foulTitle(QStringLiteral("Carton Jaune"))), ev(kTeamHome, 0, titles::kTimeOut),
        ev(kTeamAway, 5, QStringLiteral("Note \U0001F7E2 But")), // the head must start the title
    }));

    EXPECT_EQ(s.homeGauge.goals, 2);
    EXPECT_EQ(s.homeGauge.shots, 3);
    EXPECT_EQ(s.homeGauge.efficiency, 67);
    // The bar is filled from the rounded percentage, 67 / 100, and not from 2 / 3, so the bar and
    // the text show the same value.
    EXPECT_DOUBLE_EQ(s.homeGauge.fill, 0.67);
    EXPECT_EQ(s.homeGauge.shotsText, QStringLiteral("2/3 tirs"));
    EXPECT_EQ(s.homeGauge.efficiencyText, QStringLiteral("67% de r\u00e9ussite"));
    EXPECT_EQ(s.homeGauge.teamName, QStringLiteral("Orvane HB"));
    EXPECT_EQ(s.homeGauge.color, kHomeTeamColor);
    EXPECT_EQ(s.awayGauge.efficiencyText, QStringLiteral("25% de r\u00e9ussite"));
    EXPECT_EQ(s.awayGauge.color, kAwayTeamColor);

    // The rows must come in this order. Tirs includes goals: 2 + 1 for home and 1 + 3 for away.
    const struct {
        const char *label;
        int home, away;
    } rows[] = {
        {"Buts", 2, 1},
        {"Tirs", 3, 4},
        {"Pertes de balle", 2, 0},
        {"Interceptions", 0, 1},
        {"Arr\u00eats gardien", 2, 0},
        {"Fautes", 0, 1},
    };
    ASSERT_EQ(s.comparison.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.comparison[i].label, QString::fromUtf8(rows[i].label));
        EXPECT_EQ(s.comparison[i].home, rows[i].home) << rows[i].label;
        EXPECT_EQ(s.comparison[i].away, rows[i].away) << rows[i].label;
    }
}

// There is a foul but no shot on either side. Dividing by 0 shots must be avoided and give 0, and
// the bar is truly empty, unlike a comparison bar, which keeps a minimum length.
TEST(VisualStats, GaugesWithoutAnyShotShowZeroAndAnEmptyBar)
{
    const VisualStats s = computeVisualStats(inputsOf({ev(kTeamHome, 4, foulTitle())}));
    for (const EffGauge &g : {s.homeGauge, s.awayGauge}) {
        EXPECT_EQ(g.shotsText, QStringLiteral("0/0 tirs"));
        EXPECT_EQ(g.efficiencyText, QStringLiteral("0% de r\u00e9ussite"));
        EXPECT_EQ(g.fill, 0.0);
    }
}

// Each value is divided by the larger of the two, with 0.02 as the least length: 2 against 4 gives
// 0.5 and 1.0. With 0 and 0 there is no larger value to divide by, and both sides take 0.02. For 1
// against 50 the share itself is exactly 0.02.
TEST(VisualStats, ComparisonBarsAreShareOfTheLargerValueWithZeroAsASliver)
{
    const struct {
        int home, away;
        double homeFraction, awayFraction;
    } cases[] = {
        {0, 0, 0.02, 0.02}, {3, 0, 1.0, 0.02}, {0, 4, 0.02, 1.0},
        {2, 4, 0.5, 1.0},   {5, 5, 1.0, 1.0},  {1, 50, 0.02, 1.0},
    };
    for (const auto &c : cases) {
        const CompareRow row = compareRow(QStringLiteral("Buts"), c.home, c.away);
        EXPECT_DOUBLE_EQ(row.homeFraction, c.homeFraction) << c.home << " vs " << c.away;
        EXPECT_DOUBLE_EQ(row.awayFraction, c.awayFraction) << c.home << " vs " << c.away;
    }
}

// Sorting is by goals, most first. Numbers 3 and 9 have three each, and 3 leads as it does in the
// roster, though the goals of 9 come earlier in the events. Numbers 7 and 11 have no home goal and
// are left out.
TEST(VisualStats, ScorersByGoalsWithTiesInRosterOrder)
{
    QList<MatchEvent> events;
    const auto score = [&events](int number, int goals, const QString &team = kTeamHome) {
        for (int i = 0; i < goals; ++i)
            events.append(ev(team, number, goal()));
    };
    score(9, 3);
    score(5, 1);
    score(3, 3);
    score(11, 4, kTeamAway); // another team's number 11
    score(42, 6);            // not in the roster
    events.append(ev(kTeamHome, 7, miss()));

    const ScorersCard card =
        topScorers(events, kTeamHome, QStringLiteral("Orvane HB"), {7, 3, 11, 9, 5}, kHomeTeamColor);
    QList<int> order;
    for (const ScorerRow &r : card.rows)
        order << r.number;
    EXPECT_EQ(order, (QList<int>{3, 9, 5}));
    EXPECT_EQ(card.rows[0].barFraction, 1.0);
    EXPECT_EQ(card.rows[1].barFraction, 1.0);
    // The scale is the best scorer kept on the card, with 3 goals, so 1 goal is 1/3. The 6 goals
    // of number 42, outside the roster, must not stretch it.
    EXPECT_DOUBLE_EQ(card.rows[2].barFraction, 1.0 / 3.0);
    EXPECT_EQ(card.title, QStringLiteral("Buteurs \u00B7 Orvane HB"));
    EXPECT_EQ(card.color, kHomeTeamColor);

    // The away goals belong to number 11, who is not in this roster, so the card has neither rows
    // nor legend.
    const ScorersCard none = topScorers(events, kTeamAway, QStringLiteral("La Ferri\u00e8re"), {7, 3}, kAwayTeamColor);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_FALSE(none.showsLegend);
}

// A bar is the player's goals over the best scorer's, at least 0.05, and its counter-attack and
// set attack parts add up to it. Number 4 has 10 + 6 goals and 3 misses: the bar is 16/30, the
// parts 10/30 and 6/30, and 16 of 19 shots is 84%.
TEST(VisualStats, ScorerBarsTextsAndCounterAttackSplit)
{
    // Player 1 sets the scale with 30 goals; the others are measured against it.
    QList<MatchEvent> events;
    const auto add = [&events](int number, int n, const QString &title) {
        for (int i = 0; i < n; ++i)
            events.append(ev(kTeamHome, number, title));
    };
    add(1, 30, goal());
    add(2, 1, goal());                                                 // 1 of 30: the shortest bar still shows
    add(3, 2, goal(true));                                             // only counter-attacks
    add(4, 10, goal(true));                                            // 10 of 30, 4 of them in counter-attack
    add(4, 6, goal());                                                 //
    add(4, 3, miss(true));                                             // a missed counter-attack is no CA goal
    add(5, 15, goal());                                                //
    add(5, 1, miss());                                                 // 15 of 16 shots
    add(6, 1, QStringLiteral("\U0001F7E2 But \u00B7 Contre-attaque")); // a goal without zone still counts

    // Listed in the expected row order. Number 2 has 1/30, about 0.033, raised to 0.05, while 2/30
    // for number 3 is already above that minimum. Numbers 2 and 6 tie on one goal and keep roster
    // order. The last text is empty for a player without a counter-attack goal.
    const struct {
        int number;
        double bar, counterAttack, setAttack;
        const char *goals, *percent, *ca;
    } cases[] = {
        {1, 1.0, 0.0, 1.0, "30 buts", "(100%)", ""},
        {4, 16.0 / 30.0, 10.0 / 30.0, 6.0 / 30.0, "16 buts", "(84%)", "\u00B7 10 CA"},
        {5, 0.5, 0.0, 0.5, "15 buts", "(94%)", ""},
        {3, 2.0 / 30.0, 2.0 / 30.0, 0.0, "2 buts", "(100%)", "\u00B7 2 CA"},
        {2, 0.05, 0.0, 0.05, "1 but", "(100%)", ""},
        {6, 0.05, 0.05, 0.0, "1 but", "(100%)", "\u00B7 1 CA"},
    };
    const ScorersCard card =
        topScorers(events, kTeamHome, QStringLiteral("Orvane HB"), {1, 2, 3, 4, 5, 6}, kHomeTeamColor);
    // The loop reads cases with the row's index, so extra rows would run past its end.
    ASSERT_EQ(card.rows.size(), 6);
    EXPECT_TRUE(card.showsLegend);
    for (qsizetype i = 0; i < card.rows.size(); ++i) {
        const ScorerRow &r = card.rows[i];
        const auto &c = cases[i];
        EXPECT_EQ(r.number, c.number) << "row " << i;
        EXPECT_DOUBLE_EQ(r.barFraction, c.bar) << "#" << r.number;
        EXPECT_DOUBLE_EQ(r.counterAttackLength, c.counterAttack) << "#" << r.number;
        EXPECT_DOUBLE_EQ(r.setAttackLength, c.setAttack) << "#" << r.number;
        EXPECT_EQ(r.goalsText, QString::fromUtf8(c.goals)) << "#" << r.number;
        EXPECT_EQ(r.percentText, QString::fromUtf8(c.percent)) << "#" << r.number;
        EXPECT_EQ(r.counterAttackText, QString::fromUtf8(c.ca)) << "#" << r.number;
    }

    // The legend depends on the players on the card: others in these events have counter-attack
    // goals, but 1, 2 and 5 have none.
    const ScorersCard noCounter = topScorers(events, kTeamHome, QStringLiteral("Orvane HB"), {1, 2, 5}, kHomeTeamColor);
    EXPECT_FALSE(noCounter.showsLegend);
}

// A dot sits at its time divided by the latest action time of its period. In the first that is 60
// s, as the time-out does not count, so the miss at 30 s is at 0.5. In the second it is 2400 s:
// 1800 gives 0.75 and 1200 gives 0.5.
TEST(VisualStats, TimelineDotsSitOnTheLatestActionOfTheirPeriod)
{
    const QString custom = CustomActionMeta::idForLabel(QStringLiteral("Tir sur poteau"));
    const VisualStats s = computeVisualStats(inputsOf({
        ev(kTeamHome, 9, goal(), 0),
        ev(kTeamAway, 8, miss(), 30),
        ev(kTeamHome, 0, titles::kTimeOut, 100), // no dot, and no say in the scale
        ev(kTeamAway, 2, custom, 60),
        ev(kTeamArbitrage, 0, titles::kHalfTime, 1800),
        // The second period is scaled on its own latest time, not from its start.
        ev(kTeamHome, 4, foulTitle(QStringLiteral("2 min")), 1800),
        ev(kTeamAway, 6, turnoverTitleWithZone(QStringLiteral("Central")), 2400),
        ev(kTeamHome, 1, saveTitle(), 1200), // a time corrected backwards
        ev(kTeamHome, 5, interceptionTitle(), 2400),
    }));
    ASSERT_TRUE(s.timeline.has_value());
    const QList<TimelinePeriod> &periods = *s.timeline;
    ASSERT_EQ(periods.size(), 2);

    const auto dots = [](const TimelineLane &lane) {
        QList<std::pair<quint32, double>> out;
        for (const TimelineDot &d : lane.dots)
            out.append({d.color, d.position});
        return out;
    };
    using Dots = QList<std::pair<quint32, double>>;
    EXPECT_EQ(periods[0].maxMs, 60000);
    EXPECT_EQ(dots(periods[0].home), (Dots{{0xFF27AE60, 0.0}}));
    // The custom action has a colour of its own, which the legend does not list.
    EXPECT_EQ(dots(periods[0].away), (Dots{{0xFFE74C3C, 0.5}, {0xFF9DB2CE, 1.0}}));
    EXPECT_EQ(periods[0].home.teamName, QStringLiteral("Orvane HB"));
    EXPECT_EQ(periods[0].away.color, kAwayTeamColor);

    EXPECT_EQ(periods[1].maxMs, 2400000);
    // Dots stay in event order and are not sorted by time, so the save at 0.5 follows the foul at
    // 0.75.
    EXPECT_EQ(dots(periods[1].home), (Dots{{0xFF607D8B, 0.75}, {0xFF3498DB, 0.5}, {0xFF9B59B6, 1.0}}));
    EXPECT_EQ(dots(periods[1].away), (Dots{{0xFFE67E22, 1.0}}));

    QList<std::pair<QString, quint32>> legend;
    for (const LegendEntry &e : s.timelineLegend)
        legend.append({e.label, e.color});
    EXPECT_EQ(legend, (QList<std::pair<QString, quint32>>{{QStringLiteral("But"), 0xFF27AE60},
                                                          {QStringLiteral("Tir rat\u00e9"), 0xFFE74C3C},
                                                          {QStringLiteral("Perte de balle"), 0xFFE67E22},
                                                          {QStringLiteral("Arr\u00eat gardien"), 0xFF3498DB},
                                                          {QStringLiteral("Interception"), 0xFF9B59B6},
                                                          {QStringLiteral("Faute"), 0xFF607D8B}}));
}

// The result is the dot's left edge, kept between 0 and the track width less 10: on 110 it runs
// from 0 to 100. Positions outside 0 to 1 stop at the ends, and a track of 10 or less leaves no
// room to move, so the edge is 0 and not negative.
TEST(VisualStats, TimelineDotStaysInsideItsTrack)
{
    const struct {
        double position, trackWidth, left;
    } cases[] = {
        {0.0, 110, 0}, {0.5, 110, 50}, {1.0, 110, 100}, {-0.25, 110, 0}, {1.5, 110, 100}, {0.5, 6, 0}, {1.0, 10, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(timelineDotLeft(c.position, c.trackWidth), c.left) << c.position << " on " << c.trackWidth;

    // Every action at 00:00: the scale is at least 1 ms, so the dots sit at the start.
    const VisualStats s = computeVisualStats(inputsOf({ev(kTeamHome, 9, goal(), 0), ev(kTeamAway, 8, goal(), 0)}));
    ASSERT_TRUE(s.timeline.has_value());
    EXPECT_EQ(s.timeline->first().maxMs, 1);
    EXPECT_EQ(s.timeline->first().home.dots.first().position, 0.0);
}

// Two breaks in the list switch the wording to thirds; one or none keeps halves. The same action
// at 600 s is reused in each period, even after a break at 1800 s, so its place in the list and
// not its time decides the period.
TEST(VisualStats, PeriodLabelsFollowTheNumberOfPeriodsFound)
{
    const MatchEvent firstBreak = ev(kTeamArbitrage, 0, titles::kHalfTime, 1800);
    const MatchEvent secondBreak = ev(kTeamArbitrage, 0, titles::kSecondBreak, 2400);
    const MatchEvent action = ev(kTeamHome, 9, goal(), 600);
    const struct {
        QList<MatchEvent> events;
        QStringList labels;
    } cases[] = {
        {{action}, {QStringLiteral("MI-TEMPS 1")}},
        {{action, firstBreak, action}, {QStringLiteral("MI-TEMPS 1"), QStringLiteral("MI-TEMPS 2")}},
        // An empty period is left out; the others keep their own number.
        {{firstBreak, action}, {QStringLiteral("MI-TEMPS 2")}},
        {{action, firstBreak, secondBreak, action}, {QStringLiteral("TIERS-TEMPS 1"), QStringLiteral("TIERS-TEMPS 3")}},
        {{action, firstBreak, action, secondBreak, action},
         {QStringLiteral("TIERS-TEMPS 1"), QStringLiteral("TIERS-TEMPS 2"), QStringLiteral("TIERS-TEMPS 3")}},
    };
    for (const auto &c : cases) {
        const VisualStats s = computeVisualStats(inputsOf(c.events));
        ASSERT_TRUE(s.timeline.has_value());
        QStringList labels;
        for (const TimelinePeriod &p : *s.timeline)
            labels << p.label;
        EXPECT_EQ(labels, c.labels);
    }
}

// Time-outs and breaks are not actions. With nothing else in the list the timeline has no value at
// all, instead of an empty list of periods, so it must be tested before it is read.
TEST(VisualStats, NoTimelineWithoutAnyAction)
{
    const QList<QList<MatchEvent>> cases = {
        {},
        {ev(kTeamHome, 0, titles::kTimeOut, 100), ev(kTeamArbitrage, 0, titles::kHalfTime, 1800),
         ev(kTeamAway, 0, titles::kTimeOut, 2000), ev(kTeamArbitrage, 0, titles::kSecondBreak, 2400)},
    };
    for (const QList<MatchEvent> &events : cases)
        EXPECT_FALSE(computeVisualStats(inputsOf(events)).timeline.has_value()) << events.size() << " events";
}

} // namespace
