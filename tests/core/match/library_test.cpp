// SPDX-License-Identifier: GPL-3.0-or-later
// The match library: saving, listing, renaming, deleting and importing entries.

#include "core/export/exchange.h"
#include "core/storage/match_library.h"
#include "core/storage/received_match.h"
#include "storage_fixture.h"

namespace velorix::testing {
namespace {

// Drives the match library through its public calls and checks the files it leaves, the state it
// sets and the messages or questions it raises. Entries come from a real save or are planted
// straight on disk by the helpers, which is how damaged, foreign or misnamed ones get in without
// passing the library's own checks. The fixture's rig supplies the clock, dialogs, messages and
// screen. The clock moves only when a test advances it, so a test sets the time before the save
// whose identifier or date it then checks, and sets a dialog's answer before the import that may
// ask.
class LibraryTest : public StorageTest {
protected:
    // Starts from the full snapshot fixture, so an entry can be restored as well as listed; only
    // the identifier and the save date are set here.
    Json entry(const QString &id, const QString &savedAt)
    {
        Json j = loadFixture(QStringLiteral("snapshot_current.json"));
        j["savedMatchId"] = toJsonText(id);
        j["savedAt"] = toJsonText(savedAt);
        return j;
    }
    void putEntry(const QString &file, const Json &j)
    {
        // Planting can come before any save, so the folder may not exist yet; mkpath also succeeds
        // when it does.
        QDir().mkpath(appDir() + QStringLiteral("/saved_matches"));
        writeJson(appDir() + QStringLiteral("/saved_matches/") + file, j);
    }
    // Keeps the order the library returns, so a comparison with an expected list checks sorting
    // and filtering at once.
    QStringList listedIds()
    {
        QStringList ids;
        for (const LibraryEntry &e : st().library().listSavedMatches())
            ids << e.savedMatchId;
        return ids;
    }
};

TEST_F(LibraryTest, UserSaveSkipsEmptyMatchesAndReportsTheOutcome)
{
    // No match has started at this point, so this covers the other reason for skipping: nothing is
    // written and nothing is shown.
    st().library().saveCurrentMatchToLibrary();
    s().matchStarted = true;
    st().library().saveCurrentMatchToLibrary(); // started, no event, 0 - 0
    EXPECT_TRUE(libraryFiles().isEmpty());
    EXPECT_TRUE(rig->messages.shown.empty());

    s().awayScore = 1; // a score alone is worth saving
    st().library().saveCurrentMatchToLibrary();
    ASSERT_EQ(libraryFiles(), QStringList{QStringLiteral("match_1767225600000.json")});
    EXPECT_EQ(st().state().savedMatchId, QStringLiteral("match_1767225600000"));
    ASSERT_EQ(rig->messages.shown.size(), 1u);
    EXPECT_EQ(rig->messages.shown[0].text, QStringLiteral("Match sauvegardé dans « Mes matchs »."));
    EXPECT_EQ(rig->messages.shown[0].durationMs, 2000);

    // The next save goes to the same entry.
    rig->clock.ms += 120000;
    // Passing true saves silently: the message count stays at 1. The clock has moved by two
    // minutes, so a new identifier would have left a second file; the single file shows that the
    // state's savedMatchId was reused.
    st().library().saveCurrentMatchToLibrary(true);
    EXPECT_EQ(libraryFiles().size(), 1);
    EXPECT_EQ(rig->messages.shown.size(), 1u);

    // A library folder that cannot be written: the identifier stays, the user is told.
    QDir(appDir() + QStringLiteral("/saved_matches")).removeRecursively();
    // A plain file now holds the folder's name, so the folder can't be created again and the save
    // has to fail.
    ASSERT_TRUE(writeFileAtomically(appDir() + QStringLiteral("/saved_matches"), "a file in the way"));
    st().library().saveCurrentMatchToLibrary();
    EXPECT_EQ(st().state().savedMatchId, QStringLiteral("match_1767225600000"));
    EXPECT_EQ(rig->messages.shown.back().text, QStringLiteral("La sauvegarde a échoué."));
    EXPECT_EQ(rig->messages.shown.back().durationMs, 2000);
}

TEST_F(LibraryTest, ANameGivenToAnEntrySurvivesLaterSaves)
{
    startedMatch();
    // With nullopt the library chooses the identifier and returns it; later saves must pass that
    // identifier back to reach the same entry.
    const auto id = st().library().saveMatchToLibrary(std::nullopt);
    ASSERT_TRUE(id);
    Json saved = readJson(libraryFile(*id));
    EXPECT_EQ(saved["savedMatchId"], id->toStdString());
    EXPECT_TRUE(saved["label"].is_null());
    // Copied out now because `saved` is read again after the second save, and the creation date
    // must be compared across the two.
    const Json createdAt = saved["createdAt"];
    EXPECT_EQ(createdAt, isoLocalDateTime(rig->clock.nowLocal()).toStdString());
    // library keys come after the snapshot's own
    auto it = saved.end();
    // The iterator walks backwards from the end, one key per line, so these four checks depend on
    // their order. lastLocalVideoPath is the snapshot's last key, and the three library keys
    // follow it.
    EXPECT_EQ((--it).key(), "createdAt");
    EXPECT_EQ((--it).key(), "label");
    EXPECT_EQ((--it).key(), "savedMatchId");
    EXPECT_EQ((--it).key(), "lastLocalVideoPath");

    ASSERT_TRUE(st().library().renameSavedMatch(*id, QStringLiteral("Orvane – Rivals, J5")));
    rig->clock.ms += 120000;
    s().homeScore = 2;
    // The save rewrites the snapshot but carries over what only the entry on disk knows. The score
    // becomes 2 and savedAt moves on two minutes, while label and createdAt stay as they were.
    ASSERT_EQ(st().library().saveMatchToLibrary(id), id); // the periodic save, two minutes later

    saved = readJson(libraryFile(*id));
    EXPECT_EQ(saved["label"], "Orvane – Rivals, J5");
    EXPECT_EQ(saved["createdAt"], createdAt);
    EXPECT_EQ(saved["homeScore"], 2);
    EXPECT_EQ(saved["savedAt"], isoLocalDateTime(rig->clock.nowLocal()).toStdString());

    // An empty label is stored as given.
    ASSERT_TRUE(st().library().renameSavedMatch(*id, QString()));
    // An empty string, not the null that an entry never named holds.
    EXPECT_EQ(readJson(libraryFile(*id))["label"], "");
    // Renaming needs an existing entry: an unknown identifier gives false.
    EXPECT_FALSE(st().library().renameSavedMatch(QStringLiteral("match_404"), QStringLiteral("x")));
}

TEST_F(LibraryTest, ADamagedEntryIsKeptAsideBeforeBeingSavedOver)
{
    startedMatch();
    s().savedMatchId = QStringLiteral("match_5");
    QDir().mkpath(appDir() + QStringLiteral("/saved_matches"));
    // Cut off in the middle of the array, so it can't be parsed and has no label or creation date
    // to carry over.
    ASSERT_TRUE(writeFileAtomically(libraryFile(QStringLiteral("match_5")), "{\"database\": [ truncated"));

    // Unreadable old content doesn't make the save fail: the same identifier comes back and the
    // new match takes its file.
    ASSERT_EQ(st().library().saveMatchToLibrary(s().savedMatchId), QStringLiteral("match_5"));
    EXPECT_EQ(readJson(libraryFile(QStringLiteral("match_5")))["homeScore"], 1);
    // The part after "damaged-" is left to a wildcard; the test relies only on the prefix and the
    // extension.
    const QStringList aside = QDir(appDir() + QStringLiteral("/saved_matches"))
                                  .entryList({QStringLiteral("match_5.damaged-*.json")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    // The copy set aside must hold the old bytes unchanged, so that whatever is left in them can
    // still be recovered.
    EXPECT_EQ(readWholeFile(appDir() + QStringLiteral("/saved_matches/") + aside[0]),
              QByteArray("{\"database\": [ truncated"));
}

TEST_F(LibraryTest, ListingIsNewestFirstAndSkipsWhatIsNotAnEntry)
{
    putEntry(QStringLiteral("match_1.json"),
             entry(QStringLiteral("match_1"), QStringLiteral("2026-01-10T10:00:00.000")));
    putEntry(QStringLiteral("match_3.json"),
             entry(QStringLiteral("match_3"), QStringLiteral("2026-03-01T09:00:00.000")));
    // Without savedAt the entry is sorted by createdAt: its February date puts match_2 between
    // match_3 (March) and match_1 (January).
    Json noSavedAt = entry(QStringLiteral("match_2"), {});
    noSavedAt.erase("savedAt");
    noSavedAt["createdAt"] = "2026-02-01T09:00:00.000";
    putEntry(QStringLiteral("match_2.json"), noSavedAt);
    // Has the latest date, so it would come first if it were listed. Its absence from the expected
    // list shows that the upper-case extension is not accepted.
    putEntry(QStringLiteral("match_4.JSON"),
             entry(QStringLiteral("match_4"), QStringLiteral("2026-04-01T09:00:00.000")));
    // Valid JSON but not an object, then a file that doesn't parse, then a folder with a matching
    // name: each is passed over without stopping the listing.
    putEntry(QStringLiteral("array.json"), Json::array({1, 2}));
    ASSERT_TRUE(writeFileAtomically(appDir() + QStringLiteral("/saved_matches/broken.json"), "{\"savedAt\":"));
    QDir().mkpath(appDir() + QStringLiteral("/saved_matches/folder.json"));

    EXPECT_EQ(listedIds(),
              (QStringList{QStringLiteral("match_3"), QStringLiteral("match_2"), QStringLiteral("match_1")}));
}

TEST_F(LibraryTest, ImportingOnesOwnExportIsRecognised)
{
    startedMatch();
    const auto id = st().library().saveMatchToLibrary(std::nullopt);
    ASSERT_TRUE(id);
    // The stored file's own bytes serve as the export, so the identifier inside is one this
    // library already holds.
    const QByteArray exported = *readWholeFile(libraryFile(*id));
    const ReceivedMatch received = readReceivedMatch(exported);
    ASSERT_TRUE(received.document);

    // "Garder les deux": a second entry; "Remplacer": the same one, rewritten.
    rig->clock.ms += 1000;
    rig->dialogs.replaceImportedAnswer = false;
    const auto kept = st().library().saveImportedMatch(*received.document);
    ASSERT_TRUE(kept);
    EXPECT_NE(*kept, *id);
    EXPECT_EQ(rig->dialogs.asked, QStringList{QStringLiteral("replaceImported")});
    // Removed so that the replacement below can be checked against a library holding just the
    // original entry.
    QFile::remove(libraryFile(*kept));

    rig->clock.ms += 1000;
    rig->dialogs.replaceImportedAnswer = true;
    EXPECT_EQ(st().library().saveImportedMatch(*received.document), id);
    EXPECT_EQ(libraryFiles(), QStringList{*id + QStringLiteral(".json")});
    // The replaced entry takes the time of the import as its save date, not the one in the
    // received file.
    EXPECT_EQ(readJson(libraryFile(*id))["savedAt"], isoLocalDateTime(rig->clock.nowLocal()).toStdString());

    // Another coach's match (an identifier this library does not hold) goes in without a question.
    Json foreign = decodeJson(exported);
    foreign["savedMatchId"] = "match_42";
    ASSERT_TRUE(st().library().saveImportedMatch(*readReceivedMatch(encodeCompact(foreign)).document));
    // Still the two questions from the earlier imports; this one added an entry but asked nothing.
    EXPECT_EQ(rig->dialogs.asked.size(), 2);
    EXPECT_EQ(libraryFiles().size(), 2);
}

TEST_F(LibraryTest, DeletingReportsSuccessAlsoWhenNothingIsLeft)
{
    putEntry(QStringLiteral("match_1.json"),
             entry(QStringLiteral("match_1"), QStringLiteral("2026-01-10T10:00:00.000")));
    EXPECT_TRUE(st().library().deleteSavedMatch(QStringLiteral("match_1")));
    EXPECT_TRUE(libraryFiles().isEmpty());
    // The file is already gone, yet the result is true: what counts is that the entry no longer
    // exists. Renaming, by contrast, fails on a missing entry.
    EXPECT_TRUE(st().library().deleteSavedMatch(QStringLiteral("match_1")));
}

TEST_F(LibraryTest, IdentifiersNeverReachOutsideTheLibraryFolder)
{
    // A file one level up, named as a crafted identifier would point at it.
    const QString victim = appDir() + QStringLiteral("/victim.json");
    writeJson(victim, entry(QStringLiteral("victim"), QStringLiteral("2026-01-01T00:00:00.000")));
    const QByteArray before = *readWholeFile(victim);
    // Puts a match in progress, so the refused saves below are down to the identifier and not to
    // having nothing to save.
    startedMatch();

    // Covers both slash styles, a subfolder, the bare parent and the empty string. An empty
    // identifier is refused, unlike nullopt, which asks for a new one.
    for (const QString &id : {QStringLiteral("../victim"), QStringLiteral("..\\victim"), QStringLiteral("sub/x"),
                              QStringLiteral(".."), QString()}) {
        EXPECT_FALSE(isPlainLibraryId(id)) << id.toStdString();
        EXPECT_FALSE(st().library().deleteSavedMatch(id)) << id.toStdString();
        EXPECT_FALSE(st().library().renameSavedMatch(id, QStringLiteral("pwned"))) << id.toStdString();
        EXPECT_FALSE(st().library().saveMatchToLibrary(id)) << id.toStdString();
    }
    EXPECT_EQ(readWholeFile(victim), before);
    EXPECT_TRUE(isPlainLibraryId(QStringLiteral("match_1767225600000")));

    // An entry carrying a crafted identifier reopens as a match without one, so its next
    // save makes a fresh entry inside the library.
    Json crafted = entry(QStringLiteral("../victim"), QStringLiteral("2026-01-01T00:00:00.000"));
    st().library().reopenSavedMatch(asLibraryEntry(crafted), false);
    EXPECT_EQ(st().state().savedMatchId, std::nullopt);
    // With no identifier in the state, the save makes one from the rig's unmoved clock, hence the
    // file name expected below.
    st().library().saveCurrentMatchToLibrary(true);
    EXPECT_EQ(readWholeFile(victim), before);
    EXPECT_EQ(libraryFiles(), QStringList{QStringLiteral("match_1767225600000.json")});
}

TEST_F(LibraryTest, ReopeningMakesTheEntryTheMatchInProgress)
{
    const Json e = entry(QStringLiteral("match_7"), QStringLiteral("2026-01-10T10:00:00.000"));
    st().library().reopenSavedMatch(asLibraryEntry(e), false);
    EXPECT_TRUE(st().state().matchStarted);
    EXPECT_EQ(st().state().events.size(), 4);
    EXPECT_EQ(st().state().savedMatchId, QStringLiteral("match_7"));
    EXPECT_TRUE(st().library().libraryAutosaveRunning());
    EXPECT_FALSE(QFileInfo::exists(autosave())); // the next change writes it
    EXPECT_EQ(rig->analysis.opened, 0);

    // "Ouvrir l'analyse": the analysis screen comes after the next frame, and only while the
    // live screen is still shown.
    st().library().reopenSavedMatch(asLibraryEntry(e), true);
    EXPECT_EQ(rig->analysis.opened, 0);
    rig->screen.runFrame();
    EXPECT_EQ(rig->analysis.opened, 1);
    st().library().reopenSavedMatch(asLibraryEntry(e), true);
    // Hidden after the request but before the frame runs, so the pending opening is dropped and
    // the count stays at 1.
    rig->screen.shown = false;
    rig->screen.runFrame();
    EXPECT_EQ(rig->analysis.opened, 1);

    // An entry that cannot be restored changes nothing and says so.
    Rig fresh;
    // A separate rig, because the first one already holds a reopened match and couldn't show that
    // nothing changed.
    ASSERT_TRUE(fresh.state->autosave().initAppDir());
    Json bad = e;
    // One event with a fractional timestamp is enough for the whole entry to be turned down,
    // rather than restored without that event.
    bad["database"][0]["timestampMs"] = 1.5;
    fresh.state->library().reopenSavedMatch(asLibraryEntry(bad), true);
    EXPECT_FALSE(fresh.state->state().matchStarted);
    EXPECT_FALSE(fresh.state->library().libraryAutosaveRunning());
    ASSERT_EQ(fresh.messages.shown.size(), 1u);
}

TEST_F(LibraryTest, ImportingTheSameFileTwiceMakesTwoEntries)
{
    Json received = entry(QStringLiteral("match_1"), QStringLiteral("2020-01-01T00:00:00.000"));
    received["label"] = "Reçu de Paul";
    const ReceivedCheck check = checkReceivedMatch(encodeCompact(received));
    ASSERT_TRUE(check.document);
    const auto first = st().library().saveImportedMatch(*check.document);
    const auto second = st().library().saveImportedMatch(*check.document); // same millisecond on the clock
    ASSERT_TRUE(first && second);
    // The clock hasn't moved between the two imports, so the time alone can't tell them apart; the
    // library still has to give the second its own identifier, or it would overwrite the first.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(libraryFiles().size(), 2);

    // Reads the second entry, the one that had to avoid a clash: its identifier and save date are
    // replaced on import, while the label and unknown keys come through.
    const Json stored = readJson(libraryFile(*second));
    EXPECT_EQ(stored["savedMatchId"], second->toStdString());
    EXPECT_EQ(stored["savedAt"], isoLocalDateTime(rig->clock.nowLocal()).toStdString());
    EXPECT_EQ(stored["label"], "Reçu de Paul");
    EXPECT_EQ(stored["keyFromANewerVersion"], received["keyFromANewerVersion"]); // kept as received
    // Well-formed JSON is not enough: a received match must be an object, so an array gives no
    // document.
    EXPECT_FALSE(checkReceivedMatch(encodeCompact(Json::array())).document);
}

} // namespace
} // namespace velorix::testing
