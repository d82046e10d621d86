// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/storage/snapshot_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace velorix {

// One saved match of the library, read once from its file: what the cards of "Mes matchs",
// the season and the command line read, the events included. Values are as stored (a name
// is not trimmed); the older keys of a value stand in where the current one is missing.
struct LibraryEntry {
    QString savedMatchId;                // empty when missing or not text
    QString label;                       // empty when missing or not text
    std::optional<QString> homeName;     // none when missing or not text
    std::optional<QString> opponentName; // none when missing or not text
    QString date;                        // savedAt when it is a non-empty text, else createdAt
    // Fraction dropped and held to an int's range; 0 when missing or not a number (a damaged
    // entry still gets its card).
    int homeScore = 0;
    int awayScore = 0;
    int eventCount = 0; // elements of the event list, whatever they hold
    bool isLiveMode = false;
    bool isYoutubeMode = false;
    QString youtubeUrl;         // empty when missing or not text
    QString lastLocalVideoPath; // empty when missing or not text
    QList<int> homeRoster;      // numbers truncated toward zero
    QList<MatchEvent> events;
    // Why the entry cannot be counted as a match: a score, roster number or opponent name of
    // the wrong kind, or an event that does not read (see SnapshotError). Empty when it reads.
    QString countError;
    // The file it was read from, in the library's listing; empty elsewhere.
    QString fileName;
    // The file's bytes as read: opening or sending the match reads it whole from these.
    QByteArray document;
};

// Reads a library file's bytes, in one pass that keeps no JSON document. Throws SnapshotError
// when the bytes are not a JSON object (such a file is no entry); anything else that is wrong
// goes to countError or reads as missing.
LibraryEntry decodeLibraryEntry(const QByteArray &bytes);

// The entry's document as it is sent to another coach: whole, in the compact form every file is
// written in, the stream address without its user name and password.
QByteArray exchangeDocument(const LibraryEntry &entry);

// Turns a stored date-time into the text shown with a match.
using SavedDateFormatter = std::function<QString(const QString &)>;

// "5 mars 2026, 09:07": day without leading zero, French month abbreviation, year, hour and
// minute in local time. Empty for a text that is not an ISO 8601 date-time.
QString formatSavedDate(const QString &isoText);

} // namespace velorix
