// SPDX-License-Identifier: GPL-3.0-or-later
// Core benchmarks: the autosave written after every recorded action, the same bytes written
// by hand as a baseline, the listing of the match library and the season statistics over it,
// the shot map's density picture and the recalibration of video positions.
//
// Every file goes to a temporary folder; XDG_DATA_HOME and HOME point there before anything
// resolves the app data folder, so the user's own data is never read or written.
//
// glibc's malloc thresholds are pinned in main(): left dynamic, they rise once a process
// frees a large block, after which freed memory stays in the process and every later
// benchmark skips page faults that an earlier one paid, so figures depended on the order.

#include "core/analysis/analysis_presenter.h"
#include "core/match/main_screen_state.h"
#include "core/match/season_playlist.h"
#include "core/match/silent_ports.h"
#include "core/match/stats_part.h"
#include "core/model/action_catalogue.h"
#include "core/model/match_state.h"
#include "core/stats/season_stats.h"
#include "core/stats/shot_map.h"
#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"
#include "core/storage/match_library.h"
#include "core/storage/snapshot.h"
#include "core/sync/recalibration.h"
#include "sample_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using namespace velorix;
using namespace velorix::bench;

QTemporaryDir *g_root = nullptr; // set in main() before any benchmark runs

QString rootPath(const QString &name)
{
    const QString path = g_root->filePath(name);
    QDir().mkpath(path);
    return path;
}

// One action recorded in a long match through the tagging part, as a team panel records it
// once its dialogs have answered (a custom action: no detail dialog), then autosaved. The
// event is taken off again at the end of each iteration (a cheap pop) so the match keeps its
// length.
void BM_RecordAction(benchmark::State &state)
{
    SilentPorts silent;
    MainScreenState screen(silent.ports());
    if (!screen.autosave().initAppDir()) {
        state.SkipWithError("no app data folder");
        return;
    }
    const int count = int(state.range(0));
    screen.mutableStateForTests() = sampleMatch(count);
    const QString action = CustomActionMeta::idForLabel(QStringLiteral("Tir sur poteau"));
    for (auto _ : state) {
        screen.tagging().recordActionForPlayer(action, true, 9);
        screen.mutableStateForTests().events.removeLast();
    }
    if (!QFile::exists(screen.autosave().autosaveFile()))
        state.SkipWithError("autosave not written");
}
BENCHMARK(BM_RecordAction)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the autosave does after each action: encode the match, one event new since the last
// save, with the encoder the autosave keeps, and write it through a temporary file renamed
// over the old one.
void BM_Autosave(benchmark::State &state)
{
    MatchState match = sampleMatch(int(state.range(0)));
    const QString target = QDir(rootPath(QStringLiteral("autosave"))).filePath(QStringLiteral("autosave_match.json"));
    SnapshotEncoder encoder;
    encoder.encode(match, kNow); // the saves before this one
    const MatchEvent newest = match.events.last();
    const MatchEvent other = newest.copyWith({.timestampMs = newest.timestampMs() + 1000});
    bool flip = false;
    qint64 bytes = 0;
    for (auto _ : state) {
        flip = !flip;
        match.events.last() = flip ? other : newest;
        const QByteArray &data = encoder.encode(match, kNow);
        QString error;
        if (!writeFileAtomically(target, data, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        bytes = data.size();
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_Autosave)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The first autosave after a match is opened (or any save through a fresh encoder): every
// event encoded, the whole document built.
void BM_AutosaveFirst(benchmark::State &state)
{
    const MatchState match = sampleMatch(int(state.range(0)));
    const QString target = QDir(rootPath(QStringLiteral("first"))).filePath(QStringLiteral("autosave_match.json"));
    for (auto _ : state) {
        SnapshotEncoder encoder;
        QString error;
        if (!writeFileAtomically(target, encoder.encode(match, kNow), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_AutosaveFirst)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor under BM_Autosave: the same bytes, already encoded, written with plain POSIX
// calls doing the same durability work as QSaveFile::commit on Linux (one fdatasync of the
// temporary file before the rename, none on the folder). The gap between the two is what
// encoding and Qt's file layer cost.
void BM_RawWriteRename(benchmark::State &state)
{
    const QByteArray data = encodeCompact(buildSnapshot(sampleMatch(int(state.range(0))), kNow));
    const QByteArray target =
        QFile::encodeName(QDir(rootPath(QStringLiteral("raw"))).filePath(QStringLiteral("autosave_match.json")));
    const QByteArray temporary = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0;
        for (qsizetype done = 0; ok && done < data.size();) {
            const ssize_t n = ::write(fd, data.constData() + done, std::size_t(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            done += n;
        }
        ok = ok && ::fdatasync(fd) == 0;
        ok = (fd >= 0 && ::close(fd) == 0) && ok;
        ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
        if (!ok) {
            state.SkipWithError("raw write failed");
            break;
        }
    }
    state.counters["file_bytes"] = double(data.size());
}
BENCHMARK(BM_RawWriteRename)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The library folder of `count` saved matches, made once.
QString libraryOf(int count)
{
    const QString folder = rootPath(QStringLiteral("library_%1").arg(count));
    writeSampleLibrary(folder, count);
    return folder;
}

void BM_ListLibrary(benchmark::State &state)
{
    listLibrary(state, libraryOf(int(state.range(0))));
}
BENCHMARK(BM_ListLibrary)->Arg(500)->Unit(benchmark::kMillisecond);

// What `velorix season` does over a library folder: every entry listed and decoded as the
// saved-matches screen lists them, then the season counted (every event of every match read
// as an event again, players, team lines with their dates, totals, opponents).
void BM_SeasonStats(benchmark::State &state)
{
    const int count = int(state.range(0));
    const MatchLibrary library(libraryOf(count));
    for (auto _ : state) {
        const SeasonStats season = computeSeasonStats(library.list().entries);
        if (season.team.matches != count) {
            state.SkipWithError("season incomplete");
            break;
        }
        benchmark::DoNotOptimize(season.players.constData());
    }
}
BENCHMARK(BM_SeasonStats)->Arg(500)->Unit(benchmark::kMillisecond);

// A season row's playlist, on a tap: from the matches the season screen decoded when it opened
// (the library of BM_SeasonStats/500, each match with its own video file), every action of #7
// picked from every match with 7 on its roster, each match's video looked at on disk, the
// headers named, and the playlist made (its players open once it is shown).
void BM_SeasonPlaylist(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<SeasonMatch> matches = seasonMatches(MatchLibrary(libraryOf(count)).list().entries);
    const QString videos = rootPath(QStringLiteral("season_videos"));
    QDir().mkpath(videos);
    for (int m = 0; m < matches.size(); ++m) {
        matches[m].videoPath = videos + QStringLiteral("/match_%1.mp4").arg(m);
        QFile f(matches[m].videoPath);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the videos");
            return;
        }
    }
    struct NoPlayers final : VideoPlayerFactory {
        std::unique_ptr<VideoPlayer> createForFile(const QString &) override { return nullptr; }
        std::unique_ptr<VideoPlayer> createForUrl(const QString &) override { return nullptr; }
    } players;
    for (auto _ : state) {
        const SeasonPlaylistPlan plan = seasonPlaylistPlan(matches, {kTeamHome, 7, {}, {}, {}, {}});
        const std::unique_ptr<HighlightsPlaylist> playlist = makeSeasonPlaylist(plan, players);
        if (!playlist) {
            state.SkipWithError("no action of #7");
            break;
        }
        state.counters["clips"] = playlist->count();
        benchmark::DoNotOptimize(playlist.get());
    }
}
BENCHMARK(BM_SeasonPlaylist)->Arg(500)->Unit(benchmark::kMillisecond);

// The counting alone, on entries listed beforehand: what the season screen adds once the
// saved-matches screen has its list.
void BM_SeasonCount(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QList<LibraryEntry> entries = MatchLibrary(libraryOf(count)).list().entries;
    for (auto _ : state)
        benchmark::DoNotOptimize(computeSeasonStats(entries).players.constData());
}
BENCHMARK(BM_SeasonCount)->Arg(500)->Unit(benchmark::kMillisecond);

// The shot map in density mode, as the screen paints it at a typical size: `count` shots
// gathered around the usual shooting spots (wings, pivot, back court), the Gaussian density
// of every one summed on the grid, the cells and the court lines painted into an image.
void BM_DensityMap(benchmark::State &state)
{
    std::mt19937 random(20260314);
    std::normal_distribution<double> spread(0.0, 0.06);
    const QPointF spots[] = {{0.06, 0.12}, {0.94, 0.12}, {0.5, 0.35}, {0.22, 0.6}, {0.5, 0.65}, {0.78, 0.6}};
    QList<ShotPoint> points;
    for (int i = 0; i < int(state.range(0)); ++i) {
        const QPointF &spot = spots[i % 6];
        points.append({std::clamp(spot.x() + spread(random), 0.0, 1.0), std::clamp(spot.y() + spread(random), 0.0, 1.0),
                       i % 2 == 0});
    }
    const ShotMapPainter map(points, {}, ShotMapMode::Density);
    QImage image(700, 452, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        map.paint(painter, QSizeF(image.size()));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DensityMap)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// What the two "Bilan" dialogs compute when they open, for a 1 000-event match with its
// half-time marker and two custom actions: both teams' counts for the match and each period,
// players, goalkeepers and the written report.
void BM_MatchStats(benchmark::State &state)
{
    MatchState s = sampleMatch(int(state.range(0)));
    MatchEvent::Fields marker;
    marker.timestampMs = 1800000;
    marker.team = kTeamArbitrage;
    marker.actionTitle = titles::kHalfTime;
    s.events.insert(s.events.size() / 2, MatchEvent(marker));
    s.customActions = {
        {QStringLiteral("\U0001F3F7\uFE0F Poteau"), QStringLiteral("Poteau"), 0xFF9B59B6},
        {QStringLiteral("\U0001F3F7\uFE0F Exclusion 2 min"), QStringLiteral("Exclusion 2 min"), 0xFFE74C3C}};
    const DisplayPart display(s);
    const StatsPart stats(s, display, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stats.teamStats(true));
        benchmark::DoNotOptimize(stats.teamStats(false));
    }
}
BENCHMARK(BM_MatchStats)->Arg(1000)->Unit(benchmark::kMillisecond);

// Recalibrating a 1 000-event match against 20 confirmed anchors spread over it, in the
// wall-clock method, as after each anchor set: every other event moves and is copied.
void BM_Recalibrate(benchmark::State &state)
{
    QList<MatchEvent> events = sampleMatch(int(state.range(0))).events;
    const qsizetype step = events.size() / 20;
    for (qsizetype i = step / 2; i < events.size(); i += step) {
        const MatchEvent &e = events[i];
        events[i] = e.copyWith({.videoPositionMs = *e.videoPositionMs() + i * 7, .videoSyncAnchor = true});
    }
    const VideoSyncInputs inputs{12, kKickOffMs};
    for (auto _ : state)
        benchmark::DoNotOptimize(recalibrateVideoPositions(events, inputs));
}
BENCHMARK(BM_Recalibrate)->Arg(1000)->Unit(benchmark::kMillisecond);

// A tap on a filter chip of the analysis screen over a long match: the filtered list and every
// chip row (teams, actions with the match's custom ones, phases, players, labels) computed
// again. The team filter switches between all and home at each tap.
void BM_AnalysisFilter(benchmark::State &state)
{
    SilentPorts silent;
    MainScreenState screen(silent.ports());
    screen.mutableStateForTests() = sampleMatch(int(state.range(0)));
    AnalysisPresenter presenter(screen, true);
    bool home = false;
    for (auto _ : state) {
        home = !home;
        presenter.choose(ChipRowKind::Team, home ? QVariant(kTeamHome) : QVariant());
        benchmark::DoNotOptimize(presenter.filteredIndexes().size());
    }
    state.counters["listed"] = double(presenter.filteredIndexes().size());
}
BENCHMARK(BM_AnalysisFilter)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor of the above: one bare pass over the same events testing each one's team and title.
void BM_AnalysisFilterFloor(benchmark::State &state)
{
    const QList<MatchEvent> events = sampleMatch(int(state.range(0))).events;
    for (auto _ : state) {
        qsizetype kept = 0;
        for (const MatchEvent &e : events)
            kept += e.team() == kTeamHome && !e.actionTitle().contains(QStringLiteral("MI-TEMPS"));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_AnalysisFilterFloor)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    g_root = &root;
    // Before Qt resolves any standard location: the app data folder lands in the temporary
    // folder, and no older installation's folder under HOME is moved into it.
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
    // glibc's default values, pinned so that they no longer move (see the top of the file).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    QCoreApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
