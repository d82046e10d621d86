// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_library.h"

#include "core/model/action_catalogue.h"
#include "core/storage/match_library.h"
#include "core/storage/stored_time.h"

#include <QSet>
#include <vector>

namespace velorix::bench {

// Builds repeatable handball matches and saves them to disk, so that benchmarks measure the same
// data on every run. A fixed cycle of action templates is turned into timed events, the events are
// gathered into a match whose score and clock are derived from them, and a series of such matches
// is written into a folder. The listing benchmark then reads that folder back and checks the
// number of entries, so the folder must be filled before it runs. Dates and times derive from two
// fixed constants instead of the system clock.
const QDateTime kNow(QDate(2026, 3, 14), QTime(15, 4, 5));

namespace {

ShotLocation shot(const char *zone, double x, double y, bool counter = false)
{
    return {QString::fromUtf8(zone), x, y, counter ? kPhaseCounterAttack : kPhaseSetAttack};
}

// One kind of action as a match recorder taps it: who, which title, where the shot went.
struct Line {
    // Player 0 stands for an action of the whole team, such as a time-out or passive play. The
    // other numbers must belong to the rosters set in sampleMatch.
    bool home;
    int player;
    QString title;
    std::optional<ShotLocation> location = std::nullopt;
};

// A cycle of actions in the proportions of a real match: mostly shots, some saves,
// turnovers, fouls, now and then a time-out.
const std::vector<Line> &actionCycle()
{
    // Built once, on first use, so later events only copy from it. Home goals pass 12 and away
    // goals pass 1, the opposing goalkeepers that sampleMatch puts on net.
    static const std::vector<Line> lines = [] {
        const QString top = QStringLiteral("Haut G"), low = QStringLiteral("Bas D"), mid = QStringLiteral("Milieu C");
        return std::vector<Line>{
            {true, 9, goalTitle(shot("Arri\u00e8re G", 0.2, 0.55), top, 12), shot("Arri\u00e8re G", 0.2, 0.55)},
            {false, 8, missedShotTitle(shot("Central", 0.5, 0.6)), shot("Central", 0.5, 0.6)},
            {true, 1, saveTitle(QStringLiteral("Tir lointain"), mid)},
            {true, 7, goalTitle(shot("Aile G", 0.05, 0.12, true), low, 12), shot("Aile G", 0.05, 0.12, true)},
            {false, 13, goalTitle(shot("Pivot", 0.5, 0.3), top, 1), shot("Pivot", 0.5, 0.3)},
            {true, 10, turnoverTitleWithError(QStringLiteral("Marcher"))},
            {false, 6, interceptionTitle(QStringLiteral("Passe intercept\u00e9e"))},
            {false, 17, goalTitle(shot("Aile D", 0.93, 0.15, true), mid, 1), shot("Aile D", 0.93, 0.15, true)},
            {true, 5, foulTitle(QStringLiteral("2 min"))},
            {true, 14, goalTitle(shot("7m", 0.5, 0.5))},
            {false, 12, saveTitle(QStringLiteral("Tir 6m"), low)},
            {true, 11, missedShotTitle(shot("Arri\u00e8re D", 0.8, 0.55)), shot("Arri\u00e8re D", 0.8, 0.55)},
            {false, 2, turnoverTitleWithZone(QStringLiteral("Central"))},
            {true, 4, interceptionTitle()},
            {true, 0, titles::kTimeOut},
            {true, 9, goalTitle(shot("Central", 0.5, 0.62), top, 12), shot("Central", 0.5, 0.62)},
            {false, 19, foulTitle(QStringLiteral("Carton Jaune"))},
            {false, 15, goalTitle(shot("Arri\u00e8re D", 0.78, 0.5), low, 1), shot("Arri\u00e8re D", 0.78, 0.5)},
            {true, 0, passivePlayTurnoverTitle()},
            {false, 3, missedShotTitle(shot("Aile G", 0.06, 0.1)), shot("Aile G", 0.06, 0.1)},
        };
    }();
    return lines;
}

// The i-th event of a match of `count` events, spread over 60 minutes of play.
MatchEvent eventAt(int i, int count)
{
    const std::vector<Line> &cycle = actionCycle();
    const Line &l = cycle[std::size_t(i) % cycle.size()];
    MatchEvent::Fields f;
    // The 64-bit product matters: 2000 events reach 7,200,000,000, beyond an int. With 60 events
    // the first falls at 60,000 ms and the last at exactly 3,600,000 ms.
    f.timestampMs = qint64(i + 1) * 3600000 / count;
    f.team = l.home ? kTeamHome : kTeamAway;
    f.playerNumber = l.player;
    f.actionTitle = l.title;
    f.videoPositionMs = f.timestampMs + 12500;
    // Lines without a location, such as saves, fouls and the 7m goal, leave the shot coordinates
    // unset.
    if (l.location && l.location->x) {
        f.shotX = l.location->x;
        f.shotY = l.location->y;
    }
    f.capturedAt = kKickOffMs + f.timestampMs + 4000;
    return MatchEvent(f);
}

} // namespace

// A launched match of `count` events between `home` and `away`.
MatchState sampleMatch(int count, const QString &home, const QString &away)
{
    MatchState s;
    s.homeNameField = home;
    s.awayNameField = away;
    s.homeRoster = {1, 4, 5, 7, 9, 10, 11, 14, 16, 21};
    s.homeGoalies = {1, 16};
    s.homeGoalieOnNet = 1;
    s.awayRoster = {2, 3, 6, 8, 12, 13, 15, 17, 19, 22};
    s.awayGoalies = {12};
    s.awayGoalieOnNet = 12;
    s.matchStarted = true;
    s.matchStartWallClockMs = kKickOffMs;
    s.events.reserve(count);
    for (int i = 0; i < count; ++i) {
        const MatchEvent e = eventAt(i, count);
        s.events.append(e);
        // The score is counted from the events, so the two agree for whatever count is asked.
        if (isGoal(e.actionTitle()))
            ++(e.team() == kTeamHome ? s.homeScore : s.awayScore);
    }
    // An empty match has no last event to read, hence the zero.
    s.matchClockMs = s.events.isEmpty() ? 0 : s.events.last().timestampMs();
    return s;
}

void writeSampleLibrary(const QString &folder, int count)
{
    static QSet<QString> made;
    // The count is part of the key, so the same folder asked for with another count is written
    // again.
    const QString key = folder + QLatin1Char('#') + QString::number(count);
    if (made.contains(key))
        return;
    const MatchLibrary library(folder);
    static const QStringList clubs = {QStringLiteral("Orvane HB"),      QStringLiteral("La Ferri\u00e8re"),
                                      QStringLiteral("AS Montclar"),    QStringLiteral("HBC Val d'Is\u00e8re"),
                                      QStringLiteral("Saint-Amand HB"), QStringLiteral("US Lorient Nord")};
    for (int i = 0; i < count; ++i) {
        // The away index is the home index shifted by 1 to 5, so a club never meets itself: match
        // 0 pairs clubs 0 and 1, match 6 pairs clubs 0 and 2. The pairings repeat after 30
        // matches.
        const MatchState match = sampleMatch(54 + i % 13, clubs[i % 6], clubs[(i % 6 + 1 + (i / 6) % 5) % 6]);
        const QDateTime savedAt = kNow.addDays(-i).addSecs(i * 37);
        // Each name differs by one day in milliseconds. The 64-bit factor is needed from i = 25,
        // where the product passes the int range.
        library.save(QStringLiteral("match_%1").arg(kKickOffMs - qint64(i) * 86400000), match, savedAt,
                     isoLocalDateTime(savedAt.addSecs(-5400)));
    }
    made.insert(key);
}

// Opening the library: every entry read, decoded and sorted newest first.
void listLibrary(benchmark::State &state, const QString &folder)
{
    const qsizetype count = qsizetype(state.range(0));
    const MatchLibrary library(folder);
    for (auto _ : state) {
        const MatchLibrary::Listing listing = library.list();
        // A partial listing would be timed as a faster one, so it ends the run with an error.
        if (listing.error || listing.entries.size() != count) {
            state.SkipWithError("library listing incomplete");
            break;
        }
        benchmark::DoNotOptimize(listing.entries.constData());
    }
}

} // namespace velorix::bench
