// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/clip_playlist.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace velorix {

// Plays a list of clips one after the other on the match's player, on a YouTube player, or on the
// players ClipVideos holds for several videos. A subclass gives each clip's window through
// windowAt(); playClip() skips what cannot play, stores the window, seeks, plays and starts the
// clip timer. Each tick() reads the position and hands it to onPosition(), which moves on to the
// next clip or calls finish(). YouTube and the opening of videos answer later, so m_clipSerial,
// m_seekPending and m_waitingForVideo tell a current answer from a stale one.
qint64 clipStartMs(qint64 positionMs)
{
    return std::max<qint64>(0, positionMs - kClipMarginMs);
}

// An action at 55 000 ms in a 60 000 ms video ends at 60 000, not 63 000.
qint64 clipEndMs(qint64 positionMs, qint64 durationMs)
{
    // A live stream has no duration (0): its clips are not cut short by it.
    if (durationMs <= 0)
        return positionMs + kClipMarginMs;
    return std::min(durationMs, positionMs + kClipMarginMs);
}

// Same lower limit as clipStartMs(): an action at 5 s starts at 0, not at -3.
double clipStartSec(qint64 positionMs)
{
    return std::max(0.0, double(positionMs) / 1000.0 - double(kClipMarginMs) / 1000.0);
}

double clipEndSec(qint64 positionMs)
{
    return double(positionMs) / 1000.0 + double(kClipMarginMs) / 1000.0;
}

namespace {
class QtPlaylistTimer final : public PlaylistTimer {
public:
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        m_timer.stop();
        // The same timer serves clip after clip: without this, the callbacks of earlier starts
        // would still run on each timeout beside the new one.
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(tick));
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
} // namespace

std::unique_ptr<PlaylistTimer> makeQtPlaylistTimer()
{
    return std::make_unique<QtPlaylistTimer>();
}

// Nothing plays yet: windowAt() is pure virtual while this constructor runs, so playback waits for
// start().
ClipPlaylist::ClipPlaylist(PlaylistPlayer player, int count, PlaylistTimerFactory timers)
    : m_native(player.native), m_youtube(std::move(player.youtube)), m_youtubeVideoId(std::move(player.youtubeVideoId)),
      m_count(count)
{
    if (!timers)
        timers = makeQtPlaylistTimer;
    m_clipTimer = timers();
    m_loadTimer = timers();
    attach(player.native);
    m_videos = std::move(player.videos);
    if (m_videos) {
        // True when the current clip is the one held up by this file. Clips are matched by path,
        // since several may come from the same video.
        const auto awaited = [this](const QString &path) {
            return m_waitingForVideo && m_videos->sourceOf(m_index).path == path;
        };
        connect(m_videos.get(), &ClipVideos::opened, this, [this, awaited](const QString &path) {
            if (awaited(path))
                playClip(m_index);
        });
        // By the time this arrives the path counts as failed, so playClip() on the same index
        // steps over it and over the following clips of that video.
        connect(m_videos.get(), &ClipVideos::openFailed, this,
                [this, awaited](const QString &path, const QString &message) {
                    m_videoNotice = message;
                    emit changed();
                    if (awaited(path))
                        playClip(m_index); // its clips are passed over
                    else if (m_clipTimer->isActive())
                        prerollAfter(m_index); // the clip after them instead
                });
    }
}

// The old player's connections go first: its late signals must neither clear m_seekPending nor
// stop a playlist that now plays elsewhere.
void ClipPlaylist::attach(VideoPlayer *player)
{
    for (const QMetaObject::Connection &c : std::as_const(m_nativeConnections))
        disconnect(c);
    m_nativeConnections.clear();
    m_native = player;
    if (!player)
        return;
    m_nativeConnections << connect(player, &VideoPlayer::changed, this, [this] {
        if (m_seekPending && m_native->state().positionMs < m_endMs)
            m_seekPending = false;
    });
    m_nativeConnections << connect(player, &VideoPlayer::seekRefused, this, [this] {
        // Set before finish(), whose changed() makes the screen read it.
        m_seekRefused = true;
        finish();
    });
}

// With 4 clips of which 1 and 2 cannot play, index 0 gives 3. A video not yet open has duration 0
// and counts as playable until it proves otherwise.
int ClipPlaylist::nextPlayable(int index) const
{
    int next = index + 1;
    while (next < m_count && unplayable(next))
        ++next;
    return next;
}

void ClipPlaylist::prerollAfter(int index)
{
    const int next = nextPlayable(index);
    m_videos->keepOnly({index, next});
    // Two clips of one file share one player, which cannot stand at the next start while it plays
    // this clip; that one is reached by an ordinary seek.
    if (next < m_count && m_videos->sourceOf(next).path != m_videos->sourceOf(index).path)
        m_videos->preroll(next, windowAt(next).startMs);
}

bool ClipPlaylist::takeVideoOf(int index)
{
    // The video of this clip and of the next one to play; the others are closed.
    m_videos->keepOnly({index, nextPlayable(index)});
    VideoPlayer *player = m_videos->playerFor(index);
    // While this is set, opened() or openFailed() for the clip's file calls playClip() again. The
    // index is stored below for that: it is what the awaited file is compared with.
    m_waitingForVideo = player == nullptr;
    if (!player) {
        m_index = index;
        m_paused = false;
        m_finished = false;
        emit changed();
        return false;
    }
    if (player != m_native) {
        if (m_native)
            m_native->pause();
        // Attached before the signal goes out, so that player() already gives the new one to
        // whoever handles it.
        attach(player);
        emit playerChanged(player);
    }
    return true;
}

// The timers stop with it; the YouTube player is closed, the match's is left as it is.
ClipPlaylist::~ClipPlaylist() = default;

qint64 ClipPlaylist::nativeDurationMs() const
{
    return m_native ? m_native->state().durationMs : 0;
}

// Each clip is measured against its own video when there are several; 0 stands for a video that is
// not open, as for a live stream.
qint64 ClipPlaylist::durationMsAt(int index) const
{
    if (!m_videos)
        return nativeDurationMs();
    const VideoPlayer *player = m_videos->playerFor(index);
    return player ? player->state().durationMs : 0;
}

void ClipPlaylist::start()
{
    if (!m_youtube) {
        playClip(0);
        return;
    }
    m_youtube->loadVideo(m_youtubeVideoId);
    m_loadTimer->start(kYoutubeLoadDelay, [this] {
        // The timer repeats: left running, it would start the first clip over at each further
        // timeout.
        m_loadTimer->stop();
        playClip(0);
    });
}

// In a 60 000 ms video, an action at 70 000 has its window start at 62 000 and is skipped; one at
// 65 000 starts at 57 000 and plays its last 3 s. An unknown duration (0) rules nothing out, nor
// does YouTube, whose length is not known.
bool ClipPlaylist::beyondVideoEnd(int index) const
{
    const qint64 durationMs = durationMsAt(index);
    return !m_youtube && durationMs > 0 && windowAt(index).startMs >= durationMs;
}

bool ClipPlaylist::unplayable(int index) const
{
    return beyondVideoEnd(index) || (m_videos && m_videos->failed(index));
}

void ClipPlaylist::playClip(int index)
{
    // Stopped before anything else, so that no tick measures the old position against the new
    // window while the clip changes or its video opens.
    m_clipTimer->stop();
    clipStarting();
    if (index < 0 || index >= m_count)
        return;
    // A clip wholly after the end of the video, or of a video that cannot be opened, has nothing
    // to show: the next one plays instead, and with none left the playlist is over.
    while (index < m_count && unplayable(index))
        ++index;
    if (index == m_count) {
        finish();
        return;
    }
    if (m_videos && !takeVideoOf(index))
        return; // again once its video is open
    // Read once the video is open: a highlight's end is capped by its duration, which is 0 until
    // then.
    const Window window = windowAt(index);
    m_index = index;
    m_paused = false;
    m_finished = false;
    m_seekRefused = false;
    m_startMs = window.startMs;
    m_endMs = window.endMs;
    // From here on, YouTube answers to questions asked during the previous clip are dropped.
    ++m_clipSerial;
    emit changed();
    emit clipStarted(index);

    if (m_youtube) {
        m_youtube->seekTo(double(m_startMs) / 1000.0);
        m_youtube->play();
        m_seekPending = false; // the answers come after the seek
        m_clipTimer->start(kYoutubeTick, [this] { tick(); });
        return;
    }
    if (!m_native)
        return;
    // A clip that cannot hold any position ends at the first tick.
    m_seekPending = m_startMs < m_endMs;
    // A player made ready at this clip's start, while the previous clip played, needs no seek.
    if (!m_videos || !m_videos->takePreroll(index, m_startMs))
        m_native->seekTo(seekTargetWithin(m_native->state(), m_startMs));
    m_native->play();
    m_clipTimer->start(kNativeTick, [this] { tick(); });
    if (m_videos)
        prerollAfter(index);
}

// The native player answers at once, YouTube through a callback. The timer goes on during a pause
// and its ticks do nothing, so resuming needs no restart.
void ClipPlaylist::tick()
{
    if (m_paused)
        return;
    if (!m_youtube) {
        if (m_native) {
            const VideoPlayerState state = m_native->state();
            onPosition(double(state.positionMs), state.ended);
        }
        return;
    }
    // The answer may come after the screen has closed and the playlist is gone, hence the guarded
    // pointer.
    QPointer<ClipPlaylist> self(this);
    const int serial = m_clipSerial;
    m_youtube->currentTime([self, serial](std::optional<double> seconds) {
        // A failed question ends the tick; so does an answer about an earlier clip or a pause.
        if (!self || !seconds || serial != self->m_clipSerial || self->m_paused)
            return;
        self->onPosition(*seconds * 1000.0);
    });
}

// Going from 50 000 back to a clip of 10 000 to 26 000, the first tick may still read 50 000: with
// the seek pending it is ignored, or the new clip would end at once. A reading of 11 000 clears
// the flag, and from then on 26 000 or more ends the clip. A video that reports its end closes the
// clip even with the seek pending.
void ClipPlaylist::onPosition(double positionMs, bool videoEnded)
{
    // The end of the video ends the clip: its last frame's time falls short of the duration, and
    // a clip may run past the end.
    const bool atEnd = positionMs >= double(m_endMs) || videoEnded;
    if (m_seekPending) {
        if (atEnd && !videoEnded)
            return;
        m_seekPending = false;
    }
    positionRead(positionMs);
    if (!atEnd)
        return;
    if (hasNext())
        playClip(m_index + 1);
    else
        finish();
}

// Reached after the last clip, when no playable clip is left, and when a seek is refused. The
// index stays, so replayCurrent() can start that clip again.
void ClipPlaylist::finish()
{
    m_clipTimer->stop();
    if (m_youtube)
        m_youtube->pause();
    else if (m_native)
        m_native->pause();
    m_paused = true;
    m_finished = true;
    emit changed();
}

void ClipPlaylist::next()
{
    if (hasNext())
        playClip(m_index + 1);
}

// Steps back over clips that cannot play: from 2, with 1 unplayable, it goes to 0. When none
// before can play, the current clip goes on undisturbed.
void ClipPlaylist::prev()
{
    int index = m_index - 1;
    while (index > 0 && unplayable(index))
        --index;
    // On the first clip the index is -1 here: the range test must come first, as unplayable()
    // would look that clip up.
    if (index >= 0 && !unplayable(index))
        playClip(index);
}

void ClipPlaylist::replayCurrent()
{
    playClip(m_index);
}

void ClipPlaylist::togglePause()
{
    // The clip timer is left as it is: after the last clip it is gone, so the video runs on.
    m_paused = !m_paused;
    emit changed();
    if (m_youtube) {
        if (m_paused)
            m_youtube->pause();
        else
            m_youtube->play();
    } else if (m_native) {
        if (m_paused)
            m_native->pause();
        else
            m_native->play();
    }
}

void ClipPlaylist::close()
{
    if (m_youtube)
        m_youtube->pause();
    else if (m_native)
        m_native->pause();
}

// The base is initialised before the members, so the events are counted before they are moved
// from.
HighlightsPlaylist::HighlightsPlaylist(PlaylistPlayer player, QList<MatchEvent> events, QList<HighlightLook> looks,
                                       PlaylistTimerFactory timers)
    : ClipPlaylist(std::move(player), int(events.size()), std::move(timers)), m_events(std::move(events)),
      m_looks(std::move(looks))
{
    Q_ASSERT(m_looks.size() == m_events.size());
}

QString HighlightsPlaylist::subtitle() const
{
    if (seekRefused())
        return kPlaylistsNeedRecordedVideo;
    const QString position =
        QStringLiteral("Action %1 / %2").arg(QString::number(currentIndex() + 1), QString::number(count()));
    if (!videos())
        return position;
    QStringList parts{videos()->sourceOf(currentIndex()).label, position, m_note, videoNotice()};
    // Drops the label, note or notice that is empty, so that no separator stands alone.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" \u00b7 "));
}

ClipPlaylist::Window HighlightsPlaylist::windowAt(int index) const
{
    const qint64 p = m_events[index].videoPositionMs().value_or(0);
    if (isYoutube())
        return {std::llround(clipStartSec(p) * 1000.0), std::llround(clipEndSec(p) * 1000.0)};
    return {clipStartMs(p), clipEndMs(p, durationMsAt(index))};
}

SequencesPlaylist::SequencesPlaylist(PlaylistPlayer player, QList<VideoSequence> sequences, AudioDevices *audio,
                                     PlaylistTimerFactory timers)
    : ClipPlaylist(std::move(player), int(sequences.size()), std::move(timers)), m_sequences(std::move(sequences))
{
    if (audio)
        m_audio = audio->createPlayer();
    // No player, whether for want of devices or because none was created, leaves the playlist
    // working without voice notes.
    if (m_audio) {
        connect(m_audio.get(), &AudioPlayer::finished, this, [this] {
            m_voiceNotePlaying = false;
            emit changed();
        });
    }
}

SequencesPlaylist::~SequencesPlaylist() = default;

QString SequencesPlaylist::subtitle() const
{
    if (seekRefused())
        return kPlaylistsNeedRecordedVideo;
    const QString position =
        QStringLiteral("S\u00e9quence %1 / %2").arg(QString::number(currentIndex() + 1), QString::number(count()));
    const std::optional<QString> &note = current().note;
    if (!note || note->isEmpty())
        return position;
    // Both texts go in with one arg() call: a "%2" typed in the note stays as it is instead of
    // taking the position's place.
    return QStringLiteral("%1 \u00b7 %2").arg(*note, position);
}

// The marked end is not capped by the duration: if the video is shorter, the native player's ended
// state closes the clip.
ClipPlaylist::Window SequencesPlaylist::windowAt(int index) const
{
    return {m_sequences[index].startMs, m_sequences[index].endMs};
}

// Runs at the top of playClip(), replays included, while current() is still the sequence being
// left.
void SequencesPlaylist::clipStarting()
{
    if (m_audio)
        m_audio->stop();
    m_voiceNotePlaying = false;
    m_elapsedMs = 0;
}

void SequencesPlaylist::positionRead(double positionMs)
{
    // For a sequence starting at 12 000, a reading of 13 500 gives 1 500.
    m_elapsedMs = std::llround(positionMs) - current().startMs;
    emit changed();
}

void SequencesPlaylist::toggleVoiceNote()
{
    // hasVoiceNote() also guards the dereference of the path below.
    if (!m_audio || !hasVoiceNote())
        return;
    if (m_voiceNotePlaying) {
        m_audio->stop();
        m_voiceNotePlaying = false;
    } else {
        m_audio->play(*current().audioNotePath);
        m_voiceNotePlaying = true;
    }
    emit changed();
}

} // namespace velorix
