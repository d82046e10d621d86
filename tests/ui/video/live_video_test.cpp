// SPDX-License-Identifier: GPL-3.0-or-later
// The match video in the live screen, on a real player and a real clip: a history row jumps the
// picture to its action, its anchor pins the action to the picture and moves the others, and
// full screen borrows the player.

#include "test_media.h"
#include "ui/analysis/analysis_screen.h"
#include "ui/live/event_row_delegate.h"
#include "ui/live/main_screen.h"
#include "ui/live/timeline_strip.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/video/fullscreen_video_screen.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

MatchEvent ev(qint64 timestampMs, std::optional<qint64> positionMs)
{
    return MatchEvent({.timestampMs = timestampMs,
                       .team = kTeamHome,
                       .playerNumber = 9,
                       .actionTitle = QStringLiteral("🟢 But (Aile G)"),
                       .videoPositionMs = positionMs});
}

class LiveVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TestMedia &media = TestMedia::get();
        if (!media.skipReason.isEmpty())
            GTEST_SKIP() << media.skipReason.toStdString();
        ASSERT_TRUE(media.failure.isEmpty()) << media.failure.toStdString();
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        screen.resize(1280, 800);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        ASSERT_TRUE(screen.state().autosave().initAppDir());

        MatchState &s = screen.state().mutableStateForTests();
        s.matchStarted = true;
        // Oldest first: the list shows them the other way round.
        s.events = {ev(1'000, 1'500), ev(2'000, std::nullopt), ev(4'500, 5'500)};
        screen.state().video().initVideo(media.mp4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player() && player()->state().initialized; }, 10000));
        list = screen.findChild<QListView *>(QStringLiteral("eventList"));
        ASSERT_TRUE(list && list->isVisible());
    }
    VideoPlayer *player() { return screen.state().video().player(); }
    const QList<MatchEvent> &events() { return screen.state().state().events; }
    QRect rowRect(int row) { return list->visualRect(list->model()->index(row, 0)); }

    QTemporaryDir m_dir;
    MainScreen screen;
    QListView *list = nullptr;
};

TEST_F(LiveVideo, ARowJumpsThePictureFiveSecondsBeforeItsAction)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player()->state().playing; }, 5000));
    EXPECT_NEAR(player()->state().positionMs, 500, 300) << "5.5 s − 5 s";
    EXPECT_TRUE(screen.state().state().clockRunning);

    // The timeline shows the two actions tied to the video, at their place.
    auto *timeline = screen.findChild<TimelineStrip *>();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->timeline().markers.size(), 2);
    EXPECT_EQ(timeline->timeline().positionedEvents, 2);
}

TEST_F(LiveVideo, TheAnchorButtonPinsTheRowAndMovesTheOthers)
{
    player()->seekTo(3'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(player()->state().positionMs - 3'000) < 50; }, 5000));
    // The middle row (the event at 00:02) is confirmed at 3 s: 1 s later than its match time,
    // and the others keep that shift (no wall-clock start: keyed by match time).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, EventRowDelegate::anchorRect(rowRect(1)).center());
    ASSERT_TRUE(events()[1].videoSyncAnchor());
    const qint64 pinned = *events()[1].videoPositionMs();
    EXPECT_NEAR(pinned, 3'000, 50);
    EXPECT_EQ(events()[0].videoPositionMs(), 1'000 + (pinned - 2'000));
    EXPECT_EQ(events()[2].videoPositionMs(), 4'500 + (pinned - 2'000));
    EXPECT_FALSE(player()->state().playing) << "the anchor button does not jump";
}

TEST_F(LiveVideo, FullScreenBorrowsThePlayerAndLeavesItPlaying)
{
    player()->seekTo(3'000);
    screen.findChild<QToolButton *>(QStringLiteral("fullscreen"))->click();
    auto *full = screen.findChild<FullscreenVideoScreen *>();
    ASSERT_TRUE(full && full->isVisible());
    EXPECT_EQ(full->geometry(), screen.rect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return full->positionText() == QStringLiteral("00:03  /  00:06"); }, 3000))
        << full->positionText().toStdString();

    full->findChild<QToolButton *>(QStringLiteral("fullscreenPlayPause"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player()->state().playing; }, 5000));
    QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(300, 300)); // beside the buttons
    EXPECT_FALSE(full->controlsShown());
    QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(full->controlsShown());

    QPointer<FullscreenVideoScreen> gone(full);
    full->findChild<QToolButton *>(QStringLiteral("exitFullscreen"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000));
    EXPECT_TRUE(player()->state().playing) << "closing does not pause";
    EXPECT_EQ(player(), screen.state().video().player()) << "nor dispose of the player";
}

TEST_F(LiveVideo, TheAnalysisPlaysItsHighlightsOnTheMatchVideo)
{
    screen.openAnalysis();
    auto *analysis = screen.findChild<AnalysisScreen *>();
    ASSERT_TRUE(analysis);
    auto *play = analysis->findChild<QPushButton *>(QStringLiteral("highlightsButton"));
    ASSERT_TRUE(play && play->isVisible());
    QTest::mouseClick(play, Qt::LeftButton);
    auto *playlist = screen.findChild<PlaylistScreen *>();
    ASSERT_TRUE(playlist && playlist->isVisible());
    // The two actions tied to the video, the first one playing from its window's start (0 s).
    EXPECT_EQ(playlist->playlist().count(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player()->state().playing; }, 5000));
    playlist->close();
}

} // namespace
} // namespace velorix::testing
