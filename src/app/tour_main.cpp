// velorix-tour OUTDIR: renders each screen offscreen into OUTDIR/<name>.png, so that the
// look of the application can be reviewed without a display.

#include "app/demo_match.h"
#include "app/tour_screens.h"
#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/stats_part.h"
#include "core/storage/atomic_file.h"
#include "ui/theme/theme_setup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace velorix;

// The printed report of the demo match, as "Exporter le rapport en PDF" writes it, with its pages
// drawn as pictures by pdftoppm (poppler-utils) when it is there.
int writeDemoReport(const QDir &out, QTextStream &err)
{
    MatchState s;
    fillDemoMatch(s);
    s.matchStarted = true;
    const DisplayPart display(s);
    QString error;
    const auto pdf = pdfReport(StatsPart(s, display, nullptr).pdfReportInputs(QDateTime::currentDateTime()), &error);
    const QString path = out.filePath(QStringLiteral("report_demo_match.pdf"));
    if (!pdf || !writeFileAtomically(path, *pdf, &error)) {
        err << "cannot write the demo report: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << path << "\n";
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return 0;
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), path,
                       out.filePath(QStringLiteral("report_demo_match_page"))});
    return p.waitForFinished(60000) && p.exitCode() == 0 ? 0 : 1;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The screens must never read or write the user's own matches.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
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
    const TourHosts hosts;
    std::vector<TourShot> all = tourShots(hosts);
    const QString clip = makeTourClip(data.path());
    if (clip.isEmpty())
        err << "ffmpeg missing: the player shots are left out\n";
    for (TourShot &shot : tourVideoShots(clip))
        all.push_back(std::move(shot));
    for (const TourShot &shot : all) {
        const QString path = out.filePath(shot.name + QStringLiteral(".png"));
        if (shot.take().save(path)) {
            QTextStream(stdout) << path << "\n";
        } else {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }
    failures += writeDemoReport(out, err);
    return failures == 0 ? 0 : 1;
}
