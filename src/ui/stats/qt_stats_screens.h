// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/screen_ports.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace velorix {

// The statistics screens over the live screen: the "Bilan" dialog, and the charts it leads to.
class QtStatsScreens final : public StatsScreens {
public:
    explicit QtStatsScreens(QWidget *parent) : m_parent(parent) {}

    // A player card's actions to a video file, named after `label`.
    using ExportEvents = std::function<void(const QString &label, const QList<MatchEvent> &events)>;
    // The player cards offer "Exporter en vidéo" next to their playlist, through `exportEvents`.
    void setReelExport(ExportEvents exportEvents) { m_exportEvents = std::move(exportEvents); }

    std::optional<QList<MatchEvent>> showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                     const PlayEvents &play) override;

private:
    QPointer<QWidget> m_parent;
    ExportEvents m_exportEvents;
};

// "Statistiques visuelles" over the window of `from`, leading to the shot and goalkeeper maps;
// their figures play through `play` (none: they do not).
void openVisualStats(QWidget *from, const MatchStatsInputs &match, const PlayEvents &play = {});

} // namespace velorix
