// SPDX-License-Identifier: GPL-3.0-or-later
// The velorix program itself, started as a coach or a script would: the PDF report it writes
// from the command line is the one the window writes, and Qt's own options open the window.

#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/stats_part.h"
#include "core/storage/snapshot.h"
#include "support/file_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

struct VelorixRun {
    QProcess process;
    QTemporaryDir home; // the app's data folder and settings, away from the user's

    explicit VelorixRun(const QStringList &args, const QMap<QString, QString> &env = {})
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program chooses, as it does for a user
        for (const QString &dir : {QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME"),
                                   QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            e.insert(dir, home.path());
        for (auto it = env.begin(); it != env.end(); ++it)
            e.insert(it.key(), it.value());
        process.setProcessEnvironment(e);
        process.start(QStringLiteral(VELORIX_EXECUTABLE), args);
    }
};

TEST(VelorixProcess, TheCommandLineWritesTheWindowsPdfByteForByte)
{
    // This process is the window's: the theme applied and a widget drawn before the first
    // report, so that the fonts are in use, as on the live screen.
    QLabel shown(QStringLiteral("Bilan"));
    shown.show();
    QCoreApplication::processEvents();
    const MatchState match = restoredState(MatchState{}, loadFixture(QStringLiteral("report_match.json")));
    const DisplayPart display(match);
    const auto window =
        pdfReport(StatsPart(match, display, nullptr).pdfReportInputs(QDateTime::fromSecsSinceEpoch(1773500645)));
    ASSERT_TRUE(window);

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("rapport.pdf"));
    // The report's custom actions come from this (empty) file, as the window's do from the
    // match alone.
    const QString actions = dir.filePath(QStringLiteral("actions.json"));
    writeJson(actions, Json::array());
    VelorixRun cli({QStringLiteral("report"), QStringLiteral(VELORIX_FIXTURES "/report_match.json"),
                    QStringLiteral("--pdf"), out, QStringLiteral("--custom-actions"), actions},
                   {{QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1773500645")}});
    ASSERT_TRUE(cli.process.waitForFinished(30000));
    ASSERT_EQ(cli.process.exitCode(), 0) << cli.process.readAllStandardError().toStdString();
    EXPECT_TRUE(*readWholeFile(out) == *window) << "the two reports differ";
}

TEST(VelorixProcess, QtsOwnOptionsGoToTheWindowAndAnythingElseGetsTheUsage)
{
    // Started offscreen by Qt's own option, the window opens and stays.
    VelorixRun window(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"), QStringLiteral("fusion")});
    ASSERT_TRUE(window.process.waitForStarted());
    EXPECT_FALSE(window.process.waitForFinished(3000)) << window.process.readAllStandardError().toStdString();
    window.process.kill();
    window.process.waitForFinished();

    for (const QStringList &args :
         {QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--frobnicate")},
          QStringList{QStringLiteral("frobnicate")}}) {
        VelorixRun refused(args);
        ASSERT_TRUE(refused.process.waitForFinished(30000));
        EXPECT_EQ(refused.process.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(refused.process.readAllStandardError().contains("Usage : velorix")) << args.join(' ').toStdString();
    }
}

// `velorix FILE` (what the file manager runs for a received match) opens the window on it, or
// hands it to the window already open for the same data folder and ends at once.
TEST(VelorixProcess, AFileGoesToTheWindowAlreadyOpen)
{
    QTemporaryDir runtime; // the user's runtime folder, where the window listens
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString received = runtime.filePath(QStringLiteral("velorix_J5_Orvane.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELORIX_FIXTURES "/report_match.json"), received));
    const QMap<QString, QString> env = {{QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()},
                                        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};

    VelorixRun window({received}, env);
    ASSERT_TRUE(window.process.waitForStarted());
    const auto listening = [&] {
        return !QDir(runtime.path()).entryList({QStringLiteral("velorix-*.sock")}, QDir::System).isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(listening, 30000)) << window.process.readAllStandardError().toStdString();

    // Same data folder: handed over. The second process shares the first one's home.
    QMap<QString, QString> sameData = env;
    sameData.insert(QStringLiteral("XDG_DATA_HOME"), window.home.path());
    for (const QStringList &args : {QStringList{received}, QStringList{}}) {
        VelorixRun second(args, sameData);
        ASSERT_TRUE(second.process.waitForFinished(30000)) << args.join(' ').toStdString();
        EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardError().toStdString();
    }
    EXPECT_EQ(window.process.state(), QProcess::Running);

    // A file that is not there is said so, in French, and no window opens.
    VelorixRun missing({runtime.filePath(QStringLiteral("velorix_absent.json"))}, sameData);
    ASSERT_TRUE(missing.process.waitForFinished(30000));
    EXPECT_EQ(missing.process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(missing.process.readAllStandardError()),
              QStringLiteral("Erreur : %1 : fichier introuvable\n")
                  .arg(runtime.filePath(QStringLiteral("velorix_absent.json"))));

    window.process.kill();
    window.process.waitForFinished();
}

} // namespace
} // namespace velorix::testing
