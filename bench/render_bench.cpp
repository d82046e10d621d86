// SPDX-License-Identifier: GPL-3.0-or-later
// A playlist rendered to a video file, as the coach's "Exporter en vidéo" writes it: 10 clips of
// 16 s (160 s) cut from a 1080p match video, one caption per clip and drawings over two of them,
// to 720p H.264 + AAC (BM_RenderReel); against the floor of the same work without any editing,
// gst-launch-1.0 decoding the same 160 s and encoding them with the same encoder settings into
// the same kind of file (BM_RenderFloor). Both are wall times of the whole file, measured in the
// same run. The source is made by ffmpeg when the benchmark starts.

#include "ui/render/ges_render_engine.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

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

} // namespace
} // namespace velorix

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
