// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/snapshot.h"

#include "core/storage/match_library.h"

#include <QSet>

namespace velorix {

namespace {

// Converts a match to its JSON snapshot and back. snapshotWithoutEvents lays out the keys in one
// place for both writers: buildSnapshot fills in the events as JSON, while SnapshotEncoder splices
// in event texts kept from its previous call. In the other direction, restoredState sets the match
// fields from a document, and readSnapshotFile adds what the document says of its started flag and
// library entry. A key added to the writer therefore needs its counterpart in restoredState, or
// its value is lost on reopening.
constexpr int kSnapshotVersion = 2;

Json intArray(const QList<int> &values)
{
    Json a = Json::array();
    for (int v : values)
        a.push_back(v);
    return a;
}

Json optionalInt(const std::optional<int> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

// Reads the list item by item, giving each its own indexed key so that a fault can be placed.
// Repeats are kept here; callers that want none pass the result through withoutRepeats.
QList<int> intList(const JsonField &f)
{
    const Json &a = requireArray(f);
    QList<int> out;
    out.reserve(qsizetype(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i) {
        JsonField item{&a[i], indexedKey(f.key, i)};
        out.push_back(int(requireInteger(item, kIntMin, kIntMax)));
    }
    return out;
}

// First occurrences in order; a set keeps it linear however long the received list is.
QList<int> withoutRepeats(const QList<int> &values)
{
    QList<int> out;
    QSet<int> seen;
    for (int v : values)
        if (!seen.contains(v)) {
            // For example 1, 16, 1, 12 gives 1, 16, 12.
            seen.insert(v);
            out.push_back(v);
        }
    return out;
}

template <class T> QList<T> recordList(const Json &map, const char *key, bool required)
{
    const JsonField f = jsonField(map, key);
    // requireArray hands back a reference, so a required list has no way to come back as missing;
    // only an optional one can be null and give an empty list.
    const Json *array = required ? &requireArray(f) : optionalArray(f);
    if (!array)
        return {};
    return withinKey(key, [&] { return listFromJson<T>(*array); });
}

// Absence stays absence instead of becoming 0, so "no goalkeeper on net" is not confused with a
// number.
std::optional<int> optionalInt32(const JsonField &f)
{
    auto v = optionalInteger(f, kIntMin, kIntMax);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

} // namespace

namespace {
// The document without its events: "database" holds an empty array in its place.
Json snapshotWithoutEvents(const MatchState &s, const QDateTime &now)
{
    Json j = Json::object();
    j["version"] = kSnapshotVersion;
    j["savedAt"] = toJsonText(isoLocalDateTime(now));
    // Only a launched match is ever written, and the restore marks it started anyway.
    j["isMatchStarted"] = true;
    j["homeScore"] = s.homeScore;
    j["awayScore"] = s.awayScore;
    j["matchDurationMs"] = s.matchClockMs;
    j["matchStartWallClockMs"] = s.matchStartWallClockMs ? Json(*s.matchStartWallClockMs) : Json(nullptr);
    j["videoOffsetSeconds"] = s.videoOffsetSeconds;
    j["opponentName"] = toJsonText(s.awayNameField);
    j["homeName"] = toJsonText(s.homeNameField);
    j["halfDuration"] = toJsonText(s.halfDurationField);
    j["periodsCount"] = s.periodsCount;
    j["homeRoster"] = intArray(s.homeRoster);
    j["homeGoalies"] = intArray(s.homeGoalies);
    j["homeGoalieOnNet"] = optionalInt(s.homeGoalieOnNet);
    j["awayRoster"] = intArray(s.awayRoster);
    j["awayGoalies"] = intArray(s.awayGoalies);
    j["awayGoalieOnNet"] = optionalInt(s.awayGoalieOnNet);
    // This placeholder must stay: SnapshotEncoder writes its kept events when it meets this key,
    // and without it they would be left out of the text.
    j["database"] = Json::array();
    j["sequences"] = listToJson(s.sequences);
    j["annotations"] = listToJson(s.annotations);
    j["isLiveMode"] = s.isLiveMode;
    j["streamUrl"] = toJsonText(s.streamUrlField);
    j["isYoutubeMode"] = s.isYoutubeMode;
    j["youtubeUrl"] = toJsonText(s.youtubeUrlField);
    j["lastLocalVideoPath"] = s.lastLocalVideoPath ? toJsonText(*s.lastLocalVideoPath) : Json(nullptr);
    // The library entry the match saves to, once it has one: an autosave resumed after a crash
    // goes on saving to it. Last, where a library entry writes its own.
    if (s.savedMatchId)
        j["savedMatchId"] = toJsonText(*s.savedMatchId);
    return j;
}

std::string compactText(const Json &j)
{
    // An indent of -1 puts everything on one line. The replace handler writes U+FFFD for invalid
    // UTF-8, where the default handler would throw and lose the whole save.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void append(QByteArray &out, const std::string &text)
{
    out.append(text.data(), qsizetype(text.size()));
}
} // namespace

Json buildSnapshot(const MatchState &s, const QDateTime &now)
{
    Json j = snapshotWithoutEvents(s, now);
    j["database"] = listToJson(s.events);
    return j;
}

QByteArray snapshotBytes(const MatchState &s, const QDateTime &now)
{
    return encodeCompact(buildSnapshot(s, now));
}

// Keeps the text of each event by position and encodes again only where the event differs. With
// 500 events kept and one appended, 500 are compared and one is encoded. Deleting the third of ten
// shifts the later ones, so positions 2 to 8 are compared with their old neighbours and encoded
// again where they differ. The returned reference is to the encoder's own buffer, which the next
// call overwrites.
const QByteArray &SnapshotEncoder::encode(const MatchState &s, const QDateTime &now)
{
    const qsizetype count = s.events.size();
    // Drops the tail left by a longer list. The splice below walks m_events, not the match, so
    // stale entries would be written as events.
    if (m_events.size() > std::size_t(count))
        m_events.resize(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const MatchEvent &e = s.events[i];
        if (std::size_t(i) < m_events.size()) {
            if (m_events[std::size_t(i)].event == e)
                continue;
            // Event and text are replaced together: the next comparison is valid only if the text
            // was made from the event beside it.
            m_events[std::size_t(i)] = {e, compactText(toJson(e))};
        } else {
            m_events.push_back({e, compactText(toJson(e))});
        }
    }

    // The document's own keys in their order, with the events spliced in as kept.
    const Json doc = snapshotWithoutEvents(s, now);
    m_text.resize(0); // keeps the buffer
    m_text.append('{');
    bool first = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!first)
            m_text.append(',');
        first = false;
        // The key passes through Json to be quoted and escaped like any other text.
        append(m_text, compactText(Json(it.key())));
        m_text.append(':');
        if (it.key() != "database") {
            append(m_text, compactText(it.value()));
            continue;
        }
        m_text.append('[');
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            if (i > 0)
                m_text.append(',');
            append(m_text, m_events[i].text);
        }
        m_text.append(']');
    }
    m_text.append('}');
    return m_text;
}

// Works on its own copy, so a throw midway leaves the caller's state as it was. A field read here
// does not fall back on the value in `s`: a document without "periodsCount" gives 2 even when `s`
// holds 4. Fields not read here, such as savedMatchId, keep what `s` had.
MatchState restoredState(MatchState s, const Json &map)
{
    requireObject(map);
    // Where two names are given, the first is the one snapshotWithoutEvents writes.
    s.homeScore = int(optionalInteger(jsonField(map, "homeScore", "orvaneScore"), kIntMin, kIntMax).value_or(0));
    s.awayScore = int(optionalInteger(jsonField(map, "awayScore", "opponentScore"), kIntMin, kIntMax).value_or(0));
    s.matchClockMs = optionalInteger(jsonField(map, "matchDurationMs")).value_or(0);
    s.matchStartWallClockMs = optionalInteger(jsonField(map, "matchStartWallClockMs"));
    s.videoOffsetSeconds = int(optionalInteger(jsonField(map, "videoOffsetSeconds"), kIntMin, kIntMax).value_or(0));
    s.awayNameField = optionalText(jsonField(map, "opponentName")).value_or(QString());
    s.homeNameField = optionalText(jsonField(map, "homeName")).value_or(QString());
    s.halfDurationField = optionalText(jsonField(map, "halfDuration")).value_or(QStringLiteral("30"));
    s.periodsCount = int(optionalInteger(jsonField(map, "periodsCount"), kIntMin, kIntMax).value_or(2));
    s.homeRoster = intList(jsonField(map, "homeRoster", "orvaneRoster"));
    // Goalkeeper lists lose their repeats, while the rosters are kept as stored.
    s.homeGoalies = withoutRepeats(intList(jsonField(map, "homeGoalies", "orvaneGoalies")));
    s.homeGoalieOnNet = optionalInt32(jsonField(map, "homeGoalieOnNet"));
    s.awayRoster = intList(jsonField(map, "awayRoster", "opponentRoster"));
    s.awayGoalies = withoutRepeats(intList(jsonField(map, "awayGoalies", "opponentGoalies")));
    s.awayGoalieOnNet = optionalInt32(jsonField(map, "awayGoalieOnNet"));
    // The only list of records that must be there; missing sequences or annotations just give
    // empty lists.
    s.events = recordList<MatchEvent>(map, "database", true);
    s.sequences = recordList<VideoSequence>(map, "sequences", false);
    s.annotations = recordList<VideoAnnotation>(map, "annotations", false);
    s.isLiveMode = optionalBool(jsonField(map, "isLiveMode")).value_or(false);
    s.streamUrlField = optionalText(jsonField(map, "streamUrl")).value_or(QString());
    // Without YouTube support the stored flag is not even read, but the link below is still
    // restored, so saving again keeps it.
    if constexpr (kYoutubeSupported)
        s.isYoutubeMode = optionalBool(jsonField(map, "isYoutubeMode")).value_or(false);
    else
        s.isYoutubeMode = false;
    s.youtubeUrlField = optionalText(jsonField(map, "youtubeUrl")).value_or(QString());
    s.lastLocalVideoPath = optionalText(jsonField(map, "lastLocalVideoPath"));
    // Set whatever the document says; readSnapshotFile reports the stored flag separately.
    s.matchStarted = true;
    return s;
}

SnapshotFile readSnapshotFile(MatchState base, const QByteArray &bytes)
{
    const Json map = decodeJson(bytes);
    SnapshotFile file{restoredState(std::move(base), map), false};
    const JsonField started = jsonField(map, "isMatchStarted");
    // Only a JSON true counts: a missing key, null, 1 or "true" all give false, and none of them
    // throws.
    file.started = started.value && started.value->is_boolean() && started.value->get<bool>();
    // Only a plain library name is taken: anything else could name a file elsewhere.
    const Json *id = jsonField(map, "savedMatchId").value;
    // An unusable identifier is passed over without failing, so the match itself still opens.
    if (id && id->is_string() && isPlainLibraryId(fromJsonText(*id)))
        file.savedMatchId = fromJsonText(*id);
    return file;
}

} // namespace velorix
