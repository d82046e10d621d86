// SPDX-License-Identifier: GPL-3.0-or-later
// Resolving the app data folder, with the move of a folder left by older installations.

#include "core/storage/render_notes.h"
#include "storage_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace velorix::testing {
namespace {

// Lays out folders on disk, calls initAppDir() and checks what the call left there: which folder
// answers as the data folder, which older folder was moved into it, and which remains of an
// interrupted render are gone. The fixture is told not to resolve the folder itself, because
// whatever the call is to find must be on disk before it runs. The helpers build those folders,
// and the checks read the result back with plain directory listings.
class AppDirTest : public StorageTest {
    bool resolveAppDir() const override { return false; }

protected:
    QString legacy(const char *name) const
    {
        return homeDir() + QStringLiteral("/Library/Application Support/") + name;
    }
    void makeFolderWith(const QString &folder, const QString &file)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(writeFileAtomically(folder + QLatin1Char('/') + file, "x"));
    }
};

TEST_F(AppDirTest, TheTemporaryFolderAnswersUntilTheFolderIsResolved)
{
    EXPECT_EQ(st().autosave().appDataDir().path(), QDir::tempPath());
    ASSERT_TRUE(st().autosave().initAppDir());
    EXPECT_EQ(st().autosave().appDataDir().path(), appDir());
    EXPECT_TRUE(QFileInfo(appDir()).isDir());
    EXPECT_EQ(st().autosave().autosaveFile(), appDir() + QStringLiteral("/autosave_match.json"));
    EXPECT_EQ(st().autosave().savedMatchesDir().path(), appDir() + QStringLiteral("/saved_matches"));
    EXPECT_TRUE(QFileInfo(appDir() + QStringLiteral("/saved_matches")).isDir());
}

TEST_F(AppDirTest, ALegacyFolderMovesIntoPlaceOnlyWhenThereIsNoneYet)
{
    struct Case {
        const char *name;
        bool velorixLegacy;
        bool orvaneLegacy;
        bool targetExists;
        QString expectedFile; // what the resolved folder holds afterwards
    };
    const Case cases[] = {
        {"old Velorix folder", true, false, false, QStringLiteral("from_velorix.json")},
        {"old USVOrvaneStats folder", false, true, false, QStringLiteral("from_orvane.json")},
        {"both: the first one wins", true, true, false, QStringLiteral("from_velorix.json")},
        {"target already there", true, true, true, QStringLiteral("current.json")},
        {"nothing to move", false, false, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one disk. Without this, the folder moved into place by one case would
        // count as an existing target in the next.
        QDir(m_tmp.filePath(QStringLiteral("data"))).removeRecursively();
        QDir(homeDir()).removeRecursively();
        if (c.velorixLegacy)
            makeFolderWith(legacy("Velorix"), QStringLiteral("from_velorix.json"));
        if (c.orvaneLegacy)
            makeFolderWith(legacy("USVOrvaneStats"), QStringLiteral("from_orvane.json"));
        if (c.targetExists)
            makeFolderWith(appDir(), QStringLiteral("current.json"));

        // A new Rig for each case, so that every resolution starts from a state that has no folder
        // yet.
        Rig r;
        ASSERT_TRUE(r.state->autosave().initAppDir());
        const QStringList files = QDir(appDir()).entryList(QDir::Files);
        // The whole list is compared: with both older folders present, a merge of the two would
        // fail here, as only from_velorix.json may be found.
        EXPECT_EQ(files, c.expectedFile.isEmpty() ? QStringList() : QStringList{c.expectedFile});
        if (c.targetExists) { // nothing was moved
            EXPECT_TRUE(QFileInfo::exists(legacy("Velorix")));
            EXPECT_TRUE(QFileInfo::exists(legacy("USVOrvaneStats")));
        }
    }
}

TEST_F(AppDirTest, TheStartDeletesWhatARenderKilledMidwayLeft)
{
    const QString videos = m_tmp.filePath(QStringLiteral("Videos"));
    const QString part = reelPartPath(videos + QStringLiteral("/Temps_forts.mp4"));
    ASSERT_TRUE(QDir().mkpath(videos) && QDir().mkpath(appDir() + QStringLiteral("/reel_renders")));
    for (const QString &file : {part, reelIndexPath(part), videos + QStringLiteral("/Buts.mp4")})
        ASSERT_TRUE(writeFileAtomically(file, "x"));
    // The note links the two folders: it holds the videos folder and the bare name of the part
    // file. Buts.mp4 lies beside the part but no note names it, so it has to survive.
    ASSERT_TRUE(writeFileAtomically(appDir() + QStringLiteral("/reel_renders/render_1.json"),
                                    QJsonDocument(QJsonObject{{QStringLiteral("folder"), videos},
                                                              {QStringLiteral("part"), QFileInfo(part).fileName()}})
                                        .toJson()));

    ASSERT_TRUE(st().autosave().initAppDir());
    // Hidden files are listed too, otherwise a leftover whose name starts with a dot would go
    // unnoticed.
    EXPECT_EQ(QDir(videos).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Buts.mp4")});
    EXPECT_EQ(QDir(appDir() + QStringLiteral("/reel_renders")).entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace velorix::testing
