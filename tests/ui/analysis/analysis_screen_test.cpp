// SPDX-License-Identifier: GPL-3.0-or-later
// "Analyse vidéo" as the coach uses it, over a match state wired to fakes: real clicks on the
// chips, the rows and the dialogs, then what the list and the match hold.

#include "support/match_rig.h"
#include "support/test_events.h"
#include "ui/analysis/analysis_action_list.h"
#include "ui/analysis/analysis_chips.h"
#include "ui/analysis/analysis_dialogs.h"
#include "ui/analysis/analysis_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {

// Runs `answer` on the modal dialog that `open` shows; false when none showed.
bool answerModal(const std::function<void()> &open, const std::function<void(QDialog &)> &answer)
{
    // Set from inside the timer slot, which can only run while `open` spins an event loop. An
    // `open` that returns at once, without a dialog, leaves it false.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    // A modal dialog run by `open` blocks this function until it closes, so the answer has to come
    // from a timer that ticks in the dialog's own event loop. Ticks before the dialog shows find
    // no active modal widget and do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before answering: the answer's clicks may process events, and another tick
            // would answer the same dialog twice.
            poll.stop();
            seen = true;
            answer(*dialog);
            // An answer that leaves the dialog open would keep `open` blocked for good. The code
            // -1 is neither Accepted (1) nor Rejected (0).
            if (dialog->isVisible())
                dialog->done(-1);
        }
    });
    // Has to be running before `open`, which does not return while the dialog is up.
    poll.start();
    open();
    poll.stop();
    return seen;
}

// Clicks the button of that object name, at whatever depth under `in`. A missing button is a fatal
// failure, but the ASSERT leaves only this helper: the calling test goes on.
void click(QWidget &in, const QString &objectName)
{
    auto *button = in.findChild<QAbstractButton *>(objectName);
    ASSERT_TRUE(button) << objectName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QString text(QWidget &in, const QString &objectName)
{
    auto *label = in.findChild<QLabel *>(objectName);
    return label ? label->text() : QStringLiteral("<none>");
}

// A started match with five events, three sequences and one annotation. SetUp fills the state
// only; each test calls open() itself, because what is known of the video at that moment is part
// of the case. Members are destroyed in reverse order: the host window goes before the rig, whose
// match state the screen refers to, and the temporary folder goes last.
class AnalysisView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before initAppDir, so that a data folder looked up through this variable falls in
        // the temporary folder.
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        ASSERT_TRUE(rig.state->autosave().initAppDir());
        MatchState &s = rig.s();
        s.matchStarted = true;
        s.homeNameField = QStringLiteral("Orvane");
        MatchEvent::Fields early;
        early.team = kTeamHome;
        early.playerNumber = 7;
        early.actionTitle = titles::kGoal;
        early.timestampMs = 4000;
        // One minute ahead of the match time (64000 - 4000 = 60000). This is the only event here
        // given a video position.
        early.videoPositionMs = 64000;
        // Tests refer to these by index: 0 and 2 are the goals, one for each team, and both by a
        // number 7, so a player filter alone cannot tell them apart.
        s.events = {MatchEvent(early), testEvent(kTeamHome, 9, titles::kFoul, 20000),
                    testEvent(kTeamAway, 7, titles::kGoal, 30000), testEvent(kTeamArbitrage, 0, titles::kHalfTime),
                    testEvent(kTeamAway, 11, titles::kSave, 40000)};
        // Stored out of order on purpose of the checks below: by start they run s2, s3, s1. Two of
        // them share a label, which a label rename has to change together.
        s.sequences = {
            {.id = QStringLiteral("s1"), .label = QStringLiteral("D\u00e9fense"), .startMs = 5000, .endMs = 9000},
            {.id = QStringLiteral("s2"), .label = QStringLiteral("Attaque"), .startMs = 1000, .endMs = 2000},
            {.id = QStringLiteral("s3"), .label = QStringLiteral("D\u00e9fense"), .startMs = 2000, .endMs = 4000}};
        s.annotations = {{.id = QStringLiteral("a1"), .videoPositionMs = 7000, .strokes = {{}}}};
        host.resize(1000, 800);
        // Child widgets report isVisible() only when their window is shown, and many checks rely
        // on it.
        host.show();
    }
    // `seekable` is true or false when the answer is settled at opening, and empty when the screen
    // has to follow the match's video.
    void open(std::optional<bool> seekable)
    {
        screen = new AnalysisScreen(*rig.state, seekable);
        ScreenPage::open(&host, screen);
        // Lets pending layout and show events run before a test clicks at computed positions.
        QApplication::processEvents();
    }
    // As the tests use them: 0 holds the teams, 1 the action types, 2 the players.
    ChipRowWidget *row(int i) { return screen->actionChipRows().at(i); }
    void tapChip(ChipRowWidget *r, const QString &chipText)
    {
        FilterChip *chip = r->chip(chipText);
        ASSERT_TRUE(chip) << chipText.toStdString();
        QTest::mouseClick(chip, Qt::LeftButton);
    }
    // The buttons of a list row are no widgets to look up, so the click goes to the viewport, at
    // the centre of the rectangle `zone` derives from the row's. `rowIndex` counts listed rows,
    // not events of the match.
    void clickInRow(int rowIndex, const std::function<QRect(const QRect &)> &zone)
    {
        AnalysisActionList *list = screen->actionList();
        const QRect r = zone(list->rowRect(rowIndex));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    int listedRows() { return screen->actionList()->model()->rowCount(); }

    QTemporaryDir m_dir;
    Rig rig;
    QWidget host;
    QPointer<AnalysisScreen> screen;
};

TEST_F(AnalysisView, ChipsFilterTheList)
{
    open(true);
    // Half-time markers are never listed.
    EXPECT_EQ(listedRows(), 4);
    EXPECT_EQ(text(*screen, QStringLiteral("actionCount")), QStringLiteral("4 action(s)"));

    tapChip(row(0), QStringLiteral("ORVANE"));
    // Leaves the home goal alone: the other number 7 plays for the other team.
    tapChip(row(2), QStringLiteral("#7"));
    EXPECT_EQ(listedRows(), 1);
    // Another team clears the player; its row lists that team's players only.
    tapChip(row(0), QStringLiteral("ADVERSAIRE"));
    // The away goal and the save. Had #7 stayed selected, only the goal would be left.
    EXPECT_EQ(listedRows(), 2);
    QStringList players;
    for (FilterChip *chip : row(2)->chips())
        players << chip->chip().text;
    EXPECT_EQ(players, (QStringList{"Tous", "#7", "#11"}));

    tapChip(row(1), QStringLiteral("Faute"));
    // The only foul is the home team's, and the away filter still holds.
    EXPECT_EQ(listedRows(), 0);
    EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("noActionText"))->isVisible());
    EXPECT_FALSE(screen->highlightsButton()->isVisible());
}

TEST_F(AnalysisView, HighlightsCarryTheFilteredActions)
{
    open(true);
    tapChip(row(1), QStringLiteral("But"));
    QSignalSpy spy(screen.data(), &AnalysisScreen::highlightsRequested);
    QTest::mouseClick(screen->highlightsButton(), Qt::LeftButton);
    ASSERT_EQ(spy.size(), 1);
    const auto events = spy.at(0).at(0).value<QList<MatchEvent>>();
    // No team is chosen, so the goals of both sides come, in match order.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0], rig.state->state().events[0]);
    EXPECT_EQ(events[1], rig.state->state().events[2]);
}

TEST_F(AnalysisView, TheNudgeDialogSavesAndTheAnchorIsConfirmed)
{
    open(true);
    AnalysisActionDelegate *delegate = screen->actionList()->actionDelegate();
    const auto timeButton = [delegate](const QRect &r) { return delegate->timeButtonRect(r); };
    // An action without a video position offers neither the video time nor an anchor.
    EXPECT_TRUE(answerModal([&] { clickInRow(1, timeButton); },
                            [](QDialog &d) {
                                EXPECT_FALSE(d.findChild<QLabel *>(QStringLiteral("videoTime")));
                                EXPECT_FALSE(d.findChild<QAbstractButton *>(QStringLiteral("confirmAnchorButton")));
                                click(d, QStringLiteral("nudge+5s"));
                                // Cancelling after a nudge has to drop it: the time below is still
                                // 20000, not 25000.
                                click(d, QStringLiteral("cancelButton"));
                            }));
    EXPECT_EQ(rig.state->state().events[1].timestampMs(), 20000);
    EXPECT_TRUE(answerModal([&] { clickInRow(0, timeButton); },
                            [](QDialog &d) {
                                EXPECT_EQ(text(d, QStringLiteral("matchTime")), QStringLiteral("00:04"));
                                EXPECT_EQ(text(d, QStringLiteral("videoTime")), QStringLiteral("Vid\u00e9o : 01:04"));
                                click(d, QStringLiteral("nudge-10s"));
                                // 4 s less 10 s stops at zero. The next nudge starts from there
                                // and gives 00:01, not a time still below zero.
                                EXPECT_EQ(text(d, QStringLiteral("matchTime")), QStringLiteral("00:00"));
                                click(d, QStringLiteral("nudge+1s"));
                                EXPECT_EQ(text(d, QStringLiteral("matchTime")), QStringLiteral("00:01"));
                                click(d, QStringLiteral("saveButton"));
                            }));
    EXPECT_EQ(rig.state->state().events[0].timestampMs(), 1000);
    // The video position takes the nudges in full, 64000 - 10000 + 1000, though the match time was
    // held at zero on the way and lost only 3 s.
    EXPECT_EQ(rig.state->state().events[0].videoPositionMs(), 55000);

    EXPECT_TRUE(answerModal([&] { clickInRow(0, timeButton); },
                            [](QDialog &d) { click(d, QStringLiteral("confirmAnchorButton")); }));
    EXPECT_TRUE(rig.state->state().events[0].videoSyncAnchor());
    // Once an anchor, the dialog offers its removal.
    EXPECT_TRUE(answerModal([&] { clickInRow(0, timeButton); },
                            [](QDialog &d) { click(d, QStringLiteral("removeAnchorButton")); }));
    EXPECT_FALSE(rig.state->state().events[0].videoSyncAnchor());
}

TEST_F(AnalysisView, RenamesUpdateTheRowsAndDeletesRemoveThem)
{
    open(true);
    tapChip(screen->viewChips(), QStringLiteral("S\u00e9quences (3)"));
    tapChip(screen->labelChips(), QStringLiteral("D\u00e9fense"));
    ASSERT_EQ(screen->sequenceRows().size(), 2);

    QAbstractButton *pencil = screen->labelChips()->pencil(QStringLiteral("D\u00e9fense"));
    ASSERT_TRUE(pencil);
    // The pencil of a label chip renames the label itself, hence the count of two sequences in the
    // dialog, s1 and s3.
    EXPECT_TRUE(answerModal([&] { QTest::mouseClick(pencil, Qt::LeftButton); },
                            [](QDialog &d) {
                                EXPECT_EQ(text(d, QStringLiteral("dialogTitle")),
                                          QStringLiteral("Renommer \u00ab D\u00e9fense \u00bb"));
                                EXPECT_EQ(text(d, QStringLiteral("dialogText")),
                                          QStringLiteral("2 s\u00e9quence(s) seront mises \u00e0 jour."));
                                d.findChild<QLineEdit *>(QStringLiteral("nameField"))->setText(QStringLiteral("Repli"));
                                click(d, QStringLiteral("renameButton"));
                            }));
    // The filter followed the new name: the same two sequences, renamed.
    ASSERT_EQ(screen->sequenceRows().size(), 2);
    EXPECT_EQ(text(*screen->sequenceRows()[0], QStringLiteral("sequenceLabel")), QStringLiteral("Repli"));
    EXPECT_TRUE(screen->labelChips()->chip(QStringLiteral("Repli"))->chip().selected);

    // With the filter off, the first row is the earliest sequence, s2. Its own button renames that
    // sequence alone.
    tapChip(screen->labelChips(), QStringLiteral("Toutes"));
    EXPECT_TRUE(
        answerModal([&] { click(*screen->sequenceRows()[0], QStringLiteral("renameSequenceButton")); },
                    [](QDialog &d) {
                        // Start, then length: 1000 ms, and 2000 - 1000 ms. The end would read
                        // 00:02.
                        EXPECT_EQ(text(d, QStringLiteral("dialogText")), QStringLiteral("00:01 \u00b7 00:01"));
                        d.findChild<QLineEdit *>(QStringLiteral("nameField"))->setText(QStringLiteral("Contre"));
                        click(d, QStringLiteral("renameButton"));
                    }));
    EXPECT_EQ(text(*screen->sequenceRows()[0], QStringLiteral("sequenceLabel")), QStringLiteral("Contre"));

    // No answerModal here: the deletion takes effect on the click, without a dialog to confirm it.
    click(*screen->sequenceRows()[0], QStringLiteral("deleteSequenceButton"));
    EXPECT_EQ(screen->sequenceRows().size(), 2);
    EXPECT_EQ(rig.state->state().sequences.size(), 2);
    // The chip's text carries the count, so looking it up by its former text would no longer find
    // it.
    EXPECT_EQ(screen->viewChips()->chips()[1]->chip().text, QStringLiteral("S\u00e9quences (2)"));

    tapChip(screen->viewChips(), QStringLiteral("Annotations (1)"));
    ASSERT_EQ(screen->annotationRows().size(), 1);
    click(*screen->annotationRows()[0], QStringLiteral("deleteAnnotationButton"));
    EXPECT_TRUE(screen->annotationRows().isEmpty());
    EXPECT_EQ(text(*screen, QStringLiteral("noAnnotationText")),
              QStringLiteral("Aucune annotation. Sur une image en pause, utilise le bouton crayon pour dessiner "
                             "une fl\u00e8che ou un trac\u00e9."));
}

// "Ouvrir l'analyse" on a reopened match: its video opens a while after the screen, and the
// screen follows it, then follows it going with the match.
TEST_F(AnalysisView, TheScreenFollowsTheMatchVideoAsItOpensAndGoes)
{
    // Creates the fake player but leaves it opening, as nothing has called finishOpening yet.
    rig.state->video().initVideo(QStringLiteral("/videos/match.mp4"));
    open(std::nullopt);
    EXPECT_EQ(screen->videoBannerText(), QStringLiteral("Ouverture de la vid\u00e9o\u2026"));
    EXPECT_FALSE(screen->highlightsButton()->isVisible());

    QPointer<FakeVideoPlayer> player = rig.videoPlayers.last;
    // The guarded pointer is copied into the slot, so a player destroyed before the delay ends is
    // simply skipped.
    QTimer::singleShot(1500, [player] {
        if (player)
            player->finishOpening(3600000);
    });
    // The wait ends as soon as the button shows; 20 s is only its upper limit.
    EXPECT_TRUE(QTest::qWaitFor([this] { return screen->highlightsButton()->isVisible(); }, 20000));
    EXPECT_TRUE(screen->videoBanner()->isHidden());
    EXPECT_TRUE(screen->presenter().videoSeekable());

    // Another match, without a video: its actions never play the previous match's video.
    rig.state->video().unloadVideo();
    QApplication::processEvents();
    EXPECT_FALSE(screen->highlightsButton()->isVisible());
    EXPECT_EQ(screen->videoBannerText(),
              QStringLiteral("Aucune vid\u00e9o charg\u00e9e : les actions sont list\u00e9es mais non cliquables "
                             "vers la vid\u00e9o."));
}

TEST_F(AnalysisView, WithoutAVideoNothingPlaysButEditsStay)
{
    open(false);
    EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("noVideoText"))->isVisible());
    EXPECT_FALSE(screen->highlightsButton()->isVisible());
    // A tap on a row stays on the screen.
    clickInRow(0, [](const QRect &r) { return QRect(r.left() + 80, r.top(), 10, r.height()); });
    QApplication::processEvents();
    // The guarded pointer is tested first, since it turns null if the screen was destroyed.
    EXPECT_TRUE(screen && screen->isVisible());

    tapChip(screen->viewChips(), QStringLiteral("S\u00e9quences (3)"));
    EXPECT_FALSE(screen->sequencesButton()->isVisible());
    QSignalSpy spy(screen.data(), &AnalysisScreen::sequencesRequested);
    // Unlike the actions, sequence rows are widgets, so the point is in the row's own coordinates.
    QTest::mouseClick(screen->sequenceRows()[0], Qt::LeftButton, {}, QPoint(60, 10));
    QApplication::processEvents();
    EXPECT_EQ(spy.size(), 0);
    click(*screen->sequenceRows()[0], QStringLiteral("deleteSequenceButton"));
    EXPECT_EQ(rig.state->state().sequences.size(), 2);
}

TEST_F(AnalysisView, ASequenceRowPlaysThatSequence)
{
    open(true);
    tapChip(screen->viewChips(), QStringLiteral("S\u00e9quences (3)"));
    QSignalSpy spy(screen.data(), &AnalysisScreen::sequencesRequested);
    QTest::mouseClick(screen->sequencesButton(), Qt::LeftButton);
    // Second by start time, so s3, although it is stored last.
    QTest::mouseClick(screen->sequenceRows()[1], Qt::LeftButton, {}, QPoint(60, 10));
    // Keeps processing events until both requests have arrived, the button's first and the row's
    // second.
    QTRY_COMPARE(spy.size(), 2);
    const auto all = spy.at(0).at(0).value<QList<VideoSequence>>();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, QStringLiteral("s2")); // by start
    const auto one = spy.at(1).at(0).value<QList<VideoSequence>>();
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].id, QStringLiteral("s3"));
}

} // namespace
