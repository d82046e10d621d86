// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/pdf_report.h"
#include "core/match/display_part.h"
#include "core/model/match_state.h"
#include "core/ports/screen_ports.h"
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

    // The team's "Bilan" (nothing where the platform shows no statistics screens). Its figures,
    // its cards and the charts it leads to offer their playlists while the video can be sought.
    void showPlayerStats(bool home);
    // The playlists of the figures: whether one can play now, and playing chosen actions. The
    // match sets them once its playlists exist.
    struct FigurePlaylists {
        std::function<bool()> available;
        // Plays the chosen actions; `closed` runs when their playlist is closed.
        std::function<void(const QList<MatchEvent> &, std::function<void()> closed)> play;
    };
    void setFigurePlaylists(FigurePlaylists playlists) { m_playlists = std::move(playlists); }

private:
    const MatchState &m_match;
    const DisplayPart &m_display;
    StatsScreens *m_screens;
    FigurePlaylists m_playlists;
};

} // namespace velorix
