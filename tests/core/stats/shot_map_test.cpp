// SPDX-License-Identifier: GPL-3.0-or-later
// The shot map: which shots the filters select, how they are counted per zone and in total,
// the texts shown, and what the painter draws.

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/stats/shot_map.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

const QString kCounter = phaseWord(kPhaseCounterAttack);
const QString kSet = phaseWord(kPhaseSetAttack);

// A shot with its stored position, or none (a penalty, or a shot recorded without a tap).
MatchEvent shotEvent(const QString &team, int player, bool goal, std::optional<QPointF> at, bool counter = false)
{
    // The location named in the title is Pivot even for a shot from the wing, and its coordinates
    // stay empty. The zone counts expected below must therefore come from shotX and shotY, not
    // from the title.
    ShotLocation where{QStringLiteral("Pivot"), {}, {}, counter ? kPhaseCounterAttack : kPhaseSetAttack};
    MatchEvent::Fields f;
    f.team = team;
    f.playerNumber = player;
    f.actionTitle = goal ? goalTitle(where) : missedShotTitle(where);
    if (at) {
        f.shotX = at->x();
        f.shotY = at->y();
    }
    return MatchEvent(f);
}

MatchEvent otherEvent(const QString &team, int player, const QString &title)
{
    MatchEvent::Fields f;
    f.team = team;
    f.playerNumber = player;
    f.actionTitle = title;
    return MatchEvent(f);
}

// x runs across the court with 0.5 in the middle and y away from the goal line, on a court 20 m
// wide and 13 m deep: (0.05 - 0.5) * 20 = -9 m and 0.12 * 13 = 1.56 m.
const QPointF kPivot(0.5, 0.3);      // 0 m across, 3.9 m out
const QPointF kWingLeft(0.05, 0.12); // 9 m to the left, 1.5 m out
const QPointF kBackLeft(0.2, 0.55);  // 6 m to the left, 7.1 m out

// Home: three goals and three misses, two shots without position; one away goal; non-shots.
QList<MatchEvent> fixture()
{
    return {
        shotEvent(kTeamHome, 9, true, kPivot, true),
        shotEvent(kTeamHome, 9, true, kWingLeft),
        shotEvent(kTeamHome, 14, true, std::nullopt),
        shotEvent(kTeamHome, 9, false, kPivot),
        shotEvent(kTeamHome, 11, false, std::nullopt, true),
        shotEvent(kTeamHome, 7, false, kBackLeft, true),
        shotEvent(kTeamAway, 8, true, QPointF(0.5, 0.62)),
        otherEvent(kTeamHome, 1, saveTitle()),
        otherEvent(kTeamHome, 10, turnoverTitleWithError(QStringLiteral("Marcher"))),
        otherEvent(kTeamArbitrage, 0, titles::kHalfTime),
    };
}

TEST(ShotMapSelection, FiltersCountTheShotsAndTheZoneFilterOnlyNarrowsWhatIsDrawn)
{
    // In each row shots = points + withoutPosition. Empty filters mean the home team, so the away
    // goal stays out and "every shot" is 6 = 4 + 2. A zone filter also drops the shots without
    // position, as they lie in no zone: hence 2 shots and 0 without position for Pivot.
    const struct Case {
        const char *name;
        ShotMapFilters filters;
        int shots, goals, points, withoutPosition;
        int pivotShots, pivotGoals; // the table's counts, whatever the zone filter
    } cases[] = {
        {"every shot", {}, 6, 3, 4, 2, 2, 1},
        {"zone Pivot", {kTeamHome, {}, {}, QStringLiteral("Pivot")}, 2, 1, 2, 0, 2, 1},
        {"zone without shot", {kTeamHome, {}, {}, QStringLiteral("Central")}, 0, 0, 0, 0, 2, 1},
        {"player 9", {kTeamHome, 9, {}, {}}, 3, 2, 3, 0, 2, 1},
        {"player 9 in Aile G", {kTeamHome, 9, {}, QStringLiteral("Aile G")}, 1, 1, 1, 0, 2, 1},
        {"counter-attacks", {kTeamHome, {}, kCounter, {}}, 3, 1, 2, 1, 1, 1},
        {"set attacks", {kTeamHome, {}, kSet, {}}, 3, 2, 2, 1, 1, 0},
        {"away team", {kTeamAway, {}, {}, {}}, 1, 1, 1, 0, 0, 0},
        {"player without shots", {kTeamHome, 21, {}, {}}, 0, 0, 0, 0, 0, 0},
    };
    const QList<MatchEvent> events = fixture();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ShotMapSelection s = selectShots(events, c.filters);
        EXPECT_EQ(s.shots, c.shots);
        EXPECT_EQ(s.goals, c.goals);
        EXPECT_EQ(s.points.size(), c.points);
        EXPECT_EQ(s.shotsWithoutPosition, c.withoutPosition);
        EXPECT_EQ(s.zones.value(QStringLiteral("Pivot")).shots, c.pivotShots);
        EXPECT_EQ(s.zones.value(QStringLiteral("Pivot")).goals, c.pivotGoals);
        // The table needs a row for every zone, so the six are present even at zero; value() above
        // would hide a missing one by returning a default count.
        EXPECT_EQ(s.zones.size(), 6);
    }
}

TEST(ShotMapSelection, EfficiencyMapIgnoresTheZoneFilterAndLeavesEmptyZonesOut)
{
    const QList<MatchEvent> events = fixture();
    const ShotMapSelection all = selectShots(events, {});
    const ShotMapSelection pivot = selectShots(events, {kTeamHome, {}, {}, QStringLiteral("Pivot")});
    // Goals over shots in each zone: Pivot 1/2, Aile G 1/1, Arrière G 0/1. Zero means shots and no
    // goal, while a zone without shots has no entry, and the painter relies on that difference.
    const ZoneEfficiency expected = {
        {QStringLiteral("Pivot"), 0.5}, {QStringLiteral("Aile G"), 1.0}, {QStringLiteral("Arri\u00e8re G"), 0.0}};
    EXPECT_EQ(all.efficiency, expected);
    EXPECT_EQ(pivot.efficiency, expected);
    // The drawn points keep the event order and say which went in.
    const QList<ShotPoint> drawn = {{0.5, 0.3, true}, {0.5, 0.3, false}};
    EXPECT_EQ(pivot.points, drawn);
}

TEST(ShotMapSelection, PointsOnZoneBoundariesTakeTheZoneOfTheirMetres)
{
    // The limits themselves belong to the middle zones: 5.0 m at 6 m deep is still Pivot and 3.5 m
    // at 8 m deep still Central; 10 cm further out is the next zone.
    const struct {
        double across, depth;
        const char *zone;
    } cases[] = {
        {5.0, 6.0, "Pivot"},   {5.1, 6.0, "Aile D"},   {-5.1, 6.0, "Aile G"},
        {0.0, 7.1, "Central"}, {-3.5, 8.0, "Central"}, {-3.6, 8.0, "Arri\u00e8re G"},
    };
    for (const auto &c : cases) {
        const QPointF stored(0.5 + c.across / kCourtWidthM, c.depth / kCourtDepthM);
        const ShotMapSelection s = selectShots({shotEvent(kTeamHome, 9, true, stored)}, {});
        EXPECT_EQ(s.efficiency.keys(), QStringList{QString::fromUtf8(c.zone)}) << c.across << " m, " << c.depth << " m";
    }
}

TEST(ShotMapModel, SummaryNoteAndZoneRows)
{
    // Three goals, two misses of which one without position.
    ShotMapModel model({{shotEvent(kTeamHome, 9, true, kPivot), shotEvent(kTeamHome, 9, true, kPivot),
                         shotEvent(kTeamHome, 4, true, kWingLeft), shotEvent(kTeamHome, 4, false, kWingLeft),
                         shotEvent(kTeamHome, 4, false, std::nullopt)},
                        QStringLiteral("ORVANE HB"),
                        QStringLiteral("LA FERRI\u00c8RE"),
                        {9, 4},
                        {}});
    EXPECT_EQ(model.summaryLabel(), QStringLiteral("Total \u00e9quipe"));
    // The summary counts the shot without position too, 3/5 = 60%, though only four points can be
    // drawn.
    EXPECT_EQ(model.summaryValue(), QStringLiteral("3 / 5 tirs \u00b7 60%"));
    EXPECT_EQ(model.selection().points.size(), 4);
    EXPECT_EQ(model.missingPositionNote(), QStringLiteral("(1 tir(s) sans position ne sont pas affich\u00e9s)"));
    const QList<ZoneTableRow> rows = model.zoneRows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].zone, QStringLiteral("Aile G"));
    EXPECT_EQ(rows[0].value, QStringLiteral("1/2 \u00b7 50%"));
    EXPECT_EQ(rows[0].color, 0xFFFFC107u);
    EXPECT_EQ(rows[1].value, QStringLiteral("2/2 \u00b7 100%"));
    EXPECT_EQ(rows[1].color, 0xFF2ECC71u);
    // No shot shows a dash in a colour of its own rather than 0% in red, so an unused zone is not
    // mistaken for a poor one.
    EXPECT_EQ(rows[2].value, QStringLiteral("\u2014"));
    EXPECT_EQ(rows[2].color, 0xFF9DB2CEu);

    model.setZone(QStringLiteral("Pivot"));
    EXPECT_EQ(model.summaryValue(), QStringLiteral("2 / 2 tirs \u00b7 100%"));
    // With a zone chosen, shots without position are outside the selection, so there is nothing to
    // report as missing.
    EXPECT_TRUE(model.missingPositionNote().isEmpty());
    EXPECT_EQ(model.zoneRows()[0].value, QStringLiteral("1/2 \u00b7 50%")) << "the table keeps every zone";

    // The zone filter stays on: number 4 shot from Aile G or without position, so none of those
    // shots are in Pivot.
    model.setPlayer(4);
    EXPECT_EQ(model.summaryLabel(), QStringLiteral("Joueur #4"));
    EXPECT_EQ(model.summaryValue(), QStringLiteral("Aucun tir"));

    // The away team has no shot at all.
    model.setTeam(kTeamAway);
    EXPECT_FALSE(model.player().has_value()) << "the player filter belongs to the other roster";
    // Clearing the zone makes sure the empty summary comes from the team alone, not from the Pivot
    // filter set above.
    model.setZone(std::nullopt);
    EXPECT_EQ(model.summaryValue(), QStringLiteral("Aucun tir"));
    EXPECT_TRUE(model.missingPositionNote().isEmpty());
    for (const ZoneTableRow &row : model.zoneRows())
        EXPECT_EQ(row.value, QStringLiteral("\u2014")) << row.zone.toStdString();
}

TEST(ShotMapModel, ZonePercentagesAreRoundedBeforeTheirColour)
{
    // Colour and text must use the same rounded number: 59.5% is shown as 60% and must be green,
    // though the raw value is under the 60 threshold. 39.6% turns amber as 40% in the same way.
    const struct {
        int goals, shots;
        const char *value;
        QRgb color;
    } cases[] = {
        {119, 200, "119/200 \u00b7 60%", 0xFF2ECC71}, // 59.5 %
        {99, 250, "99/250 \u00b7 40%", 0xFFFFC107},   // 39.6 %
        {1, 3, "1/3 \u00b7 33%", 0xFFE74C3C},
    };
    for (const auto &c : cases) {
        QList<MatchEvent> events;
        for (int i = 0; i < c.shots; ++i)
            events.append(shotEvent(kTeamHome, 9, i < c.goals, kPivot));
        const ShotMapModel model({events, {}, {}, {}, {}});
        EXPECT_EQ(model.zoneRows()[1].value, QString::fromUtf8(c.value));
        EXPECT_EQ(model.zoneRows()[1].color, c.color) << c.value;
    }
}

TEST(ShotMapModel, PhaseRowAndPlayersFollowTheMatch)
{
    const QList<MatchEvent> untagged = {otherEvent(kTeamHome, 9, titles::kGoal),
                                        otherEvent(kTeamAway, 3, titles::kMissedShot)};
    // The rosters come unsorted and with a repeated 4; players() gives each number once, in rising
    // order, and follows the chosen team.
    ShotMapModel model({untagged, {}, {}, {14, 4, 9, 4}, {8, 3}});
    EXPECT_FALSE(model.showsPhaseRow());
    EXPECT_EQ(model.players(), (QList<int>{4, 9, 14}));
    model.setTeam(kTeamAway);
    EXPECT_EQ(model.players(), (QList<int>{3, 8}));

    // One counter-attack goal of either team is enough.
    const ShotMapModel tagged(
        {untagged + QList<MatchEvent>{shotEvent(kTeamAway, 3, true, kPivot, true)}, {}, {}, {}, {}});
    // The tag is on an away goal while the model shows the home team: the row depends on the whole
    // match, so it does not come and go when the team changes.
    EXPECT_TRUE(tagged.showsPhaseRow());
}

// ---------------------------------------------------------------------------------------------
// The painter, sampled on an image of the picture's aspect.

constexpr QRgb kBackground = 0xFF0E2A52;
const QSize kPicture(620, 400);

QImage painted(const ShotMapPainter &mapPainter)
{
    QImage image(kPicture, QImage::Format_ARGB32);
    // Black differs from kBackground, so a pixel the painter leaves untouched cannot pass for
    // plain court.
    image.fill(Qt::black);
    QPainter p(&image);
    mapPainter.paint(p, QSizeF(kPicture));
    return image;
}

// x and y must stay below 1: they are cut to a whole pixel, and 1.0 would land just outside the
// image.
QRgb at(const QImage &image, double x, double y) // normalised
{
    return image.pixel(int(x * image.width()), int(y * image.height()));
}

TEST(ShotMapPainter, EfficiencyColoursEachZoneByItsHueAndLeavesEmptyZonesPlain)
{
    const QImage image = painted(
        ShotMapPainter({}, {{QStringLiteral("Pivot"), 1.0}, {QStringLiteral("Aile G"), 0.0}}, ShotMapMode::Efficiency));
    const QRgb pivot = at(image, 0.62, 0.25); // 2.4 m across, 3.2 m out
    const QRgb wing = at(image, 0.05, 0.21);
    EXPECT_GT(qGreen(pivot), qRed(pivot) + 40) << "all in: green";
    EXPECT_GT(qRed(wing), qGreen(wing) + 15) << "none in: red";
    // A zone missing from the map stays plain, unlike one at 0.0, which is painted red.
    EXPECT_EQ(at(image, 0.5, 0.9), kBackground) << "Central has no shot";
    EXPECT_EQ(at(image, 0.95, 0.9), kBackground);
}

// Cell centres of the 60 × 40 density grid, in pixels.
QRgb densityCell(const QImage &image, int column, int row)
{
    // column runs from 0 to 59 and row from 0 to 39. On 620 × 400 a cell is about 10.3 × 10
    // pixels; the centre of (15, 32) is pixel (160, 325).
    return image.pixel(int((column + 0.5) * image.width() / 60), int((row + 0.5) * image.height() / 40));
}

TEST(ShotMapPainter, DensityOfOneShotIsRedAtItsCentreBlueAtItsEdgeAndWiderThanHigh)
{
    // One shot on the centre of cell (15, 32), away from the court lines.
    const QList<ShotPoint> shot = {{15.5 / 60, 32.5 / 40, true}};
    const QImage image = painted(ShotMapPainter(shot, {}, ShotMapMode::Density));
    const QRgb peak = densityCell(image, 15, 32);
    EXPECT_GT(qRed(peak), 150);
    EXPECT_GT(qRed(peak), 3 * qGreen(peak));

    const QRgb edge = densityCell(image, 22, 32); // 7 columns away: about 10 % of the peak
    EXPECT_NE(edge, kBackground);
    EXPECT_GT(qBlue(edge), qBlue(kBackground));
    EXPECT_LT(qRed(edge), qRed(kBackground) + 10);

    EXPECT_EQ(densityCell(image, 25, 32), kBackground) << "10 columns away: under 3 %";
    // The kernel works in normalised units: 7 rows down is further than 7 columns across.
    EXPECT_EQ(densityCell(image, 15, 39), kBackground);
    EXPECT_NE(densityCell(image, 15, 36), kBackground);

    // No shot, no density.
    EXPECT_EQ(densityCell(painted(ShotMapPainter({}, {}, ShotMapMode::Density)), 15, 32), kBackground);
}

TEST(ShotMapPainter, DotsAreGreenForGoalsAndRedForMisses)
{
    const QList<ShotPoint> shots = {{0.3, 0.75, true}, {0.7, 0.75, false}};
    const QImage image = painted(ShotMapPainter(shots, {}, ShotMapMode::Efficiency));
    const QRgb goal = at(image, 0.3, 0.75);
    const QRgb miss = at(image, 0.7, 0.75);
    EXPECT_GT(qGreen(goal), 170);
    EXPECT_LT(qRed(goal), 80);
    EXPECT_GT(qRed(miss), 190);
    EXPECT_LT(qGreen(miss), 100);
    // The white ring, 5 pixels out.
    const QRgb ring = image.pixel(int(0.3 * kPicture.width()) + 5, int(0.75 * kPicture.height()));
    EXPECT_GT(qBlue(ring), qBlue(goal));
}

TEST(ShotMapPainter, DashedLineDrawsSixOfEveryElevenPixelsAndCutsTheLast)
{
    QImage image(40, 5, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The block ends the painter before the pixels are read. A flat cap adds nothing past the
        // ends of a dash, and y = 2.5 is the middle of pixel row 2, so a 1-pixel pen fills that
        // row alone.
        QPainter p(&image);
        p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap));
        ShotMapPainter::dashLine(p, QPointF(0, 2.5), QPointF(25, 2.5));
        ShotMapPainter::dashLine(p, QPointF(35, 2.5), QPointF(35, 2.5)); // nothing
    }
    QString drawn;
    for (int x = 0; x < 40; ++x)
        drawn += qRed(image.pixel(x, 2)) > 128 ? QLatin1Char('#') : QLatin1Char('.');
    // Dashes start at 0, 11 and 22; the third would reach 28 but stops at 25, leaving 3 pixels.
    // Column 35 stays dark because a line of no length draws nothing.
    EXPECT_EQ(drawn, QStringLiteral("######.....######.....###..............."));
}

} // namespace
