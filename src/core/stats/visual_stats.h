// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/stats/action_tally.h"
#include "core/stats/stats_inputs.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace velorix {

// What the visual statistics screen shows, computed from the match and nothing else: the
// screen only lays these figures out and paints them.

// One team's shooting efficiency.
struct EffGauge {
    QString teamName;
    quint32 color = 0;
    int goals = 0;
    int shots = 0;      // goals + missed shots
    int efficiency = 0; // whole percent
    double fill = 0.0;  // filled part of the bar, 0..1
    QString shotsText;  // "{goals}/{shots} tirs"
    QString efficiencyText;
};

// One counter side by side: home on the left, away on the right.
struct CompareRow {
    QString label;
    int home = 0;
    int away = 0;
    double homeFraction = 0.0; // of a half's width; never 0, so a thin bar always shows
    double awayFraction = 0.0;
    QList<ActionKind> kinds; // what the row counts
};

struct ScorerRow {
    int number = 0;
    int goals = 0;
    int counterAttackGoals = 0;
    int percent = 0;                  // goals over the player's shots
    double barFraction = 0.0;         // filled part of the track, 0.05..1
    double counterAttackLength = 0.0; // amber segment, as a fraction of the track
    double setAttackLength = 0.0;     // team-coloured segment, as a fraction of the track
    QString goalsText;                // "3 buts"
    QString percentText;              // "(60%)"
    QString counterAttackText;        // "· 2 CA", empty without counter-attack goals
};

inline const QString kNoScorerText = QStringLiteral("Aucun but marqu\u00e9.");

struct ScorersCard {
    QString title; // "Buteurs · {name}", a section title (shown upper case)
    quint32 color = 0;
    QList<ScorerRow> rows; // empty: kNoScorerText
    bool showsLegend = false;
};

struct TimelineDot {
    qsizetype event = -1; // its index in the match's events
    quint32 color = 0;
    double position = 0.0; // match time over the period's scale; see timelineDotLeft()
};

struct TimelineLane {
    QString teamName;
    quint32 color = 0;
    QList<TimelineDot> dots; // in event order: later ones are drawn over earlier ones
};

struct TimelinePeriod {
    QString label; // upper case
    qint64 maxMs = 1;
    TimelineLane home;
    TimelineLane away;
};

struct LegendEntry {
    QString label;
    quint32 color = 0;
};

struct VisualStats {
    EffGauge homeGauge;
    EffGauge awayGauge;
    QList<CompareRow> comparison;
    ScorersCard homeScorers;
    ScorersCard awayScorers;
    // Only the periods holding an action; absent when no period does.
    std::optional<QList<TimelinePeriod>> timeline;
    QList<LegendEntry> timelineLegend;
    // What the figures were counted from.
    std::shared_ptr<const ActionTally> tally;
};

VisualStats computeVisualStats(const MatchStatsInputs &inputs);

// The events behind a figure of the screen, in event order: one side of a comparison row, a
// team's gauge (its shots), a scorer's bar (the player's goals), a timeline dot (its action).
QList<MatchEvent> comparisonEvents(const VisualStats &stats, int row, const QString &team);
QList<MatchEvent> gaugeEvents(const VisualStats &stats, const QString &team);
QList<MatchEvent> scorerEvents(const VisualStats &stats, const QString &team, int number);
QList<MatchEvent> timelineDotEvents(const VisualStats &stats, const TimelineDot &dot);

// The building blocks, exposed for the tests.
EffGauge effGauge(const QString &teamName, int goals, int shots, quint32 color);
CompareRow compareRow(const QString &label, int home, int away);
ScorersCard topScorers(const QList<MatchEvent> &events, const QString &team, const QString &teamName,
                       const QList<int> &roster, quint32 color);
std::optional<QList<TimelinePeriod>> buildTimeline(const MatchStatsInputs &inputs);

// Colour of a timeline dot: the first catalogue action the title starts with, grey otherwise.
quint32 timelineDotColor(const QString &title);

inline constexpr double kTimelineDotSize = 10.0;
// Left edge of a dot on a track `trackWidth` pixels wide, kept inside the track.
double timelineDotLeft(double position, double trackWidth);

} // namespace velorix
