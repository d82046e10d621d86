// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QToolButton>
#include <functional>

namespace velorix {

class VideoPlayer;

// The playback speed over the picture: a press goes to the next speed (0.25×, 0.5×, 1×, 2×),
// the speed is written beside the icon while it is not 1×, and the tooltip tells the frame-step
// keys. Hidden while the player has no duration (a live stream plays at its own pace).
class SpeedButton final : public QToolButton {
    Q_OBJECT
public:
    // `cycle` changes the speed; `iconColor` as the other controls of the picture.
    SpeedButton(std::function<void()> cycle, const QColor &iconColor, int iconSize, QWidget *parent = nullptr);

    // Not owned; may be null.
    void setPlayer(VideoPlayer *player);

    // "0,25×", "0,5×", "1×", "2×".
    static QString rateText(double rate);

private:
    void render();

    QPointer<VideoPlayer> m_player;
    double m_shownRate = 0.0;
};

} // namespace velorix
