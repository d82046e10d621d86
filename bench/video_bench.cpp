// SPDX-License-Identifier: GPL-3.0-or-later
// The match video's costs on a 1080p H.264 clip (30 fps, a key frame every second) made with
// ffmpeg when the benchmark starts, in the live screen (on the X display when there is one):
// - BM_SeekToEventFirstFrame: from a tap on a history row (seekToEvent) to the first frame of the
//   new position painted by the picture, one jump per repetition (read the median);
// - BM_GstSeekFloor: the same jumps with GStreamer alone (playbin into an appsink, paused, a
//   flushing accurate seek, then playing), to the first frame of the new place in the sink;
// - BM_PausedStep: an arrow step (one second on) while paused, to the new frame painted;
// - BM_FrameStepForward: "." while paused, to the next frame painted;
// - BM_PlaybackCpu: the CPU time of 20 s of playback in the live screen, next to GStreamer showing
//   the same file at the picture's size on the same display (gst-launch-1.0 ... ! ximagesink) and
//   decoding it alone (... ! fakesink sync=true), in the same run.
// - BM_ClipTransition: in a highlights playlist, from the end of a clip being found to the first
//   frame of the next clip painted; BM_ClipTransitionFloor: the player's own seek during playback
//   to the first frame painted, in the same playlist screen; BM_CrossVideoClipTransition: the
//   same end found to first frame painted when the next clip is of another video (a season
//   playlist over two matches' videos, taking turns);
// - BM_OpenPlaylist/200: from playHighlights of 200 actions to the playlist screen's first paint.

#include "event_loop_timing.h"
#include "ui/live/main_screen.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/video/gst_video_player.h"
#include "ui/video/video_picture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace velorix;

QString g_clip;
QString g_clip2;
std::unique_ptr<velorix::MainScreen> g_jumpScreen;

// Jumps all over the minute, never to a key frame: the player decodes from the one before.
const qint64 kTargets[] = {41'300, 7'700, 52'450, 18'900, 33'150, 3'600, 47'800, 12'250, 26'700, 56'100};
// The first frame of the new place: the target's, or one a little after when playback runs on.
bool atTarget(qint64 frameMs, qint64 target)
{
    return frameMs >= target - 50 && frameMs <= target + 250;
}

using namespace velorix::bench;

// How long a repetition waits for its frame.
constexpr int kFrameWaitMs = 5000;

// Each repetition reports its misses, 0 or 1, so that the counter is in every one of them
// (Google Benchmark checks that repetitions agree on their counters and iterations before it
// computes their statistics, and aborts the whole run where they do not).
void countMisses(benchmark::State &state)
{
    state.counters["misses"] = 0;
}

// A frame that never came within the wait: the repetition is timed at the wait and counted as a
// miss, not skipped. A skipped repetition has a different iteration count from the others, on
// which Google Benchmark aborts the run; a miss shows as such in the counter and in the median.
void missed(benchmark::State &state)
{
    state.SetIterationTime(kFrameWaitMs / 1000.0);
    state.counters["misses"].value += 1;
}

// The CPU time of gst-launch-1.0 playing the clip for `seconds` into `tail`.
double gstCpuSeconds(int seconds, const QStringList &tail)
{
    const double before = childrenCpuSeconds();
    QProcess gst;
    gst.start(QStringLiteral("timeout"),
              QStringList{QStringLiteral("-s"), QStringLiteral("INT"), QString::number(seconds),
                          QStringLiteral("gst-launch-1.0"), QStringLiteral("-q"), QStringLiteral("filesrc"),
                          QStringLiteral("location=") + g_clip, QStringLiteral("!"), QStringLiteral("decodebin"),
                          QStringLiteral("!")} +
                  tail);
    gst.waitForFinished((seconds + 10) * 1000);
    return childrenCpuSeconds() - before;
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

// The live screen's picture and the frames it paints, for as long as this lives. The screen of
// the jumps outlives its repetitions and is painted again whenever another window uncovers it:
// the connection ends with this object, or those paints would write into a stack long gone.
struct PaintedFrames {
    explicit PaintedFrames(MainScreen &screen) : picture(screen.findChild<VideoPicture *>())
    {
        if (picture)
            QObject::connect(picture, &VideoPicture::framePainted, &context, [this](qint64 ms) { last = ms; });
    }
    VideoPicture *picture;
    qint64 last = -1;
    QObject context;
};

void BM_SeekToEventFirstFrame(benchmark::State &state)
{
    if (!g_jumpScreen) // one screen for all the repetitions
        g_jumpScreen = screenWithClip();
    MainScreen *screen = g_jumpScreen.get();
    static int i = 0;
    VideoPlayer *player = screen->state().video().player();
    PaintedFrames frames(*screen);
    countMisses(state);
    for (auto _ : state) {
        if (!player || !frames.picture) { // the clip did not open
            missed(state);
            continue;
        }
        const qint64 target = kTargets[i++ % std::size(kTargets)];
        const MatchEvent event({.timestampMs = 0,
                                .team = kTeamHome,
                                .playerNumber = 9,
                                .actionTitle = QStringLiteral("🟢 But (Aile G)"),
                                .videoPositionMs = target + 5000});
        frames.last = -1;
        const auto start = std::chrono::steady_clock::now();
        screen->state().sync().seekToEvent(event);
        if (waitFor([&] { return atTarget(frames.last, target); }, kFrameWaitMs))
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        else
            missed(state);
        player->pause();
        waitFor([&] { return !player->state().playing; }, 2000);
    }
}
BENCHMARK(BM_SeekToEventFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(20);

// GStreamer alone: what any player built on it pays for the same jump.
class GstProbe {
public:
    GstProbe()
    {
        gst_init(nullptr, nullptr);
        m_pipeline = gst_element_factory_make("playbin", nullptr);
        m_sink = gst_element_factory_make("appsink", nullptr);
        GstElement *audio = gst_element_factory_make("fakesink", nullptr);
        g_object_set(m_sink, "sync", TRUE, "max-buffers", 1u, "drop", TRUE, nullptr);
        g_autoptr(GstCaps) caps = gst_caps_from_string("video/x-raw,format=BGRx");
        g_object_set(m_sink, "caps", caps, nullptr);
        g_object_set(audio, "sync", TRUE, nullptr);
        const QByteArray uri = QUrl::fromLocalFile(g_clip).toEncoded();
        g_object_set(m_pipeline, "uri", uri.constData(), "video-sink", m_sink, "audio-sink", audio, nullptr);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink *sink, gpointer self) {
            static_cast<GstProbe *>(self)->take(gst_app_sink_pull_sample(sink));
            return GST_FLOW_OK;
        };
        callbacks.new_preroll = [](GstAppSink *sink, gpointer self) {
            static_cast<GstProbe *>(self)->take(gst_app_sink_pull_preroll(sink));
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(m_sink), &callbacks, this, nullptr);
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        gst_element_get_state(m_pipeline, nullptr, nullptr, 10 * GST_SECOND);
    }
    ~GstProbe()
    {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
    // Paused, a flushing accurate seek, playing: the time to the first frame of the new place.
    std::optional<double> jump(qint64 target)
    {
        m_frameMs = -1;
        const auto start = std::chrono::steady_clock::now();
        gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                target * GST_MSECOND);
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        while (!atTarget(m_frameMs.load(), target)) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5))
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        gst_element_get_state(m_pipeline, nullptr, nullptr, 5 * GST_SECOND);
        return seconds;
    }

private:
    void take(GstSample *pulled)
    {
        g_autoptr(GstSample) sample = pulled;
        if (!sample)
            return;
        const GstBuffer *buffer = gst_sample_get_buffer(sample);
        const GstSegment *segment = gst_sample_get_segment(sample);
        const guint64 t = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
        m_frameMs = qint64(t / GST_MSECOND);
    }
    GstElement *m_pipeline = nullptr;
    GstElement *m_sink = nullptr;
    std::atomic<qint64> m_frameMs{-1};
};

void BM_GstSeekFloor(benchmark::State &state)
{
    static GstProbe probe;
    static int i = 0;
    countMisses(state);
    for (auto _ : state) {
        const std::optional<double> seconds = probe.jump(kTargets[i++ % std::size(kTargets)]);
        if (seconds)
            state.SetIterationTime(*seconds);
        else
            missed(state);
    }
}
BENCHMARK(BM_GstSeekFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(20);

// A paused step, `act`, timed to the first frame painted after it.
void timePausedStep(benchmark::State &state, const std::function<void(MainScreen &)> &act)
{
    const auto screen = screenWithClip();
    PaintedFrames frames(*screen);
    VideoPlayer *player = screen->state().video().player();
    // The opening frame may have been painted before `frames` listened: the player's own frame
    // says the clip is open.
    const bool opened =
        player && frames.picture && waitFor([&] { return !player->latestFrame().image.isNull(); }, kFrameWaitMs);
    if (opened) {
        player->seekTo(20'000);
        waitFor([&] { return frames.last >= 19'900; }, kFrameWaitMs);
    }
    countMisses(state);
    for (auto _ : state) {
        if (!opened) {
            missed(state);
            continue;
        }
        const qint64 before = frames.last;
        const auto start = std::chrono::steady_clock::now();
        act(*screen);
        if (waitFor([&] { return frames.last != before; }, kFrameWaitMs))
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        else
            missed(state);
    }
}

void BM_PausedStep(benchmark::State &state)
{
    timePausedStep(state, [](MainScreen &s) { s.state().video().handleVideoSeekKey(Qt::Key_Right, {}, false); });
}
BENCHMARK(BM_PausedStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(20);

void BM_FrameStepForward(benchmark::State &state)
{
    timePausedStep(state, [](MainScreen &s) { s.state().video().handleVideoSeekKey(Qt::Key_Period, {}, false); });
}
BENCHMARK(BM_FrameStepForward)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(20);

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

        // GStreamer alone, the same 20 s of the same file at its own pace: shown at the picture's
        // size on the same display, then decoded only.
        const QSize shown = screen->findChild<VideoPicture *>()->pictureRect().size().toSize();
        const double shownAlone =
            gstCpuSeconds(kSeconds, {QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("videoscale"),
                                     QStringLiteral("!"),
                                     QStringLiteral("video/x-raw,width=%1,height=%2")
                                         .arg(QString::number(shown.width()), QString::number(shown.height())),
                                     QStringLiteral("!"), QStringLiteral("ximagesink")});
        const double decodeAlone = gstCpuSeconds(kSeconds, {QStringLiteral("fakesink"), QStringLiteral("sync=true")});
        state.counters["app_cpu_s"] = app;
        state.counters["gst_shown_cpu_s"] = shownAlone;
        state.counters["gst_decode_cpu_s"] = decodeAlone;
        state.counters["ratio"] = shownAlone > 0 ? app / shownAlone : 0;
        state.counters["ratio_to_decode"] = decodeAlone > 0 ? app / decodeAlone : 0;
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

// Times each change from a clip's end to the next clip's first frame painted on `screen`,
// once its first clip shows. `readyMs` untimed before each end: how long the clip has played,
// as the next clip's video needs that time to get ready when it is another one. `open`, when
// given, shows the screen once its paints are listened to.
void timeClipChanges(benchmark::State &state, NativeHighlightsScreen &screen, int firstClipLimitMs, int readyMs,
                     const std::function<void()> &open = {})
{
    ClipPlaylist &playlist = screen.playlist();
    qint64 painted = -1;
    std::chrono::steady_clock::time_point endFound;
    QObject::connect(screen.picture(), &VideoPicture::framePainted, [&](qint64 startMs) { painted = startMs; });
    QObject::connect(&playlist, &ClipPlaylist::clipStarted, [&](int) {
        endFound = std::chrono::steady_clock::now();
        painted = -1;
    });
    if (open)
        open();
    if (!waitFor([&] { return playlist.clipTimerRunning() && atClipStart(painted, playlist.currentStartMs()); },
                 firstClipLimitMs)) {
        state.SkipWithError("the first clip did not show");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const int from = playlist.currentIndex();
        if (readyMs > 0)
            runFor(readyMs);
        // Close to the clip's end, as if it had played that far; the clip timer finds the end.
        playlist.player()->seekTo(playlist.currentEndMs() - 150);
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

void BM_ClipTransition(benchmark::State &state)
{
    const auto screen = screenWithClip();
    screen->state().playlists().playHighlights(highlightsStartingAt(kClipStarts));
    auto *playlistScreen = screen->findChild<NativeHighlightsScreen *>();
    if (!playlistScreen || !screen->state().video().player()) {
        state.SkipWithError("the playlist did not open");
        return;
    }
    timeClipChanges(state, *playlistScreen, 10000, 0);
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

// The same transition from one video to another: a season playlist whose clips alternate between
// two copies of the clip (two matches' videos), so that each clip's video is the one left two
// clips ago, opened again by then and standing at that clip's start.
void BM_CrossVideoClipTransition(benchmark::State &state)
{
    QList<MatchEvent> events = highlightsStartingAt(kClipStarts);
    QList<HighlightLook> looks;
    QList<ClipSource> sources;
    for (qsizetype i = 0; i < events.size(); ++i) {
        looks << HighlightLook{QStringLiteral("sports_handball"), 0xFF27AE60, QStringLiteral("#9")};
        sources << ClipSource{i % 2 ? g_clip2 : g_clip, i % 2 ? QStringLiteral("vs B") : QStringLiteral("vs A")};
    }
    GstVideoPlayerFactory factory;
    PlaylistPlayer on;
    on.videos = std::make_unique<ClipVideos>(factory, sources);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto *playlistScreen =
        new NativeHighlightsScreen(std::make_unique<HighlightsPlaylist>(std::move(on), events, looks));
    timeClipChanges(state, *playlistScreen, 15000, 1500, [&] { PlaylistScreen::open(&window, playlistScreen); });
}
BENCHMARK(BM_CrossVideoClipTransition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
    // On the X display bench.sh starts, where playback costs what it costs the coach; offscreen
    // otherwise (the playback figure is then not comparable).
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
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
    // A minute of 1080p takes ffmpeg about 20 s alone on two cores, ten times that on a busy machine.
    if (!make.waitForFinished(1200000) || make.exitCode() != 0) {
        fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    // The second match's video.
    g_clip2 = dir.filePath(QStringLiteral("match_1080p_b.mp4"));
    if (!QFile::copy(g_clip, g_clip2)) {
        fprintf(stderr, "could not copy the clip\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_jumpScreen.reset();
    return 0;
}
