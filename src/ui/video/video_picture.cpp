// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/video_picture.h"

#include "core/ports/video_ports.h"
#include "ui/theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace velorix {

// Paints a player's latest frame letterboxed, with a seek bar beneath it. Both widgets watch the
// player through a QPointer, repaint on its signals and read its state afresh while painting.
// Requests go the other way: the picture tells the player which frame size to deliver, and the bar
// sends scrubTo() during a drag and seekTo() at its end. VideoView hands one player to both.
VideoPicture::VideoPicture(QWidget *parent) : QWidget(parent)
{
    // paintEvent() fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VideoPicture::setPlayer(VideoPlayer *player)
{
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    // Serials of the previous player say nothing about the new one; a kept value could match its
    // first frame and suppress framePainted.
    m_paintedSerial = 0;
    m_shownRatio = aspectRatio();
    if (m_player) {
        // Position changes are frequent and do not move the picture; only a new ratio does.
        connect(m_player, &VideoPlayer::changed, this, [this] {
            if (aspectRatio() != m_shownRatio) {
                m_shownRatio = aspectRatio();
                askFrameSize();
                update();
            }
        });
        connect(m_player, &VideoPlayer::frameChanged, this, qOverload<>(&QWidget::update));
        // The QPointer is already null when destroyed is emitted, so the repaint finds no player
        // and leaves the background alone.
        connect(m_player, &QObject::destroyed, this, qOverload<>(&QWidget::update));
        askFrameSize();
    }
    update();
}

void VideoPicture::resizeEvent(QResizeEvent *event)
{
    askFrameSize();
    QWidget::resizeEvent(event);
}

void VideoPicture::showEvent(QShowEvent *event)
{
    // Two views may show one player (the live screen and the full screen): the one shown last
    // says the size.
    askFrameSize();
    QWidget::showEvent(event);
}

void VideoPicture::askFrameSize()
{
    if (!m_player)
        return;
    const QRectF shown = pictureRect();
    const qreal dpr = devicePixelRatioF();
    // Logical size times the screen's scale: 640 × 360 at 1.5 asks for 960 × 540. An invalid QSize
    // goes out while there is no picture rectangle.
    m_player->setFrameSize(shown.isEmpty() ? QSize()
                                           : QSize(qRound(shown.width() * dpr), qRound(shown.height() * dpr)));
}

double VideoPicture::aspectRatio() const
{
    // 0.0 stands for an unknown ratio, which letterbox() turns into an empty rectangle.
    return m_player && m_player->state().aspectRatio > 0.0 ? m_player->state().aspectRatio : 0.0;
}

QRectF VideoPicture::letterbox(const QRectF &area, double aspectRatio)
{
    // Written as a negation so that NaN is refused too.
    if (!(aspectRatio > 0.0) || area.isEmpty())
        return {};
    // Full width is tried first, then full height. At 16:9, an area of 800 × 600 gives 800 × 450;
    // in 800 × 300 that is too tall, so the result is about 533 × 300.
    QSizeF size(area.width(), area.width() / aspectRatio);
    if (size.height() > area.height())
        size = QSizeF(area.height() * aspectRatio, area.height());
    QRectF r(QPointF(), size);
    r.moveCenter(area.center());
    return r;
}

QRectF VideoPicture::pictureRect() const
{
    return letterbox(QRectF(rect()), aspectRatio());
}

void VideoPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::color(AppTheme::kVideoBackground));
    if (!m_player)
        return;
    const VideoFrame frame = m_player->latestFrame();
    const QRectF target = pictureRect();
    if (frame.image.isNull() || target.isEmpty())
        return;
    // The player scales the frames to the shown size; one of another size (the window just
    // resized) is scaled here until the next.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, frame.image);
    // Resizes and updates paint the same frame again, so the serial keeps it from being announced
    // twice. A stale frame is drawn but neither announced nor recorded.
    if (frame.serial != m_paintedSerial && !frame.stale) {
        m_paintedSerial = frame.serial;
        emit framePainted(frame.positionMs);
    }
}

VideoProgressBar::VideoProgressBar(QWidget *parent) : QWidget(parent), m_played(AppTheme::color(AppTheme::kVideoPlayed))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void VideoProgressBar::setPlayer(VideoPlayer *player)
{
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    // A drag begun on the old player would otherwise be painted against the new one's duration.
    m_dragMs.reset();
    if (m_player)
        connect(m_player, &VideoPlayer::changed, this, qOverload<>(&QWidget::update));
    update();
}

void VideoProgressBar::setPlayedColor(const QColor &color)
{
    m_played = color;
    update();
}

QSize VideoProgressBar::sizeHint() const
{
    // Taller than the drawn bar so that a finger finds it.
    return {200, 16};
}

void VideoProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal barHeight = 4;
    const QRectF bar(0, (height() - barHeight) / 2, width(), barHeight);
    p.fillRect(bar, AppTheme::color(AppTheme::kVideoRest));
    if (!m_player)
        return;
    const VideoPlayerState s = m_player->state();
    if (s.durationMs <= 0)
        return;
    const qint64 shown = m_dragMs.value_or(s.positionMs);
    const double played = std::clamp(double(shown) / double(s.durationMs), 0.0, 1.0);
    p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * played, bar.height()), m_played);
}

// Needs a player; the callers check. In a bar 200 wide, x = 50 of a 60000 ms video gives 15000; a
// pointer dragged past either end stays at that end.
qint64 VideoProgressBar::positionAt(double x) const
{
    const qint64 duration = m_player->state().durationMs;
    const double fraction = width() > 0 ? std::clamp(x / width(), 0.0, 1.0) : 0.0;
    return std::llround(fraction * double(duration));
}

void VideoProgressBar::seekDragTo(double x)
{
    // Key frames while the pointer moves, which the player can show at once.
    const qint64 ms = positionAt(x);
    // Neighbouring moves can land on the same millisecond; the player is not asked twice.
    if (m_dragMs == ms)
        return;
    m_dragMs = ms;
    m_player->scrubTo(ms);
    update();
}

void VideoProgressBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_player)
        return;
    const VideoPlayerState s = m_player->state();
    if (!s.initialized || s.hasError() || s.durationMs <= 0)
        return;
    // A value left by an unfinished drag could equal the new position and make seekDragTo() return
    // without scrubbing.
    m_dragMs.reset();
    seekDragTo(event->position().x());
}

void VideoProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    // A set m_dragMs is what marks a drag, so moves after a refused press do nothing.
    if (m_dragMs && m_player)
        seekDragTo(event->position().x());
}

void VideoProgressBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragMs || !m_player)
        return;
    // The exact frame where the pointer was let go.
    m_player->seekTo(positionAt(event->position().x()));
    // From here the bar paints the player's own position again.
    m_dragMs.reset();
    update();
}

VideoView::VideoView(QWidget *parent)
    : QWidget(parent), m_picture(new VideoPicture(this)), m_progress(new VideoProgressBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_progress);
}

void VideoView::setPlayer(VideoPlayer *player)
{
    m_picture->setPlayer(player);
    m_progress->setPlayer(player);
}

} // namespace velorix
