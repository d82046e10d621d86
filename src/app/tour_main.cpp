// velorix-tour OUTDIR: renders each screen offscreen into OUTDIR/<name>.png, so that the
// look of the application can be reviewed without a display.

#include "app/about_dialog.h"
#include "app/app_window.h"
#include "app/splash_screen.h"
#include "app/theme_setup.h"
#include "app/tutorial_dialog.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>
#include <functional>
#include <vector>

namespace {

using namespace velorix;

struct Shot {
    QString name; // file name without ".png"
    std::function<QPixmap()> take;
};

// Shows `w` at the default window size and grabs it once painted.
QPixmap grabAtWindowSize(QWidget &w)
{
    w.resize(AppWindow::kDefaultSize);
    w.show();
    QApplication::processEvents();
    return w.grab();
}

// Shows a dialog at its own size and grabs it once painted.
QPixmap grabDialog(QDialog &dialog)
{
    dialog.show();
    QApplication::processEvents();
    return dialog.grab();
}

void clickButton(QWidget &parent, const QString &text, int times = 1)
{
    for (QPushButton *b : parent.findChildren<QPushButton *>()) {
        if (b->text() == text) {
            for (int i = 0; i < times; ++i)
                b->click();
            return;
        }
    }
}

QPixmap splashAt(double progress)
{
    SplashScreen splash;
    splash.freezeAt(progress);
    return grabAtWindowSize(splash);
}

std::vector<Shot> shots()
{
    return {
        {QStringLiteral("splash_progress_0_5"), [] { return splashAt(0.5); }},
        {QStringLiteral("splash_progress_1"), [] { return splashAt(1.0); }},
        {QStringLiteral("tutorial_step_01"),
         [] {
             TutorialDialog dialog;
             return grabDialog(dialog);
         }},
        {QStringLiteral("tutorial_step_13"),
         [] {
             TutorialDialog dialog;
             clickButton(dialog, QStringLiteral("Suivant"), TutorialDialog::kStepCount - 1);
             return grabDialog(dialog);
         }},
        {QStringLiteral("about"),
         [] {
             AboutDialog dialog;
             return grabDialog(dialog);
         }},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: velorix-tour OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }

    applyAppTheme();

    int failures = 0;
    for (const Shot &shot : shots()) {
        const QString path = out.filePath(shot.name + QStringLiteral(".png"));
        if (shot.take().save(path)) {
            QTextStream(stdout) << path << "\n";
        } else {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
