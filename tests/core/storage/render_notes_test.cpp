// SPDX-License-Identifier: GPL-3.0-or-later
// The notes of reels being rendered: what a dead render's note makes go (its part and index,
// nothing else whatever it says), and a render still running left alone.

#include "core/storage/atomic_file.h"
#include "core/storage/render_notes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// Builds a small tree of reels, parts and bystander files in a temporary directory, plants notes
// in it, and checks what removeRenderLeftovers and RenderNote::begin take away. A test lists the
// tree, acts, then compares the listing or the few files concerned, so a file wrongly removed
// shows up as much as one wrongly kept. Each test or case makes its own tree, since the cleanup
// changes it.
struct Folders {
    QTemporaryDir tmp;
    QString notes = tmp.filePath(QStringLiteral("data/reel_renders"));
    QString reels = tmp.filePath(QStringLiteral("Videos"));
    Folders()
    {
        QDir().mkpath(notes);
        QDir().mkpath(reels + QStringLiteral("/.folder.mp4.part"));
        // The first two are the pair a dead render's note may remove. The others must outlive that
        // cleanup, and victim.txt lies outside the reels folder to catch a path that escapes from
        // it.
        for (const QString &name :
             {QStringLiteral("Videos/.reel.mp4.part"), QStringLiteral("Videos/.reel.mp4.part.index"),
              QStringLiteral("Videos/reel.mp4"), QStringLiteral("Videos/.other.mp4.part"),
              QStringLiteral("Videos/notes.txt"), QStringLiteral("victim.txt")})
            writeFileAtomically(tmp.filePath(name), "x");
        // The link has the name of a part but leads out of the reels folder.
        QFile::link(tmp.filePath(QStringLiteral("victim.txt")), reels + QStringLiteral("/.link.mp4.part"));
    }
    // What a render killed before it could remove its note leaves.
    void deadNote(const QByteArray &bytes, int slot = 1) const
    {
        writeFileAtomically(notes + QStringLiteral("/render_%1.json").arg(slot), bytes);
    }
    // Lists the three folders without descending further, as paths relative to the root so that
    // tests can name them. Hidden is needed because parts start with a dot, and System keeps a
    // link in the list even if its target is gone.
    QStringList files() const
    {
        QStringList all;
        for (const QString &folder : {tmp.path(), reels, notes})
            for (const QString &name :
                 QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                all << QDir(tmp.path()).relativeFilePath(folder + QLatin1Char('/') + name);
        return all;
    }
};

// Going through QJsonDocument escapes special characters, so a NUL in a name reaches the reader as
// part of a valid note.
QByteArray note(const QString &folder, const QString &part)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("folder"), folder}, {QStringLiteral("part"), part}}).toJson();
}

TEST(RenderNotes, ADeadRendersNoteMakesOnlyItsPartAndIndexGo)
{
    struct Case {
        const char *name;
        // A function and not fixed bytes, because the reels path is only known once the case has
        // its own temporary directory.
        std::function<QByteArray(const QString &reels)> note;
        int removed;
    };
    const QList<Case> cases = {
        {"its part and index", [](const QString &r) { return note(r, QStringLiteral(".reel.mp4.part")); }, 2},
        {"a part outside the folder", [](const QString &r) { return note(r, QStringLiteral("../victim.txt")); }, 0},
        {"a part through a folder",
         [](const QString &r) { return note(r + QStringLiteral("/.x.part/.."), QStringLiteral(".reel.mp4.part")); }, 0},
        {"a name not of a part", [](const QString &r) { return note(r, QStringLiteral("notes.txt")); }, 0},
        {"the reel itself", [](const QString &r) { return note(r, QStringLiteral("reel.mp4")); }, 0},
        {"a relative folder",
         [](const QString &) { return note(QStringLiteral("Videos"), QStringLiteral(".reel.mp4.part")); }, 0},
        {"a folder cut by a NUL",
         [](const QString &r) { return note(r + QChar(0) + QStringLiteral("x"), QStringLiteral(".reel.mp4.part")); },
         0},
        {"a part name cut by a NUL",
         [](const QString &r) {
             // The whole name ends in .part, but a system call would stop at the NUL and see
             // .reel.mp4.part, a file that exists. The count of 0 shows that such a name is not
             // acted on.
             return note(r, QStringLiteral(".reel.mp4.part") + QChar(0) + QStringLiteral(".part"));
         },
         0},
        {"a link to a file elsewhere", [](const QString &r) { return note(r, QStringLiteral(".link.mp4.part")); }, 0},
        {"a folder named as a part", [](const QString &r) { return note(r, QStringLiteral(".folder.mp4.part")); }, 0},
        {"no note, only its lock", [](const QString &) { return QByteArray(); }, 0},
        {"not JSON", [](const QString &) { return QByteArray("{\"folder\": \"/"); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Folders f;
        // Taken before the note is planted, so the final comparison also requires the note, its
        // lock and the cut-short write to be gone.
        const QStringList before = f.files();
        if (c.note(f.reels).isEmpty()) // killed between its lock and its note: a process id no longer used
            writeFileAtomically(f.notes + QStringLiteral("/render_1.lock"), "2147483000\nvelorix\n\n");
        else
            f.deadNote(c.note(f.reels));
        // A write of a note that a kill cut short.
        writeFileAtomically(f.notes + QStringLiteral("/render_1.json.Ab12Cd"), "{");

        // The count covers only the files of the reel: the first case gives 2 although the note
        // and the cut-short write go as well.
        EXPECT_EQ(removeRenderLeftovers(f.notes), c.removed);
        QStringList expected = before;
        if (c.removed) {
            expected.removeOne(QStringLiteral("Videos/.reel.mp4.part"));
            expected.removeOne(QStringLiteral("Videos/.reel.mp4.part.index"));
        }
        EXPECT_EQ(f.files(), expected);
    }
}

TEST(RenderNotes, ARenderStillRunningIsLeftAloneAndItsNoteGoesWithIt)
{
    const Folders f;
    const QString part = f.reels + QStringLiteral("/.reel.mp4.part");
    // A slot whose render was killed is taken again: what that render left goes first.
    f.deadNote(note(f.reels, QStringLiteral(".other.mp4.part")));
    // Slot 1 still holds the dead note, so begin removes .other.mp4.part before it writes its own
    // note there.
    std::unique_ptr<RenderNote> running = RenderNote::begin(f.notes, part);
    ASSERT_TRUE(running);
    EXPECT_FALSE(QFile::exists(f.reels + QStringLiteral("/.other.mp4.part")));
    // Slot 1 is held by the first render, so this one gets slot 2, as the file names below show.
    std::unique_ptr<RenderNote> beside = RenderNote::begin(f.notes, f.reels + QStringLiteral("/.reel_2.mp4.part"));
    ASSERT_TRUE(beside);
    EXPECT_EQ(QDir(f.notes).entryList(QDir::Files),
              QStringList({"render_1.json", "render_1.lock", "render_2.json", "render_2.lock"}));

    // Both renders hold their locks, so the cleanup must pass over their notes and the parts these
    // name.
    EXPECT_EQ(removeRenderLeftovers(f.notes), 0);
    EXPECT_TRUE(QFile::exists(part) && QFile::exists(reelIndexPath(part)));
    // Destroying a RenderNote removes both its note and its lock, which leaves the folder empty.
    running.reset();
    beside.reset();
    EXPECT_EQ(QDir(f.notes).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(QFile::exists(part)) << "a note's end is no cleanup: the render removes its own files";
}

TEST(RenderNotes, APartThatCouldNotBeFoundAgainIsNotNoted)
{
    const Folders f;
    // A relative notes folder would depend on the working directory, so begin returns null.
    EXPECT_FALSE(RenderNote::begin(QStringLiteral("reel_renders"), f.reels + QStringLiteral("/.reel.mp4.part")));
    EXPECT_FALSE(RenderNote::begin(f.notes, f.reels + QStringLiteral("/.reel\n.mp4.part")));
    // A refusal leaves nothing behind, not even a lock.
    EXPECT_EQ(QDir(f.notes).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
} // namespace velorix
