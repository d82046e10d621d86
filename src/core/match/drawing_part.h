// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/video_part.h"
#include "core/model/match_state.h"
#include "core/ports/screen_ports.h"

#include <QPointF>
#include <QSizeF>
#include <functional>

namespace velorix {

// Positions drawn at this distance of the paused video's position show their annotation.
inline constexpr qint64 kAnnotationWindowMs = 400;
// The latest a stroke of a sequence may appear, counted from the sequence's start.
inline constexpr qint64 kMaxRevealMs = qint64(1) << 30;

// The keys of the video tools, shown in their tooltips.
inline constexpr int kDrawingKey = Qt::Key_D;
inline constexpr int kSequenceMarkerKey = Qt::Key_M;

// Drawing over the match video: the strokes of an annotation tied to one video position, or of
// the sequence being marked (they share the drawing buffer), and the annotations' life.
class DrawingPart final {
public:
    struct Ports {
        MessagePort &messages;
        const WallClock &clock;
    };
    DrawingPart(MatchState &s, Ports ports, VideoPart &video, AutosavePart &autosave, std::function<void()> changed);

    // "Annoter l'image (flèche, tracé)": drawing mode on, over the open match video only.
    void startAnnotating();
    // A drag on the drawing layer: `position` in the layer, `size` the layer's.
    void onDrawPanStart(QPointF position, QSizeF size);
    void onDrawPanUpdate(QPointF position, QSizeF size);
    void onDrawPanEnd();

    void setDrawTool(const QString &tool);
    void setDrawColor(quint32 argb);
    // The display time of the next stroke; none: it stays to the end.
    void setStrokeDisplayMs(std::optional<qint64> ms);

    void undoStroke();
    void clearStrokes();
    void cancelAnnotating();
    void saveAnnotation();

    // The annotation to show over the paused picture, if any.
    const VideoAnnotation *annotationAtCurrentPosition() const;
    void reviewAnnotation(const VideoAnnotation &annotation);
    void deleteAnnotation(const QString &id);

    // D enters drawing mode; while drawing, Escape cancels and Ctrl+Z takes the last stroke
    // back. True when the key was used.
    bool handleDrawingKey(int key, Qt::KeyboardModifiers modifiers);

private:
    static QPointF fraction(QPointF position, QSizeF size);
    void leaveDrawing();

    MatchState &m_match;
    Ports m_ports;
    VideoPart &m_video;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
