// SPDX-License-Identifier: GPL-3.0-or-later
// Building and restoring whole-match snapshots.

#include "core/storage/snapshot.h"
#include "storage_fixture.h"

namespace velorix::testing {
namespace {

// Feeds JSON match documents to the autosave part's restore and compares the resulting match
// state, the errors and the change signals with what is expected. Fixtures are loaded from disk,
// patched key by key in memory where a case needs it, then encoded and restored through the same
// call. The opposite direction takes the snapshot bytes of a restored match and restores them into
// a second rig. The fixture class counts change signals in one shared counter, so a test that
// restores repeatedly and checks the count per case has to reset it.
class SnapshotTest : public StorageTest {
protected:
    int changes = 0;
    void SetUp() override
    {
        // The base set-up creates the rig, so it has to run before the connection below. Signals
        // raised while the app data folder is being resolved are therefore not counted.
        StorageTest::SetUp();
        QObject::connect(rig->state.get(), &MainScreenState::changed, [this] { ++changes; });
    }
};

TEST_F(SnapshotTest, CurrentFixtureRestoresEveryPartOfTheMatch)
{
    // Set before the restore so that the check further down can tell "left alone" from "never
    // set".
    s().savedMatchId = QStringLiteral("match_9");
    Json doc = loadFixture(QStringLiteral("snapshot_current.json"));
    doc["isMatchStarted"] = false; // the restore marks the match started whatever the file says
    st().autosave().restoreSnapshot(encodeCompact(doc));

    const MatchState &m = st().state();
    // One signal for the whole restore, not one for each restored field.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(m.matchStarted);
    // A restored match comes back with its clock stopped, even though it counts as started.
    EXPECT_FALSE(m.clockRunning);
    EXPECT_EQ(m.savedMatchId, QStringLiteral("match_9")); // the caller's business
    EXPECT_EQ(m.homeScore, 2);
    EXPECT_EQ(m.awayScore, 1);
    EXPECT_EQ(m.matchClockMs, 1805000);
    EXPECT_EQ(m.matchStartWallClockMs, 1773497045000);
    EXPECT_EQ(m.videoOffsetSeconds, 12);
    EXPECT_EQ(m.homeNameField, QStringLiteral("Orvane"));
    EXPECT_EQ(m.awayNameField, QStringLiteral("Rivals ")); // as typed
    EXPECT_EQ(m.halfDurationField, QStringLiteral("25"));
    EXPECT_EQ(m.periodsCount, 3);
    // The order is the file's own, 7 before 1: a restore does not sort the roster, unlike adding
    // players one by one in the setup part.
    EXPECT_EQ(m.homeRoster, (QList<int>{7, 1, 12, 9}));
    EXPECT_EQ(m.homeGoalies, (QList<int>{1, 12}));
    EXPECT_EQ(m.homeGoalieOnNet, 12);
    EXPECT_EQ(m.awayRoster, (QList<int>{3, 16}));
    EXPECT_EQ(m.awayGoalies, (QList<int>{16}));
    // No goalkeeper is on the net although 16 is listed as one: the restore does not pick a
    // goalkeeper by itself.
    EXPECT_EQ(m.awayGoalieOnNet, std::nullopt);
    ASSERT_EQ(m.events.size(), 4);
    EXPECT_EQ(m.events[0].actionTitle(),
              QStringLiteral("🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 16"));
    EXPECT_EQ(m.events[0].shotX(), 0.12);
    EXPECT_TRUE(m.events[0].videoSyncAnchor());
    EXPECT_EQ(m.events[1].audioNotePath(), QStringLiteral("/data/Velorix/audio_notes/note_1773497175000.m4a"));
    ASSERT_EQ(m.sequences.size(), 1);
    EXPECT_EQ(m.sequences[0].label, QStringLiteral("Défense"));
    // This value does not fit a signed 32-bit integer, so colours need an unsigned or wider type
    // on the way through JSON.
    EXPECT_EQ(m.sequences[0].strokes[0].colorValue, 0xFFFFFFFFu);
    ASSERT_EQ(m.annotations.size(), 1);
    EXPECT_EQ(m.annotations[0].strokes[0].points.size(), 3);
    EXPECT_FALSE(m.lastLocalVideoPath);
}

TEST_F(SnapshotTest, LegacyKeysRestoreLikeCurrentOnes)
{
    st().autosave().restoreSnapshot(encodeCompact(loadFixture(QStringLiteral("snapshot_legacy.json"))));
    const MatchState &m = st().state();
    EXPECT_EQ(m.homeScore, 2); // homeScore is null there: the legacy key counts
    EXPECT_EQ(m.awayScore, 1);
    EXPECT_EQ(m.homeRoster, (QList<int>{7, 1, 12, 9}));
    EXPECT_EQ(m.homeGoalies, (QList<int>{1, 12})); // a goalkeeper listed twice is kept once
    EXPECT_EQ(m.awayRoster, (QList<int>{3, 16}));
    EXPECT_EQ(m.awayGoalies, (QList<int>{16}));
    EXPECT_EQ(m.halfDurationField, QStringLiteral("30"));
    EXPECT_EQ(m.periodsCount, 2);
    EXPECT_TRUE(m.sequences.isEmpty());
    EXPECT_TRUE(m.annotations.isEmpty());
    ASSERT_EQ(m.events.size(), 2);
    // The old team code stays in the event as it was written; the restore does not translate it.
    EXPECT_EQ(m.events[0].team(), kLegacyHomeCode);
    EXPECT_EQ(m.events[0].shotX(), 0.0); // written as integers, read as reals
    EXPECT_EQ(m.events[0].shotY(), 1.0);
    EXPECT_FALSE(m.events[1].videoSyncAnchor());

    // The current key wins over the legacy one unless it is null.
    struct Case {
        // A JSON object whose keys overwrite those of the legacy fixture, nulls included.
        const char *patch;
        int homeScore;
        QList<int> homeRoster;
    };
    // Row one has both scores and takes 5 from the current key. Row two has null in the current
    // key and falls back to 2. Row three takes roster 4 over 8, while its score is still the
    // fixture's own 2.
    const Case cases[] = {
        {R"({"homeScore":5,"orvaneScore":2})", 5, {7, 1, 12, 9}},
        {R"({"homeScore":null,"orvaneScore":2})", 2, {7, 1, 12, 9}},
        {R"({"homeRoster":[4],"orvaneRoster":[8]})", 2, {4}},
    };
    for (const Case &c : cases) {
        // Reloaded for each case, so that one patch does not leak into the next.
        Json doc = loadFixture(QStringLiteral("snapshot_legacy.json"));
        const Json patch = Json::parse(c.patch);
        // items() refers to the patch object instead of copying it, so the parsed patch needs a
        // name that outlives the loop.
        for (auto &[k, v] : patch.items())
            doc[k] = v; // merge_patch would delete keys set to null
        st().autosave().restoreSnapshot(encodeCompact(doc));
        EXPECT_EQ(st().state().homeScore, c.homeScore) << c.patch;
        EXPECT_EQ(st().state().homeRoster, c.homeRoster) << c.patch;
    }
}

// A refused restore must throw before it has touched the match. The thrown path is what tells the
// reader which value in the file is wrong.
TEST_F(SnapshotTest, AnUnreadableSnapshotNamesTheKeyAndLeavesTheMatchAlone)
{
    struct Case {
        QString fixture;
        const char *patch; // applied on top of the fixture, may be empty
        // Expected path of the bad value: a dot leads into an object and brackets hold a
        // zero-based array index, so "homeGoalies[1]" is the second entry.
        std::string path;
    };
    // Types are strict: 2.0 is refused as a player number although it is whole, the half duration
    // must be text and the goalkeeper on the net must be a number. In the row with a null
    // homeRoster the legacy key is the one read, so the error names that key.
    const Case cases[] = {
        {QStringLiteral("snapshot_fractional_timestamp.json"), "", "database[1].timestampMs"},
        {QStringLiteral("snapshot_string_roster.json"), "", "awayRoster"},
        {QStringLiteral("snapshot_without_database.json"), "", "database"},
        {QStringLiteral("snapshot_current.json"), R"({"homeRoster":null,"orvaneRoster":"7"})", "orvaneRoster"},
        {QStringLiteral("snapshot_current.json"), R"({"homeGoalies":[1,2.0]})", "homeGoalies[1]"},
        {QStringLiteral("snapshot_current.json"), R"({"sequences":[{"id":"s","startMs":0,"endMs":1}]})",
         "sequences[0].label"},
        {QStringLiteral("snapshot_current.json"), R"({"halfDuration":30})", "halfDuration"},
        {QStringLiteral("snapshot_current.json"), R"({"homeGoalieOnNet":"12"})", "homeGoalieOnNet"},
    };
    // Gives the match events, a roster and scores that a partly applied restore would visibly
    // change.
    startedMatch();
    // A copy, not a reference: a reference would follow the state and make the comparisons below
    // pass whatever happened.
    const MatchState before = st().state();
    for (const Case &c : cases) {
        Json doc = loadFixture(c.fixture);
        // An empty patch starts with the terminating zero and is skipped, because parsing an empty
        // text would throw.
        if (*c.patch) {
            const Json patch = Json::parse(c.patch);
            for (auto &[k, v] : patch.items())
                doc[k] = v;
        }
        try {
            st().autosave().restoreSnapshot(encodeCompact(doc));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const SnapshotError &e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
        // Compared after each case, so that a partial restore is reported with the path that
        // caused it.
        EXPECT_EQ(st().state().events, before.events) << c.path;
        EXPECT_EQ(st().state().homeRoster, before.homeRoster) << c.path;
        EXPECT_EQ(st().state().homeScore, before.homeScore) << c.path;
    }
    // The top level has to be an object; an array is refused with the same error type.
    EXPECT_THROW(st().autosave().restoreSnapshot(encodeCompact(Json::array())), SnapshotError);
    // None of the nine refused restores, eight from the table and the bare array, raised a change
    // signal.
    EXPECT_EQ(changes, 0);
}

TEST_F(SnapshotTest, RoundTripThroughTheFileFormatChangesOnlySavedAt)
{
    st().autosave().restoreSnapshot(encodeCompact(loadFixture(QStringLiteral("snapshot_current.json"))));
    s().streamUrlField = QStringLiteral("https://example.org/live.m3u8");
    s().youtubeUrlField = QStringLiteral("dQw4w9WgXcQ");
    // The fixture restores without a local path, so one is set here to give the round trip
    // something to carry.
    s().lastLocalVideoPath = QStringLiteral("/videos/match.mp4");
    // An absent start time must be written as null, not dropped: the key list below still contains
    // it.
    s().matchStartWallClockMs.reset();
    const Json first = decodeJson(st().autosave().snapshotBytes());

    // The comparison is between vectors, so the order of the keys is checked as well as their
    // presence.
    EXPECT_EQ(keysOf(first), (std::vector<std::string>{"version",
                                                       "savedAt",
                                                       "isMatchStarted",
                                                       "homeScore",
                                                       "awayScore",
                                                       "matchDurationMs",
                                                       "matchStartWallClockMs",
                                                       "videoOffsetSeconds",
                                                       "opponentName",
                                                       "homeName",
                                                       "halfDuration",
                                                       "periodsCount",
                                                       "homeRoster",
                                                       "homeGoalies",
                                                       "homeGoalieOnNet",
                                                       "awayRoster",
                                                       "awayGoalies",
                                                       "awayGoalieOnNet",
                                                       "database",
                                                       "sequences",
                                                       "annotations",
                                                       "isLiveMode",
                                                       "streamUrl",
                                                       "isYoutubeMode",
                                                       "youtubeUrl",
                                                       "lastLocalVideoPath"}));
    EXPECT_EQ(first["version"], 2);
    EXPECT_EQ(first["savedAt"], isoLocalDateTime(rig->clock.nowLocal()).toStdString());
    EXPECT_TRUE(first["matchStartWallClockMs"].is_null());

    // A fresh rig holds nothing from the first match, so whatever its snapshot contains came from
    // the restored bytes.
    Rig other;
    // One day, one hour, one minute, one second and one millisecond later, which is enough to
    // change the save time.
    other.clock.ms += 90061001;
    other.state->autosave().restoreSnapshot(encodeCompact(first));
    Json second = decodeJson(other.state->autosave().snapshotBytes());
    EXPECT_NE(second["savedAt"], first["savedAt"]);
    Json a = first;
    a.erase("savedAt");
    second.erase("savedAt");
    // Compared as encoded text, which also catches a changed key order or an integer that became a
    // real.
    EXPECT_EQ(encodeCompact(second), encodeCompact(a));
}

TEST_F(SnapshotTest, RestoreReattachesTheVideoOrShowsTheMissingVideoNotice)
{
    const QString existing = m_tmp.filePath(QStringLiteral("match.mp4"));
    // The file only has to exist, since the video players here are fakes that do not decode it.
    ASSERT_TRUE(writeFileAtomically(existing, "not really a video"));
    const QString gone = m_tmp.filePath(QStringLiteral("deleted.mp4"));

    struct Case {
        const char *name;
        bool live;
        QString stream;
        // No value is written to the document as null.
        std::optional<QString> path;
        bool youtube;
        QStringList opened;
        bool notice;
    };
    // Live mode takes precedence over the local path: the first two rows name a deleted file and
    // still show no notice. The stream address is trimmed before it is opened, and a blank one
    // opens nothing.
    const Case cases[] = {
        {"stream",
         true,
         QStringLiteral(" https://x.org/a.m3u8 "),
         gone,
         false,
         {QStringLiteral("url:https://x.org/a.m3u8")},
         false},
        {"live without address", true, QStringLiteral("  "), gone, false, {}, false},
        {"local file", false, {}, existing, false, {QStringLiteral("file:") + existing}, false},
        {"local file gone", false, {}, gone, false, {}, true},
        {"no video", false, {}, std::nullopt, false, {}, false},
        // YouTube is not offered on this target: the flag is not read, the local path counts.
        {"youtube flag", false, {}, gone, true, {}, true},
    };
    for (const Case &c : cases) {
        Json doc = loadFixture(QStringLiteral("snapshot_current.json"));
        doc["isLiveMode"] = c.live;
        doc["streamUrl"] = toJsonText(c.stream);
        doc["lastLocalVideoPath"] = c.path ? toJsonText(*c.path) : Json(nullptr);
        doc["isYoutubeMode"] = c.youtube;
        rig->videoPlayers.created.clear();
        // A notice left from an earlier match must be gone afterwards, unless this case brings its
        // own.
        s().videoWarning = QStringLiteral("notice of the previous match");
        changes = 0;
        st().autosave().restoreSnapshot(encodeCompact(doc));
        // Runs after the restore because it works from the mode, address and path that were just
        // restored.
        st().video().reopenMatchVideo();
        EXPECT_EQ(rig->videoPlayers.created, c.opened) << c.name;
        EXPECT_EQ(st().state().videoWarning, c.notice ? std::optional(kMissingVideoNotice) : std::nullopt) << c.name;
        EXPECT_FALSE(st().state().isYoutubeMode) << c.name;
        EXPECT_EQ(st().state().events.size(), 4) << c.name;       // statistics stay usable without video
        EXPECT_EQ(changes, c.opened.isEmpty() ? 1 : 2) << c.name; // and once for "Connexion en cours..."
        // Completes the pending opening before the next case starts. It comes after the signal
        // count, so anything it raises is not part of it.
        if (!c.opened.isEmpty())
            rig->videoPlayers.last->finishOpening(60'000);
    }
}

} // namespace
} // namespace velorix::testing
