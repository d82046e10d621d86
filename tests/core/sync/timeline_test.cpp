// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline strip's track: where each event's disc lies, and what is painted.

#include "core/sync/timeline.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

TEST(Timeline, DiscsLieAtTheirShareOfTheVideoWithinTheTrack)
{
    const struct {
        qint64 positionMs;
        double left; // on a 400 px track over 60 s
    } cases[] = {
        {30'000, 194}, // half way: centred at half the width
        {75'000, 394}, // past the end: at the end
        {0, -6},       // at the start: overhanging it
        {-500, -6},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(timelineMarkerLeft(c.positionMs, 60'000, 400), c.left) << c.positionMs;

    Timeline t{60'000, {{0, 30'000, 0xFF2ECC71, {}}}, 1};
    EXPECT_EQ(timelineDiscs(t, QRectF(10, 100, 400, 30)), QList<QRectF>{QRectF(204, 108, 12, 12)});
    t.durationMs.reset();
    EXPECT_TRUE(timelineDiscs(t, QRectF(10, 100, 400, 30)).isEmpty());
}

TEST(Timeline, ALaterMarkerIsPaintedOverAnEarlierOne)
{
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    const Timeline t{10'000, {{0, 5'000, 0xFF2ECC71, {}}, {1, 5'000, 0xFFE74C3C, {}}}, 2};
    {
        QPainter p(&image);
        paintTimelineTrack(p, QRectF(0, 0, 200, 40), t, 0xFF444444);
    }
    EXPECT_EQ(image.pixel(100, 14), 0xFFE74C3C) << "the disc's centre";
    EXPECT_EQ(image.pixel(20, 18), 0xFF444444) << "the bar";
    EXPECT_EQ(image.pixel(20, 5), 0xFF000000) << "above the bar";
}

} // namespace
