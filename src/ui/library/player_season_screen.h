// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/season_playlist.h"
#include "core/ports/video_ports.h"
#include "core/stats/season_stats.h"
#include "ui/theme/screen_page.h"

#include <QHash>
#include <memory>
#include <optional>

namespace velorix {

class ChipRow;

// "Stats de la saison": every saved match summed up, per player of the user's team and for
// the team, optionally against one opponent. It reads the entries once, when it opens; an
// entry that cannot be read is left out and the others are shown. A figure plays its actions of
// every match that has its video, one match's video after the other.
class PlayerSeasonScreen final : public ScreenPage {
    Q_OBJECT
public:
    enum class View { Player, Team };

    // `videoPlayers`: none, the screen plays on GStreamer players of its own.
    PlayerSeasonScreen(const QList<LibraryEntry> &entries, SavedDateFormatter formatDate, QWidget *parent = nullptr,
                       VideoPlayerFactory *videoPlayers = nullptr);
    ~PlayerSeasonScreen() override;

    View view() const { return m_view; }
    int skippedMatches() const { return m_skipped; }

    // A value above a small grey label; amber unless told otherwise.
    static QWidget *statBox(const QString &label, const QString &value, std::optional<QRgb> color = {});

private:
    void rebuild();
    QWidget *buildPlayerView();
    QWidget *buildTeamView();
    QWidget *playerSummary(const PlayerSeasonTotals &totals);
    QWidget *teamSummary(const TeamSeasonTotals &totals);
    // `figure` plays the actions `selection` picks, in the matches that have a video.
    void linkFigure(QWidget *figure, const SeasonSelection &selection);
    void play(const SeasonSelection &selection);
    SeasonPlaylistPlan planFor(const SeasonSelection &selection);
    bool videoUsable(const QString &path);

    std::unique_ptr<VideoPlayerFactory> m_ownPlayers;
    VideoPlayerFactory *m_videoPlayers;
    QHash<QString, bool> m_videoUsable; // each video looked at once

    QList<SeasonMatch> m_matches;
    int m_skipped = 0;
    SavedDateFormatter m_formatDate;
    QList<int> m_players;
    QList<TeamMatchLine> m_teamLines;
    QStringList m_opponents;

    View m_view = View::Player;
    std::optional<int> m_player;
    std::optional<QString> m_opponent;

    ChipRow *m_viewChips = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace velorix
