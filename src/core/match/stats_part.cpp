// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Filled by position: the order must follow the fields of PdfReportInputs, and swapping two
    // values of the same type, such as the scores, would still compile.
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
    const bool offerPlaylists = m_playlists.available && m_playlists.available() && m_playlists.play;
    // Figures tapped inside the charts play at once; the Bilan's own choice, once the dialog is
    // closed, plays and comes back to the "Bilan" when its playlist is closed.
    const PlayEvents playNow = [this](const QList<MatchEvent> &events) { m_playlists.play(events, {}); };
    const std::optional<QList<MatchEvent>> chosen =
        m_screens->showPlayerStats(teamStats(home), matchStatsInputs(), offerPlaylists ? playNow : PlayEvents());
    if (chosen && offerPlaylists)
        m_playlists.play(*chosen, [this, home] { showPlayerStats(home); });
}

} // namespace velorix
