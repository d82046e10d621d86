// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the match video, following it, and stepping through it, on a scripted player.

#include "core/storage/atomic_file.h"
#include "live_flow_fixture.h"
#include "support/file_helpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;
using namespace std::chrono_literals;

namespace {

// Drives the video part of the match screen against a fake player, so that opening, position,
// failure and time-out happen exactly when a test asks for them. initVideo creates a player
// through the fake factory and leaves connecting() true until the test calls finishOpening,
// failOpening or timeOut on the last one created. Results are read back from what the fakes
// recorded: the addresses opened, the seeks and calls the player received, and the messages shown.
// The tests share the fixture's rig, and some build a second Rig to start from an untouched state.
const QString kRtmpRefusal =
    QStringLiteral("⚠️ Cette appli ne peut pas lire du RTMP/RTSP directement. Utilise une URL "
                   "HLS (.m3u8), via un relais comme MediaMTX.");

class VideoFlow : public LiveFlow {
protected:
    // The base set-up runs first, then the match is marked as started. Without that flag
    // handleVideoSeekKey refuses its keys, as the end of the arrow key test shows.
    void SetUp() override
    {
        LiveFlow::SetUp();
        rig.s().matchStarted = true;
    }
    VideoPart &video() { return rig.state->video(); }
    // Returns an empty string when nothing was shown, because back() on an empty container is
    // undefined behaviour.
    QString lastMessage() const { return rig.messages.shown.empty() ? QString() : rig.messages.shown.back().text; }
};

TEST_F(VideoFlow, AStreamAddressIsCheckedBeforeAnythingOpens)
{
    // Blank input and the two lowercase prefixes are refused with a message. The uppercase RTSP
    // row does open, since prefixes are compared with their case, and the padded http row shows
    // that surrounding spaces are trimmed before the address reaches the player.
    const struct {
        QString address;
        QString opened; // empty: nothing opened
        QString message;
        // Compared only in rows that have a message, so the 0 in the other rows is a filler.
        int durationMs;
    } cases[] = {
        {QStringLiteral("   "), {}, QStringLiteral("Indique une URL de flux avant de te connecter."), 4000},
        {QStringLiteral("rtmp://10.0.0.2/live"), {}, kRtmpRefusal, 6000},
        {QStringLiteral("rtsp://10.0.0.2/live"), {}, kRtmpRefusal, 6000},
        {QStringLiteral("RTSP://10.0.0.2/live"), QStringLiteral("url:RTSP://10.0.0.2/live"), {}, 0}, // exact prefixes
        {QStringLiteral(" http://10.0.0.2/a.m3u8 "), QStringLiteral("url:http://10.0.0.2/a.m3u8"), {}, 0},
    };
    for (const auto &c : cases) {
        // A new rig for each row keeps the players and messages of one address out of the checks
        // of the next, which compare whole lists and exact counts.
        Rig fresh;
        fresh.s().isLiveMode = true;
        fresh.s().streamUrlField = c.address;
        fresh.state->video().initVideo();
        // The complete list is compared, so a refused address must have created no player at all,
        // not merely a player that failed.
        EXPECT_EQ(fresh.videoPlayers.created, c.opened.isEmpty() ? QStringList{} : QStringList{c.opened})
            << c.address.toStdString();
        EXPECT_EQ(fresh.state->video().connecting(), !c.opened.isEmpty()) << c.address.toStdString();
        if (!c.message.isEmpty()) {
            ASSERT_EQ(fresh.messages.shown.size(), 1u);
            EXPECT_EQ(fresh.messages.shown[0].text, c.message);
            EXPECT_EQ(fresh.messages.shown[0].durationMs, c.durationMs);
        }
    }
}

TEST_F(VideoFlow, AFileOpensThenTheMatchFollowsItsPosition)
{
    // The answer the fake file picker gives when initVideo is called without a path.
    rig.files.answer = QStringLiteral("/videos/match.mp4");
    // A warning left from before, set here so that the check after opening can show that a
    // successful opening clears it.
    rig.s().videoWarning = QStringLiteral("La vidéo de ce match est introuvable");
    int changes = 0;
    QObject::connect(rig.state.get(), &MainScreenState::changed, [&] { ++changes; });

    video().initVideo();
    EXPECT_TRUE(video().connecting());
    // Exactly one change signal is expected by this point, before the opening has finished.
    // Without it the screen would have no cue to redraw while it waits.
    EXPECT_EQ(changes, 1) << "the area shows that it connects";
    video().initVideo(); // a second press while connecting changes nothing
    // Still one entry after two calls: the second press neither opened another player nor replaced
    // the first.
    EXPECT_EQ(rig.videoPlayers.created, QStringList{QStringLiteral("file:/videos/match.mp4")});
    // A first opening gets the full time limit, unlike a late reconnection attempt, which gets
    // only what is left of its 15 s.
    EXPECT_EQ(rig.videoPlayers.last->initializeLimits.front(), kVideoOpenTimeLimit);
    // While the player is still opening there is no position, rather than 0, so an action tagged
    // now could not be mistaken for one at the start of the video.
    EXPECT_EQ(video().currentVideoPositionMs(), std::nullopt);

    // The duration is one hour in milliseconds. The position set next, 754,321 ms, is 12 min
    // 34.321 s.
    rig.videoPlayers.last->finishOpening(3'600'000);
    rig.videoPlayers.last->setPosition(754'321);
    EXPECT_FALSE(video().connecting());
    EXPECT_EQ(rig.s().videoWarning, std::nullopt);
    EXPECT_EQ(rig.s().lastLocalVideoPath, QStringLiteral("/videos/match.mp4"));
    EXPECT_TRUE(video().videoSeekAvailable());
    EXPECT_EQ(video().currentVideoPositionMs(), 754'321);
    // Read back from the file on disk, so this shows that the path was written out and not only
    // kept in memory.
    EXPECT_EQ(readJson(rig.state->autosave().autosaveFile())["lastLocalVideoPath"], "/videos/match.mp4");

    // Cancelling the picker next time leaves the open video alone.
    rig.files.answer.reset();
    // With no answer from the picker, initVideo must return before it touches the current player:
    // no connecting state, no new player, and the position unchanged.
    video().initVideo();
    EXPECT_FALSE(video().connecting());
    EXPECT_EQ(rig.videoPlayers.created.size(), 1);
    EXPECT_EQ(video().currentVideoPositionMs(), 754'321);
}

TEST_F(VideoFlow, AMatchNeverShowsAnotherMatchsVideo)
{
    MatchEvent::Fields goal = goalEvent(kTeamHome, 7, 1000).fields();
    // A goal with a video position gives the highlights something to play. Without it, an empty
    // highlights list after reopening would prove nothing.
    goal.videoPositionMs = 64000;
    rig.s().events = {MatchEvent(goal)};
    // A match of the library without any video, and one whose file has gone.
    const QByteArray withoutVideo = rig.state->autosave().snapshotBytes();
    // The path is set only while the second snapshot is taken. The two snapshots therefore differ
    // by this field alone: one names no video, the other names a file that does not exist.
    rig.s().lastLocalVideoPath = QStringLiteral("/videos/gone.mp4");
    const QByteArray fileGone = rig.state->autosave().snapshotBytes();
    rig.s().lastLocalVideoPath.reset();

    // Checks that no trace of the previous video is left: no player, no seeking, no position, and
    // no highlights started from positions that belong to another video.
    const auto expectNoVideo = [this] {
        EXPECT_EQ(video().player(), nullptr);
        EXPECT_FALSE(video().videoSeekAvailable());
        EXPECT_EQ(video().currentVideoPositionMs(), std::nullopt);
        rig.state->playlists().playHighlights(rig.s().events);
        EXPECT_TRUE(rig.playlists.highlights.empty()) << "nothing plays at this match's positions";
    };
    // The order matters: the snapshot with the missing file comes last, so the warning checked
    // after the loop is the one its reopening left.
    for (const QByteArray &next : {withoutVideo, fileGone}) {
        // A video is opened before each reopening, so that there is an old player to drop.
        // Otherwise the second round would start with none and pass for the wrong reason.
        rig.openVideoAt(0);
        rig.state->library().reopenSavedMatch(decodeLibraryEntry(next), false);
        expectNoVideo();
    }
    EXPECT_TRUE(rig.s().videoWarning.has_value()) << "the banner says the file is missing";

    // Home, then a new match: the old video is gone with the old match.
    rig.openVideoAt(0);
    rig.state->clock().resetMatch();
    expectNoVideo();
}

TEST_F(VideoFlow, FailuresToOpenAreToldAndLeaveNoPlayer)
{
    // Each row ends the opening in one of two ways, by time-out or by an error. The time-out has a
    // fixed text, while the error text ends with the reason the player gave.
    const struct {
        bool timeOut;
        QString message;
    } cases[] = {
        {true,
         QStringLiteral("❌ Connexion trop longue. Vérifie l'IP, le Wi-Fi, et que le serveur (ex: MediaMTX) tourne "
                        "bien.")},
        {false, QStringLiteral("❌ Impossible de charger la vidéo : Format non reconnu")},
    };
    for (const auto &c : cases) {
        // Both rows use the same rig, so the second also shows that a failed opening can be
        // followed by another. initVideo ignores calls while connecting, so a flag left on would
        // block it.
        video().initVideo(QStringLiteral("/videos/broken.mp4"));
        if (c.timeOut)
            rig.videoPlayers.last->timeOut();
        else
            rig.videoPlayers.last->failOpening(QStringLiteral("Format non reconnu"));
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(rig.messages.shown.back().color, kVideoErrorRed);
        EXPECT_FALSE(video().connecting());
        EXPECT_EQ(video().player(), nullptr);
        EXPECT_EQ(video().currentVideoPositionMs(), std::nullopt);
    }
}

TEST_F(VideoFlow, AStreamThatDropsIsToldOnceAndReconnectOpensItAgain)
{
    rig.s().isLiveMode = true;
    rig.s().streamUrlField = QStringLiteral("http://10.0.0.2/a.m3u8");
    video().initVideo();
    // A duration of 0 is how the fake reports a live stream, which has no known end.
    rig.videoPlayers.last->finishOpening(0);
    rig.videoPlayers.last->failPlayback(QStringLiteral("Internal data stream error"));
    rig.videoPlayers.last->setPosition(5); // later changes of a dead player: nothing more is told
    // The count of one covers two rules: a normal first opening says nothing, and the drop is told
    // once even though the dead player reported another change afterwards.
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    const ShownMessage &m = rig.messages.shown[0];
    EXPECT_EQ(m.text, QStringLiteral("⚠️ Le flux vidéo a été interrompu."));
    EXPECT_EQ(m.actionLabel, QStringLiteral("Reconnecter"));
    EXPECT_EQ(m.color, kVideoErrorRed);

    // Runs what the message's button would run. It must create a second player for the same stream
    // and go back to connecting.
    m.action();
    EXPECT_EQ(rig.videoPlayers.created.size(), 2);
    EXPECT_TRUE(video().connecting());
    rig.videoPlayers.last->finishOpening(0);
    // Only a reconnection announces its success; the first opening above showed no message.
    EXPECT_EQ(lastMessage(), QStringLiteral("Flux vid\u00e9o reconnect\u00e9."));
    rig.videoPlayers.last->failPlayback(QStringLiteral("again"));
    // The three messages are the interruption, the reconnection and the second interruption. The
    // failure is remembered for each player, so a new one can report its own.
    EXPECT_EQ(rig.messages.shown.size(), 3u) << "each opened player tells its failure once";
}

// A relay that comes back serves its stream a few seconds later: "Reconnecter" tries again for
// 15 s, showing that it connects, before it tells why it could not.
TEST_F(VideoFlow, AReconnectionTriesAgainForFifteenSecondsBeforeGivingUp)
{
    rig.s().isLiveMode = true;
    rig.s().streamUrlField = QStringLiteral("http://10.0.0.2/a.m3u8");
    FakeVideoPlayerFactory &players = rig.videoPlayers;
    // Whether another attempt comes within `patience` retry delays.
    const auto nextAttempt = [&players](int patience = 10) {
        // The count is taken before waiting, so a retry is recognised by a new player in the
        // factory's list and not by any state of the old one.
        const qsizetype before = players.created.size();
        QElapsedTimer waited;
        waited.start();
        // Two clocks are at work. The delay between attempts passes in real time, so events must
        // be processed here for the retry to fire, while the 15 s allowance follows rig.clock,
        // which the test moves by hand.
        while (players.created.size() == before && waited.elapsed() < patience * kStreamRetryDelay.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return players.created.size() == before + 1;
    };
    video().initVideo();
    players.last->finishOpening(0);
    players.last->failPlayback(QStringLiteral("le serveur du flux ne r\u00e9pond plus"));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    rig.messages.shown[0].action(); // "Reconnecter", while the relay is still down

    players.last->failOpening(QStringLiteral("le serveur du flux ne r\u00e9pond pas"));
    // The first failed attempt leaves the screen connecting, since the allowance has barely begun
    // and another attempt is due.
    EXPECT_TRUE(video().connecting());
    ASSERT_TRUE(nextAttempt());
    // Ten of the 15 s are now used. The attempt created after the next failure may therefore last
    // 15,000 - 10,000 = 5,000 ms, the limit checked below.
    rig.clock.ms += 10'000;
    players.last->failOpening(QStringLiteral("le serveur du flux ne r\u00e9pond pas"));
    ASSERT_TRUE(nextAttempt());
    EXPECT_EQ(players.last->initializeLimits, std::vector<std::chrono::milliseconds>{5000ms})
        << "the attempt ends within the 15 s";
    players.last->finishOpening(0); // the relay serves again
    EXPECT_FALSE(video().connecting());
    // The player in use is the one from the last attempt, not one of those that failed before it.
    EXPECT_EQ(video().player(), players.last.data());
    // The two messages are the interruption and the success; the two failed attempts between them
    // stayed silent.
    ASSERT_EQ(rig.messages.shown.size(), 2u) << "nothing told while it tried";
    EXPECT_EQ(lastMessage(), QStringLiteral("Flux vid\u00e9o reconnect\u00e9.")); // over "interrompu"

    // Down for good: 15 s of attempts, then the reason, once.
    players.last->failPlayback(QStringLiteral("le serveur du flux ne r\u00e9pond plus"));
    ASSERT_EQ(rig.messages.shown.size(), 3u);
    // Called directly this time instead of through the message's action. It starts a new allowance
    // of 15 s, so the 10 s used by the earlier reconnection do not count.
    video().reconnectStream();
    players.last->failOpening(QStringLiteral("le serveur du flux ne r\u00e9pond pas"));
    ASSERT_TRUE(nextAttempt());
    // At 14.5 s the next failure ends the attempts, although half a second of the allowance is
    // left.
    rig.clock.ms += 14'500;
    players.last->failOpening(QStringLiteral("le serveur du flux ne r\u00e9pond pas"));
    EXPECT_FALSE(video().connecting());
    // The fourth message follows interruption, reconnection and interruption. It carries the
    // reason of the last failed attempt.
    ASSERT_EQ(rig.messages.shown.size(), 4u);
    EXPECT_EQ(lastMessage(), QStringLiteral("\u274C Impossible de charger la vid\u00e9o : le serveur du flux ne "
                                            "r\u00e9pond pas"));
    // Waits two retry delays to make sure that no attempt is still scheduled after giving up.
    EXPECT_FALSE(nextAttempt(2));

    // The first connection is not a reconnection: a wrong address is told at once.
    video().initVideo();
    players.last->failOpening(QStringLiteral("r\u00e9seau injoignable"));
    EXPECT_FALSE(video().connecting());
    EXPECT_EQ(rig.messages.shown.size(), 5u);
}

TEST_F(VideoFlow, ArrowKeysStepWithinTheVideo)
{
    // A plain arrow moves 1 s, Shift 5 s and Alt 0.1 s. Targets stay within the video: 400 - 1,000
    // would be -600 and becomes 0, and 3,598,000 + 5,000 would pass the end and becomes 3,600,000.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool repeat;
        qint64 from;
        std::optional<qint64> to; // none: the key is not handled
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, false, 60'000, 61'000},
        {Qt::Key_Left, Qt::NoModifier, false, 60'000, 59'000},
        {Qt::Key_Right, Qt::ShiftModifier, false, 60'000, 65'000},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, false, 60'000, 59'900}, // Alt wins
        {Qt::Key_Left, Qt::NoModifier, false, 400, 0},
        {Qt::Key_Right, Qt::ShiftModifier, false, 3'598'000, 3'600'000},
        {Qt::Key_Right, Qt::NoModifier, true, 60'000, std::nullopt}, // key repeat
        {Qt::Key_Up, Qt::NoModifier, false, 60'000, std::nullopt},
    };
    FakeVideoPlayer &player = rig.openVideoAt(0);
    for (const auto &c : cases) {
        player.setPosition(c.from);
        // Cleared for each row, so the comparison below sees only the seek that this key caused.
        player.seeks.clear();
        EXPECT_EQ(video().handleVideoSeekKey(c.key, c.modifiers, c.repeat), c.to.has_value()) << c.key;
        // A key that is not handled must also leave the player alone, hence the empty list
        // expected in those rows.
        EXPECT_EQ(player.seeks, c.to ? std::vector<qint64>{*c.to} : std::vector<qint64>{}) << c.key << " " << c.from;
    }
    // 4,000 - 10,000 is below zero, so the rewind lands on 0.
    player.setPosition(4'000);
    video().rewindVideo10s();
    EXPECT_EQ(player.seeks.back(), 0);

    video().toggleVideoPlayback();
    video().toggleVideoPlayback();
    // The video was opened paused, so the first toggle plays and the second pauses. Only the last
    // two calls are compared, since earlier ones may come from opening it.
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2), (QStringList{"play", "pause"}));

    // The video is still open, so the refusal can come only from the match no longer being
    // started.
    rig.s().matchStarted = false;
    EXPECT_FALSE(video().handleVideoSeekKey(Qt::Key_Right, Qt::NoModifier, false));
}

TEST_F(VideoFlow, ALiveStreamPlaysOnceOpenAndStepsForwardWithoutAnEnd)
{
    rig.s().isLiveMode = true;
    rig.s().streamUrlField = QStringLiteral("http://10.0.0.2/a.m3u8");
    video().initVideo();
    rig.videoPlayers.last->finishOpening(0); // a live stream has no duration
    // A duration of 0 makes playback start by itself once the stream is open.
    EXPECT_EQ(rig.videoPlayers.last->calls, QStringList{"play"});
    rig.videoPlayers.last->setPosition(90'000);
    video().stepVideo(5'000);
    // With no known end the step is not limited: 90,000 + 5,000 = 95,000. Limiting it to the
    // duration of 0 would throw the viewer back to the start.
    EXPECT_EQ(rig.videoPlayers.last->seeks.back(), 95'000);
    video().cycleVideoRate();
    EXPECT_EQ(rig.videoPlayers.last->state().rate, 1.0) << "no slow motion on a live stream";

    // A finished stream in the same mode opens paused on its first frame, as a file does.
    Rig finished;
    // Same mode and address as above; only the duration differs. It is therefore the duration
    // reported on opening, not the live mode, that decides whether playback starts.
    finished.s().isLiveMode = true;
    finished.s().streamUrlField = QStringLiteral("http://10.0.0.2/a.m3u8");
    finished.state->video().initVideo();
    finished.videoPlayers.last->finishOpening(60'000);
    EXPECT_EQ(finished.videoPlayers.last->calls, QStringList{});
}

TEST_F(VideoFlow, ActionsTaggedWhileTheStreamIsDownGetNoVideoPosition)
{
    rig.s().isLiveMode = true;
    rig.s().streamUrlField = QStringLiteral("http://10.0.0.2/a.m3u8");
    video().initVideo();
    rig.videoPlayers.last->finishOpening(0);
    rig.videoPlayers.last->setPosition(42'000);
    // Tagged while the stream runs, so the event takes the player's current position of 42,000 ms.
    rig.state->tagging().recordActionForPlayer(titles::kMissedShot, true, 7);
    rig.videoPlayers.last->failPlayback(QStringLiteral("Internal data stream error"));
    // The player still exists after its failure and could give an old position. Storing that would
    // tie the action to the wrong moment, so the event must have none.
    rig.state->tagging().recordActionForPlayer(titles::kMissedShot, true, 9);
    ASSERT_EQ(rig.s().events.size(), 2);
    EXPECT_EQ(rig.s().events[0].videoPositionMs(), 42'000);
    EXPECT_EQ(rig.s().events[1].videoPositionMs(), std::nullopt);
}

TEST_F(VideoFlow, FrameKeysStepWhilePausedAndTheSpeedCycles)
{
    FakeVideoPlayer &player = rig.openVideoAt(10'000);
    // Drops the calls made while opening, so that the list below holds the frame steps alone.
    player.calls.clear();
    EXPECT_TRUE(video().handleVideoSeekKey(Qt::Key_Period, Qt::NoModifier, false));
    // Key repeat is accepted for frame steps, while the arrow keys ignore it.
    EXPECT_TRUE(video().handleVideoSeekKey(Qt::Key_Comma, Qt::NoModifier, true)); // held down: steps on
    EXPECT_EQ(player.calls, (QStringList{"step:+1", "step:-1"}));

    // Started on the fake directly, to set up the playing state without going through the code
    // under test.
    player.play();
    player.calls.clear();
    EXPECT_FALSE(video().handleVideoSeekKey(Qt::Key_Period, Qt::NoModifier, false)) << "no frame step while playing";
    EXPECT_TRUE(player.calls.isEmpty());

    std::vector<double> rates;
    // Four presses from normal speed go once round the cycle: 2.0, 0.25, 0.5 and back to 1.0.
    for (int i = 0; i < 4; ++i) {
        video().cycleVideoRate();
        rates.push_back(player.state().rate);
    }
    EXPECT_EQ(rates, (std::vector<double>{2.0, 0.25, 0.5, 1.0}));
}

} // namespace
