// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/video_part.h"

#include "core/model/stream_address.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace velorix {

// Both times are wall-clock milliseconds. With a start at 1000, 2000 of earlier pauses and now at
// 15000, the result is 12000; if a pause began at 10000 and still lasts, it is 7000 and stays
// there.
std::optional<qint64> recordingElapsedMs(const MatchState &s, qint64 nowMs)
{
    if (!s.cameraRecordingStartMs)
        return std::nullopt;
    // While paused, the file ends at the picture taken when the clock stopped.
    const qint64 until = s.cameraRecordingPaused && s.cameraPauseStartMs ? *s.cameraPauseStartMs : nowMs;
    // The floor at 0 covers a wall clock that was set back after the recording started.
    return std::max<qint64>(0, until - *s.cameraRecordingStartMs - s.cameraAccumulatedPauseMs);
}

namespace {
// A player is never destroyed from inside its own signal: it goes at the next turn of the loop.
void dispose(std::unique_ptr<VideoPlayer> &player)
{
    // The connections go first, because the player lives on until the event loop deletes it and
    // its signals must not reach a VideoPart that has moved on. release() leaves the pointer
    // empty, so the caller can store a new player at once.
    if (player) {
        QObject::disconnect(player.get(), nullptr, nullptr, nullptr);
        player.release()->deleteLater();
    }
}
} // namespace

VideoPart::VideoPart(MatchState &s, Ports p, AutosavePart &autosave, std::function<void()> changed)
    : m_match(s), m_ports(p), m_autosave(autosave), m_changed(std::move(changed))
{
    m_pollTimer.setInterval(YoutubePoll::kPeriodMs);
    // VideoPart is not a QObject, so the timer itself serves as the context of the connection. It
    // is a member, so the lambda cannot run after this object is gone.
    QObject::connect(&m_pollTimer, &QTimer::timeout, &m_pollTimer, [this] { pollYoutube(); });
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kStreamRetryDelay);
    QObject::connect(&m_retryTimer, &QTimer::timeout, &m_retryTimer, [this] {
        // The flag stayed true during the wait to keep other openings out. It has to be cleared
        // first, or initVideo() would return at once.
        m_connecting = false;
        if (m_match.isLiveMode) // else the coach left the stream meanwhile
            initVideo();
        // Still false means that no opening began: the mode changed, or the address is now empty
        // or refused. The window is closed and the listeners learn that connecting is over.
        if (!m_connecting) {
            m_retryUntilMs.reset();
            m_changed();
        }
    });
}

VideoPart::~VideoPart() = default;

void VideoPart::reopenMatchVideo()
{
    if (m_match.isLiveMode) {
        // An empty address is skipped quietly here; initVideo() would show a message the user did
        // not ask for after a restore.
        if (!m_match.streamUrlField.trimmed().isEmpty())
            reconnectStream();
    } else if (!m_match.isYoutubeMode && m_match.lastLocalVideoPath && !m_match.videoWarning) {
        initVideo(*m_match.lastLocalVideoPath); // the YouTube player is the caller's to start
    }
}

void VideoPart::initVideo(const std::optional<QString> &forcedLocalPath)
{
    // One opening at a time. The flag also covers the file picker and the wait between two stream
    // attempts, and while it is false m_opening is empty.
    if (m_connecting || !m_ports.players)
        return;
    QString address;
    if (m_match.isLiveMode) {
        address = m_match.streamUrlField.trimmed();
        if (address.isEmpty()) {
            m_ports.messages.showMessage(QStringLiteral("Indique une URL de flux avant de te connecter."), 4000);
            return;
        }
        if (isRtmpOrRtspAddress(address)) {
            m_ports.messages.showMessage(kRtmpRtspRefusedMessage, 6000);
            return;
        }
    }
    // Set before the file picker opens, so that a second call made while the picker is up is
    // turned away.
    m_connecting = true;
    m_failureReported = false;
    m_changed();

    std::chrono::milliseconds limit = kVideoOpenTimeLimit;
    if (m_match.isLiveMode) {
        dispose(m_player);
        m_opening = m_ports.players->createForUrl(address);
        // A reconnection's attempts all end within its window.
        if (m_retryUntilMs && m_ports.clock)
            limit = std::clamp(std::chrono::milliseconds(*m_retryUntilMs - m_ports.clock->nowMs()), kStreamRetryDelay,
                               kVideoOpenTimeLimit);
    } else {
        std::optional<QString> path = forcedLocalPath;
        if (!path && m_ports.files)
            path = m_ports.files->pickVideoFile();
        // A cancelled pick leaves the current player in place, since it is only disposed of once a
        // path is known.
        if (!path) {
            m_connecting = false;
            m_changed();
            return;
        }
        m_match.lastLocalVideoPath = *path;
        dispose(m_player);
        m_opening = m_ports.players->createForFile(*path);
    }
    // Connected before initialize() so that no change is missed. The player is its own context, so
    // the connection ends with it.
    QObject::connect(m_opening.get(), &VideoPlayer::changed, m_opening.get(), [this] { onOpeningChanged(); });
    m_opening->initialize(limit);
}

void VideoPart::reconnectStream()
{
    if (m_connecting)
        return;
    // Must be set before initVideo(), which shortens its time limit by it. Only a window makes
    // onOpeningChanged() try again, so a stream opened by initVideo() alone fails at the first
    // error.
    if (m_match.isLiveMode && m_ports.clock)
        m_retryUntilMs = m_ports.clock->nowMs() + kStreamRetryWindow.count();
    initVideo();
    if (!m_connecting) // nothing opened: no address, or one that is refused as it is
        m_retryUntilMs.reset();
}

bool VideoPart::retryStream() const
{
    // The next attempt must start strictly before the window ends. For a window ending at 15000
    // and a delay of 1000, a failure at 13900 is tried again and one at 14000 is not.
    return m_match.isLiveMode && m_retryUntilMs && m_ports.clock &&
           m_ports.clock->nowMs() + kStreamRetryDelay.count() < *m_retryUntilMs;
}

void VideoPart::onOpeningChanged()
{
    // A copy, because the error text is still needed after the player has been disposed of.
    const VideoPlayerState state = m_opening->state();
    if (state.initialized) {
        // The opening listener is removed before the handover, so later changes of the same player
        // reach onVideoPlayerEvent() alone. m_player was emptied by initVideo(), so the move
        // destroys nothing while the signal is being delivered.
        QObject::disconnect(m_opening.get(), nullptr, nullptr, nullptr);
        m_player = std::move(m_opening);
        QObject::connect(m_player.get(), &VideoPlayer::changed, m_player.get(), [this] { onVideoPlayerEvent(); });
        QObject::connect(m_player.get(), &VideoPlayer::seekRefused, m_player.get(), [this] {
            m_ports.messages.showMessage(
                QStringLiteral("\u26A0\uFE0F La vid\u00e9o refuse d'aller \u00e0 cet instant (flux en direct) : "
                               "l'image reste o\u00f9 elle en est."),
                4000, kVideoErrorRed);
        });
        m_connecting = false;
        // Back after an interruption: this replaces the message that told it.
        if (std::exchange(m_retryUntilMs, std::nullopt))
            m_ports.messages.showMessage(QStringLiteral("Flux vid\u00e9o reconnect\u00e9."), 2000);
        m_match.videoWarning.reset();
        // A live stream has no start to show: it plays at once, at its live edge.
        if (m_match.isLiveMode && state.durationMs == 0)
            m_player->play();
        m_changed();
        m_autosave.persistState(); // the video's path is part of the match
        return;
    }
    // Other changes during the opening, such as buffering, need no action.
    if (!state.hasError())
        return;
    dispose(m_opening);
    if (retryStream()) {
        // m_connecting stays true, so a call to initVideo() or reconnectStream() does nothing
        // until the timer has fired.
        m_retryTimer.start(); // still connecting meanwhile
        return;
    }
    m_retryUntilMs.reset();
    m_ports.messages.showMessage(
        state.timedOut ? QStringLiteral("\u274C Connexion trop longue. V\u00e9rifie l'IP, le Wi-Fi, et que le serveur "
                                        "(ex: MediaMTX) tourne bien.")
                       : QStringLiteral("\u274C Impossible de charger la vid\u00e9o : %1").arg(state.errorDescription),
        4000, kVideoErrorRed);
    m_connecting = false;
    m_changed();
}

void VideoPart::onVideoPlayerEvent()
{
    // changed() comes for every change of state, and a dead player keeps its error. The flag
    // limits the message to once, until initVideo() or unloadVideo() clears it.
    if (!m_player || !m_player->state().hasError() || m_failureReported)
        return;
    m_failureReported = true;
    m_ports.messages.showActionMessage(QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu."),
                                       kVideoErrorRed, QStringLiteral("Reconnecter"), [this] { reconnectStream(); });
}

void VideoPart::initYoutube()
{
    // Checked before anything is torn down, so a link that is not recognised leaves the present
    // video and its poll running.
    const std::optional<QString> id = extractYoutubeId(m_match.youtubeUrlField);
    if (!id) {
        m_ports.messages.showMessage(kYoutubeLinkNotRecognisedMessage, 4000);
        return;
    }
    if (!m_ports.youtube)
        return;
    // The poll stops and the old player goes before the new one is made. Answers still pending for
    // the old one are then dropped by the guards in pollYoutube().
    m_pollTimer.stop();
    m_youtube.reset();
    m_match.videoWarning.reset();
    m_youtube = m_ports.youtube->create();
    m_youtube->loadVideo(*id);
    YoutubePlayer *player = m_youtube.get();
    // Each full-screen change is answered by leaving full screen, so the embedded player stays in
    // its place.
    QObject::connect(player, &YoutubePlayer::fullScreenChanged, player, [player] { player->exitFullScreen(); });
    m_youtubeId = id;
    // A fresh poll, so that the position and length of the previous video are not taken for this
    // one's.
    m_poll = YoutubePoll();
    m_changed();
    m_pollTimer.start();
}

void VideoPart::pollYoutube()
{
    if (!m_youtube)
        return;
    m_poll.tickStarted();
    // The answers come later: a tick only goes on while the player that was asked is still the one.
    QPointer<YoutubePlayer> asked(m_youtube.get());
    // The player is owned by this object and destroyed directly, so while the guarded pointer is
    // set, this object exists as well. Testing it therefore protects both.
    const auto endTick = [this, asked] {
        if (asked && m_poll.tickEnded(!m_match.videoWarning.has_value(), m_ports.screen.isShown())) {
            m_match.videoWarning = kYoutubeUnavailableNotice;
            m_changed();
        }
    };
    asked->currentTime([this, asked, endTick](std::optional<double> t) {
        if (!asked || !t)
            return;
        m_poll.timeAnswered(*t);
        // The length is requested only while the poll still wants it; otherwise the tick ends with
        // the time alone.
        if (!m_poll.durationWanted()) {
            endTick();
            return;
        }
        asked->duration([this, asked, endTick](std::optional<double> d) {
            if (!asked || !d)
                return;
            m_poll.durationAnswered(*d);
            endTick();
        });
    });
}

bool VideoPart::videoPlaying() const
{
    if (m_match.isYoutubeMode)
        return false; // the polled position may be half a second old
    if (m_match.isCameraMode)
        return m_match.cameraRecording && !m_match.cameraRecordingPaused;
    // The error is tested as well, since a player that fails after opening stays initialized.
    return ready() && m_player->state().playing && !m_player->state().hasError();
}

std::optional<qint64> VideoPart::currentVideoPositionMs() const
{
    // The last polled position, not a fresh question to the player, whose answer would come too
    // late for the event.
    if (m_match.isYoutubeMode)
        return m_youtube ? std::optional<qint64>(m_poll.positionMs()) : std::nullopt;
    if (m_match.isCameraMode) {
        // The match's video is an earlier recording (the camera failed, then filmed again): this
        // one holds none of its pictures.
        if (m_match.lastLocalVideoPath)
            return std::nullopt;
        return m_ports.clock ? recordingElapsedMs(m_match, m_ports.clock->nowMs()) : std::nullopt;
    }
    if (!ready())
        return std::nullopt;
    const VideoPlayerState state = m_player->state();
    // A dead stream's last position is no longer the picture's: the action gets none, and the
    // anchors or a new video place it later.
    if (state.hasError())
        return std::nullopt;
    // For a length of 60000, a reported 60040 becomes 60000. A live stream has length 0, so its
    // position is only kept from going below 0.
    return seekTargetWithin(state, state.positionMs);
}

bool VideoPart::videoSeekAvailable() const
{
    if (m_match.isCameraMode)
        return false;
    if (m_match.isYoutubeMode)
        return m_youtube != nullptr;
    return ready();
}

std::optional<qint64> VideoPart::timelineDurationMs() const
{
    if (m_match.isCameraMode)
        return std::nullopt;
    if (m_match.isYoutubeMode) {
        // A length below 1 ms counts as not known yet, so the timeline has no span until the poll
        // has received one.
        if (m_youtube && m_poll.durationMs() >= 1)
            return m_poll.durationMs();
        return std::nullopt;
    }
    if (ready() && m_player->state().durationMs > 0)
        return m_player->state().durationMs;
    return std::nullopt;
}

void VideoPart::seekAndPlay(qint64 positionMs)
{
    if (m_match.isYoutubeMode) {
        if (m_youtube) {
            // The YouTube player counts in seconds: 12500 ms becomes 12.5.
            m_youtube->seekTo(double(positionMs) / 1000.0);
            m_youtube->play();
        }
        return;
    }
    if (!ready())
        return;
    m_player->seekTo(positionMs);
    // Toggled only when not playing, since a toggle during playback would pause it.
    if (!m_player->state().playing)
        toggleVideoPlayback();
}

void VideoPart::toggleVideoPlayback()
{
    if (!ready())
        return;
    if (m_player->state().playing)
        m_player->pause();
    else
        m_player->play();
    m_changed();
}

// Does not test the player itself: callers must have checked ready() first, as rewindVideo10s()
// and stepVideo() do.
void VideoPart::seekWithin(qint64 positionMs)
{
    m_player->seekTo(seekTargetWithin(m_player->state(), positionMs));
}

void VideoPart::rewindVideo10s()
{
    // At 4000 ms the target is -6000, which seekWithin() turns into 0.
    if (ready())
        seekWithin(m_player->state().positionMs - 10000);
}

void VideoPart::stepVideo(qint64 stepMs)
{
    if (m_match.isYoutubeMode) {
        if (!m_youtube)
            return;
        QPointer<YoutubePlayer> asked(m_youtube.get());
        // The player is asked for its present time, because the polled one may be out of date.
        // From 12.34 s a step of -5000 gives 7340 ms, so 7.34 s; from 0.5 s a step of -1000 stops
        // at 0.
        asked->currentTime([asked, stepMs](std::optional<double> t) {
            // No upper bound here: the embedded player stops at the end by itself.
            if (asked && t)
                asked->seekTo(double(std::max<qint64>(0, std::llround(*t * 1000.0) + stepMs)) / 1000.0);
        });
        return;
    }
    if (ready())
        seekWithin(m_player->state().positionMs + stepMs);
}

void VideoPart::stepVideoFrame(bool forward)
{
    if (playerReady() && !m_player->state().playing)
        m_player->stepFrame(forward);
}

void VideoPart::cycleVideoRate()
{
    // A live stream reports no length and keeps its speed. Otherwise the speed moves up one step,
    // 1 to 2 for example, and 2 goes back to 0.25.
    if (!playerReady() || m_player->state().durationMs <= 0)
        return;
    m_player->setRate(nextPlaybackRate(m_player->state().rate));
    m_changed();
}

bool VideoPart::handleVideoSeekKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (!m_match.matchStarted || !videoSeekAvailable())
        return false;
    // Frame steps repeat while the key is held, as a jog wheel would.
    if ((key == Qt::Key_Comma || key == Qt::Key_Period) && playerReady() && !m_player->state().playing) {
        stepVideoFrame(key == Qt::Key_Period);
        return true;
    }
    // A held arrow steps once; its repeats are left to the caller as not handled.
    if (autoRepeat || (key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    qint64 step = 1000;
    if (modifiers & Qt::AltModifier)
        step = 100;
    else if (modifiers & Qt::ShiftModifier)
        step = 5000;
    stepVideo(key == Qt::Key_Left ? -step : step);
    return true;
}

void VideoPart::openFullscreenVideo()
{
    if (ready() && m_ports.fullscreen)
        m_ports.fullscreen->showFullscreenVideo(*m_player);
}

void VideoPart::pauseVideo()
{
    if (m_player)
        m_player->pause();
    // Only initYoutube() starts this timer again, so the YouTube position stays at the last polled
    // value until then.
    m_pollTimer.stop();
    if (m_youtube)
        m_youtube->pause();
}

void VideoPart::unloadVideo()
{
    // Both pointers are emptied, so an opening in progress can no longer report back and become
    // the video of the next match.
    dispose(m_player);
    dispose(m_opening);
    m_connecting = false;
    m_failureReported = false;
    // A pending attempt must be cancelled, or it would fire later and open a stream for whatever
    // match is then in live mode.
    m_retryTimer.stop();
    m_retryUntilMs.reset();
    m_pollTimer.stop();
    m_youtube.reset();
    m_youtubeId.reset();
    m_changed();
}

void VideoPart::dismissVideoWarning()
{
    // Besides hiding the notice, this lets a later poll tick raise it again and lets
    // reopenMatchVideo() open the local file, which it skips while a warning is set.
    m_match.videoWarning.reset();
    m_changed();
}

} // namespace velorix
