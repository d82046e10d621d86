// Screen benchmarks, offscreen: what a tap on an action button costs before the coach sees
// the player picker over the live screen, the refresh of the dimmed backdrop that keeps the
// screen behind a dialog up to date, and the opening of the library screens over 500 saved
// matches next to the bare listing of the same folder.
//
// The app data folder goes to a temporary folder (XDG_DATA_HOME, HOME) set in main().

#include "app/demo_match.h"
#include "sample_library.h"
#include "ui/library/player_season_screen.h"
#include "ui/library/saved_matches_screen.h"
#include "ui/live/main_screen.h"
#include "ui/live/tagging_dialogs.h"
#include "ui/theme/theme_setup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace velorix;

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

// Built, shown over the live screen, laid out and painted, then closed: a 16-player roster
// with the passive-play button.
void BM_OpenPlayerPicker(benchmark::State &state)
{
    const auto screen = liveScreen();
    QList<int> roster;
    for (int n = 1; n <= 16; ++n)
        roster << n;
    for (auto _ : state) {
        PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de Balle ?"), roster, {1, 16}, true,
                                  screen.get());
        picker.show();
        QApplication::processEvents();
        picker.hide();
    }
}
BENCHMARK(BM_OpenPlayerPicker)->Unit(benchmark::kMillisecond);

// One refresh of the backdrop: the live screen rendered into a pixmap.
void BM_BackdropGrab(benchmark::State &state)
{
    const auto screen = liveScreen();
    for (auto _ : state)
        benchmark::DoNotOptimize(screen->grab());
}
BENCHMARK(BM_BackdropGrab)->Unit(benchmark::kMillisecond);

// The setup screen at the window's default size over a library folder of `count` saved
// matches (the folder of BM_ListLibrary in velorix_bench).
std::unique_ptr<MainScreen> setupOverLibrary(int count)
{
    auto screen = std::make_unique<MainScreen>();
    screen->state().autosave()._initAppDir();
    bench::writeSampleLibrary(screen->state().autosave()._savedMatchesDir().path(), count);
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
    bench::listLibrary(state, screen->state().autosave()._savedMatchesDir().path());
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
