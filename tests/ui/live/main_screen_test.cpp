// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/action_catalogue.h"
#include "core/storage/match_file.h"
#include "ui/analysis/analysis_screen.h"
#include "ui/live/main_screen.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velorix;

namespace {
// Shows the live screen in a window of 1280 by 800 pixels, with its app data in a temporary
// folder. A test starts in setup mode; startMatchWith() moves it to a running match by writing the
// state and announcing the change. The tests then act through clicks and keys, and check both the
// state and the widgets that follow it.
class MainScreenView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt takes the app data folder from this variable on Linux. It must be set before
        // initAppDir(), or the tests would write into the user's own folder.
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        screen.resize(1280, 800);
        screen.show();
        // Called by hand because these tests do not run startup().
        ASSERT_TRUE(screen.state().autosave().initAppDir());
    }

    // Starts a match without the launch button. Only the home name, the actions and the started
    // flag are written, so rosters, goalkeepers or a running clock that a test set beforehand are
    // kept and announced together with them.
    void startMatchWith(QList<MatchEvent> events)
    {
        MatchState &s = screen.state().mutableStateForTests();
        s.homeNameField = QStringLiteral("orvane");
        s.events = std::move(events);
        s.matchStarted = true;
        screen.state().notifyChanged();
    }

    // Finds the first widget of that name, hidden or not, so callers check isVisible() themselves.
    // The result is null for an unknown name.
    template <typename T> T *child(const char *name) { return screen.findChild<T *>(QString::fromUtf8(name)); }

    // The title bar's actions share one object name and are told apart by their tooltip. Hidden
    // ones are skipped, so an empty list means the action is not offered at present.
    QList<QToolButton *> visibleActionsWithTip(const QString &tip)
    {
        QList<QToolButton *> out;
        for (QToolButton *b : screen.findChildren<QToolButton *>(QStringLiteral("titleAction")))
            if (b->toolTip() == tip && b->isVisible())
                out << b;
        return out;
    }

    // Declared before the screen, so the folder is removed only after the screen is gone.
    QTemporaryDir m_dir;
    MainScreen screen;
};

// Takes the match time in seconds and stores milliseconds: 61 becomes 61000. Player 0 stands for
// the bench or the whole team, as the list's labels show.
MatchEvent ev(int seconds, const QString &team, int player, const QString &title)
{
    return MatchEvent({.timestampMs = seconds * 1000, .team = team, .playerNumber = player, .actionTitle = title});
}
} // namespace

// No match is started here, so the form must show, while going home and ending the match are not
// yet offered.
TEST_F(MainScreenView, SetupModeShowsTheFormAndTheLaunchButton)
{
    EXPECT_TRUE(child<QLabel>("setupTitle")->isVisible());
    EXPECT_TRUE(child<QPushButton>("launchButton")->isVisible());
    EXPECT_EQ(visibleActionsWithTip(QStringLiteral("Tout effacer")).size(), 1);
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Retour \u00e0 l'accueil")).isEmpty());
    EXPECT_FALSE(child<QPushButton>("endMatchButton")->isVisible());
}

TEST_F(MainScreenView, TheLiveLayoutNeedsSevenHundredPixels)
{
    startMatchWith({});
    // One pixel under the limit: the prompt to rotate takes the place of the live layout.
    screen.resize(699, 800);
    QApplication::processEvents();
    // A layout with a larger minimum width would make Qt refuse this size, and the checks below
    // would then look at the wrong layout. Hence an assertion that stops the test.
    ASSERT_EQ(screen.width(), 699); // nothing in the layout may force a wider window
    EXPECT_TRUE(child<QWidget>("rotatePrompt")->isVisible());
    EXPECT_FALSE(child<QListView>("eventList")->isVisible());
    EXPECT_FALSE(child<QPushButton>("periodBreakButton")->isVisible());
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Sauvegarder dans Mes matchs")).isEmpty());
    // Even when too narrow, the screen must leave a way to end the match or go home.
    EXPECT_TRUE(child<QPushButton>("endMatchButton")->isVisible());
    EXPECT_EQ(visibleActionsWithTip(QStringLiteral("Retour \u00e0 l'accueil")).size(), 1);

    // A phone held upright: the scoreboard shrinks as a whole instead of clipping the clock.
    screen.resize(560, 800);
    QApplication::processEvents();
    QLabel *clock = child<QLabel>("clockBox");
    // A label narrower than its size hint would cut its text.
    EXPECT_GE(clock->width(), clock->sizeHint().width());

    // Exactly 700 is enough. The match has no actions, so the list's place is taken by the message
    // for an empty one.
    screen.resize(700, 800);
    QApplication::processEvents();
    EXPECT_FALSE(child<QWidget>("rotatePrompt")->isVisible());
    EXPECT_TRUE(child<QPushButton>("periodBreakButton")->isVisible());
    EXPECT_EQ(visibleActionsWithTip(QStringLiteral("Sauvegarder dans Mes matchs")).size(), 1);
    EXPECT_TRUE(child<QLabel>("emptyList")->isVisible());
    EXPECT_EQ(child<QLabel>("emptyList")->text(), QStringLiteral("Aucune action enregistr\u00e9e"));
}

// "GB en poste :" offers a choice: shown for two goalkeepers or more, never as an empty row
// for a team without any.
TEST_F(MainScreenView, GoalkeeperInGoalRowOnlyWhenThereIsAChoice)
{
    // A reference to the live state: later writes through s reach the screen once notifyChanged()
    // is called.
    MatchState &s = screen.state().mutableStateForTests();
    s.homeGoalies = {1, 16};
    startMatchWith({});
    QApplication::processEvents();
    // Counts visible rows by adding each bool as 0 or 1.
    const auto shownRows = [this] {
        int shown = 0;
        for (QWidget *row : screen.findChildren<QWidget *>(QStringLiteral("goalieRow")))
            shown += row->isVisible();
        return shown;
    };
    // Both teams' rows exist throughout; only their visibility changes, which is why the total and
    // the shown count are checked apart.
    EXPECT_EQ(screen.findChildren<QWidget *>(QStringLiteral("goalieRow")).size(), 2);
    EXPECT_EQ(shownRows(), 1) << "the home team's, with its two chips; none for the away team";
    EXPECT_EQ(screen.findChildren<QPushButton *>(QStringLiteral("goalieChip")).size(), 2);

    // A single goalkeeper leaves nothing to choose, so the home row must go too.
    s.homeGoalies = {1};
    screen.state().notifyChanged();
    QApplication::processEvents();
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(MainScreenView, EventListShowsNewestFirst)
{
    // Given in order of time, at 1:01, 2:05 and 30:00. The model must turn them round, with the
    // half-time at row 0 and the interception at row 2.
    startMatchWith({ev(61, kTeamHome, 9, interceptionTitle()), ev(125, kTeamAway, 0, titles::kTimeOut),
                    ev(1800, kTeamArbitrage, 0, titles::kHalfTime)});
    QListView *list = child<QListView>("eventList");
    ASSERT_TRUE(list->isVisible());
    const QAbstractItemModel *m = list->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(0, 0).data().toString(), QString::fromUtf8("ARBITRAGE · Banc / Équipe"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QString::fromUtf8("ADVERSAIRE · Banc / Équipe"));
    EXPECT_EQ(m->index(2, 0).data().toString(), QString::fromUtf8("ORVANE · #9"));
    EXPECT_FALSE(child<QPushButton>("periodBreakButton")->isVisible()); // last break of two halves done
}

TEST_F(MainScreenView, ClockButtonAndUndoDriveTheMatch)
{
    startMatchWith({ev(10, kTeamHome, 9, interceptionTitle())});
    // The same button starts and stops the clock, so two clicks bring it back to rest.
    QTest::mouseClick(child<QToolButton>("clockButton"), Qt::LeftButton);
    EXPECT_TRUE(screen.state().state().clockRunning);
    QTest::mouseClick(child<QToolButton>("clockButton"), Qt::LeftButton);
    EXPECT_FALSE(screen.state().state().clockRunning);

    // The only action is undone, so the list must give way to the empty message again.
    QTest::mouseClick(child<QPushButton>("undoButton"), Qt::LeftButton);
    EXPECT_TRUE(screen.state().state().events.isEmpty());
    EXPECT_TRUE(child<QLabel>("emptyList")->isVisible());
}

TEST_F(MainScreenView, SetupFormEditsReachTheState)
{
    auto *number = child<QLineEdit>("homeNumberInput");
    // Players are added in two ways, by the button and by Return. The field must empty itself
    // after the first: otherwise typing 3 would make 103. The roster ends up sorted, 3 before 10,
    // although 10 was typed first.
    QTest::keyClicks(number, QStringLiteral("10"));
    QTest::mouseClick(child<QToolButton>("addPlayerButton"), Qt::LeftButton);
    QTest::keyClicks(number, QStringLiteral("3"));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(screen.state().state().homeRoster, (QList<int>{3, 10}));
    EXPECT_TRUE(number->text().isEmpty());
    // Searched within the home roster only, so chips of the other team cannot be counted.
    const auto chips = child<QWidget>("homeRoster")->findChildren<QFrame *>(QStringLiteral("playerChip"));
    ASSERT_EQ(chips.size(), 2);

    // No notifyChanged() here: typing alone must carry the name to the state, and the display puts
    // it in capitals.
    QTest::keyClicks(child<QLineEdit>("awayNameField"), QStringLiteral("rivals"));
    EXPECT_EQ(screen.state().display().awayTeamName(), QStringLiteral("RIVALS"));
}

namespace {
// A tooltip as QToolTip shows it: Qt guesses rich text from the first tag.
QString shownToolTip(const QString &tip)
{
    // Text that Qt takes for plain is shown as it is. Otherwise it goes through a document, as
    // markup in it would be applied and vanish: a raw "<b>Club</b>" would read "Club".
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
} // namespace

TEST_F(MainScreenView, LongTeamNamesEndWithAnEllipsisInThePanels)
{
    startMatchWith({});
    // The name is both too long for the panel and written with tags, so the tooltip must be
    // complete and also show the tags as typed.
    screen.state().setup().setHomeNameField(
        QStringLiteral("<b>Handball</b> Club Orvane Saint-Martin-de-la-Ferri\u00e8re"));
    QApplication::processEvents();
    QLabel *name = nullptr;
    // Both teams' labels share a name; the home one is recognised by a tooltip that reads as the
    // full team name.
    for (QLabel *l : screen.findChildren<QLabel *>(QStringLiteral("teamPanelName")))
        if (shownToolTip(l->toolTip()) == screen.state().display().homeTeamName())
            name = l;
    ASSERT_NE(name, nullptr) << "the cut name must carry the whole name, as typed, as its tooltip";
    // 0x2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // The shortened text must fit the label; otherwise the ellipsis itself would be clipped.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());

    // The label follows at once, without a turn of the event loop. A name shown whole needs no
    // tooltip.
    screen.state().setup().setHomeNameField(QStringLiteral("Orvane"));
    EXPECT_EQ(name->text(), QStringLiteral("ORVANE"));
    EXPECT_TRUE(name->toolTip().isEmpty());
}

namespace {
// Answers the modal dialogs that open, one step each, in order, as a user would.
class DialogScript {
public:
    // A modal dialog runs its own event loop and holds up the code that opened it, so the test
    // cannot reach it directly. This timer still fires inside that loop: every 10 ms it looks for
    // the active modal dialog and gives each new one the next step. It must therefore be created
    // before the click that opens the first dialog.
    explicit DialogScript(std::vector<std::function<void(QDialog &)>> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Nothing to do without a dialog, while the one already answered is still closing, or
            // when the steps are used up. A dialog beyond the last step is left unanswered.
            if (!dialog || dialog == m_last || m_next >= m_steps.size())
                return;
            // Remembered before the step runs, so a dialog that stays open is not handed the step
            // meant for the next one.
            m_last = dialog;
            // Lets the dialog finish its layout first, since a step may click at a place worked
            // out from a widget's size.
            QApplication::processEvents();
            m_steps[m_next++](*dialog);
        });
        m_timer.start();
    }
    // Number of steps begun. Fewer than were given means that an expected dialog never opened.
    std::size_t done() const { return m_next; }

private:
    std::vector<std::function<void(QDialog &)>> m_steps;
    std::size_t m_next = 0;
    // A QPointer turns null when its dialog is deleted, so a later dialog at the same address is
    // not mistaken for it.
    QPointer<QDialog> m_last;
    QTimer m_timer;
};

// Matches the text or the accessible name, which covers buttons whose visible text is not their
// plain label. Returns null if none fits.
QPushButton *buttonIn(QWidget &w, const QString &text)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == text || b->accessibleName() == text)
            return b;
    return nullptr;
}
} // namespace

TEST_F(MainScreenView, AGoalIsRecordedThroughTheRealDialogs)
{
    // The away team has one goalkeeper, 16, who must end up in the goal's title without any dialog
    // asking for him.
    MatchState &s = screen.state().mutableStateForTests();
    s.homeRoster = {7, 9};
    s.awayRoster = {16};
    s.awayGoalies = {16};
    s.clockRunning = true;
    startMatchWith({});

    QPushButton *goal = nullptr;
    // Both panels have a goal button. The home panel is the one that starts within 100 pixels of
    // the window's left edge.
    for (QWidget *panel : screen.findChildren<QWidget *>(QStringLiteral("teamPanel")))
        if (!goal && panel->mapTo(&screen, QPoint(0, 0)).x() < 100) // the home panel, on the left
            goal = buttonIn(*panel, QStringLiteral("But"));
    ASSERT_NE(goal, nullptr);

    // One step for each dialog, in the order they open: the scorer, the shot's place and phase,
    // then the cell of the goal.
    DialogScript script({
        [](QDialog &picker) { buttonIn(picker, QStringLiteral("9"))->click(); },
        [](QDialog &shot) {
            QWidget *court = shot.findChild<QWidget *>(QStringLiteral("courtPicture"));
            // 5.5 m left of the goal's centre, 6 m out: the left wing.
            const double u = court->width() / 20.0;
            // The picture is 20 m wide, so u is the number of pixels in a metre. At a width of
            // 400, u is 20 and the click lands at x = 200 - 110 = 90, y = 120.
            QTest::mouseClick(court, Qt::LeftButton, {}, QPoint(qRound(court->width() / 2.0 - 5.5 * u), qRound(6 * u)));
            buttonIn(shot, QStringLiteral("Contre-attaque"))->click();
            buttonIn(shot, QStringLiteral("Valider"))->click();
        },
        [](QDialog &cage) {
            // The first cell is the top left one, "Haut G" in the title.
            cage.findChildren<QPushButton *>(QStringLiteral("cageCell")).at(0)->click();
            buttonIn(cage, QStringLiteral("Valider"))->click();
        },
    });
    // The dialogs open and close within this click; the checks below run once the last one is
    // answered.
    QTest::mouseClick(goal, Qt::LeftButton);

    EXPECT_EQ(script.done(), 3u);
    ASSERT_EQ(screen.state().state().events.size(), 1);
    // The title gathers one part from each answer: the wing from the click on the court, the
    // phase, the cell, then the goalkeeper.
    EXPECT_EQ(screen.state().state().events[0].actionTitle(),
              QStringLiteral("\U0001F7E2 But (Aile G) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 16"));
    // The score follows from recording the goal, both in the state and on the board.
    EXPECT_EQ(screen.state().state().homeScore, 1);
    EXPECT_EQ(child<QLabel>("homeScore")->text(), QStringLiteral("1"));
    EXPECT_TRUE(child<QListView>("eventList")->isVisible());
}

// Runs a table of actions through their dialogs. Each row names the panel, the button, the answers
// in order and the title that must come out.
TEST_F(MainScreenView, EveryActionKindThroughTheRealDialogsForBothTeams)
{
    MatchState &s = screen.state().mutableStateForTests();
    // One player on each side, so picking the first button in the player dialog leaves no doubt.
    s.homeRoster = {7};
    s.awayRoster = {4};
    s.customActions = {
        {CustomActionMeta::idForLabel(QStringLiteral("Tir sur poteau")), QStringLiteral("Tir sur poteau"), 0xFF9B59B6}};
    s.clockRunning = true;
    startMatchWith({});

    // Returns the home or the away panel by its place: the home one starts within 100 pixels of
    // the left edge, the other does not.
    const auto panel = [&](bool home) {
        QWidget *found = nullptr;
        for (QWidget *p : screen.findChildren<QWidget *>(QStringLiteral("teamPanel")))
            if ((p->mapTo(&screen, QPoint(0, 0)).x() < 100) == home)
                found = p;
        return found;
    };
    const auto pick = [](QDialog &picker) {
        picker.findChildren<QPushButton *>(QStringLiteral("playerButton")).at(0)->click();
    };
    // Returns a step that presses the button with this text. The text is captured by value, since
    // the step runs later from the timer.
    const auto press = [](const QString &text) { return [text](QDialog &d) { buttonIn(d, text)->click(); }; };
    // Likewise for a key. The digits choose from the dialog's options: 3 in the foul dialog
    // records "2 min", 4 in the save dialog "Tir 7m".
    const auto key = [](Qt::Key k) { return [k](QDialog &d) { QTest::keyClick(&d, k); }; };

    struct Step {
        bool home;
        QString button; // as the panel shows it
        // Also fixes how many dialogs may open: a collective turnover ends in the first one, while
        // most other rows need two or three.
        std::vector<std::function<void(QDialog &)>> dialogs;
        QString title;
    };
    const Step steps[] = {
        {true,
         QStringLiteral("Tir rat\u00e9"),
         {pick, press(QStringLiteral("\U0001F3AF Jet de 7m"))},
         QStringLiteral("\U0001F534 Tir Rat\u00e9 (7m) \u00b7 Attaque plac\u00e9e")},
        {false,
         QStringLiteral("Perte de balle"),
         {press(QStringLiteral("Jeu passif (collectif)"))},
         QStringLiteral("\u26A0\uFE0F Perte de Balle (Jeu passif)")},
        {false,
         QStringLiteral("Perte de balle"),
         {pick, key(Qt::Key_6), press(QStringLiteral("Passer"))},
         QStringLiteral("\u26A0\uFE0F Perte de Balle")},
        {true,
         QStringLiteral("Arr\u00eat gardien"),
         {pick, key(Qt::Key_4), press(QStringLiteral("Passer"))},
         QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat Gardien (Tir 7m)")},
        {false,
         QStringLiteral("Interception"),
         {pick, key(Qt::Key_2)},
         QStringLiteral("\u26A1 Interception (Dribble contr\u00e9)")},
        {true, QStringLiteral("Faute"), {pick, key(Qt::Key_3)}, QStringLiteral("\u26A0\uFE0F Faute (2 min)")},
        {false, QStringLiteral("Tir sur poteau"), {pick}, QStringLiteral("\U0001F3F7\uFE0F Tir sur poteau")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.title.toStdString());
        // Looked up again for each row, so no pointer is kept from before the previous action was
        // recorded.
        QPushButton *button = buttonIn(*panel(step.home), step.button);
        ASSERT_NE(button, nullptr);
        const qsizetype before = s.events.size();
        // A new script for each row starts again at its first step, and its timer ends with the
        // row.
        DialogScript script(step.dialogs);
        QTest::mouseClick(button, Qt::LeftButton);
        // A dialog that was skipped shows here as a step not done.
        EXPECT_EQ(script.done(), step.dialogs.size());
        // Exactly one action for each row. This stops the test before last() could be read on an
        // empty list.
        ASSERT_EQ(s.events.size(), before + 1);
        EXPECT_EQ(s.events.last().actionTitle(), step.title);
        EXPECT_EQ(s.events.last().team(), step.home ? kTeamHome : kTeamAway);
    }
    // The custom action's button wears its own colour.
    QPushButton *custom = buttonIn(*panel(true), QStringLiteral("Tir sur poteau"));
    // The button is painted into an image and read near its left edge at half height, away from
    // the label in the middle.
    const QImage look = custom->grab().toImage();
    // rgb() gives an opaque value on both sides, so only red, green and blue are compared.
    EXPECT_EQ(look.pixelColor(4, look.height() / 2).rgb(), QColor::fromRgba(0xFF9B59B6).rgb());
}

TEST_F(MainScreenView, ExportAndExchangeControlsAppearWhereTheyServe)
{
    // Counts the buttons of that name on show. With one in each panel, the answer is 2 when
    // offered and 0 when not.
    const auto visibleButtons = [&](const char *name) {
        int n = 0;
        for (QToolButton *b : screen.findChildren<QToolButton *>(QString::fromUtf8(name)))
            n += b->isVisible() ? 1 : 0;
        return n;
    };
    // Importing a match belongs to setup. The button is only hidden when a match starts, so this
    // pointer is still good for the later check.
    QToolButton *importMatch = child<QToolButton>("importMatchButton");
    ASSERT_TRUE(importMatch);
    EXPECT_TRUE(importMatch->isVisible());
    EXPECT_EQ(importMatch->toolTip(), QStringLiteral("Importer un match re\u00e7u"));
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Exporter en CSV")).isEmpty());

    startMatchWith({});
    QApplication::processEvents();
    EXPECT_FALSE(importMatch->isVisible());
    EXPECT_EQ(visibleActionsWithTip(QStringLiteral("Exporter en CSV")).size(), 1);
    EXPECT_EQ(visibleActionsWithTip(QStringLiteral("Exporter le rapport en PDF")).size(), 1);
    // Both panels: import always, export only once there are actions to send.
    EXPECT_EQ(visibleButtons("importCustomActions"), 2);
    EXPECT_EQ(visibleButtons("exportCustomActions"), 0);
    // One custom action is enough to make both panels offer the export; the change shows after
    // notifyChanged().
    screen.state().mutableStateForTests().customActions = {
        {CustomActionMeta::idForLabel(QStringLiteral("Poteau")), QStringLiteral("Poteau"), 0xFF2E7DD7}};
    screen.state().notifyChanged();
    QApplication::processEvents();
    EXPECT_EQ(visibleButtons("exportCustomActions"), 2);
    for (QToolButton *b : screen.findChildren<QToolButton *>(QStringLiteral("exportCustomActions")))
        EXPECT_EQ(b->toolTip(), QStringLiteral("Exporter mes actions personnalis\u00e9es"));
    for (QToolButton *b : screen.findChildren<QToolButton *>(QStringLiteral("importCustomActions")))
        EXPECT_EQ(b->toolTip(), QStringLiteral("Importer des actions personnalis\u00e9es"));

    // In the narrow layout both exports leave the title bar, as the other live actions do.
    screen.resize(699, 800);
    QApplication::processEvents();
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Exporter en CSV")).isEmpty());
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Exporter le rapport en PDF")).isEmpty());
}

TEST_F(MainScreenView, TheAnalysisButtonOpensTheAnalysisOverTheLiveScreen)
{
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Analyse vid\u00e9o")).isEmpty());
    // A single action, so that the count shown by the analysis can be checked exactly.
    startMatchWith({MatchEvent({.team = kTeamHome, .playerNumber = 9, .actionTitle = titles::kGoal})});
    QApplication::processEvents();
    const QList<QToolButton *> buttons = visibleActionsWithTip(QStringLiteral("Analyse vid\u00e9o"));
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    // Searched from the window, since the analysis lies over the live screen and need not be its
    // child.
    auto *analysis = screen.window()->findChild<AnalysisScreen *>();
    ASSERT_TRUE(analysis);
    EXPECT_TRUE(analysis->isVisible());
    // No video is open: the banner says the actions cannot lead to it.
    EXPECT_FALSE(analysis->presenter().videoSeekable());
    EXPECT_EQ(analysis->presenter().actionCountText(), QStringLiteral("1 action(s)"));
    analysis->close();

    // Too narrow for the live layout, the screen must not offer the analysis either.
    screen.resize(699, 800);
    QApplication::processEvents();
    EXPECT_TRUE(visibleActionsWithTip(QStringLiteral("Analyse vid\u00e9o")).isEmpty());
}

// A coach presses this button without looking, so it must not move. Two names, one letter and 120
// wide ones, are combined with scores of one and two digits, giving four positions.
TEST_F(MainScreenView, TheClockButtonStaysPutWhateverTheNamesAndScores)
{
    startMatchWith({});
    MatchState &s = screen.state().mutableStateForTests();
    QList<QPoint> places;
    for (const QString &name : {QStringLiteral("A"), QString(120, u'W')}) {
        for (const int score : {0, 40}) {
            s.homeNameField = name;
            s.awayNameField = name;
            s.homeScore = score;
            s.awayScore = score;
            screen.state().notifyChanged();
            QApplication::processEvents();
            // Taken in the screen's coordinates; within its parent the button could seem still
            // while the parent moved.
            places << child<QToolButton>("clockButton")->mapTo(&screen, QPoint());
        }
    }
    // Compares all four positions with the first.
    EXPECT_EQ(places, QList<QPoint>(4, places[0]));
}

TEST_F(MainScreenView, SpaceStartsAndStopsTheClockUnlessATextFieldHasTheFocus)
{
    startMatchWith({});
    screen.activateWindow();
    // Without an active window Qt has no focus widget, and the key would have nowhere to go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QApplication::processEvents();
    // The key goes to whatever has the focus after opening, with no click first, as it would for a
    // user.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(screen.state().state().clockRunning);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_FALSE(screen.state().state().clockRunning);

    // A text field inside the same screen must keep Space for itself: the character is typed and
    // the clock stays stopped.
    auto *field = new QLineEdit(&screen);
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(field->text(), QStringLiteral(" "));
    EXPECT_FALSE(screen.state().state().clockRunning);
}

// A match interrupted by a crash waits in the autosave; the screen comes up and the coach's
// finger is already on "Lancer le match".
TEST(StartupOffer, NoTapNorKeyStartsAMatchBeforeTheCoachAnswers)
{
    QTemporaryDir dir;
    // Set before the screen is built, so that startup() looks for the autosave in this folder.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    // Opening a file for writing does not create its folder, so it is made first.
    QDir().mkpath(dir.filePath(QStringLiteral("Velorix")));
    const QString autosave = dir.filePath(QStringLiteral("Velorix/autosave_match.json"));
    MatchState interrupted;
    interrupted.matchStarted = true;
    interrupted.homeScore = 1;
    interrupted.homeRoster = {7};
    interrupted.events = {MatchEvent({.timestampMs = 1000,
                                      .team = QStringLiteral("HOME"),
                                      .playerNumber = 7,
                                      .actionTitle = QStringLiteral("🟢 But")})};
    QFile file(autosave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written with the app's own function, so the file has the format that startup() reads.
    file.write(snapshotBytes(interrupted, QDateTime::currentDateTime()));
    // Closing flushes the data to disk; startup() must find the whole file.
    file.close();

    MainScreen screen;
    screen.resize(1280, 800);
    screen.state().startup();
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    auto *launch = screen.findChild<QPushButton *>(QStringLiteral("launchButton"));
    ASSERT_TRUE(launch);
    // Tries the launch button in the three ways a user can press it: a click, Space and Return.
    // None may start a match until the offer is answered.
    const auto hammer = [launch] {
        QTest::mouseClick(launch, Qt::LeftButton);
        QTest::keyClick(launch, Qt::Key_Space);
        QTest::keyClick(launch, Qt::Key_Return);
    };
    hammer(); // before the first frame

    // Then at every turn of the event loop until the offer is up, and while it is.
    QStringList offers;
    // Set once the offer has been handled, so later ticks neither press the launch button again
    // nor answer twice.
    bool answered = false;
    QTimer tick;
    tick.setInterval(2);
    // This timer also fires inside the dialog's own event loop, so it can keep pressing the button
    // behind the dialog and then answer it.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (answered)
            return;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        hammer();
        if (!dialog)
            return;
        offers << dialog->windowTitle();
        // Checked after the presses made with the dialog open, and before the answer that does
        // start a match.
        EXPECT_FALSE(screen.state().state().matchStarted);
        // Set before the click, as events handled during it could bring another tick.
        answered = true;
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Reprendre ce match"))
                b->click();
    });
    tick.start();
    // Ends as soon as the offer is answered; the 20 seconds are only a limit for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000));
    tick.stop();
    // Exactly one offer, with this title: the presses opened no other dialog before it.
    EXPECT_EQ(offers, QStringList{QStringLiteral("Match interrompu d\u00e9tect\u00e9")});
    EXPECT_TRUE(screen.state().state().matchStarted);
    EXPECT_EQ(screen.state().state().events.size(), 1); // the interrupted match, not a new one
    // No match was put aside under another name, which would mean that a new one had taken its
    // place.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Velorix")))
                    .entryList({QStringLiteral("autosave_match.unsaved-*")}, QDir::Files)
                    .isEmpty());

    // Answered, the screen has the keyboard again: Space starts the clock without a tap first.
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    // The focus must be on the screen or within it, not left on the closed dialog.
    ASSERT_TRUE(focus && (focus == &screen || screen.isAncestorOf(focus)));
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(screen.state().state().clockRunning);
}
