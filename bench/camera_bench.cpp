// SPDX-License-Identifier: GPL-3.0-or-later
// The camera's costs with the test camera (a 1280 × 720 test picture with its running time, and a
// tone), in the live screen at the default window size, offscreen:
// - BM_CameraStartToPreview: from "Démarrer la caméra" to the first picture of the camera painted
//   by the preview; BM_BarePipelineFirstFrame, the floor in the same run: GStreamer alone from the
//   same test picture to its first frame in an appsink;
// - BM_RecordingCpu: the CPU time of the process over 60 s of 720p recording (preview painted,
//   H.264 + AAC into Matroska); BM_RecordingFloor, gst-launch-1.0 running the same pipeline alone
//   for 60 s;
// - BM_RepairInterruptedRecording60Min: an hour of capture cut short, repaired at start-up.

#include "core/match/capture_files.h"
#include "event_loop_timing.h"
#include "ui/live/camera_panel.h"
#include "ui/live/main_screen.h"
#include "ui/live/video_area.h"
#include "ui/video/gst_camera.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace velorix;

QTemporaryDir *g_dir = nullptr;

using namespace velorix::bench;

GstCameraOptions testCameraOnly()
{
    return {.systemCameras = false, .testCamera = true, .recordingDir = g_dir->filePath(QStringLiteral("capture"))};
}

// The live screen in camera mode, the camera not started.
std::unique_ptr<MainScreen> cameraScreen(CameraService &cameras)
{
    auto screen = std::make_unique<MainScreen>(nullptr, &cameras);
    screen->state().autosave().initAppDir();
    screen->state().camera().detectCameras();
    screen->state().setup().setVideoSource(3);
    screen->state().mutableStateForTests().matchStarted = true;
    screen->state().notifyChanged();
    screen->resize(1280, 800);
    screen->show();
    waitFor([] { return false; }, 100);
    return screen;
}

void BM_CameraStartToPreview(benchmark::State &state)
{
    GstCameraService cameras(testCameraOnly());
    const auto screen = cameraScreen(cameras);
    auto *start = screen->findChild<QPushButton *>(QStringLiteral("startCamera"));
    CameraPreview *preview = screen->videoArea()->cameraPanel()->preview();
    for (auto _ : state) {
        bool painted = false;
        const auto connection = QObject::connect(preview, &CameraPreview::framePainted, [&] { painted = true; });
        QElapsedTimer t;
        t.start();
        start->click();
        if (!waitFor([&] { return painted; }, 12000)) {
            state.SkipWithError("no picture from the camera");
            return;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        QObject::disconnect(connection);
        screen->state().camera().disposeCamera();
        screen->state().notifyChanged();
        waitFor([] { return false; }, 50);
    }
}
BENCHMARK(BM_CameraStartToPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BarePipelineFirstFrame(benchmark::State &state)
{
    const QByteArray line =
        (GstCameraService::testVideoSource() +
         QStringLiteral(" ! videoscale ! videoconvert ! video/x-raw,format=BGRx,width=640,height=360 ! "
                        "appsink name=sink max-buffers=1 drop=true sync=false"))
            .toUtf8();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_autoptr(GstElement) pipeline = gst_parse_launch(line.constData(), nullptr);
        g_autoptr(GstElement) sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        g_autoptr(GstSample) sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 12 * GST_SECOND);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        gst_element_set_state(pipeline, GST_STATE_NULL);
    }
}
BENCHMARK(BM_BarePipelineFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kRecordingSeconds = 60;

void BM_RecordingCpu(benchmark::State &state)
{
    for (auto _ : state) {
        GstCameraService cameras(testCameraOnly());
        const auto screen = cameraScreen(cameras);
        CameraPart &camera = screen->state().camera();
        camera.initCamera();
        if (!waitFor([&] { return camera.camera() != nullptr; }, 12000)) {
            state.SkipWithError("the camera did not start");
            return;
        }
        camera.startCameraRecording();
        waitFor([&] { return screen->state().state().cameraRecording; }, 5000);
        const double before = processCpuSeconds();
        runFor(kRecordingSeconds * 1000);
        state.counters["cpu_s"] = processCpuSeconds() - before;
        camera.disposeCamera();
    }
}
BENCHMARK(BM_RecordingCpu)->Unit(benchmark::kSecond)->Iterations(1);

// gst-launch-1.0 recording the same pipeline into `file` for `seconds`; its CPU seconds.
double recordAlone(const QString &file, int seconds)
{
    // Nobody reads its preview: a fakesink stands for the appsink.
    QString line = GstCameraController::launchLine(GstCameraService::testVideoSource(),
                                                   GstCameraService::testAudioSource(), 1280, 720, file);
    line.replace(QStringLiteral("appsink name=preview max-buffers=1 drop=true sync=false"),
                 QStringLiteral("fakesink sync=false"));
    const double before = childrenCpuSeconds();
    QProcess gst;
    gst.start(QStringLiteral("timeout"),
              QStringList{QStringLiteral("-s"), QStringLiteral("INT"), QStringLiteral("-k"), QStringLiteral("10"),
                          QString::number(seconds), QStringLiteral("gst-launch-1.0"), QStringLiteral("-q"),
                          QStringLiteral("-e")} +
                  QProcess::splitCommand(line));
    gst.waitForFinished((seconds + 20) * 1000);
    return childrenCpuSeconds() - before;
}

void BM_RecordingFloor(benchmark::State &state)
{
    for (auto _ : state)
        state.counters["cpu_s"] = recordAlone(g_dir->filePath(QStringLiteral("alone.mkv")), kRecordingSeconds);
}
BENCHMARK(BM_RecordingFloor)->Unit(benchmark::kSecond)->Iterations(1);

// A 60-minute 720p capture cut short as a kill leaves it (60 copies of a minute of the camera's
// recording, its last 1 % gone mid-cluster), repaired and tied to the match at start-up: the time
// until the match has its video, and the longest the window's event loop stood still meanwhile.
void BM_RepairInterruptedRecording60Min(benchmark::State &state)
{
    const QString minute = g_dir->filePath(QStringLiteral("alone.mkv"));
    if (!QFileInfo::exists(minute))
        recordAlone(minute, kRecordingSeconds);
    const QString hour = g_dir->filePath(QStringLiteral("hour.mkv"));
    if (QProcess::execute(QStringLiteral("ffmpeg"),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                           QStringLiteral("-stream_loop"), QStringLiteral("59"), QStringLiteral("-i"), minute,
                           QStringLiteral("-c"), QStringLiteral("copy"), hour}) != 0) {
        state.SkipWithError("ffmpeg could not make the hour of footage");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GstCameraService cameras(testCameraOnly());
        const QString name = QStringLiteral("camera_1767261600000.mkv");
        const QString capture = QDir(cameras.captureFolder()).filePath(name);
        // Alone in the capture folder: another recording there would be offered to the coach.
        QDir(cameras.captureFolder()).removeRecursively();
        QDir().mkpath(cameras.captureFolder());
        QFile::copy(hour, capture);
        QFile cut(capture);
        cut.resize(cut.size() / 100 * 99);
        MainScreen screen(nullptr, &cameras);
        screen.resize(1280, 800);
        screen.show();
        MainScreenState &st = screen.state();
        st.autosave().initAppDir();
        writeRecordingInProgress(recordingInProgressPath(st.autosave().appDataDir().path()), {name, 0});
        st.mutableStateForTests().matchStarted = true;
        waitFor([] { return false; }, 100);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        qint64 last = 0;
        qint64 longestStall = 0;
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, t.elapsed() - last);
            last = t.elapsed();
        });
        beat.start(10);
        st.findChild<CaptureRecovery *>()->run();
        if (!waitFor([&] { return st.state().lastLocalVideoPath.has_value(); }, 120000)) {
            state.SkipWithError("the recording was not repaired");
            return;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.counters["longest_stall_ms"] = double(longestStall);
        state.counters["video_MB"] = double(QFileInfo(*st.state().lastLocalVideoPath).size()) / double(1 << 20);
        QFile::remove(*st.state().lastLocalVideoPath);
    }
}
BENCHMARK(BM_RepairInterruptedRecording60Min)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
