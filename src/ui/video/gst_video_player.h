// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/video_ports.h"
#include "ui/video/gst_handles.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <optional>
#include <set>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
typedef struct _GstBus GstBus;

namespace velorix {

// The video player on GStreamer: a playbin whose pictures go, scaled to the size shown and
// converted to 32-bit RGB, into an appsink; the sound goes to the system's output (nowhere when
// the machine has none), its pitch kept at any speed. The bus and the frames are handed to the
// Qt thread; nothing of GStreamer outlives the player.
class GstVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    // A source that is not an absolute URL (empty, no scheme) makes initialize() fail.
    explicit GstVideoPlayer(const QUrl &source, QObject *parent = nullptr);
    ~GstVideoPlayer() override;

    void initialize(std::chrono::milliseconds timeLimit) override;
    VideoPlayerState state() const override { return m_state; }
    void play() override;
    void pause() override;
    void seekTo(qint64 positionMs) override;
    void scrubTo(qint64 positionMs) override;
    void stepFrame(bool forward) override;
    void setRate(double rate) override;
    VideoFrame latestFrame() const override;
    void setFrameSize(const QSize &size) override;

    QUrl source() const { return m_source; }

private:
    struct Seek {
        qint64 positionNs; // stream time
        bool exact;
    };

    static int onSyncMessage(GstBus *bus, GstMessage *message, void *self);
    static int onSample(GstElement *sink, void *self, bool preroll);
    static void onElementAdded(GstElement *bin, GstElement *subBin, GstElement *element, void *self);
    std::optional<qint64> knownFrameStart(qint64 ptsNs);
    void open();
    void drainBus();
    void handle(GstMessage *message);
    void takeFrame();
    void dropPendingFrame();
    void onOpened();
    void onAsyncDone();
    void onEnd();
    void startSeek(const Seek &seek);
    void requestSeek(const Seek &seek);
    void applyWantedState();
    bool playingWanted() const;
    void sendStep();
    void refreshPosition();
    void applyFrameSize();
    qint64 frameDurationNs() const;
    void fail(const QString &description, bool timedOut, const QString &engineDetail = {});
    template <typename F> void update(F change);

    QUrl m_source;
    GstObjectHandle<GstElement> m_pipeline;
    GstElement *m_videoBin = nullptr;
    GstElement *m_scaleCaps = nullptr;
    GstElement *m_flip = nullptr; // turns the picture as the stream's orientation says
    GstElement *m_videoSink = nullptr;
    QTimer m_openTimer;
    QTimer m_positionTimer;
    QTimer m_stallTimer;                // network streams: no new picture while playing is an interruption
    QElapsedTimer m_sinceFrame;         // since the latest picture, or since playing was last not wanted
    QElapsedTimer m_sinceBufferingRose; // network streams: since more came into the buffer
    int m_bufferingPercent = 100;
    bool m_bufferingStalled = false; // nothing more came for a while: what is buffered plays
    bool m_initializeCalled = false;
    VideoPlayerState m_state;

    // What the coach asked for, which the pipeline reaches in its own time.
    bool m_wantPlaying = false;
    bool m_ended = false;
    bool m_asyncPending = false; // a state change or a seek not done yet
    std::optional<Seek> m_pendingSeek;
    QSize m_frameSize;
    bool m_quarterTurned = false;     // the picture is shown turned by a quarter
    quint64 m_serialAtSeek = 0;       // the latest frame when the latest seek was asked for
    bool m_positionFromFrame = false; // the next frame says where the video stands (a step on)
    bool m_stepSent = false;          // a step on is under way, its frame still to come
    int m_stepsWanted = 0;            // steps on asked for meanwhile, or while a seek lands
    qint64 m_frameDurationNs = 0;     // from the stream's declared rate; 0 when unknown or absurd
    qint64 m_frameStreamNs = -1;      // the stream time of the frame shown
    qint64 m_seekTargetNs = -1;       // the latest seek's target until its frame comes
    qint64 m_exactTargetNs = -1;      // an exact seek's target, once sent, until its frame comes
    int m_flushesWanted = 0;          // frames from before the latest seek's flush are not shown

    // Handed over from the streaming threads.
    QMutex m_sampleMutex;
    GstSampleHandle m_sample;
    int m_sampleFlushes = 0; // how many flushes had reached the sink when m_sample came
    std::atomic<int> m_flushes{0};
    // Where the frames that reached the video decoder start, as the file says: a decoder's output
    // comes cut to an exact seek's target, or is dropped when the frame rate declared gives it
    // a length that ends before the target (a variable rate declared as 1000/1 or more).
    QMutex m_startsMutex;
    std::set<qint64> m_frameStarts;
    std::atomic<bool> m_frameQueued{false};
    std::atomic<bool> m_busQueued{false};

    VideoFrame m_frame;
};

// Players on GStreamer: a file path becomes a file URL; an address is taken as typed (trimmed).
class GstVideoPlayerFactory final : public VideoPlayerFactory {
public:
    std::unique_ptr<VideoPlayer> createForFile(const QString &path) override;
    std::unique_ptr<VideoPlayer> createForUrl(const QString &url) override;
};

} // namespace velorix
