#pragma once

#include "core/match/ports.h"
#include "core/match/video_player_port.h"
#include "core/model/match_state.h"

#include <functional>
#include <memory>

namespace velorix {

// The match video: opening the file or the stream of the match, where it stands, the
// playback controls and the keys that step through it. One player at a time.
class VideoPart final {
public:
    struct Ports {
        MessagePort &messages;
        VideoPlayerFactory *players; // none: this platform plays no video
        FilePicker *files;
    };
    VideoPart(MatchState &s, Ports p, std::function<void()> changed);
    ~VideoPart();

    // Called once a video opened, to write the autosave (set by the owner once the autosave exists).
    void setPersist(std::function<void()> persist) { m_persist = std::move(persist); }

    // Opens the video of the current mode: the stream address in live-stream mode, else
    // `forcedLocalPath` or a file the user picks.
    void _initVideo(const std::optional<QString> &forcedLocalPath = std::nullopt);
    void _onVideoPlayerEvent();

    // The position an event recorded now is tied to; none without a ready video.
    std::optional<qint64> _currentVideoPositionMs() const;
    bool _videoSeekAvailable() const;
    void _toggleVideoPlayback();
    void _rewindVideo10s();
    void _stepVideo(qint64 stepMs);
    // Left and Right step the video (1 s; Shift 5 s; Alt 100 ms, Alt winning); true when handled.
    bool _handleVideoSeekKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

    VideoPlayer *player() const { return m_player.get(); }
    bool connecting() const { return m_connecting; }
    void pauseVideo();
    void dismissVideoWarning();

private:
    bool ready() const { return m_player && m_player->state().initialized; }
    void onOpeningChanged();
    void seekWithin(qint64 positionMs);

    MatchState &m_s;
    Ports m_p;
    std::function<void()> m_changed;
    std::function<void()> m_persist;
    std::unique_ptr<VideoPlayer> m_player;  // the match video player once it opened
    std::unique_ptr<VideoPlayer> m_opening; // the one being opened
    bool m_connecting = false;
    bool m_failureReported = false;
};

inline constexpr quint32 kVideoErrorRed = 0xFFD32F2F;

} // namespace velorix
