// SPDX-License-Identifier: GPL-3.0-or-later
// A playlist rendered to a video file, as the coach's "Exporter en vidéo" writes it: 10 clips of
// 16 s (160 s) cut from a 1080p match video, one caption per clip and drawings over two of them,
// to 720p H.264 + AAC (BM_RenderReel); against the floor of the same work without any editing,
// gst-launch-1.0 decoding the same 160 s and encoding them with the same encoder settings into
// the same kind of file (BM_RenderFloor). Both are wall times of the whole file, measured in the
// same run. The source is made by ffmpeg when the benchmark starts.
//
// Then the same 10 windows without drawings nor captions at the source's size, GStreamer Editing
// Services' smart rendering (only the pictures around each cut encoded again) against its full
// re-encode (BM_RenderCutsSmart, BM_RenderCutsFull), each file's length read back by ffprobe.
// And the player picker opened over a window, idle and while a reel renders
// (BM_OpenPickerWhileRendering/0 and /1).

#include "paint_watch.h"
#include "ui/live/tagging_dialogs.h"
#include "ui/render/ges_render_engine.h"
#include "ui/theme/theme_setup.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <chrono>

// GIO, under GES, names a field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <ges/ges.h>
#pragma pop_macro("signals")

namespace velorix {
namespace {

constexpr qint64 kClipMs = 16000;
constexpr int kClips = 10;
QString g_source;
QString g_folder;

RenderPlan reelPlan()
{
    // The windows in reverse order: each clip starts with a seek, as a filtered list does.
    QList<ReelClip> clips;
    const DrawStroke arrow{QStringLiteral("arrow"), {QPointF(0.2, 0.3), QPointF(0.7, 0.6)}, 0xFFFFC107, 2000, 5000};
    for (int i = kClips - 1; i >= 0; --i) {
        ReelClip clip{i * kClipMs,
                      (i + 1) * kClipMs,
                      QStringLiteral("ORVANE \u00b7 #%1 \u00b7 But (Central) \u00b7 12:3%2").arg(i + 2).arg(i),
                      {},
                      i * kClipMs};
        if (i % 5 == 0)
            clip.strokes = {arrow};
        clips << clip;
    }
    return buildRenderPlan(clips, {kClips * kClipMs});
}

void BM_RenderReel(benchmark::State &state)
{
    GesRenderEngine engine;
    const RenderPlan plan = reelPlan();
    for (auto _ : state) {
        const QString out = g_folder + QStringLiteral("/reel.mp4");
        QFile::remove(out);
        QEventLoop loop;
        RenderOutcome outcome = RenderOutcome::Failed;
        QObject::connect(&engine, &RenderEngine::finished, &loop, [&](RenderOutcome o) {
            outcome = o;
            loop.quit();
        });
        const auto start = std::chrono::steady_clock::now();
        engine.start({g_source, out, plan, 720});
        loop.exec();
        if (outcome != RenderOutcome::Done) {
            state.SkipWithError("the reel was not rendered");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["reel_s"] = double(plan.durationMs) / 1000.0;
}
BENCHMARK(BM_RenderReel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

void BM_RenderFloor(benchmark::State &state)
{
    const QString out = g_folder + QStringLiteral("/floor.mp4");
    const QString pipeline =
        QStringLiteral("filesrc location=%1 ! decodebin name=d "
                       "d. ! queue ! videoconvert ! videoscale ! video/x-raw,width=1280,height=720 ! "
                       "x264enc speed-preset=veryfast bitrate=4000 ! video/x-h264,profile=main ! "
                       "mp4mux name=m faststart=true ! filesink location=%2 "
                       "d. ! queue ! audioconvert ! audioresample ! avenc_aac ! m.")
            .arg(g_source, out);
    for (auto _ : state) {
        QProcess gst;
        const auto start = std::chrono::steady_clock::now();
        gst.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("gst-launch-1.0 -q -e ") + pipeline});
        if (!gst.waitForFinished(900000) || gst.exitCode() != 0) {
            state.SkipWithError("gst-launch-1.0 failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_RenderFloor)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// The reel's windows alone on one layer, rendered by GES in `mode` at the source's size.
bool renderCuts(const QString &out, GESPipelineFlags mode)
{
    QFile::remove(out);
    g_autoptr(GError) error = nullptr;
    const QByteArray source = QUrl::fromLocalFile(g_source).toEncoded();
    g_autoptr(GESUriClipAsset) asset = ges_uri_clip_asset_request_sync(source.constData(), &error);
    if (!asset)
        return false;
    GESTimeline *timeline = ges_timeline_new_audio_video();
    GESLayer *layer = ges_timeline_append_layer(timeline);
    for (const RenderSegment &s : reelPlan().segments)
        ges_layer_add_asset(layer, GES_ASSET(asset), GstClockTime(s.reelStartMs) * GST_MSECOND,
                            GstClockTime(s.sourceStartMs) * GST_MSECOND, GstClockTime(s.durationMs()) * GST_MSECOND,
                            GES_TRACK_TYPE_UNKNOWN);
    ges_timeline_commit_sync(timeline);
    g_autoptr(GESPipeline) pipeline = ges_pipeline_new();
    ges_pipeline_set_timeline(pipeline, timeline); // the pipeline takes it
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(+[](GstBin *, GstBin *, GstElement *element, gpointer) {
                         GstElementFactory *factory = gst_element_get_factory(element);
                         if (factory && QByteArray(GST_OBJECT_NAME(factory)) == "x264enc") {
                             gst_util_set_object_arg(G_OBJECT(element), "speed-preset", "veryfast");
                             g_object_set(element, "bitrate", guint(8000), nullptr);
                         }
                     }),
                     nullptr);
    g_autoptr(GstCaps) container = gst_caps_from_string("video/quicktime,variant=iso");
    g_autoptr(GstCaps) h264 = gst_caps_from_string("video/x-h264");
    g_autoptr(GstCaps) aac = gst_caps_from_string("audio/mpeg,mpegversion=4");
    g_autoptr(GstEncodingContainerProfile) profile =
        gst_encoding_container_profile_new("mp4", nullptr, container, nullptr);
    gst_encoding_container_profile_add_profile(
        profile, GST_ENCODING_PROFILE(gst_encoding_video_profile_new(h264, nullptr, nullptr, 0)));
    gst_encoding_container_profile_add_profile(
        profile, GST_ENCODING_PROFILE(gst_encoding_audio_profile_new(aac, nullptr, nullptr, 0)));
    const bool ready = ges_pipeline_set_render_settings(pipeline, QUrl::fromLocalFile(out).toEncoded().constData(),
                                                        GST_ENCODING_PROFILE(profile)) &&
                       ges_pipeline_set_mode(pipeline, mode);
    bool done = false;
    if (ready) {
        g_autoptr(GstBus) bus = gst_element_get_bus(GST_ELEMENT(pipeline));
        gst_element_set_state(GST_ELEMENT(pipeline), GST_STATE_PLAYING);
        g_autoptr(GstMessage) message =
            gst_bus_timed_pop_filtered(bus, 900 * GST_SECOND, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
        done = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message && !done) {
            g_autoptr(GError) e = nullptr;
            gst_message_parse_error(message, &e, nullptr);
            fprintf(stderr, "GES render: %s\n", e ? e->message : "?");
        }
    }
    gst_element_set_state(GST_ELEMENT(pipeline), GST_STATE_NULL);
    return done;
}

double probedSeconds(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    ffprobe.waitForFinished(60000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed().toDouble();
}

void renderCutsBenchmark(benchmark::State &state, GESPipelineFlags mode, const char *name)
{
    const QString out = g_folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".mp4");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!renderCuts(out, mode)) {
            state.SkipWithError("GES did not render the cuts");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["file_s"] = probedSeconds(out);
    state.counters["reel_s"] = double(reelPlan().durationMs) / 1000.0;
}

void BM_RenderCutsFull(benchmark::State &state)
{
    renderCutsBenchmark(state, GES_PIPELINE_MODE_RENDER, "cuts_full");
}
BENCHMARK(BM_RenderCutsFull)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

void BM_RenderCutsSmart(benchmark::State &state)
{
    renderCutsBenchmark(state, GES_PIPELINE_MODE_SMART_RENDER, "cuts_smart");
}
BENCHMARK(BM_RenderCutsSmart)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// A tap on an action button until the player picker shows over a window, then closed: idle
// (/0), and while the reel renders in the background (/1), the render started again whenever
// it ends.
void BM_OpenPickerWhileRendering(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    QList<int> roster;
    for (int n = 1; n <= 16; ++n)
        roster << n;
    GesRenderEngine engine;
    const RenderPlan plan = reelPlan();
    const bool rendering = state.range(0) == 1;
    int renders = 0;
    for (auto _ : state) {
        if (rendering && !engine.busy()) {
            state.PauseTiming();
            QFile::remove(g_folder + QStringLiteral("/busy.mp4"));
            engine.start({g_source, g_folder + QStringLiteral("/busy.mp4"), plan, 720});
            ++renders;
            QEventLoop warm; // into the encoding, past the opening of the files
            QTimer::singleShot(1000, &warm, &QEventLoop::quit);
            warm.exec();
            state.ResumeTiming();
        }
        {
            QEventLoop loop;
            bench::PaintWatch painted(loop);
            PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de Balle ?"), roster, {1, 16},
                                      true, &window);
            painted.watch(&picker);
            picker.show();
            painted.wait();
            picker.hide();
        }
        state.PauseTiming();
        QEventLoop gap;
        QTimer::singleShot(50, &gap, &QEventLoop::quit);
        gap.exec();
        state.ResumeTiming();
    }
    engine.cancel();
    QEventLoop end;
    QObject::connect(&engine, &RenderEngine::finished, &end, &QEventLoop::quit);
    if (engine.busy())
        end.exec();
    state.counters["renders"] = renders;
}
BENCHMARK(BM_OpenPickerWhileRendering)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace
} // namespace velorix

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velorix::applyAppTheme();
    gst_init(nullptr, nullptr);
    ges_init();
    QTemporaryDir dir;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty()) {
        fprintf(stderr, "render_bench needs ffmpeg and gst-launch-1.0 (scripts/install-deps.sh)\n");
        return 1;
    }
    velorix::g_folder = dir.path();
    velorix::g_source = dir.filePath(QStringLiteral("match_1080p.mp4"));
    QProcess make;
    make.start(ffmpeg, {"-hide_banner", "-loglevel", "error",     "-y",
                        "-f",           "lavfi",     "-i",        "testsrc2=size=1920x1080:rate=25:duration=160",
                        "-f",           "lavfi",     "-i",        "sine=frequency=440:sample_rate=48000:duration=160",
                        "-c:v",         "libx264",   "-preset",   "ultrafast",
                        "-pix_fmt",     "yuv420p",   "-g",        "50",
                        "-c:a",         "aac",       "-shortest", velorix::g_source});
    if (!make.waitForFinished(900000) || make.exitCode() != 0) {
        fprintf(stderr, "ffmpeg could not make the source\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
