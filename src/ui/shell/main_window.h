// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shell/splash_frame.h"
#include "ui/shell/splash_screen.h"

#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <functional>

namespace velorix {

using MainScreenFactory = std::function<QWidget *(QWidget *parent)>;

// The root application object and its window: the splash screen first, then, once and for good, the screen made
// by the factory, fading in over 500 ms. The splash screen is deleted after the move.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kDefaultSize{1280, 800};
    static constexpr std::chrono::milliseconds kFadeIn{500};
    // One frame at 60 Hz: where the fade-in starts.
    static constexpr std::chrono::milliseconds kFadeInFirstFrame{16};

    explicit MainWindow(MainScreenFactory makeMainScreen, QWidget *parent = nullptr,
                        std::chrono::milliseconds splashAutoAdvance = kSplashAutoAdvance);

    SplashScreen *splash() const { return m_splash; }    // null once the splash is gone
    QWidget *mainScreen() const { return m_mainScreen; } // null until then

signals:
    void mainScreenShown(QWidget *screen);

protected:
    // The screen decides whether the window may close (it asks when the match is not saved).
    void closeEvent(QCloseEvent *event) override;

private:
    void showMainScreen();

    MainScreenFactory m_makeMainScreen;
    QPointer<SplashScreen> m_splash;
    QPointer<QWidget> m_mainScreen;
};

} // namespace velorix
