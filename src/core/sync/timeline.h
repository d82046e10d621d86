// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace velorix {

// One disc of the timeline: the event it stands for and where it lies in the video.
struct TimelineMarker {
    qsizetype eventIndex = 0;
    qint64 videoPositionMs = 0;
    quint32 color = 0;
    QString tooltip; // "{clock} · {team} · {label}"
};

// What the timeline strip shows: the markers over a video of `durationMs`, or the empty text
// while no length is known (`durationMs` none).
struct Timeline {
    std::optional<qint64> durationMs;
    QList<TimelineMarker> markers; // event-list order: a later one is drawn over an earlier one
    int positionedEvents = 0;      // the count at the right of the strip
};

inline const QString kTimelineEmptyText = QStringLiteral("La timeline s'affiche quand une vid\u00e9o est charg\u00e9e");

// The track's geometry, from the top of the track: the bar and the discs.
inline constexpr double kTimelineBarTop = 16;
inline constexpr double kTimelineBarHeight = 4;
inline constexpr double kTimelineDiscTop = 8;
inline constexpr double kTimelineDiscSize = 12;

// Where a marker's disc starts on a track `trackWidth` wide: centred on its position, which is
// clamped to the track's ends (so the disc may overhang them).
double timelineMarkerLeft(qint64 videoPositionMs, qint64 durationMs, double trackWidth);

// The disc of each marker on `track`, in drawing order.
QList<QRectF> timelineDiscs(const Timeline &timeline, const QRectF &track);

// Paints the bar and the discs on `track` (nothing while no length is known).
void paintTimelineTrack(QPainter &painter, const QRectF &track, const Timeline &timeline, quint32 barColor);

} // namespace velorix
