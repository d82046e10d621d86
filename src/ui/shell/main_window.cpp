// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/main_window.h"

#include "ui/shell/splash_screen.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_setup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QVariantAnimation>

namespace velorix {

namespace {

// Fades a screen in over the window's background: a cover of that colour over the whole screen
// that clears as the fade goes on. The same picture as the screen drawn at that opacity over
// the background, without drawing all of it into an offscreen pixmap at every frame.
class FadeCover final : public QWidget {
public:
    explicit FadeCover(QWidget *screen) : QWidget(screen)
    {
        setObjectName(QStringLiteral("fadeCover"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(screen->rect());
        screen->installEventFilter(this);
        show();
    }

    void setScreenOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // A part the screen shows during the fade fades with it (later: it raises itself).
        else if (event->type() == QEvent::ChildAdded)
            QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QColor background = AppTheme::color(AppTheme::kBackground);
        background.setAlphaF(float(1.0 - m_opacity));
        QPainter(this).fillRect(rect(), background);
    }

private:
    qreal m_opacity = 0.0;
};

} // namespace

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
    setCentralWidget(screen);

    auto *cover = new FadeCover(screen);
    auto *fade = new QVariantAnimation(cover);
    fade->setDuration(int(kFadeIn.count()));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, cover,
            [cover](const QVariant &opacity) { cover->setScreenOpacity(opacity.toReal()); });
    // Gone once the fade is over (later: the animation is still finishing).
    connect(fade, &QVariantAnimation::finished, cover, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // At opacity 0 the screen would first show at the animation's next step, a frame later:
    // the fade starts one frame in, so its first frame is the next paint.
    fade->setCurrentTime(int(kFadeInFirstFrame.count()));
    // Shown now rather than from the layout's queued show, so that the window's first paint,
    // the one its exposure asks for, is already the screen's.
    screen->show();
    screen->setFocus();
    emit mainScreenShown(screen);
}

} // namespace velorix
