// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_window.h"
#include "ui/shell/splash_frame.h"
#include "ui/shell/splash_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace velorix {
namespace {

// Checks the opening of the application at three levels. The first tests call splashFrameAt
// directly with a progress between 0 and 1 and compare the values it returns. The next ones run a
// SplashScreen alone, with a short delay and a spy on the signal that asks to move on. The last
// ones run MainWindow, which gets its main screen from a factory passed in, so a test can count
// the calls or keep the widget. The widget tests run in real time: to prove that nothing more
// happens, they wait past the delay before counting again.
TEST(SplashFrame, StartsHiddenAndEndsComplete)
{
    const SplashFrame start = splashFrameAt(0.0);
    EXPECT_DOUBLE_EQ(start.ballOpacity, 0.0);
    EXPECT_DOUBLE_EQ(start.ballScale, 0.6);
    for (double bar : start.barHeight)
        EXPECT_DOUBLE_EQ(bar, 0.0);
    EXPECT_DOUBLE_EQ(start.nameOpacity, 0.0);
    EXPECT_DOUBLE_EQ(start.nameOffset, 18.0);
    EXPECT_DOUBLE_EQ(start.taglineOpacity, 0.0);

    const SplashFrame end = splashFrameAt(1.0);
    EXPECT_DOUBLE_EQ(end.ballOpacity, 1.0);
    EXPECT_DOUBLE_EQ(end.ballScale, 1.0);
    for (double bar : end.barHeight)
        EXPECT_DOUBLE_EQ(bar, 1.0);
    EXPECT_DOUBLE_EQ(end.nameOpacity, 1.0);
    EXPECT_DOUBLE_EQ(end.nameOffset, 0.0);
    EXPECT_DOUBLE_EQ(end.taglineOpacity, 1.0);
}

// Where each element starts and finishes moving; the bars rise one after another.
TEST(SplashFrame, EachElementMovesOnlyInsideItsInterval)
{
    struct Case {
        const char *what;
        // Brings an element to a scale from 0 (not started) to 1 (settled), so one loop can check
        // them all. The name slide is turned round for this: an offset of 18 gives 0 and an offset
        // of 0 gives 1.
        std::function<double(const SplashFrame &)> value;
        double begin, end;
    };
    const std::vector<Case> cases = {
        {"ball opacity", [](const SplashFrame &f) { return f.ballOpacity; }, 0.00, 0.25},
        {"bar 0", [](const SplashFrame &f) { return f.barHeight[0]; }, 0.25, 0.43},
        {"bar 1", [](const SplashFrame &f) { return f.barHeight[1]; }, 0.33, 0.51},
        {"bar 2", [](const SplashFrame &f) { return f.barHeight[2]; }, 0.41, 0.59},
        {"bar 3", [](const SplashFrame &f) { return f.barHeight[3]; }, 0.49, 0.67},
        {"name opacity", [](const SplashFrame &f) { return f.nameOpacity; }, 0.55, 0.80},
        {"name slide", [](const SplashFrame &f) { return 1.0 - f.nameOffset / 18.0; }, 0.55, 0.85},
        {"tagline opacity", [](const SplashFrame &f) { return f.taglineOpacity; }, 0.75, 1.00},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The ball starts at 0.00, so there is no earlier progress to sample.
        if (c.begin > 0) {
            EXPECT_DOUBLE_EQ(c.value(splashFrameAt(c.begin - 0.01)), 0.0);
        }
        // For bar 0 this samples (0.25 + 0.43) / 2 = 0.34. The bounds are wide because the curves
        // differ; they just prove that the element is on its way.
        const double middle = c.value(splashFrameAt((c.begin + c.end) / 2));
        EXPECT_GT(middle, 0.05);
        EXPECT_LT(middle, 0.95);
        // The end itself may carry a rounding error, so it gets a tolerance; just past it the
        // value must be exactly 1. For the tagline that sample is 1.01, so splashFrameAt must also
        // hold its final values beyond 1.
        EXPECT_NEAR(c.value(splashFrameAt(c.end)), 1.0, 1e-6);
        EXPECT_DOUBLE_EQ(c.value(splashFrameAt(c.end + 0.01)), 1.0);
    }
}

TEST(SplashFrame, CurvesHaveTheirShapes)
{
    // ease-out-back: the ball grows past its size before settling.
    double largest = 0;
    for (double t = 0; t <= 0.35; t += 0.01)
        largest = std::max(largest, splashFrameAt(t).ballScale);
    EXPECT_GT(largest, 1.02);
    EXPECT_DOUBLE_EQ(splashFrameAt(0.36).ballScale, 1.0);
    // ease-in starts slowly (below the straight line), ease-out starts fast (above it).
    EXPECT_LT(splashFrameAt(0.125).ballOpacity, 0.5);
    // 0.34 is halfway through bar 0's interval, as 0.125 is for the ball's opacity, so a straight
    // line would give 0.5 at both.
    EXPECT_GT(splashFrameAt(0.34).barHeight[0], 0.5);
}

// The splash alone, shown; `requests` counts the moves it asks for.
class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        splash = std::make_unique<SplashScreen>(nullptr, 40ms);
        requests = std::make_unique<QSignalSpy>(splash.get(), &SplashScreen::goToAppRequested);
        splash->resize(1280, 800);
    }
    // Declared before the spy, so it is destroyed after it: the spy never outlives the object it
    // watches.
    std::unique_ptr<SplashScreen> splash;
    std::unique_ptr<QSignalSpy> requests;
};

TEST_F(SplashScreenTest, SkippingTwiceThenTheTimerMovesOnce)
{
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.get()));
    QTest::mouseClick(splash->skipButton(), Qt::LeftButton);
    QTest::mouseClick(splash->skipButton(), Qt::LeftButton);
    // If the window takes longer than 40 ms to appear, the timer may have asked first; the count
    // must be 1 in either order.
    EXPECT_EQ(requests->count(), 1);
    QTest::qWait(120); // the timer fires while the splash is still there
    EXPECT_EQ(requests->count(), 1);
}

TEST_F(SplashScreenTest, TimerMovesOnItsOwnButNotWhenTheSplashIsOffScreen)
{
    splash->show();
    // wait() sees just the signals emitted while it runs. Waiting for the window to be exposed
    // beforehand could let the 40 ms timer fire too early and make this time out.
    EXPECT_TRUE(requests->wait(2000));
    EXPECT_EQ(requests->count(), 1);

    SplashScreen hidden(nullptr, 20ms);
    QSignalSpy hiddenRequests(&hidden, &SplashScreen::goToAppRequested);
    // Four times the delay of 20 ms, for a splash that was never shown.
    QTest::qWait(80);
    EXPECT_EQ(hiddenRequests.count(), 0);
}

TEST_F(SplashScreenTest, SkipButtonSitsInTheBottomRightCorner)
{
    splash->show();
    const QPushButton *skip = splash->skipButton();
    EXPECT_EQ(skip->text(), "Passer  ›");
    // QRect::right() is the last column inside the rectangle, hence the extra 1: with right() at
    // 1255, 1280 - 1255 - 1 = 24. bottom() works the same way.
    EXPECT_EQ(splash->width() - skip->geometry().right() - 1, 24);
    EXPECT_EQ(splash->height() - skip->geometry().bottom() - 1, 30);
}

TEST(MainWindow, ReplacesTheSplashOnceByTheMainScreenForGood)
{
    int made = 0;
    MainWindow window(
        [&made](QWidget *parent) {
            ++made;
            return new QLabel("écran principal", parent);
        },
        nullptr, 60ms);
    EXPECT_EQ(window.windowTitle(), "Velorix");
    EXPECT_EQ(window.size(), QSize(1280, 800));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // QPointer turns null when its object is destroyed, which lets the test press the button again
    // only if it still exists and later prove that the splash is gone.
    QPointer<SplashScreen> splash = window.splash();
    ASSERT_TRUE(splash);
    QPointer<QPushButton> skip = splash->skipButton();
    QTest::mouseClick(skip, Qt::LeftButton);
    if (skip)
        skip->click(); // a second press before the old screen is gone
    QTest::qWait(200); // the splash timer's time has passed too

    EXPECT_EQ(made, 1);
    EXPECT_TRUE(splash.isNull());
    ASSERT_NE(window.mainScreen(), nullptr);
    EXPECT_EQ(window.centralWidget(), window.mainScreen());
    // The fade-in ends fully opaque, without leaving its effect behind.
    QTRY_COMPARE_WITH_TIMEOUT(window.mainScreen()->graphicsEffect(), nullptr, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(window.mainScreen()->findChild<QWidget *>("fadeCover"), nullptr, 2000);
}

// The screen fades in over the window's background: close to it at first, itself at the end.
TEST(MainWindow, TheMainScreenFadesInOverTheBackground)
{
    QWidget *screen = nullptr;
    MainWindow window(
        [&screen](QWidget *parent) {
            screen = new QWidget(parent);
            screen->setStyleSheet("background: white;");
            screen->setAttribute(Qt::WA_StyledBackground);
            return screen;
        },
        nullptr, 0ms);
    window.show();
    // The factory sets `screen`, so this ends once the main screen has been made.
    QTRY_VERIFY_WITH_TIMEOUT(screen != nullptr, 2000);
    const QPoint middle(window.width() / 2, window.height() / 2);
    const QColor first = window.grab().toImage().pixelColor(middle);
    // The limit is 51, against 255 for the finished white screen. The margin of 40 leaves room for
    // a fade that has already advanced a little when the picture is taken.
    EXPECT_LT(first.red(), 0x0B + 40) << "the first frame shows mostly the background";
    QTRY_COMPARE_WITH_TIMEOUT(screen->findChild<QWidget *>("fadeCover"), nullptr, 3000);
    EXPECT_EQ(window.grab().toImage().pixelColor(middle), QColor(Qt::white));
}

TEST(MainWindow, TimerAloneOpensTheMainScreen)
{
    int made = 0;
    MainWindow window(
        [&made](QWidget *parent) {
            ++made;
            return new QWidget(parent);
        },
        nullptr, 30ms);
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(made, 1, 2000);
    // Leaves time for a second, unwanted call of the factory to show up in the count.
    QTest::qWait(50);
    EXPECT_EQ(made, 1);
}

} // namespace
} // namespace velorix
