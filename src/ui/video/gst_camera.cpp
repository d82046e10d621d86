// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/gst_camera.h"

#include "ui/video/video_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cstring>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <thread>
#include <vector>

namespace velorix {

namespace {

bool gstReady()
{
    // Initialised once, on first use. The result is kept, so a failure is not tried again.
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes go first: done second, this would double the ones just added before the quotes.
    // The text a"b becomes "a\"b" with its outer quotes.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString deviceString(GstDevice *device, const char *key)
{
    g_autoptr(GstStructure) props = gst_device_get_properties(device);
    const gchar *value = props ? gst_structure_get_string(props, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// The devices of one class the system offers now (capture cards and USB cameras are
// "Video/Source"; microphones "Audio/Source").
std::vector<GstObjectHandle<GstDevice>> listDevices(const char *deviceClass)
{
    std::vector<GstObjectHandle<GstDevice>> devices;
    g_autoptr(GstDeviceMonitor) monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, deviceClass, nullptr);
    // A sound server may stand in front of the cameras and hide them; we open them ourselves.
    gst_device_monitor_set_show_all_devices(monitor, TRUE);
    if (gst_device_monitor_start(monitor)) {
        g_autoptr(GList) list = gst_device_monitor_get_devices(monitor);
        for (GList *l = list; l; l = l->next)
            devices.emplace_back(GST_DEVICE(l->data)); // the list's references become ours
        gst_device_monitor_stop(monitor);
    }
    return devices;
}

// The microphone's errors are told apart from the camera's.
CameraError pipelineError(GstElement *pipeline, GstMessage *message)
{
    g_autoptr(GstElement) microphone = gst_bin_get_by_name(GST_BIN(pipeline), "mic");
    return cameraErrorOf(message, microphone);
}

// Takes the time the gate stood closed off every buffer that goes into the file.
GstPadProbeReturn gateBuffer(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    auto *gate = static_cast<GstCameraController::Gate *>(data);
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    QMutexLocker lock(&gate->mutex);
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    // Captured before the last opening (still on its way when the gate opened), or after the
    // gate closed: a picture taken before the closing still goes in, however late it comes.
    if (!gate->everOpened || !GST_CLOCK_TIME_IS_VALID(pts) || pts < gate->openedAt ||
        (!gate->open && pts >= gate->closedAt))
        return GST_PAD_PROBE_DROP;
    const quint64 offset = gate->offset;
    lock.unlock();
    buffer = gst_buffer_make_writable(buffer);
    GST_BUFFER_PTS(buffer) = pts - offset;
    if (GST_BUFFER_DTS_IS_VALID(buffer))
        GST_BUFFER_DTS(buffer) = GST_BUFFER_DTS(buffer) > offset ? GST_BUFFER_DTS(buffer) - offset : 0;
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

// What a minute of recording takes on disk (4 Mbit/s of picture, 128 kbit/s of sound, with room).
constexpr qint64 kBytesPerMinute = 32LL << 20;
// A recording does not start with less than this many minutes free, and stops, finished, when
// fewer bytes than this are left.
constexpr qint64 kMinutesToStart = 5;
constexpr qint64 kStopMargin = 16LL << 20;

constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 360;
// How long the end of a recording may take to reach the file (the encoder may be seconds behind
// on a busy machine) before the file is taken as it stands.
constexpr int kFinishTimeLimitMs = 30000;

} // namespace

CameraError cameraErrorOf(GstMessage *message, GstElement *audioSource)
{
    g_autoptr(GError) error = nullptr;
    g_autofree gchar *debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    const QString text = QString::fromUtf8(error ? error->message : "erreur inconnue");
    const bool fromAudio = audioSource && GST_MESSAGE_SRC(message) &&
                           gst_object_has_as_ancestor(GST_MESSAGE_SRC(message), GST_OBJECT(audioSource));
    // A device the user may not open (not in the "video" group): v4l2 says so only in its debug
    // text, as the system's EACCES.
    const bool refused =
        error && error->domain == GST_RESOURCE_ERROR &&
        (error->code == GST_RESOURCE_ERROR_NOT_AUTHORIZED ||
         ((error->code == GST_RESOURCE_ERROR_OPEN_READ || error->code == GST_RESOURCE_ERROR_OPEN_READ_WRITE) && debug &&
          std::strstr(debug, "Permission denied")));
    if (debug)
        qCWarning(lcVideo).noquote()
            << QStringLiteral("Erreur cam\u00e9ra : %1 (%2)").arg(text, QString::fromUtf8(debug));
    if (refused)
        return CameraError::service(fromAudio ? camera_codes::kAudioAccessDenied : camera_codes::kAccessDenied, text);
    return CameraError::service(QStringLiteral("gstreamer"), text);
}

const QString GstCameraService::kTestCameraId = QStringLiteral("test");

QString GstCameraService::testVideoSource()
{
    // VELORIX_TEST_CAMERA_FAIL_AFTER=n: the camera goes after n pictures, as if unplugged.
    bool failing = false;
    const int frames = qEnvironmentVariableIntValue("VELORIX_TEST_CAMERA_FAIL_AFTER", &failing);
    const QString limit = failing && frames > 0 ? QStringLiteral(" num-buffers=%1").arg(frames) : QString();
    return QStringLiteral("videotestsrc is-live=true pattern=smpte horizontal-speed=2%1 ! ").arg(limit) +
           QStringLiteral("video/x-raw,width=1280,height=720,framerate=30/1 ! "
                          "timeoverlay font-desc=\"Sans 28\" halignment=right valignment=bottom");
}

QString GstCameraService::testAudioSource()
{
    return QStringLiteral("audiotestsrc is-live=true wave=sine freq=440 volume=0.2");
}

namespace {
QString captureFolderOf(const GstCameraOptions &options)
{
    return options.recordingDir.isEmpty()
               ? QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath("Velorix/camera")
               : options.recordingDir;
}
} // namespace

GstCameraService::GstCameraService(GstCameraOptions options)
    : m_options(std::move(options)), m_finisher(captureFolderOf(m_options))
{
    m_options.recordingDir = m_finisher.captureFolder();
}

// The search for cameras under way, and where its answer goes: `receiver` lives on the service's
// thread and is gone (null here) once the service is.
struct GstCameraService::Answers {
    QMutex mutex;
    QObject *receiver = nullptr;
    std::thread search;
};

GstCameraService::~GstCameraService()
{
    if (!m_answers)
        return;
    QObject *receiver = nullptr;
    {
        QMutexLocker lock(&m_answers->mutex);
        std::swap(receiver, m_answers->receiver);
    }
    // Never left running: a process ending under a thread that loads GStreamer's plugins aborts.
    if (m_answers->search.joinable())
        m_answers->search.join();
    delete receiver; // the answer it was sent goes with it
}

QList<CameraDescription> GstCameraService::availableCameras()
{
    const std::optional<QList<SystemCamera>> found = systemCameras(m_options.systemCameras);
    return found ? describe(*found) : QList<CameraDescription>();
}

void GstCameraService::findCameras(std::function<void(QList<CameraDescription>)> found)
{
    if (!m_answers) {
        m_answers = std::make_shared<Answers>();
        m_answers->receiver = new QObject;
    }
    if (m_answers->search.joinable())
        m_answers->search.join(); // the one before has answered, or is about to
    Answers *answers = m_answers.get();
    answers->search = std::thread([this, answers, listed = m_options.systemCameras, found = std::move(found)] {
        std::optional<QList<SystemCamera>> cameras = systemCameras(listed);
        QMutexLocker lock(&answers->mutex);
        if (answers->receiver)
            QMetaObject::invokeMethod(
                answers->receiver,
                [this, cameras = std::move(cameras), found = std::move(found)] {
                    found(cameras ? describe(*cameras) : QList<CameraDescription>());
                },
                Qt::QueuedConnection);
    });
}

std::optional<QList<GstCameraService::SystemCamera>> GstCameraService::systemCameras(bool listed)
{
    if (!gstReady())
        return std::nullopt; // no camera opens without GStreamer, not even the test camera
    QList<SystemCamera> found;
    if (!listed)
        return found;
    for (const GstObjectHandle<GstDevice> &device : listDevices("Video/Source")) {
        // Video4Linux devices only: the ones v4l2src opens by their path.
        const QString path = deviceString(device.get(), "device.path");
        if (path.isEmpty())
            continue;
        g_autofree gchar *name = gst_device_get_display_name(device.get());
        found << SystemCamera{path, QString::fromUtf8(name)};
    }
    return found;
}

QList<CameraDescription> GstCameraService::describe(const QList<SystemCamera> &found)
{
    QList<CameraDescription> cameras;
    m_sources.clear();
    for (const SystemCamera &camera : found) {
        if (m_sources.contains(camera.path))
            continue;
        cameras << CameraDescription{camera.path, camera.name, CameraFacing::External};
        m_sources.insert(camera.path, QStringLiteral("v4l2src device=%1").arg(quoted(camera.path)));
    }
    if (m_options.testCamera) {
        cameras << CameraDescription{kTestCameraId, QStringLiteral("Cam\u00e9ra de test"), CameraFacing::External};
        m_sources.insert(kTestCameraId, testVideoSource());
    }
    return cameras;
}

std::unique_ptr<CameraController> GstCameraService::createController(const CameraDescription &camera,
                                                                     CameraResolution resolution, bool withAudio)
{
    QString audio;
    if (withAudio) {
        if (camera.id == kTestCameraId) {
            audio = testAudioSource();
        } else if (gstReady()) {
            // The system's microphone when there is one; without, the film is recorded without sound
            // rather than not at all.
            if (!listDevices("Audio/Source").empty())
                audio = QStringLiteral("autoaudiosrc");
        }
    }
    return std::make_unique<GstCameraController>(m_sources.value(camera.id), audio, resolution, m_options.recordingDir);
}

QString GstCameraController::launchLine(const QString &videoSource, const QString &audioSource, int width, int height,
                                        const QString &file)
{
    // The preview is small: it is painted into a part of the live screen. The recording branch
    // waits up to 3 s of pictures for the encoder rather than losing any.
    QString line =
        QStringLiteral("%1 ! videoconvert ! videoscale add-borders=true ! videorate ! "
                       "video/x-raw,format=I420,width=%2,height=%3,framerate=30/1 ! tee name=t "
                       "t. ! queue name=pq leaky=downstream max-size-buffers=2 max-size-bytes=0 max-size-time=0 ! "
                       "videoscale ! videoconvert ! video/x-raw,format=BGRx,width=%4,height=%5 ! "
                       "appsink name=preview max-buffers=1 drop=true sync=false "
                       "t. ! queue name=vgate max-size-buffers=0 max-size-bytes=0 max-size-time=3000000000 ! "
                       "x264enc speed-preset=veryfast tune=zerolatency bitrate=4000 key-int-max=60 ! "
                       "h264parse ! queue name=vout ! mux. ")
            .arg(videoSource, QString::number(width), QString::number(height), QString::number(kPreviewWidth),
                 QString::number(kPreviewHeight));
    // voaacenc, not avenc_aac: behind a live source avenc_aac never passes the end of stream on,
    // and the file never gets its index.
    if (!audioSource.isEmpty())
        line += QStringLiteral("%1 name=mic ! audioconvert ! audioresample ! audio/x-raw,rate=44100,channels=2 ! "
                               "queue name=agate max-size-buffers=0 max-size-bytes=0 max-size-time=3000000000 ! "
                               "voaacenc bitrate=128000 ! aacparse ! queue name=aout ! mux. ")
                    .arg(audioSource);
    // The file gets nothing until the recording starts: its sink must not hold the pipeline back
    // waiting for a first buffer.
    // Matroska: every cluster is on disk as soon as it is written, so a file cut short by a crash
    // plays up to its last second or so; the match gets an MP4 of it by a remux (GstCaptureFinisher).
    line += QStringLiteral("matroskamux name=mux min-cluster-duration=500000000 max-cluster-duration=1000000000 ! "
                           "filesink name=file async=false location=%1")
                .arg(quoted(file));
    return line;
}

GstCameraController::GstCameraController(QString videoSource, QString audioSource, CameraResolution resolution,
                                         QString recordingDir)
    : m_videoSource(std::move(videoSource)), m_audioSource(std::move(audioSource)),
      m_recordingDir(std::move(recordingDir))
{
    // Any other resolution keeps the size the members start with.
    if (resolution == CameraResolution::Medium) {
        m_width = 854;
        m_height = 480;
    }
    // Polling brings the bus messages to the Qt side without a GLib main loop. The timer starts
    // once the pipeline has been set playing.
    m_busPoll.setInterval(20);
    connect(&m_busPoll, &QTimer::timeout, this, &GstCameraController::pollBus);
}

GstCameraController::~GstCameraController()
{
    // The streaming threads hold pointers to this object and its gate, so they must have ended
    // before the members are destroyed.
    release();
}

void GstCameraController::answerLater(std::function<void()> answer)
{
    // Queued, so the caller has returned before its callback runs. An answer still waiting when
    // the controller is destroyed is dropped.
    QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
}

bool GstCameraController::buildPipeline(CameraError *error)
{
    if (!gstReady()) {
        *error = CameraError::service(QStringLiteral("gstreamer"), QStringLiteral("GStreamer indisponible"));
        return false;
    }
    if (m_videoSource.isEmpty()) {
        *error = CameraError::service(QStringLiteral("gstreamer"), QStringLiteral("cam\u00e9ra inconnue"));
        return false;
    }
    QDir().mkpath(m_recordingDir);
    m_file = QDir(m_recordingDir).filePath(QStringLiteral("camera_%1.mkv").arg(QDateTime::currentMSecsSinceEpoch()));
    g_autoptr(GError) parseError = nullptr;
    const QByteArray line = launchLine(m_videoSource, m_audioSource, m_width, m_height, m_file).toUtf8();
    GstObjectHandle<GstElement> pipeline(gst_parse_launch(line.constData(), &parseError));
    if (parseError) {
        *error = CameraError::service(QStringLiteral("gstreamer"), QString::fromUtf8(parseError->message));
        return false;
    }
    m_pipeline = std::move(pipeline);
    m_recordingStarted = false;
    {
        QMutexLocker lock(&m_gate.mutex);
        m_gate.open = false;
        m_gate.offset = 0;
        m_gate.everOpened = false;
    }
    for (const char *name : {"vgate", "agate"}) {
        g_autoptr(GstElement) queue = gst_bin_get_by_name(GST_BIN(m_pipeline.get()), name);
        if (queue) {
            g_autoptr(GstPad) pad = gst_element_get_static_pad(queue, "sink");
            gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, gateBuffer, &m_gate, nullptr);
        }
    }
    // The camera's own end of stream (unplugged, or the test camera's last picture): the
    // recording ends with it.
    g_autoptr(GstElement) tee = gst_bin_get_by_name(GST_BIN(m_pipeline.get()), "t");
    if (tee) {
        g_autoptr(GstPad) pad = gst_element_get_static_pad(tee, "sink");
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
            [](GstPad *, GstPadProbeInfo *info, gpointer data) -> GstPadProbeReturn {
                auto *self = static_cast<GstCameraController *>(data);
                if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS && !self->m_stopSent)
                    QMetaObject::invokeMethod(
                        self, [self] { self->loseRecording(false); }, Qt::QueuedConnection);
                return GST_PAD_PROBE_OK;
            },
            this, nullptr);
    }
    m_stopSent = false;
    g_autoptr(GstElement) preview = gst_bin_get_by_name(GST_BIN(m_pipeline.get()), "preview");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink *sink, gpointer data) -> GstFlowReturn {
        auto *self = static_cast<GstCameraController *>(data);
        {
            g_autoptr(GstSample) sample = gst_app_sink_pull_sample(sink);
            if (!sample)
                return GST_FLOW_OK;
            GstBuffer *buffer = gst_sample_get_buffer(sample);
            GstMapInfo map;
            if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                // BGRx in memory is QImage's RGB32 on a little-endian machine.
                QImage frame(map.data, kPreviewWidth, kPreviewHeight, kPreviewWidth * 4, QImage::Format_RGB32);
                QImage copy = frame.copy();
                gst_buffer_unmap(buffer, &map);
                QMutexLocker lock(&self->m_frameMutex);
                self->m_frame = std::move(copy);
            }
        }
        // One call waiting on the Qt side at a time: it reads the newest picture.
        if (!self->m_framePending.exchange(true))
            QMetaObject::invokeMethod(self, &GstCameraController::onPreviewSample, Qt::QueuedConnection);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(preview), &callbacks, this, nullptr);

    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The reason is on the bus; a device the user may not open fails here, as it opens.
        {
            g_autoptr(GstBus) bus = gst_element_get_bus(m_pipeline.get());
            g_autoptr(GstMessage) message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
            *error = message ? pipelineError(m_pipeline.get(), message)
                             : CameraError::service(QStringLiteral("gstreamer"),
                                                    QStringLiteral("la cam\u00e9ra ne d\u00e9marre pas"));
        }
        teardown(false);
        return false;
    }
    m_busPoll.start();
    return true;
}

void GstCameraController::teardown(bool finishRecording)
{
    m_busPoll.stop();
    if (!m_pipeline)
        return;
    bool recorded;
    {
        QMutexLocker lock(&m_gate.mutex);
        recorded = m_gate.everOpened;
        if (m_gate.open)
            m_gate.closedAt = runningTime();
        m_gate.open = false;
    }
    if (finishRecording && recorded) {
        // The file gets its index, within a short wait: the window is closing.
        m_stopSent = true;
        gst_element_send_event(m_pipeline.get(), gst_event_new_eos());
        g_autoptr(GstBus) bus = gst_element_get_bus(m_pipeline.get());
        g_autoptr(GstMessage) end =
            gst_bus_timed_pop_filtered(bus, 3 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    }
    // Joins every streaming thread of the pipeline.
    gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
    m_pipeline.reset();
    m_framePending = false;
    if (!recorded)
        QFile::remove(m_file); // opened, never written to
}

quint64 GstCameraController::runningTime() const
{
    g_autoptr(GstClock) clock = m_pipeline ? gst_element_get_clock(m_pipeline.get()) : nullptr;
    if (!clock)
        return 0;
    const GstClockTime now = gst_clock_get_time(clock);
    const GstClockTime base = gst_element_get_base_time(m_pipeline.get());
    return now > base ? now - base : 0;
}

void GstCameraController::initialize(Done done)
{
    m_initDone = std::move(done);
    CameraError error;
    if (!buildPipeline(&error))
        failPending(error);
}

void GstCameraController::onPreviewSample()
{
    // Cleared before the signal is emitted, so a picture that arrives while the receivers work
    // queues another call.
    m_framePending = false;
    if (m_released)
        return;
    emit previewChanged();
    if (!m_initialized && m_initDone) {
        m_initialized = true;
        Done done = std::move(m_initDone);
        m_initDone = nullptr;
        done(std::nullopt); // last: the answer may let the camera go
    }
}

// The copy shares its pixels and is cheap. The streaming thread replaces m_frame instead of
// drawing into it, so the returned image does not change later. It is null before the first
// picture.
QImage GstCameraController::previewFrame() const
{
    QMutexLocker lock(&m_frameMutex);
    return m_frame;
}

// Each callback is moved out before its answer is queued, so a second failure finds nothing to
// answer again.
void GstCameraController::failPending(const CameraError &error)
{
    if (m_initDone) {
        Done done = std::move(m_initDone);
        m_initDone = nullptr;
        answerLater([done, error] { done(error); });
    }
    if (m_stopDone) {
        Stopped done = std::move(m_stopDone);
        m_stopDone = nullptr;
        answerLater([done, error] { done({QString(), error}); });
    }
}

void GstCameraController::startRecording(Done done)
{
    if (!m_pipeline || m_stopDone) {
        answerLater([done] {
            done(CameraError::service(QStringLiteral("gstreamer"),
                                      QStringLiteral("la cam\u00e9ra n'est pas pr\u00eate")));
        });
        return;
    }
    const qint64 free = QStorageInfo(m_recordingDir).bytesAvailable();
    if (free >= 0 && free < kMinutesToStart * kBytesPerMinute) {
        const QString text = QStringLiteral("espace disque insuffisant : %1 minute(s) d'enregistrement possible(s), "
                                            "il en faut au moins %2")
                                 .arg(QString::number(free / kBytesPerMinute), QString::number(kMinutesToStart));
        answerLater([done, text] { done(CameraError::service(QStringLiteral("disk_full"), text)); });
        return;
    }
    m_diskFull = false;
    m_pollsSinceSpaceCheck = 0;
    {
        QMutexLocker lock(&m_gate.mutex);
        const quint64 now = runningTime();
        m_gate.openedAt = now;
        m_gate.offset = now; // the file starts at 0
        m_gate.open = true;
        m_gate.everOpened = true;
    }
    m_recordingStarted = true;
    answerLater([done] { done(std::nullopt); });
}

QString GstCameraController::recordingFile() const
{
    return m_pipeline && m_recordingStarted && !m_stopDone ? m_file : QString();
}

bool GstCameraController::pauseRecording()
{
    QMutexLocker lock(&m_gate.mutex);
    if (!m_pipeline || !m_gate.open || m_stopDone)
        return false;
    m_gate.open = false;
    // resumeRecording() measures the length of the pause from this time.
    m_gate.closedAt = runningTime();
    return true;
}

bool GstCameraController::resumeRecording()
{
    QMutexLocker lock(&m_gate.mutex);
    if (!m_pipeline || m_gate.open || !m_gate.everOpened || m_stopDone)
        return false;
    const quint64 now = runningTime();
    // The offset is the start time plus all pauses. Started at 5 s, paused at 8 s and resumed at
    // 10 s, it becomes 5 + 2 = 7 s; a second pause from 12 s to 15 s makes it 10 s.
    m_gate.offset += now - m_gate.closedAt;
    m_gate.openedAt = now;
    m_gate.open = true;
    return true;
}

void GstCameraController::stopRecording(Stopped done)
{
    if (!m_pipeline || m_stopDone) {
        answerLater([done] {
            done(
                {QString(), CameraError::service(QStringLiteral("gstreamer"), QStringLiteral("aucun enregistrement"))});
        });
        return;
    }
    m_stopDone = std::move(done);
    {
        QMutexLocker lock(&m_gate.mutex);
        if (m_gate.open)
            m_gate.closedAt = runningTime();
        m_gate.open = false;
    }
    m_stopSent = true;
    gst_element_send_event(m_pipeline.get(), gst_event_new_eos());
    GstElement *stopping = m_pipeline.get();
    QTimer::singleShot(kFinishTimeLimitMs, this, [this, stopping] {
        if (m_pipeline.get() != stopping || !m_stopDone)
            return;
        // A machine too busy to encode what was captured in time: what the file holds is kept
        // (Matroska is readable as it stands).
        qCWarning(lcVideo).noquote() << QStringLiteral(
            "Fin de l'enregistrement non atteinte : le fichier est pris tel quel");
        finishStop();
    });
}

void GstCameraController::finishStop()
{
    const QString file = m_file;
    teardown(false);
    CameraError error;
    if (!buildPipeline(&error)) // the camera stays ready
        qCWarning(lcVideo).noquote()
            << QStringLiteral("Aper\u00e7u de la cam\u00e9ra perdu : %1").arg(error.description);
    Stopped done = std::move(m_stopDone);
    m_stopDone = nullptr;
    done({file, std::nullopt}); // last: the answer may let the camera go
}

void GstCameraController::loseRecording(bool diskFull)
{
    if (!m_recordingStarted || m_stopDone || !m_lost)
        return;
    m_diskFull = diskFull;
    stopRecording([this](Recorded kept) {
        Lost lost = std::move(m_lost);
        m_lost = nullptr;
        if (lost)
            lost(std::move(kept), m_diskFull);
    });
}

void GstCameraController::checkFreeSpace()
{
    if (!m_recordingStarted || m_stopDone || ++m_pollsSinceSpaceCheck < 25)
        return;
    m_pollsSinceSpaceCheck = 0;
    const qint64 free = QStorageInfo(m_recordingDir).bytesAvailable();
    if (free >= 0 && free < kStopMargin)
        loseRecording(true); // stopped and finished while there is still room to
}

void GstCameraController::pollBus()
{
    if (!m_pipeline)
        return;
    checkFreeSpace();
    if (!m_pipeline)
        return;
    // Read up to a message that ends the pipeline; the messages and the bus are let go before the
    // pipeline is torn down (a message holds its source).
    bool ended = false;
    bool noSpace = false;
    std::optional<CameraError> failure;
    {
        g_autoptr(GstBus) bus = gst_element_get_bus(m_pipeline.get());
        while (!ended && !failure) {
            g_autoptr(GstMessage) message = gst_bus_pop(bus);
            if (!message)
                break;
            const GstMessageType type = GST_MESSAGE_TYPE(message);
            if (type == GST_MESSAGE_EOS && m_stopDone) {
                ended = true;
            } else if (type == GST_MESSAGE_ERROR) {
                g_autoptr(GError) gerror = nullptr;
                gst_message_parse_error(message, &gerror, nullptr);
                noSpace =
                    gerror && gerror->domain == GST_RESOURCE_ERROR && gerror->code == GST_RESOURCE_ERROR_NO_SPACE_LEFT;
                failure = pipelineError(m_pipeline.get(), message);
            }
        }
    }
    if (ended) {
        finishStop(); // the file is complete: closing it is all that is left
        return;
    }
    if (!failure)
        return;
    if (m_initDone || m_stopDone) {
        teardown(false);
        failPending(*failure);
    } else if (m_recordingStarted && m_lost) {
        // The camera or the disk failed mid-recording: the file is readable up to the fault as it
        // is; nothing more can be sent through a broken pipeline.
        const QString file = m_file;
        teardown(false);
        Lost lost = std::move(m_lost);
        m_lost = nullptr;
        lost({file, std::nullopt}, noSpace); // last: the answer may let the camera go
    } else {
        qCWarning(lcVideo).noquote() << QStringLiteral("Erreur cam\u00e9ra : %1").arg(failure->description);
    }
}

void GstCameraController::release()
{
    if (m_released)
        return;
    m_released = true;
    // Callbacks still waiting are dropped without an answer. teardown(true) then ends a recording
    // in progress properly, which can hold the caller for up to 3 s.
    m_initDone = nullptr;
    m_stopDone = nullptr;
    teardown(true);
}

} // namespace velorix
