#include "core/export/exchange.h"

#include "core/model/action_catalogue.h"
#include "core/model/video_files.h"
#include "core/storage/snapshot.h"

#include <QSet>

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

// The longest text a key may hold in a received document: the names and labels a screen
// shows in full are held tighter than notes, paths and addresses.
int textLimitOf(const std::string &key)
{
    if (key == "actionTitle")
        return kMaxReceivedTitleLength;
    for (const char *name : {"homeName", "opponentName", "label", "halfDuration", "savedMatchId", "id", "team"})
        if (key == name)
            return kMaxReceivedNameLength;
    return kMaxReceivedTextLength;
}

// Where a received document first exceeds what a match can hold, and how; nothing when it
// does not. One walk over the whole document, known keys or not, so every text and list is
// bounded. The place is put together only on the way back from a fault: a long match has a
// million values and one fault at most.
class BoundsCheck {
public:
    std::optional<std::string> problemIn(const Json &doc)
    {
        for (const char *key : {"homeRoster", "orvaneRoster", "homeGoalies", "orvaneGoalies", "awayRoster",
                                "opponentRoster", "awayGoalies", "opponentGoalies"}) {
            const auto it = doc.find(key);
            if (it != doc.end() && it->is_array() && it->size() > std::size_t(kMaxReceivedRosterSize))
                return std::string(key) + " : plus de " + std::to_string(kMaxReceivedRosterSize) +
                       " \u00e9l\u00e9ments";
        }
        m_root = &doc;
        std::string where;
        if (within(doc, nullptr, where))
            return std::nullopt;
        return where.empty() ? m_what : where + " : " + m_what;
    }

private:
    // `key` holds `j` (none for an array element or the document): it sets the text's bound.
    bool within(const Json &j, const std::string *key, std::string &where)
    {
        if (j.is_string()) {
            const std::string &text = j.get_ref<const std::string &>();
            if (qsizetype(text.size()) <= kMaxReceivedNameLength) // within every bound, whatever the key
                return true;
            const int textLimit = key ? textLimitOf(*key) : kMaxReceivedTextLength;
            if (textLength(text) <= textLimit)
                return true;
            m_what = "texte de plus de " + std::to_string(textLimit) + " caract\u00e8res";
            return false;
        }
        if (j.is_array()) {
            // The events have a bound of their own; any other list is held to the records' one.
            const std::size_t most = &j == m_events ? kMaxReceivedEvents : kMaxReceivedRecords;
            if (j.size() > most) {
                m_what = "plus de " + std::to_string(most) + " \u00e9l\u00e9ments";
                return false;
            }
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (!within(j[i], nullptr, where)) {
                    where = indexedKey({}, i) + (where.empty() || where.front() == '[' ? "" : ".") + where;
                    return false;
                }
            }
            return true;
        }
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (textLength(it.key()) > kMaxReceivedNameLength) {
                    m_what = "cl\u00e9 de plus de " + std::to_string(kMaxReceivedNameLength) + " caract\u00e8res";
                    return false;
                }
                if (&j == m_root && it.key() == "database")
                    m_events = &it.value();
                if (!within(it.value(), &it.key(), where)) {
                    where = it.key() + (where.empty() || where.front() == '[' ? "" : ".") + where;
                    return false;
                }
            }
        }
        return true;
    }

    const Json *m_root = nullptr;
    const Json *m_events = nullptr;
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
    if (const std::optional<std::string> problem = BoundsCheck().problemIn(document))
        return {std::nullopt, kUnrecognisedMatchMessage, reasonText(*problem)};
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
    return mentionsPeriodBreak(id) || isTimeOut(id);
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
