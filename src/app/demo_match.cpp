// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/demo_match.h"

#include "core/model/action_catalogue.h"

namespace velorix {

namespace {
// Builds a fixed match in three steps: team, roster and clock fields first, then a table of
// readable lines, then a loop that turns each line into a MatchEvent. The table holds only
// seconds, side, player, title and an optional shot position; timestamps, capture times and the
// score are worked out in the loop, so they follow the table when a line changes. The start time
// has to be set before the loop, which reads it back as the base of the capture times. The times
// are constants, not the current clock.
ShotLocation shot(const char *zone, double x, double y, bool counter = false)
{
    // The accented zone names arrive as narrow string literals, so they are decoded as UTF-8 here.
    return {QString::fromUtf8(zone), x, y, counter ? kPhaseCounterAttack : kPhaseSetAttack};
}
} // namespace

void fillDemoMatch(MatchState &s)
{
    s.homeNameField = QStringLiteral("Orvane HB");
    s.awayNameField = QStringLiteral("La Ferri\u00e8re");
    // The goalkeepers are listed in the roster as well, and the non-zero player numbers in the
    // table below belong to their side's roster; keep these in step when changing a number.
    s.homeRoster = {1, 4, 5, 7, 9, 10, 11, 14, 16, 21};
    s.homeGoalies = {1, 16};
    s.homeGoalieOnNet = 1;
    s.awayRoster = {2, 3, 6, 8, 12, 13, 15, 17, 19, 22};
    s.awayGoalies = {12};
    s.periodsCount = 2;
    s.halfDurationField = QStringLiteral("30");
    for (const auto &[label, color] : {std::pair{QStringLiteral("Tir sur poteau"), 0xFF9B59B6u},
                                       std::pair{QStringLiteral("Exclusion 2 min"), 0xFFE74C3Cu}})
        s.customActions.append({CustomActionMeta::idForLabel(label), label, color});
    s.matchStarted = true;
    // This instant is 14:04:05 in UTC, so the hour given beside it holds for a zone one hour
    // ahead.
    s.matchStartWallClockMs = 1773497045000; // 2026-03-14 15:04:05

    // A line without a shot position leaves `location` out and gets the empty default.
    struct Line {
        int seconds;
        bool home;
        int player;
        QString title;
        std::optional<ShotLocation> location = std::nullopt;
    };
    const QString cage1 = QStringLiteral("Haut G"), cage2 = QStringLiteral("Bas D"), cage3 = QStringLiteral("Milieu C");
    // Seconds rise from line to line and run on across the half-time at 1787. A shot's position is
    // written twice, once for the title and once for the event, and both must agree; the 7m goals
    // pass none, so their events get no coordinates. Player 0 stands where no player is credited,
    // as for a time-out. The custom action's title is the id of its label, so that label must
    // match the one registered above.
    const QList<Line> lines = {
        {45, true, 9, goalTitle(shot("Arri\u00e8re G", 0.2, 0.55), cage1, 12), shot("Arri\u00e8re G", 0.2, 0.55)},
        {92, false, 8, missedShotTitle(shot("Central", 0.5, 0.6)), shot("Central", 0.5, 0.6)},
        {130, true, 1, saveTitle(QStringLiteral("Tir lointain"), cage3)},
        {171, true, 7, goalTitle(shot("Aile G", 0.05, 0.12, true), cage2, 12), shot("Aile G", 0.05, 0.12, true)},
        {215, false, 13, goalTitle(shot("Pivot", 0.5, 0.3), cage1, 1), shot("Pivot", 0.5, 0.3)},
        {248, true, 10, turnoverTitleWithError(QStringLiteral("Marcher"))},
        {290, false, 6, interceptionTitle(QStringLiteral("Passe intercept\u00e9e"))},
        {333, false, 17, goalTitle(shot("Aile D", 0.93, 0.15, true), cage3, 1), shot("Aile D", 0.93, 0.15, true)},
        {377, true, 5, foulTitle(QStringLiteral("2 min"))},
        {410, true, 14, goalTitle(shot("7m", 0.5, 0.5)), std::nullopt},
        {455, false, 12, saveTitle(QStringLiteral("Tir 6m"), cage2)},
        {498, true, 11, missedShotTitle(shot("Arri\u00e8re D", 0.8, 0.55)), shot("Arri\u00e8re D", 0.8, 0.55)},
        {540, false, 2, turnoverTitleWithZone(QStringLiteral("Central"))},
        {587, true, 4, interceptionTitle()},
        {630, true, 0, titles::kTimeOut},
        {688, true, 9, goalTitle(shot("Central", 0.5, 0.62), cage1, 12), shot("Central", 0.5, 0.62)},
        {731, false, 19, foulTitle(QStringLiteral("Carton Jaune"))},
        {779, false, 15, goalTitle(shot("Arri\u00e8re D", 0.78, 0.5), cage2, 1), shot("Arri\u00e8re D", 0.78, 0.5)},
        {820, true, 0, passivePlayTurnoverTitle()},
        {866, false, 3, missedShotTitle(shot("Aile G", 0.06, 0.1)), shot("Aile G", 0.06, 0.1)},
        {910, true, 1, saveTitle(QStringLiteral("Tir aile"), cage1)},
        {955, true, 21, goalTitle(shot("Pivot", 0.48, 0.28), cage3, 12), shot("Pivot", 0.48, 0.28)},
        {1001, false, 8, goalTitle(shot("Central", 0.52, 0.6), cage1, 1), shot("Central", 0.52, 0.6)},
        {1054, true, 10, turnoverTitleWithError(QStringLiteral("Mauvaise passe"))},
        {1102, false, 22, interceptionTitle(QStringLiteral("Contre-attaque d\u00e9clench\u00e9e"))},
        {1150, false, 22, goalTitle(shot("Aile G", 0.07, 0.14, true), cage2, 1), shot("Aile G", 0.07, 0.14, true)},
        {1200, false, 0, titles::kTimeOut},
        {1251, true, 7, goalTitle(shot("Aile G", 0.04, 0.1), cage1, 12), shot("Aile G", 0.04, 0.1)},
        {1299, true, 16, saveTitle(QStringLiteral("Tir 7m"), cage2)},
        {1322, true, 9, CustomActionMeta::idForLabel(QStringLiteral("Tir sur poteau"))},
        {1350, false, 6, foulTitle(QStringLiteral("Simple"))},
        {1402, true, 9, missedShotTitle(shot("Arri\u00e8re G", 0.22, 0.58, true)),
         shot("Arri\u00e8re G", 0.22, 0.58, true)},
        {1455, false, 13, goalTitle(shot("7m", 0.5, 0.5)), std::nullopt},
        {1500, true, 11, goalTitle(shot("Arri\u00e8re D", 0.79, 0.52), cage3, 12), shot("Arri\u00e8re D", 0.79, 0.52)},
        {1551, false, 12, saveTitle(std::nullopt, cage1)},
        {1603, true, 4, foulTitle(QStringLiteral("Carton Rouge"))},
        {1660, false, 17, turnoverTitleWithError(QStringLiteral("Passage en force"))},
        {1720, true, 14, goalTitle(shot("Aile D", 0.94, 0.16), cage2, 12), shot("Aile D", 0.94, 0.16)},
        {1787, false, 0, titles::kHalfTime},
        {1852, false, 15, goalTitle(shot("Central", 0.5, 0.58), cage1, 16), shot("Central", 0.5, 0.58)},
        {1910, true, 21, goalTitle(shot("Pivot", 0.52, 0.3, true), cage3, 12), shot("Pivot", 0.52, 0.3, true)},
        {1975, true, 5, interceptionTitle(QStringLiteral("Dribble contr\u00e9"))},
    };

    // The loop appends events and increments scores, so both start from nothing; otherwise what
    // the state held before would be mixed in.
    s.events.clear();
    s.homeScore = 0;
    s.awayScore = 0;
    const qint64 capturedBase = *s.matchStartWallClockMs;
    for (const Line &l : lines) {
        // A period break belongs to neither team: its line's `home` and player values are ignored
        // in favour of kTeamArbitrage and 0.
        const bool marker = isPeriodBreakMarker(l.title);
        MatchEvent::Fields f;
        f.timestampMs = qint64(l.seconds) * 1000;
        f.team = marker ? kTeamArbitrage : (l.home ? kTeamHome : kTeamAway);
        f.playerNumber = marker ? 0 : l.player;
        f.actionTitle = l.title;
        if (l.location && l.location->x) {
            f.shotX = l.location->x;
            f.shotY = l.location->y;
        }
        // Ordinary events are captured four seconds after they happen, markers at once: the goal
        // at 45 s gets timestamp 45000 and capture time base + 49000.
        f.capturedAt = capturedBase + qint64(l.seconds) * 1000 + (marker ? 0 : 4000);
        s.events.append(MatchEvent(f));
        // Counting from the titles keeps the score equal to the events: the table has nine home
        // goals and seven away.
        if (isGoal(l.title))
            ++(l.home ? s.homeScore : s.awayScore);
    }
    // The clock stops at the second of the last line in the table; move both together.
    s.matchClockMs = 1975 * 1000;
}

} // namespace velorix
