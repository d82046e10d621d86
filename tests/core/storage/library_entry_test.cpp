// SPDX-License-Identifier: GPL-3.0-or-later
// A library file read in one pass into its entry: the same events as the codec reads, the
// values the cards and the season use, and files that are no entry refused.

#include "core/storage/library_entry.h"
#include "core/storage/snapshot.h"
#include "support/file_helpers.h"
#include "support/qt_printers.h"

#include <QDir>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

QByteArray fixtureBytes(const QString &name)
{
    return readWholeFile(QStringLiteral(VELORIX_FIXTURES "/") + name).value_or(QByteArray());
}

// The reader keeps no document, so it reads events apart from the codec: both must agree on
// every real file, and on what makes one of them unreadable.
TEST(LibraryEntry, ReadsTheEventsTheCodecReads)
{
    QStringList files = {QStringLiteral("snapshot_current.json"), QStringLiteral("snapshot_legacy.json"),
                         QStringLiteral("report_match.json"), QStringLiteral("snapshot_fractional_timestamp.json"),
                         QStringLiteral("snapshot_string_roster.json")};
    for (const QString &name : QDir(QStringLiteral(VELORIX_FIXTURES "/season_library")).entryList(QDir::Files))
        files << QStringLiteral("season_library/") + name;
    for (const QString &file : std::as_const(files)) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = fixtureBytes(file);
        const Json doc = decodeJson(bytes);
        const LibraryEntry entry = decodeLibraryEntry(bytes);
        EXPECT_EQ(entry.eventCount, int(doc["database"].size()));
        EXPECT_EQ(entry.document, bytes);
        QList<MatchEvent> events;
        try {
            events = listFromJson<MatchEvent>(doc["database"]);
        } catch (const SnapshotError &e) {
            EXPECT_EQ(entry.countError.toStdString(), e.within("database").what());
            continue;
        }
        // Otherwise a roster or a score is what keeps the entry out.
        if (entry.countError.isEmpty()) {
            EXPECT_EQ(entry.events, events);
        }
    }
}

TEST(LibraryEntry, ValuesAsTheCardsAndTheSeasonReadThem)
{
    const LibraryEntry legacy = decodeLibraryEntry(
        R"({"orvaneScore":12.9,"opponentScore":11,"orvaneRoster":[7,9.5],"savedAt":"","createdAt":"2026-02-01T10:00:00",)"
        R"("homeName":" orvane ","opponentName":null,"label":3,"isYoutubeMode":"true","youtubeUrl":"u",)"
        R"("sequences":[{"id":"s","strokes":[[1]]}],"database":[{"team":{"x":[1]},"timestampMs":1},7]})");
    EXPECT_EQ(legacy.homeScore, 12);
    EXPECT_EQ(legacy.awayScore, 11);
    EXPECT_EQ(legacy.homeRoster, QList<int>({7, 9}));
    EXPECT_EQ(legacy.date, QStringLiteral("2026-02-01T10:00:00")); // an empty savedAt is no date
    EXPECT_EQ(legacy.homeName, QStringLiteral(" orvane "));
    EXPECT_EQ(legacy.opponentName, std::nullopt);
    EXPECT_EQ(legacy.label, QString());
    EXPECT_FALSE(legacy.isYoutubeMode);
    EXPECT_EQ(legacy.eventCount, 2); // whatever the elements hold
    EXPECT_EQ(legacy.countError, QStringLiteral("database[0].team : texte attendu, trouvé objet"));

    // What keeps an entry out of the season while its card still shows.
    const struct {
        const char *json;
        const char *countError;
        int homeScore;
        int eventCount;
    } cases[] = {
        {R"({"homeScore":1e12})", "homeScore : nombre hors limites", 0, 0},
        {R"({"homeScore":99999999999})", "homeScore : nombre hors limites", 2147483647, 0},
        {R"({"awayScore":"2"})", "awayScore : nombre attendu", 0, 0},
        {R"({"homeRoster":["7"]})", "homeRoster[0] : nombre attendu", 0, 0},
        {R"({"opponentName":3})", "opponentName : texte attendu, trouvé nombre 3", 0, 0},
        {R"({"database":"x"})", "database : tableau attendu, trouvé texte", 0, 0},
        {R"({"database":[1,[2]]})", "database[0] : objet attendu, trouvé nombre 1", 0, 2},
        {R"({"a":1})", "database : clé obligatoire absente", 0, 0},
        // a later key wins, as in a parsed document
        {R"({"database":[1],"database":[],"homeScore":1,"homeScore":4})", "", 4, 0},
    };
    for (const auto &c : cases) {
        const LibraryEntry e = decodeLibraryEntry(c.json);
        EXPECT_EQ(e.countError, QString::fromUtf8(c.countError)) << c.json;
        EXPECT_EQ(e.homeScore, c.homeScore) << c.json;
        EXPECT_EQ(e.eventCount, c.eventCount) << c.json;
    }
}

TEST(LibraryEntry, BytesThatAreNoObjectAreNoEntry)
{
    const QByteArray deep = QByteArray("{\"a\":") + QByteArray(300, '[') + QByteArray(300, ']') + "}";
    for (const QByteArray &bytes : {QByteArray("[1,2]"), QByteArray("7"), QByteArray("{\"database\": [ truncated"),
                                    QByteArray(""), QByteArray("{\"a\":1} x"), deep})
        EXPECT_THROW(decodeLibraryEntry(bytes), SnapshotError) << bytes.left(40).toStdString();
    EXPECT_NO_THROW(decodeLibraryEntry(QByteArray("{\"a\":") + QByteArray(200, '[') + QByteArray(200, ']') + "}"));
}

} // namespace
} // namespace velorix::testing
