// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sync/timeline.h"

#include <QPointer>
#include <QWidget>

namespace velorix {

class MainScreenState;

// The strip above the history: a timeline icon, the video's length as a bar with a disc per
// event at its place in the video (hover: what it is; tap: jump to it), and the number of
// events tied to the video.
class TimelineStrip final : public QWidget {
    Q_OBJECT
public:
    explicit TimelineStrip(MainScreenState *state, QWidget *parent = nullptr);
    void render();

    QRectF trackRect() const;
    const Timeline &timeline() const { return m_timeline; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The marker under `pos`, the one drawn on top first; -1 for none.
    qsizetype markerAt(const QPointF &pos) const;

    QPointer<MainScreenState> m_state;
    Timeline m_timeline;
};

} // namespace velorix
