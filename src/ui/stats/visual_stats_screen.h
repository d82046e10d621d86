#pragma once

#include "core/stats/stats_inputs.h"
#include "core/stats/visual_stats.h"
#include "ui/theme/screen_page.h"

namespace velorix {

// "Statistiques visuelles": the match of both teams as charts (efficiency gauges, counters
// side by side, scorers, a timeline of every action), and the way to the shot map and the
// goalkeeper statistics. It reads the match once and changes nothing.
class VisualStatsScreen final : public ScreenPage {
    Q_OBJECT
public:
    explicit VisualStatsScreen(const MatchStatsInputs &inputs, QWidget *parent = nullptr);

    // What the screen was opened with, for the screens it asks for.
    const MatchStatsInputs &inputs() const { return m_inputs; }
    const VisualStats &stats() const { return m_stats; }

signals:
    void shotMapRequested();       // "Carte de tirs"
    void goalkeeperMapRequested(); // "Statistiques gardien"

private:
    QWidget *sectionTitle(const QString &text);
    QWidget *effGauge(const EffGauge &gauge);
    QWidget *compareRow(const CompareRow &row);
    QWidget *topScorers(const ScorersCard &card);
    QWidget *buildTimelineSection(); // null when no period holds an action
    QWidget *timelineHalf(const TimelinePeriod &period);
    QWidget *timelineLane(const TimelineLane &lane);
    QWidget *timelineLegend();

    MatchStatsInputs m_inputs;
    VisualStats m_stats;
};

} // namespace velorix
