// SPDX-License-Identifier: GPL-3.0-or-later
// The GStreamer player on real media: an H.264 file and HLS playlists served from localhost.

#include "test_media.h"
#include "ui/video/gst_video_player.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace velorix::testing {
namespace {

// Generous: on a loaded machine an HLS playlist took more than 2 s to open. Only the test of the
// time limit waits for a limit to run out, and it sets a short one.
constexpr auto kOpenLimit = 10s;

class GstVideoPlayerTest : public ::testing::Test {
protected:
    // Runs before each test body. Media that cannot be used here skip the test with the reason,
    // while media that should have been made but failed make it fail; either way the body is not
    // run.
    void SetUp() override
    {
        const TestMedia &m = TestMedia::get();
        if (!m.skipReason.isEmpty())
            GTEST_SKIP() << m.skipReason.toStdString();
        ASSERT_TRUE(m.failure.isEmpty()) << m.failure.toStdString();
    }

    // Waits for the state to satisfy `until`; false when it did not within `ms`.
    static bool waitFor(const VideoPlayer &player, const std::function<bool(const VideoPlayerState &)> &until,
                        int ms = 10000)
    {
        // The wait runs the event loop, which the player needs to deliver its changes of state; a
        // plain sleep would see none of them.
        return QTest::qWaitFor([&] { return until(player.state()); }, ms);
    }
    // True on failure as well, so that a test does not sit out the whole wait when opening fails.
    // Tests that need success must check initialized afterwards.
    static bool opened(const VideoPlayerState &s) { return s.initialized || s.hasError(); }

    // The start of the frame shown now, in milliseconds of the media.
    static qint64 frameMs(const VideoPlayer &player) { return player.latestFrame().positionMs; }

    // One set of media serves the whole process, whereas the factory below is new for each test.
    // Players are locals of the test body, so they are gone before the factory is.
    const TestMedia &media = TestMedia::get();
    GstVideoPlayerFactory factory;
};

TEST_F(GstVideoPlayerTest, AFileOpensWithItsDurationAndPictureShape)
{
    auto player = factory.createForFile(media.mp4);
    // Connected before initialize, so that an outcome announced too early, from inside the call,
    // would be caught.
    StateRecorder recorder(*player);
    player->initialize(kOpenLimit);
    EXPECT_TRUE(recorder.states.empty()) << "the outcome must come from the event loop, after a listener connects";

    ASSERT_TRUE(waitFor(*player, opened));
    const VideoPlayerState s = player->state();
    EXPECT_TRUE(s.initialized);
    EXPECT_EQ(s.errorDescription, QString());
    EXPECT_NEAR(s.durationMs, 6000, 100);
    EXPECT_NEAR(s.aspectRatio, 16.0 / 9.0, 1e-3);
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(s.positionMs, 0);
}

TEST_F(GstVideoPlayerTest, PlaysSeeksForwardAndBackAndPauses)
{
    auto player = factory.createForFile(media.mp4);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, opened));
    player->play();
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.playing && s.positionMs > 200; }));

    // The pictures that follow a seek must come from the target, not from where play was.
    for (const qint64 target : {4000, 1500}) {
        SCOPED_TRACE(target);
        player->seekTo(target);
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(frameMs(*player) - target) < 400; }, 5000))
            << "frame at " << frameMs(*player) << " ms";
        EXPECT_NEAR(player->state().positionMs, target, 600);
    }

    player->pause();
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return !s.playing; }));
    // The frame the pause leaves on screen may come a moment after; then nothing moves.
    QTest::qWait(400);
    const qint64 pausedAt = player->state().positionMs;
    EXPECT_EQ(pausedAt, frameMs(*player));
    QTest::qWait(400);
    EXPECT_EQ(player->state().positionMs, pausedAt);
    EXPECT_FALSE(player->state().hasError());
}

TEST_F(GstVideoPlayerTest, HlsAddressesOpenAndPlay)
{
    struct Case {
        const char *playlist;
        qint64 durationMs; // a live stream has no duration
    };
    for (const Case &c : {Case{"index.m3u8", 6000}, Case{"live.m3u8", 0}}) {
        SCOPED_TRACE(c.playlist);
        // Declared before the player, so it outlives it: the player is destroyed first, while its
        // server still answers.
        LocalHttpServer server(media.hlsDir);
        auto player = factory.createForUrl(server.url(c.playlist));
        player->initialize(kOpenLimit);
        ASSERT_TRUE(waitFor(*player, opened));
        ASSERT_TRUE(player->state().initialized) << player->state().errorDescription.toStdString();
        EXPECT_NEAR(player->state().durationMs, c.durationMs, 100);

        player->play();
        ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.playing; }));
        // Progress is measured from here and not from zero, as a live stream may start anywhere.
        const qint64 start = player->state().positionMs;
        EXPECT_TRUE(waitFor(*player, [&](const VideoPlayerState &s) { return s.positionMs > start + 500; }));
        // A playlist tells no picture size; the first frame does.
        EXPECT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.aspectRatio > 0; }));
        EXPECT_NEAR(player->state().aspectRatio, 16.0 / 9.0, 1e-3);
        EXPECT_FALSE(player->state().hasError());
    }
}

TEST_F(GstVideoPlayerTest, AStreamThatDropsWhilePlayingFailsOnce)
{
    // The segment named here is the one the stream breaks on. Opening succeeds on the earlier
    // ones, and the check of the requests below proves that play had got as far as this one.
    LocalHttpServer server(media.hlsDir, LocalHttpServer::Mode::Serve, QStringLiteral("seg3.ts"));
    auto player = factory.createForUrl(server.url("index.m3u8"));
    StateRecorder recorder(*player);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, opened));
    ASSERT_TRUE(player->state().initialized);
    player->play();

    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.hasError(); }));
    EXPECT_TRUE(server.requested().contains("/seg3.ts"));
    QTest::qWait(1000); // GStreamer reports the consequences of the first error too
    // Copied after the extra second, so it also holds whatever later errors did. The player stays
    // initialized, which tells a drop in mid-play from a failure to open.
    const VideoPlayerState s = player->state();
    EXPECT_TRUE(s.initialized);
    EXPECT_FALSE(s.timedOut);
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(recorder.errorsAnnounced(), 1);
    // The last state announced must equal the one held, or a listener would be left with an
    // outdated picture of the player.
    EXPECT_EQ(recorder.states.back(), s);

    // A dead player stays dead.
    player->play();
    QTest::qWait(300);
    // The whole state is compared, so the ignored play may not clear the error or flip the playing
    // flag either.
    EXPECT_EQ(player->state(), s);
}

// A server that keeps the connection open and sends nothing more: GStreamer waits on it, the
// coach hears of it within 5 s of the last picture.
TEST_F(GstVideoPlayerTest, AStreamThatHangsMidwayIsToldWithinFiveSeconds)
{
    LocalHttpServer server(media.hlsDir, LocalHttpServer::Mode::Hang, QStringLiteral("seg3.ts"));
    auto player = factory.createForUrl(server.url("index.m3u8"));
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, opened));
    ASSERT_TRUE(player->state().initialized) << player->state().errorDescription.toStdString();
    player->play();
    quint64 serial = 0;
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (player->latestFrame().serial != serial) {
                serial = player->latestFrame().serial;
                sinceFrame.restart();
            }
            return player->state().hasError();
        },
        30000));
    EXPECT_LT(sinceFrame.elapsed(), 5000);
    EXPECT_GE(frameMs(*player), 2000) << "the segments before the hang played";
    EXPECT_EQ(player->state().errorDescription, QStringLiteral("le serveur du flux ne r\u00e9pond plus"));
    EXPECT_FALSE(player->state().timedOut);
}

TEST_F(GstVideoPlayerTest, WhatCannotBeOpenedFailsBeforeTheTimeLimit)
{
    LocalHttpServer server(media.hlsDir);
    LocalHttpServer mediaServer(QFileInfo(media.notVideo).absolutePath());
    struct Case {
        const char *name;
        bool file;
        QString source;
        QString described; // what the coach reads, in French
    };
    const Case cases[] = {
        {"missing file", true, media.missing, QStringLiteral("fichier introuvable")},
        {"text in a .mp4", true, media.notVideo, QStringLiteral("ce fichier n'est pas une vid\u00e9o")},
        {"empty address", false, QString(), QStringLiteral("Adresse vid\u00e9o invalide : \u00ab  \u00bb")},
        {"address without scheme", false, QStringLiteral("stream/index.m3u8"),
         QStringLiteral("Adresse vid\u00e9o invalide : \u00ab stream/index.m3u8 \u00bb")},
        {"unknown playlist", false, server.url("absent.m3u8"), QStringLiteral("aucun flux \u00e0 cette adresse")},
        {"an address serving text", false, mediaServer.url("not_a_video.mp4"),
         QStringLiteral("le serveur du flux ne r\u00e9pond pas ou ne diffuse pas de vid\u00e9o")},
        {"sound only", true, media.soundOnly, QStringLiteral("Ce fichier ne contient pas d'image.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto player = c.file ? factory.createForFile(c.source) : factory.createForUrl(c.source);
        StateRecorder recorder(*player);
        player->initialize(kOpenLimit);
        EXPECT_TRUE(recorder.states.empty());
        ASSERT_TRUE(waitFor(*player, opened));
        const VideoPlayerState s = player->state();
        EXPECT_FALSE(s.initialized);
        EXPECT_FALSE(s.timedOut);
        EXPECT_EQ(s.errorDescription, c.described);
        EXPECT_EQ(recorder.errorsAnnounced(), 1);
    }
}

TEST_F(GstVideoPlayerTest, AServerThatNeverAnswersRunsOutTheTimeLimit)
{
    LocalHttpServer server(media.hlsDir, LocalHttpServer::Mode::Silent);
    auto player = factory.createForUrl(server.url("index.m3u8"));
    StateRecorder recorder(*player);
    // Short, so that the limit itself ends the attempt; the wait below allows 4 s, well beyond it.
    player->initialize(700ms);

    ASSERT_TRUE(waitFor(*player, opened, 4000));
    const VideoPlayerState s = player->state();
    EXPECT_FALSE(s.initialized);
    EXPECT_TRUE(s.timedOut);
    EXPECT_FALSE(s.errorDescription.isEmpty());
    // The failure may be announced in more than one state, so the count is taken as found; what
    // matters is that nothing is added to it afterwards.
    const std::size_t announced = recorder.states.size();
    QTest::qWait(300);
    EXPECT_EQ(recorder.states.size(), announced);
    EXPECT_EQ(recorder.errorsAnnounced(), 1);

    // Giving up on the pipeline must not hang on the connection still waiting.
    QElapsedTimer clock;
    clock.start();
    // Destroys the player while its request is still unanswered. This runs on the test's own
    // thread, so the time elapsed is how long the destructor blocked.
    player.reset();
    EXPECT_LT(clock.elapsed(), 2000);
}

} // namespace
} // namespace velorix::testing

namespace velorix::testing {
namespace {

class GstFrames : public GstVideoPlayerTest {
protected:
    std::unique_ptr<VideoPlayer> openCounter()
    {
        auto player = factory.createForFile(media.counter);
        player->initialize(kOpenLimit);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // noted here and the test carries on with the player returned.
        EXPECT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.initialized; }));
        return player;
    }
    // Waits for the frame shown to carry `number`; the number shown in the end.
    static int waitForFrame(const VideoPlayer &player, int number)
    {
        (void)QTest::qWaitFor([&] { return frameNumber(player.latestFrame().image) == number; }, 5000);
        // Read again after the wait, so that on a timeout the caller's check reports the number
        // really shown.
        return frameNumber(player.latestFrame().image);
    }
};

TEST_F(GstFrames, PausedSeeksAndStepsShowTheExactFrame)
{
    const auto player = openCounter();
    // The opening frame, without play.
    EXPECT_EQ(waitForFrame(*player, 0), 0);
    EXPECT_FALSE(player->state().playing);

    struct Step {
        const char *what;
        std::function<void(VideoPlayer &)> act;
        int frame;
        qint64 positionMs;
    };
    const Step steps[] = {
        {"seek to 2 s", [](VideoPlayer &p) { p.seekTo(2000); }, 50, 2000},
        {"a frame on", [](VideoPlayer &p) { p.stepFrame(true); }, 51, 2040},
        {"another", [](VideoPlayer &p) { p.stepFrame(true); }, 52, 2080},
        {"a frame back", [](VideoPlayer &p) { p.stepFrame(false); }, 51, 2040},
        // "." pressed before the seek's frame came (the coach clicks the bar, then steps).
        {"a seek and two steps at once",
         [](VideoPlayer &p) {
             p.seekTo(1000);
             p.stepFrame(true);
             p.stepFrame(true);
         },
         27, 1080},
        {"a step on and back at once",
         [](VideoPlayer &p) {
             p.stepFrame(true);
             p.stepFrame(false);
         },
         27, 1080},
        {"back over a key frame",
         [](VideoPlayer &p) {
             p.seekTo(3000);
             p.stepFrame(false);
         },
         74, 2960},
        {"a key frame near 4.5 s", [](VideoPlayer &p) { p.scrubTo(4500); }, 100, 4000},
        {"past the end", [](VideoPlayer &p) { p.seekTo(9000); }, 149, 5960},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*player);
        EXPECT_EQ(waitForFrame(*player, s.frame), s.frame);
        EXPECT_TRUE(waitFor(
            *player, [&](const VideoPlayerState &st) { return st.positionMs == s.positionMs; }, 2000))
            << player->state().positionMs;
        EXPECT_FALSE(player->state().playing);
    }
}

TEST_F(GstFrames, HalfSpeedPlaysTwoSecondsInFour)
{
    const auto player = openCounter();
    player->setRate(0.5);
    EXPECT_EQ(player->state().rate, 0.5);
    player->play();
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.playing; }));
    QElapsedTimer wall;
    wall.start();
    ASSERT_TRUE(waitFor(
        *player, [](const VideoPlayerState &s) { return s.positionMs >= 2000; }, 8000));
    EXPECT_NEAR(wall.elapsed(), 4000, 600);
    // The speed stays across a jump.
    player->seekTo(500);
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.positionMs < 1000; }));
    wall.restart();
    ASSERT_TRUE(waitFor(
        *player, [](const VideoPlayerState &s) { return s.positionMs >= 1500; }, 8000));
    EXPECT_NEAR(wall.elapsed(), 2000, 500);
}

TEST_F(GstVideoPlayerTest, AFileShorterThanItSaysStopsAtItsRealEnd)
{
    auto player = factory.createForFile(media.truncated);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, opened));
    ASSERT_TRUE(player->state().initialized) << player->state().errorDescription.toStdString();
    EXPECT_NEAR(player->state().durationMs, 6000, 100);
    player->play();
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.playing; }));
    ASSERT_TRUE(waitFor(
        *player, [](const VideoPlayerState &s) { return !s.playing; }, 8000));
    const VideoPlayerState end = player->state();
    EXPECT_GT(end.positionMs, 2000);
    EXPECT_LT(end.positionMs, 5000);
    EXPECT_FALSE(end.hasError());
    QTest::qWait(500);
    EXPECT_EQ(player->state(), end) << "nothing plays on after the end";
}

int threadCount()
{
    // Linux lists each thread of the process as a directory here, so this counts the threads of
    // GStreamer and of Qt alike.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST_F(GstVideoPlayerTest, FiftyPlayersLeaveNoThreadBehind)
{
    // A player is destroyed at the end of each call while still playing, the hardest moment to
    // stop its threads. A fatal assertion leaves just this lambda, so the loop below goes on after
    // a failed round.
    const auto openAndClose = [&] {
        auto player = factory.createForFile(media.mp4);
        player->initialize(kOpenLimit);
        ASSERT_TRUE(waitFor(*player, opened));
        player->play();
        ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.playing; }));
    };
    // The first player starts what stays for the process (GStreamer's registry, the sound server's
    // connection); the threads after it are the baseline.
    openAndClose();
    // Gives the first player's threads time to end; counted too early, they would raise the
    // baseline and could hide a leak.
    QTest::qWait(200);
    const int before = threadCount();
    for (int i = 0; i < 50; ++i)
        openAndClose();
    // Threads may take a moment to finish, so the count is polled. Fewer than the baseline is
    // fine; even one thread left per player would put it 50 above.
    EXPECT_TRUE(QTest::qWaitFor([&] { return threadCount() <= before; }, 3000))
        << threadCount() << " threads, " << before << " before";
}

} // namespace
} // namespace velorix::testing

namespace velorix::testing {
namespace {

// "." then "," come back to the same frame, and a paused player stands at the frame it shows, at
// any frame rate: the steps follow the frames' own timestamps, not a rounded frame length.
TEST_F(GstFrames, StepsReturnToTheSameFrameAtEveryRate)
{
    struct Case {
        const char *name;
        QString file;
        qint64 seekMs; // inside a frame whose start is not a whole millisecond at 30 and 60
    };
    const Case cases[] = {
        {"25 fps", media.counter, 1010},
        {"30 fps", media.counter30, 1010},
        {"60 fps", media.counter60, 1010},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto player = factory.createForFile(c.file);
        player->initialize(kOpenLimit);
        ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.initialized; }));
        const auto shown = [&] { return frameNumber(player->latestFrame().image); };
        // The position a paused player reports is the start of the frame on screen.
        const auto standsOnTheFrame = [&] {
            return waitFor(*player, [&](const VideoPlayerState &s) {
                return s.positionMs == player->latestFrame().positionMs && !player->latestFrame().stale;
            });
        };
        player->seekTo(c.seekMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player->latestFrame().stale && shown() > 0; }, 5000));
        const int first = shown();
        ASSERT_TRUE(standsOnTheFrame()) << player->state().positionMs << " vs " << player->latestFrame().positionMs;
        EXPECT_LE(player->latestFrame().positionMs, c.seekMs);

        player->stepFrame(true);
        EXPECT_EQ(waitForFrame(*player, first + 1), first + 1);
        EXPECT_TRUE(standsOnTheFrame()) << player->state().positionMs;
        player->stepFrame(true);
        EXPECT_EQ(waitForFrame(*player, first + 2), first + 2);
        player->stepFrame(false);
        EXPECT_EQ(waitForFrame(*player, first + 1), first + 1);
        EXPECT_TRUE(standsOnTheFrame()) << player->state().positionMs;
        player->stepFrame(false);
        EXPECT_EQ(waitForFrame(*player, first), first);
        player->stepFrame(false);
        EXPECT_EQ(waitForFrame(*player, first - 1), first - 1);
        EXPECT_TRUE(standsOnTheFrame()) << player->state().positionMs;

        // A position read from the paused player finds its frame again (a tag, a pin).
        const qint64 stored = player->state().positionMs;
        player->seekTo(stored + 500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player->latestFrame().stale; }, 5000));
        player->seekTo(stored);
        EXPECT_EQ(waitForFrame(*player, first - 1), first - 1);
    }
}

// A variable frame rate (declared at an absurd 1000/1): steps and exact seeks follow the frames'
// own timestamps, 40 ms apart up to frame 50, then 60 ms apart.
TEST_F(GstFrames, StepsAndSeeksFollowTheFramesAtAVariableRate)
{
    const auto startMs = [](int n) { return n <= 50 ? 40 * n : 60 * n - 1000; };
    auto player = factory.createForFile(media.counterVfr);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.initialized; }));
    const auto shown = [&] { return frameNumber(player->latestFrame().image); };
    const auto standsOn = [&](int n) {
        return waitForFrame(*player, n) == n &&
               waitFor(
                   *player, [&](const VideoPlayerState &s) { return s.positionMs == startMs(n); }, 3000);
    };
    struct Seek {
        qint64 ms;
        int frame;
    };
    // Inside a frame, at its start, and at the last millisecond before the next one.
    for (const Seek &s : {Seek{2630, 60}, Seek{2000, 50}, Seek{2659, 60}, Seek{1030, 25}, Seek{3079, 67}}) {
        SCOPED_TRACE(s.ms);
        player->seekTo(s.ms);
        EXPECT_TRUE(standsOn(s.frame)) << "frame " << shown() << " at " << player->state().positionMs;
    }
    player->seekTo(2630);
    ASSERT_TRUE(standsOn(60));
    const struct {
        bool forward;
        int frame;
    } steps[] = {{false, 59}, {false, 58}, {true, 59}, {true, 60}, {true, 61}, {false, 60}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.frame);
        player->stepFrame(step.forward);
        EXPECT_TRUE(standsOn(step.frame)) << "frame " << shown() << " at " << player->state().positionMs;
    }
    // Back across the change of rate, from a frame an exact seek cut.
    player->seekTo(2090);
    ASSERT_TRUE(standsOn(51));
    player->stepFrame(false);
    EXPECT_TRUE(standsOn(50)) << "frame " << shown() << " at " << player->state().positionMs;
    player->stepFrame(false);
    EXPECT_TRUE(standsOn(49)) << "frame " << shown() << " at " << player->state().positionMs;
}

// Pausing while playing: the position is the frame left on screen, not the clock's.
TEST_F(GstFrames, APausedPlayerStandsAtTheFrameItShows)
{
    auto player = factory.createForFile(media.counter60);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.initialized; }));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        player->play();
        ASSERT_TRUE(waitFor(*player, [&](const VideoPlayerState &s) { return s.playing; }));
        QTest::qWait(300);
        player->pause();
        ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return !s.playing; }));
        // The frame a pause leaves on screen may come a moment later; then nothing moves.
        QTest::qWait(500);
        const VideoFrame frame = player->latestFrame();
        EXPECT_EQ(player->state().positionMs, frame.positionMs);
        // Frame n starts at n × 16.67 ms, its position rounded down to the millisecond.
        EXPECT_EQ(frameNumber(frame.image), int((frame.positionMs * 60 + 999) / 1000));
    }
}

} // namespace
} // namespace velorix::testing

namespace velorix::testing {
namespace {

// The clip with sound, played through whatever the machine has: run as it is (no sound server
// here) and again with a PulseAudio server of its own (ctest's gst_player_with_pulseaudio).
using GstPlayerSound = GstVideoPlayerTest;

TEST_F(GstPlayerSound, PlayAfterAPausedSeekAndAWaitMovesAtOnce)
{
    // How long the picture takes to move on after play, for a player that plays at once: the
    // floor of this machine right now.
    const auto timeToMove = [&](VideoPlayer &player) {
        const qint64 from = frameMs(player);
        QElapsedTimer clock;
        clock.start();
        player.play();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frameMs(player) > from; }, 30000))
            << "frozen at " << frameMs(player) << " ms";
        return clock.elapsed();
    };
    auto floorPlayer = factory.createForFile(media.mp4);
    floorPlayer->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*floorPlayer, [](const VideoPlayerState &s) { return s.initialized; }));
    const qint64 floor = timeToMove(*floorPlayer);
    floorPlayer.reset();

    auto player = factory.createForFile(media.mp4);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.initialized; }));
    player->seekTo(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->latestFrame().stale && frameMs(*player) == 2000; }, 5000));
    player->stepFrame(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frameMs(*player) == 2040; }, 5000));
    // The sound server's clock ran on meanwhile: a pipeline on it waited that long before moving.
    QTest::qWait(5000);
    const qint64 afterWait = timeToMove(*player);
    EXPECT_LT(afterWait, floor + 200) << "floor " << floor << " ms";
    EXPECT_TRUE(player->state().playing);
    // And it goes on at the normal speed.
    const qint64 from = frameMs(*player);
    QElapsedTimer wall;
    wall.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frameMs(*player) >= from + 1000; }, 10000));
    EXPECT_LT(wall.elapsed(), 1000 + floor + 1000);
}

} // namespace
} // namespace velorix::testing

namespace velorix::testing {
namespace {

double meanBrightness(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return sum / (double(area.width()) * area.height());
}

TEST_F(GstVideoPlayerTest, APhoneClipFilmedUprightIsShownUpright)
{
    auto player = factory.createForFile(media.portrait);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, [](const VideoPlayerState &s) { return s.initialized; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->latestFrame().image.isNull(); }, 5000));
    EXPECT_NEAR(player->state().aspectRatio, 9.0 / 16.0, 1e-3);
    // At the size the view asks for, turned: the dark half of the stored frame is now a half
    // above or below the other, never beside it.
    player->setFrameSize(QSize(90, 160));
    player->seekTo(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->latestFrame().image.size() == QSize(90, 160); }, 5000))
        << player->latestFrame().image.width() << "x" << player->latestFrame().image.height();
    const QImage image = player->latestFrame().image;
    const double top = meanBrightness(image, QRect(10, 10, 70, 60));
    const double bottom = meanBrightness(image, QRect(10, 90, 70, 60));
    const double left = meanBrightness(image, QRect(5, 10, 35, 140));
    const double right = meanBrightness(image, QRect(50, 10, 35, 140));
    EXPECT_GT(std::abs(top - bottom), 120) << top << " / " << bottom;
    EXPECT_LT(std::abs(left - right), 30) << left << " / " << right;
}

TEST_F(GstVideoPlayerTest, AnInterlacedCamcorderClipShowsWholeFrames)
{
    auto player = factory.createForFile(media.interlaced);
    player->initialize(kOpenLimit);
    ASSERT_TRUE(waitFor(*player, opened));
    ASSERT_TRUE(player->state().initialized) << player->state().errorDescription.toStdString();
    player->seekTo(1000);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !player->latestFrame().stale && !player->latestFrame().image.isNull(); }, 5000));
    // Woven fields alternate dark and light lines; a whole frame has neighbouring lines alike.
    const QImage image = player->latestFrame().image;
    double difference = 0;
    int lines = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y, ++lines)
        difference += std::abs(qGray(image.pixel(image.width() / 2, y)) - qGray(image.pixel(image.width() / 2, y + 1)));
    EXPECT_LT(difference / lines, 20);
}

} // namespace
} // namespace velorix::testing
