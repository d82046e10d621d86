// SPDX-License-Identifier: GPL-3.0-or-later
// "velorix render" killed with SIGKILL midway: nothing of it runs any more, yet the next start
// deletes the hidden part and the muxer's index it left in the chosen folder, and nothing else.

#include "core/storage/atomic_file.h"
#include "core/storage/render_notes.h"
#include "core/storage/snapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

const QString kCounter = QStringLiteral(VELORIX_RENDER_MEDIA "/counter.mp4");

// Twenty actions over the 30 s clip: a reel of about four minutes, long enough to be killed in.
QByteArray matchBytes()
{
    MatchState m;
    m.homeNameField = QStringLiteral("Orvane");
    m.awayNameField = QStringLiteral("Rivals");
    for (int i = 0; i < 20; ++i) {
        MatchEvent::Fields f;
        f.team = i == 0 ? kTeamAway : kTeamHome;
        f.playerNumber = 9;
        f.actionTitle = QStringLiteral("\U0001F7E2 But (Central)");
        f.timestampMs = 60000 * (i + 1);
        f.videoPositionMs = 9000 + 900 * i;
        m.events << MatchEvent(std::move(f));
    }
    return encodeCompact(buildSnapshot(m, QDateTime::fromSecsSinceEpoch(0)));
}

// The files of a folder, hidden ones too, with their contents.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readWholeFile(QDir(folder).filePath(name)).value_or("?"));
    return files;
}

struct Render {
    QProcess process;
    Render(const QString &home, const QStringList &args)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString &dir : {QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME"),
                                   QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            e.insert(dir, home);
        process.setProcessEnvironment(e);
        process.start(QStringLiteral(VELORIX_EXECUTABLE), QStringList{QStringLiteral("render")} + args);
    }
};

TEST(RenderKill, AKilledRendersPartAndIndexGoAtTheNextStartAndNothingElse)
{
    if (!QFileInfo::exists(kCounter))
        GTEST_SKIP() << "ffmpeg is not installed: no clip to render";
    QTemporaryDir home;
    QTemporaryDir chosen; // the folder the reels are written to, with files of the coach's
    const QDir dir(chosen.path());
    const QString match = dir.filePath(QStringLiteral("match.json"));
    ASSERT_TRUE(writeFileAtomically(match, matchBytes()));
    for (const char *name : {"Temps_forts.mp4", ".Temps_forts_2.mp4.part", "Temps_forts_3.mp4.part"})
        ASSERT_TRUE(writeFileAtomically(dir.filePath(QLatin1String(name)), QByteArray("kept ") + name));
    const QMap<QString, QByteArray> before = filesIn(chosen.path());
    const QString notes = home.path() + QStringLiteral("/Velorix/reel_renders");
    const QString reel = dir.filePath(QStringLiteral("Temps_forts_4.mp4"));
    const QString part = reelPartPath(reel);
    const QString index = reelIndexPath(part);
    const QStringList args{match, QStringLiteral("--video"), kCounter, QStringLiteral("--playlist")};

    Render killed(home.path(), args + QStringList{QStringLiteral("highlights"), QStringLiteral("-o"), reel});
    ASSERT_TRUE(killed.process.waitForStarted(10000));
    // Midway: the muxer has pictures in its index file.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (QFileInfo(index).size() > 0 && QFileInfo::exists(part)) ||
                   killed.process.state() != QProcess::Running;
        },
        60000));
    ASSERT_EQ(killed.process.state(), QProcess::Running) << killed.process.readAllStandardError().toStdString();
    ASSERT_EQ(QDir(notes).entryList(QDir::Files), QStringList({"render_1.json", "render_1.lock"}));
    // A render still running in another process is no leftover.
    EXPECT_EQ(removeRenderLeftovers(notes), 0);
    EXPECT_TRUE(QFileInfo::exists(part) && QFileInfo::exists(index));
    killed.process.kill();
    ASSERT_TRUE(killed.process.waitForFinished(10000));
    ASSERT_EQ(killed.process.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(part) && QFileInfo::exists(index)) << "the kill left nothing to clear";
    EXPECT_FALSE(QFileInfo::exists(reel));

    // The next start clears them, even that of a render refused (no period is over yet).
    Render refused(home.path(), args + QStringList{QStringLiteral("recap"), QStringLiteral("-o"), reel});
    ASSERT_TRUE(refused.process.waitForFinished(30000));
    ASSERT_EQ(refused.process.exitCode(), 1) << refused.process.readAllStandardError().toStdString();
    EXPECT_EQ(filesIn(chosen.path()), before);
    EXPECT_EQ(QDir(notes).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A render that ends leaves its reel, and no note.
    const QString next = dir.filePath(QStringLiteral("Rivals.mp4"));
    Render again(home.path(), args + QStringList{QStringLiteral("highlights"), QStringLiteral("--team"),
                                                 QStringLiteral("AWAY"), QStringLiteral("-o"), next});
    ASSERT_TRUE(again.process.waitForFinished(60000));
    ASSERT_EQ(again.process.exitCode(), 0) << again.process.readAllStandardError().toStdString();
    QMap<QString, QByteArray> after = filesIn(chosen.path());
    EXPECT_GT(after.take(QStringLiteral("Rivals.mp4")).size(), 1000);
    EXPECT_EQ(after, before);
    EXPECT_EQ(QDir(notes).entryList(QDir::Files | QDir::Hidden), QStringList()) << "a note outlived its render";
}

} // namespace
} // namespace velorix::testing
