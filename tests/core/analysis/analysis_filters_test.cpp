// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_filters.h"
#include "core/analysis/analysis_presenter.h"
#include "core/model/action_catalogue.h"
#include "support/test_events.h"

#include <gtest/gtest.h>

namespace velorix {
namespace {

// Runs the analysis filters, choice lists and time nudges on data built in memory. The ten lines
// from match() feed the tests on filtering, players, custom titles and phases, which compare
// positions in that list or values picked from it; sequences and time corrections use their own
// small data. This helper fixes the zone and coordinates, so located shots differ only by phase.
ShotLocation shot(const QString &phase)
{
    return {QStringLiteral("Aile Gauche"), 0.1, 0.2, phase};
}

// Event 8 uses this title with " bis" added, so a filter on kPivot must return 6 and 8 while the
// list of titles keeps the two apart.
const QString kPivot = titles::kCustomHead + QStringLiteral("Pivot");
const QString kScreen = titles::kCustomHead + QStringLiteral("\u00c9cran");

// One match of every kind of line the list meets.
QList<MatchEvent> match()
{
    // The expected lists name events by these positions: a line inserted in the middle shifts the
    // numbers after it, and one added at the end can still match a broad filter such as "home".
    return {
        testEvent(kTeamHome, 7, goalTitle(shot(kPhaseCounterAttack))),            // 0
        testEvent(kTeamHome, 9, missedShotTitle(shot(kPhaseSetAttack))),          // 1
        testEvent(kTeamAway, 7, goalTitle(std::nullopt)),                         // 2
        testEvent(kTeamArbitrage, 0, titles::kHalfTime),                          // 3
        testEvent(kTeamAway, 4, turnoverTitleWithError(QStringLiteral("Passe"))), // 4
        testEvent(kTeamHome, 0, titles::kTimeOut),                                // 5
        testEvent(kTeamHome, 9, kPivot),                                          // 6
        testEvent(kTeamAway, 4, kScreen),                                         // 7
        testEvent(kTeamHome, 9, kPivot + QStringLiteral(" bis")),                 // 8
        testEvent(kTeamArbitrage, 0, titles::kSecondBreak),                       // 9
    };
}

TEST(AnalysisFilters, EveryFilterAndTheirCombinations)
{
    struct Case {
        const char *what;
        AnalysisFilters filters;
        QList<qsizetype> expected;
    };
    // Set fields must all match and an unset one restricts nothing: #7 alone gives 0 and 2, and
    // adding the home team leaves 0. The goal filter takes a goal with a shot location (0) and one
    // without (2).
    const QList<Case> cases = {
        {"all: markers never listed, time-outs are", {}, {0, 1, 2, 4, 5, 6, 7, 8}},
        {"home", {.team = kTeamHome}, {0, 1, 5, 6, 8}},
        {"away", {.team = kTeamAway}, {2, 4, 7}},
        {"a number of both teams", {.player = 7}, {0, 2}},
        {"home #7", {.team = kTeamHome, .player = 7}, {0}},
        {"goals", {.action = titles::kGoal}, {0, 2}},
        {"away goals", {.team = kTeamAway, .action = titles::kGoal}, {2}},
        {"a custom title lists the titles starting with it", {.action = kPivot}, {6, 8}},
        {"counter-attacks", {.phase = kPhaseCounterAttackWord}, {0}},
        {"set attacks of #9", {.player = 9, .phase = kPhaseSetAttackWord}, {1}},
        {"nothing left", {.team = kTeamAway, .action = titles::kFoul}, {}},
    };
    const QList<MatchEvent> events = match();
    for (const Case &c : cases)
        EXPECT_EQ(filtered(events, c.filters), c.expected) << c.what;
}

TEST(AnalysisFilters, PlayersOfATeamOrOfBoth)
{
    QList<MatchEvent> events = match();
    events.append(testEvent(kTeamAway, 2, titles::kFoul));
    // The home time-out carries number 0, which is not offered as a player.
    EXPECT_EQ(playersFor(events, kTeamHome), (QList<int>{7, 9}));
    // The foul by #2 was appended last yet comes first: numbers are sorted, not kept in match
    // order.
    EXPECT_EQ(playersFor(events, kTeamAway), (QList<int>{2, 4, 7}));
    // Both teams: home first, then the away numbers not already shown.
    EXPECT_EQ(playerChoices(events, std::nullopt), (QList<int>{7, 9, 2, 4}));
    EXPECT_EQ(playerChoices(events, kTeamAway), (QList<int>{2, 4, 7}));
    EXPECT_TRUE(playerChoices({testEvent(kTeamHome, 0, titles::kTimeOut)}, std::nullopt).isEmpty());
}

TEST(AnalysisFilters, CustomTitlesAndPhases)
{
    const QList<MatchEvent> events = match();
    // Titles keep their order in the match; sorting would put "Pivot bis" right after "Pivot".
    EXPECT_EQ(customActionTitlesInMatch(events), (QStringList{kPivot, kScreen, kPivot + QStringLiteral(" bis")}));
    EXPECT_TRUE(anyPhaseTagged(events));
    EXPECT_FALSE(anyPhaseTagged({testEvent(kTeamHome, 7, goalTitle(std::nullopt))}));
}

TEST(AnalysisFilters, SequenceLabelsAndTheirFilter)
{
    const QList<VideoSequence> sequences = {
        {.id = QStringLiteral("a"), .label = QStringLiteral("D\u00e9fense"), .startMs = 9000, .endMs = 12000},
        {.id = QStringLiteral("b"), .label = QStringLiteral("Attaque"), .startMs = 1000, .endMs = 2000},
        {.id = QStringLiteral("c"), .label = QStringLiteral("D\u00e9fense"), .startMs = 3000, .endMs = 5000},
        {.id = QStringLiteral("d"), .label = QStringLiteral("attaque"), .startMs = 0, .endMs = 500},
    };
    // Each label appears once, in case-sensitive order: capitals come before small letters, so
    // "attaque" is last and distinct from "Attaque".
    EXPECT_EQ(sequenceLabels(sequences),
              (QStringList{QStringLiteral("Attaque"), QStringLiteral("D\u00e9fense"), QStringLiteral("attaque")}));
    const auto ids = [](const QList<VideoSequence> &list) {
        QStringList out;
        for (const VideoSequence &s : list)
            out << s.id;
        return out;
    };
    // Sorted by start time (0, 1000, 3000, 9000 ms); a label filter keeps that order, so c comes
    // before a.
    EXPECT_EQ(ids(filteredSequences(sequences, std::nullopt)), (QStringList{"d", "b", "c", "a"}));
    EXPECT_EQ(ids(filteredSequences(sequences, QStringLiteral("D\u00e9fense"))), (QStringList{"c", "a"}));
    EXPECT_TRUE(filteredSequences(sequences, QStringLiteral("Transition")).isEmpty());
}

TEST(TimeCorrection, NudgesNeverGoBelowZero)
{
    MatchEvent::Fields f;
    f.timestampMs = 4000;
    f.videoPositionMs = 2500;
    TimeCorrection c(0, MatchEvent(f));
    // 4000 - 10000 and 2500 - 10000 each stop at 0, which loses the 1500 ms between the two times.
    c.nudge(-10);
    EXPECT_EQ(c.matchTimeMs(), 0);
    EXPECT_EQ(c.videoPositionMs(), 0);
    // The floor applies at each nudge, not to the total: -10 then +1 gives 1000 ms, where a summed
    // -9 s would give 0.
    c.nudge(1);
    EXPECT_EQ(c.matchTimeMs(), 1000);
    EXPECT_EQ(c.videoPositionMs(), 1000);
    c.nudge(5);
    EXPECT_EQ(c.matchTimeMs(), 6000);

    // Without a video position there is none to nudge.
    TimeCorrection noVideo(0, testEvent(kTeamHome, 7, titles::kGoal, 30000));
    noVideo.nudge(-5);
    EXPECT_EQ(noVideo.matchTimeMs(), 25000);
    EXPECT_EQ(noVideo.videoPositionMs(), std::nullopt);

    QStringList labels;
    for (int step : TimeCorrection::kStepsSeconds)
        labels << TimeCorrection::stepText(step);
    EXPECT_EQ(labels, (QStringList{"-10s", "-5s", "-1s", "+1s", "+5s", "+10s"}));
}

} // namespace
} // namespace velorix
