// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/library_entry.h"

#include "core/model/stream_address.h"
#include "core/storage/json_codec.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace velorix {

namespace {

// Reads a library file as the parser walks it, without building its document: the top-level
// values are kept (a list as its elements, anything deeper as an empty value of its kind),
// and each event is decoded from the values of its keys as they come. Parsing and then freeing
// whole documents was most of what listing a large library cost.
class EntryReader final : public nlohmann::json_sax<Json> {
public:
    explicit EntryReader(const QByteArray &bytes) : m_bytes(bytes) {}
    Json top = Json::object();
    QList<MatchEvent> events;
    int eventCount = 0;
    std::optional<SnapshotError> eventError;
    std::optional<SnapshotError> error; // the bytes are no entry

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t &) override { return value(v); }
    bool string(string_t &v) override { return value(std::move(v)); }
    bool binary(binary_t &) override { return true; } // JSON text has none
    bool key(string_t &k) override
    {
        if (m_skip > 0)
            return true;
        if (m_level == Level::Top)
            m_key = k;
        else if (m_level == Level::Event)
            m_slot = std::size_t(std::find(kEventKeys.begin(), kEventKeys.end(), k) - kEventKeys.begin());
        return true;
    }
    bool start_object(std::size_t) override { return start(true); }
    bool start_array(std::size_t) override { return start(false); }
    bool end_object() override { return end(); }
    bool end_array() override { return end(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e) override
    {
        error = SnapshotError({}, "JSON invalide (" + jsonErrorInFrench(e, m_bytes) + ")");
        return false;
    }

private:
    enum class Level { Document, Top, TopList, Events, Event };
    const QByteArray &m_bytes;

    // Number of objects and lists now open. Inside an event it is 3 (root, "database", event),
    // plus the skipped ones.
    int depth() const
    {
        switch (m_level) {
        case Level::Document:
            return m_skip;
        case Level::Top:
            return 1 + m_skip;
        case Level::TopList:
        case Level::Events:
            return 2 + m_skip;
        case Level::Event:
            break;
        }
        return 3 + m_skip;
    }

    bool value(Json v)
    {
        if (m_skip > 0)
            return true;
        switch (m_level) {
        case Level::Document:
            // A lone value such as 12 or "x" is valid JSON but no entry, so the parse stops here.
            return refuse(v);
        case Level::Top:
            // A repeated key overwrites the earlier value, so the last one counts.
            top[m_key] = std::move(v);
            break;
        case Level::TopList:
            m_list->push_back(std::move(v));
            break;
        case Level::Events:
            // Counted before decoding, because decode() takes the event's index from eventCount -
            // 1.
            ++eventCount;
            decodeEvent(v);
            break;
        case Level::Event:
            if (m_slot < m_slots.size())
                m_slots[m_slot] = std::move(v);
            break;
        }
        return true;
    }

    bool start(bool object)
    {
        // Tested before the skip branch, so values that are not looked into are held to the same
        // nesting limit. The container being opened counts: a list inside an event is the fourth
        // level.
        if (depth() + 1 > kMaxJsonDepth) {
            error = SnapshotError({}, "JSON imbriqué sur plus de " + std::to_string(kMaxJsonDepth) + " niveaux");
            return false;
        }
        // Skipping only balances brackets. For a top-level {"a":[1]}, m_skip goes 1, 2, 1, 0, and
        // at 0 the reader is back at the level where it began.
        if (m_skip > 0) {
            ++m_skip;
            return true;
        }
        const auto empty = [object] { return object ? Json::object() : Json::array(); };
        switch (m_level) {
        case Level::Document:
            if (!object)
                return refuse(Json::array());
            m_level = Level::Top;
            return true;
        case Level::Top:
            if (object) {
                top[m_key] = Json::object();
                m_skip = 1;
            } else if (m_key == "database") {
                top[m_key] = Json::array(); // a later "database" replaces an earlier one
                events.clear();
                eventCount = 0;
                eventError.reset();
                m_level = Level::Events;
            } else {
                // Points into `top`, which gains no key until end() closes this list and clears
                // the pointer. Keep it so: adding one meanwhile could move the list.
                m_list = &(top[m_key] = Json::array());
                m_level = Level::TopList;
            }
            return true;
        case Level::TopList:
            m_list->push_back(empty());
            m_skip = 1;
            return true;
        case Level::Events:
            ++eventCount;
            if (object) {
                // The slots are reused from event to event. Without this reset, a key absent from
                // this event would show the value of the one before.
                for (Json &slot : m_slots)
                    slot = nullptr;
                m_slot = m_slots.size();
                m_level = Level::Event;
            } else {
                // A list is no event, but it goes through the same decoding as other elements, so
                // that its failure is recorded at its index. Its contents are then skipped.
                decodeEvent(Json::array());
                m_skip = 1;
            }
            return true;
        case Level::Event:
            // The empty value keeps the kind, so the event decoder can tell a list or an object
            // from a missing key.
            if (m_slot < m_slots.size())
                m_slots[m_slot] = empty();
            m_skip = 1;
            return true;
        }
        return true;
    }

    bool end()
    {
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        switch (m_level) {
        case Level::Document:
        case Level::Top:
            // Back outside the root. Text after its closing brace is reported by the parser as a
            // parse error.
            m_level = Level::Document;
            break;
        case Level::TopList:
            m_list = nullptr;
            m_level = Level::Top;
            break;
        case Level::Events:
            m_level = Level::Top;
            break;
        case Level::Event:
            // An event can be decoded only now, since its keys may come in any order.
            decodeSlots();
            m_level = Level::Events;
            break;
        }
        return true;
    }

    // Events after one that does not read are only counted: the entry is not counted anyway.
    template <class Read> void decode(Read read)
    {
        if (eventError)
            return;
        try {
            events.push_back(read());
        } catch (const SnapshotError &e) {
            // The place is built from the inside out: index first, then the list's key. If the
            // third element fails, eventCount is 3 and the index is 2.
            eventError = e.within(indexedKey({}, std::size_t(eventCount - 1))).within("database");
            events.clear();
        }
    }
    void decodeEvent(const Json &j)
    {
        decode([&j] { return fromJson<MatchEvent>(j); });
    }
    void decodeSlots()
    {
        std::array<const Json *, kEventKeys.size()> values;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = &m_slots[i];
        decode([&values] { return eventFromValues(values); });
    }

    // Borrows requireObject for the wording of the error, and returns false to stop the parser.
    bool refuse(const Json &v)
    {
        try {
            requireObject(v);
        } catch (const SnapshotError &e) {
            error = e;
        }
        return false;
    }

    Level m_level = Level::Document;
    int m_skip = 0; // depth inside a value that is not looked into
    std::string m_key;
    Json *m_list = nullptr;
    // The values of the event being read, one per key of kEventKeys; other keys are not kept.
    std::array<Json, kEventKeys.size()> m_slots;
    std::size_t m_slot = kEventKeys.size();
};

// None for null or a number, but an empty text is still a text and is returned.
std::optional<QString> textOf(const Json &obj, std::string_view key)
{
    const JsonField f = jsonField(obj, key);
    return f.value && f.value->is_string() ? std::optional<QString>(fromJsonText(*f.value)) : std::nullopt;
}

// Only the JSON value true counts; 1 and "true" read as false.
bool isTrue(const Json &obj, std::string_view key)
{
    const JsonField f = jsonField(obj, key);
    return f.value && f.value->is_boolean() && f.value->get<bool>();
}

// A stored score as a card shows it: whole numbers as they are, a fraction dropped, and 0 for
// anything that is not a number.
int shownScore(const JsonField &f)
{
    if (!f.value || !f.value->is_number())
        return 0;
    // Unsigned comes first because is_number_integer() also holds for unsigned values, and a very
    // large one read as qint64 would turn negative.
    if (f.value->is_number_unsigned())
        return int(std::min<std::uint64_t>(f.value->get<std::uint64_t>(), std::uint64_t(kIntMax)));
    if (f.value->is_number_integer())
        return int(std::clamp<qint64>(f.value->get<qint64>(), kIntMin, kIntMax));
    // Integers are clamped, but a float out of range gives 0: 5000000000 shows as kIntMax, 5e9 as
    // 0. In range, 3.7 gives 3 and -2.9 gives -2.
    const double t = std::trunc(f.value->get<double>());
    return t >= double(kIntMin) && t <= double(kIntMax) ? int(t) : 0;
}

// A stored number as an integer, fraction dropped; a value that is not a number, or one no
// int can hold, keeps the entry from being counted.
int truncatedInteger(const Json &value, const std::string &key)
{
    if (!value.is_number())
        throw SnapshotError(key, "nombre attendu");
    if (value.is_number_integer()) {
        // The unsigned case is compared as unsigned, before the conversion to qint64 could wrap
        // it.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t(kIntMax)
                                       : (value.get<qint64>() < kIntMin || value.get<qint64>() > kIntMax))
            throw SnapshotError(key, "nombre hors limites");
        return int(value.get<qint64>());
    }
    const double t = std::trunc(value.get<double>());
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(t >= double(kIntMin) && t <= double(kIntMax)))
        throw SnapshotError(key, "nombre hors limites");
    return int(t);
}

// Called for the exception alone. A missing score passes; one of the wrong kind, already shown as
// 0 by shownScore, is reported here.
void checkScore(const JsonField &f)
{
    if (f.value)
        truncatedInteger(*f.value, f.key);
}

} // namespace

LibraryEntry decodeLibraryEntry(const QByteArray &bytes)
{
    EntryReader reader(bytes);
    const bool parsed = Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &reader);
    if (reader.error)
        throw *reader.error;
    if (!parsed) // the reader stops only with an error; kept for safety
        throw SnapshotError({}, "JSON invalide");

    const Json &top = reader.top;
    LibraryEntry e;
    e.document = bytes;
    e.savedMatchId = textOrEmpty(top, "savedMatchId");
    e.label = textOrEmpty(top, "label");
    e.homeName = textOf(top, "homeName");
    e.opponentName = textOf(top, "opponentName");
    const QString savedAt = textOrEmpty(top, "savedAt");
    e.date = savedAt.isEmpty() ? textOrEmpty(top, "createdAt") : savedAt;
    const JsonField homeScore = jsonField(top, "homeScore", "orvaneScore");
    const JsonField awayScore = jsonField(top, "awayScore", "opponentScore");
    e.homeScore = shownScore(homeScore);
    e.awayScore = shownScore(awayScore);
    const JsonField events = jsonField(top, "database");
    e.eventCount = events.value && events.value->is_array() ? reader.eventCount : 0;
    e.isLiveMode = isTrue(top, "isLiveMode");
    e.isYoutubeMode = isTrue(top, "isYoutubeMode");
    e.youtubeUrl = textOrEmpty(top, "youtubeUrl");
    e.lastLocalVideoPath = textOrEmpty(top, "lastLocalVideoPath");

    try {
        optionalText(jsonField(top, "opponentName"));
        const JsonField roster = jsonField(top, "homeRoster", "orvaneRoster");
        if (const Json *numbers = optionalArray(roster)) {
            e.homeRoster.reserve(qsizetype(numbers->size()));
            for (std::size_t i = 0; i < numbers->size(); ++i)
                e.homeRoster.push_back(truncatedInteger((*numbers)[i], indexedKey(roster.key, i)));
        }
        if (optionalArray(events)) {
            if (reader.eventError)
                throw *reader.eventError;
            e.events = std::move(reader.events);
        }
        checkScore(homeScore);
        checkScore(awayScore);
        // Absent keys read as empty, but an object holding none of a match's keys is some other
        // file, not a 0 - 0 match.
        if (!events.value && !homeScore.value && !awayScore.value && !roster.value)
            throw SnapshotError("database", "clé obligatoire absente");
    } catch (const SnapshotError &error) {
        e.countError = QString::fromStdString(error.what());
    }
    return e;
}

QByteArray exchangeDocument(const LibraryEntry &entry)
{
    Json document = decodeJson(entry.document);
    if (document.is_object()) {
        const auto address = document.find("streamUrl");
        if (address != document.end() && address->is_string())
            *address = toJsonText(addressWithoutUserInfo(fromJsonText(*address)));
        // The video's path names the sender's folders (the video itself travels beside the
        // file): an exchange file leaves it out.
        document.erase("lastLocalVideoPath");
    }
    return encodeCompact(document);
}

QString formatSavedDate(const QString &isoText)
{
    if (isoText.isEmpty())
        return {};
    QDateTime t = QDateTime::fromString(isoText, Qt::ISODateWithMs);
    if (!t.isValid())
        return {};
    t = t.toLocalTime();
    static const char *const kMonths[] = {"janv.", "f\u00e9vr.", "mars",  "avr.", "mai",  "juin",
                                          "juil.", "ao\u00fbt",  "sept.", "oct.", "nov.", "d\u00e9c."};
    const QDate d = t.date();
    const QTime h = t.time();
    const auto padded = [](int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); };
    return QStringLiteral("%1 %2 %3, %4:%5")
        .arg(QString::number(d.day()), QString::fromUtf8(kMonths[d.month() - 1]), padded(d.year(), 4),
             padded(h.hour(), 2), padded(h.minute(), 2));
}

} // namespace velorix
