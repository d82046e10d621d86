// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/timeline.h"

#include <QPainter>
#include <algorithm>

namespace velorix {

double timelineMarkerLeft(qint64 videoPositionMs, qint64 durationMs, double trackWidth)
{
    // Callers must pass a positive duration, since it is the divisor. With 30000 of 120000 ms on a
    // track 400 wide, 0.25 * 400 - 6 puts the disc's left edge at 94.
    const double fraction = std::clamp(double(videoPositionMs) / double(durationMs), 0.0, 1.0);
    return fraction * trackWidth - kTimelineDiscSize / 2;
}

QList<QRectF> timelineDiscs(const Timeline &timeline, const QRectF &track)
{
    QList<QRectF> discs;
    // Rejects zero and negative lengths as well as none, which keeps the division in
    // timelineMarkerLeft valid.
    if (!timeline.durationMs || *timeline.durationMs <= 0)
        return discs;
    for (const TimelineMarker &m : timeline.markers)
        discs.append(QRectF(track.left() + timelineMarkerLeft(m.videoPositionMs, *timeline.durationMs, track.width()),
                            track.top() + kTimelineDiscTop, kTimelineDiscSize, kTimelineDiscSize));
    return discs;
}

void paintTimelineTrack(QPainter &painter, const QRectF &track, const Timeline &timeline, quint32 barColor)
{
    if (!timeline.durationMs || *timeline.durationMs <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // fromRgba keeps the alpha byte, which QColor's QRgb constructor would ignore.
    painter.setBrush(QColor::fromRgba(barColor));
    painter.drawRoundedRect(QRectF(track.left(), track.top() + kTimelineBarTop, track.width(), kTimelineBarHeight), 2,
                            2);
    const QList<QRectF> discs = timelineDiscs(timeline, track);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    // timelineDiscs appends one rectangle per marker in list order, so index i fits both lists.
    for (qsizetype i = 0; i < discs.size(); ++i) {
        painter.setBrush(QColor::fromRgba(timeline.markers[i].color));
        // The 1-wide outline straddles the ellipse's edge; the half-unit inset keeps it inside the
        // disc's rectangle.
        painter.drawEllipse(discs[i].adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

} // namespace velorix
