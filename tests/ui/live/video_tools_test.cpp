// SPDX-License-Identifier: GPL-3.0-or-later
// The video tools of the live screen with real clicks and drags: the drawing layer, its toolbar,
// the marker and the naming dialog.

#include "core/drawing/annotation_painter.h"
#include "core/model/action_catalogue.h"
#include "support/match_rig.h"
#include "support/test_events.h"
#include "ui/live/drawing_overlay.h"
#include "ui/live/title_bar.h"
#include "ui/live/video_area.h"
#include "ui/live/voice_note_dialogs.h"
#include "ui/video/video_picture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Sets up a live video area over a test rig, with a fake player opened at 5000 ms and app data
// kept in a temporary folder. Tests act on the widgets found by object name and then check the
// match state that the rig holds; a change signalled by the main state renders the area again.
// Dialogs that block are answered from a zero-delay timer set beforehand, which runs inside the
// dialog's own event loop. Two further tests do without the fixture because they need other
// widgets around the rig: a page whose keys are watched, and the title bar.
class VideoTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before initAppDir(), so that a data folder looked up through this variable
        // lies in the temporary directory and not among the user's own files.
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        ASSERT_TRUE(rig.state->autosave().initAppDir());
        QObject::connect(rig.state.get(), &MainScreenState::changed, &area, &VideoArea::render);
        area.resize(712, 440);
        area.show();
        // A borrowed pointer to the rig's fake player, which the tests use to pause, play or move
        // the video.
        player = &rig.openVideoAt(5000);
        area.render();
        // Lets the layout settle, since drag() turns fractions into pixels using the layer's
        // current size.
        QApplication::processEvents();
    }
    MatchState &s() { return rig.s(); }
    template <typename T> T *child(const char *name) { return area.findChild<T *>(QString::fromUtf8(name)); }
    QToolButton *button(const char *name) { return child<QToolButton>(name); }

    // A drag through `points`, fractions of the drawing layer.
    void drag(const QList<QPointF> &points)
    {
        auto *layer = child<DrawingLayer>("drawingLayer");
        // Turns a fraction into a whole pixel of the layer, so a stored point can differ slightly
        // from the fraction asked for.
        const auto at = [layer](QPointF f) {
            return QPoint(qRound(f.x() * layer->width()), qRound(f.y() * layer->height()));
        };
        // The list must hold at least one point. The first is the press, the others are moves, and
        // the release repeats the last position.
        QTest::mousePress(layer, Qt::LeftButton, {}, at(points.first()));
        for (qsizetype i = 1; i < points.size(); ++i) {
            // Built by hand so that the move carries the left button as held. By Qt's convention
            // the button that caused a move is NoButton, and the held ones go in the next
            // argument.
            QMouseEvent move(QEvent::MouseMove, at(points[i]), layer->mapToGlobal(at(points[i])), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(layer, &move);
        }
        QTest::mouseRelease(layer, Qt::LeftButton, {}, at(points.last()));
    }

    // Declaration order matters: the area is built from the rig's state, so the rig comes first,
    // and destruction in reverse order removes the area before the rig and the folder last.
    QTemporaryDir m_dir;
    Rig rig;
    VideoArea area{rig.state.get()};
    FakeVideoPlayer *player = nullptr;
};

TEST_F(VideoTools, DragsOnThePictureDrawWithEachToolAndTheToolbarDrivesTheDrawing)
{
    EXPECT_FALSE(child<DrawingToolbar>("drawingToolbar")->isVisible());
    QTest::mouseClick(button("annotate"), Qt::LeftButton);
    ASSERT_TRUE(s().annotating);
    auto *layer = child<DrawingLayer>("drawingLayer");
    ASSERT_TRUE(layer->isVisible());
    EXPECT_EQ(QRectF(layer->geometry()), area.findChild<VideoPicture *>()->pictureRect().toAlignedRect())
        << "the layer covers the picture, not the black around it";
    EXPECT_TRUE(child<DrawingToolbar>("drawingToolbar")->isVisible());
    EXPECT_FALSE(button("annotate")->isVisible());

    // No tool has been chosen yet, so this draws with the default one, the arrow. It keeps the
    // start and the end and drops the middle point.
    drag({{0.1, 0.5}, {0.3, 0.1}, {0.8, 0.5}});
    QTest::mouseClick(button("freehandTool"), Qt::LeftButton);
    QList<QToolButton *> dots = area.findChildren<QToolButton *>(QStringLiteral("strokeColor"));
    ASSERT_EQ(dots.size(), 3);
    // The colour goes to the next stroke, checked on strokes[1] below.
    QTest::mouseClick(dots[2], Qt::LeftButton);
    drag({{0.2, 0.2}, {0.4, 0.4}, {0.6, 0.2}});

    ASSERT_EQ(s().strokes.size(), 2);
    EXPECT_EQ(s().strokes[0].type, kArrowTool);
    ASSERT_EQ(s().strokes[0].points.size(), 2);
    // Points are stored as fractions of the layer, not as pixels; the tolerance covers the
    // rounding in drag().
    EXPECT_NEAR(s().strokes[0].points[0].x(), 0.1, 0.01);
    EXPECT_NEAR(s().strokes[0].points[1].x(), 0.8, 0.01);
    EXPECT_EQ(s().strokes[1].type, kFreehandTool);
    // The freehand stroke keeps its press and both moves. The release at the last point adds no
    // fourth one.
    EXPECT_EQ(s().strokes[1].points.size(), 3);
    EXPECT_EQ(s().strokes[1].colorValue, 0xFFE74C3CU);

    // The display-time menu: "2 s" for the next stroke, shown as "2s".
    QToolButton *time = button("displayTime");
    // The infinity sign is the state before any choice.
    EXPECT_EQ(time->text(), QStringLiteral("\u221E"));
    QStringList entries;
    for (QAction *a : time->menu()->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("1 s"), QStringLiteral("2 s"), QStringLiteral("3 s"),
                                    QStringLiteral("5 s"), QStringLiteral("Toujours")}));
    // Entry 1 is "2 s", kept in the state as 2000 milliseconds.
    time->menu()->actions()[1]->trigger();
    EXPECT_EQ(s().strokeDisplayMs, 2000);
    EXPECT_EQ(time->text(), QStringLiteral("2s"));

    QTest::mouseClick(button("undoStroke"), Qt::LeftButton);
    EXPECT_EQ(s().strokes.size(), 1);
    // Saving ends the drawing mode and turns the one stroke left after the undo into an annotation
    // at the player's current position, the 5000 ms set in SetUp().
    QTest::mouseClick(button("saveDrawing"), Qt::LeftButton);
    EXPECT_FALSE(s().annotating);
    ASSERT_EQ(s().annotations.size(), 1);
    EXPECT_EQ(s().annotations[0].videoPositionMs, 5000);
    EXPECT_FALSE(layer->isVisible());

    // Paused there, the annotation shows over the picture and lets clicks through.
    player->pause();
    QApplication::processEvents();
    auto *shown = child<AnnotationView>("annotationView");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The position is still near the annotation, but a playing video must not keep it on screen.
    player->play();
    QApplication::processEvents();
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(VideoTools, TheMarkerShowsWhetherAStartWaitsAndTheNamingChipsFillTheField)
{
    QToolButton *marker = button("sequenceMarker");
    // Compares just the beginning, because the tooltip may go on after this sentence.
    EXPECT_TRUE(marker->toolTip().startsWith(QStringLiteral("Marquer le d\u00e9but d'une s\u00e9quence")));
    QTest::mouseClick(marker, Qt::LeftButton);
    EXPECT_TRUE(marker->toolTip().startsWith(QStringLiteral("Marquer la fin de la s\u00e9quence")));

    // The real naming dialog, over the area.
    QtVoiceNoteDialogs dialogs(&area);
    // Routes the rig's naming request to the real dialog, so the label and note stored later have
    // passed through its fields.
    rig.voiceNotes.onNameSequence = [&](VoiceNoteRecording &note) {
        return dialogs.askSequenceName(
            {QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque"), QStringLiteral("Transition")}, note);
    };
    // Copied out while the dialog is open, since its field can't be read once the dialog has gone.
    QString fieldAfterChip;
    // Must be set before the click that opens the dialog: that click doesn't return until the
    // dialog closes, so the timer is what fills it in from within.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        const QList<QPushButton *> chips = dialog->findChildren<QPushButton *>(QStringLiteral("labelChip"));
        ASSERT_EQ(chips.size(), 3);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("sequenceLabelField"));
        // The label field has the focus from the start, so the user can type a name without
        // clicking first.
        EXPECT_EQ(dialog->focusWidget(), field);
        QTest::mouseClick(chips[1], Qt::LeftButton);
        fieldAfterChip = field->text();
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("sequenceNoteField")), QStringLiteral("Bloc"));
        // Saving also ends the modal loop, which lets the marker click below return.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveSequenceButton")), Qt::LeftButton);
    });
    // The first click was made at 5000 ms, so the sequence's end now falls 4 seconds after its
    // start.
    player->setPosition(9000);
    QTest::mouseClick(marker, Qt::LeftButton);
    EXPECT_EQ(fieldAfterChip, QStringLiteral("Attaque"));
    ASSERT_EQ(s().sequences.size(), 1);
    EXPECT_EQ(s().sequences[0].label, QStringLiteral("Attaque"));
    EXPECT_EQ(s().sequences[0].note, QStringLiteral("Bloc"));
    EXPECT_TRUE(marker->toolTip().startsWith(QStringLiteral("Marquer le d\u00e9but d'une s\u00e9quence")));
}

TEST_F(VideoTools, WithoutAMicrophoneTheRecordButtonSaysSoInsteadOfDoingNothing)
{
    rig.audio.microphone = false;
    QtVoiceNoteDialogs dialogs(&area);
    s().events = {MatchEvent({.playerNumber = 7, .actionTitle = QStringLiteral("\U0001F7E2 But")})};
    rig.voiceNotes.onEventNote = [&](EventVoiceNote &note) {
        dialogs.showEventVoiceNote(QStringLiteral("But \u00b7 #7"), note);
    };
    // Shows that the timer's checks really ran on a dialog; without it the test would pass even if
    // none had opened.
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto *record = dialog->findChild<QToolButton *>(QStringLiteral("recordVoiceNote"));
        EXPECT_FALSE(record->isEnabled());
        EXPECT_EQ(record->toolTip(), QStringLiteral("Aucun micro d\u00e9tect\u00e9"));
        // The event has no recording yet, so there is nothing to play and the button is hidden.
        EXPECT_FALSE(dialog->findChild<QToolButton *>(QStringLiteral("playVoiceNote"))->isVisible());
        checked = true;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("closeVoiceNoteButton")), Qt::LeftButton);
    });
    // Blocks until the timer's lambda has pressed the close button.
    rig.state->voiceNotes().showEventVoiceNoteDialog(s().events[0]);
    EXPECT_TRUE(checked);
}

// The arrows step the video from the moment it opens: a button that had the focus (the one that
// chose the file, the title bar's after the associate dialog) would take them to move the focus.
TEST(VideoAreaFocus, TheArrowsReachTheScreenAsSoonAsAVideoOpens)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    Rig rig;
    ASSERT_TRUE(rig.state->autosave().initAppDir());
    rig.s().matchStarted = true;
    // The live page: every key that reaches it is the screen's.
    struct KeySpy : QObject {
        QList<int> keys;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Returning false below lets the event go on, so the spy records keys without changing
            // what happens to them.
            if (event->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent *>(event)->key();
            return false;
        }
    } spy;
    QWidget page;
    // The filter sits on the page, not on its children: Qt passes a key up to the parent when the
    // focused widget leaves it unhandled, so just those keys are recorded.
    page.installEventFilter(&spy);
    auto *layout = new QVBoxLayout(&page);
    // A push button uses the arrow keys to move the focus among its neighbours, which makes it the
    // rival for these keys.
    auto *other = new QPushButton(QStringLiteral("Associer"));
    layout->addWidget(other);
    // The layout gives both widgets to the page, which is declared after the rig and so is
    // destroyed before the state the area uses.
    auto *area = new VideoArea(rig.state.get());
    layout->addWidget(area);
    QObject::connect(rig.state.get(), &MainScreenState::changed, area, &VideoArea::render);
    page.resize(900, 600);
    page.show();
    page.activateWindow();
    // Focus is given only in an active window; without this wait hasFocus() below could fail for
    // reasons unrelated to the video.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    for (const qint64 at : {5000, 9000}) { // opened, then another one associated
        SCOPED_TRACE(at);
        // Gives the focus back to the button on each pass, so the second opening has to take it
        // away again.
        other->setFocus();
        ASSERT_TRUE(other->hasFocus());
        rig.openVideoAt(at);
        area->render();
        QApplication::processEvents();
        // Drops whatever arrived during the opening, so the list holds just the two keys sent
        // next.
        spy.keys.clear();
        // The focused widget is looked up again for each key, so a focus moved by the first arrow
        // would show in the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(spy.keys, QList<int>({Qt::Key_Right, Qt::Key_Left}));
    }
}

// The title bar's recap button: shown once the video can be sought and a period was closed.
TEST(RecapButton, ShowsOnceAPeriodIsClosedWithTheVideoOpenAndPlaysTheRecap)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    Rig rig;
    ASSERT_TRUE(rig.state->autosave().initAppDir());
    rig.s().matchStarted = true;
    TitleBar bar(rig.state.get());
    bar.resize(1280, 64);
    bar.show();
    // Renders on each call because the tests change the events directly, then looks for the button
    // by its tooltip. A hidden button counts as absent and gives null.
    const auto recapButton = [&]() -> QToolButton * {
        bar.render(true);
        for (QToolButton *b : bar.findChildren<QToolButton *>())
            if (b->toolTip() == QStringLiteral("Topo de la p\u00e9riode (buts encaiss\u00e9s + pertes de balle)") &&
                b->isVisible())
                return b;
        return nullptr;
    };
    // A goal by the away team, rebuilt from its fields to give it a place in the video, at 20
    // seconds.
    MatchEvent::Fields goal = testEvent(kTeamAway, 9, QStringLiteral("\U0001F7E2 But")).fields();
    goal.videoPositionMs = 20000;
    rig.s().events = {MatchEvent(goal)};
    rig.openVideoAt(30000);
    EXPECT_EQ(recapButton(), nullptr) << "no period closed yet";
    // The half-time event closes the period that holds the goal; the video was already open, so
    // this is the one condition that changes.
    rig.s().events << testEvent(kTeamArbitrage, 0, titles::kHalfTime);
    ASSERT_NE(recapButton(), nullptr);
    QTest::mouseClick(recapButton(), Qt::LeftButton);
    ASSERT_EQ(rig.playlists.highlights.size(), 1u);
    // One clip, for the goal conceded; the half-time event adds none.
    EXPECT_EQ(rig.playlists.highlights[0]->count(), 1);
}

} // namespace
} // namespace velorix::testing
