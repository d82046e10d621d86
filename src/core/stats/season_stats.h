// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/classified_action.h"
#include "core/model/match_event.h"
#include "core/storage/library_entry.h"
#include "core/storage/match_library.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velorix {

// The season over every saved match of the library: per player of the user's team (always the
// home side) and for the team. Pure functions over the decoded library entries; they read the
// entries only.

// What a season needs of one saved match.
struct SeasonMatch {
    QString opponent;      // opponentLabel of the stored opponent name
    QString savedAt;       // the entry's date, as stored
    QList<int> homeRoster; // as stored, numbers truncated to integers
    QList<MatchEvent> events;
    int homeScore = 0;
    int awayScore = 0;
    QString videoPath;               // the match's own video file as last opened; empty without one
    std::optional<QString> homeName; // as stored
};

// "ADVERSAIRE" when the name is missing or blank, else the name trimmed, in upper case.
QString opponentLabel(const std::optional<QString> &opponentName);

// What the season reads of one library entry (see LibraryEntry for how each value is read).
SeasonMatch seasonMatchOf(const LibraryEntry &entry);

// The entries that can be counted, in their order; an entry that cannot (its countError set)
// is left out (and counted in *skipped) so that one damaged match never hides the others.
QList<SeasonMatch> seasonMatches(const QList<LibraryEntry> &entries, int *skipped = nullptr);

// What the season leaves out and why, one "{file} : {reason}" line each: the library's files
// that are no entry, then the entries that cannot be counted.
QStringList seasonLeftOut(const QList<LibraryEntry> &entries, const QList<MatchLibrary::LeftOut> &files = {});

// --- players ---

// Every number of every home roster, ascending, each once.
QList<int> seasonPlayers(const QList<SeasonMatch> &matches);

// One match of a player: only matches where the number is on the home roster count, and
// only that number's HOME events, each in the first class its title starts with (goal,
// missed shot, turnover, interception, save, foul).
struct SeasonMatchLine {
    QString opponent;
    QString date;
    int goals = 0;
    int missed = 0;
    int turnovers = 0;
    int interceptions = 0;
    int saves = 0;
    int fouls = 0;
    int shots() const { return goals + missed; }
    bool operator==(const SeasonMatchLine &) const = default;
};
QList<SeasonMatchLine> playerSeasonLines(const QList<SeasonMatch> &matches, int number,
                                         const SavedDateFormatter &formatDate = formatSavedDate);

struct PlayerSeasonTotals {
    int number = 0;
    int matches = 0;
    int goals = 0;
    int missed = 0;
    int turnovers = 0;
    int interceptions = 0;
    int saves = 0;
    int fouls = 0;
    int shots() const { return goals + missed; }
    // "0" without a shot, else "{shots} ({pct}%)".
    QString shotsText() const;
    bool operator==(const PlayerSeasonTotals &) const = default;
};
PlayerSeasonTotals playerSeasonTotals(int number, const QList<SeasonMatchLine> &lines);

// --- team ---

struct TeamMatchLine {
    QString opponent;
    QString date;
    int homeScore = 0;
    int awayScore = 0;
    // "V" win, "N" draw, "D" loss.
    QString result() const;
    bool operator==(const TeamMatchLine &) const = default;
};
QList<TeamMatchLine> teamSeasonLines(const QList<SeasonMatch> &matches,
                                     const SavedDateFormatter &formatDate = formatSavedDate);

// The distinct opponent labels, ascending.
QStringList seasonOpponents(const QList<TeamMatchLine> &lines);
// The lines against `opponent`, or all of them when there is none.
QList<TeamMatchLine> linesAgainst(const QList<TeamMatchLine> &lines, const std::optional<QString> &opponent);

struct TeamSeasonTotals {
    int matches = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int difference() const { return goalsFor - goalsAgainst; }
    bool operator==(const TeamSeasonTotals &) const = default;
};
TeamSeasonTotals teamSeasonTotals(const QList<TeamMatchLine> &lines);

// "+3" above 0, "0", "-3".
QString differenceText(int difference);
// "1 match", "2 matchs".
QString matchCountText(int matches);

// --- the whole season at once (what the command line prints) ---

struct SeasonStats {
    QList<PlayerSeasonTotals> players; // ascending by number
    QList<TeamMatchLine> teamLines;    // in the order of the entries
    TeamSeasonTotals team;
    QStringList opponents;
    int skipped = 0; // entries that could not be read
};
SeasonStats computeSeasonStats(const QList<LibraryEntry> &entries,
                               const SavedDateFormatter &formatDate = formatSavedDate);

// --- the actions behind the season's figures ---

// What a figure of the season counts. A player's figures count only the matches with that
// number on the home roster, and only the six kinds the season counts.
struct SeasonSelection {
    QString team = kTeamHome; // AWAY: the opponents' actions (goals against); empty: both teams
    std::optional<int> player;
    QList<ActionKind> kinds;         // any of them; empty: goal, missed shot, turnover, interception, save, foul
    std::optional<QString> zone;     // a shot positioned in that court zone
    std::optional<QString> opponent; // matches against that opponent label only
    std::optional<int> match;        // that match only (an index in the matches given)
};

// One action of the season and the match it belongs to (an index in the matches given).
struct SeasonClip {
    int match = 0;
    MatchEvent event;
};

// In match order, then event order.
QList<SeasonClip> seasonClips(const QList<SeasonMatch> &matches, const SeasonSelection &selection);

// "but", "tir", "perte", "interception", "arret", "faute" (as `velorix season --action` takes
// them); none for another word.
std::optional<QList<ActionKind>> actionKindsNamed(const QString &word);

} // namespace velorix
