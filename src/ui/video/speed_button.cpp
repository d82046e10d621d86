// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/speed_button.h"

#include "core/ports/video_ports.h"
#include "ui/theme/material_icons.h"

#include <QLocale>

namespace velorix {

// Shows the player's speed and hands presses to a callback. The click handler changes nothing on
// the button itself: a new speed comes back through the player's changed signal, which setPlayer()
// ties to render(), and render() rewrites the face from the player's state.
SpeedButton::SpeedButton(std::function<void()> cycle, const QColor &iconColor, int iconSize, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("playbackSpeed"));
    setIcon(MaterialIcons::icon(QStringLiteral("slow_motion_video"), iconColor, iconSize));
    setIconSize(QSize(iconSize, iconSize));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [cycle = std::move(cycle)] { cycle(); });
    render();
}

void SpeedButton::setPlayer(VideoPlayer *player)
{
    // Without this the previous player's changes would still call render().
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    if (m_player)
        connect(m_player, &VideoPlayer::changed, this, &SpeedButton::render);
    render();
}

QString SpeedButton::rateText(double rate)
{
    return QLocale(QLocale::French).toString(rate, 'g', 3) + QStringLiteral("\u00d7");
}

void SpeedButton::render()
{
    const VideoPlayerState state = m_player ? m_player->state() : VideoPlayerState{};
    setVisible(state.initialized && !state.hasError() && state.durationMs > 0);
    // Position updates also arrive through changed, so the text and tooltip are rebuilt on a new
    // rate alone; m_shownRate starts at 0.0, which lets a first rate of 1.0 through.
    if (state.rate == m_shownRate)
        return;
    m_shownRate = state.rate;
    setText(state.rate == 1.0 ? QString() : rateText(state.rate));
    const QString tip = QStringLiteral("Vitesse de lecture : %1 (à l'arrêt, « , » et « . » reculent ou avancent "
                                       "d'une image)")
                            .arg(rateText(state.rate));
    setToolTip(tip);
    setAccessibleName(tip);
}

} // namespace velorix
