#include "core/storage/snapshot.h"

namespace velorix {

namespace {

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

QList<int> withoutRepeats(const QList<int> &values)
{
    QList<int> out;
    for (int v : values)
        if (!out.contains(v))
            out.push_back(v);
    return out;
}

template <class T> QList<T> recordList(const Json &map, const char *key, bool required)
{
    const JsonField f = jsonField(map, key);
    const Json *array = required ? &requireArray(f) : optionalArray(f);
    if (!array)
        return {};
    return withinKey(key, [&] { return listFromJson<T>(*array); });
}

std::optional<int> optionalInt32(const JsonField &f)
{
    auto v = optionalInteger(f, kIntMin, kIntMax);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

} // namespace

Json buildSnapshot(const MatchState &s, const QDateTime &now)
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
    j["database"] = listToJson(s.events);
    j["sequences"] = listToJson(s.sequences);
    j["annotations"] = listToJson(s.annotations);
    j["isLiveMode"] = s.isLiveMode;
    j["streamUrl"] = toJsonText(s.streamUrlField);
    j["isYoutubeMode"] = s.isYoutubeMode;
    j["youtubeUrl"] = toJsonText(s.youtubeUrlField);
    j["lastLocalVideoPath"] = s.lastLocalVideoPath ? toJsonText(*s.lastLocalVideoPath) : Json(nullptr);
    return j;
}

MatchState restoredState(MatchState s, const Json &map)
{
    requireObject(map);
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
    s.homeGoalies = withoutRepeats(intList(jsonField(map, "homeGoalies", "orvaneGoalies")));
    s.homeGoalieOnNet = optionalInt32(jsonField(map, "homeGoalieOnNet"));
    s.awayRoster = intList(jsonField(map, "awayRoster", "opponentRoster"));
    s.awayGoalies = withoutRepeats(intList(jsonField(map, "awayGoalies", "opponentGoalies")));
    s.awayGoalieOnNet = optionalInt32(jsonField(map, "awayGoalieOnNet"));
    s.events = recordList<MatchEvent>(map, "database", true);
    s.sequences = recordList<VideoSequence>(map, "sequences", false);
    s.annotations = recordList<VideoAnnotation>(map, "annotations", false);
    s.isLiveMode = optionalBool(jsonField(map, "isLiveMode")).value_or(false);
    s.streamUrlField = optionalText(jsonField(map, "streamUrl")).value_or(QString());
    if constexpr (kYoutubeSupported)
        s.isYoutubeMode = optionalBool(jsonField(map, "isYoutubeMode")).value_or(false);
    else
        s.isYoutubeMode = false;
    s.youtubeUrlField = optionalText(jsonField(map, "youtubeUrl")).value_or(QString());
    s.lastLocalVideoPath = optionalText(jsonField(map, "lastLocalVideoPath"));
    s.matchStarted = true;
    return s;
}

} // namespace velorix
