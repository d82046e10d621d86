// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drawing/annotation_painter.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace velorix {

namespace {
// Paints drawing strokes with a QPainter, scaling their points from fractions of the target area
// to its size. strokeVisibleAt decides which strokes show at a given time; AnnotationPainter
// filters its list with it, hands the rest to paintStroke and paints the stroke in progress last,
// on top. CachedStrokesPainter has AnnotationPainter draw into an image it keeps, and redoes that
// image when the size, the pixel ratio, the set of shown strokes or the strokes themselves change.
constexpr qreal kPenWidth = 5.0;
constexpr qreal kHeadLength = 20.0;
constexpr qreal kHeadAngle = 0.5; // radians on each side of the shaft
} // namespace

bool strokeVisibleAt(const DrawStroke &stroke, qint64 elapsedMs)
{
    if (stroke.revealAtMs && elapsedMs < *stroke.revealAtMs)
        return false;
    // A stroke revealed at 2000 ms for 3000 ms shows from 2000 to 5000 and is gone at 5001;
    // without a reveal time the 3000 ms count from 0.
    return !stroke.visibleForMs || elapsedMs <= stroke.revealAtMs.value_or(0) + *stroke.visibleForMs;
}

void AnnotationPainter::paint(QPainter &painter, const QSizeF &area) const
{
    for (const DrawStroke &stroke : strokes) {
        if (elapsedMs && !strokeVisibleAt(stroke, *elapsedMs))
            continue;
        paintStroke(painter, area, stroke.type, stroke.points, stroke.colorValue);
    }
    // The stroke in progress ignores elapsedMs. With no current points paintStroke returns at
    // once, so a replay or a saved annotation gains nothing here.
    paintStroke(painter, area, tool, currentPoints, color);
}

void AnnotationPainter::paintStroke(QPainter &painter, const QSizeF &area, const QString &type,
                                    const QList<QPointF> &points, quint32 color)
{
    if (points.size() < 2)
        return;
    const auto place = [&area](const QPointF &p) { return QPointF(p.x() * area.width(), p.y() * area.height()); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(color), kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (type == kArrowTool) {
        const QPointF a = place(points.first());
        const QPointF b = place(points.last());
        // The head lines run back from the tip b, turned by kHeadAngle either way. For an arrow
        // pointing right, theta is 0 and they end about 17.6 px behind the tip, 9.6 px above and
        // below the shaft.
        const qreal theta = std::atan2(b.y() - a.y(), b.x() - a.x());
        const QLineF lines[] = {
            {a, b},
            {b, b - kHeadLength * QPointF(std::cos(theta - kHeadAngle), std::sin(theta - kHeadAngle))},
            {b, b - kHeadLength * QPointF(std::cos(theta + kHeadAngle), std::sin(theta + kHeadAngle))},
        };
        painter.drawLines(lines, 3);
    } else {
        QPolygonF line;
        line.reserve(points.size());
        for (const QPointF &p : points)
            line << place(p);
        painter.drawPolyline(line);
    }
    painter.restore();
}

void CachedStrokesPainter::paint(QPainter &painter, const QSizeF &area, const QList<DrawStroke> &strokes,
                                 qint64 elapsedMs)
{
    QList<bool> shown;
    shown.reserve(strokes.size());
    for (const DrawStroke &stroke : strokes)
        shown << strokeVisibleAt(stroke, elapsedMs);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = area.toSize();
    // The flags are compared, not elapsedMs, which differs from frame to frame and would defeat
    // the cache. The strokes are compared too, as an edit can leave the flags unchanged.
    if (size != m_size || ratio != m_ratio || shown != m_shown || strokes != m_strokes) {
        m_size = size;
        m_ratio = ratio;
        m_shown = shown;
        m_strokes = strokes;
        // The image is sized in device pixels, then given the ratio before the painter opens on
        // it, so drawing still uses the coordinates of `area`: 400 × 300 at ratio 2 is an 800 ×
        // 600 image.
        m_picture = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter p(&m_picture);
        AnnotationPainter all;
        all.strokes = strokes;
        all.elapsedMs = elapsedMs;
        all.paint(p, area);
    }
    painter.drawImage(QPointF(0, 0), m_picture);
}

} // namespace velorix
