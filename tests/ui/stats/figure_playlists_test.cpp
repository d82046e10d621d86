// SPDX-License-Identifier: GPL-3.0-or-later
// A tap on a figure of the statistics screens plays the actions behind it: real clicks on a
// zone of the shot map, a zone of the goal, a figure and a goalkeeper of the "Bilan", and the
// bars and dots of the charts, each checked against the actions the figure counts.

#include "core/model/action_catalogue.h"
#include "support/test_events.h"
#include "ui/stats/goalkeeper_map_screen.h"
#include "ui/stats/player_stats_dialog.h"
#include "ui/stats/shot_map_screen.h"
#include "ui/stats/stats_widgets.h"
#include "ui/stats/visual_stats_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

const QString kHomeName = QStringLiteral("ORVANE HB");
const QString kAwayName = QStringLiteral("LA FERRI\u00c8RE");

// An action at `seconds` of the match and of its video; without video when `seconds` < 0.
MatchEvent at(const QString &team, int player, const QString &title, int seconds, std::optional<QPointF> shot = {})
{
    MatchEvent e = testEvent(team, player, title, 1000 * std::abs(seconds), shot);
    return seconds < 0 ? e : e.copyWith({.videoPositionMs = 1000 * seconds});
}

QStringList titlesOf(const QList<MatchEvent> &events)
{
    QStringList out;
    for (const MatchEvent &e : events)
        out << e.actionTitle() + QLatin1Char('@') + QString::number(e.timestampMs() / 1000);
    return out;
}

// What the screens asked to play, one list per tap.
struct Played {
    QList<QStringList> taps;
    PlayEvents play()
    {
        return [this](const QList<MatchEvent> &events) { taps << titlesOf(events); };
    }
};

void show(QWidget &screen)
{
    screen.resize(900, 1600);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
}

// The point of the court picture where a stored position is drawn.
QPoint onMap(QWidget *map, double x, double y)
{
    return QPoint(qRound(x * map->width()), qRound(y * map->height()));
}

const ShotLocation kPivot{QStringLiteral("Pivot"), 0.5, 0.3, kPhaseSetAttack};
const ShotLocation kWing{QStringLiteral("Aile G"), 0.05, 0.2, kPhaseCounterAttack};

MatchStatsInputs shotsMatch()
{
    return {{at(kTeamHome, 9, goalTitle(kPivot, QStringLiteral("Haut G"), 12), 10, QPointF(0.5, 0.3)),
             at(kTeamHome, 4, missedShotTitle(kPivot), 20, QPointF(0.52, 0.32)),
             at(kTeamHome, 9, goalTitle(kWing), 30, QPointF(0.05, 0.2)),
             at(kTeamAway, 3, missedShotTitle(kPivot), 40, QPointF(0.5, 0.3)),
             at(kTeamHome, 7, goalTitle(kPivot), -50, QPointF(0.49, 0.31)), // no video
             at(kTeamAway, 12, saveTitle(std::nullopt, QStringLiteral("Haut G")), 60),
             at(kTeamAway, 12, saveTitle(std::nullopt, QStringLiteral("Bas D")), 70),
             at(kTeamAway, 12, saveTitle(std::nullopt, QStringLiteral("Haut G")), -80)},
            kHomeName,
            kAwayName,
            {4, 7, 9},
            {3, 12}};
}

TEST(FigurePlaylists, AShotMapZonePlaysItsShotsInBothViewsAndItsTableRowToo)
{
    Played played;
    ShotMapScreen screen(shotsMatch(), played.play());
    show(screen);
    auto *map = screen.findChild<QWidget *>(QStringLiteral("shotMap"));
    ASSERT_NE(map, nullptr);

    // Hovering the pivot zone says how many of its shots can be seen (the one without video
    // cannot), with the pointing hand and the play mark.
    QTest::mouseMove(map, onMap(map, 0.5, 0.3));
    EXPECT_EQ(map->toolTip(), QStringLiteral("Voir les 2 action(s)"));
    EXPECT_EQ(map->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(map->findChild<QLabel *>(QStringLiteral("playMark"))->isVisible());

    QTest::mouseClick(map, Qt::LeftButton, {}, onMap(map, 0.5, 0.3));
    const QStringList pivot{goalTitle(kPivot, QStringLiteral("Haut G"), 12) + "@10", missedShotTitle(kPivot) + "@20",
                            goalTitle(kPivot) + "@50"};
    ASSERT_EQ(played.taps.size(), 1);
    EXPECT_EQ(played.taps[0], pivot) << "the team's shots of the zone, the one without video left to the playlist";

    // The filters apply; the density view plays the same zones.
    for (QPushButton *chip : screen.findChild<ChipRow *>(QStringLiteral("playerChips"))->chips())
        if (chip->text() == QStringLiteral("#9"))
            QTest::mouseClick(chip, Qt::LeftButton);
    for (QPushButton *chip : screen.findChild<ChipRow *>(QStringLiteral("modeChips"))->chips())
        if (chip->text() == QStringLiteral("Densit\u00e9"))
            QTest::mouseClick(chip, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(map, Qt::LeftButton, {}, onMap(map, 0.05, 0.2));
    ASSERT_EQ(played.taps.size(), 2);
    EXPECT_EQ(played.taps[1], QStringList{goalTitle(kWing) + "@30"});

    // A zone without a shot offers nothing.
    QTest::mouseMove(map, onMap(map, 0.95, 0.2));
    EXPECT_TRUE(map->toolTip().isEmpty());
    QTest::mouseClick(map, Qt::LeftButton, {}, onMap(map, 0.95, 0.2));
    EXPECT_EQ(played.taps.size(), 2);

    // The row of a zone in the table plays the same shots as the zone.
    for (QFrame *row : screen.findChild<ZoneTable *>()->rows())
        if (row->property("zone").toString() == QStringLiteral("Aile G"))
            QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_EQ(played.taps.size(), 3);
    EXPECT_EQ(played.taps[2], played.taps[1]);
}

TEST(FigurePlaylists, WithoutVideoNoFigurePretendsToPlay)
{
    ShotMapScreen screen(shotsMatch());
    show(screen);
    auto *map = screen.findChild<QWidget *>(QStringLiteral("shotMap"));
    QTest::mouseMove(map, onMap(map, 0.5, 0.3));
    EXPECT_TRUE(map->toolTip().isEmpty());
    EXPECT_NE(map->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(map->findChild<QLabel *>(QStringLiteral("playMark")), nullptr);
}

TEST(FigurePlaylists, AGoalZonePlaysTheShotsFacedThere)
{
    Played played;
    GoalkeeperMapScreen screen(shotsMatch(), played.play());
    show(screen);
    for (QPushButton *chip : screen.findChild<ChipRow *>(QStringLiteral("teamChips"))->chips())
        if (chip->text() == kAwayName)
            QTest::mouseClick(chip, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *grid = screen.findChild<CageGridWidget *>();
    ASSERT_NE(grid, nullptr);
    // "Haut G", the top left cell: the away keeper's saves there and the home goal marked for
    // them, in match order; the save without video has no clip.
    const QPoint topLeft(grid->width() / 6, grid->height() / 6);
    QTest::mouseMove(grid, topLeft);
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Voir les 2 action(s)"));
    QTest::mouseClick(grid, Qt::LeftButton, {}, topLeft);
    ASSERT_EQ(played.taps.size(), 1);
    EXPECT_EQ(played.taps[0], (QStringList{goalTitle(kPivot, QStringLiteral("Haut G"), 12) + "@10",
                                           saveTitle(std::nullopt, QStringLiteral("Haut G")) + "@60",
                                           saveTitle(std::nullopt, QStringLiteral("Haut G")) + "@80"}));
    // The summary plays every shot faced.
    QTest::mouseClick(screen.findChild<SummaryBox *>(), Qt::LeftButton);
    ASSERT_EQ(played.taps.size(), 2);
    EXPECT_EQ(played.taps[1].size(), 6); // without a keeper chosen, every goal of the opponent
}

TEST(FigurePlaylists, ABilanFigureOrGoalkeeperClosesTheDialogWithItsActions)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    TeamStatsInputs in;
    in.name = kHomeName;
    in.roster = {4, 9};
    in.goalkeepers = {1};
    in.events = {at(kTeamHome, 9, goalTitle(kPivot), 10),
                 at(kTeamHome, 4, missedShotTitle(kPivot), 20),
                 testEvent(kTeamArbitrage, 0, titles::kHalfTime, 25000),
                 at(kTeamHome, 9, goalTitle(kWing), 30),
                 at(kTeamHome, 1, saveTitle(), 40),
                 at(kTeamAway, 5, goalTitle(kPivot, std::nullopt, 1), 50)};
    const TeamStats stats = computeTeamStats(in);

    struct Case {
        const char *what;
        std::function<QWidget *(PlayerStatsDialog &)> figure;
        QStringList played;
    };
    // The cell of the summary table in the row labelled `label`; columns: 1 "MT1", 2 "MT2", 3 total.
    const auto cell = [](const QString &label, int column) {
        return [label, column](PlayerStatsDialog &d) -> QWidget * {
            auto *table = static_cast<QGridLayout *>(d.findChild<QWidget *>(QStringLiteral("summaryTable"))->layout());
            for (int row = 0; row < table->rowCount(); ++row) {
                QLayoutItem *name = table->itemAtPosition(row, 0);
                auto *l = name ? qobject_cast<QLabel *>(name->widget()) : nullptr;
                if (l && l->text() == label)
                    return table->itemAtPosition(row, column)->widget();
            }
            return nullptr;
        };
    };
    const Case cases[] = {
        {"goals, whole match", cell(QStringLiteral("Buts"), 3), {goalTitle(kPivot) + "@10", goalTitle(kWing) + "@30"}},
        {"shots, first half",
         cell(QStringLiteral("Tirs"), 1),
         {goalTitle(kPivot) + "@10", missedShotTitle(kPivot) + "@20"}},
        {"goalkeeper 1",
         [](PlayerStatsDialog &d) { return d.findChild<QFrame *>(QStringLiteral("goalkeeperCard")); },
         {saveTitle() + "@40", goalTitle(kPivot, std::nullopt, 1) + "@50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsDialog dialog(stats, &window, true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QWidget *figure = c.figure(dialog);
        ASSERT_NE(figure, nullptr);
        dialog.findChild<QScrollArea *>()->ensureWidgetVisible(figure);
        QApplication::processEvents();
        // The pointer over it, as the window would send it.
        const QPointF centre = QRectF(figure->rect()).center();
        QMouseEvent move(QEvent::MouseMove, centre, figure->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(figure, &move);
        EXPECT_EQ(figure->toolTip(), QStringLiteral("Voir les %1 action(s)").arg(c.played.size()));
        QTest::mouseClick(figure, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), PlayerStatsDialog::kFigurePlaylist);
        EXPECT_EQ(titlesOf(dialog.playlistEvents()), c.played);
    }

    // Without a video the figures are plain text.
    PlayerStatsDialog still(stats, &window, false);
    still.show();
    QWidget *goals = cell(QStringLiteral("Buts"), 3)(still);
    QTest::mouseClick(goals, Qt::LeftButton);
    EXPECT_TRUE(still.isVisible());
    EXPECT_TRUE(goals->toolTip().isEmpty());
}

TEST(FigurePlaylists, ChartsPlayTheirBarsAndDots)
{
    Played played;
    VisualStatsScreen screen(shotsMatch(), played.play());
    show(screen);
    // The first scorer's bar of the home team: #9 and their two goals.
    const QList<QWidget *> scorerBars = screen.findChildren<QWidget *>(QStringLiteral("scorerBar"));
    ASSERT_FALSE(scorerBars.isEmpty());
    QTest::mouseClick(scorerBars.front(), Qt::LeftButton);
    ASSERT_EQ(played.taps.size(), 1);
    EXPECT_EQ(played.taps[0],
              (QStringList{goalTitle(kPivot, QStringLiteral("Haut G"), 12) + "@10", goalTitle(kWing) + "@30"}));

    // A dot of the timeline: the away lane's only miss, at 40 s of the 80 s period.
    const QList<QWidget *> tracks = screen.findChildren<QWidget *>(QStringLiteral("timelineTrack"));
    ASSERT_EQ(tracks.size(), 2);
    QWidget *away = tracks[1];
    const QPoint dot(qRound(timelineDotLeft(40.0 / 80.0, away->width()) + kTimelineDotSize / 2), 11);
    QTest::mouseClick(away, Qt::LeftButton, {}, dot);
    ASSERT_EQ(played.taps.size(), 2);
    EXPECT_EQ(played.taps[1], QStringList{missedShotTitle(kPivot) + "@40"});
}

} // namespace
