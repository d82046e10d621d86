// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tour_screens.h"

#include "app/demo_match.h"
#include "core/drawing/annotation_painter.h"
#include "core/match/custom_actions_part.h"
#include "core/match/display_part.h"
#include "core/match/season_playlist.h"
#include "core/match/stats_part.h"
#include "core/match/tagging_part.h"
#include "core/model/event_display.h"
#include "core/ports/audio_ports.h"
#include "core/ports/file_ports.h"
#include "core/ports/video_ports.h"
#include "core/stats/stats_inputs.h"
#include "core/storage/atomic_file.h"
#include "core/storage/match_library.h"
#include "ui/analysis/analysis_chips.h"
#include "ui/analysis/analysis_dialogs.h"
#include "ui/analysis/analysis_screen.h"
#include "ui/library/action_sheet.h"
#include "ui/library/player_season_screen.h"
#include "ui/library/saved_matches_screen.h"
#include "ui/live/main_screen.h"
#include "ui/live/qt_dialogs.h"
#include "ui/live/tagging_dialogs.h"
#include "ui/live/voice_note_dialogs.h"
#include "ui/live/zone_pickers.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/render/reel_export_dialog.h"
#include "ui/render/reel_exporter.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/splash_screen.h"
#include "ui/shell/tutorial_dialog.h"
#include "ui/stats/goalkeeper_map_screen.h"
#include "ui/stats/shot_map_screen.h"
#include "ui/stats/stats_widgets.h"
#include "ui/stats/visual_stats_screen.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/themed_dialog.h"
#include "ui/video/fullscreen_video_screen.h"
#include "ui/video/gst_camera.h"
#include "ui/video/gst_video_player.h"
#include "ui/video/video_picture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

namespace velorix {

namespace {

// The one set of hooks that setTourHooks() fills and the grabbing functions read. Going through a
// function builds it on first use, so no code can reach it before it is constructed. Both hooks
// start out empty and are tested before each call, so a tour without hooks runs unchanged.
TourHooks &hooks()
{
    static TourHooks h;
    return h;
}

// Lets the hook look at `w`, then grabs it; a dialog as the coach sees it, over its dimmed
// host screen.
QPixmap inspected(QWidget &w)
{
    // Called before the grab, so whatever the hook changes on the widget is in the picture. It is
    // given the widget itself, also for a dialog whose picture will include its host.
    if (hooks().inspect)
        hooks().inspect(w);
    // The cast gives null for a plain screen or for a dialog that is not a ThemedDialog; those are
    // grabbed alone, without a host behind them.
    if (auto *dialog = qobject_cast<ThemedDialog *>(&w))
        return dialog->grabOverHost();
    return w.grab();
}

// Shows `w` at the default window size and grabs it once painted.
QPixmap grabAtWindowSize(QWidget &w)
{
    w.resize(MainWindow::kDefaultSize);
    w.show();
    // show() only queues the layout and paint events. Running the loop here delivers them, so that
    // the hook and the grab meet a widget with its final geometry.
    QApplication::processEvents();
    return inspected(w);
}

// Shows a dialog (over its host screen when it has one) and grabs it once painted.
QPixmap grabDialog(QDialog &dialog)
{
    dialog.show();
    QApplication::processEvents();
    return inspected(dialog);
}

// Clicks the first push button whose text is exactly `text`, `times` times. The button is looked
// up once and the pointer kept, so the clicks go on even if its text changes on the way. When no
// button matches, nothing happens and nothing is reported: a renamed button shows up as a wrong
// picture, not as a failure.
void clickButton(QWidget &parent, const QString &text, int times = 1)
{
    for (QPushButton *b : parent.findChildren<QPushButton *>()) {
        if (b->text() == text) {
            for (int i = 0; i < times; ++i)
                b->click();
            return;
        }
    }
}

// Shows a picker and taps its court picture at (fx, fy), fractions of its size.
QPixmap grabPickerTapped(QDialog &dialog, double fx, double fy)
{
    dialog.show();
    QApplication::processEvents();
    if (auto *court = dialog.findChild<CourtPicture *>()) {
        // The fractions keep the tap on the same spot of the court whatever size the layout gives
        // it, which is why the dialog is shown and laid out first. On a court of 300 by 200, (0.2,
        // 0.4) becomes the point (60, 80).
        const QPointF at(fx * court->width(), fy * court->height());
        QMouseEvent press(QEvent::MouseButtonPress, at, court->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Sent straight to the court, so it works without a pointer or a real display. sendEvent()
        // returns after the press is handled; no release follows, so the picture shows what the
        // press alone brings about.
        QApplication::sendEvent(court, &press);
    }
    QApplication::processEvents();
    return inspected(dialog);
}

// The live screen holding the demo match, in live mode or (before launch) in setup mode,
// shown at the window's height.
std::unique_ptr<MainScreen> shownMainScreen(bool live, int width = MainWindow::kDefaultSize.width())
{
    auto screen = std::make_unique<MainScreen>();
    // A bare reference into the screen's state: writing through it tells nobody. Each batch of
    // changes has to end with notifyChanged(), or the widgets keep showing the old values.
    MatchState &s = screen->state().mutableStateForTests();
    fillDemoMatch(s);
    // The hook comes after the demo match, so it can replace any of it, but before the lines
    // below: the mode and the typed number 23 are set last and win over what the hook wrote.
    if (hooks().dressMatch)
        hooks().dressMatch(s);
    s.matchStarted = live;
    s.homeNumberInput = QStringLiteral("23");
    screen->state().notifyChanged();
    screen->resize(width, MainWindow::kDefaultSize.height());
    screen->show();
    // Twice: the title bar settles its scale after the first layout pass.
    QApplication::processEvents();
    QApplication::processEvents();
    return screen;
}

// Builds a screen of its own for one picture. The temporary screen lives until the end of the full
// expression, so it is still there while inspected() grabs it, and it is gone when the pixmap is
// returned.
QPixmap mainScreen(bool live, int width = MainWindow::kDefaultSize.width())
{
    return inspected(*shownMainScreen(live, width));
}

// Clicks the chip showing `text` in the chip row named `row` of `page`.
void chooseChip(QWidget &page, const QString &row, const QString &text)
{
    // The row is found by its object name and the chip by its exact text. If either is missing the
    // page is left as it was, without an error. The event loop is not run here: a caller that
    // needs the result of the click before its next step must run it itself.
    if (auto *chips = page.findChild<ChipRow *>(row)) {
        for (QPushButton *chip : chips->chips()) {
            if (chip->text() == text) {
                chip->click();
                return;
            }
        }
    }
}

// Scrolls the column of `page` so that its child `name` is at the top.
void scrollTo(ScreenPage &page, const QString &name)
{
    // The positions read below are only right once the page has been laid out, including any
    // change made by a chip clicked just before.
    QApplication::processEvents();
    auto *area = page.findChild<QScrollArea *>();
    // The target's place is taken relative to the scrolled content, so it does not depend on how
    // far the page is already scrolled. The 16 leaves a margin above it: a target at y = 500
    // scrolls to 484. One at y = 10 gives -6, which the scroll bar holds to its minimum.
    auto *target = page.findChild<QWidget *>(name);
    if (area && target)
        area->verticalScrollBar()->setValue(target->mapTo(area->widget(), QPoint(0, 0)).y() - 16);
}

// Opens `page` over `host`, lets `prepare` click what it needs, grabs it once laid out and
// closes it.
QPixmap grabPage(QWidget *host, ScreenPage *page, const std::function<void(ScreenPage &)> &prepare = {})
{
    // The page is opened before `prepare` runs, so `prepare` finds laid-out children to click or
    // scroll to. The picture is taken before close(), and `page` is not touched after it: the same
    // host can then take the next page.
    ScreenPage::open(host, page);
    QApplication::processEvents();
    if (prepare)
        prepare(*page);
    QApplication::processEvents();
    QApplication::processEvents();
    const QPixmap shot = inspected(*page);
    page->close();
    QApplication::processEvents();
    return shot;
}

// Lets animations run for `ms` before a grab.
void settle(int ms)
{
    // Always lasts the whole time, unlike waitFor(), which stops as soon as its condition holds.
    // It keeps delivering events instead of sleeping, because timers and animations only move on
    // while the loop runs.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The tour sends and receives no match.
class NoExchange final : public SavedMatchesActions {
public:
    // Nothing leaves or enters the library through this object: an export does nothing, and an
    // import reports false, as if no match had come in.
    void exportMatch(const LibraryEntry &) override {}
    bool importMatch() override { return false; }
};

// A few saved matches made from the demo match: a named one, a loss with its video, a draw,
// and one saved before anything was typed.
void fillLibrary(MainScreen &host)
{
    // Into the tour's temporary data folder, never the fallback in the system's temporary one.
    host.state().autosave().initAppDir();
    // The library is filled once. Several pictures call this on the same host, and the later calls
    // find entries and return, so the pictures share the same matches whichever of them comes
    // first.
    const MatchLibrary library = host.state().library().library();
    if (!library.list().entries.isEmpty())
        return;
    // A copy, and each saved match starts from another copy of it. The names, scores and video
    // path set in the loop therefore never reach the host's own match, nor the next entry.
    const MatchState demo = host.state().state();
    struct Saved {
        const char *id, *savedAt, *opponent;
        int home, away;
        const char *label;
        bool video;
    };
    // The scores give a win (28-24), a loss (24-25) and a draw (25-25), so the season pictures
    // have each kind of result. "Rivals" appears twice so that the opponent filter of the
    // season_team_filtered picture keeps more than one match; changing the name here means
    // changing the chip looked for there.
    const Saved saved[] = {
        {"match_4", "2026-03-20T18:30:00.000", "La Ferri\u00e8re", 28, 24, "Finale J5", false},
        {"match_3", "2026-03-12T20:15:00.000", "Rivals", 24, 25, nullptr, true},
        {"match_2", "2026-03-05T09:07:00.000", "Rivals", 25, 25, nullptr, false},
    };
    try {
        for (const Saved &m : saved) {
            MatchState match = demo;
            // The names and labels hold accented letters and are read as UTF-8. Read as Latin-1,
            // the two bytes of the "è" in "La Ferrière" would become two wrong characters. The ids
            // and dates are plain ASCII, for which Latin-1 gives the same text.
            match.awayNameField = QString::fromUtf8(m.opponent);
            match.homeScore = m.home;
            match.awayScore = m.away;
            if (m.video)
                match.lastLocalVideoPath = QStringLiteral("/videos/orvane_rivals.mp4");
            const QString id = QString::fromLatin1(m.id);
            const QString savedAt = QString::fromLatin1(m.savedAt);
            library.save(id, match, QDateTime::fromString(savedAt, Qt::ISODateWithMs), savedAt);
            // Only an entry with a label is renamed; the null labels are skipped. The rename
            // follows save(), as there is no entry to rename before it.
            if (m.label)
                library.rename(id, QString::fromUtf8(m.label));
        }
        // One saved before anything was typed.
        const QString createdAt = QStringLiteral("2026-02-01T10:00:00.000");
        // A default MatchState has no teams, scores or events filled in from the demo match, which
        // gives the list an entry without the usual content.
        library.save(QStringLiteral("match_1"), MatchState{}, QDateTime::fromString(createdAt, Qt::ISODateWithMs),
                     createdAt);
    } catch (const std::exception &) {
        // the tour's temporary folder refused a write: the library pictures show fewer matches
    }
}

// The page works on the host's own state and library, so both `host` and `exchange` have to
// outlive it. Without a call to fillLibrary() before, it shows what the host's library holds at
// that time.
SavedMatchesScreen *savedMatchesOver(MainScreen &host, SavedMatchesActions &exchange)
{
    host.state().autosave().initAppDir(); // as fillLibrary() does
    return new SavedMatchesScreen(savedMatchesCallbacks(host.state(), host, exchange));
}

// The splash is held at `progress` before it is shown, so the picture does not depend on how
// quickly the machine gets to the grab.
QPixmap splashAt(double progress)
{
    SplashScreen splash;
    splash.freezeAt(progress);
    return grabAtWindowSize(splash);
}

// "Analyse vidéo" over `host`; `prepare` chooses its view and filters before the grab.
QPixmap analysisShot(MainScreen &host, bool seekable, const std::function<void(AnalysisScreen &)> &prepare = {})
{
    // The cast holds because the page handed to the lambda is the AnalysisScreen made on this same
    // line. Capturing `prepare` by reference is enough, since grabPage() calls it before returning
    // and keeps no copy.
    return grabPage(&host, new AnalysisScreen(host.state(), seekable), [&prepare](ScreenPage &page) {
        if (prepare)
            prepare(static_cast<AnalysisScreen &>(page));
    });
}

// Taps the chip `text` of `row`.
void tapChip(ChipRowWidget *row, const QString &text)
{
    // A null row counts as a row without the chip, so callers can pass the result of a lookup
    // unchecked. The event loop runs in either case, which lets a second tapChip() find rows that
    // the first one made appear.
    if (FilterChip *chip = row ? row->chip(text) : nullptr)
        chip->click();
    QApplication::processEvents();
}

// Builds the list of pictures that need no match video. Each entry is a name and a function, and
// no picture is taken until take() is called. The functions hold plain pointers to the two host
// screens, so `hosts` must stay alive until the last of them has run. They also share those
// screens: a shot that changes the match itself has to work on a screen of its own.
std::vector<TourShot> shotsOver(const TourHosts &hosts)
{
    QWidget *setup = hosts.setup.get();
    MainScreen *setupScreen = hosts.setup.get();
    MainScreen *live = hosts.live.get();
    // Static because the functions below use it after shotsOver() has returned; a plain local
    // would be gone by then.
    static NoExchange exchange;
    // The player picker over the live screen, for one squad.
    const auto picker = [live](const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                               bool passivePlay) {
        PlayerPickerDialog dialog(title, roster, goalkeepers, passivePlay, live);
        return grabDialog(dialog);
    };
    return {
        {QStringLiteral("splash_progress_0_5"), [] { return splashAt(0.5); }},
        {QStringLiteral("splash_progress_1"), [] { return splashAt(1.0); }},
        {QStringLiteral("tutorial_step_01"),
         [=] {
             TutorialDialog dialog(setup);
             return grabDialog(dialog);
         }},
        {QStringLiteral("tutorial_step_13"),
         [=] {
             TutorialDialog dialog(setup);
             // The dialog opens on its first step and each click moves on by one, so the last of N
             // steps is N - 1 clicks away. The "13" in the picture's name is written by hand and
             // does not follow kStepCount.
             clickButton(dialog, QStringLiteral("Suivant"), TutorialDialog::kStepCount - 1);
             return grabDialog(dialog);
         }},
        {QStringLiteral("about"),
         [=] {
             AboutDialog dialog(live);
             return grabDialog(dialog);
         }},
        {QStringLiteral("setup_mode"), [] { return mainScreen(false); }},
        {QStringLiteral("live_mode"), [] { return mainScreen(true); }},
        {QStringLiteral("live_mode_narrow"), [] { return mainScreen(true, 600); }},
        {QStringLiteral("dialog_recovery"),
         [=] {
             QtDialogs dialogs(setup);
             // The dialog runs its own event loop until it is answered, so this call would not
             // return by itself. grabTourModal() takes the picture from a timer inside that loop
             // and then closes the dialog.
             return grabTourModal([&] {
                 dialogs.askRecover(
                     QStringLiteral("Une sauvegarde automatique a \u00e9t\u00e9 trouv\u00e9e :\nORVANE HB 12 - 11 "
                                    "LA FERRI\u00c8RE, 41 action(s) enregistr\u00e9e(s).\n\nVeux-tu reprendre "
                                    "ce match ?"));
             });
         }},
        {QStringLiteral("dialog_duplicate"),
         [=] {
             QtDialogs dialogs(setup);
             return grabTourModal(
                 [&] { dialogs.askDuplicate(QStringLiteral("ORVANE HB"), QStringLiteral("LA FERRI\u00c8RE")); });
         }},
        {QStringLiteral("dialog_match_name"),
         [=] {
             QtDialogs dialogs(live);
             return grabTourModal([&] { dialogs.askMatchName(); });
         }},
        {QStringLiteral("dialog_export_match"),
         [=] {
             QtDialogs dialogs(live);
             return grabTourModal([&] { dialogs.askExport(); });
         }},
        {QStringLiteral("dialog_share_match"),
         [=] {
             // Through the real export: the entry is written to the temporary folder and
             // handed to the desktop's share sheet.
             LibraryEntry entry = decodeLibraryEntry(live->state().autosave().snapshotBytes());
             // The label is set on the decoded copy, so the match on the live screen keeps its own
             // name for the pictures that follow.
             entry.label = QStringLiteral("Orvane \u2013 La Ferri\u00e8re, J5");
             return grabTourModal([&] { live->state().exports().exportMatch(entry); });
         }},
        {QStringLiteral("player_picker"),
         [=] {
             return picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), {1, 4, 5, 7, 9, 10, 11, 14, 16, 21},
                           {1, 16}, false);
         }},
        {QStringLiteral("player_picker_4_players"),
         [=] {
             return picker(QStringLiteral("Qui a fait : \U0001F7E2 But ?"), {1, 7, 9, 11}, {1}, false);
         }},
        {QStringLiteral("player_picker_16_players"),
         [=] {
             QList<int> squad;
             for (int n = 1; n <= 16; ++n)
                 squad << n;
             return picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de balle ?"), squad, {1, 16}, true);
         }},
        {QStringLiteral("player_picker_passive_play"),
         [=] {
             PlayerPickerDialog picker(QStringLiteral("Qui a fait : \u26A0\uFE0F Perte de balle ?"),
                                       {1, 4, 5, 7, 9, 10, 11, 14, 16, 21}, {1, 16}, true, live);
             // Sent before the dialog is shown, so it opens with the digit already typed. In this
             // squad "1" is player 1 but also the start of 10, 11, 14 and 16, which makes it a
             // number that may still go on.
             QKeyEvent typed(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
             QApplication::sendEvent(&picker, &typed); // a number being typed
             return grabDialog(picker);
         }},
        {QStringLiteral("dialog_choice_turnover"),
         [=] {
             ChoiceSetDialog dialog(turnoverErrorChoices(9), live);
             return grabDialog(dialog);
         }},
        {QStringLiteral("dialog_choice_sanction"),
         [=] {
             ChoiceSetDialog dialog(sanctionChoices(4), live);
             return grabDialog(dialog);
         }},
        {QStringLiteral("dialog_choice_save"),
         [=] {
             ChoiceSetDialog dialog(saveShotTypeChoices(1), live);
             return grabDialog(dialog);
         }},
        {QStringLiteral("dialog_choice_interception"),
         [=] {
             ChoiceSetDialog dialog(interceptionChoices(5), live);
             return grabDialog(dialog);
         }},
        {QStringLiteral("dialog_custom_action"),
         [=] {
             QtDialogs dialogs(live);
             return grabTourModal([&] { dialogs.askNewCustomAction(customActionPalette()); });
         }},
        {QStringLiteral("picker_shot"),
         [=] {
             ShotCourtDialog dialog(QStringLiteral("But"), 9, live);
             // click() acts on a button that is not shown yet, so the choice is made before the
             // court is laid out. The tap then falls on a court that already knows about it.
             clickButton(dialog, QStringLiteral("Contre-attaque"));
             return grabPickerTapped(dialog, 0.2, 0.4);
         }},
        {QStringLiteral("picker_turnover_zone"),
         [=] {
             TurnoverZoneDialog dialog(9, live);
             return grabPickerTapped(dialog, 0.55, 0.8);
         }},
        {QStringLiteral("picker_goal_zone"),
         [=] {
             GoalZoneDialog dialog(QStringLiteral("But"), 9, live);
             dialog.show();
             // The cage is expected to have nine cells, and the third one found is clicked. With
             // any other number the click is left out and the dialog is grabbed with no zone
             // chosen, instead of reading past the end of the list.
             if (const auto cells = dialog.findChildren<QPushButton *>(QStringLiteral("cageCell")); cells.size() == 9)
                 cells[2]->click();
             return grabDialog(dialog);
         }},
        {QStringLiteral("player_stats_home"),
         [=] { return grabTourModal([&] { live->state().stats().showPlayerStats(true); }); }},
        {QStringLiteral("player_stats_away"),
         [=] { return grabTourModal([&] { live->state().stats().showPlayerStats(false); }); }},
        {QStringLiteral("shot_map_efficiency"),
         [=] { return grabPage(live, new ShotMapScreen(live->state().stats().matchStatsInputs())); }},
        {QStringLiteral("shot_map_density"),
         [=] {
             return grabPage(live, new ShotMapScreen(live->state().stats().matchStatsInputs()), [](ScreenPage &page) {
                 chooseChip(page, QStringLiteral("modeChips"), QStringLiteral("Densit\u00e9"));
                 scrollTo(page, QStringLiteral("modeChips"));
             });
         }},
        {QStringLiteral("shot_map_zone_filter"),
         [=] {
             return grabPage(live, new ShotMapScreen(live->state().stats().matchStatsInputs()), [](ScreenPage &page) {
                 chooseChip(page, QStringLiteral("zoneChips"), QStringLiteral("Arri\u00e8re G"));
                 scrollTo(page, QStringLiteral("zoneChips"));
             });
         }},
        // With the video tied: the pointer over a zone of the court shows the play mark.
        {QStringLiteral("shot_map_play_mark"),
         [=] {
             // A copy of the inputs: the video positions given to its events below stay in this
             // picture, and the live screen remains without a video for the later shots.
             MatchStatsInputs in = live->state().stats().matchStatsInputs();
             for (MatchEvent &e : in.events)
                 e = e.copyWith({.videoPositionMs = e.timestampMs() / 30});
             return grabPage(live, new ShotMapScreen(in, [](const QList<MatchEvent> &) {}), [](ScreenPage &page) {
                 auto *map = page.findChild<QWidget *>(QStringLiteral("shotMap"));
                 const QPointF at(map->width() * 0.5, map->height() * 0.3); // the pivot
                 // A move with no button held, sent to the map itself, stands for a pointer
                 // resting there. On a map of 400 by 300 the point is (200, 90).
                 QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
                 QApplication::sendEvent(map, &move);
             });
         }},
        {QStringLiteral("goalkeeper_map"),
         [=] { return grabPage(live, new GoalkeeperMapScreen(live->state().stats().matchStatsInputs())); }},
        {QStringLiteral("goalkeeper_map_filtered"),
         [=] {
             return grabPage(
                 live, new GoalkeeperMapScreen(live->state().stats().matchStatsInputs()),
                 [](ScreenPage &page) { chooseChip(page, QStringLiteral("goalkeeperChips"), QStringLiteral("#1")); });
         }},
        {QStringLiteral("dialog_add_player"),
         [=] {
             QtDialogs dialogs(live);
             return grabTourModal([&] {
                 dialogs.showAddPlayerDialog(QStringLiteral("Ajouter un joueur \u2014 ORVANE HB"), AppTheme::kHome,
                                             [](const QString &, bool) { return std::optional<QString>(); });
             });
         }},
        // Without a video: the banner, and nothing to play.
        {QStringLiteral("analysis_no_video"), [=] { return analysisShot(*live, false); }},
        {QStringLiteral("analysis_empty"),
         [] {
             // A screen of its own, because the events are about to be cleared. Done on the shared
             // live screen, that would empty the analysis and statistics pictures taken after this
             // one.
             auto screen = shownMainScreen(true);
             MatchState &s = screen->state().mutableStateForTests();
             s.events.clear();
             s.sequences.clear();
             s.annotations.clear();
             screen->state().notifyChanged();
             return analysisShot(*screen, false);
         }},
        {QStringLiteral("analysis_sequences_empty"),
         [=] {
             return analysisShot(*live, true, [](AnalysisScreen &page) {
                 // The count is part of the chip's text, so this finds the chip only while the
                 // live screen has no sequence. Marking one on the shared screen would leave the
                 // tap without effect, and the picture would show the default view.
                 tapChip(page.viewChips(), QStringLiteral("S\u00e9quences (0)"));
             });
         }},
        {QStringLiteral("analysis_annotations_empty"),
         [=] {
             return analysisShot(*live, false, [](AnalysisScreen &page) {
                 tapChip(page.viewChips(), QStringLiteral("Annotations (0)"));
             });
         }},
        {QStringLiteral("dialog_next_step"),
         [=] {
             QtDialogs dialogs(live);
             return grabTourModal([&] { dialogs.askNextStep(); });
         }},
        {QStringLiteral("visual_stats"),
         [=] { return grabPage(live, new VisualStatsScreen(live->state().stats().matchStatsInputs())); }},
        {QStringLiteral("saved_matches_empty"),
         [=] { return grabPage(setup, savedMatchesOver(*setupScreen, exchange)); }},
        {QStringLiteral("saved_matches"),
         [=] {
             // The saved_matches_empty entry works on the same host and library, so it has to stay
             // above this one in the list: once the library is filled, nothing empties it again.
             fillLibrary(*setupScreen);
             return grabPage(setup, savedMatchesOver(*setupScreen, exchange));
         }},
        {QStringLiteral("saved_matches_sheet"),
         [=] {
             fillLibrary(*setupScreen);
             return grabPage(setup, savedMatchesOver(*setupScreen, exchange), [](ScreenPage &page) {
                 if (auto *library = qobject_cast<SavedMatchesScreen *>(&page))
                     library->openActions(0);
                 // The loop runs on for 400 ms because grabPage() only delivers events already
                 // waiting, which is not enough for a sheet that is still moving.
                 settle(400);
             });
         }},
        {QStringLiteral("season_player"),
         [=] {
             fillLibrary(*setupScreen);
             return grabPage(
                 setup, new PlayerSeasonScreen(setupScreen->state().library().listSavedMatches(), formatSavedDate),
                 [](ScreenPage &page) { chooseChip(page, QStringLiteral("playerChips"), QStringLiteral("#9")); });
         }},
        {QStringLiteral("season_team"),
         [=] {
             fillLibrary(*setupScreen);
             return grabPage(setup,
                             new PlayerSeasonScreen(setupScreen->state().library().listSavedMatches(), formatSavedDate),
                             [](ScreenPage &page) {
                                 chooseChip(page, QStringLiteral("viewChips"), QStringLiteral("\u00c9quipe"));
                             });
         }},
        {QStringLiteral("season_team_filtered"),
         [=] {
             fillLibrary(*setupScreen);
             return grabPage(setup,
                             new PlayerSeasonScreen(setupScreen->state().library().listSavedMatches(), formatSavedDate),
                             [](ScreenPage &page) {
                                 chooseChip(page, QStringLiteral("viewChips"), QStringLiteral("\u00c9quipe"));
                                 // The opponent chips belong to the team view that was just
                                 // chosen. chooseChip() does not run the event loop, so it is run
                                 // here to let that view settle before its row is searched.
                                 QApplication::processEvents();
                                 chooseChip(page, QStringLiteral("opponentChips"), QStringLiteral("RIVALS"));
                             });
         }},
        {QStringLiteral("visual_stats_timeline"),
         [=] {
             return grabPage(live, new VisualStatsScreen(live->state().stats().matchStatsInputs()),
                             [](ScreenPage &page) { scrollTo(page, QStringLiteral("timelineSection")); });
         }},
    };
}

// --- the match video ---

// Runs the event loop until `done` or `ms` pass.
bool waitFor(const std::function<bool()> &done, int ms)
{
    // The condition is tested before the first turn of the loop, so one that already holds costs
    // no time, and once more at the end, so the result tells whether it holds now and not merely
    // whether time ran out. It may be called many times and should be quick. A condition that is
    // always false makes a plain delay of `ms`.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A live screen on the demo match set up by `prepare`, grabbed at the window size.
QPixmap videoAreaShot(const std::function<void(MainScreen &, MatchState &)> &prepare)
{
    // Each picture gets a new screen, so what `prepare` sets (live mode, a warning, a running
    // clock) does not show up in another one. `prepare` may write to the state freely, as
    // notifyChanged() follows it.
    auto screen = shownMainScreen(true);
    prepare(*screen, screen->state().mutableStateForTests());
    screen->state().notifyChanged();
    QApplication::processEvents();
    return inspected(*screen);
}

// The demo match's events placed along the clip, as a video tied after the match would place
// them (the clip is shorter than the match: a 30th of the match time).
std::unique_ptr<MainScreen> screenWithClip(const QString &clip, qint64 atMs)
{
    auto screen = shownMainScreen(true);
    MatchState &s = screen->state().mutableStateForTests();
    // The clip lasts 120 s, so a 30th of the match time fits 60 minutes into it. An event 23 min
    // 30 s into the match (1,410,000 ms) lands at 47,000 ms, the place most of the video pictures
    // seek to.
    for (qsizetype i = 0; i < s.events.size(); ++i)
        s.events[i] = s.events[i].copyWith({.videoPositionMs = s.events[i].timestampMs() / 30});
    screen->state().video().initVideo(clip);
    VideoPlayer *player = nullptr;
    // The player may be made some time after initVideo() returns, so the condition asks for it
    // again at each turn and leaves it in `player` for the lines below.
    waitFor(
        [&] {
            player = screen->state().video().player();
            return player && player->state().initialized;
        },
        10000);
    if (!player)
        return screen;
    player->seekTo(atMs);
    player->play();
    // Playing on past the seek shows that it has taken effect: for 47,000 the wait ends beyond
    // 47,300. The clip therefore stands paused a little after `atMs`, not on it, and a caller that
    // needs the exact moment must read it from the player. Both waits have a limit, so a stuck
    // player delays the tour but does not stop it.
    waitFor([&] { return player->state().positionMs > atMs + 300; }, 5000);
    player->pause();
    waitFor([&] { return !player->state().playing; }, 2000);
    QApplication::processEvents();
    return screen;
}

// The voice-note dialogs need a microphone to show their states; the tour has none.
class TourAudio final : public AudioDevices {
    // Agrees to everything and records nothing: start() only remembers the path, and stop() gives
    // it back as though a note had been written there. No file is made, so nothing may try to read
    // one.
    class Recorder final : public AudioRecorder {
    public:
        bool requestPermission() override { return true; }
        bool start(const QString &path) override
        {
            m_path = path;
            return true;
        }
        std::optional<QString> stop() override { return m_path; }

    private:
        QString m_path;
    };
    class Player final : public AudioPlayer {
    public:
        void play(const QString &) override {}
        void stop() override {}
    };

public:
    bool hasMicrophone() const override { return true; }
    std::unique_ptr<AudioRecorder> createRecorder() override { return std::make_unique<Recorder>(); }
    std::unique_ptr<AudioPlayer> createPlayer() override { return std::make_unique<Player>(); }
};

// A voice-note dialog over the live screen, its note first brought to a state by `prepare`.
template <typename Note>
QPixmap voiceNoteDialogShot(const std::function<void(Note &)> &prepare,
                            const std::function<void(QtVoiceNoteDialogs &, Note &)> &show)
{
    // Static, so one object per kind of note serves each dialog of that kind. It holds no state
    // itself; the path of a recording lives in the Recorder made for each note.
    static TourAudio audio;
    auto screen = shownMainScreen(true);
    Note note(
        &audio, [] { return std::optional<QString>(QStringLiteral("/tour/audio_notes/note_1.m4a")); }, std::nullopt);
    // The note reaches its state before the dialog exists, so the dialog opens directly on it. One
    // toggleRecording() starts the recording and a second one stops it: one call gives the picture
    // of a running recording, two that of a finished one.
    prepare(note);
    QtVoiceNoteDialogs dialogs(screen.get());
    return grabTourModal([&] { show(dialogs, note); });
}

// Two strokes of a coach's drawing: the run of the wing, and where the pass goes.
QList<DrawStroke> tourStrokes()
{
    // The points are fractions of the picture, from 0 to 1, so the drawing fits any size. The
    // arrow starts at (0.52, 0.30), where the freehand run ends; moving one of these points
    // without the other pulls the two strokes apart.
    return {{kFreehandTool,
             {{0.18, 0.72}, {0.24, 0.62}, {0.31, 0.55}, {0.40, 0.50}, {0.47, 0.42}, {0.52, 0.30}},
             0xFFFFC107,
             {},
             {}},
            {kArrowTool, {{0.52, 0.30}, {0.78, 0.40}}, 0xFFFFFFFF, {}, {}}};
}

// The marked sequences and the drawn annotations of the tour's analysis pictures.
void addVideoWork(MatchState &s)
{
    const auto sequence = [](const char *id, const QString &label, qint64 startMs, qint64 endMs,
                             std::optional<QString> note) {
        VideoSequence v;
        v.id = QString::fromLatin1(id);
        v.label = label;
        v.startMs = startMs;
        v.endMs = endMs;
        v.note = std::move(note);
        return v;
    };
    // Used by two of the four sequences, so that filtering on this label leaves a list shorter
    // than the full one but not empty. The same text is looked for by the filter picture and by
    // the label renaming dialog.
    const QString defence = QStringLiteral("D\u00e9fense");
    // Deliberately not in order of time: 42 s, 18 s, 75 s, 96 s. The analysis pictures tap chips
    // reading "Séquences (4)" and "Annotations (2)", so adding or removing an entry here means
    // changing those texts too, or the taps find nothing.
    s.sequences = {
        sequence("seq_1", defence, 42'000, 51'000, QStringLiteral("Bon repli, 6-0 bien tenue")),
        sequence("seq_2", QStringLiteral("Attaque"), 18'000, 26'500, std::nullopt),
        sequence("seq_3", defence, 75'000, 83'000, QStringLiteral("Trou entre 2 et 3")),
        sequence("seq_4", QStringLiteral("Transition"), 96'000, 101'000, std::nullopt),
    };
    s.annotations = {{QStringLiteral("anno_2"), 88'000, tourStrokes().mid(1)},
                     {QStringLiteral("anno_1"), 47'000, tourStrokes()}};
}

// `count` sequences with their drawings, played over `screen`: two on the same window, then
// one every 12 s of the clip.
void openTourSequences(MainScreen &screen, int count = 2)
{
    // Carries drawings, a written note and a voice note path, so a playlist made from it has each
    // of them to show. It is also the pattern that the further sequences are copied from.
    const VideoSequence sequence{QStringLiteral("seq_1"),
                                 QStringLiteral("Repli d\u00e9fensif"),
                                 QStringLiteral("Le pivot reste seul"),
                                 40'000,
                                 52'000,
                                 tourStrokes(),
                                 QStringLiteral("/tour/audio_notes/note_1.m4a")};
    QList<VideoSequence> sequences = {sequence, sequence.copyWith(QStringLiteral("Contre-attaque"))};
    // Nothing is added for the default count of 2. With a count of 8, `i` runs from 2 to 7: seq_3
    // covers 24 to 36 s and seq_8 covers 84 to 96 s, still inside the 120 s clip. A count above 10
    // would run past its end.
    for (int i = 2; i < count; ++i) {
        VideoSequence more = sequence;
        more.id = QStringLiteral("seq_%1").arg(i + 1);
        more.startMs = i * 12'000;
        more.endMs = more.startMs + 12'000;
        sequences << more;
    }
    screen.state().playlists().playSequences(sequences);
}

// The playlist opened over `screen`, on clip `index` a moment after its start, paused there.
QPixmap playlistShot(MainScreen &screen, int index)
{
    auto *playlist = screen.findChild<PlaylistScreen *>();
    if (!playlist)
        return inspected(screen);
    ClipPlaylist &clips = playlist->playlist();
    // The playlist gets its player ready by itself first. Asking for a clip before its timer runs
    // would compete with that start, so the jump to `index` waits for it.
    waitFor([&] { return clips.clipTimerRunning(); }, 5000);
    clips.playClip(index);
    VideoPlayer *player = clips.player();
    // The start is read again at each turn, so it is that of the clip being played at the time.
    // For a sequence starting at 40,000 ms the wait ends after 41,500, when the clip is well under
    // way.
    waitFor([&] { return player->state().positionMs > clips.currentStartMs() + 1500; }, 5000);
    settle(350); // one more tick of the clip timer: the drawings follow the time
    clips.togglePause();
    settle(200);
    return inspected(screen);
}

// The live screen in camera mode on the test camera (or on no camera at all), brought to a view
// by `prepare`, grabbed at the window size.
QPixmap cameraShot(bool testCamera, const std::function<void(MainScreen &)> &prepare)
{
    // Declared before the screen, which holds a pointer to it: locals are destroyed in reverse
    // order, so the screen goes first and does not outlive its cameras.
    GstCameraService cameras({.systemCameras = false, .testCamera = testCamera});
    auto screen = std::make_unique<MainScreen>(nullptr, &cameras);
    MatchState &s = screen->state().mutableStateForTests();
    fillDemoMatch(s);
    s.matchStarted = true;
    // The cameras are looked for before camera mode is switched on, so the first view drawn in
    // that mode already knows whether there is one. With `testCamera` false none is offered, which
    // is what the error picture needs.
    screen->state().camera().detectCameras();
    s.isCameraMode = true;
    screen->state().notifyChanged();
    screen->resize(MainWindow::kDefaultSize);
    screen->show();
    QApplication::processEvents();
    prepare(*screen);
    s.autosaveWarning.reset(); // the tour has no data folder: what the coach sees is the camera
    screen->state().notifyChanged();
    QApplication::processEvents();
    QApplication::processEvents();
    return inspected(*screen);
}

// The test camera started, its preview showing.
void startTourCamera(MainScreen &screen)
{
    screen.state().camera().initCamera();
    // The camera starts in the background; it exists once camera() is no longer null. If that
    // takes more than 12 s the shot goes on and shows the screen as it then is.
    waitFor([&] { return screen.state().camera().camera() != nullptr; }, 12000);
    waitFor([] { return false; }, 300); // a few pictures of the preview
}

// Builds the pictures of the video area, the voice notes, the playlists, the analysis screen and
// the camera. As in shotsOver() nothing runs yet; here each function makes the screen it needs
// when called and holds its own copy of `clip`, so the list depends on no host.
std::vector<TourShot> videoShotsOf(const QString &clip)
{
    std::vector<TourShot> out = {
        {QStringLiteral("video_file_stopped"), [] { return videoAreaShot([](MainScreen &, MatchState &) {}); }},
        {QStringLiteral("video_live_stopped"),
         [] {
             return videoAreaShot([](MainScreen &, MatchState &s) {
                 s.isLiveMode = true;
                 s.streamUrlField = QStringLiteral("http://192.168.1.20:8888/terrain/index.m3u8");
             });
         }},
        {QStringLiteral("video_clock_running"),
         [] { return videoAreaShot([](MainScreen &, MatchState &s) { s.clockRunning = true; }); }},
        {QStringLiteral("video_missing_notice"),
         [] { return videoAreaShot([](MainScreen &, MatchState &s) { s.videoWarning = kMissingVideoNotice; }); }},
        {QStringLiteral("video_connecting"),
         [] {
             return videoAreaShot([](MainScreen &screen, MatchState &s) {
                 s.isLiveMode = true;
                 s.streamUrlField = QStringLiteral("http://192.168.1.20:8888/terrain/index.m3u8");
                 // The live mode and the address are set first, since the call names no file.
                 // videoAreaShot() grabs after a short turn of the event loop without waiting for
                 // the stream, which catches the view while it is still connecting.
                 screen.state().video().initVideo();
             });
         }},
    };
    // This helper and the next are copied into the functions that use them: the locals of
    // videoShotsOf() are gone by the time a picture is taken, so a capture by reference would
    // dangle.
    const auto naming = [](QtVoiceNoteDialogs &d, VoiceNoteRecording &note) {
        d.askSequenceName({QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque"), QStringLiteral("Transition"),
                           QStringLiteral("Repli 6-0")},
                          note);
    };
    const auto eventNote = [](QtVoiceNoteDialogs &d, EventVoiceNote &note) {
        d.showEventVoiceNote(QStringLiteral("But (Aile G) \u00b7 Contre-attaque \u00b7 #7"), note);
    };
    out.push_back({QStringLiteral("sequence_naming_with_voice_note"), [naming] {
                       return voiceNoteDialogShot<VoiceNoteRecording>(
                           [](VoiceNoteRecording &note) {
                               note.toggleRecording();
                               note.toggleRecording();
                           },
                           naming);
                   }});
    out.push_back({QStringLiteral("event_voice_note_empty"),
                   [eventNote] { return voiceNoteDialogShot<EventVoiceNote>([](EventVoiceNote &) {}, eventNote); }});
    out.push_back({QStringLiteral("event_voice_note_recording"), [eventNote] {
                       return voiceNoteDialogShot<EventVoiceNote>([](EventVoiceNote &note) { note.toggleRecording(); },
                                                                  eventNote);
                   }});
    out.push_back({QStringLiteral("event_voice_note_recorded"), [eventNote] {
                       return voiceNoteDialogShot<EventVoiceNote>(
                           [](EventVoiceNote &note) {
                               note.toggleRecording();
                               note.toggleRecording();
                           },
                           eventNote);
                   }});
    // What is added below this point is left out when there is no clip, the camera pictures
    // included although they do not read it. A picture that must come out without ffmpeg belongs
    // above.
    if (clip.isEmpty())
        return out;
    out.push_back(
        {QStringLiteral("video_player_timeline"), [clip] { return inspected(*screenWithClip(clip, 47'000)); }});
    out.push_back({QStringLiteral("video_opened_paused"), [clip] {
                       // Right after opening, before any play: the first frame, paused at 0.
                       auto screen = shownMainScreen(true);
                       screen->state().video().initVideo(clip);
                       waitFor([&] { return screen->state().video().playerReady(); }, 10000);
                       auto *picture = screen->findChild<VideoPicture *>();
                       // A ready player does not mean that its picture has reached the screen, so
                       // the shot waits for the widget to say that it has painted a frame. If no
                       // such signal comes, the wait ends after 5 s and the screen is grabbed as
                       // it is.
                       bool painted = false;
                       if (picture)
                           QObject::connect(picture, &VideoPicture::framePainted, [&] { painted = true; });
                       waitFor([&] { return painted; }, 5000);
                       return inspected(*screen);
                   }});
    out.push_back({QStringLiteral("video_speed_half"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       for (int i = 0; i < 3; ++i) // 1× → 2× → 0.25× → 0.5×
                           screen->state().video().cycleVideoRate();
                       settle(100);
                       return inspected(*screen);
                   }});
    out.push_back({QStringLiteral("video_fullscreen"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       screen->state().video().openFullscreenVideo();
                       QApplication::processEvents();
                       return inspected(*screen);
                   }});
    out.push_back({QStringLiteral("video_associate_dialog"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       return grabTourModal([&] { screen->state().sync().showAssociateVideoDialog(); });
                   }});
    out.push_back({QStringLiteral("video_drawing_toolbar"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       screen->state().drawing().startAnnotating();
                       MatchState &s = screen->state().mutableStateForTests();
                       // The drawing is put into the state after startAnnotating(), so that
                       // whatever it resets when it begins cannot wipe these strokes and settings.
                       s.strokes = tourStrokes();
                       s.drawTool = kFreehandTool;
                       s.drawColor = 0xFFFFC107;
                       s.strokeDisplayMs = 2000;
                       screen->state().notifyChanged();
                       settle(100); // the toolbar's new text reaches the layout of the picture
                       return inspected(*screen);
                   }});
    out.push_back({QStringLiteral("video_annotation_paused"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       MatchState &s = screen->state().mutableStateForTests();
                       // The place where the player really stopped, not the 47,000 asked for:
                       // screenWithClip() pauses a little later. An annotation placed at 47,000
                       // would lie before the moment on screen.
                       const qint64 at = screen->state().video().player()->state().positionMs;
                       s.annotations = {{QStringLiteral("anno_1"), at, tourStrokes()}};
                       screen->state().notifyChanged();
                       QApplication::processEvents();
                       return inspected(*screen);
                   }});
    out.push_back({QStringLiteral("video_sequence_marker_pending"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       screen->state().sequences().toggleSequenceMarker();
                       QApplication::processEvents();
                       return inspected(*screen);
                   }});
    out.push_back({QStringLiteral("playlist_highlights"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       // The goals of the demo match, as the analysis screen would play them.
                       QList<MatchEvent> goals;
                       for (const MatchEvent &e : screen->state().state().events)
                           if (e.team() == kTeamHome && e.actionTitle().startsWith(QStringLiteral("\U0001F7E2 But")))
                               goals << e;
                       // At most the first five goals; mid() simply returns fewer when there are
                       // not that many. The picture is of clip 1, the second one, so the demo
                       // match needs at least two home goals.
                       screen->state().playlists().playHighlights(goals.mid(0, 5));
                       return playlistShot(*screen, 1);
                   }});
    out.push_back({QStringLiteral("playlist_sequences_strokes"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       openTourSequences(*screen);
                       return playlistShot(*screen, 0);
                   }});
    out.push_back({QStringLiteral("reel_export_dialog"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       openTourSequences(*screen);
                       auto *playlist = screen->findChild<PlaylistScreen *>();
                       return grabTourModal([&] {
                           if (playlist && playlist->exportButton())
                               playlist->exportButton()->click();
                       });
                   }});
    out.push_back({QStringLiteral("reel_export_progress"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       openTourSequences(*screen, 8); // long enough a reel to be caught rendering
                       // Its picture is not used: the call brings the playlist to a paused clip
                       // before the export begins. The inspect hook still sees the screen here, so
                       // it is called twice for this shot.
                       playlistShot(*screen, 0);
                       auto *playlist = screen->findChild<PlaylistScreen *>();
                       QTemporaryDir folder;
                       // "Exporter" pressed in the dialog, into a folder of the tour's own.
                       const bool started = answerTourModal(
                           [&] {
                               if (playlist && playlist->exportButton())
                                   playlist->exportButton()->click();
                           },
                           [&folder](QDialog &dialog) {
                               // Some other dialog, such as a message, may show instead of the
                               // export one. It is closed with -1, so the tour goes on and is not
                               // left waiting on it.
                               if (auto *reel = qobject_cast<ReelExportDialog *>(&dialog)) {
                                   // The path is written before the dialog is ended with the
                                   // export button's result, because whoever opened it reads the
                                   // field once it has returned.
                                   reel->pathField()->setText(folder.filePath(QStringLiteral("Repli.mp4")));
                                   reel->done(ReelExportDialog::kExportButton);
                               } else {
                                   dialog.done(-1);
                               }
                           });
                       ReelExport &exporter = screen->reels().exporter();
                       // Grabbed from 20 % on, so the bar has visibly moved. The eight sequences
                       // of 12 s make a reel of 96 s, which leaves time to take the picture before
                       // the rendering ends.
                       if (started)
                           waitFor([&] { return exporter.percent() >= 20; }, 60000);
                       settle(1100); // the time left on the panel
                       const QPixmap shot = inspected(*screen);
                       exporter.cancel();
                       // cancel() asks for the end without waiting for it. The export has to be
                       // over before this function returns, as the temporary folder it writes to
                       // and the screen that owns it are destroyed there.
                       waitFor([&] { return !exporter.running(); }, 10000);
                       return shot;
                   }});
    // A season's goals over two matches' videos, a third match without one.
    out.push_back({QStringLiteral("season_playlist"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       // The events already have their places along the clip, given by
                       // screenWithClip(), and the three matches below take them over. Without
                       // those positions a goal could not be found in a video.
                       const MatchState &demo = screen->state().state();
                       const auto match = [&](const char *opponent, const char *savedAt, const QString &video) {
                           SeasonMatch m;
                           m.opponent = opponentLabel(QString::fromUtf8(opponent));
                           m.savedAt = QString::fromLatin1(savedAt);
                           m.homeRoster = demo.homeRoster;
                           m.events = demo.events;
                           m.videoPath = video;
                           m.homeName = demo.homeNameField;
                           return m;
                       };
                       // The middle match has an empty video path, so the season mixes matches
                       // that can be played with one that cannot. The first and last share the
                       // same clip, which stands for two different videos.
                       const QList<SeasonMatch> season{match("Rivals", "2026-03-12T20:15:00.000", clip),
                                                       match("La Ferri\u00e8re", "2026-03-05T09:07:00.000", QString()),
                                                       match("Nantes", "2026-02-26T19:00:00.000", clip)};
                       // Static so that it is still there for the playlist, which is handed over
                       // to the screen below and lives as long as that does.
                       static GstVideoPlayerFactory players;
                       auto playlist = makeSeasonPlaylist(
                           seasonPlaylistPlan(season, {kTeamHome, std::nullopt, {ActionKind::Goal}, {}, {}, {}}),
                           players);
                       // No playlist means that nothing in the season could be played; the live
                       // screen is grabbed in its place, so the picture exists and shows that the
                       // playlist is missing.
                       if (!playlist)
                           return inspected(*screen);
                       PlaylistScreen::open(screen.get(), new NativeHighlightsScreen(std::move(playlist)));
                       return playlistShot(*screen, 1);
                   }});
    out.push_back({QStringLiteral("camera_start"), [] { return cameraShot(true, [](MainScreen &) {}); }});
    out.push_back({QStringLiteral("camera_starting"), [] {
                       return cameraShot(true, [](MainScreen &screen) {
                           // Only the flag is set and no camera is started: the real start passes
                           // through this view too quickly, or too unevenly, for a steady picture.
                           screen.state().mutableStateForTests().cameraStarting = true;
                           screen.state().notifyChanged();
                       });
                   }});
    out.push_back({QStringLiteral("camera_no_camera_error"),
                   [] { return cameraShot(false, [](MainScreen &screen) { screen.state().camera().initCamera(); }); }});
    out.push_back({QStringLiteral("camera_preview"), [] { return cameraShot(true, startTourCamera); }});
    out.push_back({QStringLiteral("camera_recording"), [] {
                       return cameraShot(true, [](MainScreen &screen) {
                           startTourCamera(screen);
                           screen.state().camera().startCameraRecording();
                           // The clock is started once the state says that the recording runs, or
                           // after 5 s at the latest. The delay of 2.2 s that follows lets the
                           // displayed times move on from zero.
                           waitFor([&] { return screen.state().state().cameraRecording; }, 5000);
                           screen.state().clock().toggleTimer();
                           waitFor([] { return false; }, 2200);
                       });
                   }});
    out.push_back({QStringLiteral("setup_camera_source"), [] {
                       // Does not go through cameraShot(), which fills in the demo match and
                       // starts it: this picture is of the setup view of an empty match, with the
                       // test camera found.
                       GstCameraService cameras({.systemCameras = false, .testCamera = true});
                       MainScreen screen(nullptr, &cameras);
                       screen.state().camera().detectCameras();
                       screen.state().setup().setVideoSource(3);
                       screen.resize(MainWindow::kDefaultSize);
                       screen.show();
                       QApplication::processEvents();
                       QApplication::processEvents();
                       return inspected(screen);
                   }});
    out.push_back({QStringLiteral("sequence_naming_dialog"), [clip] {
                       auto screen = screenWithClip(clip, 47'000);
                       return grabTourModal(
                           [&] { screen->state().sequences().showNameSequenceDialog(40'000, 47'000, {}); });
                   }});
    // The analysis screen over a match whose video can be sought.
    const auto analysed = [clip] {
        auto screen = screenWithClip(clip, 47'000);
        MatchState &s = screen->state().mutableStateForTests();
        // Done on a new screen for each picture, so a label renamed or a filter chosen in one does
        // not carry over to the next.
        addVideoWork(s);
        // Marks the third event as the one the video was synchronised on. The dialog for
        // correcting a time is opened on index 0 for an ordinary event and on index 2 for this
        // one, so the two numbers belong together.
        s.events[2] = s.events[2].copyWith({.videoSyncAnchor = true});
        screen->state().notifyChanged();
        return screen;
    };
    out.push_back({QStringLiteral("analysis_actions"), [analysed] {
                       auto screen = analysed();
                       return analysisShot(*screen, true);
                   }});
    out.push_back({QStringLiteral("analysis_actions_filtered"), [analysed] {
                       auto screen = analysed();
                       return analysisShot(*screen, true, [](AnalysisScreen &page) {
                           // The second chip of the first row is taken by its place and its text
                           // read from the presenter, so this follows whatever that row offers.
                           // value() gives null for a row that does not exist, and tapChip()
                           // accepts it.
                           tapChip(page.actionChipRows().value(0), page.presenter().actionChipRows()[0].chips[1].text);
                           tapChip(page.actionChipRows().value(1), QStringLiteral("But"));
                       });
                   }});
    out.push_back({QStringLiteral("analysis_sequences"), [analysed] {
                       auto screen = analysed();
                       return analysisShot(*screen, true, [](AnalysisScreen &page) {
                           tapChip(page.viewChips(), QStringLiteral("S\u00e9quences (4)"));
                       });
                   }});
    out.push_back({QStringLiteral("analysis_sequences_filtered"), [analysed] {
                       auto screen = analysed();
                       return analysisShot(*screen, true, [](AnalysisScreen &page) {
                           tapChip(page.viewChips(), QStringLiteral("S\u00e9quences (4)"));
                           // labelChips() is asked for after the first tap has returned and the
                           // event loop has run, when the sequence view and its labels are in
                           // place. Looked up earlier, the row might not be the one shown.
                           tapChip(page.labelChips(), QStringLiteral("D\u00e9fense"));
                       });
                   }});
    out.push_back({QStringLiteral("analysis_annotations"), [analysed] {
                       auto screen = analysed();
                       return analysisShot(*screen, true, [](AnalysisScreen &page) {
                           tapChip(page.viewChips(), QStringLiteral("Annotations (2)"));
                       });
                   }});
    // The dialogs of the screen, over it.
    const auto analysisDialog = [analysed](const std::function<void(AnalysisScreen &)> &open) {
        auto screen = analysed();
        auto *page = new AnalysisScreen(screen->state(), true);
        ScreenPage::open(screen.get(), page);
        QApplication::processEvents();
        // The page stays open behind the dialog while it is grabbed, and is closed only once the
        // dialog has been answered and `open` has returned. The screen, which is its host,
        // outlives both.
        const QPixmap shot = grabTourModal([&] { open(*page); });
        page->close();
        return shot;
    };
    out.push_back({QStringLiteral("analysis_time_correction"),
                   [analysisDialog] { return analysisDialog([](AnalysisScreen &p) { p.showAdjustTimeDialog(0); }); }});
    out.push_back({QStringLiteral("analysis_time_correction_anchor"),
                   [analysisDialog] { return analysisDialog([](AnalysisScreen &p) { p.showAdjustTimeDialog(2); }); }});
    out.push_back({QStringLiteral("analysis_rename_label"), [analysisDialog] {
                       return analysisDialog([](AnalysisScreen &p) {
                           // The view is chosen through the presenter, not by tapping a chip, so
                           // it does not depend on the count in the chip's text. It comes first,
                           // as the dialog concerns a label of that view.
                           p.presenter().setView(AnalysisView::Sequences);
                           p.showRenameLabelDialog(QStringLiteral("D\u00e9fense"));
                       });
                   }});
    out.push_back({QStringLiteral("analysis_rename_sequence"), [analysisDialog] {
                       return analysisDialog([](AnalysisScreen &p) {
                           p.presenter().setView(AnalysisView::Sequences);
                           // The second of the sequences as shown, which need not be the second in
                           // the match's list. Beyond the end, value() gives an empty sequence and
                           // not an error.
                           p.showRenameSingleSequenceDialog(p.presenter().shownSequences().value(1));
                       });
                   }});
    return out;
}

} // namespace

// Replaces both hooks at once; an empty TourHooks takes them away. It has to come before a
// TourHosts is made, because dressMatch is applied while its screens are built. The inspect hook
// is read at each grab, so a later change still counts for the pictures not yet taken.
void setTourHooks(TourHooks h)
{
    hooks() = std::move(h);
}

// Both screens are built and shown here, each with its own demo match, so a QApplication must
// exist already. Anything that redirects the user's folders must come earlier still.
TourHosts::TourHosts() : setup(shownMainScreen(false)), live(shownMainScreen(true)) {}

// Defined here, where MainScreen is a complete type, because deleting the screens through their
// smart pointers needs its full definition.
TourHosts::~TourHosts() = default;

// The returned functions point into `hosts` without owning it, so it must be kept until the last
// picture has been taken.
std::vector<TourShot> tourShots(const TourHosts &hosts)
{
    return shotsOver(hosts);
}

// An empty `clip` is a valid argument and gives the shorter list, for a machine where no clip
// could be made.
std::vector<TourShot> tourVideoShots(const QString &clip)
{
    return videoShotsOf(clip);
}

// Makes the test video that stands for a match film and returns its path, or an empty string when
// ffmpeg is not installed, fails, or takes more than two minutes. The file goes into `folder`,
// which must exist and be kept as long as the clip is played.
QString makeTourClip(const QString &folder)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    const QString clip = folder + QStringLiteral("/tour_clip.mp4");
    QProcess p;
    // Generates 120 s at 25 pictures a second, 3,000 in all, without reading any input file. A key
    // picture every 25 (-g 25) means one a second, so a seek has little to decode. -y overwrites
    // an earlier clip, where ffmpeg would otherwise ask and wait.
    p.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     "testsrc2=size=960x540:rate=25:duration=120", "-c:v", "libx264", "-preset", "ultrafast",
                     "-pix_fmt", "yuv420p", "-g", "25", clip});
    // waitForFinished() is also false when the program could not be started. The exit code is
    // checked as well, since a run that ended with an error may leave an incomplete file behind.
    return p.waitForFinished(120000) && p.exitCode() == 0 ? clip : QString();
}

// Takes the picture of a dialog that `open` runs modally, then closes it with -1, which is neither
// QDialog::Accepted nor Rejected. If no dialog shows before `open` returns, the pixmap stays null;
// saving a null pixmap fails, so the tour counts that picture as a failure.
QPixmap grabTourModal(const std::function<void()> &open)
{
    QPixmap shot;
    answerTourModal(open, [&shot](QDialog &dialog) {
        shot = inspected(dialog);
        dialog.done(-1);
    });
    return shot;
}

// Runs `open`, which is expected to block in a dialog's own event loop, and answers that dialog
// from a timer that fires inside the loop. `answer` must end the dialog, or `open` does not
// return. The result is false when `open` came back without a visible modal dialog having been
// met.
bool answerTourModal(const std::function<void()> &open, const std::function<void(QDialog &)> &answer)
{
    // Looked for until it shows: what runs before a dialog opens may take the event loop a while
    // (reading a video), and a check gone by then would leave the dialog waiting for ever. The
    // timer goes with this call, so it never answers a later dialog.
    bool answered = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Gives null when no modal widget is up or when it is not a QDialog, and the next tick
        // looks again, 50 ms later. A dialog that exists but is not visible yet is passed over in
        // the same way.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || answered || !dialog->isVisible())
            return;
        // Set before the event loop is run again below. A tick delivered during that run would
        // otherwise find the same dialog and answer it a second time.
        answered = true;
        poll.stop();
        // Lets the dialog finish its layout and painting, since it may have become visible only
        // just before this tick and `answer` usually takes its picture.
        QApplication::processEvents();
        answer(*dialog);
    });
    // Started before `open`, because that call does not come back until the dialog is closed; a
    // timer started after it would be too late to close it.
    poll.start();
    open();
    return answered;
}

} // namespace velorix
