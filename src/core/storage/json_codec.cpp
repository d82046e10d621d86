// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/json_codec.h"

#include "core/storage/atomic_file.h"

#include <algorithm>

namespace velorix {

namespace {

std::string describe(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "booléen";
    case Json::value_t::string:
        return "texte";
    case Json::value_t::array:
        return "tableau";
    case Json::value_t::object:
        return "objet";
    case Json::value_t::number_float:
        return "nombre à virgule " + v.dump();
    default:
        return "nombre " + v.dump();
    }
}

// Reads *f.value, so callers must have dealt with an absent field first.
[[noreturn]] void wrongType(const JsonField &f, const char *expected)
{
    throw SnapshotError(f.key, std::string(expected) + " attendu, trouvé " + describe(*f.value));
}

[[noreturn]] void missing(const JsonField &f)
{
    throw SnapshotError(f.key, "clé obligatoire absente");
}

// An empty optional becomes JSON null, which jsonField() treats as absent: nullopt therefore comes
// back as nullopt after a write and a read.
template <class T> Json optionalToJson(const std::optional<T> &v)
{
    if (!v)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return toJsonText(*v);
    else
        return *v;
}

QList<DrawStroke> strokesFrom(const Json &array)
{
    return withinKey("strokes", [&] { return listFromJson<DrawStroke>(array); });
}

} // namespace

// what() gets the joined text, such as "endMs : clé obligatoire absente", while the path and the
// problem are also kept apart so that within() can lengthen the path without parsing the message.
SnapshotError::SnapshotError(std::string path, const std::string &problem)
    : std::runtime_error(path.empty() ? problem : path + " : " + problem), m_path(std::move(path)), m_problem(problem)
{
}

// The path is built from the inside out as the error climbs: "x" within "points[2]" gives
// "points[2].x". An inner path that starts with an index takes no dot, so "[0].type" within
// "strokes" gives "strokes[0].type". The problem text is unchanged.
SnapshotError SnapshotError::within(const std::string &prefix) const
{
    std::string p = prefix;
    if (!m_path.empty())
        p += (m_path.front() == '[' ? "" : ".") + m_path;
    return SnapshotError(p, m_problem);
}

QByteArray encodeCompact(const Json &j)
{
    const std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

namespace {
// Deepest nesting of arrays and objects in JSON text (strings skipped). Text that is not JSON
// may be miscounted; the parser refuses it anyway.
int nestingDepth(const QByteArray &bytes)
{
    // One pass with a counter and no recursion, so very deep text cannot exhaust the stack here.
    // {"a":[1,"[["]} gives 2: the brackets inside the string do not count.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
} // namespace

// Two kinds of failure leave here: a plain std::runtime_error when the file cannot be read, and a
// SnapshotError with an empty path when its content is refused as a whole.
Json readJsonArrayFile(const QString &path)
{
    QString error;
    const auto bytes = readWholeFile(path, &error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    Json doc = decodeJson(*bytes);
    if (!doc.is_array())
        throw SnapshotError({}, "une liste est attendue");
    return doc;
}

std::string jsonErrorInFrench(const Json::exception &e, const QByteArray &bytes)
{
    const std::string what = e.what();
    const auto says = [&what](const char *words) { return what.find(words) != std::string::npos; };
    std::string problem;
    if (bytes.trimmed().isEmpty())
        return "fichier vide";
    if (says("UTF-8"))
        problem = "texte qui n'est pas de l'UTF-8 valide";
    else if (says("end of input"))
        problem = "fin du fichier inattendue";
    else if (dynamic_cast<const Json::out_of_range *>(&e))
        problem = "nombre hors limites";
    else if (says("\\u") || says("surrogate") || says("code point"))
        problem = "caractère \\u mal formé";
    else if (dynamic_cast<const Json::parse_error *>(&e))
        problem = "erreur de syntaxe";
    else
        problem = "document illisible";
    if (const auto *parse = dynamic_cast<const Json::parse_error *>(&e); parse && parse->byte > 0) {
        // `byte` counts from 1 and points at the character that stopped the reading.
        const qsizetype at = std::min<qsizetype>(qsizetype(parse->byte) - 1, bytes.size());
        // The search starts just before `at`, so a line break that itself stopped the reading
        // belongs to the line it ends. At 0 there is nothing before, and -1 would make Qt search
        // from the end.
        const qsizetype lineStart = at > 0 ? bytes.lastIndexOf('\n', at - 1) + 1 : 0;
        const qsizetype line = bytes.first(lineStart).count('\n') + 1;
        problem += ", ligne " + std::to_string(line) + ", colonne " + std::to_string(at - lineStart + 1);
    }
    return problem;
}

Json decodeJson(const QByteArray &bytes)
{
    // Writing a document back walks it recursively: one nested deeper than any match file
    // could be would overflow the stack there, so it is refused before anything reads it.
    if (nestingDepth(bytes) > kMaxJsonDepth) {
        std::string problem = "JSON imbriqué sur plus de ";
        problem += std::to_string(kMaxJsonDepth);
        problem += " niveaux";
        throw SnapshotError({}, problem);
    }
    // Every error of the JSON library is a refusal, not only syntax: a number too large for
    // a double ("1e400") is out_of_range, text that is not UTF-8 a parse error, and so on.
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::exception &e) {
        throw SnapshotError({}, "JSON invalide (" + jsonErrorInFrench(e, bytes) + ")");
    }
}

// QDateTime stops at milliseconds, so the last three digits come from `microseconds`, of which
// only the remainder by 1000 is used: a time at .123 with 123045 gives ".123045". When that
// remainder is 0 the text keeps three decimals.
QString isoLocalDateTime(const QDateTime &t, int microseconds)
{
    QString s = t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (microseconds % 1000 != 0)
        s += QStringLiteral("%1").arg(microseconds % 1000, 3, 10, QLatin1Char('0'));
    return s;
}

// The lenient reader: a value of the wrong type gives an empty text, where optionalText() would
// throw.
QString textOrEmpty(const Json &obj, std::string_view key)
{
    const JsonField f = jsonField(obj, key);
    return f.value && f.value->is_string() ? fromJsonText(*f.value) : QString();
}

// A null counts as absent, so a null under `key` still lets `legacyKey` answer. The key is filled
// in even when nothing is found, because missing() needs it for its message. The value points into
// `obj`, which must outlive the field.
JsonField jsonField(const Json &obj, std::string_view key, std::string_view legacyKey)
{
    JsonField f;
    f.key = std::string(key);
    if (!obj.is_object())
        return f;
    auto it = obj.find(f.key);
    if (it != obj.end() && !it->is_null()) {
        f.value = &*it;
        return f;
    }
    if (!legacyKey.empty()) {
        auto lit = obj.find(std::string(legacyKey));
        if (lit != obj.end() && !lit->is_null()) {
            f.value = &*lit;
            // Errors then name the key that is really in the file.
            f.key = std::string(legacyKey);
        }
    }
    return f;
}

std::optional<qint64> optionalInteger(const JsonField &f, qint64 lo, qint64 hi)
{
    if (!f.value)
        return std::nullopt;
    const Json &v = *f.value;
    if (!v.is_number_integer())
        wrongType(f, "entier");
    qint64 n = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Checked before the conversion: 9223372036854775808 would otherwise turn negative and
        // could pass for a valid value.
        if (u > std::uint64_t(kInt64Max))
            throw SnapshotError(f.key, "entier hors limites " + v.dump());
        n = qint64(u);
    } else {
        n = v.get<std::int64_t>();
    }
    if (n < lo || n > hi)
        throw SnapshotError(f.key, "entier hors limites " + v.dump());
    return n;
}

qint64 requireInteger(const JsonField &f, qint64 lo, qint64 hi)
{
    if (!f.value)
        missing(f);
    // missing() has thrown if there was no value, so the optional is never empty here; the other
    // require functions rely on the same order.
    return *optionalInteger(f, lo, hi);
}

std::optional<double> optionalNumber(const JsonField &f)
{
    if (!f.value)
        return std::nullopt;
    // Integers are accepted too: 1 reads as 1.0.
    if (!f.value->is_number())
        wrongType(f, "nombre");
    return f.value->get<double>();
}

double requireNumber(const JsonField &f)
{
    if (!f.value)
        missing(f);
    return *optionalNumber(f);
}

std::optional<QString> optionalText(const JsonField &f)
{
    if (!f.value)
        return std::nullopt;
    if (!f.value->is_string())
        wrongType(f, "texte");
    return fromJsonText(*f.value);
}

QString requireText(const JsonField &f)
{
    if (!f.value)
        missing(f);
    return *optionalText(f);
}

std::optional<bool> optionalBool(const JsonField &f)
{
    if (!f.value)
        return std::nullopt;
    if (!f.value->is_boolean())
        wrongType(f, "booléen");
    return f.value->get<bool>();
}

// Returns a pointer into the document, not a copy. An empty array gives a valid pointer; only an
// absent or null field gives nullptr.
const Json *optionalArray(const JsonField &f)
{
    if (!f.value)
        return nullptr;
    if (!f.value->is_array())
        wrongType(f, "tableau");
    return f.value;
}

const Json &requireArray(const JsonField &f)
{
    if (!f.value)
        missing(f);
    return *optionalArray(f);
}

void requireObject(const Json &j)
{
    // The path is left empty because the function does not know where `j` sits; callers higher up
    // can add it with within().
    if (!j.is_object())
        throw SnapshotError({}, "objet attendu, trouvé " + describe(j));
}

// --- MatchEvent ---

Json toJson(const MatchEvent &e)
{
    Json j = Json::object();
    j["timestampMs"] = e.timestampMs();
    j["team"] = toJsonText(e.team());
    j["playerNumber"] = e.playerNumber();
    j["actionTitle"] = toJsonText(e.actionTitle());
    j["videoPositionMs"] = optionalToJson(e.videoPositionMs());
    j["shotX"] = optionalToJson(e.shotX());
    j["shotY"] = optionalToJson(e.shotY());
    j["audioNotePath"] = optionalToJson(e.audioNotePath());
    j["capturedAt"] = optionalToJson(e.capturedAt());
    j["videoSyncAnchor"] = e.videoSyncAnchor();
    // Written only when set: files of matches without live positions stay as they were.
    if (e.videoPositionLive())
        j["videoPositionLive"] = true;
    return j;
}

// The numbers passed to field() are positions in kEventKeys, so moving or inserting a key there
// means changing them here. A null pointer and a JSON null both mean absent.
MatchEvent eventFromValues(const std::array<const Json *, kEventKeys.size()> &values)
{
    const auto field = [&values](std::size_t i) {
        const Json *v = values[i];
        return JsonField{v && !v->is_null() ? v : nullptr, std::string(kEventKeys[i])};
    };
    MatchEvent::Fields f;
    f.timestampMs = requireInteger(field(0));
    f.team = requireText(field(1));
    // The range is checked in 64 bits before narrowing to int.
    f.playerNumber = int(requireInteger(field(2), kIntMin, kIntMax));
    f.actionTitle = requireText(field(3));
    f.videoPositionMs = optionalInteger(field(4));
    f.shotX = optionalNumber(field(5));
    f.shotY = optionalNumber(field(6));
    f.audioNotePath = optionalText(field(7));
    f.capturedAt = optionalInteger(field(8));
    f.videoSyncAnchor = optionalBool(field(9)).value_or(false);
    // A live flag without a video position is dropped, so a loaded event is never live with no
    // position.
    f.videoPositionLive = optionalBool(field(10)).value_or(false) && f.videoPositionMs.has_value();
    return MatchEvent(std::move(f));
}

template <> MatchEvent fromJson<MatchEvent>(const Json &j)
{
    requireObject(j);
    std::array<const Json *, kEventKeys.size()> values{};
    // Keys are looked up by name, so their order in the file is free and unknown ones are ignored.
    for (std::size_t i = 0; i < kEventKeys.size(); ++i)
        values[i] = jsonField(j, kEventKeys[i]).value;
    return eventFromValues(values);
}

// --- DrawStroke ---

Json toJson(const DrawStroke &s)
{
    Json points = Json::array();
    for (const QPointF &p : s.points) {
        Json pj = Json::object();
        pj["x"] = p.x();
        pj["y"] = p.y();
        points.push_back(std::move(pj));
    }
    Json j = Json::object();
    j["type"] = toJsonText(s.type);
    j["points"] = std::move(points);
    j["colorValue"] = s.colorValue;
    j["revealAtMs"] = optionalToJson(s.revealAtMs);
    j["visibleForMs"] = optionalToJson(s.visibleForMs);
    return j;
}

template <> DrawStroke fromJson<DrawStroke>(const Json &j)
{
    requireObject(j);
    DrawStroke s;
    s.type = requireText(jsonField(j, "type"));
    const Json &points = requireArray(jsonField(j, "points"));
    for (std::size_t i = 0; i < points.size(); ++i) {
        s.points.push_back(withinKey(indexedKey("points", i), [&] {
            requireObject(points[i]);
            return QPointF(requireNumber(jsonField(points[i], "x")), requireNumber(jsonField(points[i], "y")));
        }));
    }
    // The bounds are those of 32 unsigned bits: 4294967296 is refused, where the bare cast would
    // make it 0.
    s.colorValue = quint32(requireInteger(jsonField(j, "colorValue"), 0, 0xFFFFFFFFLL));
    s.revealAtMs = optionalInteger(jsonField(j, "revealAtMs"));
    s.visibleForMs = optionalInteger(jsonField(j, "visibleForMs"));
    return s;
}

// --- VideoSequence ---

Json toJson(const VideoSequence &s)
{
    Json j = Json::object();
    j["id"] = toJsonText(s.id);
    j["label"] = toJsonText(s.label);
    j["note"] = optionalToJson(s.note);
    j["startMs"] = s.startMs;
    j["endMs"] = s.endMs;
    j["strokes"] = listToJson(s.strokes);
    j["audioNotePath"] = optionalToJson(s.audioNotePath);
    return j;
}

template <> VideoSequence fromJson<VideoSequence>(const Json &j)
{
    requireObject(j);
    VideoSequence s;
    s.id = requireText(jsonField(j, "id"));
    s.label = requireText(jsonField(j, "label"));
    s.note = optionalText(jsonField(j, "note"));
    s.startMs = requireInteger(jsonField(j, "startMs"));
    s.endMs = requireInteger(jsonField(j, "endMs"));
    // Strokes may be absent from a sequence, which then has none; an annotation must have the key,
    // even if its list is empty.
    if (const Json *strokes = optionalArray(jsonField(j, "strokes")))
        s.strokes = strokesFrom(*strokes);
    s.audioNotePath = optionalText(jsonField(j, "audioNotePath"));
    return s;
}

// --- VideoAnnotation ---

Json toJson(const VideoAnnotation &a)
{
    Json j = Json::object();
    j["id"] = toJsonText(a.id);
    j["videoPositionMs"] = a.videoPositionMs;
    j["strokes"] = listToJson(a.strokes);
    return j;
}

template <> VideoAnnotation fromJson<VideoAnnotation>(const Json &j)
{
    requireObject(j);
    VideoAnnotation a;
    a.id = requireText(jsonField(j, "id"));
    a.videoPositionMs = requireInteger(jsonField(j, "videoPositionMs"));
    a.strokes = strokesFrom(requireArray(jsonField(j, "strokes")));
    return a;
}

// --- CustomActionMeta ---

Json toJson(const CustomActionMeta &a)
{
    Json j = Json::object();
    j["id"] = toJsonText(a.id);
    j["label"] = toJsonText(a.label);
    j["colorValue"] = a.colorValue;
    return j;
}

template <> CustomActionMeta fromJson<CustomActionMeta>(const Json &j)
{
    requireObject(j);
    CustomActionMeta a;
    a.id = requireText(jsonField(j, "id"));
    a.label = requireText(jsonField(j, "label"));
    // Same 32-bit range as a stroke's colour, so a negative number is refused and not wrapped.
    a.colorValue = quint32(requireInteger(jsonField(j, "colorValue"), 0, 0xFFFFFFFFLL));
    return a;
}

} // namespace velorix
