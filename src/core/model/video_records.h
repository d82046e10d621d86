// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace velorix {

// One drawn stroke over the video picture. Points are normalised to the picture (0..1).
struct DrawStroke {
    QString type; // "arrow" or "freehand"
    QList<QPointF> points;
    quint32 colorValue = 0xFFFFFFFF;
    std::optional<qint64> revealAtMs;
    std::optional<qint64> visibleForMs;
    bool operator==(const DrawStroke &) const = default;
};

// A labelled stretch of the match video.
struct VideoSequence {
    QString id;
    QString label;
    std::optional<QString> note;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QList<DrawStroke> strokes;
    std::optional<QString> audioNotePath;

    qint64 durationMs() const { return endMs - startMs; }
    // The only field a sequence changes after its creation.
    VideoSequence copyWith(const QString &newLabel) const
    {
        VideoSequence copy = *this;
        copy.label = newLabel;
        return copy;
    }
    bool operator==(const VideoSequence &) const = default;
};

// Drawings shown at one video position.
struct VideoAnnotation {
    QString id;
    qint64 videoPositionMs = 0;
    QList<DrawStroke> strokes;
    bool operator==(const VideoAnnotation &) const = default;
};

} // namespace velorix
