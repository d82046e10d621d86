// SPDX-License-Identifier: GPL-3.0-or-later
// The visual statistics screen as the user sees it: its buttons ask for the map screens, and
// its bars and dots are painted where the figures say.

#include "core/model/action_catalogue.h"
#include "support/test_events.h"
#include "ui/stats/visual_stats_screen.h"
#include "ui/theme/app_theme.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

MatchEvent ev(const QString &team, int number, const QString &title, int seconds = 0)
{
    return testEvent(team, number, title, qint64(seconds) * 1000);
}

QString goal(bool counterAttack)
{
    return goalTitle(
        ShotLocation{QStringLiteral("Central"), 0.5, 0.6, counterAttack ? kPhaseCounterAttack : kPhaseSetAttack});
}

MatchStatsInputs inputsOf(QList<MatchEvent> events)
{
    return {std::move(events), QStringLiteral("Orvane HB"), QStringLiteral("La Ferri\u00e8re"), {9, 7}, {8}};
}

// Close to `expected`, allowing for anti-aliasing and the gradient's blend.
bool near(QRgb actual, QRgb expected, int tolerance = 24)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// The screen shown at the window's size, laid out and painted.
struct Shown {
    explicit Shown(const MatchStatsInputs &inputs) : screen(inputs)
    {
        screen.resize(1280, 800);
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }
    QImage image(const QString &name, int index = 0)
    {
        const QList<QWidget *> found = screen.findChildren<QWidget *>(name);
        if (index >= found.size())
            return {};
        return found[index]->grab().toImage();
    }
    VisualStatsScreen screen;
};

TEST(VisualStatsScreen, ButtonsAskForTheShotMapAndTheGoalkeeperStatistics)
{
    Shown shown(inputsOf({}));
    QSignalSpy shotMap(&shown.screen, &VisualStatsScreen::shotMapRequested);
    QSignalSpy goalkeeper(&shown.screen, &VisualStatsScreen::goalkeeperMapRequested);
    QPushButton *shotMapButton = nullptr, *goalkeeperButton = nullptr;
    for (QPushButton *b : shown.screen.findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Carte de tirs"))
            shotMapButton = b;
        if (b->text() == QStringLiteral("Statistiques gardien"))
            goalkeeperButton = b;
    }
    ASSERT_TRUE(shotMapButton && goalkeeperButton);

    QTest::mouseClick(shotMapButton, Qt::LeftButton);
    EXPECT_EQ(shotMap.count(), 1);
    EXPECT_EQ(goalkeeper.count(), 0);
    QTest::mouseClick(goalkeeperButton, Qt::LeftButton);
    EXPECT_EQ(shotMap.count(), 1);
    EXPECT_EQ(goalkeeper.count(), 1);
}

TEST(VisualStatsScreen, BarsFillTheirShareFromTheRightSide)
{
    // Home: 2 goals in 4 shots; away: 3 goals in 3.
    Shown shown(inputsOf({
        ev(kTeamHome, 9, goal(true)),
        ev(kTeamHome, 9, goal(false)),
        ev(kTeamHome, 7, missedShotTitle(std::nullopt)),
        ev(kTeamHome, 7, missedShotTitle(std::nullopt)),
        ev(kTeamAway, 8, goal(false)),
        ev(kTeamAway, 8, goal(false)),
        ev(kTeamAway, 8, goal(false)),
    }));
    const QRgb track = AppTheme::kField;

    // Home gauge: 2 of 4 shots, half the bar filled; read above the centred text.
    const QImage gauge = shown.image(QStringLiteral("effGaugeBar"));
    ASSERT_FALSE(gauge.isNull());
    EXPECT_TRUE(near(gauge.pixel(gauge.width() * 45 / 100, 3), AppTheme::kHome)) << "filled up to half";
    EXPECT_TRUE(near(gauge.pixel(gauge.width() * 55 / 100, 3), track, 2)) << "track beyond half";

    // "Buts", 2 against 3: the home bar grows leftwards from the centre over two thirds of its
    // half, the away bar over all of its half.
    const QImage home = shown.image(QStringLiteral("compareHomeBar"));
    const QImage away = shown.image(QStringLiteral("compareAwayBar"));
    ASSERT_FALSE(home.isNull());
    ASSERT_FALSE(away.isNull());
    const int y = home.height() / 2;
    EXPECT_TRUE(near(home.pixel(home.width() - 12, y), AppTheme::kHome)) << "the centre side";
    EXPECT_TRUE(near(home.pixel(home.width() * 40 / 100, y), AppTheme::kHome));
    EXPECT_FALSE(near(home.pixel(home.width() * 30 / 100, y), AppTheme::kHome)) << "the outer third is empty";
    EXPECT_TRUE(near(away.pixel(12, y), AppTheme::kAway));
    EXPECT_TRUE(near(away.pixel(away.width() - 12, y), AppTheme::kAway));

    // Number 9's two goals, one in counter-attack: amber on the left half, green on the right.
    const QImage scorer = shown.image(QStringLiteral("scorerBar"));
    ASSERT_FALSE(scorer.isNull());
    EXPECT_TRUE(near(scorer.pixel(scorer.width() / 4, scorer.height() / 2), AppTheme::kAmber));
    EXPECT_TRUE(near(scorer.pixel(scorer.width() * 3 / 4, scorer.height() / 2), AppTheme::kHome));
}

TEST(VisualStatsScreen, TimelineDotsSpanTheTrackAndTheSectionNeedsAnAction)
{
    Shown shown(inputsOf({
        ev(kTeamHome, 9, goal(false), 0),
        ev(kTeamAway, 6, interceptionTitle(), 30),
        ev(kTeamHome, 7, missedShotTitle(std::nullopt), 60),
    }));
    const QImage home = shown.image(QStringLiteral("timelineTrack"), 0);
    const QImage away = shown.image(QStringLiteral("timelineTrack"), 1);
    ASSERT_FALSE(home.isNull());
    ASSERT_FALSE(away.isNull());
    const int mid = 6 + 5; // dot centre, on the line
    EXPECT_TRUE(near(home.pixel(5, mid), 0xFF27AE60)) << "00:00 at the left edge";
    EXPECT_TRUE(near(home.pixel(home.width() - 5, mid), 0xFFE74C3C)) << "the latest time at the right edge";
    EXPECT_TRUE(near(away.pixel(away.width() / 2, mid), 0xFF9B59B6)) << "half the time, half the track";
    EXPECT_FALSE(near(home.pixel(home.width() / 2, mid), 0xFF9B59B6));

    Shown breaksOnly(
        inputsOf({ev(kTeamHome, 0, titles::kTimeOut, 100), ev(kTeamArbitrage, 0, titles::kHalfTime, 1800)}));
    EXPECT_EQ(breaksOnly.screen.findChild<QWidget *>(QStringLiteral("timelineSection")), nullptr);
    for (const QLabel *label : breaksOnly.screen.findChildren<QLabel *>())
        EXPECT_NE(label->text(), QStringLiteral("FRISE CHRONOLOGIQUE"));
}

} // namespace
