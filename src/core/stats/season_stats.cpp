// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/season_stats.h"

#include "core/stats/action_tally.h"
#include "core/stats/percent.h"
#include "core/stats/stat_selection.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace velorix {

namespace {

// A player's line of one match, from the match's one tally.
void fill(SeasonMatchLine &line, const ActionCounts &c)
{
    // Overwrites the six figures and leaves the opponent and date to the caller; counter-attack
    // goals and custom counts are not carried over.
    line.goals = c.goals;
    line.missed = c.missed;
    line.turnovers = c.turnovers;
    line.interceptions = c.interceptions;
    line.saves = c.saves;
    line.fouls = c.fouls;
}

// Every line added is one more match, even when all its figures are zero, so a match must be added
// only once per player.
void addTo(PlayerSeasonTotals &t, const SeasonMatchLine &line)
{
    ++t.matches;
    t.goals += line.goals;
    t.missed += line.missed;
    t.turnovers += line.turnovers;
    t.interceptions += line.interceptions;
    t.saves += line.saves;
    t.fouls += line.fouls;
}

// Tallies the whole match to read a single player; computeSeasonStats() shares one tally between
// all the players of a match instead.
SeasonMatchLine lineOf(const SeasonMatch &m, int number, const SavedDateFormatter &formatDate)
{
    SeasonMatchLine line;
    line.opponent = m.opponent;
    line.date = formatDate(m.savedAt);
    // player() returns a reference into the temporary tally, which lives until the end of this
    // statement. fill() copies the figures within it; a reference kept for later would dangle.
    fill(line, ActionTally(m.events).player(kTeamHome, number));
    return line;
}

} // namespace

QString opponentLabel(const std::optional<QString> &opponentName)
{
    // Missing and blank names share one label, so those matches are grouped as a single opponent.
    if (!opponentName || opponentName->trimmed().isEmpty())
        return QStringLiteral("ADVERSAIRE");
    // Trimmed as well: a name typed once with a trailing space would otherwise make a second
    // chip that reads exactly like the first and split that opponent's matches between them.
    return opponentName->trimmed().toUpper();
}

SeasonMatch seasonMatchOf(const LibraryEntry &entry)
{
    SeasonMatch m;
    m.opponent = opponentLabel(entry.opponentName);
    m.savedAt = entry.date;
    m.homeRoster = entry.homeRoster;
    m.events = entry.events;
    m.homeScore = entry.homeScore;
    m.awayScore = entry.awayScore;
    // In YouTube mode the entry's local path is ignored and videoPath keeps its default.
    if (!entry.isYoutubeMode)
        m.videoPath = entry.lastLocalVideoPath;
    m.homeName = entry.homeName;
    return m;
}

QList<SeasonMatch> seasonMatches(const QList<LibraryEntry> &entries, int *skipped)
{
    QList<SeasonMatch> out;
    out.reserve(entries.size());
    int left = 0;
    for (const LibraryEntry &entry : entries) {
        // Entries with a count error are left out, so a position in the result can be lower than
        // the one in `entries`.
        if (entry.countError.isEmpty())
            out.push_back(seasonMatchOf(entry));
        else
            ++left;
    }
    // `skipped` may be null when the caller has no use for the number.
    if (skipped)
        *skipped = left;
    return out;
}

// Lists the unreadable files first, then the entries seasonMatches() skips, by the same countError
// test. An entry without a file name is shown by its savedMatchId.
QStringList seasonLeftOut(const QList<LibraryEntry> &entries, const QList<MatchLibrary::LeftOut> &files)
{
    QStringList lines;
    for (const MatchLibrary::LeftOut &file : files)
        lines << file.fileName + QStringLiteral(" : ") + file.reason;
    for (const LibraryEntry &entry : entries)
        if (!entry.countError.isEmpty())
            lines << (entry.fileName.isEmpty() ? entry.savedMatchId : entry.fileName) + QStringLiteral(" : ") +
                         entry.countError;
    return lines;
}

// Every number found on at least one home roster, once and ascending: rosters {7, 4} and {4, 9}
// give 4, 7, 9.
QList<int> seasonPlayers(const QList<SeasonMatch> &matches)
{
    QList<int> all;
    for (const SeasonMatch &m : matches)
        all += m.homeRoster;
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

QList<SeasonMatchLine> playerSeasonLines(const QList<SeasonMatch> &matches, int number,
                                         const SavedDateFormatter &formatDate)
{
    QList<SeasonMatchLine> lines;
    // The roster decides, not the events: a listed player without any event gets a line of zeros,
    // and a number missing from the roster gets no line even if events carry it.
    for (const SeasonMatch &m : matches)
        if (m.homeRoster.contains(number))
            lines.push_back(lineOf(m, number, formatDate));
    return lines;
}

QString PlayerSeasonTotals::shotsText() const
{
    // Without a shot there is no percentage to show; 6 goals from 8 shots read "8 (75%)".
    if (shots() == 0)
        return QStringLiteral("0");
    return QStringLiteral("%1 (%2%)").arg(QString::number(shots()), QString::number(efficiencyPercent(goals, shots())));
}

PlayerSeasonTotals playerSeasonTotals(int number, const QList<SeasonMatchLine> &lines)
{
    PlayerSeasonTotals t;
    t.number = number;
    for (const SeasonMatchLine &line : lines)
        addTo(t, line);
    return t;
}

QString TeamMatchLine::result() const
{
    // teamSeasonTotals() makes the same comparisons on its own, so a change to what counts as a
    // win must be made in both places.
    if (homeScore > awayScore)
        return QStringLiteral("V");
    if (homeScore == awayScore)
        return QStringLiteral("N");
    return QStringLiteral("D");
}

QList<TeamMatchLine> teamSeasonLines(const QList<SeasonMatch> &matches, const SavedDateFormatter &formatDate)
{
    QList<TeamMatchLine> lines;
    lines.reserve(matches.size());
    for (const SeasonMatch &m : matches)
        lines.push_back({m.opponent, formatDate(m.savedAt), m.homeScore, m.awayScore});
    return lines;
}

QStringList seasonOpponents(const QList<TeamMatchLine> &lines)
{
    QStringList labels;
    for (const TeamMatchLine &line : lines)
        labels.push_back(line.opponent);
    labels.sort();
    labels.removeDuplicates();
    return labels;
}

// No opponent means every line. The comparison is exact, so `opponent` must be a label as the
// lines hold it, such as one from seasonOpponents().
QList<TeamMatchLine> linesAgainst(const QList<TeamMatchLine> &lines, const std::optional<QString> &opponent)
{
    if (!opponent)
        return lines;
    QList<TeamMatchLine> out;
    for (const TeamMatchLine &line : lines)
        if (line.opponent == *opponent)
            out.push_back(line);
    return out;
}

// Scores of 30-28, 25-25 and 20-24 give 1 win, 1 draw and 1 loss, with 75 goals for and 77
// against.
TeamSeasonTotals teamSeasonTotals(const QList<TeamMatchLine> &lines)
{
    TeamSeasonTotals t;
    for (const TeamMatchLine &line : lines) {
        ++t.matches;
        if (line.homeScore > line.awayScore)
            ++t.wins;
        else if (line.homeScore == line.awayScore)
            ++t.draws;
        else
            ++t.losses;
        t.goalsFor += line.homeScore;
        t.goalsAgainst += line.awayScore;
    }
    return t;
}

QString differenceText(int difference)
{
    // QString::number() already writes the minus sign, so only a positive difference needs one
    // added: "+3", "0", "-2".
    return difference > 0 ? QStringLiteral("+%1").arg(difference) : QString::number(difference);
}

QString matchCountText(int matches)
{
    // The plural starts at 2, as French has it: "0 match", "1 match", "2 matchs".
    return QStringLiteral("%1 match%2").arg(QString::number(matches), matches > 1 ? QStringLiteral("s") : QString());
}

SeasonStats computeSeasonStats(const QList<LibraryEntry> &entries, const SavedDateFormatter &formatDate)
{
    SeasonStats out;
    const QList<SeasonMatch> matches = seasonMatches(entries, &out.skipped);
    // One walk over each match's events for all its players at once: a season of many
    // matches is read when the screen or the command opens, not player by player.
    QHash<int, PlayerSeasonTotals> totals;
    for (const SeasonMatch &m : matches) {
        const ActionTally tally(m.events);
        // A number entered twice on a roster would otherwise have this match added twice to its
        // totals.
        QList<int> roster = m.homeRoster;
        std::sort(roster.begin(), roster.end());
        roster.erase(std::unique(roster.begin(), roster.end()), roster.end());
        for (const int n : roster) {
            SeasonMatchLine line;
            fill(line, tally.player(kTeamHome, n));
            // The first match of a player creates the entry with zero totals; later ones add to
            // it.
            PlayerSeasonTotals &t = totals[n];
            t.number = n;
            addTo(t, line);
        }
    }
    // The hash has no order of its own, so the ascending list of seasonPlayers() sets it. Both
    // read the same rosters, so each number has its totals.
    for (int n : seasonPlayers(matches))
        out.players.push_back(totals.value(n));
    // The lines come first: the team's totals and the opponents are both derived from them.
    out.teamLines = teamSeasonLines(matches, formatDate);
    out.team = teamSeasonTotals(out.teamLines);
    out.opponents = seasonOpponents(out.teamLines);
    return out;
}

QList<SeasonClip> seasonClips(const QList<SeasonMatch> &matches, const SeasonSelection &selection)
{
    using K = ActionKind;
    EventQuery q;
    q.team = selection.team;
    q.player = selection.player;
    // No kind chosen means these six, which leaves out period breaks, time-outs and unclassified
    // events.
    q.kinds = selection.kinds.isEmpty()
                  ? QList<ActionKind>{K::Goal, K::MissedShot, K::Turnover, K::Interception, K::Save, K::Foul}
                  : selection.kinds;
    q.courtZone = selection.zone;
    QList<EventQuery> queries{q};
    // No team chosen means both: the query is doubled, one copy for each side, with the other
    // filters unchanged.
    if (selection.team.isEmpty()) {
        queries[0].team = kTeamHome;
        queries << q;
        queries[1].team = kTeamAway;
    }
    QList<SeasonClip> clips;
    for (qsizetype m = 0; m < matches.size(); ++m) {
        const SeasonMatch &match = matches[m];
        // The chosen match is a position in `matches`, and so is the number stored in each clip;
        // both hold only for this same list.
        if (selection.match && *selection.match != m)
            continue;
        if (selection.opponent && *selection.opponent != match.opponent)
            continue;
        // The roster rule of playerSeasonLines(), so a player's clips come only from matches that
        // have a line for them.
        if (selection.player && !match.homeRoster.contains(*selection.player))
            continue;
        const ActionTally tally(match.events);
        // The tally keeps the events in their order, so its index `i` is also valid in
        // match.events.
        for (const qsizetype i : selectEvents(tally, queries))
            clips.append({int(m), match.events[i]});
    }
    return clips;
}

std::optional<QList<ActionKind>> actionKindsNamed(const QString &word)
{
    using K = ActionKind;
    static const QList<std::pair<QString, QList<ActionKind>>> names = {
        {QStringLiteral("but"), {K::Goal}},
        {QStringLiteral("tir"), {K::Goal, K::MissedShot}},
        {QStringLiteral("tir-rate"), {K::MissedShot}},
        {QStringLiteral("perte"), {K::Turnover}},
        {QStringLiteral("interception"), {K::Interception}},
        {QStringLiteral("arret"), {K::Save}},
        {QStringLiteral("faute"), {K::Foul}},
    };
    // Words must match exactly, so "Tir" or "arrêt" is unknown. That gives nullopt and not an
    // empty list, which seasonClips() would take as all six kinds.
    for (const auto &[name, kinds] : names) {
        if (word == name)
            return kinds;
    }
    return std::nullopt;
}

} // namespace velorix
