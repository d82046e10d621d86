#include "core/match/video_part.h"

#include <algorithm>

namespace velorix {

namespace {
// A player is never destroyed from inside its own signal: it goes at the next turn of the loop.
void dispose(std::unique_ptr<VideoPlayer> &player)
{
    if (player) {
        QObject::disconnect(player.get(), nullptr, nullptr, nullptr);
        player.release()->deleteLater();
    }
}
} // namespace

VideoPart::VideoPart(MatchState &s, Ports p, std::function<void()> changed)
    : m_s(s), m_p(p), m_changed(std::move(changed))
{
}

VideoPart::~VideoPart() = default;

void VideoPart::_initVideo(const std::optional<QString> &forcedLocalPath)
{
    if (m_connecting || !m_p.players)
        return;
    QString address;
    if (m_s.isLiveMode) {
        address = m_s.streamUrlField.trimmed();
        if (address.isEmpty()) {
            m_p.messages.showMessage(QStringLiteral("Indique une URL de flux avant de te connecter."), 4000);
            return;
        }
        if (address.startsWith(QLatin1String("rtmp://")) || address.startsWith(QLatin1String("rtsp://"))) {
            m_p.messages.showMessage(
                QStringLiteral("\u26A0\uFE0F Cette appli ne peut pas lire du RTMP/RTSP directement. Utilise une URL "
                               "HLS (.m3u8), via un relais comme MediaMTX."),
                6000);
            return;
        }
    }
    m_connecting = true;
    m_failureReported = false;
    m_changed();

    if (m_s.isLiveMode) {
        dispose(m_player);
        m_opening = m_p.players->createForUrl(address);
    } else {
        std::optional<QString> path = forcedLocalPath;
        if (!path && m_p.files)
            path = m_p.files->pickVideoFile();
        if (!path) {
            m_connecting = false;
            m_changed();
            return;
        }
        m_s.lastLocalVideoPath = *path;
        dispose(m_player);
        m_opening = m_p.players->createForFile(*path);
    }
    QObject::connect(m_opening.get(), &VideoPlayer::changed, m_opening.get(), [this] { onOpeningChanged(); });
    m_opening->initialize(kVideoOpenTimeLimit);
}

void VideoPart::onOpeningChanged()
{
    const VideoPlayerState state = m_opening->state();
    if (state.initialized) {
        QObject::disconnect(m_opening.get(), nullptr, nullptr, nullptr);
        m_player = std::move(m_opening);
        QObject::connect(m_player.get(), &VideoPlayer::changed, m_player.get(), [this] { _onVideoPlayerEvent(); });
        m_connecting = false;
        m_s.videoWarning.reset();
        m_changed();
        if (m_persist)
            m_persist();
        return;
    }
    if (!state.hasError())
        return;
    dispose(m_opening);
    m_p.messages.showMessage(
        state.timedOut ? QStringLiteral("\u274C Connexion trop longue. V\u00e9rifie l'IP, le Wi-Fi, et que le serveur "
                                        "(ex: MediaMTX) tourne bien.")
                       : QStringLiteral("\u274C Impossible de charger la vid\u00e9o : %1").arg(state.errorDescription),
        4000, kVideoErrorRed);
    m_connecting = false;
    m_changed();
}

void VideoPart::_onVideoPlayerEvent()
{
    if (!m_player || !m_player->state().hasError() || m_failureReported)
        return;
    m_failureReported = true;
    m_p.messages.showActionMessage(QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu."),
                                   kVideoErrorRed, QStringLiteral("Reconnecter"), [this] { _initVideo(); });
}

std::optional<qint64> VideoPart::_currentVideoPositionMs() const
{
    if (!ready())
        return std::nullopt;
    return m_player->state().positionMs;
}

bool VideoPart::_videoSeekAvailable() const
{
    return ready();
}

void VideoPart::_toggleVideoPlayback()
{
    if (!ready())
        return;
    if (m_player->state().playing)
        m_player->pause();
    else
        m_player->play();
    m_changed();
}

void VideoPart::seekWithin(qint64 positionMs)
{
    // A live stream has no duration: only the start bounds it.
    const qint64 duration = m_player->state().durationMs;
    positionMs = std::max<qint64>(0, positionMs);
    if (duration > 0)
        positionMs = std::min(positionMs, duration);
    m_player->seekTo(positionMs);
}

void VideoPart::_rewindVideo10s()
{
    if (ready())
        seekWithin(m_player->state().positionMs - 10000);
}

void VideoPart::_stepVideo(qint64 stepMs)
{
    if (ready())
        seekWithin(m_player->state().positionMs + stepMs);
}

bool VideoPart::_handleVideoSeekKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (autoRepeat || !m_s.matchStarted || !_videoSeekAvailable())
        return false;
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    qint64 step = 1000;
    if (modifiers & Qt::AltModifier)
        step = 100;
    else if (modifiers & Qt::ShiftModifier)
        step = 5000;
    _stepVideo(key == Qt::Key_Left ? -step : step);
    return true;
}

void VideoPart::pauseVideo()
{
    if (m_player)
        m_player->pause();
}

void VideoPart::dismissVideoWarning()
{
    m_s.videoWarning.reset();
    m_changed();
}

} // namespace velorix
