// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drawing/annotation_painter.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Checks the drawing code by painting strokes onto a black image and sampling its pixels, so the
// assertions speak of what is seen. Stroke points are fractions of the image size: on the 400 by
// 200 image, {0.9, 0.5} lands on pixel (360, 100). The samples read the red channel, which is zero
// in the background and high in both stroke colours used. The cached painter is tested by
// comparing its whole image with the plain painter's at the same moment.
constexpr quint32 kRed = 0xFFE74C3C;

QImage paintOn(const AnnotationPainter &painter, QSize size = {400, 200})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    painter.paint(p, QSizeF(size));
    return image;
}

// A pixel needs more than about half of kRed's red value of 231 to count, so a faintly blended
// edge pixel reads as unlit.
bool lit(const QImage &image, QPointF at)
{
    return qRed(image.pixel(qRound(at.x()), qRound(at.y()))) > 128;
}

int litCount(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qRed(image.pixel(x, y)) > 128;
    return n;
}

DrawStroke stroke(const QString &type, QList<QPointF> points, std::optional<qint64> reveal = {},
                  std::optional<qint64> visibleFor = {})
{
    return {type, std::move(points), kRed, reveal, visibleFor};
}

TEST(StrokeVisibility, RevealAndDisplayTimeBothEndsIncluded)
{
    struct Case {
        std::optional<qint64> reveal, visibleFor;
        qint64 elapsed;
        bool shown;
    };
    // With reveal 2000 and display time 1000 the stroke shows from 2000 to 3000, both included.
    // Without a reveal time the window starts at 0; without a display time it has no end.
    const Case cases[] = {
        {2000, 1000, 1999, false}, {2000, 1000, 2000, true}, {2000, 1000, 3000, true}, {2000, 1000, 3001, false},
        {{}, 3000, 0, true},       {{}, 3000, 3000, true},   {{}, 3000, 3001, false},  {{}, {}, 0, true},
        {{}, {}, 3'600'000, true}, {4000, {}, 3999, false},  {4000, {}, 90'000, true},
    };
    for (const Case &c : cases) {
        const DrawStroke s = stroke(kArrowTool, {{0, 0}, {1, 1}}, c.reveal, c.visibleFor);
        EXPECT_EQ(strokeVisibleAt(s, c.elapsed), c.shown)
            << c.reveal.value_or(-1) << " " << c.visibleFor.value_or(-1) << " at " << c.elapsed;
    }
}

TEST(AnnotationPainter, ArrowIsAStraightShaftWithTwentyPixelHeadAtHalfARadian)
{
    AnnotationPainter painter;
    // The middle point is ignored: an arrow goes from the first point to the last.
    painter.strokes = {stroke(kArrowTool, {{0.1, 0.5}, {0.3, 0.05}, {0.9, 0.5}})};
    const QImage image = paintOn(painter);
    const QPointF b(360, 100);
    EXPECT_TRUE(lit(image, {200, 100})) << "shaft";
    EXPECT_FALSE(lit(image, {120, 10})) << "middle point";
    for (const double side : {-0.5, 0.5}) {
        // The head's lines run back from b: for 0.5 the end is about (342, 90). The samples lie 18
        // and 26 px from b, just inside and just past the 20 px end.
        const QPointF tip = b - 20 * QPointF(std::cos(side), std::sin(side));
        EXPECT_TRUE(lit(image, b + 0.9 * (tip - b))) << side;
        EXPECT_FALSE(lit(image, b + 1.3 * (tip - b))) << side << ": the head is 20 px long";
    }
    EXPECT_FALSE(lit(image, b + QPointF(-10, 12))) << "no fill between the head's lines and beyond them";
}

TEST(AnnotationPainter, FreehandGoesThroughEveryPointAndHidesBeforeItsRevealTime)
{
    AnnotationPainter painter;
    painter.strokes = {stroke(kFreehandTool, {{0.1, 0.1}, {0.5, 0.9}, {0.9, 0.1}}, 2000)};
    const QImage shown = paintOn(painter);
    // In pixels the points are (40, 20), (200, 180) and (360, 20), so the next two samples are the
    // midpoints of the two segments.
    EXPECT_TRUE(lit(shown, {200, 180}));
    EXPECT_TRUE(lit(shown, {120, 100})) << "first segment";
    EXPECT_TRUE(lit(shown, {280, 100})) << "second segment";
    EXPECT_FALSE(lit(shown, {200, 100})) << "no straight line from first to last";

    painter.elapsedMs = 1999;
    EXPECT_EQ(litCount(paintOn(painter)), 0);
    painter.elapsedMs = 2000;
    EXPECT_EQ(paintOn(painter), shown);
}

TEST(AnnotationPainter, StrokeInProgressUsesTheCurrentToolAndColourAndOnePointDrawsNothing)
{
    AnnotationPainter painter;
    painter.tool = kFreehandTool;
    painter.color = 0xFFFFFFFF;
    painter.currentPoints = {{0.5, 0.5}};
    EXPECT_EQ(litCount(paintOn(painter)), 0);
    painter.currentPoints << QPointF(0.5, 0.9);
    const QImage image = paintOn(painter);
    EXPECT_EQ(image.pixel(200, 140), qRgb(255, 255, 255));
    EXPECT_FALSE(lit(image, {190, 180})) << "a free-hand line has no arrow head";
}

TEST(CachedStrokesPainter, PaintsWhatThePainterPaintsAndFollowsEachAppearance)
{
    const QList<DrawStroke> strokes = {stroke(kArrowTool, {{0.1, 0.2}, {0.9, 0.2}}, {}, 1000),
                                       stroke(kFreehandTool, {{0.1, 0.8}, {0.5, 0.5}, {0.9, 0.8}}, 500)};
    // One cached painter serves the whole loop, so an image kept too long from an earlier moment
    // would show up as a difference.
    CachedStrokesPainter cached;
    // The arrow shows up to 1000 and the free-hand line from 500: arrow alone, both, then the line
    // alone at 1001. The repeated 1001 paints an unchanged set, and the final 0 goes back in time.
    for (const qint64 elapsed : {0, 400, 500, 900, 1001, 1001, 0}) {
        QImage image(QSize(400, 200), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            // The inner block ends this painter before the image is compared.
            QPainter p(&image);
            cached.paint(p, image.size(), strokes, elapsed);
        }
        AnnotationPainter painter;
        painter.strokes = strokes;
        painter.elapsedMs = elapsed;
        EXPECT_EQ(image, paintOn(painter)) << elapsed;
    }
}

} // namespace
} // namespace velorix::testing
