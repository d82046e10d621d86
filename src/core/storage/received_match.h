// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/storage/match_library.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace velorix {

// What a received file may hold. A longer list or text is no match a coach recorded: it is
// refused whole rather than letting it stall every screen that shows it.
inline constexpr int kMaxReceivedRosterSize = 200;  // numbers in one roster or goalkeeper list
inline constexpr int kMaxReceivedEvents = 100000;   // events of one match
inline constexpr int kMaxReceivedRecords = 10000;   // sequences, annotations, strokes, points
inline constexpr int kMaxReceivedNameLength = 200;  // team names, labels, ids (UTF-16 units)
inline constexpr int kMaxReceivedTitleLength = 400; // an action title: a label behind its head
inline constexpr int kMaxReceivedTextLength = 4096; // anything else: notes, paths, addresses

// A received match document as the library takes it; what it holds stays inside storage.
struct ReceivedDocumentData;
struct ReceivedDocument {
    std::shared_ptr<const ReceivedDocumentData> data;
};

// A received match file read as the library would take it: the `document`, or why not.
// `unrecognised` tells a JSON file that is no match from bytes that are no JSON object at all;
// `reason` is for the log. The document decodes and restores in full (so the library never
// holds an entry that cannot be opened), stays within the bounds above, and loses
// `lastLocalVideoPath`: that names a file on the sender's machine, and the coach ties the
// received video with "Associer une vidéo".
struct ReceivedCheck {
    std::optional<ReceivedDocument> document;
    bool unrecognised = false;
    QString reason;
};
ReceivedCheck checkReceivedMatch(const QByteArray &bytes);

// The document's text, compact, as it would be stored (before the library names it).
QByteArray compactDocument(const ReceivedDocument &document);

// The library entry a received document was exported from, when it names one of `library`'s
// entries: a coach importing their own export gets back a match they already hold.
std::optional<QString> receivedEntryInLibrary(const MatchLibrary &library, const ReceivedDocument &document);

// Stores a received document as a new entry of `library` (its `savedMatchId` and `savedAt`
// replaced, everything else kept), or over the entry `replacing`. Returns the identifier;
// throws std::runtime_error with the reason when it cannot be written.
QString storeReceivedMatch(const MatchLibrary &library, const ReceivedDocument &document, qint64 nowMs,
                           const QString &savedAt, const std::optional<QString> &replacing = std::nullopt);

} // namespace velorix
