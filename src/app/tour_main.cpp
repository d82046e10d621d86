// SPDX-License-Identifier: GPL-3.0-or-later
// velorix-tour OUTDIR: renders each screen offscreen into OUTDIR/<name>.png, so that the
// look of the application can be reviewed without a display. It writes nowhere else.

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

namespace {
const char kUsage[] = "usage: velorix-tour OUTDIR\n"
                      "Renders every screen of Velorix offscreen into OUTDIR/<name>.png, with the demo\n"
                      "match's printed report. Nothing is written anywhere else.\n";
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The screens must never read or write the user's own files: their matches, the camera's
    // recordings in the cache, the settings, or an older installation's folder under HOME. All of
    // it goes to a temporary folder, removed at the end.
    QTemporaryDir data;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString path = data.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(path);
        qputenv(variable, path.toUtf8());
    }
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Qt has taken its own options (-platform, ...) out of the arguments.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << kUsage;
        return 2;
    }
    const QDir out(args[0]);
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
