// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace velorix {

class CameraController;
class MainScreenState;

// The camera's live picture, letterboxed at the camera's aspect ratio.
class CameraPreview final : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(QWidget *parent = nullptr);
    void setCamera(CameraController *camera);
    CameraController *camera() const { return m_camera; }

signals:
    // A picture of the camera was painted (the benchmarks wait for the first).
    void framePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<CameraController> m_camera;
};

// A small turning ring: something is under way.
class BusyRing final : public QWidget {
    Q_OBJECT
public:
    explicit BusyRing(int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_angle = 0;
    int m_timer = 0;
};

// The video area in camera mode: the way to start the camera (and why it did not), the preview
// with "Enregistrer", then the recording with the clock button, the elapsed time and the stop.
class CameraPanel final : public QWidget {
    Q_OBJECT
public:
    explicit CameraPanel(MainScreenState *state, QWidget *parent = nullptr);
    void render();
    CameraPreview *preview() const { return m_preview; }

private:
    QWidget *buildStartPage();
    QWidget *buildPreviewPage();

    QPointer<MainScreenState> m_state;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_startError = nullptr;
    QPushButton *m_start = nullptr;
    BusyRing *m_ring = nullptr;
    CameraPreview *m_preview = nullptr;
    QLabel *m_previewError = nullptr;
    QPushButton *m_record = nullptr;
    QToolButton *m_clockButton = nullptr;
    QWidget *m_badge = nullptr;
    QLabel *m_elapsed = nullptr;
    QToolButton *m_stop = nullptr;
};

} // namespace velorix
