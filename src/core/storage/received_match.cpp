// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/received_match.h"

#include "core/storage/atomic_file.h"
#include "core/storage/snapshot.h"

#include <QDir>
#include <QFileInfo>

namespace velorix {

struct ReceivedDocumentData {
    Json document;
};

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

ReceivedCheck refused(bool unrecognised, const std::string &reason)
{
    return {std::nullopt, unrecognised, QString::fromStdString(reason)};
}

} // namespace

ReceivedCheck checkReceivedMatch(const QByteArray &bytes)
{
    Json document;
    try {
        document = decodeJson(bytes);
    } catch (const SnapshotError &e) {
        return refused(false, e.what());
    }
    if (!document.is_object())
        return refused(false, "pas un objet JSON");
    const auto events = document.find("database");
    if (events == document.end() || events->is_null())
        return refused(true, "database : cl\u00e9 absente");
    if (const std::optional<std::string> problem = BoundsCheck().problemIn(document))
        return refused(true, *problem);
    try {
        restoredState(MatchState{}, document);
    } catch (const SnapshotError &e) {
        return refused(true, e.what());
    }
    document["lastLocalVideoPath"] = nullptr;
    auto data = std::make_shared<ReceivedDocumentData>();
    data->document = std::move(document);
    return {ReceivedDocument{std::move(data)}, false, {}};
}

QByteArray compactDocument(const ReceivedDocument &document)
{
    return encodeCompact(document.data->document);
}

std::optional<QString> receivedEntryInLibrary(const MatchLibrary &library, const ReceivedDocument &document)
{
    const Json &doc = document.data->document;
    const auto it = doc.find("savedMatchId");
    if (it == doc.end() || !it->is_string())
        return std::nullopt;
    const QString id = fromJsonText(*it);
    if (!isPlainLibraryId(id) || !QFileInfo(library.entryPath(id)).isFile())
        return std::nullopt;
    return id;
}

QString storeReceivedMatch(const MatchLibrary &library, const ReceivedDocument &document, qint64 nowMs,
                           const QString &savedAt, const std::optional<QString> &replacing)
{
    if (!QDir().mkpath(library.folder()))
        throw std::runtime_error((QStringLiteral("dossier introuvable : ") + library.folder()).toStdString());
    if (replacing && !isPlainLibraryId(*replacing))
        throw std::runtime_error("identifiant invalide");
    const QString id = replacing ? *replacing : library.newId(nowMs);
    Json stored = document.data->document;
    stored["savedMatchId"] = toJsonText(id);
    stored["savedAt"] = toJsonText(savedAt);
    QString error;
    if (!writeFileAtomically(library.entryPath(id), encodeCompact(stored), &error))
        throw std::runtime_error(error.toStdString());
    return id;
}

} // namespace velorix
