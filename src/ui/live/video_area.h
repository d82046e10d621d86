// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace velorix {

class MainScreenState;
class VideoPlayer;
class VideoView;
class DrawingLayer;
class AnnotationView;
class CameraPanel;
class SpeedButton;
class DrawingToolbar;

// The centre top of the live layout: the warning strip, then the match video with its
// controls, or what stands for it (opening it, the big clock while the match runs without a
// video, else the ways to open one or to go on without).
class VideoArea final : public QWidget {
    Q_OBJECT
public:
    explicit VideoArea(MainScreenState *state, QWidget *parent = nullptr);
    void render();
    CameraPanel *cameraPanel() const { return m_cameraPanel; }

private:
    QWidget *buildWarningStrip();
    QWidget *buildStoppedPage(bool live);
    QWidget *buildConnectingPage();
    QWidget *buildPlayerPage();
    void showPlayer(VideoPlayer *player);
    void updatePlayButton();
    // The drawing and annotation layers cover the picture itself, not the black around it.
    void placeLayers();
    void renderVideoTools();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<MainScreenState> m_state;
    QWidget *m_warningStrip = nullptr;
    QLabel *m_warningText = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_noVideoClock = nullptr;
    QLabel *m_streamAddress = nullptr;
    VideoView *m_view = nullptr;
    QToolButton *m_playPause = nullptr;
    SpeedButton *m_speed = nullptr;
    QPushButton *m_reconnect = nullptr;
    QPointer<VideoPlayer> m_shownPlayer;
    QToolButton *m_marker = nullptr;
    QToolButton *m_annotate = nullptr;
    DrawingLayer *m_drawingLayer = nullptr;
    AnnotationView *m_annotationView = nullptr;
    DrawingToolbar *m_toolbar = nullptr;
    std::optional<bool> m_markerPending; // the marker's look, as last shown
    CameraPanel *m_cameraPanel = nullptr;
};

} // namespace velorix
