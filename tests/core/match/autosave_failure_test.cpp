// SPDX-License-Identifier: GPL-3.0-or-later
// When the match cannot be saved: the coach is told why, for as long as it lasts, and asked
// before closing; the data folder never falls back to a folder others can read.

#include "storage_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace velorix::testing {
namespace {

// Makes saving fail for real and checks what the coach is told: a folder stands where the autosave
// file goes, a small tmpfs is filled or made read-only, or a plain file blocks the path of the
// data folder. A failing persistState() sets autosaveWarning and a later success clears it, unless
// the data folder itself is a fallback; confirmQuit() saves again before it asks. The disk tests
// mount first and then call restartOn(), so that the new state resolves its folder on that disk.
// Where mounting is not allowed they are skipped.
const QString kFailed = QStringLiteral("Sauvegarde automatique impossible : ");

class AutosaveFailure : public StorageTest {
protected:
    // MNT_DETACH lets go of the mount even if something on it is still open. A folder that is
    // still a mount point cannot be removed, so this has to happen before the temporary folder is
    // deleted.
    void TearDown() override
    {
        if (!m_mount.isEmpty())
            ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
    }

    // A small file system of our own at `folder`; the reason it cannot be had otherwise.
    QString mountSmallDisk(const QString &folder, const char *options)
    {
        QDir().mkpath(folder);
        // Mounting needs a privilege that a normal user lacks. The system's reason is returned so
        // that the test can skip with it; an empty string means the disk is there.
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) != 0)
            return QStringLiteral("mounting a tmpfs is not allowed here (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        // Set only after the mount succeeded, so that TearDown leaves a folder that was never
        // mounted alone.
        m_mount = folder;
        return {};
    }

    // The state as if the app had just started on the data folder under `dataHome`.
    void restartOn(const QString &dataHome)
    {
        // The variable has to be set before initAppDir() runs, or the new state would resolve its
        // folder at the old place.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(st().autosave().initAppDir());
        startedMatch();
    }

    QString m_mount;
};

TEST_F(AutosaveFailure, AFailingAutosaveIsToldUntilOneSucceedsAndClosingAsks)
{
    startedMatch();
    st().autosave().persistState();
    EXPECT_FALSE(st().state().autosaveWarning);
    EXPECT_TRUE(st().clock().confirmQuit());
    EXPECT_TRUE(rig->dialogs.asked.isEmpty());

    // A folder where the autosave goes: every write fails, even as root.
    ASSERT_TRUE(QFile::remove(autosave()));
    ASSERT_TRUE(QDir().mkpath(autosave()));
    int changes = 0;
    QObject::connect(&st(), &MainScreenState::changed, [&] { ++changes; });
    st().autosave().persistState();
    ASSERT_TRUE(st().state().autosaveWarning);
    EXPECT_TRUE(st().state().autosaveWarning->startsWith(kFailed)) << st().state().autosaveWarning->toStdString();
    EXPECT_EQ(changes, 1);
    st().autosave().persistState(); // still failing: no new rebuild for the same warning
    EXPECT_EQ(changes, 1);

    // The coach answers no, and confirmQuit() passes that answer on. The question carries the
    // warning, so the reason is read before choosing.
    rig->dialogs.quitAnswer = false;
    EXPECT_FALSE(st().clock().confirmQuit());
    ASSERT_EQ(rig->dialogs.asked.size(), 1);
    EXPECT_TRUE(rig->dialogs.asked[0].startsWith(QStringLiteral("quit:") + kFailed));
    rig->dialogs.quitAnswer = true;
    EXPECT_TRUE(st().clock().confirmQuit());

    // Room again: the next autosave clears the warning, and closing no longer asks.
    ASSERT_TRUE(QDir(autosave()).removeRecursively());
    rig->dialogs.asked.clear();
    st().autosave().persistState();
    EXPECT_FALSE(st().state().autosaveWarning);
    // isFile() and not just exists(): the folder that blocked the autosave had the same name.
    EXPECT_TRUE(QFileInfo(autosave()).isFile());
    EXPECT_TRUE(st().clock().confirmQuit());
    EXPECT_TRUE(rig->dialogs.asked.isEmpty());
}

TEST_F(AutosaveFailure, ClosingRetriesTheAutosaveBeforeAsking)
{
    startedMatch();
    ASSERT_TRUE(QDir().mkpath(autosave()));
    st().autosave().persistState();
    ASSERT_TRUE(st().state().autosaveWarning);
    // The obstacle is gone but nothing has been saved yet. No persistState() follows, so the file
    // found below was written by confirmQuit() itself.
    ASSERT_TRUE(QDir(autosave()).removeRecursively());
    EXPECT_TRUE(st().clock().confirmQuit());
    EXPECT_TRUE(rig->dialogs.asked.isEmpty());
    EXPECT_TRUE(QFileInfo(autosave()).isFile());
    EXPECT_FALSE(st().state().autosaveWarning);
}

TEST_F(AutosaveFailure, AFullDiskIsSaidInTheCoachsWords)
{
    const QString disk = m_tmp.filePath(QStringLiteral("small"));
    if (const QString why = mountSmallDisk(disk, "size=64k"); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    restartOn(disk);
    const QString file = disk + QStringLiteral("/Velorix/autosave_match.json");
    st().autosave().persistState();
    // The bytes of a good autosave, kept to prove that a failed write leaves the old file intact.
    // If they were empty, the comparison below would prove nothing.
    const QByteArray before = readWholeFile(file).value_or(QByteArray());
    ASSERT_FALSE(before.isEmpty());

    const QString filler = disk + QStringLiteral("/filler");
    {
        // Unbuffered, down to the last byte: not even a small autosave fits afterwards.
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Blocks of 4096 bytes go in until one is refused or cut short, at most 16 full ones on 64
        // KiB, then single bytes take up what is left. A short count or -1 from write() ends each
        // pass.
        for (const qint64 chunk : {4096, 1})
            while (f.write(QByteArray(chunk, 'x')) == chunk) {
            }
    }
    // One more event makes the next autosave differ from the earlier one, which the last check
    // relies on.
    s().events.append(goalEvent(kTeamHome, 9, 140000));
    st().autosave().persistState();
    EXPECT_EQ(st().state().autosaveWarning, kFailed + QStringLiteral("disque plein"));
    EXPECT_EQ(readWholeFile(file), before); // the last good autosave, whole

    ASSERT_TRUE(QFile::remove(filler));
    st().autosave().persistState();
    EXPECT_FALSE(st().state().autosaveWarning);
    EXPECT_NE(readWholeFile(file), before);
}

TEST_F(AutosaveFailure, AVoiceNoteOnAFullDiskIsSaidAndTheLabelIsWrittenLater)
{
    const QString disk = m_tmp.filePath(QStringLiteral("small"));
    if (const QString why = mountSmallDisk(disk, "size=64k"); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    restartOn(disk);
    FakeVideoPlayer &player = rig->openVideoAt(1000);
    // The notes folder is made while there is room, so that the failure met later is that of the
    // note's file and not of its folder.
    const QString notes = st().autosave().appDataDir().audioNotesPath();
    ASSERT_TRUE(QDir().mkpath(notes));
    const QString filler = disk + QStringLiteral("/filler");
    const auto fillDisk = [&filler] {
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        for (const qint64 chunk : {4096, 1})
            while (f.write(QByteArray(chunk, 'x')) == chunk) {
            }
    };
    const QString diskFull =
        QStringLiteral("\u26A0\uFE0F La note vocale n'a pas pu \u00eatre \u00e9crite (disque plein ?) : "
                       "elle n'a pas \u00e9t\u00e9 gard\u00e9e.");
    fillDisk();

    std::optional<QString> said;
    // Plays the coach in the naming dialog: starts and stops a note, keeps the failure that was
    // reported, and types a label all the same. The sequence must be kept with its name and
    // without a note.
    rig->voiceNotes.onNameSequence = [&](VoiceNoteRecording &note) {
        note.toggleRecording();
        note.toggleRecording();
        said = note.failure();
        return VoiceNoteDialogs::SequenceName{QStringLiteral("Zone 3"), {}};
    };
    // Two presses make one sequence, here from 1000 to 5000 ms.
    st().sequences().toggleSequenceMarker();
    player.setPosition(5000);
    st().sequences().toggleSequenceMarker();
    EXPECT_EQ(said, diskFull) << "said as the disk's, not the microphone's";
    ASSERT_EQ(s().sequences.size(), 1);
    EXPECT_EQ(s().sequences[0].audioNotePath, std::nullopt);
    EXPECT_TRUE(QDir(notes).entryList(QDir::Files).isEmpty()) << "no empty note file left";
    const QString labels = st().sequences().sequenceLabelsFile();
    EXPECT_FALSE(QFileInfo::exists(labels));

    // Room again: the label typed meanwhile is written at the next sequence.
    ASSERT_TRUE(QFile::remove(filler));
    // This time the dialog is cancelled, so "Zone 3" can only come from the first sequence: labels
    // that could not be written are held until a write succeeds.
    rig->voiceNotes.onNameSequence = [](VoiceNoteRecording &) { return std::nullopt; };
    st().sequences().toggleSequenceMarker();
    player.setPosition(9000);
    st().sequences().toggleSequenceMarker();
    EXPECT_TRUE(readWholeFile(labels).value_or(QByteArray()).contains("Zone 3"));

    // The disk fills while a note is recorded: its end cannot be written, and the file goes.
    const std::unique_ptr<VoiceNoteRecording> note = st().voiceNotes().newSequenceRecording();
    // The recording starts while there is room, so the failure can only show once the disk is
    // full.
    note->toggleRecording();
    ASSERT_TRUE(note->recording());
    fillDisk();
    note->toggleRecording();
    EXPECT_EQ(note->failure(), diskFull);
    // No path is returned after a failure, so no sequence can point to a note file that was
    // removed.
    EXPECT_EQ(note->finish(), std::nullopt);
    EXPECT_TRUE(QDir(notes).entryList(QDir::Files).isEmpty());
}

TEST_F(AutosaveFailure, AReadOnlyDiskIsSaidInTheCoachsWords)
{
    const QString disk = m_tmp.filePath(QStringLiteral("small"));
    if (const QString why = mountSmallDisk(disk, "size=256k"); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    restartOn(disk);
    // A remount changes the flags of the mount that is already there, so source and type can be
    // null. It comes after restartOn(), which still has to create the data folder.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    st().autosave().persistState();
    EXPECT_EQ(st().state().autosaveWarning, kFailed + QStringLiteral("disque en lecture seule"));
}

// Leaves the folder unresolved, because the test has to block the path first and look at the
// result of initAppDir() itself.
class DataFolderFailure : public StorageTest {
    bool resolveAppDir() const override { return false; }
};

TEST_F(DataFolderFailure, ADataFolderThatCannotBeMadeIsSaidAndTheMatchGoesSomewherePrivate)
{
    // A file where the data folder's parent should be.
    const QString blocked = m_tmp.filePath(QStringLiteral("blocked"));
    // No folder can be made below a plain file, not even by root, whom permission bits would not
    // stop.
    ASSERT_TRUE(writeFileAtomically(blocked, "x"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked + QStringLiteral("/share")));
    rig = std::make_unique<Rig>();

    EXPECT_FALSE(st().autosave().initAppDir());
    ASSERT_TRUE(st().state().autosaveWarning);
    const QString warning = *st().state().autosaveWarning;
    const QString fallback = st().autosave().appDataDir().path();
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Dossier de donn\u00e9es impossible \u00e0 cr\u00e9er : ") + blocked))
        << warning.toStdString();
    // The warning names the folder used instead, so that the coach can find the match again.
    EXPECT_TRUE(warning.contains(fallback)) << warning.toStdString();
    EXPECT_NE(QDir::cleanPath(fallback), QDir::cleanPath(QDir::tempPath()));
    // Keeps only the rights of the group and of others, and expects none of them: the owner alone
    // may enter or read the folder.
    EXPECT_EQ(QFileInfo(fallback).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther |
                                                   QFile::ExeGroup | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    startedMatch();
    st().autosave().persistState();
    EXPECT_TRUE(QFileInfo(fallback + QStringLiteral("/autosave_match.json")).isFile());
    EXPECT_EQ(st().state().autosaveWarning, warning); // still said: the folder is a temporary one
    QDir(fallback).removeRecursively();
}

} // namespace
} // namespace velorix::testing
