// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/video_ports.h"
#include "ui/video/gst_capture_finisher.h"
#include "ui/video/gst_handles.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;
typedef struct _GstMessage GstMessage;

namespace velorix {

// What an error of the camera's pipeline means to the match screen: a device or a microphone the
// user may not open (GStreamer's NOT_AUTHORIZED, or v4l2's EACCES, which it tells only in its
// debug text) is access refused; any other error keeps GStreamer's text. `audioSource`, when
// given, tells the microphone's errors apart.
CameraError cameraErrorOf(GstMessage *message, GstElement *audioSource);

struct GstCameraOptions {
    bool systemCameras = true; // the system's cameras: USB cameras and capture cards (video4linux)
    bool testCamera = false;   // a camera made of a test picture and a tone, for trying camera mode
    // Where recordings are written until the match takes them; empty: the app's cache folder, on
    // the same volume as its data folder as a rule, so that the hand-off is a rename.
    QString recordingDir;
};

// The cameras of the machine on GStreamer; their recordings become the match's MP4 through the
// finisher.
class GstCameraService final : public CameraService, public CaptureFinisher {
public:
    explicit GstCameraService(GstCameraOptions options);
    // A search still under way is waited for; its answer is dropped.
    ~GstCameraService() override;
    QList<CameraDescription> availableCameras() override;
    // GStreamer started and the devices listed on a thread of their own.
    void findCameras(std::function<void(QList<CameraDescription>)> found) override;
    std::unique_ptr<CameraController> createController(const CameraDescription &camera, CameraResolution resolution,
                                                       bool withAudio) override;

    QString captureFolder() const override { return m_finisher.captureFolder(); }
    void finish(const QString &capture, const QString &target, Progress progress, Done done) override
    {
        m_finisher.finish(capture, target, std::move(progress), std::move(done));
    }

    // The id and the source of the test camera: a test picture with its running time written on
    // it (the bars scroll by 2 pixels a frame, so a frame tells its time too), and a tone.
    static const QString kTestCameraId;
    static QString testVideoSource();
    static QString testAudioSource();

    // A video4linux device as the system lists it.
    struct SystemCamera {
        QString path;
        QString name;
    };
    struct Answers;

private:
    // GStreamer started, then, when `listed`, the system's cameras; none when GStreamer cannot
    // start. Safe on any thread.
    static std::optional<QList<SystemCamera>> systemCameras(bool listed);
    QList<CameraDescription> describe(const QList<SystemCamera> &found);

    GstCameraOptions m_options;
    QHash<QString, QString> m_sources; // camera id -> the source's launch text
    std::shared_ptr<Answers> m_answers;
    GstCaptureFinisher m_finisher;
};

// One camera: a pipeline that shows the preview and records H.264 + AAC into Matroska.
//
// The recording branch is always in the pipeline; a gate on its two inputs lets buffers through
// only while recording and takes the time it stood closed off their timestamps, so the file runs
// on without a gap; closing it lets through what was captured before, however late it comes.
// Stopping sends the end of stream through the whole pipeline and waits for the muxer to finish
// the file, then builds the pipeline again for the preview.
class GstCameraController final : public CameraController, public CaptureFileSource {
    Q_OBJECT
public:
    // `videoSource` and `audioSource` are launch texts; an empty `audioSource` records no sound.
    GstCameraController(QString videoSource, QString audioSource, CameraResolution resolution, QString recordingDir);
    ~GstCameraController() override;

    void initialize(Done done) override;
    bool isInitialized() const override { return m_initialized; }
    QImage previewFrame() const override;
    double aspectRatio() const override { return double(m_width) / double(m_height); }
    void startRecording(Done done) override;
    bool pauseRecording() override;
    bool resumeRecording() override;
    void stopRecording(Stopped done) override;
    void release() override;
    QString recordingFile() const override;
    void setRecordingLostHandler(Lost lost) override { m_lost = std::move(lost); }

    // The pipeline as gst-launch-1.0 reads it, recording into `file`.
    static QString launchLine(const QString &videoSource, const QString &audioSource, int width, int height,
                              const QString &file);

    // Shared with the streaming threads: whether buffers go into the file, and how far their
    // timestamps are moved back.
    struct Gate {
        QMutex mutex;
        bool open = false;
        quint64 openedAt = 0; // running time of the last opening (ns)
        quint64 closedAt = 0; // running time of the last closing (ns)
        quint64 offset = 0;   // time the file leaves out (ns)
        bool everOpened = false;
    };

private:
    bool buildPipeline(CameraError *error);
    void teardown(bool finishRecording);
    void pollBus();
    quint64 runningTime() const;
    void onPreviewSample();
    void failPending(const CameraError &error);
    void answerLater(std::function<void()> answer);
    // The recording ended by itself: the file is finished if it can be, and the loss told.
    void loseRecording(bool diskFull);
    void checkFreeSpace();
    // The recording's file closed, the preview built again, and the stop answered with the file.
    void finishStop();

    QString m_videoSource;
    QString m_audioSource;
    QString m_recordingDir;
    int m_width = 1280;
    int m_height = 720;
    QString m_file;

    GstObjectHandle<GstElement> m_pipeline;
    QTimer m_busPoll;
    Gate m_gate;
    std::atomic<bool> m_framePending{false};
    std::atomic<bool> m_stopSent{false}; // the end of stream on its way is ours
    mutable QMutex m_frameMutex;
    QImage m_frame;

    bool m_initialized = false;
    bool m_released = false;
    bool m_recordingStarted = false; // into m_file, since the pipeline was built
    Done m_initDone;
    Stopped m_stopDone;
    Lost m_lost;
    bool m_diskFull = false; // the recording being stopped ends for want of space
    int m_pollsSinceSpaceCheck = 0;
};

} // namespace velorix
