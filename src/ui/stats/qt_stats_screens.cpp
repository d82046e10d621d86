/*
 * Runs the team dialog modally and acts on its result code, either opening the charts page, whose
 * signals lead to the two maps, or handing a player number back to the caller.
 */
#include "ui/stats/qt_stats_screens.h"

#include "ui/stats/goalkeeper_map_screen.h"
#include "ui/stats/player_stats_dialog.h"
#include "ui/stats/shot_map_screen.h"
#include "ui/stats/visual_stats_screen.h"

namespace velorix {

std::optional<int> QtStatsScreens::showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                   bool offerPlaylists)
{
    PlayerStatsDialog dialog(stats, m_parent, offerPlaylists);
    const int result = dialog.exec();
    // m_parent is a QPointer, so it turns null if that widget is destroyed while exec() runs.
    if (result == PlayerStatsDialog::kVisualStats && m_parent)
        openVisualStats(m_parent, match);
    if (result == PlayerStatsDialog::kPlayerPlaylist)
        return dialog.playlistPlayer();
    return std::nullopt;
}

void openVisualStats(QWidget *from, const MatchStatsInputs &match)
{
    auto *page = new VisualStatsScreen(match);
    // The page is also the context object, so the connection and the pointer it captures end with
    // it.
    QObject::connect(page, &VisualStatsScreen::shotMapRequested, page,
                     [page] { ScreenPage::open(page, new ShotMapScreen(page->inputs())); });
    QObject::connect(page, &VisualStatsScreen::goalkeeperMapRequested, page,
                     [page] { ScreenPage::open(page, new GoalkeeperMapScreen(page->inputs())); });
    ScreenPage::open(from, page);
}

} // namespace velorix
