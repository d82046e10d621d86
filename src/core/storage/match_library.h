// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/storage/library_entry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace velorix {

// A library identifier names a file inside the library folder, so it must be a plain name:
// identifiers come from files and exchanges, and "../x" must never reach outside.
bool isPlainLibraryId(const QString &id);

// The match library: one snapshot document per saved match, "{id}.json" in one folder
// (created when first needed). Plain file operations: nothing here is shown to the user.
// Failures throw std::runtime_error with the reason (SnapshotError for a document that
// cannot be decoded); an identifier that is not a plain name is refused the same way.
class MatchLibrary final {
public:
    explicit MatchLibrary(QString folder) : m_folder(std::move(folder)) {}
    const QString &folder() const { return m_folder; }

    // "match_{ms}", moved on while that name is taken so that two entries made in the same
    // millisecond (two quick imports) never share a file.
    QString newId(qint64 nowMs) const;

    struct LeftOut {
        QString fileName;
        QString reason;
    };
    struct Listing {
        QList<LibraryEntry> entries;  // newest first (by their date)
        std::optional<QString> error; // the folder could not be listed or sorted: entries unsorted
        QList<LeftOut> leftOut;       // files that are no entry, in name order
    };
    // Every "*.json" file (case-sensitive) that decodes to an object; others are left out.
    // Each file is read once, into its entry (see decodeLibraryEntry).
    Listing list() const;

    // The first of `entries` whose stored team names equal `home` and `away`, ignoring case.
    static std::optional<LibraryEntry> findDuplicate(const QList<LibraryEntry> &entries, const QString &home,
                                                     const QString &away);

    // Writes the snapshot of `match` (saved at `now`) as entry `id`, with `savedMatchId` = id.
    // A label and a creation time already stored in that entry are kept; a new entry gets no
    // label and `createdAt`. An existing entry that cannot be decoded is set aside, never
    // overwritten.
    void save(const QString &id, const MatchState &match, const QDateTime &now, const QString &createdAt) const;
    // Sets the entry's label; false when there is no such entry.
    bool rename(const QString &id, const QString &label) const;
    // Deletes the entry; nothing to delete is no failure.
    void remove(const QString &id) const;
    QString entryPath(const QString &id) const; // throws when `id` is not a plain name

private:
    QString m_folder;
};

} // namespace velorix
