// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/shell/splash_frame.h"

#include <QWidget>
#include <chrono>

class QPushButton;
class QTimer;
class QVariantAnimation;

namespace velorix {

// The animated start screen. It runs one 2.5 s animation, then asks to go to the application
// after `autoAdvance` (3.2 s) or at once on "Passer  ›". goToAppRequested() is emitted at
// most once, and only while the splash is on screen.
class SplashScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr, std::chrono::milliseconds autoAdvance = kSplashAutoAdvance);

    double progress() const { return m_progress; }
    SplashFrame frame() const { return splashFrameAt(m_progress); }
    QPushButton *skipButton() const { return m_skip; }

    // Stops the animation on the frame at `progress` (screenshots, tests).
    void freezeAt(double progress);

signals:
    void goToAppRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void goToApp();
    void placeSkipButton();

    QVariantAnimation *m_controller = nullptr;
    QTimer *m_autoAdvance = nullptr;
    QPushButton *m_skip = nullptr;
    double m_progress = 0.0;
    bool m_navigated = false;
};

} // namespace velorix
