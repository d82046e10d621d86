// SPDX-License-Identifier: GPL-3.0-or-later
// Screen benchmarks: what a tap on an action button costs before the coach sees the player
// picker over the live screen, against a bare Qt dialog with the same buttons (meant for a real
// X display: scripts/bench.sh runs them under xvfb-run), and the opening of the library screens
// over 500 saved matches next to the bare listing of the same folder (offscreen).
//
// The app data folder goes to a temporary folder (XDG_DATA_HOME, HOME) set in main().

#include "app/demo_match.h"
#include "core/drawing/annotation_painter.h"
#include "event_loop_timing.h"
#include "paint_watch.h"
#include "sample_library.h"
#include "ui/analysis/analysis_action_list.h"
#include "ui/analysis/analysis_chips.h"
#include "ui/analysis/analysis_screen.h"
#include "ui/library/player_season_screen.h"
#include "ui/library/saved_matches_screen.h"
#include "ui/live/drawing_overlay.h"
#include "ui/live/main_screen.h"
#include "ui/live/tagging_dialogs.h"
#include "ui/theme/theme_setup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace velorix;
using bench::PaintWatch;

// The live screen holding the demo match at the window's default size.
std::unique_ptr<MainScreen> liveScreen()
{
    auto screen = std::make_unique<MainScreen>();
    MatchState &s = screen->state().mutableStateForTests();
    fillDemoMatch(s);
    s.matchStarted = true;
    screen->state().notifyChanged();
    screen->resize(1280, 800);
    screen->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return screen;
}

// Untimed: the screen behind repaints what the dialog covered or dimmed. That follows the
// coach's choice, not the tap that opened the dialog, and must not fall into the next opening.
void settleAfterClose(benchmark::State &state, QWidget &screen)
{
    state.PauseTiming();
    QEventLoop loop;
    PaintWatch painted(loop);
    painted.watch(&screen);
    QTimer::singleShot(100, &loop, &QEventLoop::quit); // offscreen, nothing comes back
    painted.wait();
    QApplication::processEvents();
    state.ResumeTiming();
}

QList<int> squadOf16()
{
    QList<int> roster;
    for (int n = 1; n <= 16; ++n)
        roster << n;
    return roster;
}

// A tap on an action button until the coach sees the player picker over the live screen:
// built, shown (dimming the live screen), laid out and painted, then closed. A 16-player
// roster with the passive-play button. Wall time: on a real display the window system's
// round trips are what the coach waits for.
void BM_OpenPlayerPicker(benchmark::State &state)
{
    const auto screen = liveScreen();
    const QList<int> roster = squadOf16();
    for (auto _ : state) {
        {
            QEventLoop loop;
            PaintWatch painted(loop);
            PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de Balle ?"), roster, {1, 16},
                                      true, screen.get());
            painted.watch(&picker);
            picker.show();
            painted.watch(picker.backdrop()); // made by show(), painted with the host window later
            painted.wait();
            picker.hide();
        }
        settleAfterClose(state, *screen);
    }
}
BENCHMARK(BM_OpenPlayerPicker)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under it: a plain modal QDialog holding the same title, passive-play button and
// 16 shirt buttons of the same size, with no theme of its own, shown over the same screen.
void BM_OpenBareDialog(benchmark::State &state)
{
    const auto screen = liveScreen();
    const QList<int> roster = squadOf16();
    for (auto _ : state) {
        {
            QEventLoop loop;
            PaintWatch painted(loop);
            QDialog dialog(screen.get());
            dialog.setModal(true);
            auto *root = new QVBoxLayout(&dialog);
            root->addWidget(new QLabel(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de Balle ?")));
            root->addWidget(new QPushButton(QStringLiteral("Jeu passif (collectif)")));
            auto *grid = new QGridLayout;
            for (int i = 0; i < roster.size(); ++i) {
                auto *b = new QPushButton(QString::number(roster[i]));
                b->setFixedSize(54, 54);
                grid->addWidget(b, i / 5, i % 5);
            }
            root->addLayout(grid);
            painted.watch(&dialog);
            dialog.show();
            painted.wait();
            dialog.hide();
        }
        settleAfterClose(state, *screen);
    }
}
BENCHMARK(BM_OpenBareDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The setup screen at the window's default size over a library folder of `count` saved
// matches (the folder of BM_ListLibrary in velorix_bench).
std::unique_ptr<MainScreen> setupOverLibrary(int count)
{
    auto screen = std::make_unique<MainScreen>();
    screen->state().autosave().initAppDir();
    bench::writeSampleLibrary(screen->state().autosave().savedMatchesDir().path(), count);
    screen->resize(1280, 800);
    screen->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return screen;
}

// A page closed, and deleted as the event loop would.
void closePage(QWidget *page)
{
    page->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The floor under the two below, in the same run: the listing of the same folder.
void BM_ListLibrary(benchmark::State &state)
{
    const auto screen = setupOverLibrary(int(state.range(0)));
    bench::listLibrary(state, screen->state().autosave().savedMatchesDir().path());
}
BENCHMARK(BM_ListLibrary)->Arg(500)->Unit(benchmark::kMillisecond);

// A tap on "Mes matchs": the page built over the window, the library read, the first cards
// laid out and painted; then closed.
void BM_OpenSavedMatches(benchmark::State &state)
{
    const auto screen = setupOverLibrary(int(state.range(0)));
    auto *button = screen->findChild<QAbstractButton *>(QStringLiteral("savedMatchesButton"));
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
        auto *page = screen->findChild<SavedMatchesScreen *>();
        if (!page || !page->isVisible()) {
            state.SkipWithError("no saved matches screen");
            break;
        }
        closePage(page);
    }
}
BENCHMARK(BM_OpenSavedMatches)->Arg(500)->Unit(benchmark::kMillisecond);

// A tap on the season button of "Mes matchs" (open beforehand): the season counted from what
// "Mes matchs" has, the player view laid out and painted; then closed.
void BM_OpenSeason(benchmark::State &state)
{
    const auto screen = setupOverLibrary(int(state.range(0)));
    screen->findChild<QAbstractButton *>(QStringLiteral("savedMatchesButton"))->click();
    QApplication::processEvents();
    auto *library = screen->findChild<SavedMatchesScreen *>();
    auto *button = library ? library->findChild<QAbstractButton *>(QStringLiteral("seasonButton")) : nullptr;
    if (!button) {
        state.SkipWithError("no season button");
        return;
    }
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
        auto *season = screen->findChild<PlayerSeasonScreen *>();
        if (!season || !season->isVisible()) {
            state.SkipWithError("no season screen");
            break;
        }
        closePage(season);
    }
    closePage(library);
}
BENCHMARK(BM_OpenSeason)->Arg(500)->Unit(benchmark::kMillisecond);

// A tap on a team chip of "Analyse vidéo" over a `count`-event match, as the coach sees it:
// the list filtered, the chip rows brought up to date, the page laid out and painted at once
// (repaint, not a queued update). The team switches between all and home at each tap.
void BM_AnalysisFilterRepaint(benchmark::State &state)
{
    auto screen = std::make_unique<MainScreen>();
    screen->state().mutableStateForTests() = bench::sampleMatch(int(state.range(0)));
    screen->state().mutableStateForTests().matchStarted = true;
    screen->state().notifyChanged();
    screen->resize(1280, 800);
    screen->show();
    QApplication::processEvents();
    auto *page = new AnalysisScreen(screen->state(), true);
    ScreenPage::open(screen.get(), page);
    QApplication::processEvents();
    ChipRowWidget *teams = page->actionChipRows().value(0);
    if (!teams || teams->chips().size() < 2) {
        state.SkipWithError("no team chips");
        return;
    }
    int tap = 0;
    for (auto _ : state) {
        teams->chips()[++tap % 2]->click();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page->repaint();
    }
    closePage(page);
}
BENCHMARK(BM_AnalysisFilterRepaint)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 60 s 720p clip made with ffmpeg in `dir`; none when ffmpeg fails.
std::optional<QString> makeClip(const QTemporaryDir &dir)
{
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    if (QFileInfo::exists(clip))
        return clip;
    QProcess make;
    make.start(QStringLiteral("ffmpeg"),
               {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25", "-t", "60",
                "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", clip});
    if (!make.waitForFinished(120'000) || make.exitCode() != 0)
        return std::nullopt;
    return clip;
}

// Opens `clip` as the match video of `screen` and plays it; false when it does not open.
bool playOnLiveScreen(MainScreen &screen, const QString &clip)
{
    screen.state().video().initVideo(clip);
    if (!bench::waitFor([&] { return screen.state().video().playerReady(); }, 15'000))
        return false;
    screen.state().video().toggleVideoPlayback();
    return true;
}

// Delivers `event` to `to` as one coming from the window system: spontaneous, so that a wheel
// step the list under the pointer does not take goes on to the page around it.
void deliver(QWidget *to, QEvent *event)
{
    QSpontaneKeyEvent::setSpontaneous(event);
    QApplication::instance()->notify(to, event);
}

// `steps` notches of the wheel (down when negative) at the centre of `area`, sent to the widget
// under that point.
void wheelStep(QAbstractScrollArea *area, int steps)
{
    const QPoint centre = area->viewport()->rect().center();
    const QPoint global = area->viewport()->mapToGlobal(centre);
    QWidget *under = area->window()->childAt(area->window()->mapFromGlobal(global));
    if (!under)
        under = area->viewport();
    QWheelEvent wheel(under->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    deliver(under, &wheel);
}

// A tap at the centre of `button`.
void tap(QWidget *button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    deliver(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    deliver(button, &release);
}

// Times `input` until `painted` has painted what it brought, over `state`'s iterations: each
// one's wall time, and its median and worst as counters. Between two inputs the event loop runs
// for 15 ms (untimed), as between a finger's steps: the match clock ticks meanwhile, and a tick
// that falls into an input is counted with it.
void timeInputsToPaint(benchmark::State &state, QWidget *painted, const std::function<void(int)> &input)
{
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        QEventLoop loop;
        PaintWatch watch(loop);
        watch.watch(painted);
        QElapsedTimer t;
        t.start();
        input(k++);
        watch.wait();
        const double took = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(took / 1000);
        ms.push_back(took);
        bench::runFor(15);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
    }
}

// Wheel steps over `area`, down to the end of `bar` and back up, each until `painted` has
// painted the rows it brought into view; a step that does not move the list is an error.
void scrollStepsToPaint(benchmark::State &state, QAbstractScrollArea *area, QScrollBar *bar, QWidget *painted)
{
    int direction = -1;
    int still = 0;
    timeInputsToPaint(state, painted, [&](int) {
        if (bar->value() >= bar->maximum())
            direction = 1;
        else if (bar->value() <= bar->minimum())
            direction = -1;
        const int before = bar->value();
        wheelStep(area, direction);
        still += bar->value() == before;
    });
    if (still > 0)
        state.SkipWithError("a wheel step did not move the list");
}

// "Analyse vidéo" over a `count`-event match, opened from the live screen as the coach opens it,
// on a real display: the match clock runs (the match changes every second) and the match video
// (720p) plays on the live screen under the page.
struct AnalysisOverLiveScreen {
    std::unique_ptr<MainScreen> live;
    AnalysisScreen *page = nullptr;
    QScrollArea *scroll = nullptr;
    bool playing = false; // the match video plays on the live screen under the page

    static const QTemporaryDir &clipFolder()
    {
        static const QTemporaryDir dir;
        return dir;
    }

    explicit AnalysisOverLiveScreen(int count)
    {
        const std::optional<QString> clip = makeClip(clipFolder());
        live = std::make_unique<MainScreen>();
        live->state().mutableStateForTests() = bench::sampleMatch(count);
        live->state().notifyChanged();
        live->resize(1280, 800);
        live->show();
        bench::waitFor([&] { return live->windowHandle() && live->windowHandle()->isExposed(); }, 5000);
        live->state().clock().toggleTimer();
        playing = clip && playOnLiveScreen(*live, *clip);
        m_clockAtOpen = live->state().state().matchClockMs;
        page = AnalysisScreen::open(live.get(), live->state());
        scroll = page->findChild<QScrollArea *>();
        bench::runFor(300);
    }
    // The seconds the match clock ran since the screen opened, each one a rebuild of the screens.
    double clockTicks() const { return double(live->state().state().matchClockMs - m_clockAtOpen) / 1000; }
    ~AnalysisOverLiveScreen()
    {
        if (live->state().state().clockRunning)
            live->state().clock().toggleTimer();
        closePage(page);
    }

private:
    qint64 m_clockAtOpen = 0;
};

// A wheel step over the action list of a `count`-event match until the list has painted the
// rows it brought into view. Wall time.
void BM_AnalysisWheelStep(benchmark::State &state)
{
    AnalysisOverLiveScreen screen(int(state.range(0)));
    if (!screen.playing) {
        state.SkipWithError("the match video does not play");
        return;
    }
    QScrollBar *bar = screen.scroll ? screen.scroll->verticalScrollBar() : nullptr;
    if (!bar || bar->maximum() < 100 * 60) {
        state.SkipWithError("the action list does not scroll");
        return;
    }
    scrollStepsToPaint(state, screen.scroll, bar, screen.page->actionList()->viewport());
    state.counters["clock_ticks"] = screen.clockTicks();
}
BENCHMARK(BM_AnalysisWheelStep)->Arg(2000)->Iterations(200)->Unit(benchmark::kMillisecond)->UseManualTime();

// A tap on a team chip of the same screen until the filtered list has painted; the team
// switches between all and home at each tap.
void BM_AnalysisChipToPaint(benchmark::State &state)
{
    AnalysisOverLiveScreen screen(int(state.range(0)));
    if (!screen.playing) {
        state.SkipWithError("the match video does not play");
        return;
    }
    ChipRowWidget *teams = screen.page->actionChipRows().value(0);
    if (!teams || teams->chips().size() < 2) {
        state.SkipWithError("no team chips");
        return;
    }
    QAbstractItemModel *rows = screen.page->actionList()->model();
    int unfiltered = 0;
    timeInputsToPaint(state, screen.page->actionList()->viewport(), [&](int k) {
        const int before = rows->rowCount();
        tap(teams->chips()[(k + 1) % 2]);
        unfiltered += rows->rowCount() == before;
    });
    if (unfiltered > 0)
        state.SkipWithError("a tap did not filter the list");
    state.counters["clock_ticks"] = screen.clockTicks();
}
BENCHMARK(BM_AnalysisChipToPaint)->Arg(2000)->Iterations(100)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor of the two above, in the same run: a bare QListView of `count` two-line rows in a
// window of the same size, with a button above it that filters the rows as a chip does.
struct BareList {
    QWidget window;
    QStringListModel model;
    QSortFilterProxyModel filter;
    QListView *list = new QListView;
    QPushButton *button = new QPushButton(QStringLiteral("Domicile"));

    explicit BareList(int count)
    {
        QStringList rows;
        for (int i = 0; i < count; ++i)
            rows << QStringLiteral("%1 · Joueur %2\nBut en contre-attaque, %3'")
                        .arg(i % 2 ? QStringLiteral("DOMICILE") : QStringLiteral("EXTÉRIEUR"), QString::number(i % 25),
                             QString::number(i * 60 / count));
        model.setStringList(rows);
        filter.setSourceModel(&model);
        list->setModel(&filter);
        list->setUniformItemSizes(true);
        auto *v = new QVBoxLayout(&window);
        v->addWidget(button);
        v->addWidget(list, 1);
        QObject::connect(button, &QPushButton::clicked, &filter, [this] {
            filter.setFilterFixedString(
                filter.filterRegularExpression().pattern().isEmpty() ? QStringLiteral("DOMICILE") : QString());
        });
        window.resize(1280, 800);
        window.show();
        bench::waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5000);
        bench::runFor(300);
    }
};

void BM_BareListWheelStep(benchmark::State &state)
{
    BareList bare(int(state.range(0)));
    scrollStepsToPaint(state, bare.list, bare.list->verticalScrollBar(), bare.list->viewport());
}
BENCHMARK(BM_BareListWheelStep)->Arg(2000)->Iterations(200)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BareListFilterToPaint(benchmark::State &state)
{
    BareList bare(int(state.range(0)));
    int unfiltered = 0;
    timeInputsToPaint(state, bare.list->viewport(), [&](int) {
        const int before = bare.filter.rowCount();
        tap(bare.button);
        unfiltered += bare.filter.rowCount() == before;
    });
    if (unfiltered > 0)
        state.SkipWithError("a tap did not filter the list");
}
BENCHMARK(BM_BareListFilterToPaint)->Arg(2000)->Iterations(100)->Unit(benchmark::kMillisecond)->UseManualTime();

// `count` strokes of 200 points each, half arrows and half free-hand lines in loops.
QList<DrawStroke> sampleStrokes(int count)
{
    QList<DrawStroke> strokes;
    for (int i = 0; i < count; ++i) {
        DrawStroke stroke{i % 2 ? kFreehandTool : kArrowTool, {}, 0xFFFFC107, {}, {}};
        for (int k = 0; k < 200; ++k) {
            const double t = k / 200.0;
            stroke.points << QPointF(0.5 + 0.4 * std::cos(6.28 * t + i) * t, 0.5 + 0.4 * std::sin(6.28 * t + i));
        }
        strokes << stroke;
    }
    return strokes;
}

// A sequence's strokes painted over a 712 × 400 picture on every frame of a sequence playlist:
// the frames between two appearances of a stroke (the picture of the strokes kept), and a
// frame where the strokes shown change (all of them painted again, 5 px antialiased pens).
void BM_PaintStrokes(benchmark::State &state)
{
    QImage picture(712, 400, QImage::Format_ARGB32_Premultiplied);
    const QList<DrawStroke> strokes = sampleStrokes(int(state.range(0)));
    CachedStrokesPainter painter;
    for (auto _ : state) {
        QPainter p(&picture);
        painter.paint(p, picture.size(), strokes, 0);
    }
}
BENCHMARK(BM_PaintStrokes)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_PaintStrokesChanging(benchmark::State &state)
{
    QImage picture(712, 400, QImage::Format_ARGB32_Premultiplied);
    AnnotationPainter painter;
    painter.strokes = sampleStrokes(int(state.range(0)));
    for (auto _ : state) {
        QPainter p(&picture);
        painter.paint(p, picture.size());
    }
}
BENCHMARK(BM_PaintStrokesChanging)->Arg(50)->Unit(benchmark::kMillisecond);

// Floor: the same points as 1-pixel polylines without antialiasing, the least a painter can do.
void BM_PaintStrokesHairline(benchmark::State &state)
{
    QImage picture(712, 400, QImage::Format_ARGB32_Premultiplied);
    const QList<DrawStroke> strokes = sampleStrokes(int(state.range(0)));
    QList<QPolygonF> lines;
    for (const DrawStroke &s : strokes) {
        QPolygonF line;
        for (const QPointF &p : s.points)
            line << QPointF(p.x() * 712, p.y() * 400);
        lines << line;
    }
    for (auto _ : state) {
        QPainter p(&picture);
        p.setPen(QPen(Qt::yellow, 1));
        for (const QPolygonF &line : lines)
            p.drawPolyline(line);
    }
}
BENCHMARK(BM_PaintStrokesHairline)->Arg(50)->Unit(benchmark::kMillisecond);

// A mouse move on the drawing layer of the live screen (1280 × 800, the demo match, a 720p
// clip playing, a free-hand stroke under way) until the layer has painted the longer stroke:
// what the coach's finger waits for. Wall time.
void BM_DrawingLatency(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::optional<QString> clip = makeClip(dir);
    if (!clip) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    auto screen = liveScreen();
    if (!playOnLiveScreen(*screen, *clip)) {
        state.SkipWithError("the clip did not open");
        return;
    }
    screen->state().drawing().startAnnotating();
    screen->state().drawing().setDrawTool(kFreehandTool);
    QApplication::processEvents();
    auto *layer = screen->findChild<DrawingLayer *>();
    if (!layer->isVisible() || layer->width() < 100) {
        state.SkipWithError("no drawing layer over the picture");
        return;
    }
    const MatchState &s = screen->state().state();
    int k = 0;
    for (auto _ : state) {
        if (k % 100 == 0) { // a new stroke every 100 moves: the same work every round
            state.PauseTiming();
            screen->state().drawing().onDrawPanEnd();
            screen->state().drawing().clearStrokes();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), layer->mapToGlobal(QPointF(10, 10)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(layer, &press);
            state.ResumeTiming();
        }
        const QPointF at(10 + (k * 5) % (layer->width() - 20), 10 + (k * 7) % (layer->height() - 20));
        ++k;
        QMouseEvent move(QEvent::MouseMove, at, layer->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QEventLoop loop;
        PaintWatch painted(loop);
        painted.watch(layer);
        QApplication::sendEvent(layer, &move);
        painted.wait();
    }
    state.counters["points"] = double(s.currentPoints.size());
}
BENCHMARK(BM_DrawingLatency)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
    QApplication app(argc, argv);
    applyAppTheme();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
