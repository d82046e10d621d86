// SPDX-License-Identifier: GPL-3.0-or-later
// Events tied to the video in a live match: anchors from the history, jumps to an event, the
// timeline, tying a video after the match, and the YouTube player's poll, on scripted ports.

#include "core/storage/match_library.h"
#include "live_flow_fixture.h"
#include "support/file_helpers.h"

#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {

// Sets up events with chosen capture times, match times and video positions, calls the sync and
// video parts, and checks the positions, messages and player commands that result. Players,
// dialogs and messages are fakes owned by the rig, and a fake player does not finish opening or
// answer a question until the test tells it to. The YouTube tests build on the same started match
// and add the poll, whose ticks and answers are issued by hand.
MatchEvent captured(qint64 capturedAt, qint64 timestampMs = 0, std::optional<qint64> positionMs = std::nullopt)
{
    MatchEvent::Fields f;
    f.team = QStringLiteral("HOME");
    f.playerNumber = 9;
    f.actionTitle = QStringLiteral("🟢 But (Aile G)");
    f.timestampMs = timestampMs;
    f.videoPositionMs = positionMs;
    // Zero stands for "no capture time" and leaves the field unset, so the event has just its
    // match time to be placed by.
    if (capturedAt)
        f.capturedAt = capturedAt;
    return MatchEvent(std::move(f));
}

// Keeps the optionals, so that an event without a position differs from one at 0.
std::vector<std::optional<qint64>> positions(const QList<MatchEvent> &events)
{
    std::vector<std::optional<qint64>> out;
    for (const MatchEvent &e : events)
        out.push_back(e.videoPositionMs());
    return out;
}

class SyncFlow : public LiveFlow {
protected:
    void SetUp() override
    {
        LiveFlow::SetUp();
        rig.s().matchStarted = true;
        rig.s().homeNameField = QStringLiteral("USV");
        rig.s().awayNameField = QStringLiteral("Nantes");
    }
    SyncPart &sync() { return rig.state->sync(); }
    // An empty text when nothing was shown, because reading the last element of an empty list is
    // undefined.
    QString lastMessage() const { return rig.messages.shown.empty() ? QString() : rig.messages.shown.back().text; }
};

TEST_F(SyncFlow, TheAnchorButtonPinsTheRowToThePictureAndMovesTheOthers)
{
    // Kick-off at wall clock 1 000 000, 30 s into the video. The third event is confirmed at
    // 700 000 in the video: the ones around it follow the interpolated shift.
    rig.s().matchStartWallClockMs = 1'000'000;
    rig.s().videoOffsetSeconds = 30;
    // The second event starts with a stale position of 5, which the recalculation has to
    // overwrite.
    rig.s().events = {captured(1'090'000), captured(1'300'000, 0, 5), captured(1'600'000), captured(1'800'000)};

    // A copy of the event as the row displayed it. The calls compare it with what the list holds
    // at that index.
    const MatchEvent seen = rig.s().events[2];
    sync().confirmAnchorAtCurrentPosition(2, seen); // no video: nothing happens
    EXPECT_FALSE(rig.s().events[2].videoSyncAnchor());
    EXPECT_TRUE(rig.messages.shown.empty());

    rig.openVideoAt(700'000);
    sync().confirmAnchorAtCurrentPosition(2, seen);
    EXPECT_TRUE(rig.s().events[2].videoSyncAnchor());
    // The offset alone puts the third event at 600'000 + 30'000 = 630'000, so the anchor shifts it
    // by 70'000. The first event, 90'000 into those 600'000, gets 15% of that: 120'000 + 10'500.
    // The second gets half: 330'000 + 35'000. The fourth lies after the last anchor and takes the
    // full shift: 830'000 + 70'000.
    EXPECT_EQ(positions(rig.s().events), (std::vector<std::optional<qint64>>{130'500, 365'000, 700'000, 900'000}));
    EXPECT_EQ(lastMessage(), QStringLiteral("Repère vidéo confirmé sur cette action."));
    EXPECT_EQ(rig.messages.shown.back().durationMs, 4000);
    // Read back from disk: confirming an anchor saves the flag and also the moved positions of the
    // other events.
    const Json saved = readJson(rig.state->autosave().autosaveFile());
    EXPECT_EQ(saved["database"][2]["videoSyncAnchor"], true);
    EXPECT_EQ(saved["database"][1]["videoPositionMs"], 365'000);

    // An event that is no longer where the row saw it is left alone.
    const qsizetype messages = rig.messages.shown.size();
    // The index points at the second event but the copy is of the third, so the call does nothing
    // and shows no message.
    sync().confirmAnchorAtCurrentPosition(1, seen);
    EXPECT_FALSE(sync().clearVideoSyncAnchor(3, seen));
    EXPECT_EQ(rig.messages.shown.size(), messages);
    EXPECT_FALSE(rig.s().events[1].videoSyncAnchor());

    // Cleared, it is an ordinary event again: every one falls back to the offset alone.
    ASSERT_TRUE(sync().clearVideoSyncAnchor(2, rig.s().events[2]));
    // Capture time minus start plus 30 s: 1'090'000 - 1'000'000 + 30'000 = 120'000 for the first.
    EXPECT_EQ(positions(rig.s().events), (std::vector<std::optional<qint64>>{120'000, 330'000, 630'000, 830'000}));
}

TEST_F(SyncFlow, AJumpStartsFiveSecondsBeforeAndPlays)
{
    // Without a video there is nothing to seek in, so the user gets a message.
    sync().seekToEvent(captured(0, 40'000, 60'000));
    EXPECT_EQ(lastMessage(), QStringLiteral("Aucune vidéo chargée pour ce match."));

    FakeVideoPlayer &player = rig.openVideoAt(0);
    // The target is the position minus 5'000, never below 0: 60'000 gives 55'000 and 3'000 gives
    // 0.
    const struct {
        std::optional<qint64> positionMs;
        qint64 timestampMs;
        qint64 target;
    } cases[] = {
        {60'000, 40'000, 55'000}, {3'000, 40'000, 0}, {std::nullopt, 40'000, 35'000}, // no position: its match time
    };
    for (const auto &c : cases) {
        sync().seekToEvent(captured(0, c.timestampMs, c.positionMs));
        EXPECT_EQ(player.seeks.back(), c.target);
    }
    EXPECT_EQ(player.calls.count(QStringLiteral("play")), 1) << "started once, then it plays on";
    // Playing a native video through a jump also starts the match clock and its timer.
    EXPECT_TRUE(rig.s().clockRunning);
    EXPECT_TRUE(rig.state->clock().clockTimerActive());
}

TEST_F(SyncFlow, TheTimelinePlacesEachPositionedEventOnTheVideo)
{
    rig.s().events = {captured(0, 65'000, 30'000), captured(0, 70'000), captured(0, 80'000, 75'000)};
    Timeline empty = sync().buildTimeline();
    EXPECT_EQ(empty.durationMs, std::nullopt);
    EXPECT_TRUE(empty.markers.isEmpty());
    // Positioned events are counted even while no video is open and no marker can be placed.
    EXPECT_EQ(empty.positionedEvents, 2);

    rig.state->video().initVideo(QStringLiteral("/videos/match.mp4"));
    rig.videoPlayers.last->finishOpening(60'000);
    const Timeline t = sync().buildTimeline();
    EXPECT_EQ(t.durationMs, 60'000);
    ASSERT_EQ(t.markers.size(), 2);
    // The marker holds the index in the match's event list, not its own rank: the event in between
    // has no position and gets no marker.
    EXPECT_EQ(t.markers[1].eventIndex, 2);
    // The time shown is the match time, 65'000 ms, and not the position in the video.
    EXPECT_EQ(t.markers[0].tooltip, QStringLiteral("01:05 · USV · But (Aile G)"));
    EXPECT_EQ(t.markers[0].color, rig.state->display().eventColor(rig.s().events[0]));
}

TEST_F(SyncFlow, TyingAVideoAfterTheMatchPlacesEveryAction)
{
    // The clock method: no wall-clock start, so each action lands at offset + its match time.
    rig.s().events = {captured(0, 5'000), captured(0, 90'000, 1)};
    rig.s().isLiveMode = true;
    rig.s().streamUrlField = QStringLiteral("http://old/a.m3u8");
    // The old offset, which the dialog must show and the accepted form must replace.
    rig.s().videoOffsetSeconds = -10;
    AssociateVideoForm fileForm{VideoSourceMode::File, QString(), QStringLiteral(" +15 "), std::nullopt};
    AssociateVideoForm linkForm{VideoSourceMode::Live, QStringLiteral("  "), QString(), std::nullopt};
    AssociateVideoForm chosen = fileForm;
    chosen.chosenFile = QStringLiteral("/videos/after.mp4");
    // Three attempts in one opening: a file form without a file, a link form with a blank address,
    // then a complete one. The first two are refused and the dialog goes on to the next.
    rig.associate.tries = {fileForm, linkForm, chosen};

    sync().showAssociateVideoDialog();
    ASSERT_EQ(rig.associate.opened.size(), 1u);
    // The form is prefilled from the match as it stood: live mode, its address and the offset as
    // text.
    EXPECT_EQ(rig.associate.opened[0], (AssociateVideoForm{VideoSourceMode::Live, QStringLiteral("http://old/a.m3u8"),
                                                           QStringLiteral("-10"), std::nullopt}));
    EXPECT_EQ(rig.associate.refusals,
              (QStringList{QStringLiteral("Choisis un fichier vidéo."), QStringLiteral("Renseigne le lien / l'URL.")}));

    EXPECT_FALSE(rig.s().isLiveMode);
    EXPECT_EQ(rig.s().videoOffsetSeconds, 15);
    EXPECT_EQ(rig.s().lastLocalVideoPath, QStringLiteral("/videos/after.mp4"));
    // 15'000 + 5'000 and 15'000 + 90'000; the stale position of 1 is replaced too.
    EXPECT_EQ(positions(rig.s().events), (std::vector<std::optional<qint64>>{20'000, 105'000}));
    EXPECT_EQ(rig.videoPlayers.created, QStringList{QStringLiteral("file:/videos/after.mp4")});
    EXPECT_EQ(lastMessage(), QStringLiteral("Vidéo associée et actions recalées."));
    EXPECT_EQ(rig.messages.shown.back().durationMs, 3000);
    ASSERT_TRUE(rig.s().savedMatchId.has_value()) << "saved to the library without a word";
    EXPECT_EQ(readJson(rig.state->autosave().autosaveFile())["videoOffsetSeconds"], 15);

    // "Annuler" changes nothing.
    rig.associate.tries.clear();
    // With no attempt left to submit, the fake dialog acts as cancelled. It still opens with the
    // values accepted before, and no second player is created.
    sync().showAssociateVideoDialog();
    EXPECT_EQ(rig.associate.opened.back().mode, VideoSourceMode::File);
    EXPECT_EQ(rig.associate.opened.back().offsetText, QStringLiteral("15"));
    EXPECT_EQ(rig.videoPlayers.created.size(), 1);
}

TEST_F(SyncFlow, PositionsStayWithinTheVideoAndFullScreenNeedsAnOpenVideo)
{
    rig.state->video().openFullscreenVideo();
    EXPECT_TRUE(rig.fullscreen.shownWith.empty());
    FakeVideoPlayer &player = rig.openVideoAt(3'600'400); // a stream's player a little past the end
    // The player reports 400 ms more than this; the position is capped so that later calculations
    // stay inside the video.
    EXPECT_EQ(rig.state->video().currentVideoPositionMs(), 3'600'000);
    rig.state->video().openFullscreenVideo();
    // Full screen is handed the player that is already open, not a new one.
    EXPECT_EQ(rig.fullscreen.shownWith, std::vector<VideoPlayer *>{&player});
}

class YoutubeFlow : public SyncFlow {
protected:
    void SetUp() override
    {
        // The base set-up starts the match first; the YouTube flag and link are then added on top.
        SyncFlow::SetUp();
        rig.s().isYoutubeMode = true;
        rig.s().youtubeUrlField = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    }
    VideoPart &video() { return rig.state->video(); }
    // One poll tick, its questions answered with `time`, then `duration` when it is asked.
    void tick(std::optional<double> time, std::optional<double> duration = 0.0)
    {
        // The poll asks and the fake holds the question until it is answered, so the answers have
        // to follow the call.
        video().pollYoutube();
        rig.youtube.last->answerTime(time);
        rig.youtube.last->answerDuration(duration);
    }
};

TEST_F(YoutubeFlow, AnUnrecognisedLinkOpensNothing)
{
    rig.s().youtubeUrlField = QStringLiteral("https://vimeo.com/123");
    video().initYoutube();
    EXPECT_EQ(lastMessage(), QStringLiteral("Lien YouTube non reconnu. Colle l'URL complète de la vidéo."));
    // The link is checked before a player is made.
    EXPECT_EQ(rig.youtube.created, 0);
    EXPECT_FALSE(video().videoSeekAvailable());
    EXPECT_EQ(video().currentVideoPositionMs(), std::nullopt);
}

TEST_F(YoutubeFlow, TheVideoIsPolledAndFollowedLikeANativeOne)
{
    rig.s().videoWarning = QStringLiteral("old notice");
    video().initYoutube();
    FakeYoutubePlayer &player = *rig.youtube.last;
    // The player is given the video id taken from the link, not the link itself.
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("load:dQw4w9WgXcQ")});
    EXPECT_EQ(rig.s().videoWarning, std::nullopt);
    EXPECT_TRUE(video().youtubePollRunning());

    tick(12.3456, 95.0);
    // 12.3456 s is 12'345.6 ms, rounded to the nearest; cutting it off would give 12'345.
    EXPECT_EQ(video().currentVideoPositionMs(), 12'346);
    EXPECT_EQ(video().timelineDurationMs(), 95'000);
    tick(13.0); // the duration is known: not asked again
    EXPECT_TRUE(player.durationQuestions.empty());

    // A step asks for the current time first and seeks once the answer arrives: 13 s minus 20 s is
    // below zero, so it seeks to 0.
    video().stepVideo(-20'000);
    player.answerTime(13.0);
    EXPECT_EQ(player.calls.back(), QStringLiteral("seek:0"));
    sync().seekToEvent(captured(0, 0, 65'000));
    // 65'000 minus the 5'000 lead is 60'000 ms, sent to this player in seconds, and the seek comes
    // before the play.
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2), (QStringList{QStringLiteral("seek:60"), "play"}));
    EXPECT_FALSE(rig.s().clockRunning) << "only a native video starts the clock";

    player.enterFullScreen();
    // The player's own full screen is left as soon as it is entered.
    EXPECT_EQ(player.calls.back(), QStringLiteral("exitFullScreen"));

    video().pauseVideo(); // end of match
    // Pausing also stops the poll.
    EXPECT_FALSE(video().youtubePollRunning());
    EXPECT_EQ(player.calls.back(), QStringLiteral("pause"));
}

TEST_F(YoutubeFlow, AVideoThatNeverStartsIsNoticedAfterFourteenTicks)
{
    const struct {
        const char *name;
        std::optional<double> time;
        std::optional<double> duration;
        bool notice;
    } cases[] = {
        {"silent", 0.0, 0.0, true},
        {"questions fail", std::nullopt, std::nullopt, false}, // a failed tick ends before the check
        {"duration known", 0.0, 120.0, false},
    };
    for (const auto &c : cases) {
        rig.s().videoWarning.reset();
        // Each case opens a new player, and the count of ticks starts again with it.
        video().initYoutube();
        // Thirteen ticks must still be silent; the fourteenth, after the loop, is the one that
        // decides.
        for (int i = 0; i < 13; ++i)
            tick(c.time, c.duration);
        EXPECT_EQ(rig.s().videoWarning, std::nullopt) << c.name;
        tick(c.time, c.duration);
        EXPECT_EQ(rig.s().videoWarning.has_value(), c.notice) << c.name;
    }
    EXPECT_EQ(rig.youtube.created, 3);
}

} // namespace
