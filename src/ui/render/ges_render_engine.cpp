// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/render/ges_render_engine.h"

#include "core/drawing/annotation_painter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStorageInfo>
#include <QUrl>
#include <cstdio>

// GIO, under GES, names a field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <ges/ges.h>
#include <gst/pbutils/pbutils.h>
#pragma pop_macro("signals")

namespace velorix {

namespace {

// Renders a reel of clips, with drawings and captions over them, into an MP4 through GStreamer
// Editing Services. start() reads the source and saves the drawings as images on the caller's
// thread, then hands them to run() on a worker thread. run() builds a three-layer timeline, drives
// the pipeline while reporting progress, and writes to a part file that takes the output name only
// after a complete render. m_busy keeps a second job out while one runs, and m_cancel asks the
// worker to stop. An accepted job ends with finished(), whether done, failed or cancelled.
constexpr GstClockTime kNsPerMs = GST_MSECOND;

// Initialises the libraries once, at the first call. The result is kept, so a failure is not
// retried while the program runs.
bool gesReady()
{
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr) && ges_init();
    return ready;
}

// GES takes URIs, not paths. The encoding turns spaces and accents in a file name into escapes.
QByteArray uriOf(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

struct SourceInfo {
    RenderSource source;
    // Used when the file states no frame rate, as a variable rate may do.
    int fpsNum = 25;
    int fpsDen = 1;
};

// Gives nothing for a still image, a file without a video stream or one without a picture size.
// Only the first video stream counts, and sound is not required.
std::optional<SourceInfo> readSource(GESUriClipAsset *asset)
{
    if (ges_uri_clip_asset_is_image(asset))
        return std::nullopt;
    GstDiscovererInfo *info = ges_uri_clip_asset_get_info(asset);
    if (!info)
        return std::nullopt;
    g_autolist(GstDiscovererStreamInfo) videos = gst_discoverer_info_get_video_streams(info);
    if (!videos)
        return std::nullopt;
    // Borrowed from the list, which g_autolist frees on return: the numbers are copied out, not
    // the pointer.
    auto *video = GST_DISCOVERER_VIDEO_INFO(videos->data);
    SourceInfo out;
    out.source.width = int(gst_discoverer_video_info_get_width(video));
    out.source.height = int(gst_discoverer_video_info_get_height(video));
    if (gst_discoverer_video_info_get_framerate_num(video) > 0 &&
        gst_discoverer_video_info_get_framerate_denom(video) > 0) {
        out.fpsNum = int(gst_discoverer_video_info_get_framerate_num(video));
        out.fpsDen = int(gst_discoverer_video_info_get_framerate_denom(video));
    }
    // Whole milliseconds, rounded down, so the length given is never beyond the real end.
    out.source.durationMs = qint64(ges_uri_clip_asset_get_duration(asset) / kNsPerMs);
    if (out.source.width <= 0 || out.source.height <= 0)
        return std::nullopt;
    return out;
}

// A resource error about room on the disk, whichever element reports it; or a write that
// failed on a disk with (almost) no room left: the muxer's own index file says no more than
// that it could not write.
bool isDiskFull(const GError *error, const QString &folder)
{
    if (error->domain != GST_RESOURCE_ERROR)
        return false;
    if (error->code == GST_RESOURCE_ERROR_NO_SPACE_LEFT ||
        QString::fromUtf8(error->message).contains(QStringLiteral("space left"), Qt::CaseInsensitive))
        return true;
    const QStorageInfo disk(folder);
    // The second test catches a plain write error when less than 1 MiB (1 << 20 bytes) is free on
    // the disk of that folder.
    return error->code == GST_RESOURCE_ERROR_WRITE && disk.isValid() && disk.bytesAvailable() < (qint64(1) << 20);
}

// What the encoder and the muxer are set up with.
struct EncoderSetup {
    int height = 0;
    QByteArray indexFile; // where the muxer keeps the index until it moves it to the front
};

// The encoder and muxer settings, the same ones for every reel: x264 at its "veryfast" preset
// and a rate for the picture's height, the MP4's index at the front, gathered in the reel's own
// folder rather than the system's temporary one.
void configureElement(GstBin *, GstBin *, GstElement *element, gpointer userData)
{
    // Called for each element that joins the pipeline at any depth. Those that are neither the
    // encoder nor a muxer pass through unchanged.
    GstElementFactory *factory = gst_element_get_factory(element);
    if (!factory)
        return;
    const auto *setup = static_cast<const EncoderSetup *>(userData);
    const QByteArray name = GST_OBJECT_NAME(factory);
    if (name == "x264enc") {
        gst_util_set_object_arg(G_OBJECT(element), "speed-preset", "veryfast");
        const int height = setup->height;
        // In kbit/s, by the reel's height: 1080 gives 8000, 720 gives 4000 and 480 gives 2000. A
        // height of 1078 is under the first step and gets 4000. The type is unsigned because
        // g_object_set() reads it through variable arguments, without conversion.
        const guint kbps = height >= 1080 ? 8000u : (height >= 720 ? 4000u : 2000u);
        g_object_set(element, "bitrate", kbps, nullptr);
    } else if (name == "mp4mux" || name == "qtmux") {
        g_object_set(element, "faststart", TRUE, "faststart-file", setup->indexFile.constData(), nullptr);
    }
}

// An MP4 container with H.264 video and AAC sound. The container profile takes ownership of the
// two stream profiles, while the caps stay ours and are released on return.
GstEncodingProfile *mp4Profile()
{
    g_autoptr(GstCaps) container = gst_caps_from_string("video/quicktime,variant=iso");
    g_autoptr(GstCaps) h264 = gst_caps_from_string("video/x-h264,profile=main");
    g_autoptr(GstCaps) aac = gst_caps_from_string("audio/mpeg,mpegversion=4");
    GstEncodingContainerProfile *profile = gst_encoding_container_profile_new("mp4", nullptr, container, nullptr);
    gst_encoding_container_profile_add_profile(
        profile, GST_ENCODING_PROFILE(gst_encoding_video_profile_new(h264, nullptr, nullptr, 0)));
    gst_encoding_container_profile_add_profile(
        profile, GST_ENCODING_PROFILE(gst_encoding_audio_profile_new(aac, nullptr, nullptr, 0)));
    return GST_ENCODING_PROFILE(profile);
}

// The pipeline set to render its timeline into an MP4 at `uri`; false when an encoder is missing.
bool setMp4Rendering(GESPipeline *pipeline, const QByteArray &uri)
{
    g_autoptr(GstEncodingProfile) profile = mp4Profile();
    return ges_pipeline_set_render_settings(pipeline, uri.constData(), profile) &&
           ges_pipeline_set_mode(pipeline, GES_PIPELINE_MODE_RENDER);
}

} // namespace

// What start() makes for the worker. Both hold it through a shared pointer, and the last holder to
// let go releases the assets, including after a failure halfway through the drawings.
struct GesRenderEngine::Prepared {
    GESUriClipAsset *video = nullptr;
    SourceInfo source;
    int width = 0;
    int height = 0;
    struct Picture {
        GESUriClipAsset *asset;
        qint64 startMs;
        qint64 durationMs;
    };
    QList<Picture> pictures;
    ~Prepared()
    {
        if (video)
            gst_object_unref(video);
        for (const Picture &p : pictures)
            gst_object_unref(p.asset);
    }
};

GesRenderEngine::GesRenderEngine(QString notesFolder) : m_notesFolder(std::move(notesFolder)) {}

GesRenderEngine::~GesRenderEngine()
{
    // The flag comes before the join: without it the destructor would wait for the whole render.
    // After the join, run() has removed its files and no longer uses this object.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

// The text overlay reads Pango markup, so an ampersand or an angle bracket typed in a caption has
// to be escaped to appear as itself.
QString GesRenderEngine::plainCaption(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    g_autofree gchar *escaped = g_markup_escape_text(utf8.constData(), utf8.size());
    return QString::fromUtf8(escaped);
}

// Blocks the caller until the file has been examined.
std::optional<RenderSource> GesRenderEngine::probe(const QString &path)
{
    if (!gesReady() || !QFileInfo(path).isFile())
        return std::nullopt;
    g_autoptr(GError) error = nullptr;
    g_autoptr(GESUriClipAsset) asset = ges_uri_clip_asset_request_sync(uriOf(path).constData(), &error);
    if (!asset)
        return std::nullopt;
    const std::optional<SourceInfo> info = readSource(asset);
    if (!info)
        return std::nullopt;
    return info->source;
}

void GesRenderEngine::start(const RenderJob &job)
{
    // A call during a render is ignored: the new job is not queued and gets no finished() signal.
    if (m_busy)
        return;
    // The last worker may have ended without being joined, and assigning to a joinable std::thread
    // would end the program.
    if (m_worker.joinable())
        m_worker.join();
    m_busy = true;
    // Reset only after the join, so the previous worker cannot miss its own cancellation.
    m_cancel = false;
    const QString part = reelPartPath(job.outputPath);
    auto prepared = std::make_shared<Prepared>();
    g_autoptr(GError) videoError = nullptr;
    prepared->video =
        gesReady() ? ges_uri_clip_asset_request_sync(uriOf(job.videoPath).constData(), &videoError) : nullptr;
    const std::optional<SourceInfo> source = prepared->video ? readSource(prepared->video) : std::nullopt;
    if (source) {
        prepared->source = *source;
        // The reel's picture: the source's shape, never larger than the source, sizes even.
        const int height = job.height > 0 ? std::min(job.height, source->source.height) : source->source.height;
        // H.264 in its usual 4:2:0 form needs even sizes, so the last bit is cleared. A 1366 × 768
        // source at height 480 gives 1366 * 480 / 768 = 853, then 852.
        prepared->width = int(qint64(source->source.width) * height / source->source.height) & ~1;
        prepared->height = height & ~1;
        // A member, because the images must stay on disk while the worker renders from them.
        // Replacing it deletes the folder of the previous reel.
        m_pictures = std::make_unique<QTemporaryDir>();
        for (const RenderDrawing &d : job.plan.drawings) {
            QImage picture(prepared->width, prepared->height, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            {
                QPainter painter(&picture);
                AnnotationPainter strokes;
                strokes.strokes = d.strokes;
                strokes.paint(painter, QSizeF(prepared->width, prepared->height));
            }
            const QString path = m_pictures->filePath(QStringLiteral("strokes_%1.png").arg(prepared->pictures.size()));
            g_autoptr(GError) imageError = nullptr;
            GESUriClipAsset *image = picture.save(path, "PNG")
                                         ? ges_uri_clip_asset_request_sync(uriOf(path).constData(), &imageError)
                                         : nullptr;
            // One drawing that cannot be saved or loaded fails the whole reel. The empty
            // `prepared` carries that to the test below, as `source` is still set.
            if (!image) {
                prepared.reset();
                break;
            }
            prepared->pictures.append({image, d.reelStartMs, d.reelEndMs - d.reelStartMs}); // Prepared holds it
        }
    }
    if (!source || !prepared) {
        // Queued, so finished() comes after start() has returned, as it does for a render, and
        // m_busy holds until then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_busy = false;
                emit finished(RenderOutcome::Failed,
                              QStringLiteral("La vid\u00e9o du match ne peut pas \u00eatre lue."));
            },
            Qt::QueuedConnection);
        return;
    }
    // Noted before the first byte is written, so that a kill at any instant leaves it to be found.
    std::unique_ptr<RenderNote> note = m_notesFolder.isEmpty() ? nullptr : RenderNote::begin(m_notesFolder, part);
    m_worker = std::thread(
        [this, job, part, prepared, note = std::move(note)]() mutable { run(job, part, prepared, std::move(note)); });
}

void GesRenderEngine::cancel()
{
    // Only raises the flag. run() sees it between two waits on the bus, stops, cleans up and then
    // sends finished().
    m_cancel = true;
}

void GesRenderEngine::run(RenderJob job, QString partPath, std::shared_ptr<Prepared> prepared,
                          std::unique_ptr<RenderNote> note)
{
    // Clears what an interrupted render may have left under the same name.
    QFile::remove(partPath);
    // Must outlive the pipeline, as configureElement() gets a pointer to it: it therefore lives in
    // run() and not in the lambda.
    const EncoderSetup setup{prepared->height, QFile::encodeName(reelIndexPath(partPath))};
    QString error;
    // Nothing of GStreamer is left once it returns.
    const auto render = [&](GMainContext *context) -> RenderOutcome {
        if (job.plan.segments.isEmpty()) {
            error = QStringLiteral("Aucun clip \u00e0 exporter.");
            return RenderOutcome::Failed;
        }
        const int width = prepared->width;
        const int evenHeight = prepared->height;
        const SourceInfo *source = &prepared->source;

        g_autoptr(GESTimeline) timeline = ges_timeline_new_audio_video();
        {
            g_autolist(GESTrack) tracks = ges_timeline_get_tracks(timeline);
            for (GList *it = tracks; it; it = it->next) {
                if (GES_IS_VIDEO_TRACK(it->data)) {
                    // Fixes the reel's size and frame rate to those worked out from the source,
                    // rather than the timeline's defaults.
                    g_autoptr(GstCaps) caps =
                        gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, width, "height", G_TYPE_INT, evenHeight,
                                            "framerate", GST_TYPE_FRACTION, source->fpsNum, source->fpsDen, nullptr);
                    ges_track_set_restriction_caps(GES_TRACK(it->data), caps);
                }
            }
        }
        // The top layer first: captions over drawings over the video.
        GESLayer *captions = ges_timeline_append_layer(timeline);
        GESLayer *drawings = ges_timeline_append_layer(timeline);
        GESLayer *clips = ges_timeline_append_layer(timeline);

        bool built = true;
        // Each segment plays a stretch of the one video asset: its place in the reel, its start in
        // the source, its length. The unknown track type leaves the choice to the asset, so sound
        // comes along with the picture. After a first failure the others are skipped.
        for (const RenderSegment &s : job.plan.segments)
            built =
                built && ges_layer_add_asset(clips, GES_ASSET(prepared->video), GstClockTime(s.reelStartMs) * kNsPerMs,
                                             GstClockTime(s.sourceStartMs) * kNsPerMs,
                                             GstClockTime(s.durationMs()) * kNsPerMs, GES_TRACK_TYPE_UNKNOWN);

        // Video track only, from 0, as a still image has no position to start from.
        for (const Prepared::Picture &p : prepared->pictures)
            built = built && ges_layer_add_asset(drawings, GES_ASSET(p.asset), GstClockTime(p.startMs) * kNsPerMs, 0,
                                                 GstClockTime(p.durationMs) * kNsPerMs, GES_TRACK_TYPE_VIDEO);

        // The overlay scales its font with the picture's width already (from a 640-wide base): one
        // size for every quality keeps a header's line within the width and off most of the play.
        const QByteArray font = QByteArrayLiteral("Sans Bold 12");
        for (const RenderCaption &c : job.plan.captions) {
            GESTextOverlayClip *text = ges_text_overlay_clip_new();
            ges_text_overlay_clip_set_text(text, plainCaption(c.text).toUtf8().constData());
            ges_text_overlay_clip_set_font_desc(text, font.constData());
            ges_text_overlay_clip_set_halign(text, GES_TEXT_HALIGN_LEFT);
            ges_text_overlay_clip_set_valign(text, GES_TEXT_VALIGN_BOTTOM);
            ges_timeline_element_set_start(GES_TIMELINE_ELEMENT(text), GstClockTime(c.reelStartMs) * kNsPerMs);
            ges_timeline_element_set_duration(GES_TIMELINE_ELEMENT(text),
                                              GstClockTime(c.reelEndMs - c.reelStartMs) * kNsPerMs);
            built = built && ges_layer_add_clip(captions, GES_CLIP(text));
        }
        // The changes to a timeline take effect at the commit, so it comes after the last clip.
        if (!built || !ges_timeline_commit_sync(timeline)) {
            error = QStringLiteral("Le montage de la vid\u00e9o n'a pas pu \u00eatre pr\u00e9par\u00e9.");
            return RenderOutcome::Failed;
        }

        g_autoptr(GstElement) pipeline = GST_ELEMENT(ges_pipeline_new());
        GESPipeline *ges = GES_PIPELINE(pipeline);
        ges_pipeline_set_timeline(ges, g_steal_pointer(&timeline)); // the pipeline owns it from here
        // Before the render settings: the encoder and the muxer are made as they are set.
        g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(configureElement),
                         const_cast<EncoderSetup *>(&setup));
        if (!setMp4Rendering(ges, uriOf(partPath))) {
            error = QStringLiteral("L'encodeur H.264 ou AAC manque sur cette machine.");
            return RenderOutcome::Failed;
        }

        RenderOutcome outcome = RenderOutcome::Failed;
        {
            // No main loop delivers bus messages on this thread, so the loop below asks for them
            // itself.
            g_autoptr(GstBus) bus = gst_element_get_bus(pipeline);
            gst_element_set_state(pipeline, GST_STATE_PLAYING);
            const qint64 total = job.plan.durationMs;
            for (bool running = true; running;) {
                // Runs whatever GLib work is pending for this thread, without waiting for more.
                while (g_main_context_iteration(context, FALSE)) {
                }
                // Tested at each turn, and a turn waits 200 ms at most on the bus, so a
                // cancellation is noticed quickly even when no message comes.
                if (m_cancel) {
                    outcome = RenderOutcome::Cancelled;
                    break;
                }
                g_autoptr(GstMessage) message = gst_bus_timed_pop_filtered(
                    bus, 200 * GST_MSECOND, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
                if (message) {
                    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                        outcome = RenderOutcome::Done;
                    } else {
                        g_autoptr(GError) e = nullptr;
                        gst_message_parse_error(message, &e, nullptr);
                        error = isDiskFull(e, QFileInfo(partPath).absolutePath())
                                    ? QStringLiteral("Le disque est plein : la vid\u00e9o n'a pas pu \u00eatre "
                                                     "\u00e9crite, aucun fichier n'a \u00e9t\u00e9 gard\u00e9.")
                                    : QStringLiteral("L'export de la vid\u00e9o a \u00e9chou\u00e9 : %1")
                                          .arg(QString::fromUtf8(e->message));
                    }
                    running = false;
                    continue;
                }
                gint64 position = 0;
                // The query can fail while the pipeline is still starting; that turn then reports
                // nothing. The position is capped at the total so that progress never passes 100%.
                if (gst_element_query_position(pipeline, GST_FORMAT_TIME, &position) && position >= 0)
                    emit progressed(std::min<qint64>(total, qint64(position / kNsPerMs)), total);
            }
        }
        // Also reached after a cancellation or an error. It stops the streaming threads and closes
        // the file before run() renames or removes it.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        return outcome;
    };

    RenderOutcome outcome;
    {
        g_autoptr(GMainContext) context = g_main_context_new();
        // GLib sources made on this thread go to this context instead of the application's main
        // one, and render() runs them itself.
        g_main_context_push_thread_default(context);
        outcome = render(context);
        // The chosen name appears only at this point, so an unfinished render never stands under
        // it. A failed rename turns the outcome into a failure, and the part file is then removed
        // below.
        if (outcome == RenderOutcome::Done &&
            std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(job.outputPath).constData()) != 0) {
            outcome = RenderOutcome::Failed;
            error = QStringLiteral("La vid\u00e9o n'a pas pu \u00eatre enregistr\u00e9e dans le dossier choisi.");
        }
        if (outcome != RenderOutcome::Done)
            QFile::remove(partPath);
        // Removed whatever the outcome. Removing a file that does not exist does nothing.
        QFile::remove(QFile::decodeName(setup.indexFile));
        note.reset(); // nothing of the render is left to find
        g_main_context_pop_thread_default(context);
    }
    // Cleared before the signal, so a receiver that starts another reel at once is not turned
    // away. The signal leaves from the worker thread: receivers living in another thread get it
    // queued under the default connection.
    m_busy = false;
    emit finished(outcome, error);
}

} // namespace velorix
