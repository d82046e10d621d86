// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace velorix {

// The attacked half of the court as every picture of it shows it: the goal at the top edge,
// 20 m across, width / height = 1.55, so 12.90 m deep. Court metres: xm from the goal's
// centre (negative to the left), ym from the goal line down.
inline constexpr double kCourtAspect = 1.55;
inline constexpr double kCourtWidthM = 20.0;
inline constexpr double kCourtDepthM = kCourtWidthM / kCourtAspect;

// The court zone of a point in court metres; the first rule that applies: the wings, the
// pivot's area, the back courts, else the centre.
QString zoneFromMeters(double xm, double ym);

// The six zones in the order the reports list them.
const QStringList &courtZones();

// A stored shot position in court metres: the one conversion every picker, map and report
// uses. x is a fraction of the 20 m across, y of the kCourtDepthM down (the fractions of a
// picture of exactly 1.55 : 1).
QPointF metresFromStored(double x, double y);
// Its inverse, for storing a position.
QPointF storedFromMetres(const QPointF &metres);

// A court picture of `size` is drawn at width / 20 pixels per metre in both directions, from
// the top centre; its height, rounded to whole pixels, is not exactly width / 1.55, so its
// pixels go through metres, never through fractions of the height.
QPointF metresFromPicture(const QPointF &px, const QSizeF &size);
QPointF pictureFromMetres(const QPointF &metres, const QSizeF &size);

// A tap on a court picture of `size` at `px` (picture pixels): its stored position, clamped
// to the court, and the zone of that stored position, so that the zone named when tapping is
// the zone every count finds again from the file.
struct CourtTap {
    QPointF stored;
    QString zone;
};
CourtTap courtTap(const QPointF &px, const QSizeF &size);

// The goal mouth's 3 × 3 cells: rows "Haut", "Milieu", "Bas"; columns "G", "C", "D".
QString cageZoneName(int row, int column);

// Draws the court picture filling (0, 0, size): area, 9 m line, goal, 7 m and 4 m marks.
void paintCourt(QPainter &painter, const QSizeF &size);

} // namespace velorix
