// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/model/match_state.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velorix {

// The CSV list of a match's events: one line per event, "Temps,Equipe,Joueur,Action", for a
// spreadsheet. Pure text building here; the presenter shows the messages below and, after a
// successful export, deletes the autosave.

inline const QString kCsvHeader = QStringLiteral("Temps,Equipe,Joueur,Action");

// Messages of the export. The success text is followed by the full path of the file.
inline const QString kCsvSavedMessage = QStringLiteral("\u2705 CSV sauvegard\u00e9 : ");
inline const QString kCsvFailedMessage =
    QStringLiteral("\u274C Impossible de sauvegarder le CSV (aucun emplacement accessible). Tes donn\u00e9es restent "
                   "dans l'historique et dans la sauvegarde automatique.");
inline constexpr quint32 kCsvSavedColor = 0xFF388E3C;
inline constexpr quint32 kCsvFailedColor = 0xFFD32F2F;

// The title kept to ASCII letters and digits, white space, parentheses, the hyphen and the
// lower-case letters é è ê à â ù û î ï ô ç, then trimmed. Tested one UTF-16 unit at a time, so
// emoji (both surrogate halves), variation selectors, the middle dot, commas, apostrophes and
// upper-case accented letters all go. Inner spaces stay as they are: "Tir Raté · Aile" keeps
// two spaces where the dot was.
QString cleanActionName(const QString &title);

// One field as written: unchanged, unless it holds a comma, a double quote or a line break;
// then it is wrapped in double quotes with inner quotes doubled, so a team called
// "Orvane, HB" stays one field instead of shifting the columns of its lines.
QString csvField(const QString &text);

// The line of one event without its line feed: time "mm:ss" (minutes within the hour), the
// team text chosen by the caller, the player number or "Banc" for 0, the cleaned title.
QString toCsvRow(const MatchEvent &e, const QString &team);

// The whole file: header, then one line per event in list order (period markers and time-outs
// included), every line ending with a line feed; UTF-8 without byte-order mark. The team
// fields are the display names of the two name fields as typed ("MON ÉQUIPE" and
// "ADVERSAIRE" when empty); any other team code is written as stored.
QByteArray matchCsv(const QList<MatchEvent> &events, const QString &homeNameField, const QString &awayNameField);
// The file of the match held in `s`, as "Exporter en CSV" and `velorix report --csv` write it.
inline QByteArray matchCsv(const MatchState &s)
{
    return matchCsv(s.events, s.homeNameField, s.awayNameField);
}

// "Stats_Match_2026-03-14T15-04-05.csv" for that local time: the stored date-time form with
// ":" turned into "-" and the fraction of the second left out.
QString csvFileName(const QDateTime &now);

// Where CSV and PDF exports go, in order of preference: "{base}/Desktop", "{base}/Documents"
// (only when there is a base: HOME, else USERPROFILE when HOME is not set), then the app data
// folder.
QStringList exportFolderCandidates(const QProcessEnvironment &env, const QString &appDataDir);

using FolderCheck = std::function<bool(const QString &)>;
bool isExistingFolder(const QString &path); // the check used outside tests

// The first candidate that exists as a folder; nullopt when none does.
std::optional<QString> exportFolder(const QProcessEnvironment &env, const QString &appDataDir,
                                    const FolderCheck &isFolder = isExistingFolder);

// Writes `bytes` as "{folder}/{fileName}" into the first candidate that exists and takes the
// file (atomically, replacing a file of that name); a folder that is missing or refuses the
// write passes the turn to the next one. Returns the full path written, or nullopt when no
// candidate worked.
std::optional<QString> writeExportFile(const QStringList &candidates, const QString &fileName, const QByteArray &bytes,
                                       const FolderCheck &isFolder = isExistingFolder);

} // namespace velorix
