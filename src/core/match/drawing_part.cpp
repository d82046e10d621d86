// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/drawing_part.h"

#include "core/drawing/annotation_painter.h"

#include <algorithm>

namespace velorix {

// Turns drags over the video into strokes, and strokes into annotations saved with the match. A
// drag fills currentPoints from start through updates, and its end moves them into strokes, which
// saving copies into an annotation at the current video position. While pendingSequenceStartMs is
// set, the strokes belong to that sequence, so leaving drawing mode keeps them and saves no
// annotation. editedAnnotationId decides whether a save replaces an annotation or adds one.
DrawingPart::DrawingPart(MatchState &s, Ports ports, VideoPart &video, AutosavePart &autosave,
                         std::function<void()> changed)
    : m_match(s), m_ports(ports), m_video(video), m_autosave(autosave), m_changed(std::move(changed))
{
}

void DrawingPart::startAnnotating()
{
    if (!m_video.playerReady())
        return;
    m_match.annotating = true;
    // With no edited id, the next save adds an annotation instead of replacing the one reviewed
    // last.
    m_match.editedAnnotationId.reset();
    if (!m_match.pendingSequenceStartMs) // while a sequence is being marked, its strokes stay
        m_match.strokes.clear();
    m_match.currentPoints.clear();
    m_changed();
}

// Points are kept as fractions of the layer, so they do not depend on its size: (320, 90) on a 640
// x 360 layer gives (0.5, 0.25). An empty layer gives (0, 0) and avoids dividing by zero.
QPointF DrawingPart::fraction(QPointF position, QSizeF size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    return {position.x() / size.width(), position.y() / size.height()};
}

void DrawingPart::onDrawPanStart(QPointF position, QSizeF size)
{
    // The press is on the layer, so it needs no clamping; the drag may leave it.
    m_match.currentPoints = {fraction(position, size)};
    m_changed();
}

void DrawingPart::onDrawPanUpdate(QPointF position, QSizeF size)
{
    const QPointF f = fraction(position, size);
    // A drag that leaves the layer sticks to its edge: x = 800 on a width of 640 gives 1.25, kept
    // as 1.0.
    const QPointF p(std::clamp(f.x(), 0.0, 1.0), std::clamp(f.y(), 0.0, 1.0));
    if (m_match.drawTool == kArrowTool) {
        // An arrow is only its start and its latest point, so each move replaces the second one.
        // Without a start, the current point serves as both.
        const QPointF start = m_match.currentPoints.value(0, p);
        m_match.currentPoints = {start, p};
    } else {
        m_match.currentPoints.append(p);
    }
    m_changed();
}

void DrawingPart::onDrawPanEnd()
{
    if (m_match.currentPoints.size() >= 2) {
        std::optional<qint64> revealAtMs;
        const std::optional<qint64> position = m_video.currentVideoPositionMs();
        // Counted from the sequence's start: marked at 12000 ms and drawn at 15500 ms, the stroke
        // appears at 3500 ms. A position before the start gives 0. Outside a sequence, or with no
        // video position, it stays unset.
        if (m_match.pendingSequenceStartMs && position)
            revealAtMs = std::clamp(*position - *m_match.pendingSequenceStartMs, qint64(0), kMaxRevealMs);
        m_match.strokes.append(
            {m_match.drawTool, m_match.currentPoints, m_match.drawColor, revealAtMs, m_match.strokeDisplayMs});
    }
    m_match.currentPoints.clear(); // a tap without movement draws nothing
    m_changed();
}

void DrawingPart::setDrawTool(const QString &tool)
{
    // Any name other than the freehand tool's selects the arrow.
    m_match.drawTool = tool == kFreehandTool ? kFreehandTool : kArrowTool;
    m_changed();
}

void DrawingPart::setDrawColor(quint32 argb)
{
    m_match.drawColor = argb;
    m_changed();
}

void DrawingPart::setStrokeDisplayMs(std::optional<qint64> ms)
{
    m_match.strokeDisplayMs = ms;
    m_changed();
}

void DrawingPart::undoStroke()
{
    if (m_match.strokes.isEmpty())
        return;
    m_match.strokes.removeLast();
    m_changed();
}

void DrawingPart::clearStrokes()
{
    m_match.strokes.clear();
    m_changed();
}

// Does not call the change callback: callers do so once their own edits are done.
void DrawingPart::leaveDrawing()
{
    m_match.annotating = false;
    m_match.editedAnnotationId.reset();
    m_match.strokes.clear();
    m_match.currentPoints.clear();
}

void DrawingPart::cancelAnnotating()
{
    if (m_match.pendingSequenceStartMs)
        m_match.annotating = false; // the strokes stay for the sequence
    else
        leaveDrawing();
    m_changed();
}

void DrawingPart::saveAnnotation()
{
    if (m_match.pendingSequenceStartMs) {
        m_match.annotating = false;
        m_match.currentPoints.clear();
        m_changed();
        return;
    }
    if (m_match.strokes.isEmpty()) {
        // Copied before the reset below, which would otherwise lose the id to delete.
        const std::optional<QString> edited = m_match.editedAnnotationId;
        m_match.annotating = false;
        m_match.editedAnnotationId.reset();
        // deleteAnnotation() calls the change callback itself, so only the other branch has to.
        if (edited)
            deleteAnnotation(*edited); // emptied while reviewing: the annotation goes
        else
            m_changed();
        return;
    }
    const std::optional<qint64> position = m_video.currentVideoPositionMs();
    if (!position)
        return; // nowhere to tie it to: keep drawing
    if (m_match.editedAnnotationId) {
        for (VideoAnnotation &a : m_match.annotations) {
            if (a.id == *m_match.editedAnnotationId) {
                // The id stays, but the annotation moves to the position the video has now, which
                // may differ from where it was first drawn.
                a = {a.id, *position, m_match.strokes};
                break;
            }
        }
    } else {
        m_match.annotations.append({QStringLiteral("anno_%1").arg(m_ports.clock.nowMs()), *position, m_match.strokes});
    }
    // Must follow the copy into the annotation, since it empties the strokes.
    leaveDrawing();
    m_changed();
    m_autosave.persistState();
    m_ports.messages.showMessage(QStringLiteral("Annotation enregistr\u00e9e."), 4000);
}

const VideoAnnotation *DrawingPart::annotationAtCurrentPosition() const
{
    const VideoPlayer *player = m_video.player();
    if (!m_video.playerReady() || player->state().playing)
        return nullptr;
    const qint64 position = player->state().positionMs;
    const auto near = [position](const VideoAnnotation &a) {
        return std::abs(a.videoPositionMs - position) <= kAnnotationWindowMs;
    };
    // The first match in list order wins, not the nearest: paused at 10000 ms, an annotation at
    // 9700 listed before one at 10050 is shown. Both ends of the window count, here 9600 and
    // 10400. The pointer returned leads into the list, so it must not be kept across an edit of
    // it.
    const auto it = std::find_if(m_match.annotations.cbegin(), m_match.annotations.cend(), near);
    return it == m_match.annotations.cend() ? nullptr : &*it;
}

void DrawingPart::reviewAnnotation(const VideoAnnotation &annotation)
{
    if (!m_video.playerReady())
        return;
    const VideoAnnotation copy = annotation; // it may be an element of the list edited below
    VideoPlayer *player = m_video.player();
    player->seekTo(seekTargetWithin(player->state(), copy.videoPositionMs));
    if (player->state().playing)
        player->pause();
    m_match.annotating = true;
    m_match.editedAnnotationId = copy.id;
    m_match.strokes = copy.strokes;
    m_match.currentPoints.clear();
    m_changed();
}

void DrawingPart::deleteAnnotation(const QString &id)
{
    m_match.annotations.removeIf([&id](const VideoAnnotation &a) { return a.id == id; });
    m_changed();
    m_autosave.persistState();
}

bool DrawingPart::handleDrawingKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is ignored, so it does not stop a shortcut from matching.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (!m_match.annotating) {
        if (key != kDrawingKey || mods != Qt::NoModifier || !m_video.playerReady())
            return false;
        startAnnotating();
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        cancelAnnotating();
        return true;
    }
    if (key == Qt::Key_Z && mods == Qt::ControlModifier) {
        undoStroke();
        return true;
    }
    // Other keys are left to the caller, including the drawing key while already drawing.
    return false;
}

} // namespace velorix
