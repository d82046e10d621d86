// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/action_catalogue.h"
#include "core/model/periods.h"
#include "core/storage/atomic_file.h"
#include "live_flow_fixture.h"
#include "support/file_helpers.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {
class ClockFlow : public LiveFlow {
protected:
    void SetUp() override
    {
        LiveFlow::SetUp();
        // The match is marked as started but its clock is not running, so the first toggleTimer
        // starts it.
        rig.s().matchStarted = true;
    }
};

// Stands in for the timer: each tick is worth one second of match time while the clock runs. It
// leaves rig.clock.ms alone, so a test that needs wall time to pass moves that itself.
void ticks(MainScreenState &st, int n)
{
    for (int i = 0; i < n; ++i)
        st.clock().onClockTick();
}
} // namespace

TEST_F(ClockFlow, PausesNeitherLoseNorAddTime)
{
    auto &st = *rig.state;
    rig.clock.ms = 1'000'000;
    st.clock().toggleTimer();
    EXPECT_TRUE(st.state().clockRunning);
    EXPECT_EQ(st.state().matchStartWallClockMs, 1'000'000);
    ticks(st, 65);
    st.clock().toggleTimer();
    ticks(st, 60); // a stopped clock ignores stray ticks
    // A minute of wall time goes by during the pause. It must not reach the match clock, which
    // counts ticks and not the distance between two wall times.
    rig.clock.ms += 60'000;
    st.clock().toggleTimer();
    ticks(st, 5);
    // 65 ticks before the pause and 5 after it make 70 s; the 60 sent while stopped are dropped.
    EXPECT_EQ(st.state().matchClockMs, 70'000);
    EXPECT_EQ(st.state().matchStartWallClockMs, 1'000'000); // only the first start counts
}

TEST_F(ClockFlow, ACameraRecordingFollowsTheClockEvenWhenTheCameraRefuses)
{
    auto &st = *rig.state;
    rig.clock.ms = 10'000;
    rig.cameraReady(true);
    // The fake now refuses what it is asked. The pause flag and the pause total must change all
    // the same, or a stubborn camera would leave the match clock and the recording out of step.
    rig.camera.accept = false;
    rig.camera.calls.clear();
    st.clock().toggleTimer(); // start: nothing paused yet, nothing to resume
    rig.clock.ms = 20'000;
    st.clock().toggleTimer(); // stop: the recording pauses
    EXPECT_FALSE(st.state().clockRunning);
    EXPECT_TRUE(st.state().cameraRecordingPaused);
    rig.clock.ms = 35'000;
    st.clock().toggleTimer(); // start again: 15 s of pause left out
    EXPECT_TRUE(st.state().clockRunning);
    EXPECT_FALSE(st.state().cameraRecordingPaused);
    EXPECT_EQ(st.state().cameraAccumulatedPauseMs, 15'000);
    // One request for each change and no retry after a refusal. The first start asks nothing,
    // since there was no pause to end.
    EXPECT_EQ(rig.camera.calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
}

TEST_F(ClockFlow, HalfTimeInTwoHalves)
{
    auto &st = *rig.state;
    st.clock().toggleTimer();
    // 29:47, just short of the end of the half: 1,787 ticks.
    ticks(st, 29 * 60 + 47);
    ASSERT_TRUE(st.clock().periodBreakButtonVisible());
    EXPECT_EQ(st.clock().periodBreakButtonLabel(), QStringLiteral("Mi-temps"));
    st.clock().triggerHalfTime();

    // A reference into the event list, good only until that list changes. The undo further down
    // removes this very event, so every check on the marker comes before it.
    const MatchEvent &marker = st.state().events.last();
    EXPECT_EQ(marker.actionTitle(), titles::kHalfTime);
    EXPECT_EQ(marker.team(), kTeamArbitrage);
    // The marker keeps the moment the button was pressed, 29:47, while the clock itself jumps to
    // 30:00 for the next half. The event must therefore take its time before the clock is moved.
    EXPECT_EQ(marker.timestampMs(), (29 * 60 + 47) * 1000);
    EXPECT_EQ(marker.capturedAt(), rig.clock.ms);
    EXPECT_FALSE(st.state().clockRunning);
    EXPECT_EQ(st.display().formatDuration(st.state().matchClockMs), QStringLiteral("30:00"));
    // Two halves have a single break, so once its marker exists the button has nothing left to
    // offer.
    EXPECT_FALSE(st.clock().periodBreakButtonVisible());

    // Undoing the marker re-opens the period but does not move the clock back.
    st.tagging().undoLastAction();
    // The button depends on the markers among the events, not on the clock: with the marker gone,
    // the break can be triggered again although the clock already stands at 30:00.
    EXPECT_TRUE(st.clock().periodBreakButtonVisible());
    EXPECT_EQ(st.state().matchClockMs, 30 * 60 * 1000);
}

TEST_F(ClockFlow, ThirdsOfTwentyMinutes)
{
    auto &st = *rig.state;
    rig.s().periodsCount = 3;
    // The duration is held as the text of its field, in minutes.
    rig.s().halfDurationField = QStringLiteral("20");
    EXPECT_EQ(st.clock().periodBreakButtonLabel(), QStringLiteral("Fin tiers-temps 1"));
    // The clock was never started, yet the break moves it from 0 to the end of the first period:
    // the target comes from the period's number and length, not from the time played.
    st.clock().triggerHalfTime();
    EXPECT_EQ(st.state().matchClockMs, 20 * 60 * 1000);
    EXPECT_EQ(st.clock().periodBreakButtonLabel(), QStringLiteral("Fin tiers-temps 2"));
    ASSERT_TRUE(st.clock().periodBreakButtonVisible());
    st.clock().triggerHalfTime();
    // Second break: 2 periods of 20 minutes, or 2,400,000 ms.
    EXPECT_EQ(st.state().matchClockMs, 40 * 60 * 1000);
    EXPECT_EQ(st.state().events.last().actionTitle(), titles::kSecondBreak);
    // Three periods have two breaks, and both are now marked.
    EXPECT_FALSE(st.clock().periodBreakButtonVisible());
}

TEST_F(ClockFlow, TimeOutStopsTheClockAndTakesTheVideoPosition)
{
    auto &st = *rig.state;
    rig.openVideoAt(12'345);
    st.clock().toggleTimer();
    ticks(st, 10);
    // The argument chooses the team: false is the away side.
    st.clock().triggerTimeOut(false);
    const MatchEvent &e = st.state().events.last();
    EXPECT_EQ(e.team(), kTeamAway);
    // A time-out belongs to the team, so the player number is 0.
    EXPECT_EQ(e.playerNumber(), 0);
    EXPECT_EQ(e.actionTitle(), titles::kTimeOut);
    // The event carries two unrelated times: the position in the open video, 12,345 ms, and the
    // match clock after 10 ticks, 10,000 ms.
    EXPECT_EQ(e.videoPositionMs(), 12'345);
    EXPECT_EQ(e.timestampMs(), 10'000);
    EXPECT_FALSE(st.state().clockRunning);
}

TEST_F(ClockFlow, UndoRollsBackGoalsButNeverBelowZero)
{
    auto &st = *rig.state;
    // Only the away score is set. The home goal below has no point behind it, which is the case
    // where an undo could push a score under zero.
    rig.s().awayScore = 1;
    const auto goal = [](const QString &team) {
        return MatchEvent({.timestampMs = 0, .team = team, .playerNumber = 5, .actionTitle = titles::kGoal});
    };
    // Undo takes the last event first, so the away goal goes before the home one.
    rig.s().events = {goal(kTeamHome), goal(kTeamAway)};
    st.tagging().undoLastAction();
    EXPECT_EQ(st.state().awayScore, 0);
    // The undo is saved at once: a crash now must not bring the undone goal back.
    const Json saved = readJson(st.autosave().autosaveFile());
    EXPECT_EQ(saved.at("awayScore"), 0);
    // The events are saved under "database"; of the two goals only the home one is left.
    EXPECT_EQ(saved.at("database").size(), 1u);
    st.tagging().undoLastAction(); // home score already 0: the event goes, the score stays
    EXPECT_EQ(st.state().homeScore, 0);
    EXPECT_TRUE(st.state().events.isEmpty());
    st.tagging().undoLastAction(); // nothing left: nothing happens
}

TEST_F(ClockFlow, ReturnHomeAsksOnlyWhileTheClockRuns)
{
    auto &st = *rig.state;
    rig.dialogs.returnHomeAnswer = false;
    // The clock has to be running for the question to be asked; it is what the coach would lose by
    // leaving.
    st.clock().toggleTimer();
    st.clock().confirmReturnHome();
    EXPECT_TRUE(rig.dialogs.asked.contains(QStringLiteral("home")));
    EXPECT_TRUE(st.state().matchStarted); // cancelled

    st.clock().toggleTimer(); // stopped
    rig.dialogs.asked.clear();
    st.clock().confirmReturnHome();
    EXPECT_TRUE(rig.dialogs.asked.isEmpty());
    // With the clock stopped, the return goes through without a question.
    EXPECT_FALSE(st.state().matchStarted);
}

TEST_F(ClockFlow, ResetKeepsTheSetupAndStartsTheNextMatchClean)
{
    auto &st = *rig.state;
    MatchState &s = rig.s();
    // The values below are of two kinds, mixed on purpose: what the coach set up (name, roster,
    // periods, live mode and its address) and what belongs to this match (score, clock, saved id,
    // sequences, annotations, video). A reset must tell them apart.
    s.homeNameField = QStringLiteral("Orvane");
    s.homeRoster = {1, 7};
    s.periodsCount = 3;
    s.isLiveMode = true;
    s.streamUrlField = QStringLiteral("http://cam/playlist.m3u8");
    s.homeScore = 4;
    s.matchClockMs = 90'000;
    s.savedMatchId = QStringLiteral("match_1");
    s.sequences = {VideoSequence{QStringLiteral("s1"), QStringLiteral("D\u00e9fense"), {}, 0, 10, {}, {}}};
    s.annotations = {VideoAnnotation{QStringLiteral("a1"), 5, {}}};
    s.pendingSequenceStartMs = 3;
    s.lastLocalVideoPath = QStringLiteral("/videos/old.mp4");
    // The clock, the library autosave and the autosave file are all live before the reset, so each
    // check that they are gone has something to prove.
    st.clock().toggleTimer();
    st.library().startLibraryAutosave();
    st.autosave().persistState();
    ASSERT_TRUE(QFile::exists(st.autosave().autosaveFile()));

    st.clock().resetMatch();
    const MatchState &r = st.state();
    EXPECT_FALSE(r.matchStarted);
    EXPECT_FALSE(r.clockRunning);
    EXPECT_EQ(r.matchClockMs, 0);
    EXPECT_EQ(r.homeScore, 0);
    EXPECT_FALSE(r.matchStartWallClockMs.has_value());
    // A kept id would tie the next match to the library entry of this one.
    EXPECT_FALSE(r.savedMatchId.has_value());
    EXPECT_FALSE(st.library().libraryAutosaveRunning());
    EXPECT_TRUE(r.sequences.isEmpty());
    EXPECT_TRUE(r.annotations.isEmpty());
    EXPECT_FALSE(r.pendingSequenceStartMs.has_value());
    EXPECT_FALSE(r.lastLocalVideoPath.has_value());
    // Left on disk, the file would still hold the match that was just cleared.
    EXPECT_FALSE(QFile::exists(st.autosave().autosaveFile()));
    // What the user set up stays for the next match.
    EXPECT_EQ(r.homeNameField, QStringLiteral("Orvane"));
    EXPECT_EQ(r.homeRoster, (QList<int>{1, 7}));
    EXPECT_EQ(r.periodsCount, 3);
    EXPECT_TRUE(r.isLiveMode);
    EXPECT_EQ(r.streamUrlField, QStringLiteral("http://cam/playlist.m3u8"));
}

TEST_F(ClockFlow, EndMatchSavesNamesAndResets)
{
    auto &st = *rig.state;
    // Typed in lower case and shown as ORVANE in the question; the away team, never named here,
    // appears as ADVERSAIRE.
    rig.s().homeNameField = QStringLiteral("orvane");
    rig.s().homeScore = 1;
    rig.s().events = {
        MatchEvent({.timestampMs = 0, .team = kTeamHome, .playerNumber = 9, .actionTitle = titles::kGoal})};
    // This answer becomes the label of the library entry.
    rig.dialogs.nameAnswer = QStringLiteral("J5 \u00e0 domicile");
    st.library().startLibraryAutosave();
    st.clock().endMatch();

    // Stops the test here if a question is missing, before the list is indexed.
    ASSERT_GE(rig.dialogs.asked.size(), 2);
    EXPECT_EQ(
        rig.dialogs.asked[0],
        QStringLiteral("end:ORVANE 1 - 0 ADVERSAIRE\n1 action(s) enregistr\u00e9e(s).\n\nLe chronom\u00e8tre sera "
                       "arr\u00eat\u00e9 et tu pourras exporter le match. L'\u00e9cran de configuration s'ouvrira "
                       "ensuite pour un nouveau match."));
    EXPECT_EQ(rig.dialogs.asked[1], QStringLiteral("name"));
    const QList<LibraryEntry> saved = st.library().listSavedMatches();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].label, QStringLiteral("J5 \u00e0 domicile"));
    EXPECT_FALSE(st.state().matchStarted);
    EXPECT_FALSE(st.library().libraryAutosaveRunning());
}

TEST_F(ClockFlow, EndMatchCancelledChangesNothing)
{
    auto &st = *rig.state;
    rig.dialogs.endAnswer = false;
    st.clock().toggleTimer();
    st.clock().endMatch();
    // The question comes before any effect: had the clock been stopped first, cancelling would
    // have cost match time.
    EXPECT_TRUE(st.state().clockRunning);
    EXPECT_TRUE(st.state().matchStarted);
    EXPECT_TRUE(st.library().listSavedMatches().isEmpty());
}

TEST_F(ClockFlow, AMatchTheLibraryCannotTakeKeepsItsAutosave)
{
    auto &st = *rig.state;
    // A plain file where the library folder should be makes every library write fail.
    QFile blocker(st.autosave().appDataDir().filePath(QStringLiteral("saved_matches")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString autosave = st.autosave().autosaveFile();
    // Sets the match up again for each round, since the ending and the return home both reset it.
    // An ASSERT that fails in here leaves only the lambda, not the test.
    const auto recordGoal = [&] {
        rig.s().matchStarted = true;
        rig.s().homeScore = 1;
        rig.s().events = {
            MatchEvent({.timestampMs = 0, .team = kTeamHome, .playerNumber = 9, .actionTitle = titles::kGoal})};
        st.autosave().persistState();
        ASSERT_TRUE(QFile::exists(autosave));
    };

    // Ending the match: no naming dialog, the screen resets, and the only copy stays on disk.
    recordGoal();
    st.clock().endMatch();
    // The name would label a library entry, and none could be written.
    EXPECT_FALSE(rig.dialogs.asked.contains(QStringLiteral("name")));
    EXPECT_FALSE(st.state().matchStarted);
    EXPECT_TRUE(QFile::exists(autosave));

    // Returning home after a silent save that failed: the same.
    QFile::remove(autosave);
    // The autosave was removed just before, so the file found after the return home can only come
    // from this round.
    recordGoal();
    st.clock().returnToHome();
    EXPECT_FALSE(st.state().matchStarted);
    EXPECT_TRUE(QFile::exists(autosave));

    // The next match launched in this session writes its own autosave beside the old one.
    const QByteArray unsaved = *readWholeFile(autosave);
    // Emptied so that the next match's autosave differs from the old one; otherwise the last check
    // could not tell them apart.
    rig.s().events.clear();
    rig.s().homeScore = 0;
    st.library().launchMatch();
    // The middle of the name is matched by a wildcard, and the count then shows that the old
    // autosave was set aside once.
    const QStringList setAside = QDir(st.autosave().appDataDir().path())
                                     .entryList({QStringLiteral("autosave_match.unsaved-*.json")}, QDir::Files);
    ASSERT_EQ(setAside.size(), 1);
    // Byte for byte the old autosave: it was kept as it stood, not written again from the state.
    EXPECT_EQ(readWholeFile(st.autosave().appDataDir().filePath(setAside[0])), unsaved);
    EXPECT_NE(readWholeFile(autosave), unsaved);
}

TEST_F(ClockFlow, AfterTheEndTheCoachAnalysesOrStartsAfresh)
{
    // "Analyser le match" keeps the ended match under the analysis screen; any other answer
    // (including a dismissal, which answers a new match) resets it.
    for (const NextStep answer : {NextStep::Analyse, NextStep::NewMatch}) {
        Rig r;
        ASSERT_TRUE(r.state->autosave().initAppDir());
        r.s().matchStarted = true;
        r.s().events = {
            MatchEvent({.timestampMs = 0, .team = kTeamHome, .playerNumber = 9, .actionTitle = titles::kGoal})};
        r.dialogs.nextAnswer = answer;
        r.state->library().startLibraryAutosave();
        r.state->clock().toggleTimer();
        r.state->clock().endMatch();

        const bool analyse = answer == NextStep::Analyse;
        EXPECT_EQ(r.dialogs.asked.last(), QStringLiteral("next"));
        EXPECT_EQ(r.analysis.opened, analyse ? 1 : 0);
        EXPECT_EQ(r.state->state().matchStarted, analyse);
        EXPECT_EQ(r.state->state().events.size(), analyse ? 1 : 0);
        EXPECT_FALSE(r.state->state().clockRunning);
        EXPECT_FALSE(r.state->library().libraryAutosaveRunning());
        if (!analyse)
            continue;
        // Leaving the analysis comes back to the setup screen, with what it changed saved.
        ASSERT_TRUE(r.analysis.closed);
        r.s().homeScore = 4;
        r.analysis.closed();
        EXPECT_FALSE(r.state->state().matchStarted);
        EXPECT_TRUE(r.state->state().events.isEmpty());
        const QList<LibraryEntry> saved = r.state->library().listSavedMatches();
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved[0].homeScore, 4);
    }
}
