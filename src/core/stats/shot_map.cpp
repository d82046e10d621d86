// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/shot_map.h"

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/model/palette.h"
#include "core/stats/percent.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velorix {

namespace {

// An absent word stays an absent phase, so no filter lets shots of every phase through. A word
// that matches neither attack becomes GamePhase::None and not nullopt, because nullopt would widen
// the selection to everything.
std::optional<GamePhase> phaseOf(const std::optional<QString> &word)
{
    if (!word)
        return std::nullopt;
    for (const GamePhase p : {GamePhase::CounterAttack, GamePhase::SetAttack}) {
        if (*word == gamePhaseWord(p))
            return p;
    }
    return GamePhase::None; // a phase no title carries: nothing
}

} // namespace

// The zone is a parameter and filters.zone is not read here, so each caller decides whether the
// zone filter applies. Counting and listing both build their queries here, which keeps a figure
// and the shots behind it under the same team, player and phase rules.
EventQuery shotQuery(const ShotMapFilters &filters, const std::optional<QString> &zone)
{
    EventQuery q;
    q.team = filters.team;
    q.player = filters.player;
    q.kinds = {ActionKind::Goal, ActionKind::MissedShot};
    q.phase = phaseOf(filters.phase);
    q.courtZone = zone;
    return q;
}

// One pass gathers two sets of figures: counts per zone, which ignore the zone filter, and points
// and totals, which follow it. With 10 shots of which 2 lack a position and no zone filter, shots
// is 10, points holds 8 and shotsWithoutPosition is 2.
ShotMapSelection selectShots(const ActionTally &tally, const ShotMapFilters &filters)
{
    ShotMapSelection s;
    // Every court zone starts at zero, so the map has an entry even for zones nobody shot from.
    for (const QString &zone : courtZones())
        s.zones.insert(zone, ZoneCount{});
    int candidates = 0;
    int candidateGoals = 0;
    const EventQuery candidate = shotQuery(filters, std::nullopt);
    for (const qsizetype i : selectEvents(tally, {candidate})) {
        const MatchEvent &e = tally.events()[i];
        const bool goal = tally.action(i).kind == ActionKind::Goal;
        ++candidates;
        candidateGoals += goal ? 1 : 0;
        const QString zone = shotZone(e);
        // A shot without a zone has already been added to the candidates, so it still reaches the
        // unfiltered totals below, but no zone and no point.
        if (zone.isEmpty())
            continue;
        ZoneCount &count = s.zones[zone];
        ++count.shots;
        count.goals += goal ? 1 : 0;
        // The dereferences below rely on a non-empty zone name meaning that both coordinates are
        // present.
        if (!filters.zone || *filters.zone == zone) {
            s.points.append({*e.shotX(), *e.shotY(), goal});
            ++s.shots;
            s.goals += goal ? 1 : 0;
        }
    }
    for (auto it = s.zones.cbegin(); it != s.zones.cend(); ++it) {
        // Zones without a shot get no entry, which avoids dividing by zero and keeps them apart
        // from zones with a true 0.0. The casts prevent integer division: 3 goals from 4 shots
        // give 0.75, not 0.
        if (it->shots > 0)
            s.efficiency.insert(it.key(), double(it->goals) / double(it->shots));
    }
    // Without a zone filter the totals are the whole team's (or player's), shots without a
    // position included; a zone can only count the shots known to be in it.
    if (!filters.zone) {
        s.shots = candidates;
        s.goals = candidateGoals;
    }
    // Under a zone filter, shots and points grow together in the loop, so this comes out as 0.
    s.shotsWithoutPosition = s.shots - int(s.points.size());
    return s;
}

ShotMapSelection selectShots(const QList<MatchEvent> &events, const ShotMapFilters &filters)
{
    return selectShots(ActionTally(events), filters);
}

// ---------------------------------------------------------------------------------------------

ShotMapModel::ShotMapModel(MatchStatsInputs inputs) : m_inputs(std::move(inputs)), m_tally(m_inputs.events)
{
    // Worked out once, since no setter changes the inputs or the tally.
    m_showsPhaseRow = std::any_of(m_tally.actions().cbegin(), m_tally.actions().cend(),
                                  [](const ClassifiedAction &a) { return a.phase != GamePhase::None; });
    m_selection = selectShots(m_tally, m_filters);
}

// The phase and zone filters survive a change of team; only the player is dropped. Both filter
// changes come before the single recount.
void ShotMapModel::setTeam(const QString &team)
{
    m_filters.team = team;
    m_filters.player.reset();
    m_selection = selectShots(m_tally, m_filters);
}

void ShotMapModel::setPlayer(std::optional<int> player)
{
    m_filters.player = player;
    m_selection = selectShots(m_tally, m_filters);
}

void ShotMapModel::setPhase(std::optional<QString> phase)
{
    m_filters.phase = std::move(phase);
    m_selection = selectShots(m_tally, m_filters);
}

// Only the points and totals depend on this filter. The counts per zone and the efficiencies come
// out unchanged, so the table and the coloured zones keep showing the whole court.
void ShotMapModel::setZone(std::optional<QString> zone)
{
    m_filters.zone = std::move(zone);
    m_selection = selectShots(m_tally, m_filters);
}

// Uses the zone asked for and not the one in the filters, so a table row can list its shots while
// another zone is selected.
QList<MatchEvent> ShotMapModel::zoneEvents(const QString &zone) const
{
    return selectedEvents(m_tally, {shotQuery(m_filters, zone)});
}

QList<MatchEvent> ShotMapModel::selectionEvents() const
{
    return selectedEvents(m_tally, {shotQuery(m_filters, m_filters.zone)});
}

// The mode changes only how the selection is shown, so nothing is recounted.
void ShotMapModel::setMode(ShotMapMode mode)
{
    m_mode = mode;
}

QList<int> ShotMapModel::players() const
{
    // A copy is sorted, which leaves the stored roster in its own order.
    QList<int> numbers = m_filters.team == kTeamAway ? m_inputs.awayRoster : m_inputs.homeRoster;
    std::sort(numbers.begin(), numbers.end());
    // std::unique removes adjacent repeats only, hence the sort first: 7, 3, 7 becomes 3, 7, 7 and
    // then 3, 7.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QString ShotMapModel::caption() const
{
    return m_mode == ShotMapMode::Density ? QStringLiteral("Plus c'est rouge, plus les tirs sont concentr\u00e9s")
                                          : QStringLiteral("Fond color\u00e9 : efficacit\u00e9 de la zone");
}

QString ShotMapModel::missingPositionNote() const
{
    if (m_selection.shotsWithoutPosition <= 0)
        return {};
    return QStringLiteral("(%1 tir(s) sans position ne sont pas affich\u00e9s)").arg(m_selection.shotsWithoutPosition);
}

QString ShotMapModel::summaryLabel() const
{
    return m_filters.player ? QStringLiteral("Joueur #%1").arg(*m_filters.player) : QStringLiteral("Total \u00e9quipe");
}

QString ShotMapModel::summaryValue() const
{
    // Returning early keeps a zero shot count out of the percentage.
    if (m_selection.shots == 0)
        return QStringLiteral("Aucun tir");
    return QStringLiteral("%1 / %2 tirs \u00b7 %3%")
        .arg(QString::number(m_selection.goals), QString::number(m_selection.shots),
             QString::number(efficiencyPercent(m_selection.goals, m_selection.shots)));
}

QList<ZoneTableRow> ShotMapModel::zoneRows() const
{
    QList<ZoneTableRow> rows;
    // Walks courtZones() and not the map, because a QMap iterates in key order and would lose the
    // court's own order.
    for (const QString &zone : courtZones()) {
        const ZoneCount count = m_selection.zones.value(zone);
        // A zone without shots shows a dash in the muted colour, so it cannot be mistaken for one
        // with shots and no goal.
        if (count.shots == 0) {
            rows.append({zone, QStringLiteral("\u2014"), palette::kMuted});
            continue;
        }
        const int pct = efficiencyPercent(count.goals, count.shots);
        rows.append({zone,
                     QStringLiteral("%1/%2 \u00b7 %3%")
                         .arg(QString::number(count.goals), QString::number(count.shots), QString::number(pct)),
                     percentScaleColor(pct)});
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------

namespace {

constexpr QRgb kMapFill = palette::kCourt;
constexpr QRgb kLines = 0xFFA9C6EE;
constexpr QRgb kGoalAmber = palette::kAmber;
// The first byte is the alpha: 0xE6 is 230 of 255, about 90 % opaque.
constexpr QRgb kGoalDot = 0xE62ECC71;
constexpr QRgb kMissDot = 0xE6E74C3C;
constexpr QRgb kDotRing = 0x99FFFFFF; // white at 60 %

constexpr int kEfficiencyColumns = 44;
constexpr int kEfficiencyRows = 30;
constexpr int kDensityColumns = 60;
constexpr int kDensityRows = 40;
// At a distance of one σ the exponent is -0.003025 / 0.00605 = -0.5, so a spot falls to about 61 %
// of its centre.
constexpr double kKernelDivisor = 0.00605; // 2σ² with σ = 0.055, in normalised units

QPen linePen(QRgb color, double width)
{
    QPen p(QColor::fromRgba(color), width);
    // Qt's default square cap would lengthen every line by half the pen width at both ends and
    // narrow the gaps between dashes.
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// Cell (column, row) of a grid of `columns` × `rows` over `size`. Neighbours share their edges
// exactly and cells are filled without antialiasing, so that every pixel belongs to one cell:
// translucent cells then neither overlap (a lattice of darker seams) nor leave gaps.
QRectF cellRect(const QSizeF &size, int columns, int rows, int column, int row)
{
    // The right edge uses the same expression with column + 1, so it equals the next cell's left
    // edge exactly. At width 440 with 44 columns, column 3 runs from 30 to 40.
    const double left = size.width() * column / columns;
    const double top = size.height() * row / rows;
    return {QPointF(left, top), QPointF(size.width() * (column + 1) / columns, size.height() * (row + 1) / rows)};
}

} // namespace

ShotMapPainter::ShotMapPainter(QList<ShotPoint> points, ZoneEfficiency efficiency, ShotMapMode mode)
    : m_points(std::move(points)), m_efficiency(std::move(efficiency)), m_mode(mode)
{
}

// The order of the calls is the stacking order: court fill, coloured cells, lines, then dots.
// Density mode draws no dots. The outer save and restore give the caller back its pen, brush and
// render hints.
void ShotMapPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(kMapFill));
    if (m_mode == ShotMapMode::Efficiency)
        paintEfficiency(painter, size);
    else
        paintDensity(painter, size, m_points);
    paintLines(painter, size);
    if (m_mode == ShotMapMode::Efficiency)
        paintDots(painter, size);
    painter.restore();
}

void ShotMapPainter::paintEfficiency(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < kEfficiencyRows; ++row) {
        for (int column = 0; column < kEfficiencyColumns; ++column) {
            const QRectF cell = cellRect(size, kEfficiencyColumns, kEfficiencyRows, column, row);
            // The cell's centre decides the zone for the whole cell, so zone borders appear as
            // steps of the grid.
            const QPointF m = metresFromPicture(cell.center(), size);
            const auto it = m_efficiency.constFind(zoneFromMeters(m.x(), m.y()));
            if (it == m_efficiency.cend())
                continue;
            // Efficiency maps to hue from red at 0 through yellow (60°) at 0.5 to green (120°) at
            // 1. The 0.42 alpha lets the court fill show through.
            const double hue = std::clamp(*it, 0.0, 1.0) * 120.0;
            painter.fillRect(cell, QColor::fromHsvF(float(hue / 360.0), 0.62f, 0.58f, 0.42f));
        }
    }
    painter.restore();
}

void ShotMapPainter::paintDensity(QPainter &painter, const QSizeF &size, const QList<ShotPoint> &points)
{
    if (points.isEmpty())
        return;
    // The kernel exp(-(dx² + dy²) / k) is exp(-dx² / k) × exp(-dy² / k): one row of 60 and one
    // column of 40 factors per point instead of 2 400 exponentials.
    std::array<double, kDensityRows * kDensityColumns> raw{};
    std::array<double, kDensityColumns> across{};
    std::array<double, kDensityRows> down{};
    for (const ShotPoint &stored : points) {
        // Takes the same conversion as the dots, then divides by the size, so the spots scale with
        // the picture.
        const QPointF at = pictureFromMetres(metresFromStored(stored.x, stored.y), size);
        const QPointF p(at.x() / size.width(), at.y() / size.height());
        for (int column = 0; column < kDensityColumns; ++column) {
            // Distances are measured from the cell's centre, hence the half: column 0 lies at 0.5
            // / 60.
            const double dx = (column + 0.5) / kDensityColumns - p.x();
            across[std::size_t(column)] = std::exp(-dx * dx / kKernelDivisor);
        }
        for (int row = 0; row < kDensityRows; ++row) {
            const double dy = (row + 0.5) / kDensityRows - p.y();
            down[std::size_t(row)] = std::exp(-dy * dy / kKernelDivisor);
        }
        for (int row = 0; row < kDensityRows; ++row) {
            double *line = raw.data() + row * kDensityColumns;
            const double factor = down[std::size_t(row)];
            for (int column = 0; column < kDensityColumns; ++column)
                line[column] += factor * across[std::size_t(column)];
        }
    }
    const double max = *std::max_element(raw.cbegin(), raw.cend());
    // Guards the division by the peak below; the negated test also stops on NaN.
    if (!(max > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < kDensityRows; ++row) {
        for (int column = 0; column < kDensityColumns; ++column) {
            const double v = std::clamp(raw[std::size_t(row * kDensityColumns + column)] / max, 0.0, 1.0);
            // Without this cut the faint tails would tint the court, since alpha starts at 0.15
            // however small v is.
            if (v < 0.03)
                continue;
            // The peak gives hue 0 (red) at alpha 0.70; v = 0.5 gives hue 110 (green) at 0.425.
            const QColor color =
                QColor::fromHsvF(float((1.0 - v) * 220.0 / 360.0), 0.85f, 0.95f, float(0.15 + 0.55 * v));
            painter.fillRect(cellRect(size, kDensityColumns, kDensityRows, column, row), color);
        }
    }
    painter.restore();
}

void ShotMapPainter::dashLine(QPainter &painter, const QPointF &from, const QPointF &to)
{
    const QPointF delta = to - from;
    const double length = std::hypot(delta.x(), delta.y());
    // A zero length has no direction, and dividing by it would spoil the unit vector.
    if (length <= 0)
        return;
    const QPointF unit = delta / length;
    // For a length of 25 the dashes cover 0–6, 11–17 and 22–25. They use the pen the caller has
    // set.
    for (double at = 0; at < length; at += 11.0)
        painter.drawLine(from + unit * at, from + unit * std::min(at + 6.0, length));
}

void ShotMapPainter::dashArc(QPainter &painter, const QPointF &centre, double radius, double startDegrees,
                             double sweepDegrees)
{
    constexpr int kParts = 24;
    const auto point = [&](int part) {
        // A negative sweep runs anticlockwise on screen. A 90° arc is cut into steps of 3.75°.
        const double a = (startDegrees + sweepDegrees * part / kParts) * std::numbers::pi / 180.0;
        return centre + QPointF(radius * std::cos(a), radius * std::sin(a)); // y grows downwards
    };
    for (int part = 0; part < kParts; part += 2)
        painter.drawLine(point(part), point(part + 1));
}

void ShotMapPainter::paintLines(QPainter &painter, const QSizeF &size)
{
    const double w = size.width();
    // Pixels per metre, taken from the width alone and used in both directions; the height is not
    // read.
    const double u = w / kCourtWidthM;
    const double c = w / 2 - 1.5 * u; // the posts
    const double d = w / 2 + 1.5 * u;

    // The 6 m line: two quarter circles around the posts joined by a straight part, open
    // along the goal line.
    const double r6 = 6 * u;
    QPainterPath six(QPointF(c - r6, 0));
    // QPainterPath angles grow anticlockwise, unlike those of dashArc. This arc goes from the goal
    // line at the left down to (c, r6), where the straight part begins.
    six.arcTo(QRectF(c - r6, -r6, 2 * r6, 2 * r6), 180, 90);
    six.lineTo(d, r6);
    six.arcTo(QRectF(d - r6, -r6, 2 * r6, 2 * r6), 270, 90);
    // strokePath draws the outline with its own pen and leaves the painter's brush unused, so the
    // area stays unfilled.
    painter.strokePath(six, linePen(kLines, 2));

    const double r9 = 9 * u;
    painter.setPen(linePen(kLines, 1.4));
    // From 180° back to 90° is left to straight down on screen, ending where the dashed straight
    // part starts.
    dashArc(painter, QPointF(c, 0), r9, 180, -90);
    dashLine(painter, QPointF(c, r9), QPointF(d, r9));
    dashArc(painter, QPointF(d, 0), r9, 90, -90);

    painter.setPen(linePen(kGoalAmber, 5));
    // Centred at 2.5, the 5-pixel pen covers 0 to 5, so its upper half is not cut off at the
    // picture's edge.
    painter.drawLine(QPointF(c, 2.5), QPointF(d, 2.5));
    painter.setPen(linePen(kGoalAmber, 3));
    painter.drawLine(QPointF(c, 2.5), QPointF(c, 2.5 + 0.5 * u));
    painter.drawLine(QPointF(d, 2.5), QPointF(d, 2.5 + 0.5 * u));

    painter.setPen(linePen(kLines, 2));
    painter.drawLine(QPointF(w / 2 - u, 7 * u), QPointF(w / 2 + u, 7 * u));
    painter.setPen(linePen(kLines, 1.4));
    painter.drawLine(QPointF(w / 2 - 0.4 * u, 4 * u), QPointF(w / 2 + 0.4 * u, 4 * u));
}

void ShotMapPainter::paintDots(QPainter &painter, const QSizeF &size) const
{
    painter.setPen(QPen(QColor::fromRgba(kDotRing), 1.4));
    for (const ShotPoint &p : m_points) {
        painter.setBrush(QColor::fromRgba(p.goal ? kGoalDot : kMissDot));
        // The radius is in painter units and does not scale with the size. Later shots are drawn
        // over earlier ones.
        painter.drawEllipse(pictureFromMetres(metresFromStored(p.x, p.y), size), 5.0, 5.0);
    }
}

} // namespace velorix
