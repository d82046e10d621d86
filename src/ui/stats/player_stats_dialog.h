// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stats/stat_selection.h"
#include "core/stats/team_stats.h"
#include "ui/theme/themed_dialog.h"

#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace velorix {

// A team's "Bilan": the written report, the summary table per period, the goalkeepers and
// the players, figures computed when it opened. Closes with "Fermer", or with "Voir en
// graphiques" (result kVisualStats) for the charts, or with a player card's playlist button
// (result kPlayerPlaylist, the player in playlistPlayer()) or its "Exporter en vidéo" button
// beside it (result kPlayerExport, the same player), or with a tap on a figure of the table or a
// goalkeeper's card (result kFigurePlaylist); each time the actions to play or export are in
// playlistEvents().
class PlayerStatsDialog final : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr int kVisualStats = 2;
    static constexpr int kPlayerPlaylist = 3;
    static constexpr int kFigurePlaylist = 4;
    static constexpr int kPlayerExport = 5;

    // `offerPlaylists`: each player card ends with its playlist button, and the figures play;
    // `offerExport` too: its export button follows.
    explicit PlayerStatsDialog(const TeamStats &stats, QWidget *parent = nullptr, bool offerPlaylists = false,
                               bool offerExport = false);

    std::optional<int> playlistPlayer() const { return m_playlistPlayer; }
    const QList<MatchEvent> &playlistEvents() const { return m_playlistEvents; }

    // One row of the summary table: the label three times as wide as the other cells.
    static void statsTableRow(QGridLayout *table, const QString &label, const QStringList &cells, const QString &total,
                              bool bold = false);

    void setVisible(bool visible) override;

private:
    void addSummary(QVBoxLayout *column, const TeamStats &stats);
    // Closes the dialog with `result`, these actions to play.
    void playAndClose(const QList<MatchEvent> &events, int result);

    QWidget *m_content;
    PlayEvents m_play; // none: the figures do not play
    std::optional<int> m_playlistPlayer;
    QList<MatchEvent> m_playlistEvents;
};

} // namespace velorix
