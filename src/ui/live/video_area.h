#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace velorix {

class MainScreenState;

// The centre top of the live layout: the warning strip, then what stands for the video
// (the big clock while it runs without a video, else the way to go on without one).
class VideoArea final : public QWidget {
    Q_OBJECT
public:
    explicit VideoArea(MainScreenState *state, QWidget *parent = nullptr);
    void render();

private:
    QWidget *buildWarningStrip();
    QWidget *buildStoppedPage(bool live);

    QPointer<MainScreenState> m_state;
    QWidget *m_warningStrip = nullptr;
    QLabel *m_warningText = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_noVideoClock = nullptr;
    QLabel *m_streamAddress = nullptr;
};

} // namespace velorix
