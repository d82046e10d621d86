#include "received_files.h"

#include "core/export/exchange.h"
#include "core/match/saved_matches_model.h"
#include "core/stats/season_stats.h"
#include "core/storage/json_codec.h"
#include "core/storage/match_library.h"
#include "core/storage/snapshot.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <optional>

namespace velorix {

namespace {
// The checks of "Importer un match reçu" before the library takes a file, and the merge of
// "Importer mes actions", as the live screen runs them (core/match/export_part.cpp).
struct ReceivedMatch {
    std::optional<Json> entry;
    QString refusal;
};

ReceivedMatch readReceivedMatch(const QByteArray &bytes)
{
    Json document;
    try {
        document = decodeJson(bytes);
    } catch (const SnapshotError &) {
        return {std::nullopt, kUnreadableMatchMessage};
    }
    if (!document.is_object())
        return {std::nullopt, kUnreadableMatchMessage};
    const auto events = document.find("database");
    if (events == document.end() || events->is_null())
        return {std::nullopt, kUnrecognisedMatchMessage};
    try {
        restoredState(MatchState{}, document);
    } catch (const SnapshotError &) {
        return {std::nullopt, kUnrecognisedMatchMessage};
    }
    return {std::move(document), {}};
}

struct CustomActionsImport {
    QList<CustomActionMeta> actions;
    int added = 0;
    int skipped = 0;
    QString refusal;
};

CustomActionsImport importCustomActions(const QList<CustomActionMeta> &current, const QByteArray &bytes)
{
    CustomActionsImport out;
    out.actions = current;
    Json document;
    try {
        document = decodeJson(bytes);
    } catch (const SnapshotError &) {
        out.refusal = kUnreadableActionsMessage;
        return out;
    }
    if (!document.is_array()) {
        out.refusal = kUnrecognisedActionsMessage;
        return out;
    }
    QList<CustomActionMeta> incoming;
    try {
        incoming = listFromJson<CustomActionMeta>(document);
    } catch (const SnapshotError &) {
        out.refusal = kUnrecognisedActionsMessage;
        return out;
    }
    out.added = mergeCustomActions(out.actions, incoming);
    out.skipped = int(incoming.size()) - out.added;
    return out;
}
} // namespace

namespace fuzzing {

namespace {
// A fixed write time, so that two write-backs of the same match are the same bytes.
const QDateTime kWrittenAt(QDate(2026, 3, 14), QTime(15, 4, 5, 123));

[[noreturn]] void broken(const QString &what)
{
    throw BrokenInvariant(what.toStdString());
}

QByteArray writtenBack(const MatchState &s)
{
    return encodeCompact(buildSnapshot(s, kWrittenAt));
}
} // namespace

Outcome normalizeRoundTrip(const QByteArray &bytes)
{
    QByteArray first;
    try {
        first = writtenBack(restoredState(MatchState{}, decodeJson(bytes)));
    } catch (const SnapshotError &) {
        return Outcome::Refused;
    }
    QByteArray second;
    try {
        second = writtenBack(restoredState(MatchState{}, decodeJson(first)));
    } catch (const SnapshotError &e) {
        broken(QStringLiteral("the written-back match does not read again: ") + QString::fromStdString(e.what()));
    }
    if (second != first)
        broken(QStringLiteral("writing back twice differs:\n") + QString::fromUtf8(first) + QStringLiteral("\n") +
               QString::fromUtf8(second));
    return Outcome::Accepted;
}

Outcome importReceivedMatch(const QByteArray &bytes, const QString &folder)
{
    QDir(folder).removeRecursively();
    const ReceivedMatch received = readReceivedMatch(bytes);
    if (!received.entry) {
        if (received.refusal.isEmpty())
            broken(QStringLiteral("a refused match without a reason"));
        return Outcome::Refused;
    }
    const MatchLibrary library(folder);
    const QString id = library.storeImport(*received.entry, 1773500000000, isoLocalDateTime(kWrittenAt));

    const MatchLibrary::Listing listing = library.list();
    if (listing.error)
        broken(QStringLiteral("the library cannot list its folder: ") + *listing.error);
    if (listing.entries.size() != 1)
        broken(QStringLiteral("%1 entries listed after one import").arg(listing.entries.size()));
    const Json &entry = listing.entries.front();
    if (SavedMatchesModel::savedMatchId(entry) != id)
        broken(QStringLiteral("the entry does not carry its identifier ") + id);
    try {
        if (writtenBack(restoredState(MatchState{}, entry)) !=
            writtenBack(restoredState(MatchState{}, *received.entry)))
            broken(QStringLiteral("the stored entry opens as another match"));
    } catch (const SnapshotError &e) {
        broken(QStringLiteral("the stored entry does not open: ") + QString::fromStdString(e.what()));
    }
    // What "Mes matchs" and its season statistics then make of the folder.
    SavedMatchesModel model;
    model.setEntries(listing.entries);
    if (model.cards().size() != 1)
        broken(QStringLiteral("no card for the imported match"));
    const SeasonStats season = computeSeasonStats(listing.entries);
    if (season.skipped != 0)
        broken(QStringLiteral("the season leaves the imported match out"));
    return Outcome::Accepted;
}

Outcome importReceivedActions(const QByteArray &bytes, const QList<CustomActionMeta> &current)
{
    const CustomActionsImport result = importCustomActions(current, bytes);
    if (!result.refusal.isEmpty()) {
        if (result.added != 0)
            broken(QStringLiteral("a refused file added actions"));
        if (!result.actions.isEmpty() && result.actions != current)
            broken(QStringLiteral("a refused file changed the user's actions"));
        return Outcome::Refused;
    }
    if (result.actions.mid(0, current.size()) != current)
        broken(QStringLiteral("the user's own actions changed"));
    if (result.actions.size() != current.size() + result.added || result.added < 0 || result.skipped < 0)
        broken(QStringLiteral("%1 actions after adding %2 to %3")
                   .arg(result.actions.size())
                   .arg(result.added)
                   .arg(current.size()));
    QSet<QString> ids;
    for (const CustomActionMeta &a : result.actions) {
        if (ids.contains(a.id))
            broken(QStringLiteral("the id ") + a.id + QStringLiteral(" is there twice"));
        ids.insert(a.id);
    }
    return Outcome::Accepted;
}

QList<CustomActionMeta> sampleCustomActions()
{
    return {
        {CustomActionMeta::idForLabel(QStringLiteral("Poteau")), QStringLiteral("Poteau"), 0xFF2E7DD7},
        {CustomActionMeta::idForLabel(QStringLiteral("Passe décisive")), QStringLiteral("Passe décisive"), 0xFFFFC107},
        {QStringLiteral("🏷️ Pot"), QStringLiteral("Pot"), 0xFF2ECC71},
    };
}

} // namespace fuzzing
} // namespace velorix
