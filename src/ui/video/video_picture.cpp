#include "ui/video/video_picture.h"

#include "core/match/video_player_port.h"
#include "ui/theme/app_theme.h"
#include "ui/video/frame_scaler.h"
#include "ui/video/qt_video_player.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace velorix {

VideoPicture::VideoPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VideoPicture::setPlayer(VideoPlayer *player)
{
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    m_frames = qobject_cast<QtVideoPlayer *>(player);
    m_image = QImage();
    m_frameSize = QSize();
    m_imageStale = m_frames != nullptr;
    m_shownRatio = aspectRatio();
    if (m_player) {
        // Position changes are frequent and do not move the picture; only a new ratio does.
        connect(m_player, &VideoPlayer::changed, this, [this] {
            if (aspectRatio() != m_shownRatio) {
                m_shownRatio = aspectRatio();
                update();
            }
        });
        connect(m_player, &QObject::destroyed, this, [this] {
            m_image = QImage();
            update();
        });
    }
    if (m_frames) {
        connect(m_frames, &QtVideoPlayer::frameChanged, this, [this] {
            m_imageStale = true;
            update();
        });
    }
    update();
}

void VideoPicture::resizeEvent(QResizeEvent *event)
{
    // The picture is converted at its shown size: a new size asks for a new conversion.
    m_imageStale = m_frames != nullptr;
    QWidget::resizeEvent(event);
}

double VideoPicture::aspectRatio() const
{
    if (m_player && m_player->state().aspectRatio > 0.0)
        return m_player->state().aspectRatio;
    return m_frameSize.isEmpty() ? 0.0 : double(m_frameSize.width()) / m_frameSize.height();
}

QRectF VideoPicture::letterbox(const QRectF &area, double aspectRatio)
{
    if (!(aspectRatio > 0.0) || area.isEmpty())
        return {};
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
    // Converted here rather than on every frame: a hidden picture costs nothing.
    std::optional<qint64> fresh;
    if (m_imageStale && m_frames) {
        const QVideoFrame frame = m_frames->latestFrame();
        if (frame.isValid()) {
            m_frameSize = frame.size();
            // Converted at the size it is shown, in device pixels: never more work than the screen shows.
            const QRectF shown = pictureRect();
            const qreal dpr = devicePixelRatioF();
            const QImage image =
                frameImageAtSize(frame, QSize(qRound(shown.width() * dpr), qRound(shown.height() * dpr)));
            if (!image.isNull()) {
                m_imageStale = false;
                m_image = image;
                m_image.setDevicePixelRatio(dpr);
                fresh = frame.startTime() / 1000;
            }
        }
    }
    if (m_image.isNull() || !m_player)
        return;
    const QRectF target = pictureRect();
    if (target.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
    if (fresh)
        emit framePainted(*fresh);
}

VideoProgressBar::VideoProgressBar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void VideoProgressBar::setPlayer(VideoPlayer *player)
{
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    m_dragMs.reset();
    if (m_player)
        connect(m_player, &VideoPlayer::changed, this, qOverload<>(&QWidget::update));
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
    p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * played, bar.height()),
               AppTheme::color(AppTheme::kVideoPlayed));
}

qint64 VideoProgressBar::positionAt(double x) const
{
    const qint64 duration = m_player->state().durationMs;
    const double fraction = width() > 0 ? std::clamp(x / width(), 0.0, 1.0) : 0.0;
    return std::llround(fraction * double(duration));
}

void VideoProgressBar::seekDragTo(double x)
{
    const qint64 ms = positionAt(x);
    if (m_dragMs == ms)
        return;
    m_dragMs = ms;
    m_player->seekTo(ms);
    update();
}

void VideoProgressBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_player)
        return;
    const VideoPlayerState s = m_player->state();
    if (!s.initialized || s.hasError() || s.durationMs <= 0)
        return;
    m_dragMs.reset();
    seekDragTo(event->position().x());
}

void VideoProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragMs && m_player)
        seekDragTo(event->position().x());
}

void VideoProgressBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragMs || !m_player)
        return;
    seekDragTo(event->position().x());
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
