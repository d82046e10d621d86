// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_event.h"
#include "core/stats/action_tally.h"
#include "core/stats/stat_selection.h"
#include "core/stats/stats_inputs.h"
#include "core/stats/zone_table_row.h"

#include <QList>
#include <QMap>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;
class QPointF;

namespace velorix {

enum class ShotMapMode { Efficiency, Density };

// One drawn shot: its stored position (0..1 across and down the court picture) and whether
// it went in.
struct ShotPoint {
    double x = 0;
    double y = 0;
    bool goal = false;

    bool operator==(const ShotPoint &) const = default;
};

// Court zone name → goals ÷ shots of its positioned shots; a zone without any is absent.
using ZoneEfficiency = QMap<QString, double>;

struct ZoneCount {
    int shots = 0;
    int goals = 0;
};

// What the filters select of a match's shots.
struct ShotMapSelection {
    QList<ShotPoint> points;        // positioned shots of the zone filter, in event order
    QMap<QString, ZoneCount> zones; // positioned shots per zone, whatever the zone filter
    ZoneEfficiency efficiency;      // from `zones`
    int shots = 0;                  // every zone: every shot, positioned or not
    int goals = 0;
    int shotsWithoutPosition = 0; // counted in `shots`, not drawn
};

struct ShotMapFilters {
    QString team = kTeamHome;
    std::optional<int> player;
    std::optional<QString> phase; // "Contre-attaque" or "Attaque placée"; none: every phase
    std::optional<QString> zone;  // one of courtZones(); none: every zone
};

ShotMapSelection selectShots(const QList<MatchEvent> &events, const ShotMapFilters &filters);
ShotMapSelection selectShots(const ActionTally &tally, const ShotMapFilters &filters);
// The shots the filters select, in one court zone or in any (positioned or not).
EventQuery shotQuery(const ShotMapFilters &filters, const std::optional<QString> &zone);

// The shot map screen's state and everything it shows, recomputed after every change.
class ShotMapModel final {
public:
    explicit ShotMapModel(MatchStatsInputs inputs);

    const MatchStatsInputs &inputs() const { return m_inputs; }

    const QString &team() const { return m_filters.team; }
    const std::optional<int> &player() const { return m_filters.player; }
    const std::optional<QString> &phase() const { return m_filters.phase; }
    const std::optional<QString> &zone() const { return m_filters.zone; }
    ShotMapMode mode() const { return m_mode; }

    // Choosing a team clears the player filter: the numbers belong to the other roster.
    void setTeam(const QString &team);
    void setPlayer(std::optional<int> player);
    void setPhase(std::optional<QString> phase);
    void setZone(std::optional<QString> zone);
    void setMode(ShotMapMode mode);

    // The selected team's roster, ascending, each number once.
    QList<int> players() const;
    // The phase chips only make sense once some action of the match carries a phase.
    bool showsPhaseRow() const { return m_showsPhaseRow; }

    const ShotMapSelection &selection() const { return m_selection; }
    // The shots behind a zone's figures (team, player and phase filters applied), and behind
    // the summary (the zone filter too).
    QList<MatchEvent> zoneEvents(const QString &zone) const;
    QList<MatchEvent> selectionEvents() const;

    QString caption() const;
    // Empty when every selected shot is drawn.
    QString missingPositionNote() const;
    QString summaryLabel() const;
    QString summaryValue() const;
    // "{goals}/{shots} · {pct}%" per zone, in the zones' order.
    QList<ZoneTableRow> zoneRows() const;

private:
    MatchStatsInputs m_inputs;
    ActionTally m_tally;
    ShotMapFilters m_filters;
    ShotMapMode m_mode = ShotMapMode::Efficiency;
    bool m_showsPhaseRow = false;
    ShotMapSelection m_selection;
};

// Draws a shot map filling (0, 0, size): the zones coloured by efficiency under the dots of
// the shots, or the density of the shots; the court lines over either.
class ShotMapPainter final {
public:
    ShotMapPainter(QList<ShotPoint> points, ZoneEfficiency efficiency, ShotMapMode mode);

    void paint(QPainter &painter, const QSizeF &size) const;

    // A Gaussian spot per point, in normalised units (so wider than high), on a 60 × 40 grid:
    // blue where sparse to red at the peak; cells under 3 % of the peak are left out.
    static void paintDensity(QPainter &painter, const QSizeF &size, const QList<ShotPoint> &points);
    // 6-pixel dashes every 11 pixels from `from`, the last one cut at `to`.
    static void dashLine(QPainter &painter, const QPointF &from, const QPointF &to);
    // The arc cut into 24 chords of which every other one is drawn, the first included.
    // Degrees, 0 to the right, clockwise on screen.
    static void dashArc(QPainter &painter, const QPointF &centre, double radius, double startDegrees,
                        double sweepDegrees);

private:
    void paintEfficiency(QPainter &painter, const QSizeF &size) const;
    static void paintLines(QPainter &painter, const QSizeF &size);
    void paintDots(QPainter &painter, const QSizeF &size) const;

    QList<ShotPoint> m_points;
    ZoneEfficiency m_efficiency;
    ShotMapMode m_mode;
};

} // namespace velorix
