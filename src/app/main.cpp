// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/single_instance.h"
#include "build_info.h"
#include "core/storage/app_data_dir.h"
#include "core/storage/render_notes.h"
#include "ui/live/main_screen.h"
#include "ui/render/ges_render_engine.h"
#include "ui/shell/main_screen_factory.h"
#include "ui/shell/main_window.h"
#include "ui/shell/received_files.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTextStream>
#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (velorix::isCommand(args)) {
        // The command-line tools need no window. The PDF report draws text, and fonts come
        // with a QGuiApplication: the offscreen one, so that it runs without a display.
        std::unique_ptr<QCoreApplication> app;
        if (velorix::commandLineDrawsText(args)) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        QTextStream out(stdout);
        QTextStream err(stderr);
        // Reels are drawn (strokes on pictures) by the renderer: it needs no window either. A
        // render is noted in the data folder while it runs, and first clears there what renders
        // killed midway left.
        QString renderNotes;
        if (args.first() == QLatin1String("render")) {
            if (const std::optional<velorix::AppDataDir> data = velorix::AppDataDir::open()) {
                renderNotes = data->reelRendersPath();
                velorix::removeRenderLeftovers(renderNotes);
            }
        }
        velorix::GesRenderEngine renderer(renderNotes);
        return velorix::runCommandLine(QCoreApplication::arguments().mid(1), out, err, &renderer);
    }

    // Qt takes its own options (-platform, -style, ...) out of the arguments; anything left is
    // not for the window.
    QApplication app(argc, argv);
    std::optional<QString> file; // `velorix FILE`: the window offers to import it
    {
        QTextStream err(stderr);
        if (const int status = velorix::checkWindowArguments(QCoreApplication::arguments().mid(1), err, &file);
            status != velorix::kOpenWindow)
            return status;
    }
    // One window per data folder: a window already open takes the file (or comes to the front).
    velorix::SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     QStringLiteral("/Velorix"));
    if (instance.handOver(file))
        return 0;
    QApplication::setApplicationName(QStringLiteral("Velorix"));
    QApplication::setApplicationVersion(QStringLiteral(VELORIX_VERSION));
    // Ties the window to its desktop entry (Wayland shells, task bars) and takes the icon the
    // package installed in the icon theme; run from the build folder, the window has none.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velorix.Velorix"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.velorix.Velorix")));

    velorix::MainWindow window(&velorix::makeMainScreen); // applies the fonts and the theme
    velorix::ReceivedFiles received([](QWidget *screen, const QString &path) {
        static_cast<velorix::MainScreen *>(screen)->offerReceivedFile(path);
    });
    QObject::connect(&window, &velorix::MainWindow::mainScreenShown, &received, &velorix::ReceivedFiles::setScreen);
    const auto toFront = [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    };
    QObject::connect(&instance, &velorix::SingleInstance::showRequested, &window, toFront);
    QObject::connect(&instance, &velorix::SingleInstance::fileReceived, &window, [&](const QString &path) {
        toFront();
        received.add(path);
    });
    instance.listen();
    if (file)
        received.add(*file);
    window.show();
    return app.exec();
}
