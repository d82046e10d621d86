#include "core/match/stats_part.h"

namespace velorix {

MatchStatsInputs StatsPart::matchStatsInputs() const
{
    return {m_s.events, m_display._homeTeamName(), m_display._awayTeamName(), m_s.homeRoster, m_s.awayRoster};
}

TeamStats StatsPart::teamStats(bool home) const
{
    TeamStatsInputs in;
    in.home = home;
    in.name = home ? m_display._homeTeamName() : m_display._awayTeamName();
    in.roster = home ? m_s.homeRoster : m_s.awayRoster;
    in.goalkeepers = home ? m_s.homeGoalies : m_s.awayGoalies;
    in.periodsCount = m_s.periodsCount;
    in.events = m_s.events;
    in.customActions = m_s.customActions;
    return computeTeamStats(in);
}

PdfReportInputs StatsPart::pdfReportInputs(const QDateTime &now) const
{
    return {matchStatsInputs(), m_s.homeScore, m_s.awayScore, m_s.homeGoalies, m_s.awayGoalies, m_s.customActions, now};
}

void StatsPart::_showPlayerStats(bool home)
{
    if (m_screens)
        m_screens->showPlayerStats(teamStats(home), matchStatsInputs());
}

} // namespace velorix
