// SPDX-License-Identifier: GPL-3.0-or-later
// Launching a match, the autosave, and the recovery offer at start-up, driven through the
// fake dialogs.

#include "storage_fixture.h"

namespace velorix::testing {
namespace {

// Exercises the life of a match on disk: launching writes an autosave, saving or ending puts an
// entry in the library, and start-up offers back what was left behind. Tests plant files, preload
// answers in the rig's fake dialogs, call the store, then compare the questions asked, the state
// and the files remaining. State lives in the rig while files outlive it, so replacing the rig
// mimics a restart, and a clean case also needs the data folder emptied. FlowTest begins with the
// folder resolved, whereas StartupTest leaves that to startup() and runs the first frame by hand.
class FlowTest : public StorageTest {
protected:
    // The library holds one match of ORVANE against rivals, as typed on another day.
    void libraryHoldsOrvaneRivals()
    {
        // The names are stored in different letter cases on purpose, so a match found later shows
        // that the comparison ignores case.
        Json j = loadFixture(QStringLiteral("snapshot_current.json"));
        j["homeName"] = "ORVANE";
        j["opponentName"] = "rivals";
        // Same id as the file name, because overwriting takes the library id from this field and
        // not from the file name.
        j["savedMatchId"] = "match_5";
        QDir().mkpath(appDir() + QStringLiteral("/saved_matches"));
        writeJson(libraryFile(QStringLiteral("match_5")), j);
    }
    // ASSERT_TRUE in a helper only leaves the helper. If the write fails, the failure is recorded
    // but the calling test carries on.
    void writeAutosave(const QByteArray &bytes) { ASSERT_TRUE(writeFileAtomically(autosave(), bytes)); }
};

TEST_F(FlowTest, LaunchWithoutDuplicateStartsAFreshEntryAndWritesTheAutosave)
{
    libraryHoldsOrvaneRivals();
    // Empty fields mean MON ÉQUIPE / ADVERSAIRE, which never match names stored empty either.
    Json emptyNames = loadFixture(QStringLiteral("snapshot_current.json"));
    emptyNames["homeName"] = "";
    emptyNames["opponentName"] = "";
    // A second entry under its own name, so the launch is checked against both a named match and
    // one with empty names.
    writeJson(libraryFile(QStringLiteral("match_6")), emptyNames);

    st().library().launchMatch();
    EXPECT_TRUE(rig->dialogs.asked.filter(QStringLiteral("duplicate:")).isEmpty());
    EXPECT_TRUE(st().state().matchStarted);
    // No library id yet: launching alone creates no entry, and the id comes with the first save to
    // the library.
    EXPECT_EQ(st().state().savedMatchId, std::nullopt);
    EXPECT_TRUE(st().library().libraryAutosaveRunning());
    const Json saved = readJson(autosave());
    EXPECT_EQ(saved["isMatchStarted"], true);
    EXPECT_EQ(saved["database"].size(), 0u);
}

TEST_F(FlowTest, LaunchWithADuplicateFollowsTheAnswer)
{
    // One row per answer to the duplicate question. libraryId is the id expected straight after
    // launch, filesAfterSave the library's listing once a save has been forced.
    struct Case {
        DuplicateAnswer answer;
        bool started;
        std::optional<QString> libraryId;
        QStringList filesAfterSave;
    };
    // Cancel still lists match_5 alone because the later save has no started match to write.
    // CreateNew also launches without an id, and its save adds a second file, which sorts first
    // since "1" comes before "5". Overwrite adopts match_5 at launch, so the save lands in the
    // same file.
    const Case cases[] = {
        {DuplicateAnswer::Cancel, false, std::nullopt, {QStringLiteral("match_5.json")}},
        {DuplicateAnswer::CreateNew,
         true,
         std::nullopt,
         {QStringLiteral("match_1767225600000.json"), QStringLiteral("match_5.json")}},
        {DuplicateAnswer::Overwrite, true, QStringLiteral("match_5"), {QStringLiteral("match_5.json")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Files would otherwise carry over from the previous answer. The folder goes first, then a
        // new rig drops the old state, and initAppDir() has to run again because the new rig has
        // not resolved its folder.
        QDir(appDir()).removeRecursively();
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(st().autosave().initAppDir());
        libraryHoldsOrvaneRivals();
        // Typed "Orvane" and " Rivals" against stored "ORVANE" and "rivals": they meet only once
        // trimmed and upper-cased, which gives the ORVANE|RIVALS expected in the question.
        st().setup().setHomeNameField(QStringLiteral("Orvane"));
        st().setup().setAwayNameField(QStringLiteral(" Rivals"));
        rig->dialogs.duplicateAnswer = c.answer;

        st().library().launchMatch();
        EXPECT_EQ(rig->dialogs.asked.filter(QStringLiteral("duplicate:")),
                  QStringList{QStringLiteral("duplicate:ORVANE|RIVALS")});
        EXPECT_EQ(st().state().matchStarted, c.started);
        EXPECT_EQ(st().state().savedMatchId, c.libraryId);
        EXPECT_EQ(QFileInfo::exists(autosave()), c.started);
        EXPECT_EQ(st().library().libraryAutosaveRunning(), c.started);

        // One goal gives the match something to save. It is set after a Cancel too, to show that
        // nothing is written when no match started.
        s().events = {goalEvent(kTeamHome, 7, 1000)};
        st().library().saveCurrentMatchToLibrary(true);
        EXPECT_EQ(libraryFiles(), c.filesAfterSave);
        if (c.answer == DuplicateAnswer::Overwrite) {
            // The file list alone cannot tell a rewritten match_5 from an untouched one, so the
            // single goal is looked up inside it.
            EXPECT_EQ(readJson(libraryFile(QStringLiteral("match_5")))["database"].size(), 1u);
        }
    }
}

TEST_F(FlowTest, OverwritingAnEntryWhoseIdIsNotAPlainNameMakesANewEntry)
{
    // A received or hand-edited entry may carry any text as its identifier; taken as the
    // library id it would make every later save fail, and the match would be lost at its end.
    libraryHoldsOrvaneRivals();
    Json entry = readJson(libraryFile(QStringLiteral("match_5")));
    // Only the identifier inside the file changes. The file keeps its name, so the entry is still
    // found as a duplicate.
    entry["savedMatchId"] = "../x";
    writeJson(libraryFile(QStringLiteral("match_5")), entry);
    st().setup().setHomeNameField(QStringLiteral("Orvane"));
    st().setup().setAwayNameField(QStringLiteral("Rivals"));
    rig->dialogs.duplicateAnswer = DuplicateAnswer::Overwrite;

    st().library().launchMatch();
    ASSERT_TRUE(st().state().matchStarted);
    // The Overwrite answer is accepted and the match starts, but the unusable id is dropped, so
    // the match is treated as a new one.
    EXPECT_EQ(st().state().savedMatchId, std::nullopt);
    s().events = {goalEvent(kTeamHome, 7, 1000)};
    s().homeScore = 1;
    st().clock().endMatch();
    // Ending the match saved it under a fresh id, and the entry with the odd identifier was left
    // in place.
    EXPECT_EQ(libraryFiles(),
              (QStringList{QStringLiteral("match_1767225600000.json"), QStringLiteral("match_5.json")}));
    EXPECT_FALSE(QFileInfo::exists(autosave())); // saved, so the autosave could go
}

TEST_F(FlowTest, StartUpClearsWhatInterruptedWritesLeftBehind)
{
    QDir().mkpath(appDir() + QStringLiteral("/saved_matches"));
    // A leftover in each folder, named as the target file plus a dot and six random characters.
    // Neither name ends in .json, so a search by that extension would miss them.
    writeJson(appDir() + QStringLiteral("/autosave_match.json.Ab12Cd"), Json::object());
    writeJson(libraryFile(QStringLiteral("match_5")) + QStringLiteral(".x9Y8z7"), Json::object());
    // No frame is run afterwards: the clearing happens within startup() itself.
    st().startup();
    EXPECT_TRUE(appDirFiles().isEmpty());
    EXPECT_TRUE(libraryFiles().isEmpty());
}

TEST_F(FlowTest, AutosaveHoldsTheMatchAsOfTheLastChange)
{
    st().autosave().persistState();
    EXPECT_FALSE(QFileInfo::exists(autosave())); // nothing before the match starts
    startedMatch();
    // Called directly, so the test does not depend on a timer. The values below are those of the
    // match set up by startedMatch().
    st().autosave().persistState();
    const Json saved = readJson(autosave());
    EXPECT_EQ(saved["homeScore"], 1);
    EXPECT_EQ(saved["database"].size(), 2u);
    EXPECT_EQ(saved["matchDurationMs"], 131000);
    EXPECT_EQ(appDirFiles(), QStringList{QStringLiteral("autosave_match.json")}); // no temporary left over
}

// One autosave and what should become of it. fileStays concerns the file at its usual path and
// movedAside a renamed copy, so a damaged file has false for the first and true for the second.
// When both are false the file has been deleted, or never existed.
struct RecoveryCase {
    const char *name;
    QByteArray file; // empty: no autosave at all
    bool shown;
    // Loaded into the dialog before the check, and without effect in rows where no question is
    // expected.
    bool answer;
    QString asked; // the dialog text, or empty when no dialog is expected
    bool fileStays;
    bool movedAside;
    bool restored;
};

// Deliberately untidy but readable: the home score is under "orvaneScore", the home name has stray
// spaces and lower case, and the opponent is empty. It must still be offered and restored.
const QByteArray kInterrupted =
    R"({"isMatchStarted":true,"orvaneScore":3,"awayScore":1,"homeName":"  orvane ",)"
    R"("opponentName":"","homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],)"
    R"("database":[{"timestampMs":1000,"team":"HOME","playerNumber":7,"actionTitle":"🟢 But"}]})";
// Follows from the bytes above: "  orvane " becomes ORVANE, the empty opponent becomes ADVERSAIRE,
// the scores read 3 - 1, and the one event gives "1 action(s)".
const QString kInterruptedText =
    QStringLiteral("Une sauvegarde automatique a été trouvée :\n  ORVANE  3 - 1 ADVERSAIRE, "
                   "1 action(s) enregistrée(s).\n\nVeux-tu reprendre ce match ?");

TEST_F(FlowTest, RecoveryOfferCoversEveryKindOfAutosave)
{
    // The flag must be a real boolean: the text "yes" counts as not started. replace() changes
    // nothing when its search text is absent, so these variants depend on the exact spelling in
    // kInterrupted.
    QByteArray notStarted = kInterrupted;
    notStarted.replace("\"isMatchStarted\":true", "\"isMatchStarted\":\"yes\"");
    const QByteArray empty = R"({"isMatchStarted":true,"homeScore":0,"homeRoster":[],"homeGoalies":[],"awayRoster":[],)"
                             R"("awayGoalies":[],"database":[]})";
    // A timestamp written as 1000.0 is a floating-point number, not an integer, which is enough to
    // make the event unreadable. The whole file is then set aside instead of being restored
    // without that event.
    QByteArray badEvent = kInterrupted;
    badEvent.replace("\"timestampMs\":1000", "\"timestampMs\":1000.0");

    // Three outcomes for a file. With nothing worth offering, or once refused, it is deleted. If
    // the screen is gone nobody could answer, so it stays for the next start, as it does after a
    // resume, when it serves the running match. If it cannot be read, it is moved aside without a
    // question.
    const RecoveryCase cases[] = {
        {"no autosave", {}, true, true, {}, false, false, false},
        {"not started", notStarted, true, true, {}, false, false, false},
        {"empty 0-0", empty, true, true, {}, false, false, false},
        {"screen gone", kInterrupted, false, true, {}, true, false, false},
        {"resume", kInterrupted, true, true, kInterruptedText, true, false, true},
        {"ignore", kInterrupted, true, false, kInterruptedText, false, false, false},
        {"not JSON", "{\"isMatchStarted\":true,\"database\":[{\"times", true, true, {}, false, true, false},
        {"database not a list", R"({"isMatchStarted":true,"database":{}})", true, true, {}, false, true, false},
        {"event unreadable", badEvent, true, true, {}, false, true, false},
    };
    for (const RecoveryCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(appDir()).removeRecursively();
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(st().autosave().initAppDir());
        // An empty file would be a damaged autosave, not a missing one, so nothing is written for
        // that row.
        if (!c.file.isEmpty())
            writeAutosave(c.file);
        rig->screen.shown = c.shown;
        rig->dialogs.recoverAnswer = c.answer;

        st().library().checkForRecovery();

        const QStringList asked = rig->dialogs.asked.filter(QStringLiteral("recover:"));
        // The whole filtered list is compared, so a question asked twice fails as well as a
        // missing one.
        EXPECT_EQ(asked, c.asked.isEmpty() ? QStringList() : QStringList{QStringLiteral("recover:") + c.asked});
        EXPECT_EQ(QFileInfo::exists(autosave()), c.fileStays);
        const QStringList aside =
            QDir(appDir()).entryList({QStringLiteral("autosave_match.damaged-*.json")}, QDir::Files);
        EXPECT_EQ(aside.size(), c.movedAside ? 1 : 0);
        // The size check above does not stop the test, so the list is tested again before aside[0]
        // is read.
        if (c.movedAside && !aside.isEmpty()) {
            EXPECT_EQ(readWholeFile(QDir(appDir()).filePath(aside[0])), c.file); // kept byte for byte
        }
        EXPECT_EQ(st().state().matchStarted, c.restored);
        if (c.restored) {
            // The 3 was stored under "orvaneScore", so this also checks that the older key is read
            // on restore, not just in the dialog text.
            EXPECT_EQ(st().state().homeScore, 3);
            EXPECT_EQ(st().state().events.size(), 1);
            EXPECT_EQ(st().state().savedMatchId, std::nullopt); // it had not reached the library
            EXPECT_TRUE(st().library().libraryAutosaveRunning());
        }
    }
}

TEST_F(FlowTest, AnAutosaveHoldingOnlyTheCoachsVideoWorkIsOfferedBack)
{
    // No action and 0 - 0, but something made that cannot be made again.
    const QByteArray base = R"({"isMatchStarted":true,"homeScore":0,"awayScore":0,"homeRoster":[],"homeGoalies":[],)"
                            R"("awayRoster":[],"awayGoalies":[],"database":[])";
    const struct {
        const char *name;
        QByteArray extra;
    } cases[] = {
        {"an annotation",
         R"(,"annotations":[{"id":"ann_1","videoPositionMs":77000,"strokes":[{"type":"freehand","points":[)"
         R"({"x":0.3,"y":0.3},{"x":0.31,"y":0.35}],"colorValue":4293348412,"revealAtMs":null,"visibleForMs":null}]}])"},
        {"a sequence with its voice note",
         R"(,"sequences":[{"id":"seq_1","label":"Défense","note":null,"startMs":60000,"endMs":90000,)"
         R"("strokes":[],"audioNotePath":"/notes/note_1.m4a"}])"},
        {"a tied video", R"(,"lastLocalVideoPath":"/videos/match.mp4")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(appDir()).removeRecursively();
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(st().autosave().initAppDir());
        writeAutosave(base + c.extra + "}");
        rig->dialogs.recoverAnswer = true;
        st().library().checkForRecovery();
        EXPECT_EQ(rig->dialogs.asked.filter(QStringLiteral("recover:")).size(), 1);
        EXPECT_TRUE(st().state().matchStarted);
        EXPECT_TRUE(QFileInfo::exists(autosave()));
        // Going home keeps it in the library rather than dropping it with the autosave.
        st().library().saveCurrentMatchToLibrary(true);
        // Saving applies the same measure as the offer: with no action and no score, the coach's
        // work alone earns a library entry.
        EXPECT_EQ(libraryFiles().size(), 1);
    }
}

TEST_F(FlowTest, ADamagedAutosaveOutlivesTheNextMatch)
{
    // Cut off in the middle of an event, as an interrupted write would leave it.
    writeAutosave(QByteArray("{\"isMatchStarted\":true,\"database\":[{\"timestampMs\":1"));
    // Has to come before the launch. It renames the damaged file, which the new match's autosave
    // would otherwise replace at the same path.
    st().library().checkForRecovery();
    st().library().launchMatch();
    // The new match has its own autosave; the damaged one is still there to be rescued.
    EXPECT_EQ(readJson(autosave())["database"].size(), 0u);
    EXPECT_EQ(QDir(appDir()).entryList({QStringLiteral("autosave_match.damaged-*.json")}, QDir::Files).size(), 1);
}

// Returning false keeps the fixture from resolving the data folder, so startup() has to do it as
// in a real launch. Tests here create the folder themselves before planting files.
class StartupTest : public StorageTest {
    bool resolveAppDir() const override { return false; }
};

TEST_F(StartupTest, ResolvesTheFolderThenOffersRecoveryAfterTheFirstFrame)
{
    QDir().mkpath(appDir());
    ASSERT_TRUE(writeFileAtomically(appDir() + QStringLiteral("/autosave_match.json"), kInterrupted));
    ASSERT_TRUE(writeFileAtomically(appDir() + QStringLiteral("/home_team_name.txt"), "Orvane"));
    int changes = 0;
    // Connected before startup(), so changes signalled while the stored fields are loaded are
    // counted.
    QObject::connect(rig->state.get(), &MainScreenState::changed, [&] { ++changes; });
    rig->dialogs.recoverAnswer = true;

    st().startup();
    EXPECT_EQ(st().autosave().autosaveFile(), autosave());
    EXPECT_EQ(st().state().homeNameField, QStringLiteral("Orvane"));
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(rig->dialogs.asked.isEmpty()); // nothing before the first frame
    // Runs what startup() queued for after the first frame; the recovery question is part of that.
    rig->screen.runFrame();
    // Compared without a filter: the recovery offer is the only question of the whole start-up.
    EXPECT_EQ(rig->dialogs.asked, QStringList{QStringLiteral("recover:") + kInterruptedText});
    EXPECT_TRUE(st().state().matchStarted);
}

TEST_F(StartupTest, NothingStartsAMatchBeforeTheOfferIsAnswered)
{
    QDir().mkpath(appDir());
    ASSERT_TRUE(writeFileAtomically(autosave(), kInterrupted));
    st().startup();
    // A tap on "Lancer le match" as the screen comes up, before the offer shows.
    EXPECT_TRUE(st().library().startupOffersPending());
    st().library().launchMatch();
    EXPECT_FALSE(st().state().matchStarted);
    // A launch writes a fresh autosave at this path, so one accepted too early would have
    // destroyed the match still to be offered. Unchanged bytes show the tap was ignored entirely.
    EXPECT_EQ(readWholeFile(autosave()), kInterrupted);

    rig->screen.runFrame();
    EXPECT_EQ(rig->dialogs.asked.filter(QStringLiteral("recover:")).size(), 1);
    EXPECT_FALSE(st().library().startupOffersPending());
    st().library().launchMatch(); // answered: the setup screen works again
    EXPECT_TRUE(st().state().matchStarted);
}

TEST_F(StartupTest, MatchesSetAsideAreOfferedBack)
{
    // Readable, but not a started match, so it is not worth offering.
    QByteArray worthless = kInterrupted;
    worthless.replace("\"isMatchStarted\":true", "\"isMatchStarted\":false");
    for (const SetAsideAnswer answer : {SetAsideAnswer::Keep, SetAsideAnswer::Delete, SetAsideAnswer::Resume}) {
        SCOPED_TRACE(int(answer));
        QDir(appDir()).removeRecursively();
        QDir().mkpath(appDir());
        // The time in the name differs on purpose from the modification time set below. The
        // question shows 14 mars 2026, 15:04, so it takes its date from the file's modification
        // time.
        const QString aside = appDir() + QStringLiteral("/autosave_match.unsaved-20260101-120000.json");
        const QString empty = appDir() + QStringLiteral("/autosave_match.unsaved-20260101-110000.json");
        ASSERT_TRUE(writeFileAtomically(aside, kInterrupted));
        ASSERT_TRUE(writeFileAtomically(empty, worthless));
        QFile asideFile(aside);
        // setFileTime() needs an open file, and ReadWrite keeps the contents where WriteOnly alone
        // would empty them. It is closed before start-up, which may move or delete it.
        ASSERT_TRUE(asideFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(asideFile.setFileTime(QDateTime(QDate(2026, 3, 14), QTime(15, 4)), QFile::FileModificationTime));
        asideFile.close();
        rig = std::make_unique<Rig>();
        rig->dialogs.setAsideAnswer = answer;

        st().startup();
        rig->screen.runFrame();
        EXPECT_EQ(rig->dialogs.asked.filter(QStringLiteral("setAside:")),
                  QStringList{QStringLiteral("setAside:Un match non enregistré du 14 mars 2026, 15:04 a été mis de "
                                             "côté.")});
        EXPECT_FALSE(QFileInfo::exists(empty)); // nothing worth keeping: gone without a word
        // Gone after Delete because it was removed, and after Resume because it became the
        // autosave again.
        EXPECT_EQ(QFileInfo::exists(aside), answer == SetAsideAnswer::Keep);
        EXPECT_EQ(st().state().matchStarted, answer == SetAsideAnswer::Resume);
        if (answer == SetAsideAnswer::Resume) {
            EXPECT_EQ(readWholeFile(autosave()), kInterrupted); // back where a crash would look
            EXPECT_EQ(st().state().homeScore, 3);
            EXPECT_TRUE(st().library().libraryAutosaveRunning());
        }
        // Each of the three answers, Keep included, settles the offer, so launching is no longer
        // held back.
        EXPECT_FALSE(st().library().startupOffersPending());
    }
}

TEST_F(StartupTest, ACrashAfterTheSilentSaveLeavesOneEntry)
{
    // Done by hand because this fixture leaves the folder unresolved and startup() has not run
    // yet.
    ASSERT_TRUE(st().autosave().initAppDir());
    startedMatch();
    st().autosave().persistState();
    st().library().saveCurrentMatchToLibrary(true); // the periodic save
    // Copied out, since the rig holding the state is replaced below.
    const std::optional<QString> id = st().state().savedMatchId;
    ASSERT_TRUE(id);
    // persistState() ran before the id existed, so the library save must itself have refreshed the
    // autosave. Without the id there, the resumed match would be saved as a second entry.
    EXPECT_EQ(readJson(autosave())["savedMatchId"], id->toStdString());

    // Killed; the next start resumes the match, which is then ended.
    rig = std::make_unique<Rig>();
    rig->dialogs.recoverAnswer = true;
    st().startup();
    rig->screen.runFrame();
    ASSERT_TRUE(st().state().matchStarted);
    EXPECT_EQ(st().state().savedMatchId, id);
    s().homeScore = 2;
    st().clock().endMatch();
    // The id came back with the autosave, so ending the match updated the existing file with the
    // new score.
    EXPECT_EQ(libraryFiles(), QStringList{*id + QStringLiteral(".json")});
    EXPECT_EQ(readJson(libraryFile(*id))["homeScore"], 2);
}

TEST_F(StartupTest, StopsWhenTheDataFolderCannotBeMade)
{
    // The data folder's place is taken by a file.
    ASSERT_TRUE(writeFileAtomically(m_tmp.filePath(QStringLiteral("data")), "in the way"));
    st().startup();
    // No recovery offer and no hint after the first frame: only the search for the cameras.
    EXPECT_EQ(rig->screen.pending.size(), 1u);
    // The match goes on being saved, in a folder of its own, never the shared one; and the
    // coach is told.
    const QString fallback = st().autosave().appDataDir().path();
    EXPECT_TRUE(fallback.startsWith(QDir::tempPath() + QStringLiteral("/Velorix-"))) << fallback.toStdString();
    EXPECT_TRUE(st().state().autosaveWarning);
    // The fallback was created by the store under the system's temporary folder, so the test
    // removes it itself.
    QDir(fallback).removeRecursively();
}

} // namespace
} // namespace velorix::testing
