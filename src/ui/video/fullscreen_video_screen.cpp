// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/fullscreen_video_screen.h"

#include "core/ports/video_ports.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"
#include "ui/video/speed_button.h"
#include "ui/video/video_picture.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

namespace {

// The controls' band: a dark gradient rising from the bottom edge under them.
class ControlsBand final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Rebuilt from the current height at each paint, so the fade spans the band whatever its
        // size: in a band 200 pixels tall, the alpha is 0 at the top, about 100 at y = 100 and 200
        // at the bottom.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 200));
        p.fillRect(rect(), g);
    }
};

// The button is created without a parent; the layout it is added to gives it one, and with it an
// owner.
QToolButton *roundButton(const QString &icon, int iconSize, const QString &name, const QString &tip = {})
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(MaterialIcons::icon(icon, Qt::white, iconSize));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // The radius is half the icon plus the 8 pixels of padding, which makes a circle: a 26-pixel
    // icon gives a 42-pixel button with a radius of 21, a 44-pixel icon a 60-pixel button with a
    // radius of 30.
    b->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,0.45); border: none; border-radius: %1px;"
                                    " padding: 8px; } QToolButton:hover { background: rgba(255,255,255,0.14); }")
                         .arg(iconSize / 2 + 8));
    return b;
}

} // namespace

// The formatter must be callable from the start, because the constructor ends with
// playerChanged(), which formats both times even when there is no player.
FullscreenVideoScreen::FullscreenVideoScreen(VideoPlayer *player, Formatter formatDuration, QWidget *parent)
    : QWidget(parent), m_player(player), m_format(std::move(formatDuration))
{
    setObjectName(QStringLiteral("fullscreenVideo"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A QWidget subclass paints its style sheet background only with this attribute. The sheet
    // below selects by object name, so the black does not spread to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#fullscreenVideo { background: black; }"));
    setFocusPolicy(Qt::StrongFocus);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_picture = new VideoPicture;
    m_picture->setPlayer(player);
    root->addWidget(m_picture);

    // Controls float over the picture: children of the picture, laid out over it.
    auto *over = new QVBoxLayout(m_picture);
    // No bottom margin: the controls' band reaches the lower edge of the picture.
    over->setContentsMargins(0, 16, 16, 0);
    m_exit = roundButton(QStringLiteral("fullscreen_exit"), 26, QStringLiteral("exitFullscreen"),
                         QStringLiteral("Quitter le plein \u00e9cran"));
    connect(m_exit, &QToolButton::clicked, this, &QWidget::close);
    over->addWidget(m_exit, 0, Qt::AlignRight | Qt::AlignTop);
    // The stretch takes the free height, holding the exit button at the top and the band at the
    // bottom.
    over->addStretch(1);

    m_controls = new ControlsBand;
    auto *cv = new QVBoxLayout(m_controls);
    // The tall top margin leaves the gradient room to fade in above the progress bar.
    cv->setContentsMargins(24, 40, 24, 16);
    cv->setSpacing(10);
    auto *progress = new VideoProgressBar;
    progress->setPlayer(player);
    cv->addWidget(progress);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(28);
    buttons->addStretch(1);
    auto *back10 = roundButton(QStringLiteral("replay_10"), 30, QStringLiteral("fullscreenBack10"));
    connect(back10, &QToolButton::clicked, this, [this] { seekRelative(-10); });
    m_playPause = roundButton(QStringLiteral("play_arrow"), 44, QStringLiteral("fullscreenPlayPause"));
    connect(m_playPause, &QToolButton::clicked, this, [this] {
        if (!m_player)
            return;
        // The choice comes from the player's state at the click, not from the icon, so a pause or
        // play triggered elsewhere is taken into account.
        if (m_player->state().playing)
            m_player->pause();
        else
            m_player->play();
    });
    auto *forward10 = roundButton(QStringLiteral("forward_10"), 30, QStringLiteral("fullscreenForward10"));
    connect(forward10, &QToolButton::clicked, this, [this] { seekRelative(10); });
    buttons->addWidget(back10, 0, Qt::AlignVCenter);
    buttons->addWidget(m_playPause, 0, Qt::AlignVCenter);
    buttons->addWidget(forward10, 0, Qt::AlignVCenter);
    auto *speed = new SpeedButton(
        [this] {
            if (m_player)
                m_player->setRate(nextPlaybackRate(m_player->state().rate));
        },
        Qt::white, 30);
    speed->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgba(0,0,0,0.45); border: none;"
                                        " border-radius: 8px; padding: 8px; }"
                                        " QToolButton:hover { background: rgba(255,255,255,0.14); }"));
    speed->setPlayer(player);
    buttons->addWidget(speed, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    cv->addLayout(buttons);
    m_time = new PlainLabel;
    m_time->setObjectName(QStringLiteral("fullscreenTime"));
    const auto style = AppTheme::numberStyle(Qt::white, 14);
    m_time->setFont(style.font);
    m_time->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_time->setAlignment(Qt::AlignCenter);
    cv->addWidget(m_time);
    over->addWidget(m_controls);

    // With this screen as the receiver, Qt drops the connection when either object is destroyed.
    // The direct call after it fills in the icon and the times without waiting for a first signal.
    if (player)
        connect(player, &VideoPlayer::changed, this, &FullscreenVideoScreen::playerChanged);
    playerChanged();
}

FullscreenVideoScreen *FullscreenVideoScreen::open(QWidget *from, VideoPlayer *player, Formatter formatDuration)
{
    QWidget *window = from->window();
    auto *screen = new FullscreenVideoScreen(player, std::move(formatDuration), window);
    // Saved before full screen is added, for closeEvent() to put back. The flag is OR-ed in, so a
    // maximised window keeps that flag too, and a window that was already full screen stays so
    // after closing.
    screen->m_windowStateBefore = window->windowState();
    window->setWindowState(screen->m_windowStateBefore | Qt::WindowFullScreen);
    // The window may reach its full-screen size only later; the event filter installed next then
    // adjusts the geometry.
    screen->setGeometry(window->rect());
    window->installEventFilter(screen);
    screen->raise();
    screen->show();
    screen->setFocus();
    return screen;
}

bool FullscreenVideoScreen::controlsShown() const
{
    // isVisible() also depends on the ancestors, so this is false while the screen itself is not
    // shown.
    return m_controls->isVisible();
}

QString FullscreenVideoScreen::positionText() const
{
    return m_time->text();
}

void FullscreenVideoScreen::seekRelative(int seconds)
{
    if (!m_player)
        return;
    const VideoPlayerState state = m_player->state();
    // The raw target can fall outside the video: 4000 ms with -10 seconds gives -6000 ms.
    // seekTargetWithin() gets the same state snapshot to bound it.
    m_player->seekTo(seekTargetWithin(state, state.positionMs + qint64(seconds) * 1000));
}

void FullscreenVideoScreen::playerChanged()
{
    // One snapshot serves both the icon and the times, so they agree with each other. A player
    // that is null or already destroyed gives a default state instead.
    const VideoPlayerState state = m_player ? m_player->state() : VideoPlayerState{};
    m_playPause->setIcon(
        MaterialIcons::icon(state.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), Qt::white, 44));
    // Both texts go into a single arg() call, so a percent sign in the first is not taken for a
    // placeholder of the second.
    m_time->setText(QStringLiteral("%1  /  %2").arg(m_format(state.positionMs), m_format(state.durationMs)));
}

void FullscreenVideoScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Frame by frame while paused, as on the live screen.
    if ((event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period) && m_player && !m_player->state().playing) {
        // Period passes true and comma false. While the video plays, both keys fall through to the
        // base class.
        m_player->stepFrame(event->key() == Qt::Key_Period);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullscreenVideoScreen::mouseReleaseEvent(QMouseEvent *event)
{
    // The buttons take their own clicks: anything reaching here is a tap beside them.
    m_controls->setVisible(!m_controls->isVisible());
    // Read after the toggle above, so the exit button follows the band. With both hidden, Escape
    // still closes the screen.
    m_exit->setVisible(m_controls->isVisible());
    QWidget::mouseReleaseEvent(event);
}

bool FullscreenVideoScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class result lets the window handle its own resize as
    // well.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void FullscreenVideoScreen::closeEvent(QCloseEvent *event)
{
    // The window belongs to the caller and outlives this screen, so its earlier state is restored
    // here, before the screen is deleted.
    if (QWidget *window = parentWidget())
        window->setWindowState(m_windowStateBefore);
    QWidget::closeEvent(event);
}

} // namespace velorix
