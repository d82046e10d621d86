// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/qt_stats_screens.h"

#include "ui/stats/goalkeeper_map_screen.h"
#include "ui/stats/player_stats_dialog.h"
#include "ui/stats/shot_map_screen.h"
#include "ui/stats/visual_stats_screen.h"

namespace velorix {

// Opens the statistics windows and acts on the way the "Bilan" dialog ended. showPlayerStats()
// waits in exec(), then reads the result: a playlist or a figure hands its actions back for the
// caller to play, an export passes them to m_exportEvents, and the charts go to openVisualStats().
// Those last two, like a plain close, return nullopt.
std::optional<QList<MatchEvent>> QtStatsScreens::showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                                 const PlayEvents &play)
{
    PlayerStatsDialog dialog(stats, m_parent, bool(play), bool(play) && bool(m_exportEvents));
    const int result = dialog.exec();
    if (result == PlayerStatsDialog::kPlayerExport && m_exportEvents && dialog.playlistPlayer())
        m_exportEvents(QStringLiteral("Joueur %1").arg(*dialog.playlistPlayer()), dialog.playlistEvents());
    if (result == PlayerStatsDialog::kVisualStats && m_parent)
        openVisualStats(m_parent, match, play);
    if (result == PlayerStatsDialog::kPlayerPlaylist || result == PlayerStatsDialog::kFigurePlaylist)
        return dialog.playlistEvents();
    return std::nullopt;
}

void openVisualStats(QWidget *from, const MatchStatsInputs &match, const PlayEvents &play)
{
    auto *page = new VisualStatsScreen(match, play);
    // Each request builds a new map from the page's own inputs and player, and the connections end
    // with the page.
    QObject::connect(page, &VisualStatsScreen::shotMapRequested, page,
                     [page] { ScreenPage::open(page, new ShotMapScreen(page->inputs(), page->play())); });
    QObject::connect(page, &VisualStatsScreen::goalkeeperMapRequested, page,
                     [page] { ScreenPage::open(page, new GoalkeeperMapScreen(page->inputs(), page->play())); });
    ScreenPage::open(from, page);
}

} // namespace velorix
