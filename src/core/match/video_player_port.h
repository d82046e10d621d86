#pragma once

#include <QObject>
#include <QString>
#include <chrono>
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

    bool hasError() const { return !errorDescription.isEmpty(); }
    bool operator==(const VideoPlayerState &) const = default;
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
    // The caller keeps the position within zero and the duration where that matters.
    virtual void seekTo(qint64 positionMs) = 0;

signals:
    // Emitted on every change of state().
    void changed();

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
