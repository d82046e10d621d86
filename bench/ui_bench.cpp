// Screen benchmarks, offscreen: what a tap on an action button costs before the coach sees
// the player picker over the live screen, and the refresh of the dimmed backdrop that keeps
// the screen behind a dialog up to date.
//
// The app data folder goes to a temporary folder (XDG_DATA_HOME, HOME) set in main().

#include "app/demo_match.h"
#include "ui/live/main_screen.h"
#include "ui/live/tagging_dialogs.h"
#include "ui/theme/theme_setup.h"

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
