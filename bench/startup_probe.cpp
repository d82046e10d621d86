// SPDX-License-Identifier: GPL-3.0-or-later
// startup_probe app|bare: starts a window and exits at its first paint, so that a whole
// process run measures the time to the first picture.
//   app   the real window as velorix starts it, the splash skipped at once, the data folder
//         from the environment (XDG_DATA_HOME); exits when the setup screen first paints.
//   bare  a plain window holding one label: what any Qt Widgets program costs.

#include "build_info.h"
#include "ui/shell/main_screen_factory.h"
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the process once its watched widget's first paint is over (handed to the window system).
// Ends it there, without tearing the window down: the measure is the time to the first picture,
// and what the app does after it (the cameras are looked for then, on a thread the window's
// teardown waits for) is not part of it.
class QuitOnFirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int runApp(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorix"));
    QApplication::setApplicationVersion(QStringLiteral(VELORIX_VERSION));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QuitOnFirstPaint quitter;
    // No wait on the splash: it moves on at the first turn of the event loop.
    velorix::MainWindow window(&velorix::makeMainScreen, nullptr, std::chrono::milliseconds(0));
    QObject::connect(&window, &velorix::MainWindow::mainScreenShown,
                     [&quitter](QWidget *screen) { screen->installEventFilter(&quitter); });
    window.show();
    return app.exec();
}

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Velorix")));
    window.resize(velorix::MainWindow::kDefaultSize);
    QuitOnFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "app") == 0)
        return runApp(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0)
        return runBare(argc, argv);
    std::fprintf(stderr, "usage: startup_probe app|bare\n");
    return 2;
}
