// The picture and its progress bar, driven by clicks offscreen.

#include "support/fake_video_player.h"
#include "test_media.h"
#include "ui/theme/app_theme.h"
#include "ui/video/frame_scaler.h"
#include "ui/video/qt_video_player.h"
#include "ui/video/video_picture.h"

#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace velorix::testing {
namespace {

QRgb pixelAt(QWidget &w, QPoint p)
{
    return w.grab().toImage().pixel(p);
}

bool isBlack(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c) < 30;
}

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.resize(400, 16);
        bar.setPlayer(&player);
        player.finishOpening(60000);
    }
    void press(int x) { QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x, 8)); }
    void release(int x) { QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x, 8)); }

    FakeVideoPlayer player{QStringLiteral("match.mp4")};
    VideoProgressBar bar;
};

TEST_F(ProgressBarTest, AClickSeeksToTheClickedFraction)
{
    struct Case {
        int x;
        qint64 seekMs;
    };
    for (const Case c : {Case{100, 15000}, Case{200, 30000}, Case{0, 0}, Case{399, 59850}}) {
        SCOPED_TRACE(c.x);
        player.seeks.clear();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(c.x, 8));
        EXPECT_EQ(player.seeks, std::vector<qint64>{c.seekMs});
    }
}

TEST_F(ProgressBarTest, ADragFollowsThePointerAndStaysWithinTheVideo)
{
    player.play();
    player.calls.clear();
    press(40);
    QTest::mouseMove(&bar, QPoint(300, 8));
    // While dragging, the bar shows where the pointer is, not where the player reports it is.
    player.setPosition(0);
    EXPECT_EQ(pixelAt(bar, {250, 8}), AppTheme::kVideoPlayed);
    release(520); // let go beyond the right end

    ASSERT_FALSE(player.seeks.empty());
    EXPECT_EQ(player.seeks.front(), 6000);
    EXPECT_EQ(player.seeks.back(), 60000);
    for (const qint64 ms : player.seeks)
        EXPECT_TRUE(ms >= 0 && ms <= 60000) << ms;
    EXPECT_TRUE(player.state().playing);
}

TEST_F(ProgressBarTest, PaintsThePlayedPartRedAndTheRestGrey)
{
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

TEST(VideoPicture, TheFrameIsLetterboxedAndTheBarUnderItSeeksTheRealPlayer)
{
    const TestMedia &media = TestMedia::get();
    if (!media.skipReason.isEmpty())
        GTEST_SKIP() << media.skipReason.toStdString();
    ASSERT_TRUE(media.failure.isEmpty()) << media.failure.toStdString();

    QtVideoPlayerFactory factory;
    auto player = factory.createForFile(media.mp4);
    player->initialize(10s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->state().initialized; }, 10000));

    VideoView view;
    view.resize(400, 316);
    view.setPlayer(player.get());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(isBlack(pixelAt(*view.picture(), {200, 150}))) << "no frame yet";

    const QSize barSize = view.progressBar()->size();
    QTest::mouseClick(view.progressBar(), Qt::LeftButton, {}, QPoint(barSize.width() / 2, barSize.height() / 2));
    EXPECT_NEAR(player->state().positionMs, 3000, 100);
    player->play();
    auto &qtPlayer = static_cast<QtVideoPlayer &>(*player);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qtPlayer.latestFrame().isValid(); }, 5000));
    EXPECT_NEAR(qtPlayer.latestFrame().startTime() / 1000, 3000, 400);

    // 16:9 in 400 × 300: the picture spans the width, black bands above and below.
    VideoPicture &picture = *view.picture();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    EXPECT_EQ(picture.pictureRect(), QRectF(0, 37.5, 400, 225));
    const QImage shot = picture.grab().toImage();
    EXPECT_TRUE(isBlack(shot.pixel(200, 20)));
    EXPECT_TRUE(isBlack(shot.pixel(200, 285)));
    int lit = 0;
    for (int x = 20; x < 400; x += 40)
        for (int y = 60; y < 250; y += 40)
            lit += !isBlack(shot.pixel(x, y));
    EXPECT_GT(lit, 40) << "of 50 points inside the picture";
}

} // namespace
} // namespace velorix::testing

namespace velorix::testing {
namespace {

// A frame of four coloured quadrants, in each 4:2:0 layout the decoders give; converted straight
// at a smaller size it shows what Qt's full-size conversion shows, quadrant for quadrant.
TEST(FrameImageAtSize, MatchesQtsOwnConversionInEachLayout)
{
    const QSize size(64, 48);
    struct Yuv {
        int y, u, v;
    };
    const Yuv quadrants[4] = {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {210, 16, 146}};
    const auto at = [&](int x, int y) { return quadrants[(y >= size.height() / 2) * 2 + (x >= size.width() / 2)]; };
    for (const auto format : {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_YV12,
                              QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_NV21}) {
        QVideoFrameFormat f(size, format);
        f.setColorRange(QVideoFrameFormat::ColorRange_Video);
        f.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
        QVideoFrame frame(f);
        ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(at(x, y).y);
        for (int y = 0; y < size.height() / 2; ++y)
            for (int x = 0; x < size.width() / 2; ++x) {
                const Yuv c = at(2 * x, 2 * y);
                const bool vFirst =
                    format == QVideoFrameFormat::Format_YV12 || format == QVideoFrameFormat::Format_NV21;
                if (format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12) {
                    frame.bits(1)[y * frame.bytesPerLine(1) + x] = uchar(vFirst ? c.v : c.u);
                    frame.bits(2)[y * frame.bytesPerLine(2) + x] = uchar(vFirst ? c.u : c.v);
                } else {
                    uchar *uv = frame.bits(1) + y * frame.bytesPerLine(1) + 2 * x;
                    uv[0] = uchar(vFirst ? c.v : c.u);
                    uv[1] = uchar(vFirst ? c.u : c.v);
                }
            }
        frame.unmap();

        const QImage ours = frameImageAtSize(frame, QSize(32, 24));
        const QImage qt = frame.toImage();
        ASSERT_EQ(ours.size(), QSize(32, 24));
        for (const QPoint p : {QPoint(8, 6), QPoint(24, 6), QPoint(8, 18), QPoint(24, 18)}) {
            const QColor a = ours.pixelColor(p);
            const QColor b = qt.pixelColor(p * 2);
            EXPECT_NEAR(a.red(), b.red(), 3) << int(format) << " " << p.x() << "," << p.y();
            EXPECT_NEAR(a.green(), b.green(), 3) << int(format);
            EXPECT_NEAR(a.blue(), b.blue(), 3) << int(format);
        }
    }
}

} // namespace
} // namespace velorix::testing
