#include "app/app_window.h"
#include "app/main_screen_factory.h"
#include "build_info.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorix"));
    QApplication::setApplicationVersion(QStringLiteral(VELORIX_VERSION));

    velorix::AppWindow window(&velorix::makeMainScreen); // applies the fonts and the theme
    window.show();
    return app.exec();
}
