// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/video/gst_capture_finisher.h"

#include "ui/video/gst_handles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <gst/gst.h>

namespace velorix {

namespace {

// Copies a capture's H.264 and AAC streams from Matroska into MP4 without decoding them, one
// thread per request. finish() starts a worker that runs remuxCapture(), which builds the
// pipeline, lets onDemuxPad() attach each stream as the demuxer finds it, and polls the bus until
// the end, an error or a cancel. A Remux is shared between that worker and GStreamer's streaming
// threads: pad probes write the bytes read and the latest frame end, the worker turns them into
// progress and duration. It must outlive the pipeline's activity, as the probes and the signal
// hold its bare address.
struct Remux {
    GstObjectHandle<GstElement> pipeline;
    GstElement *mux = nullptr; // the pipeline's
    // Guards `end`, which the streams' threads may update at the same time.
    QMutex mutex;
    quint64 end = 0; // ns: the end of the latest frame that went to the file
    // Written by the source's streaming thread and read by the polling loop, hence atomic.
    std::atomic<quint64> bytesRead{0};
};

// Takes the end of the latest buffer rather than a sum, so a part read twice is not counted twice:
// offset 4096 and size 4096 give 8192.
GstPadProbeReturn countBytes(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_OFFSET_IS_VALID(buffer))
        static_cast<Remux *>(data)->bytesRead = GST_BUFFER_OFFSET(buffer) + gst_buffer_get_size(buffer);
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn trackEnd(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_PTS_IS_VALID(buffer)) {
        // A frame at 2 s lasting 40 ms ends at 2.04 s; without a duration, its start stands for
        // its end.
        const quint64 end =
            GST_BUFFER_PTS(buffer) + (GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0);
        auto *remux = static_cast<Remux *>(data);
        QMutexLocker lock(&remux->mutex);
        // The maximum, as audio and video interleave and reordered video frames arrive with
        // timestamps that go back.
        remux->end = std::max(remux->end, end);
    }
    return GST_PAD_PROBE_OK;
}

// Each stream of the capture goes through its parser into the muxer as it is.
void onDemuxPad(GstElement *, GstPad *pad, gpointer data)
{
    auto *remux = static_cast<Remux *>(data);
    g_autoptr(GstCaps) caps = gst_pad_get_current_caps(pad);
    // The pad may have no caps set yet; what it could carry then tells the kind.
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QByteArray kind = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    const char *parserName = kind == "video/x-h264" ? "h264parse" : kind == "audio/mpeg" ? "aacparse" : nullptr;
    if (!parserName)
        return; // a stream the camera does not record: left out
    // Gives the stream a thread of its own: the muxer can wait for one stream without blocking the
    // demuxer that must feed the other.
    GstElement *queue = gst_element_factory_make("queue", nullptr);
    GstElement *parser = gst_element_factory_make(parserName, nullptr);
    // Added before linking, since elements link only within a common bin, which also takes over
    // their references.
    gst_bin_add_many(GST_BIN(remux->pipeline.get()), queue, parser, nullptr);
    g_autoptr(GstPad) queueSink = gst_element_get_static_pad(queue, "sink");
    if (gst_pad_link(pad, queueSink) != GST_PAD_LINK_OK || !gst_element_link(queue, parser) ||
        !gst_element_link(parser, remux->mux))
        return; // the pipeline reports the stream as not linked
    g_autoptr(GstPad) parsed = gst_element_get_static_pad(parser, "src");
    gst_pad_add_probe(parsed, GST_PAD_PROBE_TYPE_BUFFER, trackEnd, remux, nullptr);
    // The pipeline is already starting, so new elements must be brought to its state, downstream
    // first: the queue finds a parser ready for its data.
    gst_element_sync_state_with_parent(parser);
    gst_element_sync_state_with_parent(queue);
}

QString messageText(GstMessage *message)
{
    g_autoptr(GError) error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    return QString::fromUtf8(error ? error->message : "erreur inconnue");
}

} // namespace

CaptureFinisher::Finished remuxCapture(const QString &capture, const QString &target,
                                       const std::function<void(int)> &progress, const std::atomic<bool> &cancel)
{
    CaptureFinisher::Finished result;
    if (!gst_init_check(nullptr, nullptr, nullptr)) {
        result.error = QStringLiteral("GStreamer indisponible");
        return result;
    }
    // A missing file also gives 0; past this check the size can divide in the percentage.
    const qint64 size = QFileInfo(capture).size();
    if (size <= 0) {
        result.error = QStringLiteral("fichier de capture vide ou introuvable");
        return result;
    }
    // Written beside the target, then renamed: a remux cut short never passes for a recording.
    const QString partial = target + QStringLiteral(".part");
    Remux remux;
    remux.pipeline.reset(gst_pipeline_new("capture-remux"));
    GstElement *source = gst_element_factory_make("filesrc", nullptr);
    GstElement *demux = gst_element_factory_make("matroskademux", nullptr);
    remux.mux = gst_element_factory_make("mp4mux", nullptr);
    GstElement *sink = gst_element_factory_make("filesink", nullptr);
    if (!source || !demux || !remux.mux || !sink) {
        // Nothing took them yet: their references are ours to drop.
        for (GstElement *e : {source, demux, remux.mux, sink})
            if (e)
                gst_object_unref(e);
        result.error = QStringLiteral("greffons GStreamer manquants");
        return result;
    }
    g_object_set(source, "location", QFile::encodeName(capture).constData(), nullptr);
    g_object_set(sink, "location", QFile::encodeName(partial).constData(), nullptr);
    gst_bin_add_many(GST_BIN(remux.pipeline.get()), source, demux, remux.mux, sink, nullptr);
    gst_element_link(source, demux);
    gst_element_link(remux.mux, sink);
    // The demuxer has no source pads until it has read the file's header, so its side is linked
    // from the callback.
    g_signal_connect(demux, "pad-added", G_CALLBACK(onDemuxPad), &remux);
    {
        g_autoptr(GstPad) read = gst_element_get_static_pad(source, "src");
        gst_pad_add_probe(read, GST_PAD_PROBE_TYPE_BUFFER, countBytes, &remux, nullptr);
    }

    gst_element_set_state(remux.pipeline.get(), GST_STATE_PLAYING);
    {
        g_autoptr(GstBus) bus = gst_element_get_bus(remux.pipeline.get());
        // No percentage equals -1, so even a first 0 is reported.
        int shown = -1;
        while (true) {
            if (cancel) {
                result.error = QStringLiteral("interrompu");
                break;
            }
            // Waits 100 ms at most, so that a cancel and the progress are looked at even when the
            // bus is silent.
            g_autoptr(GstMessage) message =
                gst_bus_timed_pop_filtered(bus, 100 * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
            // 30 MB read of 120 MB gives 25.
            const int percent = int(std::min<quint64>(100, remux.bytesRead * 100 / quint64(size)));
            if (percent != shown && progress) {
                shown = percent;
                progress(percent);
            }
            if (!message)
                continue;
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
                result.error = messageText(message);
            // At the end of stream the muxer has completed the file and the error stays unset.
            break;
        }
    }
    // Stops the streaming threads and closes the output file; the duration read and the rename
    // below rely on both.
    gst_element_set_state(remux.pipeline.get(), GST_STATE_NULL);
    remux.pipeline.reset();

    {
        QMutexLocker lock(&remux.mutex);
        result.durationMs = qint64(remux.end / GST_MSECOND);
    }
    // Reaching the end without one timed frame is a failure too, and leaves no target.
    if (!result.error && result.durationMs <= 0)
        result.error = QStringLiteral("aucune image enregistr\u00e9e");
    if (!result.error) {
        // QFile::rename refuses to replace an existing file.
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            result.error = QStringLiteral("%1 impossible \u00e0 \u00e9crire").arg(target);
    }
    // Tested anew rather than with an else: the rename above may have just failed.
    if (result.error)
        QFile::remove(partial);
    return result;
}

GstCaptureFinisher::GstCaptureFinisher(QString captureFolder) : m_folder(std::move(captureFolder)) {}

GstCaptureFinisher::~GstCaptureFinisher()
{
    // Set before the joins, or each would wait for its whole remux.
    m_cancel = true;
    for (std::thread &worker : m_workers)
        worker.join();
}

void GstCaptureFinisher::finish(const QString &capture, const QString &target, Progress progress, Done done)
{
    // The destructor stops and joins the workers before the object goes; answers still queued
    // then are dropped with it.
    m_workers.emplace_back([this, capture, target, progress, done] {
        // Called on the worker; the queued call moves the answer to this object's thread.
        const auto report = [this, progress](int percent) {
            if (progress)
                QMetaObject::invokeMethod(
                    this, [progress, percent] { progress(percent); }, Qt::QueuedConnection);
        };
        Finished result = remuxCapture(capture, target, report, m_cancel);
        if (!m_cancel)
            QMetaObject::invokeMethod(
                this, [done, result] { done(result); }, Qt::QueuedConnection);
    });
}

} // namespace velorix
