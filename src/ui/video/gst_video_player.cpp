// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/gst_video_player.h"

#include "core/model/player_errors.h"
#include "core/model/stream_address.h"
#include "ui/video/video_log.h"

#include <QMutexLocker>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

namespace velorix {

Q_LOGGING_CATEGORY(lcVideo, "velorix.video", QtWarningMsg)

namespace {

// playbin's flags: video and sound, with no converters of its own (the video bin scales and
// converts once, at the size shown).
constexpr guint kPlayFlagVideo = 1 << 0;
constexpr guint kPlayFlagAudio = 1 << 1;
constexpr guint kPlayFlagNativeVideo = 1 << 6;

constexpr qint64 kNsPerMs = 1000000;
// Above this, a declared frame rate says nothing of the frames' length.
constexpr int kMaxFrameRate = 1000;
// Timestamps computed from a frame rate are off by a few nanoseconds.
constexpr qint64 kNsTolerance = 1000;
constexpr int kPositionPeriodMs = 40;
constexpr int kStallCheckPeriodMs = 500;
constexpr qint64 kStallLimitMs = 4000;
// A buffer that stops filling for this long plays what it holds rather than wait for the rest.
constexpr qint64 kBufferingStallMs = 1000;
// About an hour and a half of frame starts at 25 frames a second.
constexpr std::size_t kMaxFrameStarts = 150000;

PlayerErrorKind kindOf(const GError *error)
{
    if (error->domain == GST_RESOURCE_ERROR) {
        if (error->code == GST_RESOURCE_ERROR_NOT_AUTHORIZED)
            return PlayerErrorKind::AccessDenied;
        return PlayerErrorKind::Resource;
    }
    if (error->domain == GST_STREAM_ERROR || error->domain == GST_CORE_ERROR)
        return PlayerErrorKind::Format;
    return PlayerErrorKind::Other;
}

QString capsText(const QSize &size)
{
    if (size.isEmpty())
        return QStringLiteral("video/x-raw,format=BGRx");
    return QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2,pixel-aspect-ratio=1/1")
        .arg(QString::number(size.width()), QString::number(size.height()));
}

void setCaps(GstElement *capsFilter, const QSize &size)
{
    g_autoptr(GstCaps) caps = gst_caps_from_string(capsText(size).toUtf8().constData());
    g_object_set(capsFilter, "caps", caps, nullptr);
}

// The picture size on an element's pad; empty when unknown.
QSize padSize(GstElement *element, const char *padName)
{
    g_autoptr(GstPad) pad = element ? gst_element_get_static_pad(element, padName) : nullptr;
    if (!pad)
        return {};
    g_autoptr(GstCaps) caps = gst_pad_get_current_caps(pad);
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return {};
    return QSize(info.width, info.height);
}

// A mapped frame that stays mapped as long as an image uses its pixels.
struct MappedFrame {
    GstSampleHandle sample;
    GstVideoFrame frame{};
    bool mapped = false;
    ~MappedFrame()
    {
        if (mapped)
            gst_video_frame_unmap(&frame);
    }
};

void releaseMappedFrame(void *data)
{
    delete static_cast<MappedFrame *>(data);
}

} // namespace

// Every change of the state goes through here: changed() fires once per real change.
template <typename F> void GstVideoPlayer::update(F change)
{
    VideoPlayerState next = m_state;
    change(next);
    if (next == m_state)
        return;
    m_state = next;
    emit changed();
}

GstVideoPlayer::GstVideoPlayer(const QUrl &source, QObject *parent) : VideoPlayer(parent), m_source(source)
{
    gst_init_check(nullptr, nullptr, nullptr);
    m_openTimer.setSingleShot(true);
    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        if (!m_state.initialized)
            fail(QStringLiteral("La vidéo ne s'est pas ouverte dans le délai de %1 ms").arg(m_openTimer.interval()),
                 true);
    });
    m_positionTimer.setInterval(kPositionPeriodMs);
    connect(&m_positionTimer, &QTimer::timeout, this, &GstVideoPlayer::refreshPosition);
    // A stream whose server stops answering mid-segment says nothing: GStreamer waits on the
    // connection. No new picture for a while, while playing is wanted, is the interruption.
    m_stallTimer.setInterval(kStallCheckPeriodMs);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        if (m_state.buffering && !m_bufferingStalled && m_sinceBufferingRose.elapsed() > kBufferingStallMs) {
            qCDebug(lcVideo) << "buffering stalled at" << m_bufferingPercent;
            m_bufferingStalled = true;
            applyWantedState();
        }
        if (!m_wantPlaying || m_ended || !m_state.initialized)
            m_sinceFrame.restart();
        else if (m_sinceFrame.elapsed() > kStallLimitMs)
            fail(QStringLiteral("le serveur du flux ne répond plus"), false, QStringLiteral("no new frame for 4 s"));
    });
}

GstVideoPlayer::~GstVideoPlayer()
{
    if (m_pipeline) {
        // Stopping joins the streaming threads: no callback runs after this line.
        gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
        g_autoptr(GstBus) bus = gst_element_get_bus(m_pipeline.get());
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    }
    dropPendingFrame();
}

void GstVideoPlayer::initialize(std::chrono::milliseconds timeLimit)
{
    if (m_initializeCalled)
        return;
    m_initializeCalled = true;
    if (!m_source.isValid() || m_source.isRelative()) {
        // Without a user name and password: an address may carry them.
        const QString text =
            QStringLiteral("Adresse vidéo invalide : « %1 »").arg(addressWithoutUserInfo(m_source.toString()));
        QMetaObject::invokeMethod(
            this, [this, text] { fail(text, false); }, Qt::QueuedConnection);
        return;
    }
    m_openTimer.start(timeLimit);
    if (!m_source.isLocalFile()) {
        m_sinceFrame.start();
        m_stallTimer.start();
    }
    // Opened from the event loop, so that even an immediate refusal reaches a listener connected
    // after this call.
    QMetaObject::invokeMethod(this, &GstVideoPlayer::open, Qt::QueuedConnection);
}

void GstVideoPlayer::open()
{
    if (m_state.hasError())
        return;
    GstElement *playbin = gst_element_factory_make("playbin", nullptr);
    GstElement *bin = m_videoBin = gst_bin_new("video");
    // Scaled and converted in one pass, at the size shown: never more work than the screen shows.
    GstElement *scale = gst_element_factory_make("videoconvertscale", nullptr);
    m_scaleCaps = gst_element_factory_make("capsfilter", nullptr);
    m_videoSink = gst_element_factory_make("appsink", nullptr);
    GstElement *tempo = gst_element_factory_make("scaletempo", nullptr);
    GstElement *audio = gst_element_factory_make("autoaudiosink", nullptr);
    if (!playbin || !scale || !m_scaleCaps || !m_videoSink || !audio) {
        // Nothing took them yet: their floating references are ours to drop.
        for (GstElement *e : {playbin, bin, scale, m_scaleCaps, m_videoSink, tempo, audio}) {
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        }
        fail(playerErrorText(PlayerErrorKind::Other, QString()), false,
             QStringLiteral("GStreamer elements missing (gstreamer1.0-plugins-base/-good)"));
        return;
    }
    m_pipeline.reset(playbin);
    // After the scaling, on the small picture: interlaced frames (camcorders' 1080i) woven into
    // whole ones, one per frame so that a step stays a frame; a phone's orientation applied
    // (passing through when there is nothing to do).
    GstElement *deinterlace = gst_element_factory_make("deinterlace", nullptr);
    m_flip = gst_element_factory_make("videoflip", nullptr);
    gst_bin_add_many(GST_BIN(bin), scale, m_scaleCaps, m_videoSink, nullptr);
    GstElement *last = m_scaleCaps;
    gst_element_link(scale, m_scaleCaps);
    if (deinterlace) {
        gst_util_set_object_arg(G_OBJECT(deinterlace), "fields", "top");
        gst_bin_add(GST_BIN(bin), deinterlace);
        gst_element_link(last, deinterlace);
        last = deinterlace;
    }
    if (m_flip) {
        gst_util_set_object_arg(G_OBJECT(m_flip), "video-direction", "auto");
        gst_bin_add(GST_BIN(bin), m_flip);
        gst_element_link(last, m_flip);
        last = m_flip;
    }
    gst_element_link(last, m_videoSink);
    g_autoptr(GstPad) scaleSink = gst_element_get_static_pad(scale, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", scaleSink));
    applyFrameSize();

    // One frame waits at most: a late one is dropped rather than queued behind the others.
    g_object_set(m_videoSink, "max-buffers", 1u, "drop", TRUE, "sync", TRUE, "enable-last-sample", FALSE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = [](GstAppSink *sink, gpointer self) -> GstFlowReturn {
        return GstFlowReturn(onSample(GST_ELEMENT(sink), self, true));
    };
    callbacks.new_sample = [](GstAppSink *sink, gpointer self) -> GstFlowReturn {
        return GstFlowReturn(onSample(GST_ELEMENT(sink), self, false));
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(m_videoSink), &callbacks, this, nullptr);
    // Counts the flushes that reach the sink, in the order of the frames around them: a frame is
    // known to come from before a seek or after it, whichever thread got there first.
    g_autoptr(GstPad) sinkPad = gst_element_get_static_pad(m_videoSink, "sink");
    gst_pad_add_probe(
        sinkPad, GST_PAD_PROBE_TYPE_EVENT_FLUSH,
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP)
                ++static_cast<GstVideoPlayer *>(self)->m_flushes;
            return GST_PAD_PROBE_OK;
        },
        this, nullptr);
    g_signal_connect(m_pipeline.get(), "deep-element-added", G_CALLBACK(onElementAdded), this);

    // The pipeline runs on the system clock whatever the sound goes to: a sound server's clock
    // (PulseAudio's) stood still after a flushing seek in PAUSED, so that play then froze the
    // picture for as long as the video had been open. The sound sink follows this clock.
    g_autoptr(GstClock) clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(m_pipeline.get()), clock);

    const QByteArray uri = m_source.toEncoded();
    g_object_set(m_pipeline.get(), "uri", uri.constData(), "video-sink", bin, "audio-sink", audio, "flags",
                 kPlayFlagVideo | kPlayFlagAudio | kPlayFlagNativeVideo, nullptr);
    if (tempo)
        g_object_set(m_pipeline.get(), "audio-filter", tempo, nullptr);

    g_autoptr(GstBus) bus = gst_element_get_bus(m_pipeline.get());
    gst_bus_set_sync_handler(
        bus, [](GstBus *b, GstMessage *m, gpointer self) { return GstBusSyncReply(onSyncMessage(b, m, self)); }, this,
        nullptr);

    m_asyncPending = true;
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        drainBus(); // the error message says why
}

// On a streaming thread: only wakes the Qt thread, which reads the bus.
int GstVideoPlayer::onSyncMessage(GstBus *, GstMessage *, void *self)
{
    auto *player = static_cast<GstVideoPlayer *>(self);
    if (!player->m_busQueued.exchange(true))
        QMetaObject::invokeMethod(player, &GstVideoPlayer::drainBus, Qt::QueuedConnection);
    return GST_BUS_PASS;
}

// On a streaming thread: keeps the newest frame and wakes the Qt thread once for all those that
// come before it takes one.
int GstVideoPlayer::onSample(GstElement *sink, void *self, bool preroll)
{
    auto *player = static_cast<GstVideoPlayer *>(self);
    GstSampleHandle sample;
    {
        const GstSampleHandle pulled(preroll ? gst_app_sink_pull_preroll(GST_APP_SINK(sink))
                                             : gst_app_sink_pull_sample(GST_APP_SINK(sink)));
        if (!pulled)
            return GST_FLOW_OK;
        // A sample of our own: the sink reuses the one it hands out as soon as nobody else holds it.
        sample.reset(gst_sample_new(gst_sample_get_buffer(pulled.get()), gst_sample_get_caps(pulled.get()),
                                    gst_sample_get_segment(pulled.get()), nullptr));
    }
    {
        QMutexLocker lock(&player->m_sampleMutex);
        player->m_sample = std::move(sample);
        player->m_sampleFlushes = player->m_flushes;
    }
    if (!player->m_frameQueued.exchange(true))
        QMetaObject::invokeMethod(player, &GstVideoPlayer::takeFrame, Qt::QueuedConnection);
    return GST_FLOW_OK;
}

// On a streaming thread: a video decoder joining the pipeline has the timestamps of its input
// noted, which are the frames' real starts.
void GstVideoPlayer::onElementAdded(GstElement *, GstElement *, GstElement *element, void *self)
{
    GstElementFactory *factory = gst_element_get_factory(element);
    if (!factory || !gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_DECODER |
                                                                   GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO))
        return;
    g_autoptr(GstPad) pad = gst_element_get_static_pad(element, "sink");
    if (!pad)
        return;
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad *, GstPadProbeInfo *info, gpointer self) {
            const GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            if (buffer && GST_BUFFER_PTS_IS_VALID(buffer)) {
                auto *player = static_cast<GstVideoPlayer *>(self);
                QMutexLocker lock(&player->m_startsMutex);
                // Bounded: what is forgotten is noted again the next time the decoder gets there.
                if (player->m_frameStarts.size() >= kMaxFrameStarts)
                    player->m_frameStarts.clear();
                player->m_frameStarts.insert(qint64(GST_BUFFER_PTS(buffer)));
            }
            return GST_PAD_PROBE_OK;
        },
        self, nullptr);
}

// The start of the frame that holds `ptsNs`, from the decoder's input; none when not seen.
std::optional<qint64> GstVideoPlayer::knownFrameStart(qint64 ptsNs)
{
    QMutexLocker lock(&m_startsMutex);
    auto after = m_frameStarts.upper_bound(ptsNs);
    if (after == m_frameStarts.begin())
        return std::nullopt;
    return *std::prev(after);
}

void GstVideoPlayer::dropPendingFrame()
{
    QMutexLocker lock(&m_sampleMutex);
    m_sample.reset();
}

VideoFrame GstVideoPlayer::latestFrame() const
{
    VideoFrame frame = m_frame;
    frame.stale = frame.serial <= m_serialAtSeek;
    return frame;
}

void GstVideoPlayer::takeFrame()
{
    m_frameQueued = false;
    auto mapped = std::make_unique<MappedFrame>();
    bool beforeSeek;
    {
        QMutexLocker lock(&m_sampleMutex);
        mapped->sample = std::move(m_sample);
        beforeSeek = m_sampleFlushes < m_flushesWanted;
    }
    GstSample *sample = mapped->sample.get();
    if (!sample || beforeSeek || m_state.hasError())
        return;
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        !gst_video_frame_map(&mapped->frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return;
    mapped->mapped = true;
    const GstBuffer *buffer = gst_sample_get_buffer(sample);
    const GstSegment *segment = gst_sample_get_segment(sample);
    // A variable rate is often declared as an absurd one (1000000/1): no frame length then.
    m_frameDurationNs = info.fps_n > 0 && info.fps_d > 0 && info.fps_n <= kMaxFrameRate * info.fps_d
                            ? qint64(gst_util_uint64_scale_int(GST_SECOND, info.fps_d, info.fps_n))
                            : 0;
    qint64 positionMs = m_frame.positionMs;
    const qint64 exactTargetNs = std::exchange(m_exactTargetNs, -1);
    if (GST_BUFFER_PTS_IS_VALID(buffer) && segment) {
        // The frame an exact seek lands in comes cut to the seek's target; its real start is the
        // one the decoder was given or, failing that, a frame's length before its end.
        guint64 startNs = GST_BUFFER_PTS(buffer);
        if (const std::optional<qint64> known = knownFrameStart(qint64(startNs)))
            startNs = guint64(*known);
        else if (m_frameDurationNs > 0 && GST_BUFFER_DURATION_IS_VALID(buffer) &&
                 qint64(GST_BUFFER_DURATION(buffer)) < m_frameDurationNs - kNsTolerance &&
                 startNs + GST_BUFFER_DURATION(buffer) >= guint64(m_frameDurationNs))
            startNs = startNs + GST_BUFFER_DURATION(buffer) - m_frameDurationNs;
        guint64 streamTime = 0;
        if (gst_segment_to_stream_time_full(segment, GST_FORMAT_TIME, startNs, &streamTime) > 0) {
            m_frameStreamNs = qint64(streamTime);
            // A frame length in whole nanoseconds leaves a start a hair before its millisecond.
            positionMs = qint64((streamTime + kNsTolerance) / kNsPerMs);
        }
        // An exact seek whose frame starts after its target: the decoder dropped the frame that
        // holds the target, taking it to end before it. Sought again, at that frame's own start.
        guint64 targetPts = 0;
        if (exactTargetNs >= 0 && m_frameStreamNs > exactTargetNs &&
            gst_segment_position_from_stream_time_full(segment, GST_FORMAT_TIME, guint64(exactTargetNs), &targetPts) >
                0) {
            // The frame the decoder was given just before the one shown, when it holds the target.
            const std::optional<qint64> holder = knownFrameStart(qint64(startNs) - 1);
            guint64 holderStream = 0;
            if (holder && guint64(*holder) <= targetPts && qint64(startNs) - *holder <= qint64(GST_SECOND) &&
                gst_segment_to_stream_time_full(segment, GST_FORMAT_TIME, guint64(*holder), &holderStream) > 0) {
                qCDebug(lcVideo) << "frame after the target" << exactTargetNs << "sought again at" << holderStream;
                mapped.reset();
                requestSeek({qint64(holderStream), true}); // lands on a frame's start: once
                return;
            }
        }
    }
    // The pixels stay where GStreamer decoded them; the image gives the buffer back when dropped.
    QImage image(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&mapped->frame, 0)), info.width, info.height,
                 GST_VIDEO_FRAME_PLANE_STRIDE(&mapped->frame, 0), QImage::Format_RGB32, releaseMappedFrame,
                 mapped.get());
    mapped.release(); // given back with the image
    // The source's shape is read again only when the frames' shape changes (new caps), not per frame.
    const bool newShape = m_state.aspectRatio == 0.0 || image.size() != m_frame.image.size();
    m_frame = VideoFrame{std::move(image), positionMs, m_frame.serial + 1};
    m_sinceFrame.restart();
    m_seekTargetNs = -1;

    // The source's own shape, read before the scaling, turned as the picture is.
    double ratio = m_state.aspectRatio;
    if (newShape) {
        const QSize beforeFlip = padSize(m_flip, "sink");
        const bool quarterTurned = !beforeFlip.isEmpty() && beforeFlip.transposed() == padSize(m_flip, "src") &&
                                   beforeFlip.width() != beforeFlip.height();
        g_autoptr(GstPad) pad = gst_element_get_static_pad(m_videoBin, "sink");
        g_autoptr(GstCaps) caps = gst_pad_get_current_caps(pad);
        GstVideoInfo source;
        if (caps && gst_video_info_from_caps(&source, caps) && source.width > 0 && source.height > 0) {
            ratio = double(source.width) * source.par_n / (double(source.height) * source.par_d);
            if (quarterTurned)
                ratio = 1.0 / ratio;
        }
        if (quarterTurned != m_quarterTurned) {
            m_quarterTurned = quarterTurned;
            applyFrameSize();
        }
    }
    // While paused, the video stands at the frame on screen (which a pause may bring a little
    // after the clock's position): tagging, pins and steps then use the picture the coach sees.
    const bool paused = !m_wantPlaying && !m_state.playing;
    update([&](VideoPlayerState &s) {
        s.aspectRatio = ratio;
        if (std::exchange(m_positionFromFrame, false) || paused)
            s.positionMs = positionMs;
    });
    emit frameChanged();
}

void GstVideoPlayer::drainBus()
{
    m_busQueued = false;
    if (!m_pipeline)
        return;
    g_autoptr(GstBus) bus = gst_element_get_bus(m_pipeline.get());
    while (true) {
        g_autoptr(GstMessage) message = gst_bus_pop(bus);
        if (!message)
            break;
        handle(message);
        if (!m_pipeline || m_state.hasError())
            break;
    }
}

void GstVideoPlayer::handle(GstMessage *message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        g_autoptr(GError) error = nullptr;
        g_autofree gchar *debug = nullptr;
        gst_message_parse_error(message, &error, &debug);
        const QString detail = QString::fromUtf8(error->message);
        qCDebug(lcVideo) << "error" << detail << debug;
        const PlayerErrorKind kind = kindOf(error);
        fail(playerErrorText(kind, detail, !m_source.isLocalFile()), false, detail);
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        qCDebug(lcVideo) << "async done" << (GST_MESSAGE_SRC(message) == GST_OBJECT(m_pipeline.get()));
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(m_pipeline.get()))
            onAsyncDone();
        break;
    case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(m_pipeline.get())) {
            GstState old, now, pending;
            gst_message_parse_state_changed(message, &old, &now, &pending);
            qCDebug(lcVideo) << "state" << gst_element_state_get_name(now);
            // A pause asked for is shown at once; a late word of playing from before it is not.
            const bool playing = now == GST_STATE_PLAYING && m_wantPlaying;
            if (playing)
                m_positionTimer.start();
            else
                m_positionTimer.stop();
            update([&](VideoPlayerState &s) { s.playing = playing; });
        }
        break;
    case GST_MESSAGE_STEP_DONE:
        m_stepSent = false;
        if (m_stepsWanted > 0 && !m_asyncPending && !m_wantPlaying) {
            --m_stepsWanted;
            sendStep();
        }
        break;
    case GST_MESSAGE_EOS:
        onEnd();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        if (m_state.initialized) {
            gint64 duration = 0;
            if (gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &duration) && duration > 0)
                update([&](VideoPlayerState &s) { s.durationMs = duration / kNsPerMs; });
        }
        break;
    case GST_MESSAGE_BUFFERING: {
        gint percent = 100;
        gst_message_parse_buffering(message, &percent);
        qCDebug(lcVideo) << "buffering" << percent;
        // Buffering holds playback until the buffer is full; a buffer that no longer fills (a
        // server that stopped halfway, a live playlist at its end) plays what it has, and the
        // missing pictures tell the interruption.
        if (percent > m_bufferingPercent || !m_sinceBufferingRose.isValid())
            m_sinceBufferingRose.restart();
        if (percent >= 100)
            m_bufferingStalled = false;
        m_bufferingPercent = percent;
        update([&](VideoPlayerState &s) { s.buffering = percent < 100; });
        applyWantedState();
        break;
    }
    case GST_MESSAGE_CLOCK_LOST:
        // The audio device went away: a new clock is chosen by going through PAUSED.
        if (m_wantPlaying) {
            gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
            gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
        }
        break;
    default:
        break;
    }
}

void GstVideoPlayer::onAsyncDone()
{
    m_asyncPending = false;
    // A seek that flushed nothing as far as the sink (a stream that ignores seeks) holds no frame back.
    m_flushesWanted = std::min<int>(m_flushesWanted, m_flushes);
    if (!m_state.initialized) {
        onOpened();
        return;
    }
    if (m_pendingSeek) {
        startSeek(*std::exchange(m_pendingSeek, std::nullopt));
        return;
    }
    if (m_state.playing || m_wantPlaying)
        refreshPosition();
    applyWantedState();
    if (m_stepsWanted > 0 && !m_stepSent && !m_wantPlaying) {
        --m_stepsWanted;
        sendStep();
    }
}

void GstVideoPlayer::onOpened()
{
    // Prerolled: the first frame is in the sink, and the duration is known unless the stream is
    // live (none then).
    m_openTimer.stop();
    gint videoStreams = 0;
    g_object_get(m_pipeline.get(), "n-video", &videoStreams, nullptr);
    if (videoStreams == 0) {
        fail(m_source.isLocalFile() ? QStringLiteral("Ce fichier ne contient pas d'image.")
                                    : QStringLiteral("Ce flux ne contient pas d'image."),
             false, QStringLiteral("no video stream"));
        return;
    }
    gint64 duration = 0;
    if (!gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &duration) || duration < 0)
        duration = 0;
    update([&](VideoPlayerState &s) {
        s.initialized = true;
        s.buffering = false;
        s.durationMs = duration / kNsPerMs;
    });
    if (m_pendingSeek)
        startSeek(*std::exchange(m_pendingSeek, std::nullopt));
    else
        applyWantedState();
}

void GstVideoPlayer::onEnd()
{
    // The real end, which may come before the duration the file states: the position stays on the
    // last frame shown and playback stops there.
    m_ended = true;
    m_wantPlaying = false;
    m_stepSent = false;
    m_stepsWanted = 0;
    m_positionTimer.stop();
    gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
    update([&](VideoPlayerState &s) {
        s.playing = false;
        s.ended = true;
        s.positionMs = m_frame.image.isNull() ? s.durationMs : m_frame.positionMs;
    });
}

bool GstVideoPlayer::playingWanted() const
{
    return m_wantPlaying && (!m_state.buffering || m_bufferingStalled);
}

void GstVideoPlayer::applyWantedState()
{
    if (!m_pipeline || m_state.hasError() || !m_state.initialized || m_asyncPending)
        return;
    const GstState wanted = playingWanted() ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    GstState current = GST_STATE_NULL;
    gst_element_get_state(m_pipeline.get(), &current, nullptr, 0);
    // Going to PAUSED prerolls and says so with ASYNC_DONE; going on to PLAYING from there may
    // say nothing more, so nothing waits for it.
    if (current != wanted && gst_element_set_state(m_pipeline.get(), wanted) == GST_STATE_CHANGE_ASYNC &&
        wanted == GST_STATE_PAUSED)
        m_asyncPending = true;
}

void GstVideoPlayer::play()
{
    if (m_state.hasError())
        return;
    m_wantPlaying = true;
    m_stepsWanted = 0;
    if (m_ended)
        requestSeek({0, true}); // after the end, from the start again
    else
        applyWantedState();
}

void GstVideoPlayer::pause()
{
    if (m_state.hasError())
        return;
    m_wantPlaying = false;
    refreshPosition();
    m_positionTimer.stop();
    // A paused player stands at the picture on screen, even when no frame follows the pause
    // (the clock may have run a little past it); a frame still to come moves it on.
    const bool frameIsCurrent = m_seekTargetNs < 0 && !m_frame.image.isNull();
    update([&](VideoPlayerState &s) {
        s.playing = false;
        if (frameIsCurrent)
            s.positionMs = m_frame.positionMs;
    });
    // At once, even while a seek is under way: it then lands paused.
    if (m_pipeline && m_state.initialized &&
        gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_ASYNC)
        m_asyncPending = true;
}

// A position in whole milliseconds names the frame shown at any instant of that millisecond: the
// seek goes to its last nanosecond, so the frame whose start was rounded down to it is the one
// found again (a frame at 5 983.33 ms stands at 5 983 ms).
void GstVideoPlayer::seekTo(qint64 positionMs)
{
    requestSeek({positionMs * kNsPerMs + kNsPerMs - 1, true});
}

void GstVideoPlayer::scrubTo(qint64 positionMs)
{
    requestSeek({positionMs * kNsPerMs, false});
}

qint64 GstVideoPlayer::frameDurationNs() const
{
    return m_frameDurationNs > 0 ? m_frameDurationNs : 40 * kNsPerMs;
}

void GstVideoPlayer::requestSeek(const Seek &seek)
{
    if (m_state.hasError() || !m_pipeline)
        return;
    Seek target = seek;
    // Never past the last frame: a seek there would end playback and show nothing.
    if (m_state.durationMs > 0)
        target.positionNs =
            std::min(target.positionNs, std::max<qint64>(0, m_state.durationMs * kNsPerMs - frameDurationNs()));
    target.positionNs = std::max<qint64>(0, target.positionNs);
    m_ended = false;
    m_serialAtSeek = m_frame.serial;
    m_seekTargetNs = target.positionNs;
    m_exactTargetNs = -1; // set once the seek is sent: frames before it say nothing of it
    // A key-frame seek lands before the target: the frame says where.
    m_positionFromFrame = !target.exact;
    // A seek puts the steps asked for before it aside; its flush ends one under way.
    m_stepSent = false;
    m_stepsWanted = 0;
    update([&](VideoPlayerState &s) {
        s.positionMs = target.positionNs / kNsPerMs;
        s.ended = false;
    });
    // One seek at a time: while one is under way, only the latest request waits for it.
    if (m_asyncPending || !m_state.initialized)
        m_pendingSeek = target;
    else
        startSeek(target);
}

void GstVideoPlayer::startSeek(const Seek &seek)
{
    const auto flags =
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | (seek.exact ? GST_SEEK_FLAG_ACCURATE : GST_SEEK_FLAG_KEY_UNIT));
    // The state the seek lands in is the one wanted: a jump while playing plays on from there.
    GstState current = GST_STATE_NULL;
    gst_element_get_state(m_pipeline.get(), &current, nullptr, 0);
    const GstState wanted = playingWanted() ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    if (current == GST_STATE_PLAYING && wanted == GST_STATE_PAUSED)
        gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED);
    const int flushesBefore = m_flushes;
    if (!gst_element_seek(m_pipeline.get(), m_state.rate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, seek.positionNs,
                          GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE)) {
        qCDebug(lcVideo) << "seek refused" << seek.positionNs;
        applyWantedState();
        emit seekRefused(seek.positionNs / kNsPerMs);
        return;
    }
    // Frames from before the flush are not shown. The seek's own frame may already be waiting
    // (the streaming thread can preroll it before the seek returns): it is kept.
    m_flushesWanted = std::max(m_flushesWanted, flushesBefore + 1);
    m_exactTargetNs = seek.exact ? seek.positionNs : -1;
    m_asyncPending = true;
    if (current != wanted && wanted == GST_STATE_PLAYING)
        gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
}

void GstVideoPlayer::stepFrame(bool forward)
{
    if (!m_state.initialized || m_state.hasError() || m_wantPlaying || m_state.playing)
        return;
    if (!forward) {
        // A step on not taken yet is taken back; one under way ends on the frame shown, which
        // its frame would have followed.
        if (m_stepsWanted > 0) {
            --m_stepsWanted;
        } else if (m_stepSent && m_frameStreamNs >= 0) {
            requestSeek({m_frameStreamNs, true});
        } else if (m_seekTargetNs >= 0) {
            // Back into the frame that ends where the one shown starts, found from the shown
            // frame's own timestamp: half a frame before it (a nanosecond at a variable rate).
            // While a seek's frame is still to come, a frame's length before its target.
            requestSeek({m_seekTargetNs - frameDurationNs(), true});
        } else if (m_frameStreamNs > 0) {
            requestSeek({m_frameStreamNs - (m_frameDurationNs > 0 ? m_frameDurationNs / 2 : 1), true});
        }
        return;
    }
    if (m_ended)
        return;
    // One step at a time, and none while a seek lands: the others wait their turn.
    if (m_asyncPending || m_stepSent)
        ++m_stepsWanted;
    else
        sendStep();
}

void GstVideoPlayer::sendStep()
{
    m_positionFromFrame = true;
    m_stepSent = true;
    gst_element_send_event(m_videoSink, gst_event_new_step(GST_FORMAT_BUFFERS, 1, 1.0, TRUE, FALSE));
}

void GstVideoPlayer::setRate(double rate)
{
    if (m_state.hasError() || !(rate > 0.0) || rate == m_state.rate)
        return;
    update([&](VideoPlayerState &s) { s.rate = rate; });
    // A seek to where the video stands, at the new speed.
    if (m_state.initialized && m_pipeline)
        seekTo(m_state.positionMs);
}

void GstVideoPlayer::setFrameSize(const QSize &size)
{
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    applyFrameSize();
}

// Taken at the next frame; the view scales the one it has meanwhile. The scaling comes before the
// orientation: a picture turned a quarter is scaled to the size shown, turned back.
void GstVideoPlayer::applyFrameSize()
{
    if (m_scaleCaps)
        setCaps(m_scaleCaps, m_quarterTurned ? m_frameSize.transposed() : m_frameSize);
}

void GstVideoPlayer::refreshPosition()
{
    if (!m_pipeline || !m_state.initialized || m_state.hasError() || m_asyncPending)
        return;
    gint64 position = 0;
    if (gst_element_query_position(m_pipeline.get(), GST_FORMAT_TIME, &position) && position >= 0)
        update([&](VideoPlayerState &s) { s.positionMs = position / kNsPerMs; });
}

void GstVideoPlayer::fail(const QString &description, bool timedOut, const QString &engineDetail)
{
    // The first error is the one reported; GStreamer often follows it with consequences of it.
    if (m_state.hasError())
        return;
    // Without the address's user name and password: a stream address may carry them.
    // The engine's own words stay in the log; the coach reads the French description.
    const QString source = addressWithoutUserInfo(m_source.toString());
    if (engineDetail.isEmpty())
        qCWarning(lcVideo).noquote() << "Lecteur vidéo" << source << ":" << description;
    else
        qCWarning(lcVideo).noquote() << "Lecteur vidéo" << source << ":" << description << "(" + engineDetail + ")";
    m_openTimer.stop();
    m_positionTimer.stop();
    m_stallTimer.stop();
    m_wantPlaying = false;
    update([&](VideoPlayerState &s) {
        s.errorDescription = description;
        s.timedOut = timedOut;
        s.playing = false;
        s.buffering = false;
    });
    // Release the pipeline (and a connection still waiting for an answer) once out of the bus's
    // handler; the last frame stays shown.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pipeline)
                gst_element_set_state(m_pipeline.get(), GST_STATE_NULL);
        },
        Qt::QueuedConnection);
}

std::unique_ptr<VideoPlayer> GstVideoPlayerFactory::createForFile(const QString &path)
{
    return std::make_unique<GstVideoPlayer>(QUrl::fromLocalFile(path));
}

std::unique_ptr<VideoPlayer> GstVideoPlayerFactory::createForUrl(const QString &url)
{
    return std::make_unique<GstVideoPlayer>(QUrl(url.trimmed()));
}

} // namespace velorix
