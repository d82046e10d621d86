// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <tuple>

class QToolButton;

namespace velorix {

class MainScreenState;

// Over the picture while drawing: shows the strokes of the buffer and the one being drawn, and
// turns drags (mouse, or touch through Qt's synthesised mouse events) into strokes.
class DrawingLayer final : public QWidget {
    Q_OBJECT
public:
    explicit DrawingLayer(MainScreenState *state, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<MainScreenState> m_state;
    bool m_dragging = false;
};

// The annotation of the paused position, over the picture; clicks go through to what is under.
class AnnotationView final : public QWidget {
    Q_OBJECT
public:
    explicit AnnotationView(MainScreenState *state, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MainScreenState> m_state;
};

// The drawing toolbar: tools, colours, the display time of the next stroke, undo, clear,
// cancel and save.
class DrawingToolbar final : public QWidget {
    Q_OBJECT
public:
    explicit DrawingToolbar(MainScreenState *state, QWidget *parent = nullptr);
    void render();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MainScreenState> m_state;
    QToolButton *m_arrow;
    QToolButton *m_freehand;
    QList<QToolButton *> m_colors;
    QToolButton *m_displayTime;
    // What the buttons show, so that a rebuild while a stroke is drawn redraws nothing.
    std::optional<std::tuple<QString, quint32, std::optional<qint64>>> m_shown;
};

} // namespace velorix
