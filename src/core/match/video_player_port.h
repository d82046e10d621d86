// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <chrono>
#include <iterator>
#include <memory>

namespace velorix {

// How long the match screen waits for a video to open before giving up.
inline constexpr std::chrono::milliseconds kVideoOpenTimeLimit{12000};

// What a video player shows at one instant. Read it at any time through VideoPlayer::state().
struct VideoPlayerState {
    // The media is open. Its duration is known then, except for a live stream, which has none (0).
    bool initialized = false;
    bool playing = false;
    // Playback waits for data (a network stream filling its buffer).
    bool buffering = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    // Width over height of the picture; 0 while no picture size is known.
    double aspectRatio = 0.0;
    // Empty while all is well. Set once, when opening fails (initialized stays false) or when playback
    // fails after opening (initialized stays true); the player is dead from then on.
    QString errorDescription;
    // The error is the time limit of initialize() running out, not a refusal of the media.
    bool timedOut = false;
    // The playback speed, 1 for normal speed.
    double rate = 1.0;
    // Playback stopped at the real end of the media, on its last frame (whose time may fall short of
    // the duration). The next seek clears it.
    bool ended = false;

    bool hasError() const { return !errorDescription.isEmpty(); }
    bool operator==(const VideoPlayerState &) const = default;
};

// The playback speeds a coach can pick, slowest first.
inline constexpr double kPlaybackRates[] = {0.25, 0.5, 1.0, 2.0};

// The speed after `rate` in kPlaybackRates, back to the slowest after the fastest.
inline double nextPlaybackRate(double rate)
{
    for (std::size_t i = 0; i + 1 < std::size(kPlaybackRates); ++i) {
        if (rate < kPlaybackRates[i + 1] - 1e-9)
            return kPlaybackRates[i + 1];
    }
    return kPlaybackRates[0];
}

// A decoded picture of the video and the time it shows. The image is null before the first one.
struct VideoFrame {
    QImage image;
    qint64 positionMs = 0;
    // Counts the frames delivered by the player, so a view can tell a new frame from the one it shows.
    quint64 serial = 0;
    // The frame is from before the latest seek: still the picture to show, but not of the new place.
    bool stale = false;
};

// `positionMs` kept within the video: not before its start, nor past its end when it has one (a
// live stream has none).
inline qint64 seekTargetWithin(const VideoPlayerState &state, qint64 positionMs)
{
    if (positionMs < 0)
        return 0;
    return state.durationMs > 0 && positionMs > state.durationMs ? state.durationMs : positionMs;
}

// A player of one local file or one network (HLS) address. One instance per opened source: to open
// another, destroy this one and create a new one. Destruction releases everything; do not destroy
// a player from inside its own changed() signal (defer it with deleteLater or a queued call).
class VideoPlayer : public QObject {
    Q_OBJECT
public:
    ~VideoPlayer() override = default;

    // Starts opening the media. The outcome shows in the state and is announced by changed():
    // `initialized`, or an `errorDescription` (with `timedOut` when `timeLimit` ran out first).
    // Never completes before returning, so a listener connected just after the call hears it.
    virtual void initialize(std::chrono::milliseconds timeLimit) = 0;

    virtual VideoPlayerState state() const = 0;

    // Asynchronous: `playing` changes when the player has done it.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Shows the exact frame at `positionMs`; a position past the end shows the last frame.
    virtual void seekTo(qint64 positionMs) = 0;
    // The key frame nearest to `positionMs`: cheaper, for following a drag. Ends with seekTo.
    virtual void scrubTo(qint64 positionMs) { seekTo(positionMs); }
    // While paused: the next frame (`forward`) or the previous one. Nothing while playing.
    virtual void stepFrame(bool forward) = 0;
    // Plays at `rate` times the normal speed, the sound's pitch kept; kept across seeks.
    virtual void setRate(double rate) = 0;

    // The latest frame, for the views that paint it.
    virtual VideoFrame latestFrame() const { return {}; }
    // The size in pixels the views show the picture at: frames are scaled to it by the player.
    // An empty size asks for the video's own size.
    virtual void setFrameSize(const QSize &size) { Q_UNUSED(size); }

signals:
    // Emitted on every change of state().
    void changed();
    // A new frame is available through latestFrame().
    void frameChanged();
    // The media refused a seek to `positionMs` (a live stream): the picture stays where it was.
    void seekRefused(qint64 positionMs);

protected:
    explicit VideoPlayer(QObject *parent = nullptr) : QObject(parent) {}
};

// Makes the players; the match screen asks for one each time it opens a video.
class VideoPlayerFactory {
public:
    virtual ~VideoPlayerFactory() = default;
    virtual std::unique_ptr<VideoPlayer> createForFile(const QString &path) = 0;
    // `url` as the user typed it: it may be anything, and the player reports what it cannot open.
    virtual std::unique_ptr<VideoPlayer> createForUrl(const QString &url) = 0;
};

// The full-screen view of the match video. It borrows the player: it never pauses nor destroys it.
class FullscreenVideoPort {
public:
    virtual ~FullscreenVideoPort() = default;
    virtual void showFullscreenVideo(VideoPlayer &player) = 0;
};

} // namespace velorix
