// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/ports.h"

#include <QPointer>
#include <QWidget>

namespace velorix {

// The statistics screens over the live screen: the "Bilan" dialog, and the charts it leads to.
class QtStatsScreens final : public StatsScreens {
public:
    explicit QtStatsScreens(QWidget *parent) : m_parent(parent) {}

    std::optional<QList<MatchEvent>> showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                     const PlayEvents &play) override;

private:
    QPointer<QWidget> m_parent;
};

// "Statistiques visuelles" over the window of `from`, leading to the shot and goalkeeper maps;
// their figures play through `play` (none: they do not).
void openVisualStats(QWidget *from, const MatchStatsInputs &match, const PlayEvents &play = {});

} // namespace velorix
