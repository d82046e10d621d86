// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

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

// An embedded YouTube player, where the platform has one. Its questions answer later, in
// seconds (0 while unknown), or with nothing when the question failed.
class YoutubePlayer : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(std::optional<double>)>;

    ~YoutubePlayer() override = default;

    // Loads the video of this 11-character id; it then loads and starts by itself.
    virtual void loadVideo(const QString &videoId) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(double seconds) = 0;
    virtual void currentTime(Answer answer) = 0;
    virtual void duration(Answer answer) = 0;
    virtual void exitFullScreen() = 0;

signals:
    // The embedded page entered or left full screen.
    void fullScreenChanged();

protected:
    explicit YoutubePlayer(QObject *parent = nullptr) : QObject(parent) {}
};

class YoutubePlayerFactory {
public:
    virtual ~YoutubePlayerFactory() = default;
    virtual std::unique_ptr<YoutubePlayer> create() = 0;
};

// Where a camera looks. A desktop's cameras (USB, capture cards) say nothing of it: External.
enum class CameraFacing { Back, Front, External };

struct CameraDescription {
    QString id;   // what the camera service knows it by
    QString name; // as the system names it, for the log
    CameraFacing facing = CameraFacing::External;
    bool operator==(const CameraDescription &) const = default;
};

// A camera failure. An error of the camera service has a code and may have a description; any
// other failure (a time-out, a file that cannot be written) has only its text.
struct CameraError {
    QString code;        // empty: not an error of the camera service
    QString description; // the service's description, or the text of another failure

    static CameraError service(const QString &code, const QString &description = {}) { return {code, description}; }
    static CameraError other(const QString &text) { return {QString(), text}; }
    bool isServiceError() const { return !code.isEmpty(); }
    bool operator==(const CameraError &) const = default;
};

// Codes the match screen tells apart; a service may report others.
namespace camera_codes {
inline const QString kNoCamera = QStringLiteral("no_camera");
inline const QString kAccessDenied = QStringLiteral("CameraAccessDenied");
inline const QString kAccessDeniedWithoutPrompt = QStringLiteral("CameraAccessDeniedWithoutPrompt");
inline const QString kAccessRestricted = QStringLiteral("CameraAccessRestricted");
inline const QString kAudioAccessDenied = QStringLiteral("AudioAccessDenied");
} // namespace camera_codes

// How finely a camera films. High is what a match is filmed in (1280 × 720 here).
enum class CameraResolution { Medium, High };

// One camera, opened for the match: its preview, and one recording at a time that can be paused
// and resumed, the paused time left out of the file.
//
// The asynchronous steps answer exactly once, on the thread that asked, never before returning,
// and never once release() ran or the controller is gone. A controller may be released or destroyed
// from inside one of its own answers.
class CameraController : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<CameraError>)>;
    // The recorded file, or why there is none.
    struct Recorded {
        QString filePath;
        std::optional<CameraError> error;
    };
    using Stopped = std::function<void(Recorded)>;

    ~CameraController() override = default;

    // Opens the camera and starts its preview.
    virtual void initialize(Done done) = 0;
    virtual bool isInitialized() const = 0;
    // The latest picture of the preview; null until the first one. previewChanged() tells a new one.
    virtual QImage previewFrame() const = 0;
    // Width over height of what the camera films; 0 while unknown.
    virtual double aspectRatio() const = 0;

    virtual void startRecording(Done done) = 0;
    // Each returns false when the camera refused.
    virtual bool pauseRecording() = 0;
    virtual bool resumeRecording() = 0;
    // Ends the recording and finishes its file so that it plays everywhere.
    virtual void stopRecording(Stopped done) = 0;
    // Lets the camera go at once: a recording still running is ended without an answer (its file
    // finished where that can be done quickly), nothing of the camera keeps running afterwards.
    virtual void release() = 0;

signals:
    void previewChanged();

protected:
    explicit CameraController(QObject *parent = nullptr) : QObject(parent) {}
};

// The cameras of the device, and a controller for one of them.
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual QList<CameraDescription> availableCameras() = 0;
    // The same list, found without holding up the calling thread where that takes long (a first
    // start of the media framework scans all its plugins), and handed to `found` on that thread.
    // Never answers once the service is gone. By default at once, with availableCameras().
    virtual void findCameras(std::function<void(QList<CameraDescription>)> found) { found(availableCameras()); }
    virtual std::unique_ptr<CameraController> createController(const CameraDescription &camera,
                                                               CameraResolution resolution, bool withAudio) = 0;
};

// Turns a capture file, whole or cut short by a crash, into the match's MP4 without encoding
// it again. A capture cut short keeps everything up to its last complete second or so. A
// camera service that records through capture files implements it too.
class CaptureFinisher {
public:
    struct Finished {
        qint64 durationMs = 0;        // of the finished file
        std::optional<QString> error; // set: nothing was written at the target
    };
    using Progress = std::function<void(int percent)>;
    using Done = std::function<void(Finished)>;

    virtual ~CaptureFinisher() = default;
    // Where the cameras write their recordings until a match takes them.
    virtual QString captureFolder() const = 0;
    // Works in the background; `progress` and `done` answer on the thread that asked, never before
    // returning and never once the finisher is gone. A failure leaves no file at `target`.
    virtual void finish(const QString &capture, const QString &target, Progress progress, Done done) = 0;
};

// A camera controller that records into a capture file readable whatever becomes of the process.
class CaptureFileSource {
public:
    virtual ~CaptureFileSource() = default;
    // The file the running recording is written to; empty when nothing records.
    virtual QString recordingFile() const = 0;
    // The recording ended by itself (the camera gone or failing, the disk full): what was kept
    // (its file, whole up to the fault, or an error when there is none) and whether the disk was
    // full. Called once, on the controller's thread, for the running recording only.
    using Lost = std::function<void(CameraController::Recorded kept, bool diskFull)>;
    virtual void setRecordingLostHandler(Lost lost) = 0;
};

} // namespace velorix
