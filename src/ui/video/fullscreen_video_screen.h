// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace velorix {

class VideoPicture;
class VideoPlayer;
class VideoProgressBar;

// The match video alone over the whole window, which goes full screen while it is open. The
// player is borrowed: closing neither pauses nor disposes it. A tap outside the buttons shows or
// hides the controls.
class FullscreenVideoScreen final : public QWidget {
    Q_OBJECT
public:
    using Formatter = std::function<QString(qint64)>;
    FullscreenVideoScreen(VideoPlayer *player, Formatter formatDuration, QWidget *parent = nullptr);

    // Shows the screen over the whole window of `from`, the window in full screen.
    static FullscreenVideoScreen *open(QWidget *from, VideoPlayer *player, Formatter formatDuration);

    bool controlsShown() const;
    QString positionText() const;
    // Seeks by `seconds` from the current position, within the video.
    void seekRelative(int seconds);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void playerChanged();

    QPointer<VideoPlayer> m_player;
    Formatter m_format;
    VideoPicture *m_picture;
    QWidget *m_controls;
    QToolButton *m_exit;
    QToolButton *m_playPause;
    QLabel *m_time;
    Qt::WindowStates m_windowStateBefore;
};

} // namespace velorix
