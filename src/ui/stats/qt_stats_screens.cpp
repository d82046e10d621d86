#include "ui/stats/qt_stats_screens.h"

#include "ui/stats/goalkeeper_map_screen.h"
#include "ui/stats/player_stats_dialog.h"
#include "ui/stats/shot_map_screen.h"
#include "ui/stats/visual_stats_screen.h"

namespace velorix {

void QtStatsScreens::showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match)
{
    PlayerStatsDialog dialog(stats, m_parent);
    if (dialog.exec() == PlayerStatsDialog::kVisualStats && m_parent)
        openVisualStats(m_parent, match);
}

void openVisualStats(QWidget *from, const MatchStatsInputs &match)
{
    auto *page = new VisualStatsScreen(match);
    QObject::connect(page, &VisualStatsScreen::shotMapRequested, page,
                     [page] { ScreenPage::open(page, new ShotMapScreen(page->inputs())); });
    QObject::connect(page, &VisualStatsScreen::goalkeeperMapRequested, page,
                     [page] { ScreenPage::open(page, new GoalkeeperMapScreen(page->inputs())); });
    ScreenPage::open(from, page);
}

} // namespace velorix
