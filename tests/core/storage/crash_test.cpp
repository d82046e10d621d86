// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave survives a crash at any instant: writers killed at random moments always
// leave a file that the app can restore.

#include "core/storage/snapshot.h"
#include "support/file_helpers.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <random>

namespace velorix::testing {
namespace {

TEST(AutosaveCrash, WritersKilledAtRandomMomentsAlwaysLeaveAWholeFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(20260314);
    std::uniform_int_distribution<int> delayUs(0, 4000);

    // Two writers on two files at a time, so that one starts while the other is killed.
    constexpr int kLanes = 2;
    constexpr int kRounds = 100; // 200 kills in all
    for (int round = 0; round < kRounds; ++round) {
        std::array<QProcess, kLanes> writers;
        for (int lane = 0; lane < kLanes; ++lane) {
            const QString path = dir.filePath(QStringLiteral("autosave_%1.json").arg(lane));
            writers[lane].start(QStringLiteral(AUTOSAVE_WRITER), {path, QString::number((round * kLanes + lane) * 37)});
        }
        for (int lane = 0; lane < kLanes; ++lane) {
            QProcess &writer = writers[lane];
            ASSERT_TRUE(writer.waitForStarted(5000));
            ASSERT_TRUE(writer.waitForReadyRead(10000)) << "writer never wrote a first file";
            QThread::usleep(unsigned(delayUs(rng)));
            writer.kill(); // SIGKILL: no clean-up of any kind
            ASSERT_TRUE(writer.waitForFinished(5000));
            ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer finished before being killed";

            const auto bytes = readWholeFile(dir.filePath(QStringLiteral("autosave_%1.json").arg(lane)));
            ASSERT_TRUE(bytes) << "round " << round;
            try {
                restoredState(MatchState{}, decodeJson(*bytes));
            } catch (const SnapshotError &e) {
                FAIL() << "round " << round << " left a torn autosave of " << bytes->size() << " bytes: " << e.what();
            }
        }
    }
}

} // namespace
} // namespace velorix::testing
