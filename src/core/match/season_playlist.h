// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/clip_playlist.h"
#include "core/stats/season_stats.h"

#include <functional>
#include <memory>

namespace velorix {

// What a figure of the season plays: its actions in the matches that have a video to show them,
// in match order, each with its match's video and name, and how many matches with actions of the
// figure were left out for want of a video.
struct SeasonPlaylistPlan {
    QList<MatchEvent> events; // each with a video position
    QList<HighlightLook> looks;
    QList<ClipSource> sources; // one for one with the events
    int matchesWithoutVideo = 0;
    // "" without any, "1 match sans vidéo ignoré", "3 matchs sans vidéo ignorés".
    QString note() const;
};

// A video the season can play: a file that is there and can be read.
bool seasonVideoUsable(const QString &path);

SeasonPlaylistPlan seasonPlaylistPlan(const QList<SeasonMatch> &matches, const SeasonSelection &selection,
                                      const SavedDateFormatter &formatDate = formatSavedDate,
                                      const std::function<bool(const QString &)> &usable = seasonVideoUsable);

// The highlights of the plan, each clip on its own match's video. None for a plan without actions.
std::unique_ptr<HighlightsPlaylist> makeSeasonPlaylist(const SeasonPlaylistPlan &plan, VideoPlayerFactory &factory,
                                                       PlaylistTimerFactory timers = {});

} // namespace velorix
