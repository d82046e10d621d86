// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/clip_videos.h"

namespace velorix {

// Holds the players for clips taken from several video files, one per path, shared by the clips of
// that file. keepOnly() decides which files stay open; opening ends later in onChanged(), which
// reports opened() once or openFailed(). preroll() records where a waiting player should stand,
// seekPreroll() sends it there as soon as it can, and takePreroll() tells the caller whether its
// own seek can be left out. Failed paths are remembered and not tried again.
QString videoSkippedMessage(const QString &label)
{
    return QStringLiteral("La vid\u00e9o de %1 ne s'ouvre pas : ses actions sont pass\u00e9es.").arg(label);
}

ClipVideos::ClipVideos(VideoPlayerFactory &factory, QList<ClipSource> sources, std::chrono::milliseconds openLimit)
    : m_factory(factory), m_sources(std::move(sources)), m_openLimit(openLimit)
{
}

ClipVideos::~ClipVideos() = default;

VideoPlayer *ClipVideos::playerFor(int clip) const
{
    const auto found = m_videos.find(m_sources[clip].path);
    if (found == m_videos.end() || !found->second.player || !found->second.player->state().initialized)
        return nullptr;
    return found->second.player.get();
}

// The entry returned may have no player, when the path has failed now or before: callers must
// check.
ClipVideos::Video &ClipVideos::open(const QString &path)
{
    Video &video = m_videos[path];
    if (video.player || m_failed.contains(path))
        return video;
    video.player = m_factory.createForFile(path);
    if (!video.player) {
        m_failed.insert(path);
        return video;
    }
    // Connected before initialize(), so that no state change of the opening is missed.
    connect(video.player.get(), &VideoPlayer::changed, this, [this, path] { onChanged(path); });
    video.player->initialize(m_openLimit);
    return video;
}

void ClipVideos::onChanged(const QString &path)
{
    const auto found = m_videos.find(path);
    if (found == m_videos.end() || !found->second.player)
        return;
    Video &video = found->second;
    const VideoPlayerState state = video.player->state();
    if (state.hasError() && !state.initialized) {
        // Later: this runs inside the player's own signal.
        video.player.release()->deleteLater();
        // Recorded before openFailed() goes out: a handler that calls keepOnly() from there must
        // not open the file again.
        m_failed.insert(path);
        QString label = path;
        for (const ClipSource &s : std::as_const(m_sources)) {
            if (s.path == path) {
                label = s.label;
                break;
            }
        }
        emit openFailed(path, videoSkippedMessage(label));
        // `video` is not touched after the signal: a handler may have called keepOnly(), which
        // erases entries.
        return;
    }
    if (!state.initialized)
        return;
    seekPreroll(video);
    if (!video.announced) {
        // changed() comes with later state changes too; this keeps opened() to a single time per
        // opened player.
        video.announced = true;
        emit opened(path);
    }
}

// Called again on each changed(), until the player is initialized and no longer playing; then it
// seeks once.
void ClipVideos::seekPreroll(Video &video)
{
    const VideoPlayerState state = video.player->state();
    if (!video.prerollMs || video.prerollSought || !state.initialized || state.playing)
        return;
    // Set before the seek, so that a changed() raised by it does not seek again.
    video.prerollSought = true;
    video.player->seekTo(seekTargetWithin(state, *video.prerollMs));
}

// Closes before it opens, so players no longer wanted do not add to the new ones. Indexes out of
// range are passed over: the playlist gives count() as the next clip when there is none.
void ClipVideos::keepOnly(const QList<int> &clips)
{
    QSet<QString> kept;
    for (const int clip : clips) {
        if (clip >= 0 && clip < count())
            kept.insert(m_sources[clip].path);
    }
    for (auto it = m_videos.begin(); it != m_videos.end();) {
        if (kept.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.player)
            it->second.player.release()->deleteLater(); // the caller may be inside its signal
        it = m_videos.erase(it);
    }
    for (const int clip : clips) {
        if (clip >= 0 && clip < count())
            open(m_sources[clip].path); // the current clip's first
    }
}

void ClipVideos::preroll(int clip, qint64 startMs)
{
    Video &video = open(m_sources[clip].path);
    if (!video.player)
        return;
    video.prerollMs = startMs;
    video.prerollSought = false;
    // A player just left pauses in its own time: its seek waits for that.
    seekPreroll(video);
}

// True when the seek was sent for exactly this start and the player is not playing: prepared for
// 42 000, a request for 42 000 needs no seek, one for 0 does.
bool ClipVideos::takePreroll(int clip, qint64 startMs)
{
    const auto found = m_videos.find(m_sources[clip].path);
    if (found == m_videos.end() || !found->second.player)
        return false;
    Video &video = found->second;
    const bool standsThere = video.prerollSought && video.prerollMs == startMs && !video.player->state().playing;
    // Cleared whatever the answer: a request left waiting would be carried out at the next pause
    // and move the clip being watched.
    video.prerollMs.reset();
    video.prerollSought = false;
    return standsThere;
}

} // namespace velorix
