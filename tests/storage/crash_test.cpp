// The autosave survives a crash at any instant: a writer killed at random moments always
// leaves a file that the app can restore.

#include "storage/snapshot.h"
#include "storage_fixture.h"

#include <QProcess>
#include <QThread>
#include <random>

namespace velorix::testing {
namespace {

TEST(AutosaveCrash, AWriterKilledAtRandomMomentsAlwaysLeavesAWholeFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("autosave_match.json"));
    std::mt19937 rng(20260314);
    std::uniform_int_distribution<int> delayUs(0, 4000);

    constexpr int kKills = 200;
    for (int i = 0; i < kKills; ++i) {
        QProcess writer;
        writer.start(QStringLiteral(AUTOSAVE_WRITER), {path, QString::number(i * 37)});
        ASSERT_TRUE(writer.waitForStarted(5000));
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "writer never wrote a first file";
        QThread::usleep(unsigned(delayUs(rng)));
        writer.kill(); // SIGKILL: no clean-up of any kind
        ASSERT_TRUE(writer.waitForFinished(5000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer finished before being killed";

        const auto bytes = readWholeFile(path);
        ASSERT_TRUE(bytes) << "kill " << i;
        try {
            restoredState(MatchState{}, decodeJson(*bytes));
        } catch (const SnapshotError &e) {
            FAIL() << "kill " << i << " left a torn autosave of " << bytes->size() << " bytes: " << e.what();
        }
    }
}

} // namespace
} // namespace velorix::testing
