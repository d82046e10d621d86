#include "app/command_line.h"
#include "build_info.h"
#include "ui/shell/main_screen_factory.h"
#include "ui/shell/usv_stats_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc > 1) {
        // The command-line tools need no window. The PDF report draws text, and fonts come
        // with a QGuiApplication: the offscreen one, so that it runs without a display.
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        std::unique_ptr<QCoreApplication> app;
        if (velorix::commandLineDrawsText(args)) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        QTextStream out(stdout);
        QTextStream err(stderr);
        const int status = velorix::runCommandLine(QCoreApplication::arguments().mid(1), out, err);
        if (status != velorix::kOpenWindow)
            return status;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorix"));
    QApplication::setApplicationVersion(QStringLiteral(VELORIX_VERSION));
    // Our own texts are French literals; only what Qt itself writes follows this locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    velorix::USVStatsApp window(&velorix::makeMainScreen); // applies the fonts and the theme
    window.show();
    return app.exec();
}
