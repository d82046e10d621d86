// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist screens offscreen: the header, the bottom bar and the keys on a fake player, the
// drawings of a sequence in step, and three highlights on the real player.

#include "support/fakes/audio_fakes.h"
#include "support/fakes/video_fakes.h"
#include "support/test_events.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/theme/elided_label.h"
#include "ui/video/gst_video_player.h"
#include "ui/video/video_picture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Takes the fields of a ready-made test event, overwrites the video position and builds a new
// event from them, so the events made here differ in nothing but `videoMs`.
MatchEvent eventAt(qint64 videoMs)
{
    MatchEvent::Fields f = testEvent(kTeamHome, 9, QStringLiteral("\U0001F7E2 But")).fields();
    f.videoPositionMs = videoMs;
    return MatchEvent(std::move(f));
}

// Builds the two lists side by side, one event and one look for each position, so entry i of one
// belongs with entry i of the other. The playlist gets a plain pointer to `player`, which the
// caller keeps and must not destroy first.
std::unique_ptr<HighlightsPlaylist> highlightsOn(VideoPlayer &player, const QList<qint64> &positions,
                                                 const QString &title = QStringLiteral("ORVANE \u00b7 #9 \u00b7 But"))
{
    QList<MatchEvent> events;
    QList<HighlightLook> looks;
    for (const qint64 p : positions) {
        events << eventAt(p);
        // Each clip gets the same title, so the header tests tell clips apart by the "Action n /
        // m" line.
        looks << HighlightLook{QStringLiteral("sports_handball"), 0xFF27AE60, title};
    }
    PlaylistPlayer on;
    on.native = &player;
    return std::make_unique<HighlightsPlaylist>(std::move(on), events, looks);
}

// Holds a shown window and a fake player already opened, so that a test has just its own screen to
// build. The fake records its seeks, and the tests read the clip starts from that list.
class PlaylistScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1280, 800);
        window.show();
        // 70000 lies past the last position used below, 60000, so the highlights fall inside the
        // video.
        player.finishOpening(70000);
    }
    // Opens `screen` over the window and waits for its first clip to start.
    template <class Screen> Screen *open(Screen *screen)
    {
        PlaylistScreen::open(&window, screen);
        // A recorded seek is the sign that the first clip has started. The list must be empty
        // beforehand: with an old seek in it, this wait would end at once. EXPECT is used because
        // a function that returns a value cannot hold an ASSERT.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !player.seeks.empty(); }, 2000));
        return screen;
    }
    // Finds a widget by its object name and gives null when the name or the type does not match;
    // `W` has to be named for anything but a tool button.
    template <class W = QToolButton> W *child(QWidget *screen, const char *name)
    {
        return screen->findChild<W *>(QString::fromLatin1(name));
    }

    QWidget window;
    FakeVideoPlayer player{QStringLiteral("match.mp4")};
};

// Walks three clips with the keys, then with the buttons. A clip starts 8 s before its event, so
// the events at 20000, 40000 and 60000 give starts at 12000, 32000 and 52000.
TEST_F(PlaylistScreenTest, KeysAndButtonsMoveThroughTheClipsAndTheHeaderFollows)
{
    QPointer<PlaylistScreen> screen = open(new NativeHighlightsScreen(highlightsOn(player, {20000, 40000, 60000})));
    EXPECT_EQ(screen->geometry(), window.rect());
    // One seek exactly: opening the screen must not send the player to the start twice.
    EXPECT_EQ(player.seeks, std::vector<qint64>{12000});
    EXPECT_EQ(screen->titleText(), QStringLiteral("ORVANE \u00b7 #9 \u00b7 But"));
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("Action 1 / 3"));
    QToolButton *previous = child(screen, "playlistPrevious");
    QToolButton *next = child(screen, "playlistNext");
    // There is nothing before the first clip, so the way back is disabled rather than wrapping
    // round to the last.
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    QTest::keyClick(screen, Qt::Key_Right);
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("Action 2 / 3"));
    EXPECT_TRUE(previous->isEnabled());
    QTest::keyClick(screen, Qt::Key_Left);
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("Action 1 / 3"));
    QTest::keyClick(screen, Qt::Key_R);
    // The whole history in order: opening (12000), Right (32000), Left (12000), then R, which
    // seeks to the current clip's start again instead of leaving the player where it was.
    EXPECT_EQ(player.seeks, (std::vector<qint64>{12000, 32000, 12000, 12000}));

    QToolButton *playPause = child(screen, "playlistPlayPause");
    QTest::keyClick(screen, Qt::Key_Space);
    EXPECT_TRUE(screen->playlist().paused());
    EXPECT_FALSE(player.state().playing);
    // The tooltip names what the next press will do, not the present state: "Lecture" while
    // paused, "Pause" while playing.
    EXPECT_EQ(playPause->toolTip(), QStringLiteral("Lecture"));
    QTest::mouseClick(playPause, Qt::LeftButton);
    EXPECT_TRUE(player.state().playing);
    EXPECT_EQ(playPause->toolTip(), QStringLiteral("Pause"));

    // Two clicks lead from clip 1 to clip 3, the last, where the next button must go dead.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("Action 3 / 3"));
    EXPECT_FALSE(next->isEnabled());
    QTest::mouseClick(child<QPushButton>(screen, "playlistReplay"), Qt::LeftButton);
    // The replay button restarts the clip on screen: 60000 - 8000 = 52000. The seeks of the two
    // clicks before it are in the list too, hence `back()`.
    EXPECT_EQ(player.seeks.back(), 52000);
}

TEST_F(PlaylistScreenTest, TheCloseButtonAndEscapePauseTheVideoAndClose)
{
    auto *field = new QLineEdit(&window); // what had the focus before
    field->show();
    // A widget has the focus only in an active window, so the window is activated before the field
    // asks for it.
    window.activateWindow();
    field->setFocus();
    // Both ways out go through the same checks, on the same window and player; the trace tells
    // which one failed.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        // Drops the seeks of the round before, which would otherwise satisfy the wait in `open`
        // before this round's clip had started.
        player.seeks.clear();
        QPointer<PlaylistScreen> screen = open(new NativeHighlightsScreen(highlightsOn(player, {20000})));
        // Without this, the "not playing" check after closing could pass on a video that never
        // ran.
        ASSERT_TRUE(player.state().playing);
        if (escape)
            QTest::keyClick(screen, Qt::Key_Escape);
        else
            QTest::mouseClick(child(screen, "playlistClose"), Qt::LeftButton);
        EXPECT_FALSE(player.state().playing);
        // Runs the pending deferred deletions now. They normally wait for an event loop, and none
        // is running here, so the QPointer would still hold the screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());
        // 12000 is the clip's start, 20000 - 8000: closing pauses but does not seek back to where
        // the video was before.
        EXPECT_EQ(player.state().positionMs, 12000) << "the video stays where it was";
        EXPECT_TRUE(field->hasFocus());
    }
}

TEST_F(PlaylistScreenTest, ALongTitleIsCutWithAnEllipsisAndShownAsTyped)
{
    // Six times 52 characters, 312 in all, too wide for one line of the 1280 px window. The tags
    // are there to catch a label that would read them as rich text.
    const QString title = QStringLiteral("<b>ORVANE</b> HANDBALL CLUB DES BORDS DE LA RIVI\u00c8RE ").repeated(6);
    PlaylistScreen *screen = open(new NativeHighlightsScreen(highlightsOn(player, {20000}, title)));
    auto *label = child<ElidedLabel>(screen, "playlistTitle");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The label's `text()` is the cut version, so the ellipsis (U+2026) is its last character.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_LE(label->width(), window.width());
    screen->close();
}

TEST_F(PlaylistScreenTest, ASequenceShowsItsDrawingsInStepAndPlaysItsVoiceNote)
{
    FakeAudio audio;
    // A level line at half height from x = 0.1 to 0.9, so it crosses the centre (0.5, 0.5). Its
    // times, 0 to 1000, count from the sequence's start: with a start at 10000 it shows from 10000
    // to 11000 in the video.
    const DrawStroke arrow{QStringLiteral("arrow"), {{0.1, 0.5}, {0.9, 0.5}}, 0xFFFF0000, 0, 1000};
    PlaylistPlayer on;
    on.native = &player;
    // The first sequence has a subtitle and a voice note and the second has neither, so moving
    // from one to the other shows what the screen does without them.
    auto playlist = std::make_unique<SequencesPlaylist>(
        std::move(on),
        QList<VideoSequence>{{QStringLiteral("a"),
                              QStringLiteral("D\u00e9fense"),
                              QStringLiteral("Repli"),
                              10000,
                              14000,
                              {arrow},
                              QStringLiteral("/notes/note_1.m4a")},
                             {QStringLiteral("b"), QStringLiteral("Attaque"), {}, 30000, 33000, {}, {}}},
        &audio);
    auto *screen = open(new NativeSequencesScreen(std::move(playlist)));
    EXPECT_EQ(screen->titleText(), QStringLiteral("D\u00e9fense"));
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("Repli \u00b7 S\u00e9quence 1 / 2"));

    // The middle of the picture, where the arrow passes.
    const QRectF picture = screen->picture()->pictureRect();
    // The picture's rectangle is in the picture widget's coordinates, while the grab below is of
    // the whole screen, so the point is converted.
    const QPoint middle = screen->picture()->mapTo(screen, picture.center().toPoint());
    // Grabs the screen afresh at each call, which lets `qWaitFor` poll until the repaint has
    // happened. The thresholds leave room for smoothed edges.
    const auto redAtMiddle = [&] {
        const QColor c = screen->grab().toImage().pixelColor(middle);
        return c.red() > 200 && c.green() < 60;
    };
    player.setPosition(10500);
    EXPECT_TRUE(QTest::qWaitFor(redAtMiddle, 2000)) << "the arrow shows for its first second";
    // 2000 ms into the sequence: past the arrow's end at 1000 but before the sequence's own end at
    // 14000, so the drawing must go while the clip goes on.
    player.setPosition(12000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !redAtMiddle(); }, 2000)) << "and then goes";
    EXPECT_NE(screen->childAt(middle)->objectName(), QStringLiteral("playlistStrokes")) << "clicks go through";

    QToolButton *note = screen->voiceNoteButton();
    // A hidden button would take no click, so the rest of the test depends on this.
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->toolTip(), QStringLiteral("\u00c9couter la note vocale"));
    QTest::mouseClick(note, Qt::LeftButton);
    EXPECT_EQ(note->toolTip(), QStringLiteral("Arr\u00eater la note vocale"));
    EXPECT_EQ(audio.calls.last(), QStringLiteral("play:/notes/note_1.m4a"));

    QTest::keyClick(screen, Qt::Key_Right);
    // Leaving a sequence must stop its note, or the voice would go on over the next clip.
    EXPECT_EQ(audio.calls.last(), QStringLiteral("stopPlaying"));
    EXPECT_FALSE(note->isVisible()) << "the second sequence has no note";
    // With no subtitle of its own, the sequence shows the counter alone, without the separating
    // dot.
    EXPECT_EQ(screen->subtitleText(), QStringLiteral("S\u00e9quence 2 / 2"));
    screen->close();
}

#ifdef VELORIX_PLAYLIST_CLIP
// Three highlights on the real player: each clip plays from its own start, in order. The test
// drags each clip close to its end once its first picture is shown, so that it ends soon.
TEST(PlaylistOnTheRealPlayer, ThreeHighlightsPlayInOrderFromTheirFirstFrame)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral(VELORIX_PLAYLIST_CLIP)));
    QWidget window;
    window.resize(960, 600);
    window.show();
    GstVideoPlayerFactory factory;
    std::unique_ptr<VideoPlayer> player = factory.createForFile(QStringLiteral(VELORIX_PLAYLIST_CLIP));
    player->initialize(std::chrono::seconds(10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->state().initialized; }, 10000));

    // Built here but opened further down, once both connections are made; opening first could lose
    // the first `clipStarted`.
    auto *screen = new NativeHighlightsScreen(highlightsOn(*player, {10000, 20000, 30000}));
    ClipPlaylist &playlist = screen->playlist();
    QList<int> started;
    QList<qint64> firstFrameOffsets; // each clip's first picture, from the clip's start
    // Raised when a clip starts and lowered by the first picture painted after it, so later
    // pictures of the same clip are neither measured nor cause another seek.
    bool waitingForFirstFrame = false;
    QObject::connect(&playlist, &ClipPlaylist::clipStarted, [&](int index) {
        started << index;
        waitingForFirstFrame = true;
    });
    QObject::connect(screen->picture(), &VideoPicture::framePainted, [&](qint64 startMs) {
        if (!waitingForFirstFrame)
            return;
        waitingForFirstFrame = false;
        // How far the painted picture lies from the clip's start, negative if it comes from before
        // it; the check at the end takes the absolute value.
        firstFrameOffsets << startMs - playlist.currentStartMs();
        // Leaves 400 ms to play, enough for the clip to reach its end by itself and the playlist
        // to move on.
        player->seekTo(playlist.currentEndMs() - 400);
    });
    PlaylistScreen::open(&window, screen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return playlist.finished(); }, 30000));
    EXPECT_EQ(started, (QList<int>{0, 1, 2}));
    // Three clips, three first pictures: a missing one would otherwise go unnoticed by the loop
    // below.
    ASSERT_EQ(firstFrameOffsets.size(), 3);
    for (const qint64 offset : firstFrameOffsets)
        EXPECT_LE(std::abs(offset), 250) << "first frame " << offset << " ms from the clip's start";
    EXPECT_FALSE(player->state().playing);
    screen->close();
}
#endif

} // namespace
} // namespace velorix::testing
