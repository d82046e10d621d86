// SPDX-License-Identifier: GPL-3.0-or-later
// Record codecs: key order, nulls, strict integers against numbers, required keys, and
// error paths that name the offending key.

#include "core/storage/json_codec.h"
#include "support/file_helpers.h"

#include <gtest/gtest.h>

namespace velorix {
namespace {
using testing::keysOf;

// Checks the codecs by round trips and by targeted damage. A record goes through toJson, usually
// on through encodeCompact and decodeJson, and fromJson must give back an equal one. The refusal
// tests start from a readable document, change or erase one part, and compare the path carried by
// the SnapshotError with the place that was touched. The JsonText tests work below the records, on
// bytes and text, where a refusal carries an empty path because no key has been read yet.
MatchEvent fullEvent()
{
    MatchEvent::Fields f;
    f.timestampMs = 65000;
    f.team = kTeamHome;
    f.playerNumber = 7;
    f.actionTitle = QStringLiteral("🟢 But (Aile G) · Contre-attaque · Cage: Haut G · GB 12");
    f.videoPositionMs = 77000;
    f.shotX = 0.125;
    f.shotY = 0.5;
    f.audioNotePath = QStringLiteral("/tmp/note_1.m4a");
    f.capturedAt = 1773497110000;
    f.videoSyncAnchor = true;
    return MatchEvent(f);
}

// A readable event in which the keys that may be empty are null. Tests copy it and alter the copy,
// so an error can only come from the altered key.
const Json kEvent = Json::parse(R"({"timestampMs":65000,"team":"HOME","playerNumber":7,"actionTitle":"But",)"
                                R"("videoPositionMs":null,"shotX":null,"shotY":null,"audioNotePath":null,)"
                                R"("capturedAt":null,"videoSyncAnchor":false})");

TEST(EventCodec, WritesEveryKeyInOrderWithNullsAndReadsItBack)
{
    MatchEvent::Fields bareFields;
    bareFields.timestampMs = 1000;
    bareFields.team = kTeamArbitrage;
    bareFields.actionTitle = QStringLiteral("⏸️ MI-TEMPS");
    const MatchEvent bare(bareFields);
    // The bare event leaves its optional fields unset. Both events are held to the same key list,
    // so an unset field must be written as null and not left out.
    for (const MatchEvent &e : {fullEvent(), bare}) {
        const Json j = toJson(e);
        EXPECT_EQ(keysOf(j),
                  (std::vector<std::string>{"timestampMs", "team", "playerNumber", "actionTitle", "videoPositionMs",
                                            "shotX", "shotY", "audioNotePath", "capturedAt", "videoSyncAnchor"}));
        EXPECT_EQ(fromJson<MatchEvent>(decodeJson(encodeCompact(j))), e);
    }
    // A position read off the playing video says so, and only then is the key written.
    const MatchEvent live = fullEvent().copyWith({.videoPositionLive = true});
    // The exact key list in the loop above covers the other half: a videoPositionLive key written
    // without the flag would make that comparison fail.
    EXPECT_EQ(keysOf(toJson(live)).back(), "videoPositionLive");
    EXPECT_EQ(fromJson<MatchEvent>(decodeJson(encodeCompact(toJson(live)))), live);
    const Json j = toJson(bare);
    EXPECT_TRUE(j["videoPositionMs"].is_null());
    EXPECT_TRUE(j["audioNotePath"].is_null());
    EXPECT_TRUE(j["capturedAt"].is_null());
}

TEST(EventCodec, NumbersAcceptIntegersAndAbsentOptionalsReadAsNull)
{
    Json j = kEvent;
    j["shotX"] = 12;
    // Zero is a position like another: it must read back as 0.0 and not as an absent value.
    j["shotY"] = 0;
    j.erase("videoSyncAnchor");
    j.erase("capturedAt");
    j["somethingNew"] = "ignored";
    const MatchEvent e = fromJson<MatchEvent>(j);
    EXPECT_EQ(e.shotX(), 12.0);
    EXPECT_EQ(e.shotY(), 0.0);
    EXPECT_FALSE(e.videoSyncAnchor());
    EXPECT_FALSE(e.capturedAt());
    // For this flag an explicit null and a missing key mean the same: false.
    j["videoSyncAnchor"] = nullptr;
    EXPECT_FALSE(fromJson<MatchEvent>(j).videoSyncAnchor());
}

TEST(EventCodec, RefusesWrongShapesNamingTheKey)
{
    struct Case {
        const char *key;
        Json value; // null means: remove the key
    };
    // The kind of number counts, not only its value: 12.0 and 1773497110000.0 are whole, but Json
    // holds them as reals, so an integer key refuses them. 4294967296 is 2^32, which a plain cast
    // to 32 bits would turn into 0; the range has to be checked before narrowing.
    const Case cases[] = {
        {"timestampMs", 12.0},               // integer written with a fraction
        {"timestampMs", Json::parse("1e3")}, // or an exponent
        {"timestampMs", nullptr},            // required
        {"team", nullptr},
        {"team", 1},
        {"playerNumber", "7"},
        {"playerNumber", 4294967296LL}, // does not fit a shirt number
        {"actionTitle", nullptr},
        {"videoPositionMs", 1.5},
        {"shotX", "0.5"},
        {"capturedAt", 1773497110000.0},
        {"videoSyncAnchor", "true"},
        {"audioNotePath", false},
    };
    for (const Case &c : cases) {
        Json j = kEvent;
        // A null in the table therefore tests a missing key, not a key that holds null.
        if (c.value.is_null())
            j.erase(c.key);
        else
            j[c.key] = c.value;
        try {
            fromJson<MatchEvent>(j);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.key << " = " << c.value.dump() << " was accepted";
        } catch (const SnapshotError &e) {
            EXPECT_EQ(e.path(), c.key) << e.what();
        }
    }
    EXPECT_THROW(fromJson<MatchEvent>(Json::array()), SnapshotError);
}

// The values sit on edges: a reveal time of 0 must stay distinct from none, the colour is the
// largest 32-bit value, and the point (1, 0) has whole coordinates that must still be written as
// reals.
DrawStroke arrow()
{
    return DrawStroke{QStringLiteral("arrow"), {QPointF(0.1, 0.2), QPointF(1, 0)}, 0xFFFFFFFF, 0, 3000};
}

TEST(VideoRecordCodec, RoundTripsWithKeysInOrder)
{
    // The second stroke has no points and no times, and its colour is above 2^31, so a signed
    // 32-bit reading would lose it in the round trip.
    const VideoSequence seq{
        QStringLiteral("seq_1"),
        QStringLiteral("Défense"),
        std::nullopt,
        60000,
        90000,
        {arrow(), DrawStroke{QStringLiteral("freehand"), {}, 0x80E74C3C, std::nullopt, std::nullopt}},
        QStringLiteral("/tmp/n.m4a")};
    const VideoAnnotation ann{QStringLiteral("ann_1"), 77000, {arrow()}};

    EXPECT_EQ(keysOf(toJson(seq)),
              (std::vector<std::string>{"id", "label", "note", "startMs", "endMs", "strokes", "audioNotePath"}));
    EXPECT_EQ(keysOf(toJson(ann)), (std::vector<std::string>{"id", "videoPositionMs", "strokes"}));
    EXPECT_EQ(keysOf(toJson(arrow())),
              (std::vector<std::string>{"type", "points", "colorValue", "revealAtMs", "visibleForMs"}));
    EXPECT_EQ(toJson(arrow())["points"][1].dump(), R"({"x":1.0,"y":0.0})"); // points are written as reals

    EXPECT_EQ(fromJson<VideoSequence>(decodeJson(encodeCompact(toJson(seq)))), seq);
    EXPECT_EQ(fromJson<VideoAnnotation>(decodeJson(encodeCompact(toJson(ann)))), ann);
}

TEST(VideoRecordCodec, OptionalAndRequiredStrokes)
{
    Json seq = toJson(VideoSequence{QStringLiteral("s"), QStringLiteral("l"), {}, 0, 1, {arrow()}, {}});
    // A sequence may do without strokes: null and a missing key both read as an empty list.
    seq["strokes"] = nullptr;
    EXPECT_TRUE(fromJson<VideoSequence>(seq).strokes.isEmpty());
    seq.erase("strokes");
    EXPECT_TRUE(fromJson<VideoSequence>(seq).strokes.isEmpty());

    Json ann = toJson(VideoAnnotation{QStringLiteral("a"), 5, {}});
    EXPECT_TRUE(fromJson<VideoAnnotation>(ann).strokes.isEmpty()); // an empty array is allowed
    ann.erase("strokes");
    // An annotation is stricter than a sequence: its list may be empty, but the key has to be
    // there.
    EXPECT_THROW(fromJson<VideoAnnotation>(ann), SnapshotError);
}

TEST(VideoRecordCodec, ErrorsNameThePathInsideNestedRecords)
{
    struct Case {
        const char *patch; // JSON merge patch on an annotation holding two strokes
        const char *path;
    };
    // Indexes count from 0 and levels are joined by dots: in the first case the second point of
    // the second stroke has no y, which gives strokes[1].points[1].y. The colours -1 and
    // 4294967296 lie just outside the accepted range, 0 to 4294967295.
    const Case cases[] = {
        {R"({"strokes":[{"type":"arrow","points":[],"colorValue":1},{"type":"arrow","points":[{"x":0.1,"y":0.1},{"x":0.2}],"colorValue":1}]})",
         "strokes[1].points[1].y"},
        {R"({"strokes":[{"type":"arrow","points":[{"x":"a","y":0}],"colorValue":1}]})", "strokes[0].points[0].x"},
        {R"({"strokes":[{"type":"arrow","points":[],"colorValue":-1}]})", "strokes[0].colorValue"},
        {R"({"strokes":[{"type":"arrow","points":[],"colorValue":4294967296}]})", "strokes[0].colorValue"},
        {R"({"strokes":[{"type":"arrow","points":[],"colorValue":1,"revealAtMs":0.5}]})", "strokes[0].revealAtMs"},
        {R"({"strokes":[{"points":[],"colorValue":1}]})", "strokes[0].type"},
        {R"({"videoPositionMs":"12"})", "videoPositionMs"},
    };
    for (const Case &c : cases) {
        Json ann = toJson(VideoAnnotation{QStringLiteral("a"), 5, {}});
        // A merge patch replaces an array as a whole, so the strokes read are exactly those of the
        // patch, while the keys it does not mention keep their valid values.
        ann.merge_patch(Json::parse(c.patch));
        try {
            fromJson<VideoAnnotation>(ann);
            ADD_FAILURE() << c.patch << " was accepted";
        } catch (const SnapshotError &e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

TEST(CustomActionCodec, RoundTripsAndRefusesOtherShapes)
{
    const CustomActionMeta a{CustomActionMeta::idForLabel(QStringLiteral("Tir sur poteau")),
                             QStringLiteral("Tir sur poteau"), 0xFFFFC107};
    const Json j = toJson(a);
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"id", "label", "colorValue"}));
    EXPECT_EQ(fromJson<CustomActionMeta>(j), a);
    for (const char *key : {"id", "label", "colorValue"}) {
        Json broken = j;
        broken.erase(key);
        EXPECT_THROW(fromJson<CustomActionMeta>(broken), SnapshotError) << key;
    }
    Json fractional = j;
    // This value is whole and fits in 32 bits, so being a real is the only reason to refuse it.
    fractional["colorValue"] = 4294951111.0;
    EXPECT_THROW(fromJson<CustomActionMeta>(fractional), SnapshotError);
}

TEST(JsonText, CompactUtf8AndStrictParsing)
{
    Json j = Json::object();
    j["name"] = toJsonText(QStringLiteral("Équipe ⚡"));
    j["list"] = Json::array({1, 2});
    // Keys keep the order of insertion, no spaces are added, and accents and symbols stay as UTF-8
    // instead of becoming escapes.
    EXPECT_EQ(encodeCompact(j), QByteArray(R"({"name":"Équipe ⚡","list":[1,2]})"));

    // A lone surrogate cannot be written as UTF-8; the save must still go through.
    Json broken = Json::object();
    broken["t"] = toJsonText(QString(QChar(0xD800)));
    EXPECT_NO_THROW(encodeCompact(broken));

    // Syntax, invalid UTF-8, and numbers no double holds: every error of the parser is ours.
    for (const char *bad : {"", "{", "{\"a\":1,}", "\xff\xfe{}", "{\"a\":\"\xc3\"}", "1e400", "{\"homeScore\":-1e400}",
                            "[\"\\ud800\"]"}) {
        try {
            decodeJson(QByteArray(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const SnapshotError &e) {
            // The path is empty even when the bad number sits under homeScore: parsing fails
            // before any record is read.
            EXPECT_TRUE(e.path().empty());
        }
    }
}

TEST(JsonText, DocumentsNestedTooDeepAreRefusedBeforeAnythingWalksThem)
{
    // Nested `depth` levels in all under an unknown key of a match document.
    const auto nested = [](int depth) {
        // The outer object is one level, hence depth - 1 brackets: a depth of 3 gives x the value
        // [[]].
        return "{\"database\":[],\"x\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
    };
    EXPECT_NO_THROW(decodeJson(nested(kMaxJsonDepth)));
    // The first depth pins the exact limit. The second is deep enough that code recursing once per
    // level could run out of stack.
    for (int depth : {kMaxJsonDepth + 1, 200'000}) {
        try {
            decodeJson(nested(depth));
            ADD_FAILURE() << "accepted a document nested " << depth << " levels";
        } catch (const SnapshotError &e) {
            EXPECT_TRUE(e.path().empty());
            // The word in the message tells a refusal for depth from an ordinary syntax error,
            // which would also have an empty path.
            EXPECT_NE(std::string(e.what()).find("niveaux"), std::string::npos) << e.what();
        }
    }
    // Brackets inside text, escaped quotes included, are no nesting.
    const QByteArray text = "{\"label\":\"\\\"" + QByteArray(100'000, '[') + "\"}";
    // The escaped quote decodes to one character, so 1 + 100,000 brackets make 100,001. A depth
    // count that took that quote for the end of the text would see the brackets as nesting and
    // refuse the document.
    EXPECT_EQ(decodeJson(text)["label"].get<std::string>().size(), 100'001u);
}

TEST(JsonText, LocalDateTimesSortAsText)
{
    const QDateTime t(QDate(2026, 3, 14), QTime(15, 4, 5, 123));
    EXPECT_EQ(isoLocalDateTime(t), QStringLiteral("2026-03-14T15:04:05.123"));
    // The second argument adds three digits of microseconds after the milliseconds: .123 and 456
    // give .123456.
    EXPECT_EQ(isoLocalDateTime(t, 456), QStringLiteral("2026-03-14T15:04:05.123456"));
    EXPECT_EQ(isoLocalDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 0))), QStringLiteral("2026-03-14T09:00:00.000"));
    // One millisecond earlier with 999 gives .122999, which sorts before .123 although it is
    // longer, because the third digit decides.
    EXPECT_LT(isoLocalDateTime(t.addMSecs(-1), 999), isoLocalDateTime(t));
    // Without the leading zero, 9:59 would sort after 10:00 as text.
    EXPECT_LT(isoLocalDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 59))),
              isoLocalDateTime(QDateTime(QDate(2026, 3, 14), QTime(10, 0))));
}

} // namespace
} // namespace velorix
