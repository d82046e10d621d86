// SPDX-License-Identifier: GPL-3.0-or-later
// Files the app finds at start-up: what interrupted atomic writes leave behind.

#include "core/storage/app_data_dir.h"
#include "core/storage/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorix {
namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{");
}

TEST(InterruptedWrites, OnlyTheTemporaryFilesOfOurWritesGo)
{
    QTemporaryDir tmp;
    const AppDataDir dir(tmp.path());
    QDir().mkpath(dir.savedMatchesPath());
    const QStringList leftovers = {
        dir.filePath(QStringLiteral("autosave_match.json.Ab12Cd")),
        dir.filePath(QStringLiteral("home_team_name.txt.x9Y8z7")),
        dir.savedMatchesPath() + QStringLiteral("/match_17.json.QwErTy"),
    };
    const QStringList kept = {
        dir.filePath(QStringLiteral("autosave_match.json")),
        dir.filePath(QStringLiteral("autosave_match.damaged-20260314-150405.json")),
        dir.filePath(QStringLiteral("notes.json.bak")),  // not six letters or digits
        dir.filePath(QStringLiteral("clip.mp4.Ab12Cd")), // not a file of ours
        dir.savedMatchesPath() + QStringLiteral("/match_18.json"),
    };
    for (const QString &path : leftovers + kept)
        touch(path);

    // What the crash test's real writers leave also matches: a write cut short by a kill.
    EXPECT_EQ(dir.removeInterruptedWrites(), int(leftovers.size()));
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

} // namespace
} // namespace velorix
