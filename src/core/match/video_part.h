// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/model/match_state.h"
#include "core/ports/file_ports.h"
#include "core/ports/screen_ports.h"
#include "core/ports/video_ports.h"
#include "core/sync/youtube.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace velorix {

// The elapsed time of the camera's recording at `nowMs`: the time since the recording started
// less the time it stood paused, never below 0. It keeps rising during a pause and drops back
// when the recording resumes (the pause is counted then). None before a recording started.
std::optional<qint64> recordingElapsedMs(const MatchState &s, qint64 nowMs);

// The match video: opening the file, the stream or the YouTube video of the match, where it
// stands, the playback controls and the keys that step through it. One player at a time.
class VideoPart final {
public:
    struct Ports {
        MessagePort &messages;
        ScreenPort &screen;
        VideoPlayerFactory *players;     // none: this platform plays no video
        FilePicker *files;               // none: no file can be picked
        YoutubePlayerFactory *youtube;   // none: YouTube is not offered here
        FullscreenVideoPort *fullscreen; // none: no full-screen view
        // In camera mode the position is the recording's elapsed time on this clock.
        const WallClock *clock = nullptr;
    };
    VideoPart(MatchState &s, Ports p, AutosavePart &autosave, std::function<void()> changed);
    ~VideoPart();

    // After a restore: the stream of the live-stream mode when it has an address, else the
    // local file when it is still there.
    void reopenMatchVideo();

    // Opens the video of the current mode: the stream address in live-stream mode, else
    // `forcedLocalPath` or a file the user picks.
    void initVideo(const std::optional<QString> &forcedLocalPath = std::nullopt);
    // "Reconnecter": the stream again, tried for kStreamRetryWindow while it cannot be opened
    // (a relay that comes back serves its stream a few seconds later); then the failure is told.
    void reconnectStream();
    void onVideoPlayerEvent();

    // Opens the video of the YouTube link field, and polls its position every 500 ms.
    void initYoutube();

    // The position an event recorded now is tied to; none without a ready video. Never beyond
    // the video's length (a stream's player may report a little past its end).
    std::optional<qint64> currentVideoPositionMs() const;
    // The picture moves as the match does, so that position is what the coach saw: the match
    // video playing, or the camera recording. (A paused video shows an older moment.)
    bool videoPlaying() const;
    bool videoSeekAvailable() const;
    void toggleVideoPlayback();
    void rewindVideo10s();
    void stepVideo(qint64 stepMs);
    // While the match video is paused: the next frame (`forward`) or the previous one.
    void stepVideoFrame(bool forward);
    // The next playback speed of kPlaybackRates; the match video only, not a live stream.
    void cycleVideoRate();
    // Left and Right step the video (1 s; Shift 5 s; Alt 100 ms, Alt winning); while the match
    // video is paused, "," and "." step one frame back and on. True when handled.
    bool handleVideoSeekKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    void openFullscreenVideo();

    // Positions the video at `positionMs` and makes it play (a jump to an event).
    void seekAndPlay(qint64 positionMs);
    // The length the timeline spans; none while no video with a known length is open.
    std::optional<qint64> timelineDurationMs() const;

    VideoPlayer *player() const { return m_player.get(); }
    // The match video player is open (a file or a stream; never YouTube nor the camera).
    bool playerReady() const { return ready() && !m_match.isYoutubeMode && !m_match.isCameraMode; }
    // The match video player plays a live stream, which has no length and refuses to be sought:
    // clips cannot be played from it.
    bool liveStreamShown() const { return playerReady() && m_player->state().durationMs <= 0; }
    bool connecting() const { return m_connecting; }
    YoutubePlayer *youtubePlayer() const { return m_youtube.get(); }
    const std::optional<QString> &youtubeVideoId() const { return m_youtubeId; }
    bool youtubePollRunning() const { return m_pollTimer.isActive(); }
    // One tick of the YouTube poll; the poll timer runs it every 500 ms.
    void pollYoutube();
    // The end of the match: the video stops, and the YouTube poll with it.
    void pauseVideo();
    // A reset, a restore or another match opened: the players of the match that was there go, so
    // a match never shows another match's video.
    void unloadVideo();
    void dismissVideoWarning();

private:
    bool ready() const { return m_player && m_player->state().initialized; }
    void onOpeningChanged();
    // Whether a stream that failed to open is tried again, kStreamRetryDelay from now.
    bool retryStream() const;
    void seekWithin(qint64 positionMs);

    MatchState &m_match;
    Ports m_ports;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
    std::unique_ptr<VideoPlayer> m_player;  // the match video player once it opened
    std::unique_ptr<VideoPlayer> m_opening; // the one being opened
    bool m_connecting = false;
    bool m_failureReported = false;
    std::optional<qint64> m_retryUntilMs; // a reconnection tries until then (wall clock)
    QTimer m_retryTimer;

    std::unique_ptr<YoutubePlayer> m_youtube;
    std::optional<QString> m_youtubeId;
    YoutubePoll m_poll;
    QTimer m_pollTimer;
};

inline constexpr quint32 kVideoErrorRed = 0xFFD32F2F;
inline constexpr std::chrono::milliseconds kStreamRetryWindow{15000};
inline constexpr std::chrono::milliseconds kStreamRetryDelay{1000};

} // namespace velorix
