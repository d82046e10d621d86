#pragma once

#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/match/ports.h"
#include "core/model/match_state.h"
#include "core/stats/stats_inputs.h"
#include "core/stats/team_stats.h"

#include <functional>

namespace velorix {

// The statistics of the match in progress: what the screens read of it, computed when they
// open. Only reads the match.
class StatsPart final {
public:
    StatsPart(const MatchState &s, const DisplayPart &display, StatsScreens *screens)
        : m_match(s), m_display(display), m_screens(screens)
    {
    }

    MatchStatsInputs matchStatsInputs() const;
    TeamStats teamStats(bool home) const;
    // What the printed report reads of the match; the app and `velorix report --pdf` both
    // build it here, so that they write the same bytes for the same match and `now`.
    PdfReportInputs pdfReportInputs(const QDateTime &now) const;

    // The team's "Bilan" (nothing where the platform shows no statistics screens). Its player
    // cards offer their playlist while the video can be sought.
    void showPlayerStats(bool home);
    // The playlist of a player's actions: whether one can play now, and playing it (`home`,
    // number). The match sets them once its playlists exist.
    struct PlayerPlaylists {
        std::function<bool()> available;
        std::function<void(bool, int, std::function<void()> closed)> play;
    };
    void setPlayerPlaylists(PlayerPlaylists playlists) { m_playerPlaylists = std::move(playlists); }

private:
    const MatchState &m_match;
    const DisplayPart &m_display;
    StatsScreens *m_screens;
    PlayerPlaylists m_playerPlaylists;
};

} // namespace velorix
