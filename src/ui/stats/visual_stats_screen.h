// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stats/stat_selection.h"
#include "core/stats/stats_inputs.h"
#include "core/stats/visual_stats.h"
#include "ui/theme/screen_page.h"

#include <optional>

namespace velorix {

// "Statistiques visuelles": the match of both teams as charts (efficiency gauges, counters
// side by side, scorers, a timeline of every action), and the way to the shot map and the
// goalkeeper statistics. It reads the match once and changes nothing.
class VisualStatsScreen final : public ScreenPage {
    Q_OBJECT
public:
    // `play`: a gauge, a comparison bar, a scorer's bar and a timeline dot play their actions.
    explicit VisualStatsScreen(const MatchStatsInputs &inputs, PlayEvents play = {}, QWidget *parent = nullptr);

    // What the screen was opened with, for the screens it asks for.
    const MatchStatsInputs &inputs() const { return m_inputs; }
    const VisualStats &stats() const { return m_stats; }
    const PlayEvents &play() const { return m_play; }

signals:
    void shotMapRequested();       // "Carte de tirs"
    void goalkeeperMapRequested(); // "Statistiques gardien"

private:
    QWidget *sectionTitle(const QString &text);
    QWidget *effGauge(const EffGauge &gauge, const QString &team);
    QWidget *compareRow(const CompareRow &row, int index);
    QWidget *topScorers(const ScorersCard &card, const QString &team);
    QWidget *buildTimelineSection(); // null when no period holds an action
    QWidget *timelineHalf(const TimelinePeriod &period);
    QWidget *timelineLane(const TimelineLane &lane);
    // The dot under a point of a lane's track, the latest drawn first.
    static std::optional<TimelineDot> dotAt(const TimelineLane &lane, const QPointF &point, double trackWidth);
    QWidget *timelineLegend();

    MatchStatsInputs m_inputs;
    VisualStats m_stats;
    PlayEvents m_play;
};

} // namespace velorix
