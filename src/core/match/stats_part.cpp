#include "core/match/stats_part.h"

namespace velorix {

MatchStatsInputs StatsPart::matchStatsInputs() const
{
    return {m_match.events, m_display.homeTeamName(), m_display.awayTeamName(), m_match.homeRoster, m_match.awayRoster};
}

TeamStats StatsPart::teamStats(bool home) const
{
    TeamStatsInputs in;
    in.home = home;
    in.name = home ? m_display.homeTeamName() : m_display.awayTeamName();
    in.roster = home ? m_match.homeRoster : m_match.awayRoster;
    in.goalkeepers = home ? m_match.homeGoalies : m_match.awayGoalies;
    in.periodsCount = m_match.periodsCount;
    in.events = m_match.events;
    in.customActions = m_match.customActions;
    return computeTeamStats(in);
}

PdfReportInputs StatsPart::pdfReportInputs(const QDateTime &now) const
{
    return {matchStatsInputs(),
            m_match.homeScore,
            m_match.awayScore,
            m_match.homeGoalies,
            m_match.awayGoalies,
            m_match.customActions,
            now};
}

void StatsPart::showPlayerStats(bool home)
{
    if (!m_screens)
        return;
    const bool offerPlaylists = m_playerPlaylists.available && m_playerPlaylists.available();
    const std::optional<int> player = m_screens->showPlayerStats(teamStats(home), matchStatsInputs(), offerPlaylists);
    // Closing the player's playlist comes back to the "Bilan" it was opened from.
    if (player && offerPlaylists)
        m_playerPlaylists.play(home, *player, [this, home] { showPlayerStats(home); });
}

} // namespace velorix
