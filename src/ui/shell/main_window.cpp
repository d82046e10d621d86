// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_window.h"

#include "ui/shell/splash_screen.h"
#include "ui/theme/theme_setup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace velorix {

MainWindow::MainWindow(MainScreenFactory makeMainScreen, QWidget *parent, std::chrono::milliseconds splashAutoAdvance)
    : QMainWindow(parent), m_makeMainScreen(std::move(makeMainScreen))
{
    applyAppTheme();
    setWindowTitle(QStringLiteral("Velorix"));
    resize(kDefaultSize);

    m_splash = new SplashScreen(this, splashAutoAdvance);
    connect(m_splash, &SplashScreen::goToAppRequested, this, &MainWindow::showMainScreen);
    setCentralWidget(m_splash);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_mainScreen) {
        QCloseEvent asked;
        QCoreApplication::sendEvent(m_mainScreen, &asked);
        if (!asked.isAccepted()) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showMainScreen()
{
    if (m_mainScreen || !m_makeMainScreen)
        return;

    // Replace, not stack: there is no way back to the splash screen. It is still running
    // the slot that got us here, so it goes later.
    if (QWidget *old = takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }

    QWidget *screen = m_makeMainScreen(this);
    m_mainScreen = screen;
    auto *effect = new QGraphicsOpacityEffect(screen);
    effect->setOpacity(0.0);
    screen->setGraphicsEffect(effect);
    setCentralWidget(screen);

    auto *fade = new QPropertyAnimation(effect, "opacity", screen);
    fade->setDuration(int(kFadeIn.count()));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // A graphics effect renders the whole screen through an offscreen buffer on every paint;
    // drop it as soon as the fade is over (queued: the animation is still finishing).
    connect(fade, &QPropertyAnimation::finished, screen, [screen] {
        QMetaObject::invokeMethod(
            screen, [screen] { screen->setGraphicsEffect(nullptr); }, Qt::QueuedConnection);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // At opacity 0 the effect draws nothing, and the screen would first show at the animation's
    // next step, a frame later: the fade starts one frame in, so its first frame is the next paint.
    fade->setCurrentTime(int(kFadeInFirstFrame.count()));
    // Shown now rather than from the layout's queued show, so that the window's first paint,
    // the one its exposure asks for, is already the screen's.
    screen->show();
    screen->setFocus();
    emit mainScreenShown(screen);
}

} // namespace velorix
