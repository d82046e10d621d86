// SPDX-License-Identifier: GPL-3.0-or-later
#include "received_files.h"

#include "core/export/exchange.h"
#include "core/stats/season_stats.h"
#include "core/storage/json_codec.h"
#include "core/storage/match_library.h"
#include "core/storage/received_match.h"
#include "core/storage/saved_matches_model.h"
#include "core/storage/snapshot.h"

#include <QDateTime>
#include <QDir>
#include <QSet>

namespace velorix::fuzzing {

namespace {
// A fixed write time, so that two write-backs of the same match are the same bytes.
const QDateTime kWrittenAt(QDate(2026, 3, 14), QTime(15, 4, 5, 123));

// Being noreturn, this lets a caller end a catch block with it and go on as if the value were set,
// as importReceivedMatch does with its bytes. The exception is not a SnapshotError, so the
// handlers for refusals below let it through even when it is thrown inside their try block.
[[noreturn]] void broken(const QString &what)
{
    throw BrokenInvariant(what.toStdString());
}

// Both round trips and the library comparison reduce a match to these bytes, so equality of two
// matches is tested as equality of two byte arrays.
QByteArray writtenBack(const MatchState &s)
{
    return encodeCompact(buildSnapshot(s, kWrittenAt));
}
} // namespace

Outcome normalizeRoundTrip(const QByteArray &bytes)
{
    QByteArray first;
    try {
        // Restoring onto a fresh MatchState keeps anything from an earlier input out of the
        // result, so the outcome depends on these bytes alone.
        first = writtenBack(restoredState(MatchState{}, decodeJson(bytes)));
    } catch (const SnapshotError &) {
        return Outcome::Refused;
    }
    QByteArray second;
    try {
        // The same SnapshotError that was a normal refusal above is a broken promise here, because
        // this text was produced by our own writer.
        second = writtenBack(restoredState(MatchState{}, decodeJson(first)));
    } catch (const SnapshotError &e) {
        broken(QStringLiteral("the written-back match does not read again: ") + QString::fromStdString(e.what()));
    }
    // The comparison is with the first write-back and not with the input, whose spacing or field
    // order may rightly differ from what the writer produces.
    if (second != first)
        broken(QStringLiteral("writing back twice differs:\n") + QString::fromUtf8(first) + QStringLiteral("\n") +
               QString::fromUtf8(second));
    return Outcome::Accepted;
}

Outcome importReceivedMatch(const QByteArray &bytes, const QString &folder)
{
    // The whole folder is deleted, so it must be one that nothing else uses. The check for exactly
    // one entry further down relies on this.
    QDir(folder).removeRecursively();
    const ReceivedMatch received = readReceivedMatch(bytes);
    // A result holds either a document or a reason for refusing it; having neither is reported as
    // broken.
    if (!received.document) {
        if (received.refusal.isEmpty())
            broken(QStringLiteral("a refused match without a reason"));
        return Outcome::Refused;
    }
    // What the library is promised: a match that opens, within the bounds of a received file,
    // without the path of a file on the sender's machine; stored, it opens as that match.
    QByteArray taken;
    try {
        const MatchState match = restoredState(MatchState{}, decodeJson(compactDocument(*received.document)));
        // The bounds are inclusive: a list or name exactly at its limit passes, one more does not.
        if (match.events.size() > kMaxReceivedEvents || match.homeRoster.size() > kMaxReceivedRosterSize ||
            match.awayRoster.size() > kMaxReceivedRosterSize || match.homeNameField.size() > kMaxReceivedNameLength ||
            match.awayNameField.size() > kMaxReceivedNameLength)
            broken(QStringLiteral("a received match beyond the bounds was taken"));
        // Kept as the reference that the stored entry is compared with after its trip through the
        // library.
        taken = writtenBack(match);
    } catch (const SnapshotError &e) {
        broken(QStringLiteral("a received match taken that does not open: ") + QString::fromStdString(e.what()));
    }
    if (jsonField(decodeJson(compactDocument(*received.document)), "lastLocalVideoPath").value)
        broken(QStringLiteral("the sender's video path is kept"));

    const MatchLibrary library(folder);
    const QString id = storeReceivedMatch(library, *received.document, 1773500000000, isoLocalDateTime(kWrittenAt));

    const MatchLibrary::Listing listing = library.list();
    if (listing.error)
        broken(QStringLiteral("the library cannot list its folder: ") + *listing.error);
    if (listing.entries.size() != 1)
        broken(QStringLiteral("%1 entries listed after one import").arg(listing.entries.size()));
    const LibraryEntry &entry = listing.entries.front();
    if (SavedMatchesModel::savedMatchId(entry) != id)
        broken(QStringLiteral("the entry does not carry its identifier ") + id);
    try {
        // Re-encoding both matches with the same write time compares their content, whatever the
        // layout of the stored file.
        if (writtenBack(readSnapshotFile(MatchState{}, entry.document).match) != taken)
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
        // A refusal must leave the list exactly as it was, order included, and count nothing as
        // added.
        if (result.added != 0 || result.actions != current)
            broken(QStringLiteral("a refused file changed the user's actions"));
        return Outcome::Refused;
    }
    // If the result is shorter than the user's list, mid returns fewer items and the comparison
    // fails too, so a lost action is caught here.
    if (result.actions.mid(0, current.size()) != current)
        broken(QStringLiteral("the user's own actions changed"));
    // With 3 actions before and 2 added, the result must hold 5.
    if (result.actions.size() != current.size() + result.added || result.added < 0 || result.alreadyPresent < 0 ||
        result.refused < 0)
        broken(QStringLiteral("%1 actions after adding %2 to %3")
                   .arg(result.actions.size())
                   .arg(result.added)
                   .arg(current.size()));
    // Checked only when something was added, so a user's list already over the bound is not blamed
    // on an import that left it alone.
    if (result.added > 0 && result.actions.size() > kMaxCustomActions)
        broken(QStringLiteral("the list grew beyond its bound"));
    QSet<QString> ids;
    QSet<QString> labels; // lower case: two actions never differ only by case
    // The walk starts with the user's own actions, so a received one that clashes with them is
    // caught as well as two received ones that clash with each other.
    for (qsizetype i = 0; i < result.actions.size(); ++i) {
        const CustomActionMeta &a = result.actions[i];
        if (ids.contains(a.id) || labels.contains(a.label.toLower()))
            broken(QStringLiteral("the action ") + a.id + QStringLiteral(" is there twice"));
        ids.insert(a.id);
        labels.insert(a.label.toLower());
        // A received action is named as the app names its own: a plain, bounded label.
        if (i >= current.size() && (a.id != CustomActionMeta::idForLabel(a.label) || a.label != a.label.trimmed() ||
                                    a.label.isEmpty() || a.label.size() > kMaxReceivedNameLength))
            broken(QStringLiteral("a received action keeps an id or a label the app would not make: ") + a.id);
    }
    return Outcome::Accepted;
}

QList<CustomActionMeta> sampleCustomActions()
{
    // The third id is written out instead of being made by idForLabel. That is accepted because
    // the id check in importReceivedActions starts after the user's own actions.
    return {
        {CustomActionMeta::idForLabel(QStringLiteral("Poteau")), QStringLiteral("Poteau"), 0xFF2E7DD7},
        {CustomActionMeta::idForLabel(QStringLiteral("Passe décisive")), QStringLiteral("Passe décisive"), 0xFFFFC107},
        {QStringLiteral("🏷️ Pot"), QStringLiteral("Pot"), 0xFF2ECC71},
    };
}

} // namespace velorix::fuzzing
