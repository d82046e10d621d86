// SPDX-License-Identifier: GPL-3.0-or-later
// The picture and its progress bar, driven by clicks offscreen.

#include "support/fakes/video_fakes.h"
#include "test_media.h"
#include "ui/theme/app_theme.h"
#include "ui/video/gst_video_player.h"
#include "ui/video/video_picture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace velorix::testing {
namespace {

// Checks that pointer positions on the progress bar become the right seeks, and that the picture
// shows the frame sought. The bar's tests use a fake player that records seeks and scrubs, so
// exact milliseconds can be compared. The last test joins the view to a real GStreamer player and
// has to wait for its frames. Colours are read from a grab of the widget, which renders it without
// needing a visible window.
QRgb pixelAt(QWidget &w, QPoint p)
{
    return w.grab().toImage().pixel(p);
}

// The threshold is a sum, about 10 per channel, so a slightly uneven black still counts.
bool isBlack(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c) < 30;
}

class ProgressBarTest : public ::testing::Test {
protected:
    // 400 pixels for 60 000 ms make one pixel worth 150 ms; the numbers expected below follow from
    // that.
    void SetUp() override
    {
        bar.resize(400, 16);
        bar.setPlayer(&player);
        player.finishOpening(60000);
    }
    void press(int x) { QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x, 8)); }
    void release(int x) { QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x, 8)); }

    // Declared before the bar so that it is destroyed after it: the bar holds a pointer to it.
    FakeVideoPlayer player{QStringLiteral("match.mp4")};
    VideoProgressBar bar;
};

TEST_F(ProgressBarTest, AClickSeeksExactlyToTheClickedFraction)
{
    struct Case {
        int x;
        qint64 seekMs;
    };
    // x × 150 ms: 100 gives 15 000. The last pixel, 399, gives 59 850 and not the full duration.
    for (const Case c : {Case{100, 15000}, Case{200, 30000}, Case{0, 0}, Case{399, 59850}}) {
        SCOPED_TRACE(c.x);
        // The cases share one player, and each must cause exactly one seek.
        player.seeks.clear();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(c.x, 8));
        EXPECT_EQ(player.seeks, std::vector<qint64>{c.seekMs});
        EXPECT_EQ(player.state().positionMs, c.seekMs);
    }
}

TEST_F(ProgressBarTest, ADragFollowsThePointerAndStaysWithinTheVideo)
{
    // Started here so that the last check can tell that dragging leaves the player playing.
    player.play();
    player.calls.clear();
    press(40);
    QTest::mouseMove(&bar, QPoint(300, 8));
    // While dragging, the bar shows where the pointer is, not where the player reports it is.
    player.setPosition(0);
    // x = 250 lies between the player's position (0) and the pointer (300), so it is red only if
    // the bar follows the pointer.
    EXPECT_EQ(pixelAt(bar, {250, 8}), AppTheme::kVideoPlayed);
    release(520); // let go beyond the right end

    // Key frames while moving, the exact frame where the pointer is let go.
    ASSERT_FALSE(player.scrubs.empty());
    // 40 × 150 ms: the press itself already scrubs, before any move.
    EXPECT_EQ(player.scrubs.front(), 6000);
    for (const qint64 ms : player.scrubs)
        EXPECT_TRUE(ms >= 0 && ms <= 60000) << ms;
    // x = 520 would be 78 000 ms; it is held to the duration, and the whole drag makes a single
    // exact seek.
    EXPECT_EQ(player.seeks, std::vector<qint64>{60000});
    EXPECT_TRUE(player.state().playing);
}

TEST_F(ProgressBarTest, PaintsThePlayedPartRedAndTheRestGrey)
{
    // Half of the duration puts the edge at x = 200, well away from both points read below.
    player.setPosition(30000);
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixel(100, 8), AppTheme::kVideoPlayed);
    EXPECT_EQ(image.pixel(300, 8), AppTheme::kVideoRest);
}

TEST(ProgressBarInert, WithoutADurationAClickSeeksNowhere)
{
    struct Case {
        const char *name;
        void (*prepare)(FakeVideoPlayer &);
    };
    // The failed player did get a duration before its error, so a known duration alone must not
    // make the bar seek.
    const Case cases[] = {
        {"still opening", [](FakeVideoPlayer &) {}},
        {"live stream", [](FakeVideoPlayer &p) { p.finishOpening(0); }},
        {"failed",
         [](FakeVideoPlayer &p) {
             p.finishOpening(60000);
             p.failPlayback(QStringLiteral("coupé"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeVideoPlayer player(QStringLiteral("match.mp4"));
        c.prepare(player);
        VideoProgressBar bar;
        bar.resize(400, 16);
        bar.setPlayer(&player);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(200, 8));
        QTest::mouseMove(&bar, QPoint(300, 8));
        EXPECT_TRUE(player.seeks.empty());
    }
}

TEST(VideoPicture, TheFirstFrameShowsOnOpeningAndTheBarSeeksThePausedPlayer)
{
    const TestMedia &media = TestMedia::get();
    // No ffmpeg at configure time skips the test; media that the build should have made but did
    // not fails it.
    if (!media.skipReason.isEmpty())
        GTEST_SKIP() << media.skipReason.toStdString();
    ASSERT_TRUE(media.failure.isEmpty()) << media.failure.toStdString();

    GstVideoPlayerFactory factory;
    auto player = factory.createForFile(media.mp4);
    VideoView view;
    // 300 pixels for the picture and 16 for the bar, as the size check below expects.
    view.resize(400, 316);
    view.setPlayer(player.get());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<qint64> painted;
    // Connected before initialize(), so the opening frame cannot be missed.
    QObject::connect(view.picture(), &VideoPicture::framePainted, [&](qint64 ms) { painted.push_back(ms); });
    player->initialize(10s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->state().initialized; }, 10000));
    // The opening frame, without play.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.empty(); }, 5000));
    EXPECT_EQ(painted.front(), 0);
    EXPECT_FALSE(player->state().playing);

    // A click on the bar while paused shows the frame there.
    const QSize barSize = view.progressBar()->size();
    // The middle of the bar is the middle of the 6 s clip: 3000 ms.
    QTest::mouseClick(view.progressBar(), Qt::LeftButton, {}, QPoint(barSize.width() / 2, barSize.height() / 2));
    EXPECT_NEAR(player->state().positionMs, 3000, 100);
    // The position may change before the picture does, so this waits for a frame within 40 ms of
    // the target to be painted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(painted.back() - 3000) <= 40; }, 5000)) << painted.back();
    EXPECT_FALSE(player->state().playing);

    // 16:9 in 400 × 300: the picture spans the width, black bands above and below.
    VideoPicture &picture = *view.picture();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    // 400 × 9 / 16 = 225 high, which leaves (300 − 225) / 2 = 37.5 for each band.
    EXPECT_EQ(picture.pictureRect(), QRectF(0, 37.5, 400, 225));
    const QImage shot = picture.grab().toImage();
    EXPECT_TRUE(isBlack(shot.pixel(200, 20)));
    EXPECT_TRUE(isBlack(shot.pixel(200, 285)));
    // Ten columns by five rows, all inside the picture; up to nine may be dark, since the clip can
    // have black areas of its own.
    int lit = 0;
    for (int x = 20; x < 400; x += 40)
        for (int y = 60; y < 250; y += 40)
            lit += !isBlack(shot.pixel(x, y));
    EXPECT_GT(lit, 40) << "of 50 points inside the picture";
}

} // namespace
} // namespace velorix::testing
