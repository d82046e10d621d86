#include "app/command_line.h"
#include "build_info.h"
#include "ui/shell/main_screen_factory.h"
#include "ui/shell/usv_stats_app.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (argc > 1) {
        // The command-line tools need no window.
        QCoreApplication app(argc, argv);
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
