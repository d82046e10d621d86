// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_presenter.h"
#include "core/match/live_flow_fixture.h"
#include "support/test_events.h"

namespace velorix::testing {
namespace {

// Drives an AnalysisPresenter over the rig's match state and checks the chips, rows, counts and
// texts it gives back. Tests write the state directly through rig.s(), either before the presenter
// is built or followed by notifyChanged(), then act through the presenter and read the result from
// it or from the state. Row numbers passed to the presenter count its filtered list, not the
// match's events.
class AnalysisFlow : public LiveFlow {
protected:
    void SetUp() override
    {
        LiveFlow::SetUp();
        rig.s().matchStarted = true;
        // Only the home team is named here: its chip shows the name in capitals, while the away
        // side shows as ADVERSAIRE.
        rig.s().homeNameField = QStringLiteral("Orvane");
    }
    // Puts selected chips in brackets, so one list comparison checks text, order and selection
    // together. A row that is absent gives an empty list.
    QStringList chipTexts(ChipRowKind kind, const AnalysisPresenter &p)
    {
        for (const AnalysisChipRow &row : p.actionChipRows()) {
            if (row.kind == kind) {
                QStringList texts;
                for (const AnalysisChip &c : row.chips)
                    texts << (c.selected ? QStringLiteral("[%1]").arg(c.text) : c.text);
                return texts;
            }
        }
        return {};
    }
    VideoSequence sequence(const QString &id, const QString &label, qint64 startMs)
    {
        return {.id = id, .label = label, .startMs = startMs, .endMs = startMs + 4000};
    }
};

TEST_F(AnalysisFlow, TeamPlayerAndPhaseRowsFollowTheMatch)
{
    rig.s().events = {testEvent(kTeamHome, 7, titles::kGoal), testEvent(kTeamHome, 9, titles::kFoul),
                      testEvent(kTeamAway, 7, titles::kGoal), testEvent(kTeamAway, 11, titles::kGoal)};
    AnalysisPresenter p(*rig.state, true);
    EXPECT_EQ(chipTexts(ChipRowKind::Team, p), (QStringList{"[Toutes]", "ORVANE", "ADVERSAIRE"}));
    // One chip for a number both teams use; choosing it lists both teams' actions.
    EXPECT_EQ(chipTexts(ChipRowKind::Player, p), (QStringList{"[Tous]", "#7", "#9", "#11"}));
    p.choose(ChipRowKind::Player, 7);
    EXPECT_EQ(p.filteredIndexes(), (QList<qsizetype>{0, 2}));

    // The team goes first because a change of team drops the chosen number; home and #7 together
    // leave event 0.
    p.choose(ChipRowKind::Team, kTeamHome);
    p.choose(ChipRowKind::Player, 7);
    EXPECT_EQ(p.actionCountText(), QStringLiteral("1 action(s)"));
    // Another team clears the player, and the row then lists that team only.
    p.choose(ChipRowKind::Team, kTeamAway);
    EXPECT_EQ(p.filters().player, std::nullopt);
    EXPECT_EQ(chipTexts(ChipRowKind::Player, p), (QStringList{"[Tous]", "#7", "#11"}));

    // No phase anywhere, no phase row; a counter-attack goal brings it.
    EXPECT_TRUE(chipTexts(ChipRowKind::Phase, p).isEmpty());
    // The presenter already exists, so this direct write to the state is announced with
    // notifyChanged() before the row is read again.
    rig.s().events.append(
        testEvent(kTeamHome, 9, goalTitle(ShotLocation{.zone = QStringLiteral("9m"), .phase = kPhaseCounterAttack})));
    rig.state->notifyChanged();
    // One tagged event brings both phase chips, even though no set attack is in the match.
    EXPECT_EQ(chipTexts(ChipRowKind::Phase, p), (QStringList{"[Toutes]", "Contre-attaque", "Attaque plac\u00e9e"}));
}

TEST_F(AnalysisFlow, ActionChipsAndRows)
{
    rig.s().customActions = {{.id = titles::kCustomHead + QStringLiteral("Pivot"),
                              .label = QStringLiteral("Pivot"),
                              .colorValue = 0xFF123456}};
    MatchEvent::Fields anchored;
    anchored.team = kTeamAway;
    anchored.playerNumber = 0;
    anchored.actionTitle = titles::kTimeOut;
    anchored.timestampMs = 754000;
    anchored.videoSyncAnchor = true;
    anchored.audioNotePath = QStringLiteral("/notes/note_1.m4a");
    // "Pivot" is declared in customActions and shows its label; "Bloc" occurs only in the events,
    // so its chip shows the whole title, head included, after the declared ones.
    rig.s().events = {testEvent(kTeamHome, 5, titles::kCustomHead + QStringLiteral("Pivot"), 61000),
                      MatchEvent(anchored), testEvent(kTeamHome, 3, titles::kCustomHead + QStringLiteral("Bloc"))};
    AnalysisPresenter p(*rig.state, false);
    EXPECT_EQ(chipTexts(ChipRowKind::Action, p),
              (QStringList{"[Toutes]", "But", "Tir rat\u00e9", "Perte de balle", "Arr\u00eat gardien", "Interception",
                           "Faute", "Pivot", titles::kCustomHead + QStringLiteral("Bloc")}));
    // Chip 7 is "Pivot": "Toutes" is 0 and the six built-in actions are 1 to 6.
    EXPECT_EQ(p.actionChipRows()[1].chips[7].color, 0xFF123456u);

    const AnalysisActionRow first = p.actionRow(0);
    EXPECT_EQ(first.teamLine, QStringLiteral("ORVANE \u00b7 #5"));
    EXPECT_EQ(first.detailLine, QStringLiteral("01:01 \u00b7 Pivot"));
    const AnalysisActionRow bench = p.actionRow(1);
    // Number 0 is no player's, so the line says "Banc" where a shirt number would be.
    EXPECT_EQ(bench.teamLine, QStringLiteral("ADVERSAIRE \u00b7 Banc"));
    EXPECT_TRUE(bench.anchor);
    EXPECT_TRUE(bench.hasVoiceNote);
    // Without a seekable video nothing plays.
    EXPECT_FALSE(p.highlightsAvailable());
    EXPECT_EQ(p.emptyAnnotationsText(), QStringLiteral("Aucune annotation dans ce match."));
}

TEST_F(AnalysisFlow, TimeCorrectionAndAnchors)
{
    MatchEvent::Fields f;
    f.team = kTeamHome;
    f.playerNumber = 7;
    f.actionTitle = titles::kGoal;
    f.timestampMs = 4000;
    f.videoPositionMs = 64000;
    rig.s().events = {testEvent(kTeamArbitrage, 0, titles::kHalfTime), MatchEvent(f)};
    AnalysisPresenter p(*rig.state, true);
    // The half-time marker is filtered out, so the presenter's row 0 is events[1] of the match.
    // timeCorrection() takes the row, while the checks on the state use the match's index.
    ASSERT_EQ(p.filteredIndexes(), (QList<qsizetype>{1}));

    TimeCorrection c = p.timeCorrection(0);
    c.nudge(-10);
    c.nudge(1);
    p.saveTimeCorrection(c);
    // Match time: 4000 - 10000 stops at 0, then +1000 gives 1000. The video position never reaches
    // the floor: 64000 - 10000 + 1000 = 55000.
    EXPECT_EQ(rig.state->state().events[1].timestampMs(), 1000);
    EXPECT_EQ(rig.state->state().events[1].videoPositionMs(), 55000);

    // The anchor keeps the nudged video position, not the nudged match time.
    TimeCorrection anchor = p.timeCorrection(0);
    anchor.nudge(5);
    p.confirmAnchor(anchor);
    EXPECT_TRUE(rig.state->state().events[1].videoSyncAnchor());
    // 55000 + 5000 is saved, while the match time nudged to 6000 is dropped and stays at 1000.
    EXPECT_EQ(rig.state->state().events[1].videoPositionMs(), 60000);
    EXPECT_EQ(rig.state->state().events[1].timestampMs(), 1000);
    EXPECT_TRUE(p.actionRow(0).anchor);

    p.removeAnchor(p.timeCorrection(0));
    EXPECT_FALSE(rig.state->state().events[1].videoSyncAnchor());

    // A correction of an event the list no longer holds changes nothing.
    const TimeCorrection stale = p.timeCorrection(0);
    // The correction was taken while the goal was events[1]; once the marker goes, the goal is
    // events[0] and index 1 is past the end of the list.
    rig.s().events.removeFirst();
    rig.state->notifyChanged();
    p.saveTimeCorrection(stale);
    EXPECT_EQ(rig.state->state().events[0].timestampMs(), 1000);
}

TEST_F(AnalysisFlow, SequencesRenamedAndDeletedThroughTheMatch)
{
    rig.s().sequences = {sequence("a", QStringLiteral("D\u00e9fense"), 9000),
                         sequence("b", QStringLiteral("Attaque"), 1000),
                         sequence("c", QStringLiteral("D\u00e9fense"), 3000)};
    rig.s().sequences[2].note = QStringLiteral("repli");
    rig.s().annotations = {{.id = QStringLiteral("x"), .videoPositionMs = 9000, .strokes = {{}, {}}},
                           {.id = QStringLiteral("y"), .videoPositionMs = 2000}};
    AnalysisPresenter p(*rig.state, true);
    EXPECT_EQ(p.viewChips()[1].text, QStringLiteral("S\u00e9quences (3)"));
    EXPECT_EQ(p.viewChips()[2].text, QStringLiteral("Annotations (2)"));
    // Annotations are shown by video position: y (2000) comes before x (9000), although x was
    // added first.
    EXPECT_EQ(p.shownAnnotations()[0].id, QStringLiteral("y"));
    EXPECT_EQ(AnalysisPresenter::strokeCountText(p.shownAnnotations()[1]), QStringLiteral("2 trait(s)"));

    p.choose(ChipRowKind::Label, QStringLiteral("D\u00e9fense"));
    EXPECT_EQ(p.sequenceCountText(), QStringLiteral("2 s\u00e9quence(s)"));
    // Start, length, then note: c starts at 3000 ms and lasts 4000 ms, so the second time is its
    // length, not its end, which would be 00:07.
    EXPECT_EQ(AnalysisPresenter::sequenceLine(p.shownSequences()[0]),
              QStringLiteral("00:03 \u00b7 00:04 \u00b7 repli"));
    EXPECT_EQ(p.sequencesWithLabel(QStringLiteral("D\u00e9fense")), 2);

    // Blanks change neither the sequences nor the filter; a name moves both.
    p.renameLabel(QStringLiteral("D\u00e9fense"), QStringLiteral("   "));
    EXPECT_EQ(p.labelFilter(), QStringLiteral("D\u00e9fense"));
    // The new name is trimmed, and as the filter follows it both renamed sequences stay in view, c
    // (3000) still before a (9000).
    p.renameLabel(QStringLiteral("D\u00e9fense"), QStringLiteral(" Repli d\u00e9fensif "));
    EXPECT_EQ(p.labelFilter(), QStringLiteral("Repli d\u00e9fensif"));
    ASSERT_EQ(p.shownSequences().size(), 2);
    EXPECT_EQ(p.shownSequences()[0].id, QStringLiteral("c"));

    // Renaming a single sequence leaves the filter as it is, so c drops out of view and only a
    // remains.
    p.renameSequence(QStringLiteral("c"), QStringLiteral("Transition"));
    ASSERT_EQ(p.shownSequences().size(), 1);
    p.deleteSequence(QStringLiteral("a"));
    EXPECT_TRUE(p.shownSequences().isEmpty());
    // b and c are still in the match under other labels, so the text speaks of the filter; the
    // longer hint checked last is for a match with no sequences at all.
    EXPECT_EQ(p.emptySequencesText(), QStringLiteral("Aucune s\u00e9quence pour ce filtre"));
    p.deleteAnnotation(QStringLiteral("x"));
    EXPECT_EQ(p.annotationCountText(), QStringLiteral("1 annotation(s)"));

    rig.s().sequences.clear();
    rig.state->notifyChanged();
    EXPECT_EQ(p.emptySequencesText(),
              QStringLiteral("Aucune s\u00e9quence marqu\u00e9e. Pendant la lecture vid\u00e9o, utilise le bouton "
                             "\"marque-page\" pour isoler une d\u00e9fense, une combinaison..."));
}

} // namespace
} // namespace velorix::testing
