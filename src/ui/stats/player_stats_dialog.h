#pragma once

#include "core/stats/team_stats.h"
#include "ui/theme/themed_dialog.h"

#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace velorix {

// A team's "Bilan": the written report, the summary table per period, the goalkeepers and
// the players, figures computed when it opened. Closes with "Fermer", or with "Voir en
// graphiques" (result kVisualStats) for the charts, or with a player card's playlist button
// (result kPlayerPlaylist, the player in playlistPlayer()).
class PlayerStatsDialog final : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr int kVisualStats = 2;
    static constexpr int kPlayerPlaylist = 3;

    // `offerPlaylists`: each player card ends with its playlist button.
    explicit PlayerStatsDialog(const TeamStats &stats, QWidget *parent = nullptr, bool offerPlaylists = false);

    std::optional<int> playlistPlayer() const { return m_playlistPlayer; }

    // One row of the summary table: the label three times as wide as the other cells.
    static void statsTableRow(QGridLayout *table, const QString &label, const QStringList &cells, const QString &total,
                              bool bold = false);

    void setVisible(bool visible) override;

private:
    void addSummary(QVBoxLayout *column, const TeamStats &stats);
    QWidget *m_content;
    std::optional<int> m_playlistPlayer;
};

} // namespace velorix
