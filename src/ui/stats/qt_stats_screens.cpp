#include "ui/stats/qt_stats_screens.h"

#include "ui/stats/player_stats_dialog.h"

namespace velorix {

void QtStatsScreens::showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match)
{
    PlayerStatsDialog dialog(stats, m_parent);
    if (dialog.exec() != PlayerStatsDialog::kVisualStats || !m_parent)
        return;
    Q_UNUSED(match);
}

} // namespace velorix
