#include "core/export/exchange.h"

#include "core/model/action_catalogue.h"
#include "core/model/video_files.h"
#include "core/storage/snapshot.h"

#include <QSet>
#include <algorithm>

namespace velorix {

namespace {
// The stored text under `key`; nothing when the key is missing, null or not text.
std::optional<QString> storedText(const Json &entry, const char *key)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string())
        return std::nullopt;
    return fromJsonText(*it);
}

bool isTrue(const Json &entry, const char *key)
{
    if (!entry.is_object())
        return false;
    const auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

bool isFileNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

} // namespace

QString actionsImportedMessage(int added, int refused)
{
    const QString why = QStringLiteral("nom vide, trop long, d\u00e9j\u00e0 utilis\u00e9 ou r\u00e9serv\u00e9");
    if (added > 0 && refused > 0)
        return QStringLiteral("%1 action(s) import\u00e9e(s), %2 ignor\u00e9e(s) (%3).")
            .arg(QString::number(added), QString::number(refused), why);
    if (added > 0)
        return QStringLiteral("%1 action(s) import\u00e9e(s).").arg(added);
    if (refused > 0)
        return QStringLiteral("Rien de nouveau \u00e0 importer : %1 action(s) ignor\u00e9e(s) (%2).")
            .arg(QString::number(refused), why);
    return kNothingNewToImportMessage;
}

namespace {

// Length of a stored text in UTF-16 units (what a text field counts), without converting
// texts that are short in bytes already: UTF-8 never takes fewer bytes than UTF-16 units.
qsizetype textLength(const std::string &utf8)
{
    return qsizetype(utf8.size()) <= kMaxReceivedNameLength ? qsizetype(utf8.size())
                                                            : QString::fromStdString(utf8).size();
}

// The first place where a received document exceeds what a match can hold; empty when it
// does not. One walk over the whole document, so every text and list is bounded, known keys
// or not; the keys a screen shows are held to tighter bounds.
class BoundsCheck {
public:
    std::string problem;

    void document(const Json &doc)
    {
        for (const char *key : {"homeRoster", "orvaneRoster", "homeGoalies", "orvaneGoalies", "awayRoster",
                                "opponentRoster", "awayGoalies", "opponentGoalies"})
            arrayAtMost(doc, key, kMaxReceivedRosterSize);
        arrayAtMost(doc, "database", kMaxReceivedEvents);
        for (const char *key : {"homeName", "opponentName", "label", "halfDuration", "savedMatchId"})
            textAtMost(doc, key, kMaxReceivedNameLength);
        if (const auto events = doc.find("database"); events != doc.end() && events->is_array())
            for (const Json &event : *events)
                if (event.is_object())
                    textAtMost(event, "actionTitle", kMaxReceivedTitleLength);
        if (const auto sequences = doc.find("sequences"); sequences != doc.end() && sequences->is_array())
            for (const Json &sequence : *sequences)
                if (sequence.is_object()) {
                    textAtMost(sequence, "label", kMaxReceivedNameLength);
                    textAtMost(sequence, "id", kMaxReceivedNameLength);
                }
        if (problem.empty())
            walk(doc);
    }

private:
    void fail(const std::string &where, const std::string &what)
    {
        if (problem.empty())
            problem = (where.empty() ? std::string() : where + " : ") + what;
    }

    void arrayAtMost(const Json &obj, const char *key, int most)
    {
        const auto it = obj.find(key);
        if (it != obj.end() && it->is_array() && it->size() > std::size_t(most))
            fail(key, "plus de " + std::to_string(most) + " \u00e9l\u00e9ments");
    }

    void textAtMost(const Json &obj, const char *key, int most)
    {
        const auto it = obj.find(key);
        if (it != obj.end() && it->is_string() && textLength(it->get_ref<const std::string &>()) > most)
            fail(key, "texte de plus de " + std::to_string(most) + " caract\u00e8res");
    }

    // Every text and list of the document. The place of a fault is put together only on the
    // way back from it: a long match has a million values and one fault at most.
    void walk(const Json &j)
    {
        m_root = &j;
        std::string where;
        if (!within(j, where))
            fail(where, m_what);
    }

    bool within(const Json &j, std::string &where)
    {
        if (j.is_string()) {
            if (textLength(j.get_ref<const std::string &>()) <= kMaxReceivedTextLength)
                return true;
            m_what = "texte de plus de " + std::to_string(kMaxReceivedTextLength) + " caract\u00e8res";
            return false;
        }
        if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (!within(j[i], where)) {
                    where = indexedKey({}, i) + where;
                    return false;
                }
            }
            return true;
        }
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                // The events have their own bound; any other list is held to the records' one.
                const Json &v = it.value();
                if (v.is_array() && v.size() > std::size_t(kMaxReceivedRecords) &&
                    (&j != m_root || it.key() != "database")) {
                    m_what = "plus de " + std::to_string(kMaxReceivedRecords) + " \u00e9l\u00e9ments";
                    where = it.key();
                    return false;
                }
                if (textLength(it.key()) > kMaxReceivedNameLength) {
                    m_what = "cl\u00e9 de plus de " + std::to_string(kMaxReceivedNameLength) + " caract\u00e8res";
                    return false;
                }
                if (!within(v, where)) {
                    where = it.key() + (where.empty() || where.front() == '[' ? "" : ".") + where;
                    return false;
                }
            }
        }
        return true;
    }

    const Json *m_root = nullptr;
    std::string m_what;
};

QString reasonText(const std::string &problem)
{
    return QString::fromStdString(problem);
}

} // namespace

ReceivedMatch readReceivedMatch(const QByteArray &bytes)
{
    Json document;
    try {
        document = decodeJson(bytes);
    } catch (const SnapshotError &e) {
        return {std::nullopt, kUnreadableMatchMessage, reasonText(e.what())};
    }
    if (!document.is_object())
        return {std::nullopt, kUnreadableMatchMessage, QStringLiteral("pas un objet JSON")};
    const auto events = document.find("database");
    if (events == document.end() || events->is_null())
        return {std::nullopt, kUnrecognisedMatchMessage, QStringLiteral("database : cl\u00e9 absente")};
    BoundsCheck bounds;
    bounds.document(document);
    if (!bounds.problem.empty())
        return {std::nullopt, kUnrecognisedMatchMessage, reasonText(bounds.problem)};
    try {
        restoredState(MatchState{}, document);
    } catch (const SnapshotError &e) {
        return {std::nullopt, kUnrecognisedMatchMessage, reasonText(e.what())};
    }
    document["lastLocalVideoPath"] = nullptr;
    return {std::move(document), {}, {}};
}

namespace {
// A label whose title would read as a built-in one: counted, hidden or split as that action
// by the readers that look for its words.
bool looksLikeBuiltInTitle(const QString &label)
{
    for (const ActionMeta &meta : actionCatalogue())
        if (label.startsWith(meta.title))
            return true;
    for (const QString &marker : {titles::kHalfTime, titles::kTimeOut})
        if (label.startsWith(marker))
            return true;
    const QString id = CustomActionMeta::idForLabel(label);
    return isPeriodBreakForDisplay(id) || isTimeOut(id);
}
} // namespace

CustomActionsImport importCustomActions(const QList<CustomActionMeta> &current, const QByteArray &bytes)
{
    CustomActionsImport result;
    result.actions = current;
    Json document;
    try {
        document = decodeJson(bytes);
    } catch (const SnapshotError &e) {
        result.refusal = kUnreadableActionsMessage;
        result.reason = reasonText(e.what());
        return result;
    }
    if (!document.is_array()) {
        result.refusal = kUnrecognisedActionsMessage;
        result.reason = QStringLiteral("pas un tableau JSON");
        return result;
    }
    QList<CustomActionMeta> incoming;
    try {
        incoming = listFromJson<CustomActionMeta>(document);
    } catch (const SnapshotError &e) {
        result.refusal = kUnexpectedImportErrorMessage;
        result.reason = reasonText(e.what());
        return result;
    }

    QSet<QString> ids;
    QSet<QString> labels; // lower case
    for (const CustomActionMeta &a : current) {
        ids.insert(a.id);
        labels.insert(a.label.toLower());
    }
    for (const CustomActionMeta &received : std::as_const(incoming)) {
        const QString label = received.label.trimmed();
        const QString id = CustomActionMeta::idForLabel(label);
        if (ids.contains(id)) {
            ++result.alreadyPresent;
            continue;
        }
        if (label.isEmpty() || label.size() > kMaxReceivedNameLength || labels.contains(label.toLower()) ||
            looksLikeBuiltInTitle(label) || result.actions.size() >= kMaxCustomActions) {
            ++result.refused;
            continue;
        }
        result.actions.append({id, label, received.colorValue});
        ids.insert(id);
        labels.insert(label.toLower());
        ++result.added;
    }
    return result;
}

QString matchExchangeName(const Json &entry)
{
    const QString label = storedText(entry, "label").value_or(QString()).trimmed();
    if (!label.isEmpty())
        return label;
    return storedText(entry, "homeName").value_or(QStringLiteral("Match")) + QStringLiteral("_vs_") +
           storedText(entry, "opponentName").value_or(QStringLiteral("Adversaire"));
}

QString matchExchangeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    bool inRun = false;
    for (const QChar c : name) {
        if (isFileNameChar(c)) {
            safe.append(c);
            inRun = false;
        } else if (!inRun) {
            safe.append(QLatin1Char('_'));
            inRun = true;
        }
    }
    safe.truncate(kMaxExchangeNameLength);
    return QStringLiteral("velorix_") + safe + QStringLiteral(".json");
}

QString matchShareSubject(const QString &name)
{
    return QStringLiteral("Match Velorix \u2014 ") + name;
}

std::optional<QString> sharedVideoPath(const Json &entry)
{
    if (isTrue(entry, "isLiveMode") || isTrue(entry, "isYoutubeMode"))
        return std::nullopt;
    const std::optional<QString> path = storedText(entry, "lastLocalVideoPath");
    if (!path || !isLocalVideoFile(*path))
        return std::nullopt;
    return path;
}

bool hasJsonExtension(const QString &path)
{
    return path.toLower().endsWith(QStringLiteral(".json"));
}

QRectF sharePopoverOrigin(const std::optional<QSize> &screenSize)
{
    if (!screenSize || screenSize->isEmpty())
        return QRectF(0, 0, 1, 1);
    return QRectF(screenSize->width() / 2.0 - 1, screenSize->height() / 2.0 - 1, 2, 2);
}

} // namespace velorix
