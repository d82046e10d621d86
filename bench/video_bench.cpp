// The match video's costs on a 1080p H.264 clip (30 fps, a key frame every second) made with
// ffmpeg when the benchmark starts, in the live screen, offscreen:
// - BM_SeekToEventFirstFrame: from a tap on a history row (seekToEvent) to the first frame of the
//   new position painted by the picture;
// - BM_PlaybackCpu: the CPU time of 20 s of playback in the live screen, next to GStreamer decoding
//   the same file alone (gst-launch-1.0 filesrc ! decodebin ! fakesink sync=true) in the same run;
// - BM_ClipTransition: in a highlights playlist, from the end of a clip being found to the first
//   frame of the next clip painted; BM_ClipTransitionFloor: the player's own seek during playback
//   to the first frame painted, in the same playlist screen;
// - BM_OpenPlaylist/200: from playHighlights of 200 actions to the playlist screen's first paint.

#include "ui/live/main_screen.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/video/video_picture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace velorix;

QString g_clip;

// Runs the event loop, sleeping between events as the app's own loop does (a busy loop would
// count its own spinning as the app's cost), until `done` or `ms` pass.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer wake; // checks `done` at least every millisecond
    wake.start(1);
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Runs the event loop for `ms`.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double childrenCpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The live screen at the default window size with the clip open and paused.
std::unique_ptr<MainScreen> screenWithClip()
{
    auto screen = std::make_unique<MainScreen>();
    screen->state().mutableStateForTests().matchStarted = true;
    screen->state().notifyChanged();
    screen->resize(1280, 800);
    screen->show();
    screen->state().video().initVideo(g_clip);
    waitFor([&] { return screen->state().video().videoSeekAvailable(); }, 15000);
    return screen;
}

void BM_SeekToEventFirstFrame(benchmark::State &state)
{
    const auto screen = screenWithClip();
    VideoPlayer *player = screen->state().video().player();
    auto *picture = screen->findChild<VideoPicture *>();
    if (!player || !picture) {
        state.SkipWithError("the clip did not open");
        return;
    }
    qint64 painted = -1;
    QObject::connect(picture, &VideoPicture::framePainted, [&](qint64 startMs) { painted = startMs; });
    // Jumps all over the minute, never to a key frame: the player decodes from the one before.
    const qint64 targets[] = {41'300, 7'700, 52'450, 18'900, 33'150, 3'600, 47'800, 12'250, 26'700, 56'100};
    int i = 0;
    for (auto _ : state) {
        const qint64 target = targets[i++ % std::size(targets)];
        const MatchEvent event({.timestampMs = 0,
                                .team = kTeamHome,
                                .playerNumber = 9,
                                .actionTitle = QStringLiteral("🟢 But (Aile G)"),
                                .videoPositionMs = target + 5000});
        painted = -1;
        const auto start = std::chrono::steady_clock::now();
        screen->state().sync().seekToEvent(event);
        // The first painted frame at the new place. Playback starts with the seek, so frames that
        // come while a 1080p frame is being drawn are passed over: the first one shown may be a
        // few frames after the target.
        if (!waitFor([&] { return painted >= target - 50 && painted <= target + 250; }, 5000)) {
            state.SkipWithError("no frame at the new position");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        player->pause();
        waitFor([&] { return !player->state().playing; }, 2000);
    }
}
BENCHMARK(BM_SeekToEventFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PlaybackCpu(benchmark::State &state)
{
    constexpr int kSeconds = 20;
    for (auto _ : state) {
        const auto screen = screenWithClip();
        VideoPlayer *player = screen->state().video().player();
        if (!player) {
            state.SkipWithError("the clip did not open");
            return;
        }
        const double before = processCpuSeconds();
        player->play();
        runFor(kSeconds * 1000);
        const double app = processCpuSeconds() - before;
        player->pause();

        // GStreamer alone, the same 20 s of the same file, played at its own pace.
        const double childBefore = childrenCpuSeconds();
        QProcess gst;
        gst.start(QStringLiteral("timeout"),
                  {QStringLiteral("-s"), QStringLiteral("INT"), QString::number(kSeconds),
                   QStringLiteral("gst-launch-1.0"), QStringLiteral("-q"), QStringLiteral("filesrc"),
                   QStringLiteral("location=") + g_clip, QStringLiteral("!"), QStringLiteral("decodebin"),
                   QStringLiteral("!"), QStringLiteral("fakesink"), QStringLiteral("sync=true")});
        gst.waitForFinished((kSeconds + 10) * 1000);
        const double alone = childrenCpuSeconds() - childBefore;
        state.counters["app_cpu_s"] = app;
        state.counters["gst_cpu_s"] = alone;
        state.counters["ratio"] = alone > 0 ? app / alone : 0;
    }
}
BENCHMARK(BM_PlaybackCpu)->Iterations(1)->Unit(benchmark::kSecond);

// Highlights at `starts` + 8 s (so each clip starts there), as the analysis screen asks for them.
QList<MatchEvent> highlightsStartingAt(const QList<qint64> &starts)
{
    QList<MatchEvent> events;
    for (const qint64 start : starts)
        events << MatchEvent({.timestampMs = 0,
                              .team = kTeamHome,
                              .playerNumber = 9,
                              .actionTitle = QStringLiteral("🟢 But (Aile G)"),
                              .videoPositionMs = start + kClipMarginMs});
    return events;
}

// A picture of the clip that starts within 250 ms after `startMs` (50 ms before allowed: a frame
// is stamped with its own start).
bool atClipStart(qint64 painted, qint64 startMs)
{
    return painted >= startMs - 50 && painted <= startMs + 250;
}

// The median of `ms`, as a counter next to the mean that Google Benchmark reports.
void reportMedian(benchmark::State &state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    state.counters["median_ms"] = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
}

// Starts of the clips, none on a key frame, spread over the minute.
const QList<qint64> kClipStarts = {41'300, 7'700,  36'450, 18'900, 33'150, 3'600, 27'800, 12'250, 26'700, 40'100, 5'450,
                                   22'350, 15'650, 38'950, 9'150,  30'550, 1'750, 24'050, 35'350, 11'450, 20'650};

void BM_ClipTransition(benchmark::State &state)
{
    const auto screen = screenWithClip();
    screen->state().playlists().playHighlights(highlightsStartingAt(kClipStarts));
    auto *playlistScreen = screen->findChild<NativeHighlightsScreen *>();
    VideoPlayer *player = screen->state().video().player();
    if (!playlistScreen || !player) {
        state.SkipWithError("the playlist did not open");
        return;
    }
    ClipPlaylist &playlist = playlistScreen->playlist();
    qint64 painted = -1;
    std::chrono::steady_clock::time_point endFound;
    QObject::connect(playlistScreen->picture(), &VideoPicture::framePainted,
                     [&](qint64 startMs) { painted = startMs; });
    QObject::connect(&playlist, &ClipPlaylist::clipStarted, [&](int) {
        endFound = std::chrono::steady_clock::now();
        painted = -1;
    });
    if (!waitFor([&] { return playlist.clipTimerRunning() && atClipStart(painted, playlist.currentStartMs()); },
                 10000)) {
        state.SkipWithError("the first clip did not show");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const int from = playlist.currentIndex();
        // Close to the clip's end, as if it had played that far; the clip timer finds the end.
        player->seekTo(playlist.currentEndMs() - 150);
        if (!waitFor(
                [&] { return playlist.currentIndex() == from + 1 && atClipStart(painted, playlist.currentStartMs()); },
                5000)) {
            state.SkipWithError("the next clip did not show");
            break;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - endFound).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    reportMedian(state, times);
}
BENCHMARK(BM_ClipTransition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ClipTransitionFloor(benchmark::State &state)
{
    const auto screen = screenWithClip();
    screen->state().playlists().playHighlights(highlightsStartingAt(kClipStarts));
    auto *playlistScreen = screen->findChild<NativeHighlightsScreen *>();
    VideoPlayer *player = screen->state().video().player();
    if (!playlistScreen || !player) {
        state.SkipWithError("the playlist did not open");
        return;
    }
    qint64 painted = -1;
    QObject::connect(playlistScreen->picture(), &VideoPicture::framePainted,
                     [&](qint64 startMs) { painted = startMs; });
    waitFor([&] { return playlistScreen->playlist().clipTimerRunning(); }, 10000);
    // The playlist set aside (paused, its ticks do nothing) and the player playing on, as it
    // plays when a clip ends: each jump is the bare seek of the next clip.
    playlistScreen->playlist().togglePause();
    player->play();
    int i = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const qint64 target = kClipStarts[++i % kClipStarts.size()];
        painted = -1;
        const auto start = std::chrono::steady_clock::now();
        player->seekTo(target);
        if (!waitFor([&] { return atClipStart(painted, target); }, 5000)) {
            state.SkipWithError("no frame at the new position");
            break;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    reportMedian(state, times);
}
BENCHMARK(BM_ClipTransitionFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Counts the paints of one widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void BM_OpenPlaylist(benchmark::State &state)
{
    const auto screen = screenWithClip();
    QList<qint64> starts;
    for (int k = 0; k < state.range(0); ++k)
        starts << (k * 7'300) % 50'000;
    const QList<MatchEvent> events = highlightsStartingAt(starts);
    for (auto _ : state) {
        PaintCounter counter;
        const auto start = std::chrono::steady_clock::now();
        screen->state().playlists().playHighlights(events);
        auto *playlistScreen = screen->findChild<NativeHighlightsScreen *>();
        if (!playlistScreen) {
            state.SkipWithError("the playlist did not open");
            break;
        }
        playlistScreen->installEventFilter(&counter);
        if (!waitFor([&] { return counter.paints > 0; }, 5000)) {
            state.SkipWithError("the playlist was not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        playlistScreen->removeEventFilter(&counter);
        playlistScreen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenPlaylist)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty()) {
        fprintf(stderr, "video_bench needs ffmpeg and gst-launch-1.0 (scripts/install-deps.sh)\n");
        return 1;
    }
    g_clip = dir.filePath(QStringLiteral("match_1080p.mp4"));
    QProcess make;
    make.start(ffmpeg, {"-hide_banner",
                        "-loglevel",
                        "error",
                        "-y",
                        "-f",
                        "lavfi",
                        "-i",
                        "testsrc2=size=1920x1080:rate=30:duration=60",
                        "-c:v",
                        "libx264",
                        "-preset",
                        "veryfast",
                        "-pix_fmt",
                        "yuv420p",
                        "-g",
                        "30",
                        "-keyint_min",
                        "30",
                        "-sc_threshold",
                        "0",
                        g_clip});
    if (!make.waitForFinished(300000) || make.exitCode() != 0) {
        fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
