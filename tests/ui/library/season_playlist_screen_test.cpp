// SPDX-License-Identifier: GPL-3.0-or-later
// A tap on a figure of "Stats de la saison" plays its actions of every match with a video, one
// match's video after the other: the player's card and boxes, a match's row, the team's goals.

#include "core/model/action_catalogue.h"
#include "support/fakes/video_fakes.h"
#include "support/test_events.h"
#include "ui/library/player_season_screen.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/stats/stats_widgets.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;
using velorix::testing::FakeVideoPlayerFactory;

namespace {

// Builds a test action whose video mark is videoMs. std::nullopt is used for an action without a
// mark, which the playlists must leave out.
MatchEvent at(const QString &team, int player, const QString &title, std::optional<qint64> videoMs)
{
    return testEvent(team, player, title).copyWith({.videoPositionMs = videoMs});
}

// Every match has the same home team and roster; only the opponent, date, actions and video path
// differ. An empty path makes it a match without video.
LibraryEntry entry(const QString &opponent, const QString &date, QList<MatchEvent> events, const QString &video)
{
    LibraryEntry e;
    e.homeName = QStringLiteral("Orvane");
    e.opponentName = opponent;
    e.date = date;
    e.homeRoster = {7, 9};
    e.events = std::move(events);
    // Counted on e.events, because the parameter has just been moved from.
    e.eventCount = int(e.events.size());
    e.lastLocalVideoPath = video;
    return e;
}

// Gives the season screen three matches and reads back what a click plays. tapChip() chooses the
// player, team or opponent, box() and rows() find the figures then shown, and tap() clicks one and
// returns the video positions of the playlist it opened.
class SeasonPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString goal = goalTitle(std::nullopt);
        const QString a = dir.filePath(QStringLiteral("a.mp4"));
        const QString c = dir.filePath(QStringLiteral("c.mp4"));
        // The files stay empty: the screen receives the fake player factory, so no real video is
        // decoded.
        for (const QString &path : {a, c}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // All six positions differ, so a list of positions alone tells which actions play and from
        // which match. 10000 belongs to the match without a video and must never turn up in a
        // result.
        const QList<LibraryEntry> entries{
            entry(QStringLiteral("Nantes"), QStringLiteral("d1"),
                  {at(kTeamHome, 7, goal, 20000),
                   at(kTeamHome, 7, turnoverTitleWithZone(QStringLiteral("Pivot")), 40000),
                   at(kTeamHome, 9, goal, 30000), at(kTeamAway, 5, goal, 50000)},
                  a),
            entry(QStringLiteral("Lyon"), QStringLiteral("d2"), {at(kTeamHome, 7, goal, 10000)}, QString()),
            entry(QStringLiteral("Brest"), QStringLiteral("d3"),
                  {at(kTeamHome, 7, goal, 15000), at(kTeamHome, 7, missedShotTitle(std::nullopt), std::nullopt)}, c),
        };
        // The date formatter turns "d1" into "le d1", which the playlist's header is later
        // expected to show.
        screen = std::make_unique<PlayerSeasonScreen>(
            entries, [](const QString &d) { return QStringLiteral("le ") + d; }, nullptr, &players);
        screen->resize(1000, 900);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }

    // Clicks the first visible chip with this text and returns at once, since the click may change
    // the chips being looped over. FAIL() leaves only this helper; the test itself goes on with
    // the failure recorded.
    void tapChip(const QString &text)
    {
        for (ChipRow *chips : screen->findChildren<ChipRow *>())
            for (QPushButton *chip : chips->chips())
                if (chip->isVisibleTo(screen.get()) && chip->text() == text) {
                    QTest::mouseClick(chip, Qt::LeftButton);
                    QApplication::processEvents();
                    return;
                }
        FAIL() << text.toStdString();
    }
    // Finds a box by its label among those not hidden within the screen. It returns null when
    // there is none, which tap() reports as a failure instead of crashing.
    QWidget *box(const QString &label) const
    {
        for (QWidget *b : screen->findChildren<QWidget *>(QStringLiteral("statBox")))
            if (b->isVisibleTo(screen.get()) && b->property("statLabel").toString() == label)
                return b;
        return nullptr;
    }
    // Visible match rows in child order; the tests index them as Nantes 0, Lyon 1, Brest 2.
    QList<QWidget *> rows() const
    {
        QList<QWidget *> out;
        for (QWidget *r : screen->findChildren<QWidget *>(QStringLiteral("seasonLine")))
            if (r->isVisibleTo(screen.get()))
                out << r;
        return out;
    }
    // A real click on `figure`; the video positions of what the playlist that opened plays, and
    // its header once its first clip's video has opened. The playlist is closed again.
    QList<qint64> tap(QWidget *figure, QString *subtitle = nullptr)
    {
        if (!figure) {
            ADD_FAILURE() << "no such figure";
            return {};
        }
        QTest::mouseMove(figure, figure->rect().center());
        QTest::mouseClick(figure, Qt::LeftButton, {}, figure->rect().center());
        // No playlist screen means the click opened nothing. The empty list returned is what the
        // tests expect of a figure with nothing to play.
        auto *shown = screen->window()->findChild<NativeHighlightsScreen *>();
        if (!shown)
            return {};
        const auto &playlist = static_cast<HighlightsPlaylist &>(shown->playlist());
        QList<qint64> played;
        for (const MatchEvent &e : playlist.events())
            played << *e.videoPositionMs();
        if (subtitle) {
            // The player is created after the click, so wait for it, then report a one hour video,
            // longer than every mark used here.
            EXPECT_TRUE(QTest::qWaitFor([&] { return players.last != nullptr; }, 5000));
            players.last->finishOpening(3600000);
            *subtitle = shown->subtitleText();
        }
        QTest::keyClick(shown, Qt::Key_Escape);
        // Deleted at once, so that the next tap() cannot find this playlist instead of its own.
        delete shown;
        return played;
    }

    // Members are destroyed in reverse order: the screen goes first, while the factory it points
    // to and the folder still exist.
    QTemporaryDir dir;
    FakeVideoPlayerFactory players;
    std::unique_ptr<PlayerSeasonScreen> screen;
};

TEST_F(SeasonPlayback, APlayersCardBoxesAndRowsPlayTheirActionsAcrossTheMatches)
{
    tapChip(QStringLiteral("#7"));
    // The card is reached through its title label, whose parent is the widget that takes the
    // click.
    QWidget *head = screen->findChild<QLabel *>(QStringLiteral("summaryTitle"))->parentWidget();
    QTest::mouseMove(head, head->rect().center());
    EXPECT_EQ(head->toolTip(), QStringLiteral("Voir les 3 action(s)"));
    QString subtitle;
    // The match without video is left out and counted; the action without a video mark too.
    EXPECT_EQ(tap(head, &subtitle), (QList<qint64>{20000, 40000, 15000}));
    EXPECT_EQ(subtitle,
              QStringLiteral("vs NANTES \u00b7 le d1 \u00b7 Action 1 / 3 \u00b7 1 match sans vid\u00e9o ignor\u00e9"));
    // Only the first match's player exists so far: c.mp4 is not opened while the first clip is up.
    EXPECT_EQ(players.created, QStringList{QStringLiteral("file:") + dir.filePath(QStringLiteral("a.mp4"))});

    EXPECT_EQ(tap(box(QStringLiteral("Buts"))), (QList<qint64>{20000, 15000}));
    EXPECT_EQ(tap(box(QStringLiteral("Pertes"))), QList<qint64>{40000});
    // Nothing to show: no hand, no tooltip, no playlist.
    QWidget *fouls = box(QStringLiteral("Fautes"));
    QTest::mouseMove(fouls, fouls->rect().center());
    EXPECT_TRUE(fouls->toolTip().isEmpty());
    EXPECT_EQ(tap(fouls), QList<qint64>{});

    const QList<QWidget *> lines = rows();
    ASSERT_EQ(lines.size(), 3);
    // Brest holds two actions of #7, but the missed shot has no mark, so one position remains.
    EXPECT_EQ(tap(lines[2]), QList<qint64>{15000});
    EXPECT_EQ(tap(lines[1]), QList<qint64>{}) << "the match without video";
}

TEST_F(SeasonPlayback, TheTeamsGoalsAndAMatchsRowPlayTheirGoals)
{
    tapChip(QStringLiteral("\u00c9quipe"));
    // The team's box adds #9's goal at 30000 to those of #7; the away goal at 50000 counts only as
    // conceded.
    EXPECT_EQ(tap(box(QStringLiteral("Buts marqu\u00e9s"))), (QList<qint64>{20000, 30000, 15000}));
    EXPECT_EQ(tap(box(QStringLiteral("Buts encaiss\u00e9s"))), QList<qint64>{50000});
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(tap(rows()[0]), (QList<qint64>{20000, 30000, 50000})) << "scored and conceded, in order";
    // Choosing an opponent narrows the same box to that match, here its single goal.
    tapChip(QStringLiteral("BREST"));
    EXPECT_EQ(tap(box(QStringLiteral("Buts marqu\u00e9s"))), QList<qint64>{15000});
}

} // namespace
