// SPDX-License-Identifier: GPL-3.0-or-later
// The shot map and goalkeeper map screens driven by clicks on their chips, checking what the
// user then sees.

#include "core/model/action_catalogue.h"
#include "support/test_events.h"
#include "ui/stats/goalkeeper_map_screen.h"
#include "ui/stats/shot_map_screen.h"
#include "ui/stats/stats_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Feeds small hand-made matches to the two map screens, clicks chips by their text and reads the
// result back from labels, chips and pixels. The helpers find widgets by object name at the time
// of the call, because a click can replace the chips of a row. A test may therefore keep a pointer
// to a row across clicks, but should ask again for its chips. The summaries are compared as whole
// texts, so the counts and the percentage are checked together.
const QString kHomeName = QStringLiteral("ORVANE HB");
const QString kAwayName = QStringLiteral("LA FERRI\u00c8RE");

// All events share time 0; the tests tell them apart by team, player, title and position. Without
// `at`, a shot has no place on the map.
MatchEvent event(const QString &team, int player, const QString &title, std::optional<QPointF> at = {})
{
    return testEvent(team, player, title, 0, at);
}

ChipRow *row(QWidget &screen, const char *name)
{
    auto *r = screen.findChild<ChipRow *>(QString::fromLatin1(name));
    // EXPECT_ rather than ASSERT_, because the fatal macros need a function that returns void.
    EXPECT_NE(r, nullptr) << name;
    return r;
}

// Keeps the order of the chips, so comparing the whole list checks their order and catches an
// extra chip as well.
QStringList labels(ChipRow *r)
{
    QStringList texts;
    for (QPushButton *chip : r->chips())
        texts.append(chip->text());
    return texts;
}

// Returns a list rather than one text, so that no checked chip, or two of them, fails the
// comparison.
QStringList selected(ChipRow *r)
{
    QStringList texts;
    for (QPushButton *chip : r->chips()) {
        if (chip->isChecked())
            texts.append(chip->text());
    }
    return texts;
}

void click(QWidget &screen, const char *rowName, const QString &text)
{
    for (QPushButton *chip : row(screen, rowName)->chips()) {
        if (chip->text() == text) {
            QTest::mouseClick(chip, Qt::LeftButton);
            // The replaced chips go at the next turn of the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The click may have destroyed the chips in the list being walked, so the loop must
            // not go on.
            return;
        }
    }
    ADD_FAILURE() << "no chip " << text.toStdString() << " in " << rowName;
}

QString text(QWidget &screen, const char *name)
{
    auto *label = screen.findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label gives a text that no test expects, so the comparison fails with a readable
    // message instead of reading through a null pointer.
    return label ? label->text() : QStringLiteral("<missing>");
}

void show(QWidget &screen)
{
    // A fixed size keeps the checks on widths and proportions repeatable.
    screen.resize(900, 1600);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
}

TEST(ShotMapScreen, ChoosingTheAwayTeamShowsItsRosterWithEveryPlayer)
{
    const ShotLocation pivot{QStringLiteral("Pivot"), 0.5, 0.3, kPhaseSetAttack};
    // The rosters are given out of order, and #8 and #4 have no action: the chips must come out
    // sorted and include players who did nothing.
    ShotMapScreen screen({{event(kTeamHome, 9, goalTitle(pivot), QPointF(0.5, 0.3)),
                           event(kTeamAway, 3, missedShotTitle(pivot), QPointF(0.5, 0.3))},
                          kHomeName,
                          kAwayName,
                          {9, 4},
                          {8, 3}});
    show(screen);
    EXPECT_EQ(labels(row(screen, "teamChips")), (QStringList{kHomeName, kAwayName}));
    EXPECT_EQ(selected(row(screen, "teamChips")), QStringList{kHomeName});

    // A player is chosen before the team changes, to prove below that the choice falls back to
    // "Tous" and does not carry over.
    click(screen, "playerChips", QStringLiteral("#9"));
    EXPECT_EQ(selected(row(screen, "playerChips")), QStringList{QStringLiteral("#9")});
    EXPECT_EQ(text(screen, "summaryLabel"), QStringLiteral("Joueur #9"));
    EXPECT_EQ(text(screen, "summaryValue"), QStringLiteral("1 / 1 tirs \u00b7 100%"));

    click(screen, "teamChips", kAwayName);
    EXPECT_EQ(selected(row(screen, "teamChips")), QStringList{kAwayName});
    EXPECT_EQ(labels(row(screen, "playerChips")),
              (QStringList{QStringLiteral("Tous"), QStringLiteral("#3"), QStringLiteral("#8")}));
    EXPECT_EQ(selected(row(screen, "playerChips")), QStringList{QStringLiteral("Tous")});
    EXPECT_EQ(text(screen, "summaryLabel"), QStringLiteral("Total \u00e9quipe"));
    // The away team has one shot, a miss: 0 goals out of 1.
    EXPECT_EQ(text(screen, "summaryValue"), QStringLiteral("0 / 1 tirs \u00b7 0%"));
}

TEST(ShotMapScreen, DensityRemovesTheLegendAndTheDots)
{
    const ShotLocation back{QStringLiteral("Arri\u00e8re G"), 0.3, 0.75, kPhaseCounterAttack};
    // The second goal has no location; it is the one shot that the note about missing positions
    // must count.
    ShotMapScreen screen(
        {{event(kTeamHome, 9, goalTitle(back), QPointF(0.3, 0.75)), event(kTeamHome, 9, goalTitle(std::nullopt))},
         kHomeName,
         kAwayName,
         {9},
         {}});
    show(screen);
    auto *map = screen.findChild<ShotMapWidget *>();
    ASSERT_NE(map, nullptr);
    // Takes a new picture at each call, so it can be compared before and after the change of view.
    // The position is scaled by the image's own size, which can be larger than the widget's on a
    // high-density display.
    const auto dot = [&] {
        const QImage image = map->grab().toImage();
        return image.pixel(int(0.3 * image.width()), int(0.75 * image.height()));
    };
    // Sizes are whole pixels, so the ratio can only come close to 1.55.
    EXPECT_NEAR(double(map->width()) / map->height(), 1.55, 0.01);
    EXPECT_TRUE(row(screen, "phaseChips")->isVisibleTo(&screen));
    EXPECT_TRUE(screen.findChild<QLabel *>(QStringLiteral("mapLegend"))->isVisibleTo(&screen));
    EXPECT_EQ(text(screen, "mapCaption"), QStringLiteral("Fond color\u00e9 : efficacit\u00e9 de la zone"));
    EXPECT_EQ(text(screen, "missingPositionNote"),
              QStringLiteral("(1 tir(s) sans position ne sont pas affich\u00e9s)"));
    EXPECT_GT(qGreen(dot()), 170) << "a goal's green dot";

    click(screen, "modeChips", QStringLiteral("Densit\u00e9"));
    EXPECT_EQ(selected(row(screen, "modeChips")), QStringList{QStringLiteral("Densit\u00e9")});
    EXPECT_FALSE(screen.findChild<QLabel *>(QStringLiteral("mapLegend"))->isVisibleTo(&screen));
    EXPECT_EQ(text(screen, "mapCaption"), QStringLiteral("Plus c'est rouge, plus les tirs sont concentr\u00e9s"));
    // A green dot could not pass: with green above 170, twice that exceeds 255, the largest value
    // red can have.
    EXPECT_GT(qRed(dot()), 2 * qGreen(dot())) << "the density's red peak, no dot";
}

TEST(GoalkeeperMapScreen, GoalkeeperChipsFilterAndATeamWithoutGoalkeeperSaysSo)
{
    const ShotLocation pivot{QStringLiteral("Pivot"), 0.5, 0.3, kPhaseSetAttack};
    // One save by #1 and two goals, one marked for #12 and one for #1. The whole team therefore
    // shows 1 save out of 3, or 33%, while #12 alone shows 0 out of 1.
    GoalkeeperMapScreen screen({{event(kTeamHome, 1, saveTitle({}, QStringLiteral("Haut G"))),
                                 event(kTeamAway, 8, goalTitle(pivot, QStringLiteral("Bas D"), 12)),
                                 event(kTeamAway, 8, goalTitle(pivot, QStringLiteral("Bas D"), 1))},
                                kHomeName,
                                kAwayName,
                                {1, 12},
                                {16}});
    show(screen);
    ChipRow *goalkeepers = row(screen, "goalkeeperChips");
    EXPECT_TRUE(goalkeepers->isVisibleTo(&screen));
    EXPECT_EQ(labels(goalkeepers), (QStringList{QStringLiteral("Tous"), QStringLiteral("#1"), QStringLiteral("#12")}));
    EXPECT_EQ(text(screen, "summaryValue"), QStringLiteral("1 / 3 arr\u00eats \u00b7 33%"));

    click(screen, "goalkeeperChips", QStringLiteral("#12"));
    EXPECT_EQ(text(screen, "summaryLabel"), QStringLiteral("Gardien #12"));
    EXPECT_EQ(text(screen, "summaryValue"), QStringLiteral("0 / 1 arr\u00eats \u00b7 0%"));
    const QList<CageCell> cells = screen.findChild<CageGridWidget *>()->cells();
    // The cells run row by row over a grid of three by three: 8 is "Bas D", where #12 let in a
    // goal, and 0 is "Haut G". The save there belongs to #1, so with #12 chosen the cell has no
    // shot and shows a dash, not 0%.
    EXPECT_EQ(cells[8].text, QStringLiteral("0%"));
    EXPECT_EQ(cells[0].text, QStringLiteral("\u2014"));

    click(screen, "teamChips", kAwayName);
    // The away roster holds #16, but no event names an away goalkeeper: a number in the roster is
    // not enough to make one. The row is hidden rather than destroyed, so the pointer taken
    // earlier still serves.
    EXPECT_FALSE(goalkeepers->isVisibleTo(&screen));
    auto *none = screen.findChild<QLabel *>(QStringLiteral("noGoalkeeper"));
    EXPECT_TRUE(none->isVisibleTo(&screen));
    EXPECT_EQ(none->text(), QStringLiteral("Aucun gardien identifi\u00e9 pour cette \u00e9quipe."));
    EXPECT_FALSE(screen.findChild<CageGridWidget *>()->isVisibleTo(&screen));
}

// Without any goalkeeper the page keeps its column: the team chips side by side and the
// message on one line, as wide as the column.
TEST(GoalkeeperMapScreen, WithoutGoalkeeperThePageKeepsItsWidth)
{
    // A turnover is neither a save nor a goal, so it identifies no goalkeeper.
    GoalkeeperMapScreen screen({{event(kTeamHome, 9, titles::kTurnover)}, kHomeName, kAwayName, {9}, {8}});
    show(screen);
    const QList<QPushButton *> teams = row(screen, "teamChips")->chips();
    ASSERT_EQ(teams.size(), 2);
    // mapTo() brings both chips into the screen's coordinates, so the comparison does not depend
    // on the containers they sit in. Same y and a growing x mean side by side.
    EXPECT_EQ(teams[0]->mapTo(&screen, QPoint()).y(), teams[1]->mapTo(&screen, QPoint()).y());
    EXPECT_GT(teams[1]->mapTo(&screen, QPoint()).x(), teams[0]->mapTo(&screen, QPoint()).x());
    auto *none = screen.findChild<QLabel *>(QStringLiteral("noGoalkeeper"));
    ASSERT_TRUE(none->isVisibleTo(&screen));
    EXPECT_EQ(none->width(), screen.findChild<QWidget *>(QStringLiteral("pageColumn"))->width());
    EXPECT_GE(none->width(), 700);
    // Less than two line spacings high means that the text did not wrap.
    EXPECT_LT(none->height(), 2 * none->fontMetrics().lineSpacing());
}

} // namespace
