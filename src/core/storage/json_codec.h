// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"
#include "core/model/match_event.h"
#include "core/model/video_records.h"
#include "core/storage/snapshot_error.h"
#include "core/storage/stored_time.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velorix {

using Json = nlohmann::ordered_json;

// Runs fn(); a SnapshotError escaping it gets `prefix` in front of its path.
template <class Fn> decltype(auto) withinKey(const std::string &prefix, Fn &&fn)
{
    try {
        return fn();
    } catch (const SnapshotError &e) {
        throw e.within(prefix);
    }
}

// --- encoding ---

// Compact UTF-8 JSON, as every file of the app is written. Text that is not valid UTF-8
// (a lone surrogate from QString) is replaced rather than failing the whole save.
QByteArray encodeCompact(const Json &j);
// Parses UTF-8 JSON text; throws SnapshotError on anything that is not JSON, and on a
// document nested deeper than kMaxJsonDepth (a match file nests five levels at most).
inline constexpr int kMaxJsonDepth = 256;
Json decodeJson(const QByteArray &bytes);
// Why `bytes` did not parse, in French and with the place ("erreur de syntaxe, ligne 3,
// colonne 12"): the JSON library's own message is English and names its internals.
std::string jsonErrorInFrench(const Json::exception &e, const QByteArray &bytes);
// The JSON array of a whole file (the user's lists); throws std::runtime_error when the file
// cannot be read and SnapshotError when it holds no array.
Json readJsonArrayFile(const QString &path);

inline Json toJsonText(const QString &s)
{
    return s.toStdString();
}
inline QString fromJsonText(const Json &j)
{
    return QString::fromStdString(j.get_ref<const std::string &>());
}

// --- strict reading ---
// One key of an object, looked up by name. A legacy key is used only when the main key is
// missing or null. `value` is null when neither holds a value.
struct JsonField {
    const Json *value = nullptr;
    std::string key; // the key that was read, or the main key when none was
};
JsonField jsonField(const Json &obj, std::string_view key, std::string_view legacyKey = {});

inline constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
inline constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
inline constexpr qint64 kIntMin = std::numeric_limits<int>::min();
inline constexpr qint64 kIntMax = std::numeric_limits<int>::max();

// "integer": a JSON number without fraction or exponent (12.0 is refused), within [lo, hi].
qint64 requireInteger(const JsonField &f, qint64 lo = kInt64Min, qint64 hi = kInt64Max);
std::optional<qint64> optionalInteger(const JsonField &f, qint64 lo = kInt64Min, qint64 hi = kInt64Max);
// "number": integer or real, read as a real.
double requireNumber(const JsonField &f);
std::optional<double> optionalNumber(const JsonField &f);
QString requireText(const JsonField &f);
std::optional<QString> optionalText(const JsonField &f);
std::optional<bool> optionalBool(const JsonField &f);
// The text under `key`, or empty when it is missing or not text; never throws.
QString textOrEmpty(const Json &obj, std::string_view key);
const Json &requireArray(const JsonField &f);
const Json *optionalArray(const JsonField &f); // nullptr when missing or null
void requireObject(const Json &j);             // throws with an empty path

// --- records ---
Json toJson(const MatchEvent &e);
Json toJson(const DrawStroke &s);
Json toJson(const VideoSequence &s);
Json toJson(const VideoAnnotation &a);
Json toJson(const CustomActionMeta &a);

// An event's keys in their written order, and an event read from one value per key (nullptr
// or null where the key is missing), by the same rules as fromJson<MatchEvent>: for readers
// that find the values without building the object.
inline constexpr std::array<std::string_view, 11> kEventKeys = {
    "timestampMs", "team",          "playerNumber", "actionTitle",     "videoPositionMs",  "shotX",
    "shotY",       "audioNotePath", "capturedAt",   "videoSyncAnchor", "videoPositionLive"};
MatchEvent eventFromValues(const std::array<const Json *, kEventKeys.size()> &values);

// fromJson<MatchEvent>(j) and so on; throw SnapshotError naming the key.
template <class T> T fromJson(const Json &j);
template <> MatchEvent fromJson<MatchEvent>(const Json &j);
template <> DrawStroke fromJson<DrawStroke>(const Json &j);
template <> VideoSequence fromJson<VideoSequence>(const Json &j);
template <> VideoAnnotation fromJson<VideoAnnotation>(const Json &j);
template <> CustomActionMeta fromJson<CustomActionMeta>(const Json &j);

// "points[3]": the place of an array element in an error path. Built by appending, which
// also keeps GCC 12 from a false -Wrestrict report on `"[" + std::to_string(i)` at -O3.
inline std::string indexedKey(std::string_view key, std::size_t i)
{
    std::string s(key);
    s += '[';
    s += std::to_string(i);
    s += ']';
    return s;
}

// Reads every element of an array with fromJson<T>; errors name the element ("[2].x").
template <class T> QList<T> listFromJson(const Json &array)
{
    QList<T> out;
    out.reserve(qsizetype(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i)
        out.push_back(withinKey(indexedKey({}, i), [&] { return fromJson<T>(array[i]); }));
    return out;
}

template <class T> Json listToJson(const QList<T> &items)
{
    Json a = Json::array();
    for (const T &item : items)
        a.push_back(toJson(item));
    return a;
}

} // namespace velorix
