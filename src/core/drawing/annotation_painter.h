// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/video_records.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace velorix {

inline const QString kArrowTool = QStringLiteral("arrow");
inline const QString kFreehandTool = QStringLiteral("freehand");

// Whether a sequence's stroke shows `elapsedMs` after the sequence started: from its reveal
// time (the start when it has none) for its display time (to the end when it has none), both
// ends included.
bool strokeVisibleAt(const DrawStroke &stroke, qint64 elapsedMs);

// Paints drawings over a picture: the drawing layer (strokes of the buffer and the stroke in
// progress), a saved annotation (its strokes), a sequence replaying (its strokes, each at its
// own time). Points are fractions of the area painted on.
class AnnotationPainter final {
public:
    QList<DrawStroke> strokes;
    QList<QPointF> currentPoints; // the stroke being drawn, with `tool` and `color`
    QString tool = kArrowTool;
    quint32 color = 0xFFFFFFFF;
    std::optional<qint64> elapsedMs; // none: every stroke shows

    void paint(QPainter &painter, const QSizeF &area) const;

    // One stroke: a straight arrow from the first point to the last with a 20 px head, or a
    // free-hand line through every point. Nothing with fewer than two points.
    static void paintStroke(QPainter &painter, const QSizeF &area, const QString &type, const QList<QPointF> &points,
                            quint32 color);
};

// Paints a sequence's strokes frame after frame. Wide antialiased strokes are slow to draw
// (tens of milliseconds for a busy sequence), while the strokes shown change only when one
// appears or goes: the picture of the strokes shown is kept and drawn again as it is until then.
class CachedStrokesPainter final {
public:
    void paint(QPainter &painter, const QSizeF &area, const QList<DrawStroke> &strokes, qint64 elapsedMs);

private:
    QList<DrawStroke> m_strokes;
    QList<bool> m_shown;
    QSize m_size;
    qreal m_ratio = 0;
    QImage m_picture;
};

} // namespace velorix
