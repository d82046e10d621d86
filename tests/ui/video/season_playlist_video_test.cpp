// SPDX-License-Identifier: GPL-3.0-or-later
// A season playlist on the real players: three matches, each with its own counter clip, the
// middle one's video gone by the time it is played. Every clip that plays shows its first frame
// first; the missing video is passed over with its message and the playlist goes on.

#include "core/match/season_playlist.h"
#include "core/model/action_catalogue.h"
#include "support/test_events.h"
#include "test_media.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/video/gst_video_player.h"
#include "ui/video/video_picture.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace velorix::testing {
namespace {

SeasonMatch withVideo(const QString &opponent, const QString &video)
{
    SeasonMatch m;
    m.opponent = opponent;
    m.savedAt = opponent;
    m.homeRoster = {7};
    m.events = {testEvent(kTeamHome, 7, goalTitle(std::nullopt)).copyWith({.videoPositionMs = 0})};
    m.videoPath = video;
    return m;
}

TEST(SeasonPlaylistVideo, EachMatchsClipStartsOnItsFirstFrameAndAMissingVideoIsPassedOver)
{
    const TestMedia &media = TestMedia::get();
    if (!media.skipReason.isEmpty())
        GTEST_SKIP() << media.skipReason.toStdString();
    ASSERT_TRUE(media.failure.isEmpty()) << media.failure.toStdString();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.mp4"));
    const QString b = dir.filePath(QStringLiteral("b.mp4"));
    const QString c = dir.filePath(QStringLiteral("c.mp4"));
    ASSERT_TRUE(QFile::copy(media.counter30, a));
    ASSERT_TRUE(QFile::copy(media.counter30, b));
    ASSERT_TRUE(QFile::copy(media.counter60, c));
    const QList<SeasonMatch> season{withVideo(QStringLiteral("NANTES"), a), withVideo(QStringLiteral("LYON"), b),
                                    withVideo(QStringLiteral("BREST"), c)};
    const SeasonPlaylistPlan plan =
        seasonPlaylistPlan(season, {kTeamHome, 7, {}, {}, {}, {}}, [](const QString &d) { return d; });
    ASSERT_EQ(plan.events.size(), 3);
    ASSERT_TRUE(QFile::remove(b)); // gone since the screen looked

    GstVideoPlayerFactory players;
    QWidget window;
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *screen = new NativeHighlightsScreen(makeSeasonPlaylist(plan, players));
    ClipPlaylist &playlist = screen->playlist();
    // Clip → the number of the first picture its player gives for it (a picture from before the
    // clip's seek does not count), and the time of the first picture painted for it.
    QMap<int, int> firstFrame;
    QMap<int, qint64> firstPainted;
    int awaited = -1;
    int unpainted = -1;
    const auto takeFrame = [&] {
        if (awaited < 0 || !playlist.player())
            return;
        const VideoFrame frame = playlist.player()->latestFrame();
        if (frame.image.isNull() || frame.stale)
            return;
        firstFrame[awaited] = frameNumber(frame.image);
        awaited = -1;
    };
    QObject::connect(&playlist, &ClipPlaylist::playerChanged, [&](VideoPlayer *player) {
        QObject::connect(player, &VideoPlayer::frameChanged, &playlist, takeFrame);
    });
    QObject::connect(&playlist, &ClipPlaylist::clipStarted, [&](int clip) {
        awaited = unpainted = clip;
        takeFrame();
    });
    QObject::connect(screen->picture(), &VideoPicture::framePainted, [&](qint64 startMs) {
        if (unpainted >= 0)
            firstPainted[std::exchange(unpainted, -1)] = startMs;
    });
    PlaylistScreen::open(&window, screen);

    ASSERT_TRUE(QTest::qWaitFor([&] { return playlist.finished(); }, 30000)) << screen->subtitleText().toStdString();
    EXPECT_EQ(firstFrame, (QMap<int, int>{{0, 0}, {2, 0}}));
    // On screen at once: the first picture painted is the clip's first, or one just after it on a
    // machine too busy to paint each (a frame is 33 ms in the first clip, 17 ms in the last).
    ASSERT_EQ(firstPainted.keys(), (QList<int>{0, 2}));
    EXPECT_LE(firstPainted[0], 34);
    EXPECT_LE(firstPainted[2], 34);
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("vs BREST \u00b7 BREST \u00b7 Action 3 / 3 \u00b7 ") +
                                          videoSkippedMessage(QStringLiteral("vs LYON \u00b7 LYON")));
    // The last clip ran to its end, on its own video.
    EXPECT_EQ(static_cast<GstVideoPlayer *>(playlist.player())->source().toLocalFile(), c);
    EXPECT_GE(playlist.player()->state().positionMs, 2900);
}

} // namespace
} // namespace velorix::testing
