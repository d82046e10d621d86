#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace velorix {

class MainScreenState;
class VideoPlayer;
class VideoView;

// The centre top of the live layout: the warning strip, then the match video with its
// controls, or what stands for it (opening it, the big clock while the match runs without a
// video, else the ways to open one or to go on without).
class VideoArea final : public QWidget {
    Q_OBJECT
public:
    explicit VideoArea(MainScreenState *state, QWidget *parent = nullptr);
    void render();

private:
    QWidget *buildWarningStrip();
    QWidget *buildStoppedPage(bool live);
    QWidget *buildConnectingPage();
    QWidget *buildPlayerPage();
    void showPlayer(VideoPlayer *player);
    void updatePlayButton();

    QPointer<MainScreenState> m_state;
    QWidget *m_warningStrip = nullptr;
    QLabel *m_warningText = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_noVideoClock = nullptr;
    QLabel *m_streamAddress = nullptr;
    VideoView *m_view = nullptr;
    QToolButton *m_playPause = nullptr;
    QPushButton *m_reconnect = nullptr;
    QPointer<VideoPlayer> m_shownPlayer;
};

} // namespace velorix
