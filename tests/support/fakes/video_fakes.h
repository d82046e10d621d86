// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scripted video player and its factory, for tests of whatever drives a player. The test plays
// the media's part (finishOpening, failPlayback...) and reads back what was asked of the player.
// Besides: scripted cameras, an embedded YouTube player and the full-screen view.

#include "core/ports/video_ports.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace velorix::testing {

// Not a Q_OBJECT of its own (it adds no signal), so test programs need no moc for it.
class FakeVideoPlayer final : public VideoPlayer {
public:
    explicit FakeVideoPlayer(QString source) : source(std::move(source)) {}

    void initialize(std::chrono::milliseconds timeLimit) override { initializeLimits.push_back(timeLimit); }
    VideoPlayerState state() const override { return m_state; }
    void play() override
    {
        calls << QStringLiteral("play");
        update([](VideoPlayerState &s) { s.playing = true; });
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        update([](VideoPlayerState &s) { s.playing = false; });
    }
    void seekTo(qint64 positionMs) override
    {
        calls << QStringLiteral("seek:%1").arg(positionMs);
        seeks.push_back(positionMs);
        update([positionMs](VideoPlayerState &s) {
            s.positionMs = positionMs;
            s.ended = false;
        });
    }

    void scrubTo(qint64 positionMs) override
    {
        calls << QStringLiteral("scrub:%1").arg(positionMs);
        scrubs.push_back(positionMs);
        update([positionMs](VideoPlayerState &s) { s.positionMs = positionMs; });
    }
    void stepFrame(bool forward) override
    {
        calls << (forward ? QStringLiteral("step:+1") : QStringLiteral("step:-1"));
    }
    void setRate(double rate) override
    {
        calls << QStringLiteral("rate:%1").arg(rate);
        update([rate](VideoPlayerState &s) { s.rate = rate; });
    }

    // The media's side.
    void finishOpening(qint64 durationMs, double aspectRatio = 16.0 / 9.0)
    {
        update([&](VideoPlayerState &s) {
            s.initialized = true;
            s.durationMs = durationMs;
            s.aspectRatio = aspectRatio;
        });
    }
    void failOpening(const QString &description)
    {
        update([&](VideoPlayerState &s) { s.errorDescription = description; });
    }
    void timeOut()
    {
        update([](VideoPlayerState &s) {
            s.errorDescription = QStringLiteral("time limit");
            s.timedOut = true;
        });
    }
    void failPlayback(const QString &description)
    {
        update([&](VideoPlayerState &s) {
            s.errorDescription = description;
            s.playing = false;
        });
    }
    void setPosition(qint64 positionMs)
    {
        update([positionMs](VideoPlayerState &s) { s.positionMs = positionMs; });
    }
    // A live stream's answer to a seek.
    void refuseSeek(qint64 positionMs) { emit seekRefused(positionMs); }
    // The end of the media, on its last frame at `lastFrameMs`.
    void reachEnd(qint64 lastFrameMs)
    {
        update([lastFrameMs](VideoPlayerState &s) {
            s.positionMs = lastFrameMs;
            s.playing = false;
            s.ended = true;
        });
    }

    const QString source;
    std::vector<std::chrono::milliseconds> initializeLimits;
    QStringList calls;          // "play", "pause", "seek:{ms}", "scrub:{ms}", "step:±1", "rate:{r}" in call order
    std::vector<qint64> seeks;  // exact seeks
    std::vector<qint64> scrubs; // key-frame seeks

private:
    template <typename F> void update(F change)
    {
        VideoPlayerState next = m_state;
        change(next);
        if (next == m_state)
            return;
        m_state = next;
        emit changed();
    }

    VideoPlayerState m_state;
};

class FakeVideoPlayerFactory final : public VideoPlayerFactory {
public:
    std::unique_ptr<VideoPlayer> createForFile(const QString &path) override
    {
        created << QStringLiteral("file:") + path;
        return make(path);
    }
    std::unique_ptr<VideoPlayer> createForUrl(const QString &url) override
    {
        created << QStringLiteral("url:") + url;
        return make(url);
    }

    QStringList created; // "file:{path}" or "url:{address}", in order
    // The latest player made; null once its owner destroyed it.
    QPointer<FakeVideoPlayer> last;

private:
    std::unique_ptr<VideoPlayer> make(const QString &source)
    {
        auto player = std::make_unique<FakeVideoPlayer>(source);
        last = player.get();
        return player;
    }
};

// Cameras whose every asynchronous step waits until the test answers it. Calls of all its
// controllers are recorded in `calls`.
class FakeCameraService;
class FakeCameraController final : public CameraController, public CaptureFileSource {
public:
    explicit FakeCameraController(FakeCameraService &service) : m_service(service) {}
    void initialize(Done done) override;
    bool isInitialized() const override { return initialized; }
    QImage previewFrame() const override { return frame; }
    double aspectRatio() const override { return 16.0 / 9.0; }
    void startRecording(Done done) override;
    bool pauseRecording() override;
    bool resumeRecording() override;
    void stopRecording(Stopped done) override;
    void release() override;

    // Each answers the step waiting, as the camera would.
    void answerInit(std::optional<CameraError> error = {})
    {
        initialized = !error;
        answer(m_initDone, error);
    }
    void answerStart(std::optional<CameraError> error = {}) { answer(m_startDone, error); }
    void answerStop(const Recorded &recorded)
    {
        Stopped done = std::move(m_stopDone);
        m_stopDone = nullptr;
        if (done)
            done(recorded);
    }
    QString recordingFile() const override { return {}; }
    void setRecordingLostHandler(Lost lost) override { m_lost = std::move(lost); }
    // The recording ends by itself, as when the camera is unplugged or the disk fills.
    void loseRecording(const Recorded &kept, bool diskFull = false)
    {
        Lost lost = std::move(m_lost);
        m_lost = nullptr;
        if (lost)
            lost(kept, diskFull);
    }
    bool waitingForInit() const { return bool(m_initDone); }
    bool waitingForStop() const { return bool(m_stopDone); }

    bool initialized = false;
    bool released = false;
    QImage frame;

private:
    static void answer(Done &pending, std::optional<CameraError> error)
    {
        Done done = std::move(pending);
        pending = nullptr;
        if (done)
            done(error);
    }
    FakeCameraService &m_service;
    Done m_initDone;
    Done m_startDone;
    Stopped m_stopDone;
    Lost m_lost;
};

class FakeCameraService final : public CameraService {
public:
    QList<CameraDescription> availableCameras() override { return cameras; }
    // With `answerLater`, the search waits for answerFind, as a slow start of the media framework would.
    void findCameras(std::function<void(QList<CameraDescription>)> found) override
    {
        if (answerLater)
            pendingFind = std::move(found);
        else
            found(cameras);
    }
    void answerFind() { std::exchange(pendingFind, nullptr)(cameras); }
    bool answerLater = false;
    std::function<void(QList<CameraDescription>)> pendingFind;
    std::unique_ptr<CameraController> createController(const CameraDescription &camera, CameraResolution resolution,
                                                       bool withAudio) override
    {
        created << camera;
        calls << QStringLiteral("create:%1|%2|%3")
                     .arg(camera.id,
                          resolution == CameraResolution::High ? QStringLiteral("high") : QStringLiteral("medium"),
                          withAudio ? QStringLiteral("audio") : QStringLiteral("mute"));
        auto controller = std::make_unique<FakeCameraController>(*this);
        last = controller.get();
        return controller;
    }
    QList<CameraDescription> cameras{{QStringLiteral("usb0"), QStringLiteral("USB"), CameraFacing::External}};
    QList<CameraDescription> created;
    QPointer<FakeCameraController> last;
    QStringList calls;
    bool accept = true; // pause and resume
};

inline void FakeCameraController::initialize(Done done)
{
    m_service.calls << QStringLiteral("initialize");
    m_initDone = std::move(done);
}

inline void FakeCameraController::startRecording(Done done)
{
    m_service.calls << QStringLiteral("start");
    m_startDone = std::move(done);
}

inline bool FakeCameraController::pauseRecording()
{
    m_service.calls << QStringLiteral("pause");
    return m_service.accept;
}

inline bool FakeCameraController::resumeRecording()
{
    m_service.calls << QStringLiteral("resume");
    return m_service.accept;
}

inline void FakeCameraController::stopRecording(Stopped done)
{
    m_service.calls << QStringLiteral("stop");
    m_stopDone = std::move(done);
}

inline void FakeCameraController::release()
{
    m_service.calls << QStringLiteral("release");
    released = true;
    m_initDone = nullptr; // a released camera answers nothing
    m_startDone = nullptr;
    m_stopDone = nullptr;
    m_lost = nullptr;
}

// An embedded YouTube player whose questions wait until the test answers them.
class FakeYoutubePlayer final : public YoutubePlayer {
public:
    void loadVideo(const QString &videoId) override { calls << QStringLiteral("load:") + videoId; }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void seekTo(double seconds) override { calls << QStringLiteral("seek:%1").arg(seconds); }
    void currentTime(Answer answer) override { timeQuestions.push_back(std::move(answer)); }
    void duration(Answer answer) override { durationQuestions.push_back(std::move(answer)); }
    void exitFullScreen() override { calls << QStringLiteral("exitFullScreen"); }

    // Answers the oldest waiting question of each kind (nothing: the question fails).
    void answerTime(std::optional<double> seconds) { answer(timeQuestions, seconds); }
    void answerDuration(std::optional<double> seconds) { answer(durationQuestions, seconds); }
    void enterFullScreen() { emit fullScreenChanged(); }

    QStringList calls;
    std::deque<Answer> timeQuestions;
    std::deque<Answer> durationQuestions;

private:
    static void answer(std::deque<Answer> &questions, std::optional<double> seconds)
    {
        if (questions.empty())
            return;
        Answer a = std::move(questions.front());
        questions.pop_front();
        a(seconds);
    }
};

class FakeYoutubeFactory final : public YoutubePlayerFactory {
public:
    std::unique_ptr<YoutubePlayer> create() override
    {
        auto player = std::make_unique<FakeYoutubePlayer>();
        last = player.get();
        ++created;
        return player;
    }
    QPointer<FakeYoutubePlayer> last;
    int created = 0;
};

class FakeFullscreen final : public FullscreenVideoPort {
public:
    void showFullscreenVideo(VideoPlayer &player) override { shownWith.push_back(&player); }
    std::vector<VideoPlayer *> shownWith;
};

} // namespace velorix::testing
